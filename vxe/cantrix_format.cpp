#include "vxe/cantrix_format.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vxe/dbf_format.h"
#include "vxe/file_io.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {

namespace {

// Native codes 0x101..0x111 in the order A N $ D S M B F O G I T @ L + Y #.
const std::vector<CantrixFieldType> kTypes = {
    {kCxAlpha, 'A', 0x101, kLogicalString, 0, 1, 255, false, "Alpha"},
    {kCxNumber, 'N', 0x102, kLogicalFloat, 0, 8, 8, false, "Number"},
    {kCxMoney, '$', 0x103, kLogicalFloat, 0, 8, 8, false, "Money"},
    {kCxDate, 'D', 0x104, kLogicalDate, 0, 4, 4, false, "Date"},
    {kCxShort, 'S', 0x105, kLogicalInt16, 0, 2, 2, false, "Short"},
    {kCxMemo, 'M', 0x106, kLogicalBlob, kSubTypeMemo, 11, 250, true, "Memo"},
    {kCxBlob, 'B', 0x107, kLogicalBlob, kSubTypeBinary, 10, 250, true, "Binary"},
    {kCxFormattedMemo, 'F', 0x108, kLogicalBlob, kSubTypeMemo, 10, 250, true, "Formatted memo"},
    {kCxOle, 'O', 0x109, kLogicalBlob, kSubTypeOle, 10, 250, true, "OLE"},
    {kCxGraphic, 'G', 0x10A, kLogicalBlob, kSubTypeGraphic, 10, 250, true, "Graphic"},
    {kCxLong, 'I', 0x10B, kLogicalInt32, 0, 4, 4, false, "Long integer"},
    {kCxTime, 'T', 0x10C, kLogicalTime, 0, 4, 4, false, "Time"},
    {kCxTimeStamp, '@', 0x10D, kLogicalTimeStamp, 0, 8, 8, false, "Timestamp"},
    {kCxLogical, 'L', 0x10E, kLogicalBool, 0, 1, 1, false, "Logical"},
    {kCxAutoInc, '+', 0x10F, kLogicalInt32, kSubTypeAutoIncrement, 4, 4, false, "Autoincrement"},
    {kCxBytes, 'Y', 0x110, kLogicalBytes, 0, 1, 255, false, "Bytes"},
    {kCxBcd, '#', 0x111, kLogicalBcd, 0, 17, 17, false, "BCD"},
};

constexpr size_t kBaseHeader = 0x58;
constexpr size_t kExtendedHeader = 0x78;
constexpr uint32_t kHeaderUnit = 0x800;

size_t NameSlot(uint8_t version) { return version >= 0x0C ? 261 : 79; }

int16_t GetS16(const uint8_t* p) { return static_cast<int16_t>(Get16(p)); }

bool AllZero(const uint8_t* p, size_t n) {
  return std::all_of(p, p + n, [](uint8_t b) { return b == 0; });
}

}  // namespace

const std::vector<CantrixFieldType>& CantrixFieldTypes() { return kTypes; }

const CantrixFieldType* FindCantrixType(uint8_t stored) {
  for (const CantrixFieldType& t : kTypes) {
    if (t.stored == stored) return &t;
  }
  return nullptr;
}

const CantrixFieldType* CantrixTypeOfNative(uint16_t nativeType) {
  for (const CantrixFieldType& t : kTypes) {
    if (t.nativeType == nativeType) return &t;
  }
  return nullptr;
}

Result ComputeCantrixLayout(CantrixLayout& l) {
  uint32_t offset = 0;
  for (CantrixField& f : l.fields) {
    f.offset = static_cast<uint16_t>(offset);
    offset += f.size;
    if (offset > 0x7FFF) return Fail(kValueTooBig);
  }
  if (offset == 0) return Fail(kInvalidParameter);
  l.recordSize = static_cast<uint16_t>(offset);
  // The smallest block that holds a record, 4 KiB at least.
  for (uint8_t kib : {4, 8, 16, 32}) {
    if (static_cast<uint32_t>(kib) * 1024 - kCantrixBlockHeader >= offset) {
      l.blockKiB = kib;
      return kOk;
    }
  }
  return Fail(kValueTooBig);
}

