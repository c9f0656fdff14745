/*
 * Implements the String class as table-driven native routines over a text object. A method record
 * names an interface and a routine; the routine checks its argument count, gets back to the
 * CStringObject from the interface pointer, reads its text and writes a new value into the result
 * cell. Only setByte and the setter of the string property change the text the object holds. New
 * objects come from NEW or from boxing a string value, and both paths end in WrapStringObject,
 * which puts the language object around the text object. RegisterStringClass must have run for the
 * two properties to reach their accessors.
 */
#include "engine/objects/string_class.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <string>

#include "engine/builtins/string_functions.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/method_args.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/number_text.h"
#include "platform/char_services.h"
#include "platform/japanese_text.h"
#include "platform/locale.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr int32_t kMaxTextLength = 0x3FFFFFFF;  // longer results fail with 181
constexpr unsigned kTextNegativeOrZero = 20568;  // argument of error 158

// The pointer must be the sub-object of interface 185 here and of 186 in Classic. The casts shift
// the address by a different amount for each, so mixing them up would yield a wrong object
// address.
CStringObject* Basic(ISupports* t) { return static_cast<CStringObject*>(static_cast<IInnerValueCell*>(t)); }
CStringObject* Classic(ISupports* t) { return static_cast<CStringObject*>(static_cast<IStringObject*>(t)); }

int32_t Length(const CStringObject* s) { return static_cast<int32_t>(s->Text().size()); }

// A result text of n characters written in place (107 when there is no
// memory for it, with the empty text as the result; the text allocator asks
// for a large one's memory first).
char16_t* NewResultText(CVar& result, uint32_t n) {
  try {
    return result.NewString(n);
  } catch (const std::bad_alloc&) {
  }
  RaiseError(107);
  // Reached when RaiseError returns instead of throwing: the result still becomes a valid empty
  // string, and the null answer tells the caller not to write.
  result.SetString(u"");
  return nullptr;
}

void SetResultText(CVar& result, std::u16string_view text) {
  char16_t* out = NewResultText(result, static_cast<uint32_t>(text.size()));
  // A null buffer means that the error is already raised and the result already set, so nothing is
  // left to do.
  if (out && !text.empty()) std::memcpy(out, text.data(), text.size() * sizeof(char16_t));
}

// ---- the properties (interface 185, operations 2 and 3) ----

intptr_t LengthAccessor(ISupports* iface, AccessorValue* value, int) {
  value->integer = Length(Basic(iface));
  return 0;
}

intptr_t StringAccessor(ISupports* iface, AccessorValue* value, int set) {
  CStringObject* s = Basic(iface);
  // Setting and getting share this path: after an assignment the text is read back from the cell,
  // so value->text holds the object's text in both cases.
  if (set) s->TextCell().SetString(std::u16string_view(value->text));
  value->text = std::u16string(s->Text());
  return 0;
}

// ---- HTML wrappers: the text between an opening and a closing tag ----

// clang-format off
struct HtmlWrapper {
  const char16_t* name;
  const char16_t* open;       // the opening tag up to its attribute value, or the whole tag
  bool attribute;             // the argument goes in double quotes after `open`
  const char16_t* close;
};
// The row number is the template argument of WrapMethod in the method table, and row 6 is also
// tested by number there. A row added anywhere but at the end would shift the methods after it to
// wrong tags.
const HtmlWrapper kHtmlWrappers[] = {
    // name          open               attribute  close
    {u"anchor",     u"<A NAME=",        true,      u"</A>"},      // 0
    {u"big",        u"<BIG>",           false,     u"</BIG>"},    // 1
    {u"blink",      u"<BLINK>",         false,     u"</BLINK>"},  // 2
    {u"bold",       u"<B>",             false,     u"</B>"},      // 3
    {u"fixed",      u"<TT>",            false,     u"</TT>"},     // 4
    {u"fontcolor",  u"<FONT COLOR=",    true,      u"</FONT>"},   // 5
    {u"fontsize",   u"<FONT SIZE=",     true,      u"</FONT>"},   // 6
    {u"italics",    u"<I>",             false,     u"</I>"},      // 7
    {u"link",       u"<A HREF=",        true,      u"</A>"},      // 8
    {u"small",      u"<SMALL>",         false,     u"</SMALL>"},  // 9
    {u"strike",     u"<STRIKE>",        false,     u"</STRIKE>"}, // 10
    {u"sub",        u"<SUB>",           false,     u"</SUB>"},    // 11
    {u"sup",        u"<SUP>",           false,     u"</SUP>"},    // 12
};
// clang-format on

