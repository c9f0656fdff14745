/*
 * Gives programs Field objects over a rowset's columns, a work-area item, or a free or calculated
 * value. BuildRowsetFields makes or reuses one CFieldProps per column, DescribeCursorField fills
 * it from the cursor, and FillFieldProperties adds the checks kept in the table. Property access
 * arrives through accessors that RegisterFieldClasses ties to the operation numbers of the member
 * tables. `value` goes on to GetValue and SetValue, where `kind` picks the storage and an attached
 * lookup translates between stored key and shown value. Fields point to their rowset without
 * counting it, so DetachRowsetFields clears that pointer at teardown.
 */
#include "data/objects/field_object.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/engine/field_cells.h"
#include "data/engine/field_values.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/workarea/binary_contents.h"
#include "data/workarea/commands/record_commands.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/services/workareas.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/method_args.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "engine/services/designer.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"
#include "vxe/cantrix_format.h"
#include "vxe/cursor.h"
#include "vxe/dbf_table.h"
#include "vxe/field_properties.h"
#include "vxe/value_coding.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorNoFields = 49;
constexpr unsigned kErrorNotARowset = 60;
constexpr unsigned kErrorNameNotText = 177;
constexpr unsigned kErrorValueOutOfRange = 192;
constexpr unsigned kErrorLinkedLookup = 208;
constexpr unsigned kErrorReadOnlyField = 213;
constexpr unsigned kErrorRowsetClosed = 220;
constexpr unsigned kErrorNoValueCell = 281;
constexpr unsigned kErrorDataAccess = 395;
constexpr unsigned kErrorNotInUse = 34;
constexpr unsigned kErrorNoField = 388;
constexpr unsigned kErrorLookupType = 396;
constexpr unsigned kErrorLookupOnMemo = 397;

// Whether the table of a work-area field reference is open.
bool ReferenceOpen(const VarType& reference) {
  // The first word of the reference is the work area's handle. A handle without a driver counts as
  // closed, just like a driver with no open table.
  CFenwaDriver* driver = DriverOfHandle(static_cast<int16_t>(reference.w[0]));
  return driver && driver->IsOpen();
}

// The cast goes through CSupports because QueryInterface hands out that base for kIidFieldProps.
// CFieldProps has several bases at different addresses, so a pointer obtained for another
// interface id must not be passed here.
CFieldProps* AsField(ISupports* iface) { return static_cast<CFieldProps*>(static_cast<CSupports*>(iface)); }

// Asks the object before casting, so a null object or one that is no rowset gives null.
// SetLookupSql and the lookup accessor count on this to refuse a wrong object with error 60.
CRowset* RowsetOfObject(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidRowSetProps) : nullptr;
  return iface ? static_cast<CRowset*>(static_cast<CSupports*>(iface)) : nullptr;
}

// Two levels have to be open: the rowset object and the native cursor behind it. When this is
// false, GetValue reads a null and SetValue raises error 220.
bool RowsetOpen(const CRowset* rowset) {
  return rowset && rowset->IsOpen() && rowset->Native() && rowset->Native()->IsOpen();
}

// The type letter of a value or field kind, as the `type` of kinds 1 and 2.
std::u16string TypeLetter(uint8_t type) {
  // The first matching flag wins, so a memo type that also carries the character flag reads as M.
  // A type with none of these flags gives U.
  const uint32_t flags = TypeFlags(type);
  if (flags & kFlagMemo) return u"M";
  if (flags & kFlagCharacter) return u"C";
  if (flags & kFlagNumeric) return u"N";
  if (flags & kFlagLogical) return u"L";
  if (flags & kFlagDate) return u"D";
  if (flags & kFlagTime) return u"T";
  if (flags & kFlagPlainObject) return u"O";
  return u"U";
}

// True when both types have at least one value family in common. Null and object flags are left
// out of the mask, so two nulls do not count as the same kind through them.
bool SharesKind(uint8_t a, uint8_t b) {
  const uint32_t kinds = kFlagNumeric | kFlagLogical | kFlagCharacter | kFlagDate | kFlagMemo | kFlagTime;
  return (TypeFlags(a) & TypeFlags(b) & kinds) != 0;
}

// The old content is released before the copy is made, so source and target must not be the same
// cell, and the target must already be a valid cell.
void CopyInto(CVar& target, const VarType& source) {
  target.Release();
  target.MakeKeptCopy(source);
}

// Two values compared as a lookup matches a key: numbers by value, texts
// without their trailing blanks, dates and logicals by value.
bool ValuesMatch(const CVar& a, const CVar& b) {
  // A null matches nothing, not even another null, so a stored null finds no row in a lookup.
  if (a.Is(kFlagNullKind) || b.Is(kFlagNullKind)) return false;
  if (a.Is(kFlagNumeric) && b.Is(kFlagNumeric)) return ValueToDouble(a) == ValueToDouble(b);
  if (a.Is(kFlagCharacter) && b.Is(kFlagCharacter)) {
    // Only blanks at the end are cut, and case counts: "AB  " matches "AB", while " AB" and "ab"
    // do not.
    auto trimmed = [](std::u16string_view s) {
      while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
      return s;
    };
    return trimmed(a.View()) == trimmed(b.View());
  }
  if (a.Is(kFlagDate) && b.Is(kFlagDate)) return ValueToDayNumber(a) == ValueToDayNumber(b);
  if (a.Is(kFlagLogical) && b.Is(kFlagLogical)) return ValueToLogical(a) == ValueToLogical(b);
  // Different families do not match: the number 5 is not found under the text "5".
  return false;
}

// Field i of a rowset's `fields` array.
CFieldProps* RowsetField(CRowset& rowset, int32_t i) {
  // Null when the rowset has no object array or the item there is no field.
  CObjectArray* array = ObjectArrayOf(rowset.fields);
  return array ? FieldOfObject(array->ItemAt(i)) : nullptr;
}

// Counts everything in the array, including fields the program added itself, not just the cursor's
// columns. Lookups depend on the number: exactly 1 means a lookup by row number, more mean key and
// display column.
int32_t RowsetFieldCount(CRowset& rowset) {
  CObjectArray* array = ObjectArrayOf(rowset.fields);
  return array ? array->Count() : 0;
}

// ---- properties ----

intptr_t FieldNameAccessor(ISupports* iface, AccessorValue* value, int set) {
  // Stores first and then reads back into the same AccessorValue, so after an assignment the
  // caller sees what the field really keeps. The integer, logical and lookupSQL accessors below
  // follow the same pattern.
  if (set) AsField(iface)->fieldName = value->text;
  value->text = AsField(iface)->fieldName;
  return 0;
}

intptr_t TypeAccessor(ISupports* iface, AccessorValue* value, int) {
  CFieldProps* field = AsField(iface);
  // A cursor field reports the engine's type name stored when it was described. The other kinds
  // take the letter from their own value cell, so the type of a free field follows its last
  // assignment: a number makes it N.
  value->text = field->kind == kFieldOfCursor ? field->type : TypeLetter(field->value.type);
  return 0;
}

intptr_t LogicalTypeAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = AsField(iface)->logicalType;
  return 0;
}

intptr_t LogicalSubTypeAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = AsField(iface)->logicalSubType;
  return 0;
}

intptr_t ParentAccessor(ISupports* iface, AccessorValue* value, int) {
  CFieldProps* field = AsField(iface);
  // `parent` is the `fields` array that holds the field, not the rowset. It becomes null once the
  // field is detached.
  value->object = field->rowset ? field->rowset->fields : nullptr;
  return 0;
}

intptr_t ValueAccessor(ISupports* iface, AccessorValue* value, int set) {
  CFieldProps* field = AsField(iface);
  if (set) {
    // Program access passes true so that the before and after events fire; internal reads and
    // writes, such as those of a lookup, pass false.
    field->SetValue(*AsCVar(value->cell), true);
    return 0;
  }
  field->GetValue(*AsCVar(value->cell), true);
  return 0;
}

// The data member is a template argument, so each property gets a plain function that fits the
// accessor table, without a state of its own.
template <int32_t CFieldProps::*member>
intptr_t IntegerAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsField(iface)->*member = value->integer;
  value->integer = AsField(iface)->*member;
  return 0;
}

