// The control order mode of the design surface: every focusable control of
// one container shows its place in the tab order as a number in a circle,
// the current control is framed by a hatched band, and clicks renumber
// the controls; the same order as the IZOrder list that the control-order
// dialog shows, with the automatic orders by rows and by columns.
#include <algorithm>
#include <string>
#include <vector>

#include "design/designer/form_designer.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_base.h"
#include "forms/core/control_names.h"
#include "forms/core/form_view.h"
#include "forms/core/form_window.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

// DrawOrderBand and EraseOrderBand both grow the control's rectangle by this, and each strip is as
// thick. The band therefore lies wholly outside the control, and the erased area matches the drawn
// one.
constexpr int kBand = 6;

// Null is allowed and gives false, so callers can pass ControlAt results unchecked. The answer
// depends on the current page, so the numbers do too.
bool IsOrderable(CPellanPanelObject* c) {
  return c && c->IsOnCurrentPage() && c->Kind() != kKindLine && c->Kind() != kKindShape;
}

int IndexIn(IControlContainer* list, CPellanPanelObject* c) {
  for (int i = 0, n = list->ControlCount(); i < n; ++i)
    if (list->ControlAt(i) == c) return i;
  return -1;
}

void RepaintChildren(IControlContainer* list) {
  CWnd* window = list ? list->ContainerWindow() : nullptr;
  if (window && window->hwnd)
    RedrawWindow(window->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

// Whether the rectangles share an area.
bool Meets(const RECT& a, const RECT& b) {
  // IntersectRect gives 0 for empty rectangles and for ones that only touch at an edge, so a
  // control without width or height never meets anything.
  RECT both{};
  return IntersectRect(&both, &a, &b) != 0;
}

}  // namespace

// The current control decides the container. Until there is one, the view stands in, or the form
// when it has no view.
IControlContainer* CFormDesigner::OrderContainer() {
  if (orderCurrent_ && orderCurrent_->Container()) return orderCurrent_->Container();
  return form_->View() ? static_cast<IControlContainer*>(form_->View()) : form_;
}

// Turns a number counted from 0 over the orderable controls into an index of the whole list. With
// line, button, shape, entry, number 1 gives index 3, because k advances only on orderable
// controls. A number out of range gives 0, which can't be told from a real first place.
int CFormDesigner::PositionOfNumber(int number) {
  IControlContainer* list = OrderContainer();
  for (int i = 0, k = 0, n = list->ControlCount(); i < n; ++i)
    if (IsOrderable(list->ControlAt(i)) && k++ == number) return i;
  return 0;
}

bool CFormDesigner::EnterOrderMode() {
  // The container comes from the selection, so this must be read before ClearSelection below.
  CPellanPanelObject* first = GetFirstSelected();
  IControlContainer* list = first && first->Container() ? first->Container()
                                                        : static_cast<IControlContainer*>(form_->View());
  if (!list || list->ControlCount() == 0) return false;
  orderMode_ = true;
  orderNext_ = 0;
  orderCurrent_ = nullptr;
  // If the container holds nothing but lines, shapes or controls of other pages, orderCurrent_
  // stays null although the mode is on. The band and number code therefore tests it.
  for (int i = 0, n = list->ControlCount(); i < n && !orderCurrent_; ++i)
    if (IsOrderable(list->ControlAt(i))) orderCurrent_ = list->ControlAt(i);
  ClearSelection();
  RefreshInspector();
  RepaintChildren(list);
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  ::vorn::UpdateWindow(hwnd);
  form_->MarkModified();
  return true;
}

void CFormDesigner::LeaveOrderMode() {
  // Cleared first because EraseOrderBand repaints at once, and paint code that asks for the mode
  // must already find it off. orderCurrent_ stays set until the next EnterOrderMode.
  orderMode_ = false;
  EraseOrderBand();
  RepaintChildren(form_->View());
  RefreshInspector();
  FitToFrame();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  ::vorn::UpdateWindow(hwnd);
}

void CFormDesigner::LeaveOrderModeIfOn() {
  if (orderMode_) LeaveOrderMode();
}

// A click gives the control the place orderNext_ and advances it. With A B C D and orderNext_ 0, a
// click on C moves it from 2 to 0 and sets orderNext_ to 1. With restart, or in another container,
// nothing moves: the clicked control keeps its place and counting goes on after it.
void CFormDesigner::OrderClick(POINT point, bool restart) {
  CPellanPanelObject* hit = HitTest(point, false);
  if (!hit || !hit->Container()) return;
  IControlContainer* list = hit->Container();
  const bool changed = !orderCurrent_ || !SameControlList(orderCurrent_->Container(), list);
  const int at = IndexIn(list, hit);
  if (!restart && !changed && at != orderNext_) {
    list->MoveControl(at, orderNext_);
    hit->ApplyZOrder();
  }
  // Must run before orderCurrent_ changes, as it works out the area from the old control.
  EraseOrderBand();
  if (changed && orderCurrent_) RepaintChildren(orderCurrent_->Container());
  orderCurrent_ = hit;
  if (restart || changed) orderNext_ = at;
  // Places are indexes of the whole list, lines and shapes included. After the last one counting
  // wraps to 0.
  if (++orderNext_ >= list->ControlCount()) orderNext_ = 0;
  KeepOnTop();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

void CFormDesigner::DrawOrderBand(HDC dc) {
  if (!orderCurrent_) return;
  RECT r = orderCurrent_->GetDesignRect();
  InflateRect(&r, kBand, kBand);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  SetBrushOrgEx(dc, origin.x % 7, origin.y % 7, nullptr);
  HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, GetSysColor(COLOR_HIGHLIGHT));
  SetBkColor(dc, form_->BackgroundColor());
  // For a control at 10,10 to 50,30 the outer rectangle is 4,4 to 56,36, and the left strip covers
  // 4 to 10, ending where the control begins. The strips overlap at the corners.
  const RECT bands[4] = {{r.left, r.top, r.left + kBand, r.bottom},
                         {r.left, r.top, r.right, r.top + kBand},
                         {r.left, r.bottom - kBand, r.right, r.bottom},
                         {r.right - kBand, r.top, r.right, r.bottom}};
  for (const RECT& b : bands) FillRect(dc, &b, hatch);
  DeleteObject(hatch);
}

void CFormDesigner::EraseOrderBand() {
  HWND view = form_->View() ? form_->View()->hwnd : nullptr;
  if (!orderCurrent_ || !view) return;
  RECT r = orderCurrent_->GetDesignRect();
  InflateRect(&r, kBand, kBand);
  // RDW_UPDATENOW repaints before the call returns, so callers may change orderCurrent_ right
  // afterwards.
  RedrawWindow(view, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void CFormDesigner::PaintOrderNumbers(HDC dc) {
  if (!orderCurrent_) return;
  HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
  HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_HIGHLIGHT));
  HGDIOBJ oldBrush = SelectObject(dc, brush), oldPen = SelectObject(dc, pen);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
  SetROP2(dc, R2_COPYPEN);
  // The band goes first so that the circles lie over it.
  DrawOrderBand(dc);
  IControlContainer* list = OrderContainer();
  int number = 0;
  for (int i = 0, n = list->ControlCount(); i < n; ++i) {
    CPellanPanelObject* c = list->ControlAt(i);
    if (!IsOrderable(c)) continue;
    // The painted numbers start at 1, while the IZOrder numbers start at 0: the control shown as 1
    // is number 0 there.
    const std::string digits = std::to_string(++number);
    const std::u16string text(digits.begin(), digits.end());
    RECT size{0, 0, 0, 0};
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &size,
              DT_CALCRECT | DT_SINGLELINE);
    // The larger side of the text becomes the diameter, so text of 12 by 16 pixels gets a circle
    // of 16, and wider numbers get larger circles.
    const int d = std::max(size.right - size.left, size.bottom - size.top);
    const RECT at = c->GetDesignRect();
    Ellipse(dc, at.left, at.top, at.left + d + 1, at.top + d + 1);
    RECT box{at.left, at.top, at.left + d + 1, at.top + d + 1};
    DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &box,
              DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  }
  // The device context is left in this drawing mode, not in the one it came with.
  SetROP2(dc, R2_NOTXORPEN);
  // The old objects go back first, because a pen or brush must not be deleted while it is
  // selected.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
  DeleteObject(brush);
  DeleteObject(pen);
}

