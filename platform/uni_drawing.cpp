// Text-API wrappers for text drawing, fonts and printing (uni_drawing.h):
// each forwards to the wide function unchanged.
#include "platform/uni_drawing.h"

#include "platform/text_api.h"

namespace vorn {

// ---- text on device contexts

BOOL UniTextOut(HDC hdc, int x, int y, LPCWSTR text, int count) { return TextOutW(hdc, x, y, text, count); }
BOOL UniExtTextOut(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx) {
  return ExtTextOutW(hdc, x, y, options, rect, text, count, dx);
}
BOOL UniGetTextExtentPoint(HDC hdc, LPCWSTR text, int count, SIZE* size) {
  return GetTextExtentPoint32W(hdc, text, count, size);
}
BOOL UniGetTextExtentPoint32(HDC hdc, LPCWSTR text, int count, SIZE* size) {
  return GetTextExtentPoint32W(hdc, text, count, size);
}
BOOL UniGetTextExtentExPoint(HDC hdc, LPCWSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size) {
  return GetTextExtentExPointW(hdc, text, count, maxExtent, fit, dx, size);
}
int UniDrawText(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format) {
  return DrawTextW(hdc, text, count, rect, format);
}
int UniDrawTextEx(HDC hdc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params) {
  return DrawTextExW(hdc, text, count, rect, format, params);
}
BOOL UniGrayString(HDC hdc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                   int height) {
  return GrayStringW(hdc, brush, output, data, count, x, y, width, height);
}
int UniGetTextFace(HDC hdc, int size, LPWSTR face) { return GetTextFaceW(hdc, size, face); }
BOOL UniGetTextMetrics(HDC hdc, TEXTMETRICW* metrics) { return CallGetTextMetricsW(hdc, metrics); }
BOOL UniGetCharWidth(HDC hdc, UINT first, UINT last, int* widths) { return GetCharWidth32W(hdc, first, last, widths); }
BOOL UniGetCharWidth32(HDC hdc, UINT first, UINT last, int* widths) {
  return GetCharWidth32W(hdc, first, last, widths);
}

// ---- fonts and objects

HFONT UniCreateFontIndirect(const LOGFONTW* font) { return CreateFontIndirectW(font); }
HFONT UniCreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                    DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                    DWORD pitchAndFamily, LPCWSTR face) {
  return CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, charSet,
                     outPrecision, clipPrecision, quality, pitchAndFamily, face);
}
int UniGetObject(HGDIOBJ object, int size, void* buffer) { return GetObjectW(object, size, buffer); }
int UniEnumFonts(HDC hdc, LPCWSTR face, FONTENUMPROCW proc, LPARAM data) { return EnumFontsW(hdc, face, proc, data); }

// ---- device contexts, documents and printers

HDC UniCreateDC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode) {
  return CreateDCW(driver, device, output, mode);
}
HDC UniCreateIC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const DEVMODEW* mode) {
  return CreateICW(driver, device, output, mode);
}
HDC UniResetDC(HDC hdc, const DEVMODEW* mode) { return ResetDCW(hdc, mode); }
int UniStartDoc(HDC hdc, const DOCINFOW* info) { return StartDocW(hdc, info); }
int UniDeviceCapabilities(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* mode) {
  return DeviceCapabilitiesW(device, port, capability, output, mode);
}
LONG UniDocumentProperties(HWND hwnd, HANDLE printer, LPCWSTR device, DEVMODEW* out, const DEVMODEW* in, DWORD mode) {
  return DocumentPropertiesW(hwnd, printer, device, out, in, mode);
}
BOOL UniOpenPrinter(LPCWSTR name, HANDLE* printer, const PRINTER_DEFAULTSW* defaults) {
  return OpenPrinterW(name, printer, defaults);
}
BOOL UniEnumPrinters(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) {
  return EnumPrintersW(flags, name, level, buffer, size, needed, returned);
}
BOOL UniGetPrinter(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) {
  return GetPrinterW(printer, level, buffer, size, needed);
}
BOOL UniEnumPrinterDrivers(LPWSTR server, LPWSTR environment, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                           DWORD* returned) {
  return EnumPrinterDriversW(server, environment, level, buffer, size, needed, returned);
}

}  // namespace vorn
