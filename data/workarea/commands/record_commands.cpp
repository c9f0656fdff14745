#include "data/workarea/commands/record_commands.h"

#include "data/workarea/commands/field_list_commands.h"
#include "data/workarea/commands/automem_commands.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <cstring>
#include <vector>

#include "data/engine/field_cells.h"
#include "data/engine/reindex.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/workarea/binary_contents.h"
#include "data/workarea/commands/list_expressions.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/memo_lines.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/builtin_args.h"
#include "engine/builtins/function_call.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/compiler/command_frames.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/alias_names.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/frames.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/operators.h"
#include "engine/interp/output_files.h"
#include "engine/interp/scope_guard.h"
#include "engine/interp/talk_progress.h"
#include "engine/interp/value_text.h"
#include "engine/objects/array_object.h"
#include "engine/services/low_files.h"
#include "engine/services/output.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn::data {

// The asterisks stored in place of a number are data lost.
void ReportNumericOverflow(const std::vector<std::u16string>& fields) {
  if (fields.empty()) return;
  std::u16string names;
  for (const std::u16string& name : fields) names += (names.empty() ? u"" : u", ") + name;
  ReportCommandWarning(std::u16string(ResourceString(20521)) + u":  " + names);
}

namespace {

constexpr unsigned kFlagAutomem = 0x10, kFlagAppend = 0x100, kFlagReindex = 0x200, kFlagOff = 0x2000;

int Selected() { return CurrentWorkAreaSet().Selected(); }

CFenwaDriver& UsedDriver(int area) { return GetTableDriver(area); }

std::u16string PopText() {
  const std::u16string text = ValueToText(*Regs.sp);
  VmDrop();
  return text;
}

int PopArea() { return PopWorkAreaDesignator(); }

// ---- USE ----

void OpUse() {
  const unsigned flags = OperandWord(1);
  CWorkAreaContext& set = CurrentWorkAreaSet();
  if (flags & 1) {
    CloseWorkArea(set.Selected());
    return;
  }
  const int area = PopArea();
  CloseWorkArea(area);
  const int32_t aliasId = static_cast<int32_t>(CountOf(*Regs.sp));
  VmDrop();
  std::u16string aliasName;
  if (aliasId >= 0) {
    const char16_t* text = NameTableText(static_cast<uint16_t>(aliasId));
    aliasName = text ? text : u"";
    const int owner = WorkAreas().AliasWorkArea(static_cast<uint16_t>(aliasId));
    if ((owner >= 0 && owner != area) || !IsValidAliasName(aliasName, false)) ThrowRuntimeError(180, aliasName);
  }
  const bool noName = Regs.sp->type == kTypeFree;
  const std::u16string table = noName ? std::u16string() : ValueToText(*Regs.sp);
  VmDrop();
  const std::u16string orderOf = PopText();
  const std::u16string order = PopText();
  const int32_t indexCount = CountOf(*Regs.sp);
  VmDrop();
  std::vector<std::u16string> indexes(static_cast<size_t>(std::max(indexCount, 0)));
  for (int32_t i = indexCount - 1; i >= 0; --i) indexes[static_cast<size_t>(i)] = PopText();
  std::erase_if(indexes, [](const std::u16string& n) { return n.find_first_not_of(u' ') == std::u16string::npos; });
  if ((flags & 2) || (!noName && table.empty())) return;
  TableOpenRequest request;
  request.tableKind = (flags & 0x200) ? 1 : (flags & 0x400) ? 2 : GetSetState().dbType == kDbTypeCantrix ? 2 : 1;
  // No name, "?" or a pattern asks through the file dialog, whose unattended
  // answer is cancel: then nothing opens.
  if (!SettleTableName(table, noName, request, 20598)) return;
  SeekTableAlongPath(request);
  if (indexCount > 10) RaiseError(47);
  uint16_t openFlags = static_cast<uint16_t>(flags & (kOpenExclusive | kOpenReadOnly | kOpenNotExclusive));
  if (!GetSetState().network || (GetSetState().switches[kSetExclusive] && !(flags & 0x80))) openFlags |= kOpenExclusive;
  UseTable(area, request, static_cast<uint16_t>(openFlags | kOpenCheckLanguage), aliasId);
  if (!indexes.empty() || !order.empty()) GetTableDriver(area).OpenIndexFiles(indexes, order, orderOf);
  if ((flags & kFlagAutomem) && area == set.Selected()) StoreAutomem(true);
}

// ---- GO and SKIP ----

void OpGoTop() {
  if (CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(PopArea())) d->GoTop(1);
}

void OpGoBottom() {
  if (CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(PopArea())) d->GoBottom(1);
}

// The target is a record number or a bookmark that BOOKMARK() gave.
void OpGo() {
  const int area = PopArea();
  CVar target = VmTakeTop();
  struct Release {
    CVar& cell;
    ~Release() { cell.Release(); }
  } release{target};
  CFenwaDriver* d = CurrentWorkAreaSet().DriverOf(area);
  if (target.type == kTypeBookmark || target.type == kTypeNullBookmark) {
    if (!d) return;
    // A null bookmark names no record; the pointer stays where it is.
    if (target.type == kTypeNullBookmark) ThrowRuntimeError(5);
    if (!d->GoToBookmark(target.Ptr<ISupports>(0))) ThrowRuntimeError(5);
    return;
  }
  const int32_t n = ValueToLong(target);
  if (!d) return;
  if (n < 1) ThrowRuntimeError(5);  // the pointer stays where it is
  d->GoToRecord(n, 1);
}

// A skip back that reaches the beginning stops on the first record; only a
// skip that starts there (on the first record, or at the beginning already)
// has nowhere to go and raises 186.
void SkipBy(CFenwaDriver& d, int32_t n) {
  if (n > 0 && d.Eof()) ThrowRuntimeError(4);
  if (n < 0 && d.Bof()) ThrowRuntimeError(186);
  const int32_t from = n < 0 ? d.RecordNumber() : 0;
  d.Skip(n, 1);
  if (n < 0 && d.Bof() && d.RecordNumber() == from) ThrowRuntimeError(186);
}

void OpSkip() { UsedDriver(Selected()).SkipNext(1); }

void OpSkipN() {
  const int32_t n = ValueToLong(*Regs.sp);
  VmDrop();
  SkipBy(UsedDriver(Selected()), n);
}

void OpSkipIn() {
  const int area = PopArea();
  const int32_t n = CountOf(*Regs.sp);  // the compiler's 1 is a raw word
  VmDrop();
  SkipBy(UsedDriver(area), n);
}

// The final count of a command under SET TALK (message text `format`).
void Talk(long count, unsigned format) {
  if (GetSetState().switches[kSetTalk]) ShowProgressFinal(count, ResourceString(format));
}

// ---- record scopes ----

// The walk over the records of a scope; the number of records processed
// becomes the last command's record count.
template <class Process>
long WalkScope(CFenwaDriver& d, unsigned flags, const ScopeOperands& cells, Process&& process,
               unsigned progressFormat = 0) {
  const long done =
      WalkRecordScope(d, flags, cells.count, cells.forCondition, cells.whileCondition, process, progressFormat);
  Interp().lastCommandRecordCount = done;
  return done;
}

// ---- APPEND BLANK, REPLACE, DELETE, RECALL ----

void OpAppendBlank() { UsedDriver(Selected()).AppendRecord(0); }

struct Assignment {
  VarType field;
  const uint16_t* code;
  bool additive;
};

// Runs an assignment's inline code and stores its value; true when a number
// did not fit its field.
bool Assign(Assignment& a) {
  if (!EvaluateInlineCode(a.code)) {
    const std::u16string text = Errors().sharedArgument;
    RaiseErrorArg(PendingErrorNumber(), std::u16string_view(text));
  }
  // The value stays on the stack while it is stored.
  const VarType& value = *Regs.sp;
  CFenwaDriver* target = DriverOfHandle(static_cast<int16_t>(a.field.FieldDriver()));
  bool overflow = false;
  try {
    // A calculated field refuses the store as a read-only field does.
    if (a.field.type == kTypeCalculatedField) WorkAreas().AssignField(a.field, value);
    if (!target) ThrowRuntimeError(188);
    if (a.additive && (a.field.type == 3 || a.field.type == 26) && value.Is(kFlagCharacter)) {
      // ADDITIVE adds the text to the end of the memo.
      CVar joined;
      joined.MakeEmpty();
      joined.CopyValueFrom(a.field);
      ValueLoadMemo(joined);
      std::u16string text(joined.View());
      joined.Clear();
      text += ValueToText(value);
      joined.SetString(text);
      try {
        target->StoreValueInField(a.field, joined);
      } catch (...) {
        joined.Clear();
        throw;
      }
      joined.Clear();
    } else {
      target->StoreValueInField(a.field, value);
    }
    if ((a.field.type == 21 || a.field.type == 22) && value.Is(kFlagNumeric)) overflow = target->FieldOverflowed(a.field);
  } catch (...) {
    VmDrop();
    throw;
  }
  VmDrop();
  return overflow;
}

// Most REPLACEs name a few fields: their items stay on the native stack.
struct AssignmentList {
  std::array<Assignment, 8> few;
  std::vector<Assignment> many;
  Assignment* items = nullptr;
  explicit AssignmentList(int32_t count) {
    if (count > static_cast<int32_t>(few.size())) many.resize(static_cast<size_t>(count));
    items = count > static_cast<int32_t>(few.size()) ? many.data() : few.data();
  }
};

void ReplaceAssignments(Assignment* list, int32_t count, unsigned flags, bool currentOnly, ScopeOperands& cells);

void Replace(bool currentOnly) {
  const unsigned flags = OperandWord(1);
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  AssignmentList assignments(count);
  Assignment* list = assignments.items;
  for (int32_t i = count - 1; i >= 0; --i) {
    Assignment& a = list[static_cast<size_t>(i)];
    a.additive = CountOf(*Regs.sp) & 128;
    VmDrop();
    a.code = reinterpret_cast<const uint16_t*>(Regs.sp->w[0]);
    VmDrop();
    std::memcpy(&a.field, Regs.sp, sizeof a.field);
    VmDrop();
  }
  // Without conditions (the current record, say) none is built.
  ScopeOperands cells;
  if (!PopPlainScopeOperands(cells.count)) cells = PopScopeOperands();
  ReplaceAssignments(list, count, flags, currentOnly, cells);
}

// REPLACE of the current record with plain field names: the items lie in
// the code from the position in word 1 up to this instruction, each field
// found as a pushed field reference finds it, all before any value runs.
// The field cells the statement run last found, kept while the same items
// run again over the same selected table and no look-up could answer
// otherwise (a REPLACE in a loop finds the same fields each pass).
struct KeptReplaceFields {
  const uint16_t* first = nullptr;
  int32_t selected = -1;
  uint32_t changes = 0;
  std::array<uint16_t, 8> names{};
  std::array<VarType*, 8> cells{};
  int32_t count = 0;
};
KeptReplaceFields keptReplaceFields;

void OpReplaceFields() {
  const uint8_t* block = Regs.codeBlock ? Regs.codeBlock->code : reinterpret_cast<const uint8_t*>(Interp().restartPoint);
  const auto* first = reinterpret_cast<const uint16_t*>(block + OperandWord(1));
  constexpr unsigned kItemWords = 4;
  const int32_t count = first < Regs.pc ? static_cast<int32_t>((Regs.pc - first) / kItemWords) : 0;
  AssignmentList assignments(count);
  Assignment* list = assignments.items;
  IWorkAreas& areas = WorkAreas();
  const int32_t selected = areas.DriverHandle(areas.SelectedWorkArea());
  KeptReplaceFields& kept = keptReplaceFields;
  const bool keep = count <= static_cast<int32_t>(kept.cells.size()) && FieldLookupsKept();
  const bool same = keep && kept.first == first && kept.count == count && kept.selected == selected &&
                    kept.changes == dataObjectSlotChanges;
  // A look-up below may fail half way: nothing half-kept stays valid.
  if (!same) kept.first = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const uint16_t* item = first + kItemWords * i;
    if (item[0] != OP_REPLACE_ITEM) ThrowRuntimeError(17);
    Assignment& a = list[i];
    const VarType* cell = same && kept.names[i] == item[1] ? kept.cells[i] : FindFieldByName(item[1], selected);
    std::memcpy(&a.field, cell, sizeof a.field);
    a.additive = (item[2] & 128) != 0;
    a.code = reinterpret_cast<const uint16_t*>(block + item[3]);
    if (keep && !same) {
      kept.names[i] = item[1];
      kept.cells[i] = const_cast<VarType*>(cell);
    }
  }
  if (keep && !same) {
    kept.first = first;
    kept.selected = selected;
    kept.changes = dataObjectSlotChanges;
    kept.count = count;
  }
  ScopeOperands cells;
  ReplaceAssignments(list, count, OperandWord(2), true, cells);
}

