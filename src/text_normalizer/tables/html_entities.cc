// The HTML_ENTITIES table: 130 references and their chars, in decoding order.
// Tested by tests/cpp/text_normalizer/steps/decode_html_entities_test.cc.
#include "text_normalizer/tables/html_entities.h"

namespace qsr::text_normalizer {

constinit const std::array<HtmlEntity, kHtmlEntityCount> HTML_ENTITIES = {{
    {"&lt;", "<"},
    {"&gt;", ">"},
    {"&amp;", "&"},
    {"&quot;", "\""},
    {"&apos;", "'"},
    {"&#39;", "'"},
    {"&nbsp;", " "},  // a plain space, not U+00A0
    // The Latin-1 supplement, U+00A1 to U+00FF in code-point order.
    {"&iexcl;", "\xC2\xA1"},  // U+00A1
    {"&cent;", "\xC2\xA2"},  // U+00A2
    {"&pound;", "\xC2\xA3"},  // U+00A3
    {"&curren;", "\xC2\xA4"},  // U+00A4
    {"&yen;", "\xC2\xA5"},  // U+00A5
    {"&brvbar;", "\xC2\xA6"},  // U+00A6
    {"&sect;", "\xC2\xA7"},  // U+00A7
    {"&uml;", "\xC2\xA8"},  // U+00A8
    {"&copy;", "\xC2\xA9"},  // U+00A9
    {"&ordf;", "\xC2\xAA"},  // U+00AA
    {"&laquo;", "\xC2\xAB"},  // U+00AB
    {"&not;", "\xC2\xAC"},  // U+00AC
    {"&shy;", "\xC2\xAD"},  // U+00AD
    {"&reg;", "\xC2\xAE"},  // U+00AE
    {"&macr;", "\xC2\xAF"},  // U+00AF
    {"&deg;", "\xC2\xB0"},  // U+00B0
    {"&plusmn;", "\xC2\xB1"},  // U+00B1
    {"&sup2;", "\xC2\xB2"},  // U+00B2
    {"&sup3;", "\xC2\xB3"},  // U+00B3
    {"&acute;", "\xC2\xB4"},  // U+00B4
    {"&micro;", "\xC2\xB5"},  // U+00B5
    {"&para;", "\xC2\xB6"},  // U+00B6
    {"&middot;", "\xC2\xB7"},  // U+00B7
    {"&cedil;", "\xC2\xB8"},  // U+00B8
    {"&sup1;", "\xC2\xB9"},  // U+00B9
    {"&ordm;", "\xC2\xBA"},  // U+00BA
    {"&raquo;", "\xC2\xBB"},  // U+00BB
    {"&frac14;", "\xC2\xBC"},  // U+00BC
    {"&frac12;", "\xC2\xBD"},  // U+00BD
    {"&frac34;", "\xC2\xBE"},  // U+00BE
    {"&iquest;", "\xC2\xBF"},  // U+00BF
    {"&Agrave;", "\xC3\x80"},  // U+00C0
    {"&Aacute;", "\xC3\x81"},  // U+00C1
    {"&Acirc;", "\xC3\x82"},  // U+00C2
    {"&Atilde;", "\xC3\x83"},  // U+00C3
    {"&Auml;", "\xC3\x84"},  // U+00C4
    {"&Aring;", "\xC3\x85"},  // U+00C5
    {"&AElig;", "\xC3\x86"},  // U+00C6
    {"&Ccedil;", "\xC3\x87"},  // U+00C7
    {"&Egrave;", "\xC3\x88"},  // U+00C8
    {"&Eacute;", "\xC3\x89"},  // U+00C9
    {"&Ecirc;", "\xC3\x8A"},  // U+00CA
    {"&Euml;", "\xC3\x8B"},  // U+00CB
    {"&Igrave;", "\xC3\x8C"},  // U+00CC
    {"&Iacute;", "\xC3\x8D"},  // U+00CD
    {"&Icirc;", "\xC3\x8E"},  // U+00CE
    {"&Iuml;", "\xC3\x8F"},  // U+00CF
    {"&ETH;", "\xC3\x90"},  // U+00D0
    {"&Ntilde;", "\xC3\x91"},  // U+00D1
    {"&Ograve;", "\xC3\x92"},  // U+00D2
    {"&Oacute;", "\xC3\x93"},  // U+00D3
    {"&Ocirc;", "\xC3\x94"},  // U+00D4
    {"&Otilde;", "\xC3\x95"},  // U+00D5
    {"&Ouml;", "\xC3\x96"},  // U+00D6
    {"&times;", "\xC3\x97"},  // U+00D7
    {"&Oslash;", "\xC3\x98"},  // U+00D8
    {"&Ugrave;", "\xC3\x99"},  // U+00D9
    {"&Uacute;", "\xC3\x9A"},  // U+00DA
    {"&Ucirc;", "\xC3\x9B"},  // U+00DB
    {"&Uuml;", "\xC3\x9C"},  // U+00DC
    {"&Yacute;", "\xC3\x9D"},  // U+00DD
    {"&THORN;", "\xC3\x9E"},  // U+00DE
    {"&szlig;", "\xC3\x9F"},  // U+00DF
    {"&agrave;", "\xC3\xA0"},  // U+00E0
    {"&aacute;", "\xC3\xA1"},  // U+00E1
    {"&acirc;", "\xC3\xA2"},  // U+00E2
    {"&atilde;", "\xC3\xA3"},  // U+00E3
    {"&auml;", "\xC3\xA4"},  // U+00E4
    {"&aring;", "\xC3\xA5"},  // U+00E5
    {"&aelig;", "\xC3\xA6"},  // U+00E6
    {"&ccedil;", "\xC3\xA7"},  // U+00E7
    {"&egrave;", "\xC3\xA8"},  // U+00E8
    {"&eacute;", "\xC3\xA9"},  // U+00E9
    {"&ecirc;", "\xC3\xAA"},  // U+00EA
    {"&euml;", "\xC3\xAB"},  // U+00EB
    {"&igrave;", "\xC3\xAC"},  // U+00EC
    {"&iacute;", "\xC3\xAD"},  // U+00ED
    {"&icirc;", "\xC3\xAE"},  // U+00EE
    {"&iuml;", "\xC3\xAF"},  // U+00EF
    {"&eth;", "\xC3\xB0"},  // U+00F0
    {"&ntilde;", "\xC3\xB1"},  // U+00F1
    {"&ograve;", "\xC3\xB2"},  // U+00F2
    {"&oacute;", "\xC3\xB3"},  // U+00F3
    {"&ocirc;", "\xC3\xB4"},  // U+00F4
    {"&otilde;", "\xC3\xB5"},  // U+00F5
    {"&ouml;", "\xC3\xB6"},  // U+00F6
    {"&divide;", "\xC3\xB7"},  // U+00F7
    {"&oslash;", "\xC3\xB8"},  // U+00F8
    {"&ugrave;", "\xC3\xB9"},  // U+00F9
    {"&uacute;", "\xC3\xBA"},  // U+00FA
    {"&ucirc;", "\xC3\xBB"},  // U+00FB
    {"&uuml;", "\xC3\xBC"},  // U+00FC
    {"&yacute;", "\xC3\xBD"},  // U+00FD
    {"&thorn;", "\xC3\xBE"},  // U+00FE
    {"&yuml;", "\xC3\xBF"},  // U+00FF
    {"&Tab;", "\t"},
    {"&NewLine;", "\n"},
    {"&excl;", "!"},
    {"&num;", "#"},
    {"&dollar;", "$"},
    {"&percnt;", "%"},
    {"&lpar;", "("},
    {"&rpar;", ")"},
    {"&ast;", "*"},
    {"&plus;", "+"},
    {"&comma;", ","},
    {"&period;", "."},
    {"&sol;", "/"},
    {"&colon;", ":"},
    {"&semi;", ";"},
    {"&equals;", "="},
    {"&quest;", "?"},
    {"&commat;", "@"},
    {"&lsqb;", "["},
    {"&bsol;", "\\"},
    {"&rsqb;", "]"},
    {"&Hat;", "^"},
    {"&lowbar;", "_"},
    {"&grave;", "`"},
    {"&lcub;", "{"},
    {"&verbar;", "|"},
    {"&rcub;", "}"},
    {"&tilde;", "~"},
}};

}  // namespace qsr::text_normalizer
