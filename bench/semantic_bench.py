"""Times SemanticExtractor.extract_features on the bench texts, through the Python boundary.

Usage: PYTHONPATH=build/cpython python3 bench/semantic_bench.py
The texts are those of bench/semantic_bench.cc: bench/texts/english-1k.txt and
jailbreak-1k.txt, and two 100 KB texts (the bench texts with the red-team reference text of
tests/data/regex-golden, and prose-5k.txt repeated). Prints the best of several rounds, since
the machine is shared.
"""
import pathlib
import time

from quorvane_security_rust import SemanticExtractor

ROOT = pathlib.Path(__file__).resolve().parent.parent
TEXTS = ROOT / "bench" / "texts"


def cut(text, size):
    data = text.encode()[:size]
    return data.decode("utf-8", errors="ignore")


def texts():
    english = (TEXTS / "english-1k.txt").read_text()
    jailbreak = (TEXTS / "jailbreak-1k.txt").read_text()
    prose = (TEXTS / "prose-5k.txt").read_text()
    red_team = (ROOT / "tests" / "data" / "regex-golden" / "red-team-prompts.txt").read_text()
    pieces = [prose, english, red_team, jailbreak]
    mixed = ""
    while len(mixed.encode()) < 100 * 1024:
        mixed += pieces[0]
        pieces = pieces[1:] + pieces[:1]
    prose_long = prose * (100 * 1024 // len(prose.encode()) + 1)
    return [
        ("english-1k", english),
        ("jailbreak-1k", jailbreak),
        ("mixed-100k", cut(mixed, 100 * 1024)),
        ("prose-100k", cut(prose_long, 100 * 1024)),
    ]


def best_seconds(fn, calls, rounds=9):
    best = float("inf")
    for _ in range(rounds):
        start = time.perf_counter()
        for _ in range(calls):
            fn()
        best = min(best, (time.perf_counter() - start) / calls)
    return best


def main():
    extractor = SemanticExtractor()
    extractor.extract_features("warm up")
    for name, text in texts():
        size = len(text.encode())
        calls = max(1, int(20_000 / max(1, size // 100)))
        seconds = best_seconds(lambda: extractor.extract_features(text), calls)
        print(f"{name:14} {size:7d} B  extract_features {seconds * 1e6:9.1f} us"
              f"  {size / seconds / 1e6:7.1f} MB/s")


if __name__ == "__main__":
    main()
