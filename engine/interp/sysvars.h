// The 30 system memory variables (_APP, the home folder and the printing
// variables): created at start-up as name ids 0-29, each in a temporary cell
// that carries its number, so that every assignment passes through
// CheckSystemVarValue. Also the tab-stop table, print form files and minimal
// stand-ins for the printer object and the output driver's left offset until
// the report subsystem provides them. Called by the interpreter's start-up,
// AssignValue, the output commands and the legacy report and label commands.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct CVar;
struct VarType;
struct ISupports;

enum SystemVar : unsigned {
  kSysApp, kSysHome, kSysAlignment, kSysBox, kSysCurObj, kSysIndent, kSysLMargin, kSysPAdvance,
  kSysPageNo, kSysPBPage, kSysPColNo, kSysPCopies, kSysPDriver, kSysPECode, kSysPEject,
  kSysPEPage, kSysPForm, kSysPLength, kSysPLineNo, kSysPLOffset, kSysPOrientation, kSysPPitch,
  kSysPQuality, kSysPSCode, kSysPSpacing, kSysPWait, kSysRMargin, kSysTabs, kSysUpdated,
  kSysWrap,
  kSystemVarCount
};

// Creates the 30 variables (name ids 0-29: the name table must be empty),
// then THIS and FORM, and interns THIS, FORM and REPORT.
void InitSystemMemoryVariables();
// The cell of system variable n.
CVar* SystemVarCell(unsigned n);
const char16_t* SystemVarName(unsigned n);
// Gives _APP the application object.
void SetAppObject(ISupports* app);

// The check of an assignment to system variable n (declared for AssignValue
// in sysvar_check.h): raises 192 (7, 189) for a value the variable rejects;
// answers true with `replacement` holding the value to assign instead.
bool CheckSystemVarValue(unsigned n, const VarType& source, CVar& replacement);
void SetSystemVarText(unsigned n, std::u16string_view text);
void SetSystemVarLogical(unsigned n, bool b);
// The value's text: leading blanks skipped, 40 characters at most, trailing
// blanks removed, upper-cased.
std::u16string NormalizeKeyword(const VarType& value);

// Tab stops: up to 90 increasing positions ended by 255.
constexpr int kMaxTabStops = 90;
const double* TabStops();
// Sets the table from a text; non-zero (and the table unchanged) when the
// text is not a valid list. The empty text sets 8, 16, ..., 256.
int ParseTabStops(std::u16string_view text);

// Reads a print form file (one record of 698 bytes) into the variables;
// 1 on success, 0 when a value is out of range (the values before it stay).
// File errors are raised with the name; a short file is an invalid file.
constexpr size_t kPrintFormSize = 698;
int LoadPrintForm(std::u16string_view fileName);
// The same from the record's bytes (size must be kPrintFormSize).
int LoadPrintFormRecord(const uint8_t* record);

// Stand-in for the application's printer object.
struct PrinterSettings {
  std::u16string driver, device, port, name;
  int copies = 1;
  int orientation = 0;  // 0 default, 1 portrait, 2 landscape
  int pitch = 3;        // 0 pica, 1 elite, 2 condensed, 3 default
  int quality = 1;      // 1 draft, 4 letter quality
  int pageLength = 66;
  int paperSize = 0;    // 0: the printer's own paper
};
PrinterSettings& ThePrinter();
// The printing device listens for changes of the printer's settings; the
// engine announces them (a program's assignment to a printing variable, a
// Printer object's setter) through the announcer the device installs.
using PrinterChangeAnnouncer = void (*)(unsigned event);
void SetPrinterChangeAnnouncer(PrinterChangeAnnouncer announcer);
void AnnouncePrinterSettings();
// The printer's page length in lines (1 to 32767) into _PLENGTH and the
// system printer: a printer device publishes its own when it opens. A line
// beyond it starts the next page, as an assignment of _PLENGTH does.
void SetPrinterPageLength(int length);
// Finds the printer of a driver name: true with the printer's display name.
// The stand-in accepts every driver and names the printer after it.
using PrinterDriverLookup = bool (*)(std::u16string_view driver, std::u16string* printerName);
// Installs a lookup (null: the stand-in) and answers the one it replaces.
PrinterDriverLookup SetPrinterDriverLookup(PrinterDriverLookup lookup);
// The output driver's left offset (moved by _PLOFFSET).
void MoveLeftOffset(int columns);
int OutputLeftOffset();

}  // namespace vorn
