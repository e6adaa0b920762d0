// The app-level code, compiled and run once per process in a namespace of its own, and the
// installation of its functions as methods.
#include "module/app_level_methods.h"

#ifdef PYPY_VERSION

#include <initializer_list>
#include <utility>

#include "module/boundary.h"
#include "module/packed_results.h"

namespace qsr::module {
namespace {

// call()'s parameters are positional-only with a marker default, followed by *surplus and
// **keywords, so the interpreter raises no argument error of its own: every call shape is
// checked here. UNKNOWN_TYPE_NAME and TYPE_NAME are set by C before the code runs.
constexpr const char kSource[] = R"py(
from array import array
from operator import index
from struct import Struct
from types import ModuleType

ABSENT = object()
# A text of up to this many UTF-8 bytes (a 32k-token context) is kept, with its encoding,
# for the next method called on it; a longer one is let go when its call returns.
KEPT_BYTES = 131072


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
NOTHING = (None, None)
last_encoded = [NOTHING]


def encoded(text):
    last = last_encoded[0]
    if last[0] is text:
        return last[1]
    data = str.encode(text, "utf-8")
    last_encoded[0] = (text, data) if len(data) <= KEPT_BYTES else NOTHING
    return data


# The argument errors, raised here with the C methods' exact messages (arguments.cc): an
# argument handed to C on an error path would cost a kept copy of any str outside Latin-1.
# Names are read as str data, so no method of a str subclass runs.

def quoted(name):
    return "".join(("'", name, "'"))


def type_name(value):
    """The qualified name of value's type, or the placeholder when the type gives no str."""
    try:
        name = type(value).__qualname__
    except BaseException:
        return UNKNOWN_TYPE_NAME
    return name if issubclass(type(name), str) else UNKNOWN_TYPE_NAME


def bound_arguments(full_name, params, required, positional, keywords):
    """The values of params in order (ABSENT where not given); raises the parser's TypeError
    for a surplus positional, an unknown or repeated keyword or a missing argument."""
    count = len(params)
    given = len(positional)
    if given > count:
        verb = "was" if given == 1 else "were"
        if required == count:
            raise TypeError(f"{full_name} takes {count} positional arguments but {given} "
                            f"{verb} given")
        raise TypeError(f"{full_name} takes from {required} to {count} positional arguments "
                        f"but {given} {verb} given")
    values = list(positional) + [ABSENT] * (count - given)
    for name, value in keywords.items():
        for i in range(count):
            if str.__eq__(name, params[i]):
                break
        else:
            raise TypeError("".join((full_name, " got an unexpected keyword argument ",
                                     quoted(name))))
        if values[i] is not ABSENT:
            raise TypeError(f"{full_name} got multiple values for argument '{params[i]}'")
        values[i] = value
    missing = ""
    absent = 0
    for i in range(required):
        if values[i] is ABSENT:
            if absent:
                missing += " and " if absent + 1 == required else ", "
            missing += quoted(params[i])
            absent += 1
    if absent:
        noun = "argument" if absent == 1 else "arguments"
        raise TypeError(f"{full_name} missing {absent} required positional {noun}: {missing}")
    return values


def refuse_text(param, value):
    message = "".join(("'", type_name(value), "' object cannot be converted to 'PyString'"))
    raise TypeError("".join(("argument '", param, "': ", message))) from TypeError(message)


def count_index(param, value):
    """The int of a count that is no int, through its __index__."""
    try:
        return index(value)
    except TypeError as error:
        if type(error) is not TypeError:
            raise
        raise TypeError(f"argument '{param}': {error}") from error


def method(cls, c_method, entry, full_name, params, required, result, layout):
    finish = RESULTS[result]
    counted = len(params) == 2

    def call(self=ABSENT, text=ABSENT, count=ABSENT, /, *surplus, **keywords):
        if type(self) is not cls and not issubclass(type(self), cls):
            # The C method's own receiver check; nothing else crosses.
            return c_method() if self is ABSENT else c_method(self)
        if surplus or keywords or text is ABSENT or (count is not ABSENT and not counted):
            given = [value for value in (text, count) if value is not ABSENT]
            given.extend(surplus)
            values = bound_arguments(full_name, params, required, given, keywords)
            text = values[0]
            count = values[1] if counted else ABSENT
        if type(text) is str:
            data = text if text.isascii() else encoded(text)
        elif issubclass(type(text), str):
            data = encoded(text)
        else:
            refuse_text(params[0], text)
        # C checks the receiver itself: a subclass object (PyPy lets a mixin declare one),
        # an object its constructor did not build, or one __class__ assignment moved in from
        # another class (C still sees the old one) is refused there.
        if counted:
            if count is ABSENT:
                count = None
            elif count is not None and not issubclass(type(count), int):
                count = count_index(params[1], count)
            packed = entry(self, data, count)
        else:
            packed = entry(self, data)
        return finish(packed, text, data, layout)

