// The tree, tab and list views of the project control (project_views.h).
#include "projectcontrol/project_views.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "host/os/drag_drop.h"
#include "host/os/global_memory.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/window_tree.h"
#include "projectcontrol/project_paths.h"
#include "projectcontrol/project_strings.h"
#include "projectcontrol/project_text.h"

namespace vorn::project {

namespace {

// Characters no file name may hold (":" only as a drive's second character).
bool IsRefusedDropName(std::string_view name) {
  // A leading dot refuses relative forms such as "..\a.c" as well as names like ".cfg".
  if (name.empty() || name[0] == '.') return true;
  if (name[0] == ':') {
    const size_t last = name.rfind(':');
    if (last >= 2) return true;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    // Where char is signed, a byte of 0x80 or more would be negative without this cast and be
    // refused as a control character, and with it names holding accented letters.
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') return true;
    // "C:\a.c" has its colon at index 1 and passes; "ab:c" has it at 2 and is refused.
    if (c == ':' && i != 1) return true;
  }
  return false;
}

std::string Narrow(unsigned id) { return ToNarrow(ProjectString(id)); }

}  // namespace

std::string TreeItem::Text(const CProjectDoc& doc) const {
  return entry->IsFile() ? doc.TitleName(*entry) : entry->GetName();
}

// ---- tree ----

CProjectTreeView::CProjectTreeView(CProjectDoc& doc) : doc_(doc) {}

void CProjectTreeView::DeleteAllItems() {
  if (hwnd) {
    // The window's news of its selection going is no choice of the user's.
    selecting_ = true;
    SendMessageW(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    selecting_ = false;
  }
  // The window's items carry raw pointers to these tree items, so the window is emptied before the
  // tree items are destroyed. The two pointers below refer into the same tree and are cleared with
  // it.
  root_.children.clear();
  selected_ = nullptr;
  catchAll_ = nullptr;
}

// Puts the item among the parent's children at `at` and into the window.
TreeItem* CProjectTreeView::Attach(std::unique_ptr<TreeItem> item, TreeItem* parent, size_t at) {
  item->parent = parent;
  // The raw pointer is taken before the move, which leaves item empty. The children vector owns
  // the tree item from then on, and the pointer stays valid when the vector grows.
  TreeItem* made = item.get();
  parent->children.insert(parent->children.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  ShowItem(made);
  return made;
}

// The window's item of a tree item: its text, its pictures (a folder's
// closed or open folder, a file's own image), the tree item as its data.
void CProjectTreeView::ShowItem(TreeItem* item) {
  if (!hwnd) return;
  TreeItem* parent = item->parent;
  const auto& siblings = parent->children;
  // Finds the item's place among its siblings, as the window wants the handle of the one before
  // it. The parent and the earlier siblings must therefore be in the window already.
  size_t at = 0;
  while (at < siblings.size() && siblings[at].get() != item) ++at;
  const std::u16string text = ToWide(item->Text(doc_));
  TVINSERTSTRUCTW insert{};
  insert.hParent = parent == &root_ ? TVI_ROOT : parent->handle;
  insert.hInsertAfter = at == 0 ? TVI_FIRST : siblings[at - 1]->handle;
  insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM | TVIF_STATE;
  insert.item.pszText = const_cast<char16_t*>(text.c_str());
  const CProjectEntry& entry = *item->entry;
  if (entry.IsFile()) {
    if (frame) frame->EnsureImage(entry.GetImage(), entry.GetExtension());
    insert.item.iImage = insert.item.iSelectedImage = entry.GetImage();
  } else {
    insert.item.iImage = item->expanded ? 1 : 0;
    insert.item.iSelectedImage = 1;
  }
  insert.item.state = (item->bold ? TVIS_BOLD : 0) | (item->expanded ? TVIS_EXPANDED : 0);
  insert.item.stateMask = TVIS_BOLD | TVIS_EXPANDED;
  insert.item.lParam = reinterpret_cast<LPARAM>(item);
  item->handle = reinterpret_cast<HTREEITEM>(SendMessageW(hwnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
  // Shows the subtree after the item has its handle, which the children need as their parent.
  // Front to back order gives each child the handle of its predecessor.
  for (const auto& child : item->children) ShowItem(child.get());
}

// The bold mark and the expansion of an item the window has.
void CProjectTreeView::ShowState(TreeItem* item) {
  if (!hwnd || !item->handle) return;
  TVITEMW change{};
  change.mask = TVIF_HANDLE | TVIF_STATE | TVIF_IMAGE;
  change.hItem = item->handle;
  change.state = item->bold ? TVIS_BOLD : 0;
  change.stateMask = TVIS_BOLD;
  // A file keeps its own image; a folder gets 1 when open and 0 when closed, the same pair
  // ShowItem uses.
  change.iImage = item->entry->IsFile() ? item->entry->GetImage() : item->expanded ? 1 : 0;
  SendMessageW(hwnd, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change));
  SendMessageW(hwnd, TVM_EXPAND, item->expanded ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item->handle));
}

void CProjectTreeView::ShowAllItems() {
  if (!hwnd) return;
  SendMessageW(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
  for (const auto& top : root_.children) ShowItem(top.get());
  // Filling the window gave each tree item a new handle, so the caret is set again from selected_.
  // The flag keeps OnSelectionChanged from treating this as a new selection.
  if (selected_ && selected_->handle) {
    selecting_ = true;
    SendMessageW(hwnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(selected_->handle));
    selecting_ = false;
  }
}

void CProjectTreeView::OnItemExpanded(TreeItem* item, bool expanded) {
  // Equal states return early, so if the window reports the expansion that ShowState sends, it
  // ends here instead of going round again.
  if (!item || item->expanded == expanded) return;
  item->expanded = expanded;
  ShowState(item);
}

TreeItem* CProjectTreeView::GetRootItem() const {
  return root_.children.empty() ? nullptr : root_.children.front().get();
}

void CProjectTreeView::OnInitialUpdate() {
  // Folders must be in the tree before InsertEntries looks for the folder of each file's
  // extension. The main, icon and bitmap files are set from their pending names after both steps.
  BuildFolderTree();
  InsertEntries(2);
  doc_.SetMainFile(doc_.pendingMain, NameForm::Relative);
  doc_.pendingMain.clear();
  doc_.SetIconFile(doc_.pendingIcon, NameForm::Relative);
  doc_.SetBitmapFile(doc_.pendingBitmap, NameForm::Relative);
  if (doc_.mostRecentFile.empty()) SelectItem(selected_);
}

void CProjectTreeView::BuildFolderTree() {
  catchAll_ = nullptr;
  TreeItem* lastTop = nullptr;
  TreeItem* lastLevel1 = nullptr;
  for (const auto& entry : doc_.Entries()) {
    if (entry->IsFile()) continue;
    TreeItem* parent = &root_;
    // The level alone gives the parent: 0 goes to the top, 1 under the last top folder, anything
    // deeper under the last level 1 folder. Levels 0, 1, 2, 1 make A, B under A, C under B and D
    // under A. A folder with no such predecessor moves up as far as needed.
    if (entry->GetLevel() == 1) {
      if (lastTop) parent = lastTop;
    } else if (entry->GetLevel() != 0) {
      parent = lastLevel1 ? lastLevel1 : lastTop ? lastTop : &root_;
    }
    auto item = std::make_unique<TreeItem>();
    item->entry = entry.get();
    item->expanded = entry->IsExpanded();
    item->sortKey = UpperText(entry->GetName());
    // Folders keep the order of the document's entries, as each is appended; only InsertEntry
    // places by text.
    TreeItem* made = Attach(std::move(item), parent, parent->children.size());
    if (entry->GetLevel() == 0) lastTop = made;
    if (entry->GetLevel() == 1) lastLevel1 = made;
    // The first folder whose first extension is "*" takes the files that no other folder claims.
    if (!catchAll_ && !entry->GetExtensions().empty() && entry->GetExtensions()[0] == "*") catchAll_ = made;
    // InsertEntries takes up pending entries, so a folder left pending would be added a second
    // time.
    entry->SetPending(false);
  }
}

TreeItem* CProjectTreeView::InsertEntry(CProjectEntry* entry, TreeItem* parent) {
  auto item = std::make_unique<TreeItem>();
  item->entry = entry;
  item->parent = parent;
  item->expanded = entry->IsExpanded();
  // The key is made in upper case so that case does not affect the order.
  item->sortKey = UpperText(item->Text(doc_));
  const auto& siblings = parent->children;
  // Before the first sibling whose text sorts after it.
  const auto at =
      std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s->sortKey > item->sortKey; });
  // With siblings "A.C" and "C.C" a new "b.c" goes to index 1. Only a greater key stops the
  // search, so an equal one stays in front of the new item, and with no greater key the item goes
  // to the end.
  return Attach(std::move(item), parent, static_cast<size_t>(at - siblings.begin()));
}

void CProjectTreeView::ForEachItem(const std::function<bool(TreeItem*)>& visit) const {
  std::vector<TreeItem*> stack;
  // The children go on the stack in reverse so that the first is taken off first. For A with
  // children B and C, followed by D, the visits run A, B, C, D. A visit that returns false ends
  // the whole walk.
  for (auto it = root_.children.rbegin(); it != root_.children.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    TreeItem* item = stack.back();
    stack.pop_back();
    if (!visit(item)) return;
    for (auto it = item->children.rbegin(); it != item->children.rend(); ++it) stack.push_back(it->get());
  }
}

void CProjectTreeView::InsertEntries(int hint) {
  if (hint < 1 || hint > 3) return;
  TreeItem* toSelect = nullptr;
  TreeItem* recent = nullptr;
  // The folder of each extension: the first item in pre-order listing it.
  // Only folders list extensions, and no folder comes or goes meanwhile.
  std::unordered_map<std::string, TreeItem*> folderOf;
  ForEachItem([&](TreeItem* item) {
    // emplace leaves an existing key alone, so a folder met later can't take over an extension.
    for (const std::string& listed : item->entry->GetExtensions()) folderOf.emplace(UpperText(listed), item);
    return true;
  });
  for (const auto& entry : doc_.Entries()) {
    // Hints 1 and 2 insert pending entries only; hint 3 inserts every file again, pending or not.
    if (!entry->IsPending() && !(hint == 3 && entry->IsFile())) continue;
    const std::string extension = entry->GetExtension();
    TreeItem* target = nullptr;
    if (!extension.empty()) {
      const auto found = folderOf.find(UpperText(extension));
      if (found != folderOf.end()) target = found->second;
    }
    // Without a matching folder the file goes to the catch-all folder, or to the top level when
    // there is none.
    if (!target) target = catchAll_ ? catchAll_ : &root_;
    TreeItem* made = InsertEntry(entry.get(), target);
    // A folder that receives an entry is opened, so that the new item can be seen.
    if (target != &root_ && !target->expanded) {
      target->expanded = true;
      ShowState(target);
    }
    entry->SetPending(false);
    if (!toSelect) toSelect = made;
    if (hint == 2 && !recent && SameText(entry->GetName(), doc_.mostRecentFile)) recent = made;
  }
  // Hint 2 prefers the most recent file over the first one inserted. Hint 3, or hint 2 with no
  // recent file, selects the first top item instead, even if nothing was inserted.
  if (recent) toSelect = recent;
  if (hint == 3 || (hint == 2 && doc_.mostRecentFile.empty())) toSelect = GetRootItem();
  if (toSelect) SelectItem(toSelect);
  if ((hint == 1 && doc_.mainFile) || hint == 3) MarkMainFile(GetRootItem(), false);
}

void CProjectTreeView::MarkMainFile(TreeItem* item, bool select) {
  if (!item) return;
  const bool bold = item->entry == doc_.mainFile;
  // The window is updated only for items whose mark changes: the old main file loses it and the
  // new one gains it in the same walk.
  if (bold != item->bold) {
    item->bold = bold;
    ShowState(item);
  }
  if (item->bold && select) SelectItem(item);
  for (const auto& child : item->children) MarkMainFile(child.get(), select);
}

TreeItem* CProjectTreeView::FindItem(const CProjectEntry* entry) const {
  TreeItem* found = nullptr;
  ForEachItem([&](TreeItem* item) {
    if (item->entry == entry) found = item;
    // Returning false once the item is found stops the walk.
    return !found;
  });
  return found;
}

void CProjectTreeView::SelectItem(TreeItem* item) {
  if (hwnd && item && item->handle) {
    // The flag makes OnSelectionChanged ignore the window's own notice of this change. The direct
    // call below then runs it once, with or without a window and also for a null item.
    selecting_ = true;
    SendMessageW(hwnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item->handle));
    selecting_ = false;
  }
  OnSelectionChanged(item);
}

void CProjectTreeView::OnSelectionChanged(TreeItem* item) {
  if (selecting_) return;
  // The selection is stored before the tab view is called, because UpdateTabs and ShowPane both
  // read it back through the document.
  selected_ = item;
  if (doc_.tabView) {
    // The tabs come first: UpdateTabs sets the current index for the new item, and ShowPane stores
    // that index as the choice for its extension. In reverse order the previous item's tab would
    // be stored for the new file.
    doc_.tabView->UpdateTabs();
    doc_.tabView->ShowPane();
  }
  // GetSelectedEntries relies on this flag to answer from the tree and not from the list.
  hasFocus = true;
  if (hwnd) SetFocus(hwnd);
}

void CProjectTreeView::DropFiles(const std::vector<std::string>& names) {
  std::vector<std::string> existing;
  bool added = false;
  for (const std::string& name : names) {
    // Blanks are trimmed for the test only; AddFile gets the name as it was dropped. A refused
    // name shows its message and the loop goes on with the next.
    if (IsRefusedDropName(TrimBlanks(name))) {
      const std::u16string text = ProjectString(kStringOnlyFileNames);
      MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK);
      continue;
    }
    // AddFile stands left of the "or" so that it runs for every name, even after one was added.
    added = doc_.AddFile(name, false, false, existing) || added;
  }
  // Names gathered in existing over the whole loop are reported together, not one by one.
  doc_.ReportExistingFiles(existing);
  if (added) InsertEntries(1);
}

