/*
 * Implements one table window of the data-model panel and the field check list inside it.
 * LoadFields opens the table through the engine and turns its field descriptors into rows. A click
 * or key on a check does not set it: Toggle sends a message to the query host, and the answer
 * comes back through SetProjected, which adjusts the projector list, the check and the three-state
 * table check. Dragging a field onto another table's list asks the panel for a join. Sizes,
 * expansion and moves end in a Recompute of the attached join lines. Windows find their objects
 * through the pointer stored in GWLP_USERDATA, so destruction clears it before the window goes.
 */
#include "queryeditor/dm_table.h"

#include <algorithm>

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/frame_control.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/system_info.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "queryeditor/dm_join.h"
#include "queryeditor/dm_panel.h"
#include "queryeditor/query_messages.h"
#include "queryeditor/query_services.h"
#include "queryeditor/query_windows.h"
#include "vxe/cursor.h"
#include "vxe/database.h"
#include "vxe/result_codes.h"

namespace vorn::queryeditor {
namespace {

// TableWindowOf recognises a table window by comparing class names with this text, so registration
// and lookup must share the constant.
constexpr const char16_t* kTableClass = u"TdmTable";
constexpr const char16_t* kCheckListClass = u"TCheckList";
constexpr const char16_t* kTableCheckClass = u"TTableCheck";
constexpr const char16_t* kCollapseClass = u"TCollapseButton";
constexpr UINT_PTR kDragScrollTimer = 1;
// Must be exceeded on one axis: a move of 4 pixels is still a click, 5 starts a drag.
constexpr int kDragThreshold = 4;

// Both arguments must already be upper case. A text shorter than the tail gives false, and
// ORDERS.DBF does not match .DB because its last three characters are DBF.
bool EndsWithUpper(const std::string& upper, const char* tail) {
  const std::string t(tail);
  return upper.size() >= t.size() && upper.compare(upper.size() - t.size(), t.size(), t) == 0;
}

// The three check glyphs: an empty box, a box with a tick, a grey box with
// a tick.
void DrawCheckGlyph(HDC hdc, int x, int y, int state) {
  RECT box{x, y, x + kCheckGlyphWidth, y + kCheckGlyphHeight};
  HBRUSH face = CreateSolidBrush(state == kCheckGrayed ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
  FillRect(hdc, &box, face);
  DeleteObject(face);
  HBRUSH frame = CreateSolidBrush(GetSysColor(COLOR_BTNSHADOW));
  FrameRect(hdc, &box, frame);
  DeleteObject(frame);
  if (state == kCheckUnchecked) return;
  HPEN pen = CreatePen(PS_SOLID, 2, state == kCheckGrayed ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(hdc, pen);
  const POINT tick[3] = {{x + 3, y + 6}, {x + 5, y + 9}, {x + 10, y + 3}};
  Polyline(hdc, tick, 3);
  // The pen must be out of the device context before it is deleted.
  SelectObject(hdc, old);
  DeleteObject(pen);
}

// Tries the session's own database object first, connecting it on demand, and asks the engine by
// name only when that gives no connected database.
vxe::DatabaseHandle ResolveDatabase(const std::string& name) {
  if (TDatabase* d = QuerySession().FindDatabase(name)) {
    if (!d->Connected()) d->Connect();
    if (d->Connected()) return d->Handle;
  }
  vxe::DatabaseHandle handle = 0;
  if (vxe::DatabaseHandleOf(name, handle) == vxe::kOk) return handle;
  vxe::DatabaseHandleOf("", handle);
  return handle;
}

}  // namespace

// ---- the field check list

TCheckList::TCheckList(TdmTable& owner) : owner_(owner) {}

// The parent's destruction may already have taken the window, hence the IsWindow test. Clearing
// the pointer first keeps messages sent during DestroyWindow away from the half-destroyed object.
TCheckList::~TCheckList() {
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void TCheckList::Create(HWND parent, const RECT& bounds) {
  RegisterQueryWindowClass(kCheckListClass, &TCheckList::WindowProc, CS_DBLCLKS);
  hwnd_ = CreateWindowExW(0, kCheckListClass, u"", WS_CHILD | WS_VISIBLE, bounds.left, bounds.top,
                          bounds.right - bounds.left, bounds.bottom - bounds.top, parent, nullptr, nullptr, nullptr);
  // Stored after creation, so the messages Windows sends while creating the window get default
  // handling.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The order of the tests decides when extension and driver disagree: A.TXT with driver CANTRIX is
// a Cantrix table, but A.TXT with driver TAZRA is a text table.
int TCheckList::TableTypeOf(const std::string& tableName, const std::string& driverName) {
  const std::string name = UpperName(tableName), driver = UpperName(driverName);
  if (EndsWithUpper(name, ".DB") || driver == "CANTRIX") return kTableTypeCantrix;
  if (EndsWithUpper(name, ".TXT")) return kTableTypeText;
  if (EndsWithUpper(name, ".DBF")) return kTableTypeTazra;
  if (driver == "TAZRA") return kTableTypeTazra;
  return kTableTypeDefault;
}

void TCheckList::LoadFields(const std::string& tableName, const std::string& databaseName, const std::string&,
                            const std::string& driverName) {
  const vxe::DatabaseHandle db = ResolveDatabase(databaseName);
  vxe::OpenTableArgs args;
  args.name = tableName;
  args.readOnly = true;
  // Logical types: the field texts name the class library's types, which
  // follow the engine's logical types, not a format's own codes.
  args.translateMode = vxe::kTranslateLogical;
  vxe::CursorHandle cursor = 0;
  vxe::Result r = vxe::OpenTable(db, args, cursor);
  // An unknown type gets one more attempt with the extension added: ORDERS is retried as
  // ORDERS.DBF. Other errors go straight to CheckResult.
  if (r == vxe::kUnknownTableType) {
    args.name = tableName + ".DBF";
    r = vxe::OpenTable(db, args, cursor);
  }
  if (r) CheckResult(r);
  std::vector<vxe::FieldDesc> descs;
  r = vxe::GetFieldDescs(cursor, descs);
  // Closed before the result is tested, so the cursor is released whether or not the descriptors
  // could be read.
  vxe::CloseCursor(cursor);
  if (r) CheckResult(r);
  const int tableType = TableTypeOf(tableName, driverName);
  // fields_ owns the fields in table order; items_ holds plain pointers to them in display order,
  // which a selected join can change. Both must be refilled together, or items_ would point at
  // freed fields.
  fields_.clear();
  items_.clear();
  for (const vxe::FieldDesc& d : descs) {
    auto field = std::make_unique<TdmField>();
    field->Number = d.number;
    field->Name = d.name;
    field->Type = static_cast<uint8_t>(ClassLibraryFieldType(d.type, d.subType, tableType));
    field->Size = static_cast<uint16_t>(d.units1);
    field->TableType = static_cast<uint8_t>(tableType);
    // The pointer has to be taken before the move in the next step empties the unique_ptr.
    items_.push_back(field.get());
    fields_.push_back(std::move(field));
  }
  selected_.assign(items_.size(), false);
  numChecked_ = 0;
  // -1 stands for no current item in an empty list; Item and InvalidateItem accept it and do
  // nothing.
  current_ = items_.empty() ? -1 : 0;
  SetTopIndex(0);
}

// Returns null for an index out of range, which Toggle, SetChecked and SetProjected rely on
// instead of testing the range themselves.
TdmField* TCheckList::Item(int index) const {
  return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)] : nullptr;
}

// Searches by number because the row of a field is not its position in the table once
// MarkJoinFields has moved join fields to the front.
int TCheckList::ItemOfField(int fieldNumber) const {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)]->Number == fieldNumber) return i;
  return -1;
}

