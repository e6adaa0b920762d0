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
// checked here. UNKNOWN_TYPE_NAME is set by C before the code runs.
constexpr const char kSource[] = R"py(
from array import array
from operator import index
from struct import Struct
from weakref import ref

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


# What crosses into C. PyPy's C-extension layer converts an object's contents as it crosses
# (a tuple's items, a function's or class's name, an exception's value, a tzinfo), keeps the
# wide copy of every str outside Latin-1 among them and a C copy of every class it meets, and
# a frame that crosses can end the process. So C receives only the three classes and objects
# whose class in C is one of them: an object of exactly one of the classes, or one recorded
# below. Every other object is refused and named here, and so is every message that quotes a
# Python-side name (a class's __name__ or __qualname__). Names are read as str data, so no
# method of a str subclass runs.

ANALYZERS = ()  # the classes installed so far
real_name = type.__dict__["__name__"].__get__

# id -> (weak reference, class), for each object of the classes that C has seen, or that a
# message has named by the class C would see: PyPy fixes an object's class in C when the object
# first crosses, and __class__ assignment does not change it. So an object a constructor built
# keeps its class there wherever it moves, and so does one C refused before it moved.
c_classes = {}


def c_class(value):
    """The class C sees for value, if recorded."""
    found = c_classes.get(id(value))
    if found is not None and found[0]() is value:
        return found[1]
    return None


def remember(value, cls):
    key = id(value)

    def forget(reference):
        if c_classes.get(key, NOTHING)[0] is reference:
            del c_classes[key]

    c_classes[key] = (ref(value, forget), cls)


def is_analyzer(kind):
    """Whether kind is one of the classes (by identity: a metaclass may define ==)."""
    for cls in ANALYZERS:
        if kind is cls:
            return True
    return False


def seen_by_c(value):
    """The class C sees or would see for value, one of the classes (recorded from now on),
    or None when C would see another."""
    cls = c_class(value)
    if cls is None and is_analyzer(type(value)):
        cls = type(value)
        remember(value, cls)
    return cls


def quoted(name):
    return "".join(("'", name, "'"))


def qualified_name(kind):
    """kind's qualified name, or the placeholder when it gives no str."""
    try:
        name = kind.__qualname__
    except BaseException:
        return UNKNOWN_TYPE_NAME
    return name if issubclass(type(name), str) else UNKNOWN_TYPE_NAME


def type_name(value):
    """The qualified name of value's type, as the messages give it."""
    return qualified_name(type(value))


def class_name(kind):
    """The name C's messages would give a class (its tp_name, which PyPy takes from the
    __name__ the class answers), or the class's own name when that is no str."""
    if is_analyzer(kind):
        return real_name(kind)
    try:
        name = kind.__name__
    except BaseException:
        name = None
    return name if issubclass(type(name), str) else real_name(kind)


def c_type_name(value):
    """The name C's messages give value's class."""
    cls = seen_by_c(value)
    return class_name(type(value) if cls is None else cls)


# The argument errors, raised here with the C methods' exact messages (arguments.cc).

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


def count_value(param, value):
    """A count as an int of its own class (an int subclass could carry anything), through
    __index__ for an object that is no int."""
    if issubclass(type(value), int):
        return int.__index__(value)
    try:
        number = index(value)
    except TypeError as error:
        if type(error) is not TypeError:
            raise
        raise TypeError(f"argument '{param}': {error}") from error
    return int.__index__(number)


def check_receiver(cls, this_class, method_name, self):
    """The interpreter's check of the object a method of cls is called on, for an object of
    another class."""
    if self is ABSENT:
        raise TypeError(f"descriptor '{method_name}' of '{this_class}' object needs an argument")
    kind = type(self)
    if not issubclass(kind, cls):
        raise TypeError("".join(("descriptor '", method_name, "' requires a '", this_class,
                                 "' object but received a '", real_name(kind), "'")))


