// A join line of the data-model panel: one join of the query drawn between
// two table windows, carrying the join's field pairs as the editor shows
// them (names at both ends, operator codes, the statement's pair objects),
// the outer-join flags and the statement's join. Its window covers the
// line's bounds but takes the mouse only on a thin band around the line;
// a click selects the join and shows it in the join grid, a double click
// opens the Joins page, Delete asks and deletes it.
#pragma once
#include <string>
#include <vector>

#include "host/os/user_types.h"
#include "queryeditor/join_geometry.h"
#include "vxe/statement_model/qstmt_contract.h"

namespace vorn::queryeditor {

class TDataModelPanel;
class TdmTable;
class TQryObjectManager;

constexpr UINT kJoinMenuDelete = 1;

class TdmJoin {
 public:
  explicit TdmJoin(TDataModelPanel& panel);
  ~TdmJoin();
  TdmJoin(const TdmJoin&) = delete;
  TdmJoin& operator=(const TdmJoin&) = delete;

  HWND Handle() const { return hwnd_; }
  // Makes the line's window, a child of the panel sent to the back.
  void Create(HWND parent);

  void SetFirstTable(TdmTable* table);
  void SetSecondTable(TdmTable* table);
  TdmTable* FirstTable() const { return first_; }
  TdmTable* SecondTable() const { return second_; }
  // The names at the end of `table`; empty for another window.
  std::vector<std::string> FieldsFor(const TdmTable* table) const;
  const std::string& Caption() const { return caption_; }
  void RebuildCaption();

  void SetPairs(const std::vector<std::string>& first, const std::vector<std::string>& second,
                const std::vector<int32_t>& operators);
  void SetPair(void* pairObject, int row, const std::string& first, const std::string& second, const std::string& op);
  void DeletePair(int row);
  int PairCount() const { return pairs_.PairCount(); }
  std::string FirstFieldAt(int index) const { return pairs_.FirstFieldAt(index); }
  std::string SecondFieldAt(int index) const { return pairs_.SecondFieldAt(index); }
  int32_t OperatorAt(int index) const { return pairs_.OperatorAt(index); }
  void* PairObjectAt(int row) const { return pairs_.PairObjectAt(row); }
  void SetPairObject(int index, void* object) { pairs_.SetPairObject(index, object); }
  // Takes the other line's pairs and destroys it; this line is selected.
  void MergeFrom(TdmJoin* other);

  qstmt::QJoin* StatementJoin() const { return join_; }
  void SetStatementJoin(qstmt::QJoin* join) { join_ = join; }
  bool LeftOuter = false, RightOuter = false;
  TQryObjectManager* ObjectManager = nullptr;

  void Recompute();
  const JoinPath& Path() const { return path_; }
  bool Selected() const { return selected_; }
  void Select(bool on);
  void DeleteConfirm();
  // A table window that goes forgets the line (no marks to clear).
  void ForgetTable(TdmTable* table);

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void OnPaint();
  void MarkBoth();

  TDataModelPanel& panel_;
  HWND hwnd_ = nullptr;
  TdmTable* first_ = nullptr;
  TdmTable* second_ = nullptr;
  TJoinPairs pairs_;
  qstmt::QJoin* join_ = nullptr;
  std::string caption_;
  bool selected_ = false;
  JoinPath path_{};
};

}  // namespace vorn::queryeditor
