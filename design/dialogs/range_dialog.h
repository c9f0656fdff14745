// The range dialog bases. MDbRangeDialog2 is the validating part a dialog
// mixes in: the shared error flag, the validated OK, Cancel and Help
// buttons and the condition edit (item 111, 1024 characters). CPellanDialog2
// is the base of the data dialogs that work on a rowset through a temporary
// query: a position-saving dialog with that part, ending with 0 (not
// IDCANCEL) on Cancel or closing, which rewrites the rowset's statement
// into a count or aggregate SELECT or into a DELETE and runs it. Beside
// them QuoteAsLiteral, which the builders' parameter and array dialogs use
// to turn a typed value into a character or date literal.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "design/dialogs/save_position_dialog.h"
#include "design/dialogs/valid_controls.h"

namespace vorn {

struct ISupports;

inline constexpr UINT kConditionEditId = 111;
inline constexpr UINT kConditionMessage = 31887;
inline constexpr int kConditionLimit = 1024;

// What a range dialog asks of its temporary query (the Query object's
// requestLive, sql and active, its add-condition and make-delete rewritings).
struct RangeQuery {
  virtual ~RangeQuery() = default;
  virtual void SetRequestLive(bool live) = 0;
  virtual void SetSql(const std::u16string& sql) = 0;
  virtual bool AddCondition(const std::u16string& condition) = 0;
  virtual bool MakeDelete(const std::u16string& condition) = 0;
  virtual void SetActive(bool active) = 0;  // opening runs the statement
};

// A field of the rowset as the field lists show it: its name and the
// value-type flags of its values.
struct RangeField {
  std::u16string name;
  uint32_t typeFlags = 0;
};

// ... and of the rowset it works on.
struct RangeRowset {
  virtual ~RangeRowset() = default;
  // The record utilities: the fields in order, the deletion of the current
  // row, the end-of-set test and a move by a count of rows.
  virtual std::vector<RangeField> Fields() { return {}; }
  virtual bool DeleteCurrent() { return false; }
  virtual bool EndOfSet() { return false; }
  virtual bool Next(int) { return false; }
  // The sort: the current row kept and gone back to, and the rows written
  // into a table in the order of 15-byte sort entries (sort_dialog.h).
  virtual bool KeepPosition() { return false; }
  virtual bool RestorePosition() { return false; }
  virtual bool SortInto(const std::u16string& /*table*/, const std::vector<std::array<uint8_t, 15>>& /*entries*/) {
    return false;
  }
  // The find and replace of records, through the rowset's own locate
  // methods: a new locate of one field's value with the locate options
  // (bit 0 partial length, bit 1 ignore case) and the next row of the last
  // locate, each answering whether a row was found; a text assigned to a
  // field of the current row; the row's changes abandoned; a transaction
  // on the rowset's database (false: none could start) and its end.
  virtual bool LocateValue(const std::u16string& /*field*/, const std::u16string& /*text*/, int /*options*/) {
    return false;
  }
  virtual bool LocateAgain() { return false; }
  virtual void AssignField(const std::u16string& /*field*/, const std::u16string& /*text*/) {}
  virtual void AbandonRow() {}
  virtual bool BeginTransaction() { return false; }
  virtual void EndTransaction(bool /*commit*/) {}
  virtual bool Save() = 0;
  virtual bool First() = 0;
  virtual std::u16string TableName() = 0;
  // The SQL text of the Query that owns the rowset; false when its parent is no Query.
  virtual bool ParentQuerySql(std::u16string& sql) = 0;
  virtual std::u16string DriverName() = 0;
  virtual bool DelimitedIdentifiers() = 0;
};

// Adapters over the data objects' language objects (null for null).
std::unique_ptr<RangeQuery> RangeQueryOf(ISupports* queryObject);
std::unique_ptr<RangeRowset> RangeRowsetOf(ISupports* rowsetObject);

class CValidateDialog {
 public:
  virtual ~CValidateDialog() = default;
};

class MDbRangeDialog2 : public CValidateDialog, public ValidatedDialogButtons {
 public:
  // Binds the condition edit of item 111 with status message 31887.
  void Init(CDialog* owner, int* flag);
  // From the owner's OnInitDialog: the condition edit again with Cancel
  // exempt and limited to 1024 characters, then OK, Cancel and Help.
  void AttachControls();
  // The condition's validity: always valid, so leaving it never blocks.
  virtual bool CheckCondition(bool report);
  // Message 2025: item 111 takes the focus and is checked with report.
  LRESULT OnRecheck(WPARAM itemId);

  CDialog* owner = nullptr;
  int* errorFlagPointer = nullptr;
  CMsgValidEdit conditionEdit;
};

class CPellanDialog2 : public CSavePositionDialog, public MDbRangeDialog2 {
  VORN_MESSAGE_MAP()

 public:
  // Both are borrowed: the caller keeps the temporary query alive for the
  // dialog's life.
  CPellanDialog2(UINT templateId, const char16_t* positionKey, CWnd* parent, RangeRowset* rowset, RangeQuery* query);
  CPellanDialog2(UINT templateId, CWnd* parent, RangeRowset* rowset, RangeQuery* query);
  bool OnInitDialog() override;
  void OnCancel() override;

  // The caption becomes the table's display title, " - " and the caption.
  void SetTableCaption();
  // EN_KILLFOCUS of item 111.
  bool ValidateFocusedRange();
  // The statement the rowset stands for: its Query's SQL, else SELECT * of
  // its table, the name quoted for ORACLE drivers and delimited identifiers.
  static bool BaseSelectSql(RangeRowset* rowset, std::u16string& out);
  // Rewrites sql into "select " + selectList + its FROM part (ORDER BY cut),
  // adds the condition and runs it; true (and the dialog ends with IDOK) on success.
  bool RunSelectQuery(const std::u16string& sql, const std::u16string& selectList, const std::u16string& condition);
  // The rowset's statement as a DELETE with the condition, run.
  bool RunDeleteQuery(const std::u16string& condition);

  RangeRowset* rowset = nullptr;
  RangeQuery* query = nullptr;

 private:
  LRESULT OnClose(WPARAM wParam, LPARAM lParam);
  void OnConditionKillFocus() { ValidateFocusedRange(); }
  LRESULT OnRecheckMessage(WPARAM wParam, LPARAM) { return OnRecheck(wParam); }
};

// The SELECT that RunSelectQuery runs before its condition: false when the
// statement does not begin with "select " or holds no " from".
bool RewriteSelectList(const std::u16string& sql, const std::u16string& selectList, std::u16string& out);
// The text as a literal: kind 4 (character) between ", ' or [ ] (the first
// delimiter it does not hold), kind 8 (date) between braces when it looks
// like a date; false when it cannot be.
bool QuoteAsLiteral(std::u16string& text, int kind);
// 6 to 10 characters, and the first of "-", "/" and "." that occurs occurs twice.
bool LooksLikeDate(const std::u16string& text, size_t length);

}  // namespace vorn
