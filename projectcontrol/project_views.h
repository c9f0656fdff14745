// The views of the project control: the folder tree (items keeping their
// entries, the catch-all folder, the bold main file, the selection and
// focus), the tab view (one "List View" tab for a folder, one tab per viewer
// for a file) and the list pane in its four modes with the details columns.
// Each view keeps what it shows as state the control's members read; once
// the control is activated in a window of its host, the frame makes the
// real windows (project_windows.cpp: the splitter, "SysTreeView32",
// "SysTabControl32", "SysListView32", the container of the viewers) and
// every change of the state is shown in them, while what the user does in
// them (selection, tabs, rows, double clicks, drops and drags) comes back
// into the state.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/tree_view.h"
#include "host/os/user_types.h"
#include "projectcontrol/project_doc.h"

namespace vorn::project {

class CProjectFrameWnd;

struct TreeItem {
  CProjectEntry* entry = nullptr;
  TreeItem* parent = nullptr;
  std::vector<std::unique_ptr<TreeItem>> children;
  HTREEITEM handle = nullptr;  // in the tree window, once it exists
  bool bold = false;
  bool expanded = false;
  std::string sortKey;  // the text in upper case, for the sorted insertion
  std::string Text(const CProjectDoc& doc) const;
};

class CProjectTreeView {
 public:
  explicit CProjectTreeView(CProjectDoc& doc);
  void OnInitialUpdate();
  // Hints: 1 new entries, 2 first fill, 3 all files again.
  void InsertEntries(int hint);
  void BuildFolderTree();
  TreeItem* InsertEntry(CProjectEntry* entry, TreeItem* parent);
  void MarkMainFile(TreeItem* item, bool select);
  // Names dropped from outside: refused ones get message 203, present ones message 202.
  void DropFiles(const std::vector<std::string>& names);
  void DeleteAllItems();
  // A drag that starts on `item` and ends at a screen point: when the item is
  // a file and the window there accepts dropped files, it gets WM_DROPFILES
  // with the absolute names of the selected files (8-bit, the point in
  // screen coordinates). False when the cursor showed no drop.
  bool DragFilesOut(const TreeItem* item, POINT screenPoint);

  TreeItem* GetSelectedItem() const { return selected_; }
  // Selecting runs the selection change: the tabs, the pane, the focus.
  void SelectItem(TreeItem* item);
  // The tree window's news: the user selected or expanded an item.
  void OnSelectionChanged(TreeItem* item);
  void OnItemExpanded(TreeItem* item, bool expanded);
  // Makes the window's items for what the tree holds (the window is new).
  void ShowAllItems();
  TreeItem* GetRootItem() const;
  TreeItem* FindItem(const CProjectEntry* entry) const;
  // Every item in pre-order until `visit` answers false.
  void ForEachItem(const std::function<bool(TreeItem*)>& visit) const;
  const std::vector<std::unique_ptr<TreeItem>>& RootItems() const { return root_.children; }
  TreeItem* CatchAllFolder() const { return catchAll_; }
  bool hasFocus = true;
  int width = 240;
  HWND hwnd = nullptr;
  CProjectFrameWnd* frame = nullptr;

 private:
  TreeItem* Attach(std::unique_ptr<TreeItem> item, TreeItem* parent, size_t at);
  void ShowItem(TreeItem* item);
  void ShowState(TreeItem* item);
  CProjectDoc& doc_;
  TreeItem root_;
  bool selecting_ = false;
  TreeItem* selected_ = nullptr;
  TreeItem* catchAll_ = nullptr;
};

struct ListRow {
  TreeItem* item = nullptr;
  std::string text;
  int image = 0;
  std::string column1, column2;
  bool selected = false;
};

class CProjectListView {
 public:
  explicit CProjectListView(CProjectDoc& doc) : doc_(doc) {}
  void FillList(TreeItem* item);
  void UpdatePane(TreeItem* item);
  // The double click on a row: a folder's row selects that folder in the tree.
  void OnDoubleClick(size_t row);
  // Empties the list (its rows point into the tree).
  void ClearRows();
  // Selects exactly these rows.
  void SelectRows(const std::vector<size_t>& selected);
  HWND hwnd = nullptr;
  CProjectFrameWnd* frame = nullptr;
  std::vector<ListRow> rows;
  std::vector<std::string> columns;
  std::vector<int> columnWidths;
  int clientWidth = 300;
  int firstColumnWidth = 0;

 private:
  CProjectDoc& doc_;
};

class CProjectTabView {
 public:
  explicit CProjectTabView(CProjectDoc& doc) : doc_(doc) {}
  void UpdateTabs();
  void ShowPane();
  // The user chose tab `index`.
  void OnTabChange(int index);
  // Places the pane that shows in the tab window's display area.
  void PlacePane();
  std::vector<std::string> tabs;
  int current = -1;
  bool showsList = true;
  HWND hwnd = nullptr, container = nullptr;

 private:
  CProjectDoc& doc_;
};

// The inner frame: the splitter's two panes and the views under the tabs.
class CProjectFrameWnd {
 public:
  explicit CProjectFrameWnd(CProjectDoc& doc);
  ~CProjectFrameWnd();
  // Makes the frame window as a child of `parent` at `place` with the
  // splitter and the views' windows, and shows what the views hold; false
  // (nothing made) when a window cannot be made.
  bool Create(HWND parent, const RECT& place);
  void DestroyWindows();
  // The frame window is going: every window of the views goes with it.
  void OnWindowsDestroyed();
  // The splitter's first column follows the tree's width.
  void LayOut();
  CProjectTreeView tree;
  CProjectTabView tabs;
  CProjectListView list;
  HWND hwnd = nullptr, splitter = nullptr;
  // Folder and file pictures: 16 and 32 pixels, one image per image index.
  HIMAGELIST smallImages = nullptr, largeImages = nullptr;
  // Adds the pictures up to image index `image`, of the file kind of `extension`.
  void EnsureImage(int image, std::string_view extension);

 private:
  CProjectDoc& doc_;
};

}  // namespace vorn::project
