// The app-level code, compiled and run once per process in a namespace of its own, and the
// installation of its functions as methods.
#include "module/app_level_methods.h"

#ifdef PYPY_VERSION

#include "module/boundary.h"
#include "module/packed_results.h"

namespace qsr::module {
namespace {

// call()'s parameters are positional-only with a marker default, followed by *surplus and
// **keywords, so the interpreter raises no argument error of its own: every call shape is
// checked here, and only the C method raises.
constexpr const char kSource[] = R"py(
from array import array
from struct import Struct

ABSENT = object()


def layout_table(describe):
    """layout(number) -> (keys, empty result, unpack_from, offset of the texts, str slots)."""
    known = {}

    def layout(number):
        found = known.get(number)
        if found is None:
            keys, kinds = describe(number)
            fixed = Struct("=" + kinds.replace("s", "q").replace("L", ""))
            strings = tuple(i for i, kind in enumerate(kinds) if kind == "s")
            found = known[number] = (keys, dict.fromkeys(keys), fixed.unpack_from,
                                     8 + fixed.size, strings)
        return found

    return layout


def same_text(text, data):
    """A result equal to the call's text: that str itself, or a str copy of a str subclass
    (whose data is always bytes)."""
    return text if type(text) is str else data.decode("utf-8")


def text_result(result, text, data, layout):
    return same_text(text, data) if result is None else result.decode("utf-8")


def features_result(packed, text, data, layout):
    keys, empty, unpack_from, offset, strings = layout(packed[0])
    values = unpack_from(packed, 8)
    result = empty.copy()
    i = 0
    for key in keys:
        result[key] = values[i]
        i += 1
    for i in strings:
        size = values[i]
        if size < 0:
            result[keys[i]] = same_text(text, data)
        else:
            result[keys[i]] = packed[offset:offset + size].decode("utf-8")
            offset += size
    return result


def spans_result(packed, text, data, layout):
    keys, empty = layout(packed[0])[:2]
    if not keys:
        return {}
    numbers = array("q")
    numbers.frombytes(packed)
    result = empty.copy()
    i = 1
    for key in keys:
        end = i + 1 + 2 * numbers[i]
        result[key] = [(numbers[j], numbers[j + 1]) for j in range(i + 1, end, 2)]
        i = end
    return result


RESULTS = {"text": text_result, "features": features_result, "spans": spans_result}

# The last text encoded, with its UTF-8 bytes. A host passes one prompt to each method in
# turn, and PyPy copies a bytes object into C once, on its first crossing.
last_encoded = [(None, None)]


def encoded(text):
    last = last_encoded[0]
    if last[0] is text:
        return last[1]
    data = str.encode(text, "utf-8")
    last_encoded[0] = (text, data)
    return data


def bind(params, text, count, keywords):
    """[text, count] with the keyword arguments placed; None on an unknown or repeated name."""
    given = [text, count]
    for name, value in keywords.items():
        if type(name) is not str or name not in params:
            return None
        i = params.index(name)
        if given[i] is not ABSENT:
            return None
        given[i] = value
    return given


def method(cls, c_method, entry, params, result, layout):
    finish = RESULTS[result]
    counted = len(params) == 2

    def call(self=ABSENT, text=ABSENT, count=ABSENT, /, *surplus, **keywords):
        arg, passes = text, count
        if keywords:
            bound = bind(params, text, count, keywords)
            arg, passes = (ABSENT, ABSENT) if bound is None else bound
        if (surplus or type(self) is not cls
                or (type(arg) is not str and not issubclass(type(arg), str))
                or (passes is not ABSENT and not counted)):
            given = [value for value in (self, text, count) if value is not ABSENT]
            return c_method(*given, *surplus, **keywords)
        data = arg if type(arg) is str and arg.isascii() else encoded(arg)
        if counted:
            packed = entry(self, data, None if passes is ABSENT else passes)
        else:
            packed = entry(self, data)
        return finish(packed, arg, data, layout)

