/*
 * Turns the bytes of a ZIP file into a map from member name to member bytes, held entirely in
 * memory. Open runs the checks from cheapest to dearest and gives up at the first failure, so a
 * caller gets either a complete archive or a reason, never a part of one. Lookups then work on the
 * map alone: Sound goes through Asset, which adds the extension and goes through Member.
 */
#include "framework/assets/AssetArchive.h"

#include <zip.h>
#include <zlib.h>

#include <memory>

namespace AssetBundles {
namespace {

struct ZipCloser {
    // Closes without writing anything back, which suits an archive opened read-only. It also
    // releases the source that the archive took over.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct FileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

AssetArchive::Opened Refused(std::string why) { return {std::nullopt, std::move(why)}; }

std::string_view ExtensionOf(std::string_view type)
{
    if (type == "sound") {
        return ".wav";
    }
    if (type == "img") {
        return ".png";
    }
    if (type == "clip") {
        return ".json";
    }
    // A "model", like any kind not listed above, has no extension and is looked up by its bare
    // name.
    return {};
}

}  // namespace

std::uint32_t AssetArchive::Crc32(std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most a uInt at a time.
    std::size_t done = 0;
    while (done < bytes.size()) {
        // A length above 32 bits would be cut short by the cast to uInt, so 3 GiB of input goes
        // through in three rounds of 1 GiB, each continuing from the last crc.
        const std::size_t n = std::min<std::size_t>(bytes.size() - done, 1u << 30);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data() + done), static_cast<uInt>(n));
        done += n;
    }
    return static_cast<std::uint32_t>(crc);
}

bool AssetArchive::IsSafeMemberName(std::string_view name)
{
    if (name.empty() || name.size() > kMaxNameBytes || name.front() == '/' || name.back() == '/') {
        return false;
    }
    for (const char ch : name) {
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would count as negative
        // and be refused as control characters.
        if (ch == '\\' || ch == ':' || static_cast<unsigned char>(ch) < 0x20) {
            return false;
        }
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t slash = name.find('/', start);
        const std::string_view segment =
            name.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty segment comes from a doubled slash: "a//b" gives "a", then "" and is refused.
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        if (slash == std::string_view::npos) {
            break;
        }
        start = slash + 1;
    }
    return true;
}

AssetArchive::Opened AssetArchive::Open(std::string_view bytes, std::uint32_t checksum)
{
    if (bytes.empty() || bytes.size() > kMaxArchiveBytes) {
        return Refused("archive size " + std::to_string(bytes.size()) + " out of bounds");
    }
    if (checksum != 0 && Crc32(bytes) != checksum) {
        return Refused(std::string(CRC_MISMATCH_ERROR));
    }
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with the caller: libzip reads straight from bytes, which must stay
    // valid until Open returns.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Refused("not an archive: " + why);
    }
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip) {
        // A failed open does not take the source over, so it is freed here. The message is copied
        // before zip_error_fini, which may release its text.
        zip_source_free(source);
        std::string why = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Refused("not an archive: " + why);
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || static_cast<std::size_t>(count) > kMaxMembers) {
        return Refused("too many members");
    }
    AssetArchive archive;
    std::size_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) ||
            !(st.valid & ZIP_STAT_SIZE)) {
            return Refused("unreadable member " + std::to_string(i));
        }
        const std::string name = st.name;
        // Must come before the name check, which refuses a trailing slash.
        if (name.ends_with('/')) {
            continue;  // a folder entry holds nothing
        }
        if (!IsSafeMemberName(name)) {
            return Refused("unsafe member name \"" + name + "\"");
        }
        // Tested before the buffer is allocated. With 60 MiB already read, an 8 MiB member is
        // refused because 68 exceeds 64.
        if (st.size > kMaxMemberBytes || total + st.size > kMaxTotalBytes) {
            return Refused("member \"" + name + "\" too large");
        }
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0));
        if (!file) {
            return Refused("unreadable member \"" + name + "\"");
        }
        std::string data(static_cast<std::size_t>(st.size), '\0');
        // Reading to the end makes libzip check the member's own CRC.
        const zip_int64_t got = zip_fread(file.get(), data.data(), st.size);
        char extra = 0;
        // The extra one-byte read must return 0, meaning a clean end: 1 means more data than
        // declared, and -1 an error such as a CRC mismatch.
        if (got != static_cast<zip_int64_t>(st.size) || zip_fread(file.get(), &extra, 1) != 0) {
            return Refused("broken member \"" + name + "\"");
        }
        total += data.size();
        archive.members_.insert_or_assign(name, std::move(data));
    }
    return {std::move(archive), {}};
}

// The pointer leads into this archive's own map, so it must not outlive the archive.
const std::string* AssetArchive::Member(std::string_view memberName) const
{
    const auto it = members_.find(memberName);
    return it == members_.end() ? nullptr : &it->second;
}

const std::string* AssetArchive::Asset(std::string_view assetName, std::string_view assetType) const
{
    // Without this, an empty name with type "sound" would look up a member called ".wav".
    if (assetName.empty()) {
        return nullptr;
    }
    const std::string_view ext = ExtensionOf(assetType);
    return Member(std::string(assetName) + std::string(ext));
}

Engine::AudioClipRef AssetArchive::Sound(std::string_view assetName) const
{
    const std::string* bytes = Asset(assetName, "sound");
    return bytes ? Engine::AudioClip::FromWav(std::string(assetName), *bytes) : nullptr;
}

}  // namespace AssetBundles
