// Memory-variable files (.mem), written by SAVE TO and read by RESTORE FROM.
//
// Current format, little-endian:
//   file header, 12 bytes: "TAZRA" (5), the word 1 (2), 4 bytes not used
//   (written as zero), the byte 255; then one entry per variable and the
//   end byte 26.
//   entry: the name length n (1), the name in the ANSI code page (n) and a
//   zero byte, the 21-byte variable header, the data; an array's element
//   entries (named "[]") follow it, one per element in order.
//   variable header, 21 bytes:
//     0      1  type code (bit 0x80 set, table below)
//     1      1  integer storage form: 1 packed decimal, 2 16-bit
//     2      4  not used
//     6      1  array reference: length of the first holder's name + 1
//     7      4  data length (strings, code blocks, null strings: kind
//               length + 1); element index (array reference); dimension
//               count (type 214)
//     11     4  array reference: file offset of the array's variable header
//     15     6  not used
//   type codes and data:
//     198 integer: form 2 two bytes (0..32767), form 1 12-byte packed decimal
//     206 number, 196 date (its day number): 10-byte extended real
//     204 logical: 1 byte
//     195 string, 200 string object, 197 code block (its text): the ANSI
//         text and a zero byte
//     212 time: 8-byte double of its milliseconds
//     215 date-time, 201 date object: day and time, two 32-bit words
//     193 array of one or two dimensions: {count or rows, 0 or columns}
//     214 array of more dimensions: {count, 0}, then one 32-bit size per
//         dimension (first dimension first)
//     207 an array already written: the first holder's name and a zero byte
//     230 238 236 228 227 244 247: nulls of kinds 50-56 (227 with the
//         length + 1 in bytes 7-10), 245 the untyped null, 226 (read only) a
//         null of kind 57: 1 byte each
// Older files (read only): no header; an entry is an 11-byte name (zero
// padded) and the 21-byte header; numbers and dates are 8-byte doubles, a
// string's length is header byte 5, array sizes two 16-bit words; type 211
// (a saved screen) is skipped by rows x columns x 3 bytes (bytes 5 and 6).
#include "engine/interp/memory_files.h"

#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/builtins/file_arguments.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/declarations.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/extended_real.h"
#include "engine/interp/frames.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/stack.h"
#include "engine/objects/array_object.h"
#include "engine/services/app.h"
#include "engine/services/archive_files.h"
#include "engine/services/low_files.h"
#include "engine/services/program_kind.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "platform/char_services.h"
#include "host/os/packed_decimal.h"

namespace vorn {

namespace {

constexpr unsigned kMemoryFileKind = 85;
constexpr unsigned kSaveTitle = 20588, kRestoreTitle = 20589;
constexpr unsigned kCreateQuietFlags = 4098;
// RESTORE FROM in the runtime program: the search path, the file may be
// missing on disk, the name kept.
constexpr unsigned kRuntimeRestoreOptions = 400;
constexpr uint16_t kFirstUserVariable = 30;
constexpr uint8_t kEndByte = 26;
constexpr size_t kHeaderSize = 21;
// The smallest element entry: name length, "[]", its zero byte, a header
// and one data byte. Counts of elements are checked against it.
constexpr size_t kMinElementEntry = 1 + 3 + kHeaderSize + 1;
constexpr int kMaxNesting = 256;

enum : uint8_t {
  kMemInteger = 198, kMemNumber = 206, kMemLogical = 204, kMemDate = 196, kMemString = 195,
  kMemStringObject = 200, kMemCodeblock = 197, kMemTime = 212, kMemDateTime = 215, kMemDateObject = 201,
  kMemArray = 193, kMemArrayN = 214, kMemArrayRef = 207, kMemNull = 245, kMemNullBookmark = 226,
  kMemScreen = 211,
};
// The typed nulls: value kind and type code.
struct NullCode {
  uint8_t kind, code;
};
constexpr NullCode kNullCodes[] = {
    {kTypeNullInteger, 230}, {kTypeNullNumber, 238}, {kTypeNullLogical, 236}, {kTypeNullDate, 228},
    {kTypeNullString, 227},  {kTypeNullTime, 244},   {kTypeNullDateTime, 247}, {kTypeNull, kMemNull},
    {kTypeNullBookmark, kMemNullBookmark},
};

void EndCommand() {
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
  InterruptPoint();
}

std::string Narrow(std::u16string_view text) {
  std::string out;
  LocaleWideToNarrow(out, text);
  return out;
}

std::u16string Wide(std::string_view text) {
  std::u16string out;
  LocaleNarrowToWide(out, text);
  return out;
}

void Put32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>(v >> (8 * i));
}
void Append32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(v >> (8 * i));
}

