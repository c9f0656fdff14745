// The output drivers the interpreter's device variables hold (the least of
// the report layer's devices until it lands): a file device (created anew or
// appended to), a printer device that writes text and raw bytes to the file
// or spool file it was created on, and a null device. Each keeps the row and
// column of its output. Also the print registry: the host knows one printer
// ("PDF", driver "PDFDRV", port "FILE:"); PRN, LPT1 to LPT3 and COM1 to COM4
// are device names that print into a spool file of the default printer.
// Called by the output devices (output.cpp), the output-file and print-job
// commands and the printing functions.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vorn {

// The kinds GetPrintDriverKind answers.
enum PrintDriverKind : int { kPrintDriverPrinter = 1, kPrintDriverFile = 2, kPrintDriverConsole = 3,
                             kPrintDriverNull = 4 };

class StandInPrintDriver {
 public:
  virtual ~StandInPrintDriver() = default;
  virtual int Kind() const = 0;
  // "SCREEN", the file name or the printer's name.
  virtual std::u16string Name() const = 0;
  // Text; LF is a line end (written as LF), CR alone is dropped.
  void WriteText(std::u16string_view text);
  // Bytes as they are (???); the column follows the printable ones.
  void WriteRaw(std::string_view bytes);
  void LineFeed();
  void FormFeed();
  int Row() const { return row_; }
  int Column() const { return column_; }
  void SetRowColumn(int row, int column) {
    row_ = row < 0 ? 0 : row;
    column_ = column < 0 ? 0 : column;
  }
  virtual bool Ready() const { return true; }
  // Print-job notices: copies begin and end, the job was cut short.
  virtual void BeginCopies() {}
  virtual void EndCopies(int) {}
  virtual void JobCutShort() {}
  // Writes what is pending; a write that failed raises the file error.
  virtual void Finish() {}

 protected:
  virtual void Put(std::string_view bytes) = 0;
  // The bytes of a text and of a line end on this device.
  std::string Encode(std::u16string_view text) const;
  const char* LineEnd() const;
  int row_ = 0, column_ = 0;
};

// Device variables share their driver (CopyPrintDriverRef).
using PrintDriverRef = std::shared_ptr<StandInPrintDriver>;

// A file device on a host path; null when the file cannot be opened.
PrintDriverRef CreateFileDriver(std::u16string_view name, const std::string& hostPath, bool append);
// A printer device. A device text of a file (isFile) prints into that file;
// a device name (PRN, LPT1, ...) or null the default printer, whose output
// goes to a spool file made in the folder for temporary files on the first
// write. "NUL" gives the null device. Null when a file cannot be created.
// Between BeginCopies and EndCopies a printer holds its output and then
// prints it once per copy; JobCutShort drops it.
PrintDriverRef CreatePrinterDriver(const std::u16string* deviceText, bool isFile = false,
                                   const std::string& hostPath = {});
PrintDriverRef CreateNullDriver();

// ClosePrintDriver: finishes the pending output (a file device writes its
// end-of-file mark, unless it names a device), destroys the device when this
// was its last holder, clears the variable; a write that failed raises the
// file error with the name. The quiet form writes no mark and swallows a file
// error.
void ClosePrintDriver(PrintDriverRef& variable);
void ClosePrintDriverQuietly(PrintDriverRef& variable);

// The print registry.
struct RegisteredPrinter {
  std::u16string name, driver, port;
};
// The host's one printer.
const RegisteredPrinter& DefaultPrinter();
// Whether a name is a printer port the registry lists ("FILE:", also without
// its colon, compared without regard to case).
bool IsPrinterPort(std::u16string_view name);
// The printer registered for a port; false when none is.
bool PrinterForPort(std::u16string_view port, RegisteredPrinter* printer);
// The printer whose driver (or name) is `driver`.
bool FindPrinterByDriver(std::u16string_view driver, RegisteredPrinter* printer);

// The spool file of the default printer's devices is made here (tests point
// it at their folder); empty: the folder for temporary files.
void SetSpoolFolder(const std::string& hostFolder);

}  // namespace vorn
