// The frames of the border styles the window layer has none for (1 raised,
// 2 lowered, 4 single, 5 double, 6 drop shadow, 9 and 10 etched), drawn
// both in a control window's non-client area and into foreign devices
// (printers, twips devices of report rendering); the client area those
// frames leave; and the room a frame takes in a twips device. Styles 0, 3,
// 7 and 8 are the window layer's own borders. The common window procedure
// of the controls sends WM_NCCALCSIZE and WM_NCPAINT through
// FrameWindowMessage.
#pragma once
#include <functional>
#include <string_view>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

class CPellanPanelObject;

// Whether `style` is one of the frames drawn here.
bool DrawsFrame(int style);
// Draws the frame of `style` inside `rect` (window coordinates of `dc`).
// A `metric` of pixels (kMetricPixels) draws in pixels, every other one
// in twips. `corner` also fills the square between two scroll bars at the bottom
// right of `client`. Pens and brushes made here are gone on return.
// Answers 1 when a frame was drawn, 0 for a style drawn elsewhere.
int DrawControlFrame(HDC dc, const RECT& rect, int style, HPEN shadowPen, HBRUSH background, int metric, bool corner,
                     const RECT& client);

// WM_NCCALCSIZE: the client rectangle of a window of `style` with the
// scroll bars `window` shows; 0 (the layer computes it) for other styles.
int NcCalcFrame(int style, HWND window, RECT* client);
int NcCalcFrame(CPellanPanelObject* control, RECT* client);

// WM_NCPAINT of a control that shows: its frame in the window's context
// over the container's background. 0 when the window has a scroll bar
// (the layer must still paint it) or when no frame was drawn.
int NcPaintFrame(CPellanPanelObject* control);

// The frame's room in a twips device (left, top, right, bottom), from the
// device's resolution; `exStyle` decides style 0's.
RECT FrameInsetsTwips(HDC dc, int style, DWORD windowStyle, DWORD exStyle);
RECT FrameInsetsTwips(CPellanPanelObject* control, HDC dc);

// The window one pixel wider and back: its frame is measured anew.
void RemeasureFrame(HWND window);

// Whether the window shows the scroll bar (its style bit).
bool HasVerticalScrollBar(HWND window);
bool HasHorizontalScrollBar(HWND window);

// The two frame messages in a control's window procedure: true when the
// message was handled here, with its answer in `result`; `passOn` runs the
// window's previous procedure for the same message.
bool FrameWindowMessage(CPellanPanelObject* control, UINT message, LPARAM lParam, LRESULT* result,
                        const std::function<LRESULT()>& passOn);

// The framed title of a printed or rendered control: a one-pixel black
// frame over the control's size in pixels whose top runs through the middle
// of `text` (drawn black on white one sixteenth of an inch from the left),
// and, printing, clipped so that the frame passes behind the title. A frame
// lower than its title shows without it.
void DrawFramedTitle(CPellanPanelObject& control, std::u16string_view text, HDC dc, bool printing);
// The same in a report, at `frame` (the context's units, twips on a page):
// the frame filled with the back colour, the title in the text colour.
void DrawFramedTitleInReport(CPellanPanelObject& control, std::u16string_view text, HDC dc, const RECT& frame,
                             COLORREF textColour, COLORREF backColour);

}  // namespace vorn
