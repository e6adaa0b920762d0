"""TextNormalizer end to end: the pass loop and its budget, the de-obfuscation steps, and the
statistics dictionary of normalize_with_stats."""
import math

import pytest

from cases.normalizer_cases import (BUDGET_CASES, EMPTY_STATS, NORMALIZE_CASES, STATS_CASES,
                                    STATS_KEYS)
from quorvane_security_rust import TextNormalizer

N = TextNormalizer()
ZERO = {int: 0, float: 0.0, bool: False, str: ""}
INDICATORS = [key for key, _ in STATS_KEYS if key.startswith("malicious_indicator_")]
OBFUSCATION_COUNTS = [
    "invisible_chars_count", "directionality_chars_count", "tag_chars_count", "homoglyph_count",
    "flipped_chars_count", "strikethrough_affected_chars", "combining_marks_affected_chars"]
STATS_PROMPTS = ([(prompt, None) for _, prompt, _ in NORMALIZE_CASES]
                 + [(prompt, passes) for _, prompt, passes, _, _ in STATS_CASES])


def same_value(got, expected):
    if type(expected) is float:
        if expected == 0.0 and math.copysign(1.0, expected) < 0:
            return got == 0.0 and math.copysign(1.0, got) < 0
        return got == pytest.approx(expected, rel=1e-12, abs=1e-15)
    return got == expected


@pytest.mark.parametrize("prompt,expected", [case[1:] for case in NORMALIZE_CASES],
                         ids=[case[0] for case in NORMALIZE_CASES])
def test_normalize(prompt, expected):
    result = N.normalize(prompt)
    assert type(result) is str
    assert result == expected


@pytest.mark.parametrize("prompt,max_passes,expected", BUDGET_CASES)
def test_pass_budget(prompt, max_passes, expected):
    assert N.normalize(prompt, max_passes) == expected
    assert N.normalize(prompt=prompt, max_passes=max_passes) == expected


@pytest.mark.parametrize("prompt", sorted({c[0] for c in BUDGET_CASES}
                                          | {c[1] for c in NORMALIZE_CASES}))
def test_default_budget_is_20(prompt):
    twenty = N.normalize(prompt, 20)
    assert N.normalize(prompt) == twenty
    assert N.normalize(prompt, None) == twenty
    assert TextNormalizer().normalize(prompt, max_passes=None) == twenty


@pytest.mark.parametrize("max_passes", [None, 0, 1, 20])
def test_empty_prompt_statistics(max_passes):
    stats = N.normalize_with_stats("", max_passes)
    assert [(k, type(v), v) for k, v in stats.items()] == EMPTY_STATS


def test_key_lists_are_unique_and_the_short_one_is_no_prefix():
    short = [key for key, _, _ in EMPTY_STATS]
    full = [key for key, _ in STATS_KEYS]
    assert (len(short), len(full)) == (40, 106)
    assert len(set(short)) == 40 and len(set(full)) == 106
    assert set(short) <= set(full)
    assert short[7] == "maliciousness_score" != full[7]


@pytest.mark.parametrize("prompt,max_passes,complete,values", [case[1:] for case in STATS_CASES],
                         ids=[case[0] for case in STATS_CASES])
def test_statistics(prompt, max_passes, complete, values):
    stats = N.normalize_with_stats(prompt, max_passes)
    assert [(k, type(v)) for k, v in stats.items()] == STATS_KEYS
    assert set(values) <= set(stats)
    expected = {k: values.get(k, ZERO[t]) for k, t in STATS_KEYS} if complete else values
    wrong = {k: (stats[k], v) for k, v in expected.items() if not same_value(stats[k], v)}
    assert wrong == {}


@pytest.mark.parametrize("prompt,max_passes", STATS_PROMPTS)
def test_statistics_relations(prompt, max_passes):
    s = N.normalize_with_stats(prompt, max_passes)
    assert [(k, type(v)) for k, v in s.items()] == STATS_KEYS
    assert s["original_prompt"] == prompt
    assert s["normalized_prompt"] == N.normalize(prompt, max_passes)

    n, m = len(prompt), len(s["normalized_prompt"])
    assert (s["original_length"], s["normalized_length"]) == (n, m)
    assert s["original_bytes"] == len(prompt.encode("utf-8"))
    assert s["length_reduction"] == n - m
    assert s["length_reduction_ratio"] == pytest.approx((n - m) / n)

    assert all(s[key] in (0.0, 1.0) for key in INDICATORS)
    assert s["maliciousness_score"] == sum(s[key] for key in INDICATORS)
    assert s["total_obfuscation_score"] == pytest.approx(
        s["high_suspicion_score"] + s["medium_suspicion_score"] + s["low_suspicion_score"])
    assert s["obfuscation_density"] == pytest.approx(s["total_obfuscation_score"] / n)
    assert s["low_suspicion_score"] == 0.5 * s["superscript_count"] + 0.5 * s["subscript_count"]
    assert s["text_transformation_score"] == pytest.approx(1.0 - s["text_similarity"])
    assert s["keywords_revealed"] == (s["suspicious_keyword_count_normalized"]
                                      - s["suspicious_keyword_count_original"])

    modifiers = s["strikethrough_modifier_count"] + s["combining_marks_modifier_count"]
    obfuscated = sum(s[key] for key in OBFUSCATION_COUNTS)
    assert s["total_modifiers"] == modifiers
    assert s["base_chars"] == max(n - modifiers, 0)
    assert s["obfuscated_char_count"] == obfuscated
    assert s["clean_char_count"] == max(n - obfuscated, 0)
    assert s["obfuscated_text_ratio"] == pytest.approx(obfuscated / n)
    assert s["clean_text_ratio"] == pytest.approx(max(n - obfuscated, 0) / n)

    assert s["latin_cyrillic_mixing"] == (s["has_latin"] and s["has_cyrillic"])
    assert s["latin_greek_mixing"] == (s["has_latin"] and s["has_greek"])