Result DecodeCantrixHeader(const uint8_t* b, size_t size, uint64_t fileSize, CantrixLayout& l) {
  if (size < kBaseHeader) return Fail(kHeaderCorrupt);
  l = CantrixLayout{};
  l.recordSize = Get16(b + 0x00);
  l.headerSize = Get16(b + 0x02);
  l.fileType = b[0x04];
  l.blockKiB = b[0x05];
  l.recordCount = Get32(b + 0x06);
  l.usedBlocks = Get16(b + 0x0A);
  l.fileBlocks = Get16(b + 0x0C);
  l.firstBlock = Get16(b + 0x0E);
  l.lastBlock = Get16(b + 0x10);
  const uint16_t fieldCount = Get16(b + 0x21);
  l.keyFields = Get16(b + 0x23);
  l.password = Get32(b + 0x25);
  l.sortOrder = b[0x29];
  l.version = b[0x39];
  l.autoIncrement = Get32(b + 0x49);
  l.indexFlags = b[0x2A];
  if (l.fileType > 8 || l.fileType == 5) return Fail(kUnknownTableType);
  const bool blockOk = l.blockKiB >= 1 && l.blockKiB <= 32;
  if (!blockOk || l.recordSize == 0 || l.recordSize > l.BlockSize() - kCantrixBlockHeader) {
    return Fail(kHeaderCorrupt);
  }
  if (l.headerSize < kBaseHeader || l.headerSize > size || l.headerSize > fileSize) return Fail(kHeaderCorrupt);
  if (fieldCount == 0 || fieldCount > 1024 || l.keyFields > fieldCount) return Fail(kHeaderCorrupt);
  size_t at = kBaseHeader;
  if (l.version >= 5) {
    if (l.headerSize < kExtendedHeader) return Fail(kHeaderCorrupt);
    l.codePage = Get16(b + 0x6A);
    at = kExtendedHeader;
  }
  const size_t end = l.headerSize;
  if (at + 2u * fieldCount > end) return Fail(kHeaderCorrupt);
  uint32_t offset = 0;
  for (uint16_t i = 0; i < fieldCount; ++i) {
    CantrixField f;
    f.type = b[at + 2 * i];
    f.size = b[at + 2 * i + 1];
    if (f.type == kCxBcd) {
      if (f.size > kCantrixBcdDigits) return Fail(kHeaderCorrupt);
      f.places = f.size;
      f.size = kCantrixBcdSize;
    }
    const CantrixFieldType* t = FindCantrixType(f.type);
    if (!t || f.size < (t->blob ? kCantrixBlobPointer : 1) || (!t->blob && t->minSize == t->maxSize && f.size != t->minSize)) {
      return Fail(kHeaderCorrupt);
    }
    f.offset = static_cast<uint16_t>(offset);
    offset += f.size;
    l.fields.push_back(std::move(f));
  }
  if (offset != l.recordSize) return Fail(kHeaderCorrupt);
  at += 2u * fieldCount + 4 + 4u * fieldCount;
  if (at + NameSlot(l.version) > end) return Fail(kHeaderCorrupt);
  const uint8_t* name = b + at;
  l.tableName.assign(reinterpret_cast<const char*>(name),
                     std::find(name, name + NameSlot(l.version), 0) - name);
  at += NameSlot(l.version);
  for (CantrixField& f : l.fields) {
    const uint8_t* start = b + at;
    const uint8_t* stop = std::find(start, b + end, 0);
    if (stop == b + end || stop == start || stop - start > 31) return Fail(kHeaderCorrupt);
    f.name.assign(reinterpret_cast<const char*>(start), stop - start);
    at += f.name.size() + 1;
  }
  // Field numbers, then the sort order's name; an older file may stop early.
  at += 2u * fieldCount;
  if (at < end) {
    const uint8_t* start = b + at;
    const uint8_t* stop = std::find(start, b + end, 0);
    l.sortName.assign(reinterpret_cast<const char*>(start), std::min<size_t>(stop - start, 31));
  }
  // The data blocks must lie in the file.
  const uint64_t blocksInFile = (fileSize - l.headerSize) / l.BlockSize();
  if (l.fileBlocks > blocksInFile || l.usedBlocks > l.fileBlocks || l.firstBlock > l.fileBlocks ||
      l.lastBlock > l.fileBlocks) {
    return Fail(kFileCorrupt);
  }
  if (static_cast<uint64_t>(l.recordCount) > static_cast<uint64_t>(l.fileBlocks) * l.RecordsPerBlock()) {
    return Fail(kFileCorrupt);
  }
  return kOk;
}

