#include "debugger/views/variables_bar.h"

#include <algorithm>
#include <cstring>

#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn::debugger {

namespace {

constexpr UINT kStringMissingValue = 36251, kStringEmptyValue = 36252;
constexpr UINT kSplitterId = 0xE900, kNamesPaneId = 0xE901, kValuesPaneId = 0xE902;
constexpr int kSplitterGap = 4;
constexpr LPARAM kNoEntry = -1;
constexpr size_t kTextBufferChars = kMaxShownValueChars + 64;
constexpr char16_t kCutNoteName[] = u"...";
constexpr char16_t kCutNoteText[] = u"(the listing stopped after 100000 entries)";

}  // namespace

int32_t CVarInfo::ObjectScope() const {
  int32_t value;
  std::memcpy(&value, cell, 4);
  return value;
}

// ---- the tree panes ----

bool CDebuggerTreeView::CreatePane(CWnd* parent, DWORD treeStyles, CInspectorPaletteBar* bar) {
  bar_ = bar;
  const UINT id = dynamic_cast<CDebuggerVariablesView*>(this) ? kNamesPaneId : kValuesPaneId;
  return CreateEx(WS_EX_WINDOWEDGE, WC_TREEVIEWW, u"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | treeStyles,
                  RECT{0, 0, 100, 50}, parent, id);
}

HTREEITEM CDebuggerTreeView::Insert(HTREEITEM parent, HTREEITEM after, const std::u16string& text, LPARAM data) {
  std::u16string copy = text;
  TVINSERTSTRUCTW in{};
  in.hParent = parent ? parent : TVI_ROOT;
  in.hInsertAfter = after ? after : TVI_FIRST;
  in.item.mask = TVIF_TEXT | TVIF_PARAM;
  in.item.pszText = copy.data();
  in.item.lParam = data;
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
}

void CDebuggerTreeView::Delete(HTREEITEM item) {
  if (item) SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
}

void CDebuggerTreeView::DeleteAll() { SendMessage(TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }

HTREEITEM CDebuggerTreeView::Next(HTREEITEM item, UINT how) const {
  return reinterpret_cast<HTREEITEM>(SendMessage(TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

std::u16string CDebuggerTreeView::Text(HTREEITEM item) const {
  if (!item) return {};
  // One buffer for every call (the panes live on the UI thread).
  static thread_local std::u16string buffer(kTextBufferChars, u'\0');
  buffer[0] = u'\0';
  TVITEMW it{};
  it.mask = TVIF_TEXT | TVIF_HANDLE;
  it.hItem = item;
  it.pszText = buffer.data();
  it.cchTextMax = static_cast<int>(buffer.size());
  if (!SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return {};
  return std::u16string(buffer.c_str());
}

void CDebuggerTreeView::SetText(HTREEITEM item, const std::u16string& text) {
  std::u16string copy = text;
  TVITEMW it{};
  it.mask = TVIF_TEXT | TVIF_HANDLE;
  it.hItem = item;
  it.pszText = copy.data();
  SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
}

LPARAM CDebuggerTreeView::Data(HTREEITEM item) const {
  TVITEMW it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  it.lParam = kNoEntry;
  if (!item || !SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it))) return kNoEntry;
  return it.lParam;
}

void CDebuggerTreeView::SetData(HTREEITEM item, LPARAM data) {
  TVITEMW it{};
  it.mask = TVIF_PARAM | TVIF_HANDLE;
  it.hItem = item;
  it.lParam = data;
  SendMessage(TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&it));
}

bool CDebuggerTreeView::IsExpanded(HTREEITEM item) const {
  TVITEMW it{};
  it.mask = TVIF_STATE | TVIF_HANDLE;
  it.hItem = item;
  it.stateMask = TVIS_EXPANDED;
  return item && SendMessage(TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it)) && (it.state & TVIS_EXPANDED);
}

void CDebuggerTreeView::Select(HTREEITEM item) {
  SendMessage(TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

LRESULT CDebuggerTreeView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_LBUTTONDOWN && bar_) bar_->PanePressed();
  const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
  if (message == WM_KILLFOCUS && bar_ && hwnd) bar_->PaneLostFocus(hwnd);
  if (message == WM_SETFOCUS && bar_ && hwnd) bar_->PaneActivated(*this);
  if (bar_ && hwnd && (message == WM_VSCROLL || message == WM_MOUSEWHEEL || message == WM_KEYDOWN))
    bar_->FollowScroll(*this);
  return result;
}

int CDebuggerTreeView::Count() const { return static_cast<int>(SendMessage(TVM_GETCOUNT)); }

bool CDebuggerVariablesView::PreTranslateMessage(MSG* msg) {
  if (msg->message != WM_KEYDOWN || msg->wParam != VK_TAB || !editing || !hwnd) return false;
  if (msg->hwnd != hwnd && !IsChild(hwnd, msg->hwnd)) return false;
  SendMessage(TVM_ENDEDITLABELNOW, 0);
  return true;
}

std::u16string CDebuggerVariablesView::ItemPath(HTREEITEM item) const {
  std::u16string path = Text(item);
  for (HTREEITEM up = Parent(item); up; up = Parent(up)) path = Text(up) + u"." + path;
  return path;
}

// ---- the splitter ----

const MessageMapEntry CDebuggerVariablesSplitterWnd::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CDebuggerVariablesSplitterWnd::OnSize),
    VORN_MESSAGE(WM_LBUTTONDOWN, CDebuggerVariablesSplitterWnd::OnButtonDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CDebuggerVariablesSplitterWnd::OnMouseMove),
    VORN_MESSAGE(WM_LBUTTONUP, CDebuggerVariablesSplitterWnd::OnButtonUp),
};
const MessageMap CDebuggerVariablesSplitterWnd::messageMap{"CDebuggerVariablesSplitterWnd", &CWnd::messageMap,
                                                           CDebuggerVariablesSplitterWnd::messageEntries};

