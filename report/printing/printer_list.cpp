/*
 * Finds printers with their drivers and ports, and resolves a text to a driver and printer pair.
 * The facts come from the spooler's lists, read through CPrintRegistry, from the "devices" and
 * "windows" sections of the profile, and from the registry's default printer. Lookups by name or
 * port read them afresh, while IsPrinterPortName and PrinterNames answer from two module-wide
 * caches that are filled on first use and change only when their Rebuild function runs again.
 */
#include "report/printing/printer_list.h"

#include <algorithm>
#include <cstring>

#include "host/os/characters.h"
#include "host/os/global_memory.h"
#include "host/os/printing.h"
#include "host/os/profile.h"
#include "host/os/registry.h"
#include "host/os/text.h"

namespace vorn {

namespace {

constexpr DWORD kEnumLocalShared = PRINTER_ENUM_LOCAL | PRINTER_ENUM_SHARED;  // 0x22
constexpr size_t kKeyListSize = 1024;  // the keys of "devices" read as one list

std::u16string Upper(std::u16string_view text) {
  std::u16string out(text);
  if (!out.empty()) CharUpperBuffW(out.data(), static_cast<DWORD>(out.size()));
  return out;
}

std::u16string Cut(std::u16string_view text, size_t size) { return std::u16string(text.substr(0, size)); }

std::u16string ProfileValue(const char16_t* section, std::u16string_view key) {
  std::u16string k(key);
  // A missing key gives an empty text; a value longer than 1023 characters is cut to fit the
  // buffer.
  std::u16string buffer(1024, u'\0');
  const DWORD n = GetProfileStringW(section, k.c_str(), u"", buffer.data(), static_cast<DWORD>(buffer.size()));
  buffer.resize(n);
  return buffer;
}

// The keys of the section "devices": the installed printers' names.
std::vector<std::u16string> DeviceKeys() {
  std::vector<char16_t> buffer(kKeyListSize, u'\0');
  // A null key asks for the names of the keys, each ended by a zero; an empty name closes the list
  // and stops the loop. A list longer than the buffer is cut.
  GetProfileStringW(u"devices", nullptr, u"", buffer.data(), static_cast<DWORD>(buffer.size()));
  std::vector<std::u16string> keys;
  for (const char16_t* p = buffer.data(); *p && p < buffer.data() + buffer.size(); p += WideLength(p) + 1)
    keys.emplace_back(p);
  return keys;
}

// The driver part of a "devices" entry (before its first comma) and the rest.
bool SplitEntry(std::u16string_view entry, std::u16string* driver, std::u16string* ports) {
  // For "winspool,LPT1:" the driver is "winspool" and the ports "LPT1:". Without a comma the
  // outputs stay as they were.
  const size_t comma = entry.find(u',');
  if (comma == std::u16string_view::npos) return false;
  if (driver) *driver = std::u16string(entry.substr(0, comma));
  if (ports) *ports = std::u16string(entry.substr(comma + 1));
  return true;
}

// Port names compare upper-cased; a wanted name without ":" ignores the
// colon that ends a candidate.
bool PortMatches(std::u16string_view wantedUpper, std::u16string_view candidate) {
  // So "LPT1" finds "lpt1:", but "LPT1:" does not find "LPT1". The wanted name must already be in
  // upper case.
  std::u16string c = Upper(candidate);
  if (wantedUpper.empty() || wantedUpper.back() != u':')
    if (!c.empty() && c.back() == u':') c.pop_back();
  return c == wantedUpper;
}

struct DriverEntry {
  std::u16string module, name;
};

std::vector<DriverEntry> InstalledDrivers() {
  // The registry object owns the records, so their texts are copied into strings before it goes
  // out of scope.
  CPrintRegistry registry;
  DWORD count = 0;
  const auto* records = static_cast<const DRIVER_INFO_2W*>(registry.EnumDrivers(&count));
  std::vector<DriverEntry> drivers;
  for (DWORD i = 0; i < count; ++i)
    if (records[i].pName)
      drivers.push_back({DriverModuleName(records[i].pDriverPath ? records[i].pDriverPath : u""), records[i].pName});
  return drivers;
}

// A cached name list and whether it was filled.
struct NameCache {
  std::vector<std::u16string> names;
  bool built = false;
};
NameCache g_ports, g_printers;

void AddOnce(std::vector<std::u16string>& list, std::u16string name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(std::move(name));
}

}  // namespace

// Pointers handed out by Allocate, and with them the enumerated records, die with the object.
CPrintRegistry::~CPrintRegistry() {
  for (HGLOBAL block : blocks_) {
    GlobalUnlock(block);
    GlobalFree(block);
  }
}

void* CPrintRegistry::Allocate(size_t bytes) {
  // A moveable block of zero bytes cannot be locked, so at least one byte is asked for.
  HGLOBAL block = GlobalAlloc(GHND, bytes ? bytes : 1);
  if (!block) return nullptr;
  blocks_.push_back(block);
  return GlobalLock(block);
}

const void* CPrintRegistry::EnumPrinters(DWORD level, DWORD* count) {
  *count = 0;
  DWORD needed = 0, returned = 0;
  // The first call, without a buffer, just learns the size; the second fills it. If the list grew
  // in between, the second call fails and the answer is null with a count of 0. The records' texts
  // lie in the same buffer.
  EnumPrintersW(kEnumLocalShared, nullptr, level, nullptr, 0, &needed, &returned);
  if (!needed) return nullptr;
  BYTE* buffer = static_cast<BYTE*>(Allocate(needed));
  if (!buffer || !EnumPrintersW(kEnumLocalShared, nullptr, level, buffer, needed, &needed, &returned)) return nullptr;
  *count = returned;
  return buffer;
}

const void* CPrintRegistry::EnumDrivers(DWORD* count) {
  *count = 0;
  DWORD needed = 0, returned = 0;
  EnumPrinterDriversW(nullptr, nullptr, 2, nullptr, 0, &needed, &returned);
  if (!needed) return nullptr;
  BYTE* buffer = static_cast<BYTE*>(Allocate(needed));
  if (!buffer || !EnumPrinterDriversW(nullptr, nullptr, 2, buffer, needed, &needed, &returned)) return nullptr;
  *count = returned;
  return buffer;
}

std::u16string DriverModuleName(std::u16string_view path) {
  // Both "C:\spool\pscript.drv" and "C:pscript.drv" give "pscript"; just the last extension goes.
  const size_t slash = path.find_last_of(u"\\/:");
  std::u16string_view file = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  const size_t dot = file.rfind(u'.');
  if (dot != std::u16string_view::npos) file = file.substr(0, dot);
  return std::u16string(file);
}

bool GetDefaultPrinterName(std::u16string& name) {
  name.clear();
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"System\\CurrentControlSet\\Control\\Print\\Printers", 0, KEY_READ, &key) == 0) {
    char16_t value[130] = {};  // at most 260 bytes
    // One character is held back so that the zeroed array ends the text even when the registry
    // value has no closing zero.
    DWORD type = 0, size = sizeof value - sizeof(char16_t);
    if (RegQueryValueExW(key, u"Default", nullptr, &type, reinterpret_cast<BYTE*>(value), &size) == 0 &&
        type == REG_SZ)
      name = value;
    RegCloseKey(key);
  }
  if (name.empty()) {
    // The entry reads printer, driver, port: "Laser,winspool,LPT1:" gives "Laser". Without a comma
    // the whole text is the name.
    const std::u16string device = ProfileValue(u"windows", u"device");
    name = device.substr(0, device.find(u','));
  }
  return !name.empty();
}

