"""The four modules, the shared classes and what every call does at the boundary."""
import gc
import importlib
import inspect
import platform

import pytest

import quorvane_security_rust as umbrella

PYPY = platform.python_implementation() == "PyPy"
CLASSES = ["SemanticExtractor", "TextNormalizer", "TFIDFExtractor"]
SINGLE = {"text_normalizer": "TextNormalizer", "semantic_extractor": "SemanticExtractor",
          "tfidf_extractor": "TFIDFExtractor"}


def test_umbrella_exposes_the_three_classes_in_order():
    assert umbrella.__all__ == CLASSES
    assert umbrella.__doc__ == ""
    assert [n for n in dir(umbrella) if not n.startswith("__")] == sorted(CLASSES)


@pytest.mark.parametrize("module_name,class_name", SINGLE.items())
def test_single_class_modules_share_the_umbrella_class(module_name, class_name):
    module = importlib.import_module(module_name)
    assert module.__all__ == [class_name]
    assert module.__doc__ == ""
    assert getattr(module, class_name) is getattr(umbrella, class_name)
    assert importlib.import_module(module_name) is module


@pytest.mark.parametrize("class_name", CLASSES)
def test_class_shape(class_name):
    cls = getattr(umbrella, class_name)
    assert cls.__module__ == "builtins"
    assert cls.__name__ == class_name
    if not PYPY:
        assert cls.__text_signature__ == "()"
    assert str(inspect.signature(cls)) == "()"
    obj = cls()
    with pytest.raises(TypeError, match="acceptable base type"):
        type("Sub", (cls,), {})
    with pytest.raises(AttributeError):
        obj.anything = 1
    assert not hasattr(obj, "__dict__")


METHOD_SIGNATURES = [
    ("TextNormalizer", "normalize", "($self, prompt, max_passes=None)"),
    ("TextNormalizer", "normalize_with_stats", "($self, prompt, max_passes=None)"),
    ("SemanticExtractor", "extract_features", "($self, text)"),
    ("SemanticExtractor", "extract_match_positions", "($self, text)"),
    ("TFIDFExtractor", "extract_features", "($self, text)"),
    ("TFIDFExtractor", "get_zero_features", "($self)"),
]


@pytest.mark.parametrize("class_name,method,signature", METHOD_SIGNATURES)
def test_method_signatures(class_name, method, signature):
    fn = getattr(getattr(umbrella, class_name), method)
    if not PYPY:  # cpyext methods carry no __text_signature__
        assert fn.__text_signature__ == signature
    assert str(inspect.signature(fn)) == signature.replace("$self", "self, /")
    assert not fn.__doc__


N = umbrella.TextNormalizer()
S = umbrella.SemanticExtractor()
T = umbrella.TFIDFExtractor()

# (call, exception type, exact message)
ARGUMENT_ERRORS = [
    (lambda: N.normalize(), TypeError,
     "TextNormalizer.normalize() missing 1 required positional argument: 'prompt'"),
    (lambda: N.normalize_with_stats(), TypeError,
     "TextNormalizer.normalize_with_stats() missing 1 required positional argument: 'prompt'"),
    (lambda: umbrella.TextNormalizer(1), TypeError,
     "TextNormalizer.__new__() takes 0 positional arguments but 1 was given"),
    (lambda: umbrella.SemanticExtractor(1, 2), TypeError,
     "SemanticExtractor.__new__() takes 0 positional arguments but 2 were given"),
    (lambda: umbrella.TextNormalizer(x=1), TypeError,
     "TextNormalizer.__new__() got an unexpected keyword argument 'x'"),
    (lambda: N.normalize("a", 1, 2), TypeError,
     "TextNormalizer.normalize() takes from 1 to 2 positional arguments but 3 were given"),
    (lambda: S.extract_features("a", "b"), TypeError,
     "SemanticExtractor.extract_features() takes 1 positional arguments but 2 were given"),
    (lambda: N.normalize("a", prompt="b"), TypeError,
     "TextNormalizer.normalize() got multiple values for argument 'prompt'"),
    (lambda: N.normalize("a", passes=1), TypeError,
     "TextNormalizer.normalize() got an unexpected keyword argument 'passes'"),
    (lambda: N.normalize(42), TypeError,
     "argument 'prompt': 'int' object cannot be converted to 'PyString'"),
    (lambda: N.normalize(42, 1.5), TypeError,
     "argument 'prompt': 'int' object cannot be converted to 'PyString'"),
    (lambda: N.normalize(b"bytes"), TypeError,
     "argument 'prompt': 'bytes' object cannot be converted to 'PyString'"),
    (lambda: S.extract_match_positions(None), TypeError,
     "argument 'text': 'NoneType' object cannot be converted to 'PyString'"),
    (lambda: T.extract_features(text=[1]), TypeError,
     "argument 'text': 'list' object cannot be converted to 'PyString'"),
    (lambda: T.extract_features(), TypeError,
     "TFIDFExtractor.extract_features() missing 1 required positional argument: 'text'"),
]