bool CDebuggerVariablesSplitterWnd::CreateSplitter(CWnd* parent, CInspectorPaletteBar* bar) {
  bar_ = bar;
  const LPCWSTR className = FrameworkWindowClassWith("VornDebugSplitter", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE)),
                                                     GetSysColorBrush(COLOR_BTNFACE), nullptr);
  if (!CreateEx(0, className, u"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, RECT{0, 0, 200, 100}, parent, kSplitterId))
    return false;
  DWORD namesStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS;
  if (!bar->isVariables) namesStyle |= TVS_EDITLABELS;
  if (!names.CreatePane(this, namesStyle, bar)) return false;
  if (!values.CreatePane(this, TVS_HASLINES | TVS_EDITLABELS | TVS_SHOWSELALWAYS, bar)) return false;
  Layout();
  return true;
}

void CDebuggerVariablesSplitterWnd::Layout() {
  RECT r{};
  GetClientRect(&r);
  const int width = r.right - r.left, height = r.bottom - r.top;
  const int left = std::clamp(split < 0 ? width / 2 : split, 0, std::max(0, width - kSplitterGap));
  if (names.hwnd) names.MoveWindow(0, 0, left, height);
  if (values.hwnd) values.MoveWindow(left + kSplitterGap, 0, std::max(0, width - left - kSplitterGap), height);
}

LRESULT CDebuggerVariablesSplitterWnd::OnSize(WPARAM, LPARAM) {
  Layout();
  return 0;
}

bool CDebuggerVariablesSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (header && bar_ && bar_->OnPaneNotify(header, result)) return true;
  return CWnd::OnNotify(wParam, lParam, result);
}

LRESULT CDebuggerVariablesSplitterWnd::OnButtonDown(WPARAM, LPARAM) {
  dragging_ = true;
  SetCapture(hwnd);
  return 0;
}

LRESULT CDebuggerVariablesSplitterWnd::OnMouseMove(WPARAM, LPARAM lParam) {
  if (!dragging_) return 0;
  split = std::max(0, static_cast<int>(static_cast<short>(LOWORD(lParam))) - kSplitterGap / 2);
  Layout();
  return 0;
}

LRESULT CDebuggerVariablesSplitterWnd::OnButtonUp(WPARAM, LPARAM) {
  if (dragging_) ReleaseCapture();
  dragging_ = false;
  return 0;
}

// ---- the Variables window ----

CInspectorPaletteBar::CInspectorPaletteBar(IInspectionOwner& owner, CFrameWnd* mainFrame, bool variables)
    : CPaletteBar(variables ? PaletteKind::Variables : PaletteKind::Watch, mainFrame),
      isVariables(variables),
      owner_(owner) {}

CInspectorPaletteBar::~CInspectorPaletteBar() = default;