// Any nonzero integer stores true and the read gives exactly 1 or 0, so an assigned 5 comes back
// as 1.
template <bool CFieldProps::*member>
intptr_t LogicalAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (set) AsField(iface)->*member = value->integer != 0;
  value->integer = AsField(iface)->*member ? 1 : 0;
  return 0;
}

// One direction per call: an assignment copies into the field and is not read back. Both ways go
// through CopyInto, which releases what the receiving cell held.
template <CVar CFieldProps::*member>
intptr_t CellAccessor(ISupports* iface, AccessorValue* value, int set) {
  CFieldProps* field = AsField(iface);
  if (set) CopyInto(field->*member, *AsCVar(value->cell));
  else CopyInto(*AsCVar(value->cell), field->*member);
  return 0;
}

intptr_t LookupSqlAccessor(ISupports* iface, AccessorValue* value, int set) {
  CFieldProps* field = AsField(iface);
  // SetLookupSql can throw, for a memo field or a query without usable columns; the read-back is
  // then skipped and the error reaches the caller.
  if (set) field->SetLookupSql(value->text);
  value->text = field->lookupSql;
  return 0;
}

// lookupSQL's builder: the SQL property dialog over the text, stored
// through the member (a text the field refuses is shown, the old one kept).
intptr_t EditLookupSqlBuilder(ISupports* iface, AccessorValue* value, int) {
  std::u16string text = AsField(iface)->lookupSql;
  // The dialog edits a copy of the text, so a false answer leaves the field untouched.
  if (!DataDesignDialogs().RunSqlPropertyDialog(text, value->object, nullptr)) return 0;
  CVar cell = LogicalFalseCell();
  ReleaseCellOnExit release{cell};
  cell.SetString(text);
  try {
    // The text is assigned by member name first, the way a program's assignment goes. Calling the
    // field directly is the fallback when there is no object or the member assignment is not
    // taken.
    if (!value->object || !SetMemberByName(value->object, u"lookupSQL", cell)) AsField(iface)->SetLookupSql(text);
  } catch (const RuntimeError& e) {
    ShowErrorText(e.number, e.argument);
  }
  if (value->object) MarkMemberSet(value->object, u"lookupSQL");
  return 1;
}

intptr_t LookupRowsetAccessor(ISupports* iface, AccessorValue* value, int set) {
  CFieldProps* field = AsField(iface);
  if (set) {
    const CVar& given = *AsCVar(value->cell);
    // Assigning null removes the lookup. This has to be asked before the rowset test, which would
    // refuse a null with error 60.
    if (given.type == kTypeNull || given.type == kTypeNullObject) {
      field->DropLookup();
      return 0;
    }
    ISupports* object = given.type == kTypeObject ? given.GetObject() : nullptr;
    // Tested before DropLookup, so an object that is no rowset leaves the present lookup in place.
    // The null query passed below marks the rowset as the program's own, which makes AttachLookup
    // advise it.
    if (!RowsetOfObject(object)) ThrowRuntimeError(kErrorNotARowset);
    field->DropLookup();
    field->AttachLookup(object, nullptr);
    return 0;
  }
  // Without a lookup the property reads as a null object, a value the assignment branch above also
  // accepts.
  CVar& out = *AsCVar(value->cell);
  if (field->lookupRowset) out.SetObject(field->lookupRowset);
  else out.SetFixedString(kTypeNullObject, 0);
  return 0;
}

// ---- memo contents to and from files ----

constexpr unsigned kErrorNotMemo = 50;
constexpr unsigned kErrorNoMemoContent = 195;
constexpr unsigned kErrorBadArgument = 163;
constexpr unsigned kTextCharacterKind = 20131;  // the long name of the character type

// The memo-kind class of the cursor field behind a rowset field (the rowset
// must be open: 220 otherwise).
uint8_t OpenFieldBlobKind(CFieldProps* field) {
  // BuildRowsetFields gives the program's own fields index -1, and a detached field has it too, so
  // both end in the same error as a closed rowset. The sign test also has to come before the cast
  // to size_t.
  if (!RowsetOpen(field->rowset) || field->index < 0 ||
      static_cast<size_t>(field->index) >= field->rowset->Native()->FieldCount())
    ThrowRuntimeError(kErrorRowsetClosed);
  return FieldCell::BlobKind(field->rowset->Native()->FieldCellOf(static_cast<size_t>(field->index)));
}

// copyToFile(file [, additive]): the memo's text goes to the file, added at
// its end when the second argument is true.
void MethodCopyToFile(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 2);
  CFieldProps* field = AsField(t);
  if (!args[0]->Is(kFlagCharacter)) ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextCharacterKind));
  const uint8_t blob = OpenFieldBlobKind(field);
  if (blob == kBlobNone) ThrowRuntimeError(kErrorNotMemo);
  // Only a logical true asks for adding; an argument of another type counts as false and raises
  // nothing.
  const bool additive = argc > 1 && args[1]->Is(kFlagLogical) && args[1]->ToLogical();
  if (blob != kBlobText) {
    // Binary and OLE contents go out byte for byte (a binary value without
    // its header), as COPY BINARY writes them.
    CVXERowSet& cursor = *field->rowset->Native();
    CopyBlobToFile(cursor, cursor.FieldCellOf(static_cast<size_t>(field->index)), args[0]->View(), additive);
    result.SetLogical(1);
    return;
  }
  CVar text;
  text.MakeEmpty();
  // The text comes through GetValue, so a handler of event 100 can supply it, while event 101
  // stays silent. A value that is not text, such as a null, is written as an empty text.
  field->GetValue(text, false);
  // Copied into a string of its own because View() looks into the cell that is released on the
  // next line.
  const std::u16string memo(text.Is(kFlagCharacter) ? text.View() : std::u16string_view());
  text.Release();
  WriteTextFile(ResolveFileName(64, args[0]->View(), 0), memo, additive);
  result.SetLogical(1);
}

// replaceFromFile(file [, overwrite]): the file's text becomes the memo
// (added to its end when the second argument is false); the row is then
// modified, as by a write to `value`.
void MethodReplaceFromFile(ISupports* t, CVar& result, uint32_t argc, CVar* const* args) {
  CheckMinArgs(argc, 1);
  CFieldProps* field = AsField(t);
  const uint8_t blob = OpenFieldBlobKind(field);
  if (blob == kBlobNone) ThrowRuntimeError(kErrorNoMemoContent);
  // The upper limit depends on the memo's kind, which is why the kind is found out before the
  // other arguments are checked.
  CheckMaxArgs(argc, blob == kBlobText ? 2 : 3);
  if (!args[0]->Is(kFlagCharacter)) ThrowRuntimeError(kErrorBadArgument, ResourceString(kTextCharacterKind));
  const bool overwrite = argc < 2 || args[1]->ToLogical();
  if (blob != kBlobText) {
    // A binary field takes the file's bytes behind its type header, an OLE
    // field the file embedded, as REPLACE BINARY and REPLACE OLE load them.
    const bool ole = blob == kBlobOle;
    const unsigned flags = (ole ? kLoadOle : kLoadBinary) | (overwrite ? 0u : kLoadAdditive);
    const std::u16string path =
        ResolveFileName(ole ? 97 : 42, args[0]->View(), kResolveSearchPath | kResolveRefuseInUse);
    CVXERowSet& cursor = *field->rowset->Native();
    VarType& cell = cursor.FieldCellOf(static_cast<size_t>(field->index));
    std::string bytes;
    if (FieldValueFromFile(cursor, cell, path, flags, bytes)) {
      // Binary contents do not pass through SetValue, so the read-only test is made here before
      // any bytes are stored. The engine's answer still goes through RaiseFieldWriteResult, as it
      // does for an ordinary write.
      if (field->readOnly) ThrowRuntimeError(kErrorReadOnlyField, field->fieldName);
      std::u16string argument;
      field->RaiseFieldWriteResult(cursor.Fields().PutBlobBytes(cell, bytes, true, &argument), argument);
    }
    result.SetLogical(1);
    return;
  }
  std::u16string text = ReadTextFile(ResolveFileName(64, args[0]->View(), kResolveSearchPath | kResolveRefuseInUse));
  CVar value;
  value.MakeEmpty();
  // Adding means rewriting the whole memo: the old text is read, put in front of the file's text
  // and stored in one piece. A memo "ab" and a file "cd" give "abcd". A memo that reads as null
  // adds nothing in front.
  if (!overwrite) {
    field->GetValue(value, false);
    if (value.Is(kFlagCharacter)) text.insert(0, value.View());
    value.Release();
    value.MakeEmpty();
  }
  value.SetString(text);
  // SetValue can throw, for a read-only field or a closed rowset, and the cell needs an explicit
  // Release. The guard frees it on both ways out.
  struct Cleanup {
    CVar& c;
    ~Cleanup() { c.Release(); }
  } cleanup{value};
  field->SetValue(value, false);
  result.SetLogical(1);
}

