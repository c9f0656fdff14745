// DrawFrameControl: check boxes, radio buttons and push faces, scroll and
// combo arrows with the size grip, caption buttons and menu marks, drawn
// from pixel patterns in the system colours.
#include "host/os/frame_control.h"

#include <algorithm>
#include <cstring>

#include "host/os/gdi.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr int kCell = 13;  // a check box's or radio button's square

void Fill(HDC hdc, const RECT& r, int sysColor) {
  if (!IsRectEmpty(&r)) FillRect(hdc, &r, GetSysColorBrush(sysColor));
}

void Dot(HDC hdc, int x, int y, COLORREF color) { SetPixel(hdc, x, y, color); }

// Paints a pattern of `rows` (one string a row) with its top-left corner at
// (x, y): each letter's colour is `colorOf(letter, column, row)`, CLR_INVALID
// leaving the pixel as it is (as '.' always does).
template <typename C>
void Pattern(HDC hdc, int x, int y, const char* const* rows, int count, C colorOf) {
  for (int row = 0; row < count; ++row)
    for (int column = 0; rows[row][column]; ++column) {
      const char letter = rows[row][column];
      if (letter == '.') continue;
      const COLORREF color = colorOf(letter, column, row);
      if (color != CLR_INVALID) Dot(hdc, x + column, y + row, color);
    }
}

// A glyph in one colour, or embossed (white one pixel down and right under
// the shadow colour) when inactive.
void Glyph(HDC hdc, int x, int y, const char* const* rows, int count, bool inactive, COLORREF ink) {
  auto plain = [](COLORREF c) { return [c](char, int, int) { return c; }; };
  if (inactive) {
    Pattern(hdc, x + 1, y + 1, rows, count, plain(GetSysColor(COLOR_BTNHIGHLIGHT)));
    ink = GetSysColor(COLOR_BTNSHADOW);
  }
  Pattern(hdc, x, y, rows, count, plain(ink));
}

// The 13-pixel cell centred in `r`.
RECT CellIn(const RECT& r) {
  const int x = r.left + (r.right - r.left - kCell) / 2, y = r.top + (r.bottom - r.top - kCell) / 2;
  return {x, y, x + kCell, y + kCell};
}

// The tick of a check box and a menu's check mark: 7 x 7.
const char* const kTick[] = {"......x", ".....xx", "x...xxx", "xx.xxx.", "xxxxx..", ".xxx...", "..x...."};

