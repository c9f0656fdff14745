// Text files of tables. A line holds one record:
//   SDF        every field at its width, in field order, as the table stores
//              it (character values padded, numbers right-aligned, dates
//              YYYYMMDD, logicals T or F); the binary kinds as their text
//              in a column wide enough for any value: longs 11, doubles 20
//              (both right-aligned), time stamps 17 (YYYYMMDD hh:mm:ss);
//   DELIMITED  character values between the delimiter (trailing blanks
//              dropped), numbers and logicals as their text, dates as
//              YYYYMMDD, blank values empty; "," between the values.
// Lines end with CR LF; reading also takes a lone LF and stops at 0x1A.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "vxe/batch_copy.h"
#include "vxe/dbf_table.h"
#include "vxe/field_conversion.h"
#include "vxe/file_io.h"
#include "vxe/langdriver.h"
#include "vxe/numeric_relayout.h"
#include "vxe/progress.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {
namespace {

std::vector<const DbfField*> Columns(const Cursor& c, const std::vector<uint16_t>& fields) {
  std::vector<const DbfField*> columns;
  auto take = [&](const DbfField& f) {
    if (!IsMemoLetter(f.type)) columns.push_back(&f);
  };
  if (fields.empty()) {
    for (const DbfField& f : c.layout.fields) take(f);
  } else {
    for (uint16_t n : fields) {
      if (n >= 1 && n <= c.layout.fields.size()) take(c.layout.fields[n - 1]);
    }
  }
  return columns;
}

// The width of a field's column in a fixed-width file: the binary kinds
// take the width of their longest text, the others their own.
size_t ColumnWidth(const DbfField& f) {
  switch (f.type) {
    case 'I': case '+': return 11;
    case 'O': return 20;
    case '@': return 17;
    default: return f.width;
  }
}

std::string TrimBoth(const uint8_t* bytes, size_t n) {
  size_t a = 0;
  while (a < n && bytes[a] == ' ') ++a;
  while (n > a && bytes[n - 1] == ' ') --n;
  return std::string(reinterpret_cast<const char*>(bytes + a), n - a);
}

// The code pages a text file's characters go between (none: bytes as they are).
struct TextCodePages {
  uint16_t table = 0, file = 0;
  bool Differ() const { return table && file && table != file; }
};

void AppendValue(std::string& line, const DbfField& f, const uint8_t* at, int level, char delimiter,
                 const TextCodePages& pages) {
  const bool blank = FieldIsBlank(f, at, level);
  if (f.type == 'C' && !blank && pages.Differ()) {
    std::string text = TransliterateText(std::string(reinterpret_cast<const char*>(at), f.width), pages.table,
                                         pages.file);
    if (delimiter == 0) {
      text.resize(f.width, ' ');
      line += text;
      return;
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == 0)) text.pop_back();
    line += delimiter;
    line += text;
    line += delimiter;
    return;
  }
  if (delimiter == 0) {
    if (blank || f.type == 'C' || f.type == 'N' || f.type == 'F' || f.type == 'D' || f.type == 'L') {
      // The stored text; a blank field of a binary form is blanks.
      if (blank && ColumnWidth(f) != f.width) {
        line.append(ColumnWidth(f), ' ');
        return;
      }
      for (size_t i = 0; i < f.width; ++i) line += blank && f.type != 'C' ? ' ' : static_cast<char>(at[i]);
      return;
    }
  }
  std::string text;
  if (!blank) {
    if (f.type == 'C') {
      size_t n = f.width;
      while (n > 0 && (at[n - 1] == ' ' || at[n - 1] == 0)) --n;
      text.assign(reinterpret_cast<const char*>(at), n);
    } else if (f.type == 'N' || f.type == 'F' || f.type == 'D' || f.type == 'L') {
      text = TrimBoth(at, f.width);
    } else {
      // Binary forms through their character value.
      DbfField asText;
      asText.type = 'C';
      asText.width = 40;
      uint8_t buffer[40];
      if (ConvertFieldBytes(f, at, level, asText, buffer, level) == kOk) text = TrimBoth(buffer, sizeof buffer);
      else ClearErrorChain();
    }
  }
  if (delimiter == 0) {
    const size_t width = ColumnWidth(f);
    if (f.type == 'O' && text.size() > width) {
      // A double as precise as its column allows.
      const double d = std::strtod(text.c_str(), nullptr);
      for (int digits = 14; digits > 0 && text.size() > width; --digits) {
        char shorter[64];
        std::snprintf(shorter, sizeof shorter, "%.*g", digits, d);
        text = shorter;
      }
    }
    // Numbers stand right-aligned, as the numeric fields' own texts do.
    if (text.size() < width && (f.type == 'I' || f.type == '+' || f.type == 'O')) text.insert(0, width - text.size(), ' ');
    text.resize(width, ' ');
    line += text;
  } else if (f.type == 'C') {
    line += delimiter;
    line += text;
    line += delimiter;
  } else {
    line += text;
  }
}

