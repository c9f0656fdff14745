// What the printer's units share (only host/os includes this): its papers,
// the settings a caller's device mode asks for, the page geometry at 300
// dots per inch with its fixed margins, and the device mode and device
// names in global memory.
#pragma once
#include <string>
#include <string_view>

#include "host/os/printing.h"

namespace vorn::printing {

inline constexpr int kDotsPerInch = 300;
inline constexpr int kMarginDots = 75;  // a quarter of an inch on every side

// The text printer's cells: 10 characters and 6 lines an inch, a cell 10
// units wide and 20 high (its fonts measure like a fixed-metric context's).
inline constexpr int kTextCellsPerInchX = 100, kTextCellsPerInchY = 120, kTextCellHeight = 20;

// The printers this host has, the default one first.
struct BuiltInPrinter {
  const char16_t* name;        // the device (printer) name
  const char16_t* driver;      // the driver record's name
  const char16_t* driverFile;  // its file; the name without extension is the driver module
  const char16_t* port;
  const char16_t* comment;
};
const BuiltInPrinter* BuiltInPrinters(int* count);
const BuiltInPrinter* FindBuiltInPrinter(std::u16string_view name);
std::u16string DriverModule(const BuiltInPrinter& printer);

struct Paper {
  short number;          // DMPAPER_
  const char16_t* name;  // its name in the capability lists
  int width, height;     // tenths of a millimetre, portrait
};
// The printer's papers, in the order the capability lists answer them.
const Paper* Papers(int* count);
const Paper* FindPaper(short number);

// The printer's defaults with the fields `in` sets (null: none). An unknown
// paper keeps Letter, with one line on standard error.
DEVMODEW SettingsOf(const DEVMODEW* in, const char16_t* device = nullptr);

struct PageGeometry {
  int width = 0, height = 0;  // the paper in dots, turned with the orientation
  double widthPoints = 0, heightPoints = 0;
  int widthTenthsMm = 0, heightTenthsMm = 0;
};
PageGeometry GeometryOf(const DEVMODEW& settings);

// A movable global block holding the 212-byte record, or the device names
// of the printer (driver, device, port, and the default flag).
HGLOBAL NewDevModeBlock(const DEVMODEW& settings);
HGLOBAL NewDevNamesBlock(const BuiltInPrinter* printer = nullptr);
// The settings in a caller's block; the defaults when it holds none.
DEVMODEW SettingsOfBlock(HGLOBAL block);
// Writes the record into a caller's block when it is large enough, else
// frees it and answers a new one.
HGLOBAL StoreDevMode(HGLOBAL block, const DEVMODEW& settings);

// A document's file in the spool folder: its name, made fit for a file name,
// with the extension (".pdf") unless it ends in it; and making the folder.
std::string SpoolFileName(LPCWSTR document, const char* extension);
bool MakeFolders(const std::string& folder);
// A document is written into a hidden temporary file beside its target
// (".~NAME.XXXXXX", readable by all) and moved over it when the document
// ends: the file's descriptor with its name, or -1 with the last error set.
int CreateTemporaryBeside(const std::string& target, std::string& temporary);

// The text printer's context (text_printer.cpp) and its calls: ResetDCW,
// the document calls and Escape land here for a context it made.
// `raw`: the PostScript printer, whose documents hold only the bytes passed
// through (72 units an inch).
HDC CreateTextPrinterDC(const DEVMODEW* mode, bool information, bool raw = false);
bool IsTextPrinterDc(HDC hdc);
bool IsRawPrinterDc(HDC hdc);
HDC ResetTextPrinterDC(HDC hdc, const DEVMODEW* mode);
int TextStartDoc(HDC hdc, const DOCINFOW* info);
int TextStartPage(HDC hdc);
int TextEndPage(HDC hdc);
int TextEndDoc(HDC hdc);
int TextAbortDoc(HDC hdc);
// The file the document under way goes to (empty without one).
std::string TextDocumentOutputFile(HDC hdc);
int TextPassThrough(HDC hdc, const char* data, int size);

}  // namespace vorn::printing