// ---- member tables ----

enum : uint32_t {
  // The class lists below name their members by these numbers, which run on from kFieldRecords.
  // `readOnly` has two records over the same operation 27: kReadOnlyRecord can be assigned,
  // kCalcReadOnlyRecord cannot.
  kFieldNameRecord = kFieldRecords, kTypeRecord, kLogicalTypeRecord, kLogicalSubTypeRecord, kParentRecord,
  kValueRecord, kLengthRecord, kDecimalLengthRecord, kPrecisionRecord, kScaleRecord, kReadOnlyRecord,
  kRequiredRecord, kMinimumRecord, kMaximumRecord, kDefaultRecord, kLookupSqlRecord, kLookupRowsetRecord,
  kCalcReadOnlyRecord,
};
// clang-format off
const MemberRecord kFieldRows[] = {
    //       number                 name               cat  type            flags            interface       op
    Property(kFieldNameRecord,      u"fieldName",      0,   kMemberString,  0,               kIidFieldProps, 1),
    Property(kTypeRecord,           u"type",           0,   kMemberString,  kRecordReadOnly, kIidFieldProps, 3),
    Property(kLogicalTypeRecord,    u"logicalType",    0,   kMemberString,  kRecordReadOnly, kIidFieldProps, 4),
    Property(kLogicalSubTypeRecord, u"logicalSubType", 0,   kMemberString,  kRecordReadOnly, kIidFieldProps, 5),
    Property(kParentRecord,         u"parent",         0,   kMemberObject,  kRecordReadOnly, kIidFieldProps, 0),
    Property(kValueRecord,          u"value",          0,   kMemberValue,   0,               kIidFieldProps, 6),
    Property(kLengthRecord,         u"length",         0,   kMemberInteger, 0,               kIidFieldProps, 7),
    Property(kDecimalLengthRecord,  u"decimalLength",  0,   kMemberInteger, kRecordReadOnly, kIidFieldProps, 8),
    Property(kPrecisionRecord,      u"precision",      0,   kMemberInteger, 0,               kIidFieldProps, 9),
    Property(kScaleRecord,          u"scale",          0,   kMemberInteger, 0,               kIidFieldProps, 10),
    Property(kReadOnlyRecord,       u"readOnly",       0,   kMemberLogical, 0,               kIidFieldProps, 27),
    Property(kRequiredRecord,       u"required",       0,   kMemberLogical, 0,               kIidFieldProps, 17),
    Property(kMinimumRecord,        u"minimum",        0,   kMemberValue,   0,               kIidFieldProps, 14),
    Property(kMaximumRecord,        u"maximum",        0,   kMemberValue,   0,               kIidFieldProps, 15),
    Property(kDefaultRecord,        u"default",        0,   kMemberValue,   0,               kIidFieldProps, 16),
    Property(kLookupSqlRecord,      u"lookupSQL",      0,   kMemberString,  kRecordHasBuilder, kIidFieldProps, 21, {0, 0, nullptr}, 0, 23),
    Property(kLookupRowsetRecord,   u"lookupRowset",   0,   kMemberValue,   0,               kIidFieldProps, 22),
    Property(kCalcReadOnlyRecord,   u"readOnly",       0,   kMemberLogical, kRecordReadOnly, kIidFieldProps, 27),
};
// The default set, which GetDispatch uses for free fields and work-area references. A record shows
// up in a class only when that class's list names it, and each list has to end with kEndOfMembers.
const uint16_t kFieldMembers[] = {
    kRecordClassName, kRecordBaseClassName, kFieldNameRecord, kTypeRecord, kLogicalTypeRecord,
    kLogicalSubTypeRecord, kParentRecord, kValueRecord, kLengthRecord, kPrecisionRecord, kScaleRecord,
    kReadOnlyRecord, kLookupSqlRecord, kLookupRowsetRecord, kEndOfMembers};
