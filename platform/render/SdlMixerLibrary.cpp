/*
 * Opens the mixer library at run time and fills a table with the functions found in it. Get does
 * this on its first call through Open, which looks up each symbol with Bind; later calls return
 * the same table or the same null, so a failure is not retried.
 */
#include "platform/render/SdlMixerLibrary.h"

#include "platform/engine/Debug.h"

#include <string>

#include <dlfcn.h>

namespace Engine {
namespace {

constexpr const char* kSoname = "libSDL2_mixer-2.0.so.0";

template <class F>
bool Bind(void* handle, const char* symbol, F& slot)
{
    slot = reinterpret_cast<F>(::dlsym(handle, symbol));
    return slot != nullptr;
}

bool Open(SdlMixerLibrary& lib)
{
    // Never closed: its decoders register themselves for the process.
    void* handle = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        // Read once into a variable, because dlerror clears its message when read.
        const char* why = ::dlerror();
        Debug::LogWarning(std::string("[Audio] cannot open ") + kSoname + ": " + (why ? why : "unknown"));
        return false;
    }
    // The chain stops at the first missing symbol and leaves the later pointers null; Get then
    // returns null instead of the half-filled table.
    const bool bound = Bind(handle, "Mix_OpenAudio", lib.OpenAudio) && Bind(handle, "Mix_QuerySpec", lib.QuerySpec) &&
                       Bind(handle, "Mix_CloseAudio", lib.CloseAudio) &&
                       Bind(handle, "Mix_AllocateChannels", lib.AllocateChannels) &&
                       Bind(handle, "Mix_HaltChannel", lib.HaltChannel) && Bind(handle, "Mix_Playing", lib.Playing) &&
                       Bind(handle, "Mix_Volume", lib.Volume) &&
                       Bind(handle, "Mix_PlayChannelTimed", lib.PlayChannelTimed) &&
                       Bind(handle, "Mix_Pause", lib.Pause) && Bind(handle, "Mix_Resume", lib.Resume);
    if (!bound) {
        Debug::LogWarning(std::string("[Audio] ") + kSoname + " lacks a function the game calls");
    }
    return bound;
}

}  // namespace

const SdlMixerLibrary* SdlMixerLibrary::Get()
{
    static SdlMixerLibrary lib;
    static const bool opened = Open(lib);
    return opened ? &lib : nullptr;
}

}  // namespace Engine
