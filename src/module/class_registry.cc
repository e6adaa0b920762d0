// Type creation from a ClassDef. The classes are final and their instances carry no
// attribute dictionary; PyPy's cpyext needs help with both (see below).
#include "module/class_registry.h"

#include <vector>

namespace qsr::module {
namespace {

#ifdef PYPY_VERSION
// PyPy's PyType_FromSpec ignores the missing BASETYPE flag: refuse subclasses here, with the
// interpreter's own message. A mixin that defines its own __init_subclass__ gets past this,
// so the constructor refuses subclasses too (instance.h). Only type slots are read, never
// attributes, which a metaclass may answer with anything.
PyObject* refuse_subclass(PyObject* cls, PyObject*, PyObject*) {
  if (PyType_Check(cls) && class_of_type(reinterpret_cast<PyTypeObject*>(cls)) == nullptr) {
    for (ClassDef* const* def = all_classes; *def != nullptr; ++def) {
      PyTypeObject* base = (*def)->type;
      if (base != nullptr && PyType_IsSubtype(reinterpret_cast<PyTypeObject*>(cls), base)) {
        refuse_as_base(**def);
        return nullptr;
      }
    }
  }
  Py_RETURN_NONE;
}

// PyPy gives cpyext instances a __dict__; refuse attribute writes as CPython does for a
// type without one. The app-level __setattr__ and __delattr__ raise these errors in front
// of this slot, which so receives no name (app_level_methods.h); its wrappers still refuse
// a call of the wrong shape.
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

// ... and hide that __dict__ from reads.
PyObject* no_dict(PyObject* self, void*) {
  PyErr_Format(PyExc_AttributeError, "'%s' object has no attribute '__dict__'",
               Py_TYPE(self)->tp_name);
  return nullptr;
}

PyGetSetDef kNoDict[] = {{"__dict__", no_dict, nullptr, nullptr, nullptr},
                         {nullptr, nullptr, nullptr, nullptr, nullptr}};
#endif

}  // namespace

PyTypeObject* class_type(ClassDef& def) {
  if (def.type != nullptr) return def.type;
  std::vector<PyMethodDef> methods;
  for (PyMethodDef* m = def.methods; m->ml_name != nullptr; ++m) methods.push_back(*m);
#ifdef PYPY_VERSION
  methods.push_back({"__init_subclass__", reinterpret_cast<PyCFunction>(
                         reinterpret_cast<void (*)(void)>(refuse_subclass)),
                     METH_VARARGS | METH_KEYWORDS | METH_CLASS, nullptr});
#endif
  methods.push_back({nullptr, nullptr, 0, nullptr});
  // The method table must outlive the type.
  auto* table = new PyMethodDef[methods.size()];
  std::copy(methods.begin(), methods.end(), table);

  PyType_Slot slots[] = {
      {Py_tp_new, reinterpret_cast<void*>(def.construct)},
      {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_instance)},
      {Py_tp_methods, table},
      {Py_tp_doc, const_cast<char*>(def.doc)},
#ifdef PYPY_VERSION
      {Py_tp_setattro, reinterpret_cast<void*>(refuse_setattr)},
      {Py_tp_getset, kNoDict},
#endif
      {0, nullptr},
  };
  PyType_Spec spec = {def.type_name, def.basic_size, 0, Py_TPFLAGS_DEFAULT, slots};
  PyObject* type = PyType_FromSpec(&spec);
  if (type == nullptr) {
    delete[] table;
    return nullptr;
  }
#ifdef PYPY_VERSION
  if (!install_app_level_methods(reinterpret_cast<PyTypeObject*>(type), def.name,
                                 def.app_level_methods)) {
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
