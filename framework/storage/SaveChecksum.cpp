/*
 * Builds and reads a short sealed list of file checksums. Text() and Parse() mirror each other:
 * both hash the sum lines, newlines included, and expect the result after kSealPrefix, so a change
 * of layout must be made in both. Add() and Parse() hold the list to the same limit and the same
 * form of sum.
 */
#include "framework/storage/SaveChecksum.h"

#include "platform/engine/Digest.h"

#include <algorithm>

namespace {

constexpr std::string_view kSealPrefix = "seal ";
constexpr std::size_t kSumSize = 64;

bool IsSum(std::string_view s)
{
    return s.size() == kSumSize && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

}  // namespace

std::string SaveChecksum::Of(std::string_view fileBytes)
{
    return Engine::HexDigest(fileBytes, Engine::DigestKind::Sha256);
}

std::optional<SaveChecksum> SaveChecksum::Parse(std::string_view text)
{
    if (text.size() < 2 || text.back() != '\n') {
        return std::nullopt;  // cut short
    }
    // Starts at size - 2 to step over the final newline. In "a\nseal x\n", 9 characters long, the
    // search from 7 finds the newline at 1, so the seal line starts at 2.
    const std::size_t sealAt = text.rfind('\n', text.size() - 2);
    const std::size_t sealStart = sealAt == std::string_view::npos ? 0 : sealAt + 1;
    const std::string_view sums = text.substr(0, sealStart);
    const std::string_view seal = text.substr(sealStart, text.size() - 1 - sealStart);
    if (!seal.starts_with(kSealPrefix) || seal.substr(kSealPrefix.size()) != Of(sums)) {
        return std::nullopt;
    }
    SaveChecksum out;
    for (std::size_t at = 0; at < sums.size();) {
        // Always finds a newline, because a non-empty sums ends with the one just before the seal
        // line.
        const std::size_t end = sums.find('\n', at);
        const std::string_view line = sums.substr(at, end - at);
        if (!IsSum(line) || out.sums_.size() == kMaxSums) {
            return std::nullopt;
        }
        out.sums_.emplace_back(line);
        at = end + 1;
    }
    if (out.sums_.empty()) {
        return std::nullopt;
    }
    return out;
}

void SaveChecksum::Add(std::string_view sum)
{
    if (sums_.size() < kMaxSums && IsSum(sum) && !Vouches(sum)) {
        sums_.emplace_back(sum);
    }
}

bool SaveChecksum::Vouches(std::string_view sum) const
{
    return std::find(sums_.begin(), sums_.end(), sum) != sums_.end();
}

std::string SaveChecksum::Text() const
{
    std::string text;
    for (const auto& sum : sums_) {
        text += sum;
        text += '\n';
    }
    return text + std::string(kSealPrefix) + Of(text) + "\n";
}
