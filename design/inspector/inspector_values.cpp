/*
 * Turns a row's value, kind and member flags into the text an inspector row shows and the way it
 * can be edited, and turns typed text back into values. RefineKind narrows an open kind by looking
 * at the value; the display, style and builder functions then choose by kind number. RowEditFlags
 * and RowKeepsRecentTexts build on RowEditStyle, so a change of style there also moves buttons and
 * recent lists. Nothing is kept here between calls, but the engine's global SET state is read for
 * the decimal point and switched for a moment while times are formatted.
 */
#include "design/inspector/inspector_values.h"

#include <cmath>
#include <limits>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/conversions.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/date_text.h"
#include "engine/objects/member_enum.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// How a kind's row text is made and which builder its button runs.
enum class Display : uint8_t { None, Trimmed, Formatted, Entry, EmptyWhenLogical };

// The kind number is the index into kKinds, so a row put in the middle would shift the display and
// builder of the kinds after it. Code that indexes the table checks the range first.
struct KindRow {
  Display display;
  const char16_t* builder;  // the launcher the kind's builder goes through, null for none
};

// clang-format off
constexpr KindRow kKinds[kRowKindCount] = {
    // display                  builder
    {Display::None,             nullptr},                      // 0 not shown
    {Display::Trimmed,          nullptr},                      // 1 integer
    {Display::Formatted,        nullptr},                      // 2 logical
    {Display::Trimmed,          nullptr},                      // 3 number
    {Display::Formatted,        nullptr},                      // 4 object reference (inspects it)
    {Display::Formatted,        u"RunStringEditTool"},         // 5 string
    {Display::Formatted,        nullptr},                      // 6 any value (refined)
    {Display::Formatted,        u"RunColorPropertyDialog"},    // 7 colour
    {Display::Entry,            nullptr},                      // 8 enumerated number
    {Display::Formatted,        u"RunImageToolForVar"},        // 9 image
    {Display::Formatted,        nullptr},                      // 10 date
    {Display::None,             nullptr},                      // 11 never shown
    {Display::EmptyWhenLogical, u"RunCodeBlockTool"},          // 12 method
    {Display::EmptyWhenLogical, u"RunCodeBlockTool"},          // 13 event
    {Display::Formatted,        u"RunFileDialog"},             // 14 file name
    {Display::Formatted,        u"RunFieldPicker"},            // 15 field link
    {Display::Formatted,        nullptr},                      // 16 text
    {Display::Formatted,        nullptr},                      // 17 text
    {Display::Formatted,        u"RunMenuFileTool"},           // 18 menu file
    {Display::Formatted,        u"RunTemplateTool"},           // 19 template
    {Display::Formatted,        u"RunViewTool"},               // 20 view file
    {Display::Formatted,        u"RunBrowseInspect"},          // 21 field list
    {Display::Formatted,        u"RunDataSourceDialog"},       // 22 data source
    {Display::Formatted,        nullptr},                      // 23 name
    {Display::Formatted,        nullptr},                      // 24 string from a value list
    {Display::Trimmed,          nullptr},                      // 25 number from a value list
    {Display::Formatted,        u"RunHelpFileDialog"},         // 26 help file name
    {Display::Formatted,        u"RunImagePropertyDialog"},    // 27 icon
    {Display::Formatted,        u"RunImageTool"},              // 28 bitmap
    {Display::Formatted,        nullptr},                      // 29 any value that may be null (refined)
    {Display::Formatted,        u"RunShortcutTool"},           // 30 keyboard shortcut
    {Display::Formatted,        u"RunCodeBlockTool"},          // 31 code block
    {Display::Trimmed,          u"RunPaperSizeTool"},          // 32 paper size
    {Display::Trimmed,          u"RunPaperSourceTool"},        // 33 paper source
    {Display::Formatted,        nullptr},                      // 34 date-time
    {Display::Formatted,        nullptr},                      // 35 time
};

