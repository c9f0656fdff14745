#include "engine/compiler/token_table.h"

#include <cstring>
#include <iterator>

#include "engine/compiler/lexer.h"
#include "platform/char_services.h"

namespace vorn {

// The table is built exactly in the order of token_list.h: a keyword's code
// is its position, and the hash chains (highest code first) decide which
// keyword an abbreviation shared by several keywords resolves to.
const TokenTableEntry TokenTable[kTokenCount] = {
#define TOKEN(name, text, attribute, code) {text, attribute},
#include "engine/compiler/token_list.h"
#undef TOKEN
};

namespace {

// The code column against the position, as the opcode table checks its rows.
constexpr int kRowCodes[] = {
#define TOKEN(name, text, attribute, code) code,
#include "engine/compiler/token_list.h"
#undef TOKEN
};
static_assert(std::size(kRowCodes) == kTokenCount);

constexpr bool RowsInCodeOrder() {
  for (unsigned i = 0; i < std::size(kRowCodes); ++i)
    if (kRowCodes[i] != int(i)) return false;
  return true;
}
static_assert(RowsInCodeOrder(), "a row of token_list.h is out of step with its code");

}  // namespace

namespace {

struct KeywordIndex {
  int16_t bucket[kKeywordBuckets];
  int16_t link[kKeywordCount + 1];
  bool built = false;
};
KeywordIndex index;

int TextLength(const char16_t* s) {
  int n = 0;
  while (s[n]) ++n;
  return n;
}

}  // namespace

unsigned KeywordHash(const char16_t* word, int wordLength) {
  unsigned h = 0;
  const int n = wordLength < 4 ? wordLength : 4;
  for (int i = 0; i < n; ++i) {
    const unsigned c = word[i];
    h = (((c >> 8) ^ c) & 0xFF) + 4 * h;
  }
  return h % kKeywordBuckets;
}

int WordMatchesKeyword(const char16_t* word, int wordLength, const char16_t* keyword) {
  const int k = TextLength(keyword);
  if (k < 4) {
    if (wordLength != k) return 1;
  } else if (wordLength < 4 || wordLength > k) {
    return 1;
  }
  return std::memcmp(word, keyword, sizeof(char16_t) * wordLength) == 0 ? 0 : 1;
}

void BuildKeywordHashIndex() {
  if (index.built) return;
  for (int16_t& b : index.bucket) b = -1;
  for (int code = 0; code <= kKeywordCount; ++code) {  // "eol" too: it never matches
    const char16_t* name = TokenTable[code].name;
    const unsigned h = KeywordHash(name, TextLength(name));
    index.link[code] = index.bucket[h];
    index.bucket[h] = static_cast<int16_t>(code);
  }
  index.built = true;
}

int KeywordLookup(const char16_t* word, int wordLength, unsigned mask) {
  if (!index.built) BuildKeywordHashIndex();
  if (wordLength <= 0) return -1;
  for (int code = index.bucket[KeywordHash(word, wordLength)]; code >= 0;
       code = index.link[code]) {
    if ((TokenTable[code].attribute & kAttrContextMask & mask) == 0) continue;
    if (WordMatchesKeyword(word, wordLength, TokenTable[code].name) == 0) return code;
  }
  return -1;
}

int KeywordLookup(const char16_t* word, unsigned mask) {
  return KeywordLookup(word, TheLexerState().wordLength, mask);
}

int KeywordOfText(const char16_t* text) {
  char16_t word[34];
  int n = 0;
  while (n < 33 && text[n]) {
    word[n] = CharToUpper(text[n]);
    ++n;
  }
  word[n] = 0;
  TheLexerState().wordLength = n;
  return KeywordLookup(word, n, kAttrContextMask);
}

int KeywordFullForm(int code) {
  if (code < 0 || code >= kKeywordCount) return code;
  while (code > 0 && (TokenTable[code].attribute & kAttrFullForm) == 0) --code;
  return code;
}

namespace {

// The words that begin a statement as a short form of its keyword: the
// entries without the full-form bit that can begin a statement, and the full
// entries that are also a statement keyword cut short (ENDT, REST).
struct StatementShortForm {
  int16_t word;
  int16_t keyword;
};
constexpr StatementShortForm kStatementShortForms[] = {
    // word        statement keyword
    {kTokAcce,     kTokAccept},
    {kTokComm,     kTokCommit},
    {kTokComp,     kTokCompile},
    {kTokConver,   kTokConvert},
    {kTokEndC,     kTokEndCase},
    {kTokEndT,     kTokEndText},
    {kTokExte,     kTokExtern},
    {kTokLoca,     kTokLocate},
    {kTokPara,     kTokParameters},
    {kTokPrint,    kTokPrintjob},
    {kTokRepl,     kTokReplace},
    {kTokRest,     kTokRestore},
    {kTokRetr,     kTokRetry},
    {kTokStat,     kTokStatic},
    {kTokUnlo,     kTokUnlock},
};

}  // namespace

int StatementKeyword(int code) {
  for (const StatementShortForm& s : kStatementShortForms)
    if (s.word == code) return s.keyword;
  return code;
}

}  // namespace vorn
