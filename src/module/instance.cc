// The checks that keep an analyzer from seeing an object its constructor did not build, and
// the deallocator that destroys only what was built.
#include "module/instance.h"

namespace qsr::module {
namespace {

// CPython's name for a type in messages; PyPy gives the module's classes their bare name.
const char* tp_name_of(PyTypeObject* type) {
  const ClassDef* def = class_of_type(type);
  return def != nullptr ? def->type_name : type->tp_name;
}

}  // namespace

bool check_constructed_type(PyTypeObject* type, const ClassDef& def) {
  if (type == def.type) return true;
  // The messages are the ones CPython's __new__ wrapper gives before it reaches tp_new.
  auto* object = reinterpret_cast<PyObject*>(type);
  if (!PyType_Check(object)) {
    PyErr_Format(PyExc_TypeError, "%s.__new__(X): X is not a type object (%s)", def.type_name,
                 Py_TYPE(object)->tp_name);
  } else if (def.type == nullptr || !PyType_IsSubtype(type, def.type)) {
    const char* name = tp_name_of(type);
    PyErr_Format(PyExc_TypeError, "%s.__new__(%s): %s is not a subtype of %s", def.type_name,
                 name, name, def.type_name);
  } else {
    // A subclass: CPython refuses it when the class statement runs.
    refuse_as_base(def);
  }
  return false;
}

void dealloc_instance(PyObject* self) {
  // The builder tag is read only in objects of the module's own types: a subclass object
  // on PyPy may be laid out otherwise.
  const ClassDef* def = class_of_type(Py_TYPE(self));
  if (def != nullptr && instance_header(self)->built_by == def) def->destroy_fields(self);
  free_instance(self);
}

bool check_instance(PyObject* self, const ClassDef& def) {
  if (Py_TYPE(self) != def.type) {
    cannot_convert(self, def.name);
    return false;
  }
  if (instance_header(self)->built_by != &def) {
    PyErr_Format(PyExc_TypeError, "'%s' object was not built by its constructor, %s()",
                 def.name, def.name);
    return false;
  }
  return true;
}

}  // namespace qsr::module
