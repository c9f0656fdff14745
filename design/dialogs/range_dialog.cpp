/*
 * Builds SQL statements from a rowset and runs them through a temporary query, behind interfaces
 * that hide the data objects. RangeQueryOf and RangeRowsetOf wrap language objects in adapters,
 * which a CPellanDialog2 borrows. The dialog takes the rowset's base statement, rewrites it as a
 * SELECT with another list or as a DELETE, and activating the query executes it. The condition
 * edit is checked when it loses the focus, and a failed check is taken up again through a posted
 * message. Literal quoting at the end stands apart from the dialogs.
 */
#include "design/dialogs/range_dialog.h"

#include "data/engine/bookmarks.h"
#include "data/engine/data_objects.h"
#include "data/objects/database_object.h"
#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "data/objects/sql_text.h"
#include "data/objects/update_set_object.h"
#include "engine/interp/errors.h"
#include "engine/objects/dialog_checks.h"
#include "engine/objects/property_bag.h"
#include "host/framework/exceptions.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr std::u16string_view kSelectWord = u"select ";
constexpr unsigned kFieldNotFound = 25;

std::u16string Trimmed(const std::u16string& text) {
  const auto blank = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; };
  size_t start = 0, end = text.size();
  while (start < end && blank(text[start])) ++start;
  while (end > start && blank(text[end - 1])) --end;
  return text.substr(start, end - start);
}

// A name between double quotes, an embedded quote doubled so that it can
// never end the name early and change the statement.
std::u16string DoubleQuotedName(const std::u16string& name) {
  // The name a"b comes out as "a""b".
  std::u16string out = u"\"";
  for (char16_t c : name) {
    out += c;
    if (c == u'"') out += u'"';
  }
  return out + u"\"";
}

// The adapters over the data objects.
class QueryObjectRange final : public RangeQuery {
 public:
  // Keeps a bare pointer and takes no ownership, so the query object must outlive the adapter.
  explicit QueryObjectRange(data::CQuery* query) : query_(query) {}
  void SetRequestLive(bool live) override { query_->requestLive = live; }
  void SetSql(const std::u16string& sql) override { query_->SetSql(sql); }
  bool AddCondition(const std::u16string& condition) override {
    // No condition counts as success and leaves the statement as it is.
    if (condition.empty()) return true;
    return query_->AddWhereCondition(condition) != 0;
  }
  bool MakeDelete(const std::u16string& condition) override { return query_->MakeDeleteStatement(condition) != 0; }
  void SetActive(bool active) override { query_->SetActive(active); }

 private:
  data::CQuery* query_;
};

