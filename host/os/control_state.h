// What the standard controls share: their state kept behind the first
// window long (made in WM_NCCREATE, freed in WM_NCDESTROY), the font a
// control was given, the colours its parent chooses through WM_CTLCOLOR*,
// and notifications to the parent. Internal to the controls.
#pragma once
#include <string>
#include <vector>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"
#include "host/os/window_tree.h"

namespace vorn::controls {

LONG_PTR GetStateWord(HWND hwnd);
void SetStateWord(HWND hwnd, LONG_PTR value);
// The control's state object; null before WM_NCCREATE and after WM_NCDESTROY.
template <class State>
State* StateOf(HWND hwnd) {
  return reinterpret_cast<State*>(GetStateWord(hwnd));
}

// Makes the state on WM_NCCREATE and frees it on WM_NCDESTROY; answers it
// (null once freed).
template <class State>
State* TrackState(HWND hwnd, UINT message) {
  if (message == 0x0081 /* WM_NCCREATE */ && !GetStateWord(hwnd)) SetStateWord(hwnd, reinterpret_cast<LONG_PTR>(new State));
  State* s = StateOf<State>(hwnd);
  if (message == 0x0082 /* WM_NCDESTROY */ && s) {
    SetStateWord(hwnd, 0);
    delete s;
    return nullptr;
  }
  return s;
}

// Registers a control class whose windows keep a state word.
void RegisterControlClass(const char16_t* name, WNDPROC proc, UINT style, int background);

// WM_SETFONT and WM_GETFONT: the font is kept as a window property.
void SetControlFont(HWND hwnd, WPARAM font, LPARAM redraw);
HFONT ControlFont(HWND hwnd);  // the given one, else the stock GUI font
int ControlFontHeight(HWND hwnd);  // the height of a line in that font
TEXTMETRICW ControlFontMetrics(HWND hwnd);
// The brush to paint with, from the parent's WM_CTLCOLOR* (the default
// when the parent answers none); text and background colours are set.
HBRUSH ControlBrush(HWND hwnd, HDC hdc, UINT ctlColorMessage);
// WM_COMMAND to the parent (or the combo box a list belongs to).
void Notify(HWND hwnd, WORD code, HWND to = nullptr);
// Text with tabs in the font selected into `dc`: the stops are in dialog
// units (a quarter of the font's average character width); with none they
// fall every 32 units, with one every that many, and past the last of
// several every 32 again.
int TabbedTextWidth(HDC dc, const std::u16string& text, size_t n, const std::vector<int>& stops);
void DrawTabbedText(HDC dc, int x, int y, const std::u16string& text, size_t from, size_t to,
                    const std::vector<int>& stops);
std::u16string WindowText(HWND hwnd);
// A bar of `height` along its parent's top or (`bottom`) bottom edge at the
// parent's full width; CCS_NOPARENTALIGN keeps its place and takes the
// height and width only, CCS_NORESIZE leaves it alone. `*placing` guards
// against the bar's own WM_SIZE while it moves.
void PlaceBar(HWND hwnd, int height, bool bottom, bool* placing);
DWORD StyleOf(HWND hwnd);

// What every control answers alike, unless it handles the message itself
// first: a new text or enabling repaints, the font is kept, the background
// is not erased apart, and WM_PAINT draws through `paint(hdc)`. True when
// `message` is one of these, its answer in *result.
bool CommonAnswer(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
template <class Paint>
bool CommonMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, Paint paint) {
  if (message != 0x000F /* WM_PAINT */) return CommonAnswer(hwnd, message, wParam, lParam, result);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  paint(dc);
  EndPaint(hwnd, &ps);
  *result = 0;
  return true;
}

}  // namespace vorn::controls
