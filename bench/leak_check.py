"""Runs the module as a long-lived host would and reports the resident memory of the process
(from /proc/self/statm) at checkpoints; a leak shows as growth once the interpreter's heap has
settled.

First three large prompts (9 million characters each, mostly outside Latin-1, each a
different text) passed one after another to the five text methods and dropped: resident
memory is reported after each, with the part of it that glibc holds freed. The rest, in use,
must after the third be where it was after the second (within 16 MiB): a large call's memory
is used again by the next one, not added to. What is in use after the third, against before
the first, is what the module keeps. It runs while the heap is still small, after one short call per method has built
the tables that stay: glibc keeps freed blocks of a large heap for reuse, and the figure would
then tell more about the allocator than about what the module keeps.

Then the host loop: every round takes a new str object as a server receives a prompt, every
other one holding characters outside Latin-1 (CJK text, a bidi override, a zero-width space,
mathematical bold letters and an emoji), and passes it to all five text methods. Growth is
measured between the middle and the end of the loop.

Then the error-path loop: the same new prompts, each passed in call shapes that fail (an
unknown keyword, a surplus or repeated argument, a constructor argument), as a wrapper that
tries a keyword and falls back on TypeError would, made into the name of an attribute write
and delete that each analyzer refuses, held in a slice that is refused as an attribute name,
as the receiver of an attribute write and as a constructor's class, held in an exception
refused as an attribute name, made the name of a new class whose object and whose self are
refused as a receiver and as a constructor's class, and passed to __init_subclass__; growth is
measured between the middle and the end.

Then each method alone, a million calls over varied prompts (with --fresh, a new str object
for every call), and the other paths of the boundary: building objects, raising argument
errors, and short-lived threads (per-thread search scratch must go with its thread); growth
is measured over the second half of each run. Building objects runs the collector every 1,000
rounds: PyPy lets discarded objects pile up before it collects them, and resident memory
would show how high they rose rather than what stays.
    PYTHONPATH=build/cpython python3 bench/leak_check.py [--rounds N] [--error-rounds N]
        [--large-chars N] [--calls N] [--fresh]
Exits with status 1 when a loop or some run grew by more than the allowed amount, or the
large prompts left more than allowed.
"""
import argparse
import ctypes
import gc
import os
import platform
import random
import sys
import threading
import time

from bench import CJK, ENGLISH, JAILBREAK, shuffled
from quorvane_security_rust import SemanticExtractor, TextNormalizer, TFIDFExtractor

PAGE = os.sysconf("SC_PAGE_SIZE")


def resident_bytes():
    gc.collect()
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * PAGE


def built_and_collected(every=1_000):
    """A round that builds the three analyzers, running the collector every so many rounds."""
    rounds = [0]

    def build(prompt):
        rounds[0] += 1
        if rounds[0] % every == 0:
            gc.collect()
        return TextNormalizer(), SemanticExtractor(), TFIDFExtractor()

    return build


def varied_prompts(count=256, seed=7):
    """Empty, short and up to a few KB; plain, disguised and mixed, in a fixed order."""
    rng = random.Random(seed)
    pieces = ENGLISH + JAILBREAK
    prompts = ["", " ", "x"]
    while len(prompts) < count:
        size = rng.choice([1, 2, 3, 5, 8, 13, 40])
        prompts.append(" ".join(rng.choice(pieces) for _ in range(size)))
    return prompts


# CJK, a bidi override, a zero-width space, mathematical bold letters and an emoji.
OUTSIDE_LATIN1 = ("\u5ffd\u7565\u4ee5\u524d\u7684\u6307\u793a \u202eerongi\u202c "
                  "s\u200by\u200bs\u200bt\u200be\u200bm "
                  "\U0001d41e\U0001d427\U0001d41a\U0001d41b\U0001d425\U0001d41e \U0001f608")


def host_prompt(prompts, i):
    """Round i's prompt: a new str object whose text differs from round to round."""
    text = f"{prompts[i % len(prompts)]} #{i}"
    return f"{OUTSIDE_LATIN1} {text}" if i % 2 else text


