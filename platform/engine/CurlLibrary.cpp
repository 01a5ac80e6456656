/*
 * Loads libcurl at run time and hands out one table of its functions for the whole process. Get
 * runs Open once, and Open has Bind fill the slots one after another. The table is given out only
 * when every slot is filled, so a caller holding a non-null pointer need not check single
 * functions.
 */
#include "platform/engine/CurlLibrary.h"

#include "platform/engine/Debug.h"

#include <mutex>
#include <string>

#include <dlfcn.h>

namespace Engine {
namespace {

// The ABI's soname: the one the development package's headers describe.
constexpr const char* kSoname = "libcurl.so.4";

template <class F>
bool Bind(void* handle, const char* symbol, F& slot)
{
    // The cast takes its type from the slot, so the header's declarations must match the library's
    // functions.
    slot = reinterpret_cast<F>(::dlsym(handle, symbol));
    return slot != nullptr;
}

bool Open(CurlLibrary& lib)
{
    // Never closed: curl keeps threads and TLS state for the process.
    void* handle = ::dlopen(kSoname, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        Debug::LogWarning(std::string("[Http] cannot open ") + kSoname + ": " + (why ? why : "unknown"));
        return false;
    }
    // The chain stops at the first missing symbol and leaves the later slots null.
    const bool bound = Bind(handle, "curl_global_init", lib.global_init) &&
                       Bind(handle, "curl_global_cleanup", lib.global_cleanup) &&
                       Bind(handle, "curl_easy_init", lib.easy_init) &&
                       Bind(handle, "curl_easy_cleanup", lib.easy_cleanup) &&
                       Bind(handle, "curl_easy_reset", lib.easy_reset) &&
                       Bind(handle, "curl_easy_setopt", lib.easy_setopt) &&
                       Bind(handle, "curl_easy_perform", lib.easy_perform) &&
                       Bind(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
                       Bind(handle, "curl_easy_strerror", lib.easy_strerror) &&
                       Bind(handle, "curl_slist_append", lib.slist_append) &&
                       Bind(handle, "curl_slist_free_all", lib.slist_free_all);
    if (!bound) {
        Debug::LogWarning(std::string("[Http] ") + kSoname + " lacks a function the game calls");
    }
    return bound;
}

}  // namespace

const CurlLibrary* CurlLibrary::Get()
{
    static CurlLibrary lib;
    static bool opened = false;
    static std::once_flag once;
    // Other threads wait here until the first has finished. A failed Open also counts as done, so
    // it is not retried.
    std::call_once(once, [] { opened = Open(lib); });
    return opened ? &lib : nullptr;
}

}  // namespace Engine