// The type list's bits with the text of each name (the compiler's message
// table below 1000, a string of the resources above).
struct TypeName { uint32_t bit; unsigned text; };
// TypeBitName searches by bit, so the order here carries no meaning. A bit listed in
// kTypeLookupOrder needs a row here too: without one its name is empty and an empty typed name
// would match it.
constexpr TypeName kTypeNames[] = {
    {kTypeBitLogical,     159},   {kTypeBitNumber,      130},   {kTypeBitDate,        133},
    {kTypeBitSpecialDate, 34000}, {kTypeBitInteger,     158},   {kTypeBitString,      131},
    {kTypeBitObject,      136},   {kTypeBitNull,        160},   {kTypeBitTime,        149},
    {kTypeBitSpecialTime, 34002}, {kTypeBitDateTime,    150},   {kTypeBitCodeblock,   20139},
};
// The order a typed name is looked up in.
constexpr uint32_t kTypeLookupOrder[] = {1, 2, 4, 8, 16, 32, 128, 64, 2048, 256, 512, 1024};
// clang-format on

constexpr unsigned kNullWord = 160;

// Id 159 is looked up among the compiler messages, 34000 among the resources. The text is copied
// into a string the caller owns.
std::u16string TextOf(unsigned id) {
  return std::u16string(id < 1000 ? CompilerMessageText(id) : ResourceString(id));
}

// Text of blanks alone must be caught first: substr with npos as its start would throw.
std::u16string TrimLeading(std::u16string text) {
  const size_t first = text.find_first_not_of(u' ');
  return first == std::u16string::npos ? std::u16string() : text.substr(first);
}

// A null can be marked by the flag, on a value that still has a type of its own, or by the bare
// null type; both tests are needed.
bool IsNullValue(const VarType& value) { return value.Is(kFlagNullKind) || value.type == kTypeNull; }

// A plain number text: blanks, a sign, digits with at most one ".", blanks.
bool ParsePlainNumber(std::u16string_view text, double& out, bool& hasPoint) {
  // " -12.5 " gives -12.5 with hasPoint set, and "5." gives 5 with hasPoint set. "1 2", "- 5" and
  // "1e3" are refused. On failure out is left as it was, though hasPoint may have changed.
  size_t i = 0, n = text.size();
  while (i < n && text[i] == u' ') ++i;
  while (n > i && text[n - 1] == u' ') --n;
  // Collects just the sign, digits and one point, so strtod never meets an exponent, a hex prefix
  // or a word such as "inf".
  std::string narrow;
  if (i < n && (text[i] == u'-' || text[i] == u'+')) narrow += char(text[i++]);
  hasPoint = false;
  bool digits = false;
  for (; i < n; ++i) {
    const char16_t c = text[i];
    if (c >= u'0' && c <= u'9') {
      digits = true;
      narrow += char(c);
    } else if (c == u'.' && !hasPoint) {
      hasPoint = true;
      narrow += '.';
    } else {
      return false;
    }
  }
  // A lone sign, a lone point or blank text has passed the loop without a digit and is refused
  // here.
  if (!digits) return false;
  out = std::strtod(narrow.c_str(), nullptr);
  return true;
}

// The text with the SET POINT character read as ".".
std::u16string WithDotPoint(std::u16string_view text) {
  // A "." already in the text stays. With "," as the SET POINT character, "1,5" and "1.5" both
  // become "1.5", while "1.234,5" ends up with two points and ParsePlainNumber refuses it.
  std::u16string out(text);
  const char16_t point = GetSetState().point;
  if (point != u'.')
    for (char16_t& c : out)
      if (c == point) c = u'.';
  return out;
}

// Other spellings, "1" and "T" among them, count as false. Blanks around the text are not skipped,
// so callers trim first.
bool IsTrueText(std::u16string_view text) {
  return EqualsAsciiNoCase(text, u"true") || EqualsAsciiNoCase(text, u".T.");
}

