#pragma once
// A sound held in memory as 16-bit PCM, with the facts game code asks of it
// (length, channels, frequency, sample frames). Clips are decoded from WAV
// files under the data root by SDL's reader, which needs no audio device, so
// their lengths are known headless. A clip never changes after it is made and is shared
// by the sources and the mixer that play it. Failures (missing, unsafe name,
// broken or truncated file) are logged and return null.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class AudioClip;
using AudioClipRef = std::shared_ptr<const AudioClip>;

class AudioClip {
public:
    // Largest file we are willing to read as a sound.
    static constexpr std::size_t kMaxFileBytes = 32u << 20;

    // A resource by name without extension ("Sounds/coin" -> data/Sounds/coin.wav).
    static AudioClipRef Load(std::string_view resourceName);
    // Decodes WAV bytes (PCM 8/16/24/32-bit, 32-bit float, the ADPCM forms; up to 8 channels).
    static AudioClipRef FromWav(std::string name, std::string_view bytes);
    // A clip from interleaved samples (sounds made in code, tests).
    static AudioClipRef Create(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

    const std::string& name() const { return name_; }
    // Seconds at pitch 1.
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / static_cast<float>(frequency_) : 0.0f; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Sample frames per channel.
    int samples() const { return samples_; }
    // Interleaved, channels() values per frame.
    const std::vector<std::int16_t>& data() const { return data_; }
    // Unique for the life of the process, unlike the address.
    std::uint64_t id() const { return id_; }

    AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> data);

private:
    std::string name_;
    int channels_ = 1;
    int frequency_ = 0;
    int samples_ = 0;
    std::vector<std::int16_t> data_;
    std::uint64_t id_ = 0;
};

}  // namespace Engine
