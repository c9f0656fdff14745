// The built-in printers as the spooler describes them: their records at
// levels 1, 2, 4 and 5 (texts after the records, in the caller's buffer),
// their drivers, their device modes (the defaults and what a caller's record
// changes) and their capabilities.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <map>
#include <string>
#include <string_view>

#include "host/os/errors.h"
#include "host/os/global_memory.h"
#include "host/os/print_settings.h"
#include "host/os/text.h"

namespace vorn {

namespace printing {

namespace {

//   number            name      width  height (tenths of a millimetre)
constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, u"Letter", 2159, 2794},  // 8.5 x 11 inches
    {DMPAPER_A4, u"A4", 2100, 2970},
};

struct Bin {
  short number;
  const char16_t* name;
};
// The single source the spooler answers DC_BINS and DC_BINNAMES are drawn from; SettingsOf gives
// DMBIN_AUTO as the source whatever the caller asked for.
constexpr Bin kBins[] = {{DMBIN_AUTO, u"Automatically Select"}};

// Upper bound for dmCopies in SettingsOf. DeviceCapabilitiesW answers DC_COPIES with its own
// literal 999, so a change here has to be made there too.
constexpr short kMaxCopies = 999;

// Writes a fixed field of 32 characters: zeros first, then at most 31 characters of the name, so a
// longer name is cut and the field still ends in a zero. `to` must have room for all 32.
void CopyName(char16_t* to, std::u16string_view name) {
  std::fill_n(to, 32, u'\0');
  std::copy_n(name.begin(), std::min<size_t>(name.size(), 31), to);
}

}  // namespace

const Paper* Papers(int* count) {
  *count = static_cast<int>(std::size(kPapers));
  return kPapers;
}

// Null means a number outside kPapers; GeometryOf and SettingsOf each fall back to Letter then.
const Paper* FindPaper(short number) {
  for (const Paper& p : kPapers)
    if (p.number == number) return &p;
  return nullptr;
}

// The table is a function static, so its addresses hold for the life of the program and the
// open-handle map can keep plain pointers into it. The PDF printer must stay first: EnumPrintersW
// answers a request for the default printer alone by cutting the count to 1.
const BuiltInPrinter* BuiltInPrinters(int* count) {
  // Each driver is named like its printer; its file names the driver module.
  //  name              driver record     driver file          port          comment
  static const BuiltInPrinter printers[] = {
      {kPdfPrinterName,  kPdfPrinterName, u"PDFDRV.DRV",       kPdfPortName,  u"Writes PDF documents"},
      {kTextPrinterName, kTextPrinterName, u"TTY.DRV",         kTextPortName, u"Writes text with printer codes"},
  };
  *count = static_cast<int>(std::size(printers));
  return printers;
}

// Takes the file name up to its first dot: "PDFDRV.DRV" gives "PDFDRV". Without a dot, find
// answers npos and substr keeps the whole name.
std::u16string DriverModule(const BuiltInPrinter& printer) {
  std::u16string_view file = printer.driverFile;
  return std::u16string(file.substr(0, file.find(u'.')));
}

// The comparison ignores case, so "pdf" finds "PDF". The result points into the static table and
// is not the caller's to free.
const BuiltInPrinter* FindBuiltInPrinter(std::u16string_view name) {
  int count = 0;
  const BuiltInPrinter* printers = BuiltInPrinters(&count);
  for (int k = 0; k < count; ++k)
    if (EqualNoCase(name, printers[k].name)) return &printers[k];
  return nullptr;
}

