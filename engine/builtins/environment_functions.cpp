/*
 * Answers a program's questions about its surroundings: system version, memory, environment
 * variables, resource strings, character sets, waiting keys, product version and printer
 * positions. Functions that take arguments work on the interpreter's stack in a fixed order: take
 * the argument count, read the cells, drop the arguments, push one result. Values are therefore
 * copied out of the cells before the drop. Settings, devices, work areas and the current locale
 * are read from shared state owned elsewhere.
 */
#include "engine/builtins/environment_functions.h"

#include <sys/sysinfo.h>

#include <cmath>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/builtins/builtin_args.h"
#include "engine/builtins/function_keys.h"
#include "engine/builtins/key_labels.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/services/app.h"
#include "engine/services/keyboard.h"
#include "engine/services/output.h"
#include "engine/services/device_variables.h"
#include "engine/services/print_drivers.h"
#include "engine/services/workareas.h"
#include "host/os/modules.h"
#include "host/os/nonclient.h"
#include "host/os/format.h"
#include "host/os/system_info.h"
#include "platform/locale.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTextNextKeyArgument = 20566;
constexpr int kMaxEnvironmentName = 255;
constexpr int kMaxCharSetName = 21;
constexpr int32_t kMaxResourceLength = 0x3FFFFFFF;
// INKEY()'s wait without an argument.
constexpr uint32_t kShortestKeyWait = 2;

// Returns its own copy, so the text outlives DropArguments. A field cell is replaced by its value
// in place; an argument that is not character text gives an empty string and no error.
std::u16string TextArgument(uint32_t count, uint32_t i) {
  CVar& cell = *ArgumentCell(count, i);
  if (cell.IsField()) FieldCellToValue(cell);
  return cell.Is(kFlagCharacter) && cell.Text() ? std::u16string(cell.View()) : std::u16string();
}

std::u16string Trimmed(std::u16string s) {
  const size_t first = s.find_first_not_of(u' ');
  if (first == std::u16string::npos) return std::u16string();
  return s.substr(first, s.find_last_not_of(u' ') - first + 1);
}

// Changes the letters a to z alone, so the result does not depend on the locale and accented
// letters stay as they are.
std::u16string Upper(std::u16string s) {
  for (char16_t& c : s)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return s;
}

std::u16string Number(long n) {
  std::u16string s;
  for (char c : std::to_string(n)) s.push_back(static_cast<char16_t>(c));
  return s;
}

}  // namespace

// "Windows NT version 5.01": the minor version in two digits.
void BuiltinOS() {
  DropArguments(PopArgumentCount());
  OSVERSIONINFOW info{};
  // GetVersionExW requires the structure's size to be filled in before the call.
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExW(&info);
  std::u16string text = info.dwPlatformId == 2 ? u"Windows NT version " : u"Windows version ";
  text += Number(static_cast<long>(info.dwMajorVersion)) + u".";
  if (info.dwMinorVersion < 10) text += u"0";
  text += Number(static_cast<long>(info.dwMinorVersion));
  PushStringResult(text);
}

// Free memory in whole kilobytes. An argument, whatever its value, leaves the swap space out.
// sysinfo counts in units of mem_unit bytes, and the product is formed as a double so that it
// cannot overflow an integer.
void BuiltinMEMORY() {
  const uint32_t count = PopArgumentCount();
  DropArguments(count);
  struct sysinfo info {};
  sysinfo(&info);
  double bytes = double(info.freeram) * info.mem_unit;
  if (!count) bytes += double(info.freeswap) * info.mem_unit;
  PushIntegerOrNumberResult(std::floor(bytes / 1024));
}

void BuiltinGETENV() {
  // The name is upper-cased before the lookup, so "path" finds PATH, while a variable whose own
  // name has lower-case letters is not found. A missing variable gives the same empty text as an
  // empty one.
  std::u16string name = Upper(TextArgument(1, 0).substr(0, kMaxEnvironmentName));
  DropArguments(1);
  const char* value = std::getenv(ToUtf8(name).c_str());
  PushStringResult(value ? FromUtf8(value) : std::u16string());
}

