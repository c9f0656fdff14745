// Types and constants of the drawing layer: drawing-object handles (32-bit
// ids in the object table), colours, the records that callers fill or read
// (LOGFONTW, TEXTMETRICW, BITMAPINFOHEADER and friends) and the numbers of
// pens, brushes, raster operations, mapping modes, text and device
// capabilities that callers pass (the platform's values).
#pragma once
#include "host/os/user_types.h"

namespace vorn {

using HPEN = HGDIOBJ;
using HFONT = HGDIOBJ;
using HBITMAP = HGDIOBJ;
using HRGN = HGDIOBJ;
using HPALETTE = HGDIOBJ;

using COLORREF = DWORD;  // 0x00BBGGRR
// Each component keeps only its low 8 bits, so 256 wraps to 0 and -1 becomes 255 instead of
// spilling into a neighbour. RGB(255, 128, 0) gives 0x000080FF: red sits in the lowest byte, the
// reverse of the surfaces' 0x00RRGGBB pixels, so a COLORREF has to pass through gdi::ToPixel
// before it is stored as one.
inline constexpr COLORREF RGB(int r, int g, int b) {
  return static_cast<COLORREF>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
// The three getters ignore the top byte. CLR_INVALID therefore splits into 255, 255, 255, just as
// white does; compare the whole value before taking it apart.
inline constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
inline constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
inline constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }
// RGB leaves the top byte 0, so no colour it builds can equal this value.
inline constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

// The width is a POINT, but the platform reads only its x; y carries nothing.
struct LOGPEN {
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};
// lbHatch is as wide as a pointer because its meaning follows lbStyle: an HS_ number for
// BS_HATCHED, a bitmap handle for BS_PATTERN.
struct LOGBRUSH {
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};
// Counted in UTF-16 units with the terminating zero, so a face name has at most 31.
inline constexpr int LF_FACESIZE = 32;
// 92 bytes: five LONGs, eight BYTEs, 32 UTF-16 units.
struct LOGFONTW {
  // Escapement and orientation are in tenths of a degree: 900 is a quarter turn.
  LONG lfHeight, lfWidth, lfEscapement, lfOrientation, lfWeight;
  BYTE lfItalic, lfUnderline, lfStrikeOut, lfCharSet, lfOutPrecision, lfClipPrecision, lfQuality,
      lfPitchAndFamily;
  WCHAR lfFaceName[LF_FACESIZE];
};
// Holds only while LONG is 4 bytes wide: 20 + 8 + 64 = 92. With an 8-byte LONG the record would
// grow to 112 and no longer match the platform's layout.
static_assert(sizeof(LOGFONTW) == 92);
// 57 bytes of fields, 60 with the padding.
struct TEXTMETRICW {
  // Eleven LONGs take 44 bytes, the four characters 8 and the flags 5; three bytes of padding then
  // round the size up to a multiple of 4.
  LONG tmHeight, tmAscent, tmDescent, tmInternalLeading, tmExternalLeading, tmAveCharWidth, tmMaxCharWidth,
      tmWeight, tmOverhang, tmDigitizedAspectX, tmDigitizedAspectY;
  WCHAR tmFirstChar, tmLastChar, tmDefaultChar, tmBreakChar;
  BYTE tmItalic, tmUnderlined, tmStruckOut, tmPitchAndFamily, tmCharSet;
};
static_assert(sizeof(TEXTMETRICW) == 60);
// bmWidthBytes is the length of a row in bytes, padding included, so it can exceed the bytes that
// bmWidth pixels need. The pointer makes the record's size depend on the build: 24 bytes with
// 4-byte pointers, 32 with 8-byte ones.
struct BITMAP {
  LONG bmType, bmWidth, bmHeight, bmWidthBytes;
  WORD bmPlanes, bmBitsPixel;
  void* bmBits;
};
#pragma pack(push, 2)
// The packing of 2 keeps this at the 14 bytes it has in a bitmap file. With normal alignment two
// bytes of padding would precede bfSize, giving 16 and shifting each later field.
struct BITMAPFILEHEADER {
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1, bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
// A positive biHeight means that rows are stored bottom up, a negative one top down; take the
// absolute value before computing sizes.
struct BITMAPINFOHEADER {
  DWORD biSize;
  LONG biWidth, biHeight;
  WORD biPlanes, biBitCount;
  DWORD biCompression, biSizeImage;
  LONG biXPelsPerMeter, biYPelsPerMeter;
  DWORD biClrUsed, biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
// Blue comes first, the opposite of COLORREF. Read as a little-endian 32-bit number it is
// 0x00RRGGBB, so copying it straight into a COLORREF would swap red and blue.
struct RGBQUAD {
  BYTE rgbBlue, rgbGreen, rgbRed, rgbReserved;
};
struct BITMAPINFO {
  BITMAPINFOHEADER bmiHeader;
  // Stands for a colour table of any length. sizeof counts one entry (44 bytes), so memory for 256
  // colours must be computed: 40 + 256 * 4 = 1064 bytes.
  RGBQUAD bmiColors[1];
};
// Ten 4-byte numbers and five fonts of 92 bytes make 500, the value that belongs in cbSize.
struct NONCLIENTMETRICSW {
  UINT cbSize;
  int iBorderWidth, iScrollWidth, iScrollHeight, iCaptionWidth, iCaptionHeight;
  LOGFONTW lfCaptionFont;
  int iSmCaptionWidth, iSmCaptionHeight;
  LOGFONTW lfSmCaptionFont;
  int iMenuWidth, iMenuHeight;
  LOGFONTW lfMenuFont, lfStatusFont, lfMessageFont;
};
// fMask says which of the other fields take part in a call. nPage is unsigned among signed
// positions: nMax - nPage with 5 and 10 wraps to a huge number unless nPage is cast to int first.
struct SCROLLINFO {
  UINT cbSize, fMask;
  int nMin, nMax;
  UINT nPage;
  int nPos, nTrackPos;
};

// Object kinds (GetObjectType).
inline constexpr DWORD OBJ_PEN = 1, OBJ_BRUSH = 2, OBJ_DC = 3, OBJ_PAL = 5, OBJ_FONT = 6, OBJ_BITMAP = 7,
                       OBJ_REGION = 8, OBJ_MEMDC = 10;
// Pens.
inline constexpr UINT PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
                      PS_INSIDEFRAME = 6, PS_STYLE_MASK = 0xF;
// Brushes.
inline constexpr UINT BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2, BS_PATTERN = 3;
// Horizontal is 0, so a zero hatch does not mean "none"; the brush style tells whether the hatch
// counts.
inline constexpr int HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
                     HS_DIAGCROSS = 5;
// Stock objects.
inline constexpr int WHITE_BRUSH = 0, LTGRAY_BRUSH = 1, GRAY_BRUSH = 2, DKGRAY_BRUSH = 3, BLACK_BRUSH = 4,
                     NULL_BRUSH = 5, HOLLOW_BRUSH = 5, WHITE_PEN = 6, BLACK_PEN = 7, NULL_PEN = 8,
                     OEM_FIXED_FONT = 10, ANSI_FIXED_FONT = 11, ANSI_VAR_FONT = 12, SYSTEM_FONT = 13,
                     DEVICE_DEFAULT_FONT = 14, DEFAULT_PALETTE = 15, SYSTEM_FIXED_FONT = 16,
                     DEFAULT_GUI_FONT = 17, DC_BRUSH = 18, DC_PEN = 19;
// Binary raster operations (SetROP2).
inline constexpr int R2_BLACK = 1, R2_NOTMERGEPEN = 2, R2_MASKNOTPEN = 3, R2_NOTCOPYPEN = 4, R2_MASKPENNOT = 5,
                     R2_NOT = 6, R2_XORPEN = 7, R2_NOTMASKPEN = 8, R2_MASKPEN = 9, R2_NOTXORPEN = 10, R2_NOP = 11,
                     R2_MERGENOTPEN = 12, R2_COPYPEN = 13, R2_MERGEPENNOT = 14, R2_MERGEPEN = 15, R2_WHITE = 16;
// Ternary raster operations (BitBlt, PatBlt): bits 16-23 are the truth table.
inline constexpr DWORD SRCCOPY = 0x00CC0020, SRCPAINT = 0x00EE0086, SRCAND = 0x008800C6, SRCINVERT = 0x00660046,
                       SRCERASE = 0x00440328, NOTSRCCOPY = 0x00330008, NOTSRCERASE = 0x001100A6,
                       MERGECOPY = 0x00C000CA, MERGEPAINT = 0x00BB0226, PATCOPY = 0x00F00021,
                       PATPAINT = 0x00FB0A09, PATINVERT = 0x005A0049, DSTINVERT = 0x00550009,
                       BLACKNESS = 0x00000042, WHITENESS = 0x00FF0062, DSPDxax = 0x00E20746;
// Background modes, mapping modes, text alignment, ExtTextOut options.
inline constexpr int TRANSPARENT = 1, OPAQUE = 2;
// From MM_LOMETRIC to MM_TWIPS the scale is fixed and y grows upwards; only the last two modes
// take their scale from extents the caller sets.
inline constexpr int MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
                     MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8;
// Values of two small fields, not independent flags. TA_CENTER (6) contains the bit of TA_RIGHT
// (2), and TA_BASELINE (24) that of TA_BOTTOM (8), so mask with 6 or 24 and compare the result;
// the zero values cannot be tested with & at all.
inline constexpr UINT TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6, TA_TOP = 0,
                      TA_BOTTOM = 8, TA_BASELINE = 24;
inline constexpr UINT ETO_OPAQUE = 0x2, ETO_CLIPPED = 0x4;
// Fonts.
inline constexpr LONG FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700;
// Pitch fills the low two bits and family the high four, so one byte holds both: FIXED_PITCH |
// FF_MODERN is 0x31. Families are numbers: FF_MODERN equals FF_ROMAN | FF_SWISS, so compare after
// masking with 0xF0.
inline constexpr BYTE DEFAULT_PITCH = 0, FIXED_PITCH = 1, VARIABLE_PITCH = 2, FF_DONTCARE = 0x00,
                      FF_ROMAN = 0x10, FF_SWISS = 0x20, FF_MODERN = 0x30, FF_SCRIPT = 0x40, FF_DECORATIVE = 0x50;
// A zeroed LOGFONTW asks for ANSI_CHARSET, not for DEFAULT_CHARSET.
inline constexpr BYTE ANSI_CHARSET = 0, DEFAULT_CHARSET = 1, SHIFTJIS_CHARSET = 128, OEM_CHARSET = 255;
// tmPitchAndFamily: the "fixed pitch" bit is set for variable-pitch fonts.
inline constexpr BYTE TMPF_FIXED_PITCH = 0x01, TMPF_VECTOR = 0x02, TMPF_TRUETYPE = 0x04, TMPF_DEVICE = 0x08;
// DrawText.
inline constexpr UINT DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4,
                      DT_BOTTOM = 0x8, DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40,
                      DT_TABSTOP = 0x80, DT_NOCLIP = 0x100, DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400,
                      DT_NOPREFIX = 0x800, DT_EDITCONTROL = 0x2000, DT_HIDEPREFIX = 0x100000,
                      DT_PREFIXONLY = 0x200000;
// GetDeviceCaps.
inline constexpr int HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12, PLANES = 14,
                     NUMCOLORS = 24, RASTERCAPS = 38, LOGPIXELSX = 88, LOGPIXELSY = 90, SIZEPALETTE = 104,
                     TECHNOLOGY = 2, DT_RASDISPLAY = 1, DT_RASPRINTER = 2, PHYSICALWIDTH = 110,
                     PHYSICALHEIGHT = 111, PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113, SCALINGFACTORX = 114,
                     SCALINGFACTORY = 115;
// DIBs.
inline constexpr DWORD BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3;
// With DIB_PAL_COLORS the colour table holds 16-bit palette indices instead of RGBQUADs, which
// halves its size.
inline constexpr UINT DIB_RGB_COLORS = 0, DIB_PAL_COLORS = 1;
// Regions.
inline constexpr int ERROR = 0, NULLREGION = 1, SIMPLEREGION = 2, COMPLEXREGION = 3;
// Modes, not bits: RGN_XOR equals RGN_AND | RGN_OR. RGN_DIFF depends on the order of its operands
// (first minus second), and RGN_COPY takes the first alone.
inline constexpr int RGN_AND = 1, RGN_OR = 2, RGN_XOR = 3, RGN_DIFF = 4, RGN_COPY = 5;
// DrawEdge.
inline constexpr UINT BDR_RAISEDOUTER = 0x1, BDR_SUNKENOUTER = 0x2, BDR_RAISEDINNER = 0x4, BDR_SUNKENINNER = 0x8,
                      EDGE_RAISED = 0x5, EDGE_SUNKEN = 0xA, EDGE_ETCHED = 0x6, EDGE_BUMP = 0x9, BF_LEFT = 0x1,
                      BF_TOP = 0x2, BF_RIGHT = 0x4, BF_BOTTOM = 0x8, BF_RECT = 0xF, BF_MIDDLE = 0x800,
                      BF_ADJUST = 0x2000;

// System colours (GetSysColor): the classic scheme.
inline constexpr int COLOR_SCROLLBAR = 0, COLOR_BACKGROUND = 1, COLOR_ACTIVECAPTION = 2,
                     COLOR_INACTIVECAPTION = 3, COLOR_MENU = 4, COLOR_WINDOW = 5, COLOR_WINDOWFRAME = 6,
                     COLOR_MENUTEXT = 7, COLOR_WINDOWTEXT = 8, COLOR_CAPTIONTEXT = 9, COLOR_ACTIVEBORDER = 10,
                     COLOR_INACTIVEBORDER = 11, COLOR_APPWORKSPACE = 12, COLOR_HIGHLIGHT = 13,
                     COLOR_HIGHLIGHTTEXT = 14, COLOR_BTNFACE = 15, COLOR_BTNSHADOW = 16, COLOR_GRAYTEXT = 17,
                     COLOR_BTNTEXT = 18, COLOR_INACTIVECAPTIONTEXT = 19, COLOR_BTNHIGHLIGHT = 20,
                     COLOR_3DDKSHADOW = 21, COLOR_3DLIGHT = 22, COLOR_INFOTEXT = 23, COLOR_INFOBK = 24;
// Second names for the same indices: a colour looked up under either name is the same entry.
inline constexpr int COLOR_3DFACE = COLOR_BTNFACE, COLOR_3DSHADOW = COLOR_BTNSHADOW,
                     COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;

}  // namespace vorn
