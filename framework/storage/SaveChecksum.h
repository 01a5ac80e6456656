#pragma once
// The checksum file beside the save ("<save>.sum"): the SHA-256 of each save
// file the store stands behind, one a line, then a seal line over those
// lines. The digest inside the save covers six keys; this covers every byte,
// so damage anywhere in a save is seen. The seal tells a damaged checksum
// file from a damaged save: a file that fails it vouches for nothing and the
// save is judged by its digest alone, as a save without one always is.
// Pure values; nothing throws; any thread.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SaveChecksum {
public:
    // The save being written, the one it replaces and the backup.
    static constexpr std::size_t kMaxSums = 3;

    // 64 lower-case hexadecimal characters over the file's bytes as they are.
    static std::string Of(std::string_view fileBytes);
    // Nothing when the text is not a whole, sealed checksum file.
    static std::optional<SaveChecksum> Parse(std::string_view text);

    // Kept once, in the order added; past kMaxSums the newest are dropped.
    void Add(std::string_view sum);
    bool Vouches(std::string_view sum) const;
    const std::vector<std::string>& Sums() const { return sums_; }
    // The file's text, sealed.
    std::string Text() const;

private:
    std::vector<std::string> sums_;
};