bool CInspectorPaletteBar::CreateContents() {
  splitter_ = std::make_unique<CDebuggerVariablesSplitterWnd>();
  if (!splitter_->CreateSplitter(this, this)) {
    if (splitter_->hwnd) splitter_->DestroyWindow();
    splitter_.reset();
    return false;
  }
  child = splitter_.get();
  return true;
}

void CInspectorPaletteBar::AfterShown() { owner_.BarShown(*this); }

CVarInfo* CInspectorPaletteBar::InfoOf(HTREEITEM namesItem) const {
  if (!splitter_ || !namesItem) return nullptr;
  const LPARAM index = Names().Data(namesItem);
  return index >= 0 && static_cast<size_t>(index) < entries.size() ? entries[static_cast<size_t>(index)].get() : nullptr;
}

void CInspectorPaletteBar::ClearVariables() {
  if (CZqvComm* link = owner_.OpenLink())
    for (const auto& entry : entries)
      if (entry->releaseFlag) link->ReleaseValue(entry->cell);
  entries.clear();
  rows_.clear();
  if (!splitter_) return;
  Names().DeleteAll();
  Values().DeleteAll();
}

void CInspectorPaletteBar::SetRedraw(bool on) {
  if (!splitter_) return;
  Names().SendMessage(WM_SETREDRAW, on ? 1 : 0);
  Values().SendMessage(WM_SETREDRAW, on ? 1 : 0);
  Names().selectionSync = on;
  Values().selectionSync = on;
  if (on) {
    Names().Invalidate();
    Values().Invalidate();
  }
}

HTREEITEM CInspectorPaletteBar::AddVariable(const VariableRecord& record, const std::u16string& text, HTREEITEM parent,
                                            bool expandable) {
  if (!splitter_) return nullptr;
  auto info = std::make_unique<CVarInfo>();
  info->text = text;
  std::memcpy(info->cell, record.cell, kValueCellSize);
  info->hasParent = parent != nullptr;
  info->releaseFlag = record.releaseFlag;
  const auto index = static_cast<LPARAM>(entries.size());
  entries.push_back(std::move(info));
  // A listing is sorted once at its end (sorting each insertion would make
  // a long listing take quadratically long).
  HTREEITEM item = Names().Insert(parent, isVariables && !listing_ ? TVI_SORT : TVI_LAST, record.name, index);
  // The placeholder gives the item its expand button until its members come.
  if (item && expandable) Names().Insert(item, TVI_LAST, u"", kNoEntry);
  return item;
}

void CInspectorPaletteBar::AddCutNote(HTREEITEM parent) {
  VariableRecord note;
  note.name = kCutNoteName;
  // The last row, whatever the order of the others.
  listing_ = true;
  AddVariable(note, kCutNoteText, parent, false);
  listing_ = false;
}

void CInspectorPaletteBar::EnumerateInto(int32_t scope, int32_t level, HTREEITEM parent) {
  CZqvComm* link = owner_.StoppedLink();
  if (!link || !splitter_) return;
  HCURSOR old = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)));
  listing_ = true;
  const bool cut = EnumerateScope(*link, scope, level, [&](const VariableRecord& record, const std::u16string& text) {
    AddVariable(record, text, parent, record.IsObject());
  });
  listing_ = false;
  // Sorted as inserting each in its place would have (names that repeat
  // keep their order).
  if (isVariables) Names().SendMessage(TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(parent ? parent : TVI_ROOT));
  if (cut) AddCutNote(parent);
  SetCursor(old);
}

std::u16string CInspectorPaletteBar::RowText(HTREEITEM namesItem) {
  const CVarInfo* info = InfoOf(namesItem);
  if (!info) return owner_.String(kStringMissingValue);
  return ShownValueText(info->text);
}

HTREEITEM CInspectorPaletteBar::RowOf(HTREEITEM namesItem) const {
  const auto found = rows_.find(namesItem);
  return found == rows_.end() ? nullptr : found->second;
}

void CInspectorPaletteBar::SetValueItem(const std::u16string& text, HTREEITEM namesItem, HTREEITEM after,
                                        bool atFirst) {
  const std::u16string shown = text.empty() ? owner_.String(kStringEmptyValue) : text;
  if (HTREEITEM row = RowOf(namesItem)) {
    Values().SetText(row, shown);
    return;
  }
  HTREEITEM row = Values().Insert(nullptr, atFirst || !after ? TVI_FIRST : after, shown,
                                  reinterpret_cast<LPARAM>(namesItem));
  if (row) rows_[namesItem] = row;
}

