#include "data/workarea/commands/copy_commands.h"

#include "data/workarea/commands/array_transfers.h"
#include "data/workarea/commands/field_list_commands.h"
#include "data/workarea/commands/record_commands.h"
#include "data/workarea/commands/worksheet_import.h"

#include <fcntl.h>
#include <strings.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/engine/dbf_security.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/field_cells.h"
#include "data/engine/field_values.h"
#include "data/engine/record_pairing.h"
#include "data/engine/reindex.h"
#include "data/engine/table_structure.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/session_object.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/scope.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/file_arguments.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/conversions.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/frames.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/stack.h"
#include "engine/interp/talk_progress.h"
#include "engine/interp/value_text.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "platform/file_kinds.h"
#include "platform/japanese_text.h"
#include "platform/file_resolution.h"
#include "platform/locale.h"
#include "resources/strings.h"
#include "vxe/batch_copy.h"
#include "vxe/cursor.h"
#include "vxe/dbf_format.h"
#include "vxe/dbf_table.h"
#include "vxe/field_conversion.h"
#include "vxe/index.h"
#include "vxe/progress.h"

namespace vorn::data {

namespace {

constexpr FileKind kDelimitedKind = 95, kSdfKind = 96, kWorksheet3Kind = 100, kWorksheet2Kind = 101;
constexpr unsigned kTargetTitle = 20588, kSourceTitle = 20589, kNewTableTitle = 20587;

int Selected() { return CurrentWorkAreaSet().Selected(); }

// The name cell on top, popped: nothing for the placeholder that asks.
std::optional<std::u16string> PopNameCell() {
  std::optional<std::u16string> name;
  if (Regs.sp->type != kTypeFree) name = ValueToText(*Regs.sp);
  VmDrop();
  return name;
}

// The physical numbers of the records of the command's scope, in order.
std::vector<uint32_t> ScopeRecords(CFenwaDriver& d, unsigned flags, ScopeOperands cells) {
  std::vector<uint32_t> records;
  WalkRecordScope(d, flags, cells.count, std::move(cells.forCondition), std::move(cells.whileCondition),
                  [&] { records.push_back(static_cast<uint32_t>(d.RecordNumber())); });
  return records;
}

void Talk(long count, unsigned format) {
  if (GetSetState().switches[kSetTalk]) ShowProgressFinal(count, ResourceString(format));
}

void Check(vxe::Result r) {
  if (r != 0) EngineCheck(r, true);
}

// A table name settled for the default (or named) database.
struct TableTarget {
  TableOpenRequest request;
  std::string engineName;
};

// The engine's name of a settled table: a table of the second format is
// named by its extension.
std::string EngineTableName(const TableOpenRequest& request) {
  std::string name;
  Check(WideToEngineForDatabase(request.database->handle, request.tableName, name));
  const size_t leaf = name.find_last_of("/\\:");
  const size_t dot = name.find_last_of('.');
  if (request.tableKind == 2 && (dot == std::string::npos || (leaf != std::string::npos && dot < leaf))) name += ".db";
  return name;
}


// The target of a command that writes a table of records taken from the
// selected one: not that table itself (231), and confirmed when it exists.
// The commands here make engine tables: one whose table lies in a data
// source (SET DATABASE TO one, or its prefix) is not built for it.
void RefuseDataSource(const TableTarget& t, std::u16string_view command) {
  if (t.request.database && !t.request.database->IsLocal())
    RaiseNotAvailable(std::u16string(command) + u" with a data source");
}

// A target other than the table read, replaced only when the user agrees.
bool TargetReplaceable(CFenwaDriver& d, const TableTarget& target) {
  if (d.IsSameTable(target.request, false)) ThrowRuntimeError(231, target.request.tableName);
  return ConfirmTableReplace(target.request);
}

bool TargetWritable(CFenwaDriver& d, const TableTarget& target, std::u16string_view command) {
  RefuseDataSource(target, command);
  return TargetReplaceable(d, target);
}

bool SettleTable(std::optional<std::u16string> name, int tableKind, unsigned titleId, TableTarget& t) {
  t.request.tableKind = tableKind;
  if (!SettleTableName(name ? *name : std::u16string(), !name, t.request, titleId)) return false;
  // A table the command reads may lie along SET PATH.
  if (titleId == kSourceTitle) SeekTableAlongPath(t.request);
  t.engineName = EngineTableName(t.request);
  return true;
}

// Closes an engine cursor the command opened, also when an error leaves.
struct CursorCloser {
  vxe::CursorHandle& h;
  ~CursorCloser() {
    if (h) vxe::CloseCursor(h);
  }
};

int DefaultTableKind() { return GetSetState().dbType == kDbTypeCantrix ? 2 : 1; }

// The code page of a text file's characters: with SET LDCONVERT ON the
// program's language driver's, else none (the table's bytes as they are).
uint16_t TextFileCodePage() {
  if (!GetSetState().switches[kSetLdConvert] || !CurrentLocale) return 0;
  const vxe::LanguageDriverDesc* driver = vxe::FindLanguageDriver(WideToCurrent(CurrentLocale->Name()));
  return driver ? driver->codePage : 0;
}

// A text file name through the file resolver, as the host names it.
std::optional<std::string> TextFilePath(std::optional<std::u16string> name, FileKind kind, unsigned flags,
                                        unsigned titleId) {
  const std::optional<std::u16string> resolved =
      GetFileNameArgument(name ? &*name : nullptr, kind, flags, titleId);
  if (!resolved || resolved->empty()) return std::nullopt;
  std::string host;
  if (WindowsToHostPath(*resolved, host) != 0) RaiseErrorArg(2, *resolved);
  return host;
}

// The type cell of COPY and APPEND: a file kind, or the delimiter text of
// DELIMITED (0 for none).
struct FileType {
  int kind = 0;
  char delimiter = 0;
};
FileType TypeOfCell(const VarType& cell, unsigned delimitedBit, unsigned flags) {
  FileType t;
  if (flags & delimitedBit) {
    const std::u16string text = ValueToText(cell);
    t.kind = kDelimitedKind;
    t.delimiter = text.empty() ? '"' : static_cast<char>(text[0]);
  } else {
    t.kind = CountOf(cell);
  }
  return t;
}

// With SET ENCRYPTION on, a table written from a protected table keeps its
// protection: the new table (of the first format) is sealed as the source
// is. One that cannot be sealed is deleted, so that the records never stay
// readable from outside.
bool SealsCopies(CFenwaDriver& d, int tableKind) {
  return tableKind == 1 && GetSetState().switches[kSetEncryption] && d.IsSecured();
}
void SealLikeSource(CFenwaDriver& d, const TableTarget& target) {
  if (!SealsCopies(d, target.request.tableKind)) return;
  const vxe::DatabaseHandle db = target.request.database->handle;
  const vxe::Result r = vxe::SealCopyLikeSource(d.EngineCursor(), db, target.engineName);
  if (r == 0) return;
  vxe::DeleteTable(db, target.engineName, "TAZRA");
  Check(r);
}

// ---- COPY TO ----

// One field of a new table made from a field list: a table field of any
// work area keeps its type, width and decimals; a calculated field takes the
// kind of its value on the current record: text C as long as the value (1
// to 254), numbers N(20) with SET DECIMALS places (none for integers),
// logical L, dates D. False for what a table cannot hold (the lock field,
// other kinds of value).
struct ListedField {
  std::string name;
  char letter = 'C';
  int width = 0, decimals = 0;
};
bool IsNumericLetter(char letter) { return letter == 'N' || letter == 'F' || letter == 'I' || letter == 'Y'; }

// A field of an open table as a new table of `level` lays it out: as the
// DBF its records pass through has it (a .db table's own types name the
// working copy's field), and one of a table of a higher level as `level`
// has it (a long a number ...).
vxe::FieldDesc FieldLaidOut(CFenwaDriver& owner, const vxe::FieldDesc& desc, int level) {
  vxe::FieldDesc laid = desc;
  const vxe::DbfFieldType* t = StoredDbfTypeOf(desc);
  laid.type = t ? t->nativeType : static_cast<uint16_t>(vxe::kNativeChar);
  if (owner.TableLevel() > level) vxe::FitFieldToLevel(laid, level);
  return laid;
}

char LetterOfLaidOut(const vxe::FieldDesc& laid) {
  const vxe::DbfFieldType* t = vxe::DbfFieldTypeOfNative(laid.type);
  return t ? t->letter : 'C';
}

// A field list item as a field of a new table of `level`.
bool FieldOfListItem(const VarType& cell, ListedField& f, int level = 7) {
  if (cell.type == kTypeCalculatedField) {
    const auto calculated = CurrentWorkAreaSet().CalculatedFieldOf(cell);
    if (!calculated) return false;
    f.name = WideToCurrent(NameText(calculated->nameId));
    CVar value;
    value.MakeEmpty();
    EvaluateCalculatedField(cell, value);
    struct Release {
      CVar& v;
      ~Release() { v.Release(); }
    } release{value};
    switch (value.type) {
      case kTypeString: case kTypeNullString: case kTypeStringObject:
        f.letter = 'C';
        f.width = static_cast<int>(std::clamp<size_t>(ValueToText(value).size(), 1, 254));
        return true;
      case kTypeInteger: case kTypeNullInteger:
        f.letter = 'N', f.width = 20, f.decimals = 0;
        return true;
      case kTypeNumber: case kTypeNullNumber:
        f.letter = 'N', f.width = 20, f.decimals = std::clamp(GetSetState().decimals, 0, 18);
        return true;
      case kTypeLogical: case kTypeNullLogical: f.letter = 'L', f.width = 1; return true;
      case kTypeDate: case kTypeNullDate: f.letter = 'D', f.width = 8; return true;
      default: return false;
    }
  }
  CFenwaDriver* owner = DriverOfHandle(FieldCell::Driver(cell));
  const vxe::FieldDesc* desc = owner ? owner->FieldDescAt(FieldCell::Position(cell)) : nullptr;
  if (!desc || desc->type == vxe::kNativeLockInfo) return false;
  const vxe::FieldDesc laid = FieldLaidOut(*owner, *desc, level);
  f.name = laid.name;
  f.letter = LetterOfLaidOut(laid);
  f.width = laid.units1;
  f.decimals = laid.units2;
  return true;
}

// The name of a field list item, for messages.
std::u16string ListItemName(const VarType& cell) {
  if (cell.type == kTypeCalculatedField) {
    const auto calculated = CurrentWorkAreaSet().CalculatedFieldOf(cell);
    return calculated ? std::u16string(NameText(calculated->nameId)) : std::u16string();
  }
  CFenwaDriver* owner = DriverOfHandle(FieldCell::Driver(cell));
  const vxe::FieldDesc* desc = owner ? owner->FieldDescAt(FieldCell::Position(cell)) : nullptr;
  return desc ? CurrentToWide(desc->name) : std::u16string();
}

// Adds a field to a new table's structure: a field the table has no room
// for is left out (false); a duplicate or invalid name raises its error.
bool AddListedField(TableStructure& structure, const ListedField& f) {
  if (structure.AddField(f.name, f.letter, f.width, f.decimals)) return true;
  if (structure.PendingError() == 36) return false;
  if (structure.PendingError()) {
    ThrowRuntimeError(static_cast<unsigned>(structure.PendingError()), CurrentToWide(structure.PendingErrorText()));
  }
  ThrowRuntimeError(26, CurrentToWide(f.name));
}

// A new table made from field list items, opened in the internal work
// area and filled value by value. The items the structure takes are its
// columns; a writer that is not finished removes the table it made, so a
// command that fails part way leaves nothing under the target's name.
class ListedTable {
 public:
  explicit ListedTable(const TableTarget& target) : target_(target) {}
  ListedTable(const ListedTable&) = delete;
  ListedTable& operator=(const ListedTable&) = delete;
  ~ListedTable() {
    Close();
    if (made_ && !finished_) vxe::DeleteTable(target_.request.database->handle, target_.engineName, "");
  }
  bool Created() const { return out_ != nullptr; }
  const std::vector<VarType>& Columns() const { return columns_; }
  const std::vector<ListedField>& Fields() const { return fields_; }
  // `take` may refuse an item (TOTAL leaves memo-kind fields out).
  void Create(const std::vector<VarType>& items, int level,
              const std::function<bool(const ListedField&)>& take = nullptr) {
    TableStructure structure(target_.request.database->handle, target_.engineName, 0, std::max(3, level));
    for (const VarType& cell : items) {
      ListedField f;
      if (FieldOfListItem(cell, f, std::max(3, level)) && (!take || take(f)) && AddListedField(structure, f)) {
        columns_.push_back(cell);
        fields_.push_back(f);
      }
    }
    if (const vxe::Result r = structure.Save()) Check(r);
    made_ = true;
    // It opens under the name it was made with (a worksheet's extension, a
    // second-format table's ".db").
    TableOpenRequest request = target_.request;
    request.tableName = CurrentToWide(target_.engineName);
    out_ = new CFenwaDriver(CWorkAreaContext::kInternalArea);
    if (out_->OpenTable(request, kOpenExclusive | kOpenNoAlias | kOpenNoNotify, -1) != 0 && !out_->IsOpen()) {
      const unsigned number = Errors().current;
      const std::u16string text = Errors().sharedArgument;
      out_->Release();
      out_ = nullptr;
      RaiseErrorArg(number ? number : 239, std::u16string_view(text));
    }
  }
  // One record; values[i] goes into column i. A DBF has no time of day: a
  // numeric column takes its milliseconds, as the copies of whole tables
  // store a .db table's times (a blank time stays blank).
  // `overflowed`, when given, collects (once each) the fields that got
  // asterisks for a number too wide for them.
  void Append(std::vector<CVar>& values, std::vector<std::u16string>* overflowed = nullptr) {
    out_->BeginAppendRecord();
    try {
      for (size_t i = 0; i < columns_.size(); ++i) {
        if (values[i].type == kTypeTime && IsNumericLetter(fields_[i].letter)) {
          values[i].SetInt(static_cast<int32_t>(values[i].w[0]));
        }
        VarType& cell = *out_->FieldCellAt(i);
        out_->StoreValueInField(cell, values[i]);
        if (overflowed && (cell.type == 21 || cell.type == 22) && values[i].Is(kFlagNumeric) &&
            out_->FieldOverflowed(cell)) {
          const std::u16string name = out_->FieldNameWide(cell);
          if (std::find(overflowed->begin(), overflowed->end(), name) == overflowed->end()) overflowed->push_back(name);
        }
      }
      out_->SaveRecord();
    } catch (...) {
      out_->AbandonRecord();
      throw;
    }
  }
  void Finish() {
    Close();
    finished_ = true;
  }