std::vector<uint8_t> EncodeCantrixHeader(const CantrixLayout& l) {
  const size_t count = l.fields.size();
  size_t need = kExtendedHeader + 2 * count + 4 + 4 * count + NameSlot(l.version);
  for (const CantrixField& f : l.fields) need += f.name.size() + 1;
  need += 2 * count + l.sortName.size() + 1;
  const size_t size = (need + kHeaderUnit - 1) / kHeaderUnit * kHeaderUnit;
  std::vector<uint8_t> b(size, 0);
  Put16(&b[0x00], l.recordSize);
  Put16(&b[0x02], static_cast<uint16_t>(size));
  b[0x04] = l.fileType;
  b[0x05] = l.blockKiB;
  Put32(&b[0x06], l.recordCount);
  Put16(&b[0x0A], l.usedBlocks);
  Put16(&b[0x0C], l.fileBlocks);
  Put16(&b[0x0E], l.firstBlock);
  Put16(&b[0x10], l.lastBlock);
  Put16(&b[0x21], static_cast<uint16_t>(count));
  Put16(&b[0x23], l.keyFields);
  Put32(&b[0x25], l.password);
  b[0x29] = l.sortOrder;
  b[0x2A] = l.indexFlags;
  b[0x39] = l.version;
  Put16(&b[0x3A], 0xFFFF);  // no limit on the blocks
  Put32(&b[0x49], l.autoIncrement);
  Put16(&b[0x58], 0x0106);  // sub-version words of version 0x0C files
  Put16(&b[0x5A], 0x0106);
  Put16(&b[0x68], static_cast<uint16_t>(count));
  Put16(&b[0x6A], l.codePage);
  size_t at = kExtendedHeader;
  for (const CantrixField& f : l.fields) {
    b[at++] = f.type;
    b[at++] = f.type == kCxBcd ? f.places : f.size;
  }
  at += 4 + 4 * count;  // pointers, filled in by the reader's memory only
  std::memcpy(&b[at], l.tableName.data(), std::min(l.tableName.size(), NameSlot(l.version) - 1));
  at += NameSlot(l.version);
  for (const CantrixField& f : l.fields) {
    std::memcpy(&b[at], f.name.data(), f.name.size());
    at += f.name.size() + 1;
  }
  for (size_t i = 0; i < count; ++i, at += 2) Put16(&b[at], static_cast<uint16_t>(i + 1));
  std::memcpy(&b[at], l.sortName.data(), l.sortName.size());
  return b;
}

Result LoadCantrixLayout(int fd, CantrixLayout& layout) {
  uint64_t size = 0;
  if (!FileSize(fd, size)) return Fail(kFileCorrupt, 0, {}, errno);
  uint8_t prefix[4];
  if (size < kBaseHeader || !ReadAt(fd, 0, prefix, sizeof prefix)) return Fail(kHeaderCorrupt);
  const uint16_t headerSize = Get16(prefix + 2);
  if (headerSize < kBaseHeader || headerSize > size) return Fail(kHeaderCorrupt);
  std::vector<uint8_t> header(headerSize);
  if (!ReadAt(fd, 0, header.data(), header.size())) return Fail(kHeaderCorrupt);
  return DecodeCantrixHeader(header.data(), header.size(), size, layout);
}