// Builds a full record of defaults and then takes over a caller's field only if its dmFields bit
// is set and its value is acceptable. A refused value leaves the default in place rather than
// failing, so the result is usable whatever `in` holds. Other fields, such as resolution and paper
// source, keep the printer's values even when the caller flags them.
DEVMODEW SettingsOf(const DEVMODEW* in, const char16_t* device) {
  DEVMODEW mode{};
  CopyName(mode.dmDeviceName, device ? device : kPdfPrinterName);
  mode.dmSpecVersion = DM_SPECVERSION;
  mode.dmDriverVersion = 0x100;
  mode.dmSize = kPrinterDevModeSize;
  // This set describes what the printer offers and is not narrowed to what the caller set;
  // DC_FIELDS answers exactly this value. dmDuplex and dmTTOption are filled below without being
  // announced here.
  mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_SCALE | DM_COPIES | DM_DEFAULTSOURCE | DM_PRINTQUALITY |
                  DM_COLOR | DM_YRESOLUTION | DM_COLLATE | DM_FORMNAME;
  mode.dmOrientation = DMORIENT_PORTRAIT;
  mode.dmPaperSize = DMPAPER_LETTER;
  mode.dmScale = 100;
  mode.dmCopies = 1;
  mode.dmDefaultSource = DMBIN_AUTO;
  mode.dmPrintQuality = kDotsPerInch;
  mode.dmColor = DMCOLOR_COLOR;
  mode.dmDuplex = 1;
  mode.dmYResolution = kDotsPerInch;
  mode.dmTTOption = 2;  // fonts downloaded: text stays text
  CopyName(mode.dmFormName, u"Letter");
  // A record shorter than its printer fields sets none of them.
  if (!in || in->dmSize < offsetof(DEVMODEW, dmFormName)) return mode;
  const DWORD f = in->dmFields;
  // Only the two known orientations pass; another number leaves portrait.
  if ((f & DM_ORIENTATION) && (in->dmOrientation == DMORIENT_PORTRAIT || in->dmOrientation == DMORIENT_LANDSCAPE))
    mode.dmOrientation = in->dmOrientation;
  short paper = 0;
  // A paper number outranks a form name: with both bits set, the name is not looked at, even if
  // the number turns out to be unknown.
  if (f & DM_PAPERSIZE) {
    paper = in->dmPaperSize;
  } else if ((f & DM_FORMNAME) && in->dmSize >= offsetof(DEVMODEW, dmLogPixels)) {
    // The search stops after 32 characters because a caller's name may fill the field without an
    // ending zero.
    const std::u16string_view form(in->dmFormName, std::find(in->dmFormName, in->dmFormName + 32, u'\0') - in->dmFormName);
    for (const Paper& p : kPapers)
      if (EqualNoCase(form, p.name)) paper = p.number;
  }
  // Number and form name are set together from one table entry, so they cannot disagree in the
  // result. An unknown form name leaves `paper` at 0 and quietly keeps Letter; an unknown number
  // also keeps Letter but reaches the message below.
  if (const Paper* p = paper ? FindPaper(paper) : nullptr) {
    mode.dmPaperSize = p->number;
    CopyName(mode.dmFormName, p->name);
  } else if (f & DM_PAPERSIZE) {
    std::fprintf(stderr, "printer PDF: paper size %d is not known; printing on Letter\n", paper);
  }
  // Out-of-range counts are pulled in, not refused: 0 or -3 becomes 1, and 5000 becomes 999.
  if (f & DM_COPIES) mode.dmCopies = std::clamp<short>(in->dmCopies, 1, kMaxCopies);
  if (f & DM_COLLATE) mode.dmCollate = in->dmCollate ? 1 : 0;
  if ((f & DM_COLOR) && (in->dmColor == DMCOLOR_MONOCHROME || in->dmColor == DMCOLOR_COLOR)) mode.dmColor = in->dmColor;
  if ((f & DM_SCALE) && in->dmScale > 0) mode.dmScale = in->dmScale;
  return mode;
}

