"""TFIDFExtractor: the 29 lexicon features, the zero vector and construction."""
import pytest

from cases.tfidf_cases import CASES, KEYS
from quorvane_security_rust import TFIDFExtractor

T = TFIDFExtractor()


def test_zero_features_are_29_float_zeros_in_order():
    zero = T.get_zero_features()
    assert list(zero.items()) == [(key, 0.0) for key in KEYS]
    assert all(type(v) is float for v in zero.values())
    zero["tfidf_digit_ratio"] = 1.0
    assert T.get_zero_features()["tfidf_digit_ratio"] == 0.0


@pytest.mark.parametrize("text,values", CASES)
def test_features(text, values):
    features = T.extract_features(text)
    assert list(features.items()) == [(key, values.get(key, 0.0)) for key in KEYS]
    assert all(type(v) is float for v in features.values())


@pytest.mark.parametrize("args,kwargs,message", [
    ((1,), {}, "TFIDFExtractor.__new__() takes 0 positional arguments but 1 was given"),
    ((), {"text": "x"}, "TFIDFExtractor.__new__() got an unexpected keyword argument 'text'"),
])
def test_constructor_takes_no_arguments(args, kwargs, message):
    with pytest.raises(TypeError) as info:
        TFIDFExtractor(*args, **kwargs)
    assert str(info.value) == message


def test_get_zero_features_takes_no_arguments():
    with pytest.raises(TypeError):
        T.get_zero_features("x")


def test_objects_are_independent_and_agree():
    first, second = TFIDFExtractor(), TFIDFExtractor()
    for text, _ in CASES:
        features = first.extract_features(text)
        assert features == second.extract_features(text)
        features.clear()
        assert first.extract_features(text) == second.extract_features(text)