void CInspectorPaletteBar::SetValueRow(HTREEITEM namesItem) {
  if (!splitter_ || !namesItem) return;
  HTREEITEM previous = PreviousVisible(namesItem);
  HTREEITEM after = previous ? RowOf(previous) : nullptr;
  SetValueItem(RowText(namesItem), namesItem, after, !after);
}

void CInspectorPaletteBar::PaneActivated(const CDebuggerTreeView& pane) {
  // The names pane taking the focus is the view's activation: the selected
  // item's value row is written again from what the item holds now.
  if (!splitter_ || &pane != &Names() || !Names().IsWindowVisible()) return;
  if (HTREEITEM selected = Names().Selected()) SetValueRow(selected);
}

void CInspectorPaletteBar::DeleteRow(HTREEITEM namesItem) {
  const auto found = rows_.find(namesItem);
  if (found == rows_.end()) return;
  HTREEITEM row = found->second;
  rows_.erase(found);
  const bool many = Values().Count() > 1;
  if (many) Values().SendMessage(WM_SETREDRAW, 0);
  Values().Delete(row);
  if (many) Values().SendMessage(WM_SETREDRAW, 1);
}

void CInspectorPaletteBar::VisibleBelow(HTREEITEM item, std::vector<HTREEITEM>& out) const {
  for (HTREEITEM c = item ? Names().Child(item) : Names().Root(); c; c = Names().Sibling(c)) {
    out.push_back(c);
    if (Names().IsExpanded(c)) VisibleBelow(c, out);
  }
}

HTREEITEM CInspectorPaletteBar::PreviousVisible(HTREEITEM item) const {
  HTREEITEM previous = Names().Next(item, TVGN_PREVIOUS);
  if (!previous) return Names().Parent(item);
  // The last visible row inside the previous sibling.
  while (Names().IsExpanded(previous)) {
    HTREEITEM last = nullptr;
    for (HTREEITEM c = Names().Child(previous); c; c = Names().Sibling(c)) last = c;
    if (!last) break;
    previous = last;
  }
  return previous;
}

void CInspectorPaletteBar::FillValueRows(HTREEITEM item) {
  if (!splitter_) return;
  std::vector<HTREEITEM> below;
  VisibleBelow(item, below);
  HTREEITEM after = item ? RowOf(item) : nullptr;
  for (HTREEITEM n : below) {
    SetValueItem(RowText(n), n, after, !after);
    after = RowOf(n);
  }
  FollowScroll(Names());
  Names().Invalidate();
  Values().Invalidate();
}

void CInspectorPaletteBar::RemoveValueRows(HTREEITEM item) {
  for (HTREEITEM c = Names().Child(item); c; c = Names().Sibling(c)) {
    if (Names().IsExpanded(c)) RemoveValueRows(c);
    DeleteRow(c);
  }
  Values().Invalidate();
}

void CInspectorPaletteBar::DeleteItemTree(HTREEITEM item) {
  for (HTREEITEM c = Names().Child(item); c;) {
    HTREEITEM next = Names().Sibling(c);
    DeleteItemTree(c);
    c = next;
  }
  DeleteRow(item);
  Names().Delete(item);
}

bool CInspectorPaletteBar::NeedsFetch(HTREEITEM item) const {
  HTREEITEM first = Names().Child(item);
  if (!first) return false;
  if (Names().Data(first) == kNoEntry) return true;
  if (isVariables) return false;
  const std::u16string path = LowerText(Names().ItemPath(item));
  return std::none_of(Names().fetchedPaths.begin(), Names().fetchedPaths.end(),
                      [&](const std::u16string& p) { return StrCollate(p, path) == 0; });
}

void CInspectorPaletteBar::FetchMembers(HTREEITEM item) {
  const CVarInfo* info = InfoOf(item);
  // Members can be asked only while the engine waits.
  if (!info || !owner_.StoppedLink()) return;
  const int32_t scope = info->ObjectScope();
  // What the item held before (its placeholder, or the members of the
  // last stop) goes first.
  for (HTREEITEM c = Names().Child(item); c;) {
    HTREEITEM next = Names().Sibling(c);
    DeleteItemTree(c);
    c = next;
  }
  EnumerateInto(scope, 0, item);
  if (!isVariables) Names().fetchedPaths.push_back(LowerText(Names().ItemPath(item)));
}