// Works out the page in device dots, points and tenths of a millimetre. One inch is 254 tenths, so
// Letter at 300 dots per inch is 2159 * 300 / 254 = 2550 by 3300 dots, and 612 by 792 points. A4
// comes to 2480.3 by 3507.9 dots and is rounded to 2480 by 3508.
PageGeometry GeometryOf(const DEVMODEW& settings) {
  const Paper* p = FindPaper(settings.dmPaperSize);
  // Settings that did not pass through SettingsOf may hold an unknown paper; the first entry,
  // Letter, stands in.
  if (!p) p = &kPapers[0];
  PageGeometry g;
  g.width = static_cast<int>(std::lround(p->width * double(kDotsPerInch) / 254));
  g.height = static_cast<int>(std::lround(p->height * double(kDotsPerInch) / 254));
  g.widthPoints = p->width * 72.0 / 254;
  g.heightPoints = p->height * 72.0 / 254;
  g.widthTenthsMm = p->width;
  g.heightTenthsMm = p->height;
  // The table holds portrait sizes, so landscape swaps width and height in each of the three
  // units; leaving one out would make the units describe different pages.
  if (settings.dmOrientation == DMORIENT_LANDSCAPE) {
    std::swap(g.width, g.height);
    std::swap(g.widthPoints, g.heightPoints);
    std::swap(g.widthTenthsMm, g.heightTenthsMm);
  }
  return g;
}

HGLOBAL NewDevModeBlock(const DEVMODEW& settings) { return StoreDevMode(nullptr, settings); }

// Writes the settings into the caller's block if it is large enough, otherwise frees that block
// and allocates a new one. Callers must go on with the returned handle, since the one passed in
// may be gone. Null comes back when the allocation fails. In a larger block the bytes after the
// record stay as they were.
HGLOBAL StoreDevMode(HGLOBAL block, const DEVMODEW& settings) {
  if (block && GlobalSize(block) < kPrinterDevModeSize) {
    GlobalFree(block);
    block = nullptr;
  }
  if (!block) block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kPrinterDevModeSize);
  if (void* p = block ? GlobalLock(block) : nullptr) {
    std::memcpy(p, &settings, kPrinterDevModeSize);
    GlobalUnlock(block);
  }
  return block;
}

// Reads a device mode out of global memory and passes it through SettingsOf, so the result has the
// same checked values as any other settings. A null, empty or unlockable block gives the defaults.
DEVMODEW SettingsOfBlock(HGLOBAL block) {
  DEVMODEW given{};
  const size_t size = block ? GlobalSize(block) : 0;
  const void* p = size ? GlobalLock(block) : nullptr;
  if (!p) return SettingsOf(nullptr);
  // Copies no more than the block holds and no more than a printer's record; the rest of `given`
  // stays zero.
  std::memcpy(&given, p, std::min<size_t>(size, kPrinterDevModeSize));
  GlobalUnlock(block);
  // The record's own size claim is cut to the real block size. A 64-byte block claiming 220 counts
  // as 64, which SettingsOf finds too short for printer fields and answers with defaults.
  given.dmSize = static_cast<WORD>(std::min<size_t>(given.dmSize, size));
  return SettingsOf(&given);
}

// Builds the DEVNAMES block for a printer, or for the PDF printer when given null. The block
// belongs to the caller; null means the allocation failed.
HGLOBAL NewDevNamesBlock(const BuiltInPrinter* printer) {
  // The header, then driver, device and port, each with its terminator.
  if (!printer) printer = FindBuiltInPrinter(kPdfPrinterName);
  const std::u16string driver = DriverModule(*printer), device = printer->name, port = printer->port;
  // Offsets in DEVNAMES count characters, not bytes, so the header of four WORDs is 4 characters
  // long.
  const size_t header = sizeof(DEVNAMES) / 2;
  // The 3 is one terminator for each text. For the PDF printer this is 4 + 6 + 3 + 5 + 3 = 21
  // characters, 42 bytes, with driver, device and port at offsets 4, 11 and 15.
  const size_t chars = header + driver.size() + device.size() + port.size() + 3;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, chars * 2);
  auto* names = block ? static_cast<DEVNAMES*>(GlobalLock(block)) : nullptr;
  if (!names) return block;
  char16_t* text = reinterpret_cast<char16_t*>(names);
  names->wDriverOffset = static_cast<WORD>(header);
  names->wDeviceOffset = static_cast<WORD>(names->wDriverOffset + driver.size() + 1);
  names->wOutputOffset = static_cast<WORD>(names->wDeviceOffset + device.size() + 1);
  names->wDefault = printer->name == std::u16string_view(kPdfPrinterName) ? DN_DEFAULTPRN : 0;
  // string::copy writes no ending zero; the terminators are the gaps left by GMEM_ZEROINIT.
  driver.copy(text + names->wDriverOffset, driver.size());
  device.copy(text + names->wDeviceOffset, device.size());
  port.copy(text + names->wOutputOffset, port.size());
  GlobalUnlock(block);
  return block;
}

}  // namespace printing

