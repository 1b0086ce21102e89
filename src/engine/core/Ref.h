#pragma once

#include <utility>

namespace engine {

/// Base of everything that is shared by counting references. Main thread only.
class RefCounted {
public:
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;

    void retain() const { ++references_; }
    void release() const;

protected:
    RefCounted() = default;
    virtual ~RefCounted() = default;

private:
    mutable int references_ = 0;
};

/// Keeps an object alive, and otherwise reads like a plain pointer.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* object) : object_(object) {
        if (object_) object_->retain();
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~Ref() {
        if (object_) object_->release();
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    operator T*() const { return object_; }

private:
    T* object_ = nullptr;
};

void keepUntilFrameEnd(const RefCounted* object);

/// Ends the frame for all that keepUntilFrameEnd() holds.
void releaseKeptObjects();

/// A new object that lives to the end of the frame unless a parent or a Ref keeps it.
template <class T, class... Args>
T* make(Args&&... args) {
    T* object = new T(std::forward<Args>(args)...);
    keepUntilFrameEnd(object);
    return object;
}

}  // namespace engine
