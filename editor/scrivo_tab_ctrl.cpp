/*
 * Draws an editor frame's tab strip, borders the area of the selected tab's editor and passes the
 * focus to it. DisplayRect is the one source of the geometry: EditorRect, the background erase and
 * the border in OnPaint all start from it, so they stay aligned when the tab height changes. Each
 * item's data is used as a CWnd pointer.
 */
#include "editor/scrivo_tab_ctrl.h"

#include <vector>

#include "host/os/gdi.h"
#include "host/os/window_tree.h"

namespace vorn::editor {

const MessageMapEntry CScrivoTabCtrl::messageEntries[] = {
    VORN_MESSAGE(WM_ERASEBKGND, CScrivoTabCtrl::OnEraseBackground),
    VORN_MESSAGE(WM_PAINT, CScrivoTabCtrl::OnPaint),
    VORN_MESSAGE(WM_SETFOCUS, CScrivoTabCtrl::OnSetFocus),
};
const MessageMap CScrivoTabCtrl::messageMap{"CScrivoTabCtrl", &CWnd::messageMap, CScrivoTabCtrl::messageEntries};

bool CScrivoTabCtrl::Create(const RECT& rect, CWnd* parent, UINT id) {
  return CTabCtrl::Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, parent, id);
}

RECT CScrivoTabCtrl::DisplayRect() const {
  RECT client{}, item{};
  vorn::GetClientRect(hwnd, &client);
  int itemHeight = 0;
  if (GetItemCount() > 0 && GetItemRect(0, &item)) itemHeight = item.bottom - item.top;
  // With 20-pixel tabs in a client 300 wide, the top is 26 and the right edge 296; EditorRect then
  // starts at 6, 28. Without tabs the height counts as 0 and the top is 6.
  return RECT{4, itemHeight + 6, client.right - 4, client.bottom - 4};
}

RECT CScrivoTabCtrl::EditorRect() const {
  RECT r = DisplayRect();
  return RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

void CScrivoTabCtrl::SetItemText(int index, const std::u16string& text) {
  // The item structure takes a writable pointer, so a copy is passed.
  std::u16string copy = text;
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = copy.data();
  SendMessage(TCM_SETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

std::u16string CScrivoTabCtrl::ItemText(int index) const {
  // Room for 260 characters and the terminating zero.
  std::vector<char16_t> text(261, u'\0');
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  item.cchTextMax = static_cast<int>(text.size());
  if (SendMessage(TCM_GETITEMW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)) == 0) return {};
  return std::u16string(text.data());
}

// The editor covers the display rectangle: only the rest is erased.
LRESULT CScrivoTabCtrl::OnEraseBackground(WPARAM wParam, LPARAM) {
  HDC dc = reinterpret_cast<HDC>(wParam);
  RECT client{};
  vorn::GetClientRect(hwnd, &client);
  const RECT inside = DisplayRect();
  // Saved and restored so that the excluded rectangle doesn't stay in the caller's DC.
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, inside.left, inside.top, inside.right, inside.bottom);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  RestoreDC(dc, saved);
  return 1;
}

// The tabs as the strip draws them, then the sunken border in the 2
// pixels between the display rectangle and the editor: the outer ring's
// left and top in the shadow colour, its right and bottom lit; the inner
// ring's left and top black.
LRESULT CScrivoTabCtrl::OnPaint(WPARAM, LPARAM) {
  // The strip paints first, or it would draw over the border.
  Default();
  HDC dc = vorn::GetDC(hwnd);
  if (dc == nullptr) return 0;
  const RECT r = DisplayRect();
  auto line = [dc](COLORREF colour, int x0, int y0, int x1, int y1, int x2, int y2) {
    HPEN pen = CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  const int right = r.right - 1, bottom = r.bottom - 1;
  // LineTo leaves out its end pixel, hence the ends one pixel further: right + 1 here, r.top - 1
  // in the next line.
  line(GetSysColor(COLOR_BTNSHADOW), r.left, bottom, r.left, r.top, right + 1, r.top);
  line(GetSysColor(COLOR_BTNHIGHLIGHT), r.left, bottom, right, bottom, right, r.top - 1);
  line(RGB(0, 0, 0), r.left + 1, bottom - 1, r.left + 1, r.top + 1, right, r.top + 1);
  vorn::ReleaseDC(hwnd, dc);
  return 0;
}

LRESULT CScrivoTabCtrl::OnSetFocus(WPARAM, LPARAM) {
  const int selected = GetCurSel();
  // Without a selected tab or a living editor window the focus stays on the strip.
  if (selected >= 0)
    if (auto* editor = reinterpret_cast<CWnd*>(GetItemData(selected)); editor != nullptr && editor->hwnd != nullptr)
      vorn::SetFocus(editor->hwnd);
  return 0;
}

}  // namespace vorn::editor