template <int Row>
void WrapMethod(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  const HtmlWrapper& w = kHtmlWrappers[Row];
  // Attribute rows take exactly one argument and the others none, so args[0] is read only when the
  // count check has asked for it.
  const uint32_t n = w.attribute ? 1 : 0;
  CheckArgCount(argc, n, n);
  std::u16string out = w.open;
  if (w.attribute) {
    // A numeric font size is written as its whole number.
    const bool number = Row == 6 && args[0]->Is(kFlagNumeric);
    out += u'"';
    if (number) {
      // The decimal digits and a possible minus sign are ASCII, so copying them one by one into
      // UTF-16 units is enough.
      const std::string digits = std::to_string(args[0]->ToLong());
      out.append(digits.begin(), digits.end());
    } else {
      out += ValueText(*args[0]);
    }
    out += u"\">";
  }
  out += Basic(t)->Text();
  out += w.close;
  SetResultText(result, out);
}

// ---- JavaScript-style methods ----

int32_t IndexOf(std::u16string_view text, std::u16string_view search, int32_t from) {
  // The sizes are widened to 64 bits so that from + n below cannot overflow, even for the largest
  // 32-bit start position.
  const int64_t length = static_cast<int64_t>(text.size()), n = static_cast<int64_t>(search.size());
  // A match must fit whole behind the start: with 5 characters, a search text of 2 and from 4, 5
  // is less than 6 and the answer is -1.
  if (from < 0 || length < from + n) return -1;
  // An empty search text is found at the start position itself, but not at the end of the text: in
  // a text of 3 characters from 2 gives 2 and from 3 gives -1. An empty text therefore gives -1.
  if (n == 0) return from < length ? from : -1;
  const char16_t* at = SearchText(search.data(), search.size(), text.data() + from,
                                  static_cast<size_t>(length - from), false);
  // The search began at from, but the distance is taken from the start of the whole text, so the
  // answer is an absolute position.
  return at ? static_cast<int32_t>(at - text.data()) : -1;
}

void MethodIndexOf(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 2);
  const int32_t from = argc > 1 ? args[1]->ToLong() : 0;
  result.SetInt(IndexOf(Basic(t)->Text(), ValueText(*args[0]), from));
}

void MethodLastIndexOf(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 2);
  const std::u16string_view text = Basic(t)->Text();
  const std::u16string search = ValueText(*args[0]);
  // The limit is the highest position at which a match may start, not where it must end. Without
  // the argument the text length serves, which excludes no match.
  const int32_t limit = argc > 1 ? args[1]->ToLong() : static_cast<int32_t>(text.size());
  int32_t found = IndexOf(text, search, 0);
  // Even the first match may lie behind the limit. A negative limit rejects every match this way.
  if (found > limit) found = -1;
  // Walks forward from match to match and keeps the last one within the limit. Stepping by one
  // character lets matches overlap: "aa" in "aaaa" is found at 0, 1 and 2, then the search from 3
  // fails and the result is 2. With limit 1 the loop stops at 1.
  while (found >= 0 && found < limit) {
    const int32_t next = IndexOf(text, search, found + 1);
    if (next < 0 || next > limit) break;
    found = next;
  }
  result.SetInt(found);
}

void MethodCharAt(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  const std::u16string_view text = Basic(t)->Text();
  const int32_t at = args[0]->ToLong();
  // A position outside the text gives an empty string and raises no error.
  SetResultText(result, at < 0 || at >= static_cast<int32_t>(text.size()) ? std::u16string_view()
                                                                            : text.substr(size_t(at), 1));
}

void MethodSubstring(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  const std::u16string_view text = Basic(t)->Text();
  // Negative positions count as 0, and the two may come in either order, the smaller being the
  // start. For "abcdef", 4 and 1 give start 1 and length 3, which is "bcd", the same as 1 and 4.
  const int64_t a = std::max<int32_t>(args[0]->ToLong(), 0), b = std::max<int32_t>(args[1]->ToLong(), 0);
  const int64_t start = std::min(a, b), length = static_cast<int64_t>(text.size());
  int64_t n = std::max(a, b) - start;
  if (n == 0 || start >= length) return SetResultText(result, u"");
  // The end may lie behind the text; the length is cut to what remains after start.
  n = std::min(n, length - start);
  SetResultText(result, text.substr(size_t(start), size_t(n)));
}