void BuiltinRESOURCE() {
  const uint32_t count = PopArgumentCount();
  const double id = ArgumentCell(count, 0)->ToDouble();
  std::u16string library = Trimmed(TextArgument(count, 1)).substr(0, 260);
  const double maximum = count > 2 ? ArgumentCell(count, 2)->ToDouble() : 16383;
  DropArguments(count);
  // Checked before the library is opened, so a bad number gives error 192 even when the library
  // does not exist.
  if (maximum <= 0 || id < 0) RaiseError(192);
  // Strings come from a resource library, which is data: a program naming
  // a shared object of code gets the file error, and nothing of it runs.
  HMODULE module = LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) RaiseErrorArg(2, library);
  // String ids have 16 bits. The library is freed before the error is raised, so that leaving
  // through the error does not keep it loaded.
  if (id > 65535) {
    FreeLibrary(module);
    RaiseErrorArg(265, u"#" + Number(static_cast<long>(id)));
  }
  // One more than the maximum makes room for the terminator LoadStringW writes: a maximum of 10
  // gives a buffer of 11. The cap keeps the sum within int32_t, and the size is at least 1, which
  // matters because LoadStringW treats a size of 0 differently.
  const int32_t size = static_cast<int32_t>(std::min<double>(maximum, kMaxResourceLength)) + 1;
  std::u16string text(static_cast<size_t>(size), u'\0');
  const int n = LoadStringW(module, static_cast<UINT>(id), text.data(), size);
  FreeLibrary(module);
  // The count excludes the terminator; 0, for an id without a string, leaves an empty text.
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  PushStringResult(text);
}

namespace {
// The language driver of the table in the work area of the optional argument
// (the selected one without it); empty when no table is open there, and
// CHARSET and LDRIVER then answer for the current locale.
std::u16string TableLanguageDriver() {
  // Takes the argument count off the stack itself, so the two callers must not do so.
  const uint32_t count = PopArgumentCount();
  const int area = count ? ResolveWorkArea(kAreaNumber | kAreaNullIsSelected) : WorkAreas().SelectedWorkArea();
  WorkAreaStatus status;
  if (area < 0 || !WorkAreas().WorkAreaStatusOf(area, status)) return {};
  return status.languageDriver;
}
}  // namespace

void BuiltinCHARSET() {
  const std::u16string driver = TableLanguageDriver();
  // The current locale's name is the answer unless the table's driver yields a locale, so an
  // unknown driver falls back to it. The temporary locale belongs to this function and is deleted
  // once its name has been converted.
  std::u16string name = CurrentLocale ? FromUtf8(CurrentLocale->CharSetName()) : std::u16string();
  CLocale* table = nullptr;
  if (!driver.empty() && CreateLocale(&table, driver) == 0 && table) {
    name = FromUtf8(table->CharSetName());
    delete table;
  }
  PushStringResult(name.substr(0, kMaxCharSetName));
}

void BuiltinLDRIVER() {
  const std::u16string driver = TableLanguageDriver();
  if (!driver.empty()) return PushStringResult(Upper(driver));
  PushStringResult(CurrentLocale ? Upper(CurrentLocale->Name()) : std::u16string());
}

void BuiltinISCOLOR() { VmPushLogicalChecked(1); }
void BuiltinISMOUSE() { VmPushLogicalChecked(GetSystemMetrics(SM_MOUSEPRESENT) != 0); }

// INKEY([seconds][, mouse text]): the next key within the wait, 0 for none.
void BuiltinINKEY() {
  const uint32_t count = PopArgumentCount();
  uint32_t wait = kShortestKeyWait;
  // Arguments are told apart by type and not by place, so the mouse text may come first.
  for (uint32_t i = 0; i < count; ++i) {
    CVar& cell = *ArgumentCell(count, i);
    if (cell.Is(kFlagCharacter)) continue;  // the mouse flag: no mouse here
    const double seconds = cell.ToDouble();
    // Seconds become milliseconds, 1.5 giving 1500. The cap of 4.0e9 stays below the uint32_t
    // limit of 4294967295; a larger double could not be converted. Zero and negative waits become
    // 0.
    wait = seconds > 0 ? static_cast<uint32_t>(std::min(seconds * 1000, 4.0e9)) : 0;
  }
  DropArguments(count);
  // Output still in the buffer has to reach the terminal before the program stops to wait.
  std::fflush(stdout);
  PushIntegerResult(WaitKey(wait));
}

void BuiltinNEXTKEY() {
  const uint32_t count = PopArgumentCount();
  // Without an argument the first waiting key is meant. A position with no key answers 0.
  const int32_t n = count ? ArgumentCell(count, 0)->ToLong() : 1;
  DropArguments(count);
  if (n <= 0) {
    RaiseErrorArg(158, ResourceString(kTextNextKeyArgument));
    // Leaves one result on the stack should RaiseErrorArg return.
    PushIntegerResult(0);
    return;
  }
  PushIntegerResult(PeekKey(static_cast<size_t>(n)).value_or(0));
}

void BuiltinREADKEY() { PushIntegerResult(LastReadExitKey()); }

void BuiltinFKLABEL() {
  const int32_t n = ArgumentCell(1, 0)->ToLong();
  DropArguments(1);
  // Slots count from 0, so the highest valid number is one less than FKMAX() answers; others give
  // an empty text.
  PushStringResult(n >= 0 && n < kFunctionKeySlots ? FunctionKeyName(n) : std::u16string());
}

