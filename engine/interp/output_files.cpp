#include "engine/interp/output_files.h"

#include "engine/interp/text_utils.h"

#include <cwctype>
#include <optional>
#include <string>

#include "engine/builtins/file_arguments.h"
#include "engine/builtins/set_commands.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/literals.h"
#include "engine/interp/stack.h"
#include "engine/interp/sysvars.h"
#include "engine/services/output.h"
#include "engine/services/device_variables.h"
#include "engine/services/print_drivers.h"
#include "host/os/paths.h"
#include "platform/char_services.h"
#include "platform/locale.h"

namespace vorn {

namespace {

// The text kind of output files and of printer files, their name flags (64
// keeps an existing file for ADDITIVE, 96 also asks before replacing one)
// and the title of a prompted name.
constexpr FileKind kOutputFileKind = 64, kPrinterFileKind = 88;
constexpr unsigned kAppendNameFlags = 64, kNewNameFlags = 96;
constexpr unsigned kTitleOutputFile = 20588;

OutputDeviceVariables& Vars() { return DeviceVariables(); }

std::u16string Upper(std::u16string s) {
  for (char16_t& c : s) c = static_cast<char16_t>(std::towupper(c));
  return s;
}

std::u16string Trim(std::u16string_view s) { return TrimBlanks(s); }

std::u16string TopText() {
  const CVar& top = *Regs.sp;
  return top.Is(kFlagCharacter) && top.Text() ? std::u16string(top.View()) : std::u16string();
}

bool PrinterDriverEmpty() {
  const CVar* cell = SystemVarCell(kSysPDriver);
  return !cell || !cell->Is(kFlagCharacter) || !cell->Text() || Trim(cell->View()).empty();
}

void RequirePrinterDriver() {
  if (PrinterDriverEmpty()) RaiseError(253);
}

// A file device on a resolved name into the variable.
void OpenFileDriver(DeviceVariable& variable, const std::u16string& name, bool append) {
  // Only a file that exists can be appended to (7 with the name).
  if (append && ResolveWindowsPath(name).empty()) RaiseErrorArg(7, name);
  if (ResolveWindowsPathForCreate(name).empty()) RaiseErrorArg(248, name);
  try {
    MakeFileDevice(variable, name, append);
  } catch (const RuntimeError& e) {
    // A file that cannot be had for writing is the command's one error.
    if (e.number == 107) throw;
    RaiseErrorArg(248, name);
  }
}

// ---- SET ALTERNATE ----

void AlternateOff() {
  ClosePrintDriver(Vars().AlternateDevice);
  GetSetState().switches[kSetAlternate] = 0;
}

// 347: ADDITIVE flag; the file name on top.
void OpSetAlternateTo() {
  const bool additive = Regs.pc[1] & 1;
  ClosePrintDriver(Vars().AlternateDevice);
  const CVar& top = *Regs.sp;
  // Only a text of blanks names no file; any other value that is no text is
  // the type error the name's conversion raises below.
  if (top.Is(kFlagCharacter) && !top.Is(kFlagNullKind) && Trim(TopText()).empty()) {
    VmDrop();
    GetSetState().switches[kSetAlternate] = 0;
    return;
  }
  // AUX and CON are no files to write (185 with the name).
  IsOutputDeviceName(Trim(TopText()));
  std::optional<std::u16string> name =
      PopStringArg(kOutputFileKind, additive ? kAppendNameFlags : kNewNameFlags, kTitleOutputFile);
  if (!name) return;
  OpenFileDriver(Vars().AlternateDevice, *name, additive);
}

// 167: SET ALTERNATE TO without a file, CLOSE ALTERNATE.
void OpSetAlternateToNone() { AlternateOff(); }

}  // namespace

void OpenAlternateFile(std::u16string_view name, bool append) {
  const std::u16string text(name);
  std::optional<std::u16string> resolved = GetFileNameArgument(&text, kOutputFileKind, kAppendNameFlags, kTitleOutputFile);
  if (!resolved) return;
  ClosePrintDriver(Vars().AlternateDevice);
  OpenFileDriver(Vars().AlternateDevice, *resolved, append);
}

namespace {

// ---- SET PRINTER ----

bool PositionOnPrinter() { return Vars().SayDevice && Vars().SayDevice.get() == Vars().PrinterDevice.get(); }

void KeepPosition(bool wasOnPrinter) {
  if (wasOnPrinter && Vars().PrinterDevice) Vars().SayDevice.Share(Vars().PrinterDevice.get());
}

void ResetPrinterDevice() {
  const bool wasOnPrinter = PositionOnPrinter();
  ClosePrintDriver(Vars().PrinterDevice);
  if (!PrinterDriverEmpty()) MakePrinterDevice(Vars().PrinterDevice, nullptr);
  KeepPosition(wasOnPrinter);
}

// 388 SET PRINTER TO name and 391 SET PRINTER TO FILE name.
void OpSetPrinterTo() {
  RequirePrinterDriver();
  const bool wasOnPrinter = PositionOnPrinter();
  std::u16string text = TopText();
  const size_t lead = text.find_first_not_of(u' ');
  text = lead == std::u16string::npos ? std::u16string() : text.substr(lead);
  ClosePrintDriver(Vars().PrinterDevice);
  const std::u16string device = Upper(Trim(text));
  if (!device.empty() && IsOutputDeviceName(device)) {
    VmDrop();
    MakePrinterDevice(Vars().PrinterDevice, &device);
  } else {
    std::optional<std::u16string> name;
    try {
      name = PopStringArg(kPrinterFileKind, kNewNameFlags, kTitleOutputFile);
    } catch (const CException&) {
      // The name could not be had: the printer goes on on the default device.
      MakePrinterDevice(Vars().PrinterDevice, nullptr);
      KeepPosition(wasOnPrinter);
      throw;
    }
    if (!name) return;  // a cancelled dialog leaves no printer device
    bool made = !ResolveWindowsPathForCreate(*name).empty();
    if (made) {
      try {
        MakePrinterDevice(Vars().PrinterDevice, &*name, true);
      } catch (const RuntimeError& e) {
        if (e.number == 107) throw;
        made = false;
      }
    }
    if (!made) {
      MakePrinterDevice(Vars().PrinterDevice, nullptr);
      KeepPosition(wasOnPrinter);
      RaiseErrorArg(248, *name);
    }
  }
  KeepPosition(wasOnPrinter);
  EndSetCommand();
}

// 389: kind (1 SPOOLER, 2 CAPTURE, 4 a network name on the stack).
void OpSetPrinterToNetwork() {
  RequirePrinterDriver();
  const int kind = Regs.pc[1];
  const bool wasOnPrinter = PositionOnPrinter();
  ClosePrintDriver(Vars().PrinterDevice);
  if (kind != 4) {
    const std::u16string prn = u"PRN";
    MakePrinterDevice(Vars().PrinterDevice, &prn);
  } else {
    std::u16string text = Upper(Trim(TopText()));
    VmDrop();
    const size_t start = text.find_first_not_of(u'\\');
    text = start == std::u16string::npos ? std::u16string() : text.substr(start);
    std::u16string printer, port;
    const size_t equals = text.rfind(u'=');
    if (equals != std::u16string::npos) {
      port = Trim(text.substr(equals + 1));
      if (port.empty() || !IsOutputDeviceName(port)) RaiseErrorArg(68, port);
      printer = u"\\\\" + Trim(text.substr(0, equals));
    } else {
      printer = port = u"\\\\" + text;
    }
    // The printer of the port (or the current one) on the port connected
    // to the network printer; _PDRIVER then names it.
    MakeNetworkPrinterDevice(Vars().PrinterDevice, printer, port);
  }
  KeepPosition(wasOnPrinter);
  EndSetCommand();
}

// 427 SET PRINTER TO; 173 CLOSE PRINTER.
void OpSetPrinterToNone() {
  RequirePrinterDriver();
  ResetPrinterDevice();
  EndSetCommand();
}

void OpClosePrinter() {
  ResetPrinterDevice();
  EndSetCommand();
}

// ---- ??? and TEXT ----

// 276: the text on top, raw to the printer.
void OpPrintRaw() {
  if (!Vars().PrinterDevice) RaiseError(326);
  const CVar* text = VmTopAsString();
  const std::string bytes = PrinterCodeBytes(text && text->Text() ? text->View() : std::u16string_view());
  VmDrop();
  Vars().PrinterDevice->WriteRaw(bytes.data(), static_cast<int>(bytes.size()));
  EndSetCommand();
}

// 336: one line of TEXT ... ENDTEXT (the literal of word 1).
void OpTextLine() {
  CVar line;
  ReadRunningLiteral(Regs.pc[1], line);
  IOutputDevices& out = GetOutputDevices();
  out.OutputToDevices(3);
  if (line.Is(kFlagCharacter) && line.Text()) OutputText(line.View(), 0);
  line.Release();
}

// ---- key labels ----

struct NamedCode {
  const char16_t* label;
  uint8_t code;
};
constexpr NamedCode kPrinterLabels[] = {
    // label        code
    {u"NULL",       0},
    {u"BELL",       7},
    {u"BACKSPACE",  8},
    {u"TAB",        9},
    {u"LINEFEED",   10},
    {u"RETURN",     13},
    {u"ESCAPE",     27},
    {u"ESC",        27},
    {u"DELETE",     127},
    {u"DEL",        127},
};

int LabelCode(const std::u16string& label) {
  if (label.size() == 6 && label.compare(0, 5, u"CTRL-") == 0) {
    const char16_t c = label[5];
    if (c >= 64 && c <= 90) return c - 64;
    switch (c) {
      case u'[': return 27;
      case u'\\': return 28;
      case u']': return 29;
      case u'^': return 30;
      case u'_': return 31;
      default: return c;
    }
  }
  for (const NamedCode& n : kPrinterLabels)
    if (label == n.label) return n.code;
  if (!label.empty() && label.find_first_not_of(u"0123456789") == std::u16string::npos) {
    const int value = std::stoi(std::string(label.begin(), label.end()));
    return value <= 255 ? value : -1;
  }
  if (label.size() == 1 && label[0] >= 32) return label[0];
  return -1;
}

void AppendCharacterBytes(std::string& out, char16_t c) {
  // Half-width katakana keep their one byte.
  if (IsDbcsSystem() && c > 127 && !(c >= 0xFF61 && c <= 0xFF9F)) {
    // The code page's own byte order.
    std::string bytes;
    LocaleWideToNarrow(bytes, std::u16string_view(&c, 1));
    out += bytes;
    return;
  }
  out.push_back(static_cast<char>(c & 0xFF));
}

}  // namespace

std::string PrinterCodeBytes(std::u16string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'{') {
      const size_t close = text.find(u'}', i + 1);
      if (close != std::u16string_view::npos && close - i - 1 < 10) {
        const std::u16string label = Upper(std::u16string(text.substr(i + 1, close - i - 1)));
        const int code = LabelCode(label);
        if (code < 0) RaiseErrorArg(63, label);
        // A label of one character stands for that character; the others
        // name a byte.
        if (label.size() == 1 && !(label[0] >= u'0' && label[0] <= u'9'))
          AppendCharacterBytes(out, static_cast<char16_t>(code));
        else
          out.push_back(static_cast<char>(code));
        i = close;
        continue;
      }
    }
    AppendCharacterBytes(out, text[i]);
  }
  return out;
}

