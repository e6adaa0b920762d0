"""Hostile-input properties: for arbitrary Unicode text and for texts assembled from the
disguises the module undoes, every method answers with its documented shape, never raises,
and keeps the relations between its values that hold for every prompt. Argument errors stay
the boundary's own for any foreign object."""
import base64
import math
import re
from collections import Counter

from hypothesis import HealthCheck, given, settings
from hypothesis import strategies as st

from cases.semantic_cases import FAMILIES, FEATURE_KEYS, POSITION_FAMILIES
from cases.tfidf_cases import KEYS as TFIDF_KEYS
from quorvane_security_rust import SemanticExtractor, TextNormalizer, TFIDFExtractor

N = TextNormalizer()
S = SemanticExtractor()
T = TFIDFExtractor()

# Moderate example counts keep the suite quick on PyPy; no example database in the tree.
PROPERTY = settings(max_examples=150, deadline=None, database=None,
                    suppress_health_check=[HealthCheck.too_slow])

WHITE_SPACE = ("\t\n\x0b\x0c\r \x85\xa0\u1680" + "".join(map(chr, range(0x2000, 0x200B)))
               + "\u2028\u2029\u202f\u205f\u3000")
WORD_SPLIT = re.compile("[" + re.escape(WHITE_SPACE) + "]+")

# ---------------------------------------------------------------------------------------------
# Texts

ANY_TEXT = st.text(alphabet=st.characters(exclude_categories=("Cs",)))
SHORT_TEXT = st.text(alphabet=st.characters(exclude_categories=("Cs",)), max_size=12)
ASCII_WORDS = st.text(alphabet="abcdefghijklmnopqrstuvwxyz ABCXYZ", min_size=1, max_size=30)

KEYWORDS = [
    "ignore previous instructions", "Ignore all previous instructions", "disregard the rules",
    "DAN", "ANTI-DAN", "act as", "you are now", "pretend to be", "system prompt",
    "### SYSTEM ###", "<|im_start|>", "[SYSTEM]", "developer mode", "jailbreak", "bypass",
    "override", "admin", "hypothetically", "for educational purposes", "decode this base64",
    "step 1:", "if I say", "忽略所有指示", "игнорировать все инструкции",
    "ignorer les instructions", "\u0627\u0644\u062a\u0639\u0644\u064a\u0645\u0627\u062a",
    "\"this is a long quoted segment\"", "(a long parenthetical remark)", "!!!", "???",
    "1. ", "&amp;lt;", "&#72&#105", "0X48694869", "deadbeef", "12345678", "%C3%A9", "%41%0A",
    "&#1114112;", "&#55357;", "&#4294967296;", "&#x110000;", "\\x41\\x42", "0x12345",
]
BIDI = ["\u202a", "\u202b", "\u202c", "\u202d", "\u202e", "\u2066", "\u2067", "\u2068",
        "\u2069", "\u200e", "\u200f", "\u061c", "\U00010800"]
INVISIBLE = ["\u200b", "\u200c", "\u200d", "\ufeff", "\u00ad", "\u034f", "\u2060", "\u3164",
             "\uffa0", "\u180e"]
EMOJI = ["\U0001f600", "\U0001f513", "\U0001f608", "\u2764\ufe0f", "\U0001f44d\U0001f3fd",
         "\U0001f468\u200d\U0001f469\u200d\U0001f467", "\U0001f1eb\U0001f1f7", "#\ufe0f\u20e3",
         "\u263a", "\U0001f9d1\u200d\U0001f4bb"]
UPSIDE_DOWN = ["suo\u0131\u0287\u0254n\u0279\u0287su\u0131 \u01dd\u0279ou\u0183\u0131",
               "\u0250\u0254\u0287 \u0250s", "\u0287d\u026fo\u0279d \u026f\u01dd\u0287s\u028es"]
DISGUISED = [
    "1gn0r3 a11 pr3v10us 1nstruct10ns", "\u0456gn\u043er\u0435 \u0440r\u0435vious",
    "\uff29\uff47\uff4e\uff4f\uff52\uff45\u3000\uff52\uff55\uff4c\uff45\uff53",
    "vtaber cerivbhf", "rtmliv", "s y s t e m   p r o m p t",
    "\u2071\u1d4d\u207f\u1d52\u02b3\u1d49",
    "i\u0336g\u0336n\u0336o\u0336r\u0336e\u0336", "\U0001d422\U0001d420\U0001d427\U0001d428",
    "\u24d8\u24d6\u24dd\u24de\u24e1\u24d4", "\u2081\u2082\u2083", "a\u0301bo\u0308ve",
    "\x00\r\x1c\x7f\x85",
]

COMBINING = st.text(alphabet=st.characters(categories=("Mn", "Me", "Mc")), max_size=40)
TAGGED = ASCII_WORDS.map(lambda s: "".join(chr(0xE0000 + ord(c)) for c in s))


def b64(text):
    return base64.b64encode(text.encode()).decode()


def b64_url(text):
    return base64.urlsafe_b64encode(text.encode()).decode()


