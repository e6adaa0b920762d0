"""What a refused object costs a long-lived host: each shape of call refuses an object that holds
a text (or a frame, or a new class), 8,000 times to let the heap settle, then 6,000 times more,
each time with a new 8,000-character CJK text; the growth of resident memory over those 6,000
is reported, the collector run every 1,000 calls. On PyPy an object handed to C leaves there
the wide copy of every str outside Latin-1 it holds, and a C copy of its class: the growth
shows it. Each shape runs in its own child process.
    PYTHONPATH=build/pypy pypy3 bench/refused_objects.py [--max-growth-mb 8] [shape ...]
Exits with status 1 when a shape grew by more than allowed or its child failed.
"""
import argparse
import datetime
import gc
import os
import platform
import random
import subprocess
import sys
import threading

from quorvane_security_rust import SemanticExtractor, TextNormalizer, TFIDFExtractor

SETTLE_CALLS = 8_000
MEASURED_CALLS = 6_000
COLLECT_EVERY = 1_000
TEXT_CHARS = 8_000


class Stop(StopIteration):
    pass


class StopZone(StopIteration, datetime.tzinfo):
    """A time zone that is also an exception holding the text."""


def function_named(name):
    def function():
        pass
    function.__name__ = function.__qualname__ = name
    return function


def finished_frame():
    return sys._getframe()


MIXIN = type("Mixin", (), {"__init_subclass__": classmethod(lambda cls, **keywords: None)})


def mixin_subclass(name, base):
    """A subclass PyPy lets a mixin declare (CPython refuses it)."""
    return type(name, (MIXIN, base), {})


def shapes():
    """name -> call(text), each refusing what it is given."""
    normalizer, semantic = TextNormalizer(), SemanticExtractor()
    long_named = type("\u540d" * TEXT_CHARS, (), {})
    holders = {
        "the text": lambda text: text,
        "exception": lambda text: Stop(text),
        "datetime's tzinfo": lambda text: datetime.datetime(2026, 1, 1, tzinfo=StopZone(text)),
        "time's tzinfo": lambda text: datetime.time(1, tzinfo=StopZone(text)),
        "object of a new class": lambda text: type(text[:300], (), {})(),
        "object of a new ASCII-named class": lambda text: type("A" * 290 + text[-10:], (), {})(),
    }
    positions = {
        "as receiver of __setattr__": lambda value: TextNormalizer.__setattr__(value, "x", 1),
        "as receiver of __delattr__": lambda value: TextNormalizer.__delattr__(value, "x"),
        "as attribute name to write": lambda value: normalizer.__setattr__(value, 1),
        "as attribute name to delete": lambda value: normalizer.__delattr__(value),
        "as class of __new__": lambda value: TextNormalizer.__new__(value),
    }
    found = {}
    for holder, make in holders.items():
        for position, call in positions.items():
            found[f"{holder} {position}"] = (
                lambda make=make, call=call: lambda text: call(make(text)))()
    found["__new__ of a class with a long name"] = lambda text: TextNormalizer.__new__(long_named)
    found["__new__ of a new class"] = lambda text: TextNormalizer.__new__(type(text, (), {}))
    arguments = {
        "str": lambda text: text,
        "tuple": lambda text: (text,),
        "slice": lambda text: slice(text),
        "function": function_named,
        "code object": lambda text: function_named(text).__code__,
        "memoryview": lambda text: memoryview(text.encode()),
        "class": lambda text: type(text[:300], (), {}),
        "frame": lambda text: finished_frame(),
    }
    for kind, make in arguments.items():
        found[f"__init_subclass__ of a {kind}"] = (
            lambda make=make: lambda text: TextNormalizer.__init_subclass__(make(text)))()
    found["class statement, refused"] = lambda text: type(text[:300], (TextNormalizer,), {})
    found["count whose __int__ gives an int of a new class"] = lambda text: normalizer.normalize(
        "hello", converting_int(text)(0))
    found["count whose __index__ gives such a count"] = lambda text: normalizer.normalize(
        "hello", Index(converting_int(text)(0)))
    if platform.python_implementation() == "PyPy":
        found.update(subclass_shapes())
    found["__wrapped__ of normalize"] = lambda text: (
        TextNormalizer.normalize.__wrapped__(normalizer, text))
    found["__wrapped__ of extract_features"] = lambda text: (
        SemanticExtractor.extract_features.__wrapped__(semantic, text))
    found["__wrapped__ of __setattr__"] = lambda text: (
        TextNormalizer.__setattr__.__wrapped__(normalizer, text, 1))
    found["__wrapped__ of __delattr__"] = lambda text: (
        TextNormalizer.__delattr__.__wrapped__(normalizer, text))
    return found


def converting_int(text):
    """An int subclass whose __int__ gives an int of a new class named text."""
    wide_int = type(text, (int,), {})
    return type("Converting", (int,), {"__int__": lambda self: wide_int(3)})


class Index:
    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


def moved(obj, cls):
    object.__setattr__(obj, "__class__", cls)
    return obj


