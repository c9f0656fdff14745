// Small services the windows, dialogs and designers share: button-like
// lines and patterns, transparent bitmaps, device facts, the wait-cursor
// guard, the shared dialog font, system facts, list fillers and the
// dialog support rows. They keep no state beyond what each says.
#pragma once
#include <string>

#include "host/framework/dc.h"
#include "host/framework/dialog.h"
#include "host/framework/gdi_object.h"
#include "host/framework/standard_controls.h"
#include "host/os/input.h"

namespace vorn {

// Drawing.
void DrawTransparentBitmap(CDC* dc, CBitmap* bitmap, COLORREF background, COLORREF transparent, int x, int y,
                           int width, int height, int sourceX, int sourceY, bool hatched);
void DrawDitherPattern(HDC hdc, const RECT& rect);
void DrawHighlightHLine(CDC* dc, int left, int top, int right, int bottom);
void DrawShadowHLine(CDC* dc, int left, int top, int right, int bottom);
void DrawHighlightVLine(CDC* dc, int left, int top, int right, int bottom);
void DrawShadowVLine(CDC* dc, int left, int top, int right, int bottom);
// The colours the device shows: 2 to the planes x bits per pixel, and
// 16777216 from 24 bits on.
long DeviceColorCount(CDC* dc);
void DeviceScale(CDC* dc, double* x, double* y);

// The wait cursor while it lives; the previous cursor and display count
// come back on every way out.
class CHourGlass {
 public:
  CHourGlass();
  ~CHourGlass();
  CHourGlass(const CHourGlass&) = delete;
  CHourGlass& operator=(const CHourGlass&) = delete;

 private:
  HCURSOR previous_;
};

// The shared UI fonts: the layer's stock dialog font until the control
// fonts exist.
HGDIOBJ DefaultFont();
HGDIOBJ DefaultFontObject();
void ApplyDefaultFont(CDialog* dialog);
DWORD PlatformId();
bool IsShell4();
inline constexpr int DesignFeatureLevel() { return 100; }

// Lists.
// Fills the box from a directory search (see the source for the rules);
// the index of the last entry added, -1 / -2 when an addition failed, 0
// when the pattern's folder cannot be entered. The current directory is
// the same afterwards.
int FillDirectoryList(CListBox* box, unsigned flags, const std::u16string& pattern);
void UpdateHorizontalExtent(CListBox* box);
// The language's file dialog for a table; false when nothing was chosen.
bool ChooseTableFile(CWnd* parent, std::u16string& name);

// Dialog support.
// The state a modal dialog opens and closes in: the status bar's text
// reset (unless a form file is being read), queued type-ahead keys
// dispatched, the main frame brought forward when asked; at the end the
// active template's status panes again.
void BeginModalDialogState(CDialog* dialog);
void EndModalDialogState(CDialog* dialog);
inline bool DialogAlwaysTrue(CDialog*) { return true; }
// From the focus up the parent chain, the first dialog of the framework.
CDialog* FocusedDialog();
int GetWindowTextLengthNarrow(CWnd* window);
LRESULT CallDefaultWindowProc(CWnd* window);

}  // namespace vorn