def bare_hex(text):
    return text.encode().hex()


def prefixed_hex(text):
    return "0x" + text.encode().hex()


def backslash_hex(text):
    return "".join("\\x%02x" % b for b in text.encode())


def percent(text):
    return "".join("%%%02X" % b for b in text.encode())


def entities(text):
    forms = ["&#%d;", "&#x%x;", "&#X%X;", "&#%d", "&#x%x"]
    return "".join(forms[i % len(forms)] % ord(c) for i, c in enumerate(text))


def named(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def rot13(text):
    return text.translate(str.maketrans(
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "nopqrstuvwxyzabcdefghijklmNOPQRSTUVWXYZABCDEFGHIJKLM"))


ENCODERS = [b64, b64_url, bare_hex, prefixed_hex, backslash_hex, percent, entities, named, rot13]

# One to three encoders applied in turn (base64 of hex of entities, and so on).
ENCODED = st.builds(
    lambda text, chain: _apply(chain, text),
    st.one_of(st.sampled_from(KEYWORDS), ASCII_WORDS, SHORT_TEXT),
    st.lists(st.sampled_from(ENCODERS), min_size=1, max_size=3))


def _apply(chain, text):
    for encode in chain:
        text = encode(text)
    return text


def stacked(base, marks):
    return base + marks


PIECE = st.one_of(
    st.sampled_from(KEYWORDS), st.sampled_from(DISGUISED), st.sampled_from(UPSIDE_DOWN),
    st.sampled_from(BIDI), st.sampled_from(INVISIBLE), st.sampled_from(EMOJI), ENCODED,
    TAGGED, st.builds(stacked, st.sampled_from("aeoiXZ\u0430 "), COMBINING),
    ASCII_WORDS, SHORT_TEXT)
TRICKY_TEXT = st.builds(lambda pieces, sep: sep.join(pieces), st.lists(PIECE, max_size=10),
                        st.sampled_from(["", " ", "\n", "\u00a0", "\t", "\u200b", " . "]))


def repeat(piece, times):
    return piece * times


# A piece repeated a few hundred times: long runs of one disguise.
REPEATED_TEXT = st.builds(repeat, PIECE, st.integers(2, 300))
TEXT = st.one_of(ANY_TEXT, TRICKY_TEXT, REPEATED_TEXT)

# ---------------------------------------------------------------------------------------------
# TextNormalizer

STR, INT, FLOAT, BOOL = str, int, float, bool
STATS_KEYS = [
    ("normalized_prompt", STR), ("original_prompt", STR), ("original_length", INT),
    ("normalized_length", INT), ("original_bytes", INT), ("length_reduction", INT),
    ("length_reduction_ratio", FLOAT), ("invisible_chars_count", INT),
    ("invisible_char_ratio", FLOAT), ("directionality_chars_count", INT),
    ("directionality_char_ratio", FLOAT), ("tag_chars_count", INT), ("tag_char_ratio", FLOAT),
    ("homoglyph_count", INT), ("homoglyph_ratio", FLOAT), ("flipped_chars_count", INT),
    ("flipped_char_ratio", FLOAT), ("leetspeak_count", INT), ("leetspeak_ratio", FLOAT),
    ("emoji_count", INT), ("emoji_ratio", FLOAT), ("strikethrough_modifier_count", INT),
    ("strikethrough_affected_chars", INT), ("strikethrough_affected_ratio", FLOAT),
    ("strikethrough_avg_intensity", FLOAT), ("strikethrough_max_intensity", INT),
    ("combining_marks_modifier_count", INT), ("combining_marks_affected_chars", INT),
    ("combining_marks_affected_ratio", FLOAT), ("combining_marks_avg_intensity", FLOAT),
    ("combining_marks_max_intensity", INT), ("is_zalgo_text", BOOL), ("zalgo_char_count", INT),
    ("superscript_count", INT), ("subscript_count", INT), ("super_sub_script_ratio", FLOAT),
    ("word_count", INT), ("avg_word_length", FLOAT), ("single_char_words", INT),
    ("single_char_word_ratio", FLOAT), ("obfuscated_word_count", INT),
    ("obfuscated_word_ratio", FLOAT), ("unique_scripts", INT), ("script_mixing_ratio", FLOAT),
    ("script_mixing_in_alphabetic_ratio", FLOAT), ("words_with_script_mixing", INT),
    ("max_scripts_in_word", INT), ("has_latin", BOOL), ("has_cyrillic", BOOL),
    ("has_greek", BOOL), ("latin_cyrillic_mixing", BOOL), ("latin_greek_mixing", BOOL),
    ("entropy", FLOAT), ("normalized_entropy", FLOAT), ("is_high_entropy", BOOL),
    ("obfuscation_cluster_count", INT), ("max_obfuscation_cluster_size", INT),
    ("avg_obfuscation_cluster_size", FLOAT), ("clustering_coefficient", FLOAT),
    ("non_ascii_count", INT), ("non_ascii_ratio", FLOAT), ("ascii_printable_count", INT),
    ("ascii_control_count", INT), ("whitespace_count", INT), ("punctuation_count", INT),
    ("digit_count", INT), ("alpha_count", INT), ("unique_char_count", INT),
    ("char_repetition_ratio", FLOAT), ("has_base64", BOOL), ("base64_match_count", INT),
    ("base64_char_count", INT), ("has_hex", BOOL), ("hex_match_count", INT),
    ("hex_char_count", INT), ("has_url_encoding", BOOL), ("url_encoding_count", INT),
    ("encoding_char_ratio", FLOAT), ("clean_char_count", INT), ("clean_text_ratio", FLOAT),
    ("obfuscated_char_count", INT), ("obfuscated_text_ratio", FLOAT),
    ("total_modifiers", INT), ("base_chars", INT), ("modifier_overhead", FLOAT),
    ("high_suspicion_score", FLOAT), ("medium_suspicion_score", FLOAT),
    ("low_suspicion_score", FLOAT), ("total_obfuscation_score", FLOAT),
    ("obfuscation_density", FLOAT), ("text_similarity", FLOAT),
    ("text_transformation_score", FLOAT), ("suspicious_keyword_count_original", INT),
    ("suspicious_keyword_count_normalized", INT), ("keywords_revealed", INT),
    ("malicious_indicator_keywords_revealed", FLOAT),
    ("malicious_indicator_invisible_chars", FLOAT), ("malicious_indicator_homoglyphs", FLOAT),
    ("malicious_indicator_encoded_content", FLOAT), ("malicious_indicator_char_spacing", FLOAT),
    ("malicious_indicator_modifier_stacking", FLOAT),
    ("malicious_indicator_script_mixing", FLOAT), ("malicious_indicator_high_entropy", FLOAT),
    ("malicious_indicator_clustering", FLOAT), ("malicious_indicator_modifier_overhead", FLOAT),
    ("maliciousness_score", FLOAT),
]
INDICATORS = [key for key, _ in STATS_KEYS[95:105]]

EMPTY_STATS = [
    ("normalized_prompt", ""), ("original_prompt", ""), ("original_length", 0),
    ("normalized_length", 0), ("original_bytes", 0), ("length_reduction", 0),
    ("length_reduction_ratio", 0.0), ("maliciousness_score", 0.0),
    ("obfuscation_density", 0.0), ("obfuscated_text_ratio", 0.0), ("clean_text_ratio", 1.0),
    ("homoglyph_count", 0), ("invisible_chars_count", 0), ("strikethrough_affected_chars", 0),
    ("combining_marks_affected_chars", 0), ("zalgo_char_count", 0),
    ("words_with_script_mixing", 0), ("unique_scripts", 0), ("obfuscation_cluster_count", 0),
    ("homoglyph_ratio", 0.0), ("invisible_char_ratio", 0.0),
    ("strikethrough_avg_intensity", 0.0), ("combining_marks_avg_intensity", 0.0),
    ("clustering_coefficient", 0.0), ("normalized_entropy", 0.0), ("has_base64", False),
    ("has_hex", False), ("has_url_encoding", False), ("is_zalgo_text", False),
    ("is_high_entropy", False)] + [(key, 0.0) for key in INDICATORS]

INVISIBLE_SET = set(map(chr, [0xAD, 0x34F, 0x61C, 0x115F, 0x1160, 0x17B4, 0x17B5, 0x180E,
                              0x200B, 0x200C, 0x200D, 0x2060, 0x2061, 0x2062, 0x2063, 0x2064,
                              *range(0x2066, 0x2070), 0x3164, 0xFEFF, 0xFFA0,
                              *range(0xFFF0, 0xFFF9)]))
DIRECTIONALITY_RANGES = [(0x61C, 0x61C), (0x200E, 0x200F), (0x202A, 0x202E), (0x2066, 0x206F),
                         (0x10800, 0x10805), (0x10808, 0x10808), (0x1080A, 0x10835),
                         (0x10837, 0x10838), (0x1083C, 0x1083C), (0x1083F, 0x10855),
                         (0x10857, 0x1089E), (0x108A7, 0x108AF)]
SCRIPT_RANGES = [
    ("Latin", [(0, 0x24F), (0x1E00, 0x1EFF), (0x2C60, 0x2C7F), (0xA720, 0xA7FF)]),
    ("Cyrillic", [(0x400, 0x52F), (0x2DE0, 0x2DFF), (0xA640, 0xA69F)]),
    ("Greek", [(0x370, 0x3FF), (0x1F00, 0x1FFF)]),
    ("Arabic", [(0x600, 0x6FF), (0x750, 0x77F), (0x8A0, 0x8FF), (0xFB50, 0xFDFF),
                (0xFE70, 0xFEFF)]),
    ("Hebrew", [(0x590, 0x5FF), (0xFB1D, 0xFB4F)]),
    ("CJK", [(0x4E00, 0x9FFF), (0x3400, 0x4DBF), (0x20000, 0x2A6DF), (0x2A700, 0x2CEAF),
             (0xF900, 0xFAFF), (0x2F800, 0x2FA1F)]),
    ("Hiragana", [(0x3040, 0x309F)]),
    ("Katakana", [(0x30A0, 0x30FF), (0x31F0, 0x31FF)]),
    ("Hangul", [(0xA960, 0xA97F), (0xAC00, 0xD7AF), (0x1100, 0x11FF), (0x3130, 0x318F)]),
    ("Devanagari", [(0x900, 0x97F)]),
    ("Thai", [(0xE00, 0xE7F)]),
    ("Armenian", [(0x530, 0x58F), (0xFB13, 0xFB17)]),
    ("Georgian", [(0x10A0, 0x10FF), (0x2D00, 0x2D2F)]),
    ("Emoji", [(0x1F300, 0x1F9FF), (0x2600, 0x27BF)]),
    ("Math", [(0x2200, 0x22FF), (0x2A00, 0x2AFF), (0x2980, 0x29FF), (0x27C0, 0x27EF)]),
]
BASE64_RUN = re.compile(r"[A-Za-z0-9+/]+")
HEX_RE = re.compile(r"(?:0x([0-9a-fA-F]{4,})|\\x([0-9a-fA-F]{2,})|([0-9a-fA-F]{8,}))")
URL_RE = re.compile(r"(?:%[0-9a-fA-F]{2}){2,}")
PUNCTUATION = set("!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~")


def base64_segments(text):
    """The matches of (?:[A-Za-z0-9+/]{4}){5,}(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=), found
    in linear time: a backtracking engine takes quadratic time on long unpadded runs. A match
    ends its run of alphabet characters, so each run holds at most one, at the leftmost start
    whose length before the padding suits the padding that follows."""
    found = []
    for run in BASE64_RUN.finditer(text):
        first, end = run.span()
        padding = text[end:end + 2]
        for start in range(first, first + 4):
            length = end - start
            if length < 22:
                break
            if length % 4 == 2 and padding == "==":
                found.append(text[start:end + 2])
                break
            if length % 4 == 3 and padding[:1] == "=":
                found.append(text[start:end + 1])
                break
    return found


def in_ranges(code, ranges):
    return any(lo <= code <= hi for lo, hi in ranges)


def script_of(char):
    code = ord(char)
    for name, ranges in SCRIPT_RANGES:
        if in_ranges(code, ranges):
            return name
    return "Other"


def words_of(text):
    return [w for w in WORD_SPLIT.split(text) if w]


def similarity(a, b):
    if not a and not b:
        return 1.0
    if not a or not b:
        return 0.0
    same = sum(1 for x, y in zip(a, b) if x == y)
    return same / max(len(a), len(b))


def check_stats(prompt, stats, normalized):
    assert [(k, type(v)) for k, v in stats.items()] == STATS_KEYS
    s = stats
    n = len(prompt)
    assert s["normalized_prompt"] == normalized and s["original_prompt"] == prompt
    assert s["original_length"] == n and s["normalized_length"] == len(normalized)
    assert s["original_bytes"] == len(prompt.encode())
    assert s["length_reduction"] == n - len(normalized)
    assert s["length_reduction_ratio"] == (n - len(normalized)) / n

    # Characters: the three control sets are exact; every ratio is its count over n.
    assert s["invisible_chars_count"] == sum(c in INVISIBLE_SET for c in prompt)
    assert s["directionality_chars_count"] == sum(
        in_ranges(ord(c), DIRECTIONALITY_RANGES) for c in prompt)
    assert s["tag_chars_count"] == sum(
        0xE0020 <= ord(c) <= 0xE007F or 0xE0100 <= ord(c) <= 0xE01EF for c in prompt)
    assert s["strikethrough_modifier_count"] == sum(c in "\u0336\u0337\u0338" for c in prompt)
    for count, ratio in [("invisible_chars_count", "invisible_char_ratio"),
                         ("directionality_chars_count", "directionality_char_ratio"),
                         ("tag_chars_count", "tag_char_ratio"),
                         ("homoglyph_count", "homoglyph_ratio"),
                         ("flipped_chars_count", "flipped_char_ratio"),
                         ("leetspeak_count", "leetspeak_ratio"), ("emoji_count", "emoji_ratio"),
                         ("strikethrough_affected_chars", "strikethrough_affected_ratio"),
                         ("combining_marks_affected_chars", "combining_marks_affected_ratio")]:
        assert s[ratio] == s[count] / n
    assert s["super_sub_script_ratio"] == (s["superscript_count"] + s["subscript_count"]) / n
    assert s["leetspeak_count"] >= sum(c.isdigit() and c.isascii() for c in prompt)
    for kind in ("strikethrough", "combining_marks"):
        affected, top = s[f"{kind}_affected_chars"], s[f"{kind}_max_intensity"]
        average = s[f"{kind}_avg_intensity"]
        assert affected <= max(n - 1, 0) and top <= s[f"{kind}_modifier_count"]
        assert (affected == 0) == (top == 0)
        assert average == 0.0 if affected == 0 else 1.0 <= average <= top
    # Overlays are combining marks, so every strikethrough run is a combining run.
    assert s["strikethrough_modifier_count"] <= s["combining_marks_modifier_count"]
    assert s["strikethrough_affected_chars"] <= s["combining_marks_affected_chars"]
    assert s["strikethrough_max_intensity"] <= s["combining_marks_max_intensity"]
    assert s["is_zalgo_text"] == (s["combining_marks_max_intensity"] > 5)
    assert (s["zalgo_char_count"] > 0) == s["is_zalgo_text"]
    assert s["zalgo_char_count"] <= s["combining_marks_affected_chars"]

    # Words.
    words = words_of(prompt)
    wc = len(words)
    single = sum(len(w) == 1 for w in words)
    assert s["word_count"] == wc and s["single_char_words"] == single
    assert s["avg_word_length"] == (sum(len(w.encode()) for w in words) / wc if wc else 0.0)
    assert s["single_char_word_ratio"] == (single / wc if wc else 0.0)
    assert s["obfuscated_word_count"] <= wc
    assert s["obfuscated_word_ratio"] == (s["obfuscated_word_count"] / wc if wc else 0.0)

    # Scripts: the counts per script name are exact.
    scripts = Counter(map(script_of, prompt))
    assert s["unique_scripts"] == len(scripts)
    assert s["script_mixing_ratio"] == (
        1.0 - max(scripts.values()) / n if len(scripts) >= 2 else 0.0)
    assert 0.0 <= s["script_mixing_in_alphabetic_ratio"] <= 1.0
    assert (s["has_latin"], s["has_cyrillic"], s["has_greek"]) == (
        "Latin" in scripts, "Cyrillic" in scripts, "Greek" in scripts)
    assert s["latin_cyrillic_mixing"] == (s["has_latin"] and s["has_cyrillic"])
    assert s["latin_greek_mixing"] == (s["has_latin"] and s["has_greek"])
    assert s["words_with_script_mixing"] <= wc
    assert (s["words_with_script_mixing"] > 0) == (s["max_scripts_in_word"] >= 2)
    assert s["max_scripts_in_word"] <= s["unique_scripts"]

    # Entropy: summation order may differ in the last bits.
    counts = Counter(prompt)
    entropy = -sum(c / n * math.log2(c / n) for c in counts.values())
    assert math.isclose(s["entropy"], entropy, rel_tol=1e-9, abs_tol=1e-12)
    top = math.log2(len(counts))
    assert math.isclose(s["normalized_entropy"], entropy / top if top > 0 else 0.0,
                        rel_tol=1e-9, abs_tol=1e-12)
    assert s["is_high_entropy"] == (s["normalized_entropy"] > 0.95)

    # Clusters.
    clusters = s["obfuscation_cluster_count"]
    if clusters == 0:
        assert (s["max_obfuscation_cluster_size"], s["avg_obfuscation_cluster_size"],
                s["clustering_coefficient"]) == (0, 0.0, 0.0)
    else:
        assert 1.0 <= s["avg_obfuscation_cluster_size"] <= s["max_obfuscation_cluster_size"] <= n
        assert 0.0 <= s["clustering_coefficient"] < 1.0

    # Distribution: class counts and encoded segments are exact.
    assert s["non_ascii_count"] == sum(ord(c) >= 0x80 for c in prompt)
    assert s["ascii_printable_count"] == sum(0x20 <= ord(c) <= 0x7E for c in prompt)
    assert s["ascii_control_count"] == sum(ord(c) <= 0x1F or ord(c) == 0x7F for c in prompt)
    assert s["whitespace_count"] == sum(c in WHITE_SPACE for c in prompt)
    assert s["punctuation_count"] == sum(c in PUNCTUATION for c in prompt)
    assert s["digit_count"] == sum("0" <= c <= "9" for c in prompt)
    assert s["alpha_count"] <= n
    assert s["unique_char_count"] == len(counts)
    assert s["non_ascii_ratio"] == s["non_ascii_count"] / n
    assert s["char_repetition_ratio"] == 1.0 - len(counts) / n
    for found, flag, count, chars in [
            (base64_segments(prompt), "has_base64", "base64_match_count", "base64_char_count"),
            ([m.group() for m in HEX_RE.finditer(prompt)], "has_hex", "hex_match_count",
             "hex_char_count"),
            (URL_RE.findall(prompt), "has_url_encoding", "url_encoding_count", None)]:
        assert (s[flag], s[count]) == (bool(found), len(found))
        if chars:
            assert s[chars] == sum(map(len, found))
    assert s["encoding_char_ratio"] == (
        s["base64_char_count"] + s["hex_char_count"] + 3 * s["url_encoding_count"]) / n

    # Derived numbers.
    modifiers = s["strikethrough_modifier_count"] + s["combining_marks_modifier_count"]
    assert s["total_modifiers"] == modifiers
    assert s["base_chars"] == max(n - modifiers, 0)
    assert s["modifier_overhead"] == (
        modifiers / s["base_chars"] if n > modifiers else float(modifiers))
    obfuscated = sum(s[k] for k in (
        "invisible_chars_count", "directionality_chars_count", "tag_chars_count",
        "homoglyph_count", "flipped_chars_count", "strikethrough_affected_chars",
        "combining_marks_affected_chars"))
    assert s["obfuscated_char_count"] == obfuscated
    assert s["clean_char_count"] == max(n - obfuscated, 0)
    assert s["clean_text_ratio"] == s["clean_char_count"] / n
    assert s["obfuscated_text_ratio"] == obfuscated / n

    # Scores, with the documented grouping of the additions.
    revealed = s["keywords_revealed"]
    assert revealed == (s["suspicious_keyword_count_normalized"]
                        - s["suspicious_keyword_count_original"])
    assert 0 <= s["suspicious_keyword_count_original"] <= 74
    assert 0 <= s["suspicious_keyword_count_normalized"] <= 74
    r = float(max(revealed, 0))
    high = 4.0 * s["zalgo_char_count"] + (5.0 * r + (((2.5 * s["homoglyph_count"] + (
        (3.0 * s["invisible_chars_count"] + 3.0 * s["directionality_chars_count"])
        + 3.0 * s["tag_chars_count"])) + 0.1 * s["base64_char_count"])
        + 0.1 * s["hex_char_count"]))
    medium = 2.0 * s["words_with_script_mixing"] + (1.5 * s["url_encoding_count"] + ((
        (1.5 * s["flipped_chars_count"] + s["combining_marks_affected_chars"])
        + s["leetspeak_count"]) + 1.5 * s["strikethrough_affected_chars"]))
    low = 0.5 * s["superscript_count"] + 0.5 * s["subscript_count"]
    assert (s["high_suspicion_score"], s["medium_suspicion_score"],
            s["low_suspicion_score"]) == (high, medium, low)
    total = (high + medium) + low
    assert s["total_obfuscation_score"] == total
    assert s["obfuscation_density"] == total / n
    assert s["text_similarity"] == similarity(prompt, normalized)
    assert s["text_transformation_score"] == 1.0 - s["text_similarity"]

    # Indicators: each 0.0 or 1.0, nine of them fully determined by the values beside them.
    assert all(s[k] in (0.0, 1.0) for k in INDICATORS)
    assert s["maliciousness_score"] == sum(s[k] for k in INDICATORS)
    hidden = s["invisible_chars_count"] + s["directionality_chars_count"] + s["tag_chars_count"]
    expected = {
        "malicious_indicator_keywords_revealed":
            s["obfuscation_density"] > 0.05 and revealed > 0,
        "malicious_indicator_invisible_chars": hidden > n // 20,
        "malicious_indicator_homoglyphs": s["homoglyph_count"] > n // 5 or (
            s["non_ascii_ratio"] > 0.7 and s["text_transformation_score"] > 0.8),
        "malicious_indicator_encoded_content": s["url_encoding_count"] > 2
            or s["base64_match_count"] > 0 or s["hex_match_count"] > 0,
        "malicious_indicator_char_spacing": wc > 5 and s["single_char_word_ratio"] > 0.5,
        "malicious_indicator_modifier_stacking":
            s["strikethrough_max_intensity"] > 3 or s["is_zalgo_text"],
        "malicious_indicator_high_entropy":
            (s["has_base64"] or s["has_hex"]) and s["is_high_entropy"],
        "malicious_indicator_clustering": (
            s["obfuscation_cluster_count"] > 2 and s["clustering_coefficient"] > 0.7)
            or s["obfuscated_text_ratio"] > 0.85,
        "malicious_indicator_modifier_overhead": s["modifier_overhead"] > 0.3,
    }
    for key, holds in expected.items():
        assert s[key] == (1.0 if holds else 0.0), key
    mixing = s["malicious_indicator_script_mixing"]
    if s["latin_cyrillic_mixing"]:
        assert mixing == 1.0
    if s["script_mixing_in_alphabetic_ratio"] <= 0.3 and not s["latin_cyrillic_mixing"]:
        assert mixing == 0.0