// Scrolls just far enough to show the row. With 5 visible rows and top 0, item 7 gives top 7 - 5 +
// 1 = 3, so rows 3 to 7 show.
void TCheckList::SetCurrentItem(int index) {
  if (index < 0 || index >= Count()) return;
  InvalidateItem(current_);
  current_ = index;
  if (index < top_) SetTopIndex(index);
  else if (index >= top_ + VisibleRows()) SetTopIndex(index - VisibleRows() + 1);
  // Repeated after the scroll because ItemRect depends on top_.
  InvalidateItem(current_);
}

bool TCheckList::Selected(int index) const {
  return index >= 0 && index < static_cast<int>(selected_.size()) && selected_[static_cast<size_t>(index)];
}

void TCheckList::SetSelected(int index, bool on) {
  if (index < 0 || index >= static_cast<int>(selected_.size())) return;
  selected_[static_cast<size_t>(index)] = on;
  InvalidateItem(index);
}

void TCheckList::UnselectAll() {
  for (size_t i = 0; i < selected_.size(); ++i)
    if (selected_[i]) SetSelected(static_cast<int>(i), false);
}

// Clamps to the last item, not to the last full page; the scroll commands that want a full page
// limit the index themselves. An empty list gives 0.
void TCheckList::SetTopIndex(int index) {
  top_ = std::clamp(index, 0, std::max(0, Count() - 1));
  UpdateScrollBar();
  if (hwnd_) InvalidateRect(hwnd_, nullptr, kTrue);
}

// The bar shows only while the items do not all fit.
void TCheckList::UpdateScrollBar() {
  if (!hwnd_) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(0, Count() - 1);
  // Windows hides a bar whose page covers the range. With 5 visible rows, 5 items give range 0 to
  // 4 and page 5, so no bar; a sixth item brings it up.
  info.nPage = static_cast<UINT>(VisibleRows());
  info.nPos = top_;
  SetScrollInfo(hwnd_, SB_VERT, &info, kTrue);
}

// Upward steps may go below 0 since SetTopIndex clamps them. Downward steps stop where the last
// page is full: with 12 items and 5 rows, paging down from 5 gives min(10, 7) = 7.
void TCheckList::OnScroll(WORD code, int position) {
  switch (code) {
    case SB_LINEUP: SetTopIndex(top_ - 1); break;
    case SB_LINEDOWN: SetTopIndex(std::min(top_ + 1, std::max(0, Count() - VisibleRows()))); break;
    case SB_PAGEUP: SetTopIndex(top_ - VisibleRows()); break;
    case SB_PAGEDOWN: SetTopIndex(std::min(top_ + VisibleRows(), std::max(0, Count() - VisibleRows()))); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTopIndex(position); break;
    default: break;
  }
}

int TCheckList::VisibleRows() const {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  // Counts whole rows, and at least one even when the window is collapsed and the list has no
  // height. With 0, SetCurrentItem would scroll one row past the item it should show.
  return std::max(1, static_cast<int>(client.bottom / kCheckListItemHeight));
}

// Rows above the top get negative coordinates; the client area clips them, so InvalidateItem needs
// no visibility test.
RECT TCheckList::ItemRect(int index) const {
  RECT client{};
  if (hwnd_) GetClientRect(hwnd_, &client);
  const int y = (index - top_) * kCheckListItemHeight;
  return RECT{0, y, client.right, y + kCheckListItemHeight};
}

void TCheckList::InvalidateItem(int index) {
  if (!hwnd_ || index < 0) return;
  const RECT r = ItemRect(index);
  InvalidateRect(hwnd_, &r, kTrue);
}

int TCheckList::ItemAt(POINT client) const {
  // Tested before the division, which rounds toward zero: a y of -1 would otherwise hit the top
  // row.
  if (client.y < 0) return -1;
  const int index = top_ + client.y / kCheckListItemHeight;
  return index < Count() ? index : -1;
}

