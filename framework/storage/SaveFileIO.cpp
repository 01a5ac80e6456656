/*
 * File steps for replacing a save without losing the old one, with failures handed back as error
 * codes or, from Read, as a message. A lasting replacement is WriteDurably to a side name, then
 * Rename, then SyncFolder: the first flushes the bytes, the last the folder entry. KeepCopy stages
 * and renames by itself but leaves the folder sync to its caller.
 */
#include "framework/storage/SaveFileIO.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Call it straight after the failure; a close() in between may overwrite errno.
std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

}  // namespace

bool SaveFileIO::Exists(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        return false;
    }
    // Errors other than "not found", such as a folder that denies access, count as existing, so a
    // save that cannot be examined is not mistaken for no save.
    return !ec || status.type() == std::filesystem::file_type::none ||
           status.type() == std::filesystem::file_type::unknown;
}

std::optional<std::string> SaveFileIO::Read(const std::filesystem::path& path, std::string& error)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = LastError().message();
        return std::nullopt;
    }
    std::string out;
    char buf[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = LastError().message();
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        out.append(buf, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return out;
}

std::error_code SaveFileIO::WriteDurably(const std::filesystem::path& path, std::string_view bytes)
{
    // O_TRUNC empties an existing file at once, and a failure part way leaves a partial one, so
    // path should be a side name and not the only good copy.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        return LastError();
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            const auto ec = LastError();
            ::close(fd);
            return ec;
        }
        // write() may take fewer bytes than offered: if 4096 of 10000 go out, the next round
        // offers the remaining 5904.
        done += static_cast<std::size_t>(put);
    }
    // The rename that follows is only safe once the bytes are on the disk.
    if (::fsync(fd) != 0) {
        const auto ec = LastError();
        ::close(fd);
        return ec;
    }
    // close() can still report a write error, so its result counts as well.
    if (::close(fd) != 0) {
        return LastError();
    }
    return {};
}

std::error_code SaveFileIO::Rename(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    return ec;
}

std::error_code SaveFileIO::KeepCopy(const std::filesystem::path& from, const std::filesystem::path& to)
{
    auto staging = to;
    staging += ".new";
    std::error_code ec;
    // A leftover staging file must go first: the hard link cannot be made over an existing name,
    // and if the leftover were itself a link, truncating it in the fallback would empty the file
    // it shares.
    std::filesystem::remove(staging, ec);
    // A link copies no bytes but shares the file with from, so the copy keeps its content only
    // while from is replaced by rename and not rewritten in place. Where linking fails, the bytes
    // are copied instead.
    std::filesystem::create_hard_link(from, staging, ec);
    if (ec) {
        std::string error;
        const auto bytes = Read(from, error);
        if (!bytes) {
            return std::make_error_code(std::errc::io_error);
        }
        ec = WriteDurably(staging, *bytes);
        if (ec) {
            return ec;
        }
    }
    return Rename(staging, to);
}

std::error_code SaveFileIO::Remove(const std::filesystem::path& path)
{
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return ec;
}

std::error_code SaveFileIO::SyncFolder(const std::filesystem::path& folder)
{
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return LastError();
    }
    std::error_code ec;
    if (::fsync(fd) != 0) {
        ec = LastError();
    }
    ::close(fd);
    return ec;
}

std::error_code SaveFileIO::CheckWritable(const std::filesystem::path& folder)
{
    // A folder that does not exist is not reported as an error here.
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) != 0 && errno != ENOENT) {
        return LastError();
    }
    return {};
}

std::shared_ptr<SaveFileIO> SaveFileIO::Default()
{
    static const auto io = std::make_shared<SaveFileIO>();
    return io;
}