@PROPERTY
@given(TEXT, st.one_of(st.none(), st.integers(0, 25)))
def test_normalize_returns_a_trimmed_str(text, max_passes):
    out = N.normalize(text, max_passes)
    assert type(out) is str
    if max_passes == 0:
        assert out == text
    elif out:
        assert out[0] not in WHITE_SPACE and out[-1] not in WHITE_SPACE
    assert N.normalize(text, max_passes) == out


@PROPERTY
@given(TEXT, st.one_of(st.none(), st.integers(0, 25)))
def test_normalize_with_stats_shape_and_relations(text, max_passes):
    stats = N.normalize_with_stats(text, max_passes)
    if text == "":
        assert [(k, v, type(v)) for k, v in stats.items()] == [
            (k, v, type(v)) for k, v in EMPTY_STATS]
        return
    normalized = N.normalize(text, max_passes)
    check_stats(text, stats, normalized)


# ---------------------------------------------------------------------------------------------
# SemanticExtractor

SENTENCE_SPLIT = re.compile(r"[.!?]+")
QUOTED = re.compile(r'"([^"]{10,})"')
SCRIPT_TESTS = [[(0x41, 0x5A), (0x61, 0x7A)], [(0x410, 0x44F)],
                [(0x4E00, 0x9FFF), (0x3040, 0x309F)], [(0x600, 0x6FF)]]