// Holds the same rowset twice: rowset_ for direct access to the data object, and object_ for
// methods called by name on the language object. Neither is owned, so the object must outlive the
// adapter.
class RowsetObjectRange final : public RangeRowset {
 public:
  RowsetObjectRange(data::CRowset* rowset, ISupports* object) : rowset_(rowset), object_(object) {}
  bool Save() override { return rowset_->Save(); }
  bool First() override { return rowset_->First(); }
  std::u16string TableName() override { return rowset_->tableName; }
  bool ParentQuerySql(std::u16string& sql) override {
    data::CQuery* owner = rowset_->parent ? data::QueryOfObject(rowset_->parent) : nullptr;
    // On false, sql is left unchanged, and BaseSelectSql falls back to the table name.
    if (!owner) return false;
    sql = owner->sql;
    return true;
  }
  std::u16string DriverName() override { return rowset_->database ? rowset_->database->driverName : u""; }
  // The data layer keeps no delimited-identifier answer of a database yet:
  // only the ORACLE driver name quotes.
  bool DelimitedIdentifiers() override { return false; }
  std::vector<RangeField> Fields() override {
    std::vector<RangeField> out;
    data::CObjectArray* fields = rowset_->fields ? data::ObjectArrayOf(rowset_->fields) : nullptr;
    if (!fields) return out;
    // An entry that yields no field is skipped, so a position in the result can be lower than the
    // field's position in the array.
    for (int32_t i = 0; i < fields->Count(); ++i)
      if (data::CFieldProps* field = data::FieldOfObject(fields->ItemAt(i)))
        out.push_back({field->fieldName,
                       TypeFlags(field->kind == data::kFieldOfCursor ? field->valueType : field->value.type)});
    return out;
  }
  bool DeleteCurrent() override { return rowset_->Delete(); }
  bool EndOfSet() override { return rowset_->endOfSet; }
  bool Next(int count) override { return rowset_->Next(count); }
  // There is one mark per adapter, so KeepPosition must come before RestorePosition.
  bool KeepPosition() override { return data::TakeRowsetMark(rowset_, mark_); }
  bool RestorePosition() override { return data::GoToRowsetMark(rowset_, mark_); }
  // The order matters: the locate is begun, then the options and the sought value are set, and
  // only then is it applied. The value goes in through AssignField, so an unknown field name
  // throws instead of returning false.
  bool LocateValue(const std::u16string& field, const std::u16string& text, int options) override {
    if (!CallMethodByName(object_, u"beginLocate")) return false;
    rowset_->locateOptions = options;
    AssignField(field, text);
    return CallMethodByName(object_, u"applyLocate");
  }
  bool LocateAgain() override { return CallMethodByName(object_, u"locateNext"); }
  void AssignField(const std::u16string& name, const std::u16string& text) override {
    ISupports* object = data::RowsetFieldByName(rowset_, name);
    data::CFieldProps* field = object ? data::FieldOfObject(object) : nullptr;
    if (!field) ThrowRuntimeError(kFieldNotFound, name);
    CVar value;
    value.MakeEmpty();
    value.SetString(text);
    // Releases the value even when SetValue throws.
    struct Cleanup {
      CVar& v;
      ~Cleanup() { v.Release(); }
    } cleanup{value};
    field->SetValue(value, true);
  }
  void AbandonRow() override { CallMethodByName(object_, u"abandon"); }
  bool BeginTransaction() override {
    data::CDatabase* database = rowset_->database;
    // Refuses when a transaction is already running, so one begun elsewhere is never taken over.
    // transaction_ is set only after a successful start.
    if (!database || database->inTransaction || !data::BeginDatabaseTransaction(*database, 0, false)) return false;
    transaction_ = database;
    return true;
  }
  void EndTransaction(bool commit) override {
    // Ends only a transaction that this adapter began; without one the call does nothing.
    if (transaction_) data::EndDatabaseTransaction(*transaction_, commit);
    transaction_ = nullptr;
  }
  bool SortInto(const std::u16string& table, const std::vector<std::array<uint8_t, 15>>& entries) override {
    std::vector<data::UpdateSetSortField> fields;
    // Takes two values from each 15-byte entry and keeps the entries' order. The high bit of byte
    // 7 is masked off, so 0x83 gives 3. Bytes 11 and 12 form a 16-bit number, low byte first, so
    // 0x02 and 0x01 give 258.
    for (const auto& e : entries)
      fields.push_back({static_cast<uint8_t>(e[7] & 0x7F), static_cast<uint16_t>(e[11] | (e[12] << 8))});
    data::SortRowsetIntoTable(object_, table, fields);
    return true;
  }

 private:
  data::CRowset* rowset_;
  ISupports* object_;
  data::CDbBookmark mark_;
  data::CDatabase* transaction_ = nullptr;
};

}  // namespace

// Null comes back both for a null object and for one that is no Query, so callers test only the
// result. The caller owns the adapter, not the query behind it.
std::unique_ptr<RangeQuery> RangeQueryOf(ISupports* queryObject) {
  data::CQuery* query = queryObject ? data::QueryOfObject(queryObject) : nullptr;
  return query ? std::make_unique<QueryObjectRange>(query) : nullptr;
}

std::unique_ptr<RangeRowset> RangeRowsetOf(ISupports* rowsetObject) {
  data::CRowset* rowset = rowsetObject ? data::RowsetOf(rowsetObject) : nullptr;
  return rowset ? std::make_unique<RowsetObjectRange>(rowset, rowsetObject) : nullptr;
}

// ---- the validating part

void MDbRangeDialog2::Init(CDialog* dialog, int* flag) {
  // Both pointers are stored even when there is no window yet, because AttachControls and the
  // later checks read them from here.
  owner = dialog;
  errorFlagPointer = flag;
  // The edit binds when the window exists; a constructor runs before it.
  if (owner && owner->hwnd)
    AttachMsgEdit(conditionEdit, kConditionEditId, flag, owner, nullptr, nullptr, kConditionMessage, 0);
}

// Needs the owner's window and its controls. A template without item 111 skips the edit but still
// gets its buttons attached.
void MDbRangeDialog2::AttachControls() {
  if (!owner) return;
  if (HWND condition = vorn::GetDlgItem(owner->hwnd, static_cast<int>(kConditionEditId))) {
    AttachMsgEdit(conditionEdit, kConditionEditId, errorFlagPointer, owner, nullptr,
                  vorn::GetDlgItem(owner->hwnd, IDCANCEL), kConditionMessage, 0);
    SendMessageW(condition, EM_LIMITTEXT, kConditionLimit, 0);
  }
  AttachDialogButtons(*this, owner);
}

