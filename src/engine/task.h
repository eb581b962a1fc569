// Task: a call of no arguments that is moved, never copied, and keeps a closure of up to
// kInline bytes inside itself. The main-thread queue carries thousands of them a deal (every
// card event posts one), and std::function allocates for any closure larger than two pointers;
// a larger closure here is allocated once, as std::function would. Move-only closures (one that
// owns a timed routine) fit too. Made from anything that converts to false (an empty
// std::function, a null function pointer), a Task is empty.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace phom::engine {

class Task {
 public:
  // Room for a save's closure: its store's ticket, its owner and the write to make.
  static constexpr std::size_t kInline = 64;

  Task() = default;
  Task(std::nullptr_t) {}
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, Task> && std::is_invocable_v<std::decay_t<F>&>)
      Task(F&& call) {
    using Fn = std::decay_t<F>;
    if constexpr (std::is_constructible_v<bool, const Fn&>) {
      if (!static_cast<bool>(call)) return;
    }
    if constexpr (kFitsInside<Fn>) {
      ::new (static_cast<void*>(storage_)) Fn(std::forward<F>(call));
      ops_ = &kInside<Fn>;
    } else {
      ::new (static_cast<void*>(storage_)) Fn*(new Fn(std::forward<F>(call)));
      ops_ = &kOutside<Fn>;
    }
  }
  Task(Task&& other) noexcept { Take(other); }
  Task& operator=(Task&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  Task(const Task&) = delete;
  Task& operator=(const Task&) = delete;
  ~Task() { Reset(); }

  explicit operator bool() const { return ops_ != nullptr; }
  // Only on a task that is not empty.
  void operator()() { ops_->call(storage_); }
  // The closure inside, when it is an F: a caller may add to work it has posted and that has not
  // run yet. Nothing for an empty task or another type.
  template <class F>
  F* target() {
    if constexpr (kFitsInside<F>) {
      return ops_ == &kInside<F> ? std::launder(reinterpret_cast<F*>(storage_)) : nullptr;
    } else {
      return ops_ == &kOutside<F> ? *std::launder(reinterpret_cast<F**>(storage_)) : nullptr;
    }
  }

 private:
  struct Ops {
    void (*call)(void* storage);
    void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
    void (*destroy)(void* storage) noexcept;
  };
  template <class Fn>
  static constexpr bool kFitsInside =
      sizeof(Fn) <= kInline &&
      alignof(Fn) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<Fn>;
  template <class Fn>
  static constexpr Ops kInside{[](void* storage) { (*static_cast<Fn*>(storage))(); },
                               [](void* from, void* to) noexcept {
                                 ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
                                 static_cast<Fn*>(from)->~Fn();
                               },
                               [](void* storage) noexcept { static_cast<Fn*>(storage)->~Fn(); }};
  template <class Fn>
  static constexpr Ops kOutside{
      [](void* storage) { (**static_cast<Fn**>(storage))(); },
      [](void* from, void* to) noexcept { ::new (to) Fn*(*static_cast<Fn**>(from)); },
      [](void* storage) noexcept { delete *static_cast<Fn**>(storage); }};

  void Take(Task& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->move(other.storage_, storage_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  void Reset() noexcept {
    if (ops_ == nullptr) return;
    ops_->destroy(storage_);
    ops_ = nullptr;
  }

  alignas(std::max_align_t) unsigned char storage_[kInline];
  const Ops* ops_ = nullptr;
};

}  // namespace phom::engine