// An item is read by the REPLACE after it and jumped over: reached alone, it
// does nothing.
void OpReplaceItem() {}

void ReplaceAssignments(Assignment* list, int32_t count, unsigned flags, bool currentOnly, ScopeOperands& cells) {
  // Without a table in the selected area, fields of other areas are written
  // in their current records once; a scope needs the selected area's table.
  CFenwaDriver* selected = CurrentWorkAreaSet().DriverOf(Selected());
  if (!selected) {
    CFenwaDriver* first = nullptr;
    for (int32_t i = 0; i < count && !first; ++i) first = DriverOfHandle(static_cast<int16_t>(list[i].field.FieldDriver()));
    if (first && (currentOnly || !(flags & ~(kClauseCurrent | kFlagReindex)))) {
      selected = first;
      currentOnly = true;
    }
  }
  CFenwaDriver& d = selected ? *selected : UsedDriver(Selected());
  // A read-only table or field refuses the command before any record
  // changes: REPLACE of the current record (and the APPEND BLANK merged
  // into it) asks the table first, the scoped form its fields first.
  if ((currentOnly || (flags & kFlagAppend)) && d.OpenModeCode() == 2) RaiseError(287);
  for (int32_t i = 0; i < count; ++i) {
    const VarType& field = list[i].field;
    if (!field.IsField() || !(FieldCell::Flags(field) & kFieldReadOnly)) continue;
    // Named as the field write names it: "alias->field".
    CFenwaDriver* owner = DriverOfHandle(static_cast<int16_t>(field.FieldDriver()));
    ThrowRuntimeError(286, owner ? QuoteAliasName(owner->Alias()) + u"->" + owner->FieldNameWide(field) : std::u16string());
  }
  if (d.OpenModeCode() == 2) RaiseError(287);
  // The tables of fields in other work areas (a relation's child, say).
  std::vector<CFenwaDriver*> others;
  for (int32_t i = 0; i < count; ++i) {
    CFenwaDriver* target = DriverOfHandle(static_cast<int16_t>(list[i].field.FieldDriver()));
    if (target && target != &d && std::find(others.begin(), others.end(), target) == others.end()) others.push_back(target);
  }
  // The fields that lost a number, each named once.
  std::vector<std::u16string> overflowed;
  // On a shared table each record is locked for its change, and whatever
  // lock the command took ends with it, however it ends.
  AutomaticLockScope locks(d);
  std::vector<std::unique_ptr<AutomaticLockScope>> otherLocks;
  for (CFenwaDriver* other : others) otherLocks.push_back(std::make_unique<AutomaticLockScope>(*other));
  // A change the engine refuses (a key a distinct index has already, say)
  // is given up: the records keep what they held. The records of the other
  // areas are written with the selected area's, not left pending until
  // their area moves.
  auto replaceRecord = [&] {
    d.LockCurrentRecord(true);
    try {
      for (CFenwaDriver* other : others)
        if (!other->Eof()) other->LockCurrentRecord(true);
      for (int32_t i = 0; i < count; ++i) {
        if (!Assign(list[i])) continue;
        CFenwaDriver* owner = DriverOfHandle(static_cast<int16_t>(list[i].field.FieldDriver()));
        const std::u16string name = owner ? owner->FieldNameWide(list[i].field) : std::u16string();
        if (std::find(overflowed.begin(), overflowed.end(), name) == overflowed.end()) overflowed.push_back(name);
      }
      d.SaveRecord();
      for (CFenwaDriver* other : others) other->SaveRecord();
    } catch (...) {
      d.AbandonRecord();
      for (CFenwaDriver* other : others)
        if (!other->Eof()) other->AbandonRecord();
      throw;
    }
  };
  long replaced = 0;
  if (flags & kFlagAppend) {
    d.BeginAppendRecord();
    try {
      replaceRecord();
    } catch (...) {
      d.AbandonRecord();
      throw;
    }
    replaced = 1;
  } else {
    // REINDEX: the records change in record order and the indexes are rebuilt after.
    std::optional<CReindex> reindex;
    if (flags & kFlagReindex) reindex.emplace(d, true);
    replaced = WalkScope(d, currentOnly ? kClauseCurrent : flags, cells, replaceRecord, 20013);
    if (reindex) reindex->Rebuild();
  }
  Talk(replaced, 20013);
  ReportNumericOverflow(overflowed);
}

