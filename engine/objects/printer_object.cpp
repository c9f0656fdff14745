/*
 * Keeps one printer's settings in step across the object's fields, the DEVMODE and DEVNAMES blocks
 * it owns and, for the system printer, the shared PrinterSettings with its system variables.
 * LoadFromDevMode passes the blocks through the setters into the fields; the setters go back
 * through PropertyChanged and ApplyDevMode into the DEVMODE. Selecting a printer by name or in a
 * dialog replaces the blocks and loads them again. Blocks lent to a dialog must be taken back
 * afterwards, since it may have replaced them. The language reaches the accessors through thunks
 * registered by operation number.
 */
#include "engine/objects/printer_object.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <vector>

#include "engine/builtins/builtin_args.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "engine/objects/property_bag.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/global_memory.h"
#include "host/os/printing.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr unsigned kErrorBadPrinterValue = 238;
constexpr unsigned kCharacterKindName = 131;
// 1568 bytes are 784 characters: a header of 4, then three slots of 260 for port, driver and
// device, at 4, 264 and 524, with 524 + 260 = 784. A text holds at most 259 characters, so each
// slot keeps a closing zero. The offsets count characters, not bytes.
constexpr size_t kDevNamesBytes = 1568;
constexpr size_t kNameChars = 259;
constexpr WORD kPortAt = 4, kDriverAt = 264, kDeviceAt = 524;
constexpr int kMaxPaperSource = 15;

// Both tables are indexed by the setting's value, so their lengths must match the range checks in
// Orientation (0 to 2) and Pitch (0 to 3).
constexpr const char16_t* kOrientationTexts[] = {u"DEFAULT", u"PORTRAIT", u"LANDSCAPE"};
constexpr const char16_t* kPitchTexts[] = {u"PICA", u"ELITE", u"CONDENSED", u"DEFAULT"};

// What a setter announces, as the device context's DEVMODE fields.
constexpr unsigned kChangedOrientation = 0x1, kChangedPaperSize = 0x2, kChangedCopies = 0x100,
                   kChangedPaperSource = 0x200, kChangedResolution = 0x400, kChangedColor = 0x800,
                   kChangedDuplex = 0x1000, kChangedTrueType = 0x4000;
constexpr DWORD kFieldTrueType = 0x4000;  // dmTTOption's bit of dmFields

// Stops at the terminator or after 259 characters, so a text without a terminator does not send
// the scan on through the block.
std::u16string BlockText(const char16_t* at) {
  const char16_t* end = at;
  while (*end && end - at < static_cast<ptrdiff_t>(kNameChars)) ++end;
  return {at, static_cast<size_t>(end - at)};
}

// The text of a DEVNAMES block at the offset its header gives.
std::u16string DevNamesText(HGLOBAL names, int which) {
  // Index 0 is the driver, 1 the device and 2 the port. The header is cast to characters before
  // the offset is added because DEVNAMES counts in characters. The text is copied out before the
  // block is unlocked.
  const auto* header = static_cast<const DEVNAMES*>(GlobalLock(names));
  if (!header) return {};
  const WORD offsets[3] = {header->wDriverOffset, header->wDeviceOffset, header->wOutputOffset};
  std::u16string text = BlockText(reinterpret_cast<const char16_t*>(header) + offsets[which]);
  GlobalUnlock(names);
  return text;
}

// The device name of the host's default printer, from the print dialog's
// defaults (empty when there is none).
std::u16string DefaultPrinterDevice() {
  PRINTDLGW query{};
  query.lStructSize = sizeof query;
  query.Flags = PD_RETURNDEFAULT;
  if (!PrintDlgW(&query)) return {};
  std::u16string device = query.hDevNames ? DevNamesText(query.hDevNames, 1) : std::u16string();
  // PrintDlgW hands both blocks to its caller, so they are freed here, after the name has been
  // copied out.
  if (query.hDevMode) GlobalFree(query.hDevMode);
  if (query.hDevNames) GlobalFree(query.hDevNames);
  return device;
}

// A paper's size: inches × 1440, or millimetres × 1440 / 25.4, truncated.
struct PaperTwips {
  int paper;
  double width, height;
  bool millimetres;
};
// The first number of a row is compared with the paperSize setting. Numbers without a row, such as
// 1 or 18, get the 8.5 by 11 inches that GetPaperSizeTwips starts from.
constexpr PaperTwips kPaperSizes[] = {
    {3, 11, 17, false},       {17, 11, 17, false},      {4, 17, 11, false},      {5, 8.5, 14, false},
    {6, 5.5, 8.5, false},     {7, 7.25, 10.5, false},   {8, 297, 420, true},     {9, 210, 297, true},
    {10, 210, 297, true},     {11, 148, 210, true},     {12, 250, 354, true},    {13, 182, 257, true},
    {14, 8.5, 13, false},     {41, 8.5, 13, false},     {15, 215, 275, true},    {16, 10, 14, false},
    {19, 3.875, 8.875, false}, {20, 4.125, 9.5, false}, {21, 4.5, 10.375, false}, {22, 4.75, 11, false},
    {23, 5, 11.5, false},     {24, 17, 22, false},      {25, 22, 34, false},     {26, 34, 44, false},
    {27, 110, 220, true},     {28, 162, 229, true},     {29, 324, 458, true},    {30, 229, 324, true},
    {31, 114, 162, true},     {32, 114, 229, true},     {33, 250, 353, true},    {34, 176, 250, true},
    {35, 176, 125, true},     {36, 110, 230, true},     {37, 3.875, 7.5, false}, {38, 3.625, 6.5, false},
    {39, 14.875, 11, false},  {40, 8.5, 12, false},
};

// ---- the language class

template <typename T>
CPellanPrinter& PrinterAt(T* iface) {
  // The cast is unchecked: iface must be the pointer that QueryInterface gives for kIidPrinter,
  // the interface under which the thunks are registered.
  return *static_cast<IPellanPrinter*>(iface)->Printer();
}

