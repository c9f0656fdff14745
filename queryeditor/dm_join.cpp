/*
 * Draws one join as a child window between two table windows and turns clicks and keys on it into
 * selection, display in the grid or a delete request. Recompute derives path_ from the bounds of
 * both tables, and painting and hit testing read that same path, so the visible line and the
 * clickable band agree. Input selects through the panel, which deselects the former line and then
 * calls Select here. The line does not own its tables: its destructor detaches it from them, and
 * ForgetTable drops a table that goes first.
 */
#include "queryeditor/dm_join.h"

#include <algorithm>

#include "host/os/gdi.h"
#include "host/os/menus.h"
#include "host/os/modal_answers.h"
#include "host/os/message_queue.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "queryeditor/dm_panel.h"
#include "queryeditor/dm_table.h"
#include "queryeditor/object_manager.h"
#include "queryeditor/query_windows.h"

namespace vorn::queryeditor {
namespace {

constexpr const char16_t* kJoinClass = u"TdmJoin";


}  // namespace

TdmJoin::TdmJoin(TDataModelPanel& panel) : panel_(panel) {}

// A line may have the same table at both ends, hence the test that detaches it only once. The user
// data is zeroed first, so messages sent while the window is destroyed go to DefWindowProcW and
// not to a dying object.
TdmJoin::~TdmJoin() {
  if (first_) first_->DetachJoin(this);
  if (second_ && second_ != first_) second_->DetachJoin(this);
  if (hwnd_ && IsWindow(hwnd_)) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// Callable before the tables are set: Recompute then returns at once and the window stays 1 by 1
// until a later call. At the bottom of the z-order the line passes behind the table windows.
void TdmJoin::Create(HWND parent) {
  RegisterQueryWindowClass(kJoinClass, &TdmJoin::WindowProc, CS_DBLCLKS);
  hwnd_ = CreateWindowExW(WS_EX_TRANSPARENT, kJoinClass, u"", WS_CHILD | WS_VISIBLE, 0, 0, 1, 1, parent, nullptr,
                          nullptr, nullptr);
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Recompute();
}

// A missing table leaves its side empty, as in "orders <--> ".
void TdmJoin::RebuildCaption() {
  caption_ = (first_ ? first_->TableLabel() : std::string()) + " <--> " +
             (second_ ? second_->TableLabel() : std::string());
}

// Stores the pointer and renews the caption only; attaching the line to the table and calling
// Recompute are left to the caller.
void TdmJoin::SetFirstTable(TdmTable* table) {
  first_ = table;
  RebuildCaption();
}

void TdmJoin::SetSecondTable(TdmTable* table) {
  second_ = table;
  RebuildCaption();
}

// When both ends are the same table, the names of the first end are returned.
std::vector<std::string> TdmJoin::FieldsFor(const TdmTable* table) const {
  std::vector<std::string> names;
  if (!table || (table != first_ && table != second_)) return names;
  for (int i = 0; i < PairCount(); ++i) names.push_back(table == first_ ? FirstFieldAt(i) : SecondFieldAt(i));
  return names;
}

void TdmJoin::MarkBoth() {
  if (!selected_) return;
  if (first_) first_->MarkJoinFields(*this);
  if (second_ && second_ != first_) second_->MarkJoinFields(*this);
}

void TdmJoin::SetPairs(const std::vector<std::string>& first, const std::vector<std::string>& second,
                       const std::vector<int32_t>& operators) {
  pairs_.SetPairs(first, second, operators);
  try {
    Recompute();
  } catch (const EQueryError&) {
    // The line keeps its former path.
  }
}

// The path depends on the table bounds alone, so changed pairs need new marks but no Recompute.
void TdmJoin::SetPair(void* pairObject, int row, const std::string& first, const std::string& second,
                      const std::string& op) {
  pairs_.SetPair(pairObject, row, first, second, op);
  if (first_) first_->MarkJoinFields(*this);
  if (second_ && second_ != first_) second_->MarkJoinFields(*this);
}

void TdmJoin::DeletePair(int row) {
  pairs_.DeletePair(row);
  if (hwnd_) InvalidateRect(hwnd_, nullptr, kTrue);
  if (first_) first_->MarkJoinFields(*this);
  if (second_ && second_ != first_) second_->MarkJoinFields(*this);
}

// The flag passed on is true when the other line runs the opposite way: for A to B here and B to A
// there it is true, for A to A on both it is false. The destructor does not take `other` off the
// panel's list, so it must not be listed or selected there.
void TdmJoin::MergeFrom(TdmJoin* other) {
  if (!other || other == this) return;
  pairs_.MergeFrom(other->pairs_, other->first_ == second_ && other->first_ != first_);
  delete other;
  // Select(true) marks fields only on a line that was not selected, so deselecting first makes the
  // merged pairs show.
  Select(false);
  panel_.SelectJoin(this);
}

void TdmJoin::Recompute() {
  if (!first_ || !second_) return;
  path_ = ComputeJoinPath(first_->Bounds(), second_->Bounds());
  if (hwnd_) {
    MoveWindow(hwnd_, path_.bounds.left, path_.bounds.top, path_.bounds.right - path_.bounds.left,
               path_.bounds.bottom - path_.bounds.top, kTrue);
    // Needed even after MoveWindow, as the points can change while the bounds stay the same.
    InvalidateRect(hwnd_, nullptr, kFalse);
  }
}

void TdmJoin::Select(bool on) {
  if (on) {
    if (hwnd_) SetFocus(hwnd_);
    if (!selected_) {
      // Set before the call because MarkBoth does nothing on an unselected line.
      selected_ = true;
      MarkBoth();
    }
  } else {
    if (first_) first_->ClearJoinMarks();
    if (second_ && second_ != first_) second_->ClearJoinMarks();
  }
  selected_ = on;
  if (hwnd_) InvalidateRect(hwnd_, nullptr, kFalse);
}

void TdmJoin::DeleteConfirm() {
  if (MessageBoxW(hwnd_, u"Are you sure you want to delete this join?", u"Delete Join", MB_YESNO) == IDYES)
    panel_.DeleteJoinRequest(this);
}

void TdmJoin::ForgetTable(TdmTable* table) {
  if (first_ == table) first_ = nullptr;
  if (second_ == table) second_ = nullptr;
}

void TdmJoin::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd_, &ps);
  auto draw = [&](int width, COLORREF colour) {
    HPEN pen = CreatePen(PS_SOLID, width, colour);
    HGDIOBJ old = SelectObject(hdc, pen);
    // Four points make three segments, in the coordinates of this window.
    Polyline(hdc, path_.points, 4);
    SelectObject(hdc, old);
    DeleteObject(pen);
  };
  SetBkMode(hdc, TRANSPARENT);
  if (selected_) {
    draw(2, GetFocus() == hwnd_ ? GetSysColor(COLOR_HIGHLIGHT) : RGB(0, 0, 0));
  } else {
    // The thinner second stroke leaves the darker colour as an edge.
    draw(2, GetSysColor(COLOR_APPWORKSPACE));
    draw(1, GetSysColor(COLOR_BTNFACE));
  }
  EndPaint(hwnd_, &ps);
}