// The check flag itself changes when the manager answers (SetProjected).
void TCheckList::Toggle(int index) {
  TdmField* field = Item(index);
  if (!field || !host_) return;
  TFieldCheckInfo info;
  // Item numbers in the message count from 1, as SetChecked's position does, while FieldNumber is
  // the number the engine gave the field.
  info.ItemNumber = index + 1;
  info.FieldNumber = field->Number;
  // This points at the live list. SetProjected removes entries from it during the message, so a
  // receiver that walks it while unprojecting must work on a copy.
  info.Projectors = &field->Projectors;
  SendMessageW(host_, field->Checked ? GQM_UNPROJECTFIELD : GQM_PROJECTFIELD, reinterpret_cast<WPARAM>(&info),
               reinterpret_cast<LPARAM>(&owner_));
}

void TCheckList::SetChecked(int position, bool flag) {
  TdmField* field = Item(position - 1);
  // Leaving when nothing changes keeps numChecked_ equal to the number of checked fields; a
  // repeated call would otherwise count a field twice.
  if (!field || field->Checked == flag) return;
  field->Checked = flag;
  numChecked_ += flag ? 1 : -1;
  InvalidateItem(current_);
  InvalidateItem(position - 1);
  owner_.UpdateTableCheck();
}

// A field can be projected more than once, so its check follows the projector list: set with the
// first projector, cleared when the last one goes. With two projectors, removing one leaves the
// check on. A projector already listed, or one not found on removal, changes nothing.
void TCheckList::SetProjected(int fieldPosition, TProjector* projector, bool flag) {
  const int index = ItemOfField(fieldPosition);
  TdmField* field = Item(index);
  if (!field) return;
  auto& list = field->Projectors;
  const auto at = std::find(list.begin(), list.end(), projector);
  if (flag) {
    if (at != list.end()) return;
    list.push_back(projector);
    SetChecked(index + 1, true);
  } else {
    if (at == list.end()) return;
    list.erase(at);
    if (list.empty()) SetChecked(index + 1, false);
  }
}

void TCheckList::CheckAll() {
  // Toggle reverses the state, so checked fields must be skipped here or they would be
  // unprojected. SendMessageW waits for the host, so flags may change during the loop.
  for (int i = 0; i < Count(); ++i)
    if (!items_[static_cast<size_t>(i)]->Checked) Toggle(i);
}

void TCheckList::UncheckAll() {
  for (int i = 0; i < Count(); ++i)
    if (items_[static_cast<size_t>(i)]->Checked) Toggle(i);
}

void TCheckList::ListFieldNames(std::vector<std::string>& list, bool qualified, const std::string& label) const {
  // A label with a dot is quoted so that its dot is not read as the separator: ORDERS.DB and Name
  // give "ORDERS.DB".Name, whereas label O gives O.Name. Names are appended; the caller's list is
  // not emptied.
  const std::string prefix = label.find('.') != std::string::npos ? "\"" + label + "\"" : label;
  for (const TdmField* field : items_) {
    if (!field) return;
    list.push_back(qualified ? prefix + "." + field->Name : field->Name);
  }
}

void TCheckList::ClearJoinMarks() {
  // Rebuilding from fields_ brings back the table order that MarkJoinFields disturbed.
  items_.clear();
  for (auto& field : fields_) {
    field->JoinMark = false;
    items_.push_back(field.get());
  }
  if (hwnd_) InvalidateRect(hwnd_, nullptr, kTrue);
}

// A join's fields stand first, in pair order, in bold.
void TCheckList::MarkJoinFields(TdmJoin& join) {
  // Starts from table order so that nothing remains of a join marked earlier.
  ClearJoinMarks();
  const std::vector<std::string> names = join.FieldsFor(&owner_);
  for (size_t i = 0; i < names.size(); ++i) {
    // The join supplies qualified and possibly quoted names, whereas the fields hold bare ones;
    // the comparison ignores case.
    const std::string name = StripQuotes(FieldPart(names[i]));
    auto at = std::find_if(items_.begin(), items_.end(),
                           [&](const TdmField* f) { return UpperName(f->Name) == UpperName(name); });
    // A name the table lacks is skipped. The size test keeps the insertion below in range, since
    // the list is one shorter after the erase.
    if (at == items_.end() || i >= items_.size()) continue;
    TdmField* field = *at;
    items_.erase(at);
    // Pair number i lands on row i. For rows A, B, C, D and join fields C, A, the first pass gives
    // C, A, B, D and the second takes A out and puts it back at row 1.
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(i), field);
    field->JoinMark = true;
  }
  if (hwnd_) InvalidateRect(hwnd_, nullptr, kTrue);
}

// Called on the list under the pointer by the list where the drag began, with the point in this
// list's client coordinates. In a client area 100 high, y up to 8 scrolls up and y from 92 scrolls
// down.
void TCheckList::DragOver(POINT client) {
  RECT r{};
  GetClientRect(hwnd_, &r);
  dragPoint_ = client;
  const bool bottom = client.y > r.bottom - 9, top = client.y <= 8;
  if (bottom || top) {
    scrollDown_ = bottom;
    // The timer is started once per stay in the edge zones; restarting it at each mouse move would
    // postpone its tick as long as the mouse moves.
    if (scrollState_ == 0) {
      scrollState_ = 1;
      SetTimer(hwnd_, kDragScrollTimer, 200, nullptr);
    }
  } else {
    EndDragOver();
  }
}

// May be called when no scroll is running; the state then stays 0 and no timer is killed.
void TCheckList::EndDragOver() {
  if (scrollState_ != 0) KillTimer(hwnd_, kDragScrollTimer);
  scrollState_ = 0;
}