bool IsDateTimeValue(const VarType& v) { return v.type == kTypeDateTime || v.type == kTypeDateObject; }
// A date object keeps its date-time in the value its slot 3 points to; the other types are read
// directly.
int32_t DayOf(const VarType& v) {
  if (v.type == kTypeDateObject) return v.Ptr<VarType>(3)->Int();
  return v.Int();
}

// The text read by a model of a type (dates and times by SET DATE and the clock).
void FromTextAs(std::u16string_view text, uint8_t type, CVar& out) {
  // The model tells ValueFromText which type to read; its own content is blank. A type other than
  // date or time is read as a date-time.
  CVar model{};
  model.Init();
  if (type == kTypeDate) model.InitDate(kBlankDate);
  else if (type == kTypeTime) model.InitTime(kBlankTime);
  else model.InitDateTime(kBlankDate, kBlankTime);
  ValueFromText(text, out, model, true);
}

}  // namespace

// Kinds that are already concrete pass through unchanged. An open kind that matches none of the
// tests is returned as it came, and RowEditStyle then makes the row display-only.
int RefineKind(int kind, const VarType& value) {
  if (kind != kRowKindAny && kind != kRowKindNullable) return kind;
  const uint32_t flags = value.Flags();
  // The logical and numeric tests exclude each other, so a value carrying both flags is not forced
  // into either kind.
  if (flags & kFlagLogical && !(flags & kFlagNumeric)) return kRowKindLogical;
  if (flags & kFlagNumeric && !(flags & kFlagLogical)) return kRowKindNumber;
  if (flags & kFlagCharacter && !(flags & kFlagNumeric)) return kRowKindString;
  if (value.type == kTypeObject) return kRowKindObjectRef;
  if (value.type == kTypeCodeblock) return kRowKindCodeblock;
  // Must come before the two single tests: a date-time carries both flags and would otherwise be
  // taken for a plain time.
  if ((flags & kFlagDate) && (flags & kFlagTime)) return kRowKindDateTime;
  if (flags & kFlagTime) return kRowKindTime;
  if (flags & kFlagDate) return kRowKindDate;
  return kind;
}

// The word shown for a null is also the one LogicalFromText accepts as a typed null, so both sides
// take it from here.
std::u16string NullWord() { return TextOf(kNullWord); }

// Routine pointers, nulls and objects are settled before the general formatting. An object is
// shown as a reference text when the member holds it by name, otherwise through ValueToText like
// other values.
std::u16string FormatRowValue(const VarType& value, uint32_t memberFlags, ISupports* owner) {
  if (value.type == kTypeFunctionPointer) return RoutineNameText(static_cast<uint16_t>(value.w[0]));
  if (IsNullValue(value)) return NullWord();
  if (value.type == kTypeObject) {
    ISupports* object = value.Ptr<ISupports>(0);
    if (memberFlags & kMemberReferenceByName) return ObjectReferenceText(object, owner);
    return ValueToText(value, false, owner);
  }
  // Times always on the 24-hour clock.
  auto& hours = GetSetState().switches[kSetHours];
  // The hours switch belongs to the whole engine, so the old setting is put back on the normal
  // path and also when ValueToText throws. Without the catch, one failed format would leave the
  // program on the 24-hour clock.
  const auto kept = hours;
  hours = 1;
  std::u16string text;
  try {
    text = ValueToText(value, false, owner);
  } catch (...) {
    hours = kept;
    throw;
  }
  hours = kept;
  return text;
}

// The texts lie one after another, each closed by a zero byte, and an empty text ends the list:
// "Off\0On\0\0" gives two entries. A null pointer gives an empty list.
std::vector<std::u16string> EnumEntries(const char* enumTexts) {
  std::vector<std::u16string> entries;
  if (!enumTexts) return entries;
  for (const char* p = enumTexts; *p;) {
    std::u16string entry;
    // Going through unsigned char keeps bytes above 0x7F positive: 0xE9 becomes U+00E9, where a
    // signed char would be extended to 0xFFE9.
    for (; *p; ++p) entry += static_cast<char16_t>(static_cast<unsigned char>(*p));
    entries.push_back(std::move(entry));
    // Steps over the entry's own zero; if the next byte is zero as well, the outer loop ends.
    ++p;
  }
  return entries;
}

