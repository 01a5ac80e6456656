/*
 * Plays voices by pointing SDL_mixer chunks at converted sample buffers and mapping voice ids to
 * channels. A start converts or reuses the clip's samples, takes an idle channel, fills in its
 * chunk and sets it playing; later calls find the channel through the voice map and do nothing
 * when the id is not there. A voice that ends by itself keeps its map entry until its channel is
 * reused. A channel must be silent before its record is reset, because SDL_mixer reads the chunk
 * and samples that the record keeps alive.
 */
#include "platform/render/SdlAudioMixer.h"

#include "platform/engine/Debug.h"
#include "platform/render/SdlMixerLibrary.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Engine {
namespace {

constexpr int kFirstChannels = 32;
constexpr int kMostChannels = 64;

int BytesPerSample(std::uint16_t format) { return static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8); }

}  // namespace

std::unique_ptr<IAudioMixer> OpenDeviceMixer() { return SdlAudioMixer::Open(); }

std::unique_ptr<SdlAudioMixer> SdlAudioMixer::Open()
{
    // Each failure below undoes the steps that had succeeded, in reverse order, so a null result
    // leaves no audio device or subsystem reference held.
    const SdlMixerLibrary* mix = SdlMixerLibrary::Get();
    if (mix == nullptr) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Debug::LogWarning(std::string("[Audio] SDL audio: ") + SDL_GetError());
        return nullptr;
    }
    if (mix->OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_S16SYS, 2, 1024) != 0) {
        Debug::LogWarning(std::string("[Audio] cannot open the audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device's real format is asked for because it may differ from the one requested; clips
    // are converted to this answer.
    if (mix->QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        Debug::LogWarning(std::string("[Audio] audio device has no usable format: ") + SDL_GetError());
        mix->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    mix->AllocateChannels(kFirstChannels);
    Debug::Log("[Audio] device open at " + std::to_string(frequency) + " Hz, " + std::to_string(channels) +
               " channels");
    return std::unique_ptr<SdlAudioMixer>(new SdlAudioMixer(*mix, frequency, format, channels));
}

SdlAudioMixer::SdlAudioMixer(const SdlMixerLibrary& mix, int frequency, std::uint16_t format, int channels)
    : mix_(mix),
      frequency_(frequency),
      format_(format),
      outChannels_(channels),
      frameBytes_(BytesPerSample(format) * channels),
      channels_(kFirstChannels)
{
}

SdlAudioMixer::~SdlAudioMixer()
{
    // Halting comes first: the buffers freed next are the ones playing channels read from.
    mix_.HaltChannel(-1);
    channels_.clear();
    sounds_.clear();
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<SdlAudioMixer::Sound> SdlAudioMixer::Prepare(const AudioClipRef& clip)
{
    // Clips that are gone and no channel plays any more.
    std::erase_if(sounds_, [](const auto& entry) {
        // A use count of one means only this map holds the sound. A channel that played it counts
        // as a holder until it is released, so samples in use are not freed even when the clip has
        // gone.
        return entry.second->clip.expired() && entry.second.use_count() == 1;
    });
    if (auto it = sounds_.find(clip->id()); it != sounds_.end()) {
        return it->second;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), clip->frequency(), format_,
                          static_cast<Uint8>(outChannels_), frequency_) < 0) {
        Debug::LogWarning("[Audio] cannot convert " + clip->name() + ": " + SDL_GetError());
        return nullptr;
    }
    auto sound = std::make_shared<Sound>();
    sound->clip = clip;
    const std::size_t inBytes = clip->data().size() * sizeof(std::int16_t);
    if (inBytes == 0) {
        return nullptr;
    }
    // SDL converts in place and may need more room than the input, so the buffer is sized by
    // len_mult first and cut to len_cvt afterwards.
    sound->pcm.resize(inBytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(sound->pcm.data(), clip->data().data(), inBytes);
    if (cvt.needed) {
        cvt.buf = sound->pcm.data();
        cvt.len = static_cast<int>(inBytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Debug::LogWarning("[Audio] cannot convert " + clip->name() + ": " + SDL_GetError());
            return nullptr;
        }
        sound->pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        sound->pcm.resize(inBytes);
    }
    sounds_[clip->id()] = sound;
    return sound;
}

// Returns an idle channel with its old voice forgotten, or grows the pool, or gives -1 at the
// limit. A paused voice keeps its channel. Growing from 32 makes 64 channels and returns 32, the
// first new index.
int SdlAudioMixer::FreeChannel()
{
    const int count = static_cast<int>(channels_.size());
    for (int ch = 0; ch < count; ++ch) {
        if (!channels_[ch].paused && mix_.Playing(ch) == 0) {
            Release(ch);
            return ch;
        }
    }
    if (count < kMostChannels) {
        const int grown = std::min(count * 2, kMostChannels);
        mix_.AllocateChannels(grown);
        channels_.resize(static_cast<std::size_t>(grown));
        return count;
    }
    return -1;
}

// Does not halt the channel, so callers make sure it is no longer playing. Erasing the old voice
// keeps a stale id from stopping or changing whatever plays here next.
void SdlAudioMixer::Release(int channel)
{
    Channel& c = channels_[static_cast<std::size_t>(channel)];
    if (c.voice != kNoVoice) {
        voiceChannel_.erase(c.voice);
    }
    c = Channel{};
}

void SdlAudioMixer::ApplyVolume(int channel)
{
    // Voice gain and master volume multiply, then clamp: 0.5 times 0.5 is 0.25, which becomes 32
    // of SDL_mixer's 128.
    const float g = std::clamp(channels_[static_cast<std::size_t>(channel)].gain * master_, 0.0f, 1.0f);
    mix_.Volume(channel, static_cast<int>(std::lround(g * MIX_MAX_VOLUME)));
}

VoiceId SdlAudioMixer::Start(const VoiceStart& start)
{
    if (!start.clip) {
        return kNoVoice;
    }
    // The id is taken before anything can fail, so a sound that is dropped still uses up a number
    // and later calls with it find no channel.
    const VoiceId voice = nextVoice_++;
    auto sound = Prepare(start.clip);
    if (!sound) {
        return voice;  // silent, but a valid id
    }
    const int ch = FreeChannel();
    if (ch < 0) {
        if (!channelsFullLogged_) {
            channelsFullLogged_ = true;
            Debug::LogWarning("[Audio] every mixing channel is busy; sounds are dropped");
        }
        return voice;
    }
    // A loop always comes round to its beginning, so it starts there.
    std::size_t offsetBytes = 0;
    if (!start.loop && start.offset > 0.0f) {
        const double frames = std::floor(static_cast<double>(start.offset) * frequency_);
        // Whole frames keep the left and right samples aligned. At 44100 Hz with 4-byte frames, an
        // offset of 0.5 s is 22050 frames, or 88200 bytes; an offset past the end is cut to the
        // buffer size and plays nothing.
        offsetBytes = std::min(static_cast<std::size_t>(frames) * static_cast<std::size_t>(frameBytes_),
                               sound->pcm.size());
    }
    if (offsetBytes >= sound->pcm.size()) {
        return voice;
    }
    // Taken only after FreeChannel, which may resize the vector and move its elements. The chunk
    // has its own allocation, so the pointer SDL_mixer holds survives such a move.
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    c.voice = voice;
    c.gain = start.gain;
    c.sound = sound;
    c.chunk = std::make_unique<Mix_Chunk>();
    // Marks the samples as not owned by the chunk; the shared sound frees them.
    c.chunk->allocated = 0;
    c.chunk->abuf = sound->pcm.data() + offsetBytes;
    c.chunk->alen = static_cast<Uint32>(sound->pcm.size() - offsetBytes);
    c.chunk->volume = MIX_MAX_VOLUME;
    voiceChannel_[voice] = ch;
    ApplyVolume(ch);
    if (mix_.PlayChannelTimed(ch, c.chunk.get(), start.loop ? -1 : 0, -1) < 0) {
        Debug::LogWarning(std::string("[Audio] cannot play ") + start.clip->name() + ": " + SDL_GetError());
        Release(ch);
        return voice;
    }
    // A voice started during a global pause is held at once. Its own paused flag stays false, so
    // lifting the global pause resumes it.
    if (allPaused_) {
        mix_.Pause(ch);
    }
    return voice;
}

void SdlAudioMixer::Stop(VoiceId voice)
{
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) {
        return;
    }
    const int ch = it->second;
    mix_.HaltChannel(ch);
    Release(ch);
}

void SdlAudioMixer::SetPaused(VoiceId voice, bool paused)
{
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) {
        return;
    }
    // The flag is stored even during a global pause, when resuming is left to SetAllPaused.
    channels_[static_cast<std::size_t>(it->second)].paused = paused;
    if (paused) {
        mix_.Pause(it->second);
    } else if (!allPaused_) {
        mix_.Resume(it->second);
    }
}

void SdlAudioMixer::SetGain(VoiceId voice, float gain)
{
    auto it = voiceChannel_.find(voice);
    if (it == voiceChannel_.end()) {
        return;
    }
    channels_[static_cast<std::size_t>(it->second)].gain = gain;
    ApplyVolume(it->second);
}

void SdlAudioMixer::SetMasterVolume(float volume)
{
    master_ = volume;
    // Only mapped channels need the new volume; the others get it when a voice starts on them.
    for (const auto& [voice, ch] : voiceChannel_) {
        ApplyVolume(ch);
    }
}

void SdlAudioMixer::SetAllPaused(bool paused)
{
    allPaused_ = paused;
    if (paused) {
        mix_.Pause(-1);
        return;
    }
    // Voices paused one by one stay paused when the global pause ends.
    for (const auto& [voice, ch] : voiceChannel_) {
        if (!channels_[static_cast<std::size_t>(ch)].paused) {
            mix_.Resume(ch);
        }
    }
}

void SdlAudioMixer::StopAll()
{
    // Channels go quiet before their chunks are dropped. Converted sounds stay in the cache for
    // the next start.
    mix_.HaltChannel(-1);
    for (Channel& c : channels_) {
        c = Channel{};
    }
    voiceChannel_.clear();
}

bool SdlAudioMixer::IsSounding(VoiceId voice) const
{
    auto it = voiceChannel_.find(voice);
    return it != voiceChannel_.end() && mix_.Playing(it->second) != 0;
}

}  // namespace Engine
