#pragma once
// Shared, non-copying handles into JSON documents. A record made over a
// nested object and the document that holds it see the same members, and a
// write through either is visible to both.
//
// Invariant: a handle points at the storage of one object (or array) and
// keeps the document's root alive. The JSON library keeps that storage at one
// address when the value holding it is moved, but copies it when a parent
// object's member list reallocates; so members are added to documents only
// through these handles (Set, Append), which grow the list by moving. What
// would free the storage (a framework call that removes an item or replaces
// a nested object) moves the value into the root's retired list instead,
// where it lives as long as the root. Code that adds or erases members of a
// shared document through the raw JSON must know that no handle points below.
// Thread: no lock on the members; readers of an unchanged document may run at
// once, a writer must serialise with them.

#include "platform/json/Json.h"

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Orvel::Core {

using Json = Engine::Json;

class DocumentRoot {
public:
    explicit DocumentRoot(Json value) : value_(std::move(value)) {}
    Json& value() { return value_; }
    // Keeps a detached value (and every handle into it) alive.
    void Retire(Json&& detached);

private:
    Json value_;
    std::mutex retiredLock_;
    std::vector<std::unique_ptr<Json>> retired_;
};

class ArrayRef;

// A handle to one JSON object, or to nothing.
class DocRef {
public:
    DocRef() = default;
    // A new document of its own; a value that is not an object gives nothing.
    static DocRef Make(Json object);
    static DocRef MakeEmpty() { return Make(Json::object()); }

    bool IsNull() const { return map_ == nullptr; }
    explicit operator bool() const { return map_ != nullptr; }
    // Identity: the same object, not equal contents.
    bool SameAs(const DocRef& other) const { return map_ == other.map_; }
    friend bool operator==(const DocRef& a, const DocRef& b) { return a.map_ == b.map_; }

    std::size_t Size() const;
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    // Replaces or adds the member. A nested object or list it replaces is
    // retired, not freed. Nothing without a document.
    void Set(std::string_view key, Json value) const;
    // Removes the member (retiring its value); false when it was not there.
    bool Erase(std::string_view key) const;

    // Handles to nested values of the right kind, or nothing.
    DocRef ObjectAt(std::string_view key) const;
    ArrayRef ArrayAt(std::string_view key) const;

    // A copy as a plain JSON value (null without a document).
    Json ToJson() const;
    std::string Dump() const;

    Json::object_t* map() const { return map_; }
    const std::shared_ptr<DocumentRoot>& root() const { return root_; }

    // A handle to an object that lives inside `root`'s document.
    static DocRef Inside(std::shared_ptr<DocumentRoot> root, Json& object);

private:
    std::shared_ptr<DocumentRoot> root_;
    Json::object_t* map_ = nullptr;
};

// A handle to one JSON array, or to nothing. The same rules as DocRef.
class ArrayRef {
public:
    ArrayRef() = default;
    static ArrayRef Make(Json array);

    bool IsNull() const { return array_ == nullptr; }
    explicit operator bool() const { return array_ != nullptr; }
    friend bool operator==(const ArrayRef& a, const ArrayRef& b) { return a.array_ == b.array_; }

    std::size_t Size() const { return array_ ? array_->size() : 0; }
    Json* At(std::size_t index) const;
    // The element as an object handle, or nothing when it is not an object.
    DocRef ObjectAt(std::size_t index) const;
    // Appends and returns a handle to the new element when it is an object.
    DocRef Append(Json value) const;
    void Insert(std::size_t index, Json value) const;
    // Removes the element, retiring it; false for a bad index.
    bool EraseAt(std::size_t index) const;
    void Clear() const;
    // The position of the element that is this very object, or -1.
    long IndexOf(const DocRef& object) const;

    Json ToJson() const;
    Json::array_t* array() const { return array_; }
    const std::shared_ptr<DocumentRoot>& root() const { return root_; }

    static ArrayRef Inside(std::shared_ptr<DocumentRoot> root, Json& array);

private:
    std::shared_ptr<DocumentRoot> root_;
    Json::array_t* array_ = nullptr;
};

}  // namespace Orvel::Core
