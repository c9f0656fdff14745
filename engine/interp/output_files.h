// The output files and the printer device: SET ALTERNATE TO (created anew,
// or appended to with ADDITIVE), CLOSE ALTERNATE, SET PRINTER TO a device, a
// file or a network name, CLOSE PRINTER, raw printer output (???) with its
// key labels, the lines of TEXT ... ENDTEXT, and the TO PRINTER / TO FILE
// targets of the listing commands. The device variables are those of
// engine/services/output.h. The interpreter's start-up calls
// RegisterOutputFileHandlers.
#pragma once
#include <string>
#include <string_view>

namespace vorn {

void RegisterOutputFileHandlers();

// True for a device name (PRN, LPT1 to LPT3, COM1 to COM4, NUL, FILE without
// an extension, a printer port of the print registry), false for a file;
// raises 185 for AUX and CON.
bool IsOutputDeviceName(std::u16string_view name);

// The printer codes of a text: key labels in braces ("{CTRL-L}", "{27}",
// "{ESC}") become their bytes, other characters their code-page bytes; an
// unknown label raises 63 with the label.
std::string PrinterCodeBytes(std::u16string_view text);

// Opens the alternate file on the name (a text file, ".txt" when it has no
// extension): created anew, or with `append` written on at its end; no
// question is asked. SET ALTERNATE stays as it is. Raises 248 when the file
// cannot be made.
void OpenAlternateFile(std::u16string_view name, bool append);

// Opens the default printer into the printer device when it holds none
// (SET PRINTER ON, TO PRINTER); false when _PDRIVER is empty.
bool OpenPrinterDeviceOnDemand();

// The TO clauses of a listing: the top value (a file name, or empty) is
// dropped; TO PRINTER shares the printer device, TO FILE opens a new file
// (185 for a device name). CloseToOutputs ends both again.
void SetOutputFileFromTop(bool toPrinter, bool toFile);
void CloseToOutputs();
void CloseToOutputsQuietly();
// Ends the TO targets when a listing leaves, also on an error.
struct ToOutputsGuard {
  ToOutputsGuard(bool toPrinter, bool toFile) { SetOutputFileFromTop(toPrinter, toFile); }
  ~ToOutputsGuard() { CloseToOutputsQuietly(); }
  void Close() { CloseToOutputs(); }
  ToOutputsGuard(const ToOutputsGuard&) = delete;
  ToOutputsGuard& operator=(const ToOutputsGuard&) = delete;
};

}  // namespace vorn