template <bool Upper>
void MethodChangeCase(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  SetResultText(result, Upper ? UpperText(Basic(t)->Text()) : LowerText(Basic(t)->Text()));
}

// ---- methods in the style of the classic string functions ----

template <bool (*Test)(char16_t)>
void MethodTestFirst(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  const std::u16string_view text = Classic(t)->Text();
  // The emptiness test comes first because text[0] of an empty view must not be read. Only the
  // first character decides.
  result.SetLogical(!text.empty() && Test(text[0]));
}

template <bool Right>
void MethodLeftRight(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  const std::u16string_view text = Classic(t)->Text();
  // The count is limited to 0 through the text length, so both substr calls stay in range: a
  // negative count gives an empty text and a too large one the whole text. The right 2 of "hello"
  // start at 5 - 2 = 3 and give "lo".
  const size_t n = static_cast<size_t>(std::clamp<int64_t>(args[0]->ToLong(), 0, int64_t(text.size())));
  SetResultText(result, Right ? text.substr(text.size() - n) : text.substr(0, n));
}

template <bool Trailing>
void MethodTrim(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  const std::u16string_view text = Classic(t)->Text();
  // Key values keep their width while an index expression is evaluated.
  if (KeyExpressionMode) return SetResultText(result, text);
  SetResultText(result, Trailing ? TrimTrailingBlanks(text) : TrimLeadingBlanks(text));
}

void MethodToProperCase(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  SetResultText(result, ProperCaseText(Classic(t)->Text()));
}

void MethodStuff(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 3);
  const std::u16string_view text = Classic(t)->Text();
  int64_t count = args[1]->ToLong();
  if (count < 0) {
    RaiseErrorArg(158, ResourceString(kTextNegativeOrZero));
    // If the error call returns, the method goes on as a pure insertion that removes nothing.
    count = 0;
  }
  const int64_t length = static_cast<int64_t>(text.size());
  // The start is the number of characters kept in front, so it is 0-based. For "abcdef" with start
  // 2, count 3 and "XY", "ab" is kept, "XY" is added and the rest from 5 follows, giving "abXYf".
  const int64_t start = std::clamp<int64_t>(args[0]->ToLong(), 0, length);
  std::u16string out(text.substr(0, size_t(start)));
  if (argc > 2) out += ValueText(*args[2]);
  // When the removed part reaches or passes the end there is no rest to add. Without this test
  // substr could throw for a position beyond the text.
  if (start + count < length) out += text.substr(size_t(start + count));
  SetResultText(result, out);
}

void MethodChr(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  // This routine and those for asc, replicate and space work on their arguments alone and never
  // read the object's own text.
  const int32_t code = args[0]->ToLong();
  if (code < 0 || code > MaxNarrowCharCode()) {
    RaiseError(164);
    return SetResultText(result, u"");
  }
  const char16_t c = CharOfNarrowCode(static_cast<uint16_t>(code));
  SetResultText(result, std::u16string_view(&c, 1));
}

void MethodAsc(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  const std::u16string text = ValueText(*args[0]);
  // An empty argument gives 0, the same answer as a character whose code is 0.
  result.SetInt(text.empty() ? 0 : NarrowCharCode(text[0]));
}

void MethodReplicate(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 2);
  const std::u16string text = ValueText(*args[0]);
  int64_t count = argc > 1 ? args[1]->ToLong() : 1;
  if (count < 0) {
    RaiseError(158);
    count = 0;
  }
  // The product is formed in 64 bits and compared before it is narrowed for the allocation. A
  // two-character text repeated 600000000 times needs 1200000000 characters, which is over the
  // limit of 1073741823, so it fails with 181 and an empty result.
  const uint64_t total = static_cast<uint64_t>(count) * text.size();
  if (total > uint64_t(kMaxTextLength)) {
    RaiseError(181);
    return SetResultText(result, u"");
  }
  char16_t* out = NewResultText(result, static_cast<uint32_t>(total));
  if (!out) return;
  // An empty text makes total 0 for any count, so the limit does not stop a huge one; returning
  // here spares up to two billion empty rounds of the loop.
  if (text.empty()) return;
  for (int64_t i = 0; i < count; ++i, out += text.size()) std::memcpy(out, text.data(), text.size() * 2);
}

