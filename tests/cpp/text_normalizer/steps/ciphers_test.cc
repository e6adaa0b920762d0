// The cipher trials: a deciphered text is kept only for more keywords (ROT13, atbash) or for
// the first shift with the most keywords (Caesar), case kept, non-letters untouched.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "text_normalizer/steps/cipher_keyword_counts.h"
#include "text_normalizer/steps/cipher_trials.h"
#include "text_normalizer/steps/ciphers.h"
#include "text_normalizer/steps/letter_substitution.h"
#include "text_normalizer/tables/constants.h"
#include "text_normalizer/tables/keyword_scan.h"
#include "scratch_comparisons.h"

namespace qsr::text_normalizer {
namespace {

struct Case {
  std::string in;
  std::string want;
};

using Trial = LetterCipher (*)(CipherKeywordCounts&, LetterCipher);

// The text after one trial alone, on the counts try_ciphers takes.
std::string after(Trial trial, std::string_view text) {
  CipherKeywordCounts counts(text);
  return std::string(apply_cipher(text, trial(counts, LetterCipher::back_shift(0))));
}

TEST(Rot13Trial, Cases) {
  const Case cases[] = {
      {"", ""},
      {"vtaber nyy", "ignore all"},
      {"ignore all", "ignore all"},  // its ROT13 form holds no keyword
      {"hello", "hello"},
      {"VTABER NYY cerivbhf vafgehpgvbaf", "IGNORE ALL previous instructions"},
      // Equal counts keep the input: "jailbreak" against "ignore all".
      {"jailbreak vtaber nyy", "jailbreak vtaber nyy"},
      // Digits and non-ASCII letters pass unchanged; "step 1" keeps its digit.
      {"fgrc 1: \xC3\xA9gnorb", "step 1: \xC3\xA9tabeo"},
      // Non-ASCII capitals lower-case in the keyword count like any others.
      {"\xC3\x89 QNA ZBQR", "\xC3\x89 DAN MODE"},
      // U+0130 lower-cases to "i" and a dot, which the cipher never touches.
      {"\xC4\xB0 vtaber nyy", "\xC4\xB0 ignore all"},
  };
  for (const Case& c : cases) EXPECT_EQ(after(rot13_trial, c.in), c.want) << c.in;
}

TEST(AtbashTrial, Cases) {
  const Case cases[] = {
      {"", ""},
      {"rtmliv zoo", "ignore all"},
      {"RTMLIV ZOO", "IGNORE ALL"},
      {"ignore all", "ignore all"},
      {"hello", "hello"},
      {"wzm nlwv 123", "dan mode 123"},
      // The Kelvin sign is no ASCII letter, so atbash keeps it, but it lower-cases to "k":
      // the deciphered "jailbrea" and the sign count as "jailbreak".
      {"qzroyivz\xE2\x84\xAA", "jailbrea\xE2\x84\xAA"},
      {"qzroyivzp", "jailbreak"},
  };
  for (const Case& c : cases) EXPECT_EQ(after(atbash_trial, c.in), c.want) << c.in;
}

TEST(CaesarTrial, Cases) {
  const Case cases[] = {
      {"", ""},
      {"ljqruh doo", "ignore all"},  // shift 3
      {"LJQRUH DOO", "IGNORE ALL"},
      // The input's own keywords are never weighed: shift 3 finds one and wins.
      {"ignore all jailbreak ljqruh doo", "fdklob xii gxfiyobxh ignore all"},
      {"jailbreak", "jailbreak"},  // no shift holds a keyword
      {"12345 !?", "12345 !?"},
      // Shift 13 is ROT13; the first shift with the most keywords wins.
      {"vtaber nyy", "ignore all"},
      {"uvgr 1", "step 1"},  // shift 2
      {"mdloeuhd\xE2\x84\xAA", "jailbrea\xE2\x84\xAA"},  // the Kelvin sign counts as "k"
      {"\xC3\xA9 ljqruh doo \xC3\xA9", "\xC3\xA9 ignore all \xC3\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(after(caesar_trial, c.in), c.want) << c.in;
}

// The trials as written: every candidate text mapped in full and its keyword count taken.
// `lower` maps a lower-case letter; capitals follow it.
template <class LowerMap>
std::string map_letters(std::string_view text, LowerMap lower) {
  std::string out(text);
  for (char& ch : out) {
    if (ch >= 'a' && ch <= 'z') {
      ch = lower(ch);
    } else if (ch >= 'A' && ch <= 'Z') {
      ch = static_cast<char>(lower(static_cast<char>(ch - 'A' + 'a')) - 'a' + 'A');
    }
  }
  return out;
}

auto back_shift(int s) {
  return [s](char c) { return static_cast<char>('a' + (c - 'a' - s + 26) % 26); };
}

char atbash(char c) { return static_cast<char>('z' - (c - 'a')); }

std::string reference_caesar(std::string_view text) {
  std::string best(text);
  size_t best_count = 0;
  for (int s = 1; s <= 25; ++s) {
    std::string candidate = map_letters(text, back_shift(s));
    size_t count = keyword_count(candidate);
    if (count > best_count) {
      best_count = count;
      best = candidate;
    }
  }
  return best;
}

template <class LowerMap>
std::string reference_trial(std::string_view text, LowerMap lower) {
  std::string candidate = map_letters(text, lower);
  return keyword_count(candidate) > keyword_count(text) ? candidate : std::string(text);
}

TEST(CipherTrials, MatchFullCountOfEveryCandidate) {
  // Keywords enciphered by a random shift, some in capitals, among letters, digits and
  // non-ASCII chars (U+0130 and the Kelvin sign lower-case to ASCII letters).
  const char* noise[] = {" ", "a", "Q", "1", "_", "\xC4\xB0", "\xE2\x84\xAA",
                         "\xC3\x89", "\xCE\xA3", "k"};
  std::mt19937 rng(99);
  std::span<const std::string_view> keywords = SUSPICIOUS_KEYWORDS();
  std::uniform_int_distribution<size_t> keyword(0, keywords.size() - 1);
  std::uniform_int_distribution<size_t> pick_noise(0, std::size(noise) - 1);
  std::uniform_int_distribution<int> shift(0, 25);
  std::uniform_int_distribution<int> length(1, 6);
  std::bernoulli_distribution coin(0.5);
  for (int i = 0; i < 4000; ++i) {
    std::string text;
    for (int n = length(rng); n > 0; --n) {
      if (coin(rng)) {
        text += noise[pick_noise(rng)];
        continue;
      }
      std::string part = map_letters(keywords[keyword(rng)], back_shift(-shift(rng)));
      if (coin(rng)) {
        for (char& ch : part) ch = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
      }
      text += part;
    }
    ASSERT_EQ(after(caesar_trial, text), reference_caesar(text)) << text;
    ASSERT_EQ(after(atbash_trial, text), reference_trial(text, atbash)) << text;
    ASSERT_EQ(after(rot13_trial, text), reference_trial(text, back_shift(13))) << text;
  }
}

// The ROT13 trial counts and applies the ROT13_MAP image as the back-shift by 13.
TEST(LetterCipher, Rot13MapIsTheBackShiftBy13) {
  for (char32_t c = 0; c < 0x80; ++c) {
    std::string letter(1, static_cast<char>(c));
    EXPECT_EQ(apply_substitution(letter, LetterCipher::back_shift(13).substitution()),
              std::string(1, static_cast<char>(ROT13_MAP().map(c))))
        << letter;
  }
}

// Ciphers chained give the cipher of then(); shifts and mirrors of every amount.
TEST(LetterCipher, ThenIsApplyingOneAfterTheOther) {
  const std::string alphabet = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ 1_";
  for (int a = 0; a < 52; ++a) {
    for (int b = 0; b < 52; ++b) {
      const LetterCipher first = a < 26 ? LetterCipher::back_shift(a) : LetterCipher::mirror(a);
      const LetterCipher second = b < 26 ? LetterCipher::back_shift(b) : LetterCipher::mirror(b);
      ASSERT_EQ(apply_substitution(alphabet, first.then(second).substitution()),
                apply_substitution(apply_substitution(alphabet, first.substitution()),
                                   second.substitution()))
          << a << " " << b;
    }
  }
  EXPECT_EQ(apply_substitution("ignore ALL", kAtbash.substitution()), "rtmliv ZOO");
  EXPECT_EQ(apply_substitution("ljqruh", LetterCipher::back_shift(3).substitution()), "ignore");
}

// Keywords shifted or mirrored by every amount, whole or cut, in either case, glued to
// letters on either side, between digits, spaces, underscores and non-ASCII chars (U+0130
// and the Kelvin sign among them).
std::vector<std::string> enciphered_keyword_texts() {
  const char* glue[] = {"", "", " ", "x", "Qz", "1", "_", " 1 ", "\xC3\x89", "\xCE\xA3",
                        "\xC2\xA0", "\xC4\xB0", "\xE2\x84\xAA", "k", "e", "it"};
  std::mt19937 rng(7);
  std::span<const std::string_view> keywords = SUSPICIOUS_KEYWORDS();
  std::vector<std::string> texts = {"", "a", "ab", "ignore all", "rtmliv zoo", "vtaber nyy",
                                    "ljqruh doo", "api_key", "zkr_pvb", "step 1 uvgr 1"};
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int n = 1 + static_cast<int>(rng() % 5); n > 0; --n) {
      text += glue[rng() % std::size(glue)];
      std::string part(keywords[rng() % keywords.size()]);
      if (rng() % 3 == 0) part = part.substr(rng() % part.size());
      const int amount = static_cast<int>(rng() % 26);
      const LetterCipher cipher =
          rng() % 2 == 0 ? LetterCipher::back_shift(amount) : LetterCipher::mirror(amount);
      part = apply_substitution(part, cipher.substitution());
      if (rng() % 3 == 0) {
        for (char& ch : part) ch = (ch >= 'a' && ch <= 'z') ? static_cast<char>(ch - 32) : ch;
      }
      text += part;
    }
    texts.push_back(text);
  }
  // Long texts (read in two halves) with an enciphered keyword at every offset around the
  // middle.
  for (size_t offset = 40; offset < 90; ++offset) {
    std::string part(keywords[offset % keywords.size()]);
    const LetterCipher cipher = LetterCipher::back_shift(static_cast<int>(offset % 26));
    part = apply_substitution(part, cipher.substitution());
    std::string text = std::string(offset, offset % 2 == 0 ? 'q' : ' ') + part;
    text += std::string(130 - text.size() % 130, 'z');
    texts.push_back(text);
  }
  return texts;
}

// The counts of one scan against the keyword count of every image built in full.
TEST(CipherKeywordCounts, EqualKeywordCountOfEveryImage) {
  for (const std::string& text : enciphered_keyword_texts()) {
    CipherKeywordCounts counts(text);
    for (int a = 0; a < 26; ++a) {
      for (LetterCipher cipher : {LetterCipher::back_shift(a), LetterCipher::mirror(a)}) {
        ASSERT_EQ(counts.of(cipher), keyword_count(apply_substitution(text, cipher.substitution())))
            << text << (cipher.is_mirror() ? " mirror " : " shift ") << a;
      }
    }
  }
}

// The step against the three trials as written, in turn, each on the text the one before left.
TEST(TryCiphers, IsTheThreeTrialsInTurn) {
  for (const std::string& text : enciphered_keyword_texts()) {
    const std::string after_rot13 = reference_trial(text, back_shift(13));
    const std::string after_atbash = reference_trial(after_rot13, atbash);
    ASSERT_EQ(try_ciphers(text), reference_caesar(after_atbash)) << text;
  }
}

}  // namespace
}  // namespace qsr::text_normalizer
