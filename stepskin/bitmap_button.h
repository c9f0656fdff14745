// The bitmap push-button window class "BQenBtnIIa" of the debugger's
// resource library: a three-dimensional push button that shows a bitmap, a
// text or both and draws its own frame and states. Loading the library
// registers the class (or leans on the library that registered it first);
// forms, dialogs and the debugger create its windows by name. This header
// holds what callers send and pass: the class and property names, the
// class's own messages with their attribute codes, the creation data of a
// dialog item and the record passed to the grayed-text routine.
#pragma once
#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn::stepskin {

inline constexpr const char16_t* kBitmapButtonClass = u"BQenBtnIIa";
// The global atoms under which each window keeps its button record.
inline constexpr const char16_t* kRecordHighProperty = u"CQenBtnCtlH";
inline constexpr const char16_t* kRecordLowProperty = u"CQenBtnCtlL";

// BBM_SETSTYLE acts as BM_SETSTYLE; BBM_GETATTR answers attribute wParam;
// BBM_SETATTR sets attribute wParam to lParam and repaints.
inline constexpr UINT BBM_SETSTYLE = 0x404, BBM_GETATTR = 0x405, BBM_SETATTR = 0x406;

// Attribute codes of BBM_GETATTR and BBM_SETATTR (17 and codes past 24 read
// 0 and set nothing; image count and toggle are set only and read 0).
enum ButtonAttribute : WPARAM {
  kAttrShowBitmap = 0,
  kAttrShowText = 1,
  kAttrLayout = 2,
  kAttrTransparent = 3,
  kAttrSizeToBitmap = 4,
  kAttrEmbossedDisabledText = 5,
  kAttrNoFocusOnClick = 6,
  kAttrNormalBitmap = 7,
  kAttrDisabledBitmap = 8,
  kAttrPressedBitmap = 9,
  kAttrFocusBitmap = 10,
  kAttrTextX = 11,
  kAttrTextY = 12,
  kAttrBitmapX = 13,
  kAttrBitmapY = 14,
  kAttrTransparentColor = 15,
  kAttrBorderWidth = 16,
  kAttrFaceColor = 18,
  kAttrTextColor = 19,
  kAttrFocusRectangle = 20,
  kAttrFlatFrame = 21,
  kAttrImageCount = 22,
  kAttrToggle = 23,
  kAttrTextFormat = 24,
};

// Layouts of a bitmap and a text.
enum ButtonLayout : int {
  kLayoutExplicit = 0,      // both at their stored positions
  kLayoutBitmapLeft = 1,    // the bitmap left of the text
  kLayoutBitmapRight = 2,   // the text left, the bitmap at the right edge
  kLayoutBitmapFirst = 3,   // bitmap then text, spread
  kLayoutTextFirst = 4,     // text then bitmap, spread
};

// A window whose style has this bit reads creation data from
// CREATESTRUCT::lpCreateParams: a WORD byte count (as the dialog manager
// hands a dialog item's data over), then fourteen WORDs:
//   word  meaning
//   0     flags: 0x1 show bitmap, 0x2 show text, 0x8 transparent,
//         0x10 embossed disabled text, 0x20 size to bitmap, 0x40 no focus on click
//   1-4   resource ids of the normal, disabled, pressed and focus bitmaps (0 none)
//   5     border width (clamped to 0-3)
//   6-8   transparent colour: red, green, blue
//   9-10  text position x, y
//   11-12 bitmap position x, y
//   13    layout
// Fewer than fourteen words refuse the window (WM_CREATE answers -1).
inline constexpr DWORD kCreationDataStyle = 0x100;
inline constexpr size_t kCreationWords = 14;

// The data of BtnCCCGrayStringProc: the text drawn into the rectangle with
// the text format.
struct GrayStringData {
  const char16_t* text;
  RECT rectangle;
  UINT format;
};

}  // namespace vorn::stepskin

// The library's exports, found by name through GetProcAddress: the class's
// window procedure, the output routine of the grayed-text drawing (draws
// GrayStringData's text and answers 1), the free system resources in percent
// (always 100 here) and the library entry (attach registers the class,
// detach unregisters it).
#define STEPSKIN_EXPORT __attribute__((visibility("default")))
extern "C" {
STEPSKIN_EXPORT vorn::LRESULT BtnWndProc(vorn::HWND hwnd, vorn::UINT message, vorn::WPARAM wParam,
                                         vorn::LPARAM lParam);
STEPSKIN_EXPORT vorn::BOOL BtnCCCGrayStringProc(vorn::HDC hdc, vorn::LPARAM data, int count);
STEPSKIN_EXPORT vorn::WORD GetFreeSystemResources(vorn::WORD kind);
STEPSKIN_EXPORT vorn::BOOL DllMain(vorn::HMODULE module, vorn::DWORD reason, void* reserved);
}