// Compared with the plain set, this one has decimalLength and the validity checks in place of
// precision and scale.
const uint16_t kDbfFieldMembers[] = {
    kRecordClassName, kRecordBaseClassName, kFieldNameRecord, kTypeRecord, kLogicalTypeRecord,
    kLogicalSubTypeRecord, kParentRecord, kValueRecord, kLengthRecord, kDecimalLengthRecord, kReadOnlyRecord,
    kRequiredRecord, kMinimumRecord, kMaximumRecord, kDefaultRecord, kLookupSqlRecord, kLookupRowsetRecord,
    kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
// Both methods share this signature with a logical result; they check the number and types of
// their arguments themselves.
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
const MethodRecord kDbfFieldMethods[] = {
    //  name                 interface       entry                  signature       kind text
    {-1, u"copyToFile",      kIidFieldProps, MethodCopyToFile,      &kAnyArguments, 0,   0},
    {-1, u"replaceFromFile", kIidFieldProps, MethodReplaceFromFile, &kAnyArguments, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// A Cantrix table's field shows its picture and lookup settings (the
// engine keeps no validity checks for these tables: empty and 0); the lock
// field of a table shows the row's lock information, which reads empty
// while the engine gives none; an SQL database's field shows its default as
// text.
enum : uint32_t {
  // kSqlDefaultRecord answers to the same name as kDefaultRecord, `default`, but as read-only
  // text. A class lists one of the two, or the name would stand for two records.
  kPictureRecord = kFieldMoreRecords, kLookupTableRecord, kLookupTypeRecord, kLockRecord, kUpdateRecord,
  kUserRecord, kSqlDefaultRecord,
};
// The last column is the operation number and has to match an entry of the accessor table in
// RegisterFieldClasses.
const MemberRecord kFieldMoreRows[] = {
    //       number               name             cat  type            flags            interface       op
    Property(kPictureRecord,      u"picture",      0,   kMemberString,  kRecordReadOnly, kIidFieldProps, 50),
    Property(kLookupTableRecord,  u"lookupTable",  0,   kMemberString,  kRecordReadOnly, kIidFieldProps, 51),
    Property(kLookupTypeRecord,   u"lookupType",   0,   kMemberInteger, kRecordReadOnly, kIidFieldProps, 52),
    Property(kLockRecord,         u"lock",         0,   kMemberString,  kRecordReadOnly, kIidFieldProps, 53),
    Property(kUpdateRecord,       u"update",       0,   kMemberString,  kRecordReadOnly, kIidFieldProps, 55),
    Property(kUserRecord,         u"user",         0,   kMemberString,  kRecordReadOnly, kIidFieldProps, 56),
    Property(kSqlDefaultRecord,   u"default",      0,   kMemberString,  kRecordReadOnly, kIidFieldProps, 54),
};
const uint16_t kCnxFieldMembers[] = {
    kRecordClassName, kRecordBaseClassName, kFieldNameRecord, kTypeRecord, kLogicalTypeRecord,
    kLogicalSubTypeRecord, kParentRecord, kValueRecord, kLengthRecord, kReadOnlyRecord, kRequiredRecord,
    kMinimumRecord, kMaximumRecord, kDefaultRecord, kPictureRecord, kLookupTableRecord, kLookupTypeRecord,
    kLookupSqlRecord, kLookupRowsetRecord, kEndOfMembers};
// A lock field has no `value`, `type` or `length`: besides the class names it shows its name, its
// parent and three lock texts.
const uint16_t kLockFieldMembers[] = {
    kRecordClassName, kRecordBaseClassName, kFieldNameRecord, kParentRecord, kLockRecord, kUpdateRecord,
    kUserRecord, kEndOfMembers};
const uint16_t kSqlFieldMembers[] = {
    kRecordClassName, kRecordBaseClassName, kFieldNameRecord, kTypeRecord, kLogicalTypeRecord,
    kLogicalSubTypeRecord, kParentRecord, kValueRecord, kLengthRecord, kPrecisionRecord, kScaleRecord,
    kReadOnlyRecord, kSqlDefaultRecord, kLookupSqlRecord, kLookupRowsetRecord, kEndOfMembers};
// Calculated fields have no lookup members, and `readOnly` comes from the record that cannot be
// assigned.
const uint16_t kCalcFieldMembers[] = {
    kRecordClassName, kRecordBaseClassName, kFieldNameRecord, kTypeRecord, kLogicalTypeRecord,
    kLogicalSubTypeRecord, kParentRecord, kValueRecord, kLengthRecord, kCalcReadOnlyRecord, kEndOfMembers};
// clang-format on

}  // namespace

// ---- the object ----

CFieldProps::CFieldProps(int32_t k) : kind(k) {
  value.MakeEmpty();
  minimum.MakeEmpty();
  maximum.MakeEmpty();
  defaultValue.MakeEmpty();
  // A new field starts as an empty text rather than an empty cell, so `value` reads as text before
  // anything is assigned.
  value.SetString(u"");
}

CFieldProps::~CFieldProps() {
  // DropLookup can call Unadvise with this object. The high count keeps a reference taken and
  // dropped on the way from reaching zero and starting a second destruction.
  refCount_ = 10000;
  DropLookup();
  value.Release();
  minimum.Release();
  maximum.Release();
  defaultValue.Release();
}

// Adds no reference, so callers have none to release. Each id stands for one particular base, and
// the pointer may be cast back only through that base; an unknown id gives null.
ISupports* CFieldProps::QueryInterface(int id) {
  switch (id) {
    case kIidFieldProps: return static_cast<CSupports*>(this);
    case kIidName: return static_cast<IName*>(this);
    case kIidInspectCustomProperty: return static_cast<IInspectCustomProperty*>(this);
    default: return nullptr;
  }
}

std::u16string CFieldProps::AddCommandText() { return std::u16string(ResourceString(35370)); }
std::u16string CFieldProps::EditCommandText() { return std::u16string(ResourceString(35372)); }
std::u16string CFieldProps::DeleteCommandText() { return std::u16string(ResourceString(35371)); }

bool CFieldProps::CanDeleteCustomProperty(std::u16string_view name) {
  // Looks at `dispatch` directly instead of calling GetDispatch: a field without a language object
  // has no custom properties, and the question alone should not create the object.
  return dispatch && !name.empty() && IsCustomProperty(dispatch, name);
}

bool CFieldProps::AddCustomProperty(HWND parent) {
  if (!CanAddCustomProperty()) return false;
  std::u16string name, text;
  // Cancelling the dialog returns false with nothing changed. A refused name raises its error
  // before SetPropertyText, so nothing is stored then either.
  if (!EditNameValue(parent, name, text, 30115, 1540, false, true)) return false;
  ISupports* object = GetDispatch();
  // The name is a word of the language (the table keeps it between "=" and
  // ";"); one the field already answers (fieldName, length, ...) is refused
  // with 145: a custom property never writes a built-in member.
  auto letter = [](char16_t c) { return c == u'_' || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); };
  // The first character must be an ASCII letter or an underscore, later ones may also be digits:
  // "tax_1" passes, while "1tax", "tax rate" and an empty name raise error 71.
  const bool word = !name.empty() && letter(name[0]) &&
                    std::all_of(name.begin(), name.end(), [&](char16_t c) { return letter(c) || (c >= u'0' && c <= u'9'); });
  if (!word) ThrowRuntimeError(71, name);
  if (!CanTakeCustomProperty(object, name)) ThrowRuntimeError(145, name);
  SetPropertyText(object, name, text);
  return true;
}

void CFieldProps::DeleteCustomProperty(std::u16string_view name) {
  // A name that is no custom property is passed over without an error, so built-in members cannot
  // be cleared this way.
  if (CanDeleteCustomProperty(name)) ClearMemberByName(dispatch, name);
}

bool CFieldProps::EditCustomProperty(HWND parent, std::u16string_view name) {
  if (!CanEditCustomProperty(name)) return false;
  // The dialog gets a copy of the name, while the text is stored under the original `name`;
  // editing therefore cannot rename a property.
  std::u16string fixed(name), text;
  CVar current{};
  // A property whose value is not text opens in the dialog with an empty text.
  if (GetMemberByName(dispatch, name, current) && current.Is(kFlagCharacter)) text = std::u16string(current.View());
  current.Release();
  if (!EditNameValue(parent, fixed, text, 30115, 1540, false, true)) return false;
  SetPropertyText(dispatch, name, text);
  return true;
}

namespace {

// The class of a field of a rowset's cursor: by the database, the table's
// kind and the field's kind.
BuiltinClass CursorFieldClass(const CFieldProps& field) {
  CVXERowSet* cursor = field.rowset->Native();
  if (!cursor || !cursor->IsOpen()) return kClassDbfField;
  // The SQL test comes first, so the table type is compared only for standard databases. Without
  // an open cursor the dbf class above is the fallback.
  if (!cursor->IsStandardDb()) return kClassSqlField;
  if (EqualsNoCase(cursor->CursorProps().tableType, "CANTRIX")) return kClassCnxField;
  // The lock-information field, by its kind or, as the engine shows it as text, by its name.
  if (field.index >= 0 && static_cast<size_t>(field.index) < cursor->FieldCount()) {
    const vxe::FieldDesc& native = cursor->NativeDescAt(static_cast<size_t>(field.index));
    if (cursor->LockInfoField() == &native || EqualsNoCase(native.name, "_TAZRALOCK")) return kClassLockField;
  }
  return kClassDbfField;
}

// What no Cantrix validity check, lock information or SQL default gives.
intptr_t EmptyTextAccessor(ISupports*, AccessorValue* value, int) {
  value->text.clear();
  return 0;
}
intptr_t SqlDefaultAccessor(ISupports* iface, AccessorValue* value, int) {
  const CVar& d = AsField(iface)->defaultValue;
  // Only a text default is shown; a default of another type reads as an empty text.
  value->text = d.Is(kFlagCharacter) ? std::u16string(d.View()) : std::u16string();
  return 0;
}
// The rowset's lock information of the row: item `first`, a blank and item
// `second` (second < 0: item `first` alone), each cut at 33 characters;
// empty without a cursor.
std::u16string LockItems(ISupports* iface, int first, int second) {
  CVXERowSet* cursor = AsField(iface)->rowset ? AsField(iface)->rowset->Native() : nullptr;
  if (!cursor || !cursor->IsOpen()) return {};
  auto item = [&](int n) { return cursor->ReportLockInfo(n).substr(0, 33); };
  return second < 0 ? item(first) : item(first) + u" " + item(second);
}
// The item numbers are template arguments, which gives `lock`, `update` and `user` a plain
// function each: <4, 3> joins items 4 and 3, and <5, -1> gives item 5 alone.
template <int First, int Second>
intptr_t LockInfoAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = LockItems(iface, First, Second);
  return 0;
}
intptr_t ZeroAccessor(ISupports*, AccessorValue* value, int) {
  value->integer = 0;
  return 0;
}

}  // namespace

ISupports* CFieldProps::GetDispatch() {
  // The language object is made at the first call and its class never changes afterwards. A cursor
  // field therefore has to be attached to its rowset before that call; otherwise it would become a
  // plain Field.
  if (dispatch) return dispatch;
  // The member tables have to be in place before an object of these classes is made; after the
  // first time the call returns at once.
  RegisterFieldClasses();
  const BuiltinClass cls = kind == kFieldCalculated ? kClassCalcField
                           : kind == kFieldOfCursor && rowset ? CursorFieldClass(*this)
                                                               : kClassField;
  CAutoDispatch* object = NewBuiltinObject(cls, static_cast<CSupports*>(this));
  Release();  // the language object holds it now
  // `dispatch` is not a counted reference. The language object owns the field, and a counted
  // pointer back would keep the two alive for good.
  dispatch = static_cast<CBDispatchBag*>(object)->Self();
  return dispatch;
}

CFieldProps* FieldOfObject(ISupports* object) {
  // Accepts null and objects of any class, so array items can be passed in unchecked.
  ISupports* iface = object ? object->QueryInterface(kIidFieldProps) : nullptr;
  return iface ? AsField(iface) : nullptr;
}