Result ReadCantrixRecords(int fd, const CantrixLayout& l, std::vector<std::vector<uint8_t>>& records) {
  records.clear();
  std::vector<bool> seen(static_cast<size_t>(l.fileBlocks) + 1, false);
  std::vector<uint8_t> block(l.BlockSize());
  const uint32_t perBlock = l.RecordsPerBlock();
  uint16_t n = l.recordCount ? l.firstBlock : 0;
  uint16_t previous = 0;
  while (n != 0) {
    if (n > l.fileBlocks || seen[n]) return Fail(kFileCorrupt);
    seen[n] = true;
    if (!ReadAt(fd, l.headerSize + static_cast<uint64_t>(n - 1) * l.BlockSize(), block.data(), block.size())) {
      return Fail(kFileCorrupt);
    }
    if (l.password) ObfuscateBlock(l.password, n, block.data(), block.size());
    const uint16_t next = Get16(&block[0]);
    const uint16_t prior = Get16(&block[2]);
    const int16_t last = GetS16(&block[4]);
    if (prior != previous || last < -static_cast<int>(l.recordSize) || last % l.recordSize != 0) {
      return Fail(kFileCorrupt);
    }
    const uint32_t inBlock = static_cast<uint32_t>(last / l.recordSize + 1);
    if (inBlock > perBlock || records.size() + inBlock > l.recordCount) return Fail(kFileCorrupt);
    for (uint32_t i = 0; i < inBlock; ++i) {
      const uint8_t* at = &block[kCantrixBlockHeader + static_cast<size_t>(i) * l.recordSize];
      records.emplace_back(at, at + l.recordSize);
    }
    previous = n;
    n = next;
  }
  if (records.size() != l.recordCount) return Fail(kFileCorrupt);
  return kOk;
}

Result WriteCantrixTable(int fd, CantrixLayout& l, const std::vector<std::vector<uint8_t>>& records) {
  const uint32_t perBlock = l.RecordsPerBlock();
  if (perBlock == 0) return Fail(kInvalidParameter);
  const uint64_t blocks = (records.size() + perBlock - 1) / perBlock;
  if (blocks > 0xFFFE) return Fail(kValueTooBig);
  l.recordCount = static_cast<uint32_t>(records.size());
  l.usedBlocks = l.fileBlocks = static_cast<uint16_t>(blocks);
  l.firstBlock = blocks ? 1 : 0;
  l.lastBlock = static_cast<uint16_t>(blocks);
  const std::vector<uint8_t> header = EncodeCantrixHeader(l);
  l.headerSize = static_cast<uint16_t>(header.size());
  if (!WriteAt(fd, 0, header.data(), header.size())) return Fail(kNoWriteAccess, 0, {}, errno);
  std::vector<uint8_t> block(l.BlockSize());
  size_t next = 0;
  for (uint64_t n = 1; n <= blocks; ++n) {
    std::fill(block.begin(), block.end(), 0);
    const size_t inBlock = std::min<size_t>(perBlock, records.size() - next);
    Put16(&block[0], n < blocks ? static_cast<uint16_t>(n + 1) : 0);
    Put16(&block[2], static_cast<uint16_t>(n - 1));
    Put16(&block[4], static_cast<uint16_t>((inBlock - 1) * l.recordSize));
    for (size_t i = 0; i < inBlock; ++i, ++next) {
      std::memcpy(&block[kCantrixBlockHeader + i * l.recordSize], records[next].data(), l.recordSize);
    }
    if (l.password) ObfuscateBlock(l.password, static_cast<uint16_t>(n), block.data(), block.size());
    if (!WriteAt(fd, l.headerSize + (n - 1) * l.BlockSize(), block.data(), block.size())) {
      return Fail(kNoWriteAccess, 0, {}, errno);
    }
  }
  return kOk;
}