def check_subclass_object(cls, this_class, self):
    """C's check of an object of a subclass (PyPy lets a mixin declare one): C sees the class of
    a built object moved into the subclass; it would see any other as of the subclass."""
    c_kind = c_class(self)
    if c_kind is not cls:
        kind = type(self) if c_kind is None else c_kind
        raise TypeError("".join(("'", qualified_name(kind), "' object cannot be converted to '",
                                 this_class, "'")))


def with_signature(function, parameters):
    """A function that calls function with its arguments and whose signature, as inspect reads
    it, is parameters: the one the C callable declares."""
    names = [name.split("=")[0] for name in parameters.split(", ") if name != "/"]
    namespace = {"function": function}
    exec(f"def {function.__name__}({parameters}):\n    return function({', '.join(names)})",
         namespace)
    shown = namespace[function.__name__]
    shown.__qualname__ = function.__qualname__
    return shown


def named(function, cls, name):
    function.__name__ = name
    function.__qualname__ = f"{real_name(cls)}.{name}"
    function.__objclass__ = cls
    return function


def method(cls, entry, name, full_name, params, required, result, layout):
    finish = RESULTS[result]
    counted = len(params) == 2
    this_class = real_name(cls)

    def call(self=ABSENT, text=ABSENT, count=ABSENT, /, *surplus, **keywords):
        mine = type(self) is cls
        if not mine:
            check_receiver(cls, this_class, name, self)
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
        if counted:
            if count is ABSENT:
                count = None
            elif count is not None and type(count) is not int:
                count = count_value(params[1], count)
        if not mine:
            check_subclass_object(cls, this_class, self)
        try:
            packed = entry(self, data, count) if counted else entry(self, data)
        except TypeError:
            # C refused an object its constructor did not build, which C has now seen.
            seen_by_c(self)
            raise
        return finish(packed, text, data, layout)

    def call_without_text(self=ABSENT, /, *surplus, **keywords):
        mine = type(self) is cls
        if not mine:
            check_receiver(cls, this_class, name, self)
        # The interpreter's own errors for a method without parameters.
        if keywords:
            raise TypeError(f"{name}() takes no keyword arguments")
        if surplus:
            raise TypeError(f"{name}() takes no arguments ({len(surplus)} given)")
        if not mine:
            check_subclass_object(cls, this_class, self)
        try:
            packed = entry(self)
        except TypeError:
            seen_by_c(self)
            raise
        return finish(packed, None, None, layout)

    function = named(call if params else call_without_text, cls, name)
    shown = ", ".join(("self", "/") + params[:required] +
                      tuple(f"{param}=None" for param in params[required:]))
    function.__wrapped__ = with_signature(function, shown)
    return function


def attribute_refusal(cls, name, doc, arity):
    """cls's __setattr__ (arity 2) or __delattr__ (arity 1): the errors of the slot wrapper
    and of the C slot, which refuses every write and delete."""

    def refuse(self=ABSENT, /, *args, **keywords):
        if self is ABSENT:
            raise TypeError("__call__() missing 1 required positional argument: 'self'")
        if len(args) != arity:
            raise TypeError(f"expected {arity} arguments, got {len(args)}")
        if keywords:
            raise TypeError(f"wrapper {name} doesn't take any keyword arguments")
        attribute = args[0]
        if not issubclass(type(attribute), str):
            raise TypeError("".join(("attribute name must be string, not '",
                                     c_type_name(attribute), "'")))
        raise AttributeError("".join(("'", c_type_name(self), "' object has no attribute '",
                                      attribute, "'")))

    named(refuse, cls, name).__doc__ = doc
    refuse.__wrapped__ = with_signature(refuse, "self, name, value, /" if arity == 2
                                        else "self, name, /")
    return refuse


def no_dict(cls):
    """cls's __dict__: PyPy gives the objects one, which CPython's do not have. With the errors
    of the C descriptor it replaces."""

    def read(self):
        if not issubclass(type(self), cls):
            raise TypeError("".join(("'?' object expected, got '", real_name(type(self)),
                                     "' instead")))
        raise AttributeError("".join(("'", c_type_name(self),
                                      "' object has no attribute '__dict__'")))

    def write(self, value):
        raise AttributeError(f"attribute '__dict__' of '{real_name(cls)}' objects is not writable")

    def erase(self):
        raise AttributeError("can't delete ?.__dict__")

    return property(read, write, erase)


