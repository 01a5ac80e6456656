#pragma once
// The enabled components of one type, in the order they were enabled: the
// cameras the renderer asks, the panels and colliders the interface walks.
// A component adds itself in OnEnable and removes itself in OnDisable (and
// in its destructor, for one freed while enabled). Main thread only.
//
// Invariant: `slots` holds every member once, in enabling order, with holes
// where members left. A member knows its slot: in the component itself when
// this is the first registry it joined, else in `others`. `items` is the
// dense list readers get: kept up to date on Add, rebuilt from `slots` on the
// first read after a Remove. So a pooled track piece switching hundreds of
// renderers off and on costs O(1) each, not a scan of the list. A member
// removed while a reader walks `items` stays in that walk (it is disabled,
// not freed: freeing happens at the end of the frame).

#include "platform/engine/Component.h"

#include <cstddef>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace Engine {

template <class T>
class EnabledRegistry {
    static_assert(std::is_base_of_v<Component, T>, "registries list components");

public:
    static std::vector<T*>& Items()
    {
        State& s = Get();
        if (s.stale) {
            s.items.clear();
            for (T* member : s.slots) {
                if (member) {
                    s.items.push_back(member);
                }
            }
            s.stale = false;
        }
        return s.items;
    }
    // Adding twice keeps one entry.
    static void Add(T* item)
    {
        State& s = Get();
        const Component* c = item;
        if (c->registry_ == &s || (!s.others.empty() && s.others.contains(item))) {
            return;
        }
        const std::size_t slot = s.slots.size();
        if (!c->registry_) {
            c->registry_ = &s;
            c->registrySlot_ = slot;
        } else {
            s.others.emplace(item, slot);
        }
        s.slots.push_back(item);
        ++s.members;
        if (!s.stale) {
            s.items.push_back(item);
        }
    }
    static void Remove(const T* item)
    {
        State& s = Get();
        const Component* c = item;
        std::size_t slot = 0;
        if (c->registry_ == &s) {
            slot = c->registrySlot_;
            c->registry_ = nullptr;
        } else {
            const auto it = s.others.find(item);
            if (it == s.others.end()) {
                return;
            }
            slot = it->second;
            s.others.erase(it);
        }
        s.slots[slot] = nullptr;
        --s.members;
        s.stale = true;
        // Renumbering is a pass over the members: only once holes outnumber them.
        if (s.slots.size() > 64 && s.members < s.slots.size() / 2) {
            s.Pack();
        }
    }

private:
    struct State {
        std::vector<T*> items;
        std::vector<T*> slots;
        std::unordered_map<const T*, std::size_t> others;
        std::size_t members = 0;
        bool stale = false;

        void Pack()
        {
            std::size_t next = 0;
            for (T* member : slots) {
                if (!member) {
                    continue;
                }
                const Component* c = member;
                if (c->registry_ == this) {
                    c->registrySlot_ = next;
                } else {
                    others[member] = next;
                }
                slots[next++] = member;
            }
            slots.resize(next);
        }
    };
    static State& Get()
    {
        static State state;
        return state;
    }
};

}  // namespace Engine
