// The drawing layer: drawing objects (pens, brushes, bitmaps, regions,
// palettes) as handle ids in one table, device contexts (window, client,
// paint, memory and information contexts) with their full state, and the
// drawing calls with the platform's pixel rules: right and bottom edges
// excluded, LineTo leaves out its last pixel, every binary and ternary
// raster operation. Window contexts draw on an image surface per top-level
// window, clipped to the window's visible region. Fonts and text are in
// gdi_text.h, the non-client area in nonclient.h.
#pragma once
#include <utility>
#include <vector>

#include "host/os/gdi_types.h"

namespace vorn {

// ---- objects
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HGDIOBJ GetStockObject(int which);
// Refused (FALSE) while the object is selected into a context, and for a
// stale handle; stock objects stay.
BOOL DeleteObject(HGDIOBJ object);
int GetObjectW(HGDIOBJ object, int size, void* out);
DWORD GetObjectType(HGDIOBJ object);
COLORREF GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);
// Changes elements of the colour scheme (their system brushes follow) and
// sends WM_SYSCOLORCHANGE to every top-level window.
BOOL SetSysColors(int count, const int* elements, const COLORREF* values);
HPALETTE CreatePalette(const void* logPalette);  // accepted, inert
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background);
UINT RealizePalette(HDC hdc);

// ---- bitmaps
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
BOOL GetBitmapDimensionEx(HBITMAP bitmap, SIZE* size);
// Device-independent bitmaps: 1, 4, 8, 16, 24 and 32 bits, RLE4 and RLE8,
// either row order. The header and the data are checked before decoding: a
// malformed or huge picture is refused and nothing is read past its end.
// `bitsSize` is how many bytes `bits` holds (0: as the header says).
int SetDIBitsToDevice(HDC hdc, int x, int y, DWORD width, DWORD height, int srcX, int srcY, UINT startScan,
                      UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage, size_t bitsSize = 0);
int StretchDIBits(HDC hdc, int x, int y, int width, int height, int srcX, int srcY, int srcWidth, int srcHeight,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop, size_t bitsSize = 0);
HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage, size_t bitsSize = 0);
inline constexpr DWORD CBM_INIT = 4;
// Answers the rows copied (bottom-up unless the height is negative, 24 or
// 32 bits); with null bits fills in the header only.
int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info, UINT usage);
// A packed DIB (header, colour table, bits in one block of `size` bytes, as
// resources and the clipboard hold it); null when it is malformed.
HBITMAP CreateBitmapFromPackedDib(const void* data, size_t size);
// From a resource module's bitmap resources (RT_BITMAP 2).
HBITMAP LoadBitmapW(HINSTANCE instance, LPCWSTR name);
inline constexpr UINT IMAGE_BITMAP = 0, LR_DEFAULTCOLOR = 0, LR_LOADFROMFILE = 0x10;
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int width, int height, UINT flags);
// A cursor file (.cur: the picture nearest 32 pixels and its hot spot);
// null with ERROR_FILE_NOT_FOUND or ERROR_INVALID_DATA (animated cursors
// are not read).
HCURSOR LoadCursorFromFileW(LPCWSTR file);

// ---- regions
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// One region of many rectangles that do not overlap (spans of a scan
// conversion), made at once rather than united one by one.
HRGN CreateDisjointRectsRgn(const std::vector<RECT>& rects);
int CombineRgn(HRGN out, HRGN a, HRGN b, int mode);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int GetRgnBox(HRGN region, RECT* box);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
BOOL PaintRgn(HDC hdc, HRGN region);

// ---- device contexts
HDC GetDC(HWND hwnd);  // null: the screen
HDC GetWindowDC(HWND hwnd);
inline constexpr DWORD DCX_WINDOW = 0x1, DCX_CACHE = 0x2, DCX_CLIPCHILDREN = 0x8, DCX_CLIPSIBLINGS = 0x10,
                       DCX_PARENTCLIP = 0x20, DCX_INTERSECTRGN = 0x80;
