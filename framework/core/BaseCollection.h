#pragma once
// Fixed collections of records over a JSON array that stays shared with the
// document it came from. Items are built once per raw array, in element
// order; enumeration walks a snapshot, so adding or removing during a walk
// never disturbs it. A raw element that is neither an object nor null makes
// the rebuild fail (logged; the collection is then empty). Main thread.

#include "framework/core/BaseModel.h"
#include "framework/util/Util.h"

#include "platform/engine/Debug.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

template <class T>
class BaseCollection {
public:
    using ItemPtr = std::shared_ptr<T>;
    using ItemCtor = std::function<ItemPtr(Orvel::Core::DocRef)>;
    using Items = std::vector<ItemPtr>;

    // A walk over the items as they were when it began.
    class Snapshot {
    public:
        explicit Snapshot(std::shared_ptr<const Items> items) : items_(std::move(items)) {}
        typename Items::const_iterator begin() const { return items_ ? items_->begin() : Empty().begin(); }
        typename Items::const_iterator end() const { return items_ ? items_->end() : Empty().end(); }

    private:
        static const Items& Empty()
        {
            static const Items empty;
            return empty;
        }
        std::shared_ptr<const Items> items_;
    };

    BaseCollection(Orvel::Core::ArrayRef raw, ItemCtor itemCtor) : itemCtor_(std::move(itemCtor))
    {
        UpdateRaw(std::move(raw));
    }
    virtual ~BaseCollection() = default;

    // Refers to this array from now on and rebuilds the items from it; an
    // empty handle keeps the previous items. False when an element is of the
    // wrong kind.
    bool UpdateRaw(Orvel::Core::ArrayRef raw)
    {
        collection_ = std::move(raw);
        if (!collection_) {
            return true;
        }
        auto items = std::make_shared<Items>();
        items->reserve(collection_.Size());
        for (std::size_t i = 0; i < collection_.Size(); ++i) {
            const Orvel::Core::Json& element = *collection_.At(i);
            if (element.is_object()) {
                items->push_back(itemCtor_ ? itemCtor_(collection_.ObjectAt(i)) : nullptr);
            } else if (element.is_null()) {
                items->push_back(itemCtor_ ? itemCtor_(Orvel::Core::DocRef()) : nullptr);
            } else {
                Engine::Debug::LogError("[BaseCollection] element " + std::to_string(i) +
                                        " is neither an object nor null");
                items_.reset();
                return false;
            }
        }
        items_ = std::move(items);
        return true;
    }

    // The item at the index, or nothing for an index outside 0..Count-1.
    ItemPtr Item(long index) const
    {
        if (!items_ || index < 0 || static_cast<std::size_t>(index) >= items_->size()) {
            return nullptr;
        }
        return (*items_)[static_cast<std::size_t>(index)];
    }

    int Count() const { return items_ ? static_cast<int>(items_->size()) : 0; }

    int IndexOf(const ItemPtr& item) const
    {
        if (!items_) {
            return -1;
        }
        const auto it = std::find(items_->begin(), items_->end(), item);
        return it == items_->end() ? -1 : static_cast<int>(it - items_->begin());
    }

    // Adds the record to the items only; the raw array is unchanged.
    void Add(ItemPtr item)
    {
        auto next = items_ ? std::make_shared<Items>(*items_) : std::make_shared<Items>();
        next->push_back(std::move(item));
        items_ = std::move(next);
    }

    // Adds the object to the raw array and its record to the items.
    void Add(Orvel::Core::Json object)
    {
        if (!collection_) {
            return;
        }
        Orvel::Core::DocRef element = collection_.Append(std::move(object));
        Add(itemCtor_ ? itemCtor_(std::move(element)) : nullptr);
    }

    // Removes the record from the items only; the raw array is unchanged.
    void Remove(const ItemPtr& item)
    {
        const int index = IndexOf(item);
        if (index < 0) {
            return;
        }
        auto next = std::make_shared<Items>(*items_);
        next->erase(next->begin() + index);
        items_ = std::move(next);
    }

    Orvel::Core::ArrayRef GetRaw() const { return collection_; }
    Snapshot GetEnumerator() const { return Snapshot(items_); }

    std::string ToString() const
    {
        std::string body;
        if (Count() == 0) {
            body = "<empty>";
        } else {
            bool first = true;
            for (const auto& item : *items_) {
                if (!first) {
                    body += "\n\t";
                }
                first = false;
                body += Orvel::InvariantText::Of(item);
            }
        }
        return "[Collection Count:" + std::to_string(Count()) + "\n" + body + "]";
    }

protected:
    Orvel::Core::ArrayRef collection_;
    ItemCtor itemCtor_;
    std::shared_ptr<Items> items_;
};

// The same, kept in the order of a comparison. Neither UpdateRaw nor Add
// sorts again; a caller that changes the collection calls Sort itself.
template <class T>
class BaseCollectionSorted : public BaseCollection<T> {
public:
    using Base = BaseCollection<T>;
    using Comparison = std::function<int(const T&, const T&)>;

    BaseCollectionSorted(Orvel::Core::ArrayRef raw, typename Base::ItemCtor itemCtor, Comparison sortFunction)
        : Base(std::move(raw), std::move(itemCtor)), sortFunction_(std::move(sortFunction))
    {
        Sort();
    }

    virtual void Sort()
    {
        if (!this->items_ || !sortFunction_) {
            return;
        }
        auto next = std::make_shared<typename Base::Items>(*this->items_);
        // Records that failed to build sort last instead of being compared.
        Orvel::Util::Sort(*next, [this](const typename Base::ItemPtr& a, const typename Base::ItemPtr& b) {
            if (!a || !b) {
                return a ? -1 : (b ? 1 : 0);
            }
            return sortFunction_(*a, *b);
        });
        this->items_ = std::move(next);
    }

private:
    Comparison sortFunction_;
};