// This host is a platform of the NT family: drivers and ports of a printer
// come from its "devices" entry.
bool GetPrinterDriverName(std::u16string_view printer, std::u16string& driver) {
  driver.clear();
  if (!SplitEntry(ProfileValue(u"devices", printer), &driver, nullptr)) return false;
  driver = Upper(driver);
  return !driver.empty();
}

bool GetPrinterPorts(std::u16string_view printer, std::vector<std::u16string>& ports) {
  ports.clear();
  std::u16string rest;
  // The whole rest of the entry becomes one port, so the list has at most one element.
  if (ports.empty() && SplitEntry(ProfileValue(u"devices", printer), nullptr, &rest) && !rest.empty())
    ports.push_back(rest);
  return !ports.empty();
}

bool ParsePrinterDriverText(std::u16string_view text, std::u16string& driver, size_t driverSize,
                            std::u16string& device, size_t deviceSize) {
  // Splits at the first blank or comma: "PSCRIPT,Laser 4" gives the driver "PSCRIPT" and the
  // device "Laser 4". Without a separator the text is all driver.
  const size_t end = std::min(text.find_first_of(u" ,"), text.size());
  driver = Cut(text.substr(0, end), driverSize);
  device = end < text.size() ? Cut(text.substr(end + 1), deviceSize) : std::u16string();
  return ResolveDriverDevice(driver, device, std::max(driverSize, deviceSize));
}