def moved_back_by_the_count(method):
    """method's call on an object of a new class named text, moved into the method's class for
    the check of the receiver and back by the count's __index__."""
    def call(text):
        plain = type(text, (), {})
        obj = moved(plain(), TextNormalizer)

        class MovingBack:
            def __index__(self):
                moved(obj, plain)
                return 3

        return method(obj, "hello", MovingBack())
    return call


def named_then_moved(cls, name, refusal):
    """A call of the method name on an object of cls made without its constructor, named in a
    refusal's message, then moved into a new subclass named text."""
    def call(text):
        obj = object.__new__(cls)
        try:
            refusal(obj)
        except (TypeError, AttributeError):
            pass
        return getattr(moved(obj, mixin_subclass(text, cls)), name)(text)
    return call


class MovingThread:
    """Calls on an object of a new class named text, moved into TextNormalizer, that a second
    thread, started by the first call, moves out and back in all the while."""

    def __init__(self):
        self.held = (None, None)  # the object and its class
        self.thread = None

    def run(self):
        while True:
            obj, plain = self.held
            if obj is not None:
                moved(obj, plain)
                moved(obj, TextNormalizer)

    def __call__(self, text):
        if self.thread is None:
            sys.setswitchinterval(1e-6)
            self.thread = threading.Thread(target=self.run, daemon=True)
            self.thread.start()
        plain = type(text, (), {})
        obj = moved(plain(), TextNormalizer)
        self.held = (obj, plain)
        try:
            return TextNormalizer.normalize_with_stats(obj, "hello", 3)
        finally:
            self.held = (None, None)


def subclass_shapes():
    """Shapes with subclasses and objects that only PyPy lets a program make."""
    one_subclass = mixin_subclass("Sub", TextNormalizer)
    one_subclass.__qualname__ = "\u540d" * TEXT_CHARS
    unbuilt = object.__new__(one_subclass)
    return {
        "receiver moved out by the count, normalize_with_stats": moved_back_by_the_count(
            TextNormalizer.normalize_with_stats),
        "receiver moved out by the count, normalize": moved_back_by_the_count(
            TextNormalizer.normalize),
        "receiver moved by another thread": MovingThread(),
        "named by __delattr__, moved into a new subclass": named_then_moved(
            TextNormalizer, "normalize", lambda obj: TextNormalizer.__delattr__(obj, "a")),
        "named by __setattr__, moved into a new subclass": named_then_moved(
            SemanticExtractor, "extract_features",
            lambda obj: SemanticExtractor.__setattr__(obj, "a", 1)),
        "refused by a method, moved into a new subclass": named_then_moved(
            TFIDFExtractor, "extract_features", lambda obj: obj.extract_features("x")),
        "class statement past a mixin": lambda text: mixin_subclass(text[:300], TextNormalizer),
        "method of an unbuilt subclass object": lambda text: unbuilt.normalize(text),
        "method of an object of a new subclass": lambda text: TFIDFExtractor.get_zero_features(
            object.__new__(mixin_subclass(text[:300], TFIDFExtractor))),
        "__dict__ of an object of a new subclass": lambda text: vars(TextNormalizer)[
            "__dict__"].__get__(object.__new__(mixin_subclass(text[:300], TextNormalizer))),
    }


def resident_mib():
    gc.collect()
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") / 2**20


def measure(name):
    call = shapes()[name]
    rng = random.Random(1)

    def text(i):
        """A new CJK text for every call."""
        head = "".join(chr(0x4E00 + rng.randrange(20_000)) for _ in range(40))
        return (head * (TEXT_CHARS // 40))[:TEXT_CHARS - 10] + f"{i:010d}"

    def run(first, count):
        for i in range(first, first + count):
            try:
                call(text(i))
            except (TypeError, AttributeError):
                pass
            # Collected as often, what stays shows apart from how high the heap rose between
            # the collector's own runs.
            if i % COLLECT_EVERY == COLLECT_EVERY - 1:
                gc.collect()

    run(0, SETTLE_CALLS)
    before = resident_mib()
    run(SETTLE_CALLS, MEASURED_CALLS)
    print(f"{resident_mib() - before:.1f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--max-growth-mb", type=float, default=8.0,
                        help="allowed growth per shape (default 8 MiB)")
    parser.add_argument("--child", help=argparse.SUPPRESS)
    parser.add_argument("shapes", nargs="*", help="names of the shapes to run (default all)")
    args = parser.parse_args()
    if args.child:
        measure(args.child)
        return 0
    names = args.shapes or list(shapes())
    failed = 0
    print(f"{MEASURED_CALLS} calls after {SETTLE_CALLS}, a new {TEXT_CHARS}-character text each")
    print(f"{'shape':60s} growth MiB")
    for name in names:
        child = subprocess.run([sys.executable, __file__, "--child", name],
                               capture_output=True, text=True)
        if child.returncode != 0:
            failed += 1
            print(f"{name:60s} FAILED ({child.returncode}): {child.stderr.strip()[-200:]}")
            continue
        growth = float(child.stdout)
        flag = "" if growth <= args.max_growth_mb else "  GREW"
        failed += bool(flag)
        print(f"{name:60s} {growth:+10.1f}{flag}", flush=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