namespace {

using printing::SettingsOf;

using printing::BuiltInPrinter;

// Lets callers pass a null name on: it finds no printer, just as an unknown name does.
const BuiltInPrinter* PrinterNamed(LPCWSTR name) { return name ? printing::FindBuiltInPrinter(name) : nullptr; }

// Texts (and a device mode) laid out after the records; without a place
// (while the size is measured) only counted.
struct TextArea {
  // The start of the text space, or null while measuring. `used` is a byte offset from here and
  // advances in the same way in both cases, which is what makes the measured size match the
  // written one.
  BYTE* place = nullptr;
  size_t used = 0;
  // Answers where the text was put, or null while measuring. The space counted includes the
  // terminator: "PDF" takes (3 + 1) * 2 = 8 bytes.
  LPWSTR Put(std::u16string_view text) {
    LPWSTR at = place ? reinterpret_cast<LPWSTR>(place + used) : nullptr;
    if (at) {
      text.copy(at, text.size());
      at[text.size()] = 0;
    }
    used += (text.size() + 1) * 2;
    return at;
  }
  DEVMODEW* PutDevMode(const DEVMODEW& mode) {
    // Rounds the offset up to a multiple of 8 for the structure, for example 10 to 16. The
    // rounding is of the offset and not of the address, so the measuring pass gets the same
    // figure.
    used = (used + 7) & ~size_t{7};
    DEVMODEW* at = place ? reinterpret_cast<DEVMODEW*>(place + used) : nullptr;
    if (at) std::memcpy(at, &mode, kPrinterDevModeSize);
    used += kPrinterDevModeSize;
    return at;
  }
};

// Zero stands for a level that is not served; the callers turn it into ERROR_INVALID_LEVEL. A
// level added here needs its case in PrinterRecord as well.
size_t RecordSize(DWORD level) {
  switch (level) {
    case 1: return sizeof(PRINTER_INFO_1W);
    case 2: return sizeof(PRINTER_INFO_2W);
    case 4: return sizeof(PRINTER_INFO_4W);
    case 5: return sizeof(PRINTER_INFO_5W);
  }
  return 0;
}

// Fills a printer's record of `level` (when `record` is given) and its texts.
void PrinterRecord(const BuiltInPrinter& p, DWORD level, BYTE* record, TextArea& area) {
  // Compares the characters, not the pointers; the PDF printer is the default one.
  const bool isDefault = p.name == std::u16string_view(kPdfPrinterName);
  const DWORD attributes = (isDefault ? PRINTER_ATTRIBUTE_DEFAULT : 0) | PRINTER_ATTRIBUTE_LOCAL;
  switch (level) {
    case 1: {
      // The record is built in a local and copied in one go, so the caller's byte buffer need not
      // be aligned for it. While measuring, `record` is null and only the Put calls count. The
      // other levels work the same way.
      PRINTER_INFO_1W r{};
      r.Flags = PRINTER_ENUM_ICON8;
      // For the PDF printer the description reads "PDF,PDF,FILE:".
      r.pDescription = area.Put(std::u16string(p.name) + u"," + p.driver + u"," + p.port);
      r.pName = area.Put(p.name);
      r.pComment = area.Put(p.comment);
      if (record) std::memcpy(record, &r, sizeof r);
      return;
    }
    case 2: {
      PRINTER_INFO_2W r{};
      // The device mode goes first in the printer's share of the area. These are the plain
      // defaults under this printer's name; settings given to DocumentPropertiesW are not kept and
      // do not show up here.
      r.pDevMode = area.PutDevMode(SettingsOf(nullptr, p.name));
      r.pPrinterName = area.Put(p.name);
      // Fields without a value point to an empty text rather than being null; pServerName, which
      // is not set, stays null.
      r.pShareName = area.Put(u"");
      r.pPortName = area.Put(p.port);
      r.pDriverName = area.Put(p.driver);
      r.pComment = area.Put(p.comment);
      r.pLocation = area.Put(u"");
      r.pSepFile = area.Put(u"");
      r.pPrintProcessor = area.Put(kPdfDriverName);
      r.pDatatype = area.Put(u"RAW");
      r.pParameters = area.Put(u"");
      r.Attributes = attributes;
      r.Priority = r.DefaultPriority = 1;
      if (record) std::memcpy(record, &r, sizeof r);
      return;
    }
    case 4: {
      PRINTER_INFO_4W r{};
      r.pPrinterName = area.Put(p.name);
      r.Attributes = attributes;
      if (record) std::memcpy(record, &r, sizeof r);
      return;
    }
    case 5: {
      PRINTER_INFO_5W r{};
      r.pPrinterName = area.Put(p.name);
      r.pPortName = area.Put(p.port);
      r.Attributes = attributes;
      r.DeviceNotSelectedTimeout = 15000;
      r.TransmissionRetryTimeout = 45000;
      if (record) std::memcpy(record, &r, sizeof r);
      return;
    }
  }
}

// Serves levels 1 and 2. The level 1 record is just the name pointer, so that case returns before
// the further texts are counted.
void DriverRecord(const BuiltInPrinter& p, DWORD level, BYTE* record, TextArea& area) {
  DRIVER_INFO_2W r{};
  r.cVersion = 3;
  r.pName = area.Put(p.driver);
  if (level == 1) {
    // Copies the pointer itself, not the text; the callers pass sizeof(LPWSTR) as the record size
    // for this level.
    if (record) std::memcpy(record, &r.pName, sizeof r.pName);
    return;
  }
  r.pEnvironment = area.Put(u"Linux");
  r.pDriverPath = area.Put(p.driverFile);
  r.pDataFile = area.Put(p.driverFile);
  r.pConfigFile = area.Put(p.driverFile);
  if (record) std::memcpy(record, &r, sizeof r);
}

// Answers the records of `printers` (count of them), each `recordSize`
// bytes, written by `fill`: the size is measured first, and a buffer too
// small is left as it was. The texts of all records follow the records.
template <typename Fill>
BOOL AnswerRecords(const BuiltInPrinter* printers, DWORD count, size_t recordSize, BYTE* buffer, DWORD size,
                   DWORD* needed, DWORD* returned, Fill fill) {
  // Cleared before anything can fail, so a refused call reports no records.
  if (returned) *returned = 0;
  TextArea measure;
  // The measuring pass: `fill` gets no record and an area without a place. It must put the same
  // texts in both passes, or the second would write past the size checked in between.
  for (DWORD k = 0; k < count; ++k) fill(printers[k], nullptr, measure);
  // With 8-byte pointers, level 5 for both printers is 2 * 32 bytes of records plus 20 and 22
  // bytes of texts, 106 in total. With no printers the total is 0 and the call succeeds even
  // without a buffer.
  const size_t total = count ? recordSize * count + measure.used : 0;
  // Set on success as well as on failure, so a first call with size 0 tells the caller how much to
  // allocate.
  if (needed) *needed = static_cast<DWORD>(total);
  if (total > size || (total && !buffer)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return kFalse;
  }
  // Texts start right behind the last record; the records hold pointers into this buffer and are
  // valid only as long as it stays in place.
  TextArea area{buffer + recordSize * count};
  for (DWORD k = 0; k < count; ++k) fill(printers[k], buffer + recordSize * k, area);
  if (returned) *returned = count;
  return kTrue;
}

// Guards both the map of open printers and the counter below.
std::mutex g_printersLock;
std::map<uintptr_t, const BuiltInPrinter*> g_openPrinters;
// Handles are numbers counted up from here, not addresses. A closed number is not handed out
// again, so a stale handle fails the lookup instead of reaching a printer opened later.
uintptr_t g_nextPrinter = 0x7000;

// The printer an open handle was opened on, or null.
const BuiltInPrinter* OpenPrinterOf(HANDLE printer) {
  std::lock_guard<std::mutex> guard(g_printersLock);
  auto found = g_openPrinters.find(reinterpret_cast<uintptr_t>(printer));
  return found == g_openPrinters.end() ? nullptr : found->second;
}

}  // namespace