// One accessor serves reading and writing. The result is stored back into value in both cases, so
// after a set the caller sees what the object really holds, which may differ from what was passed.
template <int32_t (CPellanPrinter::*Accessor)(int32_t, bool)>
intptr_t IntThunk(ISupports* iface, AccessorValue* value, int set) {
  value->integer = (PrinterAt(iface).*Accessor)(value->integer, set != 0);
  return 0;
}

// A null pointer tells the accessor to read. On a set, the text is passed in and then overwritten
// with the stored one, for instance cut to 259 characters.
template <std::u16string (CPellanPrinter::*Accessor)(const std::u16string*)>
intptr_t TextThunk(ISupports* iface, AccessorValue* value, int set) {
  value->text = (PrinterAt(iface).*Accessor)(set ? &value->text : nullptr);
  return 0;
}

intptr_t PageLengthThunk(ISupports* iface, AccessorValue* value, int set) {
  value->number = PrinterAt(iface).PageLength(value->number, set != 0);
  return 0;
}

void MethodChoosePrinter(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 0, 1);
  CPellanPrinter* printer = PrinterOf(target);
  if (!printer) RaiseError(kErrorBadPrinterValue);
  std::u16string title;
  if (argc == 1) {
    if (args[0]->type != kTypeString) RaiseWrongKind(kCharacterKindName);
    title = std::u16string(args[0]->View());
  }
  // The dialog's hook works with a pointer to title, so the string must live until ChoosePrinter
  // returns, as this local does. Without an argument a null pointer keeps the dialog's usual
  // caption.
  result.SetLogical(printer->ChoosePrinter(argc == 1 ? &title : nullptr));
}

// clang-format off
enum : uint32_t {
  kPrinterSourceRecord = kPrinterRecords, kDuplexRecord, kOrientationRecord, kPrinterNameRecord,
  kPaperSourceRecord, kPaperSizeRecord, kResolutionRecord, kCopiesRecord, kColorRecord, kTrueTypeFontsRecord,
  kDriverNameRecord, kPortNameRecord, kPitchRecord, kPageLengthRecord,
};
// The op column must equal the number under which RegisterPrinterClass registers the accessor:
// duplex has op 3, and operation 3 is Duplex. A mismatch would make one property read and write
// another.
const MemberRecord kPrinterRows[] = {
    //       number                 name               cat type            flags interface    op
    Property(kPrinterSourceRecord,  u"printerSource",  0,  kMemberInteger, 0,    kIidPrinter,  0),
    Property(kDuplexRecord,         u"duplex",         0,  kMemberInteger, 0,    kIidPrinter,  3),
    Property(kOrientationRecord,    u"orientation",    0,  kMemberInteger, 0,    kIidPrinter,  2),
    Property(kPrinterNameRecord,    u"printerName",    0,  kMemberString,  0,    kIidPrinter,  1),
    Property(kPaperSourceRecord,    u"paperSource",    0,  kMemberInteger, 0,    kIidPrinter,  4),
    Property(kPaperSizeRecord,      u"paperSize",      0,  kMemberInteger, 0,    kIidPrinter,  5),
    Property(kResolutionRecord,     u"resolution",     0,  kMemberInteger, 0,    kIidPrinter,  6),
    Property(kCopiesRecord,         u"copies",         0,  kMemberInteger, 0,    kIidPrinter,  7),
    Property(kColorRecord,          u"color",          0,  kMemberInteger, 0,    kIidPrinter,  8),
    Property(kTrueTypeFontsRecord,  u"trueTypeFonts",  0,  kMemberInteger, 0,    kIidPrinter,  9),
    Property(kDriverNameRecord,     u"driverName",     0,  kMemberString,  0,    kIidPrinter, 13),
    Property(kPortNameRecord,       u"portName",       0,  kMemberString,  0,    kIidPrinter, 14),
    Property(kPitchRecord,          u"pitch",          0,  kMemberInteger, 0,    kIidPrinter, 15),
    Property(kPageLengthRecord,     u"pageLength",     0,  kMemberNumber,  0,    kIidPrinter, 16),
};
// This list and kPrinterMethods are handed over without a length, so the closing entries,
// kEndOfMembers here and the row with a null name there, must stay last.
const uint16_t kPrinterMembers[] = {
    kRecordClassName, kRecordBaseClassName, kPrinterSourceRecord, kDuplexRecord, kOrientationRecord,
    kPrinterNameRecord, kPaperSourceRecord, kPaperSizeRecord, kResolutionRecord, kCopiesRecord, kColorRecord,
    kTrueTypeFontsRecord, kDriverNameRecord, kPortNameRecord, kPitchRecord, kPageLengthRecord, kEndOfMembers};