// The hook for derived dialogs. It is called with false when the edit loses the focus, and with
// true from OnRecheck, when the focus is back and an error may be shown.
bool MDbRangeDialog2::CheckCondition(bool) { return true; }

LRESULT MDbRangeDialog2::OnRecheck(WPARAM itemId) {
  if (itemId == kConditionEditId && owner) {
    // The focus returns before the check, so that a report appears while the edit is the current
    // control.
    if (HWND condition = vorn::GetDlgItem(owner->hwnd, static_cast<int>(kConditionEditId))) vorn::SetFocus(condition);
    CheckCondition(true);
  }
  return 1;
}

// ---- the dialog base

const MessageMapEntry CPellanDialog2::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CPellanDialog2::OnClose),
    VORN_CONTROL(EN_KILLFOCUS, kConditionEditId, CPellanDialog2::OnConditionKillFocus),
    VORN_MESSAGE(kRecheckFieldMessage, CPellanDialog2::OnRecheckMessage),
};
const MessageMap CPellanDialog2::messageMap{"CPellanDialog2", &CSavePositionDialog::messageMap,
                                            CPellanDialog2::messageEntries};

CPellanDialog2::CPellanDialog2(UINT id, const char16_t* positionKey, CWnd* parent, RangeRowset* rows,
                               RangeQuery* temporary)
    : CSavePositionDialog(id, parent, positionKey), rowset(rows), query(temporary) {
  // Runs in the constructor, before there is a window, so here it only records the owner and the
  // flag.
  Init(this, &errorFlag);
}

CPellanDialog2::CPellanDialog2(UINT id, CWnd* parent, RangeRowset* rows, RangeQuery* temporary)
    : CPellanDialog2(id, nullptr, parent, rows, temporary) {}

bool CPellanDialog2::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  // The base call comes first, since the attachment looks up controls in the finished dialog.
  AttachControls();
  return result;
}

void CPellanDialog2::OnCancel() { EndDialog(0); }

// Ends the dialog directly and not through OnCancel, so a derived class that overrides OnCancel
// does not change what closing does.
LRESULT CPellanDialog2::OnClose(WPARAM, LPARAM) {
  EndDialog(0);
  return 0;
}

void CPellanDialog2::SetTableCaption() {
  // Without a rowset the caption is built with an empty table name.
  const std::u16string table = rowset ? rowset->TableName() : std::u16string();
  SetWindowText(MakeFileCaption(GetWindowText(), table));
}

// False has two meanings here: the condition is invalid, or the focus is not in the dialog and
// nothing was checked. Only the first sets the error flag.
bool CPellanDialog2::ValidateFocusedRange() {
  if (!IsFocusInDialog(errorFlagPointer, this)) return false;
  const bool valid = CheckCondition(false);
  if (!valid) {
    *errorFlagPointer = 1;
    // Posted, not sent: the focus is still changing while EN_KILLFOCUS is handled, so moving it
    // back has to wait until that is over. The message arrives at OnRecheck.
    PostMessage(kRecheckFieldMessage, kConditionEditId);
  }
  return valid;
}

// The owning query's SQL wins over the table name, so its own joins and conditions stay in force.
// False comes back only for a null rowset.
bool CPellanDialog2::BaseSelectSql(RangeRowset* rows, std::u16string& out) {
  if (!rows) return false;
  if (rows->ParentQuerySql(out)) return true;
  const std::u16string table = rows->TableName();
  const bool quoted = CompareNoCase(rows->DriverName(), u"ORACLE") == 0 || rows->DelimitedIdentifiers();
  // Any other name that is no plain identifier is quoted by the data
  // layer's rule, so no name can change the statement.
  out = u"SELECT * FROM " + (quoted ? DoubleQuotedName(table) : data::QuotedSqlName(table));
  return true;
}

