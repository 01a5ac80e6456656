#pragma once
// Built-in resources under the data root, loaded by name without extension
// ("jsons/store", "Levels/tutorial_v0"). Names are relative and may not climb
// out of the data root; an unsafe or missing name reads as nothing.
// Reads go through SDL_RWops so that on Android they come out of the package.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct TextAsset {
    std::string name;
    std::string text;  // the bytes as read; also the text
};

class Resources {
public:
    // Tries the extensions the game's resources use, then the bare name.
    static std::optional<TextAsset> Load(std::string_view name);
    static std::optional<std::string> LoadText(std::string_view name);
    // The file behind a resource name with one of the given extensions ("png"),
    // or empty when there is none.
    static std::filesystem::path Find(std::string_view name, std::initializer_list<std::string_view> extensions);
    // True for relative names without "..", backslashes or empty segments.
    static bool IsSafeName(std::string_view name);
    // Reads a whole file through SDL_RWops; nothing on failure.
    static std::optional<std::string> ReadFile(const std::filesystem::path& path);
};

}  // namespace Engine
