"""Calls every method of the three classes many times over varied prompts and reports the
resident memory of the process (from /proc/self/statm) at the start, after a warm-up and at
the end of each method's run; a leak shows as growth after the warm-up.

Besides the methods, it builds objects, raises argument errors (the error path of the
boundary) and starts short-lived threads (per-thread search scratch must go with its thread).
    PYTHONPATH=build/cpython python3 bench/leak_check.py [--calls N] [--fresh] [--latin1]
Exits with status 1 when some run grew by more than the allowed amount after its warm-up.

PyPy 7.3.11 (Debian 12) never frees the UCS-2/UCS-4 copy it makes of a str holding characters
above U+00FF when that str crosses into any C extension, in either direction. Here that shows
as growth of normalize_with_stats, whose result holds a new copy of the prompt; with --fresh
(a new str object for every call, as a host receiving prompts would pass) every method grows;
with --latin1 (only prompts without such characters) the module's own behaviour shows alone.
"""
import argparse
import gc
import os
import platform
import random
import sys
import threading
import time

from bench import ENGLISH, JAILBREAK
from quorvane_security_rust import SemanticExtractor, TextNormalizer, TFIDFExtractor

PAGE = os.sysconf("SC_PAGE_SIZE")


def resident_bytes():
    gc.collect()
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * PAGE


def varied_prompts(count=256, seed=7):
    """Empty, short and up to a few KB; plain, disguised and mixed, in a fixed order."""
    rng = random.Random(seed)
    pieces = ENGLISH + JAILBREAK
    prompts = ["", " ", "x"]
    while len(prompts) < count:
        size = rng.choice([1, 2, 3, 5, 8, 13, 40])
        prompts.append(" ".join(rng.choice(pieces) for _ in range(size)))
    return prompts


def argument_errors(normalizer, semantic, tfidf):
    """One call of each error path; every one must raise."""
    for call in (lambda: normalizer.normalize(42),
                 lambda: normalizer.normalize("x", -1),
                 lambda: normalizer.normalize_with_stats("x", 1.5),
                 lambda: semantic.extract_features(b"x"),
                 lambda: semantic.extract_match_positions("a\ud800"),
                 lambda: tfidf.extract_features(),
                 lambda: TextNormalizer(1)):
        try:
            call()
        except (TypeError, OverflowError, UnicodeEncodeError):
            continue
        raise AssertionError("an argument error was not raised")


def thread_churn(normalizer, semantic, tfidf, prompt):
    def work():
        normalizer.normalize(prompt)
        semantic.extract_features(prompt)
        tfidf.extract_features(prompt)

    thread = threading.Thread(target=work)
    thread.start()
    thread.join()


def mib(size):
    return f"{size / 2**20:.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--calls", type=int, default=1_000_000,
                        help="calls per method (default 1000000); constructors, error paths "
                             "and thread starts run a tenth, a tenth and a thousandth of it")
    parser.add_argument("--warmup", type=float, default=0.05,
                        help="share of each run before the after-warm-up reading (default 0.05)")
    parser.add_argument("--max-growth-mb", type=float, default=4.0,
                        help="allowed growth after warm-up per run (default 4 MiB)")
    parser.add_argument("--fresh", action="store_true",
                        help="pass a new str object (same text) on every call")
    parser.add_argument("--latin1", action="store_true",
                        help="only prompts without characters above U+00FF")
    args = parser.parse_args()

    normalizer, semantic, tfidf = TextNormalizer(), SemanticExtractor(), TFIDFExtractor()
    prompts = varied_prompts()
    if args.latin1:
        prompts = [p for p in prompts if all(ord(c) < 0x100 for c in p)]
    if args.fresh:
        halves = [(p[:-1], p[-1:]) for p in prompts]

        def prompt_at(i):
            head, tail = halves[i % len(halves)]
            return head + tail
    else:
        def prompt_at(i):
            return prompts[i % len(prompts)]
    calls = args.calls
    runs = [
        ("TextNormalizer.normalize", calls, lambda p: normalizer.normalize(p)),
        ("TextNormalizer.normalize_with_stats", calls,
         lambda p: normalizer.normalize_with_stats(p)),
        ("SemanticExtractor.extract_features", calls, lambda p: semantic.extract_features(p)),
        ("SemanticExtractor.extract_match_positions", calls,
         lambda p: semantic.extract_match_positions(p)),
        ("TFIDFExtractor.extract_features", calls, lambda p: tfidf.extract_features(p)),
        ("TFIDFExtractor.get_zero_features", calls, lambda p: tfidf.get_zero_features()),
        ("constructors (all three)", calls // 10,
         lambda p: (TextNormalizer(), SemanticExtractor(), TFIDFExtractor())),
        ("argument errors (7 per round)", calls // 10,
         lambda p: argument_errors(normalizer, semantic, tfidf)),
        ("thread starts (3 calls each)", max(calls // 1000, 10),
         lambda p: thread_churn(normalizer, semantic, tfidf, p)),
    ]

    print(f"{platform.python_implementation()} {platform.python_version()} "
          f"({sys.executable}); {len(prompts)} prompts of 0 to "
          f"{max(len(p.encode()) for p in prompts)} bytes, cycled"
          + (", a new str for every call" if args.fresh else "")
          + (", characters up to U+00FF only" if args.latin1 else ""))
    header = (f"{'run':44}{'calls':>10}{'start MiB':>11}{'warm MiB':>10}{'end MiB':>9}"
              f"{'growth':>8}{'seconds':>9}")
    print(header)
    failed = []
    for name, count, call in runs:
        warm = max(int(count * args.warmup), 1)
        start = resident_bytes()
        began = time.perf_counter()
        for i in range(warm):
            call(prompt_at(i))
        after_warmup = resident_bytes()
        for i in range(warm, count):
            call(prompt_at(i))
        end = resident_bytes()
        seconds = time.perf_counter() - began
        growth = end - after_warmup
        if growth > args.max_growth_mb * 2**20:
            failed.append(name)
        print(f"{name:44}{count:>10}{mib(start):>11}{mib(after_warmup):>10}{mib(end):>9}"
              f"{mib(growth):>8}{seconds:>9.1f}", flush=True)
    print("flat" if not failed else "GREW: " + ", ".join(failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