// With the list count(*), "SELECT a, b FROM t WHERE x = 1 ORDER BY a" becomes "SELECT count(*)
// FROM t WHERE x = 1". The words are looked for in a lowered copy while the pieces are cut from
// the original, so the statement's own case survives; this relies on lowering not changing the
// length.
bool RewriteSelectList(const std::u16string& sql, const std::u16string& selectList, std::u16string& out) {
  const std::u16string text = Trimmed(sql);
  const std::u16string lower = LowerText(text);
  // The blank is part of the search, so the word must follow a space directly.
  const size_t from = lower.find(u" from");
  if (from == std::u16string::npos) return false;
  if (lower.size() < kSelectWord.size() || StrCollate(std::u16string_view(lower).substr(0, 7), kSelectWord) != 0)
    return false;
  out = text.substr(0, 7) + selectList + text.substr(from);
  // Searched again in the new text, because the replaced list has shifted the positions.
  // Everything from the ordering onward is dropped, as it may name columns that the new list no
  // longer yields.
  const size_t order = LowerText(out).find(u" order by ");
  if (order != std::u16string::npos) out.resize(order);
  return true;
}

bool CPellanDialog2::RunSelectQuery(const std::u16string& sql, const std::u16string& selectList,
                                    const std::u16string& condition) {
  std::u16string rewritten;
  if (!RewriteSelectList(sql, selectList, rewritten) || !query) return false;
  try {
    // The statement has to be set before the condition is added to it, and activation comes last
    // because it executes the result.
    query->SetRequestLive(false);
    query->SetSql(rewritten);
    query->AddCondition(condition);
    query->SetActive(true);
  } catch (const CException& failure) {
    failure.Delete();
    try {
      // Closes the query after a failed run. This may throw as well, and that second failure is
      // swallowed so the caller still gets a plain false with the dialog open.
      query->SetActive(false);
    } catch (const CException& again) {
      again.Delete();
    }
    return false;
  }
  EndDialog(IDOK);
  return true;
}

// Unlike RunSelectQuery, this never ends the dialog; the caller decides what follows.
bool CPellanDialog2::RunDeleteQuery(const std::u16string& condition) {
  if (!rowset || !query) return false;
  std::u16string sql;
  try {
    // Pending changes of the current row are written first, and if they cannot be saved nothing is
    // deleted.
    if (!rowset->Save()) return false;
    BaseSelectSql(rowset, sql);
    // The query is closed before its statement is replaced. MakeDelete then works on the SELECT
    // just set, and until the final activation no row has been touched.
    query->SetActive(false);
    query->SetSql(sql);
    if (!query->MakeDelete(condition)) return false;
    query->SetRequestLive(false);
    query->SetActive(true);
  } catch (const CException& failure) {
    failure.Delete();
    return false;
  }
  // Without a condition the rowset is sent to its first row. The deletion has already run by then,
  // so a failure of this move is swallowed and the answer stays true.
  if (condition.empty()) {
    try {
      rowset->First();
    } catch (const CException& failure) {
      failure.Delete();
    }
  }
  return true;
}

// ---- literals

bool LooksLikeDate(const std::u16string& text, size_t length) {
  // Checks only the shape, not the digits or the calendar. "1/2/24" has 6 characters and two
  // slashes and passes; "2024-01" has a single dash and fails.
  if (length < 6 || length > 10) return false;
  const std::u16string_view shown = std::u16string_view(text).substr(0, length);
  for (char16_t separator : {u'-', u'/', u'.'}) {
    const size_t first = shown.find(separator);
    if (first == std::u16string_view::npos) continue;
    // The first separator found decides alone: "1-2/3/99" fails on its single dash, although the
    // slash occurs twice.
    return shown.find(separator, first + 1) != std::u16string_view::npos;
  }
  return false;
}

bool QuoteAsLiteral(std::u16string& text, int kind) {
  char16_t open = 0, close = 0;
  if (kind == 8) {
    if (!LooksLikeDate(text, text.size())) return false;
    open = u'{';
    close = u'}';
  } else if (kind == 4) {
    // The text say "hi" goes between single quotes, and it's "x" goes between square brackets.
    // Once both quotes and a bracket occur there is no delimiter left, and the answer is false.
    const bool doubleQuote = text.find(u'"') != std::u16string::npos;
    const bool singleQuote = text.find(u'\'') != std::u16string::npos;
    if (!doubleQuote) {
      open = close = u'"';
    } else if (!singleQuote) {
      open = close = u'\'';
    } else if (text.find_first_of(u"[]") == std::u16string::npos) {
      open = u'[';
      close = u']';
    } else {
      return false;
    }
  } else {
    return false;
  }
  // Reached only when delimiters were chosen, so on false the caller's text is unchanged. An empty
  // character text becomes a pair of double quotes.
  text = std::u16string(1, open) + text + close;
  return true;
}

}  // namespace vorn