// One line's values into the record (blank beforehand).
void ParseLine(const std::string& line, const std::vector<const DbfField*>& columns, int level, char delimiter,
               uint8_t* record, const TextCodePages& pages) {
  size_t at = 0;
  for (const DbfField* f : columns) {
    std::string value;
    if (delimiter == 0) {
      if (at < line.size()) value = line.substr(at, ColumnWidth(*f));
      at += ColumnWidth(*f);
    } else {
      while (at < line.size() && line[at] == ' ') ++at;
      if (at < line.size() && line[at] == delimiter) {
        const size_t close = line.find(delimiter, at + 1);
        const size_t end = close == std::string::npos ? line.size() : close;
        value = line.substr(at + 1, end - at - 1);
        at = close == std::string::npos ? line.size() : close + 1;
        const size_t comma = line.find(',', at);
        at = comma == std::string::npos ? line.size() : comma + 1;
      } else {
        const size_t comma = line.find(',', at);
        const size_t end = comma == std::string::npos ? line.size() : comma;
        value = line.substr(at, end - at);
        at = comma == std::string::npos ? line.size() : comma + 1;
      }
    }
    uint8_t* dest = record + f->offset;
    const std::string trimmed = TrimBoth(reinterpret_cast<const uint8_t*>(value.data()), value.size());
    if (trimmed.empty()) continue;
    if (f->type == 'C') {
      if (pages.Differ()) value = TransliterateText(value, pages.file, pages.table);
      std::memcpy(dest, value.data(), std::min<size_t>(value.size(), f->width));
      continue;
    }
    if (f->type == 'N' || f->type == 'F') {
      char* end = nullptr;
      const double d = std::strtod(trimmed.c_str(), &end);
      if (end == trimmed.c_str()) continue;  // no number: the field stays blank
      const size_t point = trimmed.find('.');
      const int decimals = point == std::string::npos ? 0 : static_cast<int>(trimmed.size() - point - 1);
      const std::string laid = RelayoutNumericText(FormatFixed(d, decimals, static_cast<int>(trimmed.size()) + 2),
                                                   f->width, f->decimals);
      std::memcpy(dest, laid.data(), f->width);
      continue;
    }
    // Other kinds from their text, as a character value converts.
    DbfField asText;
    asText.type = 'C';
    asText.width = static_cast<uint8_t>(std::min<size_t>(trimmed.size(), 254));
    if (ConvertFieldBytes(asText, reinterpret_cast<const uint8_t*>(trimmed.data()), level, *f, dest, level) != kOk) {
      ClearErrorChain();
      BlankField(*f, dest, level, false);
    }
  }
}

// The records a text file holds as ReadTextRecords reads them: its lines up
// to an end-of-file mark, the last one without its line end when it holds
// more than a carriage return. 0 when the file cannot be read.
uint64_t CountTextRecords(int fd) {
  std::vector<char> block(64 * 1024);
  uint64_t offset = 0, lines = 0;
  size_t tail = 0;
  bool tailIsReturn = false;
  for (;;) {
    const long long n = ReadSomeAt(fd, offset, block.data(), block.size());
    if (n < 0) return 0;
    if (n == 0) break;
    offset += static_cast<uint64_t>(n);
    const char* at = block.data();
    const char* end = at + n;
    const char* mark = static_cast<const char*>(std::memchr(at, 0x1A, static_cast<size_t>(n)));
    if (mark) end = mark;
    for (const char* p = at; p < end; ++p) {
      if (*p == '\n') {
        ++lines;
        tail = 0;
      } else {
        tailIsReturn = tail == 0 && *p == '\r';
        ++tail;
      }
    }
    if (mark) break;
  }
  return lines + (tail > 1 || (tail == 1 && !tailIsReturn) ? 1 : 0);
}

}  // namespace

