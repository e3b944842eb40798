#pragma once
#include <cstddef>
#include <utility>

namespace VSTGUI {

// Holds one reference of a CBaseObject-derived object.
template <class T>
class SharedPointer {
public:
    SharedPointer() noexcept = default;
    SharedPointer(std::nullptr_t) noexcept {}
    // remember = false adopts a reference the caller already owns.
    SharedPointer(T* p, bool remember = true) : p_(p) {
        if (p_ && remember) p_->remember();
    }
    SharedPointer(const SharedPointer& o) : SharedPointer(o.p_) {}
    SharedPointer(SharedPointer&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    SharedPointer(const SharedPointer<U>& o) : SharedPointer(o.get()) {}
    template <class U>
    SharedPointer(SharedPointer<U>&& o) noexcept : p_(o.take()) {}
    ~SharedPointer() {
        if (p_) p_->forget();
    }

    SharedPointer& operator=(const SharedPointer& o) { return *this = o.p_; }
    SharedPointer& operator=(SharedPointer&& o) noexcept {
        if (this != &o) {
            T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
            if (old) old->forget();
        }
        return *this;
    }
    SharedPointer& operator=(T* p) {
        if (p) p->remember();
        T* old = std::exchange(p_, p);
        if (old) old->forget();
        return *this;
    }
    SharedPointer& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    operator T*() const noexcept { return p_; }
    template <class U>
    U* cast() const {
        return dynamic_cast<U*>(p_);
    }
    // Hands the held reference to the caller.
    T* take() noexcept { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

// A new object whose single reference the returned pointer owns.
template <class T, class... Args>
SharedPointer<T> makeOwned(Args&&... args) {
    return SharedPointer<T>(new T(std::forward<Args>(args)...), false);
}

// Adopts the caller's reference.
template <class T>
SharedPointer<T> owned(T* p) {
    return SharedPointer<T>(p, false);
}

// Takes a reference of its own.
template <class T>
SharedPointer<T> shared(T* p) {
    return SharedPointer<T>(p, true);
}

}  // namespace VSTGUI
