// Language-driver table and code-page conversion (glibc iconv).
#include "vxe/langdriver.h"

#include <iconv.h>

#include <cctype>
#include <cstring>
#include <memory>

#include "vxe/handle_table.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

// name | description | code page | DBF language byte | single byte
const std::vector<LanguageDriverDesc> kDrivers = {
    {"TZWINUS0", "Windows ANSI (code page 1252)", 1252, 0x03, true},   // 1
    {"TZ437US0", "DOS US (code page 437)", 437, 0x01, true},           // 2
    {"TZ437UK0", "DOS UK (code page 437)", 437, 0x01, true},           // 3
    {"TZ850IN0", "DOS multilingual (code page 850)", 850, 0x02, true}, // 4
    {"ascii", "ANSI (code page 1252)", 1252, 0x57, true},               // 5
    {"TZ932JP0", "Japanese (code page 932)", 932, 0x13, false},        // 6
};

HandleTable<LanguageDriverDesc, HandleKind::kLanguageDriver>& OpenDrivers() {
  static HandleTable<LanguageDriverDesc, HandleKind::kLanguageDriver> table;
  return table;
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

std::string IconvName(uint16_t codePage) { return "CP" + std::to_string(codePage); }

// Converts `in` with iconv; false when a character cannot be converted.
bool Convert(const char* to, const char* from, const char* in, size_t inBytes, std::string& out) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  out.assign(inBytes * 4 + 16, '\0');
  char* src = const_cast<char*>(in);
  char* dst = out.data();
  size_t srcLeft = inBytes, dstLeft = out.size();
  const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
  iconv_close(cd);
  if (rc == static_cast<size_t>(-1) || rc > 0) return false;  // rc > 0: irreversible (substituted) conversions
  out.resize(out.size() - dstLeft);
  return true;
}

}  // namespace

const std::vector<LanguageDriverDesc>& LanguageDrivers() { return kDrivers; }

const LanguageDriverDesc* FindLanguageDriver(const std::string& name) {
  for (const LanguageDriverDesc& d : kDrivers) {
    if (EqualNoCase(d.name, name)) return &d;
  }
  return nullptr;
}

const LanguageDriverDesc& DriverOfLanguageByte(uint8_t languageByte, const std::string& defaultDriver) {
  for (const LanguageDriverDesc& d : kDrivers) {
    if (languageByte != 0 && d.dbfLanguageByte == languageByte) return d;
  }
  const LanguageDriverDesc* d = FindLanguageDriver(defaultDriver);
  return d ? *d : kDrivers[0];
}

int CompareNative(const LanguageDriverDesc&, const char* a, size_t aLength, const char* b, size_t bLength) {
  const int c = std::memcmp(a, b, aLength < bLength ? aLength : bLength);
  if (c != 0) return c;
  return aLength < bLength ? -1 : (aLength > bLength ? 1 : 0);
}

Result OpenLanguageDriver(const std::string& name, LanguageDriverHandle& handle, LanguageDriverDesc& desc) {
  handle = 0;
  const LanguageDriverDesc* d = FindLanguageDriver(name);
  if (!d) return Fail(kNoSuchObject, 0, {}, 0);
  handle = OpenDrivers().Add(std::make_unique<LanguageDriverDesc>(*d));
  if (handle == 0) return Fail(kOutOfMemory);
  desc = *d;
  return kOk;
}

Result CloseLanguageDriver(LanguageDriverHandle handle) {
  if (!OpenDrivers().Remove(handle)) return Fail(kInvalidHandle);
  return kOk;
}

Result NativeToWide(LanguageDriverHandle handle, const std::string& native, std::u16string& wide) {
  const LanguageDriverDesc* d = OpenDrivers().Find(handle);
  if (!d) return Fail(kInvalidHandle);
  std::string bytes;
  if (!Convert("UTF-16LE", IconvName(d->codePage).c_str(), native.data(), native.size(), bytes)) {
    return Fail(kNotRepresentable);
  }
  wide.resize(bytes.size() / 2);
  for (size_t i = 0; i < wide.size(); ++i) {
    wide[i] = static_cast<char16_t>(static_cast<uint8_t>(bytes[2 * i]) | (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
  }
  return kOk;
}

Result WideToNative(LanguageDriverHandle handle, const std::u16string& wide, std::string& native) {
  const LanguageDriverDesc* d = OpenDrivers().Find(handle);
  if (!d) return Fail(kInvalidHandle);
  std::string bytes(wide.size() * 2, '\0');
  for (size_t i = 0; i < wide.size(); ++i) {
    bytes[2 * i] = static_cast<char>(wide[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(wide[i] >> 8);
  }
  if (!Convert(IconvName(d->codePage).c_str(), "UTF-16LE", bytes.data(), bytes.size(), native)) {
    return Fail(kNotRepresentable);
  }
  return kOk;
}

}  // namespace vorn::vxe
