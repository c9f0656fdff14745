/*
 * Turns a list of resources into one little-endian byte string and parses such a string back. The
 * writer lays down a zeroed header and directory first, then appends names and payloads and
 * patches their offsets in as they become known. The reader checks sizes and offsets before it
 * copies, and a single bad entry rejects the whole library. The string-table pair sits on top: it
 * converts between a map of texts by id and entries of type "#6", which travel through the library
 * like other resources.
 */
#include "host/os/resource_library.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "host/os/text.h"

namespace vorn {
namespace {

constexpr size_t kHeader = 16, kEntry = 20;
constexpr uint32_t kNamed = 0x80000000u;

// Overwrites bytes that must already exist: it never grows `out`, so the writer sizes the header
// and directory beforehand. 0x0102 is stored as 02 01 00 00.
void Put32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
void Put16(std::string& out, size_t at, uint32_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
// Has no bounds check of its own; callers make sure that at + 4 lies within the bytes. The cast to
// unsigned char keeps a byte of 0x80 or more from sign-extending over the others.
uint32_t Get32(std::string_view in, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(in[at + static_cast<size_t>(i)]);
  return v;
}
uint32_t Get16(std::string_view in, size_t at) {
  return static_cast<unsigned char>(in[at]) | static_cast<uint32_t>(static_cast<unsigned char>(in[at + 1])) << 8;
}

// "#n" with n below 0x10000, as a number.
std::optional<uint32_t> NumberOf(const std::u16string& key) {
  if (key.size() < 2 || key[0] != u'#') return std::nullopt;
  uint32_t v = 0;
  for (size_t i = 1; i < key.size(); ++i) {
    if (key[i] < u'0' || key[i] > u'9') return std::nullopt;
    v = v * 10 + static_cast<uint32_t>(key[i] - u'0');
    // Tested after each digit, so v is at most 65535 before the next multiplication and cannot
    // wrap, however long the key is.
    if (v > 0xFFFF) return std::nullopt;
  }
  return v;
}

void Align(std::string& out) {
  while (out.size() % 4) out += '\0';
}

}  // namespace

std::string WriteResourceLibrary(const std::vector<ResourceEntry>& entries) {
  std::vector<const ResourceEntry*> sorted;
  for (const ResourceEntry& e : entries) sorted.push_back(&e);
  // Numbers by value first, then names.
  auto before = [](const std::u16string& a, const std::u16string& b) {
    const auto na = NumberOf(a), nb = NumberOf(b);
    if (na && nb) return *na < *nb;
    if (na || nb) return na.has_value();
    return a < b;
  };
  // Stable, so entries with the same type and name, such as two languages of one resource, keep
  // the order they were given in.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const ResourceEntry* a, const ResourceEntry* b) {
    return a->type != b->type ? before(a->type, b->type) : before(a->name, b->name);
  });
  // The directory's full room is taken before any name is appended, which makes later offsets
  // final: with two entries the first name starts at 16 + 2 * 20 = 56.
  std::string out(kHeader + kEntry * sorted.size(), '\0');
  out.replace(0, 8, kResourceSignature);
  Put32(out, 8, static_cast<uint32_t>(sorted.size()));
  // Yields the directory word for a key: the number itself, or the top bit plus the offset of a
  // name appended on the spot. A name used by several entries is written once for each use.
  auto reference = [&](const std::u16string& key) -> uint32_t {
    if (auto n = NumberOf(key)) return *n;
    Align(out);
    const uint32_t at = static_cast<uint32_t>(out.size());
    for (char16_t c : FoldText(key)) {
      out += static_cast<char>(c & 0xFF);
      out += static_cast<char>(c >> 8);
    }
    out += std::string(2, '\0');
    return kNamed | at;
  };
  for (size_t i = 0; i < sorted.size(); ++i) {
    const size_t at = kHeader + kEntry * i;
    Put32(out, at, reference(sorted[i]->type));
    Put32(out, at + 4, reference(sorted[i]->name));
    Put16(out, at + 8, sorted[i]->language);
  }
  // A second pass, so that the names all precede the payloads. Each offset is taken after the
  // padding, so it points at the first payload byte.
  for (size_t i = 0; i < sorted.size(); ++i) {
    Align(out);
    const size_t at = kHeader + kEntry * i;
    Put32(out, at + 12, static_cast<uint32_t>(out.size()));
    Put32(out, at + 16, static_cast<uint32_t>(sorted[i]->bytes.size()));
    out += sorted[i]->bytes;
  }
  Put32(out, 12, static_cast<uint32_t>(out.size()));
  return out;
}