void OpReplaceCurrent() { Replace(true); }
void OpReplace() { Replace(false); }

// ---- UPDATE ----

// The value of a field of the current record (popped by the caller's Clear).
void FieldValueOf(const VarType& field, CVar& value) {
  value.MakeEmpty();
  value.CopyValueFrom(field);
  FieldCellToValue(value);
}

// Whether the field is the key of the driver's controlling index.
bool IsControllingKeyField(CFenwaDriver& d, const VarType& field, const std::string& name) {
  vxe::IndexDesc x;
  if (!d.IndexInfo(0, x)) return false;
  if (!x.expression) return x.fieldCount == 1 && x.keyFields[0] == FieldCell::Position(field) + 1u;
  std::string key;
  for (char c : x.keyExpression) {
    if (c != ' ') key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return key == upper;
}

// UPDATE ON key FROM alias REPLACE f WITH e, ... [RANDOM] [REINDEX]: the
// assignments with their count on top, then the key field and the FROM
// alias. Each record of the FROM table gives its assignments to the record
// of the selected table with the same key: found through the controlling
// index, or, without one, by walking both tables in key order (RANDOM
// changes nothing). A FROM record without a partner writes nothing.
void OpUpdate() {
  const unsigned flags = OperandWord(1);
  const int selected = Selected();
  CFenwaDriver& d = UsedDriver(selected);
  if (d.OpenModeCode() == 2) RaiseError(287);
  d.RefreshTable(0);
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  std::vector<Assignment> items(static_cast<size_t>(std::max(0, count)));
  for (int32_t i = count - 1; i >= 0; --i) {
    Assignment& a = items[static_cast<size_t>(i)];
    a.additive = false;
    a.code = reinterpret_cast<const uint16_t*>(Regs.sp->w[0]);
    VmDrop();
    std::memcpy(&a.field, Regs.sp, sizeof a.field);
    VmDrop();
  }
  VarType key;
  std::memcpy(&key, Regs.sp, sizeof key);
  VmDrop();
  const int fromArea = PopArea();
  for (const Assignment& a : items) {
    if (!a.field.IsField() || FieldCell::Driver(a.field) != d.DriverHandle()) ThrowRuntimeError(63, ValueToText(a.field));
    if (FieldCell::Flags(a.field) & kFieldReadOnly) ThrowRuntimeError(286, d.FieldNameWide(a.field));
  }
  CFenwaDriver* from = &UsedDriver(fromArea);
  if (fromArea == selected) RaiseError(245);
  if (!key.IsField() || FieldCell::Driver(key) != d.DriverHandle()) ThrowRuntimeError(63, ValueToText(key));
  const std::string keyName = d.FieldName(key, false);
  const std::u16string keyText = d.FieldNameWide(key);
  const bool indexed = d.ControllingIndexNumber() > 0;
  if (indexed && !IsControllingKeyField(d, key, keyName)) ThrowRuntimeError(32, keyText);
  VarType* fromKey = from->FieldCellByName(keyText);
  if (!fromKey || from->FieldTypeLetter(*fromKey) != d.FieldTypeLetter(key)) ThrowRuntimeError(25, keyText);
  from->RefreshTable(0);
  AutomaticLockScope locks(d);
  std::optional<CReindex> reindex;
  if (flags & 2) reindex.emplace(d, true);
  long updated = 0;
  // -1, 0 or 1: the selected table's key against the FROM table's.
  auto compareKeys = [&] {
    CVar left, right;
    FieldValueOf(key, left);
    FieldValueOf(*fromKey, right);
    const int c = CompareValues(left, right, true);
    left.Clear();
    right.Clear();
    return c == kCompareLess ? -1 : c == kCompareEqual ? 0 : 1;
  };
  d.GoTop(0);
  for (from->GoTop(0); !from->Eof(); from->SkipNext(1)) {
    bool found = false;
    if (indexed) {
      CVar value;
      FieldValueOf(*fromKey, value);
      found = d.Seek(value) != 0;
      value.Clear();
    } else {
      while (!d.Eof()) {
        const int c = compareKeys();
        if (c == 0) {
          found = true;
          break;
        }
        if (c > 0) break;  // the FROM record has no partner: the next one
        d.SkipNext(1);
      }
      if (d.Eof()) break;
    }
    // Nothing is written past the end of the selected table.
    if (!found || d.Eof()) continue;
    d.LockCurrentRecord(true);
    for (Assignment& a : items) Assign(a);
    d.SaveRecord();
    ++updated;
  }
  if (reindex) reindex->Rebuild();
  Interp().lastCommandRecordCount = updated;
  Talk(updated, 20017);
}

// Cantrix tables keep no deletion marks: a deleted record leaves the
// sequence at once, so NEXT n cannot be combined with FOR or WHILE, and
// there is nothing to recall.
void RefuseOnCantrix(const CFenwaDriver& d, unsigned flags, bool recall) {
  if (d.TableKind() == 2 && (recall || ((flags & 4) && (flags & 0x60)))) RaiseError(236);
}

// Marking or unmarking records of a table opened read-only is refused
// before anything else is looked at.
void RefuseReadOnly(CFenwaDriver& d) {
  if (d.OpenModeCode() == 2) RaiseError(287);
}

// DELETE and RECALL of the current record: a record already in the state
// asked for is not touched and counts 0.
void OpDelete() {
  CFenwaDriver& d = UsedDriver(Selected());
  RefuseReadOnly(d);
  long count = 0;
  if (!d.Eof() && !d.IsDeleted()) count = d.DeleteRecord(1) == 0;
  // A table without deletion marks loses the record: the area moves on.
  if (count && !d.IsTazraTable()) d.SkipNext(0);
  Talk(count, 20009);
}

void OpRecall() {
  CFenwaDriver& d = UsedDriver(Selected());
  RefuseReadOnly(d);
  RefuseOnCantrix(d, 0, true);
  long count = 0;
  if (!d.Eof() && d.IsDeleted()) count = d.RecallRecord() == 0;
  Talk(count, 20012);
}

void OpDeleteScope() {
  const unsigned flags = OperandWord(1);
  const ScopeOperands cells = PopScopeOperands();
  CFenwaDriver& d = UsedDriver(Selected());
  RefuseReadOnly(d);
  RefuseOnCantrix(d, flags, false);
  const long count = WalkScope(
      d, flags, cells, [&] {
        if (!d.IsDeleted()) d.DeleteRecord(1);
      },
      20009);
  Talk(count, 20009);
}

// With SET TALK on only deleted records are recalled and counted.
void OpRecallScope() {
  const unsigned flags = OperandWord(1);
  const ScopeOperands cells = PopScopeOperands();
  CFenwaDriver& d = UsedDriver(Selected());
  RefuseReadOnly(d);
  RefuseOnCantrix(d, flags, true);
  const bool talk = GetSetState().switches[kSetTalk] != 0;
  long count = 0;
  WalkScope(
      d, flags, cells, [&] {
        if (talk && !d.IsDeleted()) return;
        if (d.RecallRecord() == 0) ++count;
      },
      20012);
  Talk(count, 20012);
}

// ---- LOCATE and CONTINUE ----

// With SET TALK on: the record found, or the end of the scope.
void TalkFound(CFenwaDriver& d, bool found) {
  if (!GetSetState().switches[kSetTalk]) return;
  std::u16string text(ResourceString(20000));
  if (found) text = ResourceStringWithNumber(20052, d.RecordNumber());
  OutputText(u"\n" + text);
}

// The scope is kept (its conditions off) for CONTINUE.
void OpLocate() {
  const unsigned flags = OperandWord(1);
  ScopeOperands cells = PopScopeOperands();
  CFenwaDriver& d = UsedDriver(Selected());
  std::unique_ptr<CScope>& kept = d.LocateScope();
  kept = std::make_unique<CScope>(CScope::kLocate, flags, cells.count, std::move(cells.forCondition),
                                  std::move(cells.whileCondition));
  bool found = false;
  // The conditions see every field of the table, listed in SET FIELDS or not.
  SaveAndRestore<int32_t> fieldsOff(GetSetState().switches[kSetFields], 0);
  try {
    found = kept->Start(d);
  } catch (...) {
    kept.reset();
    throw;
  }
  kept->End();
  d.SetFoundFlag(found);
  TalkFound(d, found);
}

void OpContinue() {
  CFenwaDriver& d = UsedDriver(Selected());
  if (!d.LocateScope()) ThrowRuntimeError(191);
  SaveAndRestore<int32_t> fieldsOff(GetSetState().switches[kSetFields], 0);
  const bool found = d.LocateScope()->Continue();
  d.SetFoundFlag(found);
  TalkFound(d, found);
}

// ---- UNLOCK ----

// UNLOCK: the selected area, UNLOCK IN alias that area, UNLOCK ALL every area.
void OpUnlock() {
  const unsigned flags = OperandWord(1);
  CWorkAreaContext& set = CurrentWorkAreaSet();
  if (flags & 1) {
    for (int area = 0; area < kDefaultWorkAreaCount; ++area)
      if (CFenwaDriver* d = set.DriverOf(area)) d->UnlockAll(false);
    return;
  }
  const int area = (flags & 2) ? PopArea() : Selected();
  if (CFenwaDriver* d = set.DriverOf(area)) d->UnlockAll(false);
}

// ---- STORE MEMO ... TO ARRAY ----


// The text of the memo field whose reference is on top, popped; `notMemo`
// is the error for any other cell.
std::u16string PopMemoText(unsigned notMemo) {
  VarType field;
  std::memcpy(&field, Regs.sp, sizeof field);
  if (field.type != 3 && field.type != 26) ThrowRuntimeError(notMemo);
  VmDrop();
  return MemoTextOf(field);
}

// The memo's lines at SET MEMOWIDTH (at most 254) into the array's elements.
void OpStoreMemoToArray() {
  CFixedArray* array = ArrayOf(*Regs.sp);
  if (!array) ThrowRuntimeError(163, std::u16string(CompilerMessageText(134)));
  array->AddRef();
  VmDrop();
  struct Held {
    CFixedArray* a;
    ~Held() { a->Release(); }
  } held{array};
  const std::u16string memo = PopMemoText(50);
  const double width = std::min(GetSetState().memoWidth, 254.0);
  const std::vector<std::u16string> lines = MemoDisplayLines(memo, static_cast<size_t>(std::max(width, 1.0)));
  const size_t n = std::min(lines.size(), static_cast<size_t>(array->Count()));
  for (size_t i = 0; i < n; ++i) {
    CVar line;
    line.MakeEmpty();
    line.SetString(lines[i]);
    AssignValue(line, *array->ElementAddress(static_cast<int32_t>(i + 1)));
    line.Clear();
  }
}

// ---- COPY MEMO ... TO file ----

// The memo's text into a text file: ADDITIVE writes at the end of an existing
// file, else the file is made anew. A binary field (BINARY) or an OLE field
// gives its bytes as they are: a binary field's data without its header.
void OpCopyMemo() {
  const unsigned flags = OperandWord(1);
  const std::u16string name = PopText();
  const bool memoKind = Regs.sp->type == 3 || Regs.sp->type == 26;
  if ((flags & 2) && (!memoKind || FieldCell::BlobKind(*Regs.sp) != kBlobBinary)) ThrowRuntimeError(51);
  if (memoKind && FieldCell::BlobKind(*Regs.sp) != kBlobText) {
    VarType field;
    std::memcpy(&field, Regs.sp, sizeof field);
    VmDrop();
    CopyBlobToFile(field, name, (flags & 1) != 0);
    return;
  }
  const std::u16string memo = PopMemoText(50);
  WriteTextFile(ResolveFileName(64, name, 0), memo, (flags & 1) != 0);
}

}  // namespace

