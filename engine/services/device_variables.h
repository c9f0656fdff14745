// The device variables of console-style output: each holds at most one
// output device of print_device.h (the output library makes them). A variable
// either owns its device or shares the device another variable owns (TO
// PRINTER and SAY share the printer's); a shared reference never outlives
// its owner's device: it is pointed at the new device when the owner gets
// one and cleared when the owner's device is closed.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/services/print_device.h"

namespace vorn {

class DeviceVariable {
 public:
  DeviceVariable();
  ~DeviceVariable();
  DeviceVariable(const DeviceVariable&) = delete;
  DeviceVariable& operator=(const DeviceVariable&) = delete;
  IPrintDriver* get() const { return owned_ ? owned_.get() : shared_; }
  IPrintDriver* operator->() const { return get(); }
  IPrintDriver& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool Owns() const { return owned_ != nullptr; }
  // Takes the device as its owner; what shared the old device shares this one.
  void Own(std::unique_ptr<IPrintDriver> device);
  // Shares the device of another variable (or clears: null).
  void Share(IPrintDriver* device);
  // Gives up the device: owned, it is handed over and its sharers cleared.
  std::unique_ptr<IPrintDriver> Release();

 private:
  void RepointSharers(IPrintDriver* from, IPrintDriver* to);
  std::unique_ptr<IPrintDriver> owned_;
  IPrintDriver* shared_ = nullptr;
};

// The printer (SET PRINTER TO), the alternate file (SET ALTERNATE TO), the
// TO PRINTER and TO FILE targets of the running command, the device whose
// row and column FROW() and FCOL() report, and the screen and null devices
// that live from start-up to program end.
struct OutputDeviceVariables {
  DeviceVariable PrinterDevice, AlternateDevice, ToPrinterDevice, ToFileDevice, SayDevice, ScreenDevice, NullDevice;
  bool jobActive = false;   // a PRINTJOB runs
  bool outOfRange = false;  // its page lies outside _PBPAGE to _PEPAGE
};
// One set for the program (every output reaches it: no accessor call).
extern OutputDeviceVariables deviceVariables;
inline OutputDeviceVariables& DeviceVariables() { return deviceVariables; }

// The creation functions the output library registers at start-up. Each
// makes the device, opens it and stores it into the variable; an error while
// opening leaves the variable as it was. Without a registration they raise
// 198 with their name.
struct PrintDriverCreation {
  // A file created anew, or (append) an existing one written on at its end.
  void (*file)(DeviceVariable& variable, std::u16string_view name, bool append) = nullptr;
  // A printer: on a device text (PRN, LPT1, a network name; null the default
  // printer) or, isFile, into the file of that name.
  void (*printer)(DeviceVariable& variable, const std::u16string* deviceText, bool isFile) = nullptr;
  void (*null)(DeviceVariable& variable) = nullptr;
  // A network printer "\\server\printer" connected to a local port (the
  // path itself when none was named); the connection's failure is raised.
  void (*networkPrinter)(DeviceVariable& variable, const std::u16string& path, const std::u16string& port) = nullptr;
  // Whether the device is a printer that prints into a file: its document
  // then stays open over the commands that print to it (null: none does).
  bool (*printsToFile)(IPrintDriver& device) = nullptr;
};
void RegisterPrintDriverCreation(const PrintDriverCreation& creation);
void MakeFileDevice(DeviceVariable& variable, std::u16string_view name, bool append);
void MakePrinterDevice(DeviceVariable& variable, const std::u16string* deviceText, bool isFile = false);
void MakeNullDevice(DeviceVariable& variable);
void MakeNetworkPrinterDevice(DeviceVariable& variable, const std::u16string& path, const std::u16string& port);

// Opens the default printer into PrinterDevice when it is empty (registered
// by the printing layer); none registered: the printer stays empty.
using DefaultPrinterOpener = void (*)();
void SetDefaultPrinterOpener(DefaultPrinterOpener opener);

// True when the variable holds a device; an empty PrinterDevice gets the
// default printer first; still empty: error 266.
bool EnsurePrintDriver(DeviceVariable& variable);
// The destination shares the source's device (after EnsurePrintDriver).
void CopyPrintDriverRef(DeviceVariable& destination, DeviceVariable& source);
// Clears the variable first, then (an owner) closes the device with its
// closing mark and destroys it; a sharing variable is only cleared. The
// quiet form closes without a mark (program end). Both answer 1.
int ClosePrintDriver(DeviceVariable& variable);
int ClosePrintDriverQuietly(DeviceVariable& variable);
// The end of the document of a TO PRINTER clause that shares the printer's
// device: EndDoc, unless the printer prints into a file (one document).
void EndPrintDriverDoc(DeviceVariable& variable);
// When the application ends: the printer and the TO targets closed quietly
// (a printer's document is finished, so nothing printed is lost), while the
// drawing layer they print through still stands.
void ClosePrinterDevicesAtEnd();
// The file the printer prints into (SET PRINTER TO a file), else empty: the
// windows a program prints follow it there.
std::u16string PrinterOutputFile();
int GetPrintDriverKind(DeviceVariable& variable);
double GetPrintDriverRow(DeviceVariable& variable);
double GetPrintDriverColumn(DeviceVariable& variable);
std::u16string GetPrintDriverName(DeviceVariable& variable);

}  // namespace vorn
