// The query object manager: the invisible window that owns the editor's
// one statement, the select list's projectors, the databases the query
// uses and the data-model panel. Every editing control reports a user
// action as one of the manager's messages; the manager applies it to the
// statement, keeps its lists and the other views in step and tells the host
// window that the query changed. It never writes SQL itself: the statement
// turns its model into text.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/os/user_types.h"
#include "queryeditor/dm_panel.h"
#include "queryeditor/query_messages.h"
#include "queryeditor/query_services.h"
#include "queryeditor/query_statement.h"
#include "queryeditor/query_views.h"

namespace vorn::queryeditor {

class TProjector;

class TQryObjectManager {
 public:
  // Creates the statement and the lists, and the manager's window as a
  // child filling `owner` with the data-model panel inside it.
  explicit TQryObjectManager(HWND owner);
  ~TQryObjectManager();
  TQryObjectManager(const TQryObjectManager&) = delete;
  TQryObjectManager& operator=(const TQryObjectManager&) = delete;

  HWND Handle() const { return hwnd_; }
  // The window that hears GQM_MODIFIED and GQM_REGISTEREDIT; none at first.
  HWND HostWindow() const { return host_; }
  void SetHostWindow(HWND host) { host_ = host; }
  TDataModelPanel& Panel() { return *panel_; }

  // The views the form hands over.
  ISelectGridView* ProjectionGrid = nullptr;
  ICriteriaGridView* WhereGrid = nullptr;
  ICriteriaGridView* HavingGrid = nullptr;
  IJoinGridView* JoinGrid = nullptr;
  IListPanelView* GroupByPanel = nullptr;
  IListPanelView* OrderByPanel = nullptr;
  IPageControlView* notebook = nullptr;
  ICheckBoxView* DistinctCheckBox = nullptr;
  void SetLeftOuter(ICheckBoxView* box);
  void SetRightOuter(ICheckBoxView* box);
  ICheckBoxView* LeftOuter() const { return leftOuter_; }
  ICheckBoxView* RightOuter() const { return rightOuter_; }
  QueryPage CurPage = QueryPage::qpWhere;

  TQStatement& Statement() { return *statement_; }
  int NProjectors() const { return static_cast<int>(projectors_.size()); }
  const std::vector<std::string>& TableNames() const { return panel_->TableNames(); }
  const std::vector<std::string>& FieldNames() const { return panel_->FieldNames(); }
  bool Distinct() { return statement_->GetDistinct(); }
  void SetDistinct(bool on);
  TDatabase* QueryDatabase() const { return statement_->Database(); }
  const std::vector<TDatabase*>& DBList() const { return dbList_; }
  // The form binds its host's databases into the list and empties it when
  // a new database is chosen for an empty query.
  void AppendDatabase(TDatabase* database) { AddDatabase(database); }
  void ClearDBList() { dbList_.clear(); }
  const std::string& LastGoodSQL() const { return lastGoodSQL_; }
  const std::string& LastKnownSQL() const { return lastKnownSQL_; }
  bool Modified() const { return modified_; }
  const std::string& FileName() const { return fileName_; }

  void ResetQuery();
  // `source` is an engine alias or a folder.
  TdmTable* AddTable(TDatabase* database, const std::string& source, const std::string& tableName);
  bool LoadSQL(TDatabase* database, const std::string& sql);
  void QueryToGUI();
  void PurgeGUI();
  void GetSQL(std::string& databaseName, std::string& sql);
  void AcceptSQL();
  void RunQuery();
  void QueryChanged();
  void ShowSQLError(const std::string& message);
  void OpenQueryFile(bool replace);
  bool SaveQuery();
  bool SaveQueryAs();
  void SetWhereBlockOp(const std::string& text);
  void SetHavingBlockOp(const std::string& text);
  TProjector* ProjectorAt(int row) const;
  void MoveProjector(int from, int to);
  void RefreshGroupByPanel();
  void RefreshOrderByPanel();
  void ShowJoin(TdmJoin* join);
  void ShowJoinInGrid(TdmJoin* join);
  void SetPage(int index);
  void RefreshAll();
  TDatabase* DatabaseByName(const std::string& name);
  std::string DatabaseForDriverMask(uint32_t mask) const;
  const std::vector<std::string>* TableFieldList(const std::string& label) const;
  void LeftOuterClick() { ToggleOuter(true); }
  void RightOuterClick() { ToggleOuter(false); }

  // The message handling (also the window's procedure).
  LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  struct Row;
  static const Row kMessageTable[];

  void OnChanged(WPARAM, LPARAM, LRESULT&);
  void OnProjectField(WPARAM, LPARAM, LRESULT&);
  void OnUnprojectField(WPARAM, LPARAM, LRESULT&);
  void OnRemoveTable(WPARAM, LPARAM, LRESULT&);
  void OnAddJoin(WPARAM, LPARAM, LRESULT&);
  void OnDeleteJoin(WPARAM, LPARAM, LRESULT&);
  void OnSelectRow(WPARAM, LPARAM, LRESULT&);
  void OnWhereRow(WPARAM, LPARAM, LRESULT&);
  void OnHavingRow(WPARAM, LPARAM, LRESULT&);
  void OnJoinRow(WPARAM, LPARAM, LRESULT&);
  void OnGroupByAdd(WPARAM, LPARAM, LRESULT&);
  void OnGroupByRemove(WPARAM, LPARAM, LRESULT&);
  void OnOrderByAdd(WPARAM, LPARAM, LRESULT&);
  void OnOrderByRemove(WPARAM, LPARAM, LRESULT&);
  void OnGroupByAddList(WPARAM, LPARAM, LRESULT&);
  void OnGroupByRemoveList(WPARAM, LPARAM, LRESULT&);
  void OnOrderByAddList(WPARAM, LPARAM, LRESULT&);
  void OnOrderByRemoveList(WPARAM, LPARAM, LRESULT&);
  void OnSetSQL(WPARAM, LPARAM, LRESULT&);
  void OnRunQuery(WPARAM, LPARAM, LRESULT&);
  void OnOrderDesc(WPARAM, LPARAM, LRESULT&);
  void OnOrderAsc(WPARAM, LPARAM, LRESULT&);
  void OnOrderUp(WPARAM, LPARAM, LRESULT&);
  void OnOrderDown(WPARAM, LPARAM, LRESULT&);
  void OnRenameAlias(WPARAM, LPARAM, LRESULT&);

  void ToggleOuter(bool left);
  void GroupListDone();
  void OrderListDone();
  void DeleteJoin(TdmJoin* join);
  void SetCriteriaRow(ICriteriaGridView* grid, const TGridRowInfo& info, bool having);
  void TieToWindow(TProjector* projector);
  void ShowPageControl();
  void NewStatement();
  void FreeProjectors();
  void AddDatabase(TDatabase* database);
  std::unique_ptr<TProjector> TakeProjector(size_t index);

  HWND hwnd_ = nullptr, owner_ = nullptr, host_ = nullptr;
  std::unique_ptr<TQStatement> statement_;
  std::vector<std::unique_ptr<TProjector>> projectors_;
  std::vector<TDatabase*> dbList_;
  std::vector<std::unique_ptr<TDatabase>> ownDatabases_;
  std::unique_ptr<TDataModelPanel> panel_;
  ICheckBoxView* leftOuter_ = nullptr;
  ICheckBoxView* rightOuter_ = nullptr;
  std::string fileName_, lastKnownSQL_, lastGoodSQL_;
  bool modified_ = false;
};

}  // namespace vorn::queryeditor
