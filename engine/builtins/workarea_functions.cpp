#include "engine/builtins/workarea_functions.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/builtins/builtin_args.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/text_utils.h"
#include "engine/services/fields.h"
#include "engine/services/workareas.h"
#include "host/os/paths.h"

namespace vorn {

namespace {

// The work area of an optional last argument (the selected one without it);
// -1 for a name that is no work area when quiet.
int AreaArgument(uint32_t count, uint32_t areaPosition, bool quiet) {
  if (count <= areaPosition) return WorkAreas().SelectedWorkArea();
  const unsigned flags = kAreaNumber | kAreaNullIsSelected;
  return ResolveWorkArea(quiet ? flags | kAreaNoError : flags);
}

// A function with only the optional work area.
int AreaOnly(bool quiet = false) { return AreaArgument(PopArgumentCount(), 0, quiet); }

int32_t Ask(int area, AreaQuery query) { return area < 0 ? 0 : WorkAreas().QueryWorkArea(area, query); }

void PushLogical(bool value) { VmPushLogicalChecked(value ? 1 : 0); }

// FIELD(), FLENGTH(), FDECIMAL(): the field number and the work area.
struct FieldArgument {
  int area;
  int32_t n;
};
FieldArgument FieldArguments() {
  const uint32_t count = PopArgumentCount();
  const int area = AreaArgument(count, 1, false);
  const int32_t n = ValueToLong(*Regs.sp);
  DropArguments(1);
  return {area, n};
}

bool IsIdentifierText(std::u16string_view name) {
  auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
  if (name.empty() || !letter(name[0])) return false;
  for (char16_t c : name)
    if (!letter(c) && !(c >= u'0' && c <= u'9')) return false;
  return true;
}

// A date of a value or field: blank as stored or as read from a blank field.
bool BlankDay(int32_t day) { return day == kBlankDate || day == kBlankDate - 1; }

// The text of a string value is all blanks.
bool AllBlanks(const VarType& v) {
  for (char16_t c : AsCVar(&v)->View())
    if (c != u' ') return false;
  return true;
}

// The argument as a value: a field is read (a memo whole); at the end of its
// table a field has no value (answers false).
// `read` tells whether the value was read from a field: only then does it own
// what it holds (any other value borrows the argument cell's).
bool ArgumentValue(CVar& value, bool& read) {
  read = false;
  value.MakeEmpty();
  value.CopyValueFrom(*Regs.sp);
  if (!value.IsField()) return true;
  const int area = WorkAreas().WorkAreaOfDriver(value.FieldDriver());
  if (area >= 0 && WorkAreas().QueryWorkArea(area, AreaQuery::Eof)) return false;
  if (value.Is(kFlagMemo)) ValueLoadMemo(value);
  else FieldCellToValue(value);
  read = true;
  return true;
}

}  // namespace

void BuiltinALIAS() { PushStringResult(WorkAreas().WorkAreaText(AreaOnly(), AreaText::Alias, 0)); }
void BuiltinBOF() { PushLogical(Ask(AreaOnly(), AreaQuery::Bof)); }
void BuiltinEOF() { PushLogical(Ask(AreaOnly(), AreaQuery::Eof)); }
// An unknown alias is no error: the answer is false.
void BuiltinFOUND() { PushLogical(Ask(AreaOnly(true), AreaQuery::Found)); }
// BOOKMARK([area]): the current record's bookmark; the null bookmark when
// no table is open there.
void BuiltinBOOKMARK() {
  const int area = AreaOnly();
  CVar mark{};
  mark.Init();
  if (area < 0 || !WorkAreas().WorkAreaBookmark(area, mark)) return PushNullOfKind(kTypeNullBookmark);
  PushCopyOf(mark);
  mark.Release();
}
void BuiltinRECNO() { PushIntegerResult(Ask(AreaOnly(), AreaQuery::RecordNumber)); }
void BuiltinRECCOUNT() { PushIntegerResult(Ask(AreaOnly(), AreaQuery::RecordCount)); }
void BuiltinRECSIZE() { PushIntegerResult(Ask(AreaOnly(), AreaQuery::RecordSize)); }
void BuiltinDELETED() { PushLogical(Ask(AreaOnly(), AreaQuery::Deleted)); }
void BuiltinFCOUNT() { PushIntegerResult(Ask(AreaOnly(), AreaQuery::FieldCount)); }
void BuiltinISMARKED() {
  AreaOnly();
  PushLogical(false);
}

// The table's path as this machine writes it, in the case the file has on
// disk, so that the name can open the table again (USE (DBF())).
void BuiltinDBF() {
  const int area = AreaOnly();
  PushStringResult(HostPathText(WorkAreas().WorkAreaText(area, AreaText::TableName, 0)));
}

// CHANGE([area]): the record changed by another since it was read, as the
// table's lock information tells (false without it).
void BuiltinCHANGE() { PushLogical(Ask(AreaOnly(), AreaQuery::ChangedByOther)); }

// LKSYS(n): the lock-information text n of the selected work area.
void BuiltinLKSYS() {
  const int32_t n = Regs.sp->ToLong();
  VmDrop();
  if (n < 0 || n > 5) {
    // When the program's error handling lets it go on, the answer is empty.
    RaiseError(164);
    PushStringResult(u"");
    return;
  }
  PushStringResult(WorkAreas().WorkAreaText(WorkAreas().SelectedWorkArea(), AreaText::LockInfo, n));
}

void BuiltinLUPDATE() {
  const int area = AreaOnly();
  VmPush()->InitDate(Ask(area, AreaQuery::InUse) ? Ask(area, AreaQuery::LastUpdate) : kBlankDate);
}

void BuiltinFIELD() {
  const FieldArgument a = FieldArguments();
  std::u16string name;
  if (a.n >= 1 && a.n <= Ask(a.area, AreaQuery::FieldCount)) {
    name = WorkAreas().WorkAreaText(a.area, AreaText::FieldName, a.n);
    if (name.empty()) RaiseError(133);
    if (!IsIdentifierText(name)) name = u":" + name + u":";
  }
  PushStringResult(name);
}

void BuiltinFLENGTH() {
  const FieldArgument a = FieldArguments();
  int width = 0, decimals = 0;
  if (a.area < 0 || !WorkAreas().FieldWidth(a.area, a.n, width, decimals)) width = 0;
  PushIntegerResult(width);
}

void BuiltinFDECIMAL() {
  const FieldArgument a = FieldArguments();
  int width = 0, decimals = 0;
  if (a.area < 0 || !WorkAreas().FieldWidth(a.area, a.n, width, decimals)) decimals = 0;
  PushIntegerResult(decimals);
}

// SELECT(area): its number + 1, 0 for a name that is no work area; SELECT():
// the lowest unused of work areas 1 to 224, 0 when all are used.
void BuiltinSELECT() {
  const uint32_t count = PopArgumentCount();
  if (count) {
    const int area = AreaArgument(count, 0, true);
    PushIntegerResult(area < 0 ? 0 : area + 1);
    return;
  }
  PushIntegerResult(WorkAreas().FirstFreeWorkArea() + 1);
}

void BuiltinWORKAREA() { PushIntegerResult(WorkAreas().SelectedWorkArea() + 1); }

// LOCK() and RLOCK(): the current record of a work area, or the records of
// a list of numbers ("1,3,5") in the work area of the second argument.
void BuiltinLOCK() {
  const uint32_t count = PopArgumentCount();
  if (count < 2) {
    const int area = AreaArgument(count, 0, true);
    PushLogical(area >= 0 && WorkAreas().LockRecords(area, nullptr));
    return;
  }
  const int area = ResolveWorkArea(kAreaNumber | kAreaNullIsSelected | kAreaNoError);
  const VarType& list = *Regs.sp;
  std::vector<int32_t> records;
  bool valid = list.Is(kFlagCharacter);
  if (valid) {
    // Numbers separated by commas, each after optional blanks.
    const std::u16string_view text = AsCVar(&list)->View();
    size_t i = 0;
    while (valid && i < text.size()) {
      while (i < text.size() && text[i] == u' ') ++i;
      if (i >= text.size() || text[i] < u'0' || text[i] > u'9') {
        valid = false;
        break;
      }
      int64_t n = 0;
      while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') n = std::min<int64_t>(n * 10 + (text[i++] - u'0'), INT32_MAX);
      records.push_back(static_cast<int32_t>(n));
      while (i < text.size() && text[i] == u' ') ++i;
      if (i < text.size() && text[i] != u',') valid = false;
      ++i;
    }
  }
  DropArguments(1);
  PushLogical(valid && !records.empty() && area >= 0 && WorkAreas().LockRecords(area, &records));
}

void BuiltinFLOCK() {
  const int area = AreaOnly(true);
  PushLogical(area >= 0 && WorkAreas().LockTable(area));
}

// EMPTY(): zero numbers and logicals, blank dates and times, texts of blanks,
// null values; a field at the end of its table.
void BuiltinEMPTY() {
  CVar v;
  bool read;
  const bool present = ArgumentValue(v, read);
  bool empty = true;
  if (present) {
    switch (v.type) {
      case kTypeInteger: empty = v.Int() == 0; break;
      case kTypeNumber: empty = v.Num() == 0; break;
      case kTypeLogical: empty = v.Word(0) == 0; break;
      case kTypeDate: empty = BlankDay(v.Int()); break;
      case kTypeDateTime: empty = BlankDay(v.Int()); break;
      case kTypeTime: empty = v.Int() == kBlankTime; break;
      case kTypeString: empty = AllBlanks(v); break;
      case kTypeBookmark: empty = v.GetData() == 0; break;
      case kTypeCodeblock:
      case kTypeFunctionPointer: empty = false; break;
      default: empty = v.Is(kFlagNullKind) || !v.Is(kFlagObjectKind); break;
    }
  }
  if (read) v.Clear();
  DropArguments(1);
  PushLogical(empty);
}

// BINTYPE(field): the type of a binary field's contents (0x8000 a sound,
// 0x8001 an image, or the program's own type); anything else raises 51.
void BuiltinBINTYPE() {
  uint16_t type = 0;
  const bool binary = Regs.sp->IsField() && GetFieldLayer().BinaryType(*Regs.sp, type);
  DropArguments(1);
  if (!binary) {
    RaiseError(51);
    type = 0;
  }
  PushIntegerResult(type);
}

// ISBLANK(): blank dates and times, texts of blanks; numbers and logicals
// are never blank. A field of a DBF table, and a memo field, answer their
// own blank test (a numeric field of blanks is blank, one holding 0 is not);
// the other fields are judged by their value (a blank date is blank).
void BuiltinISBLANK() {
  std::optional<bool> ownTest;
  if (Regs.sp->IsField()) {
    VarType& cell = *Regs.sp;
    const int area = WorkAreas().WorkAreaOfDriver(cell.FieldDriver());
    if (area < 0 || !WorkAreas().QueryWorkArea(area, AreaQuery::Eof)) {
      IFieldLayer& fields = GetFieldLayer();
      if (cell.type > 20 || cell.Is(kFlagMemo) || fields.OnDbfTable(cell)) ownTest = fields.FieldIsBlank(cell);
    }
  }
  CVar v;
  bool read;
  bool blank = !ArgumentValue(v, read);
  if (!blank && ownTest) {
    blank = *ownTest;
  } else if (!blank) {
    switch (v.type) {
      case kTypeDate:
      case kTypeDateTime: blank = BlankDay(v.Int()); break;
      case kTypeTime: blank = v.Int() == kBlankTime; break;
      case kTypeString: blank = AllBlanks(v); break;
      case kTypeBookmark: blank = v.GetData() == 0; break;
      default: blank = false; break;
    }
  }
  if (read) v.Clear();
  DropArguments(1);
  PushLogical(blank);
}

}  // namespace vorn
