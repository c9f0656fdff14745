// The converter library's one export: a table, read through the engine of
// the process, written as a worksheet (worksheet_writer.h). The order of the
// engine's calls is that of the outside interface: open the standard
// database and the table, count, properties, descriptors, to the beginning,
// then each record and its fields, and close.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/os/codepage.h"
#include "tableconvert/table_export.h"
#include "tableconvert/worksheet_writer.h"
#include "vxe/call_binding.h"
#include "vxe/result_codes.h"
#include "vxe/types.h"

namespace vorn::tableconvert {
namespace {

uint16_t WordAt(const uint8_t* at) { return static_cast<uint16_t>(at[0] | at[1] << 8); }

// Texts of the system code page into the OEM code page, as labels carry
// them: a copy when the two are the same page, a byte table for a
// single-byte page, else through wide characters.
class OemText {
 public:
  OemText() : ansi_(GetACP()), oem_(GetOEMCP()) {
    if (ansi_ == oem_ || IsDoubleByteCodePage(ansi_)) return;
    table_.resize(256);
    for (int b = 0; b < 256; ++b) {
      const char in = static_cast<char>(b);
      char16_t wide = 0;
      char out = in;
      if (b >= 0x80 && MultiByteToWideChar(CP_ACP, 0, &in, 1, &wide, 1) == 1) {
        char converted = 0;
        if (WideCharToMultiByte(CP_OEMCP, 0, &wide, 1, &converted, 1, "?", nullptr) == 1) out = converted;
      }
      table_[static_cast<size_t>(b)] = out;
    }
  }

  unsigned CodePage() const { return oem_; }

  std::string_view Convert(std::string_view text) {
    if (ansi_ == oem_) return text;
    converted_.assign(text);
    if (!table_.empty()) {
      for (char& c : converted_) c = table_[static_cast<uint8_t>(c)];
      return converted_;
    }
    std::u16string wide(text.size(), u'\0');
    const int n = MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                                      static_cast<int>(wide.size()));
    if (n <= 0) return text;
    converted_.assign(static_cast<size_t>(n) * 2, '\0');
    const int m = WideCharToMultiByte(CP_OEMCP, 0, wide.data(), n, converted_.data(),
                                      static_cast<int>(converted_.size()), "?", nullptr);
    if (m <= 0) return text;
    converted_.resize(static_cast<size_t>(m));
    return converted_;
  }

 private:
  unsigned ansi_, oem_;
  std::vector<char> table_;
  std::string converted_;
};

struct Field {
  uint16_t type = 0;
  uint16_t valueLength = 0;
  std::string_view name;
};

// The cells of one record: every field advances the column, written or not.
void WriteRecord(vxe::CursorHandle cursor, const std::vector<Field>& fields, const uint8_t* record,
                 std::vector<uint8_t>& value, OemText& oem, WorksheetWriter& out) {
  for (size_t i = 0; i < fields.size(); ++i, out.NextColumn()) {
    const Field& f = fields[i];
    if (f.type != vxe::kLogicalString && f.type != vxe::kLogicalDate && f.type != vxe::kLogicalBool &&
        f.type != vxe::kLogicalInt16 && f.type != vxe::kLogicalFloat) {
      continue;
    }
    // The value buffer holds at least the widest value, so that a
    // descriptor that states less never lets a value run past it.
    const size_t length = std::max<size_t>(f.valueLength, 8);
    if (value.size() < length) value.resize(length);
    uint16_t blank = 0;
    // The blank indication is not consulted: a blank field is written as the
    // value the engine leaves in the buffer (zero bytes).
    if (vxe::EngineFieldValue(cursor, static_cast<uint16_t>(i + 1), record, value.data(),
                              static_cast<uint16_t>(length), &blank) != 0) {
      continue;
    }
    switch (f.type) {
      case vxe::kLogicalString: {
        const char* text = reinterpret_cast<const char*>(value.data());
        out.Label(oem.Convert(std::string_view(text, strnlen(text, length))));
        break;
      }
      case vxe::kLogicalDate: {
        int32_t date = 0;
        std::memcpy(&date, value.data(), sizeof date);
        uint16_t month = 0, day = 0;
        int16_t year = 0;
        // A value that is no date (a blank one) decodes to nothing: serial 0.
        if (vxe::EngineDecodeDate(date, &month, &day, &year) != 0) month = day = 0, year = 0;
        out.Number(SerialDay(year, month, day), kFormatDate);
        break;
      }
      case vxe::kLogicalBool:
        out.Label(WordAt(value.data()) == 1 ? "T" : "F");
        break;
      case vxe::kLogicalInt16:
        out.Integer(static_cast<int16_t>(WordAt(value.data())));
        break;
      case vxe::kLogicalFloat: {
        double d = 0;
        std::memcpy(&d, value.data(), sizeof d);
        out.Number(d);
        break;
      }
      default: break;
    }
  }
}

}  // namespace

