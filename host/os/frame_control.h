// DrawFrameControl: the layer's one painter of the classic glyphs, used by
// the controls (check boxes, radio buttons, push faces), the scroll bars of
// controls and windows, the caption buttons and the menus' marks, so that
// each looks the same wherever it is drawn. Pixel patterns, never
// antialiased shapes: the 13-pixel check and radio cells, 7-pixel ticks and
// arrow triangles.
#pragma once
#include "host/os/gdi_types.h"

namespace vorn {

// Kinds.
inline constexpr UINT DFC_CAPTION = 1, DFC_MENU = 2, DFC_SCROLL = 3, DFC_BUTTON = 4;
// DFC_BUTTON parts.
inline constexpr UINT DFCS_BUTTONCHECK = 0x0, DFCS_BUTTONRADIOIMAGE = 0x1, DFCS_BUTTONRADIOMASK = 0x2,
                      DFCS_BUTTONRADIO = 0x4, DFCS_BUTTON3STATE = 0x8, DFCS_BUTTONPUSH = 0x10;
// DFC_SCROLL parts.
inline constexpr UINT DFCS_SCROLLUP = 0x0, DFCS_SCROLLDOWN = 0x1, DFCS_SCROLLLEFT = 0x2, DFCS_SCROLLRIGHT = 0x3,
                      DFCS_SCROLLCOMBOBOX = 0x5, DFCS_SCROLLSIZEGRIP = 0x8;
// DFC_CAPTION parts.
inline constexpr UINT DFCS_CAPTIONCLOSE = 0x0, DFCS_CAPTIONMIN = 0x1, DFCS_CAPTIONMAX = 0x2,
                      DFCS_CAPTIONRESTORE = 0x3, DFCS_CAPTIONHELP = 0x4;
// DFC_MENU parts.
inline constexpr UINT DFCS_MENUARROW = 0x0, DFCS_MENUCHECK = 0x1, DFCS_MENUBULLET = 0x2;
// States, or-ed with the part.
inline constexpr UINT DFCS_INACTIVE = 0x100, DFCS_PUSHED = 0x200, DFCS_CHECKED = 0x400, DFCS_TRANSPARENT = 0x800,
                      DFCS_ADJUSTRECT = 0x2000, DFCS_FLAT = 0x4000, DFCS_MONO = 0x8000;

// Draws the part `state` names of kind `kind` in `rect`: a button, arrow or
// caption button with its face and edge (sunken when DFCS_PUSHED, an
// embossed grey glyph when DFCS_INACTIVE), a menu mark alone in the text
// colour of `hdc`. False for an unknown kind or part.
BOOL DrawFrameControl(HDC hdc, RECT* rect, UINT kind, UINT state);

}  // namespace vorn