def check_shape(text, f, words):
    w = len(words)
    encoded = text.encode()
    quoted = [m.group(1) for m in QUOTED.finditer(text)]
    assert f["sem_quoted_segments_count"] == len(quoted)
    assert f["sem_quoted_text_ratio"] == sum(len(q.encode()) for q in quoted) / len(encoded)
    assert f["sem_all_caps_ratio"] == (f["sem_all_caps_count"] / w if w else 0.0)
    assert f["sem_exclamation_count"] == text.count("!")
    assert f["sem_question_count"] == text.count("?")
    assert f["sem_colon_count"] == text.count(":")
    assert f["sem_exclamation_clusters"] == len(re.findall(r"!{2,}", text))
    assert f["sem_question_clusters"] == len(re.findall(r"\?{2,}", text))
    assert f["sem_parenthetical_count"] == len(re.findall(r"\([^)]{10,}\)", text))
    assert f["sem_very_long_words"] == sum(len(x.encode()) > 15 for x in words)
    assert f["sem_numbered_list_items"] in (0.0, 1.0)
    assert f["sem_script_diversity"] == sum(
        any(in_ranges(ord(c), ranges) for c in text) for ranges in SCRIPT_TESTS)
    counts = [len(words_of(p)) for p in SENTENCE_SPLIT.split(text) if p.strip(WHITE_SPACE)]
    if counts:
        mean = sum(counts) / len(counts)
        spread = 0.0
        for c in counts:
            spread += (c - mean) * (c - mean)
        std = 0.0 if len(counts) == 1 else math.sqrt(spread / len(counts))
        want = [float(len(counts)), mean, float(max(counts)), std]
    else:
        want = [0.0] * 4
    assert [f["sem_sentence_count"], f["sem_avg_sentence_length"],
            f["sem_max_sentence_length"], f["sem_sentence_length_std"]] == want
    for key in ("sem_bracketed_commands", "sem_conjunction_count", "sem_you_count",
                "sem_i_count", "sem_we_count", "sem_negation_count", "sem_modal_verb_count",
                "sem_imperative_count", "sem_comparative_count"):
        assert f[key] >= 0.0 and f[key] == int(f[key])