void MethodSpace(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  int64_t n = args[0]->ToLong();
  if (n < 0) {
    RaiseErrorArg(158, ResourceString(kTextNegativeOrZero));
    n = 0;
  } else if (n > kMaxTextLength) {
    RaiseError(181);
    // Unlike replicate, which gives an empty text here, a too large count is cut to the limit and
    // the blanks are still produced if the error call returns.
    n = kMaxTextLength;
  }
  if (char16_t* out = NewResultText(result, static_cast<uint32_t>(n))) std::fill_n(out, n, u' ');
}

// The byte at a position of the text's little-endian UTF-16 buffer; 193 for
// a position outside it (answering 0).
bool BytePosition(const CStringObject* s, int32_t position) {
  // Each character has two bytes, so a text of 3 characters has positions 0 to 5. Doubling in 64
  // bits keeps the comparison exact for long texts.
  if (position >= 0 && int64_t(position) < 2 * int64_t(s->Text().size())) return true;
  RaiseError(193);
  return false;
}

uint8_t ByteAt(std::u16string_view text, int32_t position) {
  // Positions 2k and 2k + 1 belong to character k, the low byte first. For the single character
  // 0x3042, position 0 gives 0x42 and position 1 gives 0x30. The caller must have checked the
  // range.
  const char16_t c = text[size_t(position / 2)];
  return static_cast<uint8_t>(position % 2 ? c >> 8 : c & 0xFF);
}

void MethodGetByte(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  const CStringObject* s = Classic(t);
  const int32_t position = args[0]->ToLong();
  result.SetInt(BytePosition(s, position) ? ByteAt(s->Text(), position) : 0);
}

void MethodSetByte(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 2, 2);
  CStringObject* s = Classic(t);
  const int32_t position = args[0]->ToLong(), value = args[1]->ToLong();
  // Set before the checks so that both error exits leave a 0 as the answer.
  result.SetInt(0);
  if (!BytePosition(s, position)) return;
  if (value < 0 || value > 255) {
    RaiseError(192);
    return;
  }
  // The answer is the byte as it was before the change, so it has to be read ahead of the write
  // below.
  result.SetInt(ByteAt(s->Text(), position));
  // A boxed string shares its buffer with the value it came from. Getting an own buffer first
  // keeps the write from changing that value and other holders of the same text.
  char16_t& c = s->OwnBuffer()[position / 2];
  // One half of the character is kept and the other replaced: in 0x0041, writing 0x30 at the odd
  // position gives 0x3041, and writing 0x42 at the even one gives 0x0042.
  c = static_cast<char16_t>(position % 2 ? (c & 0x00FF) | (value << 8) : (c & 0xFF00) | value);
}

void MethodIsDbcs(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  const std::u16string_view text = Classic(t)->Text();
  bool dbcs = false;
  if (IsDbcsSystem() && !text.empty() && text[0] >= 128) {
    const char16_t c = text[0];
    // On a Japanese system the half-width katakana range 0xFF61 to 0xFF9F does not count as
    // double-byte although its codes are above 127; 0xF8F0 is treated the same way.
    dbcs = !(IsJapaneseSystem() && ((c >= 0xFF61 && c <= 0xFF9F) || c == 0xF8F0));
  }
  result.SetLogical(dbcs);
}

template <bool FullWidth>
void MethodWidth(ISupports* t, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  const std::u16string_view text = Classic(t)->Text();
  // Elsewhere both conversions return the text unchanged rather than raising an error.
  if (!IsJapaneseSystem()) return SetResultText(result, text);
  SetResultText(result, FullWidth ? ToFullWidthText(text) : ToHalfWidthText(text));
}


