#include "engine/compiler/name_table.h"

#include <cstdio>
#include <cstring>

#include "engine/compiler/pools.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/value.h"
#include "host/os/global_memory.h"
#include "platform/char_services.h"

namespace vorn {

constinit NameTable NameTableStore;

VarType* NameTableVariable(uint16_t id) {
  NameEntry* e = NameTableEntry(id);
  return e ? e->variable : nullptr;
}

namespace {

void LinkFree(NameEntry* entries, int from, int to, int16_t last) {
  for (int i = from; i < to; ++i) {
    entries[i].next = static_cast<int16_t>(i + 1 < to ? i + 1 : last);
  }
}

bool EntryInUse(const NameEntry& e) { return e.text != nullptr; }

uint16_t InternUpper(const char16_t* upper, size_t n) {
  NameTable& t = NameTableStore;
  if (!t.entries) InitNameTable();
  const unsigned h = NameHash(upper, n);
  for (int16_t i = t.buckets[h]; i >= 0; i = t.entries[i].next) {
    const char16_t* s = t.entries[i].text;
    if (std::memcmp(s, upper, 2 * n) == 0 && s[n] == 0) return static_cast<uint16_t>(i);
  }
  if (t.freeHead < 0) GrowNameTable();
  const int16_t id = t.freeHead;
  NameEntry& e = t.entries[id];
  char16_t* stored = MovablePoolStoreText(PoolOfKind(kPoolNames), upper,
                                          static_cast<uint32_t>(n + 1), &e.text);
  if (!stored) {
    RaiseError(150);
    return 0xFFFF;
  }
  t.freeHead = e.next;
  e.text = stored;
  e.aliasArea = -1;
  e.next = t.buckets[h];
  t.buckets[h] = id;
  ++t.used;
  return static_cast<uint16_t>(id);
}

}  // namespace


unsigned NameHash(const char16_t* upperText, size_t n) {
  uint32_t sum = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t c = upperText[i];
    sum += 4 * (c & 0xFF) + 4 * (c >> 8);
  }
  return sum % kNameBuckets;
}

uint32_t NameTableGenerationCount = 0;

void InitNameTable() {
  ++NameTableGenerationCount;
  NameTable& t = NameTableStore;
  if (!PoolOfKind(kPoolNames).first) InitMovablePools();
  if (!t.buckets) {
    t.buckets = static_cast<int16_t*>(GlobalAllocLock(sizeof(int16_t) * kNameBuckets));
    if (!t.buckets) {
      RaiseError(107);
      return;
    }
  }
  for (int i = 0; i < kNameBuckets; ++i) t.buckets[i] = -1;
  if (t.entries && t.used > 0) {
    // Every name goes: their texts go with them.
    PoolOfKind(kPoolNames).Reset();
  }
  if (t.areaBytes <= 0x4000 && t.entries) {
    t.areaBytes = 0x3FF0;
  } else {
    GlobalUnlockFree(t.entries);
    t.entries = nullptr;
    t.areaBytes -= 16;
    t.capacity = t.areaBytes / kNameEntryBytes;
    t.entries = static_cast<NameEntry*>(GlobalAllocLock(sizeof(NameEntry) * t.capacity));
    if (!t.entries) {
      t.capacity = 0;
      RaiseError(107);
      return;
    }
  }
  std::memset(static_cast<void*>(t.entries), 0, sizeof(NameEntry) * t.capacity);
  LinkFree(t.entries, 0, t.capacity, -1);
  t.freeHead = t.capacity > 0 ? 0 : -1;
  t.used = 0;
  t.thisId = t.formId = t.reportId = -1;
  SetVariableCellResolver(NameTableVariable);
}

void GrowNameTable() {
  NameTable& t = NameTableStore;
  const int32_t newBytes = t.areaBytes + 0x4000;
  const int32_t newCapacity = newBytes / kNameEntryBytes;
  if (newCapacity >= 32768) {
    RaiseError(216);
    return;
  }
  auto* fresh = static_cast<NameEntry*>(GlobalAllocLock(sizeof(NameEntry) * newCapacity));
  if (!fresh) {
    char size[16];
    std::snprintf(size, sizeof size, "%6d", static_cast<int>(newBytes));
    RaiseErrorArg(217, std::string_view(size));
    return;
  }
  std::memcpy(static_cast<void*>(fresh), t.entries, sizeof(NameEntry) * t.capacity);
  GlobalUnlockFree(t.entries);
  t.entries = fresh;
  for (int i = 0; i < t.capacity; ++i) {
    if (EntryInUse(fresh[i])) {
      MovablePoolSetOwner(fresh[i].text, reinterpret_cast<void**>(&fresh[i].text));
    }
  }
  // Entries not handed out hold nothing but their link (see NameTable).
  std::memset(static_cast<void*>(fresh + t.capacity), 0, sizeof(NameEntry) * (newCapacity - t.capacity));
  LinkFree(fresh, t.capacity, newCapacity, t.freeHead);
  t.freeHead = static_cast<int16_t>(t.capacity);
  t.capacity = newCapacity;
  t.areaBytes = newBytes;
}

