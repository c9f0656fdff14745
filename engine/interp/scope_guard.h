// Scope guards: a change that a scope makes to shared state is put back
// however the scope is left, normally or by an exception. SaveAndRestore
// keeps a variable's value (and may set a new one for the scope); ScopeExit
// runs a callable. The restoring code must not throw: it runs while an
// exception may be on its way out.
#pragma once
#include <utility>

namespace vorn {

template <class T>
class SaveAndRestore {
 public:
  explicit SaveAndRestore(T& place) : place_(place), saved_(place) {}
  SaveAndRestore(T& place, T value) : place_(place), saved_(place) { place_ = std::move(value); }
  ~SaveAndRestore() { place_ = std::move(saved_); }
  SaveAndRestore(const SaveAndRestore&) = delete;
  SaveAndRestore& operator=(const SaveAndRestore&) = delete;
  const T& Saved() const { return saved_; }

 private:
  T& place_;
  T saved_;
};

template <class F>
class ScopeExit {
 public:
  explicit ScopeExit(F f) : f_(std::move(f)) {}
  ~ScopeExit() { f_(); }
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  F f_;
};

}  // namespace vorn
