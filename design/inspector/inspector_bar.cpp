#include "design/inspector/inspector_bar.h"

#include <algorithm>
#include <set>

#include "design/inspector/keeping_errors.h"
#include "design/inspector/prop_editors.h"
#include "design/inspector/prop_list_box.h"
#include "design/inspector/property_inspector.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/codeblock_text.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/supports.h"
#include "engine/interp/value.h"
#include "engine/objects/window_utilities.h"
#include "forms/core/form_interfaces.h"
#include "forms/services/control_registry.h"
#include "host/framework/dc.h"
#include "host/framework/gdi_object.h"
#include "controls/classes/class_registration.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr UINT kToolBarId = 0xE800;
constexpr UINT kPageTexts[3] = {31960, 31961, 31962};
constexpr UINT kToolButtons[] = {4914, 4915, 0, 4903, 4901, 4902};
constexpr int kLeastSide = 60;
// The blanks an entry of the object combo is indented by a level.
constexpr size_t kIndentPerLevel = 5;
constexpr int kDeepestLevel = 16;
// The last of the non-client mouse messages (the middle button's double click).
constexpr UINT kLastNonClientMouseMessage = 0x00A9;

CFrameWnd* InspectorMainFrame() {
  CWinApp* app = CurrentWinApp();
  return app ? dynamic_cast<CFrameWnd*>(app->mainWindow) : nullptr;
}

int ClampSide(int value) { return std::max(kLeastSide, value); }

CPropListBox* ListOf(CPropertyInspector* inspector) { return inspector ? inspector->PropertyList() : nullptr; }

std::u16string ComboText(HWND combo, int index) {
  const LRESULT length = SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length <= 0) return {};
  std::u16string text(static_cast<size_t>(length) + 1, u'\0');
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<size_t>(length));
  return text;
}

// An object's text in the combo: its property-list text, empty when it cannot be read.
std::u16string ObjectListText(ISupports* object) {
  std::u16string text;
  if (object) RunKeepingError([&] { text = PropertyListText(object); });
  return text;
}

struct ComboEntry {
  size_t depth;
  std::u16string text;
  ISupports* object;
};

// The objects `object` contains, each with its name, then theirs, depth
// first (sorted by name on a form surface).
void AddContainedObjects(ISupports* object, size_t depth, bool sorted, std::set<ISupports*>& seen,
                         std::vector<ComboEntry>& out) {
  if (depth > kDeepestLevel) return;
  IBDispatch* container = GetMemberContainer(object);
  if (!container || container->IsReleased()) return;
  ISupports* enumeratorObject = container->NewEnum();
  if (!enumeratorObject) return;
  std::vector<ComboEntry> children;
  if (auto* enumerator = QueryAs<IEnumProps>(enumeratorObject, kIidEnumProps)) {
    RunKeepingError([&] {
      for (enumerator->First(); !enumerator->AtEnd(); enumerator->Skip(1)) {
        if (!enumerator->IsChild()) continue;
        CVar value = LogicalFalseCell();
        ReleaseCellOnExit guard{value};
        if (RunKeepingError([&] { enumerator->GetCurrentValue(value); })) continue;
        if (value.type != kTypeObject) continue;
        ISupports* child = value.GetObject();
        if (!child || seen.count(child)) continue;
        seen.insert(child);
        // The object's own name, else the member's that holds it.
        std::u16string text = ObjectNameText(child);
        if (text.empty()) text = enumerator->CurrentName(256);
        children.push_back(ComboEntry{depth + 1, std::move(text), child});
      }
    });
  }
  if (sorted)
    std::stable_sort(children.begin(), children.end(),
                     [](const ComboEntry& a, const ComboEntry& b) { return CompareNoCase(a.text, b.text) < 0; });
  for (const ComboEntry& child : children) {
    out.push_back(child);
    AddContainedObjects(child.object, depth + 1, sorted, seen, out);
  }
  enumeratorObject->Release();
}

// The small palette pictures by resource, loaded once.
std::u16string TextMemberOf(ISupports* object, std::u16string_view name) {
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  bool found = false;
  RunKeepingError([&] { found = GetMemberByName(object, name, value); });
  return found && value.Is(kFlagCharacter) ? std::u16string(value.View()) : std::u16string();
}

}  // namespace