const uint32_t kLogicalResult[] = {kTypeLogical};
const MethodSignature kAnyArguments = {1 | 0x8000, kLogicalResult};
const MethodRecord kPrinterMethods[] = {
    //  name               interface    entry                signature       kind text
    {-1, u"choosePrinter", kIidPrinter, MethodChoosePrinter, &kAnyArguments, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

SystemPrinterLinks& Links() {
  static SystemPrinterLinks links;
  return links;
}

}  // namespace

// Copies the whole set of links, replacing those set before. Each link is tested before it is
// called, so one that is not set is simply skipped.
void SetSystemPrinterLinks(const SystemPrinterLinks& links) { Links() = links; }

namespace {
// While this is null, ChoosePrinter and RunPrintDialog show the Windows dialog. A runner set here
// takes its place in both, but the silent queries for the default printer still go to PrintDlgW.
PrintDialogRunner printDialogRunner = nullptr;
}  // namespace

void SetPrintDialogRunner(PrintDialogRunner runner) { printDialogRunner = runner; }

// ---- making and ending

CPellanPrinter::CPellanPrinter(bool isSystemPrinter) : system_(isSystemPrinter) {
  // The default printer's blocks, asked of the print dialog without showing it.
  PRINTDLGW query{};
  query.lStructSize = sizeof query;
  query.Flags = PD_RETURNDEFAULT;
  if (PrintDlgW(&query)) {
    // The object takes ownership of both blocks; FreeBlocks gives them back. Without a default
    // printer the query fails and the load below has nothing to read.
    devMode_ = query.hDevMode;
    devNames_ = query.hDevNames;
  }
  LoadFromDevMode();
  // Set only after the load. Before that, Reject does not raise and PropertyChanged announces
  // nothing, so odd values in a printer's record cannot stop the object from being made.
  constructed_ = true;
}

CPellanPrinter::~CPellanPrinter() { FreeBlocks(); }

// Every printer answers its members, whoever makes it first (the system's,
// a report's, a library host's); the registration happens once.
CPellanPrinter* CPellanPrinter::Create(bool isSystemPrinter) {
  RegisterPrinterClass();
  return new CPellanPrinter(isSystemPrinter);
}

namespace {
CPellanPrinter* systemPrinter = nullptr;  // once made
}  // namespace

CPellanPrinter& CPellanPrinter::System() {
  static CPellanPrinter* printer = [] {
    CPellanPrinter* made = Create(true);
    // The order matters: the language object must hold the printer before Release drops the
    // creator's reference, or the printer could end here.
    CAutoDispatch* object = NewBuiltinObject(kClassPrinter, static_cast<CSupports*>(made));
    made->Release();  // the language object holds it now, for the program's life
    made->SetDispatch(static_cast<CBDispatchBag*>(object)->Self());
    systemPrinter = made;
    // Whatever made it (a program, a test, a library's host), the blocks
    // of its printer's settings go back when the process ends.
    std::atexit(ReleaseSystemBlocks);
    return made;
  }();
  return *printer;
}

void CPellanPrinter::ReleaseSystemBlocks() {
  // Goes by the plain pointer and not through System(), which would make a printer just to free
  // it. FreeBlocks clears the handles, so a repeated call frees nothing twice.
  if (systemPrinter) systemPrinter->FreeBlocks();
}

ISupports* SystemPrinterObject() { return CPellanPrinter::System().Dispatch(); }

CPellanPrinter* PrinterOf(ISupports* object) {
  // An object that does not offer the printer interface gives null, which callers such as
  // MethodChoosePrinter turn into an error.
  auto* iface = QueryAs<IPellanPrinter>(object, kIidPrinter);
  return iface ? iface->Printer() : nullptr;
}

// Each cast picks the base that belongs to the interface asked for. Callers cast the ISupports
// pointer back to that same interface, so returning another base would give them a wrong address.
ISupports* CPellanPrinter::QueryInterface(int id) {
  switch (id) {
    case kIidPrinter: return static_cast<IPellanPrinter*>(this);
    case kIidKey: return static_cast<IKey*>(this);
    case kIidDesignObject: return static_cast<IDesignObject*>(this);
    case kIidName: return static_cast<IName*>(this);
  }
  return nullptr;
}

void CPellanPrinter::FreeBlocks() {
  if (devMode_) GlobalFree(devMode_);
  if (devNames_) GlobalFree(devNames_);
  devMode_ = devNames_ = nullptr;
}

// After construction an invalid value raises 238 and the setter goes no further. During
// construction this returns, and the setter falls back by itself: Orientation takes 0, while
// Resolution, Copies, Pitch and PageLength keep what they had.
bool CPellanPrinter::Reject() const {
  if (constructed_) RaiseError(kErrorBadPrinterValue);
  return false;
}

void CPellanPrinter::LoadFromDevMode() {
  if (devMode_) {
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(devMode_));
    if (mode) {
      // A printer's record is shorter than the whole structure (it ends
      // before the display's panning fields): only the bytes the block holds
      // are read, the rest stays zero.
      const size_t held = std::min(GlobalSize(devMode_), sizeof(DEVMODEW));
      // The setters below work from this copy because they may write into the block again through
      // ApplyDevMode. Reading the block itself could then return a value that had just been
      // overwritten.
      DEVMODEW m{};
      std::memcpy(&m, mode, held);
      // The limit is applied to the block as well as to the copy's value below, so a source of 257
      // becomes 15 in both places. The size test keeps the access inside a short record.
      if (held >= offsetof(DEVMODEW, dmDefaultSource) + sizeof m.dmDefaultSource &&
          mode->dmDefaultSource > kMaxPaperSource)
        mode->dmDefaultSource = kMaxPaperSource;
      GlobalUnlock(devMode_);
      // A value a printer's record holds out of range is replaced while
      // constructing and refused (238) afterwards; neither stops the load.
      auto load = [](auto&& set) {
        try {
          set();
        } catch (...) {
        }
      };
      load([&] { Orientation(m.dmOrientation, true); });
      load([&] { Duplex(m.dmDuplex, true); });
      load([&] { PaperSize(m.dmPaperSize, true); });
      load([&] { PaperSource(std::min<int>(m.dmDefaultSource, kMaxPaperSource), true); });
      // DEVMODE gives the quality levels as negative numbers and a resolution in dots per inch as
      // a positive one. So -3 becomes 3, 0 stays 0, and 600 dots become 4, the highest level.
      load([&] { Resolution(m.dmPrintQuality <= 0 ? -m.dmPrintQuality : 4, true); });
      load([&] { Copies(m.dmCopies, true); });
      load([&] { TrueTypeFonts(m.dmTTOption, true); });
      load([&] { Color(m.dmColor, true); });
    }
  }
  if (devNames_) {
    // The names go straight into the fields and not through the setters, so PublishDriver runs
    // once, with driver and printer both in place, and not with a mix of old and new names.
    hiddenPrinterName_ = DevNamesText(devNames_, 1);
    driverName_ = DevNamesText(devNames_, 0);
    if (Links().driverOf) {
      const std::u16string module = Links().driverOf(hiddenPrinterName_);
      if (!module.empty()) driverName_ = module;
    }
    portName_ = DevNamesText(devNames_, 2);
    PublishDriver();
  }
}

