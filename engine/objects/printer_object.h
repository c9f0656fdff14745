// The language's Printer object (class "Printer"): CPellanPrinter holds a
// printer selection as the host's DEVNAMES and DEVMODE blocks and shows it
// as properties (printerSource, printerName, orientation, duplex,
// paperSource, paperSize, resolution, copies, color, trueTypeFonts,
// driverName, portName, pitch, pageLength) with the method choosePrinter,
// the printer setup dialog. The system printer (_app.printer, the one
// CHOOSEPRINTER() runs) keeps the printing variables in step: its printer
// settings are the interpreter's (ThePrinter()), which _PORIENTATION,
// _PPITCH, _PQUALITY, _PCOPIES and _PLENGTH write, and its setters write
// those variables back and announce the change to the printing device.
// A value out of range raises 238 and changes nothing once constructed.
#pragma once
#include <cstdint>
#include <string>

#include "engine/objects/object_key.h"
#include "engine/objects/supports.h"
#include "host/os/printing.h"
#include "host/os/win_types.h"

namespace vorn {

class CPellanPrinter;

// Interface 162: the printer behind a language object.
struct IPellanPrinter : ISupports {
  virtual CPellanPrinter* Printer() = 0;
};

// Interface 198: whether the designers may delete a selected object.
struct IDesignObject : ISupports {
  virtual int CanDelete() = 0;
};

class CPellanPrinter final : public CSupports, public IPellanPrinter, public IKey, public IDesignObject, public IName {
 public:
  // The system printer is made once, on first use, and lives as long as
  // the program.
  static CPellanPrinter& System();
  static CPellanPrinter* Create(bool isSystemPrinter);
  // At the program's end: the system printer, when it was made, gives back
  // the blocks of its printer's settings (the object itself stays with its
  // language object for whatever runs after).
  static void ReleaseSystemBlocks();

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  CPellanPrinter* Printer() override { return this; }
  // A printer is never deleted by the designers; its name is "printer".
  int CanDelete() override { return 0; }
  // The one printer of its kind: key 0.
  int KeyType() override { return 4; }
  ISupports* Key(int32_t* key) override {
    *key = 0;
    return static_cast<IPellanPrinter*>(this);
  }
  const char16_t* KindText() override { return kObjectKeyKind; }
  Comparer KeyComparer() override { return CompareObjectKeys; }
  std::u16string NameText() override { return u"printer"; }

  int32_t PrinterSource(int32_t value, bool set);
  std::u16string PrinterName(const std::u16string* value);
  std::u16string HiddenPrinterName(const std::u16string* value);
  std::u16string DriverName(const std::u16string* value);
  std::u16string PortName(const std::u16string* value);
  int32_t Orientation(int32_t value, bool set);
  int32_t Duplex(int32_t value, bool set);
  int32_t PaperSource(int32_t value, bool set);
  int32_t PaperSize(int32_t value, bool set);
  int32_t Resolution(int32_t value, bool set);
  int32_t Copies(int32_t value, bool set);
  int32_t Color(int32_t value, bool set);
  int32_t TrueTypeFonts(int32_t value, bool set);
  int32_t Pitch(int32_t value, bool set);
  double PageLength(double value, bool set);