// ---- IZOrder ----

int CFormDesigner::Count() {
  IControlContainer* list = OrderContainer();
  int count = 0;
  for (int i = 0, n = list->ControlCount(); i < n; ++i) count += IsOrderable(list->ControlAt(i)) ? 1 : 0;
  return count;
}

// The returned reference is to orderText_, which the next call overwrites, so a caller that keeps
// the text must copy it. The name is taken first, and a non-empty text property replaces it unless
// nameOnly is set.
const std::u16string& CFormDesigner::ItemText(int number, bool nameOnly) {
  IControlContainer* list = OrderContainer();
  CPellanPanelObject* c = list->ControlAt(PositionOfNumber(number));
  orderText_.clear();
  ISupports* object = c ? c->GetLanguageObject() : nullptr;
  if (!object) return orderText_;
  const int32_t id = FindPropertyNameOfObject(list->FormObjectOfContainer(), object);
  if (const char16_t* name = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr) orderText_ = name;
  if (!nameOnly) {
    CVar text;
    text.MakeEmpty();
    if (GetMemberByName(object, u"text", text) && text.Is(kFlagCharacter) && !text.View().empty())
      orderText_ = std::u16string(text.View());
    text.Release();
  }
  return orderText_;
}

bool CFormDesigner::IsCurrent(int index) { return orderCurrent_ && orderCurrent_->Index() == index; }

