#pragma once
// The base of every configuration document: a lazily created, process-wide
// singleton per manager type T whose items are records of type U, read from
// the array under RootKey. The document comes from the cached copy in the
// persistent data folder when it is usable (JSON, an object, and passing
// CheckDocument), else from the built-in resource of the same name; an
// unusable copy is logged with the document's name and removed.
//
// Thread: any. Creation and loading run under the type's recursive lock, and
// only a fully loaded instance is handed to other threads; a request from
// inside the type's own load, on the loading thread, gets the instance being
// loaded. Items are immutable snapshots, so a pool thread can walk them while
// the main thread adds or removes. Failures are values: a missing or broken
// document leaves the configuration without document and items.

#include "framework/core/BaseConfigManager.h"
#include "framework/core/BaseModel.h"
#include "framework/core/IBaseConfig.h"
#include "framework/util/Util.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Orvel::Core {

template <class T, class U>
class BaseConfig : public BaseModel, public IBaseConfig {
    static_assert(std::is_base_of_v<BaseModel, U>, "configuration items are records");

public:
    using ItemPtr = std::shared_ptr<U>;
    using ItemList = std::vector<ItemPtr>;
    using ItemListPtr = std::shared_ptr<const ItemList>;
    using Converter = std::function<ItemPtr(DocRef)>;
    using Loader = std::function<std::optional<Json>(std::string_view)>;

    // The type's singleton: created, loaded and registered on first request.
    static std::shared_ptr<T> Instance()
    {
        TypeState& s = State();
        if (auto ready = s.published.load(std::memory_order_acquire)) {
            return ready;
        }
        std::shared_ptr<T> result;
        {
            std::lock_guard lock(s.lock);
            if (!s.instance) {
                auto created = std::make_shared<T>();
                // Set before the load so that the load itself can ask for it.
                s.instance = created;
                created->Load();
                if (s.instance == created) {
                    s.published.store(created, std::memory_order_release);
                }
                result = std::move(created);
            } else {
                result = s.instance;
            }
        }
        BaseConfigManager::AddConfiguration(result);
        return result;
    }

    // The items, or nothing when the document has no list under the root
    // key (tried again on the next read).
    ItemListPtr Items()
    {
        if (auto list = items_.load(std::memory_order_acquire)) {
            return list;
        }
        std::lock_guard lock(State().lock);
        if (!items_.load()) {
            LoadItems();
        }
        return items_.load();
    }

    std::vector<std::shared_ptr<BaseModel>> ConfigItems() override
    {
        std::vector<std::shared_ptr<BaseModel>> out;
        if (auto list = Items()) {
            out.assign(list->begin(), list->end());
        }
        return out;
    }

    DocRef GetRaw() const override { return BaseModel::GetRaw(); }

    // The loader: by default the cached-copy-or-resource rule, with
    // CheckDocument deciding whether a copy will do. The loader holds this
    // object and is meant for the load at hand, not to be kept.
    virtual Loader DeserializeFunc() const
    {
        return [this](std::string_view name) {
            return BaseConfigManager::LoadDocument(name, [this](const Json& doc) { return CheckDocument(doc); });
        };
    }

    // What is wrong with a document, or an empty text when it will do. By
    // default it must hold its item list, an array under RootKey: a copy
    // without one would leave the game with no items at all.
    virtual std::string CheckDocument(const Json& document) const
    {
        const std::string_view key = RootKey();
        if (key.empty()) {
            return {};
        }
        const auto it = document.find(key);
        if (it == document.end()) {
            return "no member \"" + std::string(key) + "\"";
        }
        if (!it->is_array()) {
            // Appended, not "\"" + std::string: GCC 12 warns on that in release builds.
            return std::string("\"").append(key).append("\" is not an array");
        }
        return {};
    }

    // Makes one item from its object; by default U's constructor.
    virtual Converter ItemConverter() const
    {
        if constexpr (std::is_constructible_v<U, DocRef>) {
            return [](DocRef doc) { return std::make_shared<U>(std::move(doc)); };
        } else {
            return {};
        }
    }