    def call_without_text(self=ABSENT, /, *surplus, **keywords):
        if surplus or keywords or type(self) is not cls:
            if self is ABSENT:
                return c_method()
            # The interpreter's own errors, which count arguments; their values stay here.
            return c_method(self, *[None] * len(surplus), **dict.fromkeys(keywords))
        return finish(entry(self), None, None, layout)

    function = call if params else call_without_text
    function.__name__ = c_method.__name__
    function.__qualname__ = c_method.__qualname__
    function.__objclass__ = cls
    # inspect looks through to the C method, as it looked at it before.
    function.__wrapped__ = c_method
    return function


HEAP_TYPE = 1 << 9  # Py_TPFLAGS_HEAPTYPE
type_flags = type.__dict__["__flags__"].__get__


def c_type_name(value):
    """The name C's messages give value's type (its tp_name, read as "%s" reads it). An object
    of a class that __class__ assignment can move objects into (a heap type, or ModuleType) is
    asked itself: PyPy's __class__ assignment leaves the type C sees as it was. Any other
    object cannot have been moved and is asked by its type, since PyPy would keep a copy of any
    text it converts on the object's way into C (a slice's bounds, a function's name). A str or
    a tuple is asked by its type for the same reason, and so is a type, of which C reads the
    type's own name."""
    kind = type(value)
    movable = type_flags(kind) & HEAP_TYPE or kind is ModuleType
    asked = value if movable and not issubclass(kind, (str, tuple, type)) else kind
    return TYPE_NAME(asked).decode("utf-8", "replace")


def attribute_refusal(cls, c_slot, arity):
    """cls's __setattr__ (arity 2) or __delattr__ (arity 1) in front of the C slot, which
    refuses every write and delete: its errors, with the name kept here."""

    def refuse(self=ABSENT, /, *args, **keywords):
        if self is ABSENT or keywords or len(args) != arity:
            # The slot wrapper's own errors, which count arguments; their values stay here.
            given = [None] * (len(args) + (self is not ABSENT))
            return c_slot(*given, **dict.fromkeys(keywords))
        name = args[0]
        if not issubclass(type(name), str):
            raise TypeError("".join(("attribute name must be string, not '",
                                     c_type_name(name), "'")))
        raise AttributeError("".join(("'", c_type_name(self), "' object has no attribute '",
                                      name, "'")))

    refuse.__name__ = c_slot.__name__
    refuse.__qualname__ = c_slot.__qualname__
    refuse.__doc__ = c_slot.__doc__
    refuse.__objclass__ = cls
    refuse.__wrapped__ = c_slot
    return refuse


def constructor(cls, c_new, full_name):
    dotted_name = f"{cls.__module__}.{cls.__name__}"

    def new(cls_=ABSENT, /, *args, **keywords):
        if cls_ is ABSENT:
            raise TypeError(f"{dotted_name}.__new__(): not enough arguments")
        if cls_ is not cls:
            kind = type(cls_)
            if not issubclass(kind, type):
                name = kind.__name__ if issubclass(kind, str) else c_type_name(cls_)
                raise TypeError(f"{dotted_name}.__new__(X): X is not a type object ({name})")
            # C refuses every other type before it reads arguments.
            return c_new(cls_)
        if args or keywords:
            bound_arguments(full_name, (), 0, args, keywords)
        return c_new(cls)

    def shown(cls, /):
        """The signature inspect reads for the class: the class alone, so "()"."""

