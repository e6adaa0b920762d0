"""PyPy: the analyzers' callables as application-level functions in front of private C entries.

Embedded in the shared object at build time and run once per process (app_level_methods.cc),
in a namespace of its own; nothing here is importable.

What crosses into C. PyPy 7.3.11's C-extension layer keeps the wide copy of every str outside
Latin-1 that crosses into C or that C creates, converts what some objects hold as they cross
(a tuple's items, a function's or class's name, an exception's value, a tzinfo), keeps a C copy
of each class it meets, and can end the process when a frame crosses. So C receives only:
  - the three classes;
  - objects an analyzer's constructor built (recorded by __new__ below, the record's only
    writer), checked against the record immediately before each entry is called, after every
    argument has been converted, so that no caller code runs between the check and the call;
  - the text, as an ASCII str or as UTF-8 bytes (unpaired surrogates raise the interpreter's
    own UnicodeEncodeError here), and a count, as an exact int or None.
Every other object is refused here, with the message C or the interpreter gives it: the
argument errors, the descriptor's check of the object a method is called on, C's refusal of an
object its constructor did not build, the constructor's refusal of another class, every
attribute write and delete (the C slot would be handed the name), reading __dict__, and
__init_subclass__'s refusal of a subclass. Results are built from the bytes the entries return
(packed_results.h).

A built object keeps, in C, the class its constructor built it as, wherever __class__
assignment moves it: moved into a subclass of that class (which PyPy lets a mixin declare), or
out and back, it keeps working. Messages name an object's class by one rule, shown_class().
"""
from array import array
from operator import index
from struct import Struct
from weakref import ref

from __pypy__ import delitem_if_value_is

ABSENT = object()
# A text of up to this many UTF-8 bytes (a 32k-token context) is kept, with its encoding,
# for the next method called on it; a longer one is let go when its call returns.
KEPT_BYTES = 131072

# Set by setup().
UNKNOWN_TYPE_NAME = None  # stands for a class's name when the class gives no str
layout = None  # layout(number) -> (keys, empty result, unpack_from, offset of the texts, str slots)
SOURCE = None


class Loader:
    """This file's loader as tracebacks see it (linecache asks a module's __loader__)."""

    def get_source(self, name):
        return SOURCE


__loader__ = Loader()


def setup(describe_layout, unknown_type_name, source):
    global UNKNOWN_TYPE_NAME, layout, SOURCE
    UNKNOWN_TYPE_NAME = unknown_type_name
    layout = layout_table(describe_layout)
    SOURCE = source


def layout_table(describe):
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


# Results.

def same_text(text, data):
    """A result equal to the call's text: that str itself, or a str copy of a str subclass
    (whose data is always bytes)."""
    return text if type(text) is str else data.decode("utf-8")


def text_result(result, text, data):
    return same_text(text, data) if result is None else result.decode("utf-8")


def features_result(packed, text, data):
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


def spans_result(packed, text, data):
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
NOT_KEPT = (None, None)
last_encoded = [NOT_KEPT]


def encoded(text):
    last = last_encoded[0]
    if last[0] is text:
        return last[1]
    data = str.encode(text, "utf-8")
    last_encoded[0] = (text, data) if len(data) <= KEPT_BYTES else NOT_KEPT
    return data


# The record of the objects the constructors built, written by __new__ alone: id -> entry. An
# object's id is reused once it dies, so an entry counts only while it still refers to the
# object looked up, and it is removed only if it is still the one under its key: another
# object may hold the id by then.

ANALYZERS = ()  # the classes installed so far
real_name = type.__dict__["__name__"].__get__


class Built(ref):
    """A weak reference to an object an analyzer's constructor built, with its id and the
    class it was built as."""
    __slots__ = ("key", "cls")


built_objects = {}


def forget(entry):
    delitem_if_value_is(built_objects, entry.key, entry)


def record(obj, cls):
    entry = Built(obj, forget)
    entry.key = id(obj)
    entry.cls = cls
    built_objects[entry.key] = entry