std::optional<std::vector<ResourceEntry>> ReadResourceLibrary(std::string_view bytes) {
  if (bytes.size() < kHeader || bytes.substr(0, 8) != kResourceSignature) return std::nullopt;
  // Held in 64 bits so that 20 * count cannot wrap and slip under the size test below.
  const uint64_t count = Get32(bytes, 8);
  if (Get32(bytes, 12) != bytes.size() || kHeader + kEntry * count > bytes.size()) return std::nullopt;
  const size_t directoryEnd = kHeader + kEntry * static_cast<size_t>(count);
  auto key = [&](uint32_t ref, std::u16string& out) {
    if (!(ref & kNamed)) {
      if (ref > 0xFFFF) return false;
      out = u"#" + Utf8ToUtf16(std::to_string(ref));
      return true;
    }
    size_t at = ref & ~kNamed;
    // A name may not overlap the header or directory. Only an even offset is demanded here, though
    // the writer aligns names to 4.
    if (at < directoryEnd || at % 2) return false;
    for (; at + 2 <= bytes.size(); at += 2) {
      const char16_t c = static_cast<char16_t>(Get16(bytes, at));
      // The terminator ends the name; an empty name is refused. `out` has to come in empty, which
      // the fresh entry of each round provides.
      if (!c) return !out.empty();
      out += c;
    }
    return false;  // the name runs past the end
  };
  std::vector<ResourceEntry> entries;
  for (size_t i = 0; i < count; ++i) {
    const size_t at = kHeader + kEntry * i;
    ResourceEntry e;
    const uint64_t offset = Get32(bytes, at + 12), size = Get32(bytes, at + 16);
    // offset + size is a 64-bit sum of two 32-bit values and cannot wrap. An empty payload may
    // start exactly at the end of the file.
    if (!key(Get32(bytes, at), e.type) || !key(Get32(bytes, at + 4), e.name) || Get16(bytes, at + 10) != 0 ||
        offset < directoryEnd || offset + size > bytes.size())
      return std::nullopt;
    e.language = static_cast<WORD>(Get16(bytes, at + 8));
    e.bytes.assign(bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(size)));
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<ResourceEntry> StringTableEntries(const std::map<UINT, std::u16string>& strings, WORD language) {
  std::set<UINT> blocks;
  // Id 35 falls in block 35 / 16 + 1 = 3, slot 3, and (3 - 1) * 16 + 3 leads back to 35. The set
  // keeps one number per block, in ascending order.
  for (const auto& entry : strings) blocks.insert(entry.first / 16 + 1);
  std::vector<ResourceEntry> out;
  for (UINT number : blocks) {
    std::string block;
    for (UINT slot = 0; slot < 16; ++slot) {
      const auto it = strings.find((number - 1) * 16 + slot);
      // An id without a string still takes its slot, as a zero length, because slots are found
      // only by counting. Longer texts are cut to what the 16-bit length can express.
      const std::u16string text = it == strings.end() ? std::u16string() : it->second.substr(0, 0xFFFF);
      block += static_cast<char>(text.size() & 0xFF);
      block += static_cast<char>(text.size() >> 8);
      for (char16_t c : text) {
        block += static_cast<char>(c & 0xFF);
        block += static_cast<char>(c >> 8);
      }
    }
    out.push_back({u"#6", u"#" + Utf8ToUtf16(std::to_string(number)), language, std::move(block)});
  }
  return out;
}

bool ReadStringTables(const std::vector<ResourceEntry>& entries, std::map<UINT, std::u16string>& strings) {
  for (const ResourceEntry& e : entries) {
    if (e.type != u"#6") continue;
    const auto number = NumberOf(e.name);
    // Block numbers start at 1; a 0 would make the id computed below wrap around.
    if (!number || *number == 0) return false;
    size_t at = 0;
    for (UINT slot = 0; slot < 16; ++slot) {
      if (at + 2 > e.bytes.size()) return false;
      const size_t length = Get16(e.bytes, at);
      at += 2;
      // Compared with the bytes that remain, so the units read next stay inside the block.
      if (length * 2 > e.bytes.size() - at) return false;
      std::u16string text;
      for (size_t k = 0; k < length; ++k) text += static_cast<char16_t>(Get16(e.bytes, at + 2 * k));
      at += 2 * length;
      // Empty slots leave the map alone, so they never erase a string already there; a later
      // non-empty one with the same id replaces it. On a false return, strings from earlier slots
      // and blocks remain in the map.
      if (!text.empty()) strings[(*number - 1) * 16 + slot] = std::move(text);
    }
  }
  return true;
}

}  // namespace vorn