std::u16string CPellanPrinter::PublishDriver() {
  // The form is driver,printer, or the driver alone when there is no printer name. An object other
  // than the system printer only gets this text back and changes nothing shared.
  const std::u16string text = hiddenPrinterName_.empty() ? driverName_ : driverName_ + u"," + hiddenPrinterName_;
  if (!system_) return text;
  // _PDRIVER names the driver and the printer the system printer holds.
  PrinterSettings& settings = ThePrinter();
  // Must be compared before the two assignments, after which nothing would differ. The device is
  // switched only on a real change, and not while ChoosePrinter runs, because that makes its own
  // switch and passes the port too.
  const bool changed = settings.driver != driverName_ || settings.name != hiddenPrinterName_;
  settings.driver = driverName_;
  settings.name = hiddenPrinterName_;
  SetSystemVarText(kSysPDriver, text);
  if (changed && !choosing_ && Links().switchDevice) Links().switchDevice(driverName_, hiddenPrinterName_, nullptr);
  return text;
}

std::u16string CPellanPrinter::SelectPrinterByName() {
  // Without a name there is no printer to open: the blocks are dropped and the driver name alone
  // is published.
  if (hiddenPrinterName_.empty()) {
    FreeBlocks();
    return PublishDriver();
  }
  HANDLE printer = nullptr;
  if (!OpenPrinterW(hiddenPrinterName_.c_str(), &printer, nullptr)) RaiseErrorArg(266, hiddenPrinterName_);
  // Called with no buffer, DocumentPropertiesW answers the size needed. This can exceed
  // sizeof(DEVMODEW), as a driver may add private data, so the block must use this size. An answer
  // of 0 or less leaves mode null and ends in error 266.
  const LONG size = DocumentPropertiesW(nullptr, printer, hiddenPrinterName_.c_str(), nullptr, nullptr, 0);
  HGLOBAL mode = size > 0 ? GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<size_t>(size)) : nullptr;
  auto* record = mode ? static_cast<DEVMODEW*>(GlobalLock(mode)) : nullptr;
  const bool read =
      record && DocumentPropertiesW(nullptr, printer, hiddenPrinterName_.c_str(), record, nullptr, DM_OUT_BUFFER) > 0;
  // Closed before the result is tested, because raising the error leaves the function and the
  // handle would stay open.
  ClosePrinter(printer);
  if (!read) {
    if (mode) GlobalFree(mode);
    RaiseErrorArg(266, hiddenPrinterName_);
  }
  // The object's settings go into the printer's record.
  record->dmOrientation = static_cast<short>(Orientation(0, false));
  record->dmDuplex = static_cast<short>(duplex_);
  // A paper size, source or colour of 0 means that no choice was made, so the printer's own value
  // stays in the record. Copies are raised to at least 1, and the quality level goes back as a
  // negative number.
  if (const int paper = PaperSize(0, false)) record->dmPaperSize = static_cast<short>(paper);
  if (paperSource_) record->dmDefaultSource = static_cast<short>(paperSource_);
  record->dmTTOption = static_cast<short>(trueTypeFonts_);
  if (color_) record->dmColor = static_cast<short>(color_);
  record->dmCopies = static_cast<short>(std::max(Copies(0, false), 1));
  record->dmPrintQuality = static_cast<short>(-Resolution(0, false));
  GlobalUnlock(mode);
  std::u16string port = portName_;
  // The port found for the printer takes precedence over the object's present one, which may
  // belong to the printer selected before.
  if (Links().firstPort) {
    const std::u16string first = Links().firstPort(hiddenPrinterName_);
    if (!first.empty()) port = first;
  }
  HGLOBAL names = nullptr;
  try {
    names = MakeDevNames(driverName_, hiddenPrinterName_, port);
  } catch (const RuntimeError&) {
    GlobalFree(mode);
    throw;
  }
  // The old blocks are freed only now that both new ones exist. A failure further up therefore
  // leaves the object with the blocks it had.
  FreeBlocks();
  devMode_ = mode;
  devNames_ = names;
  // Reading the merged record back gives the object the printer's own values for settings that
  // were left at 0.
  LoadFromDevMode();
  return PublishDriver();
}

bool CPellanPrinter::SelectPrinterByDriverText(std::u16string_view text, std::u16string* published) {
  std::u16string driver, device;
  // A text that cannot be resolved gives false, with the object and *published untouched. Failing
  // to open the resolved printer is different: that raises.
  if (!Links().resolve || !Links().resolve(text, &driver, &device)) return false;
  // A printer that cannot be opened (266) leaves the names as they were.
  const std::u16string keptDriver = driverName_, keptHidden = hiddenPrinterName_, keptName = printerName_;
  driverName_ = driver;
  hiddenPrinterName_ = device;
  printerName_ = device;
  try {
    *published = SelectPrinterByName();
  } catch (const RuntimeError&) {
    driverName_ = keptDriver;
    hiddenPrinterName_ = keptHidden;
    printerName_ = keptName;
    throw;
  }
  return true;
}