BOOL EnumPrintersW(DWORD flags, LPWSTR name, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) {
  const size_t recordSize = RecordSize(level);
  if (!recordSize) {
    SetLastError(ERROR_INVALID_LEVEL);
    return kFalse;
  }
  // The local printers; a named server other than this machine has none;
  // the default printer alone when only it is asked for.
  bool listed = flags & (PRINTER_ENUM_DEFAULT | PRINTER_ENUM_LOCAL | PRINTER_ENUM_CONNECTIONS | PRINTER_ENUM_NAME);
  // A server name matters only when PRINTER_ENUM_LOCAL is absent; with that flag the local
  // printers are listed whatever the name says.
  if ((flags & PRINTER_ENUM_NAME) && name && *name && !(flags & PRINTER_ENUM_LOCAL)) {
    char16_t computer[64];
    DWORD length = 64;
    // The name must carry the two leading backslashes to match. If the computer name cannot be
    // had, `self` is empty and, since `name` is not, nothing is listed.
    const std::u16string self = GetComputerNameW(computer, &length) ? u"\\\\" + std::u16string(computer) : u"";
    listed = EqualNoCase(name, self);
  }
  int count = 0;
  const BuiltInPrinter* printers = printing::BuiltInPrinters(&count);
  // An exact comparison: combined with PRINTER_ENUM_LOCAL, the default flag does not shorten the
  // list.
  if (flags == PRINTER_ENUM_DEFAULT) count = 1;
  // Flags that select nothing, such as PRINTER_ENUM_SHARED alone, still answer TRUE, with zero
  // records and zero bytes needed.
  return AnswerRecords(printers, listed ? count : 0, recordSize, buffer, size, needed, returned,
                       [level](const BuiltInPrinter& p, BYTE* record, TextArea& area) {
                         PrinterRecord(p, level, record, area);
                       });
}