void CInspectorPaletteBar::OnItemExpanding(HTREEITEM item, bool expand) {
  CDebuggerVariablesView& names = Names();
  if (!names.expansionReaction || !item) return;
  names.expansionHandled = true;
  if (expand) {
    HCURSOR old = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)));
    if (NeedsFetch(item)) FetchMembers(item);
    FillValueRows(item);
    SetCursor(old);
  } else {
    RemoveValueRows(item);
  }
  const std::u16string path = LowerText(names.ItemPath(item));
  names.expandedPaths.erase(path);
  if (expand) names.expandedPaths[path] = item;
}

void CInspectorPaletteBar::OnItemExpanded(HTREEITEM item) {
  if (!Names().expansionReaction || !item) return;
  Names().Select(item);
  FollowScroll(Names());
  Names().Invalidate();
  Values().Invalidate();
}

void CInspectorPaletteBar::ExpandItem(HTREEITEM item, bool expand) {
  if (!splitter_ || !item) return;
  CDebuggerVariablesView& names = Names();
  names.expansionHandled = false;
  names.SendMessage(TVM_EXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
  if (!names.expansionHandled && names.IsExpanded(item) == expand) {
    // The tree told nothing: the rows follow here.
    OnItemExpanding(item, expand);
    OnItemExpanded(item);
  }
}

void CInspectorPaletteBar::ReExpand() {
  if (!splitter_ || Names().expandedPaths.empty()) return;
  HCURSOR old = SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_WAIT)));
  std::vector<HTREEITEM> level;
  for (HTREEITEM c = Names().Root(); c; c = Names().Sibling(c)) level.push_back(c);
  while (!level.empty()) {
    std::vector<HTREEITEM> next;
    for (HTREEITEM item : level) {
      if (!Names().Child(item)) continue;
      if (!Names().IsExpanded(item) && Names().expandedPaths.count(LowerText(Names().ItemPath(item))))
        ExpandItem(item, true);
      for (HTREEITEM c = Names().Child(item); c; c = Names().Sibling(c)) next.push_back(c);
    }
    level = std::move(next);
  }
  SetCursor(old);
}

void CInspectorPaletteBar::AddObjectReferences() {
  CZqvComm* link = owner_.StoppedLink();
  if (!link) return;
  for (const auto& entry : entries)
    if (entry->IsObject()) link->AddObjectReference(entry->cell);
}

bool CInspectorPaletteBar::HasSelection() const { return splitter_ && Names().Selected(); }

bool CInspectorPaletteBar::IsEditing() const { return splitter_ && (Names().editing || Values().editing); }

void CInspectorPaletteBar::EditSelectedValue() {
  HTREEITEM item = splitter_ ? Names().Selected() : nullptr;
  HTREEITEM row = RowOf(item);
  if (!row) return;
  Values().SetFocus();
  Values().Select(row);
  Values().editing = true;
  Values().SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(row));
}

void CInspectorPaletteBar::AddSelectedToWatch() {
  HTREEITEM item = splitter_ ? Names().Selected() : nullptr;
  const CVarInfo* info = InfoOf(item);
  if (!info) return;
  const CVarInfo source = *info;
  const std::u16string path = Names().ItemPath(item);
  if (CWatchPaletteBar* watch = owner_.ShowWatchBar()) watch->AddWatch(path, source);
}

bool CInspectorPaletteBar::BeginValueEdit(HTREEITEM namesItem) {
  const std::u16string text = Values().Text(RowOf(namesItem));
  bool editable = RowOf(namesItem) &&
                  IsEditableValueText(text, owner_.String(kStringMissingValue), owner_.String(kStringEmptyValue));
  if (editable && !isVariables) {
    CZqvComm* link = owner_.StoppedLink();
    editable = link && link->CheckExpression(Names().ItemPath(namesItem)) != 0;
  }
  Values().editing = editable;
  return editable;
}

bool CInspectorPaletteBar::EndValueEdit(HTREEITEM namesItem, const std::u16string& newText) {
  Values().editing = false;
  HTREEITEM row = RowOf(namesItem);
  CVarInfo* info = InfoOf(namesItem);
  if (!row || !info || newText.empty()) return false;
  if (!IsEditableValueText(Values().Text(row), owner_.String(kStringMissingValue), owner_.String(kStringEmptyValue)))
    return false;
  CZqvComm* link = owner_.StoppedLink();
  if (!link) return false;
  const std::u16string refused = AssignValueText(*link, Names().ItemPath(namesItem), newText);
  if (!refused.empty()) {
    owner_.ShowAssignError(refused);
    return false;
  }
  info->text = newText;
  Values().SetText(row, ShownValueText(newText));
  owner_.ValueChanged(*this);
  return true;
}