// ---- writing ----

struct WrittenArray {
  std::string holder;
  uint32_t element;
  uint32_t offset;
};

class MemoryFileWriter {
 public:
  std::string bytes;

  MemoryFileWriter() {
    bytes.assign("TAZRA", 5);
    bytes += '\x01';
    bytes += '\0';
    bytes.append(4, '\0');
    bytes += '\xFF';
  }

  void Entry(const std::string& name, uint32_t element, const VarType& value, bool asElement) {
    std::string header(kHeaderSize, '\0');
    std::string data;
    const CFixedArray* array = ArrayOf(value);
    if (array) {
      auto it = written_.find(array);
      if (it != written_.end()) {
        header[0] = static_cast<char>(kMemArrayRef);
        header[6] = static_cast<char>(it->second.holder.size() + 1);
        Put32(header, 7, it->second.element);
        Put32(header, 11, it->second.offset);
        data = it->second.holder;
        data += '\0';
        Write(name, header, data);
        return;
      }
      const uint32_t offset = static_cast<uint32_t>(bytes.size() + 1 + name.size() + 1);
      written_[array] = {name, element, offset};
      const uint16_t n = array->DimensionCount();
      const std::vector<int32_t>& sizes = array->Sizes();
      if (n <= 2) {
        header[0] = static_cast<char>(kMemArray);
        Append32(data, static_cast<uint32_t>(n == 2 ? sizes[1] : array->Count()));
        Append32(data, static_cast<uint32_t>(n == 2 ? sizes[0] : 0));
      } else {
        header[0] = static_cast<char>(kMemArrayN);
        Put32(header, 7, n);
        Append32(data, static_cast<uint32_t>(array->Count()));
        Append32(data, 0);
        for (int i = n - 1; i >= 0; --i) Append32(data, static_cast<uint32_t>(sizes[static_cast<size_t>(i)]));
      }
      Write(name, header, data);
      CFixedArray* elements = const_cast<CFixedArray*>(array);
      for (int32_t i = 1; i <= elements->Count(); ++i) Entry("[]", static_cast<uint32_t>(i), *elements->ElementAddress(i), true);
      return;
    }
    if (!Scalar(value, header, data)) {
      if (!asElement) return;
      header.assign(kHeaderSize, '\0');
      header[0] = static_cast<char>(kMemLogical);
      data.assign(1, '\0');
    }
    Write(name, header, data);
  }

 private:
  std::map<const CFixedArray*, WrittenArray> written_;

  void Write(const std::string& name, const std::string& header, const std::string& data) {
    bytes += static_cast<char>(name.size());
    bytes += name;
    bytes += '\0';
    bytes += header;
    bytes += data;
  }

  static void Extended(std::string& data, double value) {
    uint8_t ten[10];
    DoubleToExtended(value, ten);
    data.append(reinterpret_cast<const char*>(ten), 10);
  }

  static void Text(std::string& header, std::string& data, std::u16string_view text) {
    data = Narrow(text);
    data += '\0';
    Put32(header, 7, static_cast<uint32_t>(data.size()));
  }

