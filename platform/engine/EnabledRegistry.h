#pragma once
// The enabled components of one type, in the order they were enabled: the
// cameras the renderer asks, the panels and colliders the interface walks.
// A component adds itself in OnEnable and removes itself in OnDisable (and
// in its destructor, for one freed while enabled). Main thread only.

#include <algorithm>
#include <vector>

namespace Engine {

template <class T>
class EnabledRegistry {
public:
    static std::vector<T*>& Items()
    {
        static std::vector<T*> items;
        return items;
    }
    // Adding twice keeps one entry.
    static void Add(T* item)
    {
        auto& all = Items();
        if (std::find(all.begin(), all.end(), item) == all.end()) {
            all.push_back(item);
        }
    }
    static void Remove(const T* item) { std::erase(Items(), item); }
};

}  // namespace Engine