CControlRegisterItem* FindRegisterItemOfObject(ISupports* object) {
  if (!object) return nullptr;
  std::u16string name = TextMemberOf(object, u"name");
  while (!name.empty() && name.back() >= u'0' && name.back() <= u'9') name.pop_back();
  if (!name.empty())
    if (CControlRegisterItem* item = FindControlRegisterItem(name)) return item;
  const std::u16string className = TextMemberOf(object, u"className");
  return className.empty() ? nullptr : FindControlRegisterItem(className);
}

// ---- the tab box ----

LRESULT CPropTabBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMessageFindInspector:
      return GetParent() ? GetParent()->SendMessage(message, wParam, lParam) : 0;
    case WM_MEASUREITEM:
      if (wParam == kInspectorListId) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (CPropListBox* list = ListOf(inspector_)) measure->itemHeight = static_cast<UINT>(list->RowHeight());
        return 1;
      }
      break;
    case WM_DRAWITEM:
      if (wParam == kInspectorListId) {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        CPropListBox* list = ListOf(inspector_);
        if (!list || static_cast<int>(item->itemID) < 0) return 1;
        const int row = static_cast<int>(item->itemID);
        list->DrawItem(item->hDC, item->rcItem, row);
        // The current row is framed (its editors stand inside the frame).
        if (row == list->CurrentRow()) {
          RECT frame = item->rcItem;
          frame.bottom -= 1;
          FrameRect(item->hDC, &frame, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        }
        return 1;
      }
      break;
    case WM_SIZE: {
      const LRESULT result = CTabCtrl::WindowProc(message, wParam, lParam);
      PlaceList();
      return result;
    }
    case WM_LBUTTONDOWN:
      // A click brings the bar forward first.
      if (CInspectorBar* bar = inspector_->Bar()) bar->Activate(false);
      break;
    case WM_ERASEBKGND: {
      // Around the list only: the list paints its own rows, so erasing
      // under it would only flash.
      auto dc = reinterpret_cast<HDC>(wParam);
      RECT client{};
      GetClientRect(&client);
      const int saved = SaveDC(dc);
      if (CWnd* list = GetDlgItem(static_cast<int>(kInspectorListId)); list && list->hwnd && ::vorn::IsWindowVisible(list->hwnd)) {
        RECT under{};
        list->GetWindowRect(&under);
        MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&under), 2);
        ExcludeClipRect(dc, under.left, under.top, under.right, under.bottom);
      }
      FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
      RestoreDC(dc, saved);
      return 1;
    }
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return InspectorChildColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    default:
      break;
  }
  return CTabCtrl::WindowProc(message, wParam, lParam);
}

void CPropTabBox::PlaceList() {
  HWND list = GetDlgItem(static_cast<int>(kInspectorListId)) ? GetDlgItem(static_cast<int>(kInspectorListId))->hwnd
                                                             : nullptr;
  if (!list) return;
  RECT client{};
  GetClientRect(&client);
  RECT display = client;
  SendMessage(TCM_ADJUSTRECT, 0, reinterpret_cast<LPARAM>(&display));
  CPropListBox* rows = ListOf(inspector_);
  const int rowHeight = rows ? std::max(1, rows->RowHeight()) : 16;
  const int room = std::max(0, static_cast<int>(display.bottom - display.top));
  const int height = std::max(20, room / rowHeight * rowHeight);
  vorn::MoveWindow(list, client.left + 1, display.top, std::max(0, static_cast<int>(client.right - client.left) - 2),
                   height, kTrue);
}

// ---- the object combo ----

LRESULT CPropInspComboBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMessageFindInspector:
      return GetParent() ? GetParent()->SendMessage(message, wParam, lParam) : 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && SendMessage(CB_GETDROPPEDSTATE)) SendMessage(CB_SHOWDROPDOWN, 0);
      if (wParam == 0x71 || wParam == 0x7A || wParam == VK_F12) inspector_->HandleFrameKey(static_cast<UINT>(wParam));
      break;
    case WM_LBUTTONDOWN:
      if (CInspectorBar* bar = inspector_->Bar()) bar->Activate(false);
      break;
    default:
      break;
  }
  return CComboBox::WindowProc(message, wParam, lParam);
}

// ---- the list ----