  // A value that is no array; false for kinds that are not written.
  static bool Scalar(const VarType& value, std::string& header, std::string& data) {
    for (const NullCode& n : kNullCodes) {
      if (value.type != n.kind || n.code == kMemNullBookmark) continue;
      header[0] = static_cast<char>(n.code);
      if (n.kind == kTypeNullString) Put32(header, 7, value.Len() + 1);
      data.assign(1, '\0');
      return true;
    }
    switch (value.type) {
      case kTypeInteger: {
        header[0] = static_cast<char>(kMemInteger);
        const int32_t v = value.Int();
        if (v >= 0 && v <= 32767) {
          header[1] = 2;
          data += static_cast<char>(v);
          data += static_cast<char>(v >> 8);
        } else {
          header[1] = 1;
          PackedDecimal bcd;
          LongToBcd(v, bcd);
          data.append(reinterpret_cast<const char*>(bcd.data()), bcd.size());
        }
        return true;
      }
      case kTypeNumber:
        header[0] = static_cast<char>(kMemNumber);
        Extended(data, value.Num());
        return true;
      case kTypeLogical:
        header[0] = static_cast<char>(kMemLogical);
        data += static_cast<char>(value.Int() ? 1 : 0);
        return true;
      case kTypeDate:
        header[0] = static_cast<char>(kMemDate);
        Extended(data, value.Int());
        return true;
      case kTypeString:
        header[0] = static_cast<char>(kMemString);
        Text(header, data, value.View());
        return true;
      case kTypeStringObject: {
        CVar text{};
        text.MakeOwnedCopy(value);
        ValueCoerceToString(text);
        header[0] = static_cast<char>(kMemStringObject);
        Text(header, data, text.View());
        text.Release();
        return true;
      }
      case kTypeCodeblock: {
        const void* block = value.Is(kFlagCode) ? static_cast<const CVar&>(value).GetCodeblock() : nullptr;
        const std::u16string_view text = block ? CodeObjectText(block) : std::u16string_view();
        if (text.empty()) return false;
        header[0] = static_cast<char>(kMemCodeblock);
        Text(header, data, text);
        return true;
      }
      case kTypeTime: {
        header[0] = static_cast<char>(kMemTime);
        const double ms = value.Int();
        data.append(reinterpret_cast<const char*>(&ms), 8);
        return true;
      }
      case kTypeDateTime:
      case kTypeDateObject: {
        int32_t dt[2] = {value.Int(), static_cast<int32_t>(value.Word(1))};
        if (value.type == kTypeDateObject) ValueToDateTime(value, dt);
        header[0] = static_cast<char>(value.type == kTypeDateTime ? kMemDateTime : kMemDateObject);
        Append32(data, static_cast<uint32_t>(dt[0]));
        Append32(data, static_cast<uint32_t>(dt[1]));
        return true;
      }
      default:
        return false;
    }
  }
};

// ---- reading ----

// A value read from the file, kept until the whole file has been read.
struct RestoredVariable {
  uint16_t name;
  CVar value;
};

// A damaged entry: RESTORE answers error 16 with the file name.
struct DamagedFile {};
[[noreturn]] void Damaged() { throw DamagedFile{}; }

class MemoryFileReader {
 public:
  explicit MemoryFileReader(const std::string& bytes) : bytes_(bytes) {}
  ~MemoryFileReader() {
    for (auto& entry : arrays_) entry.second.Release();
  }
  MemoryFileReader(const MemoryFileReader&) = delete;
  MemoryFileReader& operator=(const MemoryFileReader&) = delete;

  // Every entry of the file, or error 16 (as the thrown int) when it is
  // damaged. Arrays are made as they are read.
  void ReadAll(std::vector<RestoredVariable>& out) {
    current_ = bytes_.size() >= 12 && bytes_.compare(0, 5, "TAZRA") == 0 &&
               static_cast<uint8_t>(bytes_[11]) == 255;
    pos_ = current_ ? 12 : 0;
    for (;;) {
      std::string name;
      if (!ReadName(name)) return;
      RestoredVariable v{InternNameString(Wide(name)), {}};
      v.value.MakeEmpty();
      out.push_back(v);
      ReadValue(out.back().value, 0);
    }
  }