HDC GetDCEx(HWND hwnd, HRGN clip, DWORD flags);
int ReleaseDC(HWND hwnd, HDC hdc);
HDC CreateCompatibleDC(HDC hdc);
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* mode);
HDC CreateICW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* mode);
BOOL DeleteDC(HDC hdc);
HWND WindowFromDC(HDC hdc);
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC hdc, UINT kind);
int SaveDC(HDC hdc);
BOOL RestoreDC(HDC hdc, int saved);  // a negative number counts back from the last
int GetDeviceCaps(HDC hdc, int index);

COLORREF SetTextColor(HDC hdc, COLORREF color);
COLORREF GetTextColor(HDC hdc);
COLORREF SetBkColor(HDC hdc, COLORREF color);
COLORREF GetBkColor(HDC hdc);
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);
int SetROP2(HDC hdc, int rop);
int GetROP2(HDC hdc);
BOOL SetBrushOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL GetBrushOrgEx(HDC hdc, POINT* org);
// A brush forgets where it was realized: the next selection takes the
// context's brush origin (patterns are laid from the origin when drawn, so
// a brush only needs to be one). FALSE for anything but a brush.
BOOL UnrealizeObject(HGDIOBJ object);
int SetStretchBltMode(HDC hdc, int mode);

int SetMapMode(HDC hdc, int mode);
int GetMapMode(HDC hdc);
BOOL SetWindowOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL SetViewportOrgEx(HDC hdc, int x, int y, POINT* old);
BOOL OffsetViewportOrgEx(HDC hdc, int dx, int dy, POINT* old);
BOOL SetWindowExtEx(HDC hdc, int x, int y, SIZE* old);
BOOL SetViewportExtEx(HDC hdc, int x, int y, SIZE* old);
BOOL GetWindowOrgEx(HDC hdc, POINT* p);
BOOL GetViewportOrgEx(HDC hdc, POINT* p);
BOOL GetWindowExtEx(HDC hdc, SIZE* s);
BOOL GetViewportExtEx(HDC hdc, SIZE* s);
BOOL LPtoDP(HDC hdc, POINT* points, int count);
BOOL DPtoLP(HDC hdc, POINT* points, int count);

// Clipping: the context's clip region in device coordinates.
int SelectClipRgn(HDC hdc, HRGN region);  // null: no clip region
int ExtSelectClipRgn(HDC hdc, HRGN region, int mode);
int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom);
int GetClipBox(HDC hdc, RECT* box);
BOOL PtVisible(HDC hdc, int x, int y);

// ---- drawing
BOOL MoveToEx(HDC hdc, int x, int y, POINT* old);
BOOL LineTo(HDC hdc, int x, int y);
BOOL Polyline(HDC hdc, const POINT* points, int count);
BOOL Polygon(HDC hdc, const POINT* points, int count);
BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height);
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC hdc, const RECT* rect);
BOOL DrawFocusRect(HDC hdc, const RECT* rect);
BOOL DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC hdc, int x, int y);
// Fills with the context's brush from the seed: the connected pixels of
// `color` (FLOODFILLSURFACE) or those up to a border of `color`
// (FLOODFILLBORDER); FALSE when the seed does not qualify.
inline constexpr UINT FLOODFILLBORDER = 0, FLOODFILLSURFACE = 1;
BOOL ExtFloodFill(HDC hdc, int x, int y, COLORREF color, UINT type);
BOOL PatBlt(HDC hdc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC hdc, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);
BOOL GdiFlush();

// The functions of the "GDI32" pseudo-module (GetModuleHandle, GetProcAddress).
std::vector<std::pair<const char*, void (*)()>> DrawingModuleFunctions();
// The narrow record: the four characters are bytes (56 bytes with padding).
BOOL GetTextMetricsA(HDC hdc, void* metrics);

}  // namespace vorn