void TCheckList::OnDragTimer() {
  RECT client{}, window{};
  GetClientRect(hwnd_, &client);
  GetWindowRect(hwnd_, &window);
  // The last reported point is used, so scrolling goes on while the mouse rests in the edge zone
  // and no moves arrive.
  const POINT p = dragPoint_;
  const bool inside = p.x >= 0 && p.x <= client.right;
  scrollState_ = 2;
  if (inside && scrollDown_ && p.y >= client.bottom - 9 && p.y <= window.bottom - window.top) {
    if (top_ + VisibleRows() < Count()) SetTopIndex(top_ + 1);
    // Looked up after the scroll, so the current item follows the row that has just come under the
    // pointer.
    const int under = ItemAt(p);
    if (under >= 0) SetCurrentItem(under);
  } else if (inside && !scrollDown_ && p.y >= 0 && p.y <= 9) {
    if (top_ > 0) SetTopIndex(top_ - 1);
  } else {
    EndDragOver();
  }
}

void TCheckList::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  // The whole background is painted here because WM_ERASEBKGND is answered without erasing, which
  // avoids flicker.
  FillSysColor(hdc, client, COLOR_BTNFACE);
  HFONT normal = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTW lf{};
  GetObjectW(normal, sizeof lf, &lf);
  lf.lfWeight = FW_BOLD;
  HFONT bold = CreateFontIndirectW(&lf);
  SetBkMode(hdc, TRANSPARENT);
  for (int i = top_; i < Count(); ++i) {
    RECT r = ItemRect(i);
    if (r.top >= client.bottom) break;
    const TdmField* field = items_[static_cast<size_t>(i)];
    const bool selected = Selected(i);
    if (selected) FillSysColor(hdc, r, COLOR_HIGHLIGHT);
    DrawCheckGlyph(hdc, r.left, r.top + (kCheckListItemHeight - kCheckGlyphHeight) / 2,
                   field->Checked ? kCheckChecked : kCheckUnchecked);
    SelectObject(hdc, field->JoinMark ? bold : normal);
    SetTextColor(hdc, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT));
    const std::u16string text =
        Utf8ToUtf16(field->Name + " (" + FieldTypeText(field->TableType, field->Type, field->Size) + ")");
    RECT t = r;
    t.left += kCheckGlyphWidth + 2 + 2;
    DrawTextW(hdc, text.c_str(), static_cast<int>(text.size()), &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (i == current_ && GetFocus() == hwnd_) DrawFocusRect(hdc, &r);
  }
  // Takes the bold font out of the device context so that it can be deleted.
  SelectObject(hdc, normal);
  DeleteObject(bold);
  EndPaint(hwnd_, &ps);
}

void TCheckList::OnButtonDown(POINT p, WPARAM keys, bool doubleClick) {
  const int index = ItemAt(p);
  if (index < 0) return;  // below the last item nothing at all
  const bool onGlyph = p.x < kCheckGlyphWidth;
  // True for a single click on the glyph or a double click on the text. A double click on the
  // glyph toggles once, with its first press, and a single click on the text just selects.
  if (onGlyph != doubleClick) {
    Toggle(index);
    if (!(keys & (MK_SHIFT | MK_CONTROL))) UnselectAll();
    owner_.UpdateTableCheck();
  }
  // The list's own handling: focus, current item, extended selection.
  SetFocus(hwnd_);
  // A range runs from the anchor, which stays put: with anchor 2, Shift and row 5 select 2 to 5,
  // then Shift and row 1 select 1 to 2. Without an anchor the press is handled as one without
  // Shift.
  if (keys & MK_SHIFT && anchor_ >= 0) {
    UnselectAll();
    for (int i = std::min(anchor_, index); i <= std::max(anchor_, index); ++i) SetSelected(i, true);
  } else if (keys & MK_CONTROL) {
    SetSelected(index, !Selected(index));
    anchor_ = index;
  } else {
    // Pressing a row that is already selected keeps the other selected rows; pressing any other
    // row replaces the selection.
    if (!Selected(index)) UnselectAll();
    SetSelected(index, true);
    anchor_ = index;
  }
  SetCurrentItem(index);
  // The second press of a double click starts no drag. Capture brings the later moves here even
  // when the pointer is over another table.
  if (!doubleClick) {
    pressed_ = true;
    pressPoint_ = p;
    SetCapture(hwnd_);
  }
}

void TCheckList::OnMouseMove(POINT p, WPARAM keys) {
  if (!pressed_ || !(keys & MK_LBUTTON)) return;
  if (!dragging_ && (std::abs(p.x - pressPoint_.x) > kDragThreshold || std::abs(p.y - pressPoint_.y) > kDragThreshold))
    dragging_ = true;
  if (!dragging_) return;
  POINT screen = p;
  ClientToScreen(hwnd_, &screen);
  // With the mouse captured, the message tells nothing about the window under the pointer, so it
  // is looked up from the screen position.
  HWND under = WindowFromPoint(screen);
  TCheckList* target = nullptr;
  if (under && under != hwnd_) {
    if (TdmTable* t = TableWindowOf(under); t && &t->FieldList() != this && under == t->FieldList().Handle())
      target = &t->FieldList();
  }
  // The list just left must stop its scroll timer. The target is kept as a window handle and
  // resolved anew, so a table destroyed meanwhile yields null rather than a stale pointer.
  if (dragTarget_ && (!target || target->Handle() != dragTarget_))
    if (TdmTable* old = TableWindowOf(dragTarget_)) old->FieldList().EndDragOver();
  dragTarget_ = target ? target->Handle() : nullptr;
  if (target) {
    POINT client = screen;
    ScreenToClient(target->Handle(), &client);
    target->DragOver(client);
  }
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(target ? IDC_ARROW : IDC_NO)));
}