 private:
  const std::string& bytes_;
  size_t pos_ = 0;
  bool current_ = true;
  std::map<size_t, CVar> arrays_;  // header offset -> array, once read
  std::set<size_t> reading_;       // header offsets of arrays being read

  size_t Left() const { return bytes_.size() - pos_; }
  void Need(size_t n) const {
    if (n > Left()) Damaged();
  }
  uint8_t Byte() {
    Need(1);
    return static_cast<uint8_t>(bytes_[pos_++]);
  }
  uint32_t Word32(size_t at) const {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at + i])) << (8 * i);
    return v;
  }

  // The next entry's name; false at the end byte (or the end of an older file).
  bool ReadName(std::string& name) {
    if (current_) {
      const uint8_t n = Byte();
      if (n == kEndByte) return false;
      Need(size_t(n) + 1);
      name.assign(bytes_, pos_, n);
      if (bytes_[pos_ + n] != '\0') Damaged();
      pos_ += size_t(n) + 1;
      return true;
    }
    if (Left() == 0 || static_cast<uint8_t>(bytes_[pos_]) == kEndByte) return false;
    Need(11);
    name.assign(bytes_, pos_, 11);
    pos_ += 11;
    const size_t zero = name.find('\0');
    if (zero != std::string::npos) name.resize(zero);
    if (name.empty()) Damaged();
    return true;
  }

  void SkipElementName() {
    if (current_) {
      const uint8_t n = Byte();
      Need(size_t(n) + 1);
      pos_ += size_t(n) + 1;
    } else {
      Need(11);
      pos_ += 11;
    }
  }

  double ReadExtended() {
    Need(10);
    uint8_t ten[10];
    std::memcpy(ten, bytes_.data() + pos_, 10);
    pos_ += 10;
    return ExtendedToDouble(ten);
  }
  double ReadDouble() {
    Need(8);
    double d;
    std::memcpy(&d, bytes_.data() + pos_, 8);
    pos_ += 8;
    return d;
  }

  std::u16string ReadText(size_t length) {
    Need(length);
    std::string narrow(bytes_, pos_, length);
    pos_ += length;
    const size_t zero = narrow.find('\0');
    if (zero != std::string::npos) narrow.resize(zero);
    return Wide(narrow);
  }

  void ReadValue(CVar& cell, int depth) {
    if (depth > kMaxNesting) Damaged();
    const size_t headerAt = pos_;
    Need(kHeaderSize);
    const uint8_t* h = reinterpret_cast<const uint8_t*>(bytes_.data() + pos_);
    const uint8_t code = h[0];
    const uint8_t form = h[1];
    const uint32_t length = Word32(pos_ + 7);
    const uint8_t oldLength = h[5], oldColumns = h[6];
    pos_ += kHeaderSize;
    for (const NullCode& n : kNullCodes) {
      if (code != n.code) continue;
      Need(1);
      ++pos_;
      cell.Release();
      cell.MakeEmpty();
      cell.type = n.kind;
      if (n.kind == kTypeNullString) cell.w[1] = length ? length - 1 : 0;
      return;
    }
    switch (code) {
      case kMemInteger:
        if (!current_) Damaged();
        if (form == 2) {
          Need(2);
          const int32_t v = static_cast<uint8_t>(bytes_[pos_]) | static_cast<uint8_t>(bytes_[pos_ + 1]) << 8;
          pos_ += 2;
          cell.SetInt(static_cast<int16_t>(v));
        } else if (form == 1) {
          Need(12);
          PackedDecimal bcd;
          std::memcpy(bcd.data(), bytes_.data() + pos_, 12);
          pos_ += 12;
          const int32_t v = BcdToLong(bcd);
          PackedDecimal again;
          LongToBcd(v, again);
          if (again == bcd)
            cell.SetInt(v);
          else
            cell.SetDouble(BcdToDouble(bcd));
        } else {
          Damaged();
        }
        return;
      case kMemNumber:
        cell.SetDouble(current_ ? ReadExtended() : ReadDouble());
        return;
      case kMemDate: {
        const double day = current_ ? ReadExtended() : ReadDouble();
        if (!(day >= INT32_MIN && day <= INT32_MAX)) Damaged();
        cell.SetDate(static_cast<int32_t>(day));
        return;
      }
      case kMemLogical:
        cell.SetLogical(Byte() != 0);
        return;
      case kMemString:
      case kMemStringObject: {
        const std::u16string text = ReadText(current_ ? length : oldLength);
        cell.SetString(text);
        if (code == kMemStringObject) {
          ISupports* object = NewStringObjectFromCell(cell);
          cell.SetStringObject(object);
          object->Release();
        }
        return;
      }
      case kMemCodeblock:
        if (!current_) Damaged();
        return RestoreCodeblock(cell, ReadText(length));
      case kMemTime:
        if (!current_) Damaged();
        cell.SetTime(static_cast<int32_t>(ReadDouble()));
        return;
      case kMemDateTime:
      case kMemDateObject: {
        if (!current_) Damaged();
        Need(8);
        const int32_t day = static_cast<int32_t>(Word32(pos_)), time = static_cast<int32_t>(Word32(pos_ + 4));
        pos_ += 8;
        if (code == kMemDateTime) {
          cell.SetDateTime(day, time);
        } else {
          ISupports* object = NewDateObjectFromValue(day, time);
          cell.SetDateObject(object);
          object->Release();
        }
        return;
      }
      case kMemArray:
      case kMemArrayN:
        return ReadArray(cell, code, headerAt, length, depth);
      case kMemArrayRef: {
        if (!current_) Damaged();
        const size_t offset = Word32(headerAt + 11);
        Need(size_t(h[6]));
        pos_ += h[6];
        auto it = arrays_.find(offset);
        if (it != arrays_.end()) {
          AssignValue(it->second, cell);
          return;
        }
        // An array referred to before it was read (or a reference that leads
        // back into the array being read) is read at its own place.
        if (reading_.count(offset) || offset < 12 || offset >= bytes_.size()) Damaged();
        const size_t back = pos_;
        pos_ = offset;
        ReadValue(cell, depth + 1);
        if (!ArrayOf(cell)) Damaged();
        pos_ = back;
        return;
      }
      case kMemScreen:
        if (current_) Damaged();
        Need(size_t(oldLength) * oldColumns * 3);
        pos_ += size_t(oldLength) * oldColumns * 3;
        return;
      default:
        Damaged();
    }
  }

  void ReadArray(CVar& cell, uint8_t code, size_t headerAt, uint32_t dimensionCount, int depth) {
    std::vector<int32_t> sizes;  // storage order: last dimension first
    int64_t count = 0;
    if (!current_) {
      Need(4);
      const int32_t rows = static_cast<uint8_t>(bytes_[pos_]) | static_cast<uint8_t>(bytes_[pos_ + 1]) << 8;
      const int32_t columns = static_cast<uint8_t>(bytes_[pos_ + 2]) | static_cast<uint8_t>(bytes_[pos_ + 3]) << 8;
      pos_ += 4;
      sizes = columns ? std::vector<int32_t>{columns, rows} : std::vector<int32_t>{rows};
    } else {
      Need(8);
      const int64_t first = static_cast<int32_t>(Word32(pos_)), second = static_cast<int32_t>(Word32(pos_ + 4));
      pos_ += 8;
      if (code == kMemArray) {
        if (first < 0 || second < 0) Damaged();
        sizes = second ? std::vector<int32_t>{static_cast<int32_t>(second), static_cast<int32_t>(first)}
                       : std::vector<int32_t>{static_cast<int32_t>(first)};
      } else {
        if (dimensionCount < 1 || dimensionCount > 255) Damaged();
        Need(size_t(dimensionCount) * 4);
        sizes.assign(dimensionCount, 0);
        for (uint32_t i = 0; i < dimensionCount; ++i) sizes[dimensionCount - 1 - i] = static_cast<int32_t>(Word32(pos_ + 4 * i));
        pos_ += size_t(dimensionCount) * 4;
      }
    }
    count = 1;
    for (int32_t s : sizes) {
      if (s < 0) Damaged();
      count *= s;
      // Every element needs an entry of its own: a count the rest of the
      // file cannot hold is refused before anything is made.
      if (count > static_cast<int64_t>(Left() / kMinElementEntry) + 1 && s) Damaged();
    }
    if (count && static_cast<uint64_t>(count) * kMinElementEntry > Left() + kMinElementEntry) Damaged();
    ISupports* object = NewArrayObject(static_cast<uint16_t>(sizes.size()), sizes.data());
    cell.SetObject(object);
    object->Release();
    CFixedArray* array = ArrayOf(cell);
    if (!array) Damaged();
    arrays_[headerAt].MakeOwnedCopy(cell);
    reading_.insert(headerAt);
    for (int32_t i = 1; i <= array->Count(); ++i) {
      SkipElementName();
      CVar element{};
      element.MakeEmpty();
      try {
        ReadValue(element, depth + 1);
      } catch (const DamagedFile&) {
        element.Release();
        throw;
      }
      CVar* target = array->ElementAddress(i);
      target->Release();
      target->CopyValueFrom(element);
      target->flags = element.flags & kOwnBits;
    }
    reading_.erase(headerAt);
  }

  // Only a text that is exactly one code block in braces is compiled.
  static void RestoreCodeblock(CVar& cell, const std::u16string& text) {
    const std::u16string source = u"{" + text + u"}";
    if (!IsOneBraceBlock(source)) Damaged();
    uint8_t buffer[kNestedBufferSize];
    CVar* result = EvaluateExpressionText(source, buffer);
    if (!result) Damaged();
    if (result->type != kTypeCodeblock) {
      result->Clear();
      Damaged();
    }
    AssignValue(*result, cell);
    result->Clear();
  }

  // The first "{" closes only at the last character: quoted texts and
  // bracketed texts (a "[" that follows no name, ")" or "]") are skipped,
  // subscript brackets must close before any brace does.
  static bool IsOneBraceBlock(std::u16string_view s) {
    int braces = 0, subscripts = 0;
    for (size_t i = 0; i < s.size(); ++i) {
      const char16_t c = s[i];
      if (c == u'"' || c == u'\'') {
        const size_t end = s.find(c, i + 1);
        if (end == std::u16string_view::npos) return false;
        i = end;
      } else if (c == u'[') {
        size_t k = i;
        while (k > 0 && s[k - 1] == u' ') --k;
        const char16_t before = k ? s[k - 1] : u' ';
        const bool subscript = before == u')' || before == u']' || before == u'_' ||
                               (before >= u'0' && before <= u'9') || (before >= u'A' && before <= u'Z') ||
                               (before >= u'a' && before <= u'z');
        if (subscript) {
          ++subscripts;
        } else {
          const size_t end = s.find(u']', i + 1);
          if (end == std::u16string_view::npos) return false;
          i = end;
        }
      } else if (c == u']') {
        if (--subscripts < 0) return false;
      } else if (c == u'{') {
        ++braces;
      } else if (c == u'}') {
        if (subscripts) return false;
        if (--braces == 0 && i + 1 != s.size()) return false;
      }
    }
    return braces == 0 && subscripts == 0;
  }
};