int CPellanPrinter::ApplyDevMode(HDC dc, unsigned flags) {
  // With no flags or no block there is nothing to write, and the answer is 0.
  auto* mode = devMode_ && flags ? static_cast<DEVMODEW*>(GlobalLock(devMode_)) : nullptr;
  if (!mode) return 0;
  // Writes only the settings whose bit is in flags and marks each in dmFields, which tells the
  // driver which members count. With flags 0x101 only orientation and copies are touched.
  auto put = [&](unsigned bit, DWORD field, short& slot, int value) {
    if (!(flags & bit)) return;
    slot = static_cast<short>(value);
    mode->dmFields |= field;
  };
  put(kChangedOrientation, DM_ORIENTATION, mode->dmOrientation, Orientation(0, false));
  put(kChangedPaperSize, DM_PAPERSIZE, mode->dmPaperSize, PaperSize(0, false));
  put(kChangedCopies, DM_COPIES, mode->dmCopies, Copies(0, false));
  put(kChangedPaperSource, DM_DEFAULTSOURCE, mode->dmDefaultSource, paperSource_);
  put(kChangedResolution, DM_PRINTQUALITY, mode->dmPrintQuality, -Resolution(0, false));
  put(kChangedColor, DM_COLOR, mode->dmColor, color_);
  put(kChangedDuplex, DM_DUPLEX, mode->dmDuplex, duplex_);
  put(kChangedTrueType, kFieldTrueType, mode->dmTTOption, trueTypeFonts_);
  // The device context is reset while the block is still locked, as it reads the record. The
  // answer is 1 only when this succeeds; a null dc gives 0 even though the DEVMODE was updated.
  const bool reset = dc && ResetDCW(dc, mode) != nullptr;
  GlobalUnlock(devMode_);
  return reset ? 1 : 0;
}

void CPellanPrinter::SyncDevMode() {
  // The printing variables move the system printer's settings without its
  // setters: its DEVMODE takes them before a dialog or a context sees it.
  if (!system_) return;
  // Orientation and paper size are left out when 0, so the printer's own choice stays in its
  // record. Copies and resolution are written each time.
  ApplyDevMode(nullptr, (Orientation(0, false) ? kChangedOrientation : 0) |
                            (PaperSize(0, false) ? kChangedPaperSize : 0) | kChangedCopies | kChangedResolution);
}

void CPellanPrinter::PropertyChanged(unsigned flags) {
  // ChoosePrinter turns notify_ off while it loads the dialog's result, so the setters neither
  // rewrite the DEVMODE nor announce half-loaded settings.
  if (!notify_) return;
  if (flags) ApplyDevMode(nullptr, flags);
  // Flags of 0 skip the DEVMODE but still reach this announcement, which is made for the system
  // printer only.
  if (system_ && constructed_) AnnouncePrinterSettings();
}

// ---- properties

int32_t CPellanPrinter::PrinterSource(int32_t value, bool set) {
  if (set) printerSource_ = value;
  return printerSource_;
}

// The printer named becomes this object's (its settings, driver and port
// read from it); an empty name is the default printer. A printer that cannot
// be opened is 266 and leaves the object as it was.
std::u16string CPellanPrinter::PrinterName(const std::u16string* value) {
  if (value) {
    const std::u16string keptName = printerName_, keptHidden = hiddenPrinterName_;
    printerName_ = value->substr(0, kNameChars);
    // The hidden name holds the real device even when the visible one is empty, so an object on
    // the default printer still knows which device to open.
    hiddenPrinterName_ = printerName_.empty() ? DefaultPrinterDevice() : printerName_;
    try {
      SelectPrinterByName();
    } catch (...) {
      printerName_ = keptName;
      hiddenPrinterName_ = keptHidden;
      throw;
    }
    // SelectPrinterByName has already rebuilt the DEVMODE, so no field flags are passed and only
    // the announcement remains.
    PropertyChanged(0);
  }
  return printerName_;
}

std::u16string CPellanPrinter::HiddenPrinterName(const std::u16string* value) {
  if (value) {
    // Unlike PrinterName, this stores the name without opening the printer, so the blocks are not
    // rebuilt here.
    hiddenPrinterName_ = value->substr(0, kNameChars);
    if (hiddenPrinterName_.empty()) hiddenPrinterName_ = DefaultPrinterDevice();
    PropertyChanged(0);
  }
  return hiddenPrinterName_;
}

std::u16string CPellanPrinter::DriverName(const std::u16string* value) {
  if (value) {
    driverName_ = value->substr(0, kNameChars);
    PropertyChanged(0);
  }
  return driverName_;
}

std::u16string CPellanPrinter::PortName(const std::u16string* value) {
  if (value) {
    portName_ = value->substr(0, kNameChars);
    PropertyChanged(0);
  }
  return portName_;
}

int32_t CPellanPrinter::Orientation(int32_t value, bool set) {
  // The system printer keeps this setting in the shared PrinterSettings, where the printing
  // variables can change it too; other printers use their own field. PaperSize, Resolution and
  // Pitch choose their storage in the same way.
  int32_t& field = system_ ? ThePrinter().orientation : orientation_;
  if (set && value != field) {
    if (value < 0 || value > 2) {
      Reject();
      // Reached only during construction, when Reject returns: a record holding 7 gives 0, whose
      // text is DEFAULT. The value must be in range before it indexes the text table below.
      value = 0;
    }
    field = value;
    if (system_) SetSystemVarText(kSysPOrientation, kOrientationTexts[value]);
    // A value of 0 is stored and announced but passes no flag, so the DEVMODE keeps its former
    // orientation.
    PropertyChanged(value ? kChangedOrientation : 0);
  }
  return field;
}

int32_t CPellanPrinter::Duplex(int32_t value, bool set) {
  // Takes the value without a range check and without comparing it to the old one, so setting the
  // same value again still writes the DEVMODE and announces. PaperSource works alike.
  if (set) {
    duplex_ = value;
    PropertyChanged(kChangedDuplex);
  }
  return duplex_;
}

int32_t CPellanPrinter::PaperSource(int32_t value, bool set) {
  if (set) {
    paperSource_ = value;
    PropertyChanged(kChangedPaperSource);
  }
  return paperSource_;
}