LRESULT CPropListWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  CPropListBox* list = ListOf(inspector_);
  if (!list) return CWnd::WindowProc(message, wParam, lParam);
  const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case kMessageFindPropertyList:
      return reinterpret_cast<LRESULT>(list);
    case kMessageFindInspector:
      return GetParent() ? GetParent()->SendMessage(message, wParam, lParam) : 0;
    case WM_GETDLGCODE:
      return DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      if (list->KeyDown(static_cast<UINT>(wParam), (GetKeyState(VK_CONTROL) & 0x8000) != 0)) {
        Invalidate(false);
        return 0;
      }
      break;
    case WM_CHAR:
      if (list->Char(static_cast<char16_t>(wParam))) {
        Invalidate(false);
        return 0;
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      SetFocus();
      vorn::SetCapture(hwnd);
      list->LeftButtonDown(at);
      Invalidate(false);
      return 0;
    case WM_MOUSEMOVE:
      if (list->TrackingRows() || list->DraggingSplit()) {
        list->MouseMove(at);
        Invalidate(false);
      }
      return 0;
    case WM_LBUTTONUP:
      list->LeftButtonUp(at);
      if (GetCapture() == hwnd) ReleaseCapture();
      inspector_->FollowListSplit();
      Invalidate(false);
      return 0;
    case WM_CANCELMODE:
    case WM_CAPTURECHANGED:
      list->CancelMode();
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      list->FollowFocusMessage(message, wParam, hwnd);
      break;
    case WM_SETCURSOR: {
      POINT cursor{};
      GetCursorPos(&cursor);
      ScreenToClient(hwnd, &cursor);
      if (LOWORD(lParam) == HTCLIENT && (std::abs(cursor.x - list->Split()) <= 1 || list->DraggingSplit())) {
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE)));
        return 1;
      }
      break;
    }
    case WM_VSCROLL: {
      const LRESULT result = CWnd::WindowProc(message, wParam, lParam);
      // Presses on the scroll bar queued while it scrolled are dropped, so
      // they do not scroll it again.
      MSG queued;
      while (PeekMessageW(&queued, hwnd, WM_NCMOUSEMOVE, kLastNonClientMouseMessage, PM_REMOVE)) {
      }
      list->LayoutSelection();
      return result;
    }
    default:
      break;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- the tool bar ----

void CPropToolBar::UpdateButtons() {
  if (!hwnd) return;
  for (UINT id : kToolButtons) {
    if (!id) continue;
    const InspectorCommandState state = inspector_->CommandState(id);
    SendMessage(TB_ENABLEBUTTON, id, state.enabled ? 1 : 0);
    SendMessage(TB_CHECKBUTTON, id, state.checked ? 1 : 0);
  }
}

// ---- the bar ----

CInspectorBar::CInspectorBar(CPropertyInspector* inspector)
    : inspector_(inspector), tabBox_(inspector), combo_(inspector), list_(inspector), toolBar_(inspector) {}

CInspectorBar::~CInspectorBar() {
  // The children go while their objects (and this one) still answer.
  if (hwnd) DestroyWindow();
  ReleaseComboObjects();
}

bool CInspectorBar::CreateInFrame() {
  if (hwnd) return true;
  CFrameWnd* frame = InspectorMainFrame();
  if (!frame || !frame->hwnd) return false;
  const SettingRect place = GetPosition();
  width_ = ClampSide(place.right - place.left);
  floatHeight_ = ClampSide(place.bottom - place.top - 20);
  const LPCWSTR className = FrameworkWindowClassWith("VornInspectorBar", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)),
                                                     GetSysColorBrush(COLOR_BTNFACE), nullptr);
  if (!CreateBar(className, WS_CLIPSIBLINGS | CBRS_FLOATING | CBRS_SIZE_DYNAMIC, frame,
                 static_cast<UINT>(inspector_->BarId())))
    return false;
  SetWindowText(inspector_->Caption());
  EnableDocking(ISystemBar::GetDockingStyle());
  MakeChildren();
  MoveWindow(0, 0, width_, floatHeight_, false);
  Layout();
  return true;
}