void CFieldProps::SetLookupSql(std::u16string_view text) {
  DropLookup();
  lookupSql = std::u16string(text);
  if (lookupSql.empty()) return;
  // A memo cannot serve as a lookup key. Cell types 3 and 26 are the ones GetValue loads as memos,
  // so they are tested beside the flag.
  if (valueType == 3 || valueType == 26 || (TypeFlags(valueType) & kFlagMemo)) ThrowRuntimeError(kErrorLookupOnMemo);
  // The query runs on the rowset's own database; a field without a rowset passes null instead.
  ISupports* query = NewLookupQuery(rowset ? rowset->database : nullptr, lookupSql);
  try {
    // AttachLookup takes its own references to the query and its rowset once its checks have
    // passed. The creator's reference is thus released on the normal way out and on a throw alike.
    AttachLookup(QueryRowsetObject(query), query);
  } catch (...) {
    query->Release();
    throw;
  }
  query->Release();
}

void CFieldProps::AttachRowset(CRowset* owner, int i) {
  // The rowset is not counted, since it holds the field through its `fields` array. Null with -1
  // detaches the field; a rowset with -1 marks a field that belongs to it but has no column.
  rowset = owner;
  index = i;
}

void CFieldProps::GetValue(CVar& out, bool fireEvents) {
  bool answered = false;
  // Event 100 may supply the value, and such an answer skips both the storage and the lookup. It
  // is asked on internal reads too, because `fireEvents` only governs event 101 at the end.
  if (dispatch && ObjectHasEventHandler(dispatch, 100)) {
    EventResult answer = FireEvent100(dispatch);
    if (answer) {
      CopyInto(out, answer.Value());
      answered = true;
    }
  }
  if (!answered) {
    if (kind == kFieldWorkAreaRef) {
      out.Release();
      out.MakeEmpty();
      // A closed work area reads as null here, while SetValue raises an error for it.
      if (ReferenceOpen(reference)) WorkAreas().EvaluateFieldExpression(reference, out);
      else out.SetFixedString(kTypeNull, 0);
    } else if (kind != kFieldOfCursor) {
      CopyInto(out, value);
    } else if (RowsetOpen(rowset) && index >= 0 && static_cast<size_t>(index) < rowset->Native()->FieldCount()) {
      // Loading the memo and converting the value are done in a cell of its own, not in the
      // cursor's field cell.
      CVar cell;
      cell.MakeEmpty();
      cell.CopyValueFrom(rowset->Native()->FieldCellOf(static_cast<size_t>(index)));
      if (cell.type == 3 || cell.type == 26) ValueLoadMemo(cell);
      else FieldCellToValue(cell);
      out.Release();
      out.MakeEmpty();
      out.CopyValueFrom(cell);
      // The ownership bits move to `out` together with the value. That is why `cell` is not
      // released here: doing so would free content that `out` now owns.
      out.flags = cell.flags & kOwnBits;
    } else {
      out.SetFixedString(kTypeNull, 0);  // releases what the cell held
    }
    if (lookupRowset) ReadToDisplay(out);
  }
  if (fireEvents && dispatch && ObjectHasEventHandler(dispatch, 101)) FireEvent101(dispatch);
}

void CFieldProps::RaiseFieldWriteResult(uint32_t r, const std::u16string& argument) const {
  // Zero is success. Results above 4096 go to RaiseError as engine codes, and the rest are treated
  // as runtime error numbers. Those without a special case name the field, so 213 is raised with
  // fieldName as its argument.
  if (!r) return;
  if (r > 4096) RaiseError(r);
  if (r == 163) ThrowRuntimeError(163, argument);
  // Result 1 carries no reason of its own: the error already recorded as current is raised when
  // there is one, otherwise error 220.
  if (r == 1) {
    if (Errors().current) ThrowRuntimeError(Errors().current, Errors().sharedArgument);
    ThrowRuntimeError(kErrorRowsetClosed);
  }
  if ((r == 108 || r == 109) && !argument.empty()) ThrowRuntimeError(r, argument);
  ThrowRuntimeError(r, fieldName);
}

void CFieldProps::SetValue(const CVar& given, bool fireEvents) {
  if (fireEvents && dispatch && ObjectHasEventHandler(dispatch, 98)) {
    // Event 98 can stop the write. The field then keeps its value and event 99 does not fire.
    if (FireEvent98(dispatch, &given).StopsAction()) return;
  }
  CVar written;
  written.MakeEmpty();
  // The lookup and the text conversion below change the value, so they work on a copy; event 98
  // has already seen the one given.
  written.MakeOwnedCopy(given);
  struct Cleanup {
    CVar& c;
    ~Cleanup() { c.Release(); }
  } cleanup{written};
  // Translated before anything else, because the column stores the key: the conversion and range
  // checks below have to judge the key, not the value shown for it.
  if (lookupRowset) WriteToStored(written);
  if (kind == kFieldWorkAreaRef) {
    // The work area decides: a calculated item is read-only there.
    if (!ReferenceOpen(reference)) ThrowRuntimeError(kErrorRowsetClosed);
    WorkAreas().AssignField(reference, written);
  } else if (kind != kFieldOfCursor) {
    CopyInto(value, written);
  } else {
    if (!RowsetOpen(rowset)) ThrowRuntimeError(kErrorRowsetClosed);
    CVXERowSet& cursor = *rowset->Native();
    VarType& cell = cursor.FieldCellOf(static_cast<size_t>(index));
    // A text written to a field of another kind (a number, a date, a
    // logical) is converted to it; a number field reads the program's
    // decimal point. Memo contents take the text as it is.
    const uint32_t cellKinds = TypeFlags(cell.type);
    // Applies only when the two types share no family, so a text for a character or memo column is
    // left as it is.
    if (written.Is(kFlagCharacter) && !SharesKind(cell.type, written.type) &&
        (cellKinds & (kFlagNumeric | kFlagDate | kFlagLogical | kFlagTime))) {
      std::u16string text(written.View());
      CVar model;
      model.MakeEmpty();
      if (cellKinds & kFlagNumeric) {
        // Only the first decimal point is replaced: with a comma as the program's point, "12,5"
        // becomes "12.5" before ValueFromText reads it.
        const char16_t point = GetSetState().point;
        if (point != u'.')
          if (const size_t at = text.find(point); at != std::u16string::npos) text[at] = u'.';
        // The model tells ValueFromText what type to produce: a double for any number column,
        // otherwise the type of the column's own cell.
        model.SetDouble(0);
      } else {
        model.type = cell.type;
      }
      CVar converted;
      converted.MakeEmpty();
      ValueFromText(text, converted, model, true);
      CopyInto(written, converted);
      converted.Release();
    }
    // In the filter and locate states a read-only field accepts values too; in any other state the
    // write ends here, before the cursor is touched.
    if (readOnly && rowset->state != kStateFilter && rowset->state != kStateLocate)
      ThrowRuntimeError(kErrorReadOnlyField, fieldName);
    // A number whose integer part is too wide for its character-form field
    // (one that only needs fewer decimals is stored with them) would be
    // stored as asterisks, the value lost while the save answers true: it
    // is refused as a 16-bit or 32-bit field refuses one out of its range.
    // (REPLACE keeps the asterisks and warns; that is the command's own
    // contract.)
    if ((cell.type == 21 || cell.type == 22) && written.Is(kFlagNumeric) &&
        !NumberFitsField(ValueToDouble(written), FieldCell::Width(cell), FieldCell::Decimals(cell)))
      ThrowRuntimeError(kErrorValueOutOfRange, fieldName);
    std::u16string argument;
    // PutValue reports failure by its return code, with `argument` for codes that name something.
    // A throw from the next line frees the copy through the guard and skips event 99, so that
    // event follows only a write that succeeded.
    const uint32_t r = cursor.Fields().PutValue(cell, written, true, &argument);
    RaiseFieldWriteResult(r, argument);
  }
  if (fireEvents && dispatch && ObjectHasEventHandler(dispatch, 99)) FireEvent99(dispatch);
}

// ---- lookups ----