 private:
  void Close() {
    if (!out_) return;
    CFenwaDriver* gone = out_;
    out_ = nullptr;
    struct Release {
      CFenwaDriver* d;
      ~Release() { d->Release(); }
    } release{gone};
    gone->CloseTable();
  }
  const TableTarget& target_;
  std::vector<VarType> columns_;
  std::vector<ListedField> fields_;
  CFenwaDriver* out_ = nullptr;
  bool made_ = false, finished_ = false;
};

// The current record's values of field list items (a calculated field
// evaluated, a field read from its table), released with the holder.
struct ItemValues {
  std::vector<CVar> values;
  explicit ItemValues(size_t n) : values(n) {
    for (CVar& v : values) v.MakeEmpty();
  }
  ~ItemValues() { Clear(); }
  void Clear() {
    for (CVar& v : values) {
      v.Release();
      v.MakeEmpty();
    }
  }
  void Read(const std::vector<VarType>& items) {
    Clear();
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].type == kTypeCalculatedField) {
        EvaluateCalculatedField(items[i], values[i]);
      } else {
        values[i].MakeOwnedCopy(items[i]);
        FieldCellToValue(values[i]);
      }
    }
  }
};

// The record path of COPY TO: a record for each record of the scope built
// value by value from the field list (a field of a related table without a
// matching record stays blank). The table is made when the first record is
// there, so that calculated fields have a value to take their kind from
// (or at the end, from the current record, when the scope is empty).
uint32_t CopyRecordsByValue(CFenwaDriver& d, const std::vector<VarType>& listed, unsigned flags, ScopeOperands cells,
                            const TableTarget& target, int level) {
  ListedTable out(target);
  std::optional<ItemValues> values;
  uint32_t copied = 0;
  WalkRecordScope(d, flags, cells.count, std::move(cells.forCondition), std::move(cells.whileCondition), [&] {
    if (!out.Created()) {
      out.Create(listed, level);
      values.emplace(out.Columns().size());
    }
    values->Read(out.Columns());
    out.Append(values->values);
    ++copied;
  });
  if (!out.Created()) out.Create(listed, level);
  out.Finish();
  return copied;
}