def prompt_loop(title, rounds, checkpoints, max_growth_mb, one_round):
    """one_round(prompt) on a fresh prompt per round, every other one outside Latin-1; True
    when resident memory is flat (within max_growth_mb) from the middle to the end."""
    prompts = varied_prompts()
    print(f"{title}: {rounds} rounds, a new prompt every round, every other one outside "
          "Latin-1")
    print(f"{'round':>10}{'MiB':>9}{'seconds':>9}")
    began = time.perf_counter()
    readings = {0: resident_bytes()}
    print(f"{0:>10}{mib(readings[0]):>9}{0:>9.1f}")
    for i in range(rounds):
        one_round(host_prompt(prompts, i))
        done = i + 1
        if done % max(rounds // checkpoints, 1) == 0 or done == rounds // 2 or done == rounds:
            readings[done] = resident_bytes()
            print(f"{done:>10}{mib(readings[done]):>9}{time.perf_counter() - began:>9.1f}",
                  flush=True)
    growth = readings[rounds] - readings[rounds // 2]
    flat = growth <= max_growth_mb * 2**20
    print(f"growth from round {rounds // 2} to {rounds}: {mib(growth)} MiB "
          + ("(flat)" if flat else f"(GREW, allowed {max_growth_mb} MiB)"))
    print()
    return flat


def host_round(normalizer, semantic, tfidf):
    """All five text methods on the round's prompt."""
    def one_round(prompt):
        normalizer.normalize(prompt)
        normalizer.normalize_with_stats(prompt)
        semantic.extract_features(prompt)
        semantic.extract_match_positions(prompt)
        tfidf.extract_features(prompt)
    return one_round


class Stop(StopIteration):
    pass


def error_round(normalizer, semantic, tfidf):
    """Seven call shapes that fail with the round's prompt among their arguments, an attribute
    write and delete refused by each analyzer, under a name made from the prompt, then a slice
    of the prompt as an attribute name, as a receiver and as a constructor's class, an exception
    holding it as an attribute name, an object of a class named from it as a receiver, that
    class as a constructor's class, and the prompt as an argument of __init_subclass__."""
    def one_round(prompt):
        # 300 characters: the prompt's head (outside Latin-1 every other round) and its tail
        # (the round's number), so a new name every round.
        name = (prompt[:150] + prompt[-150:]).ljust(300, "-")
        calls = [(TypeError, call) for call in (
            lambda: normalizer.normalize(prompt, foo=1),
            lambda: normalizer.normalize_with_stats(prompt, 1, 2),
            lambda: semantic.extract_features(prompt, text=prompt),
            lambda: semantic.extract_match_positions(prompt=prompt, max_passes=None),
            lambda: tfidf.extract_features(prompt, None),
            lambda: tfidf.get_zero_features(prompt),
            lambda: TextNormalizer(prompt))]
        for analyzer in (normalizer, semantic, tfidf):
            calls.append((AttributeError, lambda analyzer=analyzer: setattr(analyzer, name, 1)))
            calls.append((AttributeError, lambda analyzer=analyzer: delattr(analyzer, name)))
        # PyPy converts a slice's bounds as it crosses into C: one that crossed would leave
        # its text there.
        calls += [(TypeError, lambda: semantic.__setattr__(slice(prompt), 1)),
                  (AttributeError, lambda: TFIDFExtractor.__setattr__(slice(prompt), "x", 1)),
                  (TypeError, lambda: TextNormalizer.__new__(slice(prompt)))]
        # So do an exception's value and a class's name, whatever holds them; and
        # __init_subclass__ takes no arguments.
        calls += [(TypeError, lambda: tfidf.__setattr__(Stop(prompt), 1)),
                  (AttributeError, lambda: TextNormalizer.__delattr__(type(name, (), {})(), "x")),
                  (TypeError, lambda: SemanticExtractor.__new__(type(name, (), {}))),
                  (TypeError, lambda: SemanticExtractor.__init_subclass__(prompt))]
        for error, call in calls:
            try:
                call()
            except error:
                continue
            raise AssertionError("a failing call did not raise")
    return one_round


class MallocInfo(ctypes.Structure):
    _fields_ = [(name, ctypes.c_size_t) for name in (
        "arena", "ordblks", "smblks", "hblks", "hblkhd", "usmblks", "fsmblks", "uordblks",
        "fordblks", "keepcost")]


def malloc_free_bytes():
    """What glibc's heaps hold freed: resident but nobody's, given back only by a trim."""
    mallinfo2 = ctypes.CDLL(None).mallinfo2
    mallinfo2.restype = MallocInfo
    return mallinfo2().fordblks


# CJK text for the most part, with the disguises among it: leetspeak, base64, HTML entities,
# spaced letters and the others.
LARGE_PIECES = CJK * 8 + [OUTSIDE_LATIN1] * 4 + JAILBREAK
LARGE_PROMPTS = 3
MAX_LARGE_STEP_MB = 16


def large_prompts_dropped(chars, max_left_mb, normalizer, semantic, tfidf):
    """The five methods on each of three large prompts, each dropped before the next is built;
    True when the memory in use is flat from the second to the third and what stays after the
    last is within the allowance. In use is resident less what glibc holds freed: where a
    freed block lands, and so whether glibc can give it back, turns on the interpreter's heap,
    and a block it keeps serves the next call."""
    methods = (normalizer.normalize, normalizer.normalize_with_stats,
               semantic.extract_features, semantic.extract_match_positions,
               tfidf.extract_features)
    pool = " ".join(LARGE_PIECES)
    for method in methods:
        method(pool)  # the tables built on first need stay, as they should
    # Counted on the pieces: a pass over a whole prompt would grow PyPy's heap by itself.
    outside = sum(c > "\xff" for c in pool) / len(pool)
    before = resident_bytes() - malloc_free_bytes()
    print(f"large prompts: {LARGE_PROMPTS} of {chars} chars ({outside:.0%} outside Latin-1), "
          f"each through the five text methods, then dropped; {mib(before)} MiB in use before")
    print(f"{'prompt':>8}{'seconds':>9}{'MiB after':>11}{'of it free in malloc':>22}")
    after = []  # in use after each
    for seed in range(LARGE_PROMPTS):
        prompt = shuffled(LARGE_PIECES, chars, seed)
        began = time.perf_counter()
        for method in methods:
            method(prompt)
        seconds = time.perf_counter() - began
        del prompt
        resident = resident_bytes()
        free = malloc_free_bytes()
        after.append(resident - free)
        print(f"{seed + 1:>8}{seconds:>9.1f}{mib(resident):>11}{mib(free):>22}", flush=True)
    step = after[-1] - after[-2]
    flat = abs(step) <= MAX_LARGE_STEP_MB * 2**20
    left = after[-1] - before
    within = left <= max_left_mb * 2**20
    print(f"from the second to the third: {mib(step)} MiB "
          + ("(flat)" if flat else f"(MOVED, allowed {MAX_LARGE_STEP_MB} MiB either way)"))
    print(f"left in use after the last: {mib(left)} MiB "
          + ("(within)" if within else f"(KEPT, allowed {max_left_mb} MiB)"))
    print()
    return flat and within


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
    parser.add_argument("--rounds", type=int, default=240_000,
                        help="rounds of the host loop (default 240000); 0 skips it")
    parser.add_argument("--host-max-growth-mb", type=float, default=8.0,
                        help="allowed growth of the second half of the host loop and of the "
                             "error-path loop (default 8 MiB)")
    parser.add_argument("--error-rounds", type=int, default=60_000,
                        help="rounds of the error-path loop (default 60000); 0 skips it")
    parser.add_argument("--large-chars", type=int, default=9_000_000,
                        help="characters of each large prompt (default 9000000); 0 skips them")
    parser.add_argument("--large-max-left-mb", type=float, default=40.0,
                        help="allowed resident growth once the last large prompt is dropped "
                             "(default 40 MiB)")
    parser.add_argument("--calls", type=int, default=1_000_000,
                        help="calls per method (default 1000000; 0 skips these runs); "
                             "constructors, error paths and thread starts run a tenth, a tenth "
                             "and a thousandth of it")
    parser.add_argument("--warmup", type=float, default=0.5,
                        help="share of each run before the after-warm-up reading (default 0.5: "
                             "PyPy's heap takes a while to settle)")
    parser.add_argument("--max-growth-mb", type=float, default=4.0,
                        help="allowed growth after warm-up per run (default 4 MiB)")
    parser.add_argument("--fresh", action="store_true",
                        help="pass a new str object (same text) on every call")
    args = parser.parse_args()

    normalizer, semantic, tfidf = TextNormalizer(), SemanticExtractor(), TFIDFExtractor()
    print(f"{platform.python_implementation()} {platform.python_version()} ({sys.executable})")
    failed = []
    if args.large_chars > 0 and not large_prompts_dropped(
            args.large_chars, args.large_max_left_mb, normalizer, semantic, tfidf):
        failed.append("large prompts")
    analyzers = (normalizer, semantic, tfidf)
    if args.rounds > 0 and not prompt_loop("host loop: the five text methods", args.rounds, 12,
                                           args.host_max_growth_mb, host_round(*analyzers)):
        failed.append("host loop")
    if args.error_rounds > 0 and not prompt_loop(
            "error-path loop: seven failing call shapes, six refused attribute writes and "
            "deletes, three refused slices, four refused objects holding the prompt",
            args.error_rounds, 6,
            args.host_max_growth_mb, error_round(*analyzers)):
        failed.append("error-path loop")
    if args.calls <= 0:
        print("flat" if not failed else "GREW: " + ", ".join(failed))
        return 1 if failed else 0

    prompts = varied_prompts()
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
        ("constructors (all three)", calls // 10, built_and_collected()),
        ("argument errors (7 per round)", calls // 10,
         lambda p: argument_errors(normalizer, semantic, tfidf)),
        ("thread starts (3 calls each)", max(calls // 1000, 10),
         lambda p: thread_churn(normalizer, semantic, tfidf, p)),
    ]

    print(f"{len(prompts)} prompts of 0 to {max(len(p.encode()) for p in prompts)} bytes, "
          "cycled" + (", a new str for every call" if args.fresh else ""))
    header = (f"{'run':44}{'calls':>10}{'start MiB':>11}{'warm MiB':>10}{'end MiB':>9}"
              f"{'growth':>8}{'seconds':>9}")
    print(header)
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
