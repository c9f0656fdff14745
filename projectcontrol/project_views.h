// The views of the project control as state its members and tests read: the
// folder tree (items keeping their entries, the catch-all folder, the bold
// main file, the selection and focus), the tab view (one "List View" tab for
// a folder, one tab per viewer for a file) and the list pane in its four
// modes with the details columns. The frame holds the tree pane's width.
// They run headless: no window of the host is made for them.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/os/user_types.h"
#include "projectcontrol/project_doc.h"

namespace vorn::project {

struct TreeItem {
  CProjectEntry* entry = nullptr;
  TreeItem* parent = nullptr;
  std::vector<std::unique_ptr<TreeItem>> children;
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
  TreeItem* GetRootItem() const;
  TreeItem* FindItem(const CProjectEntry* entry) const;
  // Every item in pre-order until `visit` answers false.
  void ForEachItem(const std::function<bool(TreeItem*)>& visit) const;
  const std::vector<std::unique_ptr<TreeItem>>& RootItems() const { return root_.children; }
  TreeItem* CatchAllFolder() const { return catchAll_; }
  bool hasFocus = true;
  int width = 240;

 private:
  CProjectDoc& doc_;
  TreeItem root_;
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
  std::vector<std::string> tabs;
  int current = -1;
  bool showsList = true;

 private:
  CProjectDoc& doc_;
};

// The inner frame: the splitter's two panes and the views under the tabs.
class CProjectFrameWnd {
 public:
  explicit CProjectFrameWnd(CProjectDoc& doc);
  ~CProjectFrameWnd();
  CProjectTreeView tree;
  CProjectTabView tabs;
  CProjectListView list;

 private:
  CProjectDoc& doc_;
};

}  // namespace vorn::project
