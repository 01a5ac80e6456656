#pragma once
// Writes a whole file so that a reader sees the old bytes or the new ones,
// never a mix: the bytes go to a sibling ".tmp" first, which then replaces
// the file. False (and no ".tmp" left behind) when any step fails. Any thread,
// one writer a path.

#include <filesystem>
#include <string_view>

namespace Orvel::FileReplace {

bool Write(const std::filesystem::path& path, std::string_view bytes);

}  // namespace Orvel::FileReplace