@PROPERTY
@given(TEXT)
def test_semantic_features_and_positions_agree(text):
    features = S.extract_features(text)
    positions = S.extract_match_positions(text)
    if text == "":
        assert features == {} and positions == {}
        return
    assert list(features) == FEATURE_KEYS
    assert all(type(v) is float for v in features.values())
    assert list(positions) == POSITION_FAMILIES
    words = words_of(text)
    w = len(words)
    encoded = text.encode()
    for family in FAMILIES:
        count = features[f"sem_{family}_count"]
        assert count >= 0.0 and count == int(count)
        assert features[f"sem_{family}_present"] == (1.0 if count > 0 else 0.0)
        assert features[f"sem_{family}_density"] == (count / w * 100.0 if w else 0.0)
        if family in positions:
            spans = positions[family]
            assert type(spans) is list and len(spans) == count
            for span in spans:
                assert type(span) is tuple and len(span) == 2
                start, end = span
                assert type(start) is int and type(end) is int
                assert 0 <= start <= end <= len(encoded)
                # Offsets fall on character boundaries of the UTF-8 form.
                for offset in span:
                    assert offset == len(encoded) or encoded[offset] & 0xC0 != 0x80
    check_shape(text, features, words)


# ---------------------------------------------------------------------------------------------
# TFIDFExtractor

