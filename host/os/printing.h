// Printing: the built-in printers "PDF" (driver "PDFDRV", port "FILE:"),
// which WIN.INI and the registry name as the default printer, and "Text"
// (driver "TTY", port "FILE:"), a character printer; the spooler calls that
// describe them (printer records, device modes, capabilities); the PDF
// printer's context, a PDF document at 300 dots per inch drawn through
// the ordinary drawing calls (text stays text, so the PDF can be searched);
// the text printer's context, whose pages become lines of code-page text
// (CR LF between lines, a form feed at each page's end) with the bytes of
// PASSTHROUGH escapes sent as they are; "PostScript" (driver "PSCRIPT"), a
// raw test printer not in the printer list (reached by its name), whose
// documents hold only the bytes passed through and whose technology is
// "PostScript";
// the document calls, which write under a temporary name in the target
// folder and rename at EndDoc, so that no aborted job leaves half a file;
// and the print and page-setup dialogs of the layer.
#pragma once
#include <cstddef>
#include <string>

#include "host/os/gdi_types.h"
#include "host/os/system_info.h"
#include "host/os/user_types.h"

namespace vorn {

// ---- the printer
inline constexpr const char16_t* kPdfPrinterName = u"PDF";
inline constexpr const char16_t* kPdfDriverName = u"PDFDRV";
inline constexpr const char16_t* kPdfPortName = u"FILE:";
inline constexpr const char16_t* kTextPrinterName = u"Text";
inline constexpr const char16_t* kTextDriverName = u"TTY";
inline constexpr const char16_t* kTextPortName = u"FILE:";
inline constexpr const char16_t* kPostScriptPrinterName = u"PostScript";
inline constexpr const char16_t* kPostScriptDriverName = u"PSCRIPT";

// Device modes (DEVMODEW of system_info.h; a printer's is 212 bytes).
inline constexpr DWORD DM_ORIENTATION = 0x1, DM_PAPERSIZE = 0x2, DM_PAPERLENGTH = 0x4, DM_PAPERWIDTH = 0x8,
                       DM_SCALE = 0x10, DM_COPIES = 0x100, DM_DEFAULTSOURCE = 0x200, DM_PRINTQUALITY = 0x400,
                       DM_COLOR = 0x800, DM_DUPLEX = 0x1000, DM_YRESOLUTION = 0x2000, DM_COLLATE = 0x8000,
                       DM_FORMNAME = 0x10000;
inline constexpr short DMORIENT_PORTRAIT = 1, DMORIENT_LANDSCAPE = 2;
inline constexpr short DMPAPER_LETTER = 1, DMPAPER_A4 = 9;
inline constexpr short DMBIN_AUTO = 7;
inline constexpr short DMCOLOR_MONOCHROME = 1, DMCOLOR_COLOR = 2;
inline constexpr WORD DM_SPECVERSION = 0x0401;
// DocumentPropertiesW modes (0 asks the record's size); it answers IDOK.
inline constexpr DWORD DM_OUT_BUFFER = 2, DM_IN_PROMPT = 4, DM_IN_BUFFER = 8;

// Device names (in global memory): offsets in characters from the start.
struct DEVNAMES {
  WORD wDriverOffset, wDeviceOffset, wOutputOffset, wDefault;
};
inline constexpr WORD DN_DEFAULTPRN = 1;

// Printer records; their texts point into the caller's buffer after the
// records (pointer-wide here: 136 bytes at level 2).
struct PRINTER_INFO_1W {
  DWORD Flags;
  LPWSTR pDescription, pName, pComment;
};
struct PRINTER_INFO_2W {
  LPWSTR pServerName, pPrinterName, pShareName, pPortName, pDriverName, pComment, pLocation;
  DEVMODEW* pDevMode;
  LPWSTR pSepFile, pPrintProcessor, pDatatype, pParameters;
  void* pSecurityDescriptor;
  DWORD Attributes, Priority, DefaultPriority, StartTime, UntilTime, Status, cJobs, AveragePPM;
};
static_assert(sizeof(PRINTER_INFO_2W) == 136);
struct PRINTER_INFO_4W {
  LPWSTR pPrinterName, pServerName;
  DWORD Attributes;
};
struct PRINTER_INFO_5W {
  LPWSTR pPrinterName, pPortName;
  DWORD Attributes, DeviceNotSelectedTimeout, TransmissionRetryTimeout;
};
struct DRIVER_INFO_2W {
  DWORD cVersion;
  LPWSTR pName, pEnvironment, pDriverPath, pDataFile, pConfigFile;
};
inline constexpr DWORD PRINTER_ENUM_DEFAULT = 0x1, PRINTER_ENUM_LOCAL = 0x2, PRINTER_ENUM_CONNECTIONS = 0x4,
                       PRINTER_ENUM_NAME = 0x8, PRINTER_ENUM_SHARED = 0x20, PRINTER_ENUM_ICON8 = 0x800000;
inline constexpr DWORD PRINTER_ATTRIBUTE_DEFAULT = 0x4, PRINTER_ATTRIBUTE_LOCAL = 0x40;

// Answers the records of the printers the flags ask for (the built-in one
// for local, default, connections or a name of this machine). A buffer too
// small answers FALSE with ERROR_INSUFFICIENT_BUFFER and `needed` and
// leaves the buffer as it was.
BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned);
BOOL EnumPrinterDriversW(LPWSTR server, LPWSTR environment, DWORD level, BYTE* buffer, DWORD size, DWORD* needed,
                         DWORD* returned);
