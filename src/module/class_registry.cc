// Type creation from a ClassDef. The classes are final and their instances carry no
// attribute dictionary; PyPy's cpyext needs help with both (see below).
#include "module/class_registry.h"

namespace qsr::module {
namespace {

#ifdef PYPY_VERSION
// PyPy gives cpyext instances a __dict__; refuse attribute writes as CPython does for a
// type without one. The app-level __setattr__ and __delattr__ raise these errors in front
// of this slot, which so receives no name, and an app-level __dict__ hides the dict from
// reads (app_level_methods.py).
int refuse_setattr(PyObject* self, PyObject* name, PyObject*) {
  if (!PyUnicode_Check(name)) {
    PyErr_Format(PyExc_TypeError, "attribute name must be string, not '%s'",
                 Py_TYPE(name)->tp_name);
    return -1;
  }
  PyErr_Format(PyExc_AttributeError, "'%s' object has no attribute '%U'", Py_TYPE(self)->tp_name,
               name);
  return -1;
}
#endif

}  // namespace

PyTypeObject* class_type(ClassDef& def) {
  if (def.type != nullptr) return def.type;
  PyType_Slot slots[] = {
      {Py_tp_new, reinterpret_cast<void*>(def.construct)},
      {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_instance)},
      {Py_tp_methods, def.methods},
      {Py_tp_doc, const_cast<char*>(def.doc)},
#ifdef PYPY_VERSION
      {Py_tp_setattro, reinterpret_cast<void*>(refuse_setattr)},
#endif
      {0, nullptr},
  };
  PyType_Spec spec = {def.type_name, def.basic_size, 0, Py_TPFLAGS_DEFAULT, slots};
  PyObject* type = PyType_FromSpec(&spec);
  if (type == nullptr) return nullptr;
#ifdef PYPY_VERSION
  if (!install_app_level_methods(reinterpret_cast<PyTypeObject*>(type), def.app_level_methods)) {
    Py_DECREF(type);
    return nullptr;
  }
#endif
  def.type = reinterpret_cast<PyTypeObject*>(type);
  return def.type;
}

ClassDef* const all_classes[] = {&semantic_extractor_class, &text_normalizer_class,
                                 &tfidf_extractor_class, nullptr};

const ClassDef* class_of_type(const PyTypeObject* type) {
  for (ClassDef* const* def = all_classes; *def != nullptr; ++def) {
    if ((*def)->type != nullptr && (*def)->type == type) return *def;
  }
  return nullptr;
}

void refuse_as_base(const ClassDef& def) {
  PyErr_Format(PyExc_TypeError, "type '%s' is not an acceptable base type", def.type_name);
}

void free_instance(PyObject* self) {
  PyTypeObject* type = Py_TYPE(self);
  auto free_slot = reinterpret_cast<freefunc>(PyType_GetSlot(type, Py_tp_free));
  free_slot(self);
  Py_DECREF(type);
}

}  // namespace qsr::module