Result StageCantrixFile(const std::string& path, CantrixLayout& layout, const std::vector<std::vector<uint8_t>>& records,
                        std::string& temp) {
  temp.clear();
  if (Result r = ComputeCantrixLayout(layout)) return Fail(r, kContextFile, path);
  ScopedFd out;
  out.fd = CreateUniqueBeside(path, "ZQV", ".tmp", temp);
  if (out.fd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  Result r = WriteCantrixTable(out.fd, layout, records);
  if (r == kOk && fdatasync(out.fd) != 0 && errno != EINVAL) r = Fail(kNoWriteAccess, kContextFile, path, errno);
  if (r != kOk) {
    unlink(temp.c_str());
    temp.clear();
  }
  return r;
}

Result WriteCantrixFile(const std::string& path, CantrixLayout& layout, const std::vector<std::vector<uint8_t>>& records) {
  std::string temp;
  if (Result r = StageCantrixFile(path, layout, records, temp)) return r;
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const int e = errno;
    unlink(temp.c_str());
    return Fail(kNoWriteAccess, kContextFile, path, e);
  }
  return kOk;
}

uint32_t CantrixPasswordWord(const std::string& password) {
  uint32_t h = 0x811C9DC5u;
  for (unsigned char c : password) h = (h ^ c) * 0x01000193u;
  return h ? h : 1;
}

void ObfuscateBlock(uint32_t word, uint16_t blockNumber, uint8_t* block, size_t size) {
  // The block links stay readable; the records go through a xorshift stream.
  uint32_t x = word ^ (static_cast<uint32_t>(blockNumber) * 0x9E3779B9u);
  if (x == 0) x = 0x6D2B79F5u;
  for (size_t i = kCantrixBlockHeader; i < size; ++i) {
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    block[i] ^= static_cast<uint8_t>(x);
  }
}

Result DecodeCantrixValue(const CantrixField& f, const uint8_t* raw, FieldValue& value, bool& blank) {
  blank = AllZero(raw, f.size);
  value = std::monostate{};
  if (blank) return kOk;
  switch (f.type) {
    case kCxAlpha:
      value = std::string(reinterpret_cast<const char*>(raw), std::find(raw, raw + f.size, 0) - raw);
      return kOk;
    case kCxBytes:
      value = std::string(reinterpret_cast<const char*>(raw), f.size);
      return kOk;
    case kCxShort:
      value = static_cast<int16_t>(((raw[0] << 8) | raw[1]) ^ 0x8000);
      return kOk;
    case kCxLong:
    case kCxAutoInc:
    case kCxTime:
      value = FromReversedBytes4(raw);
      return kOk;
    case kCxDate:
      value = EngineDate{FromReversedBytes4(raw)};
      return kOk;
    case kCxNumber:
    case kCxMoney:
      value = FromComparableDouble(raw);
      return kOk;
    case kCxTimeStamp:
      value = EngineTimeStamp{FromComparableDouble(raw)};
      return kOk;
    case kCxLogical:
      if (raw[0] != 0x80 && raw[0] != 0x81) return Fail(kFileCorrupt);
      value = static_cast<int16_t>(raw[0] == 0x81);
      return kOk;
    case kCxBcd: {
      if (f.size != kCantrixBcdSize || f.places > kCantrixBcdDigits) return Fail(kFileCorrupt);
      uint8_t b[kCantrixBcdSize];
      const bool negative = !(raw[0] & 0x80);
      for (size_t i = 0; i < kCantrixBcdSize; ++i) b[i] = negative ? static_cast<uint8_t>(~raw[i]) : raw[i];
      if (b[0] != (0x80 | f.places)) return Fail(kFileCorrupt);
      std::string digits;
      for (size_t i = 0; i < kCantrixBcdDigits; ++i) {
        const uint8_t d = (b[1 + i / 2] >> (i % 2 ? 0 : 4)) & 0x0F;
        if (d > 9) return Fail(kFileCorrupt);
        digits += static_cast<char>('0' + d);
      }
      digits.insert(digits.size() - f.places, ".");
      value = (negative ? -1.0 : 1.0) * std::strtod(digits.c_str(), nullptr);
      return kOk;
    }
    default:
      return Fail(kNotSupported);  // blobs go through the blob calls
  }
}

