// The index functions: KEY(), TAG(), FOR(), UNIQUE(), DESCENDING(), MDX(),
// NDX(), TAGNO(), TAGCOUNT(), ORDER(), RELATION(), TARGET(), and the record
// functions that search through an index: SEEK(), KEYMATCH(), LOOKUP().
// They resolve their arguments and ask the table driver of the work area.
#include "data/workarea/index_functions.h"

#include <optional>
#include <string>

#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/builtin_args.h"
#include "engine/builtins/function_call.h"
#include "engine/builtins/set_functions.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/services/output.h"
#include "host/os/paths.h"

namespace vorn::data {

namespace {

// Function numbers of the function table.
enum : unsigned {
  kFnDescending = 63, kFnFor = 106, kFnKey = 140, kFnKeyMatch = 141, kFnLookup = 153, kFnMdx = 158,
  kFnNdx = 169, kFnOrder = 175, kFnRelation = 194, kFnSeek = 205, kFnTag = 222, kFnTagCount = 223,
  kFnTagNo = 224, kFnTarget = 226, kFnUnique = 233,
};

constexpr size_t kMaxNameLength = 259;

bool IsText(const VarType& v) { return v.Is(kFlagCharacter); }

std::u16string TextOf(const VarType& v) {
  std::u16string s = ValueToText(v);
  if (s.size() > kMaxNameLength) s.resize(kMaxNameLength);
  return s;
}

std::u16string WithoutColons(std::u16string name) {
  if (name.size() >= 2 && name.front() == u':' && name.back() == u':') name = name.substr(1, name.size() - 2);
  return name;
}

// The driver of a work area, or null when it is unused.
CFenwaDriver* DriverOfArea(int area) {
  if (area < 0) return nullptr;
  CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
  return d && d->IsOpen() ? d : nullptr;
}

// An index given as (file, n) in a work area.
struct IndexArgument {
  int area = 0;
  std::u16string file;
  int n = 0;  // 0 the controlling index; -1 none
};

// Forms (), (n), (n, area), (file, n), (file, n, area).
IndexArgument PopIndexArgument(bool textMeansArea) {
  const uint32_t count = PopArgumentCount();
  IndexArgument a;
  a.area = CurrentWorkAreaSet().Selected();
  auto number = [](const VarType& v) {
    const int32_t n = ValueToLong(v);
    return n == 0 ? -1 : n;
  };
  if (count == 1) {
    a.n = number(*ArgumentCell(1, 0));
    DropArguments(1);
  } else if (count == 2) {
    const VarType& first = *ArgumentCell(2, 0);
    const VarType& second = *ArgumentCell(2, 1);
    if (!IsText(first) || (textMeansArea && IsText(second))) {
      a.n = number(first);
      a.area = ResolveWorkArea(kAreaNumber | kAreaNullIsSelected | kAreaNoError);
      DropArguments(1);
    } else {
      a.file = TextOf(first);
      a.n = number(second);
      DropArguments(2);
    }
  } else if (count >= 3) {
    a.area = ResolveWorkArea(kAreaNumber | kAreaNullIsSelected | kAreaNoError);
    a.file = TextOf(*ArgumentCell(2, 0));
    a.n = number(*ArgumentCell(2, 1));
    DropArguments(2);
  }
  return a;
}

// The index number of (file, n): the n-th index of that file, or n.
int IndexNumber(CFenwaDriver& d, const IndexArgument& a) {
  if (a.n < 0) return -1;
  if (a.file.empty() || a.n == 0) return a.n;
  int seen = 0;
  for (int i = 1; i <= d.IndexCount(); ++i) {
    vxe::IndexDesc x;
    if (!d.IndexInfo(i, x)) continue;
    const std::u16string leaf = FileNamePart(FromUtf8(x.fileName));
    if ((EqualsNoCase(leaf, FileNamePart(a.file)) || EqualsNoCase(WithoutExtension(leaf), WithoutExtension(FileNamePart(a.file)))) && ++seen == a.n) return i;
  }
  return -1;
}

bool Describe(bool textMeansArea, vxe::IndexDesc& desc, CFenwaDriver*& driver) {
  const IndexArgument a = PopIndexArgument(textMeansArea);
  driver = DriverOfArea(a.area);
  if (!driver) return false;
  const int n = IndexNumber(*driver, a);
  return n >= 0 && driver->IndexInfo(n, desc);
}

// The functions that describe one index: the text or flag `of` it gives,
// or `none` when the work area or the index is missing.
template <typename Of>
void PushDescription(bool textMeansArea, Of of) {
  vxe::IndexDesc d;
  CFenwaDriver* driver = nullptr;
  if (Describe(textMeansArea, d, driver)) of(d);
  else of(std::nullopt);
}

void BuiltinKEY() {
  PushDescription(true, [](std::optional<vxe::IndexDesc> d) {
    PushStringResult(d ? CurrentToWide(d->keyExpression) : std::u16string());
  });
}

void BuiltinTAG() {
  PushDescription(true, [](std::optional<vxe::IndexDesc> d) {
    std::u16string name;
    if (d) name = d->tagName.empty() ? WithoutExtension(FileNamePart(FromUtf8(d->fileName))) : FromUtf8(d->tagName);
    PushStringResult(AsciiUpperText(name));
  });
}

void BuiltinFOR() {
  PushDescription(false, [](std::optional<vxe::IndexDesc> d) {
    PushStringResult(d ? CurrentToWide(d->forExpression) : std::u16string());
  });
}

void BuiltinUNIQUE() {
  PushDescription(false, [](std::optional<vxe::IndexDesc> d) { VmPushLogicalChecked(d && d->unique ? 1 : 0); });
}

void BuiltinDESCENDING() {
  PushDescription(false, [](std::optional<vxe::IndexDesc> d) { VmPushLogicalChecked(d && d->descending ? 1 : 0); });
}

// (), (n), (n, area): the name of the n-th file of a kind.
void FileNameFunction(bool multiTag) {
  const uint32_t count = PopArgumentCount();
  int area = CurrentWorkAreaSet().Selected();
  int n = 0;
  if (count >= 2) area = ResolveWorkArea(kAreaNumber | kAreaNullIsSelected | kAreaNoError);
  if (count >= 1) {
    n = ValueToLong(*Regs.sp);
    if (n == 0) n = -1;
    DropArguments(1);
  }
  CFenwaDriver* d = DriverOfArea(area);
  std::u16string name;
  if (d && n >= 0) name = multiTag ? d->MultiTagFileName(n) : d->IndexFileName(n);
  // The path as this machine writes it, in the case the file has on disk;
  // with FULLPATH OFF its file name alone (a host path has no drive).
  if (!name.empty()) name = HostPathText(name);
  if (!name.empty() && !GetSetState().switches[kSetFullPath]) name = FileNamePart(name);
  PushStringResult(name);
}

void BuiltinMDX() { FileNameFunction(true); }
void BuiltinNDX() { FileNameFunction(false); }

// (), (tag), (tag, file), (tag, file, area).
void BuiltinTAGNO() {
  const uint32_t count = PopArgumentCount();
  int area = CurrentWorkAreaSet().Selected();
  if (count >= 3) area = ResolveWorkArea(kAreaNumber | kAreaNullIsSelected | kAreaNoError);
  std::u16string tag, file;
  if (count >= 2) {
    file = AsciiUpperText(TextOf(*Regs.sp));
    DropArguments(1);
  }
  if (count >= 1) {
    tag = WithoutColons(TextOf(*Regs.sp));
    DropArguments(1);
  }
  CFenwaDriver* d = DriverOfArea(area);
  int n = 0;
  if (d) n = count == 0 ? d->ControllingIndexNumber() : d->IndexNumberOfName(tag, file);
  PushIntegerResult(n);
}

// (), (file), (file, area).
void BuiltinTAGCOUNT() {
  const uint32_t count = PopArgumentCount();
  int area = CurrentWorkAreaSet().Selected();
  if (count >= 2) area = ResolveWorkArea(kAreaNumber | kAreaNullIsSelected | kAreaNoError);
  std::u16string file;
  if (count >= 1) {
    file = AsciiUpperText(TextOf(*Regs.sp));
    DropArguments(1);
  }
  CFenwaDriver* d = DriverOfArea(area);
  int n = 0;
  if (d) {
    for (int i = 1; i <= d->IndexCount(); ++i) {
      vxe::IndexDesc x;
      if (!d->IndexInfo(i, x)) continue;
      const std::u16string leaf = FileNamePart(FromUtf8(x.fileName));
      if (file.empty() || EqualsNoCase(leaf, FileNamePart(file)) || EqualsNoCase(WithoutExtension(leaf), WithoutExtension(FileNamePart(file)))) ++n;
    }
  }
  PushIntegerResult(n);
}

// The controlling order's name: its tag, else its file's name without
// folder and extension; empty in natural order.
std::u16string OrderName(int area) {
  CFenwaDriver* d = DriverOfArea(area);
  vxe::IndexDesc x;
  std::u16string name;
  if (d && d->IndexInfo(0, x)) name = x.tagName.empty() ? WithoutExtension(FileNamePart(FromUtf8(x.fileName))) : FromUtf8(x.tagName);
  return AsciiUpperText(name);
}

void BuiltinORDER() {
  const uint32_t count = PopArgumentCount();
  const int area = count ? ResolveWorkArea(kAreaNumber | kAreaNullIsSelected | kAreaNoError)
                         : CurrentWorkAreaSet().Selected();
  PushStringResult(OrderName(area));
}

// What SET() reports of the selected work area.
std::u16string SelectedOrderText() { return OrderName(CurrentWorkAreaSet().Selected()); }

std::u16string SelectedFilterText() {
  CFenwaDriver* d = DriverOfArea(CurrentWorkAreaSet().Selected());
  return d ? d->FilterText() : std::u16string();
}

// Each relation as "key INTO child", joined by ", ".
std::u16string SelectedRelationsText() {
  CFenwaDriver* d = DriverOfArea(CurrentWorkAreaSet().Selected());
  std::u16string text, alias, expression;
  for (size_t i = 0; d && d->RelationByNumber(i, alias, expression); ++i) {
    if (!text.empty()) text += u", ";
    text += expression + u" INTO " + alias;
  }
  return text;
}

// Relations arrive with SET RELATION: until then no work area has one.
// RELATION(n [, area]) and TARGET(n [, area]): the key text and the child's
// alias of relation n of the area's table; empty when there is none.
void RelationText(bool target) {
  const uint32_t count = PopArgumentCount();
  const int area = count >= 2 ? ResolveWorkArea(kAreaNumber | kAreaNullIsSelected | kAreaNoError)
                              : CurrentWorkAreaSet().Selected();
  const int32_t n = ValueToLong(*Regs.sp);
  DropArguments(1);
  CFenwaDriver* d = area >= 0 ? CurrentWorkAreaSet().DriverOf(area) : nullptr;
  std::u16string alias, expression;
  if (!d || !d->IsOpen() || n < 1 || !d->RelationByNumber(static_cast<size_t>(n - 1), alias, expression)) {
    PushStringResult(u"");
    return;
  }
  PushStringResult(target ? alias : expression);
}

void BuiltinRELATION() { RelationText(false); }
void BuiltinTARGET() { RelationText(true); }

// The value of a key argument (a field reference is read), released on the way out.
struct KeyValue {
  explicit KeyValue(VarType& cell) {
    value.MakeOwnedCopy(cell);
    if (value.IsField()) FieldCellToValue(value);
  }
  ~KeyValue() { value.Release(); }
  KeyValue(const KeyValue&) = delete;
  KeyValue& operator=(const KeyValue&) = delete;
  CVar value;
};

// SEEK(key[, area]).
void BuiltinSEEK() {
  const uint32_t count = PopArgumentCount();
  int area = CurrentWorkAreaSet().Selected();
  if (count >= 2) area = ResolveWorkArea(kAreaNumber | kAreaNullIsSelected);
  KeyValue held(*Regs.sp);
  const CVar& key = held.value;
  DropArguments(1);
  const int found = GetTableDriver(area).Seek(key);
  VmPushLogicalChecked(found);
}

// KEYMATCH(key), (key, n), (key, file, n), (key, n, area), (key, file, n, area).
void BuiltinKEYMATCH() {
  const uint32_t count = PopArgumentCount();
  int area = CurrentWorkAreaSet().Selected();
  std::u16string file;
  int n = 0;
  uint32_t left = count;
  if (count == 4 || (count == 3 && !IsText(*ArgumentCell(3, 1)))) {
    area = ResolveWorkArea(kAreaNumber | kAreaNullIsSelected | kAreaNoError);
    --left;
  }
  if (left == 3) {
    file = TextOf(*ArgumentCell(3, 1));
    n = ValueToLong(*ArgumentCell(3, 2));
    DropArguments(2);
  } else if (left == 2) {
    n = ValueToLong(*ArgumentCell(2, 1));
    DropArguments(1);
  }
  KeyValue held(*Regs.sp);
  const CVar& key = held.value;
  DropArguments(1);
  CFenwaDriver* d = DriverOfArea(area);
  int found = 0;
  if (d && n >= 0) {
    int number = n;
    if (!file.empty() && n > 0) {
      IndexArgument a;
      a.file = file;
      a.n = n;
      number = IndexNumber(*d, a);
    }
    found = number >= 0 ? d->KeyMatch(key, number, u"", u"") : 0;
  }
  VmPushLogicalChecked(found);
}

bool SameValue(const VarType& field, const VarType& value) {
  if (IsText(field) && IsText(value)) {
    std::u16string a = ValueToText(field), b = ValueToText(value);
    while (!a.empty() && a.back() == u' ') a.pop_back();
    while (!b.empty() && b.back() == u' ') b.pop_back();
    return a == b;
  }
  if (field.type == kTypeLogical || value.type == kTypeLogical) return ValueToLogical(field) == ValueToLogical(value);
  if (field.type == kTypeDate || value.type == kTypeDate) return ValueToDayNumber(field) == ValueToDayNumber(value);
  return ValueToDouble(field) == ValueToDouble(value);
}

// LOOKUP(return field, value, searched field).
void BuiltinLOOKUP() {
  VarType& returned = *ArgumentCell(3, 0);
  VarType& searched = *ArgumentCell(3, 2);
  if (!returned.IsField() || !searched.IsField()) RaiseError(163);
  CFenwaDriver* d = DriverOfHandle(searched.FieldDriver());
  if (!d) RaiseError(34);
  KeyValue held(*ArgumentCell(3, 1));
  const CVar& value = held.value;
  const VarType returnCell = returned, searchCell = searched;
  DropArguments(3);
  CVar probe;
  probe.MakeOwnedCopy(searchCell);
  FieldCellToValue(probe);
  const bool compatible = (IsText(probe) && IsText(value)) || (!IsText(probe) && !IsText(value));
  probe.Release();
  if (!compatible) RaiseErrorArg(163, d->FieldNameWide(searchCell));
  bool found = false;
  vxe::IndexDesc x;
  if (d->IndexInfo(0, x) && EqualsNoCase(CurrentToWide(x.keyExpression), d->FieldNameWide(searchCell))) {
    found = d->Seek(value) != 0 || !d->Eof();
  } else {
    for (d->GoTop(0); !d->Eof(); d->Skip(1, 0)) {
      CVar cell;
      cell.MakeOwnedCopy(searchCell);
      FieldCellToValue(cell);
      const bool same = SameValue(cell, value);
      cell.Release();
      if (same) {
        found = true;
        break;
      }
    }
  }
  d->SetFoundFlag(found);
  CVar result;
  result.MakeOwnedCopy(returnCell);
  FieldCellToValue(result);
  if (!found && IsText(result)) {
    result.Release();
    PushStringResult(u"");
    return;
  }
  PushCopyOf(result);
  result.Release();
}

void Replace(unsigned n, void (*handler)()) { ReplaceBuiltinHandler(n, handler); }

}  // namespace

void RegisterIndexFunctions() {
  Replace(kFnDescending, BuiltinDESCENDING);
  Replace(kFnFor, BuiltinFOR);
  Replace(kFnKey, BuiltinKEY);
  Replace(kFnKeyMatch, BuiltinKEYMATCH);
  Replace(kFnLookup, BuiltinLOOKUP);
  Replace(kFnMdx, BuiltinMDX);
  Replace(kFnNdx, BuiltinNDX);
  Replace(kFnOrder, BuiltinORDER);
  Replace(kFnRelation, BuiltinRELATION);
  Replace(kFnSeek, BuiltinSEEK);
  Replace(kFnTag, BuiltinTAG);
  Replace(kFnTagCount, BuiltinTAGCOUNT);
  Replace(kFnTagNo, BuiltinTAGNO);
  Replace(kFnTarget, BuiltinTARGET);
  Replace(kFnUnique, BuiltinUNIQUE);
  RegisterWorkAreaSetTexts({SelectedFilterText, SelectedOrderText, SelectedRelationsText});
}

}  // namespace vorn::data