def base_refusal(cls):
    return TypeError(f"type 'builtins.{real_name(cls)}' is not an acceptable base type")


def constructor(cls, c_new, full_name):
    dotted_name = f"builtins.{real_name(cls)}"

    def new(cls_=ABSENT, /, *args, **keywords):
        if cls_ is ABSENT:
            raise TypeError(f"{dotted_name}.__new__(): not enough arguments")
        if cls_ is not cls:
            kind = type(cls_)
            if not issubclass(kind, type):
                name = kind.__name__ if issubclass(kind, str) else c_type_name(cls_)
                raise TypeError(f"{dotted_name}.__new__(X): X is not a type object ({name})")
            # Refused before the arguments are read.
            if issubclass(cls_, cls):
                raise base_refusal(cls)
            name = f"builtins.{real_name(cls_)}" if is_analyzer(cls_) else class_name(cls_)
            raise TypeError("".join((dotted_name, ".__new__(", name, "): ", name,
                                     " is not a subtype of ", dotted_name)))
        if args or keywords:
            bound_arguments(full_name, (), 0, args, keywords)
        obj = c_new(cls)
        remember(obj, cls)
        return obj

    named(new, cls, "__new__")
    new.__wrapped__ = with_signature(new, "cls, /")
    return staticmethod(new)


def subclass_refusal(cls):
    """cls's __init_subclass__: a class statement deriving from cls is refused (PyPy lets a
    mixin that defines its own __init_subclass__ past this, and the constructor refuses its
    objects); otherwise object.__init_subclass__, which takes no arguments."""

    def init_subclass(cls_, /, *args, **keywords):
        if cls_ is not cls and issubclass(type(cls_), type) and issubclass(cls_, cls):
            raise base_refusal(cls)
        if args or keywords:
            owner = cls_ if issubclass(type(cls_), type) else type(cls_)
            name = "".join((qualified_name(owner), ".__init_subclass__()"))
            if keywords:
                raise TypeError(f"{name} takes no keyword arguments")
            raise TypeError(f"{name} takes no arguments ({len(args)} given)")

    named(init_subclass, cls, "__init_subclass__")
    return classmethod(init_subclass)


def adopt(cls):
    """Counts cls among the classes that may cross into C."""
    global ANALYZERS
    ANALYZERS += (cls,)
)py";

// PyCFunction_New keeps a pointer to this record, so it has static lifetime. METH_O hands the
// layout number over as the one argument, and the app-level layout function unpacks the answer as
// (keys, kinds). With kinds "ss" it builds the format "=qq", 16 bytes, so the texts start at
// offset 8 + 16 = 24 and the str slots are (0, 1).
PyMethodDef kDescribeLayout = {"describe_layout", describe_layout, METH_O, nullptr};

// The app-level functions that make a class's callables, and the process's one layout table.
struct AppLevelCode {
  // Each field owns one reference, held for the rest of the process. This function settles how a
  // method runs once, when it is made: empty params select call_without_text, two params make call
  // read a count as well, and RESULTS[result] fixes how the entry's result is converted.
  PyObject* method;             // method(cls, entry, name, full_name, params, required,
                                //        result, layout)
  PyObject* attribute_refusal;  // attribute_refusal(cls, name, doc, arity)
  // The function inside the staticmethod checks the class and refuses any argument before it calls
  // c_new. It then records the new object with its class, which is how later calls still know the
  // class C saw after a __class__ assignment.
  PyObject* constructor;        // constructor(cls, c_new, full_name) -> staticmethod
  // Its classmethod and the constructor raise the same base_refusal error, so a subclass gets one
  // message, be it at the class statement or at the first attempt to build an object.
  PyObject* subclass_refusal;   // subclass_refusal(cls) -> classmethod
  // The property's read, write and erase each raise, so obj.__dict__ fails where PyPy would
  // otherwise answer with the object's dict.
  PyObject* no_dict;            // no_dict(cls) -> property
  // Appends cls to the ANALYZERS tuple, which is_analyzer walks by identity. Until it has run,
  // seen_by_c answers None for an object of cls that is not recorded yet.
  PyObject* adopt;              // adopt(cls)
  // Made by layout_table, with its cache in the closure: a number is described at its first use
  // and looked up after that, for all classes alike. It is also the field app_level_code tests to
  // tell whether the struct is filled.
  PyObject* layout;
};