LRESULT TdmJoin::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_NCHITTEST: {
      POINT p = MessagePoint(lParam);
      ScreenToClient(hwnd_, &p);
      // HTTRANSPARENT hands the mouse to the window below, so tables under the bounding box stay
      // clickable.
      return InJoinBand(path_, p) ? HTCLIENT : HTTRANSPARENT;
    }
    case WM_LBUTTONDOWN:
      if (ObjectManager) ObjectManager->ShowJoin(this);
      panel_.SelectJoin(this);
      return 0;
    case WM_RBUTTONDOWN: panel_.SelectJoin(this); return 0;
    case WM_CONTEXTMENU: {
      HMENU menu = CreatePopupMenu();
      AppendMenuW(menu, MF_STRING, kJoinMenuDelete, u"&Delete Join");
      POINT p = MessagePoint(lParam);
      // With TPM_RETURNCMD the choice is the return value; a dismissed menu gives 0, which matches
      // no command.
      const UINT chosen =
          static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, p.x, p.y, 0, hwnd_, nullptr));
      DestroyMenu(menu);
      if (chosen == kJoinMenuDelete) DeleteConfirm();
      return 0;
    }
    case WM_LBUTTONDBLCLK:
      if (ObjectManager) {
        ObjectManager->SetPage(5);
        ObjectManager->ShowJoinInGrid(this);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_DELETE) {
        DeleteConfirm();
        return 0;
      }
      break;
    case WM_SETFOCUS:
    // The colour of a selected line depends on the focus.
    case WM_KILLFOCUS: InvalidateRect(hwnd_, nullptr, kFalse); return 0;
    default: break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT TdmJoin::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (auto* join = WindowObject<TdmJoin>(hwnd))
    return join->OnMessage(message, wParam, lParam);
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace vorn::queryeditor