void CInspectorPaletteBar::FollowScroll(const CDebuggerTreeView& from) {
  if (!splitter_ || following_) return;
  HTREEITEM top = from.FirstVisible();
  if (!top) return;
  const bool fromNames = &from == &Names();
  CDebuggerTreeView& to = fromNames ? static_cast<CDebuggerTreeView&>(Values()) : Names();
  HTREEITEM other = fromNames ? RowOf(top) : reinterpret_cast<HTREEITEM>(Values().Data(top));
  if (!other || to.FirstVisible() == other) return;
  following_ = true;
  to.SendMessage(TVM_SELECTITEM, TVGN_FIRSTVISIBLE, reinterpret_cast<LPARAM>(other));
  following_ = false;
}

HTREEITEM CInspectorPaletteBar::FindPath(const std::u16string& path) const {
  if (!splitter_) return nullptr;
  const std::u16string wanted = LowerText(path);
  std::vector<HTREEITEM> all;
  std::vector<HTREEITEM> stack;
  for (HTREEITEM c = Names().Root(); c; c = Names().Sibling(c)) stack.push_back(c);
  while (!stack.empty()) {
    HTREEITEM item = stack.back();
    stack.pop_back();
    if (StrCollate(LowerText(Names().ItemPath(item)), wanted) == 0) return item;
    for (HTREEITEM c = Names().Child(item); c; c = Names().Sibling(c)) stack.push_back(c);
  }
  return nullptr;
}

std::vector<CInspectorPaletteBar::VisibleRow> CInspectorPaletteBar::VisibleRows() const {
  std::vector<VisibleRow> rows;
  if (!splitter_) return rows;
  std::vector<HTREEITEM> visible;
  VisibleBelow(nullptr, visible);
  for (HTREEITEM item : visible) {
    int depth = 0;
    for (HTREEITEM up = Names().Parent(item); up; up = Names().Parent(up)) ++depth;
    HTREEITEM row = RowOf(item);
    rows.push_back({depth, Names().Text(item), row ? Values().Text(row) : u"<no row>"});
  }
  return rows;
}

bool CInspectorPaletteBar::Aligned() const {
  if (!splitter_) return true;
  std::vector<HTREEITEM> visible;
  VisibleBelow(nullptr, visible);
  size_t at = 0;
  for (HTREEITEM row = Values().Root(); row; row = Values().Sibling(row), ++at)
    if (at >= visible.size() || reinterpret_cast<HTREEITEM>(Values().Data(row)) != visible[at]) return false;
  return at == visible.size() && rows_.size() == visible.size();
}

bool CInspectorPaletteBar::OnPaneNotify(NMHDR* header, LRESULT* result) {
  if (!splitter_) return false;
  const bool fromNames = header->hwndFrom == Names().hwnd;
  const bool fromValues = header->hwndFrom == Values().hwnd;
  if (!fromNames && !fromValues) return false;
  *result = 0;
  switch (header->code) {
    case TVN_ITEMEXPANDINGW: {
      if (!fromNames) return true;
      const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(header);
      OnItemExpanding(nm->itemNew.hItem, (nm->action & 0x3) == TVE_EXPAND);
      return true;
    }
    case TVN_ITEMEXPANDEDW: {
      if (fromNames) OnItemExpanded(reinterpret_cast<const NMTREEVIEWW*>(header)->itemNew.hItem);
      return true;
    }
    case TVN_SELCHANGEDW: {
      const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(header);
      if (fromNames && Names().selectionSync) {
        if (HTREEITEM row = RowOf(nm->itemNew.hItem)) {
          Values().selectionSync = false;
          Values().Select(row);
          Values().selectionSync = true;
        }
        FollowScroll(Names());
      } else if (fromValues && Values().selectionSync && !entries.empty() && nm->itemNew.hItem) {
        Names().selectionSync = false;
        Names().Select(reinterpret_cast<HTREEITEM>(Values().Data(nm->itemNew.hItem)));
        Names().selectionSync = true;
        FollowScroll(Values());
      }
      return true;
    }
    case TVN_BEGINLABELEDITW: {
      const auto* nm = reinterpret_cast<const NMTVDISPINFOW*>(header);
      if (fromNames) {
        Names().editing = true;
      } else {
        *result = BeginValueEdit(reinterpret_cast<HTREEITEM>(Values().Data(nm->item.hItem))) ? 0 : 1;
      }
      return true;
    }
    case TVN_ENDLABELEDITW: {
      const auto* nm = reinterpret_cast<const NMTVDISPINFOW*>(header);
      if (fromNames) {
        Names().editing = false;
      } else if (nm->item.pszText) {
        // The row's text is written here when the engine took the value.
        EndValueEdit(reinterpret_cast<HTREEITEM>(Values().Data(nm->item.hItem)), nm->item.pszText);
      } else {
        Values().editing = false;
      }
      return true;
    }
    case TVN_KEYDOWN: {
      const auto* nm = reinterpret_cast<const NMTVKEYDOWN*>(header);
      if (fromNames && nm->wVKey == VK_RETURN && !Names().editing)
        if (HTREEITEM item = Names().Selected()) ExpandItem(item, !Names().IsExpanded(item));
      return true;
    }
    default: return false;
  }
}