void WriteTextFile(const std::u16string& path, std::u16string_view text, bool additive) {
  FileCause cause{};
  const std::u16string access = u"A";
  int32_t handle = additive ? LowFileOpen(path, &access, &cause) : -1;
  if (handle < 0) handle = LowFileCreate(path, nullptr, &cause);
  if (handle < 0) RaiseFileNameError(FileErrorToRuntimeError(cause, 0), std::u16string_view(path));
  if (additive) LowFileSeek(handle, 0, 2);
  const uint32_t written = LowFileWrite(handle, text, static_cast<uint32_t>(text.size()));
  LowFileClose(handle);
  if (written < text.size()) RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfWindowsError(LowFileLastError()), 0),
                                           std::u16string_view(path));
}

std::u16string ReplaceMemoText(const VarType& field) { return MemoTextOf(field); }

void StoreMemoText(CFenwaDriver& owner, VarType& field, const std::u16string& text) {
  CVar value;
  value.MakeEmpty();
  value.SetString(text);
  AutomaticLockScope locks(owner);
  try {
    owner.LockCurrentRecord(true);
    owner.StoreValueInField(field, value);
    owner.SaveRecord();
  } catch (...) {
    value.Clear();
    throw;
  }
  value.Clear();
}

void ReplaceMemoFromFile(CFenwaDriver& owner, VarType& field, const std::u16string& name, bool additive) {
  std::u16string text = ReadTextFile(ResolveFileName(64, name, kResolveSearchPath | kResolveRefuseInUse));
  if (additive) text = MemoTextOf(field) + text;
  StoreMemoText(owner, field, text);
}