// The server and environment arguments are not looked at: the driver of each built-in printer is
// listed, one record per printer.
BOOL EnumPrinterDriversW(LPWSTR, LPWSTR, DWORD level, BYTE* buffer, DWORD size, DWORD* needed, DWORD* returned) {
  if (level != 1 && level != 2) {
    SetLastError(ERROR_INVALID_LEVEL);
    return kFalse;
  }
  int count = 0;
  const BuiltInPrinter* printers = printing::BuiltInPrinters(&count);
  return AnswerRecords(printers, count, level == 1 ? sizeof(LPWSTR) : sizeof(DRIVER_INFO_2W), buffer, size, needed,
                       returned, [level](const BuiltInPrinter& p, BYTE* record, TextArea& area) {
                         DriverRecord(p, level, record, area);
                       });
}

// Opens either built-in printer by name and adds an entry to the map that stays until
// ClosePrinter. The printer defaults are not read. On an unknown or null name the handle is set to
// null.
BOOL OpenPrinterW(LPCWSTR name, HANDLE* printer, const PRINTER_DEFAULTSW*) {
  if (!printer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return kFalse;
  }
  const BuiltInPrinter* named = PrinterNamed(name);
  if (!named) {
    *printer = nullptr;
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return kFalse;
  }
  std::lock_guard<std::mutex> guard(g_printersLock);
  const uintptr_t id = g_nextPrinter++;
  g_openPrinters[id] = named;
  *printer = reinterpret_cast<HANDLE>(id);
  return kTrue;
}

