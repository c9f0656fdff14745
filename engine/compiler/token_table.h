// The language's vocabulary: the 948-record token table (the record index is
// the token code), its keyword hash index and the keyword lookup. Codes 0-877
// are keywords, built-in function names and system memory variables; codes
// 878-947 are the fixed token classes the lexer produces. Used by the lexer,
// the statement and expression compilers and everything that asks whether a
// word is a keyword (settings, help lookups, the editor's keyword lists).
#pragma once
#include <cstdint>

namespace vorn {

struct TokenTableEntry {
  const char16_t* name;  // upper-case keyword, or the display name of a class
  uint16_t attribute;    // bits 0-2 context mask, bit 3 full form, 4-15 number
};

constexpr int kTokenCount = 948;
constexpr int kKeywordCount = 878;
extern const TokenTableEntry TokenTable[kTokenCount];

// Attribute bits.
enum : uint16_t {
  kAttrStatement = 0x1,  // can begin a statement
  kAttrClause = 0x2,     // can stand inside a statement
  kAttrFunction = 0x4,   // names a built-in function; bits 4-15 its number
  kAttrFullForm = 0x8,   // the text is a keyword's full form
  kAttrContextMask = 0x7,
};
inline int TokenNumber(int code) { return (TokenTable[code].attribute >> 4) & 0xFFF; }

// Token codes that code refers to by name.
enum TokenCode : int32_t {
  kTokAcce = 3,
  kTokAnd = 26,
  kTokAndDotted = 27,
  kTokFalse = 298,
  kTokFind = 324,
  kTokHelp = 389,
  kTokIif = 403,
  kTokNot = 547,
  kTokNotDotted = 548,
  kTokNote = 549,
  kTokObjectObject = 559,
  kTokOr = 569,
  kTokOrDotted = 570,
  kTokRun = 674,
  kTokTrue = 779,
  kTokSysVarFirst = 848,  // _APP; the 30 system variables are 848-877
  kTokEol = 878,
  kTokId = 879,
  kTokUdf = 880,
  kTokNum = 881,
  kTokHexNum = 882,
  kTokOctNum = 883,
  kTokExpNum = 884,
  kTokStr = 885,
  kTokStrA = 886,
  kTokStrQ = 887,
  kTokStrC = 888,
  kTokEscStr = 889,
  kTokArStr = 890,
  kTokArText = 891,
  kTokGreater = 894,
  kTokLess = 895,
  kTokGreaterEq = 896,
  kTokLessEq = 897,
  kTokEqEq = 898,
  kTokNotEq = 899,  // first of the fourteen one-character operators: # $ = + , ( ) @ ^ [ ] \ | ;
  kTokDollar = 900,
  kTokEq = 901,
  kTokPlus = 902,
  kTokComma = 903,
  kTokLParen = 904,
  kTokRParen = 905,
  kTokAt = 906,
  kTokCaret = 907,
  kTokLBracket = 908,
  kTokRBracket = 909,
  kTokBackslash = 910,
  kTokBar = 911,
  kTokSemicolon = 912,
  kTokDotId = 913,
  kTokColon = 914,
  kTokScope = 915,
  kTokMinus = 916,
  kTokSlash = 917,
  kTokStar = 918,
  kTokPercent = 919,
  kTokPlusEq = 920,
  kTokMinusEq = 921,
  kTokSlashEq = 922,
  kTokStarEq = 923,
  kTokPercentEq = 924,
  kTokPlusPlus = 925,
  kTokMinusMinus = 926,
  kTokQuestion = 927,
  kTokQuestion2 = 928,
  kTokQuestion3 = 929,
  kTokEllipsis = 930,
  kTokArrow = 931,
  kTokBraces = 932,
  kTokAssign = 933,
  kTokLineComment = 934,
  kTokBlockComment = 935,
  kTokOpenComment = 936,
  kTokUnknown = 937,
  kTokMacro = 938,           // + 1 for the form with a closing "."
  kTokMacroColon = 940,      // 941 with "."
  kTokMacroApostrophe = 942, // 945 with "."
  kTokMacroQuote = 943,      // 946 with "."
  kTokMacroOther = 944,      // 947 with "."
};

// Keyword hash index: 881 bucket heads over codes 0-878, chains from the
// highest code down. Built once (BuildKeywordHashIndex, also done lazily).
constexpr int kKeywordBuckets = 881;
void BuildKeywordHashIndex();
unsigned KeywordHash(const char16_t* word, int wordLength);
// 0 when `word` (wordLength characters, upper case) matches the keyword.
int WordMatchesKeyword(const char16_t* word, int wordLength, const char16_t* keyword);
// Token code of an upper-cased word in the contexts of `mask`, or -1.
// Keywords of four or more letters may be cut to four; shorter ones must be
// whole; ties go to the highest code.
int KeywordLookup(const char16_t* word, int wordLength, unsigned mask);
// The same with the length taken from the lexer state's wordLength field.
int KeywordLookup(const char16_t* word, unsigned mask);
// Token code of a word (its first 33 characters, upper-cased here) in all
// contexts, or -1.
int KeywordOfText(const char16_t* text);
// The full form of a keyword code (the nearest entry at or before it whose
// attribute has bit 3).
int KeywordFullForm(int code);

}  // namespace vorn