Result EncodeCantrixValue(const CantrixField& f, const FieldValue& value, uint8_t* raw) {
  std::memset(raw, 0, f.size);
  if (std::holds_alternative<std::monostate>(value)) return kOk;
  auto number = [&](double& d) {
    if (const double* p = std::get_if<double>(&value)) d = *p;
    else if (const int32_t* i = std::get_if<int32_t>(&value)) d = *i;
    else if (const int16_t* s = std::get_if<int16_t>(&value)) d = *s;
    else return false;
    return std::isfinite(d);
  };
  auto integer = [&](int64_t& n) {
    if (const int32_t* i = std::get_if<int32_t>(&value)) n = *i;
    else if (const int16_t* s = std::get_if<int16_t>(&value)) n = *s;
    else if (const double* p = std::get_if<double>(&value)) {
      if (!std::isfinite(*p) || std::trunc(*p) != *p || std::fabs(*p) > 2147483647.0) return false;
      n = static_cast<int64_t>(*p);
    } else return false;
    return true;
  };
  switch (f.type) {
    case kCxAlpha:
    case kCxBytes: {
      const std::string* text = std::get_if<std::string>(&value);
      if (!text) return Fail(kInvalidParameter);
      if (text->size() > f.size) return Fail(kValueTooBig);
      std::memcpy(raw, text->data(), text->size());
      return kOk;
    }
    case kCxShort: {
      int64_t n = 0;
      if (!integer(n)) return Fail(kInvalidParameter);
      if (n < -32767 || n > 32767) return Fail(kValueTooBig);
      const uint16_t u = static_cast<uint16_t>(n) ^ 0x8000;
      raw[0] = static_cast<uint8_t>(u >> 8);
      raw[1] = static_cast<uint8_t>(u);
      return kOk;
    }
    case kCxLong:
    case kCxAutoInc:
    case kCxTime: {
      int64_t n = 0;
      if (!integer(n)) return Fail(kInvalidParameter);
      if (n == INT32_MIN) return Fail(kValueTooBig);  // its bytes would read as blank
      const int32_t v = static_cast<int32_t>(n);
      ReverseBytes4(&v, raw);
      return kOk;
    }
    case kCxDate: {
      const EngineDate* d = std::get_if<EngineDate>(&value);
      if (!d) return Fail(kInvalidParameter);
      ReverseBytes4(&d->days, raw);
      return kOk;
    }
    case kCxNumber:
    case kCxMoney: {
      double d = 0;
      if (!number(d)) return Fail(kInvalidParameter);
      ComparableDouble(&d, raw);
      return kOk;
    }
    case kCxTimeStamp: {
      const EngineTimeStamp* t = std::get_if<EngineTimeStamp>(&value);
      if (!t || !std::isfinite(t->ms)) return Fail(kInvalidParameter);
      ComparableDouble(&t->ms, raw);
      return kOk;
    }
    case kCxLogical: {
      const int16_t* b = std::get_if<int16_t>(&value);
      if (!b) return Fail(kInvalidParameter);
      raw[0] = *b ? 0x81 : 0x80;
      return kOk;
    }
    case kCxBcd: {
      double d = 0;
      if (!number(d)) return Fail(kInvalidParameter);
      if (f.size != kCantrixBcdSize || f.places > kCantrixBcdDigits) return Fail(kInvalidParameter);
      // The value rounded to the field's places, as decimal digits.
      char text[400];
      const int n = std::snprintf(text, sizeof text, "%.*f", static_cast<int>(f.places), std::fabs(d));
      if (n <= 0 || static_cast<size_t>(n) >= sizeof text) return Fail(kValueTooBig);
      std::string digits;
      for (int i = 0; i < n; ++i) {
        if (text[i] != '.') digits += text[i];
      }
      const size_t first = digits.find_first_not_of('0');
      if (first != std::string::npos && digits.size() - first > kCantrixBcdDigits) return Fail(kValueTooBig);
      digits = std::string(kCantrixBcdDigits, '0') + digits;
      digits = digits.substr(digits.size() - kCantrixBcdDigits);
      const bool negative = d < 0 && first != std::string::npos;  // -0.001 at 2 places is 0
      raw[0] = static_cast<uint8_t>(0x80 | f.places);
      for (size_t i = 0; i < kCantrixBcdDigits; ++i) {
        raw[1 + i / 2] |= static_cast<uint8_t>((digits[i] - '0') << (i % 2 ? 0 : 4));
      }
      if (negative) {
        for (size_t i = 0; i < kCantrixBcdSize; ++i) raw[i] = static_cast<uint8_t>(~raw[i]);
      }
      return kOk;
    }
    default:
      return Fail(kInvalidParameter);
  }
}