void CheckBox(HDC hdc, const RECT& r, UINT state) {
  const RECT cell = CellIn(r);
  const bool indeterminate = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
  const bool inactive = state & DFCS_INACTIVE;
  Fill(hdc, cell, indeterminate || inactive || (state & DFCS_PUSHED) ? COLOR_BTNFACE : COLOR_WINDOW);
  RECT edge = cell;
  DrawEdge(hdc, &edge, EDGE_SUNKEN, BF_RECT);
  if (state & DFCS_CHECKED)
    Glyph(hdc, cell.left + 3, cell.top + 3, kTick, 7, false,
          GetSysColor(indeterminate || inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
}

// The radio button: a circle of 12 pixels in the cell, its outer ring the
// shadow above the diagonal and the highlight below, its inner ring the
// dark shadow and the light colour, the window colour inside and the dot.
const char* const kRadio[] = {
    "....oooo....",  //
    "..ooiiiioo..",  //
    ".oiiwwwwiio.",  //
    ".oiwwwwwwio.",  //
    "oiwwwddwwwio",  //
    "oiwwddddwwio",  //
    "oiwwddddwwio",  //
    "oiwwwddwwwio",  //
    ".oiwwwwwwio.",  //
    ".oiiwwwwiio.",  //
    "..ooiiiioo..",  //
    "....oooo....",  //
};

void RadioButton(HDC hdc, const RECT& r, UINT state) {
  const RECT cell = CellIn(r);
  const bool inactive = state & DFCS_INACTIVE, checked = state & DFCS_CHECKED;
  const int inside = inactive || (state & DFCS_PUSHED) ? COLOR_BTNFACE : COLOR_WINDOW;
  Pattern(hdc, cell.left, cell.top, kRadio, 12, [&](char letter, int x, int y) -> COLORREF {
    const bool upper = x + y < 11;
    switch (letter) {
      case 'o': return GetSysColor(upper ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
      case 'i': return GetSysColor(upper ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
      case 'd':
        if (checked) return GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
        [[fallthrough]];
      default: return GetSysColor(inside);
    }
  });
}

// A raised face (sunken when pushed, flat with a shadow line for a pushed
// arrow) with `rect` made the room inside it.
RECT Face(HDC hdc, const RECT& rect, UINT state, bool arrow) {
  RECT inner = rect;
  if ((state & DFCS_PUSHED) && arrow) {
    Fill(hdc, inner, COLOR_BTNFACE);
    FrameRect(hdc, &inner, GetSysColorBrush(COLOR_BTNSHADOW));
    InflateRect(&inner, -2, -2);
    OffsetRect(&inner, 1, 1);
    return inner;
  }
  DrawEdge(hdc, &inner, (state & DFCS_PUSHED) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_MIDDLE | BF_ADJUST);
  if (state & DFCS_PUSHED) OffsetRect(&inner, 1, 1);
  return inner;
}

// Arrow triangles, 7 across and 4 deep, their middle row on the centre.
const char* const kUp[] = {"...x...", "..xxx..", ".xxxxx.", "xxxxxxx"};
const char* const kDown[] = {"xxxxxxx", ".xxxxx.", "..xxx..", "...x..."};
const char* const kLeft[] = {"...x", "..xx", ".xxx", "xxxx", ".xxx", "..xx", "...x"};
const char* const kRight[] = {"x...", "xx..", "xxx.", "xxxx", "xxx.", "xx..", "x..."};

void ArrowGlyph(HDC hdc, const RECT& r, UINT part, bool inactive, COLORREF ink) {
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
  switch (part) {
    case DFCS_SCROLLUP: Glyph(hdc, cx - 3, cy - 2, kUp, 4, inactive, ink); break;
    case DFCS_SCROLLDOWN:
    case DFCS_SCROLLCOMBOBOX: Glyph(hdc, cx - 3, cy - 1, kDown, 4, inactive, ink); break;
    case DFCS_SCROLLLEFT: Glyph(hdc, cx - 2, cy - 3, kLeft, 7, inactive, ink); break;
    case DFCS_SCROLLRIGHT: Glyph(hdc, cx - 1, cy - 3, kRight, 7, inactive, ink); break;
    default: break;
  }
}

// The size grip: three pairs of diagonal lines, highlight over shadow, in the corner.
void SizeGrip(HDC hdc, const RECT& r) {
  Fill(hdc, r, COLOR_BTNFACE);
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 4 * k + 3; ++i) {
      const int x = r.right - 1 - i, y = r.bottom - (4 * k + 3) + i;
      if (x < r.left || y < r.top) continue;
      Dot(hdc, x, y, GetSysColor(COLOR_BTNHIGHLIGHT));
      if (x - 1 >= r.left) Dot(hdc, x - 1, y, GetSysColor(COLOR_BTNSHADOW));
      if (x - 2 >= r.left) Dot(hdc, x - 2, y, GetSysColor(COLOR_BTNSHADOW));
    }
}

const char* const kClose[] = {"xx....xx", ".xx..xx.", "..xxxx..", "...xx...", "..xxxx..", ".xx..xx.", "xx....xx"};
const char* const kMaximize[] = {"xxxxxxxxx", "xxxxxxxxx", "x.......x", "x.......x", "x.......x",
                                 "x.......x", "x.......x", "x.......x", "xxxxxxxxx"};
const char* const kMinimize[] = {"xxxxxx", "xxxxxx"};
const char* const kRestore[] = {"...xxxxxx", "...xxxxxx", "...x....x", "xxxxxx..x", "xxxxxx..x",
                                "x....xxxx", "x....x...", "x....x...", "xxxxxx..."};
const char* const kHelp[] = {"..xxxx..", ".xx..xx.", ".....xx.", "....xx..", "...xx...", "........", "...xx..."};

struct Picture {
  const char* const* rows;
  int count;
};

void CaptionGlyph(HDC hdc, const RECT& r, UINT part, bool inactive) {
  Picture p{};
  switch (part) {
    case DFCS_CAPTIONCLOSE: p = {kClose, 7}; break;
    case DFCS_CAPTIONMAX: p = {kMaximize, 9}; break;
    case DFCS_CAPTIONMIN: p = {kMinimize, 2}; break;
    case DFCS_CAPTIONRESTORE: p = {kRestore, 9}; break;
    case DFCS_CAPTIONHELP: p = {kHelp, 7}; break;
    default: return;
  }
  const int width = static_cast<int>(std::strlen(p.rows[0]));
  const int x = r.left + (r.right - r.left - width) / 2;
  // The minimize bar sits low in the button, the others in its middle.
  const int y = part == DFCS_CAPTIONMIN ? r.bottom - 4 : r.top + (r.bottom - r.top - p.count) / 2;
  Glyph(hdc, x, y, p.rows, p.count, inactive, GetSysColor(COLOR_BTNTEXT));
}

const char* const kBullet[] = {".xxxx.", "xxxxxx", "xxxxxx", "xxxxxx", "xxxxxx", ".xxxx."};
const char* const kMenuArrow[] = {"x...", "xx..", "xxx.", "xxxx", "xxx.", "xx..", "x..."};

void MenuMark(HDC hdc, const RECT& r, UINT part) {
  Picture p{};
  switch (part) {
    case DFCS_MENUCHECK: p = {kTick, 7}; break;
    case DFCS_MENUBULLET: p = {kBullet, 6}; break;
    case DFCS_MENUARROW: p = {kMenuArrow, 7}; break;
    default: return;
  }
  const int width = static_cast<int>(std::strlen(p.rows[0]));
  Glyph(hdc, r.left + (r.right - r.left - width) / 2, r.top + (r.bottom - r.top - p.count) / 2, p.rows, p.count,
        false, GetTextColor(hdc));
}

}  // namespace

BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT kind, UINT state) {
  if (!rect) return kFalse;
  const UINT part = state & 0xFF;
  const bool inactive = state & DFCS_INACTIVE;
  switch (kind) {
    case DFC_BUTTON:
      if (part & (DFCS_BUTTONRADIO | DFCS_BUTTONRADIOIMAGE)) {
        RadioButton(hdc, *rect, state);
      } else if (part & DFCS_BUTTONPUSH) {
        const RECT inner = Face(hdc, *rect, state, false);
        if (state & DFCS_ADJUSTRECT) *rect = inner;
      } else if (part == DFCS_BUTTONCHECK || part == DFCS_BUTTON3STATE) {
        CheckBox(hdc, *rect, state);
      } else {
        return kFalse;
      }
      return kTrue;
    case DFC_SCROLL: {
      if (part == DFCS_SCROLLSIZEGRIP) {
        SizeGrip(hdc, *rect);
        return kTrue;
      }
      if (part > DFCS_SCROLLRIGHT && part != DFCS_SCROLLCOMBOBOX) return kFalse;
      ArrowGlyph(hdc, Face(hdc, *rect, state, true), part, inactive, GetSysColor(COLOR_BTNTEXT));
      return kTrue;
    }
    case DFC_CAPTION:
      if (part > DFCS_CAPTIONHELP) return kFalse;
      CaptionGlyph(hdc, Face(hdc, *rect, state, false), part, inactive);
      return kTrue;
    case DFC_MENU:
      if (part > DFCS_MENUBULLET) return kFalse;
      MenuMark(hdc, *rect, part);
      return kTrue;
    default: return kFalse;
  }
}

}  // namespace vorn