bool ReadWholeFile(const std::u16string& name, std::string& bytes, uint32_t& error) {
  HANDLE h = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return false;
  }
  int64_t size = 0;
  bool ok = GetFileSizeEx(h, &size) && size >= 0 && size < (int64_t{1} << 31);
  if (ok) {
    bytes.resize(static_cast<size_t>(size));
    DWORD got = 0;
    ok = bytes.empty() || (ReadFile(h, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) && got == bytes.size());
  }
  error = ok ? 0 : GetLastError();
  CloseHandle(h);
  return ok;
}

// ---- the opcodes ----

// 315 line: EXCEPT, LIKE, the file name on top.
void OpSaveTo() {
  const std::optional<std::u16string> name = PopStringArg(kMemoryFileKind, kResolveForWrite, kSaveTitle);
  const NamePatterns patterns = PopNamePatterns();
  if (!name || name->empty()) {
    EndCommand();
    return;
  }
  MemoryFileWriter writer;
  for (int id = kFirstUserVariable; id < NameTableCount(); ++id) {
    NameEntry* e = NameTableEntry(static_cast<uint16_t>(id));
    if (!e || !e->variable || !e->text || (e->flags & kVarSystem)) continue;
    if (!patterns.Matches(e->text)) continue;
    const VarType* value = MemoryVariableCell(static_cast<uint16_t>(id));
    if (!value) continue;
    writer.Entry(Narrow(e->text), 0, *value, false);
  }
  writer.bytes += static_cast<char>(kEndByte);
  HANDLE h = CreateFileW(name->c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfWindowsError(GetLastError()), kCreateQuietFlags), *name);
  DWORD written = 0;
  const bool ok = WriteFile(h, writer.bytes.data(), static_cast<DWORD>(writer.bytes.size()), &written, nullptr) &&
                  written == writer.bytes.size();
  const uint32_t error = ok ? 0 : GetLastError();
  CloseHandle(h);
  if (!ok) {
    DeleteFileW(name->c_str());
    RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfWindowsError(error ? error : ERROR_DISK_FULL), kCreateQuietFlags),
                  *name);
  }
  EndCommand();
}