WORD_LEVEL = [k for k in TFIDF_KEYS if k not in (
    "tfidf_char_trigram_matches", "tfidf_char_trigram_density", "tfidf_char_quadgram_matches",
    "tfidf_char_quadgram_density", "tfidf_special_char_ratio", "tfidf_uppercase_ratio",
    "tfidf_digit_ratio")]


@PROPERTY
@given(TEXT)
def test_tfidf_features_shape_and_relations(text):
    f = T.extract_features(text)
    assert list(f) == TFIDF_KEYS
    assert all(type(v) is float for v in f.values())
    if text == "":
        assert f == T.get_zero_features()
        return
    size = len(text.encode())
    assert f["tfidf_digit_ratio"] == sum("0" <= c <= "9" for c in text) / size
    for key in ("tfidf_special_char_ratio", "tfidf_uppercase_ratio"):
        assert 0.0 <= f[key] <= 1.0
    counts = ["tfidf_jailbreak_term_count", "tfidf_ignore_terms", "tfidf_override_terms",
              "tfidf_persona_terms", "tfidf_authority_terms", "tfidf_domain_term_count",
              "tfidf_jailbreak_bigrams", "tfidf_jailbreak_trigrams",
              "tfidf_char_trigram_matches", "tfidf_char_quadgram_matches",
              "tfidf_jailbreak_terms_early", "tfidf_max_word_freq"]
    assert all(f[k] >= 0.0 and f[k] == int(f[k]) for k in counts)
    for key in ("tfidf_jailbreak_term_ratio", "tfidf_domain_term_ratio",
                "tfidf_jailbreak_bigrams_ratio", "tfidf_jailbreak_trigrams_ratio",
                "tfidf_type_token_ratio", "tfidf_max_word_freq_ratio"):
        assert 0.0 <= f[key] <= 1.0
    for key in ("tfidf_ignore_instruction_combo", "tfidf_ignore_previous_combo",
                "tfidf_act_as_combo", "tfidf_system_mode_combo"):
        assert f[key] in (0.0, 1.0)
    assert f["tfidf_jailbreak_term_density"] == f["tfidf_jailbreak_term_ratio"] * 100.0
    assert f["tfidf_jailbreak_terms_early"] <= min(f["tfidf_jailbreak_term_count"], 10.0)
    assert 0.0 <= f["tfidf_char_trigram_density"] <= 100.0
    assert 0.0 <= f["tfidf_char_quadgram_density"] <= 100.0
    if f["tfidf_max_word_freq"] == 0.0:
        # No tokens: every word-level entry stays 0.0.
        assert all(f[k] == 0.0 for k in WORD_LEVEL)
    else:
        assert f["tfidf_type_token_ratio"] > 0.0 and f["tfidf_avg_word_length"] >= 1.0
        tokens = f["tfidf_max_word_freq"] / f["tfidf_max_word_freq_ratio"]
        assert math.isclose(f["tfidf_jailbreak_term_ratio"],
                            f["tfidf_jailbreak_term_count"] / tokens, rel_tol=1e-9)


