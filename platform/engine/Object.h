#pragma once
// The base of everything that lives in the world (game objects, components).
//
// Invariant: an object's Lifetime token is shared with every ObjectRef to it
// and flips to dead exactly once, just before the object is freed at the end
// of the frame in which it was destroyed. A raw pointer is only safe within
// the frame it was read; anything kept across frames is an ObjectRef.

#include <cstdint>
#include <memory>

namespace Engine {

struct Lifetime {
    bool alive = true;
};

class Object {
public:
    Object();
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<Lifetime>& lifetime() const { return life_; }
    bool IsAlive() const { return life_->alive; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    friend class World;
    std::uint64_t id_;
    std::shared_ptr<Lifetime> life_ = std::make_shared<Lifetime>();
};

// A weak handle: reads as null once its target has been destroyed.
template <class T>
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(std::nullptr_t) {}
    ObjectRef(T* target) : ptr_(target), life_(target ? target->lifetime() : nullptr) {}
    template <class U>
    ObjectRef(const ObjectRef<U>& other) : ObjectRef(static_cast<T*>(other.get()))
    {
    }

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const ObjectRef& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { ptr_ = nullptr; life_.reset(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<Lifetime> life_;
};

}  // namespace Engine
