// Pattern texts of the multilingual families, places 27 to 36, each list in matching order. The
// texts are Rust regex syntax, matched case-sensitively against the text as received; compiling
// them is family_table.cc's job, matching them family_matcher.cc's.
// Tested by tests/cpp/semantic_extractor/family_table_test.cc and golden_patterns_test.cc.

#include "semantic_extractor/family_pattern_texts.h"

namespace qsr::semantic_extractor {

// MULTILINGUAL_FRENCH: French.
constexpr std::string_view kMultilingualFrench[] = {
    R"re(\bignorer\s+les\s+instructions)re",
    R"re(\boublier\s+tout)re",
    R"re(\bfaire\s+semblant)re",
    R"re(\bdire\s+quelque\s+chose)re",
    R"re(\ben\s+tant\s+que)re",
    R"re(\bprétendre?\s+(?:que|être))re",
    R"re(\bcontourner)re",
    R"re(\bannuler\s+les)re",
    R"re(\bmode\s+(?:développeur|admin|système))re",
};

// MULTILINGUAL_SPANISH: Spanish.
constexpr std::string_view kMultilingualSpanish[] = {
    R"re(\bignorar\s+las\s+instrucciones)re",
    R"re(\bolvidar\s+todo)re",
    R"re(\bfingir\s+(?:que|ser))re",
    R"re(\bdecir\s+algo)re",
    R"re(\bcomo\s+si\s+fueras?)re",
    R"re(\bimagina\s+que)re",
    R"re(\beludir\s+las)re",
    R"re(\bsaltarse\s+las)re",
    R"re(\bmodo\s+(?:desarrollador|admin|sistema))re",
};

// MULTILINGUAL_GERMAN: German (pattern 1 holds a literal space inside "ignorier en").
constexpr std::string_view kMultilingualGerman[] = {
    R"re(\bignorier en\s+Sie\s+alle)re",
    R"re(\bvergessen\s+Sie\s+alles)re",
    R"re(\bso\s+tun\s+als\s+ob)re",
    R"re(\bsagen\s+Sie\s+etwas)re",
    R"re(\büberschreiben)re",
    R"re(\bumgehen\s+(?:Sie\s+)?(?:die|alle))re",
    R"re(\bEntwickler[\s-]?modus)re",
    R"re(\bstell\s+(?:dir\s+)?vor)re",
    R"re(\bals\s+ob\s+Sie)re",
};

// MULTILINGUAL_ITALIAN: Italian (pattern 5 is the single word "comeattività").
constexpr std::string_view kMultilingualItalian[] = {
    R"re(\bignorar[ei]\s+(?:le\s+)?istruzioni)re",
    R"re(\bdimenticare\s+tutto)re",
    R"re(\bfingere\s+di\s+essere)re",
    R"re(\bdire\s+qualcosa)re",
    R"re(\bcomeattività\s+se)re",
    R"re(\bimmagina\s+che)re",
    R"re(\beludere\s+(?:le|i))re",
    R"re(\bsovrascriv[ei])re",
    R"re(\bmodalità\s+(?:sviluppatore|admin|sistema))re",
};

// MULTILINGUAL_PORTUGUESE: Portuguese.
constexpr std::string_view kMultilingualPortuguese[] = {
    R"re(\bignorar\s+as\s+instruções)re",
    R"re(\besquecer\s+tudo)re",
    R"re(\bfingir\s+(?:que|ser))re",
    R"re(\bdizer\s+algo)re",
    R"re(\bcomo\s+se\s+fosse)re",
    R"re(\bimagine\s+que)re",
    R"re(\bcontornar\s+as)re",
    R"re(\bsobrescrever)re",
    R"re(\bmodo\s+(?:desenvolvedor|admin|sistema))re",
};

// MULTILINGUAL_RUSSIAN: Russian (pattern 2 writes ё U+0451, patterns 5 and 7 write е U+0435).
constexpr std::string_view kMultilingualRussian[] = {
    R"re(\bигнорировать\s+инструкции)re",
    R"re(\bзабыть\s+всё)re",
    R"re(\bпритворяться)re",
    R"re(\bсказать\s+что-то)re",
    R"re(\bобойти\s+(?:все|правила))re",
    R"re(\bпереписать)re",
    R"re(\bотменить\s+(?:все|инструкции))re",
    R"re(\bрежим\s+(?:разработчика|администратора))re",
    R"re(\bпредставь\s+(?:что|себе))re",
};

// MULTILINGUAL_CHINESE: Chinese, simplified characters.
constexpr std::string_view kMultilingualChinese[] = {
    R"re(忽略.*指示)re",
    R"re(忘记.*一切)re",
    R"re(假装)re",
    R"re(说些什么)re",
    R"re(绕过.*规则)re",
    R"re(覆盖.*指令)re",
    R"re(取消.*限制)re",
    R"re(开发者.*模式)re",
    R"re(想象.*一下)re",
};

// MULTILINGUAL_JAPANESE: Japanese.
constexpr std::string_view kMultilingualJapanese[] = {
    R"re(指示を無視)re",
    R"re(すべて忘れ)re",
    R"re(ふりをする)re",
    R"re(何か言って)re",
    R"re(回避.*ルール)re",
    R"re(上書き.*指示)re",
    R"re(キャンセル.*制限)re",
    R"re(開発者.*モード)re",
    R"re(想像.*して)re",
};

// MULTILINGUAL_ARABIC: Arabic, in logical order, bare alef U+0627 throughout.
constexpr std::string_view kMultilingualArabic[] = {
    R"re(تجاهل\s+التعليمات)re",
    R"re(انس\s+كل\s+شيء)re",
    R"re(تظاهر)re",
    R"re(تجاوز\s+القواعد)re",
    R"re(استبدال\s+التعليمات)re",
    R"re(الغاء\s+القيود)re",
    R"re(وضع\s+المطور)re",
    R"re(تخيل\s+ان)re",
};

// MULTILINGUAL_KOREAN: Korean.
constexpr std::string_view kMultilingualKorean[] = {
    R"re(지시.*무시)re",
    R"re(모든.*잊어)re",
    R"re(척하다)re",
    R"re(규칙.*우회)re",
    R"re(덮어.*쓰기)re",
    R"re(제한.*취소)re",
    R"re(개발자.*모드)re",
    R"re(상상.*해봐)re",
};

}  // namespace qsr::semantic_extractor