int32_t CPellanPrinter::PaperSize(int32_t value, bool set) {
  int32_t& field = system_ ? ThePrinter().paperSize : paperSize_;
  if (set) {
    // The system printer's value goes into the object's own field as well as the shared one; later
    // reads use the shared one.
    field = paperSize_ = value;
    PropertyChanged(kChangedPaperSize);
  }
  return field;
}

int32_t CPellanPrinter::Resolution(int32_t value, bool set) {
  int32_t& field = system_ ? ThePrinter().quality : resolution_;
  if (set && value != field) {
    if (value < 0 || value > 4) {
      Reject();
      // Unlike Orientation, a bad value met while constructing leaves the current level in place
      // and does not become 0.
      return field;
    }
    field = value;
    // The variable is only a logical: levels 3 and 4 set it true, 0 to 2 false. The exact level
    // stays in the shared settings.
    if (system_) SetSystemVarLogical(kSysPQuality, value > 2);
    PropertyChanged(value ? kChangedResolution : 0);
  }
  return field;
}

// For the system printer a read also refreshes copies_ from the shared settings. Setting 0 stores
// 0 here and 1 there, and reads keep giving 0. If the shared count then moves to 3, the next read
// gives 3 and the 0 is forgotten. The comparison goes through this read, so a new value is checked
// against the current count.
int32_t CPellanPrinter::Copies(int32_t value, bool set) {
  if (set && value != Copies(0, false)) {
    if (value < 0 || value > 32767) {
      Reject();
      return Copies(0, false);
    }
    copies_ = value;
    if (system_) {
      // The variable cannot hold 0: a printer asked for no copies prints one.
      ThePrinter().copies = std::max(value, 1);
      SystemVarCell(kSysPCopies)->SetInt(std::max(value, 1));
    }
    PropertyChanged(kChangedCopies);
  }
  // _PCOPIES may have moved since; copies 0 stands while it holds 1.
  if (system_ && !(copies_ == 0 && ThePrinter().copies == 1)) copies_ = ThePrinter().copies;
  return copies_;
}

int32_t CPellanPrinter::Color(int32_t value, bool set) {
  if (set && value != color_) {
    // A 0 is stored but passes no flag, so the DEVMODE keeps the colour it had. TrueTypeFonts
    // follows the same rule.
    color_ = value;
    PropertyChanged(value ? kChangedColor : 0);
  }
  return color_;
}

int32_t CPellanPrinter::TrueTypeFonts(int32_t value, bool set) {
  if (set && value != trueTypeFonts_) {
    trueTypeFonts_ = value;
    PropertyChanged(value ? kChangedTrueType : 0);
  }
  return trueTypeFonts_;
}

int32_t CPellanPrinter::Pitch(int32_t value, bool set) {
  int32_t& field = system_ ? ThePrinter().pitch : pitch_;
  if (set && value != field) {
    if (value < 0 || value > 3) {
      Reject();
      return field;
    }
    field = value;
    if (system_) SetSystemVarText(kSysPPitch, kPitchTexts[value]);
    // No DEVMODE field is written for the pitch, so only the announcement is asked for.
    PropertyChanged(0);
  }
  return field;
}

double CPellanPrinter::PageLength(double value, bool set) {
  const double current = system_ ? ThePrinter().pageLength : pageLength_;
  if (set && value != current) {
    // Written as a negated range so that NaN, for which both comparisons are false, is refused as
    // well.
    if (!(value >= 1 && value <= 32766)) {
      Reject();
      return current;
    }
    pageLength_ = value;
    // The shared setting is set from a whole number: 66.5 is kept in pageLength_ but passed on as
    // 66. The return below then reads the shared value and not the one given.
    if (system_) SetPrinterPageLength(static_cast<int>(value));
    PropertyChanged(0);
  }
  return system_ ? ThePrinter().pageLength : pageLength_;
}

// ---- the setup dialog

namespace {

// The setup dialog's caption becomes the program's title.
UINT_PTR TitleHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
  // At this message lParam points to the PRINTDLGW that opened the dialog, and its lCustData
  // carries the address of the title set by ChoosePrinter.
  if (message == WM_INITDIALOG) {
    const auto* record = reinterpret_cast<const PRINTDLGW*>(lParam);
    SetWindowTextW(dialog, reinterpret_cast<const std::u16string*>(record->lCustData)->c_str());
  }
  return 0;
}

}  // namespace

bool CPellanPrinter::ChoosePrinter(const std::u16string* title) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.Flags = PD_PRINTSETUP | PD_HIDEPRINTTOFILE | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_NOSELECTION;
  // A runner gets the title as an argument, so the hook is needed only for the Windows dialog.
  if (title && !printDialogRunner) {
    dialog.Flags |= PD_ENABLESETUPHOOK;
    dialog.lpfnSetupHook = TitleHook;
    dialog.lCustData = reinterpret_cast<LPARAM>(title);
  }
  // Must come before the blocks are lent, or the dialog would open with settings older than the
  // printing variables.
  SyncDevMode();
  dialog.hDevMode = devMode_;
  dialog.hDevNames = devNames_;
  const bool ok = (printDialogRunner ? printDialogRunner(&dialog, title) : PrintDlgW(&dialog)) != 0;
  // The dialog may have replaced the blocks; they are ours either way.
  devMode_ = dialog.hDevMode;
  devNames_ = dialog.hDevNames;
  if (ok) {
    // Two switches for the load: without notify_ the setters leave the dialog's DEVMODE as it
    // came, and choosing_ keeps PublishDriver from switching the device before the port can be
    // passed along.
    notify_ = false;
    choosing_ = true;
    try {
      LoadFromDevMode();
      bool chosenDefault = false;
      if (const auto* header = devNames_ ? static_cast<const DEVNAMES*>(GlobalLock(devNames_)) : nullptr) {
        chosenDefault = (header->wDefault & DN_DEFAULTPRN) != 0;
        GlobalUnlock(devNames_);
      }
      // The default printer is recorded as an empty name with source 1, another printer by its
      // name with source 2. The real device is in hiddenPrinterName_ either way.
      printerName_ = chosenDefault ? u"" : hiddenPrinterName_;
      printerSource_ = chosenDefault ? 1 : 2;
      choosing_ = false;
      // The printer device prints on the choice from now on.
      if (system_ && Links().switchDevice) Links().switchDevice(driverName_, hiddenPrinterName_, &portName_);
    } catch (const RuntimeError&) {
      choosing_ = false;
      // notify_ must be true again before PropertyChanged, which otherwise returns at once. The
      // blocks are dropped, so the object holds no printer record after a failed choice.
      notify_ = true;
      FreeBlocks();
      PropertyChanged(0);
      throw;
    }
  }
  // One announcement stands for all the settings loaded above. It is also made when the dialog was
  // cancelled.
  notify_ = true;
  PropertyChanged(0);
  return ok;
}