void CFieldProps::DropLookup() {
  // AttachLookup advises a rowset only when it comes without a query, so only that case is undone.
  // It must happen before the Release below, which may destroy the rowset.
  if (lookupRowset && !lookupQuery)
    if (CRowset* lookup = RowsetOfObject(lookupRowset)) lookup->Unadvise(static_cast<CSupports*>(this));
  if (lookupRowset) lookupRowset->Release();
  if (lookupQuery) lookupQuery->Release();
  // Both pointers are cleared so that another call, such as the destructor's, does not release
  // them twice.
  lookupRowset = lookupQuery = nullptr;
}

void CFieldProps::AttachLookup(ISupports* rowsetObject, ISupports* query) {
  // The checks that throw stand before the first change, so a refused rowset alters neither
  // length, type nor references. An old lookup must have been dropped by the caller, since its
  // pointers are overwritten without a release.
  CRowset* lookup = RowsetOfObject(rowsetObject);
  if (!lookup) ThrowRuntimeError(kErrorNotARowset);
  // Reading a lookup walks its rowset with First and Next. On the field's own rowset that would
  // move the very row being read.
  if (lookup == rowset) ThrowRuntimeError(kErrorLinkedLookup);
  const int32_t count = RowsetFieldCount(*lookup);
  if (count < 1) ThrowRuntimeError(kErrorNoFields);
  CFieldProps* display = nullptr;
  // One column means a lookup by row number: the field stores the 1-based position of a row and
  // has to be numeric. With more columns the first is the key, the second is shown and the others
  // are not used.
  if (count == 1) {
    if (!(TypeFlags(kind == kFieldOfCursor ? valueType : value.type) & kFlagNumeric))
      ThrowRuntimeError(kErrorLookupType, u"number");
    display = RowsetField(*lookup, 0);
  } else {
    CFieldProps* key = RowsetField(*lookup, 0);
    if (!key) ThrowRuntimeError(kErrorNoField);
    // A cursor field is judged by the type of its column. The other kinds have no column and go by
    // the value they hold at this moment.
    const uint8_t ownType = kind == kFieldOfCursor ? valueType : value.type;
    if (!SharesKind(key->valueType, ownType)) ThrowRuntimeError(kErrorLookupType, TypeLetter(ownType));
    display = RowsetField(*lookup, 1);
    if (!display) ThrowRuntimeError(kErrorNoField);
  }
  // From here on the field describes what it shows: a numeric key over a text column takes that
  // column's length and type. `valueType` keeps the stored type, which later checks need.
  length = display->length;
  type = display->type;
  rowsetObject->AddRef();
  lookupRowset = rowsetObject;
  if (query) {
    query->AddRef();
    lookupQuery = query;
  } else {
    // The rowset belongs to the program here, so the field signs up with it; DropLookup uses the
    // same missing query to sign off again.
    lookup->Advise(static_cast<CSupports*>(this), false);
  }
}

// The stored value read as the lookup shows it: the display field of the
// row whose key (or row number) it is; a key not found reads as a null.
CFieldProps* CFieldProps::LookupDisplayField() const {
  CRowset* lookup = RowsetOfObject(lookupRowset);
  if (!lookup || !lookup->IsOpen()) return nullptr;
  // With a single column, that column is also the one shown; otherwise it is the second.
  return RowsetField(*lookup, RowsetFieldCount(*lookup) == 1 ? 0 : 1);
}

bool CFieldProps::ReadToDisplay(CVar& shown) {
  // Each read searches the lookup from its first row and leaves it on the row found, so the
  // lookup's position moves. When the lookup is closed, the stored value stays as it is instead of
  // turning into a null.
  CRowset* lookup = RowsetOfObject(lookupRowset);
  if (!lookup || !lookup->IsOpen()) return false;
  const bool byRowNumber = RowsetFieldCount(*lookup) == 1;
  CFieldProps* key = RowsetField(*lookup, 0);
  CFieldProps* display = LookupDisplayField();
  if (!key || !display) return false;
  CVar probe;
  probe.MakeEmpty();
  bool found = false;
  if (byRowNumber) {
    // A value that is no number counts as 0, a position no row has, and therefore reads as null.
    const int32_t wanted = shown.Is(kFlagNumeric) ? ValueToLong(shown) : 0;
    // With 3 wanted, two Next calls raise `row` to 3 and the loop stops on the third row. With 5
    // wanted and three rows, the third Next reaches the end of the set, and the test below reports
    // nothing found.
    int32_t row = 1;
    for (bool more = lookup->First() && !lookup->endOfSet; more && row < wanted; ++row)
      more = lookup->Next(1) && !lookup->endOfSet;
    found = wanted >= 1 && !lookup->endOfSet;
  } else {
    for (bool more = lookup->First() && !lookup->endOfSet; more; more = lookup->Next(1) && !lookup->endOfSet) {
      // The key is read through GetValue so that it arrives converted like any field value; the
      // comparison would not fit the raw cell.
      key->GetValue(probe, false);
      if (ValuesMatch(probe, shown)) {
        found = true;
        break;
      }
    }
  }
  if (found) {
    // The display field is read only now because the lookup stands on the matching row.
    display->GetValue(probe, false);
    CopyInto(shown, probe);
  } else {
    shown.SetFixedString(kTypeNull, 0);  // releases what the cell held
  }
  probe.Release();
  return found;
}

// A display value written through the lookup becomes the key of the first
// row showing it (for a row-number lookup, that row's 1-based number, counted
// as reading counts); a value shown by no row stores a null.
void CFieldProps::WriteToStored(CVar& written) {
  CRowset* lookup = RowsetOfObject(lookupRowset);
  if (!lookup || !lookup->IsOpen()) return;
  const bool byRowNumber = RowsetFieldCount(*lookup) == 1;
  CFieldProps* key = RowsetField(*lookup, 0);
  CFieldProps* display = RowsetField(*lookup, byRowNumber ? 0 : 1);
  if (!key || !display) return;
  // For a row-number lookup a value of the wrong kind is an error, while one of the right kind
  // that no row shows becomes a null. The throw comes before `probe` exists, so nothing needs
  // freeing.
  if (byRowNumber && !SharesKind(written.type, display->valueType))
    ThrowRuntimeError(kErrorLookupType, TypeLetter(display->valueType));
  CVar probe;
  probe.MakeEmpty();
  int32_t row = 1;
  bool found = false;
  // `row` grows in the loop's step, which a break skips, so it still holds the number of the
  // matching row: a match on the third row stores 3, and ReadToDisplay finds the same row from it.
  for (bool more = lookup->First() && !lookup->endOfSet; more; more = lookup->Next(1) && !lookup->endOfSet, ++row) {
    display->GetValue(probe, false);
    if (ValuesMatch(probe, written)) {
      found = true;
      break;
    }
  }
  if (found && byRowNumber) {
    written.SetInt(row);
  } else if (found) {
    // The lookup still stands on the matching row, so `probe` can be reused to fetch the key
    // beside the value just compared.
    key->GetValue(probe, false);
    CopyInto(written, probe);
  } else {
    written.SetFixedString(kTypeNull, 0);  // releases what the cell held
  }
  probe.Release();
}

// ---- the fields of an open rowset ----

namespace {

// The logical type names of the engine's logical type codes.
const char16_t* const kLogicalTypeNames[] = {
    u"UNKNOWN", u"ZSTRING", u"DATE", u"BLOB", u"BOOL", u"INT16", u"INT32", u"FLOAT", u"BCD",
    u"BYTES", u"TIME", u"TIMESTAMP", u"UINT16", u"UINT32", u"FLOATIEEE", u"VARBYTES", u"LOCKINFO", u"CURSOR",
};

// Both codes have to match: subtype 22 is MEMO only together with type 3. A pair that is not
// listed gives an empty name.
std::u16string LogicalSubTypeName(uint16_t type, uint16_t subType) {
  struct Row {
    uint16_t type, subType;
    const char16_t* name;
  };
  static const Row rows[] = {
      {1, 1, u"PASSWORD"}, {1, 31, u"FIXED"}, {1, 32, u"UNICODE"}, {3, 22, u"MEMO"}, {3, 23, u"BINARY"},
      {3, 24, u"FMTMEMO"}, {3, 25, u"OLEOBJ"}, {3, 26, u"GRAPHIC"}, {3, 27, u"TZSOLEOBJ"},
      {3, 28, u"TYPEDBINARY"}, {3, 30, u"ACCOLEOBJ"}, {6, 29, u"AUTOINC"}, {7, 21, u"MONEY"},
  };
  for (const Row& r : rows)
    if (r.type == type && r.subType == subType) return r.name;
  return {};
}

}  // namespace

