// The data-model panel: the work area holding one table window per table
// of the query and one join line per join. It keeps the table names, the
// qualified field names (sorted) and the join captions the grids offer,
// places new windows in free room, proposes unique aliases and reads the
// joins of a statement. Every change a user makes here goes to the query
// host (the object manager's window) as a message; the manager changes the
// statement and calls the panel back.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/os/user_types.h"
#include "queryeditor/query_views.h"
#include "queryeditor/rect_manager.h"
#include "vxe/statement_model/qstmt_contract.h"

namespace vorn::queryeditor {

class TdmJoin;
class TdmTable;
class TQStatement;
class TQryObjectManager;

constexpr const char* kCreateNewJoin = "<Create a new join>";

class TDataModelPanel {
 public:
  explicit TDataModelPanel(TQryObjectManager* manager);
  ~TDataModelPanel();
  TDataModelPanel(const TDataModelPanel&) = delete;
  TDataModelPanel& operator=(const TDataModelPanel&) = delete;

  HWND Handle() const { return hwnd_; }
  void Create(HWND parent);
  HWND QueryHost = nullptr;
  std::string DataBase;  // kept for the form; setting it does nothing

  const std::vector<std::unique_ptr<TdmTable>>& tablelist() const { return tables_; }
  const std::vector<TdmJoin*>& joins() const { return joins_; }
  const std::vector<std::string>& TableNames() const { return tableNames_; }
  const std::vector<std::vector<std::string>>& TableFields() const { return tableFields_; }
  const std::vector<std::string>& FieldNames() const { return fieldNames_; }
  const JoinCaptionList& JoinCaptions() const { return captions_; }
  TdmJoin* SelectedJoin() const { return selected_; }

  // `point` in screen coordinates, advanced past the new window; (0,0) or
  // less places it automatically.
  TdmTable* AddTableWindow(const std::string& tableName, const std::string& databaseName, qstmt::QTable* table,
                           POINT& point, const std::string& alias, const std::string& driverName);
  void RemoveTableRequest(TdmTable* table);
  void RemoveTableWindow(TdmTable* table);
  void RemoveAllTables();
  void RebuildFieldNames();
  std::string MakeTableAlias(const std::string& tableName, const std::string& driverName, bool rename);
  POINT FindFreeCoords(const RECT& bounds);
  void ReadJoins(TQStatement& statement);
  bool CreateJoinFromDrop(TdmTable* first, TdmTable* second, const std::vector<std::string>& firstFields,
                          const std::vector<std::string>& secondFields);
  void AddJoinLine(TdmJoin* join);
  // Takes the line out of the panel's lists (the caller destroys it).
  void RemoveJoinLine(TdmJoin* join);
  void DeleteJoinRequest(TdmJoin* join);
  void SelectJoin(TdmJoin* join);
  TdmJoin* FindJoin(TdmTable* first, TdmTable* second) const;
  TdmJoin* JoinByStatementJoin(qstmt::QJoin* join) const;
  TdmTable* TableByInterface(qstmt::QTable* table) const;
  TdmTable* TableByLabel(const std::string& label) const;
  void ShowJoinAt(int index);
  void RebuildJoinCaptions();
  // Empties the caption list to "<Create a new join>" alone.
  void ResetJoinCaptions();
  // Updates the scroll ranges after windows came, went or moved.
  void Realign();
  // Scrolls the windows to `position` of bar SB_HORZ or SB_VERT.
  void ScrollTo(int bar, int position);
  int ScrollPosition(int bar) const { return scroll_[bar]; }

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  void GiveJoinGridCaptions();
  void OnScroll(int bar, WORD code, int track);

  TQryObjectManager* manager_;
  HWND hwnd_ = nullptr;
  std::vector<std::unique_ptr<TdmTable>> tables_;
  std::vector<TdmJoin*> joins_;
  std::vector<std::string> tableNames_;
  std::vector<std::vector<std::string>> tableFields_;
  std::vector<std::string> fieldNames_;
  JoinCaptionList captions_;
  TdmJoin* selected_ = nullptr;
  TRectList rects_;
  int scroll_[2] = {0, 0};  // horizontal, vertical
};

}  // namespace vorn::queryeditor