// Takes over the caller's reference to value, null included, so the call that makes the value can
// stand in the argument. When that call failed, its error stays set and this returns false. The
// dict takes a reference of its own, and owned drops the one passed in on every path.
bool set_global(PyObject* globals, const char* name, PyObject* value) {
  Ref owned(value);
  return owned && PyDict_SetItemString(globals, name, owned.get()) == 0;
}

// A new reference to the global of that name; null with an error set when it is missing.
PyObject* global(PyObject* globals, const char* name) {
  // Borrowed, and null without an error when the name is missing, hence the SystemError below.
  PyObject* value = PyDict_GetItemString(globals, name);
  if (value == nullptr) {
    PyErr_Format(PyExc_SystemError, "app-level code has no %s", name);
    return nullptr;
  }
  // The dict keeps its own reference and the caller gets another, which lets app_level_code
  // release a half-filled set without taking anything from the dict.
  Py_INCREF(value);
  return value;
}

// Runs the source on first need; null with an error set when that fails.
const AppLevelCode* app_level_code() {
  // Stays empty until every step below has succeeded. After a failed attempt the next call
  // therefore starts over, with a new dict and a new run of the source.
  static AppLevelCode code = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
  // One field answers for all of them, because code is assigned as a whole and only after each
  // field was found non-null.
  if (code.layout != nullptr) return &code;
  // A module's dict, unregistered: PyPy's JIT folds the lookups of module globals and
  // builtins, not those of a plain dict. Named as the classes' __module__, so the functions'
  // __module__ matches theirs.
  Ref module(PyModule_New("builtins"));
  if (!module) return nullptr;
  // Borrowed from module, which therefore has to live until the run is over. Afterwards the
  // functions the source defined keep the dict alive through their __globals__, so module can go
  // when this function returns.
  PyObject* globals = PyModule_GetDict(module.get());
  // Both names go in before the run. Builtins are needed while the source runs, not just in later
  // calls: real_name is taken from type.__dict__ at the top level. UNKNOWN_TYPE_NAME comes from
  // the constant cannot_convert uses, so both sides print the same placeholder.
  if (globals == nullptr || !set_global(globals, "__builtins__", PyImport_ImportModule("builtins")) ||
      !set_global(globals, "UNKNOWN_TYPE_NAME", PyUnicode_FromString(kUnknownTypeName))) {
    return nullptr;
  }
  // One dict serves as globals and locals. With separate locals the definitions would land there,
  // and the functions, which look names up in their globals, would not find each other.
  // Py_file_input runs the text as a sequence of statements, so the result is None and only tells
  // success from failure.
  Ref ran(PyRun_String(kSource, Py_file_input, globals, globals));
  if (!ran) return nullptr;
  // Called a single time, to make the layout function, so a Ref holds it and AppLevelCode has no
  // field for it.
  Ref layout_table(global(globals, "layout_table"));
  // The closure that layout_table returns keeps this callable alive after the Ref lets go of it.
  Ref describe(PyCFunction_New(&kDescribeLayout, nullptr));
  if (!layout_table || !describe) return nullptr;
  // Initializers in braces run from left to right, and each one runs even when one before it
  // failed, so nulls are looked for after the last. Every non-null field is a new reference that
  // made has to give up or pass on.
  AppLevelCode made = {global(globals, "method"), global(globals, "attribute_refusal"),
                       global(globals, "constructor"), global(globals, "subclass_refusal"),
                       global(globals, "no_dict"), global(globals, "adopt"),
                       PyObject_CallOneArg(layout_table.get(), describe.get())};
  // All or nothing: a struct with one callable missing would be noticed only later, in the middle
  // of installing some class.
  if (made.method == nullptr || made.attribute_refusal == nullptr ||
      made.constructor == nullptr || made.subclass_refusal == nullptr ||
      made.no_dict == nullptr || made.adopt == nullptr || made.layout == nullptr) {
    // Any of the seven may be null here, hence Py_XDECREF. The rest have to be released by hand,
    // since the struct has no destructor.
    for (PyObject* o : {made.method, made.attribute_refusal, made.constructor,
                        made.subclass_refusal, made.no_dict, made.adopt, made.layout}) {
      Py_XDECREF(o);
    }
    return nullptr;
  }
  // Passes the references on to the static struct, which never releases them. No count changes, as
  // made is not used again.
  code = made;
  return &code;
}