struct PRINTER_DEFAULTSW {
  LPWSTR pDatatype;
  DEVMODEW* pDevMode;
  DWORD DesiredAccess;
};
// FALSE with ERROR_INVALID_PRINTER_NAME for any printer but "PDF".
BOOL OpenPrinterW(LPCWSTR name, HANDLE* printer, const PRINTER_DEFAULTSW* defaults);
BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed);
// The driver record of an open printer (levels 1 and 2): its driver path's
// file name is the driver module name.
BOOL GetPrinterDriverW(HANDLE printer, LPWSTR environment, DWORD level, BYTE* buffer, DWORD size, DWORD* needed);
BOOL ClosePrinter(HANDLE printer);
// Mode 0: the record's size (212). DM_IN_BUFFER merges the caller's fields
// into the printer's defaults (an unknown paper keeps Letter, with one line
// on standard error); DM_IN_PROMPT runs the print-setup dialog (IDCANCEL
// when it is cancelled); DM_OUT_BUFFER writes the record. -1 with
// ERROR_INVALID_PRINTER_NAME for another printer.
LONG DocumentPropertiesW(HWND hwnd, HANDLE printer, LPCWSTR device, DEVMODEW* out, const DEVMODEW* in, DWORD mode);
inline constexpr WORD DC_FIELDS = 1, DC_PAPERS = 2, DC_PAPERSIZE = 3, DC_MINEXTENT = 4, DC_MAXEXTENT = 5,
                      DC_BINS = 6, DC_DUPLEX = 7, DC_SIZE = 8, DC_EXTRA = 9, DC_VERSION = 10, DC_DRIVER = 11,
                      DC_BINNAMES = 12, DC_ENUMRESOLUTIONS = 13, DC_PAPERNAMES = 16, DC_ORIENTATION = 17,
                      DC_COPIES = 18, DC_COLLATE = 22;
// Papers as DMPAPER numbers (WORDs), names in 64-character slots, sizes in
// tenths of a millimetre (POINTs); bins and their 24-character names. The
// count is answered; -1 for another printer or capability.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR port, WORD capability, LPWSTR output, const DEVMODEW* mode);

// ---- the printer context and documents (print_surface.cpp)
// CreateDCW and CreateICW of the printer land here: the context of the
// printer with the settings of `mode` (null: the defaults).
HDC CreatePrinterDC(const DEVMODEW* mode, bool information);
// True for a name of the printer (its device name, or its driver's).
bool IsPdfPrinter(LPCWSTR driver, LPCWSTR device);
bool IsTextPrinter(LPCWSTR driver, LPCWSTR device);
bool IsPostScriptPrinter(LPCWSTR driver, LPCWSTR device);

// Printer escapes: QUERYESCSUPPORT asks whether the escape whose number is
// the input's first 16 bits is supported (nonzero: it is); PASSTHROUGH
// sends bytes to the printer as they are (input: a 16-bit count, then the
// bytes) and answers the count sent; GETTECHNOLOGY writes the printer's
// technology ("PDF", "Text" or "PostScript", at most 32 bytes with the
// ending zero) to the output; GETPHYSPAGESIZE writes the paper's size in
// device units (a POINT). The text and PostScript printers take
// PASSTHROUGH; the printers take the other two; other contexts answer 0
// to the query and SP_ERROR to them.
inline constexpr int QUERYESCSUPPORT = 8, GETPHYSPAGESIZE = 12, PASSTHROUGH = 19, GETTECHNOLOGY = 20;
int Escape(HDC hdc, int escape, int inputSize, const char* input, void* output);
// Takes new paper and orientation for the pages that follow.
HDC ResetDCW(HDC hdc, const DEVMODEW* mode);

struct DOCINFOW {
  int cbSize;
  LPCWSTR lpszDocName, lpszOutput, lpszDatatype;
  DWORD fwType;
};
inline constexpr int SP_ERROR = -1, SP_APPABORT = -2, SP_USERABORT = -3, SP_OUTOFDISK = -4;
using ABORTPROC = BOOL (*)(HDC hdc, int code);
// The output file of the record (a Windows path), else one named after the
// document in the spool folder; SP_ERROR with ERROR_PATH_NOT_FOUND when its
// folder does not exist. Answers the job's number.
int StartDocW(HDC hdc, const DOCINFOW* info);
int StartPage(HDC hdc);
// Ends the page, then asks the abort procedure: FALSE cancels the job.
int EndPage(HDC hdc);
// Writes the document and renames it to its name; a failed write answers
// SP_ERROR, removes the temporary file and leaves an earlier file as it was.
int EndDoc(HDC hdc);
int AbortDoc(HDC hdc);
// The host path of the document the context prints into (between StartDocW
// and EndDoc), so that the caller can say where it went; empty for a text
// printer or without a document.
std::string DocumentOutputFile(HDC hdc);
int SetAbortProc(HDC hdc, ABORTPROC proc);
// The per-user folder documents without an output name go to.
std::string PrintSpoolFolder();