def built_entry(obj):
    """The record's entry for obj, or None."""
    entry = built_objects.get(id(obj))
    if entry is not None and entry() is obj:
        return entry
    return None


def built_check(cls, this_class):
    """A check that obj was built as one of cls, which refuses it otherwise. It keeps the
    entry of the last object it let through, which most calls are on, so that these skip the
    lookup."""
    last = [None]

    def check(obj):
        entry = last[0]
        if entry is None or entry() is not obj:
            entry = built_entry(obj)
            if entry is None or entry.cls is not cls:
                refuse_unbuilt(cls, this_class, obj)
            last[0] = entry

    return check


def is_analyzer(kind):
    """Whether kind is one of the classes (by identity: a metaclass may define ==)."""
    for cls in ANALYZERS:
        if kind is cls:
            return True
    return False


# Names in messages. Names are read as str data, so no method of a str subclass runs.

def shown_class(value):
    """The class messages name for value, the one C gives a built object: for an object of one
    of the classes or of a subclass, the class its constructor built it as, if any; otherwise
    its class of the moment. Only such objects are looked up, so no str or bytes is ever given
    an id."""
    kind = type(value)
    if issubclass(kind, ANALYZERS):
        entry = built_entry(value)
        if entry is not None:
            return entry.cls
    return kind


def qualified_name(kind):
    """kind's qualified name, as C's conversion errors give it, or the placeholder when it
    gives no str."""
    try:
        name = kind.__qualname__
    except BaseException:
        return UNKNOWN_TYPE_NAME
    return name if issubclass(type(name), str) else UNKNOWN_TYPE_NAME


def class_name(kind):
    """The name PyPy's C type of kind has (taken from the __name__ the class answers) and
    its messages give, or the class's own name when that is no str."""
    if is_analyzer(kind):
        return real_name(kind)
    try:
        name = kind.__name__
    except BaseException:
        name = None
    return name if issubclass(type(name), str) else real_name(kind)


def quoted(name):
    return "".join(("'", name, "'"))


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


def cannot_convert(value, target):
    return TypeError("".join((quoted(qualified_name(shown_class(value))),
                              " object cannot be converted to ", quoted(target))))


def refuse_text(param, value):
    error = cannot_convert(value, "PyString")
    raise TypeError("".join(("argument '", param, "': ", str(error)))) from error


def count_value(param, value):
    """A count other than None or an int as the exact int CPython reads: an int subclass's
    value (its own methods never run), or that of __index__'s result."""
    if not issubclass(type(value), int):
        try:
            value = index(value)
        except TypeError as error:
            if type(error) is not TypeError:
                raise
            raise TypeError(f"argument '{param}': {error}") from error
    return int.__add__(value, 0)


def check_receiver(cls, this_class, method_name, self):
    """The interpreter's check of the object a method of cls is called on, for an object of
    another class: it names the class of the moment."""
    if self is ABSENT:
        raise TypeError(f"descriptor '{method_name}' of '{this_class}' object needs an argument")
    kind = type(self)
    if not issubclass(kind, cls):
        raise TypeError("".join(("descriptor '", method_name, "' requires a '", this_class,
                                 "' object but received a '", real_name(kind), "'")))


def refuse_unbuilt(cls, this_class, self):
    """C's refusal of an object its constructor did not build as one of cls."""
    if shown_class(self) is cls:
        raise TypeError(f"'{this_class}' object was not built by its constructor, {this_class}()")
    raise cannot_convert(self, this_class)


# The callables.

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


