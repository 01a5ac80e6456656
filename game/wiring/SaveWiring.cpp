/*
 * Commits the store after each frame and waits for a flush at a pause and at shutdown. A health
 * notice taken from the store is held in a flag until RunUIManager exists, then shown and cleared.
 */
#include "game/wiring/SaveWiring.h"

#include "framework/storage/LocalStorage.h"
#include "ui/run/RunUIManager.h"

#include "platform/engine/Debug.h"

#include <chrono>
#include <string>

namespace {

constexpr float kNoticeSeconds = 6.0f;
// Bounds how long a pause or a quit can hold up the main thread.
constexpr auto kFlushWait = std::chrono::seconds(5);

// A notice that came before the interface existed waits for it.
bool& NoticePending()
{
    static bool pending = false;
    return pending;
}

void Flush(const char* when)
{
    // A flush that fails within the wait is only logged; the pause or the quit goes on.
    if (!LocalStorage::Instance().Flush(kFlushWait)) {
        Engine::Debug::LogError(std::string("[SaveWiring] the save did not reach the disk ") + when);
    }
}

}  // namespace

void SaveWiring::Install() { LocalStorage::SetWriterThreadForInstance(true); }

void SaveWiring::AfterFrame()
{
    LocalStorage& store = LocalStorage::Instance();
    store.Commit();
    if (store.TakeHealthNotice()) {
        NoticePending() = true;
    }
    if (NoticePending() && RunUIManager::instance) {
        NoticePending() = false;
        RunUIManager::instance->ShowNotice("Progress can't be saved: the game plays on without saving", kNoticeSeconds);
    }
}

void SaveWiring::OnPause(bool paused)
{
    if (paused) {
        Flush("before the pause");
    }
}

void SaveWiring::Shutdown() { Flush("before quitting"); }