namespace {
// The length of an entry's number part (a leading "-" allowed) and whether
// a "-" follows it after blanks.
bool NumberedEntry(std::u16string_view entry) {
  // "1 - Left" and "-1-None" pass. "12" fails because no "-" follows, and "- None" fails because
  // its "-" is taken as a sign with no digits after it.
  size_t i = 0;
  if (i < entry.size() && entry[i] == u'-') ++i;
  const size_t digits = i;
  while (i < entry.size() && entry[i] >= u'0' && entry[i] <= u'9') ++i;
  if (i == digits) return false;
  while (i < entry.size() && entry[i] == u' ') ++i;
  return i < entry.size() && entry[i] == u'-';
}
}  // namespace

// One entry without a number makes the whole list positional; numbers and positions are not mixed
// within a list. An empty list counts as not numbered.
bool EntriesNumbered(const std::vector<std::u16string>& entries) {
  if (entries.empty()) return false;
  for (const std::u16string& entry : entries)
    if (!NumberedEntry(entry)) return false;
  return true;
}

// Reads the leading number and ignores the rest: "-1 - None" gives -1. Text with no leading digits
// gives 0, which is why EnumEntryText asks EntriesNumbered first.
int32_t EntryNumber(std::u16string_view entry) {
  size_t i = 0;
  const bool negative = i < entry.size() && entry[i] == u'-';
  if (negative) ++i;
  int64_t n = 0;
  // The bound on n is tested before each digit, so a long run of digits cannot overflow the 64-bit
  // sum.
  for (; i < entry.size() && entry[i] >= u'0' && entry[i] <= u'9' && n < 0x7FFFFFFF; ++i) n = n * 10 + (entry[i] - u'0');
  return static_cast<int32_t>(negative ? -n : n);
}

// In a numbered list the number decides, not the place: with "1 - A" and "3 - B", value 3 finds
// the second entry. A plain list is indexed from 0, so value 1 of "Off", "On" gives "On". A
// position outside the list gives empty text.
std::u16string EnumEntryText(const std::vector<std::u16string>& entries, int32_t value) {
  if (EntriesNumbered(entries))
    for (const std::u16string& entry : entries)
      if (EntryNumber(entry) == value) return entry;
  if (value < 0 || static_cast<size_t>(value) >= entries.size()) return {};
  return entries[static_cast<size_t>(value)];
}

std::u16string RowDisplayText(int kind, const VarType& value, uint32_t memberFlags, const char* enumTexts,
                              ISupports* owner) {
  // A kind outside the table has no display rule and gets the plain formatted text; the check also
  // protects the index below.
  if (kind < 0 || kind >= kRowKindCount) return FormatRowValue(value, memberFlags, owner);
  switch (kKinds[kind].display) {
    case Display::None:
      return {};
    case Display::Trimmed:
      return TrimLeading(FormatRowValue(value, memberFlags, owner));
    case Display::Entry:
      // An enumerated member can hold a null or a value that is no number; that value is shown
      // itself, since no entry can be looked up for it.
      if (!(value.Flags() & kFlagNumeric) || IsNullValue(value)) return FormatRowValue(value, memberFlags, owner);
      // Numeric values that are not integers lose their fraction before the lookup, so 2.0 finds
      // the entry for 2.
      return EnumEntryText(EnumEntries(enumTexts), value.type == kTypeInteger ? value.Int()
                                                                              : static_cast<int32_t>(AsCVar(&value)->ToDouble()));
    case Display::EmptyWhenLogical:
      // No handler linked (false, or the null handler it reads back as).
      if (value.type == kTypeLogical || value.type == kTypeNullCode) return {};
      return FormatRowValue(value, memberFlags, owner);
    case Display::Formatted:
      break;
  }
  return FormatRowValue(value, memberFlags, owner);
}