// In a double-byte locale a worksheet is a table written first as
// "$$$$$$$$.TMP" beside the target and then converted by the table
// converter library; without the library the table stays as it is. The
// temporary name is a fixed one in the user's folder: it is created
// exclusively, and a file of that name already there stops the copy rather
// than being overwritten.
void CopyToWorksheet(vxe::CursorHandle cursor, const std::vector<uint32_t>& records,
                     const std::vector<uint16_t>& fields, vxe::DatabaseHandle db, const std::string& target,
                     bool version3, uint32_t& copied) {
  std::string targetPath;
  bool exists = false;
  Check(vxe::ResolveTableName(db, target, "TAZRA", targetPath, exists));
  const std::string temporary = targetPath.substr(0, targetPath.find_last_of('/') + 1) + "$$$$$$$$.TMP";
  const int fd = open(temporary.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
  if (fd < 0) ThrowRuntimeError(errno == EEXIST ? 8 : 7, Utf8ToUtf16(temporary));
  close(fd);
  const std::string memo = vxe::MemoPathOf(temporary);
  const bool memoBefore = access(memo.c_str(), F_OK) == 0;
  const vxe::Result r = vxe::CopyRecordsToNewTable(cursor, records, fields, db, temporary, false, copied);
  if (r != 0) {
    std::remove(temporary.c_str());
    Check(r);
  }
  HMODULE converter = LoadLibraryW(u"TABLECAST32.DLL");
  if (!converter) return;
  // The export answers the engine's 16-bit result widened to 32 bits.
  using ConvertFn = uint32_t (*)(const char*, const char*, uint32_t);
  if (auto convert = reinterpret_cast<ConvertFn>(GetProcAddress(converter, "DbiExFileConvert"))) {
    const auto result = static_cast<vxe::Result>(convert(temporary.c_str(), targetPath.c_str(), version3 ? 1 : 0));
    std::remove(temporary.c_str());
    if (!memoBefore) std::remove(memo.c_str());
    FreeLibrary(converter);
    Check(result);
    return;
  }
  FreeLibrary(converter);
}

// The field list of COPY TO and COPY STRUCTURE: the FIELDS list (popped
// with its count), else the SET FIELDS list when it is on; the items that
// are fields of the selected table as its 1-based field numbers.
struct ListedItems {
  std::vector<VarType> listed;
  std::vector<uint16_t> fields;
  size_t firstOther = SIZE_MAX;  // the first item that is not such a field
  const VarType* other() const { return firstOther < listed.size() ? &listed[firstOther] : nullptr; }
};
ListedItems PopListedItems(CFenwaDriver& d) {
  ListedItems items;
  items.listed = PopFieldCells();
  if (items.listed.empty() && GetSetState().switches[kSetFields]) items.listed = CurrentWorkAreaSet().FieldList();
  for (size_t i = 0; i < items.listed.size(); ++i) {
    const VarType& cell = items.listed[i];
    if (cell.IsField() && FieldCell::Driver(cell) == d.DriverHandle()) {
      items.fields.push_back(static_cast<uint16_t>(FieldCell::Position(cell) + 1));
    } else if (items.firstOther == SIZE_MAX) {
      items.firstOther = i;
    }
  }
  return items;
}

CopyPathCounts& CopyPathsOf() {
  static CopyPathCounts counts;
  return counts;
}

void OpCopyTo() {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = GetTableDriver(Selected());
  // Fields of the selected table alone move by the engine's copies,
  // anything else (fields of other work areas, calculated fields) by the
  // record path.
  const ListedItems items = PopListedItems(d);
  const std::vector<VarType>& listed = items.listed;
  const std::vector<uint16_t>& fields = items.fields;
  const VarType* other = items.other();
  std::optional<std::u16string> name = PopNameCell();
  FileType type = TypeOfCell(*Regs.sp, 0x200, flags);
  VmDrop();
  ScopeOperands cells = PopScopeOperands();
  if (!(flags & 0x780) && type.kind == 0) type.kind = DefaultTableKind() == 2 ? 31 : 30;
  const bool worksheet = type.kind == kWorksheet2Kind || type.kind == kWorksheet3Kind;
  d.FlushTable();
  const vxe::CursorHandle cursor = d.EngineCursor();
  uint32_t copied = 0;
  if (type.kind == kSdfKind || type.kind == kDelimitedKind) {
    // A text file takes fields of the selected table only.
    if (other) ThrowRuntimeError(26, ListItemName(*other));
    const std::optional<std::string> path = TextFilePath(name, type.kind, kResolveForWrite | kResolveRefuseInUse,
                                                         kTargetTitle);
    if (!path) return;
    const std::vector<uint32_t> records = ScopeRecords(d, flags, std::move(cells));
    Check(vxe::CopyRecordsToText(cursor, records, fields, *path, type.delimiter, copied, TextFileCodePage()));
  } else if (type.kind == 30 || type.kind == 31 || worksheet) {
    TableTarget target;
    const int tableKind = worksheet ? 1 : (flags & 0x100) ? 2 : (flags & 0x880) ? 1 : DefaultTableKind();
    if (!SettleTable(name, tableKind, kTargetTitle, target)) return;
    if (!TargetWritable(d, target, u"COPY TO")) return;
    const vxe::DatabaseHandle db = target.request.database->handle;
    // TZMEMO3: a table of the first level, with its kind of memo file.
    const int level = (flags & 0x800) && tableKind == 1 ? 3 : 0;
    // With SET ENCRYPTION on, a protected table is copied only by a user who
    // may append to and edit it, and its copy is protected as it is.
    if (SealsCopies(d, tableKind) &&
        (!d.SecurityCheck(CDBFSecurity::kAppend, 0) || !d.SecurityCheck(CDBFSecurity::kEdit, 0))) {
      RaiseError(133);
    }
    auto seal = [&] {
      if (!worksheet) SealLikeSource(d, target);
    };
    if (worksheet) {
      // A worksheet is written as a table of the first format, under the
      // worksheet's extension when the name has none.
      const size_t leaf = target.engineName.find_last_of("/\\:");
      if (target.engineName.find('.', leaf == std::string::npos ? 0 : leaf) == std::string::npos) {
        for (char16_t ch : GetFileKindExtension(type.kind)) target.engineName += static_cast<char>(ch);
      }
    }
    if (other) {
      if (worksheet && IsDbcsSystem()) RaiseNotAvailable(u"COPY TO TYPE WJ2/WJ3 of related or calculated fields");
      ++CopyPathsOf().record;
      copied = CopyRecordsByValue(d, listed, flags, std::move(cells), target, level ? level : d.TableLevel());
      seal();
      Interp().lastCommandRecordCount = static_cast<int32_t>(copied);
      Talk(copied, 20010);
      return;
    }
    ++(std::is_sorted(fields.begin(), fields.end()) && std::adjacent_find(fields.begin(), fields.end()) == fields.end()
           ? CopyPathsOf().batch
           : CopyPathsOf().fieldMap);
    const std::vector<uint32_t> records = ScopeRecords(d, flags, std::move(cells));
    if (worksheet && IsDbcsSystem()) {
      CopyToWorksheet(cursor, records, fields, db, target.engineName, type.kind == kWorksheet3Kind, copied);
    } else {
      Check(vxe::CopyRecordsToNewTable(cursor, records, fields, db, target.engineName, (flags & 0x8000) != 0,
                                       copied, nullptr, level));
      seal();
    }
  } else {
    RaiseError(198);
    return;
  }
  Interp().lastCommandRecordCount = static_cast<int32_t>(copied);
  Talk(copied, 20010);
}

// ---- COPY STRUCTURE [EXTENDED] ----

void OpCopyStructure() {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = GetTableDriver(Selected());
  const ListedItems items = PopListedItems(d);
  const std::vector<uint16_t>& fields = items.fields;
  std::optional<std::u16string> name = PopNameCell();
  VmDrop();  // the type cell
  TableTarget target;
  if (!SettleTable(name, (flags & 0x100) ? 2 : (flags & 0x80) ? 1 : DefaultTableKind(), kTargetTitle, target)) return;
  if (!TargetWritable(d, target, u"COPY STRUCTURE")) return;
  d.FlushTable();
  if (items.other()) {
    // Fields of other work areas or calculated fields: the structure of the
    // record path (a calculated field typed by its value on this record).
    ListedTable out(target);
    out.Create(items.listed, d.TableLevel());
    out.Finish();
    return;
  }
  uint32_t copied = 0;
  Check(vxe::CopyRecordsToNewTable(d.EngineCursor(), {}, fields, target.request.database->handle, target.engineName,
                                   (flags & 0x8000) != 0, copied));
}

// The structure-extended table: the short layout (names of 10, type
// letters) for Tazra tables below level 6, the long one (names of 32, type
// names) for the rest.
vxe::TableDesc StructureExtendedDesc(const std::string& name, bool longLayout) {
  auto field = [](const char* n, uint16_t type, int16_t width) {
    vxe::FieldDesc f;
    f.name = n;
    f.type = type;
    f.units1 = width;
    return f;
  };
  const int16_t text = longLayout ? 32 : 10, type = longLayout ? 32 : 1, number = longLayout ? 5 : 3;
  vxe::TableDesc t;
  t.name = name;
  t.fields = {field("FIELD_NAME", vxe::kNativeChar, text), field("FIELD_TYPE", vxe::kNativeChar, type),
              field("FIELD_LEN", vxe::kNativeNumeric, number), field("FIELD_DEC", vxe::kNativeNumeric, number),
              field("FIELD_IDX", vxe::kNativeChar, 1)};
  return t;
}

void PutText(vxe::CursorHandle c, uint16_t field, uint8_t* record, const std::string& text) {
  const vxe::FieldValue v = text;
  Check(vxe::PutField(c, field, record, &v));
}
void PutNumber(vxe::CursorHandle c, uint16_t field, uint8_t* record, double n) {
  const vxe::FieldValue v = n;
  Check(vxe::PutField(c, field, record, &v));
}

void OpCopyStructureExtended() {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = GetTableDriver(Selected());
  std::optional<std::u16string> name = PopNameCell();
  VmDrop();  // the type cell
  TableTarget target;
  if (!SettleTable(name, (flags & 0x100) ? 2 : (flags & 0x80) ? 1 : DefaultTableKind(), kTargetTitle, target)) return;
  if (!TargetWritable(d, target, u"COPY STRUCTURE EXTENDED")) return;
  const vxe::CursorHandle source = d.EngineCursor();
  vxe::CursorProps props;
  std::vector<vxe::FieldDesc> descs;
  Check(vxe::GetCursorProps(source, props));
  ReadStoredFieldDescs(source, props, descs);
  const bool longLayout = !d.IsTazraTable() || props.level >= 6;
  // Fields with a tag of their own in the production index.
  std::vector<bool> indexed(descs.size(), false);
  for (uint16_t n = 1, count = vxe::IndexCount(source); n <= count; ++n) {
    vxe::IndexDesc x;
    if (vxe::GetIndexDesc(source, n, x) == 0 && x.maintained && !x.expression && x.fieldCount == 1 &&
        x.keyFields[0] >= 1 && x.keyFields[0] <= descs.size() &&
        strcasecmp(x.tagName.c_str(), descs[x.keyFields[0] - 1].name.c_str()) == 0) {
      indexed[x.keyFields[0] - 1] = true;
    }
  }
  const vxe::DatabaseHandle db = target.request.database->handle;
  Check(vxe::CreateTable(db, true, StructureExtendedDesc(target.engineName, longLayout)));
  vxe::OpenTableArgs args;
  args.name = target.engineName;
  args.exclusive = true;
  vxe::CursorHandle out = 0;
  Check(vxe::OpenTable(db, args, out));
  CursorCloser closer{out};
  vxe::CursorProps outProps;
  Check(vxe::GetCursorProps(out, outProps));
  std::vector<uint8_t> record(outProps.recordSize);
  for (size_t i = 0; i < descs.size(); ++i) {
    const vxe::FieldDesc& f = descs[i];
    if (f.type == vxe::kNativeLockInfo || strcasecmp(f.name.c_str(), "_TAZRALOCK") == 0) continue;
    const vxe::DbfFieldType* t = vxe::DbfFieldTypeOfNative(f.type);
    Check(vxe::InitRecord(out, record.data()));
    PutText(out, 1, record.data(), f.name);
    PutText(out, 2, record.data(),
            longLayout ? WideToCurrent(UpperWide(EngineFieldTypeName(f, false))) : std::string(1, t ? t->letter : 'C'));
    PutNumber(out, 3, record.data(), f.units1);
    PutNumber(out, 4, record.data(), f.units2);
    PutText(out, 5, record.data(), indexed[i] ? "Y" : "N");
    Check(vxe::Insert(out, false, record.data()));
  }
  const vxe::Result closed = vxe::CloseCursor(out);
  Check(closed);
}

// CREATE file STRUCTURE EXTENDED [TYPE t]: an empty structure-extended
// table, opened in the selected area; the short layout for Tazra tables.
void OpCreateStructureExtended() {
  const unsigned flags = OperandWord(1);
  CloseWorkArea(Selected());
  const std::optional<std::u16string> name = PopNameCell();
  const int kind = (flags & 0x01) ? 1 : (flags & 0x02) ? 2 : DefaultTableKind();
  TableTarget target;
  if (!SettleTable(name, kind, kNewTableTitle, target)) return;
  RefuseDataSource(target, u"CREATE STRUCTURE EXTENDED");
  if (!ConfirmTableReplace(target.request)) return;
  Check(vxe::CreateTable(target.request.database->handle, true, StructureExtendedDesc(target.engineName, kind != 1)));
  TableOpenRequest open = target.request;
  UseTable(Selected(), open, static_cast<uint16_t>(kOpenCheckLanguage | kOpenExclusive));
}

// ---- CREATE ... FROM ----

std::string TrimmedNarrow(const vxe::FieldValue& v) {
  const std::string* s = std::get_if<std::string>(&v);
  if (!s) return {};
  size_t a = 0, b = s->size();
  while (a < b && (*s)[a] == ' ') ++a;
  while (b > a && (*s)[b - 1] == ' ') --b;
  return s->substr(a, b - a);
}

void OpCreateFrom() {
  const unsigned flags = OperandWord(1);
  CloseWorkArea(Selected());
  std::optional<std::u16string> sourceName = PopNameCell();
  TableTarget source;
  if (!SettleTable(sourceName, (flags & 0x04) ? 1 : (flags & 0x08) ? 2 : DefaultTableKind(), kSourceTitle, source)) {
    VmDrop();
    return;
  }
  std::optional<std::u16string> targetName = PopNameCell();
  TableTarget target;
  if (!SettleTable(targetName, (flags & 0x01) ? 1 : (flags & 0x02) ? 2 : DefaultTableKind(), kNewTableTitle, target)) {
    return;
  }
  RefuseDataSource(source, u"CREATE FROM");
  RefuseDataSource(target, u"CREATE FROM");
  if (!ConfirmTableReplace(target.request)) return;
  const vxe::DatabaseHandle db = source.request.database->handle;
  vxe::OpenTableArgs args;
  args.name = source.engineName;
  args.readOnly = true;
  vxe::CursorHandle c = 0;
  Check(vxe::OpenTable(db, args, c));
  CursorCloser closer{c};
  std::vector<vxe::FieldDesc> descs;
  vxe::CursorProps props;
  Check(vxe::GetCursorProps(c, props));
  ReadStoredFieldDescs(c, props, descs);
  // The columns by name; FIELD_IDX may be missing.
  int name = -1, type = -1, len = -1, dec = -1, idx = -1;
  for (size_t i = 0; i < descs.size(); ++i) {
    const std::string& n = descs[i].name;
    int* slot = strcasecmp(n.c_str(), "FIELD_NAME") == 0  ? &name
                : strcasecmp(n.c_str(), "FIELD_TYPE") == 0 ? &type
                : strcasecmp(n.c_str(), "FIELD_LEN") == 0  ? &len
                : strcasecmp(n.c_str(), "FIELD_DEC") == 0  ? &dec
                : strcasecmp(n.c_str(), "FIELD_IDX") == 0  ? &idx
                                                           : nullptr;
    if (slot) *slot = static_cast<int>(i) + 1;
  }
  // The layout: the four columns (character ones at most 32 wide, numbers
  // numeric) and, when there, a FIELD_IDX of at most 2 characters.
  auto is = [&](int field, bool text, int widest) {
    if (field < 0) return false;
    const vxe::DbfFieldType* t = vxe::DbfFieldTypeOfNative(descs[static_cast<size_t>(field - 1)].type);
    const char letter = t ? t->letter : 0;
    return text ? letter == 'C' && descs[static_cast<size_t>(field - 1)].units1 <= widest
                : letter == 'N' || letter == 'F' || letter == 'I';
  };
  if (descs.size() < 4 || !is(name, true, 32) || !is(type, true, 32) || !is(len, false, 0) || !is(dec, false, 0) ||
      (idx >= 0 && !is(idx, true, 2))) {
    ThrowRuntimeError(11, source.request.tableName);
  }
  TableStructure structure(target.request.database->handle, target.engineName, 0);
  int level = 4;
  std::vector<uint8_t> record(props.recordSize);
  std::vector<std::string> keyed;
  Check(vxe::SetToBegin(c));
  while (vxe::GetNext(c, false, record.data(), nullptr) == 0) {
    vxe::FieldValue v;
    bool blank = false;
    auto text = [&](int field) {
      Check(vxe::GetField(c, static_cast<uint16_t>(field), record.data(), v, blank));
      return TrimmedNarrow(v);
    };
    auto number = [&](int field) {
      Check(vxe::GetField(c, static_cast<uint16_t>(field), record.data(), v, blank));
      const double* d = std::get_if<double>(&v);
      return d ? static_cast<int>(*d) : 0;
    };
    const std::string fieldName = text(name);
    std::string letter = text(type);
    if (fieldName.empty()) continue;
    // A type letter, or a type name of the long layout.
    char t = letter.empty() ? 'C' : static_cast<char>(std::toupper(static_cast<unsigned char>(letter[0])));
    if (letter.size() > 1) {
      const vxe::DbfFieldType* named = vxe::DbfFieldTypeOfNative(DbfNativeTypeOfName(CurrentToWide(letter)));
      t = named ? named->letter : 0;
    }
    // A type of a later level (double, long, autoincrement, time stamp)
    // makes the table of that level.
    if (const vxe::DbfFieldType* ft = vxe::FindDbfFieldType(t); ft && ft->minLevel > level) {
      level = ft->minLevel;
      structure.SetLevel(level);
    }
    if (!structure.AddField(fieldName, t, number(len), number(dec))) {
      if (structure.PendingError()) ThrowRuntimeError(static_cast<unsigned>(structure.PendingError()),
                                                      CurrentToWide(structure.PendingErrorText()));
      ThrowRuntimeError(11, CurrentToWide(fieldName));
    }
    if (idx > 0) {
      const std::string flag = text(idx);
      if (!flag.empty() && (flag[0] == 'Y' || flag[0] == 'y')) keyed.push_back(fieldName);
    }
  }
  vxe::CloseCursor(c);
  for (size_t i = 0; i < structure.FieldCount(); ++i) {
    for (const std::string& k : keyed) {
      if (strcasecmp(structure.Field(i).name.c_str(), k.c_str()) == 0) structure.SetFieldIndex(i, 1);
    }
  }
  Check(structure.Save());
  TableOpenRequest open = target.request;
  UseTable(Selected(), open, static_cast<uint16_t>(kOpenCheckLanguage | kOpenExclusive));
  // The last flagged field's tag controls the order.
  if (!keyed.empty()) GetTableDriver(Selected()).SetOrder(u"", CurrentToWide(keyed.back()), 0, false);
}

// ---- APPEND FROM ----

// Appends every record of a table (deleted ones too), its fields paired by
// name with the target's, or by position for a table of made-up names.
// `append` gets each record as a fill of the target's record buffer (false
// when a value did not fit) and its record number; `done` sees the source
// before it closes.
// Appends one source record (filled into the target's buffer by the first
// argument): its number, and whether it comes marked deleted.
using AppendOne = std::function<void(const std::function<bool(uint8_t*)>&, uint32_t, bool)>;
void AppendFromTable(vxe::DatabaseHandle db, const std::string& name, const std::string& driverType,
                     bool byPosition, vxe::CursorHandle target, const AppendOne& append,
                     const std::function<void(vxe::CursorHandle)>& done) {
  vxe::OpenTableArgs args;
  args.name = name;
  args.driverType = driverType;
  args.readOnly = true;
  args.translateMode = vxe::kTranslateNative;
  vxe::CursorHandle from = 0;
  Check(vxe::OpenTable(db, args, from));
  CursorCloser closer{from};
  const FieldsByName pairs(from, target, byPosition, GetSetState().switches[kSetLdConvert] != 0);
  std::vector<uint8_t> record(pairs.SourceRecordSize());
  Check(vxe::SetCursorProp(from, vxe::kCursorShowDeleted, vxe::PropValue{int64_t{1}}));
  Check(vxe::SetToBegin(from));
  // Reported on the target by the source's records; a stop from the report
  // ends the import there, as a failing record does, with the records taken
  // before it kept.
  uint32_t count = 0;
  vxe::QuickCount(from, count);
  vxe::ProgressReport progress(target, count);
  // A DBF source's deleted records come along still marked (a target that
  // keeps marks keeps them).
  std::string sourceDatabase, sourceType;
  Check(vxe::CursorNames(from, sourceDatabase, sourceType));
  const bool sourceMarks = strcasecmp(sourceType.c_str(), "TAZRA") == 0;
  for (;;) {
    vxe::RecordProps rp;
    const vxe::Result r = vxe::GetNext(from, false, record.data(), &rp);
    if (r == vxe::kEndOfFile) break;
    Check(r);
    append([&](uint8_t* buffer) { return pairs.Fill(record.data(), buffer); }, rp.physicalNo,
           sourceMarks && rp.deleted != 0);
    if (!progress.Step()) Check(vxe::Cancelled());
  }
  done(from);
}

// The records an APPEND FROM set aside: refused for a key the target's
// index holds already, or (from a table) with a value the target cannot
// take. From a table they are the source's records by number; from a text
// file the records as read, in the target's layout.
struct AppendAside {
  std::vector<uint32_t> keyViolations, problems;
  std::vector<std::vector<uint8_t>> refusedLines;
  std::u16string keyViolationTable, problemTable;
};

// A thrown marker: the record being filled has a value the target cannot take.
struct ProblemValue {};

// A table of set-aside source records beside the target, "" when there are none.
std::u16string WriteAsideRecords(vxe::CursorHandle from, vxe::CursorHandle target, vxe::DatabaseHandle db,
                                 const std::vector<uint32_t>& records, const char* prefix) {
  if (records.empty()) return {};
  std::string path;
  Check(vxe::NewTableNameBeside(target, prefix, path));
  uint32_t copied = 0;
  const vxe::Result r = vxe::CopyRecordsToNewTable(from, records, {}, db, path, false, copied);
  if (r != 0) std::remove(path.c_str());
  Check(r);
  return CurrentToWide(path);
}

// A table of the target's structure holding the text records it refused.
std::u16string WriteRefusedLines(vxe::CursorHandle target, vxe::DatabaseHandle db,
                                 const std::vector<std::vector<uint8_t>>& lines) {
  if (lines.empty()) return {};
  std::string path;
  Check(vxe::NewTableNameBeside(target, "KEYV", path));
  uint32_t copied = 0;
  vxe::Result r = vxe::CopyRecordsToNewTable(target, {}, {}, db, path, false, copied);
  if (r == 0) {
    vxe::OpenTableArgs args;
    args.name = path;
    args.exclusive = true;
    vxe::CursorHandle out = 0;
    r = vxe::OpenTable(db, args, out);
    for (size_t i = 0; r == 0 && i < lines.size(); ++i) {
      std::vector<uint8_t> record = lines[i];
      r = vxe::Insert(out, false, record.data());
    }
    if (out) {
      const vxe::Result closed = vxe::CloseCursor(out);
      if (r == 0) r = closed;
    }
  }
  if (r != 0) vxe::DeleteTable(db, path, "TAZRA");
  Check(r);
  return CurrentToWide(path);
}

// The rebuild of a command that failed: its own failure is the one the
// command reports, so a second one in the rebuild is not raised over it.
void RebuildAfterFailure(CReindex& reindex) {
  try {
    reindex.Rebuild();
  } catch (const CException&) {
  }
}

void OpAppendFrom() {
  const unsigned flags = OperandWord(1);
  const FileType type = TypeOfCell(*Regs.sp, 0x20, flags);
  VmDrop();
  std::optional<std::u16string> name = PopNameCell();
  const uint16_t* condition = Regs.sp->type == kTypeFree ? reinterpret_cast<const uint16_t*>(Regs.sp->w[0]) : nullptr;
  VmDrop();
  CFenwaDriver& d = GetTableDriver(Selected());
  if (d.OpenModeCode() == 2) RaiseError(287);
  if ((flags & 2) && d.OpenModeCode() != 0) RaiseError(110);
  const vxe::CursorHandle target = d.EngineCursor();
  vxe::CursorProps targetProps;
  Check(vxe::GetCursorProps(target, targetProps));
  const bool text = type.kind == kSdfKind || type.kind == kDelimitedKind;
  long appended = 0;
  AutomaticLockScope locks(d);
  d.LockTableForCommand(false);
  // Without FOR into a table whose controlling index is unique, a record
  // refused for its key or (from a table) holding a value this table cannot
  // take is set aside for a key-violation or problem table, and the import
  // goes on.
  vxe::IndexDesc controlling;
  const bool setAside = !(flags & 1) && d.IndexInfo(0, controlling) && controlling.unique != 0;
  AppendAside aside;
  // One record: the buffer filled by `fill`, kept when FOR holds; `asideOne`
  // notes a record set aside (true: for a value).
  auto append = [&](const std::function<bool(uint8_t*)>& fill, const std::function<void(bool)>& asideOne) {
    if (!setAside) {
      // With FOR a record the engine refuses for a value or a key is passed over.
      if (AppendRecordWhen(d, (flags & 1) ? condition : nullptr, [&] { fill(d.EngineRowSet().RecordBuffer()); },
                           (flags & 1) != 0)) {
        ++appended;
      }
      return;
    }
    try {
      if (AppendRecordWhen(d, nullptr, [&] {
            if (!fill(d.EngineRowSet().RecordBuffer())) throw ProblemValue{};
          }, true)) {
        ++appended;
        return;
      }
    } catch (const ProblemValue&) {
      asideOne(true);
      return;
    }
    // Refusals other than for the key end the import.
    if (LastEngineError() != vxe::kKeyViolation) Check(LastEngineError());
    asideOne(false);
  };
  // A table's record, set aside by its number.
  // A deleted record is written once with its mark, when this table keeps
  // marks: its keys, a transaction's journal and the file see it so at once.
  const bool keepsMarks = d.IsTazraTable() != 0;
  const AppendOne tableAppend = [&](const std::function<bool(uint8_t*)>& fill, uint32_t physical, bool deleted) {
    const auto marked = [&](uint8_t* buffer) {
      const bool whole = fill(buffer);
      buffer[0] = deleted && keepsMarks ? '*' : ' ';
      return whole;
    };
    append(marked, [&](bool problem) { (problem ? aside.problems : aside.keyViolations).push_back(physical); });
  };
  // Once the source is named, FOR runs on the current record, so that an
  // error in it is raised before anything moves.
  auto tryCondition = [&] {
    if (!(flags & 1) || !condition) return;
    if (!EvaluateInlineCode(condition)) {
      const std::u16string text = Errors().sharedArgument;
      RaiseErrorArg(PendingErrorNumber(), std::u16string_view(text));
    }
    VmDrop();
  };
  // REINDEX: the indexes are left alone while the records come in and
  // rebuilt once at the end, also when the import stops on an error.
  std::optional<CReindex> reindex;
  auto run = [&]() -> bool {
    if (flags & 2) reindex.emplace(d, false, true);
    if (text) {
      const std::optional<std::string> path = TextFilePath(name, type.kind, kResolveSearchPath, kSourceTitle);
      if (!path) return false;
      tryCondition();
      if (flags & 1) {
        // The text record is the table's stored fields and the line end; a
        // FOR test needs the whole table record in it.
        std::vector<vxe::FieldDesc> descs;
        ReadStoredFieldDescs(target, targetProps, descs);
        long textSize = 2;
        for (const vxe::FieldDesc& f : descs) {
          const vxe::DbfFieldType* t = vxe::DbfFieldTypeOfNative(f.type);
          if (!t || !vxe::IsMemoLetter(t->letter)) textSize += f.units1;
        }
        if (targetProps.recordSize > textSize) {
          AppMessageBox(ResourceStringWithNumber(30069, textSize), ResourceString(20055), 0x30);
          return false;
        }
      }
      Check(vxe::ReadTextRecords(target, *path, type.delimiter, [&](uint8_t* record) -> vxe::Result {
        append(
            [&](uint8_t* buffer) {
              std::memcpy(buffer + 1, record + 1, targetProps.recordSize - 1);
              return true;
            },
            [&](bool) { aside.refusedLines.emplace_back(record, record + targetProps.recordSize); });
        return 0;
      }, TextFileCodePage()));
      if (d.Database()) aside.keyViolationTable = WriteRefusedLines(target, d.Database()->handle, aside.refusedLines);
    } else if (type.kind == 30 || type.kind == 31) {
      TableTarget source;
      if (!SettleTable(name, (flags & 0x80) ? 2 : (flags & 0x10) ? 1 : DefaultTableKind(), kSourceTitle, source)) return false;
      tryCondition();
      if (d.IsSameTable(source.request, false)) ThrowRuntimeError(231, source.request.tableName);
      const vxe::DatabaseHandle db = source.request.database->handle;
      AppendFromTable(db, source.engineName, "", false, target, tableAppend, [&](vxe::CursorHandle from) {
        aside.keyViolationTable = WriteAsideRecords(from, target, db, aside.keyViolations, "KEYV");
        aside.problemTable = WriteAsideRecords(from, target, db, aside.problems, "PROB");
      });
    } else if ((type.kind == kWorksheet2Kind || type.kind == kWorksheet3Kind) && IsJapaneseSystem()) {
      // The worksheet becomes a temporary table first, appended from and
      // removed (also when the import or the append fails).
      const std::optional<std::string> path = TextFilePath(name, type.kind, kResolveSearchPath, kSourceTitle);
      if (!path) return false;
      tryCondition();
      struct TemporaryTable {
        std::string path;
        ~TemporaryTable() {
          if (!path.empty()) std::remove(path.c_str());
        }
      } temporary;
      ImportWorksheet(*path, type.kind == kWorksheet2Kind ? 0x9000 : 0xA000, temporary.path);
      CDbSession* session = CurrentWorkAreaSet().Session();
      if (!session || !session->defaultDatabase) RaiseError(244);
      const vxe::DatabaseHandle db = session->defaultDatabase->handle;
      AppendFromTable(db, temporary.path, "TAZRA", true, target, tableAppend, [&](vxe::CursorHandle from) {
        aside.keyViolationTable = WriteAsideRecords(from, target, db, aside.keyViolations, "KEYV");
        aside.problemTable = WriteAsideRecords(from, target, db, aside.problems, "PROB");
      });
    } else if (type.kind == kWorksheet2Kind || type.kind == kWorksheet3Kind) {
      // Worksheets are read only with Japanese support on.
      RaiseNotAvailable(u"APPEND FROM TYPE WJ2/WJ3");
    } else {
      RaiseError(198);
      return false;
    }
    return true;
  };
  bool ran = false;
  try {
    ran = run();
  } catch (...) {
    if (reindex) RebuildAfterFailure(*reindex);
    throw;
  }
  if (reindex) reindex->Rebuild();
  if (!ran) return;
  Interp().lastCommandRecordCount = static_cast<int32_t>(appended);
  d.GoBottom(0);
  Talk(appended, 20008);
  ShowIndexFileNotice(aside.keyViolationTable, aside.problemTable);
}

// ---- SORT ----

void OpSort() {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = GetTableDriver(Selected());
  const int32_t count = CountOf(*Regs.sp);
  VmDrop();
  if (count == 0) RaiseError(63);
  if (count > 10) RaiseError(55);
  std::vector<vxe::SortKey> keys(static_cast<size_t>(count));
  for (int32_t i = count - 1; i >= 0; --i) {
    std::u16string options = ValueToText(*Regs.sp);
    VmDrop();
    const VarType& cell = *Regs.sp;
    if (!cell.IsField() || FieldCell::Driver(cell) != d.DriverHandle()) {
      const std::u16string text = ValueToText(cell);
      VmDrop();
      ThrowRuntimeError(23, text);
    }
    vxe::SortKey& k = keys[static_cast<size_t>(i)];
    k.field = static_cast<uint16_t>(FieldCell::Position(cell) + 1);
    const char16_t letter = d.FieldTypeLetter(cell);
    VmDrop();
    if (letter == u'M' || letter == u'G' || letter == u'B') RaiseError(179);
    k.descending = (flags & 0x100) != 0;
    // With Japanese support a character key takes a double-byte collation:
    // /S1 to /S5, else by SET DBCSSTR (1 on, 3 off; one more with /C).
    const bool japanese = IsJapaneseSystem();
    int collation = 0;
    for (size_t at = 0; at < options.size(); ++at) {
      const char16_t ch = options[at];
      switch (ch >= u'a' && ch <= u'z' ? ch - 32 : ch) {
        case u'A': k.descending = false; break;
        case u'D': k.descending = true; break;
        case u'C': k.caseInsensitive = true; break;
        case u'S':
          if (!japanese || at + 1 >= options.size() || options[at + 1] < u'1' || options[at + 1] > u'5') {
            RaiseErrorArg(63, options);
          }
          collation = options[++at] - u'0';
          break;
        case u' ': break;
        default: RaiseErrorArg(63, options);
      }
    }
    if (japanese && letter == u'C') {
      if (collation == 0) {
        collation = (GetSetState().switches[kSetDbcsStr] ? 1 : 3) + (k.caseInsensitive ? 1 : 0);
      }
      k.caseInsensitive = false;
      k.compare = AsianSortOfType(collation);
    }
  }
  ScopeOperands cells = PopScopeOperands();
  std::optional<std::u16string> name = PopNameCell();
  TableTarget target;
  if (!SettleTable(name, (flags & 0x400) ? 2 : (flags & 0x200) ? 1 : DefaultTableKind(), kNewTableTitle, target)) return;
  // A sorted table goes only to a database that takes file names.
  if (!target.request.database->IsLocal()) RaiseError(236);
  if (!TargetReplaceable(d, target)) return;
  d.FlushTable();
  std::vector<uint32_t> records = ScopeRecords(d, flags, std::move(cells));
  const vxe::CursorHandle cursor = d.EngineCursor();
  Check(vxe::SortRecordNumbers(cursor, records, keys));
  uint32_t copied = 0;
  Check(vxe::CopyRecordsToNewTable(cursor, records, {}, target.request.database->handle, target.engineName, false,
                                   copied));
  SealLikeSource(d, target);
  Interp().lastCommandRecordCount = static_cast<int32_t>(copied);
  Talk(copied, 20010);
}

// ---- TOTAL ----

// TOTAL ON key TO file [FIELDS list]: the field list on top, the scope
// cells, the key field, the target name. A record per run of one key value
// (the scope walked in the table's order), the numeric fields totalled.
// Two field list items for the same field (or the same calculated field).
bool SameItem(const VarType& a, const VarType& b) {
  if (a.type == kTypeCalculatedField || b.type == kTypeCalculatedField) {
    return a.type == b.type && a.w[1] == b.w[1];
  }
  return a.IsField() && b.IsField() && FieldCell::Driver(a) == FieldCell::Driver(b) &&
         FieldCell::Position(a) == FieldCell::Position(b);
}

// TOTAL with the SET FIELDS list on: the output holds the list's items that
// records can store (fields of any work area, calculated fields; memo-kind
// fields left out), a record per run of one key value: the run's first
// record's values with the numeric items totalled (those of `sums`, or all
// of them without). Blank values add nothing. Answers the records written;
// `overflowed` gets the fields that a total too wide for them left as asterisks.
uint32_t TotalByValue(CFenwaDriver& d, const std::vector<VarType>& items, const std::vector<VarType>& sums,
                      const VarType& keyCell, unsigned flags, ScopeOperands cells, const TableTarget& target,
                      std::vector<std::u16string>& overflowed) {
  ListedTable out(target);
  std::optional<ItemValues> first, current;
  std::vector<bool> totalled;
  std::vector<double> totals;
  std::u16string groupKey;
  bool inGroup = false;
  uint32_t written = 0;
  auto create = [&] {
    out.Create(items, d.TableLevel(), [](const ListedField& f) { return !vxe::IsMemoLetter(f.letter); });
    const size_t n = out.Columns().size();
    first.emplace(n);
    current.emplace(n);
    totalled.assign(n, false);
    totals.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
      if (!IsNumericLetter(out.Fields()[i].letter)) continue;
      totalled[i] = sums.empty() || std::any_of(sums.begin(), sums.end(), [&](const VarType& s) {
        return SameItem(s, out.Columns()[i]);
      });
    }
  };
  auto flush = [&] {
    if (!inGroup) return;
    for (size_t i = 0; i < totals.size(); ++i) {
      if (!totalled[i]) continue;
      first->values[i].Release();
      first->values[i].SetDouble(totals[i]);
    }
    out.Append(first->values, &overflowed);
    ++written;
  };
  WalkRecordScope(d, flags, cells.count, std::move(cells.forCondition), std::move(cells.whileCondition), [&] {
    if (!out.Created()) create();
    CVar key;
    key.MakeOwnedCopy(keyCell);
    FieldCellToValue(key);
    const std::u16string text = ValueToText(key);
    key.Release();
    if (!inGroup || text != groupKey) {
      flush();
      first->Read(out.Columns());
      std::fill(totals.begin(), totals.end(), 0.0);
      groupKey = text;
      inGroup = true;
    }
    current->Read(out.Columns());
    for (size_t i = 0; i < totals.size(); ++i) {
      const CVar& v = current->values[i];
      if (totalled[i] && (TypeFlags(v.type) & kFlagNumeric) && v.type != kTypeNullInteger && v.type != kTypeNullNumber) {
        totals[i] += ValueToDouble(v);
      }
    }
  });
  if (!out.Created()) create();
  flush();
  out.Finish();
  return written;
}