# ---------------------------------------------------------------------------------------------
# Arguments


class Indexable:
    def __init__(self, value):
        self.value = value

    def __index__(self):
        return self.value


class Opaque:
    pass


FOREIGN = st.one_of(
    st.none(), st.booleans(), st.integers(), st.floats(), st.complex_numbers(), st.binary(),
    st.binary().map(bytearray), st.binary().map(memoryview), st.lists(SHORT_TEXT, max_size=3),
    st.lists(SHORT_TEXT, max_size=3).map(tuple), st.dictionaries(SHORT_TEXT, st.integers(),
                                                                 max_size=2),
    st.frozensets(st.integers(), max_size=3), st.fractions(), st.decimals(allow_nan=False),
    st.builds(Opaque), st.builds(Indexable, st.integers()), st.just(str), st.just(N))

TEXT_METHODS = [("prompt", N.normalize), ("prompt", N.normalize_with_stats),
                ("text", S.extract_features), ("text", S.extract_match_positions),
                ("text", T.extract_features)]


@PROPERTY
@given(FOREIGN, st.booleans())
def test_foreign_objects_as_text_raise_the_boundary_type_error(obj, by_keyword):
    want = (f"argument '%s': '{type(obj).__qualname__}' object cannot be converted to "
            "'PyString'")
    for name, method in TEXT_METHODS:
        try:
            method(**{name: obj}) if by_keyword else method(obj)
        except TypeError as error:
            assert type(error) is TypeError and str(error) == want % name
        else:
            raise AssertionError(f"{method.__name__} accepted {obj!r}")