  // The printer setup dialog (title: null for the host's own); true when
  // OK was pressed, the properties then following the choice. For the
  // system printer the printer device is switched to the choice (266 with
  // the driver's name when it cannot be).
  bool ChoosePrinter(const std::u16string* title);
  // Reloads DEVMODE and DEVNAMES for hiddenPrinterName (266 with the name
  // when the printer cannot be opened) keeping this object's settings, and
  // answers PublishDriver's text; an empty name frees both blocks.
  std::u16string SelectPrinterByName();
  // A _PDRIVER text ("driver,device", resolved by the printer list): the
  // printer it names becomes this object's; false when none matches.
  bool SelectPrinterByDriverText(std::u16string_view text, std::u16string* published);
  // The system printer writes _PDRIVER (driverName "," hiddenPrinterName)
  // and replaces an open printer device by one of this printer; the answer
  // is the text.
  std::u16string PublishDriver();
  // The builder of printerName: the setup dialog; after OK every printer
  // property of the designed object (when given) is marked as changed.
  int BuildPrinterName(ISupports* designed);
  // Writes the properties `flags` names (DEVMODE field bits) into DEVMODE
  // and resets `dc` with it; the answer is whether the reset succeeded (0
  // without a context).
  int ApplyDevMode(HDC dc, unsigned flags);
  // A print dialog record of the host: given the object's blocks and shown
  // (OK takes the choice back, printerSource 2), or given them to make the
  // printer's context (1 when one was made, else 2).
  int RunPrintDialog(PRINTDLGW* dialog);
  int PreparePrintDialog(PRINTDLGW* dialog);
  // The object's blocks lent to a print dialog's record, and taken back
  // after it ran (a choice then becomes the object's, printerSource 2).
  void LendBlocks(PRINTDLGW* dialog);
  void TakeBackBlocks(PRINTDLGW* dialog, bool chosen);
  // Fills a list box with the printer's paper names (kind 16) or bins (kind
  // 12), each item's data its number; other kinds do nothing.
  void FillPaperList(int kind, HWND listBox);
  // The paper of paperSize in twips (1440 an inch).
  void GetPaperSizeTwips(int32_t* width, int32_t* height) const;
  // A DEVNAMES block of 1568 bytes for the names; a port gets ":" unless it
  // ends in one or holds a path separator.
  static HGLOBAL MakeDevNames(const std::u16string& driver, const std::u16string& device, std::u16string port);

  ISupports* Dispatch() const { return dispatch_; }
  void SetDispatch(ISupports* dispatch) { dispatch_ = dispatch; }
  bool IsSystemPrinter() const { return system_; }

 private:
  explicit CPellanPrinter(bool isSystemPrinter);
  ~CPellanPrinter() override;
  void LoadFromDevMode();
  void PropertyChanged(unsigned flags);
  void SyncDevMode();
  void FreeBlocks();
  // Raises 238 once constructed; during construction answers false so that
  // the caller keeps its replacement.
  bool Reject() const;

  HGLOBAL devNames_ = nullptr, devMode_ = nullptr;
  int32_t printerSource_ = 0;
  std::u16string printerName_, hiddenPrinterName_, driverName_, portName_;
  // For a report's printer; the system printer keeps these in ThePrinter().
  int32_t orientation_ = 0, resolution_ = 0, pitch_ = 3, paperSize_ = 0;
  double pageLength_ = 66;
  int32_t duplex_ = 0, paperSource_ = 0, copies_ = 1, color_ = 0, trueTypeFonts_ = 0;
  bool notify_ = true, system_, constructed_ = false;
  bool choosing_ = false;  // ChoosePrinter switches the device itself
  ISupports* dispatch_ = nullptr;  // the language object, not counted
};

// What the output layer registers for the system printer: replacing an open
// printer device by one of (driver, device) (port: null), or with a port
// switching the device to the printer (SetPrinterAndName; 266 when it
// cannot); and resolving a _PDRIVER text into a driver and a device.
using PrinterDeviceSwitch = void (*)(const std::u16string& driver, const std::u16string& device,
                                     const std::u16string* port);
using PrinterTextResolver = bool (*)(std::u16string_view text, std::u16string* driver, std::u16string* device);
struct SystemPrinterLinks {
  PrinterDeviceSwitch switchDevice = nullptr;
  PrinterTextResolver resolve = nullptr;
  // The printer's first port (empty: none) and the driver module of a
  // printer (empty: none), from the printer list.
  std::u16string (*firstPort)(const std::u16string& printer) = nullptr;
  std::u16string (*driverOf)(const std::u16string& printer) = nullptr;
};
void SetSystemPrinterLinks(const SystemPrinterLinks& links);

// The print dialog the printers ask through (ChoosePrinter, RunPrintDialog):
// the frame's own once registered, else the layer's PrintDlgW. A caption
// given (it may be null) titles the dialog.
using PrintDialogRunner = BOOL (*)(PRINTDLGW* record, const std::u16string* caption);
void SetPrintDialogRunner(PrintDialogRunner runner);  // null: the layer's again

// The language object of the system printer (lent, never null).
ISupports* SystemPrinterObject();
// The printer behind a Printer object, or null.
CPellanPrinter* PrinterOf(ISupports* object);
void RegisterPrinterClass();

}  // namespace vorn
