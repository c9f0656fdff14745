// The language's vocabulary: the 948-record token table (the record index is
// the token code; the rows and the names of the codes are in token_list.h),
// its keyword hash index and the keyword lookup. Codes 0-877 are keywords,
// built-in function names and system memory variables; codes 878-947 are the
// fixed token classes the lexer produces. Used by the lexer, the statement
// and expression compilers and everything that asks whether a word is a
// keyword (settings, help lookups, the editor's keyword lists).
#pragma once
#include <cstdint>

namespace vorn {

struct TokenTableEntry {
  const char16_t* name;  // upper-case keyword, or the display name of a class
  uint16_t attribute;    // bits 0-2 context mask, bit 3 full form, 4-15 number
};

// Attribute bits.
enum : uint16_t {
  kAttrStatement = 0x1,  // can begin a statement
  kAttrClause = 0x2,     // can stand inside a statement
  kAttrFunction = 0x4,   // names a built-in function; bits 4-15 its number
  kAttrFullForm = 0x8,   // the text is a keyword's full form
  kAttrContextMask = 0x7,
};

// Token codes, one per row of token_list.h (the only place they are written).
enum TokenCode : int32_t {
#define TOKEN(name, text, attribute, code) name,
#include "engine/compiler/token_list.h"
#undef TOKEN
  kTokListEnd
};
constexpr int kTokSysVarFirst = kTokSysApp;  // the 30 system variables run to kTokSysWrap
constexpr int kTokenCount = kTokListEnd;
constexpr int kKeywordCount = kTokEol;  // codes below it are words
static_assert(kTokenCount == 948 && kKeywordCount == 878);
extern const TokenTableEntry TokenTable[kTokenCount];
inline int TokenNumber(int code) { return (TokenTable[code].attribute >> 4) & 0xFFF; }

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
// The statement keyword that a word at the start of a statement stands for:
// the full keyword of a short form (REPL is REPLACE, LOCA is LOCATE, ENDT is
// ENDTEXT), the code itself otherwise. The short forms that several
// statements share go to the one the language gives them (ENDC is ENDCASE,
// not ENDCLASS; UNLO is UNLOCK, not UNLOAD).
int StatementKeyword(int code);

}  // namespace vorn