// 305 ADDITIVE flag, line: EXCEPT, LIKE, the file name on top. The whole
// file is read before any variable changes, so a damaged file loses nothing.
void OpRestoreFrom() {
  const bool additive = OperandWord(1) & 1;
  // The runtime program's file may be missing on disk and come from the
  // application's archive or folders.
  const bool runtime = RunningAsRuntime();
  const std::optional<std::u16string> name =
      PopStringArg(kMemoryFileKind, runtime ? kRuntimeRestoreOptions : kResolveSearchPath, kRestoreTitle);
  const NamePatterns patterns = PopNamePatterns();
  if (!name || name->empty()) {
    EndCommand();
    return;
  }
  std::string bytes;
  uint32_t error = 0;
  if (!ReadWholeFile(runtime ? RuntimeReadPath(*name) : *name, bytes, error)) {
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
      RaiseFileNameError(FileErrorToRuntimeError(FileCauseOfWindowsError(error), 0), *name);
    RaiseErrorArg(16, *name);
  }
  std::vector<RestoredVariable> restored;
  auto releaseAll = [&restored] {
    for (RestoredVariable& v : restored) v.value.Release();
    restored.clear();
  };
  try {
    MemoryFileReader reader(bytes);
    reader.ReadAll(restored);
  } catch (const DamagedFile&) {
    releaseAll();
    RaiseErrorArg(16, *name);
  } catch (...) {
    releaseAll();
    throw;
  }
  if (!additive) ClearMemory();
  for (RestoredVariable& v : restored) {
    const NameEntry* e = NameTableEntry(v.name);
    if (v.name < kFirstUserVariable || !e || !e->text || !patterns.Matches(e->text)) continue;
    CVar* cell = VariableForAssignment(v.name, false);
    cell->Release();
    cell->CopyValueFrom(v.value);
    cell->flags = (cell->flags & ~kOwnBits) | (v.value.flags & kOwnBits);
    v.value.MakeEmpty();
  }
  releaseAll();
  EndCommand();
}

}  // namespace

void RegisterMemoryFileHandlers() {
  RegisterOpcodeHandler(OP_SAVE_TO, OpSaveTo);
  RegisterOpcodeHandler(OP_RESTORE_FROM, OpRestoreFrom);
}

}  // namespace vorn