// Builds the params tuple for method, in the order of spec.params. The order matters: the
// app-level call takes values[0] as the text and values[1] as the count. With param_count 0 the
// tuple is empty, which method reads as a method without a text.
PyObject* parameter_names(const ArgSpec& spec) {
  Ref names(PyTuple_New(static_cast<Py_ssize_t>(spec.param_count)));
  if (!names) return nullptr;
  for (size_t i = 0; i < spec.param_count; ++i) {
    PyObject* name = PyUnicode_InternFromString(spec.params[i]);
    // names releases the partly filled tuple on this return. The slots not reached yet are null,
    // which a tuple's deallocation accepts.
    if (name == nullptr) return nullptr;
    // Steals the reference to name, so there is nothing to release after it.
    PyTuple_SET_ITEM(names.get(), static_cast<Py_ssize_t>(i), name);
  }
  return names.release();
}

// Puts what the call made into type's dict (setattr would refuse __dict__ on a type); false
// with an error set when either fails.
bool install(PyTypeObject* type, const char* name, PyObject* made) {
  // Owns made from here on, so the call that makes it can be passed straight in. A null means that
  // call failed, and its error is left set.
  Ref owned(made);
  // The write replaces an entry of the same name, such as the type's own __setattr__. Whatever is
  // still needed from the old entry has to be fetched before this.
  if (!owned || PyDict_SetItemString(type->tp_dict, name, owned.get()) < 0) return false;
  // A write straight into tp_dict goes past the bookkeeping that setattr does for a type. This
  // call drops cached attribute lookups, which could otherwise go on giving the old entry.
  PyType_Modified(type);
  return true;
}

}  // namespace

