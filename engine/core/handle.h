#pragma once
// Handles to engine objects. Every object (game object or component) owns a slot in one
// registry; a handle names a slot and the generation it was taken in, so it reads as null once
// its object is destroyed, even after the slot has been reused. Main thread only.
#include <cstdint>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace engine {

class Object;

struct ObjectId {
    uint32_t slot = 0;  // 0 is never used: a default id is null
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Registry {
public:
    static ObjectId add(Object* object);
    static void remove(ObjectId id);
    static Object* get(ObjectId id) {
        auto& s = slots();
        if (id.slot == 0 || id.slot >= s.size()) return nullptr;
        const Slot& slot = s[id.slot];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    static size_t liveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& slots();
    static std::vector<uint32_t>& freeSlots();
};

// The base of everything a handle can point to.
class Object {
public:
    Object() : id_(Registry::add(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { Registry::remove(id_); }
    ObjectId objectId() const { return id_; }

private:
    ObjectId id_;
};

// A weak reference that reads as null once the object is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) id_ = toObject(object)->objectId();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        Object* o = Registry::get(id_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) return static_cast<T*>(o);
        else return dynamic_cast<T*>(o);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    ObjectId id() const { return id_; }

private:
    static const Object* toObject(const T* object) {
        if constexpr (std::is_base_of_v<Object, T>) return object;
        else return dynamic_cast<const Object*>(object);
    }
    ObjectId id_;
};

}  // namespace engine
