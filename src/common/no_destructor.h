// NoDestructor<T>: a T in static storage that is built once and never destroyed. Every object
// that lives as long as the process (compiled patterns, tables, automata) is held this way.
// A host may still be calling into the analyzers from other threads while the process exits
// (PyPy keeps running daemon threads while exit handlers run), so nothing they read may be
// destroyed by those handlers.
//
// Ownership and sharing: declared as a function-local static, built under the language's
// one-time guard on first use; immutable afterwards, so any thread may read it. What it owns
// stays reachable from static storage, so leak checkers report no leak.
#ifndef QSR_COMMON_NO_DESTRUCTOR_H_
#define QSR_COMMON_NO_DESTRUCTOR_H_

#include <new>
#include <utility>

namespace qsr {

template <class T>
class NoDestructor {
 public:
  template <class... Args>
  explicit NoDestructor(Args&&... args) {
    new (storage_) T(std::forward<Args>(args)...);
  }
  NoDestructor(const NoDestructor&) = delete;
  NoDestructor& operator=(const NoDestructor&) = delete;

  const T& operator*() const { return *get(); }
  const T* operator->() const { return get(); }
  const T* get() const { return std::launder(reinterpret_cast<const T*>(storage_)); }

 private:
  alignas(T) unsigned char storage_[sizeof(T)];
};

}  // namespace qsr

#endif  // QSR_COMMON_NO_DESTRUCTOR_H_