// Dragging files out. The block the receiver frees:
//   offset  size  meaning
//   0       4     offset of the name list (20)
//   4       8     the drop point, screen coordinates
//   12      4     non-client flag (0)
//   16      4     wide names flag (0: names in the code page)
//   20      ...   each name and a 0 byte, then one more 0 byte
bool CProjectTreeView::DragFilesOut(const TreeItem* item, POINT screenPoint) {
  if (!item || !item->entry->IsFile()) return false;
  HWND target = WindowFromPoint(screenPoint);
  // False means that the window does not take dropped files. Past this point the answer is true,
  // even if no block could be sent.
  if (!target || !(GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) return false;
  std::string names;
  for (const CProjectEntry* file : doc_.GetSelectedFiles()) names += doc_.AbsoluteName(*file) + '\0';
  if (names.empty()) return true;
  names += '\0';
  constexpr UINT kShareable = 0x2000;
  // Zeroed memory supplies both flags at offsets 12 and 16, which are not written below. One name
  // of 6 characters takes 6 bytes and two zeros, so the block has 28 bytes.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | kShareable, 20 + names.size());
  if (!block) return true;
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  const auto put32 = [&](size_t at, uint32_t v) {
    // Writes the lowest byte first: 300, which is 0x12C, becomes 2C 01 00 00. A negative
    // coordinate keeps its two's complement bits through the cast.
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
  };
  put32(0, 20);
  put32(4, static_cast<uint32_t>(screenPoint.x));
  put32(8, static_cast<uint32_t>(screenPoint.y));
  std::memcpy(bytes + 20, names.data(), names.size());
  // The block is unlocked before the message is sent, since the receiver takes it over.
  GlobalUnlock(block);
  SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  return true;
}

// ---- list ----

void CProjectListView::UpdatePane(TreeItem* item) {
  // For a selected folder this hides the viewer still showing, before the list is filled.
  doc_.RefreshViewer(hwnd);
  FillList(item);
}

namespace {

constexpr DWORD kListTypeStyles[] = {LVS_ICON, LVS_SMALLICON, LVS_LIST, LVS_REPORT};  // by list view type

void SetListColumns(HWND list, const std::vector<std::string>& columns, const std::vector<int>& widths) {
  // Deletes from the highest index down, because deleting a column renumbers those after it.
  for (int c = 2; c >= 0; --c) SendMessageW(list, LVM_DELETECOLUMN, static_cast<WPARAM>(c), 0);
  for (size_t c = 0; c < columns.size(); ++c) {
    const std::u16string text = ToWide(columns[c]);
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = LVCFMT_LEFT;
    column.cx = c < widths.size() ? widths[c] : 100;
    column.pszText = const_cast<char16_t*>(text.c_str());
    // The subitem number equals the column index, which is what SetListText uses to address a
    // cell.
    column.iSubItem = static_cast<int>(c);
    SendMessageW(list, LVM_INSERTCOLUMNW, c, reinterpret_cast<LPARAM>(&column));
  }
}

void SetListText(HWND list, int row, int column, const std::string& narrow) {
  const std::u16string text = ToWide(narrow);
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = const_cast<char16_t*>(text.c_str());
  SendMessageW(list, LVM_SETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

void CProjectListView::ClearRows() {
  rows.clear();
  if (hwnd) SendMessageW(hwnd, LVM_DELETEALLITEMS, 0, 0);
}

void CProjectListView::SelectRows(const std::vector<size_t>& selected) {
  for (ListRow& row : rows) row.selected = false;
  // Indexes past the last row are ignored, so a selection from a longer list does no harm.
  for (size_t i : selected)
    if (i < rows.size()) rows[i].selected = true;
  if (!hwnd) return;
  for (size_t i = 0; i < rows.size(); ++i) {
    LVITEMW state{};
    state.stateMask = LVIS_SELECTED;
    state.state = rows[i].selected ? LVIS_SELECTED : 0;
    SendMessageW(hwnd, LVM_SETITEMSTATE, i, reinterpret_cast<LPARAM>(&state));
  }
}

void CProjectListView::FillList(TreeItem* item) {
  ClearRows();
  if (!item) return;
  // The first child alone decides which set of headings is used; an empty folder gets those for
  // files.
  const bool folders = !item->children.empty() && !item->children.front()->entry->IsFile();
  const bool details = doc_.listViewType == 3;
  if (hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    // Without a window the last known width stays in use.
    clientWidth = client.right - client.left;
    // The widths the user left, while the list has its three columns.
    if (details && columns.size() == 3)
      for (int c = 0; c < 3; ++c)
        columnWidths[static_cast<size_t>(c)] = static_cast<int>(SendMessageW(hwnd, LVM_GETCOLUMNWIDTH, c, 0));
    const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
    SetWindowLongPtrW(hwnd, GWL_STYLE,
                      (style & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) |
                          kListTypeStyles[std::clamp(doc_.listViewType, 0, 3)]);
  }
  // The widths are assigned only once, a third of the client area each, so 300 pixels give 100,
  // 100 and 100. Later fills keep what is there.
  if (details && columnWidths.size() != 3) columnWidths.assign(3, clientWidth / 3);
  columns.clear();
  if (details) {
    if (folders)
      columns = {Narrow(kStringFolderName), Narrow(kStringFolderExtensions), Narrow(kStringFolderType)};
    else
      columns = {Narrow(kStringFileName), Narrow(kStringExcludeFromBuild), Narrow(kStringIncludeInTarget)};
  }
  // Outside the report type the column list is empty, so this call just removes the old columns.
  if (hwnd) SetListColumns(hwnd, columns, columnWidths);
  size_t widest = 0;
  int widestPixels = 0;
  for (const auto& child : item->children) {
    ListRow row;
    row.item = child.get();
    row.text = child->Text(doc_);
    const CProjectEntry& entry = *child->entry;
    row.image = entry.IsFile() ? entry.GetImage() : 0;
    widest = std::max(widest, row.text.size());
    if (details) {
      if (entry.IsFile()) {
        // Exclusion is tested first, so an excluded file shows True whatever CanExcludeFromBuild
        // says; "not applicable" is left for files that are neither excluded nor excludable.
        row.column1 = Narrow(entry.IsExcluded()                 ? kStringTrue
                             : doc_.CanExcludeFromBuild(entry) ? kStringFalse
                                                               : kStringNotApplicable);
        row.column2 = Narrow(entry.IsIncluded() ? kStringTrue : kStringFalse);
      } else {
        row.column1 = entry.GetExtensionText(false);
        row.column2 = Narrow(entry.IsCustom() ? kStringCustom : kStringStandard);
      }
    }
    if (hwnd) {
      if (entry.IsFile() && frame) frame->EnsureImage(row.image, entry.GetExtension());
      const std::u16string text = ToWide(row.text);
      LVITEMW insert{};
      insert.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
      // The row is added to rows further down, so the current size is its index in both places.
      insert.iItem = static_cast<int>(rows.size());
      insert.pszText = const_cast<char16_t*>(text.c_str());
      insert.iImage = row.image;
      insert.lParam = reinterpret_cast<LPARAM>(row.item);
      // The cells below use the index the window returns for the new item.
      const int at = static_cast<int>(SendMessageW(hwnd, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
      if (details) {
        SetListText(hwnd, at, 1, row.column1);
        SetListText(hwnd, at, 2, row.column2);
      }
      widestPixels = std::max(
          widestPixels, static_cast<int>(SendMessageW(hwnd, LVM_GETSTRINGWIDTHW, 0, reinterpret_cast<LPARAM>(text.c_str()))));
    }
    rows.push_back(std::move(row));
  }
  // The first column fits the widest text and 23 pixels more (without a
  // window, an average of 6 pixels a character).
  if (!details && doc_.listViewType != 0)
    firstColumnWidth = (hwnd ? widestPixels : static_cast<int>(widest) * 6) + 23;
  if (!hwnd || details) return;
  if (doc_.listViewType == 0) {
    SendMessageW(hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(-1), 0xFFFF);
  } else {
    SendMessageW(hwnd, LVM_SETCOLUMNWIDTH, 0, firstColumnWidth);
    SendMessageW(hwnd, LVM_ARRANGE, 0, 0);
  }
}

void CProjectListView::OnDoubleClick(size_t row) {
  // Files and rows out of range do nothing; only a folder can be opened this way.
  if (row >= rows.size() || rows[row].item->entry->IsFile() || !doc_.treeView) return;
  // Selecting a folder in the tree refills this list and clears rows during the call. That is
  // harmless because the tree item's pointer is passed by value and the tree owns the item.
  doc_.treeView->SelectItem(rows[row].item);
}

// ---- tabs ----

void CProjectTabView::UpdateTabs() {
  const TreeItem* item = doc_.treeView ? doc_.treeView->GetSelectedItem() : nullptr;
  if (!item) return;
  std::vector<std::string> wanted;
  if (item->entry->IsFile()) {
    // One tab for each viewer, in the same sorted order that RefreshViewer indexes with the
    // current tab.
    for (const CProjectViewer* viewer : doc_.ViewersForExtension(item->entry->GetExtension()))
      wanted.push_back(viewer->text);
  } else {
    wanted.push_back(Narrow(kStringListView));
  }
  if (hwnd) {
    // A tab keeps its text when it is the one wanted; new ones are added,
    // the ones past the count go from the end.
    for (size_t i = 0; i < wanted.size(); ++i) {
      std::u16string text = ToWide(wanted[i]);
      TCITEMW tab{};
      tab.mask = TCIF_TEXT;
      tab.pszText = text.data();
      if (i >= tabs.size())
        SendMessageW(hwnd, TCM_INSERTITEMW, i, reinterpret_cast<LPARAM>(&tab));
      else if (tabs[i] != wanted[i])
        SendMessageW(hwnd, TCM_SETITEMW, i, reinterpret_cast<LPARAM>(&tab));
    }
    // With tabs A, B, C and A, D wanted, A stays, B becomes D and C is deleted. Going from the end
    // keeps the remaining indexes valid.
    for (size_t i = tabs.size(); i > wanted.size(); --i) SendMessageW(hwnd, TCM_DELETEITEM, i - 1, 0);
  }
  // Replaced only now, because the steps above compare the old texts with the wanted ones.
  tabs = std::move(wanted);
  const int index = doc_.GetViewerIndex(*item->entry);
  const int count = static_cast<int>(tabs.size());
  // The stored choice wins if such a tab exists. Otherwise the current tab stays while it is in
  // range: with 2 tabs a current of 3 becomes 0, and with no tabs it becomes -1.
  if (index >= 0 && index < count)
    current = index;
  else if (current >= count)
    current = count ? 0 : -1;
  if (hwnd && static_cast<int>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0)) != current)
    SendMessageW(hwnd, TCM_SETCURSEL, static_cast<WPARAM>(current), 0);
}

void CProjectTabView::ShowPane() {
  TreeItem* item = doc_.treeView ? doc_.treeView->GetSelectedItem() : nullptr;
  if (!item) return;
  if (item->entry->IsFile()) {
    // Remembers the tab for the file's extension, so that UpdateTabs finds it again when another
    // file of that kind is selected.
    doc_.SetViewerIndex(*item->entry, current);
    if (doc_.listView) doc_.listView->ClearRows();
    showsList = false;
    PlacePane();
    doc_.RefreshViewer(container);
  } else {
    // Set before PlacePane, which chooses by this flag which window to show and which to hide.
    showsList = true;
    PlacePane();
    if (doc_.listView) doc_.listView->UpdatePane(item);
  }
}

void CProjectTabView::PlacePane() {
  if (!hwnd) return;
  HWND shown = showsList ? (doc_.listView ? doc_.listView->hwnd : nullptr) : container;
  HWND hidden = showsList ? container : (doc_.listView ? doc_.listView->hwnd : nullptr);
  RECT area{};
  GetClientRect(hwnd, &area);
  // With a zero first parameter the tab control turns its own rectangle into the area left inside
  // the tabs.
  SendMessageW(hwnd, TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&area));
  if (shown) {
    SetWindowPos(shown, nullptr, area.left, area.top, area.right - area.left, area.bottom - area.top,
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(shown, nullptr, 1);
  }
  if (hidden) ShowWindow(hidden, SW_HIDE);
}

void CProjectTabView::OnTabChange(int index) {
  // An index without a tab is dropped here, as ShowPane would store it as the viewer choice.
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  current = index;
  if (hwnd && static_cast<int>(SendMessageW(hwnd, TCM_GETCURSEL, 0, 0)) != current)
    SendMessageW(hwnd, TCM_SETCURSEL, static_cast<WPARAM>(current), 0);
  ShowPane();
}

// ---- frame ----

CProjectFrameWnd::CProjectFrameWnd(CProjectDoc& doc) : tree(doc), tabs(doc), list(doc), doc_(doc) {
  // The tree and the list ask the frame for file images before they insert items; the tab view has
  // no use for it.
  tree.frame = this;
  list.frame = this;
  // The views find one another only through these pointers in the document, so they must be set
  // before any view handles a selection.
  doc_.treeView = &tree;
  doc_.tabView = &tabs;
  doc_.listView = &list;
}

CProjectFrameWnd::~CProjectFrameWnd() {
  // The windows go first, while the document still points to living views, in case their
  // destruction sends messages to them. The pointers are cleared afterwards, so the document's
  // null tests hold once the views are gone.
  DestroyWindows();
  doc_.treeView = nullptr;
  doc_.tabView = nullptr;
  doc_.listView = nullptr;
}

}  // namespace vorn::project