void OpTotal() {
  const unsigned flags = OperandWord(1);
  CFenwaDriver& d = GetTableDriver(Selected());
  const std::vector<VarType> listed = PopFieldCells();
  // With the SET FIELDS list on the records are built value by value.
  const std::vector<VarType>& setFields = CurrentWorkAreaSet().FieldList();
  if (GetSetState().switches[kSetFields] && !setFields.empty()) {
    for (const VarType& cell : listed) {
      ListedField f;
      if (!FieldOfListItem(cell, f) || !IsNumericLetter(f.letter)) {
        ThrowRuntimeError(163, std::u16string(CompilerMessageText(130)));
      }
    }
    const std::vector<VarType> items = setFields;
    ScopeOperands cells = PopScopeOperands();
    const VarType keyCell = *Regs.sp;
    VmDrop();
    if (!keyCell.IsField() || FieldCell::Driver(keyCell) != d.DriverHandle()) RaiseError(63);
    std::optional<std::u16string> name = PopNameCell();
    TableTarget target;
    if (!SettleTable(name, (flags & 0x100) ? 2 : (flags & 0x80) ? 1 : DefaultTableKind(), kTargetTitle, target)) return;
    if (!TargetWritable(d, target, u"TOTAL")) return;
    std::vector<std::u16string> overflowed;
    const uint32_t written = TotalByValue(d, items, listed, keyCell, flags, std::move(cells), target, overflowed);
    SealLikeSource(d, target);
    Interp().lastCommandRecordCount = static_cast<int32_t>(written);
    Talk(written, 20010);
    ReportNumericOverflow(overflowed);
    return;
  }
  std::vector<uint16_t> sums;
  for (const VarType& cell : listed) {
    if (!cell.IsField() || FieldCell::Driver(cell) != d.DriverHandle()) ThrowRuntimeError(26, ValueToText(cell));
    sums.push_back(static_cast<uint16_t>(FieldCell::Position(cell) + 1));
  }
  auto numeric = [&](uint16_t n) {
    const char16_t t = d.FieldTypeLetter(*d.FieldCellAt(n - 1u));
    return t == u'N' || t == u'F' || t == u'I';
  };
  if (sums.empty()) {
    for (uint16_t n = 1; n <= d.FieldCount(); ++n) {
      if (numeric(n)) sums.push_back(n);
    }
  } else {
    for (uint16_t n : sums) {
      if (!numeric(n)) ThrowRuntimeError(163, std::u16string(CompilerMessageText(130)));
    }
  }
  ScopeOperands cells = PopScopeOperands();
  const VarType& keyCell = *Regs.sp;
  if (!keyCell.IsField() || FieldCell::Driver(keyCell) != d.DriverHandle()) {
    VmDrop();
    RaiseError(63);
  }
  const uint16_t key = static_cast<uint16_t>(FieldCell::Position(keyCell) + 1);
  VmDrop();
  std::optional<std::u16string> name = PopNameCell();
  TableTarget target;
  if (!SettleTable(name, (flags & 0x100) ? 2 : (flags & 0x80) ? 1 : DefaultTableKind(), kTargetTitle, target)) return;
  if (!TargetWritable(d, target, u"TOTAL")) return;
  d.FlushTable();
  const std::vector<uint32_t> records = ScopeRecords(d, flags, std::move(cells));
  uint32_t written = 0;
  std::vector<uint16_t> overflowed;
  Check(vxe::TotalRecordsToNewTable(d.EngineCursor(), records, key, sums, target.request.database->handle,
                                    target.engineName, written, &overflowed));
  SealLikeSource(d, target);
  Interp().lastCommandRecordCount = static_cast<int32_t>(written);
  Talk(written, 20010);
  // A total too wide for its field is lost as REPLACE loses one: said, never quietly asterisks.
  std::vector<std::u16string> names;
  for (uint16_t n : overflowed) names.push_back(d.FieldNameWide(*d.FieldCellAt(n - 1u)));
  ReportNumericOverflow(names);
}