// ---- the print and page-setup dialogs (print_dialogs.cpp)
using LPPRINTHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct PRINTDLGW {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode, hDevNames;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage, nToPage, nMinPage, nMaxPage, nCopies;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPrintHook, lpfnSetupHook;
  LPCWSTR lpPrintTemplateName, lpSetupTemplateName;
  HGLOBAL hPrintTemplate, hSetupTemplate;
};
inline constexpr DWORD PD_ALLPAGES = 0x0, PD_SELECTION = 0x1, PD_PAGENUMS = 0x2, PD_NOSELECTION = 0x4,
                       PD_NOPAGENUMS = 0x8, PD_COLLATE = 0x10, PD_PRINTTOFILE = 0x20, PD_PRINTSETUP = 0x40,
                       PD_NOWARNING = 0x80, PD_RETURNDC = 0x100, PD_RETURNIC = 0x200, PD_RETURNDEFAULT = 0x400,
                       PD_SHOWHELP = 0x800, PD_ENABLEPRINTHOOK = 0x1000, PD_ENABLESETUPHOOK = 0x2000,
                       PD_ENABLEPRINTTEMPLATE = 0x4000, PD_ENABLESETUPTEMPLATE = 0x8000,
                       PD_ENABLEPRINTTEMPLATEHANDLE = 0x10000, PD_ENABLESETUPTEMPLATEHANDLE = 0x20000,
                       PD_USEDEVMODECOPIES = 0x40000, PD_USEDEVMODECOPIESANDCOLLATE = 0x40000,
                       PD_DISABLEPRINTTOFILE = 0x80000, PD_HIDEPRINTTOFILE = 0x100000;
// The print dialog's items.
inline constexpr int kPrintItemAll = 1056, kPrintItemSelection = 1057, kPrintItemPages = 1058,
                     kPrintItemPrintToFile = 1040, kPrintItemCollate = 1041, kPrintItemPrinter = 1139,
                     kPrintItemFrom = 1152, kPrintItemTo = 1153, kPrintItemCopies = 1154, kPrintItemSetup = 1024;
// The setup and page-setup dialogs' items.
inline constexpr int kSetupItemPortrait = 1056, kSetupItemLandscape = 1057, kSetupItemPaper = 1137,
                     kSetupItemLeft = 1155, kSetupItemTop = 1156, kSetupItemRight = 1157, kSetupItemBottom = 1158;
// A layer dialog: the modal script answers it ("dialog 1 1154=2"; typing
// into the page numbers chooses the page range). With PD_RETURNDEFAULT no
// dialog runs. OK answers 1 with the device mode and names in new or the
// caller's global blocks and, with PD_RETURNDC or PD_RETURNIC, a context.
BOOL PrintDlgW(PRINTDLGW* record);

struct PAGESETUPDLGW {
  DWORD lStructSize;
  HWND hwndOwner;
  HGLOBAL hDevMode, hDevNames;
  DWORD Flags;
  POINT ptPaperSize;
  RECT rtMinMargin, rtMargin;
  HINSTANCE hInstance;
  LPARAM lCustData;
  LPPRINTHOOKPROC lpfnPageSetupHook, lpfnPagePaintHook;
  LPCWSTR lpPageSetupTemplateName;
  HGLOBAL hPageSetupTemplate;
};
inline constexpr DWORD PSD_DEFAULTMINMARGINS = 0x0, PSD_INTHOUSANDTHSOFINCHES = 0x4,
                       PSD_INHUNDREDTHSOFMILLIMETERS = 0x8, PSD_MINMARGINS = 0x1, PSD_MARGINS = 0x2,
                       PSD_DISABLEMARGINS = 0x10, PSD_DISABLEPRINTER = 0x20, PSD_DISABLEORIENTATION = 0x100,
                       PSD_RETURNDEFAULT = 0x400, PSD_DISABLEPAPER = 0x200, PSD_ENABLEPAGESETUPHOOK = 0x2000,
                       PSD_ENABLEPAGESETUPTEMPLATE = 0x8000, PSD_ENABLEPAGESETUPTEMPLATEHANDLE = 0x20000,
                       PSD_NOWARNING = 0x80;
// Paper and margins in thousandths of an inch unless the flags ask for
// hundredths of a millimetre.
BOOL PageSetupDlgW(PAGESETUPDLGW* record);

}  // namespace vorn