uint16_t NameTableIntern(const char16_t* text, size_t n) {
  if (n > kMaxFindLength) n = kMaxFindLength;
  char16_t work[kMaxFindLength + 2];
  std::memcpy(work, text, 2 * n);
  work[n] = 0;
  StrUpperN(work, n);
  return InternUpper(work, n);
}

uint16_t NameTableInternSz(const char16_t* text) {
  return NameTableIntern(text, std::char_traits<char16_t>::length(text));
}

uint16_t InternNameString(std::u16string_view text) {
  return NameTableIntern(text.data(), text.size());
}

uint16_t NameTableInternExact(const char16_t* text) {
  size_t n = std::char_traits<char16_t>::length(text);
  if (n > kMaxFindLength) n = kMaxFindLength;
  char16_t work[kMaxFindLength + 2];
  std::memcpy(work, text, 2 * n);
  work[n] = 0;
  return InternUpper(work, n);
}

int NameTableFind(std::u16string_view text) {
  const NameTable& t = NameTableStore;
  if (text.size() > kMaxFindLength || !t.entries) return -1;
  char16_t work[kMaxFindLength + 2];
  const size_t n = text.size();
  std::memcpy(work, text.data(), 2 * n);
  work[n] = 0;
  StrUpperN(work, n);
  for (int16_t i = t.buckets[NameHash(work, n)]; i >= 0; i = t.entries[i].next) {
    const char16_t* s = t.entries[i].text;
    if (std::memcmp(s, work, 2 * n) == 0 && s[n] == 0) return i;
  }
  return -1;
}

int NameTableFind(const char16_t* text) {
  size_t n = 0;
  while (text[n] && n <= kMaxFindLength) ++n;
  if (n > kMaxFindLength) return -1;
  return NameTableFind(std::u16string_view(text, n));
}

const char16_t* NameTableText(uint16_t id) {
  const NameEntry* e = NameTableEntry(id);
  return e ? e->text : nullptr;
}

int NameTableCount() { return NameTableStore.used; }

uint16_t NameTableInternQualified(uint16_t classId, uint16_t memberId) {
  std::u16string name = NameTableText(classId) ? NameTableText(classId) : u"";
  name += u"::";
  name += NameTableText(memberId) ? NameTableText(memberId) : u"";
  return NameTableIntern(name.data(), name.size());
}

int NameTableFindQualified(uint16_t classId, uint16_t memberId) {
  std::u16string name = NameTableText(classId) ? NameTableText(classId) : u"";
  name += u"::";
  name += NameTableText(memberId) ? NameTableText(memberId) : u"";
  return NameTableFind(std::u16string_view(name));
}

int IsIdentifier(const char16_t* text) {
  const char16_t c = text[0];
  if (!(IsAlphaChar(c) || c == u'_' || c == u'~')) return 0;
  for (const char16_t* p = text + 1; *p; ++p) {
    if (!(IsAlnumChar(*p) || *p == u'_')) return 0;
  }
  return 1;
}

void TextToIdentifier(std::u16string& text) {
  if (text.empty()) return;
  std::u16string out;
  const char16_t c0 = CharToLower(text[0]);
  out += (IsAlphaChar(c0) || c0 == u'_' || c0 == u'~') ? c0 : u'_';
  bool afterBlank = false;
  for (size_t i = 1; i < text.size(); ++i) {
    const char16_t c = CharToLower(text[i]);
    if (c == u' ') {
      afterBlank = true;
      continue;
    }
    if (IsAlnumChar(c) || c == u'_') {
      out += afterBlank ? CharToUpper(c) : c;
    } else {
      out += u'_';
    }
    afterBlank = false;
  }
  if (out.size() > 31) out.resize(31);
  text = out;
}


}  // namespace vorn
