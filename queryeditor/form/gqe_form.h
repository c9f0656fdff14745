// The query editor's only window: the object manager with the data-model
// panel above, a splitter, and the page control with the six criteria
// pages below (Criteria, Selection, Grouping, Group Criteria, Sorting,
// Joins), each holding its grid or panel; a tool bar with the table and
// database boxes (hidden inside a host). A host embeds it through
// `QueryOpen` and drives it by the messages GQM_LOADSQL and GQM_GETSQL;
// the form tells the host of changes through the object manager.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/user_types.h"
#include "queryeditor/grids/join_grid.h"
#include "queryeditor/grids/nested_grid.h"
#include "queryeditor/grids/order_panels.h"
#include "queryeditor/grids/select_grid.h"
#include "queryeditor/object_manager.h"
#include "queryeditor/query_messages.h"

namespace vorn::queryeditor {

// The pages in their order on the page control.
enum FormPage { kPageWhere, kPageSelect, kPageGroupBy, kPageHaving, kPageOrderBy, kPageJoins, kPageCount };

// The form's child windows by control id.
constexpr WORD kIdPages = 200, kIdSplitter = 201, kIdToolBar = 202, kIdTableBox = 203, kIdDatabaseBox = 204,
               kIdWhereBlockOp = 210, kIdHavingBlockOp = 211, kIdRemoveDuplicates = 212, kIdJoinCombo = 213,
               kIdLeftOuter = 214, kIdRightOuter = 215, kIdJoinOptions = 216, kIdPanel4 = 217, kIdPanel3 = 218,
               kIdSheetBase = 220;

constexpr const char* kLocalDirectory = "<Local Directory>";
constexpr int kPagesHeight = 265, kSplitterHeight = 7;

class TfrmGQE {
 public:
  // Builds the form and its components as a child of `parent` (a top-level
  // window of its own when there is none). The form belongs to its window
  // and goes with it (WM_CLOSE, or the host destroying its parent).
  static TfrmGQE* Create(HWND parent);
  ~TfrmGQE();
  TfrmGQE(const TfrmGQE&) = delete;
  TfrmGQE& operator=(const TfrmGQE&) = delete;

  HWND Handle() const { return hwnd_; }
  HWND HostWindow() const { return host_; }
  void SetHostWindow(HWND host);
  TQryObjectManager* Manager() const { return manager_.get(); }
  TSelectGrid* SelectGrid() const { return select_.get(); }
  TWhereGrid* WhereGrid() const { return where_.get(); }
  THavingGrid* HavingGrid() const { return having_.get(); }
  TJoinGrid* JoinGrid() const { return join_.get(); }
  TGroupByPanel* GroupByPanel() const { return groupBy_.get(); }
  TOrderByPanel* OrderByPanel() const { return orderBy_.get(); }
  // A component window by id (the boxes, the check boxes, the page control).
  HWND Item(WORD id) const;
  HWND Sheet(FormPage page) const { return sheets_[page]; }
  bool PagesVisible() const;
  int ActivePage() const;

  // The host's requests.
  LRESULT LoadSql(WPARAM code, const GqmSourceRecord* record);
  LRESULT GetSql(WPARAM code, char* buffer);
  TDatabase* BindHostDatabase(const GqmSourceRecord& record);
  // Opens the table once to prove it opens (its error propagates and the
  // query is unchanged), then adds it to the query.
  void DoInsertTable(TDatabase* database, const std::string& databaseName, const std::string& tableName);

  // The commands of the menu and the tool bar.
  void NewQuery();
  void Cut() { SendToFocus(WM_CUT); }
  void Copy() { SendToFocus(WM_COPY); }
  void Paste() { SendToFocus(WM_PASTE); }
  void RunQuery();
  void ShowSql();
  // The key handler that sees every key of the form before its control.
  void FormKeyDown(WPARAM key);
  // The page control's page became `page`.
  void PageChanged(int page);
  void ChoosePage(int page);

  // The table and database boxes.
  void BoxEnter(HWND box);
  void BoxExit(HWND box);
  void BoxClick(HWND box);
  // Answers whether the key was consumed.
  bool BoxKeyDown(HWND box, WPARAM key);
  bool BoxKeyPress(HWND box, char16_t key);
  const std::string& TypeAheadText() const { return typeAhead_; }

  // Closes the form: the manager, grids and panels go, then the window.
  void Close();

  static LRESULT WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  explicit TfrmGQE(HWND parent);
  void ReleaseComponents();
  void BuildCriteriaPages();
  void ApplyFormFont();
  void FillDatabaseBox();
  void Layout();
  void LayoutSheet(FormPage page);
  void JoinOptionsResize();
  void SyncBlockOpBox(bool having);
  void SyncJoinCombo();
  void SendToFocus(UINT message);
  void ShowPages(bool visible);
  void SplitterDrag(int y);
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(WORD id, WORD code, HWND control);
  static LRESULT SheetProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT SplitterProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT BoxEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT KeyPreviewHook(int code, WPARAM wParam, LPARAM lParam);

  struct PageControl;
  struct CheckBox;

  HWND hwnd_ = nullptr, host_ = nullptr;
  HWND sheets_[kPageCount] = {};
  std::unique_ptr<TQryObjectManager> manager_;
  std::unique_ptr<TSelectGrid> select_;
  std::unique_ptr<TWhereGrid> where_;
  std::unique_ptr<THavingGrid> having_;
  std::unique_ptr<TJoinGrid> join_;
  std::unique_ptr<TGroupByPanel> groupBy_;
  std::unique_ptr<TOrderByPanel> orderBy_;
  std::unique_ptr<PageControl> pages_;
  std::unique_ptr<CheckBox> distinct_, leftOuter_, rightOuter_;
  std::vector<std::unique_ptr<TDatabase>> ownDatabases_;
  std::string entryText_, typeAhead_;
  bool typeAheadUsed_ = false;
  char16_t pendingLead_ = 0;
  int pagesHeight_ = kPagesHeight;
  bool closing_ = false;
  bool syncing_ = false;
  WNDPROC editProc_ = nullptr;
  HHOOK hook_ = nullptr;
  HIMAGELIST toolImages_ = nullptr;
  HFONT font_ = nullptr;
};

// The folder chooser of the database box's "<Local Directory>": answers
// false when the user cancels. A host that has no chooser leaves it unset
// and the choice is reported as not available.
using FolderChooser = std::function<bool(HWND owner, std::string& folder)>;
void SetQueryFolderChooser(FolderChooser chooser);

}  // namespace vorn::queryeditor