// Makes three tries in a fixed order, and the first match fills in the pair. A given device must
// match exactly in the first try and without regard to case in the third; the second overwrites
// it. When none matches, the inputs keep their values, cut to size.
bool ResolveDriverDevice(std::u16string& driver, std::u16string& device, size_t size) {
  driver = Cut(driver, size);
  device = Cut(device, size);
  // 1. an installed driver by its module name (and, given a device, its name)
  for (const DriverEntry& d : InstalledDrivers())
    if (EqualNoCase(d.module, driver) && (device.empty() || d.name == device)) {
      driver = Cut(d.module, size);
      device = Cut(d.name, size);
      return true;
    }
  // 2. a printer named like the driver
  std::u16string entryDriver;
  if (!driver.empty() && SplitEntry(ProfileValue(u"devices", driver), &entryDriver, nullptr)) {
    // The printer's name must move to device before driver is overwritten.
    device = Cut(driver, size);
    driver = Cut(entryDriver, size);
    return true;
  }
  // 3. a printer whose entry names the driver (and, given a device, named so)
  for (const std::u16string& key : DeviceKeys())
    if (SplitEntry(ProfileValue(u"devices", key), &entryDriver, nullptr) && EqualNoCase(entryDriver, driver) &&
        (device.empty() || EqualNoCase(key, device))) {
      device = Cut(key, size);
      return true;
    }
  return false;
}

bool FindPrinterByPort(std::u16string_view port, std::u16string& driver, std::u16string& printer) {
  const std::u16string wanted = Upper(port);
  std::vector<std::u16string> ports;
  for (const DriverEntry& d : InstalledDrivers()) {
    // The driver's name is looked up as a key of "devices", so this pass finds printers named like
    // their driver; the second pass goes through the keys themselves.
    GetPrinterPorts(d.name, ports);
    for (const std::u16string& p : ports)
      if (PortMatches(wanted, p)) {
        driver = d.module;
        printer = d.name;
        return true;
      }
  }
  for (const std::u16string& key : DeviceKeys()) {
    std::u16string entryDriver, rest;
    if (SplitEntry(ProfileValue(u"devices", key), &entryDriver, &rest) && PortMatches(wanted, rest)) {
      driver = entryDriver;
      printer = key;
      return true;
    }
  }
  return false;
}

bool GetDefaultPrinter(std::u16string& printer, std::u16string& driver, std::u16string& port) {
  port.clear();
  // On failure printer and driver may already be filled; port is set only when everything was
  // found.
  if (!GetDefaultPrinterName(printer) || !GetPrinterDriverName(printer, driver)) return false;
  std::vector<std::u16string> ports;
  if (!GetPrinterPorts(printer, ports)) return false;
  port = ports.front();
  return true;
}

bool IsPrinterPortName(std::u16string_view name) {
  if (!g_ports.built) RebuildPortCache();
  const std::u16string wanted = Upper(name);
  return std::any_of(g_ports.names.begin(), g_ports.names.end(),
                     [&](const std::u16string& entry) { return PortMatches(wanted, entry); });
}

void RebuildPortCache() {
  std::vector<std::u16string>& cache = g_ports.names;
  cache.clear();
  g_ports.built = true;
  std::vector<std::u16string> ports;
  for (const DriverEntry& d : InstalledDrivers()) {
    GetPrinterPorts(d.name, ports);
    for (const std::u16string& p : ports) AddOnce(cache, Upper(p));
  }
  // The keys of "devices" are read only when the installed drivers gave no port.
  if (!cache.empty()) return;
  for (const std::u16string& key : DeviceKeys()) {
    std::u16string rest;
    if (SplitEntry(ProfileValue(u"devices", key), nullptr, &rest)) AddOnce(cache, Upper(rest));
  }
}

void RebuildPrinterList() {
  std::vector<std::u16string>& cache = g_printers.names;
  cache.clear();
  g_printers.built = true;
  CPrintRegistry registry;
  DWORD count = 0;
  const auto* records = static_cast<const PRINTER_INFO_4W*>(registry.EnumPrinters(4, &count));
  for (DWORD i = 0; i < count; ++i)
    if (records[i].pPrinterName) cache.push_back(Upper(records[i].pPrinterName));
}

const std::vector<std::u16string>& PrinterNames() {
  if (!g_printers.built) RebuildPrinterList();
  // A reference into the cache: a later RebuildPrinterList changes the list under a caller who
  // still holds it.
  return g_printers.names;
}

}  // namespace vorn
