/*
 * Turns a resource name into bytes: the name is checked segment by segment, joined to the data
 * root, tried with each extension and read whole. Load runs Find and then ReadFile, and LoadText
 * keeps only the text of that result. Nothing is cached, and a failure comes back as an empty path
 * or nullopt without a log entry.
 */
#include "platform/engine/Resources.h"

#include "platform/engine/Application.h"

#include <SDL_rwops.h>

namespace Engine {

bool Resources::IsSafeName(std::string_view name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos) {
        return false;
    }
    std::size_t start = 0;
    // The bound is inclusive so that a trailing slash shows up as an empty last segment: for "a/"
    // start becomes 2, equal to the size, and the name is refused.
    while (start <= name.size()) {
        const std::size_t end = name.find('/', start);
        const std::string_view seg = name.substr(start, end == std::string_view::npos ? name.npos : end - start);
        if (seg.empty() || seg == "." || seg == "..") {
            return false;
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return true;
}

std::optional<std::string> Resources::ReadFile(const std::filesystem::path& path)
{
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        return std::nullopt;
    }
    std::string out;
    const Sint64 size = SDL_RWsize(rw);
    // An empty file, or a stream that cannot tell its length, takes the chunked loop; an empty
    // file gives an empty string, not nullopt.
    if (size > 0) {
        out.resize(static_cast<std::size_t>(size));
        const std::size_t got = SDL_RWread(rw, out.data(), 1, out.size());
        // A short read leaves only the bytes that arrived.
        out.resize(got);
    } else {
        char buf[4096];
        std::size_t got = 0;
        while ((got = SDL_RWread(rw, buf, 1, sizeof buf)) > 0) {
            out.append(buf, got);
        }
    }
    SDL_RWclose(rw);
    return out;
}

std::filesystem::path Resources::Find(std::string_view name, std::initializer_list<std::string_view> extensions)
{
    if (!IsSafeName(name)) {
        return {};
    }
    const auto base = Application::dataRoot() / std::string(name);
    std::error_code ec;
    for (std::string_view ext : extensions) {
        auto candidate = base;
        // The extension is appended, not swapped in, so a dot inside the name survives.
        candidate += ".";
        candidate += std::string(ext);
        if (std::filesystem::is_regular_file(candidate, ec)) {
            return candidate;
        }
    }
    if (std::filesystem::is_regular_file(base, ec)) {
        return base;
    }
    return {};
}

std::optional<TextAsset> Resources::Load(std::string_view name)
{
    const auto path = Find(name, {"json", "txt", "lua", "bytes"});
    if (path.empty()) {
        return std::nullopt;
    }
    auto bytes = ReadFile(path);
    if (!bytes) {
        return std::nullopt;
    }
    return TextAsset{std::string(name), std::move(*bytes)};
}

std::optional<std::string> Resources::LoadText(std::string_view name)
{
    auto asset = Load(name);
    if (!asset) {
        return std::nullopt;
    }
    return std::move(asset->text);
}

}  // namespace Engine
