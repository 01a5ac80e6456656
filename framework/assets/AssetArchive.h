#pragma once
// A downloadable asset archive, checked whole before anything in it is used.
// Format: a ZIP file (read by libzip) whose members are the assets, each
// named after the asset with the extension of its kind: "<name>.wav" a sound,
// "<name>.png" a picture, "<name>.json" an animation clip, and "<name>" as
// it stands (no extension) a "model": a JSON document of a named object
// hierarchy of part renderers with their meshes, or of a material (the
// format is set out in ModelAsset.h; the downloader decodes it, and a model
// that breaks its rules is left out of its entry). The catalogue's checksum
// "cs" is the CRC-32 of the whole file. Checks, in order: the file's size (kMaxArchiveBytes), the CRC
// ("CRC Mismatch"), the ZIP structure, the member count, every member name
// (relative, "/"-separated, no "." or ".." segment, no "\", ":" or control
// character, at most kMaxNameBytes: a name can never reach outside the cache
// folder), each member's size and the total (kMaxMemberBytes,
// kMaxTotalBytes), and each member's own CRC as it is read.
// Pure: any thread. Failures are values: Open gives the reason.

#include "platform/engine/AudioClip.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace AssetBundles {

class AssetArchive {
public:
    static constexpr std::size_t kMaxArchiveBytes = 32u << 20;
    static constexpr std::size_t kMaxMemberBytes = 16u << 20;
    static constexpr std::size_t kMaxTotalBytes = 64u << 20;
    static constexpr std::size_t kMaxMembers = 512;
    static constexpr std::size_t kMaxNameBytes = 160;
    static constexpr std::string_view CRC_MISMATCH_ERROR = "CRC Mismatch";

    struct Opened;
    // checksum: the CRC-32 the catalogue gives; 0 skips that check.
    static Opened Open(std::string_view bytes, std::uint32_t checksum);
    static std::uint32_t Crc32(std::string_view bytes);
    static bool IsSafeMemberName(std::string_view name);

    // The member's bytes, or null.
    const std::string* Member(std::string_view memberName) const;
    // The asset of that name and kind ("sound", "clip", "img", "model"): the
    // member's bytes; nothing when absent.
    const std::string* Asset(std::string_view assetName, std::string_view assetType) const;
    // A sound asset decoded; null when absent or broken.
    Engine::AudioClipRef Sound(std::string_view assetName) const;
    const std::map<std::string, std::string, std::less<>>& Members() const { return members_; }

private:
    std::map<std::string, std::string, std::less<>> members_;
};

struct AssetArchive::Opened {
    std::optional<AssetArchive> archive;
    std::string error;  // empty when opened
};

}  // namespace AssetBundles