// Leaves orderNext_ alone, so choosing a control here does not change the place the next click
// gives.
int CFormDesigner::SetCurrent(int number) {
  EraseOrderBand();
  orderCurrent_ = OrderContainer()->ControlAt(PositionOfNumber(number));
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  return 1;
}

int CFormDesigner::Move(int from, int to) {
  IControlContainer* list = OrderContainer();
  // Both numbers are turned into indexes before the move, which shifts the controls between them.
  // For line, A, shape, B, Move(1, 0) becomes a move from 3 to 1, so B lands after the line.
  const int a = PositionOfNumber(from), b = PositionOfNumber(to);
  CPellanPanelObject* moving = list->ControlAt(a);
  list->MoveControl(a, b);
  if (moving) moving->ApplyZOrder();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  return 1;
}

// Smallest top first (ties: smallest left), then along the band of that
// control's row to the right; when the band has no more, the next row.
// By columns the axes are exchanged.
void CFormDesigner::OrderByLines(bool rows) {
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  const int n = form_->ControlCount();
  // Finds the control from index `from` on that meets the area and has the smallest major edge,
  // then the smallest minor one. On a full tie the earlier control wins; -1 means none.
  auto find = [&](int from, const RECT& area) -> int {
    int best = -1;
    RECT bestRect{};
    for (int j = from; j < n; ++j) {
      CPellanPanelObject* c = form_->ControlAt(j);
      if (!IsOrderable(c)) continue;
      const RECT r = c->GetDesignRect();
      if (!Meets(r, area)) continue;
      const int major = rows ? r.top : r.left, minor = rows ? r.left : r.top;
      const int bestMajor = rows ? bestRect.top : bestRect.left, bestMinor = rows ? bestRect.left : bestRect.top;
      if (best < 0 || major < bestMajor || (major == bestMajor && minor < bestMinor)) {
        best = j;
        bestRect = r;
      }
    }
    return best;
  };
  int i = 0;
  // Places 0 to i-1 are settled and find starts at i, so no control is placed twice. A control
  // outside the client area can't start a row.
  for (int found = find(0, client); found >= 0 && i < n; found = find(i, client)) {
    for (;;) {
      CPellanPanelObject* c = form_->ControlAt(found);
      form_->MoveControl(found, i);
      c->ApplyZOrder();
      ++i;
      const RECT r = c->GetDesignRect();
      // The band is taken from the control just placed, not from the first of the row, so a row
      // can drift up or down with its members.
      const RECT band = rows ? RECT{r.left, r.top, client.right, r.bottom} : RECT{r.left, r.top, r.right, client.bottom};
      found = find(i, band);
      if (found < 0) break;
    }
  }
  KeepOnTop();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

void CFormDesigner::OrderByRows() { OrderByLines(true); }
void CFormDesigner::OrderByColumns() { OrderByLines(false); }

namespace {
ZOrderDialogRunner& ZOrderRunner() {
  static ZOrderDialogRunner runner = nullptr;
  return runner;
}
}  // namespace

void RegisterZOrderDialog(ZOrderDialogRunner runner) { ZOrderRunner() = runner; }

// Without a registered runner the answer is false, which EditControlOrder treats like a cancelled
// dialog.
bool CFormDesigner::RunZOrderDialog() {
  ZOrderDialogRunner runner = ZOrderRunner();
  return runner && runner(this, form_ ? form_->hwnd : hwnd);
}

void CFormDesigner::EditControlOrder() {
  std::vector<CPellanPanelObject*> before;
  // The order and the modified flag are saved before EnterOrderMode, which marks the form as
  // modified.
  for (int i = 0, n = form_->ControlCount(); i < n; ++i) before.push_back(form_->ControlAt(i));
  const bool wasOn = orderMode_, wasModified = form_->IsModified();
  if (!wasOn) EnterOrderMode();
  if (!RunZOrderDialog()) {
    // Places are restored from the front, so those below i stay right. If A B C became C A B,
    // moving A to 0 gives A C B, and moving B to 1 gives A B C.
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
      const int now = IndexIn(form_, before[static_cast<size_t>(i)]);
      if (now >= 0 && now != i) form_->MoveControl(now, i);
    }
    for (CPellanPanelObject* c : before) c->ApplyZOrder();
    KeepOnTop();
    ::vorn::InvalidateRect(hwnd, nullptr, 1);
    form_->SetModified(wasModified);
  }
  if (!wasOn) LeaveOrderMode();
  if (!wasModified) form_->SetModified(false);
}

}  // namespace vorn