    new.__name__ = c_new.__name__
    new.__qualname__ = f"{cls.__name__}.__new__"
    new.__wrapped__ = shown
    return staticmethod(new)
)py";

// TYPE_NAME(object or type): the tp_name of the object's type, or of the type itself, as
// bytes: a type's name may lie outside ASCII, and PyPy would keep any such str C creates.
PyObject* type_name(PyObject*, PyObject* value) {
  PyTypeObject* type =
      PyType_Check(value) ? reinterpret_cast<PyTypeObject*>(value) : Py_TYPE(value);
  return PyBytes_FromString(type->tp_name);
}

PyMethodDef kDescribeLayout = {"describe_layout", describe_layout, METH_O, nullptr};
PyMethodDef kTypeName = {"type_name", type_name, METH_O, nullptr};

struct AppLevelCode {
  PyObject* method;             // method(cls, c_method, entry, full_name, params, required,
                                //        result, layout)
  PyObject* constructor;        // constructor(cls, c_new, full_name) -> staticmethod
  PyObject* attribute_refusal;  // attribute_refusal(cls, c_slot, arity)
  PyObject* layout;             // the process's one layout table
};

// Runs the source on first need; null with an error set when that fails.
const AppLevelCode* app_level_code() {
  static AppLevelCode code = {nullptr, nullptr, nullptr, nullptr};
  if (code.method != nullptr) return &code;
  // A module's dict, unregistered: PyPy's JIT folds the lookups of module globals and
  // builtins, not those of a plain dict. Named as the classes' __module__, so the functions'
  // __module__ matches theirs.
  Ref module(PyModule_New("builtins"));
  Ref builtins(PyImport_ImportModule("builtins"));
  if (!module || !builtins) return nullptr;
  PyObject* globals = PyModule_GetDict(module.get());
  Ref unknown_type_name(PyUnicode_FromString(kUnknownTypeName));
  Ref c_type_name(PyCFunction_New(&kTypeName, nullptr));
  if (globals == nullptr || !unknown_type_name || !c_type_name ||
      PyDict_SetItemString(globals, "__builtins__", builtins.get()) < 0 ||
      PyDict_SetItemString(globals, "UNKNOWN_TYPE_NAME", unknown_type_name.get()) < 0 ||
      PyDict_SetItemString(globals, "TYPE_NAME", c_type_name.get()) < 0) {
    return nullptr;
  }
  Ref ran(PyRun_String(kSource, Py_file_input, globals, globals));
  Ref describe(PyCFunction_New(&kDescribeLayout, nullptr));
  if (!ran || !describe) return nullptr;
  PyObject* layout_table = PyDict_GetItemString(globals, "layout_table");
  PyObject* method = PyDict_GetItemString(globals, "method");
  PyObject* constructor = PyDict_GetItemString(globals, "constructor");
  PyObject* attribute_refusal = PyDict_GetItemString(globals, "attribute_refusal");
  if (layout_table == nullptr || method == nullptr || constructor == nullptr ||
      attribute_refusal == nullptr) {
    PyErr_SetString(PyExc_SystemError, "app-level code incomplete");
    return nullptr;
  }
  code.layout = PyObject_CallOneArg(layout_table, describe.get());
  if (code.layout == nullptr) return nullptr;
  Py_INCREF(method);
  Py_INCREF(constructor);
  Py_INCREF(attribute_refusal);
  code.constructor = constructor;
  code.attribute_refusal = attribute_refusal;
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

bool install_app_level_methods(PyTypeObject* type, const char* class_name,
                               AppLevelMethod* methods) {
  const AppLevelCode* code = app_level_code();
  if (code == nullptr) return false;
  auto* cls = reinterpret_cast<PyObject*>(type);
  for (AppLevelMethod* m = methods; m->spec != nullptr; ++m) {
    Ref c_method(PyObject_GetAttrString(cls, m->spec->callable_name));
    Ref entry(PyCFunction_New(&m->entry, nullptr));
    Ref name(PyUnicode_FromString(full_name(*m->spec).c_str()));
    Ref params(parameter_names(*m->spec));
    Ref required(PyLong_FromSize_t(m->spec->required));
    Ref result(PyUnicode_FromString(m->result));
    if (!c_method || !entry || !name || !params || !required || !result) return false;
    Ref function(PyObject_CallFunctionObjArgs(code->method, cls, c_method.get(), entry.get(),
                                              name.get(), params.get(), required.get(),
                                              result.get(), code->layout, nullptr));
    if (!function || PyObject_SetAttrString(cls, m->spec->callable_name, function.get()) < 0) {
      return false;
    }
  }
  // The attribute writes and deletes, in front of refuse_setattr (class_registry.cc).
  for (auto [slot, arity] : {std::pair{"__setattr__", 2L}, std::pair{"__delattr__", 1L}}) {
    Ref c_slot(PyObject_GetAttrString(cls, slot));
    Ref count(PyLong_FromLong(arity));
    if (!c_slot || !count) return false;
    Ref function(PyObject_CallFunctionObjArgs(code->attribute_refusal, cls, c_slot.get(),
                                              count.get(), nullptr));
    if (!function || PyObject_SetAttrString(cls, slot, function.get()) < 0) return false;
  }
  ArgSpec constructor_spec = {class_name, "__new__", {}, 0, 0};
  Ref c_new(PyObject_GetAttrString(cls, "__new__"));
  Ref name(PyUnicode_FromString(full_name(constructor_spec).c_str()));
  if (!c_new || !name) return false;
  Ref new_function(PyObject_CallFunctionObjArgs(code->constructor, cls, c_new.get(), name.get(),
                                                nullptr));
  return new_function && PyObject_SetAttrString(cls, "__new__", new_function.get()) == 0;
}

}  // namespace qsr::module

#endif  // PYPY_VERSION
