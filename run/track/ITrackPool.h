#pragma once
// The object pool the track takes its floors and items from and gives them
// back to. Keys follow one rule: a name that is a common template, or an
// empty path, is its own key; otherwise the key is path + "_" + name. The
// world's pool implements this, and the game always wires it in.
// Main thread only; a name that cannot be made gives null.

#include <string_view>

namespace Engine {
class GameObject;
}

class ITrackPool {
public:
    virtual ~ITrackPool() = default;
    // An idle copy (detached and activated), else a new one unless
    // `onlyPooled`.
    virtual Engine::GameObject* GetObjectForType(std::string_view objectType, bool onlyPooled,
                                                 std::string_view path) = 0;
    // Back into the key's queue, under the pool's holder, scale reset.
    virtual void PoolObject(Engine::GameObject* obj, std::string_view path) = 0;
};