uint32_t ConvertTableToWorksheet(const char* tableName, const char* targetName, uint32_t flag) {
  vxe::DatabaseHandle db = 0;
  vxe::EngineResult r = vxe::EngineOpenDatabase(nullptr, nullptr, 0, vxe::kShareExclusive, nullptr, 0, nullptr,
                                                nullptr, &db);
  if (r & 0xFFFF) return r & 0xFFFF;
  vxe::CursorHandle cursor = 0;
  r = vxe::EngineOpenTable(db, tableName, "TAZRA", nullptr, nullptr, 0, vxe::kOpenReadOnly, vxe::kShareExclusive,
                           vxe::kTranslateLogical, 0, nullptr, &cursor);
  if (r & 0xFFFF) {
    vxe::EngineCloseDatabase(&db);
    return r & 0xFFFF;
  }
  uint32_t recordCount = 0;
  uint8_t properties[vxe::kCursorPropertiesSize] = {};
  std::vector<uint8_t> descriptors, record;
  uint16_t fieldCount = 0;
  r = vxe::EngineRecordCount(cursor, &recordCount);
  if (!(r & 0xFFFF)) r = vxe::EngineCursorProperties(cursor, properties);
  if (!(r & 0xFFFF)) {
    fieldCount = WordAt(properties + vxe::kCursorPropsFieldCount);
    record.resize(std::max<size_t>(WordAt(properties + vxe::kCursorPropsRecordSize), 1));
    descriptors.resize(size_t{fieldCount} * vxe::kFieldDescriptorSize);
    if (fieldCount) r = vxe::EngineFieldDescriptors(cursor, descriptors.data());
  }
  if (!(r & 0xFFFF)) r = vxe::EngineSetToBeginning(cursor);
  if (r & 0xFFFF) {
    vxe::EngineCloseCursor(&cursor);
    vxe::EngineCloseDatabase(&db);
    return r & 0xFFFF;
  }
  std::vector<Field> fields(fieldCount);
  for (size_t i = 0; i < fieldCount; ++i) {
    const uint8_t* d = descriptors.data() + i * vxe::kFieldDescriptorSize;
    const char* name = reinterpret_cast<const char*>(d + vxe::kFieldDescName);
    fields[i].name = std::string_view(name, strnlen(name, vxe::kFieldDescNameSize));
    fields[i].type = WordAt(d + vxe::kFieldDescType);
    fields[i].valueLength = WordAt(d + vxe::kFieldDescValueLength);
  }

  // A target that cannot be created ends the export before a record is read.
  WorksheetWriter out;
  OemText oem;
  out.SetCodePage(oem.CodePage());
  if (!out.Create(targetName ? targetName : "")) {
    const vxe::Result failed = vxe::Fail(0x2406, vxe::kContextFile, targetName ? targetName : "", out.Error());
    vxe::EngineCloseCursor(&cursor);
    vxe::EngineCloseDatabase(&db);
    return failed;
  }
  out.Beginning(flag == 0 ? kVersionFirst : kVersionSecond);
  out.Range(static_cast<uint16_t>(fieldCount ? fieldCount - 1 : 0),
            static_cast<uint16_t>(std::min<uint32_t>(recordCount, 0xFFFF)));
  for (const Field& f : fields) {
    out.Label(oem.Convert(f.name));
    out.NextColumn();
  }
  out.NextRow();
  std::vector<uint8_t> value;
  for (uint32_t n = 0; n < recordCount; ++n) {
    // A record that cannot be read keeps its row for the next one.
    if (vxe::EngineNextRecord(cursor, 0, record.data(), nullptr) & 0xFFFF) continue;
    WriteRecord(cursor, fields, record.data(), value, oem, out);
    out.NextRow();
  }
  vxe::EngineCloseCursor(&cursor);
  r = vxe::EngineCloseDatabase(&db);
  out.End();
  if (!out.Finish()) return vxe::Fail(0x2406, vxe::kContextFile, targetName, out.Error());
  return r & 0xFFFF;
}

}  // namespace vorn::tableconvert

// The library's export, by name with C linkage: the table's name and the
// target file's name (host paths, zero-terminated), the flag choosing the
// beginning record's version word; the engine's result code, 0 on success.
// The target's buffer is the caller's and is only read.
extern "C" __attribute__((visibility("default"))) uint32_t DbiExFileConvert(const char* tableName,
                                                                            const char* targetName, uint32_t flag) {
  return vorn::tableconvert::ConvertTableToWorksheet(tableName, targetName, flag);
}
