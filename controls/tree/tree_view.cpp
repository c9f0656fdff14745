/*
 * Wraps the Windows tree view control as a form control whose items can exist without a window.
 * The top items sit in roots_, and handles_ leads from a native handle to its item while a window
 * exists. AfterWindowCreated inserts the stored items and DestroyControlWindow makes them forget
 * their handles, so a window can be made again. Property methods keep their value in a field and
 * pass it on when there is a window. Notifications, keys, mouse and menu commands find their item
 * through ItemOf, then act on it and, while the form runs, fire events whose handlers may release
 * that very item.
 */
#include "controls/tree/tree_view.h"

#include <algorithm>
#include <utility>

#include "app/tool_bars.h"
#include "controls/simple/kind_controls.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_paint.h"
#include "host/framework/gdi_object.h"
#include "host/os/gdi_text.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "engine/compiler/name_table.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_names.h"
#include "forms/core/form_window_services.h"
#include "forms/core/metrics.h"
#include "host/os/message_queue.h"

namespace vorn {

namespace {

constexpr DWORD kTreeBaseStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP;
constexpr DWORD kTreeInitialStyle = TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_EDITLABELS |
                                    TVS_SHOWSELALWAYS | TVS_TRACKSELECT;
constexpr WPARAM kVirtualKeyApps = 0x5D;
constexpr UINT kDesignPopupMenu = 1214, kRunningPopupMenu = 1215;
constexpr UINT kCommandDeleteItem = 2490, kCommandInsertItem = 2491, kCommandEditLabel = 2492;

}  // namespace

// The reflected WM_NOTIFY entries are notifications that the native control sends to its parent
// and that come back to this class. Popup commands have no entry here; they arrive through
// OnCommand.
const MessageMapEntry CPellanTreeView::messageEntries[] = {
    VORN_REFLECT_CODE(WM_NOTIFY, NM_CLICK, CPellanTreeView::OnNotifyClick),
    VORN_REFLECT_CODE(WM_NOTIFY, TVN_BEGINLABELEDITW, CPellanTreeView::OnBeginLabelEdit),
    VORN_REFLECT_CODE(WM_NOTIFY, TVN_ENDLABELEDITW, CPellanTreeView::OnEndLabelEdit),
    VORN_REFLECT_CODE(WM_NOTIFY, TVN_SELCHANGINGW, CPellanTreeView::OnSelChanging),
    VORN_REFLECT_CODE(WM_NOTIFY, TVN_SELCHANGEDW, CPellanTreeView::OnSelChanged),
    VORN_REFLECT_CODE(WM_NOTIFY, TVN_ITEMEXPANDINGW, CPellanTreeView::OnItemExpanding),
    VORN_REFLECT_CODE(WM_NOTIFY, TVN_ITEMEXPANDEDW, CPellanTreeView::OnItemExpanded),
    VORN_MESSAGE(WM_KEYDOWN, CPellanTreeView::OnKeyDownMessage),
    VORN_MESSAGE(WM_LBUTTONUP, CPellanTreeView::OnLeftButtonUp),
    VORN_MESSAGE(WM_RBUTTONDOWN, CPellanTreeView::OnRightButtonDown),
    VORN_MESSAGE(WM_RBUTTONUP, CPellanTreeView::OnRightButtonUp),
    VORN_MESSAGE(WM_INITMENUPOPUP, CPellanTreeView::OnInitMenuPopupMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanTreeView::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_SETFONT, CPellanTreeView::OnSetFontMessage),
};
const MessageMap CPellanTreeView::messageMap{"CPellanTreeView", &CWnd::messageMap, CPellanTreeView::messageEntries};

const ControlClassInfo kTreeViewInfo = {
    u"TreeView", u"TREEVIEW::TREEVIEW", kKindTreeView,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanTreeView(container, nameId);
    },
    WC_TREEVIEWW, kTreeBaseStyle | kTreeInitialStyle, u"WindowText/Window",
};

CPellanTreeView::CPellanTreeView(IControlContainer* container, int32_t nameId)
    : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kTreeViewInfo);
  SetText(u"");
}