bool IsOutputDeviceName(std::u16string_view name) {
  std::u16string_view part = name;
  const size_t slash = part.find_last_of(u"\\/:");
  if (slash != std::u16string_view::npos && !(slash + 1 == part.size() && part.back() == u':'))
    part = part.substr(slash + 1);
  if (part.size() > 255) part = part.substr(0, 255);
  const size_t dot = part.rfind(u'.');
  const bool hasExtension = dot != std::u16string_view::npos;
  const std::u16string base = Upper(std::u16string(hasExtension ? part.substr(0, dot) : part));
  if (base == u"AUX" || base == u"CON") RaiseErrorArg(185, name);
  if (base == u"LPT1" || base == u"PRN") return true;
  if (base == u"FILE") return !hasExtension;
  for (const char16_t* device : {u"NUL", u"LPT2", u"LPT3", u"COM1", u"COM2", u"COM3", u"COM4"})
    if (base == device) return true;
  return IsPrinterPort(name);
}

bool OpenPrinterDeviceOnDemand() {
  if (Vars().PrinterDevice) return true;
  if (PrinterDriverEmpty()) return false;
  MakePrinterDevice(Vars().PrinterDevice, nullptr);
  return static_cast<bool>(Vars().PrinterDevice);
}

void SetOutputFileFromTop(bool toPrinter, bool toFile) {
  const std::u16string text = Trim(TopText());
  if (toPrinter) {
    if (!OpenPrinterDeviceOnDemand()) {
      VmDrop();
      RaiseError(266);
    }
    CopyPrintDriverRef(Vars().ToPrinterDevice, Vars().PrinterDevice);
  }
  // A name that is no text is the type error of its conversion, never no file.
  const CVar& top = *Regs.sp;
  if (toFile && (!text.empty() || (!top.Is(kFlagCharacter) && !top.Is(kFlagNullKind)))) {
    if (IsOutputDeviceName(text)) {
      VmDrop();
      RaiseErrorArg(185, text);
    }
    std::optional<std::u16string> name = PopStringArg(kOutputFileKind, kNewNameFlags, kTitleOutputFile);
    if (name) OpenFileDriver(Vars().ToFileDevice, *name, false);
    return;
  }
  VmDrop();
}