std::u16string ReadTextFile(const std::u16string& path) {
  FileCause cause{};
  const int32_t handle = LowFileOpen(path, nullptr, &cause);
  if (handle < 0) RaiseFileNameError(FileErrorToRuntimeError(cause, 0), std::u16string_view(path));
  std::u16string text;
  for (;;) {
    const std::u16string piece = LowFileRead(handle, 65536);
    if (piece.empty()) break;
    text += piece;
  }
  LowFileClose(handle);
  return text;
}

namespace {

// ---- APPEND MEMO ... FROM file ----

// A file's text into a memo field of the current record: added at the end
// of the memo (operand bit 4), or in its place with OVERWRITE.
void OpAppendMemo() {
  const unsigned flags = OperandWord(1);
  VarType field;
  std::memcpy(&field, Regs.sp, sizeof field);
  VmDrop();
  const std::u16string name = Regs.sp->Is(kFlagCharacter) ? PopText() : (VmDrop(), std::u16string());
  if (name.empty()) return;
  if ((field.type != 3 && field.type != 26) || FieldCell::BlobKind(field) != kBlobText) ThrowRuntimeError(50);
  CFenwaDriver* owner = DriverOfHandle(FieldCell::Driver(field));
  if (!owner) ThrowRuntimeError(188);
  if (owner->OpenModeCode() == 2) RaiseError(287);
  if (FieldCell::Flags(field) & kFieldReadOnly) ThrowRuntimeError(286, owner->FieldNameWide(field));
  ReplaceMemoFromFile(*owner, field, name, (flags & 4) != 0);
}

// ---- DISPLAY and LIST ----

// The fields a listing shows: the SET FIELDS list while it is on, else the
// table's fields; each with the driver of its table.
template <class Visit>
void ForEachListedField(CFenwaDriver& d, Visit&& visit) {
  const std::vector<VarType>& list = CurrentWorkAreaSet().FieldList();
  if (GetSetState().switches[kSetFields] && !list.empty()) {
    for (const VarType& item : list) {
      CFenwaDriver* owner = DriverOfHandle(static_cast<int16_t>(item.FieldDriver()));
      VarType cell = item;
      if (owner && owner->IsOpen()) visit(*owner, cell);
    }
    return;
  }
  for (size_t i = 0; i < d.FieldCount(); ++i) visit(d, *d.FieldCellAt(i));
}

void WriteRecordLine(CFenwaDriver& d, bool off, unsigned attributes) {
  std::u16string line = u"\n" + RecordLinePrefix(d, off, false);
  ForEachListedField(d, [&](CFenwaDriver& owner, VarType& field) {
    std::u16string text;
    if (field.type == kTypeCalculatedField) text = CalculatedFieldText(field, false);
    else owner.FieldDisplayText(field, text);
    line += text + u' ';
  });
  OutputText(line, attributes);
}

void WriteHeadingLine(CFenwaDriver& d, bool off, unsigned attributes) {
  std::u16string line = u"\n" + RecordLinePrefix(d, off, true);
  ForEachListedField(d, [&](CFenwaDriver& owner, VarType& field) {
    std::u16string text;
    if (field.type == kTypeCalculatedField) text = CalculatedFieldText(field, true);
    else owner.FieldHeaderText(field, text);
    line += text + u' ';
  });
  OutputText(line, attributes);
}

void ListRecords(CFenwaDriver& d, unsigned flags, const ScopeOperands& cells, bool display) {
  const bool off = (flags & kFlagOff) != 0;
  const unsigned attributes = display ? 4 : 0;
  bool heading = GetSetState().switches[kSetHeadings] != 0;
  WalkScope(d, flags, cells, [&] {
    if (heading) WriteHeadingLine(d, off, attributes);
    heading = false;
    WriteRecordLine(d, off, attributes);
  });
  OutputText(u"\n", attributes);
}

void OpDisplay() {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = UsedDriver(Selected());
  const bool display = (flags & 128) != 0;
  ListRecords(d, display ? kClauseCurrent : kClauseAll, ScopeOperands{}, display);
}

void OpDisplayRecords() {
  const unsigned flags = OperandWord(1);
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  // The expression texts, the last on top.
  std::vector<std::u16string> texts(static_cast<size_t>(count > 0 ? count : 0));
  for (int32_t i = count; i-- > 0;) {
    texts[static_cast<size_t>(i)] = ValueToText(*Regs.sp);
    VmDrop();
  }
  // The frame: the scope count, FOR, WHILE, the expression list code, the output file.
  const ScopeOperands cells = PopScopeOperands();
  const uint16_t* listCode =
      Regs.sp->type == kTypeFree ? reinterpret_cast<const uint16_t*>(Regs.sp->w[0]) : nullptr;
  VmDrop();
  ToOutputsGuard to((flags & 0x100) != 0, (flags & 0x200) != 0);  // takes the output file
  const bool display = (flags & 128) != 0;
  if (count > 0 && listCode)
    ListExpressionRecords(UsedDriver(Selected()), flags, cells, listCode, texts, display);
  else
    ListRecords(UsedDriver(Selected()), flags, cells, display);
  to.Close();
}

}  // namespace