void CInspectorBar::MakeChildren() {
  const auto font = reinterpret_cast<WPARAM>(inspector_->GetInspectorFont());
  toolBar_.CreateEx(this, 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_TOOLTIPS, kToolBarId);
  toolBar_.SetSizes(SIZE{23, 21}, SIZE{16, 15});
  toolBar_.LoadBitmap(kInspectorToolBitmap);
  toolBar_.SetButtons(kToolButtons, static_cast<int>(std::size(kToolButtons)));
  combo_.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER | WS_VSCROLL | CBS_OWNERDRAWFIXED |
                    CBS_HASSTRINGS | CBS_NOINTEGRALHEIGHT | CBS_AUTOHSCROLL | CBS_DROPDOWNLIST,
                RECT{0, 0, 100, 200}, this, kInspectorComboId);
  combo_.SendMessage(WM_SETFONT, font, 0);
  combo_.EnableWindow(inspector_->IsMain());
  tabBox_.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, RECT{0, 0, 100, 100}, this, kInspectorTabBoxId);
  tabBox_.SendMessage(WM_SETFONT, font, 0);
  // The rows' keys sort as the list box sorts them: without regard to case.
  list_.CreateEx(0, u"ListBox", u"",
                 WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | LBS_NOTIFY | LBS_SORT | LBS_OWNERDRAWFIXED |
                     LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                 RECT{1, 20, 99, 99}, &tabBox_, kInspectorListId);
  list_.SendMessage(WM_SETFONT, font, 0);
  pages_ = 0;
  SetPages(inspector_->PageCount(), inspector_->Page());
  toolBar_.UpdateButtons();
}

void CInspectorBar::Layout() {
  if (!hwnd || !tabBox_.hwnd) return;
  RECT inner{};
  GetClientRect(&inner);
  const bool alwaysOnTop = inspector_->IsMain() ? GetInspectorAlwaysOnTop() != 0 : true;
  if (!alwaysOnTop) {
    inner.left += 8;
    inner.right -= 8;
    inner.top += 3;
    inner.bottom -= 3;
  }
  const int width = std::max(0, static_cast<int>(inner.right - inner.left));
  toolBar_.MoveWindow(inner.left, inner.top - 4, width, 29, false);
  toolBar_.OnPlaced();
  RECT face{};
  combo_.GetWindowRect(&face);
  const int comboHeight = face.bottom - face.top;
  combo_.MoveWindow(inner.left + 3, inner.top + 28, std::max(0, width - 3), comboHeight, false);
  const int tabTop = inner.top + 28 + comboHeight + 4;
  tabBox_.MoveWindow(inner.left, tabTop, width, std::max(0, static_cast<int>(inner.bottom) - tabTop), false);
  tabBox_.PlaceList();
  Invalidate(true);
  toolBar_.Invalidate(true);
  combo_.Invalidate(true);
  tabBox_.Invalidate(true);
  if (list_.hwnd) list_.Invalidate(true);
}

void CInspectorBar::SetPages(int count, int page) {
  if (!tabBox_.hwnd) return;
  if (count != pages_) {
    tabBox_.DeleteAllItems();
    for (int i = 0; i < count && i < 3; ++i) tabBox_.InsertItem(i, std::u16string(ResourceString(kPageTexts[i])));
    pages_ = count;
    tabBox_.PlaceList();
  }
  tabBox_.SetCurSel(std::clamp(page, 0, std::max(0, count - 1)));
}

void CInspectorBar::ReleaseComboObjects() {
  for (ISupports* object : comboObjects_) ReleaseQueued(object);
  comboObjects_.clear();
}

void CInspectorBar::ShowComboObject(ISupports* object) {
  if (!combo_.hwnd) return;
  combo_.SendMessage(CB_RESETCONTENT);
  ReleaseComboObjects();
  comboHoldsOne_ = true;
  if (object && inspector_->IsMain()) {
    const int at = combo_.AddString(ObjectListText(object));
    object->AddRef();
    comboObjects_.push_back(object);
    combo_.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(object));
    combo_.SetCurSel(at);
  }
  combo_.Invalidate(true);
}