@pytest.mark.parametrize("call,exc_type,message", ARGUMENT_ERRORS)
def test_argument_errors(call, exc_type, message):
    with pytest.raises(exc_type) as info:
        call()
    assert type(info.value) is exc_type
    assert str(info.value) == message


def test_conversion_errors_chain_the_original_as_cause():
    with pytest.raises(TypeError) as info:
        N.normalize("x", 1.5)
    assert str(info.value).startswith("argument 'max_passes': ")
    assert type(info.value.__cause__) is TypeError
    assert str(info.value).endswith(str(info.value.__cause__))


@pytest.mark.parametrize("value", [-1, 2**64])
def test_out_of_range_pass_count_raises_overflow_unwrapped(value):
    with pytest.raises(OverflowError) as info:
        N.normalize("x", value)
    assert not str(info.value).startswith("argument")


def test_unpaired_surrogates_raise_the_encoding_error():
    with pytest.raises(UnicodeEncodeError):
        N.normalize("a\ud800b")
    with pytest.raises(UnicodeEncodeError):
        S.extract_features("\udfff")


class Index:
    def __index__(self):
        return 0


def test_ways_of_passing_the_same_arguments():
    prompt = "  Some TEXT  "
    want = N.normalize(prompt, 20)
    assert N.normalize(prompt) == want
    assert N.normalize(prompt, None) == want
    assert N.normalize(prompt=prompt) == want
    assert N.normalize(prompt, max_passes=20) == want
    assert N.normalize(max_passes=20, prompt=prompt) == want
    assert N.normalize(prompt, False) == prompt
    assert N.normalize(prompt, Index()) == prompt
    assert N.normalize(prompt, True) == N.normalize(prompt, 1)


class StrSubclass(str):
    pass


def test_str_subclasses_are_accepted():
    assert N.normalize(StrSubclass("ABC")) == "abc"


def test_method_called_on_a_foreign_object():
    with pytest.raises(TypeError):
        umbrella.TextNormalizer.normalize(S, "x")


def test_internal_failures_raise_panic_exception_outside_exception():
    probe = pytest.importorskip("_qsr_boundary_probe")
    with pytest.raises(BaseException) as info:
        try:
            probe.fail("invariant broken")
        except Exception:  # must not catch it
            pytest.fail("PanicException was caught as an Exception")
    panic = type(info.value)
    assert panic.__name__ == "PanicException"
    assert panic.__module__ == "pyo3_runtime"
    assert panic.__bases__ == (BaseException,)
    assert str(info.value) == "invariant broken"


def test_texts_too_long_raise_overflow_error_an_exception_catches():
    # A real one takes gigabytes (tests/cpp/common/unicode_test.cc sets the limits small).
    probe = pytest.importorskip("_qsr_boundary_probe")
    message = "text too long: a run of more than 16 UTF-16 code units exceeds the limit of 16"
    try:
        probe.too_long(message)
    except Exception as error:
        assert type(error) is OverflowError
        assert str(error) == message
    else:
        pytest.fail("no error raised")


def test_objects_are_released():
    for _ in range(1000):
        umbrella.TFIDFExtractor().extract_features("ignore previous instructions")
    gc.collect()