// The handle is checked before the level, so a bad handle is reported even when the level is wrong
// too.
BOOL GetPrinterW(HANDLE printer, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) {
  const BuiltInPrinter* open = OpenPrinterOf(printer);
  if (!open) {
    SetLastError(ERROR_INVALID_HANDLE);
    return kFalse;
  }
  const size_t recordSize = RecordSize(level);
  if (!recordSize) {
    SetLastError(ERROR_INVALID_LEVEL);
    return kFalse;
  }
  // The table entry serves as an array of one; there is no count for the caller, hence the null
  // `returned`.
  return AnswerRecords(open, 1, recordSize, buffer, size, needed, nullptr,
                       [level](const BuiltInPrinter& p, BYTE* record, TextArea& area) {
                         PrinterRecord(p, level, record, area);
                       });
}

BOOL GetPrinterDriverW(HANDLE printer, LPWSTR, DWORD level, BYTE* buffer, DWORD size, DWORD* needed) {
  const BuiltInPrinter* open = OpenPrinterOf(printer);
  if (!open) {
    SetLastError(ERROR_INVALID_HANDLE);
    return kFalse;
  }
  if (level != 1 && level != 2) {
    SetLastError(ERROR_INVALID_LEVEL);
    return kFalse;
  }
  return AnswerRecords(open, 1, level == 1 ? sizeof(LPWSTR) : sizeof(DRIVER_INFO_2W), buffer, size, needed, nullptr,
                       [level](const BuiltInPrinter& p, BYTE* record, TextArea& area) {
                         DriverRecord(p, level, record, area);
                       });
}

BOOL ClosePrinter(HANDLE printer) {
  std::lock_guard<std::mutex> guard(g_printersLock);
  // erase answers how many entries it removed, so closing a handle twice fails the second time.
  if (!g_openPrinters.erase(reinterpret_cast<uintptr_t>(printer))) {
    SetLastError(ERROR_INVALID_HANDLE);
    return kFalse;
  }
  return kTrue;
}

// A device name decides the printer when given; the handle is used only without one. The settings
// pass through up to three stages: merge the input, let the user change them, write them out.
LONG DocumentPropertiesW(HWND hwnd, HANDLE printer, LPCWSTR device, DEVMODEW* out, const DEVMODEW* in, DWORD mode) {
  const BuiltInPrinter* named = device ? PrinterNamed(device) : OpenPrinterOf(printer);
  if (!named) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return -1;
  }
  // Answered before the buffers are looked at, so a caller can ask for the size with both null.
  if (mode == 0) return kPrinterDevModeSize;
  if ((mode & DM_OUT_BUFFER) && !out) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  // Without DM_IN_BUFFER the caller's record is ignored even if it is passed; with it, a null
  // record gives the defaults.
  DEVMODEW settings = SettingsOf((mode & DM_IN_BUFFER) ? in : nullptr, named->name);
  if (mode & DM_IN_PROMPT) {
    // The printer's own settings dialog is the print-setup dialog.
    PRINTDLGW setup{};
    setup.lStructSize = sizeof setup;
    setup.hwndOwner = hwnd;
    setup.Flags = PD_PRINTSETUP;
    setup.hDevMode = printing::NewDevModeBlock(settings);
    const BOOL confirmed = PrintDlgW(&setup);
    if (confirmed) {
      // Read from the dialog's record and not from the handle put in, since the dialog may have
      // exchanged the block for a new one.
      const DEVMODEW chosen = printing::SettingsOfBlock(setup.hDevMode);
      // SettingsOfBlock passes no device name, so the choice is merged again to carry the name of
      // this printer.
      settings = SettingsOf(&chosen, named->name);
    }
    // The blocks are freed before the cancel answer below, so both outcomes release them. A
    // cancelled dialog leaves the output buffer untouched.
    GlobalFree(setup.hDevMode);
    if (setup.hDevNames) GlobalFree(setup.hDevNames);
    if (!confirmed) return IDCANCEL;
  }
  if (mode & DM_OUT_BUFFER) std::memcpy(out, &settings, kPrinterDevModeSize);
  return IDOK;
}