// ---- the Watch window ----

void CWatchPaletteBar::AfterShown() { owner_.BarShown(*this); }

HTREEITEM CWatchPaletteBar::NextWatch(HTREEITEM item) const {
  if (!splitter_) return nullptr;
  return item ? Names().Sibling(item) : Names().Root();
}

std::u16string CWatchPaletteBar::WatchText(HTREEITEM item) const { return splitter_ ? Names().Text(item) : u""; }

void CWatchPaletteBar::UpdateWatch(HTREEITEM item, const DebugVariableInfo* value, int32_t handle, bool replace) {
  if (!splitter_ || !item) return;
  const VariableRecord record = value ? DecodeVariableRecord(value->record) : VariableRecord{};
  const std::u16string text = value ? value->text : owner_.String(kStringMissingValue);
  const LPARAM index = Names().Data(item);
  CVarInfo* existing = InfoOf(item);
  auto fill = [&](CVarInfo& e) {
    e.text = text;
    std::memcpy(e.cell, record.cell, kValueCellSize);
    e.handle = handle;
  };
  if (existing && replace) {
    auto fresh = std::make_unique<CVarInfo>();
    fill(*fresh);
    fresh->hasParent = Names().Parent(item) != nullptr;
    fresh->releaseFlag = record.releaseFlag;
    entries[static_cast<size_t>(index)] = std::move(fresh);
  } else if (existing) {
    fill(*existing);
  } else {
    auto fresh = std::make_unique<CVarInfo>();
    fill(*fresh);
    fresh->hasParent = Names().Parent(item) != nullptr;
    fresh->releaseFlag = record.releaseFlag;
    Names().SetData(item, static_cast<LPARAM>(entries.size()));
    entries.push_back(std::move(fresh));
  }
  if (!record.IsObject()) {
    for (HTREEITEM c = Names().Child(item); c;) {
      HTREEITEM next = Names().Sibling(c);
      DeleteItemTree(c);
      c = next;
    }
  } else if (!Names().Child(item)) {
    Names().Insert(item, TVI_LAST, u"", kNoEntry);
  }
  SetValueRow(item);
}

