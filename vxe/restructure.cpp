// The restructure writes the new table in one sequential pass: the header,
// then every record converted from the old one (memo values copied into a
// new memo file), the end mark; then the production index's tags are built
// on it. Every new file is created exclusively beside the table, so nothing
// of the user's is replaced, and removed again when any step fails.
#include "vxe/restructure.h"

#include "vxe/blob_transform.h"
#include "vxe/field_properties.h"
#include "vxe/protected_table.h"

#include "vxe/batch_copy.h"
#include "vxe/langdriver.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "vxe/config.h"
#include "vxe/cursor.h"
#include "vxe/cantrix_checks.h"
#include "vxe/cantrix_format.h"
#include "vxe/cantrix_index.h"
#include "vxe/cantrix_table.h"
#include "vxe/dbf_table.h"
#include "vxe/engine_state.h"
#include "vxe/field_conversion.h"
#include "vxe/file_io.h"
#include "vxe/journal.h"
#include "vxe/key_sort.h"
#include "vxe/progress.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {
namespace {

std::string LeafOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string StemOf(const std::string& path) {
  const std::string leaf = LeafOf(path);
  const size_t dot = leaf.find_last_of('.');
  return dot == std::string::npos ? leaf : leaf.substr(0, dot);
}

// The new table's files while they are being written; removed unless kept.
struct NewFiles {
  std::string table, memo, index;
  bool keep = false;
  ~NewFiles() {
    if (keep) return;
    for (const std::string* p : {&table, &memo, &index}) {
      if (!p->empty()) unlink(p->c_str());
    }
  }
};

// Makes `path` exclusively (it must not exist); false when it does.
bool CreateExclusive(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  close(fd);
  return true;
}

// One new field and where it comes from (-1: nowhere; side 1: the second
// table of a join).
struct Mapped {
  DbfField field;
  int from = -1;
  int side = 0;
};

Result FinishLayout(const Cursor& source, const std::string& name, DbfLayout& layout, std::vector<Mapped>& map,
                    const RestructureDesc* desc = nullptr);

Result BuildLayout(const Cursor& source, const RestructureDesc& desc, DbfLayout& layout, std::vector<Mapped>& map) {
  layout = DbfLayout{};
  layout.level = desc.level != 0 ? desc.level : source.layout.level;
  if (layout.level != 3 && layout.level != 4 && layout.level != 5 && layout.level != 7) return Fail(kInvalidParameter);
  map.clear();
  if (desc.fields.empty()) {
    for (size_t i = 0; i < source.layout.fields.size(); ++i) map.push_back({source.layout.fields[i], static_cast<int>(i)});
  } else {
    for (const RestructureField& rf : desc.fields) {
      if (rf.operation == kFieldDrop) continue;
      Mapped m;
      if (Result r = MakeDbfField(rf.field, layout.level, m.field)) return r;
      if (rf.operation != kFieldAdd && rf.formerNumber != 0) {
        if (rf.formerNumber > source.layout.fields.size()) return Fail(kInvalidParameter, kContextField, rf.field.name);
        m.from = rf.formerNumber - 1;
      }
      map.push_back(std::move(m));
    }
  }
  return FinishLayout(source, desc.name, layout, map, &desc);
}

// The layout of the mapped fields: names checked, offsets laid out, the
// header's other bytes taken from the source.
Result FinishLayout(const Cursor& source, const std::string& name, DbfLayout& layout, std::vector<Mapped>& map,
                    const RestructureDesc* desc) {
  const std::vector<FieldCheck>* checks = desc && desc->checks ? &*desc->checks : nullptr;
  const std::vector<CustomProperty>* attributes = desc && desc->attributes ? &*desc->attributes : nullptr;
  if (map.empty() || map.size() > MaxFieldCount(layout.level)) return Fail(kInvalidParameter);
  bool hasMemo = false;
  for (size_t i = 0; i < map.size(); ++i) {
    map[i].field.productionIndexFlag = 0;
    for (size_t j = 0; j < i; ++j) {
      if (strcasecmp(map[j].field.name.c_str(), map[i].field.name.c_str()) == 0) {
        return Fail(kInvalidFieldName, kContextField, map[i].field.name);
      }
    }
    if (!ValidFieldName(map[i].field.name, layout.level)) return Fail(kInvalidFieldName, kContextField, map[i].field.name);
    hasMemo |= IsMemoLetter(map[i].field.type);
    layout.fields.push_back(map[i].field);
  }
  // The field properties go with their fields (renumbered); those of
  // dropped fields go with them, the table's constraints stay. Checks given
  // anew take the place of the old ones and of the constraints.
  // Rules live at level 7 only: a table that keeps some stays there.
  if (layout.level != 7 && source.layout.level == 7 && !source.layout.afterFields.empty()) {
    FieldProperties old;
    if (DecodeFieldProperties(source.layout.afterFields, old) == kOk && old.integrityCount)
      return Fail(kNotSupported, kContextTable, name);
  }
  if (layout.level == 7 && ((source.layout.level == 7 && !source.layout.afterFields.empty()) || checks || attributes)) {
    FieldProperties old, kept;
    if (source.layout.level == 7 && !source.layout.afterFields.empty()) {
      if (Result r = DecodeFieldProperties(source.layout.afterFields, old)) return r;
    }
    if (checks) {
      old.standard.clear();
      if (Result r = CheckProperties(*checks, layout.fields, kept.standard)) return r;
    }
    auto renumbered = [&](uint16_t field) -> int {
      if (field == 0) return 0;
      for (size_t i = 0; i < map.size(); ++i)
        if (map[i].from == field - 1) return static_cast<int>(i + 1);
      return -1;
    };
    for (StandardProperty p : old.standard) {
      const int to = renumbered(p.field);
      if (to < 0) continue;
      p.field = static_cast<uint16_t>(to);
      kept.standard.push_back(std::move(p));
    }
    // Attributes given anew take the place of those of their names.
    auto replaced = [&](const std::string& attribute) {
      for (const CustomProperty& a : attributes ? *attributes : std::vector<CustomProperty>{})
        if (strcasecmp(a.name.c_str(), attribute.c_str()) == 0) return true;
      return false;
    };
    for (CustomProperty p : old.custom) {
      const int to = renumbered(p.field);
      if (to < 0 || replaced(p.name)) continue;
      p.field = static_cast<uint16_t>(to);
      kept.custom.push_back(std::move(p));
    }
    if (attributes) {
      for (const CustomProperty& a : *attributes) {
        if (a.field > layout.fields.size()) return Fail(kInvalidParameter);
        if (a.field != 0) kept.custom.push_back(a);
      }
    }
    kept.integrity = old.integrity;
    kept.integrityCount = old.integrityCount;
    // Rules tie the table to others by field numbers (each table keeps the
    // other's): a rebuild that would move, drop or retype a rule's field is
    // refused. Descriptors of another layout are kept as read.
    std::vector<IntegrityRule> rules;
    if (old.integrityCount && DecodeIntegrityDescriptors(old, rules) == kOk) {
      for (const IntegrityRule& rule : rules) {
        for (uint16_t field : rule.fields) {
          const int to = renumbered(field);
          if (to != field || layout.fields[to - 1u].type != source.layout.fields[field - 1u].type)
            return Fail(kNotSupported, kContextField, field <= source.layout.fields.size() ? source.layout.fields[field - 1u].name : rule.name);
        }
      }
    }
    layout.afterFields = kept.Empty() ? std::vector<uint8_t>{} : EncodeFieldProperties(kept, layout.fields);
  }
  ComputeLayout(layout);
  if (layout.recordSize > kMaxRecordSize) return Fail(kValueTooBig, kContextTable, name);
  for (size_t i = 0; i < map.size(); ++i) map[i].field.offset = layout.fields[i].offset;
  layout.languageByte = source.layout.languageByte;
  if (layout.level == 7) layout.languageDriverName = source.driver ? source.driver->name : std::string();
  if (desc && !desc->languageDriver.empty()) {
    const LanguageDriverDesc* driver = FindLanguageDriver(desc->languageDriver);
    if (!driver) return Fail(kInvalidParameter, kContextTable, desc->languageDriver);
    layout.languageByte = driver->dbfLanguageByte;
    if (layout.level == 7) layout.languageDriverName = driver->name;
  }
  layout.version = DbfVersionByte(layout.level, hasMemo);
  std::memcpy(layout.reserved12to27, source.layout.reserved12to27, sizeof layout.reserved12to27);
  layout.reserved12to27[1] = 0;  // a new file: no changes counted yet
  StampToday(layout);
  return kOk;
}

// The number an autoincrement field takes from its source field.
bool AutoNumberOf(const DbfField& from, const uint8_t* bytes, int level, int32_t& number) {
  if (FieldIsBlank(from, bytes, level)) return false;
  FieldValue v;
  bool blank = false;
  if (DecodeFieldValue(from, bytes, kTranslateLogical, v, blank, level) != kOk || blank) return false;
  if (const int32_t* i = std::get_if<int32_t>(&v)) return number = *i, true;
  if (const double* d = std::get_if<double>(&v)) {
    if (*d < 1 || *d > 2147483647.0) return false;
    return number = static_cast<int32_t>(*d), true;
  }
  return false;
}

// The records of `source` (all of them, in the file's order) read in large
// blocks, when `records` jumps about in the file and the table is not too
// large to hold; else nothing, and the records are read one by one. A
// cursor with cached updates sees its own versions of records: it reads
// them one by one as well.
std::vector<uint8_t> RecordsInOnePass(Cursor& source, const std::vector<uint32_t>& records) {
  constexpr uint64_t kMostBytes = uint64_t{512} << 20;
  constexpr size_t kBlock = size_t{1} << 20;
  const uint64_t size = static_cast<uint64_t>(source.layout.recordCount) * source.layout.recordSize;
  if (source.cached || records.size() < 2 || size == 0 || size > kMostBytes) return {};
  size_t jumps = 0;
  for (size_t i = 1; i < records.size(); ++i) jumps += records[i] != records[i - 1] + 1;
  if (jumps < records.size() / 16) return {};
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  for (size_t at = 0; at < bytes.size();) {
    const size_t want = std::min(kBlock, bytes.size() - at);
    const long long got = ReadSomeAt(source.fd, source.layout.headerSize + at, bytes.data() + at, want);
    if (got <= 0) return {};  // the reads one by one report the fault
    at += static_cast<size_t>(got);
  }
  return bytes;
}

// Writes the records of `source` into the new file `fd` (its header comes
// last, when the count is known).
Result CopyRecords(Cursor& source, const RestructureDesc& desc, DbfLayout& layout, std::vector<Mapped>& map, int fd,
                   MemoFile* memo, const std::vector<uint32_t>* records = nullptr,
                   const RecordPatch* patch = nullptr, Cursor* second = nullptr,
                   const std::vector<uint32_t>* secondRecords = nullptr) {
  std::vector<uint8_t> out;
  out.reserve(64 * 1024 + layout.recordSize);
  uint64_t at = layout.headerSize;
  std::vector<uint8_t> record(layout.recordSize);
  int32_t highest = 0;
  uint32_t written = 0;
  const uint32_t total = records ? static_cast<uint32_t>(records->size()) : source.layout.recordCount;
  if (second && (!secondRecords || secondRecords->size() != total)) return Fail(kInvalidParameter);
  auto sourceOf = [&](const Mapped& m) -> Cursor& { return m.side ? *second : source; };
  // A field of the same kind, width and decimals is copied byte for byte.
  std::vector<char> verbatim(map.size(), 0);
  for (size_t k = 0; k < map.size(); ++k) {
    if (map[k].from < 0) continue;
    const Cursor& c = sourceOf(map[k]);
    const DbfField& from = c.layout.fields[static_cast<size_t>(map[k].from)];
    const DbfField& to = layout.fields[k];
    verbatim[k] = from.type == to.type && from.width == to.width && from.decimals == to.decimals &&
                  !IsMemoLetter(to.type) && to.type != '+' && c.layout.level == layout.level;
  }
  // The same record layout, every field copied byte for byte: records go
  // over whole, as many at a time as follow each other in the read-ahead.
  bool wholeRecords = !second && !patch && layout.recordSize == source.layout.recordSize &&
                      map.size() == source.layout.fields.size() && layout.headerSize > 0;
  for (size_t k = 0; k < map.size() && wholeRecords; ++k) {
    wholeRecords = verbatim[k] && map[k].from == static_cast<int>(k) &&
                   layout.fields[k].offset == source.layout.fields[k].offset;
  }
  // Text moves into another driver's character set: character fields and
  // memos are recoded, so no record goes over whole.
  const LanguageDriverDesc* target = desc.languageDriver.empty() ? nullptr : FindLanguageDriver(desc.languageDriver);
  const uint16_t fromCodePage = source.driver ? source.driver->codePage : 0;
  const bool recode = target && fromCodePage && target->codePage != fromCodePage;
  if (recode) wholeRecords = false;
  const auto recodeField = [&](const DbfField& to, uint8_t* dest) {
    if (!recode || to.type != 'C') return;
    std::string text = TransliterateText(std::string(reinterpret_cast<const char*>(dest), to.width), fromCodePage,
                                         target->codePage);
    text.resize(to.width, ' ');
    std::memcpy(dest, text.data(), to.width);
  };
  const auto numberAt = [&](uint32_t i) { return records ? (*records)[i] : i + 1; };
  // Records asked for out of their order (a sort's) are read from a copy of
  // the table's records made in a few large reads: one read per record
  // would cost a system call each.
  const std::vector<uint8_t> loaded = records && !second ? RecordsInOnePass(source, *records) : std::vector<uint8_t>();
  const auto sourceBytes = [&](uint32_t n, const uint8_t*& bytes) -> Result {
    if (loaded.empty()) return ReadRecordBytes(source, n, bytes);
    bytes = loaded.data() + static_cast<size_t>(n - 1) * source.layout.recordSize;
    return kOk;
  };
  // Reported by the records passed, each once it is copied (the program's
  // answer may move the read-ahead under a record being copied); the last
  // report comes before the new table is complete.
  ProgressReport progress(source.self, total);
  for (uint32_t i = 0; wholeRecords && i < total;) {
    const uint32_t n = numberAt(i);
    if (n == 0 || n > source.layout.recordCount) return Fail(kInvalidParameter);
    const uint8_t* bytes = nullptr;
    if (Result r = sourceBytes(n, bytes)) return r;
    const uint32_t ahead =
        loaded.empty() ? source.cacheFirst + source.cacheCount - n : source.layout.recordCount - n + 1;
    // A run ends at each thousand, where the progress is reported.
    uint32_t run = 1;
    while (run < ahead && i + run < total && numberAt(i + run) == n + run && (i + run) % kProgressChunk != 0) ++run;
    const size_t size = layout.recordSize;
    for (uint32_t k = 0; k < run; ++k) {
      const uint8_t* one = bytes + k * size;
      if (desc.pack && one[0] == '*') continue;
      const size_t first = out.size();
      out.insert(out.end(), one, one + size);
      if (out[first] != '*') out[first] = ' ';
      ++written;
    }
    i += run;
    if (out.size() >= 64 * 1024) {
      if (!WriteAt(fd, at, out.data(), out.size())) return Fail(0x2406, kContextTable, desc.name, errno);
      at += out.size();
      out.clear();
    }
    if (!progress.Step(run)) return Fail(kCancelled);
  }
  std::vector<uint8_t> secondCopy;
  for (uint32_t i = 0; !wholeRecords && i < total; ++i) {
    const uint32_t n = records ? (*records)[i] : i + 1;
    if (n == 0 || n > source.layout.recordCount) return Fail(kInvalidParameter);
    const uint8_t* secondBytes = nullptr;
    if (second) {
      const uint32_t n2 = (*secondRecords)[i];
      if (n2 == 0 || n2 > second->layout.recordCount) return Fail(kInvalidParameter);
      if (Result r = ReadRecordBytes(*second, n2, secondBytes)) return r;
      secondCopy.assign(secondBytes, secondBytes + second->layout.recordSize);
      secondBytes = secondCopy.data();
    }
    const uint8_t* firstBytes = nullptr;
    if (Result r = sourceBytes(n, firstBytes)) return r;
    if (desc.pack && firstBytes[0] == '*') {
      if (!progress.Step()) return Fail(kCancelled);
      continue;
    }
    // A joined pair is a new record: no deletion mark comes along with it.
    record[0] = !second && firstBytes[0] == '*' ? '*' : ' ';
    ++written;
    for (size_t i = 0; i < map.size(); ++i) {
      const DbfField& to = layout.fields[i];
      uint8_t* dest = record.data() + to.offset;
      Cursor& sc = sourceOf(map[i]);
      const uint8_t* bytes = map[i].side ? secondBytes : firstBytes;
      const int fromLevel = sc.layout.level;
      if (verbatim[i]) {
        std::memcpy(dest, bytes + sc.layout.fields[static_cast<size_t>(map[i].from)].offset, to.width);
        recodeField(to, dest);
        continue;
      }
      BlankField(to, dest, layout.level, false);
      if (to.type == '+') {
        int32_t number = static_cast<int32_t>(written);
        if (map[i].from >= 0) {
          const DbfField& from = sc.layout.fields[static_cast<size_t>(map[i].from)];
          if (!AutoNumberOf(from, bytes + from.offset, fromLevel, number)) number = highest + 1;
        } else {
          number = highest + 1;
        }
        highest = std::max(highest, number);
        (void)EncodeFieldValue(to, FieldValue{number}, kTranslateLogical, dest);
        continue;
      }
      if (map[i].from < 0) continue;
      const DbfField& from = sc.layout.fields[static_cast<size_t>(map[i].from)];
      const uint8_t* src = bytes + from.offset;
      const bool fromMemo = IsMemoLetter(from.type), toMemo = IsMemoLetter(to.type);
      if (fromMemo || toMemo) {
        std::string value;
        if (fromMemo) {
          uint32_t block = 0;
          if (MemoBlockOf(from, src, block) && block != 0) {
            if (Result r = sc.memo.Read(block, value)) return Fail(r, kContextField, from.name);
          }
        } else if (!FieldIsBlank(from, src, fromLevel)) {
          value.assign(reinterpret_cast<const char*>(src), from.width);
          while (!value.empty() && value.back() == ' ') value.pop_back();
        }
        if (fromMemo && toMemo) {
          if (from.type != to.type && !value.empty()) {
            // Another kind of blob: the program converts the value (or has it copied as it is).
            // An OLE or binary value goes with the header its memo block has
            // on disk (FF FF 08 00, the length with the header), which the
            // conversion to a memo leaves out.
            std::string stored = value;
            if (from.type != 'M') {
              const uint32_t length = static_cast<uint32_t>(value.size() + 8);
              const char header[8] = {'\xFF', '\xFF', 8, 0, static_cast<char>(length), static_cast<char>(length >> 8),
                                      static_cast<char>(length >> 16), static_cast<char>(length >> 24)};
              stored.insert(0, header, 8);
            }
            BlobTransformSource source;
            source.bytes = &stored;
            source.subType = FindDbfFieldType(from.type)->subType;
            std::string converted;
            bool transformed = false;
            if (Result r = TransformBlobValue(0, FindDbfFieldType(from.type)->nativeType,
                                              FindDbfFieldType(to.type)->nativeType, source, converted, transformed))
              return Fail(r, kContextField, to.name);
            if (transformed) value = std::move(converted);
          } else if (sourceOf(map[i]).blobsToDbfKinds && !value.empty()) {
            // A .db memo becomes a DBF memo of the same letter in the copy:
            // the program converts its line breaks.
            const Cursor& c = sourceOf(map[i]);
            BlobTransformSource blob;
            blob.bytes = &value;
            std::string converted;
            bool transformed = false;
            if (Result r = TransformBlobValue(0, CantrixNativeTypeOf(c, static_cast<size_t>(map[i].from)),
                                              FindDbfFieldType(to.type)->nativeType, blob, converted, transformed))
              return Fail(r, kContextField, to.name);
            if (transformed) value = std::move(converted);
          }
        } else if (fromMemo) {
          if (from.type != 'M' || !NativeTypesCompatible(kNativeMemo, FindDbfFieldType(to.type)->nativeType)) continue;
          // The first characters of the memo, as many as the field holds.
          std::memcpy(dest, value.data(), std::min<size_t>(value.size(), to.width));
          if (value.size() < to.width) std::memset(dest + value.size(), ' ', to.width - value.size());
          continue;
        } else if (to.type != 'M') {
          continue;
        }
        uint32_t block = 0;
        if (recode && to.type == 'M') value = TransliterateText(value, fromCodePage, target->codePage);
        if (!value.empty()) {
          if (Result r = memo->Write(value, 0, block)) return Fail(r, kContextField, to.name);
        }
        SetMemoBlock(to, dest, block);
        continue;
      }
      if (Result r = ConvertFieldBytes(from, src, fromLevel, to, dest, layout.level)) {
        return Fail(r, kContextField, to.name);
      }
      recodeField(to, dest);
    }
    if (patch) (*patch)(written - 1, layout, record.data());
    out.insert(out.end(), record.begin(), record.end());
    if (out.size() >= 64 * 1024) {
      if (!WriteAt(fd, at, out.data(), out.size())) return Fail(0x2406, kContextTable, desc.name, errno);
      at += out.size();
      out.clear();
    }
    if (!progress.Step()) return Fail(kCancelled);
  }
  out.push_back(kEndOfData);
  if (!WriteAt(fd, at, out.data(), out.size())) return Fail(0x2406, kContextTable, desc.name, errno);
  layout.recordCount = written;
  for (DbfField& f : layout.fields) {
    if (f.type == '+') f.nextAutoIncrement = static_cast<uint32_t>(highest) + 1;
  }
  // A kept autoincrement field continues where the old table would have.
  for (size_t i = 0; i < map.size(); ++i) {
    if (layout.fields[i].type != '+' || map[i].from < 0) continue;
    const DbfField& from = sourceOf(map[i]).layout.fields[static_cast<size_t>(map[i].from)];
    if (from.type == '+') layout.fields[i].nextAutoIncrement = std::max(layout.fields[i].nextAutoIncrement, from.nextAutoIncrement);
  }
  const std::vector<uint8_t> header = EncodeDbfHeader(layout);
  if (!WriteAt(fd, 0, header.data(), header.size())) {
    return Fail(0x2406, kContextTable, desc.name, errno);
  }
  return kOk;
}

// The tags to build on the new table: the old production index's tags that
// still have their key fields (renumbered), minus those dropped, plus those added.
Result PlanIndexes(CursorHandle sourceHandle, const Cursor& source, const RestructureDesc& desc,
                   const std::vector<Mapped>& map, std::vector<IndexDesc>& plan) {
  plan.clear();
  const std::string production = ProductionIndexPathOf(source.path);
  const uint16_t count = IndexCount(sourceHandle);
  auto named = [&](const std::string& tag, uint16_t op) {
    for (const RestructureIndex& ri : desc.indexes) {
      if ((ri.operation == op || (op == 4 && ri.operation == 3)) && strcasecmp(ri.desc.tagName.c_str(), tag.c_str()) == 0) {
        return true;
      }
    }
    return false;
  };
  for (uint16_t n = 1; n <= count; ++n) {
    IndexDesc d;
    if (Result r = GetIndexDesc(sourceHandle, n, d)) return r;
    if (!d.maintained || d.tagName.empty() || strcasecmp(d.fileName.c_str(), production.c_str()) != 0) continue;
    if (named(d.tagName, 4)) continue;
    if (!d.expression) {
      bool kept = d.fieldCount > 0;
      for (uint16_t k = 0; k < d.fieldCount && kept; ++k) {
        const int former = d.keyFields[k] - 1;
        auto it = std::find_if(map.begin(), map.end(), [&](const Mapped& m) { return m.from == former; });
        if (it == map.end()) {
          kept = false;
        } else {
          d.keyFields[k] = static_cast<uint16_t>(it - map.begin() + 1);
          d.keyExpression = it->field.name;
        }
      }
      if (!kept) continue;
    }
    d.fileName.clear();
    plan.push_back(std::move(d));
  }
  for (const RestructureIndex& ri : desc.indexes) {
    if (ri.operation == 1 || ri.operation == 3) {
      IndexDesc d = ri.desc;
      d.fileName.clear();
      plan.push_back(std::move(d));
    }
  }
  (void)source;
  return kOk;
}

// Opens a table just written, for its indexes to be built.
Result OpenExclusively(DatabaseHandle db, const std::string& path, CursorHandle& made) {
  OpenTableArgs args;
  args.name = path;
  args.exclusive = true;
  return OpenTable(db, args, made);
}

// Builds the planned tags on the new table open in `cursor` (at `path`) and
// closes it. Tags on expressions are the program's to build when it has
// registered a builder: only the program evaluates them, and the new table
// is in none of its work areas.
Result BuildPlannedTags(DatabaseHandle db, CursorHandle& cursor, const std::string& path,
                        const std::vector<IndexDesc>& plan) {
  const ExpressionTagBuilder builder = RegisteredExpressionTagBuilder();
  std::vector<IndexDesc> byProgram;
  Result built = kOk;
  for (const IndexDesc& d : plan) {
    if ((d.expression || d.hasFor) && builder) byProgram.push_back(d);
    else if ((built = AddIndex(db, cursor, d)) != kOk) break;
  }
  const Result closed = CloseCursor(cursor);
  if (built != kOk) return built;
  if (closed != kOk) return closed;
  return byProgram.empty() ? kOk : builder(db, path, byProgram);
}

// Writes the new table beside `path` under a fresh name and, once it is
// complete, moves it (with its memo) to `path`; then builds the planned tags.
Result WriteNewTable(Cursor& source, Cursor* second, const RestructureDesc& desc, DbfLayout& layout,
                     std::vector<Mapped>& map, const std::vector<uint32_t>& records,
                     const std::vector<uint32_t>* secondRecords, const RecordPatch* patch,
                     const std::vector<IndexDesc>& plan, DatabaseHandle db, const std::string& path, bool exists,
                     uint32_t& copied) {
  NewFiles files;
  const int fd = CreateUniqueBeside(path, "ZQV", ".dbf", files.table);
  if (fd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  MemoFile memo;
  if (layout.HasMemo()) {
    files.memo = MemoPathOf(files.table);
    if (!CreateExclusive(files.memo)) {
      close(fd);
      files.memo.clear();
      return Fail(kNoWriteAccess, kContextFile, path, errno);
    }
    const uint32_t blockSize = source.memo.IsOpen() && !source.memoLevel3 ? source.memo.BlockSize() : 512;
    if (Result r = MemoFile::Create(files.memo, layout.level == 3, blockSize, StemOf(path))) {
      close(fd);
      return r;
    }
    if (Result r = memo.Open(files.memo, layout.level == 3, true)) {
      close(fd);
      return r;
    }
  }
  Result written =
      CopyRecords(source, desc, layout, map, fd, layout.HasMemo() ? &memo : nullptr, &records, patch, second,
                  secondRecords);
  // A table it replaces is lost only once the new file is on disk; a new
  // name loses nothing when a crash cuts the file short, so it is not waited for.
  if (written == kOk && exists && fdatasync(fd) != 0) written = Fail(0x2406, kContextTable, desc.name, errno);
  close(fd);
  memo.Close();
  if (written != kOk) return written;
  // The complete new files take the names; a production index of a table
  // they replace goes with it.
  if (exists) {
    // The tables the replaced one was linked with forget its rules (a
    // rollback could not bring them back: inside a transaction they stay).
    if (!FileInTransaction(path)) {
      if (Result r = UnlinkCantrixRules(path)) return r;
    }
    const std::string oldIndex = FindFileAnyCase(ProductionIndexPathOf(path));
    if (!oldIndex.empty()) unlink(oldIndex.c_str());
  }
  Result swapped;
  if (!files.memo.empty()) {
    const std::string memoName = FindFileAnyCase(MemoPathOf(path));
    swapped = SwapInPair(files.table, path, files.memo, memoName.empty() ? MemoPathOf(path) : memoName);
  } else {
    swapped = SwapInAlone(files.table, path, MemoPathOf(path));
  }
  files.keep = true;  // the swap removed what it did not place
  if (swapped != kOk) return swapped;
  copied = layout.recordCount;
  if (plan.empty()) return kOk;
  CursorHandle made = 0;
  if (Result r = OpenExclusively(db, path, made)) return r;
  // The copy reported its last; its tags are built quietly.
  const ProgressReport quiet{ProgressReport::Quiet{}};
  return BuildPlannedTags(db, made, path, plan);
}


}  // namespace

namespace {

// A .db table is rebuilt through its working copy: the copy is restructured
// as a DBF into the copy's own folder (its fields under stand-in names, as
// a DBF cannot take every name of the format), and that DBF is written as a
// new .db family under a fresh name beside the table (or the save-as name),
// the table's indexes and validity checks following their fields. The old
// family is only read.
Result RestructureCantrix(DatabaseHandle db, const RestructureDesc& desc, const std::string& path,
                          RestructuredFiles& made) {
  OpenTableArgs args;
  args.name = path;
  args.driverType = "CANTRIX";
  args.exclusive = true;
  args.readOnly = true;
  CursorHandle h = 0;
  if (Result r = OpenTable(db, args, h)) return r;
  // The working copy outlives the read-only cursor while it is held here.
  const std::shared_ptr<CantrixCopy> copy = Cursors().Find(h)->cantrix;
  if (Result r = CloseCursor(h)) return r;
  const CantrixLayout& old = copy->layout;

  // The new fields, the copy's fields for them, and where each comes from.
  CantrixLayout layout;
  layout.password = old.password;
  if (desc.password) {
    if (desc.password->size() > 31) return Fail(kInvalidParameter, kContextTable, path);
    layout.password = desc.password->empty() ? 0 : CantrixPasswordWord(*desc.password);
  }
  layout.blockKiB = old.blockKiB;
  layout.codePage = old.codePage;
  layout.sortName = old.sortName;
  layout.sortOrder = old.sortOrder;
  RestructureDesc inner;
  inner.name = copy->copyPath;
  inner.driverType = "TAZRA";
  inner.level = 7;
  inner.pack = true;  // the format keeps no deleted records
  inner.saveAs = copy->folder + "/rebuilt.dbf";
  std::vector<int> from;  // per new field: its 0-based old field, -1 for a new one
  std::vector<RestructureField> fields = desc.fields;
  if (fields.empty()) {
    for (size_t i = 0; i < old.fields.size(); ++i) {
      RestructureField rf;
      rf.formerNumber = static_cast<uint16_t>(i + 1);
      fields.push_back(rf);
    }
  }
  for (const RestructureField& rf : fields) {
    if (rf.operation == kFieldDrop) continue;
    const bool former = rf.operation != kFieldAdd && rf.formerNumber != 0;
    if (former && rf.formerNumber > old.fields.size()) return Fail(kInvalidParameter, kContextField, rf.field.name);
    CantrixField f;
    if (former && rf.operation == kFieldKeep) {
      f = old.fields[rf.formerNumber - 1u];
      if (!rf.field.name.empty()) f.name = rf.field.name;
    } else if (Result r = CantrixFieldFor(rf.field, f)) {
      return r;
    }
    RestructureField w;
    w.operation = former ? kFieldModify : kFieldAdd;
    w.formerNumber = former ? rf.formerNumber : 0;
    if (Result r = WorkingCopyFieldFor(f, "F" + std::to_string(layout.fields.size() + 1), w.field))
      return r;
    inner.fields.push_back(std::move(w));
    from.push_back(former ? rf.formerNumber - 1 : -1);
    layout.fields.push_back(std::move(f));
  }
  auto newField = [&](size_t oldField) -> int {
    for (size_t i = 0; i < from.size(); ++i)
      if (from[i] == static_cast<int>(oldField)) return static_cast<int>(i);
    return -1;
  };

  // Indexes: the table's own follow their fields (an index on a field that
  // goes goes with it); one named by a drop or a change goes; new ones join.
  auto dropped = [&](const CantrixIndexDef& d) {
    for (const RestructureIndex& ri : desc.indexes) {
      if (ri.operation != 3 && ri.operation != 4) continue;
      const std::string& name = ri.desc.fileName.empty() ? ri.desc.tagName : ri.desc.fileName;
      if (d.primary ? ri.desc.primary != 0 : strcasecmp(name.c_str(), d.name.c_str()) == 0) return true;
    }
    return false;
  };
  std::vector<CantrixIndexDef> defs;
  for (const CantrixIndexDef& d : copy->indexes) {
    if (dropped(d)) continue;
    CantrixIndexDef kept = d;
    bool whole = true;
    for (uint16_t& field : kept.fields) {
      const int at = newField(field);
      whole &= at >= 0;
      field = static_cast<uint16_t>(std::max(at, 0));
    }
    if (whole) defs.push_back(std::move(kept));
  }
  for (const RestructureIndex& ri : desc.indexes) {
    if (ri.operation != 1 && ri.operation != 3) continue;
    CantrixIndexDef d;
    d.name = ri.desc.fileName.empty() ? ri.desc.tagName : ri.desc.fileName;
    d.primary = ri.desc.primary != 0;
    if (d.primary) d.name.clear();
    d.unique = ri.desc.unique != 0;
    d.descending = ri.desc.descending != 0;
    for (uint16_t k = 0; k < ri.desc.fieldCount; ++k) {
      if (ri.desc.keyFields[k] == 0 || ri.desc.keyFields[k] > layout.fields.size())
        return Fail(kInvalidParameter, kContextIndex, d.name);
      d.fields.push_back(static_cast<uint16_t>(ri.desc.keyFields[k] - 1u));
    }
    if (d.fields.empty()) return Fail(kInvalidParameter, kContextIndex, d.name);
    defs.insert(d.primary ? defs.begin() : defs.end(), std::move(d));
  }
  // An index the new fields cannot carry (a key whose fields no longer lead
  // the table, a blob field) is refused, not left out.
  for (const CantrixIndexDef& d : defs)
    if (!CantrixIndexFits(layout, d)) return Fail(kInvalidParameter, kContextIndex, d.primary ? "Primary" : d.name);
  // Referential-integrity rules tie the table to others by its name and
  // field numbers: they stay as they are, so a rebuild that would move,
  // change or drop a field of a rule, or copy the table under another
  // name, is refused.
  if (!copy->rules.empty()) {
    if (!desc.saveAs.empty()) return Fail(kNotSupported, kContextTable, desc.name);
    for (const IntegrityRule& rule : copy->rules) {
      for (uint16_t field : rule.fields) {
        const size_t i = field - 1u;
        const bool same = field >= 1 && i < from.size() && from[i] == static_cast<int>(i) &&
                          layout.fields[i].type == old.fields[i].type && layout.fields[i].size == old.fields[i].size;
        if (!same) return Fail(kNotSupported, kContextField, field >= 1 && i < old.fields.size() ? old.fields[i].name : rule.name);
      }
    }
  }
  std::vector<ValidityCheck> checks;
  for (ValidityCheck c : copy->checks) {
    const int at = c.field >= 1 ? newField(c.field - 1u) : -1;
    if (at < 0) continue;
    c.field = static_cast<uint16_t>(at + 1);
    checks.push_back(std::move(c));
  }
  if (desc.cantrixChecks) {
    checks.clear();
    for (const ValidityCheck& c : *desc.cantrixChecks) {
      if (c.field < 1 || c.field > layout.fields.size()) return Fail(kInvalidParameter, kContextTable, desc.name);
      checks.push_back(c);
    }
  }

  RestructuredFiles rebuilt;
  if (Result r = RestructureTable(db, inner, rebuilt)) return r;
  // The new family: under the save-as name, or a fresh "Temp" name made
  // exclusively (apart from the "ZQV" names of the files written meanwhile).
  std::string target;
  if (desc.saveAs.empty()) {
    const int fd = CreateUniqueBeside(path, "Temp", ".db", target);
    if (fd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
    close(fd);
    layout.tableName = StemOf(path) + ".db";
  } else {
    bool targetExists = false, cantrix = false;
    if (Result r = ResolveTableName(db, desc.saveAs, "CANTRIX", target, targetExists, &cantrix)) return r;
    if (targetExists) return Fail(kTargetExists, kContextTable, desc.saveAs);
    if (!CreateExclusive(target)) return Fail(kTargetExists, kContextTable, target, errno);
    layout.tableName = StemOf(target) + ".db";
  }
  if (Result r = WriteRebuiltCantrix(db, rebuilt.table, target, layout, defs, checks, copy->rules)) {
    DeleteCantrixTable(target);
    unlink(target.c_str());
    return r;
  }
  made.table = target;
  made.memo = FindFileAnyCase(BlobPathOf(target));
  made.family = CantrixIndexFilesOf(target);
  const std::string val = FindFileAnyCase(CantrixChecksPathOf(target));
  if (!val.empty()) made.family.push_back(val);
  return kOk;
}

}  // namespace

Result RestructureTable(DatabaseHandle db, const RestructureDesc& desc, RestructuredFiles& made) {
  made = RestructuredFiles{};
  if (!EngineStarted()) return Fail(kNotStarted);
  std::string path;
  bool exists = false;
  if (!desc.integrity.empty()) {
    bool cantrix = false;
    if (Result r = ResolveTableName(db, desc.name, desc.driverType, path, exists, &cantrix)) return r;
    if (!exists) return Fail(kTableNotFound, kContextTable, desc.name);
    // Rules are changed alone, never with the structure.
    if (!desc.fields.empty() || !desc.indexes.empty() || desc.pack || !desc.saveAs.empty()) {
      return Fail(kNotSupported, kContextTable, desc.name);
    }
    // The .val files or DBF headers are written anew: a rollback could not take that back.
    if (FileInTransaction(path)) return Fail(kInTransaction, kContextTable, path);
    return ChangeCantrixRules(db, path, desc.integrity);
  }
  bool cantrix = false;
  if (Result r = ResolveTableName(db, desc.name, desc.driverType, path, exists, &cantrix)) return r;
  if (!exists) return Fail(kTableNotFound, kContextTable, desc.name);
  // The restructured files replace the table whole: a rollback could not take that back.
  if (FileInTransaction(path)) return Fail(kInTransaction, kContextTable, path);
  if (cantrix) return RestructureCantrix(db, desc, path, made);

  OpenTableArgs args;
  args.name = path;
  args.driverType = desc.driverType;
  args.exclusive = true;
  args.readOnly = true;
  args.translateMode = kTranslateNative;
  CursorHandle sourceHandle = 0;
  if (Result r = OpenTable(db, args, sourceHandle)) return r;
  struct Closer {
    CursorHandle& h;
    ~Closer() {
      if (h) (void)CloseCursor(h);
    }
  } closeSource{sourceHandle};
  Cursor& source = *Cursors().Find(sourceHandle);

  DbfLayout layout;
  std::vector<Mapped> map;
  if (Result r = BuildLayout(source, desc, layout, map)) return r;
  std::vector<IndexDesc> plan;
  if (Result r = PlanIndexes(sourceHandle, source, desc, map, plan)) return r;

  NewFiles files;
  int fd = -1;
  if (desc.saveAs.empty()) {
    fd = CreateUniqueBeside(path, "ZQV", ".dbf", files.table);
    if (fd < 0) return Fail(kNoWriteAccess, kContextFile, path, errno);
  } else {
    std::string target;
    bool targetExists = false;
    if (Result r = ResolveTableName(db, desc.saveAs, desc.driverType, target, targetExists)) return r;
    if (targetExists) return Fail(kTargetExists, kContextTable, desc.saveAs);
    fd = open(target.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return Fail(errno == EEXIST ? kTargetExists : kNoWriteAccess, kContextTable, target, errno);
    files.table = target;
  }
  struct stat st;
  if (fstat(source.fd, &st) == 0) fchmod(fd, st.st_mode & 07777);
  // The companions must be new files too.
  const bool hasMemo = layout.HasMemo();
  MemoFile memo;
  if (hasMemo) {
    const std::string memoPath = MemoPathOf(files.table);
    if (!CreateExclusive(memoPath)) {
      close(fd);
      return Fail(kTargetExists, kContextFile, memoPath, errno);
    }
    files.memo = memoPath;
    uint32_t blockSize = source.memo.IsOpen() ? source.memo.BlockSize() : 0;
    if (blockSize == 0 || layout.level == 3) {
      const unsigned long configured = std::strtoul(
          ConfigValue("DRIVERS", "TAZRA", "TABLE CREATE", "MEMO FILE BLOCK SIZE", "512").c_str(), nullptr, 10);
      blockSize = static_cast<uint32_t>(configured < 64 ? configured * 64 : configured);
    }
    if (Result r = MemoFile::Create(memoPath, layout.level == 3, blockSize, StemOf(path))) {
      close(fd);
      return r;
    }
    if (Result r = memo.Open(memoPath, layout.level == 3, true)) {
      close(fd);
      return r;
    }
  }
  if (!plan.empty()) {
    const std::string indexPath = ProductionIndexPathOf(files.table);
    if (!FindFileAnyCase(indexPath).empty()) {
      close(fd);
      return Fail(kTargetExists, kContextFile, indexPath);
    }
  }
  Result copied = CopyRecords(source, desc, layout, map, fd, hasMemo ? &memo : nullptr);
  // The new file takes the table's name: it is on disk before the old one goes.
  if (copied == kOk && fdatasync(fd) != 0) copied = Fail(0x2406, kContextTable, desc.name, errno);
  close(fd);
  memo.Close();
  if (copied != kOk) return copied;
  // A protected table's rebuild is sealed as it was (its key kept while the
  // source closes), the field rights following their fields.
  const std::shared_ptr<ProtectedCopy> sealedSource = source.protectedCopy;
  (void)CloseCursor(sourceHandle);

  if (!plan.empty()) {
    OpenTableArgs newArgs;
    newArgs.name = files.table;
    newArgs.exclusive = true;
    newArgs.translateMode = kTranslateNative;
    CursorHandle target = 0;
    if (Result r = OpenTable(db, newArgs, target)) return r;
    files.index = ProductionIndexPathOf(files.table);
    const Result built = BuildPlannedTags(db, target, files.table, plan);
    const std::string found = FindFileAnyCase(files.index);
    if (!found.empty()) files.index = found;
    if (built != kOk) return built;
  }
  if (sealedSource) {
    TableRights rights = sealedSource->rights;
    for (GroupRights& g : rights.groups) {
      std::vector<GroupRights::Entry> kept;
      for (GroupRights::Entry e : g.fields) {
        for (size_t i = 0; i < map.size(); ++i) {
          if (map[i].from != e.field - 1) continue;
          e.field = static_cast<uint16_t>(i + 1);
          kept.push_back(e);
          break;
        }
      }
      g.fields = std::move(kept);
    }
    if (Result r = SealLikeProtected(*sealedSource, rights, files.table, files.memo, files.index)) return r;
  }
  files.keep = true;
  made.table = files.table;
  made.memo = files.memo;
  made.index = files.index;
  return kOk;
}

namespace {

// Copies into a new DBF table; `convertBlobs` turns a .db table's memos into
// DBF memos through the blob transform. `level` 0: the source's.
Result CopyIntoDbf(CursorHandle sourceHandle, Cursor& source, const std::vector<uint32_t>& records,
                   const std::vector<uint16_t>& fields, DatabaseHandle db, const std::string& path, bool exists,
                   const std::string& target, bool withProduction, uint32_t& copied, const RecordPatch* patch,
                   bool convertBlobs, int level = 0) {
  RestructureDesc desc;
  desc.name = target;
  // An older level goes field by field, every field when none is named.
  const bool older = level != 0 && level < source.layout.level;
  std::vector<uint16_t> every;
  if (older && fields.empty()) {
    for (size_t n = 1; n <= source.layout.fields.size(); ++n) every.push_back(static_cast<uint16_t>(n));
  }
  for (uint16_t number : every.empty() ? fields : every) {
    if (number == 0 || number > source.layout.fields.size()) return Fail(kInvalidParameter);
    const DbfField& f = source.layout.fields[number - 1];
    RestructureField rf;
    rf.field.name = f.name;
    rf.field.type = FindDbfFieldType(f.type)->nativeType;
    rf.field.units1 = f.width;
    rf.field.units2 = f.decimals;
    rf.formerNumber = number;
    if (older) FitFieldToLevel(rf.field, level);
    desc.fields.push_back(std::move(rf));
  }
  desc.level = level;
  DbfLayout layout;
  std::vector<Mapped> map;
  if (Result r = BuildLayout(source, desc, layout, map)) return r;
  std::vector<IndexDesc> plan;
  if (withProduction) {
    if (Result r = PlanIndexes(sourceHandle, source, desc, map, plan)) return r;
  }
  source.blobsToDbfKinds = convertBlobs && source.cantrix;
  const Result r = WriteNewTable(source, nullptr, desc, layout, map, records, nullptr, patch, plan, db, path, exists, copied);
  source.blobsToDbfKinds = false;
  return r;
}

// The source's production tags built on the new .db table, each key field
// found there by its name: the table's own indexes take one field or a
// field list, so a tag on an expression or with a FOR condition is refused.
Result CopyTagsToCantrix(CursorHandle sourceHandle, const Cursor& source, DatabaseHandle db, const std::string& path) {
  const std::string production = ProductionIndexPathOf(source.path);
  std::vector<IndexDesc> tags;
  const uint16_t count = IndexCount(sourceHandle);
  for (uint16_t n = 1; n <= count; ++n) {
    IndexDesc d;
    if (Result r = GetIndexDesc(sourceHandle, n, d)) return r;
    if (!d.maintained || d.tagName.empty() || strcasecmp(d.fileName.c_str(), production.c_str()) != 0) continue;
    d.fileName.clear();
    tags.push_back(std::move(d));
  }
  if (tags.empty()) return kOk;
  CursorHandle made = 0;
  if (Result r = OpenExclusively(db, path, made)) return r;
  // The copy reported its last; its tags are built quietly.
  const ProgressReport quiet{ProgressReport::Quiet{}};
  std::vector<FieldDesc> fields;
  Result r = GetFieldDescs(made, fields);
  for (IndexDesc& d : tags) {
    if (r != kOk) break;
    for (uint16_t k = 0; k < d.fieldCount && !d.expression; ++k) {
      const uint16_t former = d.keyFields[k];
      if (former == 0 || former > source.layout.fields.size()) {
        r = Fail(kInvalidParameter, kContextIndex, d.tagName);
        break;
      }
      const std::string& name = source.layout.fields[former - 1u].name;
      const auto it = std::find_if(fields.begin(), fields.end(),
                                   [&](const FieldDesc& f) { return strcasecmp(f.name.c_str(), name.c_str()) == 0; });
      if (it == fields.end()) {
        r = Fail(kNotSupported, kContextIndex, d.tagName);
        break;
      }
      d.keyFields[k] = static_cast<uint16_t>(it - fields.begin() + 1);
    }
    if (r == kOk) r = AddIndex(db, made, d);
  }
  const Result closed = CloseCursor(made);
  return r != kOk ? r : closed;
}

// A field of a copy that was no field of a .db: it keeps the DBF's type.
CantrixField NoFormerField() {
  CantrixField none;
  none.type = 0;
  return none;
}

}  // namespace

Result CopyRecordsToNewTable(CursorHandle sourceHandle, const std::vector<uint32_t>& records,
                             const std::vector<uint16_t>& fields, DatabaseHandle db, const std::string& target,
                             bool withProduction, uint32_t& copied, const RecordPatch* patch, int level) {
  copied = 0;
  Cursor* found = FindCursor(sourceHandle);
  if (!found) return Fail(kInvalidHandle);
  Cursor& source = *found;
  std::string path;
  bool exists = false, cantrix = false;
  if (Result r = ResolveTableName(db, target, "TAZRA", path, exists, &cantrix)) return r;
  if (exists && path == source.path) return Fail(kTableInUse, kContextTable, target);
  if (!cantrix) {
    return CopyIntoDbf(sourceHandle, source, records, fields, db, path, exists, target, withProduction, copied, patch,
                       true, level);
  }
  // Into a DBF of a folder of its own first, then turned into the .db; a
  // .db copied into a .db keeps its memos as they are.
  if (exists && source.cantrix && source.cantrix->dbPath == path) return Fail(kTableInUse, kContextTable, target);
  std::string folder;
  if (Result r = MakeCantrixFolder(folder)) return r;
  const std::string temp = folder + "/copy.dbf";
  const bool sameFamily = source.cantrix != nullptr;
  std::string tempPath;
  bool tempExists = false, tempCantrix = false;
  Result r = ResolveTableName(db, temp, "TAZRA", tempPath, tempExists, &tempCantrix);
  if (r == kOk) r = CopyIntoDbf(sourceHandle, source, records, fields, db, tempPath, tempExists, temp, false, copied, patch, false);
  std::vector<CantrixField> formerFields;
  if (sameFamily) {
    const std::vector<CantrixField>& from = source.cantrix->layout.fields;
    if (fields.empty()) formerFields = from;
    for (uint16_t n : fields) formerFields.push_back(n >= 1 && n <= from.size() ? from[n - 1u] : NoFormerField());
  }
  if (r == kOk) r = WriteCantrixFromDbf(db, temp, path, !sameFamily, formerFields);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (r != kOk) copied = 0;
  if (r == kOk && withProduction) r = CopyTagsToCantrix(sourceHandle, source, db, path);
  return r;
}

Result SealCopyLikeSource(CursorHandle sourceHandle, DatabaseHandle db, const std::string& target) {
  Cursor* found = FindCursor(sourceHandle);
  if (!found) return Fail(kInvalidHandle);
  const std::shared_ptr<ProtectedCopy> sealed = found->protectedCopy;
  if (!sealed) return Fail(kInvalidParameter);
  std::vector<std::string> sourceNames;
  for (const DbfField& f : found->layout.fields) sourceNames.push_back(f.name);
  std::string path;
  bool exists = false;
  if (Result r = ResolveTableName(db, target, "TAZRA", path, exists)) return r;
  if (!exists) return Fail(kTableNotFound, kContextTable, target);
  // The copy's field names, to carry each field right to the field of that name.
  std::vector<FieldDesc> descs;
  bool hasMemo = false;
  {
    OpenTableArgs args;
    args.name = path;
    args.exclusive = true;
    args.translateMode = kTranslateNative;
    CursorHandle made = 0;
    if (Result r = OpenTable(db, args, made)) return r;
    const Result read = GetFieldDescs(made, descs);
    if (Cursor* c = FindCursor(made)) hasMemo = c->layout.HasMemo();
    const Result closed = CloseCursor(made);
    if (read != kOk) return read;
    if (closed != kOk) return closed;
  }
  TableRights rights = sealed->rights;
  for (GroupRights& g : rights.groups) {
    std::vector<GroupRights::Entry> kept;
    for (GroupRights::Entry e : g.fields) {
      if (e.field == 0 || e.field > sourceNames.size()) continue;
      for (size_t i = 0; i < descs.size(); ++i) {
        if (strcasecmp(descs[i].name.c_str(), sourceNames[e.field - 1].c_str()) != 0) continue;
        e.field = static_cast<uint16_t>(i + 1);
        kept.push_back(e);
        break;
      }
    }
    g.fields = std::move(kept);
  }
  std::string memo, index;
  if (hasMemo) {
    memo = FindFileAnyCase(MemoPathOf(path));
    if (memo.empty()) memo = MemoPathOf(path);
  }
  index = FindFileAnyCase(ProductionIndexPathOf(path));
  return SealLikeProtected(*sealed, rights, path, memo, index);
}

Result NewTableNameBeside(CursorHandle beside, const std::string& prefix, std::string& path) {
  Cursor* found = FindCursor(beside);
  if (!found) return Fail(kInvalidHandle);
  const std::string& table = found->cantrix ? found->cantrix->dbPath : found->path;
  const size_t slash = table.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : table.substr(0, slash + 1);
  for (unsigned n = 1; n < 10000; ++n) {
    char leaf[32];
    std::snprintf(leaf, sizeof leaf, "%s%04u", prefix.c_str(), n);
    const std::string candidate = folder + leaf + ".dbf";
    // The memo file such a table may need must be free as well.
    if (!FindFileAnyCase(MemoPathOf(candidate)).empty()) continue;
    const int fd = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0) {
      close(fd);
      path = candidate;
      return kOk;
    }
    if (errno != EEXIST) return Fail(kNoWriteAccess, kContextFile, candidate, errno);
  }
  return Fail(kNoWriteAccess, kContextFile, folder);
}

Result TotalRecordsToNewTable(CursorHandle sourceHandle, const std::vector<uint32_t>& records, uint16_t keyField,
                              const std::vector<uint16_t>& sumFields, DatabaseHandle db, const std::string& target,
                              uint32_t& written, std::vector<uint16_t>* overflowed) {
  written = 0;
  Cursor* found = FindCursor(sourceHandle);
  if (!found) return Fail(kInvalidHandle);
  Cursor& source = *found;
  const std::vector<DbfField>& all = source.layout.fields;
  if (keyField == 0 || keyField > all.size()) return Fail(kInvalidParameter);
  // Memo-kind fields stay out: a group has no single value for them.
  std::vector<uint16_t> fields;
  std::vector<int> targetOf(all.size() + 1, -1);
  for (uint16_t n = 1; n <= all.size(); ++n) {
    if (IsMemoLetter(all[n - 1].type)) continue;
    targetOf[n] = static_cast<int>(fields.size());
    fields.push_back(n);
  }
  for (uint16_t n : sumFields) {
    if (n == 0 || n > all.size() || targetOf[n] < 0) return Fail(kInvalidParameter);
  }
  const DbfField& key = all[keyField - 1];
  std::vector<uint32_t> firsts;
  std::vector<std::vector<double>> sums;
  std::string lastKey;
  for (uint32_t n : records) {
    const uint8_t* bytes = nullptr;
    if (Result r = ReadRecordBytes(source, n, bytes)) return r;
    std::string keyBytes(reinterpret_cast<const char*>(bytes + key.offset), key.width);
    if (firsts.empty() || keyBytes != lastKey) {
      firsts.push_back(n);
      sums.emplace_back(sumFields.size(), 0.0);
      lastKey = std::move(keyBytes);
    }
    for (size_t i = 0; i < sumFields.size(); ++i) {
      const DbfField& f = all[sumFields[i] - 1];
      FieldValue v;
      bool blank = false;
      if (DecodeFieldValue(f, bytes + f.offset, kTranslateLogical, v, blank, source.layout.level) != kOk || blank) {
        continue;
      }
      if (const double* d = std::get_if<double>(&v)) sums.back()[i] += *d;
      else if (const int32_t* d32 = std::get_if<int32_t>(&v)) sums.back()[i] += *d32;
      else if (const int16_t* d16 = std::get_if<int16_t>(&v)) sums.back()[i] += *d16;
    }
  }
  // Each group's first record carries the group's sums; a sum too wide for
  // its field is shown as asterisks rather than cut.
  const RecordPatch patch = [&](uint32_t index, const DbfLayout& layout, uint8_t* record) {
    // A group's record is new: a deleted first record leaves no mark on it.
    record[0] = ' ';
    for (size_t i = 0; i < sumFields.size(); ++i) {
      const DbfField& to = layout.fields[static_cast<size_t>(targetOf[sumFields[i]])];
      uint8_t* dest = record + to.offset;
      const double sum = sums[index][i];
      const bool whole = to.type == 'I' || to.type == '+';
      const FieldValue value = whole && std::abs(sum) < 2147483648.0 ? FieldValue{static_cast<int32_t>(sum)}
                                                                      : FieldValue{sum};
      if ((whole && std::holds_alternative<double>(value)) ||
          EncodeFieldValue(to, value, kTranslateLogical, dest) != kOk) {
        ClearErrorChain();  // the asterisks stand for it; the caller is told below
        std::memset(dest, '*', to.width);
        if (overflowed && std::find(overflowed->begin(), overflowed->end(), sumFields[i]) == overflowed->end())
          overflowed->push_back(sumFields[i]);
      }
    }
  };
  return CopyRecordsToNewTable(sourceHandle, firsts, fields, db, target, false, written, &patch);
}

namespace {

// The joined records into the new DBF at `path`.
Result JoinIntoDbf(Cursor* first, Cursor* second, const std::vector<std::pair<uint32_t, uint32_t>>& pairs,
                   const std::vector<JoinField>& fields, DatabaseHandle db, const std::string& path, bool exists,
                   const std::string& target, uint32_t& written) {
  DbfLayout layout;
  layout.level = first->layout.level;
  std::vector<Mapped> map;
  for (const JoinField& f : fields) {
    const Cursor& c = f.second ? *second : *first;
    if (f.field == 0 || f.field > c.layout.fields.size()) return Fail(kInvalidParameter);
    Mapped m;
    m.field = c.layout.fields[f.field - 1u];
    m.from = f.field - 1;
    m.side = f.second ? 1 : 0;
    if (c.layout.level != layout.level) {
      // A field of a table of another level is laid out for this one: one
      // of a higher level as that level has it (a long a number ...).
      FieldDesc d;
      d.name = m.field.name;
      d.type = FindDbfFieldType(m.field.type)->nativeType;
      d.units1 = m.field.width;
      d.units2 = m.field.decimals;
      if (c.layout.level > layout.level) FitFieldToLevel(d, layout.level);
      if (Result r = MakeDbfField(d, layout.level, m.field)) return r;
    }
    map.push_back(std::move(m));
  }
  if (Result r = FinishLayout(*first, target, layout, map)) return r;
  std::vector<uint32_t> firsts, seconds;
  firsts.reserve(pairs.size());
  seconds.reserve(pairs.size());
  for (const auto& [a, b] : pairs) {
    firsts.push_back(a);
    seconds.push_back(b);
  }
  RestructureDesc desc;
  desc.name = target;
  return WriteNewTable(*first, second, desc, layout, map, firsts, &seconds, nullptr, {}, db, path, exists, written);
}

}  // namespace

Result JoinRecordsToNewTable(CursorHandle firstHandle, CursorHandle secondHandle,
                             const std::vector<std::pair<uint32_t, uint32_t>>& pairs,
                             const std::vector<JoinField>& fields, DatabaseHandle db, const std::string& target,
                             uint32_t& written) {
  written = 0;
  Cursor* first = FindCursor(firstHandle);
  Cursor* second = FindCursor(secondHandle);
  if (!first || !second) return Fail(kInvalidHandle);
  std::string path;
  bool exists = false, cantrix = false;
  if (Result r = ResolveTableName(db, target, "TAZRA", path, exists, &cantrix)) return r;
  if (exists && (path == first->path || path == second->path)) return Fail(kTableInUse, kContextTable, target);
  // The memos of a .db table go into a DBF as DBF memos; two .db tables
  // joined into a .db keep theirs as they are.
  const bool sameFamily = cantrix && first->cantrix && second->cantrix;
  struct BlobKinds {
    Cursor* cursors[2];
    BlobKinds(Cursor* a, Cursor* b, bool on) : cursors{a, b} {
      for (Cursor* c : cursors) c->blobsToDbfKinds = on && c->cantrix;
    }
    ~BlobKinds() {
      for (Cursor* c : cursors) c->blobsToDbfKinds = false;
    }
  } kinds(first, second, !sameFamily);
  if (!cantrix) return JoinIntoDbf(first, second, pairs, fields, db, path, exists, target, written);
  // Into a DBF of a folder of its own first, then turned into the .db.
  for (const Cursor* c : {first, second}) {
    if (exists && c->cantrix && c->cantrix->dbPath == path) return Fail(kTableInUse, kContextTable, target);
  }
  std::string folder;
  if (Result r = MakeCantrixFolder(folder)) return r;
  const std::string temp = folder + "/join.dbf";
  std::string tempPath;
  bool tempExists = false, tempCantrix = false;
  Result r = ResolveTableName(db, temp, "TAZRA", tempPath, tempExists, &tempCantrix);
  if (r == kOk) r = JoinIntoDbf(first, second, pairs, fields, db, tempPath, tempExists, temp, written);
  // The fields of a .db table joined into a .db keep their own types too,
  // also beside a DBF partner's; its memos then come back through the
  // DBF's kinds, as plain memos.
  std::vector<CantrixField> formerFields;
  for (const JoinField& j : fields) {
    const Cursor* c = j.second ? second : first;
    CantrixField former = NoFormerField();
    if (c->cantrix && j.field >= 1 && j.field <= c->cantrix->layout.fields.size()) {
      former = c->cantrix->layout.fields[j.field - 1u];
      if (!sameFamily && FindCantrixType(former.type)->blob) former = NoFormerField();
    }
    formerFields.push_back(former);
  }
  if (r == kOk) r = WriteCantrixFromDbf(db, temp, path, !sameFamily, formerFields);
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (r != kOk) written = 0;
  return r;
}

namespace {

// How one key of SORT TO lies in a row's flat key bytes and compares.
struct SortPart {
  enum Kind { kCollated, kCustom, kBytes } kind = kBytes;
  const DbfField* field = nullptr;
  size_t offset = 0, length = 0;  // in the row's key bytes
  const SortKey* key = nullptr;
};

// A number as eight bytes whose byte order is its value order (a zero of
// either sign and a value that is no number weigh as zero).
void PutOrderedNumber(double d, uint8_t* out) {
  if (d == 0 || d != d) d = 0;
  uint64_t bits = 0;
  std::memcpy(&bits, &d, 8);
  bits = (bits >> 63) ? ~bits : bits | (uint64_t{1} << 63);
  for (int i = 7; i >= 0; --i, bits >>= 8) out[i] = static_cast<uint8_t>(bits);
}

}  // namespace

Result SortRecordNumbers(CursorHandle sourceHandle, std::vector<uint32_t>& records, const std::vector<SortKey>& keys) {
  Cursor* found = FindCursor(sourceHandle);
  if (!found) return Fail(kInvalidHandle);
  Cursor& source = *found;
  // Each row's keys lie flat in one buffer, a stretch of fixed length per
  // key: texts as stored (upper-cased when case is ignored), logicals as one
  // character ("1", " " or "0"), dates and time stamps as stored, numbers as
  // eight bytes in value order.
  std::vector<SortPart> parts;
  size_t stride = 0;
  for (const SortKey& k : keys) {
    if (k.field == 0 || k.field > source.layout.fields.size()) return Fail(kInvalidParameter);
    SortPart p;
    p.field = &source.layout.fields[k.field - 1];
    p.key = &k;
    p.offset = stride;
    const char type = p.field->type;
    p.kind = type == 'C' ? (k.compare ? SortPart::kCustom : SortPart::kCollated) : SortPart::kBytes;
    p.length = type == 'C' || type == 'D' || type == '@' ? p.field->width : type == 'L' ? 1 : 8;
    stride += p.length;
    parts.push_back(p);
  }
  const size_t count = records.size();
  if (count < 2 || parts.empty()) return kOk;
  BuildArray<uint8_t> flat(count * stride);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* bytes = nullptr;
    if (Result r = ReadRecordBytes(source, records[i], bytes)) return r;
    uint8_t* row = flat.data() + i * stride;
    for (const SortPart& p : parts) {
      const DbfField& f = *p.field;
      const uint8_t* at = bytes + f.offset;
      uint8_t* to = row + p.offset;
      if (f.type == 'C' || f.type == 'D' || f.type == '@') {
        std::memcpy(to, at, p.length);
        if (p.key->caseInsensitive) {
          for (size_t j = 0; j < p.length; ++j) to[j] = static_cast<uint8_t>(std::toupper(to[j]));
        }
      } else if (f.type == 'L') {
        const char c = static_cast<char>(at[0]);
        to[0] = (c == 'T' || c == 't' || c == 'Y' || c == 'y') ? '1' : (c == ' ' || c == '?') ? ' ' : '0';
      } else {
        FieldValue v;
        bool blank = false;
        double d = 0;
        if (DecodeFieldValue(f, at, kTranslateLogical, v, blank, source.layout.level) == kOk && !blank) {
          if (const double* n = std::get_if<double>(&v)) d = *n;
          else if (const int32_t* n = std::get_if<int32_t>(&v)) d = *n;
        }
        PutOrderedNumber(d, to);
      }
    }
  }
  const LanguageDriverDesc* driver = source.driver;
  const uint8_t* base = flat.data();
  auto comparePart = [&](const SortPart& p, const uint8_t* a, const uint8_t* b) {
    const char* x = reinterpret_cast<const char*>(a + p.offset);
    const char* y = reinterpret_cast<const char*>(b + p.offset);
    int order = 0;
    if (p.kind == SortPart::kCustom) {
      order = p.key->compare(nullptr, x, y, static_cast<int>(p.length));
    } else if (p.kind == SortPart::kCollated && driver) {
      order = CompareNative(*driver, x, p.length, y, p.length);
    } else {
      order = std::memcmp(x, y, p.length);
    }
    return p.key->descending ? -order : order;
  };
  // The first key's first bytes past what every row shares make the
  // prefix, in its order: a collated text by its characters' primary-weight
  // ranks (bytes where the driver has none), other keys by their bytes. A
  // text in a collation without such ranks, or one of the program's own
  // compare functions, leaves the whole order to the full comparison.
  const SortPart& first = parts.front();
  const bool ranked = first.kind == SortPart::kBytes ||
                      (first.kind == SortPart::kCollated && (!driver || driver->weighted || !driver->locale));
  size_t common = 0;
  if (ranked) {
    common = first.length;
    for (size_t i = 1; i < count && common > 0; ++i) {
      while (common > 0 && std::memcmp(base + first.offset, base + i * stride + first.offset, common) != 0) --common;
    }
    if (common == first.length) common = 0;
  }
  const size_t chars = std::min<size_t>(8, first.length - common);
  const bool weighted = first.kind == SortPart::kCollated && driver && driver->weighted;
  BuildArray<SortItem> items(count);
  for (size_t i = 0; i < count; ++i) {
    uint64_t p = 0;
    if (ranked) {
      const uint8_t* text = base + i * stride + first.offset + common;
      for (size_t j = 0; j < 8; ++j) p = p << 8 | (j >= chars ? 0u : weighted ? driver->primaryRank[text[j]] : text[j]);
    }
    items[i] = {first.key->descending ? ~p : p, static_cast<uint32_t>(i)};
  }
  // Equal keys keep their order: the sort is stable.
  SortByPrefixThen(items, [&](const SortItem& a, const SortItem& b) {
    const uint8_t* x = base + a.index * stride;
    const uint8_t* y = base + b.index * stride;
    for (const SortPart& p : parts) {
      if (const int order = comparePart(p, x, y)) return order < 0;
    }
    return a.index < b.index;
  });
  std::vector<uint32_t> sorted(count);
  for (size_t i = 0; i < count; ++i) sorted[i] = records[items[i].index];
  records = std::move(sorted);
  return kOk;
}

}  // namespace vorn::vxe
