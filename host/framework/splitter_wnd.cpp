#include "host/framework/splitter_wnd.h"

#include <algorithm>

#include "host/framework/dc.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {
int SplitterMouseX(LPARAM v) { return static_cast<int16_t>(static_cast<uint32_t>(v) & 0xFFFF); }
}  // namespace

const MessageMapEntry CSplitterWnd::messageEntries[] = {
    VORN_MESSAGE(WM_SIZE, CSplitterWnd::OnSize),
    VORN_MESSAGE(WM_PAINT, CSplitterWnd::OnPaint),
    VORN_MESSAGE(WM_ERASEBKGND, CSplitterWnd::OnEraseBackground),
    VORN_MESSAGE(WM_SETCURSOR, CSplitterWnd::OnSetCursor),
    VORN_MESSAGE(WM_LBUTTONDOWN, CSplitterWnd::OnLeftButtonDown),
    VORN_MESSAGE(WM_MOUSEMOVE, CSplitterWnd::OnMouseMove),
    VORN_MESSAGE(WM_LBUTTONUP, CSplitterWnd::OnLeftButtonUp),
    VORN_MESSAGE(WM_CAPTURECHANGED, CSplitterWnd::OnCaptureChanged),
};
const MessageMap CSplitterWnd::messageMap{"CSplitterWnd", &CWnd::messageMap, CSplitterWnd::messageEntries};

bool CSplitterWnd::CreateStatic(CWnd* parent, int rows, int columns, DWORD style, UINT id) {
  if (parent == nullptr || rows != 1 || columns < 1 || columns > kMaxColumns) return false;
  columns_ = columns;
  RECT area{};
  parent->GetClientRect(&area);
  return CreateEx(0, nullptr, u"", style | WS_CHILD | WS_CLIPCHILDREN, area, parent, id);
}

void CSplitterWnd::SetPane(int row, int column, HWND pane) {
  if (row == 0 && column >= 0 && column < columns_) panes_[column] = pane;
}

HWND CSplitterWnd::GetPane(int row, int column) const {
  return row == 0 && column >= 0 && column < columns_ ? panes_[column] : nullptr;
}

void CSplitterWnd::SetColumnInfo(int column, int ideal, int minimum) {
  if (column != 0 || columns_ < 2) return;
  width_ = std::max(0, ideal);
  minimum_ = std::max(0, minimum);
}

void CSplitterWnd::GetColumnInfo(int column, int& current, int& minimum) const {
  current = column == 0 && columns_ == 2 ? width_ : 0;
  minimum = column == 0 && columns_ == 2 ? minimum_ : 0;
}

bool CSplitterWnd::BarRect(RECT& bar) const {
  bar = RECT{};
  if (columns_ < 2 || hwnd == nullptr) return false;
  RECT client{};
  GetClientRect(&client);
  const int left = std::min(width_, std::max(0, static_cast<int>(client.right) - kBarWidth));
  if (width_ == 0) return false;
  bar = RECT{left, 0, left + kBarWidth, client.bottom};
  return true;
}

void CSplitterWnd::RecalcLayout() {
  if (hwnd == nullptr) return;
  RECT client{};
  GetClientRect(&client);
  RECT bar{};
  const bool open = BarRect(bar);
  const int height = std::max(0, static_cast<int>(client.bottom));
  if (columns_ == 2 && panes_[0] != nullptr) {
    if (open) vorn::MoveWindow(panes_[0], 0, 0, bar.left, height, kTrue);
    vorn::ShowWindow(panes_[0], open ? SW_SHOW : SW_HIDE);
  }
  if (HWND last = panes_[columns_ - 1]; last != nullptr) {
    const int left = open ? static_cast<int>(bar.right) : 0;
    vorn::MoveWindow(last, left, 0, std::max(0, static_cast<int>(client.right) - left), height, kTrue);
  }
  Invalidate(false);
}

LRESULT CSplitterWnd::OnSize(WPARAM, LPARAM) {
  RecalcLayout();
  return 0;
}

// Only the bar shows the splitter itself: the panes cover the rest.
LRESULT CSplitterWnd::OnPaint(WPARAM, LPARAM) {
  CPaintDC dc(this);
  RECT bar{};
  if (BarRect(bar)) FillRect(dc.hdc, &bar, GetSysColorBrush(COLOR_BTNFACE));
  return 0;
}

// The bar's cursor over the splitter itself (the panes keep their own).
LRESULT CSplitterWnd::OnSetCursor(WPARAM wParam, LPARAM) {
  if (reinterpret_cast<HWND>(wParam) != hwnd) return Default();
  SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_SIZEWE)));
  return 1;
}

int CSplitterWnd::WidthForBarAt(int x) const {
  RECT client{};
  GetClientRect(&client);
  const int width = std::clamp(x, 0, std::max(0, static_cast<int>(client.right) - kBarWidth));
  return width < std::max(minimum_, 1) ? 0 : width;
}

LRESULT CSplitterWnd::OnLeftButtonDown(WPARAM, LPARAM lParam) {
  RECT bar{};
  const int x = SplitterMouseX(lParam);
  if (!BarRect(bar) || x < bar.left || x >= bar.right) return 0;
  tracking_ = true;
  grip_ = x - static_cast<int>(bar.left);
  vorn::SetCapture(hwnd);
  return 0;
}

// The bar follows the mouse; the panes follow when the button is let go.
LRESULT CSplitterWnd::OnMouseMove(WPARAM, LPARAM lParam) {
  if (!tracking_) return 0;
  const int width = WidthForBarAt(SplitterMouseX(lParam) - grip_);
  if (width != width_ && width > 0) {
    width_ = width;
    Invalidate(false);
  }
  return 0;
}

LRESULT CSplitterWnd::OnLeftButtonUp(WPARAM, LPARAM lParam) {
  if (!tracking_) return 0;
  tracking_ = false;
  width_ = WidthForBarAt(SplitterMouseX(lParam) - grip_);
  vorn::ReleaseCapture();
  RecalcLayout();
  if (onColumnDragged) onColumnDragged(width_);
  return 0;
}

LRESULT CSplitterWnd::OnCaptureChanged(WPARAM, LPARAM) {
  tracking_ = false;
  return 0;
}

bool CSplitterWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND parent = vorn::GetParent(hwnd);
  if (parent == nullptr) return false;
  vorn::SendMessageW(parent, WM_COMMAND, wParam, lParam);
  return true;
}

bool CSplitterWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  HWND parent = vorn::GetParent(hwnd);
  if (parent == nullptr) return false;
  *result = vorn::SendMessageW(parent, WM_NOTIFY, wParam, lParam);
  return true;
}

}  // namespace vorn
