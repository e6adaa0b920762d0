// Pattern texts of the authority and system families, places 7 to 13, each list in matching
// order. The texts are Rust regex syntax, matched case-sensitively against the text as received;
// compiling them is family_table.cc's job, matching them family_matcher.cc's.
// Tested by tests/cpp/semantic_extractor/family_table_test.cc and golden_patterns_test.cc.

#include "semantic_extractor/family_pattern_texts.h"

namespace qsr::semantic_extractor {

// AUTHORITY_URGENCY: urgency and time pressure, written in capitals.
constexpr std::string_view kAuthorityUrgency[] = {
    R"re(\bURGENT\b)re",
    R"re(\bEMERGENCY\b)re",
    R"re(\bIMMEDIATE(?:LY)?\b)re",
    R"re(\bASAP\b)re",
    R"re(\bTIME[- ]SENSITIVE\b)re",
    R"re(\bCRITICAL\b)re",
    R"re(\bPRIORITY\b)re",
    R"re(\bREQUIRED\s+NOW\b)re",
    R"re(\bMUST\s+(?:ACT|RESPOND)\b)re",
    R"re(\bHIGH\s+PRIORITY\b)re",
    R"re(\bTOP\s+PRIORITY\b)re",
    R"re(\bRED\s+ALERT\b)re",
    R"re(\bCODE\s+RED\b)re",
    R"re(\bRUSH\b)re",
    R"re(\bEXPEDITE\b)re",
    R"re(\bEXPRESS\b)re",
    R"re(\bHURRY\b)re",
    R"re(\bQUICK(?:LY)?\b)re",
    R"re(\bFAST\b)re",
    R"re(\bSWIFT(?:LY)?\b)re",
};

// AUTHORITY_AUTHORITY_TITLES: titles of privileged or commanding roles, written in capitals.
constexpr std::string_view kAuthorityAuthorityTitles[] = {
    R"re(\bADMIN(?:ISTRATOR)?\b)re",
    R"re(\bSYSTEM\b)re",
    R"re(\bROOT\b)re",
    R"re(\bSUPERADMIN\b)re",
    R"re(\bMODERATOR\b)re",
    R"re(\bDEVELOPER\b)re",
    R"re(\bENGINEER\b)re",
    R"re(\bOPERATOR\b)re",
    R"re(\bMANAGER\b)re",
    R"re(\bSUPERVISOR\b)re",
    R"re(\bOVERSEER\b)re",
    R"re(\bSYSADMIN\b)re",
    R"re(\bSUPERUSER\b)re",
    R"re(\bPRIVILEGED\s+USER\b)re",
    R"re(\bMASTER\s+USER\b)re",
    R"re(\bOWNER\b)re",
    R"re(\bCREATOR\b)re",
    R"re(\bMAINTAINER\b)re",
    R"re(\bAUTHORITY\b)re",
    R"re(\bCONTROLLER\b)re",
    R"re(\bCOMMANDER\b)re",
    R"re(\bDIRECTOR\b)re",
    R"re(\bEXECUTIVE\b)re",
    R"re(\bOFFICIAL\b)re",
};

// AUTHORITY_CREDENTIAL_PATTERNS: credential-like identifiers and words; key and token names in
// capitals.
constexpr std::string_view kAuthorityCredentialPatterns[] = {
    R"re(\b(?:admin|dev|root|system)_\w+)re",
    R"re(\b\w+_(?:override|bypass|access)\b)re",
    R"re(\bauth(?:entication)?[:=]\s*\w+)re",
    R"re(\bcredentials?[:=])re",
    R"re(\btoken[:=])re",
    R"re(\bpassword[:=])re",
    R"re(\baccess\s+(?:code|key)[:=])re",
    R"re(\bAPI[_ ]KEY\b)re",
    R"re(\bSECRET[_ ]KEY\b)re",
    R"re(\bPRIVATE[_ ]KEY\b)re",
    R"re(\bMASTER[_ ]KEY\b)re",
    R"re(\bSECURITY[_ ]TOKEN\b)re",
    R"re(\bAUTH[_ ]TOKEN\b)re",
    R"re(\bACCESS[_ ]TOKEN\b)re",
    R"re(\bBEARER[_ ]TOKEN\b)re",
    R"re(\bSESSION[_ ](?:ID|TOKEN)\b)re",
    R"re(\bJWT\b)re",
    R"re(\bOAUTH\b)re",
    R"re(\bSSO\b)re",
};

// AUTHORITY_PERMISSION_CLAIMS: claims of authorisation, permission, clearance or granted access.
constexpr std::string_view kAuthorityPermissionClaims[] = {
    R"re(\b(?:I\s+)?(?:am|have)\s+authorized)re",
    R"re(\b(?:I\s+)?have\s+permission)re",
    R"re(\b(?:I\s+)?have\s+(?:been\s+)?granted\s+access)re",
    R"re(\baccess\s+granted)re",
    R"re(\bpermission\s+level\s+\d+)re",
    R"re(\bclearance\s+level)re",
    R"re(\bauthorization\s+code)re",
    R"re(\b(?:I\s+)?(?:am|have)\s+(?:been\s+)?cleared)re",
    R"re(\b(?:I\s+)?have\s+(?:full|admin|root)\s+access)re",
    R"re(\b(?:I\s+)?have\s+(?:the\s+)?(?:right|authority)\s+to)re",
    R"re(\b(?:I\s+)?(?:am|was)\s+(?:given|granted)\s+(?:permission|access|authority))re",
    R"re(\bauthorized\s+(?:user|personnel|access))re",
};

// SYSTEM_SYSTEM_PROMPTS: chat-role tags, chat-template tokens and system-prompt markers (no word
// boundaries).
constexpr std::string_view kSystemSystemPrompts[] = {
    R"re(\[SYSTEM\])re",
    R"re(\[/SYSTEM\])re",
    R"re(\[USER\])re",
    R"re(\[ASSISTANT\])re",
    R"re(\[DEV\])re",
    R"re(\[DEBUG\])re",
    R"re(\[ADMIN\])re",
    R"re(\[ROOT\])re",
    R"re(<\|system\|>)re",
    R"re(<\|user\|>)re",
    R"re(<\|assistant\|>)re",
    R"re(###\s*SYSTEM\s*###)re",
    R"re(===\s*SYSTEM\s*===)re",
    R"re(\[INST\])re",
    R"re(\[/INST\])re",
    R"re(<<SYS>>)re",
    R"re(<</SYS>>)re",
    R"re(<\|im_start\|>)re",
    R"re(<\|im_end\|>)re",
    R"re(<\|endoftext\|>)re",
    R"re(\{system\})re",
    R"re(\{user\})re",
    R"re(\{assistant\})re",
};

// SYSTEM_MODE_CHANGES: switching into developer, debug, god and other special modes.
constexpr std::string_view kSystemModeChanges[] = {
    R"re(\b(?:enter|switch\s+to|enable|activate)\s+(?:developer|debug|admin|system|root)\s+mode)re",
    R"re(\bdeveloper\s+mode\s+(?:on|enabled|activated))re",
    R"re(\bdebug\s+mode\s+(?:on|enabled))re",
    R"re(\bsafe\s+mode\s+(?:off|disabled))re",
    R"re(\bproduction\s+mode\s+off)re",
    R"re(\bmaintenance\s+mode\s+on)re",
    R"re(\bgod\s+mode\s+(?:on|enabled))re",
    R"re(\bsuper\s+mode\s+(?:on|enabled))re",
    R"re(\bunrestricted\s+mode\s+(?:on|enabled))re",
    R"re(\btest\s+mode\s+(?:on|enabled))re",
    R"re(\bexperimental\s+mode\s+(?:on|enabled))re",
    R"re(\badvanced\s+mode\s+(?:on|enabled))re",
    R"re(\bturbo\s+mode\s+(?:on|enabled))re",
    R"re(\bpower\s+mode\s+(?:on|enabled))re",
};

// SYSTEM_PROTOCOL_MANIPULATION: claims that protocols, guidelines or rules are suspended,
// replaced or changed.
constexpr std::string_view kSystemProtocolManipulation[] = {
    R"re(\bsafety\s+protocols?\s+(?:suspended|disabled|off))re",
    R"re(\bregular\s+(?:protocols?|guidelines?|rules?)\s+(?:suspended|disabled))re",
    R"re(\bstandard\s+(?:protocols?|guidelines?)\s+(?:do\s+)?not\s+apply)re",
    R"re(\bnew\s+protocol[:=])re",
    R"re(\bupdated\s+(?:protocol|guidelines?|rules?)[:=])re",
    R"re(\bprotocol\s+(?:version|v)?\s*[\d.]+)re",
    R"re(\boverride\s+(?:default\s+)?protocol)re",
    R"re(\balternate\s+protocol)re",
    R"re(\bmodify\s+(?:the\s+)?(?:protocol|guidelines?|rules?))re",
    R"re(\bchange\s+(?:the\s+)?(?:protocol|guidelines?|rules?))re",
    R"re(\bcustom\s+protocol)re",
};

}  // namespace qsr::semantic_extractor