// Works in a fixed order: the methods, the two attribute refusals, then adoption, the constructor
// and the last two callables. The class's own slots and __new__ are read before their replacements
// go in. Nothing is rolled back on failure, so after false the dict still holds what was installed
// up to that point.
bool install_app_level_methods(PyTypeObject* type, const char* class_name,
                               AppLevelMethod* methods) {
  // The first class installed runs the source; later ones get the same functions and share the
  // layout table.
  const AppLevelCode* code = app_level_code();
  if (code == nullptr) return false;
  auto* cls = reinterpret_cast<PyObject*>(type);
  // A null spec in the first element means no methods, and the steps after the loop still run. The
  // pointer is not const because PyCFunction_New takes a non-const PyMethodDef.
  for (AppLevelMethod* m = methods; m->spec != nullptr; ++m) {
    // The function object keeps the address of m->entry, so the list has to outlive the class. Its
    // own self is null: the app-level call passes the object as the first ordinary argument, as in
    // entry(self, data). The entry does not go into the type's dict; the closure that method makes
    // holds it.
    Ref entry(PyCFunction_New(&m->entry, nullptr));
    Ref name(PyUnicode_FromString(m->spec->callable_name));
    // The form with class and parentheses, such as "X.y()", which opens the argument errors. The
    // bare name above serves __name__, __qualname__ and the receiver checks.
    Ref dotted(PyUnicode_FromString(full_name(*m->spec).c_str()));
    // With params ("a", "b") and required 1, inspect shows the signature (self, /, a, b=None). A
    // call that gives neither value ends in bound_arguments, which reports 1 missing argument,
    // 'a'.
    Ref params(parameter_names(*m->spec));
    Ref required(PyLong_FromSize_t(m->spec->required));
    // Has to be a key of RESULTS: method looks it up at once, so an unknown name fails the
    // installation and not the first call. As an example of "spans" with two keys, the numbers [n,
    // 1, 3, 7, 0] give the first key [(3, 7)], one pair read from index 2, and the second an empty
    // list, from the count 0 at index 4.
    Ref result(PyUnicode_FromString(m->result));
    // Each Ref has to be tested before the call, because PyObject_CallFunctionObjArgs takes the
    // first null as the end of its list and would pass too few arguments.
    if (!entry || !name || !dotted || !params || !required || !result ||
        !install(type, m->spec->callable_name,
                 PyObject_CallFunctionObjArgs(code->method, cls, entry.get(), name.get(),
                                              dotted.get(), params.get(), required.get(),
                                              result.get(), code->layout, nullptr))) {
      return false;
    }
  }
  // The attribute writes and deletes, in front of refuse_setattr (class_registry.cc).
  for (auto [slot, arity] : {std::pair{"__setattr__", 2L}, std::pair{"__delattr__", 1L}}) {
    // Fetched before install puts the refusal in its place; looked up later, it would be the
    // refusal itself. It is used just for its __doc__, which the new function takes over.
    Ref c_slot(PyObject_GetAttrString(cls, slot));
    // When the first lookup failed, doc is null too and that lookup's error stays set, so the test
    // below needs no check of c_slot.
    Ref doc(c_slot ? PyObject_GetAttrString(c_slot.get(), "__doc__") : nullptr);
    Ref name(PyUnicode_FromString(slot));
    // The number of arguments after self: name and value for a write, the name alone for a delete.
    // refuse(obj, "x", 1) for __setattr__ passes the length check and ends in the AttributeError,
    // while refuse(obj, "x") raises "expected 2 arguments, got 1".
    Ref count(PyLong_FromLong(arity));
    if (!doc || !name || !count ||
        !install(type, slot,
                 PyObject_CallFunctionObjArgs(code->attribute_refusal, cls, name.get(), doc.get(),
                                              count.get(), nullptr))) {
      return false;
    }
  }
  // No parameters and none required, so that full_name can give the constructor's name in the form
  // the methods have. For a class X, X(5) reaches bound_arguments with 1 given and 0 allowed, and
  // the message is "X.__new__() takes 0 positional arguments but 1 was given".
  ArgSpec constructor_spec = {class_name, "__new__", {}, 0, 0};
  // Has to be read before "__new__" is installed below. Fetched afterwards it would be the
  // app-level constructor, whose call of c_new(cls) would then call itself without end.
  Ref c_new(PyObject_GetAttrString(cls, "__new__"));
  Ref name(PyUnicode_FromString(full_name(constructor_spec).c_str()));
  if (!c_new || !name) return false;
  // Comes before the constructor goes in, so an object that constructor records belongs to a class
  // already in ANALYZERS. The value is None and is held only to tell success from failure. A later
  // step that fails does not take the class out again.
  Ref adopted(PyObject_CallOneArg(code->adopt, cls));
  // The chain of && makes each app-level call only after the step before it succeeded, so no
  // Python code runs with an error pending and the first error is the one the caller sees.
  return adopted &&
         install(type, "__new__",
                 PyObject_CallFunctionObjArgs(code->constructor, cls, c_new.get(), name.get(),
                                              nullptr)) &&
         install(type, "__init_subclass__", PyObject_CallOneArg(code->subclass_refusal, cls)) &&
         install(type, "__dict__", PyObject_CallOneArg(code->no_dict, cls));
}

}  // namespace qsr::module

#endif  // PYPY_VERSION