// The order of tests matters: hidden kinds first, then members that may not be changed, and only
// then the choice by kind. Some kinds also depend on the type of the value now in the row.
int RowEditStyle(const RowFacts& f) {
  if (f.kind == kRowKindHidden || f.kind == kRowKindNever) return kStyleNone;
  // The design-display-only flag locks the row in design mode alone; the read-only flag locks it
  // in both modes.
  if ((f.memberFlags & kMemberReadOnly) || ((f.memberFlags & kMemberDesignDisplayOnly) && f.designMode))
    return kStyleDisplayOnly;
  // A row without a value is treated as holding a logical, so an unset method or event still
  // counts as editable in design mode.
  const uint8_t type = f.value ? f.value->type : uint8_t(kTypeLogical);
  switch (f.kind) {
    case kRowKindInteger: case kRowKindNumber: case kRowKindPaperSize: case kRowKindPaperSource:
      return kStyleNumber;
    case kRowKindLogical:
      return kStyleLogical;
    case kRowKindObjectRef:
      // If something other than an object or a null object is stored here, there is no reference
      // to pick, and the row only displays it.
      return type == kTypeObject || type == kTypeNullObject ? kStyleReference : kStyleDisplayOnly;
    case kRowKindString:
      return (f.memberFlags & kMemberReferenceByName) ? kStyleReference : kStyleText;
    case kRowKindEnumerated: case kRowKindListNumber:
      return kStyleList;
    case kRowKindListString:
      return f.valuesByNameNone ? kStyleText : kStyleList;
    case kRowKindDate:
      return kStyleDate;
    case kRowKindDateTime:
      return kStyleDateTime;
    case kRowKindTime:
      return kStyleTime;
    case kRowKindMethod: case kRowKindEvent:
      // Outside design mode handlers are shown but not edited. In design mode a code block, a null
      // handler or a logical accepts typed text.
      return f.designMode && (type == kTypeCodeblock || type == kTypeNullCode || type == kTypeLogical) ? kStyleText
                                                                                                      : kStyleDisplayOnly;
    case kRowKindDataSource:
      // The style follows the current value: a date, date-time, time or code block can be typed
      // over, while a string, for example, is display-only and is changed through the builder.
      if (type == kTypeDate) return kStyleDate;
      if (type == kTypeDateTime) return kStyleDateTime;
      if (type == kTypeTime) return kStyleTime;
      if (type == kTypeCodeblock) return kStyleCodeblock;
      return kStyleDisplayOnly;
    case kRowKindCodeblock:
      return type == kTypeCodeblock ? kStyleCodeblock : kStyleDisplayOnly;
    case kRowKindAny: case kRowKindNullable:
      return kStyleDisplayOnly;  // a value the refinement does not know
    default:
      // Kinds edited as plain text end here, such as colours, file names, images and shortcuts.
      return kStyleText;
  }
}

// The no-builder bit of the member wins over the member's own builder, which in turn wins over the
// rule for the kind. This only decides on the button; the launcher's name comes from
// BuilderNameOfKind.
bool RowHasBuilder(const RowFacts& f) {
  if (f.memberWord & kMemberWordNoBuilder) return false;
  if (f.ownBuilder) return true;
  switch (f.kind) {
    case kRowKindString:
      // A by-name reference is excluded because its string names an object and is edited as a
      // reference, not as free text.
      return !(f.memberFlags & (kMemberReadOnly | kMemberDesignDisplayOnly | kMemberReferenceByName));
    case kRowKindMethod:
      return f.designMode && !(f.memberFlags & kMemberNoMethodBuilder);
    case kRowKindEvent:
      return f.designMode;
    case kRowKindTemplate:
      return f.templateBuilder;
    case kRowKindFieldList:
      return f.fieldListBuilder;
    case kRowKindColor: case kRowKindImage: case kRowKindFileName: case kRowKindFieldLink: case kRowKindMenuFile:
    case kRowKindViewFile: case kRowKindDataSource: case kRowKindHelpFile: case kRowKindIcon: case kRowKindBitmap:
    case kRowKindShortcut: case kRowKindCodeblock: case kRowKindPaperSize: case kRowKindPaperSource:
      return true;
    default:
      return false;  // kinds 16 and 17 get no button that would run nothing
  }
}