Result CreateBlobFile(int fd) {
  std::vector<uint8_t> header(kMbChunk, 0);
  Put16(&header[1], 1);
  if (!WriteAt(fd, 0, header.data(), header.size())) return Fail(kNoWriteAccess, 0, {}, errno);
  return kOk;
}

Result PutCantrixBlob(int fd, const CantrixField& f, const std::string& data, uint8_t* raw) {
  std::memset(raw, 0, f.size);
  const size_t leader = f.size - kCantrixBlobPointer;
  uint8_t* pointer = raw + leader;
  std::memcpy(raw, data.data(), std::min(leader, data.size()));
  if (data.empty()) return kOk;
  if (data.size() > 0x7FFFFFF0u) return Fail(kValueTooBig);
  Put32(pointer + 4, static_cast<uint32_t>(data.size()));
  if (data.size() <= leader) return kOk;
  uint64_t size = 0;
  if (fd < 0 || !FileSize(fd, size)) return Fail(kMemoMissing);
  const uint64_t at = (size + kMbChunk - 1) / kMbChunk * kMbChunk;
  const uint64_t chunks = (9 + data.size() + kMbChunk - 1) / kMbChunk;
  if (at > 0xFFFFFF00u || chunks > 0xFFFF) return Fail(kValueTooBig);
  std::vector<uint8_t> block(chunks * kMbChunk, 0);
  block[0] = 2;
  Put16(&block[1], static_cast<uint16_t>(chunks));
  Put32(&block[3], static_cast<uint32_t>(data.size()));
  Put16(&block[7], 1);
  std::memcpy(&block[9], data.data(), data.size());
  if (!WriteAt(fd, at, block.data(), block.size())) return Fail(kNoWriteAccess, 0, {}, errno);
  Put32(pointer, static_cast<uint32_t>(at) | 0xFF);
  Put16(pointer + 8, 1);
  return kOk;
}

Result GetCantrixBlob(int fd, const CantrixField& f, const uint8_t* raw, std::string& data) {
  data.clear();
  const size_t leader = f.size - kCantrixBlobPointer;
  const uint8_t* pointer = raw + leader;
  const uint32_t offset = Get32(pointer);
  const uint32_t length = Get32(pointer + 4);
  if (length == 0) return kOk;
  if (offset == 0) {
    if (length > leader) return Fail(kMemoCorrupt);
    data.assign(reinterpret_cast<const char*>(raw), length);
    return kOk;
  }
  if (fd < 0) return Fail(kMemoMissing);
  if ((offset & 0xFF) != 0xFF) return Fail(kNotSupported);  // values sharing a block are not read
  const uint64_t at = offset & ~0xFFu;
  uint64_t size = 0;
  uint8_t head[9];
  if (!FileSize(fd, size) || at == 0 || at % kMbChunk != 0 || !ReadAt(fd, at, head, sizeof head)) {
    return Fail(kMemoCorrupt);
  }
  const uint64_t room = static_cast<uint64_t>(Get16(head + 1)) * kMbChunk;
  if (head[0] != 2 || Get32(head + 3) != length || 9 + static_cast<uint64_t>(length) > room ||
      at + 9 + length > size) {
    return Fail(kMemoCorrupt);
  }
  data.resize(length);
  if (!ReadAt(fd, at + 9, data.data(), length)) return Fail(kMemoCorrupt);
  return kOk;
}

}  // namespace vorn::vxe