// ---- JOIN ----

// One output field of a JOIN: a field of the selected table or of the WITH
// table.
struct JoinSource {
  CFenwaDriver* driver;
  uint16_t position;  // 0-based
};

// JOIN WITH alias TO file FOR c [FIELDS list]: the field list on top, then
// the target name, the WITH alias and the FOR code. A record for each pair
// of a record of the selected table and one of the WITH table for which FOR
// holds, with the listed fields (or the SET FIELDS list, or every field of
// the selected table followed by every field of the WITH table).
void OpJoin() {
  const unsigned flags = OperandWord(1);
  const int selected = Selected();
  CFenwaDriver& d = GetTableDriver(selected);
  d.RefreshTable(1);
  const std::vector<VarType> listed = PopFieldCells();
  for (const VarType& cell : listed) {
    if (cell.type == 3 || cell.type == 26) ThrowRuntimeError(179);
  }
  std::optional<std::u16string> name = PopNameCell();
  TableTarget target;
  if (!SettleTable(name, (flags & 2) ? 2 : (flags & 1) ? 1 : DefaultTableKind(), kTargetTitle, target)) {
    VmDrop();
    VmDrop();
    return;
  }
  const int with = PopWorkAreaDesignator();
  CFenwaDriver* partner = CurrentWorkAreaSet().DriverOf(with);
  if (!partner || !partner->IsOpen()) RaiseError(178);
  if (with == selected) RaiseError(350);
  // A protected table is joined only with another protected one.
  if (partner->IsSecured() != d.IsSecured()) RaiseError(141);
  const uint16_t* condition = Regs.sp->type == kTypeFree ? reinterpret_cast<const uint16_t*>(Regs.sp->w[0]) : nullptr;
  VmDrop();
  if (partner->IsSameTable(target.request, false)) ThrowRuntimeError(231, target.request.tableName);
  if (!TargetWritable(d, target, u"JOIN")) return;
  partner->RefreshTable(1);
  // The output fields: the list given, else SET FIELDS (calculated items
  // left out), else both tables' fields.
  std::vector<JoinSource> sources;
  auto take = [&](const VarType& cell) {
    CFenwaDriver* owner = DriverOfHandle(FieldCell::Driver(cell));
    if (cell.IsField() && (owner == &d || owner == partner)) {
      sources.push_back({owner, FieldCell::Position(cell)});
      return;
    }
    ThrowRuntimeError(26, ValueToText(cell));
  };
  const std::vector<VarType>& setFields = CurrentWorkAreaSet().FieldList();
  if (!listed.empty()) {
    for (const VarType& cell : listed) {
      if (cell.type != kTypeCalculatedField) take(cell);
    }
  } else if (GetSetState().switches[kSetFields] && !setFields.empty()) {
    for (const VarType& cell : setFields) {
      if (cell.type != kTypeCalculatedField) take(cell);
    }
  } else {
    for (CFenwaDriver* t : {&d, partner}) {
      for (uint16_t i = 0; i < t->FieldCount(); ++i) sources.push_back({t, i});
    }
  }
  // The structure takes the fields with its rules: a duplicate or invalid
  // name stops the command; fields beyond the table's limit are left out.
  // They are checked as the new table lays them out: at this table's level,
  // each field as the DBF its records pass through has it, one of a table of
  // a higher level as this level has it.
  const int level = std::max(3, d.TableLevel());
  TableStructure structure(target.request.database->handle, target.engineName, 0, level);
  std::vector<vxe::JoinField> fields;
  for (const JoinSource& f : sources) {
    const vxe::FieldDesc* desc = f.driver->FieldDescAt(f.position);
    if (!desc || desc->type == vxe::kNativeLockInfo) continue;
    const vxe::FieldDesc laid = FieldLaidOut(*f.driver, *desc, level);
    if (!structure.AddField(laid.name, LetterOfLaidOut(laid), laid.units1, laid.units2)) {
      if (structure.PendingError() == 36) continue;
      if (structure.PendingError()) {
        ThrowRuntimeError(static_cast<unsigned>(structure.PendingError()), CurrentToWide(structure.PendingErrorText()));
      }
      ThrowRuntimeError(26, CurrentToWide(desc->name));
    }
    fields.push_back({f.driver == partner, static_cast<uint16_t>(f.position + 1)});
  }
  // The pairs, in the order of both tables.
  std::vector<std::pair<uint32_t, uint32_t>> pairs;
  for (d.GoTop(0); !d.Eof(); d.SkipNext(1)) {
    for (partner->GoTop(0); !partner->Eof(); partner->SkipNext(1)) {
      if (!EvaluateInlineCode(condition)) {
        const std::u16string text = Errors().sharedArgument;
        RaiseErrorArg(PendingErrorNumber(), std::u16string_view(text));
      }
      const bool holds = ValueToLogical(*Regs.sp) != 0;
      VmDrop();
      if (holds) {
        pairs.emplace_back(static_cast<uint32_t>(d.RecordNumber()), static_cast<uint32_t>(partner->RecordNumber()));
      }
    }
  }
  d.FlushTable();
  partner->FlushTable();
  uint32_t written = 0;
  Check(vxe::JoinRecordsToNewTable(d.EngineCursor(), partner->EngineCursor(), pairs, fields,
                                   target.request.database->handle, target.engineName, written));
  SealLikeSource(d, target);
  Interp().lastCommandRecordCount = static_cast<int32_t>(written);
  Talk(written, 20016);
}

}  // namespace

