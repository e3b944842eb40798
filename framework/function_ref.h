#pragma once
// A callable seen through a reference: handing work to other threads copies
// two pointers and allocates nothing. The callable must outlive the ref.
#include <type_traits>
#include <utility>

namespace zt1 {

template <class Signature>
class function_ref;

template <class R, class... Args>
class function_ref<R(Args...)> {
public:
    function_ref() = default;
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, function_ref> && std::is_invocable_r_v<R, const F&, Args...>)
        function_ref(const F& f)  // NOLINT: converts like std::function
        : object_(&f), call_([](const void* o, Args... args) -> R {
            return (*static_cast<const F*>(o))(std::forward<Args>(args)...);
        })
    {}

    explicit operator bool() const { return call_ != nullptr; }
    R operator()(Args... args) const { return call_(object_, std::forward<Args>(args)...); }

private:
    const void* object_ = nullptr;
    R (*call_)(const void*, Args...) = nullptr;
};

}  // namespace zt1