void CloseToOutputs() {
  OutputDeviceVariables& d = Vars();
  // The printer's own device stays open; what it holds is written now.
  if (d.ToPrinterDevice && !d.ToPrinterDevice.Owns()) EndPrintDriverDoc(d.ToPrinterDevice);
  ClosePrintDriver(d.ToPrinterDevice);
  ClosePrintDriver(d.ToFileDevice);
}

void CloseToOutputsQuietly() {
  ClosePrintDriverQuietly(Vars().ToPrinterDevice);
  ClosePrintDriverQuietly(Vars().ToFileDevice);
}

namespace {
// _PDRIVER names a printer of the print registry.
bool RegisteredDriver(std::u16string_view driver, std::u16string* printerName) {
  RegisteredPrinter printer;
  if (!FindPrinterByDriver(driver, &printer)) return false;
  *printerName = printer.name;
  ThePrinter().driver = driver;
  ThePrinter().name = printer.name;
  return true;
}
}  // namespace

void RegisterOutputFileHandlers() {
  // The default printer's name is published at start.
  SetPrinterDriverLookup(RegisteredDriver);
  SetDefaultPrinterOpener([] { OpenPrinterDeviceOnDemand(); });
  SetSystemVarText(kSysPDriver, DefaultPrinter().name);
  RegisterOpcodeHandler(OP_SET_ALTERNATE_TO, OpSetAlternateTo);
  RegisterOpcodeHandler(OP_SET_ALTERNATE_TO_NONE, OpSetAlternateToNone);
  RegisterOpcodeHandler(OP_SET_PRINTER_TO, OpSetPrinterTo);
  RegisterOpcodeHandler(OP_SET_PRINTER_TO_FILE, OpSetPrinterTo);
  RegisterOpcodeHandler(OP_SET_PRINTER_TO_SPOOLER, OpSetPrinterToNetwork);
  RegisterOpcodeHandler(OP_SET_PRINTER_TO_NONE, OpSetPrinterToNone);
  RegisterOpcodeHandler(OP_CLOSE_PRINTER, OpClosePrinter);
  RegisterOpcodeHandler(OP_PRINT_RAW, OpPrintRaw);
  RegisterOpcodeHandler(OP_TEXT_LINE, OpTextLine);
}

}  // namespace vorn
