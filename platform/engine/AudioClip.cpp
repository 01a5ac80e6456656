#include "platform/engine/AudioClip.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace Engine {
namespace {

constexpr int kMaxChannels = 8;
constexpr int kMinFrequency = 1000;
constexpr int kMaxFrequency = 384000;
constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint64_t NextClipId()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const unsigned char* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::int16_t ToPcm16(const unsigned char* p, std::uint16_t format, int bits)
{
    if (format == kFormatFloat) {
        float f = 0.0f;
        std::memcpy(&f, p, sizeof f);  // WAV is little-endian, as is every target we build for
        if (!std::isfinite(f)) {
            return 0;
        }
        f = f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
        return static_cast<std::int16_t>(std::lround(f * 32767.0f));
    }
    switch (bits) {
    case 8:
        return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
    case 16:
        return static_cast<std::int16_t>(U16(p));
    case 24:
        return static_cast<std::int16_t>(U16(p + 1));
    default:  // 32
        return static_cast<std::int16_t>(U16(p + 2));
    }
}

AudioClipRef Fail(const std::string& name, std::string_view why)
{
    Debug::LogError("[AudioClip] " + name + ": " + std::string(why));
    return nullptr;
}

std::string LastSegment(std::string_view resourceName)
{
    const auto slash = resourceName.rfind('/');
    return std::string(slash == std::string_view::npos ? resourceName : resourceName.substr(slash + 1));
}

// A game that retries a missing sound on every lookup would otherwise fill the log.
bool FirstReportOf(std::string_view name)
{
    static std::mutex m;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(m);
    if (reported.size() > 256 || reported.contains(name)) {
        return false;
    }
    reported.emplace(name);
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data)
    : name_(std::move(name)),
      channels_(channels < 1 ? 1 : channels),
      frequency_(frequency < 0 ? 0 : frequency),
      data_(std::move(data)),
      id_(NextClipId())
{
    samples_ = static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
    data_.resize(static_cast<std::size_t>(samples_) * static_cast<std::size_t>(channels_));
}

AudioClipRef AudioClip::Create(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
{
    if (channels < 1 || channels > kMaxChannels || frequency < kMinFrequency || frequency > kMaxFrequency) {
        return Fail(name, "unsupported format");
    }
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(samples));
}

AudioClipRef AudioClip::FromWav(std::string name, std::string_view bytes)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    if (size < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        return Fail(name, "not a WAV file");
    }
    std::uint16_t format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
    bool haveFormat = false;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const unsigned char* chunk = b + pos;
        const std::uint32_t chunkSize = U32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || chunkSize > available) {
                return Fail(name, "broken format chunk");
            }
            const unsigned char* f = b + body;
            format = U16(f);
            channels = U16(f + 2);
            frequency = static_cast<int>(U32(f + 4));
            blockAlign = U16(f + 12);
            bits = U16(f + 14);
            if (format == kFormatExtensible) {
                if (chunkSize < 40) {
                    return Fail(name, "broken format chunk");
                }
                format = U16(f + 24);  // the sub-format GUID starts with the plain format code
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) {
                return Fail(name, "data before format");
            }
            const bool intPcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
            const bool floatPcm = format == kFormatFloat && bits == 32;
            if (!(intPcm || floatPcm) || channels < 1 || channels > kMaxChannels || frequency < kMinFrequency ||
                frequency > kMaxFrequency || blockAlign != channels * (bits / 8)) {
                return Fail(name, "unsupported format");
            }
            if (chunkSize > available) {
                return Fail(name, "truncated data");
            }
            const std::size_t frames = chunkSize / static_cast<std::size_t>(blockAlign);
            const std::size_t bytesPerSample = static_cast<std::size_t>(bits / 8);
            std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
            const unsigned char* p = b + body;
            for (std::size_t i = 0; i < pcm.size(); ++i, p += bytesPerSample) {
                pcm[i] = ToPcm16(p, format, bits);
            }
            return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(pcm));
        }
        // Chunks are padded to an even size.
        const std::size_t advance = 8 + static_cast<std::size_t>(chunkSize) + (chunkSize & 1u);
        if (advance > size - pos) {
            break;
        }
        pos += advance;
    }
    return Fail(name, haveFormat ? "no data chunk" : "no format chunk");
}

AudioClipRef AudioClip::Load(std::string_view resourceName)
{
    const std::string name = LastSegment(resourceName);
    const auto path = Resources::Find(resourceName, {"wav"});
    if (path.empty() || path.extension() != ".wav") {
        if (FirstReportOf(resourceName)) {
            Debug::LogWarning("[AudioClip] no sound named " + std::string(resourceName));
        }
        return nullptr;
    }
    std::error_code ec;
    const auto fileSize = std::filesystem::file_size(path, ec);
    if (ec || fileSize > kMaxFileBytes) {
        return Fail(name, ec ? "unreadable" : "file too large");
    }
    auto bytes = Resources::ReadFile(path);
    if (!bytes) {
        return Fail(name, "unreadable");
    }
    return FromWav(name, *bytes);
}

}  // namespace Engine