void CInspectorBar::FillCombo(ISupports* designObject, ISupports* current, bool sortChildren) {
  if (!combo_.hwnd || !designObject) return;
  std::vector<ComboEntry> entries;
  entries.push_back(ComboEntry{0, ObjectListText(designObject), designObject});
  std::set<ISupports*> seen{designObject};
  AddContainedObjects(designObject, 0, sortChildren, seen, entries);
  combo_.SendMessage(CB_RESETCONTENT);
  ReleaseComboObjects();
  comboHoldsOne_ = false;
  int selected = -1;
  for (const ComboEntry& entry : entries) {
    const int at = combo_.AddString(std::u16string(entry.depth * kIndentPerLevel, u' ') + entry.text);
    entry.object->AddRef();
    comboObjects_.push_back(entry.object);
    combo_.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(entry.object));
    if (entry.object == current && selected < 0) selected = at;
  }
  combo_.SetCurSel(selected);
}

std::vector<std::u16string> CInspectorBar::ComboTexts() const {
  std::vector<std::u16string> texts;
  for (int i = 0, n = combo_.GetCount(); i < n; ++i) texts.push_back(ComboText(combo_.hwnd, i));
  return texts;
}

void CInspectorBar::TakeComboChoice() {
  const int chosen = combo_.GetCurSel();
  auto* object = chosen >= 0 ? reinterpret_cast<ISupports*>(combo_.SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(chosen)))
                             : nullptr;
  if (object && object != reinterpret_cast<ISupports*>(CB_ERR)) {
    object->AddRef();
    if (object != inspector_->Object()) {
      if (IDesignSurface* surface = inspector_->OwnerSurface()) surface->SelectObject(object, 0);
      if (object != inspector_->Object()) inspector_->SetObject(object, false, false);
    }
    ReleaseQueued(object);
  }
  ShowComboObject(inspector_->Object());
}