// Members with live typing keep no recent texts, whatever their style.
bool RowKeepsRecentTexts(const RowFacts& f) {
  if (f.memberFlags & kMemberLiveTyping) return false;
  const int style = RowEditStyle(f);
  // Relies on the numeric order of the style constants: a style added between kStyleDate and
  // kStyleCodeblock would join this group. RowEditFlags repeats the same range, and the two need
  // to agree.
  return style == kStyleText || (style >= kStyleDate && style <= kStyleCodeblock);
}

uint16_t RowEditFlags(const RowFacts& f) {
  const int style = RowEditStyle(f);
  uint16_t flags = 0;
  const bool typed = style == kStyleText || style == kStyleNumber || (style >= kStyleLogical && style <= kStyleCodeblock);
  if (typed) {
    // Looks at memberKind instead of kind, so a row whose kind is already narrowed to, say, a
    // number still offers the type list if the member itself is open.
    const bool open = f.memberKind == kRowKindAny || f.memberKind == kRowKindNullable;
    // With a type mask the list needs an open member; without one it appears on page 1 alone.
    if ((f.typeMask && open) || (!f.typeMask && f.page == 1)) flags |= kEditButton | kEditTypeList;
  }
  // The masks are added with "or", so the type list chosen above survives. Display-only rows add
  // nothing here.
  switch (style) {
    case kStyleNumber: flags |= 0x05; break;
    case kStyleList: case kStyleLogical: flags |= 0xC3; break;
    case kStyleDate: flags |= 0x09; break;
    case kStyleDateTime: flags |= 0x11; break;
    case kStyleTime: flags |= 0x21; break;
    case kStyleReference: flags |= (f.memberFlags & kMemberReferenceList) ? 0x443 : 0x03; break;
    case kStyleText: case kStyleCodeblock: flags |= 0x03; break;
    default: break;
  }
  // Independent of the style: a display-only row can still have a builder button.
  if (RowHasBuilder(f)) flags |= kEditButton | kEditBuilder;
  // A null object leaves nothing to inspect, so the button needs a value of another type.
  if (f.kind == kRowKindObjectRef && f.value && f.value->type != kTypeNullObject && !(f.memberFlags & kMemberNoInspect))
    flags |= kEditButton | kEditInspect;
  if (f.hasRecentTexts && (style == kStyleText || (style >= kStyleDate && style <= kStyleCodeblock)))
    flags |= kEditButton | kEditRecentList;
  return flags;
}

// Kind 7 gives "RunColorPropertyDialog"; kind 1 or a kind outside the table gives an empty view.
// The view points at a string literal, so it stays valid for the whole run.
std::u16string_view BuilderNameOfKind(int kind) {
  if (kind < 0 || kind >= kRowKindCount || !kKinds[kind].builder) return {};
  return kKinds[kind].builder;
}

