// The object layout shared by the three classes and the steps every call takes: guard,
// parse, instance check, shared borrow, then the class's own conversion and analysis.
#ifndef QSR_MODULE_INSTANCE_H_
#define QSR_MODULE_INSTANCE_H_

#include <atomic>
#include <new>

#include "common/scratch_memory.h"
#include "module/arguments.h"
#include "module/boundary.h"
#include "module/class_registry.h"

namespace qsr::module {

// What every instance holds first, whatever its class: the builder tag sits at the same
// offset in all three layouts, so it can be read before the object's class is trusted.
struct InstanceHeader {
  PyObject_HEAD
  // The class whose constructor built the fields; null in an object made without it (PyPy
  // lets object.__new__ make one). PyPy's __class__ assignment leaves an object's C type
  // (ob_type) as it was once the object has reached C, and an object that reaches C only
  // after its move gets the new class as C type and zeroed fields: so a non-null tag always
  // names the class of the object's C type.
  const ClassDef* built_by;
  // Shared-borrow counter: 0 while no call borrows the object.
  std::atomic<size_t> borrow;
};

template <class Impl>
struct Instance {
  InstanceHeader header;
  Impl impl;
};

inline InstanceHeader* instance_header(PyObject* self) {
  return reinterpret_cast<InstanceHeader*>(self);
}

// False with the interpreter's TypeError set unless type is exactly the class's own:
// PyPy hands tp_new whatever Class.__new__ received (another class, a subclass made past
// the refusal of subclasses, or no type at all).
bool check_constructed_type(PyTypeObject* type, const ClassDef& def);

// tp_new for a class whose constructor takes no arguments.
template <class Impl, ClassDef& def>
PyObject* construct_instance(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
  static constexpr ArgSpec kSpec = {nullptr, "__new__", {}, 0, 0};
  return guarded([&]() -> PyObject* {
    if (!check_constructed_type(type, def)) return nullptr;
    ArgSpec spec = kSpec;
    spec.class_name = def.name;
    PyObject* unused[kMaxParams];
    if (!parse_tuple_dict(spec, args, kwargs, unused)) return nullptr;
    PyObject* self = type->tp_alloc(type, 0);
    if (self == nullptr) return nullptr;
    auto* instance = reinterpret_cast<Instance<Impl>*>(self);
    new (&instance->header.borrow) std::atomic<size_t>(0);
    try {
      new (&instance->impl) Impl();
    } catch (...) {
      free_instance(self);
      throw;
    }
    instance->header.built_by = &def;
#ifdef PYPY_VERSION
    // PyPy's collector sees only the object's own size; told of the tables it owns too, it
    // frees discarded objects before they pile up.
    if constexpr (requires { instance->impl.heap_bytes(); }) {
      PyTraceMalloc_Track(0, reinterpret_cast<uintptr_t>(self),
                          sizeof(Instance<Impl>) + instance->impl.heap_bytes());
    }
#endif
    return self;
  });
}

// ClassDef::destroy_fields of a class: ends the fields its constructor built.
template <class Impl>
void destroy_fields(PyObject* self) {
  auto* instance = reinterpret_cast<Instance<Impl>*>(self);
  instance->impl.~Impl();
  instance->header.borrow.~atomic();
}

// False with a TypeError set unless self's C type is exactly the class and its constructor
// built self (on PyPy, __class__ assignment changes neither).
bool check_instance(PyObject* self, const ClassDef& def);

// Checks that self is an object the class's constructor built and holds a shared borrow of
// it while body(impl) runs; body returns a new reference or null with an error set.
template <class Impl, ClassDef& def, class Body>
PyObject* with_instance(PyObject* self, Body&& body) {
  if (class_type(def) == nullptr || !check_instance(self, def)) return nullptr;
  auto* instance = reinterpret_cast<Instance<Impl>*>(self);
  SharedBorrow borrow(instance->header.borrow);
  if (!borrow.held()) {
    PyErr_SetString(PyExc_RuntimeError, "Already mutably borrowed");
    return nullptr;
  }
  // The call's large buffers are reused within it and unmapped as it returns.
  ScratchScope scratch;
  return body(static_cast<const Impl&>(instance->impl));
}

// A fast-call method: parses against spec, then returns body(impl, argv) on the borrowed
// instance.
template <class Impl, ClassDef& def, class Body>
PyObject* call_method(const ArgSpec& spec, PyObject* self, PyObject* const* args,
                      Py_ssize_t nargs, PyObject* kwnames, Body&& body) {
  return guarded([&]() -> PyObject* {
    PyObject* argv[kMaxParams];
    if (!parse_fastcall(spec, args, nargs, kwnames, argv)) return nullptr;
    return with_instance<Impl, def>(self, [&](const Impl& impl) { return body(impl, argv); });
  });
}

#ifdef PYPY_VERSION
// A private entry behind an app-level method (see app_level_methods.py), called as
// entry(self[, text[, count]]) with `arity` arguments in all: returns
// body(impl, text, args) on the borrowed instance (text empty when not passed).
template <class Impl, ClassDef& def, class Body>
PyObject* call_entry(PyObject* const* args, Py_ssize_t nargs, Py_ssize_t arity, Body&& body) {
  return guarded([&]() -> PyObject* {
    std::string_view text;
    if (nargs != arity || (arity > 1 && !extract_entry_text(args[1], &text))) {
      PyErr_BadArgument();
      return nullptr;
    }
    return with_instance<Impl, def>(args[0],
                                    [&](const Impl& impl) { return body(impl, text, args); });
  });
}
#endif

// PyMethodDef wants a PyCFunction; the fast-call signature differs (and on PyPy takes
// PyObject** rather than PyObject* const*).
template <class F>
PyCFunction as_cfunction(F* fn) {
  return reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)(void)>(fn));
}

}  // namespace qsr::module

#endif  // QSR_MODULE_INSTANCE_H_