void CWatchPaletteBar::CollapseAll() {
  if (!splitter_) return;
  CDebuggerVariablesView& names = Names();
  names.expansionReaction = false;
  for (HTREEITEM item = names.Root(); item; item = names.Sibling(item)) {
    if (names.IsExpanded(item)) {
      RemoveValueRows(item);
      names.SendMessage(TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
    }
    for (HTREEITEM c = names.Child(item); c;) {
      HTREEITEM next = names.Sibling(c);
      DeleteItemTree(c);
      c = next;
    }
    names.SetData(item, kNoEntry);
  }
  names.expansionReaction = true;
  // The engine keeps every compiled expression until it is given back.
  if (CZqvComm* link = owner_.OpenLink())
    for (const auto& entry : entries)
      if (entry->handle) link->ReleaseWatch(entry->handle);
  entries.clear();
  for (HTREEITEM item = names.Root(); item; item = names.Sibling(item)) SetValueRow(item);
  names.Invalidate();
  Values().Invalidate();
}

void CWatchPaletteBar::ClearWatchValues() {
  CollapseAll();
  if (splitter_) Names().fetchedPaths.clear();
}

void CWatchPaletteBar::EvaluateWatch(HTREEITEM item, const std::u16string& text, bool replace) {
  CZqvComm* link = owner_.StoppedLink();
  if (!link) {
    SetValueRow(item);
    return;
  }
  const CVarInfo* info = InfoOf(item);
  int32_t handle = info ? info->handle : 0;
  DebugVariableInfo value;
  const bool got = EvaluateWatchExpression(*link, text, handle, replace && info, value);
  UpdateWatch(item, got ? &value : nullptr, handle, replace);
}

void CWatchPaletteBar::RefreshWatches() {
  if (!splitter_) return;
  CollapseAll();
  for (HTREEITEM item = NextWatch(nullptr); item; item = NextWatch(item)) {
    const std::u16string text = WatchText(item);
    if (!text.empty()) EvaluateWatch(item, text, true);
  }
  ReExpand();
}

HTREEITEM CWatchPaletteBar::AddWatchExpression(const std::u16string& text) {
  if (!splitter_) return nullptr;
  HTREEITEM last = nullptr;
  for (HTREEITEM c = Names().Root(); c; c = Names().Sibling(c)) last = c;
  HTREEITEM item = Names().Insert(nullptr, last ? last : TVI_FIRST, text, kNoEntry);
  SetValueRow(item);
  EvaluateWatch(item, text, false);
  Names().Select(item);
  return item;
}

HTREEITEM CWatchPaletteBar::AddWatch(const std::u16string& path, const CVarInfo& source) {
  if (!splitter_) return nullptr;
  auto entry = std::make_unique<CVarInfo>(source);
  entry->hasParent = false;
  entry->releaseFlag = 0;
  const auto index = static_cast<LPARAM>(entries.size());
  entries.push_back(std::move(entry));
  HTREEITEM last = nullptr;
  for (HTREEITEM c = Names().Root(); c; c = Names().Sibling(c)) last = c;
  HTREEITEM item = Names().Insert(nullptr, last ? last : TVI_FIRST, path, index);
  if (source.IsObject()) {
    Names().Insert(item, TVI_LAST, u"", kNoEntry);
    // The watch keeps the object as long as the pane does.
    if (CZqvComm* link = owner_.StoppedLink()) link->AddObjectReference(source.cell);
  }
  SetValueRow(item);
  Names().SetFocus();
  return item;
}

HTREEITEM CWatchPaletteBar::NewWatch() {
  if (!splitter_) return nullptr;
  HTREEITEM last = nullptr;
  for (HTREEITEM c = Names().Root(); c; c = Names().Sibling(c)) last = c;
  if (last) Names().Select(last);
  Names().SetFocus();
  HTREEITEM item = Names().Insert(nullptr, last ? last : TVI_FIRST, u"", kNoEntry);
  SetValueRow(item);
  if (!Names().SendMessage(TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(item))) {
    DeleteItemTree(item);
    return nullptr;
  }
  return item;
}

void CWatchPaletteBar::DeleteWatch(HTREEITEM item) {
  if (!splitter_) return;
  if (!item) item = Names().Selected();
  if (!item) return;
  if (CVarInfo* info = InfoOf(item)) {
    if (CZqvComm* link = owner_.OpenLink()) link->ReleaseWatch(info->handle);
    // The entry stays in the array: it must not be given back twice.
    info->handle = 0;
  }
  DeleteItemTree(item);
}

void CWatchPaletteBar::EndWatchEdit(HTREEITEM item, const std::u16string* text) {
  Names().editing = false;
  if (text && !text->empty()) {
    Names().SetText(item, *text);
    EvaluateWatch(item, *text, InfoOf(item) != nullptr);
    Names().Select(item);
    return;
  }
  // Left empty, or cancelled before it was ever evaluated: it goes.
  if (text || !InfoOf(item)) DeleteWatch(item);
}

bool CWatchPaletteBar::OnPaneNotify(NMHDR* header, LRESULT* result) {
  if (splitter_ && header->hwndFrom == Names().hwnd && header->code == TVN_ENDLABELEDITW) {
    const auto* nm = reinterpret_cast<const NMTVDISPINFOW*>(header);
    *result = 0;  // the text is set here when it stays
    if (nm->item.pszText) {
      const std::u16string text(nm->item.pszText);
      EndWatchEdit(nm->item.hItem, &text);
    } else {
      EndWatchEdit(nm->item.hItem, nullptr);
    }
    return true;
  }
  return CInspectorPaletteBar::OnPaneNotify(header, result);
}

}  // namespace vorn::debugger
