/*
 * Turns WAV bytes or ready-made samples into clips of interleaved 16-bit PCM. Load finds the
 * resource, checks its size and reads it, then passes the bytes to FromWav, where SDL decodes them
 * and ToPcm16 narrows each sample; Create takes samples directly under the same channel and
 * frequency limits. A failure yields null. The id counter is atomic and the set of reported names
 * has a mutex, as both are shared by all callers.
 */
#include "platform/engine/AudioClip.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Resources.h"

#include <SDL.h>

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

// Counting starts at 1, so 0, the member's default, never identifies a constructed clip.
std::uint64_t NextClipId()
{
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

// Builds the value byte by byte, so p needs no alignment: bytes 0x34 0x12 give 0x1234.
std::uint16_t U16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// SDL hands back 24-bit files widened to 32 bits, so four decoded forms remain.
std::int16_t ToPcm16(const unsigned char* p, SDL_AudioFormat format)
{
    switch (format) {
    case AUDIO_F32LSB: {
        float f = 0.0f;
        std::memcpy(&f, p, sizeof f);  // WAV is little-endian, as is every target we build for
        // NaN would pass through both comparisons of the clamp below and has no integer value to
        // round to, so non-finite samples become silence.
        if (!std::isfinite(f)) {
            return 0;
        }
        // Keeps the product within 16 bits: 1.5 is cut to 1.0 and becomes 32767, while -1.0
        // becomes -32767.
        f = f < -1.0f ? -1.0f : (f > 1.0f ? 1.0f : f);
        return static_cast<std::int16_t>(std::lround(f * 32767.0f));
    }
    case AUDIO_U8:
        // Unsigned 8-bit sound rests at 128, so 128 maps to 0, 0 to -32768 and 255 to 32512.
        return static_cast<std::int16_t>((static_cast<int>(p[0]) - 128) << 8);
    case AUDIO_S16LSB:
        return static_cast<std::int16_t>(U16(p));
    default:  // AUDIO_S32LSB
        // The upper half of a little-endian 32-bit sample is its last two bytes; the lower half is
        // dropped without rounding.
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
    // The cap bounds the set's memory: once it holds 257 names, even new ones go unreported.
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
    // Whole frames only: 7 values in 2 channels make 3 frames, and the resize drops the seventh.
    // The initialiser raised channels_ to at least 1, so the division is defined.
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
    // Besides bounding memory, this keeps the size within int for the cast below.
    if (bytes.size() > kMaxFileBytes) {
        return Fail(name, "file too large");
    }
    // A sound cut short is a broken download or a bad export: refuse it rather
    // than play what is left.
    SDL_SetHint(SDL_HINT_WAVE_TRUNCATION, "verystrict");
    // SDL reads the caller's bytes in place, so they must outlive the load call.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr) {
        return Fail(name, "not a WAV file");
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // The argument 1 makes SDL close rw on success and on failure alike, so no path here frees it.
    if (SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length) == nullptr) {
        return Fail(name, SDL_GetError());
    }
    // Takes over SDL's buffer at once, so the format refusal below also releases it.
    const std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(buffer, &SDL_FreeWAV);
    const int channels = spec.channels;
    const int frequency = spec.freq;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(spec.format) / 8;
    // This list and the cases of ToPcm16 must agree, since its default branch treats whatever is
    // left as 32-bit.
    const bool known = spec.format == AUDIO_U8 || spec.format == AUDIO_S16LSB || spec.format == AUDIO_S32LSB ||
                       spec.format == AUDIO_F32LSB;
    if (!known || channels < 1 || channels > kMaxChannels || frequency < kMinFrequency || frequency > kMaxFrequency) {
        return Fail(name, "unsupported format");
    }
    const std::size_t frameBytes = static_cast<std::size_t>(channels * bytesPerSample);
    // The checks above make frameBytes non-zero. With 4-byte frames, 10 bytes give 2 frames and
    // the last 2 bytes are ignored.
    const std::size_t frames = length / frameBytes;
    std::vector<std::int16_t> pcm(frames * static_cast<std::size_t>(channels));
    const unsigned char* p = buffer;
    for (std::size_t i = 0; i < pcm.size(); ++i, p += bytesPerSample) {
        pcm[i] = ToPcm16(p, spec.format);
    }
    return std::make_shared<AudioClip>(std::move(name), channels, frequency, std::move(pcm));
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
    // Checked before reading, so an oversized file is never brought into memory. On error
    // file_size returns the largest value, so ec decides which message is logged.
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