void CInspectorBar::DrawComboItem(const DRAWITEMSTRUCT& item) {
  if (static_cast<int>(item.itemID) < 0) return;
  const bool selected = item.itemState & ODS_SELECTED;
  HDC dc = item.hDC;
  auto* object = reinterpret_cast<ISupports*>(combo_.SendMessage(CB_GETITEMDATA, item.itemID));
  if (object == reinterpret_cast<ISupports*>(CB_ERR)) object = nullptr;
  HGDIOBJ old = SelectObject(dc, inspector_->GetInspectorFont());
  FillRect(dc, &item.rcItem, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  auto paintText = [&](const std::u16string& text, int left) {
    RECT box{left, item.rcItem.top, item.rcItem.right, item.rcItem.bottom};
    SIZE extent{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    if (selected) {
      RECT mark{left, item.rcItem.top, std::min<LONG>(item.rcItem.right, left + extent.cx + 2), item.rcItem.bottom};
      FillRect(dc, &mark, GetSysColorBrush(COLOR_HIGHLIGHT));
    }
    SetTextColor(dc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &box, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  };
  // Closed (and while the combo holds the inspected object alone): the
  // object's full dotted name.
  if ((item.itemState & ODS_COMBOBOXEDIT) || comboHoldsOne_) {
    std::u16string name;
    if (object) RunKeepingError([&] { name = ObjectReferenceText(object, nullptr); });
    if (name.empty()) name = ComboText(combo_.hwnd, static_cast<int>(item.itemID));
    paintText(name, item.rcItem.left);
    SelectObject(dc, old);
    return;
  }
  const std::u16string text = ComboText(combo_.hwnd, static_cast<int>(item.itemID));
  const size_t blanks = std::min(text.find_first_not_of(u' '), text.size());
  SIZE indent{};
  // The indent is room, not painted blanks.
  if (blanks) GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(blanks), &indent);
  const int boxLeft = item.rcItem.left + indent.cx;
  const int middle = (item.rcItem.top + item.rcItem.bottom) / 2;
  // The icon box: a dot, under the palette picture of the object's class.
  RECT dot{boxLeft + 7, middle - 1, boxLeft + 9, middle + 1};
  FillRect(dc, &dot, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  CControlRegisterItem* found = FindRegisterItemOfObject(object);
  if (CControlRegisterItem* record = found ? found->PictureRecord() : nullptr) {
    CDC target;
    target.Attach(dc);
    // The icon copy of a picture that is not 16 by 15; else the picture's
    // cell, of a larger one its 16 by 15 corner.
    if (record->iconBitmap) {
      CBitmap icon;
      icon.handle = record->iconBitmap;
      DrawTransparentBitmap(&target, &icon, GetSysColor(COLOR_WINDOW), kPaletteTransparent, boxLeft, middle - 8,
                            kPaletteImageWidth, kPaletteImageHeight, 0, 0, false);
      icon.Detach();
    } else if (record->smallBitmap && record->smallBitmap->GetSafeHandle()) {
      DrawTransparentBitmap(&target, record->smallBitmap, GetSysColor(COLOR_WINDOW), kPaletteTransparent, boxLeft,
                            middle - 8, std::min(record->smallWidth, kPaletteImageWidth),
                            std::min(record->smallHeight, kPaletteImageHeight), record->smallX, record->smallY, false);
    }
    target.Detach();
  }
  paintText(text.substr(blanks), boxLeft + 18);
  SelectObject(dc, old);
}

std::u16string CInspectorBar::ToolTipText(UINT id) const {
  // Back and forward name the object they go to.
  if (id == 4914 || id == 4915) return inspector_->HistoryTip(static_cast<int>(id));
  const std::u16string text(ResourceString(id));
  const size_t lineBreak = text.find(u'\n');
  return lineBreak == std::u16string::npos ? text : text.substr(lineBreak + 1);
}

void CInspectorBar::SetCaption(const std::u16string& caption) {
  if (!hwnd) return;
  SetWindowText(caption);
  if (IsFloating())
    if (CWnd* frame = GetTopLevelParent(); frame && frame != InspectorMainFrame()) frame->SetWindowText(caption);
}

void CInspectorBar::SetFloatingSize(int width, int height) {
  width_ = ClampSide(width);
  floatHeight_ = ClampSide(height);
}

bool CInspectorBar::PreTranslateMessage(MSG* msg) {
  if (!hwnd || (msg->message != WM_KEYDOWN) || !msg->hwnd || (msg->hwnd != hwnd && !::vorn::IsChild(hwnd, msg->hwnd)))
    return false;
  const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  const bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
  UINT command = 0;
  switch (msg->wParam) {
    case VK_TAB: command = ctrl ? 0 : shift ? kCommandFocusPrevious : kCommandFocusNext; break;
    case VK_RETURN: command = ctrl || shift ? 0 : kCommandAccept; break;  // Ctrl+Enter steps a value
    case VK_ESCAPE: command = kCommandTakeBack; break;
    case VK_PRIOR: command = ctrl ? 0 : kCommandPageUp; break;
    case VK_NEXT: command = ctrl ? 0 : kCommandPageDown; break;
    case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_F1:
      ::vorn::TranslateMessage(msg);
      ::vorn::DispatchMessageW(msg);
      return true;
    default:
      return false;
  }
  if (!command) return false;
  // The combo keeps its own keys while closed, but for Tab.
  const bool inCombo = msg->hwnd == combo_.hwnd || ::vorn::IsChild(combo_.hwnd, msg->hwnd);
  if (inCombo && command != kCommandFocusNext && command != kCommandFocusPrevious &&
      !combo_.SendMessage(CB_GETDROPPEDSTATE))
    return false;
  SendMessage(WM_COMMAND, command, 0);
  return true;
}

void CInspectorBar::CycleFocus(bool forward) {
  CPropListBox* rows = inspector_->PropertyList();
  HWND focus = ::vorn::GetFocus();
  const bool inCombo = focus && (focus == combo_.hwnd || ::vorn::IsChild(combo_.hwnd, focus));
  const bool onRowControls = rows && rows->FocusOnRowControls();
  const bool hasRowControls = rows && rows->CurrentRow() >= 0 && (rows->ShownFlags() & 0x0041);
  // From the list itself the row's editor comes next.
  if (forward && rows && !inCombo && focus != tabBox_.hwnd && !onRowControls && hasRowControls) {
    rows->FocusEditor(true);
    return;
  }
  enum Stop { kCombo, kTabs, kRow };
  std::vector<Stop> stops;
  if (::vorn::IsWindowEnabled(combo_.hwnd) && ::vorn::IsWindowVisible(combo_.hwnd)) stops.push_back(kCombo);
  stops.push_back(kTabs);
  stops.push_back(kRow);
  const Stop here = inCombo ? kCombo : focus == tabBox_.hwnd ? kTabs : kRow;
  const auto at = std::find(stops.begin(), stops.end(), here) - stops.begin();
  const size_t count = stops.size();
  const Stop next = stops[(static_cast<size_t>(at) + (forward ? 1 : count - 1)) % count];
  if (next == kCombo) ::vorn::SetFocus(combo_.hwnd);
  else if (next == kTabs) ::vorn::SetFocus(tabBox_.hwnd);
  else if (hasRowControls) rows->FocusEditor(true);
  else if (rows && rows->CurrentRow() >= 0 && rows->SelectionWindow()) ::vorn::SetFocus(rows->SelectionWindow());
  else ::vorn::SetFocus(list_.hwnd);
}

void CInspectorBar::HandleEditCommand(UINT id) {
  HWND focus = ::vorn::GetFocus();
  if (focus && (focus == combo_.hwnd || ::vorn::IsChild(combo_.hwnd, focus))) {
    if (!combo_.SendMessage(CB_GETDROPPEDSTATE)) return;
    if (id == kCommandAccept) {
      // The highlighted entry is taken as the list closes.
      const LRESULT chosen = combo_.SendMessage(CB_GETCURSEL);
      takingChoice_ = true;
      combo_.SendMessage(CB_SHOWDROPDOWN, 0);
      takingChoice_ = false;
      combo_.SendMessage(CB_SETCURSEL, static_cast<WPARAM>(chosen));
      TakeComboChoice();
    } else if (id == kCommandTakeBack) {
      combo_.SendMessage(CB_SHOWDROPDOWN, 0);
    }
    return;
  }
  if (CPropListBox* rows = inspector_->PropertyList()) rows->HandleCommand(id);
}

LRESULT CInspectorBar::OnChildCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kCommandFocusNext || id == kCommandFocusPrevious) {
    CycleFocus(id == kCommandFocusNext);
    return 0;
  }
  if (id == kCommandAccept || id == kCommandTakeBack || id == kCommandPageUp || id == kCommandPageDown) {
    HandleEditCommand(id);
    return 0;
  }
  if (id == kInspectorComboId) {
    IDesignSurface* surface = inspector_->OwnerSurface();
    if (code == CBN_DROPDOWN && surface)
      FillCombo(surface->SurfaceObject(), inspector_->Object(), surface->IsFormSurface() != 0);
    else if (code == CBN_SELENDOK)
      TakeComboChoice();
    else if (code == CBN_SELENDCANCEL && !takingChoice_)
      ShowComboObject(inspector_->Object());
    return 0;
  }
  if (id == kInspectorTabBoxId || id == kInspectorListId) return 0;
  if (inspector_->RunCommandShowingErrors(id)) {
    toolBar_.UpdateButtons();
    return 0;
  }
  return CSystemControlBar::WindowProc(WM_COMMAND, wParam, lParam);
}

void CInspectorBar::ShowContextMenu(LPARAM point) {
  ISupports* object = inspector_->Object();
  const UINT menu = object && object->QueryInterface(104) ? kInspectorDesignWindowMenu : kInspectorMenu;
  const UINT chosen = ShowPopupMenuPacked(point, menu, this, true);
  if (!chosen) return;
  // The edit commands go to the window with the focus.
  if (chosen == 57634 || chosen == 57635 || chosen == 57637 || chosen == 57643) {
    if (HWND focus = ::vorn::GetFocus()) SendMessageW(focus, WM_COMMAND, chosen, 0);
    return;
  }
  inspector_->RunCommandShowingErrors(chosen);
  toolBar_.UpdateButtons();
}

LRESULT CInspectorBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case kMessageFindInspector:
      return reinterpret_cast<LRESULT>(static_cast<IPropertyInspector*>(inspector_));
    case WM_SIZE: {
      const LRESULT result = CSystemControlBar::WindowProc(message, wParam, lParam);
      Layout();
      return result;
    }
    case WM_COMMAND:
      return OnChildCommand(wParam, lParam);
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kInspectorTabBoxId && header->code == TCN_SELCHANGE) {
        inspector_->SelectPage(tabBox_.GetCurSel());
        return 0;
      }
      if (header && header->code == TTN_GETDISPINFOW) {
        auto* info = reinterpret_cast<NMTTDISPINFOW*>(lParam);
        UINT id = static_cast<UINT>(header->idFrom);
        if (info->uFlags & TTF_IDISHWND) id = static_cast<UINT>(::vorn::GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom)));
        tipText_ = ToolTipText(id);
        info->lpszText = tipText_.data();
        return 0;
      }
      break;
    }
    case WM_MEASUREITEM:
      if (wParam == kInspectorComboId) {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        measure->itemHeight = static_cast<UINT>(FontTextHeight(hwnd, inspector_->GetInspectorFont()) + 3);
        return 1;
      }
      break;
    case WM_DRAWITEM:
      if (wParam == kInspectorComboId) {
        DrawComboItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return 1;
      }
      break;
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      return InspectorChildColor(message, reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam));
    case WM_CONTEXTMENU:
      ShowContextMenu(lParam);
      return 0;
    case WM_INITMENUPOPUP: {
      auto popup = reinterpret_cast<HMENU>(wParam);
      for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
        const UINT id = GetMenuItemID(popup, i);
        if (id == 0 || id == static_cast<UINT>(-1) || id == 57634 || id == 57635 || id == 57637 || id == 57643)
          continue;
        // The custom property commands carry the inspected object's texts.
        if (const std::u16string text = inspector_->CustomPropertyCommandText(id); !text.empty())
          ModifyMenuW(popup, id, MF_BYCOMMAND | MF_STRING, id, text.c_str());
        const InspectorCommandState state = inspector_->CommandState(id);
        EnableMenuItem(popup, id, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
        CheckMenuItem(popup, id, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
      }
      return 0;
    }
    default:
      break;
  }
  return CSystemControlBar::WindowProc(message, wParam, lParam);
}

