// The three buttons drawn into a device other than their window: a printed
// form's page or a designer's drag image. The rectangle is the control's
// size at the scales the caller fixed; the font is the control's at the
// device's resolution.
#include "controls/base/control_paint.h"
#include "controls/simple/push_button.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/message_queue.h"

namespace vorn {

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
constexpr int kCornerTextMode = 30, kCornerOtherMode = 150;  // the button's corner ellipse
constexpr int kTickInset = 2;

bool IsPrinting(HDC dc) { return GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER; }

// One line of text, vertically centred, from `left` to the rectangle's end.
void DrawLine(HDC dc, const std::u16string& text, RECT r, UINT alignment) {
  if (text.empty()) return;
  DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &r,
            alignment | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
}

// The tick: from the inner left edge e - 1 below the inner top down to e
// left of the inner right edge on the inner bottom line, and up from there
// to the inner right edge e above that line; three times, each one pixel
// higher, so that it reads as a thick stroke.
void DrawTick(HDC dc, const RECT& box) {
  const RECT inner{box.left + kTickInset, box.top + kTickInset, box.right - kTickInset, box.bottom - kTickInset};
  const int e = static_cast<int>(0.8 * (inner.right - inner.left));
  for (int up = 0; up < 3; ++up) {
    MoveToEx(dc, inner.left, inner.top + e - 1 - up, nullptr);
    LineTo(dc, inner.right - e, inner.bottom - up);
    LineTo(dc, inner.right, inner.bottom - e - up);
  }
}

}  // namespace

void CPellanButton::DrawContent(HDC dc, bool) {
  const RECT r = Paint().GetSizeInPixels();
  const int saved = SaveDC(dc);
  Paint().SelectPrinterFont(dc);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SetTextColor(dc, kBlack);
  SetBkColor(dc, kWhite);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  const bool checked = hwnd ? SendMessage(BM_GETCHECK) == BST_CHECKED : Value(false, false);
  const int side = metrics.tmHeight * 2 / 3;
  const int top = r.top + (r.bottom - r.top - side) / 2;
  RECT text = r;
  text.left = r.left + side + 1 + metrics.tmAveCharWidth;
  switch (kind_) {
    case kKindPushButton: {
      const int corner = GetMapMode(dc) == MM_TEXT ? kCornerTextMode : kCornerOtherMode;
      SelectObject(dc, GetStockObject(WHITE_BRUSH));
      RoundRect(dc, r.left, r.top, r.right, r.bottom, corner, corner);
      DrawLine(dc, Text(), r, DT_CENTER);
      break;
    }
    case kKindCheckBox: {
      const RECT box{r.left + 1, top, r.left + 1 + side, top + side};
      if (IsPrinting(dc)) {
        SelectObject(dc, GetStockObject(NULL_BRUSH));
        Rectangle(dc, box.left, box.top, box.right, box.bottom);
      }
      if (checked) DrawTick(dc, box);
      DrawLine(dc, Text(), text, DT_LEFT);
      break;
    }
    case kKindRadioButton: {
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      Ellipse(dc, r.left, top, r.left + side, top + side);
      if (checked) {
        const int inset = side / 4;
        SelectObject(dc, GetStockObject(BLACK_BRUSH));
        Ellipse(dc, r.left + inset, top + inset, r.left + side - inset, top + side - inset);
      }
      text.left = r.left + side + metrics.tmAveCharWidth;
      DrawLine(dc, Text(), text, DT_LEFT);
      break;
    }
    default: break;
  }
  RestoreDC(dc, saved);
}

}  // namespace vorn
