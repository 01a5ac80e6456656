/*
 * Writes the bytes to a sibling file, checks the stream after a flush and renames the sibling over
 * the target, which stays untouched until then.
 */
#include "framework/util/FileReplace.h"

#include <fstream>
#include <system_error>

namespace Orvel::FileReplace {

bool Write(const std::filesystem::path& path, std::string_view bytes)
{
    std::error_code ec;
    if (path.has_parent_path()) {
        // The error is not checked here; without the folder, the open below fails.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    auto tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            out.close();
            std::filesystem::remove(tmp, ec);
            return false;
        }
    }
    // The block above has closed the stream before the rename.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace Orvel::FileReplace