// The order matters. With closing_ set, the notification handlers return at once, so releasing
// items and destroying the window fires no events from them. The items go while the window is
// still there, and the image lists go after the window that uses them.
CPellanTreeView::~CPellanTreeView() {
  closing_ = true;
  ReleaseAllChildren();
  if (hwnd) DestroyWindow();
  DestroyImageLists();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanTreeView::QueryInterface(int id) {
  if (id == kIidTreeViewProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanTreeView::GetLanguageObject() { return MakeLanguageObject(kClassTreeView); }

// The tree always has the client edge and never a border of its own.
uint32_t CPellanTreeView::ApplyBorderStyleBits() {
  // The base runs first, so that the two lines below have the last word on the border bits; its
  // answer is passed on unchanged.
  const uint32_t answer = CPellanPanelObject::ApplyBorderStyleBits();
  style &= ~WS_BORDER;
  exStyle |= WS_EX_CLIENTEDGE;
  return answer;
}

void CPellanTreeView::CreateWindowIfNeeded() {
  // The styles below are settled only on the way to a new window; a window that already exists
  // gets style changes through ApplyStyle.
  if (hwnd) return;
  // In design the selection always shows; the stored choice holds while running.
  style = FormIsRunning() && !showSelAlways_ ? (style & ~TVS_SHOWSELALWAYS) : (style | TVS_SHOWSELALWAYS);
  style &= ~WS_BORDER;
  exStyle |= WS_EX_CLIENTEDGE;
  CPellanPanelObject::CreateWindowIfNeeded();
}

void CPellanTreeView::AfterWindowCreated() {
  ColorNormal(colorNormal, true);
  // Items may have been added to roots_ before there was a window, or kept from an earlier one;
  // this gives them rows.
  for (CPellanTreeItem* item : roots_) InsertBranch(item);
  SetUpStateImages();
  ::vorn::SendMessageW(hwnd, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(normalImages_));
  ::vorn::SendMessageW(hwnd, TVM_SETINDENT, static_cast<WPARAM>(indent_), 0);
  sizePending_ = true;
  ImageSize(imageSize_, true);
  // An empty item made and deleted at once leaves the control's layout
  // settled; nothing is selected at first.
  TVINSERTSTRUCTW blank{};
  blank.hParent = TVI_ROOT;
  blank.hInsertAfter = TVI_LAST;
  blank.item.mask = TVIF_TEXT;
  blank.item.pszText = const_cast<LPWSTR>(u"");
  // The blank row never enters handles_, so ItemOf answers null for it if a notification about it
  // arrives.
  const LRESULT made = ::vorn::SendMessageW(hwnd, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&blank));
  if (made) ::vorn::SendMessageW(hwnd, TVM_DELETEITEM, 0, made);
  ::vorn::SendMessageW(hwnd, TVM_SELECTITEM, TVGN_CARET, 0);
  // A row wider than the window shows the horizontal bar from the start.
  ::vorn::SendMessageW(hwnd, kTreeMeasureRows, 0, 0);
}

// A parent must be in the window before its children, which are inserted under its handle. Apply
// waits until the branch below is complete, since the native control cannot expand an item that
// has no children yet. For A with one child B the order is: insert A, insert B, apply B, apply A.
void CPellanTreeView::InsertBranch(CPellanTreeItem* item) {
  item->Insert();
  for (CPellanTreeItem* child : item->Children()) InsertBranch(child);
  item->Apply();
}

// Before the window goes every item loses its handle, so that the next
// window takes them all again.
int CPellanTreeView::DestroyControlWindow() {
  if (hwnd) {
    // ForgetHandle runs inside a walk over handles_, so it must not map or unmap anything; the map
    // is emptied in one go afterwards. The items themselves stay in roots_ and in their parents.
    for (auto& [handle, item] : handles_) item->ForgetHandle();
    handles_.clear();
  }
  return CPellanPanelObject::DestroyControlWindow();
}

// ---- the items ----

void CPellanTreeView::AddItem(CPellanTreeItem* item) { roots_.push_back(item); }
void CPellanTreeView::RemoveItem(CPellanTreeItem* item) { std::erase(roots_, item); }
// Mapping a handle again replaces the earlier item. CheckBoxes walks this map to reach the items,
// so an item missing from it would keep an outdated check mark.
void CPellanTreeView::MapHandle(HTREEITEM handle, CPellanTreeItem* item) { handles_[handle] = item; }
void CPellanTreeView::UnmapHandle(HTREEITEM handle) { handles_.erase(handle); }

// Null comes back for a null handle as well as for one that is not mapped, so callers need a
// single test. They must make it, because a handler may have released the item in the meantime.
CPellanTreeItem* CPellanTreeView::ItemOf(HTREEITEM handle) const {
  if (!handle) return nullptr;
  const auto it = handles_.find(handle);
  return it == handles_.end() ? nullptr : it->second;
}

ISupports* CPellanTreeView::ObjectOf(HTREEITEM handle) const {
  CPellanTreeItem* item = ItemOf(handle);
  return item ? item->Object() : nullptr;
}

// ---- properties ----

void CPellanTreeView::ApplyStyle() {
  // Without a window the bits simply wait in style, which window creation uses.
  if (!hwnd) return;
  // The scroll bars are the window's own: they stay as it shows them.
  constexpr DWORD kBars = WS_HSCROLL | WS_VSCROLL;
  // The bars are read from the live window because style may not know of them. If the window shows
  // WS_VSCROLL and style lacks it, the value written back still has it.
  const DWORD bars = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)) & kBars;
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>((style & ~kBars) | bars));
  // Only the width and height of this screen rectangle are used; SWP_NOMOVE keeps the position,
  // which for a child window would be in other coordinates.
  RECT r{};
  ::vorn::GetWindowRect(hwnd, &r);
  ::vorn::SetWindowPos(hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                       SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

// Reads and writes through one method: with set false, value is ignored and nothing changes. The
// answer comes from the style field, not from the window, so it also holds before a window exists.
bool CPellanTreeView::StyleBit(DWORD bit, bool value, bool set) {
  if (set) {
    style = value ? (style | bit) : (style & ~bit);
    ApplyStyle();
  }
  return (style & bit) != 0;
}

// The choice is kept apart from the style bit because in design the bit is always on. Setting
// false in design therefore returns false while the window goes on showing its selection;
// CreateWindowIfNeeded applies the choice when the form runs.
bool CPellanTreeView::ShowSelAlways(bool value, bool set) {
  if (set) {
    showSelAlways_ = value;
    if (FormIsRunning()) StyleBit(TVS_SHOWSELALWAYS, value, true);
  }
  return showSelAlways_;
}

bool CPellanTreeView::CheckBoxes(bool value, bool set) {
  if (set && value != checkBoxes) {
    checkBoxes = value;
    if (hwnd) {
      // The state images come before the marks, because an item's mark is an index into that image
      // list.
      SetUpStateImages();
      // Each item's state image follows: its check mark, or none.
      for (auto& [handle, item] : handles_) item->ApplyCheckMark();
      ::vorn::InvalidateRect(hwnd, nullptr, 1);
    }
  }
  return checkBoxes;
}

int32_t CPellanTreeView::Indent(int32_t value, bool set) {
  if (set) {
    indent_ = value;
    // The window is sent no width below zero here, while the field keeps what was given:
    // Indent(-5, true) sends 0 and returns -5.
    if (hwnd) ::vorn::SendMessageW(hwnd, TVM_SETINDENT, static_cast<WPARAM>(std::max(value, 0)), 0);
  }
  return indent_;
}

// Null without a window, which ItemOf accepts, so ItemOf(NextItem(...)) can be chained and tested
// once.
HTREEITEM CPellanTreeView::NextItem(UINT code, HTREEITEM from) const {
  if (!hwnd) return nullptr;
  return reinterpret_cast<HTREEITEM>(::vorn::SendMessageW(hwnd, TVM_GETNEXTITEM, code, reinterpret_cast<LPARAM>(from)));
}
ISupports* CPellanTreeView::NextItemObject(UINT code, HTREEITEM from) const { return ObjectOf(NextItem(code, from)); }

// The window does the counting, so the answer is 0 while there is none, even if roots_ holds
// items.
int32_t CPellanTreeView::Count() {
  return hwnd ? static_cast<int32_t>(::vorn::SendMessageW(hwnd, TVM_GETCOUNT, 0, 0)) : 0;
}
int32_t CPellanTreeView::VisibleCount() {
  return hwnd ? static_cast<int32_t>(::vorn::SendMessageW(hwnd, TVM_GETVISIBLECOUNT, 0, 0)) : 0;
}

// Works from the back and reads roots_ afresh on each turn, because ReleaseBranch may take the
// item out of the list itself. The pop happens only if the same pointer is still last; otherwise
// it would drop a root that has not been released. After the release, last is compared but never
// dereferenced.
void CPellanTreeView::ReleaseAllChildren() {
  while (!roots_.empty()) {
    CPellanTreeItem* last = roots_.back();
    last->ReleaseBranch();
    if (!roots_.empty() && roots_.back() == last) roots_.pop_back();
  }
}

bool CPellanTreeView::SortChildren() {
  // Zero in wParam sorts only the rows directly under the root. Only the window's order changes:
  // roots_ keeps its own, and that is the order in which a new window is filled.
  return hwnd && ::vorn::SendMessageW(hwnd, TVM_SORTCHILDREN, 0, reinterpret_cast<LPARAM>(TVI_ROOT)) != 0;
}

// Takes the point in the container's current metric and converts it to the client pixels the hit
// test needs.
ISupports* CPellanTreeView::ItemAt(double x, double y) {
  IControlContainer* c = Container();
  if (!hwnd || !c) return nullptr;
  TVHITTESTINFO hit{};
  hit.pt.x = static_cast<LONG>(c->ConvertX(c->Metric(), kMetricPixels, x));
  hit.pt.y = static_cast<LONG>(c->ConvertY(c->Metric(), kMetricPixels, y));
  ::vorn::SendMessageW(hwnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // The empty space to the right of a label still reports an item handle, so the flags must be
  // tested too. SelectAt uses the same rule for a miss.
  if (!hit.hItem || (hit.flags & (TVHT_NOWHERE | TVHT_ONITEMRIGHT))) return nullptr;
  return ObjectOf(hit.hItem);
}

// ---- what the window tells ----

void CPellanTreeView::ToggleChecked(CPellanTreeItem* item) {
  item->Checked(!item->Checked(false, false), true);
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

LRESULT CPellanTreeView::OnNotifyClick(WPARAM, LPARAM) {
  if (closing_ || !checkBoxes) return 0;
  TVHITTESTINFO hit{};
  const DWORD at = GetMessagePos();
  // GetMessagePos packs screen coordinates as 16-bit values that are negative on a monitor left of
  // or above the main one. The cast to short keeps the sign: 0xFFF6 becomes -10, not 65526.
  hit.pt = {static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
  ::vorn::ScreenToClient(hwnd, &hit.pt);
  ::vorn::SendMessageW(hwnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (!(hit.flags & TVHT_ONITEMSTATEICON)) return 0;
  CPellanTreeItem* item = ItemOf(hit.hItem);
  if (!item) return 0;
  ISupports* itemObject = item->Object();
  // Keeps the object alive while toggling, selecting and firing run; Released() can then still be
  // asked below.
  ObjectHold hold(itemObject);
  ToggleChecked(item);
  if (FormIsRunning() && !item->Released()) {
    // The item is selected before the event fires, so that a handler looking at the selection
    // finds the item that was clicked.
    item->Select();
    FireEvent40(LanguageObject());
  }
  return 0;
}

LRESULT CPellanTreeView::OnBeginLabelEdit(WPARAM, LPARAM) {
  if (closing_ || !FormIsRunning()) return 0;
  return FireEvent62(LanguageObject()).StopsAction() ? 1 : 0;
}

// The control's own rename is always refused: the item's text store
// renames it.
LRESULT CPellanTreeView::OnEndLabelEdit(WPARAM, LPARAM lParam) {
  const auto* info = reinterpret_cast<const NMTVDISPINFOW*>(lParam);
  // The text is null when the user cancelled the edit. An empty text is dropped in the same way,
  // so editing a label cannot blank it.
  if (closing_ || !info || !info->item.pszText || !info->item.pszText[0]) return 0;
  CPellanTreeItem* item = ItemOf(info->item.hItem);
  if (!item) return 0;
  ObjectHold hold(item->Object());
  // A copy is taken because the control owns the buffer and a handler is about to run.
  std::u16string text(info->item.pszText);
  if (FormIsRunning()) {
    const EventResult answer = FireEvent63(LanguageObject(), text.c_str());
    // A character answer replaces what was typed: for "abc" answered with "xyz", the item gets
    // "xyz". With an answer of another type the typed text stays.
    if (answer && answer.Value().Is(kFlagCharacter)) text = std::u16string(answer.Value().View());
  }
  if (!item->Released()) item->Text(text, true);
  return 0;
}

LRESULT CPellanTreeView::OnSelChanging(WPARAM, LPARAM) {
  if (closing_ || !FormIsRunning()) return 0;
  // Nonzero refuses the change. The native control also asks for selections made with
  // TVM_SELECTITEM, so a handler can refuse those of SelectAt and OnItemExpanding as well.
  return FireEvent66(LanguageObject()).StopsAction() ? 1 : 0;
}

LRESULT CPellanTreeView::OnSelChanged(WPARAM, LPARAM lParam) {
  const auto* n = reinterpret_cast<const NMTREEVIEWW*>(lParam);
  if (closing_ || !n || n->itemOld.hItem == n->itemNew.hItem || !FormIsRunning()) return 0;
  FireEvent67(LanguageObject());
  return 0;
}

LRESULT CPellanTreeView::OnItemExpanding(WPARAM, LPARAM lParam) {
  const auto* n = reinterpret_cast<const NMTREEVIEWW*>(lParam);
  if (closing_ || !n) return 0;
  const HTREEITEM selected = NextItem(TVGN_CARET);
  // The selection moves to the item being opened or closed before the expanding event fires. With
  // nothing selected it stays that way, and a refused selection does not stop the expansion.
  if (selected && selected != n->itemNew.hItem) {
    ::vorn::SendMessageW(hwnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(n->itemNew.hItem));
    if (!ItemOf(n->itemNew.hItem)) return 1;  // a handler released it
  }
  if (!FormIsRunning()) return 0;
  return FireEvent64(LanguageObject()).StopsAction() ? 1 : 0;
}

LRESULT CPellanTreeView::OnItemExpanded(WPARAM, LPARAM lParam) {
  const auto* n = reinterpret_cast<const NMTREEVIEWW*>(lParam);
  if (closing_ || !n) return 0;
  CPellanTreeItem* item = ItemOf(n->itemNew.hItem);
  if (!item) return 0;
  // The state is read back from the control, so the stored value follows what the window really
  // shows.
  TVITEMW state{};
  state.mask = TVIF_STATE | TVIF_HANDLE;
  state.hItem = n->itemNew.hItem;
  state.stateMask = TVIS_EXPANDED;
  ::vorn::SendMessageW(hwnd, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&state));
  const bool open = (state.state & TVIS_EXPANDED) != 0;
  // When the stored value already agrees there is nothing to record and no event to fire.
  if (open == item->Expanded(false, false)) return 0;
  item->Expanded(open, true);
  if (FormIsRunning()) FireEvent65(LanguageObject());
  return 0;
}

// With nothing selected, parent is null and the new item is made with the tree alone. The name is
// interned before it is used as the text, and the item becomes a member of its parent's object
// under that same name.
void CPellanTreeView::NewItemUnderSelection() {
  CPellanTreeItem* parent = ItemOf(NextItem(TVGN_CARET));
  auto* item = new CPellanTreeItem(this, parent);
  ISupports* parentObject = item->ParentObject();
  const std::u16string name = UniqueMemberName(parentObject, u"TreeItem");
  item->nameId = NameTableInternExact(name.c_str());
  item->Text(NameTableText(item->nameId), true);
  ISupports* object = item->Object();
  SetObjectMember(parentObject, object, item->nameId);
  // This must follow SetObjectMember: released earlier, the object could be gone before its parent
  // holds it.
  object->Release();  // the parent's member holds it now
}

// Returning 0 keeps a key from the native control. Insert and Delete are kept from it even when
// editing the tree is not allowed, whereas Space is passed on if there are no check boxes or no
// selection.
LRESULT CPellanTreeView::OnKeyDownMessage(WPARAM wParam, LPARAM) {
  CPellanTreeItem* selected = ItemOf(NextItem(TVGN_CARET));
  switch (wParam) {
    case VK_SPACE:
      if (checkBoxes && selected) {
        ToggleChecked(selected);
        return 0;
      }
      break;
    case VK_INSERT:
      if (allowEditTree) NewItemUnderSelection();
      return 0;
    case VK_DELETE:
      if (allowEditTree) DeleteSelected();
      return 0;
    case kVirtualKeyApps:
      if (KeyboardPopup() > 0) return 0;
      break;
    case VK_F10:
      if ((GetKeyState(VK_SHIFT) & 0x8000) && KeyboardPopup() > 0) return 0;
      break;
    default: break;
  }
  return Default();
}

// Neither the base class nor the native control sees the message, so nothing is erased at this
// point; zero tells Windows that the background has not been drawn.
LRESULT CPellanTreeView::OnEraseBkgndMessage(WPARAM, LPARAM) { return 0; }

// Draws only for printing; on the screen the native control paints itself. The rows start at the
// first one visible in the window, so the scroll position decides where the printed part begins.
void CPellanTreeView::DrawContent(HDC dc, bool printing) {
  if (!printing || !hwnd) return;
  const RECT r = Paint().GetSizeInPixels();
  HGDIOBJ old = nullptr;
  if (ControlPaint::IsPrinterDevice(dc)) {
    old = Paint().SelectPrinterFont(dc);
    if (!old) return;  // no font for the device: nothing drawn
  } else if (CFont* font = GetFont(); font && font->GetSafeHandle()) {
    old = ::vorn::SelectObject(dc, font->GetSafeHandle());
  }
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  // At least 1, so that the rows move down and the loop can reach the bottom even if the metrics
  // stay zero.
  const int lineHeight = std::max(1, static_cast<int>(metrics.tmHeight));
  // A sixteenth of a logical inch: 6 pixels at 96 per inch, 37 at 600.
  const int indent = GetDeviceCaps(dc, LOGPIXELSX) / 16;
  ::vorn::SetTextColor(dc, RGB(0, 0, 0));
  ::vorn::SetBkColor(dc, RGB(255, 255, 255));
  ::vorn::SetBkMode(dc, OPAQUE);
  int n = 1;
  for (HTREEITEM h = NextItem(TVGN_FIRSTVISIBLE); h; h = NextItem(TVGN_NEXTVISIBLE, h), ++n) {
    // Row n fills one line height, shifted down by 2. With r.top 0 and a line height of 16, row 1
    // runs from 2 to 18 and row 2 from 18 to 34. A row that would not fit whole ends the loop.
    const int top = r.top + (n - 1) * lineHeight + 2, bottom = r.top + n * lineHeight + 2;
    if (bottom > r.bottom) break;
    CPellanTreeItem* item = ItemOf(h);
    // A row without an item still counts in n, so it leaves an empty line.
    if (!item) continue;
    // Three spaces per level show the nesting: an item whose Level() is 2 starts after six.
    const std::u16string line = std::u16string(static_cast<size_t>(3 * item->Level()), u' ') + item->Text(u"", false);
    const RECT clip{r.left + indent, top, r.right, bottom};
    ExtTextOutW(dc, clip.left, clip.top, ETO_OPAQUE | ETO_CLIPPED, &clip, reinterpret_cast<LPCWSTR>(line.c_str()),
                static_cast<UINT>(line.size()), nullptr);
  }
  ::vorn::SelectObject(dc, GetStockObject(BLACK_PEN));
  ::vorn::SelectObject(dc, GetStockObject(NULL_BRUSH));
  ::vorn::Rectangle(dc, r.left + 1, r.top + 1, r.right - 1, r.bottom - 1);
  if (old) ::vorn::SelectObject(dc, old);
}

void CPellanTreeView::DeleteSelected() {
  CPellanTreeItem* selected = ItemOf(NextItem(TVGN_CARET));
  if (!selected) return;
  // Keeps the item's object alive until ReleaseBranch has returned.
  ObjectHold hold(selected->Object());
  selected->ReleaseBranch();
}

// The control answers this message with a begin-edit notification, so OnBeginLabelEdit can still
// refuse the edit.
void CPellanTreeView::EditSelectedLabel() {
  if (HTREEITEM selected = NextItem(TVGN_CARET))
    ::vorn::SendMessageW(hwnd, TVM_EDITLABELW, 0, reinterpret_cast<LPARAM>(selected));
}

void CPellanTreeView::SelectAt(POINT client) {
  TVHITTESTINFO hit{};
  hit.pt = client;
  ::vorn::SendMessageW(hwnd, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // In design a miss clears the selection by selecting null.
  const bool miss = !hit.hItem || (hit.flags & (TVHT_NOWHERE | TVHT_ONITEMRIGHT));
  if (miss && FormIsRunning()) return;
  ::vorn::SendMessageW(hwnd, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(miss ? nullptr : hit.hItem));
}

// The release of the left button selects the item under it (a miss keeps
// the selection while the form runs), then the window tells of the click.
LRESULT CPellanTreeView::OnLeftButtonUp(WPARAM, LPARAM lParam) {
  if (!closing_) SelectAt(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
  return Default();
}

// The right button only gives the tree the focus; the menu comes with its
// release.
LRESULT CPellanTreeView::OnRightButtonDown(WPARAM, LPARAM) {
  ::vorn::SetFocus(hwnd);
  // Default is not called, so the native right-button handling does not run and the release is
  // left to OnRightButtonUp.
  return 0;
}

LRESULT CPellanTreeView::OnRightButtonUp(WPARAM, LPARAM lParam) {
  if (closing_) return 0;
  POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  // Selects first, while the point is still in client coordinates, because the popup's commands
  // work on the selection and not on the point clicked.
  SelectAt(at);
  const bool running = FormIsRunning();
  if (running && (!allowEditTree || disablePopup)) return Default();
  ::vorn::ClientToScreen(hwnd, &at);
  ShowResourcePopupMenu(at.x, at.y, running ? kRunningPopupMenu : kDesignPopupMenu, this, false);
  return 0;
}

// The popup's commands as the tree can carry them out now: a new item
// always, deleting with a selection, editing a label with a selection
// while labels may be edited.
LRESULT CPellanTreeView::OnInitMenuPopupMessage(WPARAM wParam, LPARAM) {
  HMENU menu = reinterpret_cast<HMENU>(wParam);
  const bool selected = NextItem(TVGN_CARET) != nullptr;
  const auto enable = [menu](UINT id, bool on) { EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED)); };
  enable(kCommandInsertItem, true);
  enable(kCommandDeleteItem, selected);
  enable(kCommandEditLabel, selected && AllowEditLabels(false, false));
  return 0;
}

// Answers 1 when the menu was shown, 0 when the running form does not allow it and -1 without a
// window; the key handler keeps the key only for 1. The menu opens at the middle of the client
// area, at (100, 50) for 200 by 100, and the selection is left as it is.
int CPellanTreeView::KeyboardPopup() {
  if (!hwnd) return -1;
  const bool running = FormIsRunning();
  if (running && (!allowEditTree || disablePopup)) return 0;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  POINT at{(client.left + client.right) / 2, (client.top + client.bottom) / 2};
  ::vorn::ClientToScreen(hwnd, &at);
  ShowResourcePopupMenu(at.x, at.y, running ? kRunningPopupMenu : kDesignPopupMenu, this, false);
  return 1;
}

// The permissions are tested here again, because the insert command is enabled in the menu
// whatever allowEditTree says. The tree's own commands count as handled even when nothing was
// done; other ids go on to CWnd.
bool CPellanTreeView::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case kCommandDeleteItem:
      if (allowEditTree) DeleteSelected();
      return true;
    case kCommandInsertItem:
      if (allowEditTree) NewItemUnderSelection();
      return true;
    case kCommandEditLabel:
      if (AllowEditLabels(false, false)) EditSelectedLabel();
      return true;
    default: return CWnd::OnCommand(wParam, lParam);
  }
}

}  // namespace vorn