def method(cls, entry, name, params, required, result):
    finish = RESULTS[result]
    counted = len(params) == 2
    this_class = real_name(cls)
    full_name = f"{this_class}.{name}()"
    check_built = built_check(cls, this_class)

    def call(self=ABSENT, text=ABSENT, count=ABSENT, /, *surplus, **keywords):
        if type(self) is not cls:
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
        # No caller code runs from here to the entry's call.
        check_built(self)
        if counted:
            return finish(entry(self, data, count), text, data)
        return finish(entry(self, data), text, data)

    def call_without_text(self=ABSENT, /, *surplus, **keywords):
        if type(self) is not cls:
            check_receiver(cls, this_class, name, self)
        # The interpreter's own errors for a method without parameters.
        if keywords:
            raise TypeError(f"{name}() takes no keyword arguments")
        if surplus:
            raise TypeError(f"{name}() takes no arguments ({len(surplus)} given)")
        check_built(self)
        return finish(entry(self), None, None)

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
            raise TypeError("".join(("attribute name must be string, not ",
                                     quoted(class_name(shown_class(attribute))))))
        raise AttributeError("".join((quoted(class_name(shown_class(self))),
                                      " object has no attribute ", quoted(attribute))))

    named(refuse, cls, name).__doc__ = doc
    refuse.__wrapped__ = with_signature(refuse, "self, name, value, /" if arity == 2
                                        else "self, name, /")
    return refuse


def no_dict():
    """The classes' __dict__: it hides the dict PyPy gives their objects, which CPython's do
    not have, with CPython's error for an object without one, however it is reached."""

    def refuse(self, value=None):
        raise AttributeError("".join((quoted(class_name(shown_class(self))),
                                      " object has no attribute '__dict__'")))

    return property(refuse, refuse, refuse)


def base_refusal(cls):
    return TypeError(f"type 'builtins.{real_name(cls)}' is not an acceptable base type")


def constructor(cls, c_new):
    dotted_name = f"builtins.{real_name(cls)}"
    full_name = f"{real_name(cls)}.__new__()"

    def new(cls_=ABSENT, /, *args, **keywords):
        if cls_ is ABSENT:
            raise TypeError(f"{dotted_name}.__new__(): not enough arguments")
        if cls_ is not cls:
            if not issubclass(type(cls_), type):
                raise TypeError(f"{dotted_name}.__new__(X): X is not a type object "
                                f"({class_name(shown_class(cls_))})")
            # Refused before the arguments are read.
            if issubclass(cls_, cls):
                raise base_refusal(cls)
            name = f"builtins.{real_name(cls_)}" if is_analyzer(cls_) else class_name(cls_)
            raise TypeError("".join((dotted_name, ".__new__(", name, "): ", name,
                                     " is not a subtype of ", dotted_name)))
        if args or keywords:
            bound_arguments(full_name, (), 0, args, keywords)
        obj = c_new(cls)
        record(obj, cls)
        return obj

    named(new, cls, "__new__")
    new.__wrapped__ = with_signature(new, "cls, /")
    return staticmethod(new)


def subclass_refusal(cls):
    """cls's __init_subclass__: a class statement deriving from cls is refused (PyPy lets a
    mixin that defines its own __init_subclass__ past this, and the constructor refuses its
    objects); otherwise object.__init_subclass__, which takes no arguments."""

    def init_subclass(cls_, /, *args, **keywords):
        is_class = issubclass(type(cls_), type)
        if cls_ is not cls and is_class and issubclass(cls_, cls):
            raise base_refusal(cls)
        if args or keywords:
            owner = cls_ if is_class else shown_class(cls_)
            name = "".join((qualified_name(owner), ".__init_subclass__()"))
            if keywords:
                raise TypeError(f"{name} takes no keyword arguments")
            raise TypeError(f"{name} takes no arguments ({len(args)} given)")

    named(init_subclass, cls, "__init_subclass__")
    return classmethod(init_subclass)


def install(cls, methods):
    """What cls's dict holds in place of its C callables: name -> value. methods holds
    (entry, name, parameter names, number required, result kind) for each method."""
    global ANALYZERS
    ANALYZERS += (cls,)
    found = {name: method(cls, entry, name, params, required, result)
             for entry, name, params, required, result in methods}
    for name, arity in (("__setattr__", 2), ("__delattr__", 1)):
        found[name] = attribute_refusal(cls, name, getattr(cls, name).__doc__, arity)
    found["__new__"] = constructor(cls, cls.__new__)
    found["__init_subclass__"] = subclass_refusal(cls)
    found["__dict__"] = no_dict()
    return found