void CheckValueToCell(const EngineLocale& locale, const vxe::FieldValue& value, CVar& cell) {
  // Whatever the cell held is released first, and a value of a type not handled below leaves it
  // empty without an error.
  cell.Release();
  cell.MakeEmpty();
  if (const auto* text = std::get_if<std::string>(&value)) {
    std::u16string wide;
    locale.ToWide(*text, wide);
    cell.SetString(std::u16string_view(wide));
  } else if (const auto* number = std::get_if<double>(&value)) {
    cell.SetDouble(*number);
  } else if (const auto* date = std::get_if<vxe::EngineDate>(&value)) {
    cell.SetDate(vxe::JulianDayOf(*date));
  } else if (const auto* small = std::get_if<int16_t>(&value)) {
    cell.SetInt(*small);
  } else if (const auto* whole = std::get_if<int32_t>(&value)) {
    cell.SetInt(*whole);
  }
}

namespace {

// The custom text pairs of one field ("name=value;..."), in order.
std::vector<std::pair<std::string, std::string>> AttributesOfField(const vxe::FieldProperties& properties,
                                                                   uint16_t field) {
  // The field number is the property list's own, counted from 1, and only entries of type 1 are
  // taken.
  std::vector<std::pair<std::string, std::string>> pairs;
  for (const vxe::CustomProperty& p : properties.custom)
    if (p.field == field && p.type == 1) pairs.emplace_back(p.name, p.data);
  return pairs;
}

// A stored check value (as the field stores it) as a value of the field's kind.
void DecodeCheckValue(CRowset& rowset, CVXERowSet& cursor, uint16_t field, const std::string& data, CVar& cell) {
  vxe::DbfField layout;
  vxe::FieldValue value;
  bool blank = false;
  // The field number counts from 1, so field 3 uses descriptor 2. Data shorter than the field's
  // width, a failed decode and a blank all leave the cell empty. The error chain is cleared so
  // that a later check does not report this failure as its own.
  if (vxe::MakeDbfField(cursor.NativeDescAt(field - 1u), 7, layout) != vxe::kOk || data.size() < layout.width ||
      vxe::DecodeFieldValue(layout, reinterpret_cast<const uint8_t*>(data.data()), vxe::kTranslateLogical, value,
                            blank, 7) != vxe::kOk ||
      blank) {
    vxe::ClearErrorChain();
    return;
  }
  CheckValueToCell(rowset.locale, value, cell);
}

// A level-7 table keeps validity checks and field attributes in its
// header: the checks become the Field objects' required, minimum, maximum
// and default; of a field's attributes a cursor field takes only its
// lookupSQL (a value pair would write into the row being read), whose
// lookup opens with the fields when asked (a table definition only keeps
// the text, and takes the other attributes as custom properties).
bool FillFieldProperties(CRowset& rowset, CVXERowSet& cursor, const std::vector<CFieldProps*>& fields,
                         bool openLookups) {
  // Field objects are reused when a table of the same structure opens, so the checks of the
  // earlier table are wiped before anything is read. They also stay empty when the properties
  // cannot be read.
  for (CFieldProps* f : fields) {
    f->required = false;
    for (CVar* cell : {&f->minimum, &f->maximum, &f->defaultValue}) {
      cell->Release();
      cell->MakeEmpty();
    }
  }
  vxe::FieldProperties properties;
  if (vxe::GetFieldProperties(rowset.handle, properties) != vxe::kOk) {
    vxe::ClearErrorChain();
    return false;
  }
  for (const vxe::StandardProperty& p : properties.standard) {
    // Numbers count from 1: with five fields, 1 to 5 map to indexes 0 to 4, and 0 or 6 is skipped.
    if (p.field < 1 || p.field > fields.size()) continue;
    CFieldProps* f = fields[p.field - 1u];
    switch (p.kind) {
      case vxe::kPropertyRequired: f->required = true; break;
      case vxe::kPropertyMinimum: DecodeCheckValue(rowset, cursor, p.field, p.data, f->minimum); break;
      case vxe::kPropertyMaximum: DecodeCheckValue(rowset, cursor, p.field, p.data, f->maximum); break;
      case vxe::kPropertyDefault: DecodeCheckValue(rowset, cursor, p.field, p.data, f->defaultValue); break;
      default: break;
    }
  }
  for (uint16_t n = 1; n <= fields.size(); ++n) {
    for (const auto& [name, data] : AttributesOfField(properties, n)) {
      std::u16string text;
      rowset.locale.ToWide(data, text);
      CFieldProps* f = fields[n - 1u];
      if (!EqualsNoCase(name, "lookupSQL")) {
        // A table definition's field takes its other attributes as custom
        // properties (a name its members already answer stays in the table).
        std::u16string wideName;
        rowset.locale.ToWide(name, wideName);
        if (!openLookups && !wideName.empty() && CanTakeCustomProperty(f->GetDispatch(), wideName))
          SetPropertyText(f->GetDispatch(), wideName, text);
        continue;
      }
      // When lookups are opened, an unchanged text (case ignored) whose lookup is still attached
      // is left alone, so opening the same structure again does not run the query a second time.
      if (!openLookups) f->lookupSql = text;
      else if (!EqualsNoCase(text, f->lookupSql) || !f->lookupRowset) f->SetLookupSql(text);
    }
  }
  // True when the table holds custom entries of any kind, whether or not one of them was applied
  // above.
  return !properties.custom.empty();
}

}  // namespace

uint16_t LogicalTypeCodeOfName(std::u16string_view name) {
  // A name's position in the table is its code, so "DATE" gives 2. The comparison is exact, and a
  // name not found gives 0, the code of UNKNOWN.
  for (size_t i = 0; i < std::size(kLogicalTypeNames); ++i)
    if (name == kLogicalTypeNames[i]) return static_cast<uint16_t>(i);
  return 0;
}

void DescribeCursorField(CFieldProps& field, CRowset& rowset, size_t i) {
  CVXERowSet* cursor = rowset.Native();
  const vxe::FieldDesc& desc = cursor->FieldDescAt(i);
  VarType& cell = cursor->FieldCellOf(i);
  // Runs for new and reused fields alike. Attaching belongs here because GetDispatch, called
  // afterwards for a new field, picks its class from the rowset and index set on this line.
  field.AttachRowset(&rowset, static_cast<int>(i));
  rowset.locale.ToWide(desc.name, field.fieldName);
  field.valueType = cell.type;
  const vxe::FieldDesc& native = cursor->NativeDescAt(i);
  field.type = UpperWide(EngineFieldTypeName(native, false));
  // A .db field names its own logical type (a BCD number, a short), not
  // that of the field its working copy holds it in.
  const vxe::CantrixFieldType* own = vxe::CantrixTypeOfNative(native.type);
  const uint16_t logical = own ? own->logicalType : desc.type;
  const uint16_t subType = own && own->subType ? own->subType : desc.subType;
  // The table has 18 names, codes 0 to 17; a higher code gives an empty name instead of reading
  // past the end.
  field.logicalType = logical < std::size(kLogicalTypeNames) ? kLogicalTypeNames[logical] : u"";
  field.logicalSubType = LogicalSubTypeName(logical, subType);
  field.readOnly = (FieldCell::Flags(cell) & kFieldReadOnly) != 0;
  field.length = FieldCell::Width(cell);
  field.decimalLength = FieldCell::Decimals(cell);
  // A number field of native type 525 shows the program's decimals.
  if (logical == 7 && native.type == 525) field.decimalLength = GetSetState().decimals;
}