void BuiltinFKMAX() { PushIntegerResult(kFunctionKeySlots); }

void BuiltinGETEXPR() {
  DropArguments(PopArgumentCount());
  PushStringResult(u"");
}

void BuiltinMSGBOX() {
  const uint32_t count = PopArgumentCount();
  const std::u16string text = TextArgument(count, 0);
  const std::u16string title = count > 1 ? TextArgument(count, 1) : std::u16string();
  const int32_t type = count > 2 ? ArgumentCell(count, 2)->ToLong() : 0;
  DropArguments(count);
  // The type is a sum of Win32 message box flags: buttons 0 to 5 in the low four bits, an icon 0
  // to 4 in the next three, the default button above them. 292 is 256 + 32 + 4 and passes; 6 fails
  // on the buttons and 80 on the icon.
  if (type < 0 || type > 581 || (type & 0x7F) >= 70 || (type & 0x0F) > 5 || ((type >> 4) & 7) > 4) {
    RaiseError(192);
    PushIntegerResult(0);
    return;
  }
  PushIntegerResult(App().MessageBoxOverActiveWindow(text, title, static_cast<unsigned>(type)));
}

// VERSION([x]): the product version; VERSION(0.89) the data engine's, which
// gives no version text of its own; any other argument the long form with
// the build number and date.
void BuiltinVERSION() {
  const uint32_t count = PopArgumentCount();
  // A null argument counts as none and gives the short version.
  const bool hasArgument = count > 0 && !ArgumentCell(count, 0)->Is(kFlagNullKind);
  const double x = hasArgument ? ArgumentCell(count, 0)->ToDouble() : 0;
  DropArguments(count);
  const std::u16string version(ResourceString(20609).substr(0, 128));
  if (!hasArgument) {
    PushStringResult(version);
    return;
  }
  char16_t out[kFormatLimit];
  // The tolerance lets a computed 0.89 match. The same test below picks the argument list and must
  // stay in step with this one, because one list holds a single text and the other three.
  const std::u16string format(ResourceString(std::fabs(x - 0.89) <= 1e-7 ? 32217 : 20583));
  const FormatArg engine[] = {u"Not Available"};
  const FormatArg build[] = {version.c_str(), u"1", u"12/17/2026"};
  const int n = std::fabs(x - 0.89) <= 1e-7 ? wvsprintfW(out, format.c_str(), std::span<const FormatArg>(engine))
                                             : wvsprintfW(out, format.c_str(), std::span<const FormatArg>(build));
  PushStringResult(std::u16string(out, n > 0 ? static_cast<size_t>(n) : 0));
}

// PCOL() and PROW(): the printer device's column (less SET MARGIN) and row.
void BuiltinPCOL() {
  IPrintDriver* printer = DeviceVariables().PrinterDevice.get();
  // The column is made an int before the margin is taken off, so a column of 2 with a margin of 5
  // answers -3. Without a printer the answer is 0.
  PushIntegerOrNumberResult(printer ? static_cast<int>(printer->GetColumn()) - GetSetState().margin : 0);
}

void BuiltinPROW() {
  IPrintDriver* printer = DeviceVariables().PrinterDevice.get();
  PushIntegerOrNumberResult(printer ? static_cast<int>(printer->GetRow()) : 0);
}

// FCOL() and FROW(): the position of the SET DEVICE output when it is a file.
static IPrintDriver* FilePositionFile() {
  IPrintDriver* device = DeviceVariables().SayDevice.get();
  // A device of another kind counts as no device, and FCOL() and FROW() then answer 0.
  return device && device->GetKind() == kDeviceKindFile ? device : nullptr;
}

void BuiltinFCOL() {
  IPrintDriver* device = FilePositionFile();
  PushIntegerResult(device ? static_cast<int>(device->GetColumn()) : 0);
}

void BuiltinFROW() {
  IPrintDriver* device = FilePositionFile();
  PushIntegerResult(device ? static_cast<int>(device->GetRow()) : 0);
}

// PRINTSTATUS([name]): whether the printer device (of that name) is ready.
void BuiltinPRINTSTATUS() {
  const uint32_t count = PopArgumentCount();
  const std::u16string name = count > 0 ? Trimmed(TextArgument(count, 0)) : std::u16string();
  DropArguments(count);
  IPrintDriver* printer = DeviceVariables().PrinterDevice.get();
  // Names are compared without regard to ASCII case or outer blanks. A name that does not match
  // the current printer answers false, and no other printer is looked up.
  if (!printer || (count > 0 && Upper(name) != Upper(printer->Name()))) {
    VmPushLogicalChecked(0);
    return;
  }
  VmPushLogicalChecked(printer->IsReady() ? 1 : 0);
}

}  // namespace vorn
