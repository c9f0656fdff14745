// Text-API wrappers for drawing and measuring text on device contexts,
// fonts, device contexts, documents and the printer's spooler calls. With
// the wide API always there, each forwards to the wide function with the
// caller's record unchanged; UniGetTextMetrics goes through
// CallGetTextMetricsW (text_api.h), never through an import. Called by the
// units that draw text and print.
#pragma once
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/printing.h"

namespace vorn {

// ---- text on device contexts
BOOL UniTextOut(HDC hdc, int x, int y, LPCWSTR text, int count);
BOOL UniExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx);
BOOL UniGetTextExtentPoint(HDC hdc, LPCWSTR text, int count, SIZE* size);
BOOL UniGetTextExtentPoint32(HDC hdc, LPCWSTR text, int count, SIZE* size);
BOOL UniGetTextExtentExPoint(HDC hdc, LPCWSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size);
int UniDrawText(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format);
int UniDrawTextEx(HDC hdc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params);
BOOL UniGrayString(HDC hdc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                   int height);
int UniGetTextFace(HDC hdc, int size, LPWSTR face);
BOOL UniGetTextMetrics(HDC hdc, TEXTMETRICW* metrics);
BOOL UniGetCharWidth(HDC hdc, UINT first, UINT last, int* widths);
BOOL UniGetCharWidth32(HDC hdc, UINT first, UINT last, int* widths);

// ---- fonts and objects
HFONT UniCreateFontIndirect(const LOGFONTW* font);
HFONT UniCreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                    DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                    DWORD pitchAndFamily, LPCWSTR face);
int UniGetObject(HGDIOBJ object, int size, void* buffer);
int UniEnumFonts(HDC hdc, LPCWSTR face, FONTENUMPROCW proc, LPARAM data);

// ---- device contexts, documents and printers
HDC UniCreateDC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode);
HDC UniCreateIC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode);
HDC UniResetDC(HDC hdc, const DEVMODEW* mode);
int UniStartDoc(HDC hdc, const DOCINFOW* info);
int UniDeviceCapabilities(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* mode);
LONG UniDocumentProperties(HWND hwnd, HANDLE printer, LPCWSTR device, DEVMODEW* out, const DEVMODEW* in, DWORD mode);
BOOL UniOpenPrinter(LPCWSTR name, HANDLE* printer, const PRINTER_DEFAULTSW* defaults);
BOOL UniEnumPrinters(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned);
BOOL UniGetPrinter(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed);
BOOL UniEnumPrinterDrivers(LPWSTR server, LPWSTR environment, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                           DWORD* returned);

}  // namespace vorn
