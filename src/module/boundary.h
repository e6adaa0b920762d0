// The call boundary shared by every entry point and method: catches internal failures and
// texts too long so nothing unwinds into the interpreter, and holds the module's process-wide
// Python objects.
//
// Everything here runs with the interpreter lock held by the caller; the one-time cells
// below are filled under that lock, so they need no lock of their own.
#ifndef QSR_MODULE_BOUNDARY_H_
#define QSR_MODULE_BOUNDARY_H_

#define PY_SSIZE_T_CLEAN
#include <Python.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "common/failure.h"

namespace qsr::module {

// pyo3_runtime.PanicException: a direct subclass of BaseException, created once.
PyObject* panic_exception_type();

// Writes the diagnostic line and sets PanicException(message) as the pending error.
void raise_internal_failure(const char* message);

// Runs body (which returns a new reference or null with an error set) and turns a text too
// long into OverflowError (an Exception, as a host expects of a refused input) and every other
// C++ exception into the module's panic exception. Exhausted memory ends the process.
template <class Body>
PyObject* guarded(Body&& body) noexcept {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    std::fputs("quorvane_security_rust: memory allocation failed\n", stderr);
    std::abort();
  } catch (const TextTooLong& e) {
    PyErr_SetString(PyExc_OverflowError, e.what());
  } catch (const std::exception& e) {
    raise_internal_failure(e.what());
  } catch (...) {
    raise_internal_failure("explicit panic");
  }
  return nullptr;
}

// Shared-borrow counter of an instance: 0 while free; all bits set would be an exclusive
// borrow, which no callable here takes.
class SharedBorrow {
 public:
  explicit SharedBorrow(std::atomic<size_t>& counter) : counter_(counter) {
    size_t v = counter_.load(std::memory_order_relaxed);
    do {
      if (v == kExclusive) return;
    } while (!counter_.compare_exchange_weak(v, v + 1, std::memory_order_acquire,
                                             std::memory_order_relaxed));
    held_ = true;
  }
  ~SharedBorrow() {
    if (held_) counter_.fetch_sub(1, std::memory_order_relaxed);
  }
  SharedBorrow(const SharedBorrow&) = delete;
  SharedBorrow& operator=(const SharedBorrow&) = delete;
  bool held() const { return held_; }

 private:
  static constexpr size_t kExclusive = ~size_t{0};
  std::atomic<size_t>& counter_;
  bool held_ = false;
};

// Holds a new reference and releases it on every way out.
class Ref {
 public:
  Ref() = default;
  explicit Ref(PyObject* o) : o_(o) {}
  ~Ref() { Py_XDECREF(o_); }
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  PyObject* get() const { return o_; }
  PyObject* release() {
    PyObject* o = o_;
    o_ = nullptr;
    return o;
  }
  explicit operator bool() const { return o_ != nullptr; }

 private:
  PyObject* o_ = nullptr;
};

}  // namespace qsr::module

#endif  // QSR_MODULE_BOUNDARY_H_