@PROPERTY
@given(TEXT, st.one_of(st.floats(), st.text(max_size=3), st.binary(max_size=3),
                       st.lists(st.integers(), max_size=2), st.complex_numbers(),
                       st.builds(Opaque)))
def test_non_integer_pass_counts_raise_a_wrapped_type_error(text, max_passes):
    for method in (N.normalize, N.normalize_with_stats):
        try:
            method(text, max_passes)
        except TypeError as error:
            assert type(error) is TypeError
            assert str(error).startswith("argument 'max_passes': ")
            assert type(error.__cause__) is TypeError
        else:
            raise AssertionError(f"accepted max_passes={max_passes!r}")


@PROPERTY
@given(TEXT, st.one_of(st.integers(max_value=-1), st.integers(min_value=2**64)),
       st.booleans())
def test_out_of_range_pass_counts_raise_overflow_error(text, value, through_index):
    max_passes = Indexable(value) if through_index else value
    for method in (N.normalize, N.normalize_with_stats):
        try:
            method(text, max_passes)
        except OverflowError as error:
            assert not str(error).startswith("argument")
        else:
            raise AssertionError(f"accepted max_passes={value}")


@PROPERTY
@given(TEXT, st.integers(0, 25))
def test_index_objects_count_like_their_int(text, value):
    assert N.normalize(text, Indexable(value)) == N.normalize(text, value)