// ---- placement and settings ----

bool CInspectorBar::Show(ISystemBar* neighbour) {
  if (!hwnd && !CreateInFrame()) return false;
  ApplyControlBarPlacement(this, neighbour);
  ApplyAlwaysOnTop();
  return true;
}

void CInspectorBar::ApplyAlwaysOnTop() {
  KeepFloatingFrameOnTop(inspector_->IsMain() ? GetInspectorAlwaysOnTop() != 0 : true);
}

bool CInspectorBar::IsDockable() { return inspector_->IsMain() ? GetInspectorDockable() != 0 : false; }
void CInspectorBar::SetDockable(bool dockable) {
  if (inspector_->IsMain()) SetInspectorDockable(dockable ? 1 : 0);
}
bool CInspectorBar::GetVisibleSetting() { return inspector_->IsMain() ? GetInspectorVisible() != 0 : true; }
void CInspectorBar::SetVisibleSetting(bool visible) {
  if (inspector_->IsMain()) SetInspectorVisible(visible ? 1 : 0);
}
bool CInspectorBar::GetFloatSetting() { return inspector_->IsMain() ? GetInspectorFloat() != 0 : floating_; }
void CInspectorBar::SetFloatSetting(bool floating) {
  if (inspector_->IsMain()) SetInspectorFloat(floating ? 1 : 0);
  else floating_ = floating;
}
int CInspectorBar::GetDockSide() { return dockSide_; }
void CInspectorBar::SetDockSide(int side) { dockSide_ = side == 2 ? 2 : 3; }

SettingRect CInspectorBar::GetPosition() {
  RECT frame{};
  if (CFrameWnd* main = InspectorMainFrame(); main && main->hwnd) main->GetWindowRect(&frame);
  return inspector_->FloatingRectangle(frame);
}

void CInspectorBar::SetPosition(const SettingRect& rect) {
  if (inspector_->IsMain()) SetInspectorPosition(rect);
}

SIZE CInspectorBar::CalcFixedLayout(bool stretch, bool horizontal) {
  return KeptSizeLayout(SIZE{width_, floatHeight_}, stretch, horizontal);
}

SIZE CInspectorBar::CalcDynamicLayout(int length, DWORD mode) {
  if (mode & LM_HORZDOCK) return CalcFixedLayout(true, true);
  if (mode & LM_VERTDOCK) return CalcFixedLayout(false, false);
  if (!(mode & LM_MRUWIDTH) && length > 0) {
    if (mode & LM_LENGTHY) floatHeight_ = ClampSide(length);
    else width_ = ClampSide(length);
  }
  return SIZE{width_, floatHeight_};
}

void CInspectorBar::OnUpdateCmdUI(CFrameWnd*, bool) { toolBar_.UpdateButtons(); }

}  // namespace vorn
