// The design operations of the control base: where the control lies on the
// design surface, its selection marks, the outline of a drag, taking a new
// rectangle from the designer, the nudges and the align geometry, and
// copying the control out as design source. The overlay itself is reached
// through the designer's services.
#include <algorithm>
#include <string>

#include "engine/compiler/name_table.h"
#include "engine/objects/companion.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_base.h"
#include "forms/core/design_grid.h"
#include "forms/core/form_window_base.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "host/framework/wnd.h"
#include "host/os/clipboard.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/uni_windows.h"

namespace vorn {

namespace {

// The side of a selection mark in pixels, and also the margin the marks take up around a control.
constexpr int kMarkSize = 5;

// {10, 5, 2, 9} becomes {2, 5, 10, 9}; a rectangle already in order comes back unchanged.
RECT NormalisedDesignRect(RECT r) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  return r;
}

bool SameDesignRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool RectsMeet(const RECT& a, const RECT& b) {
  // Touching edges count: a middle mark that meets a corner mark goes.
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// The window whose client area design coordinates are measured in.
HWND DesignSpaceOf(CDefWind* form) {
  // Null when there is no form, or neither an overlay nor a view window; callers then leave out
  // the mapping step.
  if (!form) return nullptr;
  if (HWND overlay = Designer().DesignOverlay(form)) return overlay;
  CWnd* view = form->ContainerWindow();
  return view ? view->hwnd : nullptr;
}

HWND ParentWindowOf(IControlContainer* container, int controlId) {
  CWnd* parent = container ? container->ParentWindowFor(controlId) : nullptr;
  return parent ? parent->hwnd : nullptr;
}

// A null window stands for the screen, which is how results of GetWindowRect are brought into
// design space.
void MapRect(HWND from, HWND to, RECT& r) {
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  MapWindowPoints(from, to, corners, 2);
  r = {corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool ShiftOrCtrlDown() { return GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0; }

}  // namespace

namespace {
// A count, not a flag, so holds can be nested: after two holds and one release the touches are
// still held. It is shared by all controls.
int heldTouches = 0;
}  // namespace

HoldDesignTouches::HoldDesignTouches() { ++heldTouches; }
HoldDesignTouches::~HoldDesignTouches() { --heldTouches; }
bool HoldDesignTouches::Held() { return heldTouches > 0; }

CPellanPanelObject* ControlOfObject(ISupports* object) {
  if (!object) return nullptr;
  if (auto* c = QueryAs<CPellanPanelObject>(object, kIidControl)) return c;
  // An object that is no control itself may be the position companion of one, and then its
  // companion is taken.
  if (ICompanionPositionObject* position = CompanionPositionOf(object))
    if (auto* c = QueryAs<CPellanPanelObject>(position->GetCompanion(), kIidControl)) return c;
  return nullptr;
}

// Reads the member and writes the same value back, so the object gets a write through its member
// although the value does not change. A member that cannot be read is left alone.
void TouchProperty(ISupports* object, std::u16string_view name) {
  if (!object || !GetMemberContainer(object)) return;
  CVar value;
  value.MakeEmpty();
  if (GetMemberByName(object, name, value)) SetMemberByName(object, name, value);
  value.Release();
}

void TouchPositionProperties(ISupports* object, bool withSize) {
  TouchProperty(object, u"left");
  TouchProperty(object, u"top");
  if (!withSize) return;
  TouchProperty(object, u"width");
  TouchProperty(object, u"height");
}

RECT CPellanPanelObject::GetDesignRect() {
  HWND space = DesignSpaceOf(form_);
  RECT r{};
  // A real window already stands at its scrolled place, so no scroll offset is applied on this
  // path.
  if (HWND own = WindowHandle()) {
    GetWindowRect(own, &r);
    if (space) MapRect(nullptr, space, r);
    return r;
  }
  // A window-less control's rectangle may run right to left or bottom to
  // top (a Line keeps its ends as drawn); its design rectangle is the area
  // it covers.
  r = NormalisedDesignRect(pixelRect_);
  // pixelRect_ holds scrolled coordinates: a stored left of 300 with a scroll offset of 100 shows
  // at 200. SetDesignRect adds the offset back. Controls whose parent is a container control have
  // no such offset.
  if (parentKind_ != kKindContainer) {
    const POINT offset = ContainerScrollOffset();
    OffsetRect(&r, -offset.x, -offset.y);
  }
  if (HWND parent = ParentWindowOf(container_, controlId_); parent && space) MapRect(parent, space, r);
  return r;
}

bool CPellanPanelObject::ContainsDesignPoint(POINT point) {
  HWND parent = ParentWindowOf(container_, controlId_);
  // A control on a hidden page or in a hidden parent cannot be hit, even if the point lies in its
  // rectangle.
  if (!parent || !IsWindowVisible(parent) || !IsOnCurrentPage()) return false;
  const RECT r = GetDesignRect();
  return PtInRect(&r, point) != 0;
}

void CPellanPanelObject::PlaceSelectionMarks() {
  const RECT r = GetDesignRect();
  RECT o = r;
  InflateRect(&o, kMarkSize, kMarkSize);
  // Right edge of the middle marks. For a control from 100 to 180 this is 100 + 85 / 2 = 142, so
  // the mark spans 137 to 142, about the centre at 140.
  const int mx = r.left + (r.right - r.left + kMarkSize) / 2;
  const int my = r.top + (r.bottom - r.top + kMarkSize) / 2;
  // Marks run row by row: 0 to 2 along the top, 3 and 4 at the sides, 5 to 7 along the bottom.
  // kNeighbours and the corner table in PaintCornerMarks rely on these indexes.
  marks_[0] = {o.left, o.top, r.left, r.top};
  marks_[1] = {mx - kMarkSize, o.top, mx, r.top};
  marks_[2] = {r.right, o.top, o.right, r.top};
  marks_[3] = {o.left, my - kMarkSize, r.left, my};
  marks_[4] = {r.right, my - kMarkSize, o.right, my};
  marks_[5] = {o.left, r.bottom, r.left, o.bottom};
  marks_[6] = {mx - kMarkSize, r.bottom, mx, o.bottom};
  marks_[7] = {r.right, r.bottom, o.right, o.bottom};
  // Each middle mark and its two neighbouring corners.
  static constexpr int kNeighbours[4][3] = {{1, 0, 2}, {3, 0, 5}, {4, 2, 7}, {6, 5, 7}};
  // A control 6 pixels wide from 100 has its middle mark at 100 to 105, which touches the corner
  // mark ending at 100, so it is emptied. At 7 pixels the mark spans 101 to 106 and stays.
  for (const auto& n : kNeighbours)
    if (RectsMeet(marks_[n[0]], marks_[n[1]]) || RectsMeet(marks_[n[0]], marks_[n[2]])) marks_[n[0]] = {0, 0, 0, 0};
  // Called for its side effect: it stores markArea_ for the new position.
  GetMarkArea();
  // The designer's sizing nibs are placed only when this control is the sole selection on the
  // form.
  if (form_ && IsSelected() && Designer().SelectedCount(form_) == 1)
    Designer().PlaceSizingNibs(form_, marks_, IsLocked(), DesignFlag(kDesignActive));
}

void CPellanPanelObject::DrawDragOutline(const RECT& rect) {
  // An outline that matches the control's present rectangle is not drawn.
  if (!form_ || SameDesignRect(rect, GetDesignRect())) return;
  Designer().DrawDragFrame(form_, rect);
}

// The move, size and align commands all end here. The rectangle comes in design coordinates, goes
// to the window in the parent's coordinates, and is stored in scrolled coordinates, in that order,
// since each step builds on the one before.
void CPellanPanelObject::SetDesignRect(const RECT& rect) {
  RECT n = NormalisedDesignRect(rect);
  // A control with an automatic height keeps it whatever bottom the caller asks for.
  if (autoHeight_ != 0 && container_)
    n.bottom = n.top + static_cast<int>(container_->ConvertY(kMetricChars, kMetricPixels, autoHeight_));
  // Taken before anything moves, as the touches below compare against it.
  const RECT old = GetDesignRect();
  if (!SameDesignRect(n, old)) {
    RECT inParent = n;
    HWND parent = ParentWindowOf(container_, controlId_);
    if (HWND space = DesignSpaceOf(form_); space && parent) MapRect(space, parent, inParent);
    if (HWND own = WindowHandle()) {
      SetWindowPos(own, nullptr, inParent.left, inParent.top, inParent.right - inParent.left,
                   inParent.bottom - inParent.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The stored rectangle is kept in the container's scrolled coordinates.
    if (parentKind_ != kKindContainer) {
      // The reverse of the step in GetDesignRect. It comes after SetWindowPos, which needs the
      // position without the scroll offset.
      const POINT offset = ContainerScrollOffset();
      OffsetRect(&inParent, offset.x, offset.y);
    }
    // A window-less control keeps the direction its ends ran in.
    if (!WindowHandle()) {
      // A line stored from x 80 to x 20 and moved 5 to the right arrives as 25 to 85 and is stored
      // as 85 to 25. The old pixelRect_ gives the direction, so this must run before it is
      // overwritten.
      if (pixelRect_.left > pixelRect_.right) std::swap(inParent.left, inParent.right);
      if (pixelRect_.top > pixelRect_.bottom) std::swap(inParent.top, inParent.bottom);
    }
    pixelRect_ = inParent;
    NotifyContainerSize();
    // A gesture that touches the properties itself holds these.
    if (!HoldDesignTouches::Held()) {
      // A move 10 to the right touches just left, because the width is compared and not the right
      // edge.
      if (n.left != old.left) TouchProperty(object_, u"left");
      if (n.top != old.top) TouchProperty(object_, u"top");
      if (n.right - n.left != old.right - old.left) TouchProperty(object_, u"width");
      if (n.bottom - n.top != old.bottom - old.top) TouchProperty(object_, u"height");
    }
  }
  // Outside the comparison, so a selected control gets its marks again even when its rectangle did
  // not change.
  if (IsSelected()) PlaceSelectionMarks();
}

void CPellanPanelObject::SetSelected(bool on) {
  // Selecting a selected control again (to place its marks) leaves the
  // designer's count as it is.
  const bool changed = IsSelected() != on;
  // The flag is set before the designer is told, so it finds the new state when it looks at the
  // control.
  SetDesignFlag(kDesignSelected, on);
  if (form_ && changed) Designer().SelectionChanged(form_);
  if (on) PlaceSelectionMarks();
}

// The lock is kept with the parent object's member that holds this control, not with the control.
// Without a parent, a name or a bag member there, the control counts as unlocked.
bool CPellanPanelObject::IsLocked() {
  if (!object_) return false;  // no member can hold a control without its object
  ISupports* parent = container_ ? container_->FormObjectOfContainer() : nullptr;
  IBDispatch* members = parent ? GetMemberContainer(parent) : nullptr;
  auto* bag = parent ? QueryAs<IBDispatchBag>(parent, kIidDispatchBag) : nullptr;
  const int32_t nameId = GetNameId();
  if (!members || !bag || nameId < 0) return false;
  uint32_t id = 0;
  if (!members->FindMember(static_cast<uint16_t>(nameId), &id, 0) || !IsBagMemberId(id)) return false;
  return (bag->GetDynamicFlags(id) & 0x80) != 0 || (bag->GetDynamicWord(id) & 1) != 0;
}

void CPellanPanelObject::PaintCornerMarks(HDC dc) {
  RECT parentArea{};
  if (HWND parent = ParentWindowOf(container_, controlId_)) {
    GetWindowRect(parent, &parentArea);
    if (HWND space = DesignSpaceOf(form_)) MapRect(nullptr, space, parentArea);
  }
  // Mark index, then the x and y direction that lead into the control. Mark 0 at {95, 45, 100, 50}
  // is painted at {100, 50, 105, 55}, inside the corner.
  static constexpr int kCorners[4][3] = {{0, 1, 1}, {2, -1, 1}, {5, 1, -1}, {7, -1, -1}};
  HGDIOBJ brush = GetStockObject(DKGRAY_BRUSH);
  for (const auto& c : kCorners) {
    RECT mark = marks_[c[0]];
    if (IsRectEmpty(&mark)) continue;
    OffsetRect(&mark, c[1] * kMarkSize, c[2] * kMarkSize);
    RECT meet{};
    // A mark wholly outside the parent is skipped, while one that overlaps it in part is painted
    // whole. Without a parent window the area is empty and nothing is painted.
    if (!IntersectRect(&meet, &mark, &parentArea)) continue;
    FillRect(dc, &mark, static_cast<HBRUSH>(brush));
  }
}

void CPellanPanelObject::BeginDragOutline() {
  // The outline starts equal to the design rectangle, so the draw call that follows leaves the
  // screen as it is.
  outline_ = GetDesignRect();
  DrawDragOutline(outline_);
}

void CPellanPanelObject::MoveDragOutline(int dx, int dy) {
  // The frame is drawn again at the old rectangle before outline_ changes; both calls must get the
  // very same rectangle.
  DrawDragOutline(outline_);
  // The distances are steps from the outline's last position. The snapped corner decides the
  // shift, and the size stays the same.
  POINT corner{outline_.left + dx, outline_.top + dy};
  SnapToGrid(form_, corner, false);
  OffsetRect(&outline_, corner.x - outline_.left, corner.y - outline_.top);
  DrawDragOutline(outline_);
}

void CPellanPanelObject::ApplyDragMove(int dx, int dy) {
  // Must come before SetDesignRect, since DrawDragOutline compares the outline with the control's
  // present rectangle.
  DrawDragOutline(outline_);
  // Starts again from the control's real place, so dx and dy here are the whole distance of the
  // drag, not a last step.
  outline_ = GetDesignRect();
  OffsetRect(&outline_, dx, dy);
  if (kind_ == kKindText || kind_ == kKindImage || kind_ == 43 || kind_ == 44)
    if (HWND own = WindowHandle()) InvalidateRect(own, nullptr, 1);
  SetDesignRect(outline_);
  if (HWND own = WindowHandle()) UpdateWindow(own);
}

bool CPellanPanelObject::IsInsideRect(const RECT& rect) {
  const RECT r = NormalisedDesignRect(GetDesignRect());
  return r.left >= rect.left && r.top >= rect.top && r.right <= rect.right && r.bottom <= rect.bottom;
}

void CPellanPanelObject::NudgeBy(int dx, int dy) {
  const SIZE cell = GetGridCell(form_, false);
  // The distances arrive in grid cells: 1 with a cell 8 wide becomes 8 pixels.
  dx *= cell.cx;
  dy *= cell.cy;
  RECT r = GetDesignRect();
  if (ShiftOrCtrlDown()) {
    // With Shift or Ctrl the far edges move instead. A control from 100 to 105 shrunk by 8 would
    // end at 97 and is held at 100, with width 0.
    r.right = std::max(r.left, r.right + dx);
    r.bottom = std::max(r.top, r.bottom + dy);
  } else {
    OffsetRect(&r, dx, dy);
  }
  SetDesignRect(r);
}

void CPellanPanelObject::OffsetCentred(int dx, int dy) {
  RECT r = GetDesignRect();
  // Puts the control's centre at its old top-left corner plus (dx, dy). With a size of 80 by 40
  // and no distance, it moves 40 left and 20 up.
  OffsetRect(&r, dx - (r.right - r.left) / 2, dy - (r.bottom - r.top) / 2);
  SetDesignRect(r);
}

RECT CPellanPanelObject::GetMarkArea(RECT* into) {
  RECT area = GetDesignRect();
  // A Line gets no margin around its area.
  if (kind_ != kKindLine) InflateRect(&area, kMarkSize, kMarkSize);
  markArea_ = area;
  if (into) {
    // Lets a caller gather the areas of several controls by starting from an empty rectangle and
    // passing it to each in turn.
    if (IsRectEmpty(into))
      *into = area;
    else
      UnionRect(into, into, &area);
  }
  return area;
}

// ---- the geometry of the align and size commands ----

void CPellanPanelObject::AlignControlLeft(int x) {
  RECT r = GetDesignRect();
  OffsetRect(&r, x - r.left, 0);
  SetDesignRect(r);
}

void CPellanPanelObject::AlignControlRight(int x) {
  RECT r = GetDesignRect();
  OffsetRect(&r, x - r.right, 0);
  SetDesignRect(r);
}

void CPellanPanelObject::AlignControlTop(int y) {
  RECT r = GetDesignRect();
  OffsetRect(&r, 0, y - r.top);
  SetDesignRect(r);
}

void CPellanPanelObject::AlignControlBottom(int y) {
  RECT r = GetDesignRect();
  OffsetRect(&r, 0, y - r.bottom);
  SetDesignRect(r);
}

void CPellanPanelObject::CentreControlHorizontally(int left, int right) {
  RECT r = GetDesignRect();
  // Width 80 between 0 and 200 gives a left of 60. A control 240 wide gets -20 and sticks out
  // equally on both sides.
  OffsetRect(&r, left + (right - left - (r.right - r.left)) / 2 - r.left, 0);
  SetDesignRect(r);
}

void CPellanPanelObject::CentreControlVertically(int top, int bottom) {
  RECT r = GetDesignRect();
  OffsetRect(&r, 0, top + (bottom - top - (r.bottom - r.top)) / 2 - r.top);
  SetDesignRect(r);
}

void CPellanPanelObject::AlignControlToGrid() {
  RECT r = GetDesignRect();
  const SIZE cell = GetGridCell(form_, true);
  const int x = SnapCoordinate(r.left, cell.cx, false), y = SnapCoordinate(r.top, cell.cy, false);
  // Only the top-left corner lands on the grid; the size is kept, so the far edges may lie off it.
  OffsetRect(&r, x - r.left, y - r.top);
  SetDesignRect(r);
}

void CPellanPanelObject::SetControlWidth(int width) {
  RECT r = GetDesignRect();
  r.right = r.left + width;
  SetDesignRect(r);
}

void CPellanPanelObject::SetControlHeight(int height) {
  RECT r = GetDesignRect();
  // For a control with an automatic height, SetDesignRect replaces this bottom again.
  r.bottom = r.top + height;
  SetDesignRect(r);
}

// The top-left corner snaps, the bottom-right one moves with it and snaps,
// and each side is at least one cell.
void CPellanPanelObject::SizeControlToGrid() {
  const RECT old = GetDesignRect();
  const SIZE cell = GetGridCell(form_, true);
  RECT r{SnapCoordinate(old.left, cell.cx, false), SnapCoordinate(old.top, cell.cy, false), 0, 0};
  // If left 10 snaps to 8, a right edge at 33 moves to 31 before it is snapped, so the shift of
  // the corner does not count as a change of width.
  r.right = SnapCoordinate(old.right + r.left - old.left, cell.cx, false);
  r.bottom = SnapCoordinate(old.bottom + r.top - old.top, cell.cy, false);
  // Both edges of a narrow control can snap to the same line; with left 8 and a cell of 8 the
  // right edge is then set to 16.
  r.right = std::max(r.right, r.left + static_cast<int>(cell.cx));
  r.bottom = std::max(r.bottom, r.top + static_cast<int>(cell.cy));
  SetDesignRect(r);
}

// ---- the control as design source ----

namespace {

// The clipboard open for one scope: closed on every way out.
struct OpenedClipboard {
  bool open;
  // Opening can fail while another program has the clipboard, so users of this test `open` before
  // they go on.
  explicit OpenedClipboard(HWND owner) : open(OpenClipboard(owner) != 0) {}
  ~OpenedClipboard() {
    if (open) CloseClipboard();
  }
};

// Global memory holding `bytes` and a 0, set under the format; a block
// that cannot be locked beeps and is freed.
bool PutClipboardBytes(UINT format, const std::string& bytes) {
  // The clipboard takes movable memory; the extra byte is for the closing 0.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() + 1);
  if (!memory) return false;
  auto* target = static_cast<char*>(GlobalLock(memory));
  if (!target) {
    MessageBeep(MB_OK);
    GlobalFree(memory);
    return false;
  }
  std::copy(bytes.begin(), bytes.end(), target);
  target[bytes.size()] = 0;
  // The block is unlocked before it is handed over. Once SetClipboardData has taken it, it belongs
  // to the system and must not be freed here.
  GlobalUnlock(memory);
  SetClipboardData(format, memory);
  return true;
}

// The name the control has in its parent (64 characters at most).
std::u16string NameInParent(CPellanPanelObject& control) {
  const int32_t id = control.GetNameId();
  const char16_t* text = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
  std::u16string name = text ? text : u"";
  if (name.size() > 64) name.resize(64);
  return name;
}

}  // namespace

void CPellanPanelObject::PutSourceHeaderOnClipboard() {
  OpenedClipboard clipboard(WindowHandle());
  if (!clipboard.open) return;
  // Drops whatever the clipboard held, so running this after a control has been copied would lose
  // that control's source.
  EmptyClipboard();
  std::string narrow;
  LocaleWideToNarrow(narrow, u"PARAMETER FormObj\r\n");
  PutClipboardBytes(CF_TEXT, narrow);
}

void CPellanPanelObject::CopyToClipboardAsSource() {
  OpenedClipboard clipboard(WindowHandle());
  if (!clipboard.open) return;
  std::u16string name = NameInParent(*this);
  if (name.empty()) name = u"unknown";
  std::u16string text;
  // Returns while the old clipboard contents are still untouched.
  if (!Designer().WriteControlSource(GetLanguageObject(), name, text)) return;
  std::string bytes;
  // The source is appended to the text already there, so several controls can be copied one after
  // another. That text must be copied out before EmptyClipboard, which frees its block.
  if (HANDLE old = GetClipboardData(CF_TEXT)) {
    if (const char* kept = static_cast<const char*>(GlobalLock(old))) {
      bytes = kept;
      GlobalUnlock(old);
    }
  }
  std::string narrow;
  LocaleWideToNarrow(narrow, text);
  bytes += narrow;
  EmptyClipboard();
  if (!PutClipboardBytes(CF_TEXT, bytes)) return;
  // Added only once the text is in place; a format that cannot be registered is left out and the
  // text stays.
  if (const UINT format = UniRegisterClipboardFormat(reinterpret_cast<LPCWSTR>(u"Forms Object")))
    PutClipboardBytes(format, std::string("\x01", 1));
}

void CPellanPanelObject::SaveAsComponentFile(std::u16string_view fileName, std::u16string_view className) {
  // A given class name wins; otherwise the control's name in its parent is used, which is empty
  // for a control without one.
  const std::u16string name = className.empty() ? NameInParent(*this) : std::u16string(className);
  const std::u16string file(fileName);
  ISupports* parent = container_ ? container_->FormObjectOfContainer() : nullptr;
  Designer().WriteComponentClass(GetLanguageObject(), parent, name, file);
}

}  // namespace vorn