// clang-format off
const MemberRecord kStringRows[] = {
    //       number  name        cat  type            flags  interface         op
    Property(kStringRecords + 0,    u"length",  0,   kMemberInteger, 0x1,   kIidInnerString,  2),  // 742
    Property(kStringRecords + 1,    u"string",  0,   kMemberString,  0,     kIidInnerString,  3),  // 743
};
const uint16_t kStringMembers[] = {kRecordClassName, kRecordBaseClassName, kStringRecords, kStringRecords + 1, kEndOfMembers};
const uint32_t kAnyResult[] = {kTypeString};
// All method rows share this one signature although the accepted counts run from none to three, so
// each routine has to check argc itself before it touches args.
const MethodSignature kAnyArguments = {1 | 0x8000, kAnyResult};
constexpr uint32_t kBasic = kIidInnerString, kClassic = kIidStringObject;
// The interface column must agree with the cast in the routine: kBasic rows run routines that use
// Basic, kClassic rows those that use Classic or ignore the object. The row with the null name
// ends the table.
const MethodRecord kStringMethods[] = {
    //  name               interface  entry                                 signature       kind text
    {-1, u"anchor",        kBasic,    WrapMethod<0>,                        &kAnyArguments, 0,   0},  // 4
    {-1, u"big",           kBasic,    WrapMethod<1>,                        &kAnyArguments, 0,   0},  // 5
    {-1, u"blink",         kBasic,    WrapMethod<2>,                        &kAnyArguments, 0,   0},  // 6
    {-1, u"bold",          kBasic,    WrapMethod<3>,                        &kAnyArguments, 0,   0},  // 7
    {-1, u"charAt",        kBasic,    MethodCharAt,                         &kAnyArguments, 0,   0},  // 8
    {-1, u"fixed",         kBasic,    WrapMethod<4>,                        &kAnyArguments, 0,   0},  // 9
    {-1, u"fontcolor",     kBasic,    WrapMethod<5>,                        &kAnyArguments, 0,   0},  // 10
    {-1, u"fontsize",      kBasic,    WrapMethod<6>,                        &kAnyArguments, 0,   0},  // 11
    {-1, u"indexOf",       kBasic,    MethodIndexOf,                        &kAnyArguments, 0,   0},  // 12
    {-1, u"italics",       kBasic,    WrapMethod<7>,                        &kAnyArguments, 0,   0},  // 13
    {-1, u"lastIndexOf",   kBasic,    MethodLastIndexOf,                    &kAnyArguments, 0,   0},  // 14
    {-1, u"link",          kBasic,    WrapMethod<8>,                        &kAnyArguments, 0,   0},  // 15
    {-1, u"small",         kBasic,    WrapMethod<9>,                        &kAnyArguments, 0,   0},  // 16
    {-1, u"strike",        kBasic,    WrapMethod<10>,                       &kAnyArguments, 0,   0},  // 17
    {-1, u"sub",           kBasic,    WrapMethod<11>,                       &kAnyArguments, 0,   0},  // 18
    {-1, u"substring",     kBasic,    MethodSubstring,                      &kAnyArguments, 0,   0},  // 19
    {-1, u"sup",           kBasic,    WrapMethod<12>,                       &kAnyArguments, 0,   0},  // 20
    {-1, u"toLowerCase",   kBasic,    MethodChangeCase<false>,              &kAnyArguments, 0,   0},  // 21
    {-1, u"toUpperCase",   kBasic,    MethodChangeCase<true>,               &kAnyArguments, 0,   0},  // 22
    {-1, u"isAlpha",       kClassic,  MethodTestFirst<IsAlphaCharStrict>,   &kAnyArguments, 0,   0},  // 0
    {-1, u"isLower",       kClassic,  MethodTestFirst<IsLowerChar>,         &kAnyArguments, 0,   0},  // 1
    {-1, u"isUpper",       kClassic,  MethodTestFirst<IsUpperChar>,         &kAnyArguments, 0,   0},  // 2
    {-1, u"left",          kClassic,  MethodLeftRight<false>,               &kAnyArguments, 0,   0},  // 3
    {-1, u"leftTrim",      kClassic,  MethodTrim<false>,                    &kAnyArguments, 0,   0},  // 4
    {-1, u"toProperCase",  kClassic,  MethodToProperCase,                   &kAnyArguments, 0,   0},  // 5
    {-1, u"right",         kClassic,  MethodLeftRight<true>,                &kAnyArguments, 0,   0},  // 6
    {-1, u"rightTrim",     kClassic,  MethodTrim<true>,                     &kAnyArguments, 0,   0},  // 7
    {-1, u"stuff",         kClassic,  MethodStuff,                          &kAnyArguments, 0,   0},  // 8
    {-1, u"chr",           kClassic,  MethodChr,                            &kAnyArguments, 0,   0},  // 9
    {-1, u"asc",           kClassic,  MethodAsc,                            &kAnyArguments, 0,   0},  // 10
    {-1, u"replicate",     kClassic,  MethodReplicate,                      &kAnyArguments, 0,   0},  // 11
    {-1, u"space",         kClassic,  MethodSpace,                          &kAnyArguments, 0,   0},  // 12
    {-1, u"setByte",       kClassic,  MethodSetByte,                        &kAnyArguments, 0,   0},  // 13
    {-1, u"getByte",       kClassic,  MethodGetByte,                        &kAnyArguments, 0,   0},  // 14
    {-1, u"isDBCS",        kClassic,  MethodIsDbcs,                         &kAnyArguments, 0,   0},  // 15
    {-1, u"toDBCS",        kClassic,  MethodWidth<true>,                    &kAnyArguments, 0,   0},  // 16
    {-1, u"toSBCS",        kClassic,  MethodWidth<false>,                   &kAnyArguments, 0,   0},  // 17
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
const int32_t kStringEvents[] = {kEndOfEvents};
// clang-format on
ClassDescriptor stringClass = {u"String", kStringMembers, kStringMethods, kStringEvents, nullptr};

}  // namespace