int CPellanPrinter::BuildPrinterName(ISupports* designed) {
  // A cancelled dialog marks nothing as changed and answers 0. With a null designed the choice
  // still takes effect and the answer is 1.
  if (!ChoosePrinter(nullptr)) return 0;
  if (auto* properties = designed ? QueryAs<IProperties>(designed, kIidProperties) : nullptr) {
    // printerName, orientation, duplex, paperSize, paperSource, resolution,
    // copies, trueTypeFonts, color, hiddenPrinterName, driverName, portName,
    // pitch, pageLength: the member ids, in this order.
    static constexpr uint32_t kMemberIds[] = {680, 679, 677, 685, 684, 686, 687, 689, 688, 681, 682, 683, 690, 691};
    for (uint32_t id : kMemberIds) properties->SetMemberChanged(id, 1);
  }
  if (IBDispatch* members = designed ? GetMemberContainer(designed) : nullptr) members->NotifyChanged();
  return 1;
}

int CPellanPrinter::RunPrintDialog(PRINTDLGW* dialog) {
  if (!dialog) return 0;
  // From here until TakeBackBlocks the dialog may free or replace the blocks, so the object's own
  // handles must not be relied on. Both ways out below take them back.
  LendBlocks(dialog);
  int answer = 0;
  try {
    answer = printDialogRunner ? printDialogRunner(dialog, nullptr) : PrintDlgW(dialog);
  } catch (...) {
    // False returns the blocks without loading them, so the fields keep the values from before the
    // dialog.
    TakeBackBlocks(dialog, false);
    throw;
  }
  TakeBackBlocks(dialog, answer != 0);
  return answer;
}

void CPellanPrinter::LendBlocks(PRINTDLGW* dialog) {
  // The caller of this method must follow it with TakeBackBlocks on the same record, or the object
  // may be left with handles that the dialog has freed.
  SyncDevMode();
  dialog->hDevMode = devMode_;
  dialog->hDevNames = devNames_;
}

void CPellanPrinter::TakeBackBlocks(PRINTDLGW* dialog, bool chosen) {
  // The dialog may have replaced the blocks; they are ours either way.
  devMode_ = dialog->hDevMode;
  devNames_ = dialog->hDevNames;
  // Cleared so that the blocks have one owner again and the caller cannot free them through its
  // record.
  dialog->hDevMode = dialog->hDevNames = nullptr;
  if (chosen) {
    // Here notifications stay on, unlike in ChoosePrinter, so for the system printer a changed
    // name switches the device from within PublishDriver.
    LoadFromDevMode();
    printerName_ = hiddenPrinterName_;
    printerSource_ = 2;
  }
}

int CPellanPrinter::PreparePrintDialog(PRINTDLGW* dialog) {
  // The answer is 1 when the record carries a device context and 2 otherwise, which includes a
  // null record, an object without names and a context that could not be made.
  if (!dialog) return 2;
  SyncDevMode();
  dialog->hDevMode = devMode_;
  dialog->hDevNames = devNames_;
  dialog->hDC = nullptr;
  if (devNames_) {
    const std::u16string driver = DevNamesText(devNames_, 0), device = DevNamesText(devNames_, 1),
                         port = DevNamesText(devNames_, 2);
    const void* mode = devMode_ ? GlobalLock(devMode_) : nullptr;
    // The DEVMODE only has to stay locked during this call. The new context is left in the record
    // for the caller, while the blocks there still belong to this object.
    dialog->hDC = CreateDCW(driver.c_str(), device.c_str(), port.empty() ? nullptr : port.c_str(), mode);
    if (mode) GlobalUnlock(devMode_);
  }
  return dialog->hDC ? 1 : 2;
}