CopyPathCounts& CopyPaths() { return CopyPathsOf(); }

bool ConfirmTableReplace(const TableOpenRequest& request) {
  const SetState& set = GetSetState();
  if (!set.switches[kSetSafety] || !set.switches[kSetConsole] || !request.database->IsLocal()) return true;
  std::string path;
  bool exists = false, cantrix = false;
  if (vxe::ResolveTableName(request.database->handle, EngineTableName(request), "", path, exists, &cantrix) != 0 ||
      !exists)
    return true;
  return ConfirmOverwrite(CurrentToWide(path), 0);
}

void RegisterCopyCommandHandlers() {
  RegisterOpcodeHandler(OP_COPY_TO, RaisingProgressFailure<OpCopyTo>);
  RegisterOpcodeHandler(OP_COPY_STRUCTURE, OpCopyStructure);
  RegisterOpcodeHandler(OP_COPY_STRUCTURE_EXTENDED, OpCopyStructureExtended);
  RegisterOpcodeHandler(OP_CREATE_FROM, OpCreateFrom);
  RegisterOpcodeHandler(OP_CREATE_STRUCTURE_EXTENDED, OpCreateStructureExtended);
  RegisterOpcodeHandler(OP_APPEND_FROM, RaisingProgressFailure<OpAppendFrom>);
  RegisterOpcodeHandler(OP_SORT, RaisingProgressFailure<OpSort>);
  RegisterOpcodeHandler(OP_TOTAL, RaisingProgressFailure<OpTotal>);
  RegisterOpcodeHandler(OP_JOIN, RaisingProgressFailure<OpJoin>);
}

}  // namespace vorn::data