void RegisterRecordCommandHandlers() {
  RegisterOpcodeHandler(OP_USE, OpUse);
  RegisterOpcodeHandler(OP_GO_TOP, OpGoTop);
  RegisterOpcodeHandler(OP_GO_BOTTOM, OpGoBottom);
  RegisterOpcodeHandler(OP_GO, OpGo);
  RegisterOpcodeHandler(OP_SKIP, OpSkip);
  RegisterOpcodeHandler(OP_SKIP_N, OpSkipN);
  RegisterOpcodeHandler(OP_SKIP_IN, OpSkipIn);
  RegisterOpcodeHandler(OP_APPEND_BLANK, OpAppendBlank);
  RegisterOpcodeHandler(OP_REPLACE_CURRENT, OpReplaceCurrent);
  RegisterOpcodeHandler(OP_REPLACE_FIELDS, OpReplaceFields);
  RegisterOpcodeHandler(OP_REPLACE_ITEM, OpReplaceItem);
  RegisterOpcodeHandler(OP_REPLACE, OpReplace);
  RegisterOpcodeHandler(OP_UPDATE, OpUpdate);
  RegisterOpcodeHandler(OP_APPEND_MEMO, OpAppendMemo);
  RegisterOpcodeHandler(OP_DELETE, OpDelete);
  RegisterOpcodeHandler(OP_RECALL, OpRecall);
  RegisterOpcodeHandler(OP_DELETE_SCOPE, OpDeleteScope);
  RegisterOpcodeHandler(OP_RECALL_SCOPE, OpRecallScope);
  RegisterOpcodeHandler(OP_DISPLAY, OpDisplay);
  RegisterOpcodeHandler(OP_DISPLAY_RECORDS, OpDisplayRecords);
  RegisterOpcodeHandler(OP_LOCATE, OpLocate);
  RegisterOpcodeHandler(OP_CONTINUE, OpContinue);
  RegisterOpcodeHandler(OP_STORE_MEMO_TO_ARRAY, OpStoreMemoToArray);
  RegisterOpcodeHandler(OP_UNLOCK, OpUnlock);
  RegisterOpcodeHandler(OP_COPY_MEMO, OpCopyMemo);
}

}  // namespace vorn::data
