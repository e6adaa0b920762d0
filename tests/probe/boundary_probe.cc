// A test-only extension that drives the boundary's failure paths: fail(message) throws an
// internal failure and too_long(message) a text too long inside the same guard every entry
// point uses (a real text too long takes gigabytes). Built only for the in-place test builds,
// never installed.
#include <string>

#include "common/failure.h"
#include "module/boundary.h"

namespace {

PyObject* fail(PyObject*, PyObject* arg) {
  return qsr::module::guarded([&]() -> PyObject* {
    const char* text = PyUnicode_AsUTF8(arg);
    if (text == nullptr) return nullptr;
    throw qsr::InternalFailure(text);
  });
}

PyObject* too_long(PyObject*, PyObject* arg) {
  return qsr::module::guarded([&]() -> PyObject* {
    const char* text = PyUnicode_AsUTF8(arg);
    if (text == nullptr) return nullptr;
    throw qsr::TextTooLong(text);
  });
}

PyMethodDef kMethods[] = {{"fail", fail, METH_O, nullptr},
                          {"too_long", too_long, METH_O, nullptr},
                          {nullptr, nullptr, 0, nullptr}};

PyModuleDef kModule = {PyModuleDef_HEAD_INIT, "_qsr_boundary_probe", "", 0, kMethods,
                       nullptr, nullptr, nullptr, nullptr};

}  // namespace

extern "C" PyMODINIT_FUNC PyInit__qsr_boundary_probe(void) { return PyModule_Create(&kModule); }
