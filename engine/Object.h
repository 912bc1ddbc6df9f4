#pragma once
// Weak handles. Every engine object carries a life token; a Weak<T> reads empty
// once the object is gone, so "is it there?" is always a safe question.
#include <memory>

namespace engine {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> lifeToken() const { return life_; }

private:
    std::shared_ptr<char> life_;
};

template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) { reset(object); }
    template <class U>
    Weak(const Weak<U>& other) : ptr_(other.ptr_), token_(other.token_) {}

    Weak& operator=(T* object) {
        reset(object);
        return *this;
    }
    Weak& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    void reset(T* object = nullptr) {
        ptr_ = object;
        token_ = object ? static_cast<const Object*>(object)->lifeToken() : std::weak_ptr<char>();
    }

    T* get() const { return token_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const T* other) const { return get() == other; }

private:
    template <class U>
    friend class Weak;
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