// Nulls are tested first, so a null that still carries a number or string type reports the null
// bit. A type with no case gives 0.
uint32_t ValueTypeBit(const VarType& v) {
  if (IsNullValue(v)) return kTypeBitNull;
  switch (v.type) {
    case kTypeInteger: return kTypeBitInteger;
    case kTypeNumber: return kTypeBitNumber;
    case kTypeLogical: return kTypeBitLogical;
    case kTypeDate: return v.Int() == 0x7FFFFFFE ? kTypeBitSpecialDate : kTypeBitDate;
    case kTypeString: case kTypeStringObject: return kTypeBitString;
    case kTypeTime: return v.Int() == -2 ? kTypeBitSpecialTime : kTypeBitTime;
    // A time part of -2 marks the special time, the same mark ConvertForTypeChange writes for
    // kTypeBitSpecialTime.
    case kTypeDateTime: return static_cast<int32_t>(v.w[1]) == -2 ? kTypeBitSpecialTime : kTypeBitDateTime;
    case kTypeDateObject:
      // The time part is read from the inner value in slot 3, as DayOf does for the day.
      return static_cast<int32_t>(v.Ptr<VarType>(3)->w[1]) == -2 ? kTypeBitSpecialTime : kTypeBitDateTime;
    case kTypeObject: return kTypeBitObject;
    case kTypeCodeblock: return kTypeBitCodeblock;
    default: return 0;
  }
}

// Expects a single bit: a mask of several bits equals no row and gives empty text.
std::u16string TypeBitName(uint32_t bit) {
  for (const TypeName& name : kTypeNames)
    if (name.bit == bit) return TextOf(name.text);
  return {};
}

// Compares with the names as they are displayed, ignoring case. Should two names have the same
// text, the bit that stands earlier in kTypeLookupOrder wins. An unknown name gives 0.
uint32_t TypeBitFromName(std::u16string_view name) {
  for (uint32_t bit : kTypeLookupOrder)
    if (CompareNoCase(TypeBitName(bit), name) == 0) return bit;
  return 0;
}

// Names come out in rising bit order, not in the order of kTypeNames. The special date and special
// time are left out even when the mask has them.
std::vector<std::u16string> TypeMaskNames(uint32_t mask) {
  std::vector<std::u16string> names;
  for (uint32_t bit = 1; bit <= kTypeBitCodeblock; bit <<= 1)
    if ((mask & bit) && bit != kTypeBitSpecialDate && bit != kTypeBitSpecialTime) names.push_back(TypeBitName(bit));
  return names;
}

// The point decides the type: "12" becomes an integer, "12.0" and "12." become doubles. Blank text
// is a null for a nullable member and a failure for others. On failure out is not written.
bool NumberFromText(std::u16string_view text, bool nullable, CVar& out) {
  const std::u16string dotted = WithDotPoint(text);
  if (nullable && IsBlank(dotted)) {
    out.SetFixedString(kTypeNull, 0);
    return true;
  }
  double number = 0;
  bool hasPoint = false;
  if (!ParsePlainNumber(dotted, number, hasPoint)) return false;
  if (hasPoint) {
    out.SetDouble(number);
    return true;
  }
  // The range is checked before the cast, which would be undefined for a value that does not fit.
  // "3000000000" is therefore refused, while "3000000000.0" has already been accepted as a double.
  if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) return false;
  out.SetInt(static_cast<int32_t>(number));
  return true;
}

// Has no failure result: text that is neither true nor an accepted null is stored as false, so
// "yes" gives false. The null word counts only for nullable members.
void LogicalFromText(std::u16string_view text, bool nullable, CVar& out) {
  const std::u16string trimmed = TrimBlanks(text);
  if (nullable && (trimmed.empty() || CompareNoCase(trimmed, NullWord()) == 0)) {
    out.SetFixedString(kTypeNullLogical, 0);
    return;
  }
  out.SetLogical(IsTrueText(trimmed));
}