bool BuildRowsetFields(CRowset& rowset, bool openLookups) {
  // The array is emptied and filled again: the cursor's columns first, in their order, then the
  // program's own fields. A false result can mean that no cursor is open or just that the table
  // holds no custom entries.
  CObjectArray* array = ObjectArrayOf(rowset.fields);
  CVXERowSet* cursor = rowset.Native();
  if (!array || !cursor || !cursor->IsOpen()) return false;
  const size_t count = cursor->FieldCount();
  // The same structure keeps its Field objects (and the program's own
  // calculated and free-standing fields); another makes them anew.
  std::vector<ISupports*> added;
  std::vector<CFieldProps*> kept;
  for (int32_t i = 0; i < array->Count(); ++i) {
    ISupports* item = array->ItemAt(i);
    CFieldProps* field = FieldOfObject(item);
    if (field && field->kind != kFieldOfCursor) {
      // This reference keeps the object alive across Clear(). Further down it is either passed on
      // to AddNamed or released.
      item->AddRef();
      added.push_back(item);
    } else if (field) {
      kept.push_back(field);
    }
  }
  // Reuse is all or nothing: the number of columns, their names (case ignored) and their cell
  // types must agree in order. A single renamed column makes every column field new.
  bool reuse = kept.size() == count && count > 0;
  for (size_t i = 0; reuse && i < count; ++i) {
    std::u16string name;
    rowset.locale.ToWide(cursor->FieldDescAt(i).name, name);
    reuse = EqualsNoCase(kept[i]->fieldName, name) && kept[i]->valueType == cursor->FieldCellOf(i).type;
  }
  // The array is filled again in order: kept objects first take a reference.
  std::vector<ISupports*> keptObjects;
  if (reuse) {
    for (CFieldProps* field : kept) {
      // The references are taken before Clear(), which would otherwise destroy objects that only
      // the array holds.
      field->dispatch->AddRef();
      keptObjects.push_back(field->dispatch);
    }
  } else {
    // The program may still hold these fields. Detached, they read as null instead of reaching
    // into a column that is now a different one. This has to precede Clear(), after which the
    // pointers may be dead.
    for (CFieldProps* field : kept) field->AttachRowset(nullptr, -1);
  }
  array->Clear();
  std::vector<CFieldProps*> made;
  for (size_t i = 0; i < count; ++i) {
    CFieldProps* field = reuse ? kept[i] : new CFieldProps(kFieldOfCursor);
    // Has to come before the next line, which needs the name set here and, for a new field, the
    // rowset that decides its class.
    DescribeCursorField(*field, rowset, i);
    array->AddNamed(field->fieldName, reuse ? keptObjects[i] : field->GetDispatch(), false);
    made.push_back(field);
  }
  for (ISupports* item : added) {
    CFieldProps* field = FieldOfObject(item);
    int32_t at = 0;
    ISupports* found = nullptr;
    // A column of the same name wins: the program's field is then left out and the reference taken
    // above is dropped.
    if (!array->FindByName(field->fieldName, &at, &found)) {
      field->AttachRowset(&rowset, -1);
      array->AddNamed(field->fieldName, item, false);
    } else {
      item->Release();
    }
  }
  // `made` holds only the columns, so position n - 1 agrees with the table's field number n
  // whatever else is in the array.
  return FillFieldProperties(rowset, *cursor, made, openLookups);
}

void DetachRowsetFields(CRowset& rowset) {
  // Runs through the RowsetTeardown hook. A program can hold a Field longer than its rowset, and
  // the field's uncounted pointer has to be null by then.
  CObjectArray* array = ObjectArrayOf(rowset.fields);
  if (!array) return;
  for (int32_t i = 0; i < array->Count(); ++i)
    if (CFieldProps* field = FieldOfObject(array->ItemAt(i))) field->AttachRowset(nullptr, -1);
}

// ---- constructors and registration ----

ISupports* FieldRefRowsetValue(const VarType& reference, std::u16string_view name) {
  // Both tests stand before the allocation, so a refused reference leaves no object behind.
  if (reference.type != kTypeCalculatedField) ThrowRuntimeError(kErrorDataAccess);
  if (!ReferenceOpen(reference)) ThrowRuntimeError(kErrorNotInUse);
  auto* field = new CFieldProps(kFieldWorkAreaRef);
  field->fieldName = std::u16string(name);
  field->reference = reference;
  field->readOnly = true;
  ISupports* object = field->GetDispatch();
  object->AddRef();
  CVar probe;
  probe.MakeEmpty();
  // One read of the current row settles the type and width: a memo is given 10, anything else the
  // display width of the value just read.
  field->GetValue(probe, false);
  field->valueType = probe.type;
  field->length = TypeFlags(probe.type) & kFlagMemo ? 10 : static_cast<int32_t>(ValueDisplayWidth(probe));
  if (TypeFlags(probe.type) & kFlagNumeric) field->decimalLength = GetSetState().decimals;
  probe.Release();
  return object;
}

void NativeNewField(ISupports*, CVar& result, uint32_t argc, CVar* const*) {
  CheckMaxArgs(argc, 0);
  auto* field = new CFieldProps(kFieldFree);
  // A free field has no column to describe it, so it starts with fixed settings: width 25 and the
  // program's decimals.
  field->length = 25;
  field->decimalLength = GetSetState().decimals;
  ISupports* object = field->GetDispatch();
  result.SetObject(object);
  object->Release();
}

void NativeNewCalcField(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  // The name is required and must be text; further arguments are not looked at.
  if (argc < 1) ThrowRuntimeError(58, u"1");
  if (!args[0]->Is(kFlagCharacter)) ThrowRuntimeError(kErrorNameNotText);
  auto* field = new CFieldProps(kFieldCalculated);
  field->fieldName = args[0]->View();
  // SetValue tests `readOnly` for cursor fields only, so this marks the property as shown to the
  // program and does not block assignments to `value`.
  field->readOnly = true;
  ISupports* object = field->GetDispatch();
  result.SetObject(object);
  object->Release();
}

void RegisterFieldClasses() {
  // GetDispatch calls this function too, so the work has to be done once only. The flag is set
  // before the work starts, which makes a nested call return at once.
  static bool registered = false;
  if (registered) return;
  registered = true;
  AddMemberRecords(kFieldRows, std::size(kFieldRows));
  AddMemberRecords(kFieldMoreRows, std::size(kFieldMoreRows));
  // Hands the rowset code the function that detaches fields when a rowset is torn down.
  RowsetTeardown() = DetachRowsetFields;
  // The numbers are those in the last column of the member tables. Operation 23 has no row of its
  // own: it is the builder named at the end of the lookupSQL record.
  const struct {
    unsigned operation;
    InterfaceOperation entry;
  } accessors[] = {
      {0, ParentAccessor},
      {1, FieldNameAccessor},
      {3, TypeAccessor},
      {4, LogicalTypeAccessor},
      {5, LogicalSubTypeAccessor},
      {6, ValueAccessor},
      {7, IntegerAccessor<&CFieldProps::length>},
      {8, IntegerAccessor<&CFieldProps::decimalLength>},
      {9, IntegerAccessor<&CFieldProps::precision>},
      {10, IntegerAccessor<&CFieldProps::scale>},
      {14, CellAccessor<&CFieldProps::minimum>},
      {15, CellAccessor<&CFieldProps::maximum>},
      {16, CellAccessor<&CFieldProps::defaultValue>},
      {17, LogicalAccessor<&CFieldProps::required>},
      {21, LookupSqlAccessor},
      {22, LookupRowsetAccessor},
      {23, EditLookupSqlBuilder},
      {27, LogicalAccessor<&CFieldProps::readOnly>},
      {50, EmptyTextAccessor},
      {51, EmptyTextAccessor},
      {52, ZeroAccessor},
      {53, LockInfoAccessor<1, 0>},
      {54, SqlDefaultAccessor},
      {55, LockInfoAccessor<4, 3>},
      {56, LockInfoAccessor<5, -1>},
  };
  for (const auto& a : accessors) RegisterInterfaceOperation(kIidFieldProps, a.operation, a.entry);
  // The plain, lock and calculated classes get no methods; the three table classes share
  // copyToFile and replaceFromFile, which need a column with memo contents.
  SetClassMembers(kClassField, kFieldMembers, nullptr);
  SetClassMembers(kClassDbfField, kDbfFieldMembers, kDbfFieldMethods);
  SetClassMembers(kClassCnxField, kCnxFieldMembers, kDbfFieldMethods);
  SetClassMembers(kClassSqlField, kSqlFieldMembers, kDbfFieldMethods);
  SetClassMembers(kClassLockField, kLockFieldMembers, nullptr);
  SetClassMembers(kClassCalcField, kCalcFieldMembers, nullptr);
}

}  // namespace vorn::data