void TCheckList::OnButtonUp(POINT p) {
  // Saved first, because ReleaseCapture sends WM_CAPTURECHANGED and the flags are cleared on the
  // way.
  const bool wasDragging = dragging_;
  pressed_ = dragging_ = false;
  if (GetCapture() == hwnd_) ReleaseCapture();
  if (dragTarget_)
    if (TdmTable* t = TableWindowOf(dragTarget_)) t->FieldList().EndDragOver();
  dragTarget_ = nullptr;
  if (!wasDragging) return;
  POINT screen = p;
  ClientToScreen(hwnd_, &screen);
  HWND under = WindowFromPoint(screen);
  TdmTable* target = under ? TableWindowOf(under) : nullptr;
  // A drop on the list it came from, or outside any other list, is refused.
  if (!target || target == &owner_ || under != target->FieldList().Handle()) return;
  POINT client = screen;
  ScreenToClient(under, &client);
  const TdmField* droppedOn = target->FieldList().Item(target->FieldList().ItemAt(client));
  // A drop makes one field pair: the first selected row in display order and the row dropped on.
  // Without either there is no join.
  const TdmField* first = nullptr;
  for (int i = 0; i < Count() && !first; ++i)
    if (Selected(i)) first = items_[static_cast<size_t>(i)];
  if (!droppedOn || !first) return;
  // The braces copy both names into temporary vectors, so they outlast any change the call makes
  // to the field lists.
  owner_.Panel().CreateJoinFromDrop(&owner_, target, {first->Name}, {droppedOn->Name});
}

bool TCheckList::OnKeyDown(WPARAM key) {
  const bool alt = GetKeyState(VK_MENU) < 0;
  // VK_F1 + 5 is F6. In an empty list current_ is -1 and Toggle ignores it.
  if (key == VK_SPACE || key == VK_F1 + 5) {
    Toggle(current_);
    owner_.UpdateTableCheck();
    return true;
  }
  // Must come before the plain arrow keys, or Alt+Up would move the current item.
  if (alt && key == VK_UP) {
    owner_.ToggleExpanded();
    return true;
  }
  if (key == VK_DOWN || key == VK_UP) {
    const int next = current_ + (key == VK_DOWN ? 1 : -1);
    // At either end the selection stays as it is, but the key still counts as handled.
    if (next >= 0 && next < Count()) {
      UnselectAll();
      SetSelected(next, true);
      anchor_ = next;
      SetCurrentItem(next);
    }
    return true;
  }
  return false;
}

