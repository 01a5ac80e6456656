#pragma once
// SDL_mixer, opened when a real audio device is, instead of linked into the
// game: it brings the decoders of every music format (FluidSynth, JACK,
// GObject, FLAC, MP3, Opus, tracker modules) and their start-up pages, while
// the game hands it nothing but raw sound in memory. Main thread (the mixer
// is); opened once. When it cannot be opened, Get returns null and the
// reason is logged once; the game then plays silent, as without a device.

#include <SDL_mixer.h>

namespace Engine {

struct SdlMixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize) = nullptr;
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels) = nullptr;
    void (*CloseAudio)() = nullptr;
    int (*AllocateChannels)(int count) = nullptr;
    int (*HaltChannel)(int channel) = nullptr;
    int (*Playing)(int channel) = nullptr;
    int (*Volume)(int channel, int volume) = nullptr;
    int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
    void (*Pause)(int channel) = nullptr;
    void (*Resume)(int channel) = nullptr;

    static const SdlMixerLibrary* Get();
};

}  // namespace Engine
