// The tree, tab and list views of the project control (project_views.h).
#include "projectcontrol/project_views.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <unordered_map>

#include "host/os/drag_drop.h"
#include "host/os/global_memory.h"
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
  if (name.empty() || name[0] == '.') return true;
  if (name[0] == ':') {
    const size_t last = name.rfind(':');
    if (last >= 2) return true;
  }
  for (size_t i = 0; i < name.size(); ++i) {
    const auto c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == '<' || c == '>' || c == '"' || c == '|' || c == '?' || c == '*') return true;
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
  root_.children.clear();
  selected_ = nullptr;
  catchAll_ = nullptr;
}

TreeItem* CProjectTreeView::GetRootItem() const {
  return root_.children.empty() ? nullptr : root_.children.front().get();
}

void CProjectTreeView::OnInitialUpdate() {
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
    if (entry->GetLevel() == 1) {
      if (lastTop) parent = lastTop;
    } else if (entry->GetLevel() != 0) {
      parent = lastLevel1 ? lastLevel1 : lastTop ? lastTop : &root_;
    }
    auto item = std::make_unique<TreeItem>();
    item->entry = entry.get();
    item->parent = parent;
    item->expanded = entry->IsExpanded();
    TreeItem* made = item.get();
    made->sortKey = UpperText(entry->GetName());
    parent->children.push_back(std::move(item));
    if (entry->GetLevel() == 0) lastTop = made;
    if (entry->GetLevel() == 1) lastLevel1 = made;
    if (!catchAll_ && !entry->GetExtensions().empty() && entry->GetExtensions()[0] == "*") catchAll_ = made;
    entry->SetPending(false);
  }
}

TreeItem* CProjectTreeView::InsertEntry(CProjectEntry* entry, TreeItem* parent) {
  auto item = std::make_unique<TreeItem>();
  item->entry = entry;
  item->parent = parent;
  item->expanded = entry->IsExpanded();
  item->sortKey = UpperText(item->Text(doc_));
  auto& siblings = parent->children;
  // Before the first sibling whose text sorts after it.
  auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s->sortKey > item->sortKey; });
  TreeItem* made = item.get();
  siblings.insert(at, std::move(item));
  return made;
}

void CProjectTreeView::ForEachItem(const std::function<bool(TreeItem*)>& visit) const {
  std::vector<TreeItem*> stack;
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
    for (const std::string& listed : item->entry->GetExtensions()) folderOf.emplace(UpperText(listed), item);
    return true;
  });
  for (const auto& entry : doc_.Entries()) {
    if (!entry->IsPending() && !(hint == 3 && entry->IsFile())) continue;
    const std::string extension = entry->GetExtension();
    TreeItem* target = nullptr;
    if (!extension.empty()) {
      const auto found = folderOf.find(UpperText(extension));
      if (found != folderOf.end()) target = found->second;
    }
    if (!target) target = catchAll_ ? catchAll_ : &root_;
    TreeItem* made = InsertEntry(entry.get(), target);
    if (target != &root_) target->expanded = true;
    entry->SetPending(false);
    if (!toSelect) toSelect = made;
    if (hint == 2 && !recent && SameText(entry->GetName(), doc_.mostRecentFile)) recent = made;
  }
  if (recent) toSelect = recent;
  if (hint == 3 || (hint == 2 && doc_.mostRecentFile.empty())) toSelect = GetRootItem();
  if (toSelect) SelectItem(toSelect);
  if ((hint == 1 && doc_.mainFile) || hint == 3) MarkMainFile(GetRootItem(), false);
}

void CProjectTreeView::MarkMainFile(TreeItem* item, bool select) {
  if (!item) return;
  item->bold = item->entry == doc_.mainFile;
  if (item->bold && select) SelectItem(item);
  for (const auto& child : item->children) MarkMainFile(child.get(), select);
}

TreeItem* CProjectTreeView::FindItem(const CProjectEntry* entry) const {
  TreeItem* found = nullptr;
  ForEachItem([&](TreeItem* item) {
    if (item->entry == entry) found = item;
    return !found;
  });
  return found;
}

void CProjectTreeView::SelectItem(TreeItem* item) {
  selected_ = item;
  if (doc_.tabView) {
    doc_.tabView->UpdateTabs();
    doc_.tabView->ShowPane();
  }
  hasFocus = true;
}

