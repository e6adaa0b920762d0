// The four module entry points. Each module is created once per process and cached (a
// module whose body failed is not). The umbrella module adds the three classes; each
// single-class module takes its class from the umbrella module, so the class is the same
// object whether the four names are links to one file or separate copies of it.
#include <string_view>

#include "module/boundary.h"
#include "module/class_registry.h"

namespace qsr::module {
namespace {

constexpr const char kUmbrella[] = "quorvane_security_rust";

struct ModuleSpec {
  PyModuleDef def;
  ClassDef* const* classes;  // null-terminated, in the order they are added
  PyObject* cell;            // the module once created
};

// Appends name to __all__ (created as an empty list when missing) and sets the attribute.
bool add_to_module(PyObject* module, const char* name, PyObject* value) {
  PyObject* all = PyObject_GetAttrString(module, "__all__");
  if (all == nullptr) {
    if (!PyErr_ExceptionMatches(PyExc_AttributeError)) return false;
    PyErr_Clear();
    all = PyList_New(0);
    if (all == nullptr) return false;
    if (PyObject_SetAttrString(module, "__all__", all) < 0) {
      Py_DECREF(all);
      return false;
    }
  }
  if (!PyList_Check(all)) {
    Py_DECREF(all);
    PyErr_SetString(PyExc_TypeError, "`__all__` must be a list");
    return false;
  }
  PyObject* text = PyUnicode_FromString(name);
  int rc = text == nullptr ? -1 : PyList_Append(all, text);
  Py_XDECREF(text);
  Py_DECREF(all);
  if (rc < 0) return false;
  return PyObject_SetAttrString(module, name, value) == 0;
}

// The class object for a single-class module: the umbrella module's, when it can be
// imported; this file's own otherwise.
PyObject* shared_class(ClassDef& def) {
  PyObject* umbrella = PyImport_ImportModule(kUmbrella);
  if (umbrella != nullptr) {
    PyObject* cls = PyObject_GetAttrString(umbrella, def.name);
    Py_DECREF(umbrella);
    return cls;
  }
  if (!PyErr_ExceptionMatches(PyExc_ImportError)) return nullptr;
  PyErr_Clear();
  PyObject* cls = reinterpret_cast<PyObject*>(class_type(def));
  Py_XINCREF(cls);
  return cls;
}

bool run_body(ModuleSpec& spec, PyObject* module) {
  bool umbrella = std::string_view(spec.def.m_name) == kUmbrella;
  for (ClassDef* const* c = spec.classes; *c != nullptr; ++c) {
    PyObject* cls;
    if (umbrella) {
      cls = reinterpret_cast<PyObject*>(class_type(**c));
      Py_XINCREF(cls);
    } else {
      cls = shared_class(**c);
    }
    if (cls == nullptr) return false;
    bool ok = add_to_module(module, (*c)->name, cls);
    Py_DECREF(cls);
    if (!ok) return false;
  }
  return true;
}

PyObject* init_module(ModuleSpec& spec) {
  return guarded([&]() -> PyObject* {
    if (spec.cell != nullptr) {
      Py_INCREF(spec.cell);
      return spec.cell;
    }
    PyObject* module = PyModule_Create2(&spec.def, 3);
    if (module == nullptr) return nullptr;
    // PyPy drops an empty module doc; the module's doc is "" on every interpreter.
    PyObject* empty = PyUnicode_FromString("");
    bool ok = empty != nullptr && PyObject_SetAttrString(module, "__doc__", empty) == 0;
    Py_XDECREF(empty);
    if (!ok || !run_body(spec, module)) {
      Py_DECREF(module);
      return nullptr;
    }
    spec.cell = module;
    Py_INCREF(module);
    return module;
  });
}

ClassDef* const kTextNormalizerClasses[] = {&text_normalizer_class, nullptr};
ClassDef* const kSemanticExtractorClasses[] = {&semantic_extractor_class, nullptr};
ClassDef* const kTfidfExtractorClasses[] = {&tfidf_extractor_class, nullptr};

ModuleSpec module_spec(const char* name, ClassDef* const* classes) {
  return {{PyModuleDef_HEAD_INIT, name, "", 0, nullptr, nullptr, nullptr, nullptr, nullptr},
          classes,
          nullptr};
}

ModuleSpec umbrella_module = module_spec(kUmbrella, all_classes);
ModuleSpec text_normalizer_module = module_spec("text_normalizer", kTextNormalizerClasses);
ModuleSpec semantic_extractor_module = module_spec("semantic_extractor", kSemanticExtractorClasses);
ModuleSpec tfidf_extractor_module = module_spec("tfidf_extractor", kTfidfExtractorClasses);

}  // namespace
}  // namespace qsr::module

extern "C" {

PyMODINIT_FUNC PyInit_quorvane_security_rust(void) {
  return qsr::module::init_module(qsr::module::umbrella_module);
}
PyMODINIT_FUNC PyInit_text_normalizer(void) {
  return qsr::module::init_module(qsr::module::text_normalizer_module);
}
PyMODINIT_FUNC PyInit_semantic_extractor(void) {
  return qsr::module::init_module(qsr::module::semantic_extractor_module);
}
PyMODINIT_FUNC PyInit_tfidf_extractor(void) {
  return qsr::module::init_module(qsr::module::tfidf_extractor_module);
}

}  // extern "C"
