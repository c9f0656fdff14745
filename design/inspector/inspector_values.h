// The value side of an inspector row: what a member's value kind (0-35)
// means for its display text, its editing style, the 16-bit edit flags the
// property list gets, whether it has a builder; the refinement of the open
// kinds 6 and 29 by the value held; the type bits of the type list with
// their names and the conversions of a type change; the texts typed into
// number, logical and value-list rows turned into values. Plain functions
// over a value cell and the facts of one member, so the inspector and its
// tests share them; nothing here writes a member.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"

namespace vorn {

struct ISupports;

// Value kinds of the member tables that the inspector tells apart.
enum InspectorKind : int {
  kRowKindHidden = 0, kRowKindInteger = 1, kRowKindLogical = 2, kRowKindNumber = 3, kRowKindObjectRef = 4, kRowKindString = 5,
  kRowKindAny = 6, kRowKindColor = 7, kRowKindEnumerated = 8, kRowKindImage = 9, kRowKindDate = 10, kRowKindNever = 11,
  kRowKindMethod = 12, kRowKindEvent = 13, kRowKindFileName = 14, kRowKindFieldLink = 15, kRowKindMenuFile = 18,
  kRowKindTemplate = 19, kRowKindViewFile = 20, kRowKindFieldList = 21, kRowKindDataSource = 22, kRowKindName = 23,
  kRowKindListString = 24, kRowKindListNumber = 25, kRowKindHelpFile = 26, kRowKindIcon = 27, kRowKindBitmap = 28,
  kRowKindNullable = 29, kRowKindShortcut = 30, kRowKindCodeblock = 31, kRowKindPaperSize = 32, kRowKindPaperSource = 33,
  kRowKindDateTime = 34, kRowKindTime = 35,
  kRowKindCount = 36,
};

// Editing styles of a row.
enum EditStyle : int {
  kStyleNone = 0, kStyleDisplayOnly = 1, kStyleText = 2, kStyleNumber = 3, kStyleList = 4, kStyleLogical = 5,
  kStyleDate = 6, kStyleDateTime = 7, kStyleTime = 8, kStyleReference = 9, kStyleCodeblock = 10,
};

// Bits of the edit flags word.
enum : uint16_t {
  kEditTyped = 0x03, kEditNumeric = 0x04, kEditDate = 0x08, kEditDateTime = 0x10, kEditTime = 0x20,
  kEditButton = 0x40, kEditValueList = 0x80, kEditTypeList = 0x100, kEditRecentList = 0x200,
  kEditReferenceList = 0x400, kEditBuilder = 0x800, kEditInspect = 0x1000,
};

// Member flags the inspector reads.
enum : uint32_t {
  kMemberReadOnly = 0x1, kMemberHidden = 0x2, kMemberHiddenToo = 0x10, kMemberLiveTyping = 0x2000,
  kMemberDesignDisplayOnly = 0x4000, kMemberReferenceByName = 0x20000, kMemberReferenceList = 0x40000,
  kMemberOtherCategory = 0x80000, kMemberCommon = 0x200000, kMemberNoMethodBuilder = 0x400000,
  kMemberNoInspect = 0x2000000,
};
// Bit of the second member word: the member offers no builder.
constexpr uint32_t kMemberWordNoBuilder = 0x10;

// Bits of the type list.
enum : uint32_t {
  kTypeBitLogical = 1, kTypeBitNumber = 2, kTypeBitDate = 4, kTypeBitSpecialDate = 8, kTypeBitInteger = 16,
  kTypeBitString = 32, kTypeBitObject = 64, kTypeBitNull = 128, kTypeBitTime = 256, kTypeBitSpecialTime = 512,
  kTypeBitDateTime = 1024, kTypeBitCodeblock = 2048,
};

// Kinds 6 and 29 become the kind of the value held (others stay); a
// numeric value of kind 29 sets `nullable`.
int RefineKind(int kind, const VarType& value);

// The display text of a value: a function pointer its routine's name, any
// null the compiler's null word, times on the 24-hour clock, an object of a
// member with flag 0x20000 its reference text relative to `owner`.
std::u16string FormatRowValue(const VarType& value, uint32_t memberFlags, ISupports* owner);
// The row's text of a kind: FormatRowValue as the kind shows it (leading
// blanks removed for numbers, the entry of an enumeration, empty for an
// unlinked handler, nothing for the kinds never shown).
std::u16string RowDisplayText(int kind, const VarType& value, uint32_t memberFlags, const char* enumTexts,
                              ISupports* owner);

// The entries of a member's value list (narrow texts each ended by a NUL,
// the list by an empty one), and whether every entry is numbered ("2 - Two").
std::vector<std::u16string> EnumEntries(const char* enumTexts);
bool EntriesNumbered(const std::vector<std::u16string>& entries);
// The leading number of a numbered entry.
int32_t EntryNumber(std::u16string_view entry);
// The entry a value shows: by number in a numbered list, else (or when no
// number matches) by position; empty for a negative value or one past the end.
std::u16string EnumEntryText(const std::vector<std::u16string>& entries, int32_t value);

// What decides a row's style, flags and builder.
struct RowFacts {
  int kind = kRowKindString;       // refined
  int memberKind = kRowKindString; // as the member table gives it
  uint32_t memberFlags = 0;
  uint32_t memberWord = 0;      // the second flag word
  uint32_t typeMask = 0;        // allowed value types, 0 for a fixed type
  const VarType* value = nullptr;
  bool designMode = false;
  int page = 0;                 // 0 properties, 1 events, 2 methods
  bool ownBuilder = false;      // the member reports a builder of its own
  bool templateBuilder = false; // the object answers interface 13
  bool fieldListBuilder = false;// the object answers interface 26
  bool valuesByNameNone = false;// values by name (184) exist, but none for this member
  bool hasRecentTexts = false;
};
int RowEditStyle(const RowFacts& facts);
bool RowHasBuilder(const RowFacts& facts);
uint16_t RowEditFlags(const RowFacts& facts);
// Whether the row keeps the texts typed into it.
bool RowKeepsRecentTexts(const RowFacts& facts);
// The builder a kind runs (its launcher's name), empty when the kind runs none.
std::u16string_view BuilderNameOfKind(int kind);

// The type bit of a value, the names of the bits (the compiler's texts), a
// name back to its bit (0 when none) and the names of a mask in rising
// order without the special date and time.
uint32_t ValueTypeBit(const VarType& value);
std::u16string TypeBitName(uint32_t bit);
uint32_t TypeBitFromName(std::u16string_view name);
std::vector<std::u16string> TypeMaskNames(uint32_t mask);

// The null word shown for every null value.
std::u16string NullWord();

// Typed texts into values. Number: the SET POINT character is the decimal
// point; a nullable row takes a blank as the untyped null; with a point a
// number, else an integer; false (nothing set) when the text is no number or
// an integer out of range. Logical: a nullable row takes "" or the null word
// as the logical null, "true" and ".T." in any case are true, all else false.
bool NumberFromText(std::u16string_view text, bool nullable, CVar& out);
void LogicalFromText(std::u16string_view text, bool nullable, CVar& out);

// A type change of a value without evaluation: every bit but object (64)
// and code block (2048), which need the inspected object; `source` is the
// shown text (or the result text of a code block run). False when the bit
// is not one this function converts.
bool ConvertForTypeChange(uint32_t bit, const VarType& current, std::u16string_view source, bool eventsPage,
                          CVar& out);

// Whether the date part of a typed date or date-time (up to the blank
// before its time) is a real date in the SET DATE picture; else `message`
// says what is wrong (year, month or day). A blank date is valid.
bool DatePartIsValid(std::u16string_view text, bool dateTime, std::u16string& message);

}  // namespace vorn