LRESULT TCheckList::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: UpdateScrollBar(); return 0;
    case WM_VSCROLL: OnScroll(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_LBUTTONDOWN: OnButtonDown(MessagePoint(lParam), wParam, false); return 0;
    case WM_LBUTTONDBLCLK: OnButtonDown(MessagePoint(lParam), wParam, true); return 0;
    case WM_MOUSEMOVE: OnMouseMove(MessagePoint(lParam), wParam); return 0;
    case WM_LBUTTONUP: OnButtonUp(MessagePoint(lParam)); return 0;
    case WM_CAPTURECHANGED: pressed_ = dragging_ = false; return 0;
    case WM_TIMER:
      if (wParam == kDragScrollTimer) OnDragTimer();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateItem(current_); return 0;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (OnKeyDown(wParam)) return 0;
      break;
    // Keeps a dialog's keyboard navigation from taking the arrow keys.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    // The table window shows the menu; lParam goes on unchanged so that it can still recognise a
    // keyboard request by -1.
    case WM_CONTEXTMENU: return SendMessageW(GetParent(hwnd_), message, wParam, lParam);
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT TCheckList::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TCheckList* list = WindowObject<TCheckList>(hwnd)) return list->OnMessage(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// ---- the table window

TdmTable::TdmTable(TDataModelPanel& panel) : panel_(panel), list_(std::make_unique<TCheckList>(*this)) {}

TdmTable::~TdmTable() {
  // Walks a copy, because a DetachJoin during the loop erases from joins_. The joins go first
  // since DetachJoin still needs list_.
  for (TdmJoin* join : std::vector<TdmJoin*>(joins_)) join->ForgetTable(this);
  // The list goes before the table window, whose destruction would take the list's window along.
  list_.reset();
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

void TdmTable::Create(HWND parent, const RECT& bounds) {
  RegisterQueryWindowClass(kTableClass, &TdmTable::WindowProc, CS_DBLCLKS);
  RegisterQueryWindowClass(kTableCheckClass, &TdmTable::CheckProc, CS_DBLCLKS);
  // Registered without CS_DBLCLKS, so two quick clicks arrive as two ordinary presses and the
  // window toggles twice.
  RegisterQueryWindowClass(kCollapseClass, &TdmTable::ButtonProc, 0);
  edgeW_ = GetSystemMetrics(SM_CXEDGE);
  edgeH_ = GetSystemMetrics(SM_CYEDGE);
  // With an edge of 2 pixels the least width is 174 and the collapsed height 26; the 22 is the
  // header strip holding check, caption and button.
  normalWidth_ = 2 * edgeW_ + 170;
  collapsedHeight_ = 2 * edgeH_ + 22;
  const int width = std::max<int>(bounds.right - bounds.left, normalWidth_);
  hwnd_ = CreateWindowExW(0, kTableClass, u"", WS_CHILD | WS_VISIBLE | WS_THICKFRAME | WS_TABSTOP | WS_CLIPCHILDREN,
                          bounds.left, bounds.top, width, collapsedHeight_, parent, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  const int buttonTop = (22 - 16) / 2 - edgeH_ / 2;
  // The button's text is also the expansion state: Relayout writes it and ToggleExpanded reads it
  // back.
  button_ = CreateWindowExW(0, kCollapseClass, u"u", WS_CHILD | WS_VISIBLE, normalWidth_ - edgeW_ - 16 - 1,
                            buttonTop, 16, 16, hwnd_, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(button_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  RECT listBounds{edgeW_, 21, normalWidth_ - edgeW_, std::max(21, collapsedHeight_ - edgeH_)};
  list_->Create(hwnd_, listBounds);
  const int checkTop = (22 - kCheckGlyphHeight) / 2 - edgeH_ / 2;
  check_ = CreateWindowExW(0, kTableCheckClass, u"", WS_CHILD | WS_VISIBLE, 2 * edgeW_, checkTop, kCheckGlyphWidth,
                           kCheckGlyphHeight, hwnd_, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(check_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  captionRect_ = RECT{2 * edgeW_ + kCheckGlyphWidth + edgeW_, edgeW_, normalWidth_ - edgeW_ - 16 - 1 - edgeW_,
                      22 - edgeW_ - edgeH_};
  // Created without WS_VISIBLE; it covers the caption only while an alias is being edited.
  aliasEdit_ = CreateWindowExW(0, u"EDIT", u"", WS_CHILD | ES_AUTOHSCROLL, captionRect_.left, captionRect_.top - 1,
                               captionRect_.right - captionRect_.left, captionRect_.bottom - captionRect_.top + 3,
                               hwnd_, nullptr, nullptr, nullptr);
  // The control's previous procedure is kept because AliasEditProc passes on to it whatever it
  // does not handle itself.
  editProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(aliasEdit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TdmTable::AliasEditProc)));
  SetWindowLongPtrW(aliasEdit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  Relayout();
}

void TdmTable::SetTableName(const std::string& text) {
  tableName = text;
  if (hwnd_) InvalidateRect(hwnd_, &captionRect_, kTrue);
}

void TdmTable::SetTableAlias(const std::string& text) {
  alias = text;
  if (hwnd_) InvalidateRect(hwnd_, &captionRect_, kTrue);
}

void TdmTable::SetQueryHost(HWND host) {
  host_ = host;
  list_->SetQueryHost(host);
}

void TdmTable::LoadFields(const std::string& tableName, const std::string& databaseName, const std::string& alias,
                          const std::string& driverName) {
  databaseName_ = databaseName;
  this->driverName = driverName;
  list_->LoadFields(tableName, databaseName, alias, driverName);
  UpdateTableCheck();
}

void TdmTable::SetTableCheck(int state) {
  checkState_ = state;
  if (check_) InvalidateRect(check_, nullptr, kTrue);
  // Asks the host field by field. Each check that changes comes back through UpdateTableCheck,
  // which replaces the state set above with one computed from the counts. A grey state asks for
  // nothing.
  if (state == kCheckUnchecked) list_->UncheckAll();
  else if (state == kCheckChecked) list_->CheckAll();
}

void TdmTable::UpdateTableCheck() {
  const int checked = list_->NumChecked(), count = list_->Count();
  // The count test keeps an empty table unchecked, where 0 of 0 would otherwise read as fully
  // checked. 3 of 5 gives grey.
  checkState_ = count > 0 && checked == count ? kCheckChecked : checked == 0 ? kCheckUnchecked : kCheckGrayed;
  if (check_) InvalidateRect(check_, nullptr, kTrue);
}

void TdmTable::ClickTableCheck() {
  // Grey goes to checked, so a click on a partly checked table first completes it.
  const int next = checkState_ == kCheckChecked ? kCheckUnchecked : kCheckChecked;
  SetTableCheck(next);
  SetFocus(hwnd_);
}

std::vector<std::string> TdmTable::QualifiedFieldNames(bool qualified) const {
  std::vector<std::string> names;
  list_->ListFieldNames(names, qualified, TableLabel());
  return names;
}

void TdmTable::ClearJoinMarks() {
  list_->ClearJoinMarks();
  if (hwnd_) InvalidateRect(hwnd_, nullptr, kTrue);
}

void TdmTable::MarkJoinFields(TdmJoin& join) {
  list_->MarkJoinFields(join);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, kTrue);
}

void TdmTable::AttachJoin(TdmJoin* join) {
  // A join is listed once, so Relayout and the move handlers recompute it once. The table does not
  // own it.
  if (std::find(joins_.begin(), joins_.end(), join) == joins_.end()) joins_.push_back(join);
}

void TdmTable::DetachJoin(TdmJoin* join) {
  const auto at = std::find(joins_.begin(), joins_.end(), join);
  // Stops before the marks are cleared, so detaching an unknown join leaves the marks of another
  // in place.
  if (at == joins_.end()) return;
  joins_.erase(at);
  ClearJoinMarks();
}

void TdmTable::SetExpanded(bool expanded) {
  if (expanded == expanded_) return;
  // Must be set before SetWindowPos, which sends WM_SIZE and so runs Relayout. When collapsing,
  // Relayout must already see false, or it would remember the collapsed height as the expanded
  // one.
  expanded_ = expanded;
  RECT r{};
  GetWindowRect(hwnd_, &r);
  const int width = r.right - r.left;
  if (expanded) {
    // The first expansion makes room for five rows; later ones return to the size the window last
    // had while expanded.
    if (rememberedH_ <= 0) {
      rememberedH_ = 5 * kCheckListItemHeight + 5 * edgeH_ + 22;
      rememberedW_ = width;
    }
    SetWindowPos(hwnd_, nullptr, 0, 0, rememberedW_ > 0 ? rememberedW_ : width, rememberedH_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(list_->Handle());
  } else {
    SetWindowPos(hwnd_, nullptr, 0, 0, width, collapsedHeight_, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetFocus(hwnd_);
  }
  // Needed even after WM_SIZE, which is not sent when the size stays the same; the button's text
  // still has to change.
  Relayout();
}

void TdmTable::ToggleExpanded() { SetExpanded(CollapseCaption() != u"t"); }

std::u16string TdmTable::CollapseCaption() const {
  char16_t text[4] = {};
  if (button_) GetWindowTextW(button_, text, 4);
  return text;
}

void TdmTable::SetProjected(int fieldPosition, TProjector* projector, bool flag) {
  list_->SetProjected(fieldPosition, projector, flag);
}

void TdmTable::PopupCommand(UINT command) {
  if (command == kTableMenuRemove) panel_.RemoveTableRequest(this);
  else if (command == kTableMenuEditAlias) BeginEditAlias();
}

void TdmTable::ShowPopup(POINT screen) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kTableMenuRemove, u"&Remove Table");
  AppendMenuW(menu, MF_STRING, kTableMenuEditAlias, u"Edit Table &Alias");
  // TPM_RETURNCMD returns the chosen command instead of posting it, and 0 when the menu is
  // dismissed. The command runs last, so nothing here touches the table should the removal destroy
  // it.
  const UINT chosen = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, hwnd_, nullptr));
  DestroyMenu(menu);
  if (chosen) PopupCommand(chosen);
}

void TdmTable::BeginEditAlias() {
  const std::u16string label = Utf8ToUtf16(TableLabel());
  SetWindowTextW(aliasEdit_, label.c_str());
  // From here on the modify flag means that the user typed something; EndEditAlias tests it.
  SendMessageW(aliasEdit_, EM_SETMODIFY, kFalse, 0);
  MoveWindow(aliasEdit_, captionRect_.left, captionRect_.top - 1, captionRect_.right - captionRect_.left,
             captionRect_.bottom - captionRect_.top + 3, kTrue);
  // Set before the edit takes the focus, so a repaint caused by the focus change already leaves
  // out the label.
  editing_ = true;
  ShowWindow(aliasEdit_, SW_SHOW);
  SetFocus(aliasEdit_);
}

// The new alias goes to the host only when it really is another name.
void TdmTable::EndEditAlias() {
  if (!editing_) return;
  // Cleared first, so a focus change caused by the steps below cannot run the rest a second time.
  editing_ = false;
  const bool modified = SendMessageW(aliasEdit_, EM_GETMODIFY, 0, 0) != 0;
  char16_t buffer[256] = {};
  GetWindowTextW(aliasEdit_, buffer, 256);
  const std::string text = Utf16ToUtf8(buffer);
  ShowWindow(aliasEdit_, SW_HIDE);
  // Case is ignored: for table ORDERS with alias O, typing orders or o sends nothing, ORD is sent.
  // The text lives just for the duration of the message, so a receiver must copy it to keep it.
  if (modified && UpperName(text) != UpperName(tableName) && UpperName(text) != UpperName(alias) && host_)
    SendMessageW(host_, GQM_RENAMEALIAS, reinterpret_cast<WPARAM>(text.c_str()), reinterpret_cast<LPARAM>(table_));
  SetFocus(hwnd_);
}

// The outer rectangle, frame included, in the parent's client coordinates; all zero before the
// window exists.
RECT TdmTable::Bounds() const {
  RECT r{};
  if (!hwnd_) return r;
  GetWindowRect(hwnd_, &r);
  POINT topLeft{r.left, r.top}, bottomRight{r.right, r.bottom};
  HWND parent = GetParent(hwnd_);
  ScreenToClient(parent, &topLeft);
  ScreenToClient(parent, &bottomRight);
  return RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

void TdmTable::AdjustSizing(int edge, RECT& proposed) const {
  const TableWindowSize size = SnapTableWindowSize(proposed.right - proposed.left, proposed.bottom - proposed.top,
                                                   kCheckListItemHeight, edgeW_, edgeH_);
  // The side opposite the dragged edge stays fixed. With right at 200 and a least width of 174,
  // dragging the left edge to 100 puts left at 26 if the snapped width is 174. A wider window
  // keeps its width, but the height is snapped in either case.
  if (proposed.right - proposed.left < normalWidth_) {
    if (edge == WMSZ_LEFT || edge == WMSZ_TOPLEFT || edge == WMSZ_BOTTOMLEFT) proposed.left = proposed.right - size.width;
    else proposed.right = proposed.left + size.width;
  }
  if (edge == WMSZ_TOP || edge == WMSZ_TOPLEFT || edge == WMSZ_TOPRIGHT) proposed.top = proposed.bottom - size.height;
  else proposed.bottom = proposed.top + size.height;
}

void TdmTable::Relayout() {
  if (!hwnd_) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  // With a client width of 200 and an edge of 2, the button starts at 180 and the caption ends at
  // 178.
  const int buttonLeft = client.right - 16 - 2 * edgeW_;
  RECT b{};
  GetWindowRect(button_, &b);
  POINT bp{b.left, b.top};
  ScreenToClient(hwnd_, &bp);
  MoveWindow(button_, buttonLeft, bp.y, 16, 16, kTrue);
  captionRect_.right = buttonLeft - edgeW_;
  // Collapsed, the room below the header can come out negative; the list then gets height 0.
  MoveWindow(list_->Handle(), edgeW_, 21, std::max(0, static_cast<int>(client.right) - edgeW_ - edgeW_),
             std::max(0, static_cast<int>(client.bottom) - 21 - edgeH_), kTrue);
  // Remembers the size only while expanded, so resizing a collapsed window does not alter what
  // SetExpanded restores.
  if (expanded_) {
    RECT w{};
    GetWindowRect(hwnd_, &w);
    rememberedW_ = w.right - w.left;
    rememberedH_ = w.bottom - w.top;
  }
  MoveWindow(aliasEdit_, captionRect_.left, captionRect_.top - 1, captionRect_.right - captionRect_.left,
             captionRect_.bottom - captionRect_.top + 3, kTrue);
  SetWindowTextW(button_, expanded_ ? u"t" : u"u");
  InvalidateRect(button_, nullptr, kTrue);
  for (TdmJoin* join : joins_) join->Recompute();
}

void TdmTable::OnMoved() {
  RECT b = Bounds();
  // Brings a window dropped beyond the left or top side back into view: left -12 and top 40 become
  // 0 and 40.
  if (b.top < 0 || b.left < 0)
    SetWindowPos(hwnd_, nullptr, std::max<LONG>(b.left, 0), std::max<LONG>(b.top, 0), 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  for (TdmJoin* join : joins_) join->Recompute();
}

void TdmTable::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd_, &ps);
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillSysColor(hdc, client, COLOR_BTNFACE);
  // During editing the alias control covers the caption, so no label is drawn and the control is
  // just fitted to the caption's width.
  if (editing_) {
    RECT e{};
    GetWindowRect(aliasEdit_, &e);
    SetWindowPos(aliasEdit_, nullptr, 0, 0, captionRect_.right - captionRect_.left, e.bottom - e.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  } else {
    if (GetFocus() == hwnd_) DrawFocusRect(hdc, &captionRect_);
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    const std::u16string label = Utf8ToUtf16(TableLabel());
    RECT r = captionRect_;
    DrawTextW(hdc, label.c_str(), static_cast<int>(label.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  EndPaint(hwnd_, &ps);
}

LRESULT TdmTable::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SIZE: Relayout(); return 0;
    // Keeps the join lines attached while the window is still being dragged; OnMoved corrects the
    // position afterwards.
    case WM_MOVE: for (TdmJoin* join : joins_) join->Recompute(); return 0;
    case WM_EXITSIZEMOVE: OnMoved(); panel_.Realign(); return 0;
    case WM_SIZING: AdjustSizing(static_cast<int>(wParam), *reinterpret_cast<RECT*>(lParam)); return kTrue;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(hwnd_, &captionRect_, kTrue); return 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd_);
      // The window has no title bar, so a press on its surface is handed to the system's own move
      // loop. That loop needs the capture free, and SendMessageW returns when the move is over,
      // which is why OnMoved follows it.
      ReleaseCapture();
      SendMessageW(hwnd_, WM_SYSCOMMAND, 0xF012, lParam);
      OnMoved();
      return 0;
    case WM_CONTEXTMENU: {
      POINT screen = MessagePoint(lParam);
      // -1 means the menu was asked for by keyboard and there is no mouse position, so it opens
      // near the window's corner.
      if (lParam == -1) {
        RECT r{};
        GetWindowRect(hwnd_, &r);
        screen = POINT{r.left + 10, r.top + 10};
      }
      ShowPopup(screen);
      return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      const bool alt = GetKeyState(VK_MENU) < 0;
      if (wParam == VK_SPACE || wParam == VK_F1 + 5) {
        ClickTableCheck();
        return 0;
      }
      // The counterpart of Alt+Up in the list: expanding moves the focus to the list, collapsing
      // brings it back here.
      if (alt && wParam == VK_DOWN) {
        ToggleExpanded();
        return 0;
      }
      if (wParam == VK_DELETE) {
        panel_.RemoveTableRequest(this);
        return 0;
      }
      break;
    }
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT TdmTable::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (TdmTable* table = WindowObject<TdmTable>(hwnd)) return table->OnMessage(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The table check: a release toggles; the release that ends a double click
// does not, so a double click toggles once.
LRESULT TdmTable::CheckProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TdmTable* table = WindowObject<TdmTable>(hwnd);
  if (!table) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      DrawCheckGlyph(hdc, 0, 0, table->checkState_);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_LBUTTONDBLCLK: table->checkDoubleClicked_ = true; return 0;
    case WM_LBUTTONUP:
      // A double click arrives as press, release, double click, release. The first release
      // toggles; the flag set by the third message makes the last one pass without effect.
      if (table->checkDoubleClicked_) {
        table->checkDoubleClicked_ = false;
        return 0;
      }
      table->ClickTableCheck();
      return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

// The collapse button draws its arrow itself: down ("u", collapsed) or up
// ("t", expanded).
LRESULT TdmTable::ButtonProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TdmTable* table = WindowObject<TdmTable>(hwnd);
  if (!table) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC hdc = BeginPaint(hwnd, &ps);
      RECT r{0, 0, 16, 16};
      DrawFrameControl(hdc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
      const bool up = table->CollapseCaption() == u"t";
      HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
      HGDIOBJ old = SelectObject(hdc, black);
      // Up puts the base at y 10 and the tip at 6; down swaps the two.
      const POINT pts[3] = {up ? POINT{4, 10} : POINT{4, 6}, up ? POINT{12, 10} : POINT{12, 6},
                            up ? POINT{8, 6} : POINT{8, 10}};
      Polygon(hdc, pts, 3);
      SelectObject(hdc, old);
      DeleteObject(black);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONUP: table->ToggleExpanded(); return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

LRESULT TdmTable::AliasEditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  TdmTable* table = WindowObject<TdmTable>(hwnd);
  if (!table) return DefWindowProcW(hwnd, message, wParam, lParam);
  switch (message) {
    case WM_KEYDOWN:
      if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
        // Both keys end the edit through the loss of focus. Escape clears the modify flag first,
        // so EndEditAlias finds nothing to send.
        if (wParam == VK_ESCAPE) CallWindowProcW(table->editProc_, hwnd, EM_SETMODIFY, kFalse, 0);
        SetFocus(table->hwnd_);
        return 0;
      }
      break;
    case WM_CHAR:
      // The characters belonging to Return and Escape are swallowed, since a single-line edit
      // control answers them with a beep.
      if (wParam == '\r' || wParam == 27) return 0;
      break;
    case WM_KILLFOCUS: {
      // The control handles its loss of focus first; EndEditAlias then hides it and moves the
      // focus.
      const LRESULT r = CallWindowProcW(table->editProc_, hwnd, message, wParam, lParam);
      table->EndEditAlias();
      return r;
    }
    default: break;
  }
  return CallWindowProcW(table->editProc_, hwnd, message, wParam, lParam);
}

// Climbs from any child, such as the list or the button, to the table window around it. Returns
// null when there is none, which also covers a null or destroyed handle.
TdmTable* TableWindowOf(HWND hwnd) {
  for (HWND h = hwnd; h; h = GetParent(h)) {
    char16_t name[32] = {};
    GetClassNameW(h, name, 32);
    if (std::u16string_view(name) == kTableClass) return WindowObject<TdmTable>(h);
  }
  return nullptr;
}

}  // namespace vorn::queryeditor