void CProjectTreeView::DropFiles(const std::vector<std::string>& names) {
  std::vector<std::string> existing;
  bool added = false;
  for (const std::string& name : names) {
    if (IsRefusedDropName(TrimBlanks(name))) {
      const std::u16string text = ProjectString(kStringOnlyFileNames);
      MessageBoxW(nullptr, text.c_str(), nullptr, MB_OK);
      continue;
    }
    added = doc_.AddFile(name, false, false, existing) || added;
  }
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
  if (!target || !(GetWindowLongW(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES)) return false;
  std::string names;
  for (const CProjectEntry* file : doc_.GetSelectedFiles()) names += doc_.AbsoluteName(*file) + '\0';
  if (names.empty()) return true;
  names += '\0';
  constexpr UINT kShareable = 0x2000;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT | kShareable, 20 + names.size());
  if (!block) return true;
  auto* bytes = static_cast<unsigned char*>(GlobalLock(block));
  const auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
  };
  put32(0, 20);
  put32(4, static_cast<uint32_t>(screenPoint.x));
  put32(8, static_cast<uint32_t>(screenPoint.y));
  std::memcpy(bytes + 20, names.data(), names.size());
  GlobalUnlock(block);
  SendMessageW(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0);
  return true;
}

// ---- list ----

void CProjectListView::UpdatePane(TreeItem* item) {
  doc_.RefreshViewer();
  FillList(item);
}

void CProjectListView::FillList(TreeItem* item) {
  rows.clear();
  if (!item) return;
  const bool folders = !item->children.empty() && !item->children.front()->entry->IsFile();
  const bool details = doc_.listViewType == 3;
  if (details && columnWidths.size() != 3) columnWidths.assign(3, clientWidth / 3);
  columns.clear();
  if (details) {
    if (folders)
      columns = {Narrow(kStringFolderName), Narrow(kStringFolderExtensions), Narrow(kStringFolderType)};
    else
      columns = {Narrow(kStringFileName), Narrow(kStringExcludeFromBuild), Narrow(kStringIncludeInTarget)};
  }
  size_t widest = 0;
  for (const auto& child : item->children) {
    ListRow row;
    row.item = child.get();
    row.text = child->Text(doc_);
    const CProjectEntry& entry = *child->entry;
    row.image = entry.IsFile() ? entry.GetImage() : 0;
    widest = std::max(widest, row.text.size());
    if (details) {
      if (entry.IsFile()) {
        row.column1 = Narrow(entry.IsExcluded()                 ? kStringTrue
                             : doc_.CanExcludeFromBuild(entry) ? kStringFalse
                                                               : kStringNotApplicable);
        row.column2 = Narrow(entry.IsIncluded() ? kStringTrue : kStringFalse);
      } else {
        row.column1 = entry.GetExtensionText(false);
        row.column2 = Narrow(entry.IsCustom() ? kStringCustom : kStringStandard);
      }
    }
    rows.push_back(std::move(row));
  }
  // The first column fits the widest text (an average of 6 pixels a character) and 23 pixels more.
  if (!details && doc_.listViewType != 0) firstColumnWidth = static_cast<int>(widest) * 6 + 23;
}

void CProjectListView::OnDoubleClick(size_t row) {
  if (row >= rows.size() || rows[row].item->entry->IsFile() || !doc_.treeView) return;
  doc_.treeView->SelectItem(rows[row].item);
}

// ---- tabs ----

void CProjectTabView::UpdateTabs() {
  const TreeItem* item = doc_.treeView ? doc_.treeView->GetSelectedItem() : nullptr;
  if (!item) return;
  std::vector<std::string> wanted;
  if (item->entry->IsFile()) {
    for (const CProjectViewer* viewer : doc_.ViewersForExtension(item->entry->GetExtension()))
      wanted.push_back(viewer->text);
  } else {
    wanted.push_back(Narrow(kStringListView));
  }
  tabs = std::move(wanted);
  const int index = doc_.GetViewerIndex(*item->entry);
  const int count = static_cast<int>(tabs.size());
  if (index >= 0 && index < count)
    current = index;
  else if (current >= count)
    current = count ? 0 : -1;
}

void CProjectTabView::ShowPane() {
  TreeItem* item = doc_.treeView ? doc_.treeView->GetSelectedItem() : nullptr;
  if (!item) return;
  if (item->entry->IsFile()) {
    doc_.SetViewerIndex(*item->entry, current);
    if (doc_.listView) doc_.listView->rows.clear();
    showsList = false;
    doc_.RefreshViewer();
  } else {
    showsList = true;
    if (doc_.listView) doc_.listView->UpdatePane(item);
  }
}

void CProjectTabView::OnTabChange(int index) {
  if (index < 0 || index >= static_cast<int>(tabs.size())) return;
  current = index;
  ShowPane();
}

// ---- frame ----

CProjectFrameWnd::CProjectFrameWnd(CProjectDoc& doc) : tree(doc), tabs(doc), list(doc), doc_(doc) {
  doc_.treeView = &tree;
  doc_.tabView = &tabs;
  doc_.listView = &list;
}

CProjectFrameWnd::~CProjectFrameWnd() {
  doc_.treeView = nullptr;
  doc_.tabView = nullptr;
  doc_.listView = nullptr;
}

}  // namespace vorn::project