Result CopyRecordsToText(CursorHandle sourceHandle, const std::vector<uint32_t>& records,
                         const std::vector<uint16_t>& fields, const std::string& path, char delimiter,
                         uint32_t& copied, uint16_t textCodePage) {
  copied = 0;
  Cursor* found = FindCursor(sourceHandle);
  if (!found) return Fail(kInvalidHandle);
  Cursor& c = *found;
  const TextCodePages pages{c.driver ? c.driver->codePage : uint16_t{0}, textCodePage};
  const std::vector<const DbfField*> columns = Columns(c, fields);
  // Written beside the target and renamed over it once complete.
  std::string temp;
  const int fd = CreateUniqueBeside(path, "ZQV", ".txt", temp);
  if (fd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  std::string out;
  uint64_t at = 0;
  Result result = kOk;
  ProgressReport progress(sourceHandle, records.size());
  for (uint32_t n : records) {
    const uint8_t* bytes = nullptr;
    if ((result = ReadRecordBytes(c, n, bytes)) != kOk) break;
    for (size_t i = 0; i < columns.size(); ++i) {
      if (delimiter != 0 && i > 0) out += ',';
      AppendValue(out, *columns[i], bytes + columns[i]->offset, c.layout.level, delimiter, pages);
    }
    out += "\r\n";
    ++copied;
    if (out.size() >= 64 * 1024) {
      if (!WriteAt(fd, at, out.data(), out.size())) {
        result = Fail(0x2406, kContextFile, path, errno);
        break;
      }
      at += out.size();
      out.clear();
    }
    if (!progress.Step()) {
      result = Fail(kCancelled);
      break;
    }
  }
  if (result == kOk && !WriteAt(fd, at, out.data(), out.size())) result = Fail(0x2406, kContextFile, path, errno);
  if (result == kOk && fdatasync(fd) != 0) result = Fail(0x2406, kContextFile, path, errno);
  close(fd);
  if (result != kOk) {
    unlink(temp.c_str());
    copied = 0;
    return result;
  }
  return SwapIn(temp, path);
}

Result ReadTextRecords(CursorHandle targetHandle, const std::string& path, char delimiter,
                       const std::function<Result(uint8_t* record)>& each, uint16_t textCodePage) {
  Cursor* found = FindCursor(targetHandle);
  if (!found) return Fail(kInvalidHandle);
  const Cursor& c = *found;
  const TextCodePages pages{c.driver ? c.driver->codePage : uint16_t{0}, textCodePage};
  const std::vector<const DbfField*> columns = Columns(c, {});
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(kTableNotFound, kContextFile, path, errno);
  std::vector<uint8_t> record(c.layout.recordSize);
  std::string pending;
  std::vector<char> block(64 * 1024);
  uint64_t offset = 0;
  Result result = kOk;
  bool ended = false;
  // Reported by the lines read, each once its record is taken.
  ProgressReport progress(targetHandle, ProgressWanted(targetHandle) ? CountTextRecords(fd) : 0);
  auto line = [&](std::string text) -> Result {
    if (!text.empty() && text.back() == '\r') text.pop_back();
    std::memset(record.data(), ' ', record.size());
    for (const DbfField& f : c.layout.fields) BlankField(f, record.data() + f.offset, c.layout.level, false);
    ParseLine(text, columns, c.layout.level, delimiter, record.data(), pages);
    if (Result r = each(record.data())) return r;
    return progress.Step() ? kOk : Fail(kCancelled);
  };
  while (!ended && result == kOk) {
    const long long n = ReadSomeAt(fd, offset, block.data(), block.size());
    if (n < 0) {
      result = Fail(0x2406, kContextFile, path, errno);
      break;
    }
    if (n == 0) break;
    offset += static_cast<uint64_t>(n);
    size_t start = 0;
    for (size_t i = 0; i < static_cast<size_t>(n) && result == kOk; ++i) {
      if (block[i] == 0x1A) {
        pending.append(block.data() + start, i - start);
        ended = true;
        start = static_cast<size_t>(n);
        break;
      }
      if (block[i] == '\n') {
        pending.append(block.data() + start, i - start);
        result = line(std::move(pending));
        pending.clear();
        start = i + 1;
      }
    }
    if (start < static_cast<size_t>(n)) pending.append(block.data() + start, static_cast<size_t>(n) - start);
  }
  if (result == kOk && !pending.empty() && pending != "\r") result = line(std::move(pending));
  close(fd);
  return result;
}

}  // namespace vorn::vxe