    // Drops the document, the items and the type's singleton.
    virtual void Clear()
    {
        std::lock_guard lock(State().lock);
        UpdateDoc(DocRef());
        items_.store(nullptr);
        State().instance.reset();
        State().published.store(nullptr);
    }

    // Reloads this object. It is no longer the singleton afterwards: the next
    // Instance request makes and registers a new one.
    virtual void Refresh()
    {
        const auto keepAlive = weak_from_this().lock();  // Clear may drop the last other owner
        std::lock_guard lock(State().lock);
        Clear();
        Load();
    }

    virtual void PreLoad() {}

    virtual void Load()
    {
        PreLoad();
        const Loader loader = DeserializeFunc();
        std::optional<Json> document = loader ? loader(ResourceName()) : std::nullopt;
        UpdateDoc(document ? DocRef::Make(std::move(*document)) : DocRef());
        LoadItems();
        PostLoad();
    }

    virtual void PostLoad() {}

    virtual void LoadItems()
    {
        auto list = GetModelListFromArray(RootKey(), ItemConverter());
        if (!list) {
            items_.store(nullptr);
            return;
        }
        std::erase(*list, nullptr);
        items_.store(std::make_shared<const ItemList>(std::move(*list)));
    }

    // Appends the object to the document's item list (in memory only) and its
    // record to the items; returns the record, or nothing when there is no
    // list to add to.
    virtual ItemPtr Add(Json item)
    {
        if (!item.is_object()) {
            return nullptr;
        }
        std::lock_guard lock(State().lock);
        auto current = ItemsLocked();
        const ArrayRef array = RootArray();
        const Converter convert = ItemConverter();
        if (!current || !array || !convert) {
            return nullptr;
        }
        ItemPtr model = convert(array.Append(std::move(item)));
        auto next = std::make_shared<ItemList>(*current);
        next->push_back(model);
        items_.store(std::move(next));
        return model;
    }

    // Removes the record and the object at the same position of the
    // document's item list; false when the record is not an item.
    virtual bool Remove(const ItemPtr& item)
    {
        if (!item) {
            return false;
        }
        std::lock_guard lock(State().lock);
        auto current = ItemsLocked();
        const ArrayRef array = RootArray();
        if (!current || !array) {
            return false;
        }
        const auto it = std::find(current->begin(), current->end(), item);
        if (it == current->end()) {
            return false;
        }
        const auto index = static_cast<std::size_t>(it - current->begin());
        array.EraseAt(index);
        auto next = std::make_shared<ItemList>(*current);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
        items_.store(std::move(next));
        return true;
    }

protected:
    BaseConfig() = default;

    // For load steps that reorder or filter the items (a sort in PostLoad).
    void ReplaceItems(ItemListPtr items) { items_.store(std::move(items)); }

    // Puts the items in the order `less` gives; nothing without items.
    template <class Less>
    void SortItems(Less less)
    {
        auto list = Items();
        if (!list) {
            return;
        }
        auto sorted = std::make_shared<ItemList>(*list);
        std::stable_sort(sorted->begin(), sorted->end(), less);
        ReplaceItems(std::move(sorted));
    }

public:
    // The first item whose Id() is `id`, or null.
    static std::shared_ptr<U> FindItemById(std::string_view id)
    {
        if (const auto list = Instance()->Items()) {
            for (const auto& item : *list) {
                if (item->Id() == id) {
                    return item;
                }
            }
        }
        return nullptr;
    }

private:
    struct TypeState {
        std::recursive_mutex lock;
        std::shared_ptr<T> instance;
        std::atomic<std::shared_ptr<T>> published;
    };

    static TypeState& State()
    {
        // Never destroyed: a configuration may be asked for while statics
        // unwind at exit.
        static TypeState* state = new TypeState();
        return *state;
    }

    ItemListPtr ItemsLocked()
    {
        if (!items_.load()) {
            LoadItems();
        }
        return items_.load();
    }

    ArrayRef RootArray() const
    {
        const std::string_view key = RootKey();
        return key.empty() ? ArrayRef() : record_.ArrayAt(key);
    }

    std::atomic<ItemListPtr> items_;
};

}  // namespace Orvel::Core