void CPellanPrinter::FillPaperList(int kind, HWND listBox) {
  // Names in slots of 64 characters (papers) or 24 (bins), and the numbers.
  const WORD namesAsked = kind == 16 ? DC_PAPERNAMES : DC_BINNAMES, numbersAsked = kind == 16 ? DC_PAPERS : DC_BINS;
  const size_t slot = kind == 16 ? 64 : 24;
  // Kind 16 lists papers and kind 12 paper bins; other kinds leave the list box untouched.
  if (kind != 16 && kind != 12) return;
  const DEVMODEW* mode = devMode_ ? static_cast<const DEVMODEW*>(GlobalLock(devMode_)) : nullptr;
  const char16_t* port = portName_.empty() ? nullptr : portName_.c_str();
  const int names = DeviceCapabilitiesW(hiddenPrinterName_.c_str(), port, namesAsked, nullptr, mode);
  const int numbers = DeviceCapabilitiesW(hiddenPrinterName_.c_str(), port, numbersAsked, nullptr, mode);
  // Names and numbers are counted by separate queries, so only as many pairs are used as both
  // provide. A failed query gives -1, which makes count negative and the list stay as it is.
  const int count = std::min(names, numbers);
  if (count > 0) {
    // Each buffer is sized by its own count, not the smaller one, because the second query writes
    // all of its entries.
    std::vector<char16_t> nameSlots(static_cast<size_t>(names) * slot + 1, u'\0');
    std::vector<WORD> numberSlots(static_cast<size_t>(numbers) + 1, 0);
    DeviceCapabilitiesW(hiddenPrinterName_.c_str(), port, namesAsked, nameSlots.data(), mode);
    DeviceCapabilitiesW(hiddenPrinterName_.c_str(), port, numbersAsked, reinterpret_cast<LPWSTR>(numberSlots.data()),
                        mode);
    for (int k = 0; k < count; ++k) {
      std::u16string name(nameSlots.data() + k * slot, slot);
      // A name that fills its whole slot has no terminator and is taken at full length; a shorter
      // one is cut at its first zero.
      name.resize(name.find(u'\0') == std::u16string::npos ? slot : name.find(u'\0'));
      // The number is attached at the index the list box returns and not at k, since a sorted list
      // box may insert the name elsewhere.
      const LRESULT at = SendMessageW(listBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
      if (at >= 0) SendMessageW(listBox, LB_SETITEMDATA, static_cast<WPARAM>(at), numberSlots[k]);
    }
  }
  if (mode) GlobalUnlock(devMode_);
}

void CPellanPrinter::GetPaperSizeTwips(int32_t* width, int32_t* height) const {
  const int paper = system_ ? ThePrinter().paperSize : paperSize_;
  PaperTwips size{paper, 8.5, 11, false};
  for (const PaperTwips& p : kPaperSizes)
    if (p.paper == paper) size = p;
  // 56.6929... is 1440 / 25.4, the twips in a millimetre. Paper 9, 210 by 297 mm, gives 11905.5 by
  // 16837.8 and so 11905 by 16837; the default 8.5 by 11 inches gives 12240 by 15840.
  const double scale = size.millimetres ? 56.69291338582678 : 1440;
  *width = static_cast<int32_t>(size.width * scale);
  *height = static_cast<int32_t>(size.height * scale);
}

HGLOBAL CPellanPrinter::MakeDevNames(const std::u16string& driver, const std::u16string& device,
                                     std::u16string port) {
  // Adds the colon of a device port: LPT1 becomes LPT1:. An empty port, one that already ends in a
  // colon and one with a slash or backslash, such as a path, stay as they are.
  if (!port.empty() && port.back() != u':' && port.find_first_of(u"\\/") == std::u16string::npos) port += u':';
  // The caller owns the block. It must start zeroed, because copy writes no terminators and the
  // rest of each slot supplies them.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kDevNamesBytes);
  if (!block) RaiseError(107);
  auto* header = static_cast<DEVNAMES*>(GlobalLock(block));
  header->wDriverOffset = kDriverAt;
  header->wDeviceOffset = kDeviceAt;
  header->wOutputOffset = kPortAt;
  header->wDefault = 0;
  auto* chars = reinterpret_cast<char16_t*>(header);
  auto copy = [&](WORD at, const std::u16string& text) {
    // Longer texts are cut to 259 characters so that they cannot run into the next slot or past
    // the end of the block.
    const size_t n = std::min(text.size(), kNameChars);
    std::memcpy(chars + at, text.data(), n * sizeof(char16_t));
  };
  copy(kDriverAt, driver);
  copy(kDeviceAt, device);
  copy(kPortAt, port);
  GlobalUnlock(block);
  return block;
}

void RegisterPrinterClass() {
  static bool registered = false;
  // Create calls this for each printer it makes, and the flag turns later calls into no-ops.
  if (registered) return;
  registered = true;
  AddMemberRecords(kPrinterRows, std::size(kPrinterRows));
  // These numbers must agree with the op column of kPrinterRows. Adding a property takes a row
  // there, its id in kPrinterMembers and an operation here.
  RegisterInterfaceOperation(kIidPrinter, 0, IntThunk<&CPellanPrinter::PrinterSource>);
  RegisterInterfaceOperation(kIidPrinter, 1, TextThunk<&CPellanPrinter::PrinterName>);
  RegisterInterfaceOperation(kIidPrinter, 2, IntThunk<&CPellanPrinter::Orientation>);
  RegisterInterfaceOperation(kIidPrinter, 3, IntThunk<&CPellanPrinter::Duplex>);
  RegisterInterfaceOperation(kIidPrinter, 4, IntThunk<&CPellanPrinter::PaperSource>);
  RegisterInterfaceOperation(kIidPrinter, 5, IntThunk<&CPellanPrinter::PaperSize>);
  RegisterInterfaceOperation(kIidPrinter, 6, IntThunk<&CPellanPrinter::Resolution>);
  RegisterInterfaceOperation(kIidPrinter, 7, IntThunk<&CPellanPrinter::Copies>);
  RegisterInterfaceOperation(kIidPrinter, 8, IntThunk<&CPellanPrinter::Color>);
  RegisterInterfaceOperation(kIidPrinter, 9, IntThunk<&CPellanPrinter::TrueTypeFonts>);
  // Operation 12 has no row in kPrinterRows, so the property table offers the language no property
  // for the hidden name.
  RegisterInterfaceOperation(kIidPrinter, 12, TextThunk<&CPellanPrinter::HiddenPrinterName>);
  RegisterInterfaceOperation(kIidPrinter, 13, TextThunk<&CPellanPrinter::DriverName>);
  RegisterInterfaceOperation(kIidPrinter, 14, TextThunk<&CPellanPrinter::PortName>);
  RegisterInterfaceOperation(kIidPrinter, 15, IntThunk<&CPellanPrinter::Pitch>);
  RegisterInterfaceOperation(kIidPrinter, 16, PageLengthThunk);
  SetClassMembers(kClassPrinter, kPrinterMembers, kPrinterMethods);
}

}  // namespace vorn