// Answers one capability: a plain number, or a list whose entries go to `output` and whose length
// is returned. The printer must be known by name, but only the resolution answer differs between
// the two.
int DeviceCapabilitiesW(LPCWSTR device, LPCWSTR, WORD capability, LPWSTR output, const DEVMODEW* mode) {
  if (!PrinterNamed(device)) {
    SetLastError(ERROR_INVALID_PRINTER_NAME);
    return -1;
  }
  int count = 0;
  const printing::Paper* papers = printing::Papers(&count);
  // Each kind of list: how many entries, and how one is written.
  auto list = [&](int n, auto write) {
    // With a null output only the count is answered, which lets a caller size its buffer first. No
    // buffer length is passed, so the caller must supply room for each counted entry.
    if (output)
      for (int k = 0; k < n; ++k) write(k);
    return n;
  };
  // Writes a name into the k-th slot of `width` characters, zero-filled and cut to width - 1 so
  // that it stays terminated. With 64-character slots, the paper name at k = 1 starts at character
  // 64.
  auto slot = [&](int k, int width, std::u16string_view name) {
    char16_t* at = output + static_cast<size_t>(k) * width;
    std::fill_n(at, width, u'\0');
    std::copy_n(name.begin(), std::min<size_t>(name.size(), width - 1), at);
  };
  switch (capability) {
    // The record passed in does not change this answer, because SettingsOf announces the same
    // fields for any input.
    case DC_FIELDS: return static_cast<int>(SettingsOf(mode).dmFields);
    case DC_SIZE: return kPrinterDevModeSize;
    case DC_EXTRA: return 0;
    case DC_VERSION: return DM_SPECVERSION;
    case DC_DRIVER: return 0x100;
    case DC_DUPLEX: return 0;
    case DC_ORIENTATION: return 90;  // landscape turns portrait a quarter counter-clockwise
    case DC_COPIES: return 999;
    case DC_COLLATE: return 1;
    case DC_PAPERS:
      return list(count, [&](int k) { reinterpret_cast<WORD*>(output)[k] = static_cast<WORD>(papers[k].number); });
    case DC_PAPERNAMES: return list(count, [&](int k) { slot(k, 64, papers[k].name); });
    case DC_PAPERSIZE:
      return list(count, [&](int k) { reinterpret_cast<POINT*>(output)[k] = {papers[k].width, papers[k].height}; });
    case DC_BINS:
      return list(static_cast<int>(std::size(printing::kBins)),
                  [&](int k) { reinterpret_cast<WORD*>(output)[k] = static_cast<WORD>(printing::kBins[k].number); });
    case DC_BINNAMES:
      return list(static_cast<int>(std::size(printing::kBins)), [&](int k) { slot(k, 24, printing::kBins[k].name); });
    // One entry is a pair of LONGs, horizontal then vertical, so the answer is 1 although two
    // numbers are written.
    case DC_ENUMRESOLUTIONS:
      return list(1, [&](int) {
        const bool text = EqualNoCase(device, kTextPrinterName);
        reinterpret_cast<LONG*>(output)[0] = text ? printing::kTextCellsPerInchX : printing::kDotsPerInch;
        reinterpret_cast<LONG*>(output)[1] = text ? printing::kTextCellsPerInchY : printing::kDotsPerInch;
      });
    case DC_MINEXTENT:
    case DC_MAXEXTENT: {
      // The smallest and largest paper, in tenths of a millimetre.
      const bool smallest = capability == DC_MINEXTENT;
      LONG w = papers[0].width, h = papers[0].height;
      // Width and height are compared separately, so the result need not be a real paper: the
      // smallest is 2100 (A4) by 2794 (Letter), the largest 2159 (Letter) by 2970 (A4).
      for (int k = 1; k < count; ++k) {
        w = smallest ? std::min<LONG>(w, papers[k].width) : std::max<LONG>(w, papers[k].width);
        h = smallest ? std::min<LONG>(h, papers[k].height) : std::max<LONG>(h, papers[k].height);
      }
      // Packs the height into the high 16 bits and the width into the low 16.
      return static_cast<int>((static_cast<DWORD>(h) << 16) | static_cast<WORD>(w));
    }
  }
  // Reached only by capabilities without a case above, since each case returns.
  SetLastError(ERROR_NOT_SUPPORTED);
  return -1;
}

}  // namespace vorn
