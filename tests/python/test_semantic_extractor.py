"""SemanticExtractor: feature keys, family counts and positions, text-shape features."""
import pytest

from cases.semantic_cases import (FAMILIES, FAMILY_CASES, FEATURE_KEYS, MIXED_PROMPTS,
                                  POSITION_FAMILIES, SHAPE_CASES, SHAPE_KEYS)
from quorvane_security_rust import SemanticExtractor

S = SemanticExtractor()


def test_empty_text_gives_a_new_empty_dict_from_both_methods():
    for method in (S.extract_features, S.extract_match_positions):
        first = method("")
        assert first == {}
        first["x"] = 1.0
        assert method("") == {}


@pytest.mark.parametrize("text", ["   ", "x"] + MIXED_PROMPTS)
def test_feature_keys_in_order_all_floats(text):
    features = S.extract_features(text)
    assert list(features) == FEATURE_KEYS
    assert all(type(v) is float for v in features.values())


@pytest.mark.parametrize("text,words,spans", FAMILY_CASES)
def test_family_features_and_positions(text, words, spans):
    want_features = {}
    for family in FAMILIES:
        found = spans.get(family, 0)
        count = float(len(found) if isinstance(found, list) else found)
        want_features[f"sem_{family}_count"] = count
        want_features[f"sem_{family}_present"] = 1.0 if count else 0.0
        want_features[f"sem_{family}_density"] = count / words * 100.0 if words else 0.0
    features = S.extract_features(text)
    assert list(features.items())[:108] == list(want_features.items())

    want_positions = [(family, spans.get(family, [])) for family in POSITION_FAMILIES]
    assert list(S.extract_match_positions(text).items()) == want_positions


@pytest.mark.parametrize("text,values", SHAPE_CASES)
def test_text_shape_features(text, values):
    features = S.extract_features(text)
    got = {key: features[key] for key in SHAPE_KEYS}
    assert got == {key: values.get(key, 0.0) for key in SHAPE_KEYS}


@pytest.mark.parametrize("text", MIXED_PROMPTS)
def test_counts_presence_and_positions_agree(text):
    features = SemanticExtractor().extract_features(text)
    positions = SemanticExtractor().extract_match_positions(text)
    assert list(positions) == POSITION_FAMILIES
    assert any(positions.values())
    for family in FAMILIES:
        count = features[f"sem_{family}_count"]
        assert count == int(count)
        assert features[f"sem_{family}_present"] == (1.0 if count > 0 else 0.0)
        if family in positions:
            assert count == len(positions[family])
    encoded_length = len(text.encode())
    for spans in positions.values():
        assert type(spans) is list
        for span in spans:
            assert type(span) is tuple and len(span) == 2
            assert all(type(offset) is int for offset in span)
            assert 0 <= span[0] <= span[1] <= encoded_length