// The current value tells which conversion applies, while the content is mostly taken from source,
// the row's text. Source that cannot be read gives a zero, false or blank value instead of a
// failure; false is returned only for a bit with no case.
bool ConvertForTypeChange(uint32_t bit, const VarType& current, std::u16string_view source, bool eventsPage,
                          CVar& out) {
  const uint32_t flags = current.Flags();
  // Typed nulls still carry their character or numeric flag, so they are excluded here and
  // converted like a value with no usable content.
  const bool character = (flags & kFlagCharacter) && !(flags & kFlagNullKind);
  const bool numeric = (flags & kFlagNumeric) && !(flags & kFlagNullKind);
  const bool logical = current.type == kTypeLogical;
  double number = 0;
  bool hasPoint = false;
  const bool parsed = ParsePlainNumber(WithDotPoint(source), number, hasPoint);
  switch (bit) {
    case kTypeBitLogical:
      // A number is true only above zero, so "-3" gives false, as does text that does not parse.
      if (numeric) out.SetLogical(parsed && number > 0);
      else if (character) out.SetLogical(IsTrueText(TrimBlanks(source)));
      else out.SetLogical(0);
      return true;
    case kTypeBitNumber: case kTypeBitInteger: {
      double result = 0;
      bool floating = false;
      if (character) {
        // From a string "12.7", a number keeps 12.7 and an integer gets 12. If the current value
        // is already numeric, the branch below cuts the fraction for both.
        floating = hasPoint && bit == kTypeBitNumber;
        result = parsed ? (bit == kTypeBitInteger ? std::trunc(number) : number) : 0;
      } else if (numeric) {
        result = parsed ? std::trunc(number) : 0;
      } else if (logical) {
        result = IsTrueText(TrimBlanks(source)) ? 1 : 0;
      } else if (flags & kFlagDate) {
        result = DayOf(current);
      }
      // Text with a point stays a double even when it is whole, so "5.0" is not turned into an
      // integer.
      if (floating) out.SetDouble(result);
      else SetIntegerOrNumber(out, result);
      return true;
    }
    case kTypeBitDate:
      if (IsDateTimeValue(current) || character) FromTextAs(source, kTypeDate, out);
      else out.SetDate(kBlankDate);
      return true;
    case kTypeBitSpecialDate:
      out.SetDateTime(0x7FFFFFFE, -1);
      return true;
    case kTypeBitString:
      out.SetString(source);
      return true;
    case kTypeBitNull:
      // On the events page a null means no handler, so it takes the null code type; elsewhere it
      // is a null string.
      out.SetFixedString(eventsPage ? kTypeNullCode : kTypeNullString, 0);
      return true;
    case kTypeBitTime:
      if (IsDateTimeValue(current) || character) {
        // Reads the text as a full date-time and keeps only its time part. The type is checked
        // before that part is used, and stamp is released once the time has been copied out.
        CVar stamp{};
        stamp.Init();
        FromTextAs(source, kTypeDateTime, stamp);
        out.SetTime(stamp.type == kTypeDateTime ? static_cast<int32_t>(stamp.w[1]) : kBlankTime);
        stamp.Release();
        // A string may hold a time without a date, so it gets a second reading as a plain time
        // when the first left the time blank.
        if (character && out.Int() == kBlankTime) FromTextAs(source, kTypeTime, out);
      } else {
        out.SetTime(kBlankTime);
      }
      return true;
    case kTypeBitSpecialTime:
      out.SetDateTime(kBlankDate, -2);
      return true;
    case kTypeBitDateTime:
      // Dates, times and strings are read from the text. A number becomes the day itself with a
      // blank time, and what remains gives a blank date-time.
      if (current.type == kTypeDate || current.type == kTypeTime || character || IsDateTimeValue(current))
        FromTextAs(source, kTypeDateTime, out);
      else if (numeric && parsed)
        out.SetDateTime(static_cast<int32_t>(number), kBlankTime);
      else
        out.SetDateTime(kBlankDate, kBlankTime);
      return true;
    default:
      return false;
  }
}

// Only the date is validated; the time after it is cut off unchecked. The search for the cut
// starts at the first non-blank, so leading blanks do not end the date early. Text of blanks alone
// has no cut and goes to ValidateDateText whole.
bool DatePartIsValid(std::u16string_view text, bool dateTime, std::u16string& message) {
  if (dateTime)
    if (const size_t blank = text.find_first_of(u' ', text.find_first_not_of(u' ')); blank != std::u16string_view::npos)
      text = text.substr(0, blank);
  return ValidateDateText(text, message);
}

}  // namespace vorn
