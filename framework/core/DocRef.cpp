/*
 * Gives callers handles through which they read and change parts of one JSON document in place.
 * Make moves a value into a new DocumentRoot, and narrower handles come from Inside, which pairs
 * the same root with a raw pointer to the nested container. A write must leave the storage of
 * nested containers where it is, so member lists grow through AppendMember, and values that are
 * removed or replaced pass through Retire first. Operations on an empty handle change nothing.
 */
#include "framework/core/DocRef.h"

#include <algorithm>

namespace Orvel::Core {
namespace {

bool HoldsStorage(const Json& v) { return v.is_object() || v.is_array(); }

// The object's members live in a vector whose elements have const keys, so
// a plain reallocation copies every member, nested objects included, and
// leaves handles into them pointing at freed storage. Growing by hand moves
// the values instead, which keeps their storage where it is.
void AppendMember(Json::object_t& map, std::string key, Json value)
{
    if (map.size() == map.capacity()) {
        Json::object_t grown;
        // Room doubles from a floor of 8: a full list of 0 gets 8, one of 8 gets 16. Values are
        // moved across, but the const keys have to be copied.
        grown.reserve(std::max<std::size_t>(8, map.capacity() * 2));
        for (auto& member : map) {
            grown.emplace_back(member.first, std::move(member.second));
        }
        map.swap(grown);
    }
    map.emplace_back(std::move(key), std::move(value));
}

}  // namespace

// Scalars and strings stay with the caller, since no handle can point into them. The rest is freed
// only with the root, so a document whose nested values are often replaced keeps growing while a
// handle to it lives.
void DocumentRoot::Retire(Json&& detached)
{
    if (!HoldsStorage(detached)) {
        return;
    }
    auto keep = std::make_unique<Json>(std::move(detached));
    std::lock_guard lock(retiredLock_);
    retired_.push_back(std::move(keep));
}

DocRef DocRef::Make(Json object)
{
    if (!object.is_object()) {
        return {};
    }
    auto root = std::make_shared<DocumentRoot>(std::move(object));
    // Taken before root is moved from; it stays good because moving the shared_ptr does not move
    // the DocumentRoot.
    Json& value = root->value();
    return Inside(std::move(root), value);
}

// The object must belong to root's document, which is not checked: another root would not keep the
// storage behind map_ alive.
DocRef DocRef::Inside(std::shared_ptr<DocumentRoot> root, Json& object)
{
    DocRef ref;
    if (!root || !object.is_object()) {
        return ref;
    }
    ref.map_ = object.get_ptr<Json::object_t*>();
    ref.root_ = std::move(root);
    return ref;
}

std::size_t DocRef::Size() const { return map_ ? map_->size() : 0; }

const Json* DocRef::Find(std::string_view key) const
{
    if (!map_) {
        return nullptr;
    }
    for (auto& [k, v] : *map_) {
        if (k == key) {
            return &v;
        }
    }
    return nullptr;
}

Json* DocRef::Find(std::string_view key)
{
    return const_cast<Json*>(static_cast<const DocRef*>(this)->Find(key));
}

void DocRef::Set(std::string_view key, Json value) const
{
    if (!map_) {
        return;
    }
    for (auto& [k, v] : *map_) {
        if (k == key) {
            // Must come before the assignment below, which would otherwise free the storage that
            // handles into the old value point at.
            if (HoldsStorage(v)) {
                root_->Retire(std::move(v));
            }
            v = std::move(value);
            return;
        }
    }
    AppendMember(*map_, std::string(key), std::move(value));
}

bool DocRef::Erase(std::string_view key) const
{
    if (!map_) {
        return false;
    }
    for (auto it = map_->begin(); it != map_->end(); ++it) {
        if (it->first == key) {
            root_->Retire(std::move(it->second));
            map_->erase(it);
            return true;
        }
    }
    return false;
}

DocRef DocRef::ObjectAt(std::string_view key) const
{
    Json* v = const_cast<DocRef*>(this)->Find(key);
    if (!v || !v->is_object()) {
        return {};
    }
    return Inside(root_, *v);
}

ArrayRef DocRef::ArrayAt(std::string_view key) const
{
    Json* v = const_cast<DocRef*>(this)->Find(key);
    if (!v || !v->is_array()) {
        return {};
    }
    return ArrayRef::Inside(root_, *v);
}

Json DocRef::ToJson() const
{
    if (!map_) {
        return Json();
    }
    return Json(*map_);
}

std::string DocRef::Dump() const { return Engine::JsonIO::Dump(ToJson()); }

ArrayRef ArrayRef::Make(Json array)
{
    if (!array.is_array()) {
        return {};
    }
    auto root = std::make_shared<DocumentRoot>(std::move(array));
    Json& value = root->value();
    return Inside(std::move(root), value);
}

ArrayRef ArrayRef::Inside(std::shared_ptr<DocumentRoot> root, Json& array)
{
    ArrayRef ref;
    if (!root || !array.is_array()) {
        return ref;
    }
    ref.array_ = array.get_ptr<Json::array_t*>();
    ref.root_ = std::move(root);
    return ref;
}

// The pointer is to the slot in the array, so a later Append, Insert or EraseAt can make it stale.
// A handle from ObjectAt points at the object's own storage instead and survives them.
Json* ArrayRef::At(std::size_t index) const
{
    if (!array_ || index >= array_->size()) {
        return nullptr;
    }
    return &(*array_)[index];
}

DocRef ArrayRef::ObjectAt(std::size_t index) const
{
    Json* v = At(index);
    if (!v || !v->is_object()) {
        return {};
    }
    return DocRef::Inside(root_, *v);
}

DocRef ArrayRef::Append(Json value) const
{
    if (!array_) {
        return {};
    }
    array_->push_back(std::move(value));
    // An empty handle here does not mean failure: an appended number or string gives one too.
    return ObjectAt(array_->size() - 1);
}

void ArrayRef::Insert(std::size_t index, Json value) const
{
    if (!array_) {
        return;
    }
    // An index past the end appends: with 3 elements, 10 becomes 3.
    index = std::min(index, array_->size());
    array_->insert(array_->begin() + static_cast<std::ptrdiff_t>(index), std::move(value));
}

bool ArrayRef::EraseAt(std::size_t index) const
{
    if (!array_ || index >= array_->size()) {
        return false;
    }
    root_->Retire(std::move((*array_)[index]));
    array_->erase(array_->begin() + static_cast<std::ptrdiff_t>(index));
    return true;
}

void ArrayRef::Clear() const
{
    if (!array_) {
        return;
    }
    for (auto& e : *array_) {
        root_->Retire(std::move(e));
    }
    array_->clear();
}

long ArrayRef::IndexOf(const DocRef& object) const
{
    if (!array_ || !object) {
        return -1;
    }
    for (std::size_t i = 0; i < array_->size(); ++i) {
        const Json& e = (*array_)[i];
        if (e.is_object() && e.get_ptr<const Json::object_t*>() == object.map()) {
            return static_cast<long>(i);
        }
    }
    return -1;
}

Json ArrayRef::ToJson() const
{
    if (!array_) {
        return Json();
    }
    return Json(*array_);
}

}  // namespace Orvel::Core