    def call_without_text(self=ABSENT, /, *surplus, **keywords):
        if surplus or keywords or type(self) is not cls:
            given = [] if self is ABSENT else [self]
            return c_method(*given, *surplus, **keywords)
        return finish(entry(self), None, None, layout)

    function = call if params else call_without_text
    function.__name__ = c_method.__name__
    function.__qualname__ = c_method.__qualname__
    function.__objclass__ = cls
    # inspect looks through to the C method, as it looked at it before.
    function.__wrapped__ = c_method
    return function
)py";

PyMethodDef kDescribeLayout = {"describe_layout", describe_layout, METH_O, nullptr};

struct AppLevelCode {
  PyObject* method;  // method(cls, c_method, entry, params, result, layout)
  PyObject* layout;  // the process's one layout table
};

// Runs the source on first need; null with an error set when that fails.
const AppLevelCode* app_level_code() {
  static AppLevelCode code = {nullptr, nullptr};
  if (code.method != nullptr) return &code;
  // A module's dict, unregistered: PyPy's JIT folds the lookups of module globals and
  // builtins, not those of a plain dict. Named as the classes' __module__, so the functions'
  // __module__ matches theirs.
  Ref module(PyModule_New("builtins"));
  Ref builtins(PyImport_ImportModule("builtins"));
  if (!module || !builtins) return nullptr;
  PyObject* globals = PyModule_GetDict(module.get());
  if (globals == nullptr || PyDict_SetItemString(globals, "__builtins__", builtins.get()) < 0) {
    return nullptr;
  }
  Ref ran(PyRun_String(kSource, Py_file_input, globals, globals));
  Ref describe(PyCFunction_New(&kDescribeLayout, nullptr));
  if (!ran || !describe) return nullptr;
  PyObject* layout_table = PyDict_GetItemString(globals, "layout_table");
  PyObject* method = PyDict_GetItemString(globals, "method");
  if (layout_table == nullptr || method == nullptr) {
    PyErr_SetString(PyExc_SystemError, "app-level code incomplete");
    return nullptr;
  }
  code.layout = PyObject_CallOneArg(layout_table, describe.get());
  if (code.layout == nullptr) return nullptr;
  Py_INCREF(method);
  code.method = method;
  return &code;
}

PyObject* parameter_names(const ArgSpec& spec) {
  Ref names(PyTuple_New(static_cast<Py_ssize_t>(spec.param_count)));
  if (!names) return nullptr;
  for (size_t i = 0; i < spec.param_count; ++i) {
    PyObject* name = PyUnicode_InternFromString(spec.params[i]);
    if (name == nullptr) return nullptr;
    PyTuple_SET_ITEM(names.get(), static_cast<Py_ssize_t>(i), name);
  }
  return names.release();
}

}  // namespace

bool install_app_level_methods(PyTypeObject* type, AppLevelMethod* methods) {
  const AppLevelCode* code = app_level_code();
  if (code == nullptr) return false;
  auto* cls = reinterpret_cast<PyObject*>(type);
  for (AppLevelMethod* m = methods; m->spec != nullptr; ++m) {
    Ref c_method(PyObject_GetAttrString(cls, m->spec->callable_name));
    Ref entry(PyCFunction_New(&m->entry, nullptr));
    Ref params(parameter_names(*m->spec));
    Ref result(PyUnicode_FromString(m->result));
    if (!c_method || !entry || !params || !result) return false;
    Ref function(PyObject_CallFunctionObjArgs(code->method, cls, c_method.get(), entry.get(),
                                              params.get(), result.get(), code->layout,
                                              nullptr));
    if (!function || PyObject_SetAttrString(cls, m->spec->callable_name, function.get()) < 0) {
      return false;
    }
  }
  return true;
}

}  // namespace qsr::module

#endif  // PYPY_VERSION