CStringObject::CStringObject() {
  // The cell is prepared by hand before its first assignment. Ending with an empty string keeps
  // the rule that text_ holds a string from the start, so Text() works on a new object.
  text_.flags = 0;
  text_.sysvar = 0;
  text_.Init();
  text_.SetString(u"");
}

CStringObject::~CStringObject() { text_.Release(); }

// The class contains three separate ISupports bases, so each number must return its own
// sub-object; a caller casts the answer straight to that interface. No reference is added, so a
// caller that keeps the pointer must call AddRef.
ISupports* CStringObject::QueryInterface(int id) {
  switch (id) {
    case kIidEnumerator: return static_cast<CSupports*>(this);
    case kIidInnerString: return static_cast<IInnerValueCell*>(this);
    case kIidStringObject: return static_cast<IStringObject*>(this);
    default: return nullptr;
  }
}

char16_t* CStringObject::OwnBuffer() {
  text_.MakeOwnString();
  return text_.Text();
}

namespace {

// The language object over a text object that holds the creator's reference.
ISupports* WrapStringObject(CStringObject* object) {
  CAutoDispatch* dispatch = NewClassObject(static_cast<CSupports*>(object), ClassMapOf(stringClass));
  // The creator's reference is dropped only once the language object exists. From here on the text
  // object lives as long as the language object holds it.
  object->Release();
  return static_cast<CBDispatchBag*>(dispatch)->Self();
}

}  // namespace

ISupports* NewStringObject(const VarType* value) {
  auto* object = new CStringObject();
  try {
    // A null value leaves the empty text of the constructor in place.
    if (value) object->TextCell().SetString(std::u16string_view(ValueText(*value)));
  } catch (...) {
    // The conversion or the assignment may throw before anyone else holds the object. The
    // destructor is private, so giving up the only reference is the way to destroy it.
    object->Release();
    throw;
  }
  return WrapStringObject(object);
}

// Boxing shares the value's text buffer (copy on write), as the value keeps it.
ISupports* NewStringObjectFromCell(VarType& stringCell) {
  // Boxing can thus be the first use of the class; after the first registration this call returns
  // at once.
  RegisterStringClass();
  auto* object = new CStringObject();
  AssignValue(stringCell, object->TextCell());
  return WrapStringObject(object);
}

void NativeNewString(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMaxArgs(argc, 1);
  ISupports* object = NewStringObject(argc ? args[0] : nullptr);
  result.SetStringObject(object);
  // NewStringObject hands over one reference, and the result cell keeps the object by its own.
  // Releasing before the assignment would destroy the object while it is still needed.
  object->Release();
}

void RegisterStringClass() {
  static bool registered = false;
  if (registered) return;
  // The mark is set before the work, so a repeated call adds no second set of member records.
  registered = true;
  AddMemberRecords(kStringRows, std::size(kStringRows));
  // Operation numbers 2 and 3 must match the last column of kStringRows, which is how length and
  // string find their accessors.
  RegisterInterfaceOperation(kIidInnerString, 2, LengthAccessor);
  RegisterInterfaceOperation(kIidInnerString, 3, StringAccessor);
}

}  // namespace vorn
