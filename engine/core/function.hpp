#pragma once
// A copyable holder of a callable, like std::function but without its run-time type
// information. libstdc++ keeps the `typeid` of every callable a std::function has held, and
// the type descriptions (fields, methods, statics, factories) hold hundreds of lambdas whose
// type names run to some 300 bytes each: a seventh of the binary. Those descriptions keep
// their callables here; std::function serves everywhere else.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

template <class Signature>
class Function;

template <class R, class... Args>
class Function<R(Args...)> {
  public:
    Function() = default;
    Function(std::nullptr_t) {}
    template <class F, class Target = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Target, Function> &&
                                       std::is_invocable_r_v<R, Target&, Args...>>>
    Function(F&& f)
        : target_(new Target(std::forward<F>(f)))
        , ops_(&kOps<Target>) {}
    Function(const Function& other)
        : target_(other.target_ ? other.ops_->copy(other.target_) : nullptr)
        , ops_(other.ops_) {}
    Function(Function&& other) noexcept
        : target_(std::exchange(other.target_, nullptr))
        , ops_(std::exchange(other.ops_, nullptr)) {}
    Function& operator=(Function other) noexcept {
        std::swap(target_, other.target_);
        std::swap(ops_, other.ops_);
        return *this;
    }
    ~Function() {
        if (target_) ops_->destroy(target_);
    }

    explicit operator bool() const { return target_ != nullptr; }
    R operator()(Args... args) const {
        if (!target_) throw std::bad_function_call();
        return ops_->call(target_, std::forward<Args>(args)...);
    }

  private:
    struct Ops {
        R (*call)(void*, Args&&...);
        void* (*copy)(const void*);
        void (*destroy)(void*);
    };
    template <class F>
    static R call(void* f, Args&&... args) {
        if constexpr (std::is_void_v<R>)
            (*static_cast<F*>(f))(std::forward<Args>(args)...);
        else
            return (*static_cast<F*>(f))(std::forward<Args>(args)...);
    }
    template <class F>
    static void* copy(const void* f) {
        return new F(*static_cast<const F*>(f));
    }
    template <class F>
    static void destroy(void* f) {
        delete static_cast<F*>(f);
    }
    template <class F>
    static constexpr Ops kOps{&call<F>, &copy<F>, &destroy<F>};

    void* target_ = nullptr;
    const Ops* ops_ = nullptr;
};

} // namespace eng
