#include "vxe/cantrix_checks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "vxe/cantrix_table.h"
#include "vxe/dbf_format.h"
#include "vxe/dbf_table.h"
#include "vxe/family_swap.h"
#include "vxe/file_io.h"
#include "vxe/journal.h"
#include "vxe/result_codes.h"

namespace vorn::vxe {

namespace {

constexpr uint8_t kChecksFileType = 8;
constexpr size_t kValueWidth = 255, kPictureWidth = 175;
constexpr size_t kRuleNameWidth = 31, kRuleTableWidth = 79, kRuleFieldsWidth = 63;
constexpr size_t kValFields = 13;
// Record kinds (the "Kind" field).
constexpr int16_t kCheckRecord = 0, kOwnRuleRecord = 1, kReferredRuleRecord = 2;

CantrixField FieldOf(const char* name, uint8_t type, uint8_t size) {
  CantrixField f;
  f.name = name;
  f.type = type;
  f.size = size;
  return f;
}

CantrixLayout ChecksLayout(const CantrixLayout& table) {
  CantrixLayout l;
  l.fileType = kChecksFileType;
  l.password = table.password;
  l.codePage = table.codePage;
  l.tableName = table.tableName;
  l.fields = {FieldOf("Field", kCxShort, 2), FieldOf("Required", kCxLogical, 1),
              FieldOf("Minimum", kCxAlpha, kValueWidth), FieldOf("Maximum", kCxAlpha, kValueWidth),
              FieldOf("Default", kCxAlpha, kValueWidth), FieldOf("Picture", kCxAlpha, kPictureWidth),
              FieldOf("Kind", kCxShort, 2), FieldOf("Rule", kCxAlpha, kRuleNameWidth),
              FieldOf("Table", kCxAlpha, kRuleTableWidth), FieldOf("Fields", kCxAlpha, kRuleFieldsWidth),
              FieldOf("Keys", kCxAlpha, kRuleFieldsWidth), FieldOf("Cascade", kCxLogical, 1),
              FieldOf("CascadeDel", kCxLogical, 1)};
  ComputeCantrixLayout(l);
  return l;
}

std::string Number(double d) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", d);
  return buffer;
}

std::string TextOf(const FieldValue& v) {
  if (const std::string* s = std::get_if<std::string>(&v)) return "'" + *s;
  if (const double* d = std::get_if<double>(&v)) return "N" + Number(*d);
  if (const int16_t* s = std::get_if<int16_t>(&v)) return "S" + std::to_string(*s);
  if (const int32_t* i = std::get_if<int32_t>(&v)) return "I" + std::to_string(*i);
  if (const EngineDate* d = std::get_if<EngineDate>(&v)) return "D" + std::to_string(d->days);
  if (const EngineTimeStamp* t = std::get_if<EngineTimeStamp>(&v)) return "@" + Number(t->ms);
  return {};
}

bool ValueOf(const std::string& text, FieldValue& v) {
  if (text.empty()) return false;
  const std::string rest = text.substr(1);
  char* end = nullptr;
  switch (text[0]) {
    case '\'': v = rest; return true;
    case 'N': v = std::strtod(rest.c_str(), &end); break;
    case 'S': v = static_cast<int16_t>(std::strtol(rest.c_str(), &end, 10)); break;
    case 'I': v = static_cast<int32_t>(std::strtol(rest.c_str(), &end, 10)); break;
    case 'D': v = EngineDate{static_cast<int32_t>(std::strtol(rest.c_str(), &end, 10))}; break;
    case '@': v = EngineTimeStamp{std::strtod(rest.c_str(), &end)}; break;
    default: return false;
  }
  return end && *end == 0 && !rest.empty();
}

bool IsNumber(const FieldValue& v, double& d) {
  if (const double* p = std::get_if<double>(&v)) return d = *p, true;
  if (const int16_t* p = std::get_if<int16_t>(&v)) return d = *p, true;
  if (const int32_t* p = std::get_if<int32_t>(&v)) return d = *p, true;
  return false;
}

// Whether a value is of the kind a field of the format holds.
bool Fits(const CantrixField& f, const FieldValue& v) {
  double d = 0;
  switch (f.type) {
    case kCxAlpha: {
      const std::string* s = std::get_if<std::string>(&v);
      return s && s->size() <= f.size;
    }
    case kCxDate: return std::holds_alternative<EngineDate>(v);
    case kCxTimeStamp: return std::holds_alternative<EngineTimeStamp>(v);
    case kCxLogical: return std::holds_alternative<int16_t>(v);
    case kCxNumber: case kCxMoney: case kCxShort: case kCxLong: case kCxAutoInc: case kCxTime:
      return IsNumber(v, d) && std::isfinite(d);
    default: return false;
  }
}

// <0, 0, >0; `comparable` false for values of different kinds.
int Compare(const FieldValue& a, const FieldValue& b, bool& comparable) {
  comparable = true;
  double x = 0, y = 0;
  if (IsNumber(a, x) && IsNumber(b, y)) return x < y ? -1 : x > y ? 1 : 0;
  if (const std::string* s = std::get_if<std::string>(&a)) {
    if (const std::string* t = std::get_if<std::string>(&b)) return s->compare(*t);
  }
  if (const EngineDate* d = std::get_if<EngineDate>(&a)) {
    if (const EngineDate* e = std::get_if<EngineDate>(&b)) return d->days < e->days ? -1 : d->days > e->days ? 1 : 0;
  }
  if (const EngineTimeStamp* t = std::get_if<EngineTimeStamp>(&a)) {
    if (const EngineTimeStamp* u = std::get_if<EngineTimeStamp>(&b)) return t->ms < u->ms ? -1 : t->ms > u->ms ? 1 : 0;
  }
  comparable = false;
  return 0;
}

// "2,3" for fields 2 and 3; false for anything but such a list of numbers
// of the table's fields.
std::string FieldListText(const std::vector<uint16_t>& fields) {
  std::string text;
  for (uint16_t f : fields) {
    if (!text.empty()) text += ',';
    text += std::to_string(f);
  }
  return text;
}
bool FieldListOf(const std::string& text, size_t fieldCount, std::vector<uint16_t>& fields) {
  fields.clear();
  size_t at = 0;
  while (at < text.size()) {
    char* end = nullptr;
    const long n = std::strtol(text.c_str() + at, &end, 10);
    if (end == text.c_str() + at || n < 1 || static_cast<size_t>(n) > fieldCount) return false;
    fields.push_back(static_cast<uint16_t>(n));
    at = static_cast<size_t>(end - text.c_str());
    if (at < text.size() && text[at++] != ',') return false;
  }
  return !fields.empty();
}

std::string Text(const FieldValue& v) { return std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : std::string(); }

}  // namespace

std::string CantrixChecksPathOf(const std::string& dbPath) {
  const size_t dot = dbPath.find_last_of('.');
  const size_t slash = dbPath.find_last_of('/');
  const bool hasExt = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExt ? dbPath.substr(0, dot) : dbPath;
  return stem + (hasExt && dbPath.substr(dot + 1) == "DB" ? ".VAL" : ".val");
}

Result ReadCantrixChecks(const std::string& dbPath, const CantrixLayout& table, std::vector<ValidityCheck>& checks,
                         std::vector<IntegrityRule>* rules) {
  checks.clear();
  if (rules) rules->clear();
  const std::string path = FindFileAnyCase(CantrixChecksPathOf(dbPath));
  if (path.empty()) return kOk;
  const std::string leaf = path.substr(path.find_last_of('/') + 1);
  ScopedFd in;
  in.fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (in.fd < 0) return Fail(kFileCorrupt, kContextFile, leaf, errno);
  return DecodeCantrixChecks(in.fd, leaf, table, checks, rules);
}

Result DecodeCantrixChecks(int fd, const std::string& leaf, const CantrixLayout& table,
                           std::vector<ValidityCheck>& checks, std::vector<IntegrityRule>* rules) {
  checks.clear();
  if (rules) rules->clear();
  CantrixLayout l;
  std::vector<std::vector<uint8_t>> records;
  if (LoadCantrixLayout(fd, l) != kOk || l.fileType != kChecksFileType || l.password != table.password) {
    return Fail(kFileCorrupt, kContextFile, leaf);
  }
  const CantrixLayout expected = ChecksLayout(table);
  if (l.fields.size() != expected.fields.size()) return Fail(kFileCorrupt, kContextFile, leaf);
  for (size_t i = 0; i < l.fields.size(); ++i) {
    if (l.fields[i].type != expected.fields[i].type || l.fields[i].size != expected.fields[i].size)
      return Fail(kFileCorrupt, kContextFile, leaf);
  }
  if (Result r = ReadCantrixRecords(fd, l, records)) return Fail(r, kContextFile, leaf);
  for (const std::vector<uint8_t>& rec : records) {
    FieldValue v[kValFields];
    bool blank[kValFields];
    for (size_t i = 0; i < kValFields; ++i) {
      if (DecodeCantrixValue(l.fields[i], rec.data() + l.fields[i].offset, v[i], blank[i]) != kOk)
        return Fail(kFileCorrupt, kContextFile, leaf);
    }
    const int16_t kind = blank[6] ? kCheckRecord : std::get<int16_t>(v[6]);
    if (kind == kOwnRuleRecord || kind == kReferredRuleRecord) {
      IntegrityRule rule;
      rule.kind = kind == kOwnRuleRecord ? 0 : 1;
      rule.name = Text(v[7]);
      rule.otherTable = Text(v[8]);
      rule.cascadeUpdate = !blank[11] && std::get<int16_t>(v[11]) != 0;
      rule.cascadeDelete = !blank[12] && std::get<int16_t>(v[12]) != 0;
      if (rule.name.empty() || rule.otherTable.empty() || !FieldListOf(Text(v[9]), table.fields.size(), rule.fields) ||
          !FieldListOf(Text(v[10]), 0xFFFF, rule.otherFields) || rule.fields.size() != rule.otherFields.size()) {
        return Fail(kHeaderCorrupt, kContextFile, leaf);
      }
      if (rules) rules->push_back(std::move(rule));
      continue;
    }
    if (kind != kCheckRecord) return Fail(kHeaderCorrupt, kContextFile, leaf);
    ValidityCheck c;
    const int16_t* field = std::get_if<int16_t>(&v[0]);
    if (!field || *field < 1 || static_cast<size_t>(*field) > table.fields.size()) return Fail(kHeaderCorrupt, kContextFile, leaf);
    c.field = static_cast<uint16_t>(*field);
    c.required = !blank[1] && std::get<int16_t>(v[1]) != 0;
    c.hasMin = ValueOf(Text(v[2]), c.minimum);
    c.hasMax = ValueOf(Text(v[3]), c.maximum);
    c.hasDefault = ValueOf(Text(v[4]), c.defaultValue);
    c.picture = Text(v[5]);
    const CantrixField& f = table.fields[c.field - 1u];
    if ((c.hasMin && !Fits(f, c.minimum)) || (c.hasMax && !Fits(f, c.maximum)) ||
        (c.hasDefault && !Fits(f, c.defaultValue))) {
      return Fail(kHeaderCorrupt, kContextFile, leaf);
    }
    checks.push_back(std::move(c));
  }
  return kOk;
}

Result WriteCantrixChecks(const std::string& dbPath, const CantrixLayout& table, const std::vector<ValidityCheck>& checks,
                          const std::vector<IntegrityRule>& rules) {
  const std::string found = FindFileAnyCase(CantrixChecksPathOf(dbPath));
  const std::string path = found.empty() ? CantrixChecksPathOf(dbPath) : found;
  // Inside a transaction the file replaced or removed waits aside, so that
  // a rollback brings it back, and the one written goes with the rollback.
  const bool inTransaction = FileInTransaction(path);
  if (checks.empty() && rules.empty()) {
    if (found.empty()) return kOk;
    if (inTransaction) return DropFileInTransaction(found);
    unlink(found.c_str());
    return kOk;
  }
  CantrixLayout l = ChecksLayout(table);
  std::vector<std::vector<uint8_t>> records;
  auto encode = [&](const FieldValue (&values)[kValFields], const std::string& context) -> Result {
    std::vector<uint8_t> rec(l.recordSize, 0);
    for (size_t i = 0; i < kValFields; ++i) {
      if (Result r = EncodeCantrixValue(l.fields[i], values[i], rec.data() + l.fields[i].offset)) {
        return Fail(r, kContextField, context);
      }
    }
    records.push_back(std::move(rec));
    return kOk;
  };
  for (const ValidityCheck& c : checks) {
    if (c.field == 0 || c.field > table.fields.size()) return Fail(kInvalidParameter, kContextTable, dbPath);
    const CantrixField& f = table.fields[c.field - 1u];
    if (FindCantrixType(f.type)->blob || (c.hasMin && !Fits(f, c.minimum)) || (c.hasMax && !Fits(f, c.maximum)) ||
        (c.hasDefault && !Fits(f, c.defaultValue)) || c.picture.size() > kPictureWidth) {
      return Fail(kInvalidParameter, kContextField, f.name);
    }
    const FieldValue values[kValFields] = {static_cast<int16_t>(c.field), static_cast<int16_t>(c.required ? 1 : 0),
                                           c.hasMin ? FieldValue{TextOf(c.minimum)} : FieldValue{},
                                           c.hasMax ? FieldValue{TextOf(c.maximum)} : FieldValue{},
                                           c.hasDefault ? FieldValue{TextOf(c.defaultValue)} : FieldValue{},
                                           c.picture.empty() ? FieldValue{} : FieldValue{c.picture},
                                           static_cast<int16_t>(kCheckRecord)};
    if (Result r = encode(values, f.name)) return r;
  }
  for (const IntegrityRule& rule : rules) {
    const std::string fields = FieldListText(rule.fields), keys = FieldListText(rule.otherFields);
    if (rule.name.empty() || rule.name.size() > kRuleNameWidth || rule.otherTable.empty() ||
        rule.otherTable.size() > kRuleTableWidth || rule.fields.empty() || rule.fields.size() != rule.otherFields.size() ||
        fields.size() > kRuleFieldsWidth || keys.size() > kRuleFieldsWidth ||
        std::any_of(rule.fields.begin(), rule.fields.end(), [&](uint16_t n) { return n == 0 || n > table.fields.size(); })) {
      return Fail(kInvalidParameter, kContextTable, dbPath);
    }
    const FieldValue values[kValFields] = {FieldValue{}, FieldValue{}, FieldValue{}, FieldValue{}, FieldValue{}, FieldValue{},
                                           static_cast<int16_t>(rule.kind == 0 ? kOwnRuleRecord : kReferredRuleRecord),
                                           rule.name, rule.otherTable, fields, keys,
                                           static_cast<int16_t>(rule.cascadeUpdate ? 1 : 0),
                                           static_cast<int16_t>(rule.cascadeDelete ? 1 : 0)};
    if (Result r = encode(values, rule.name)) return r;
  }
  if (!inTransaction) return WriteCantrixFile(path, l, records);
  std::string temp;
  if (Result r = StageCantrixFile(path, l, records, temp)) return r;
  ForgetJournals({temp});
  // A family of one: a failing step puts the file the level had back.
  std::vector<SwapMember> family(1);
  family[0].current = path;
  family[0].made = temp;
  family[0].existed = !found.empty();
  return SwapFamilyInTransaction(family);
}

Result CheckCantrixValue(const Cursor& c, uint16_t field, const FieldValue& value) {
  if (!c.cantrix || field == 0 || field > c.cantrix->layout.fields.size()) return kOk;
  const std::string& name = c.cantrix->layout.fields[field - 1u].name;
  for (const ValidityCheck& check : c.cantrix->checks) {
    if (check.field != field) continue;
    if (std::holds_alternative<std::monostate>(value)) {
      if (check.required) return Fail(kValueRequired, kContextField, name);
      continue;
    }
    bool comparable = false;
    if (check.hasMin && Compare(value, check.minimum, comparable) < 0 && comparable) return Fail(kBelowMinimum, kContextField, name);
    if (check.hasMax && Compare(value, check.maximum, comparable) > 0 && comparable) return Fail(kAboveMaximum, kContextField, name);
  }
  return kOk;
}

Result CheckCantrixFits(const Cursor& c, uint16_t field, const FieldValue& value) {
  if (!c.cantrix || field == 0 || field > c.cantrix->layout.fields.size()) return kOk;
  const CantrixField& f = c.cantrix->layout.fields[field - 1u];
  const bool shortField = f.type == kCxShort;
  if (!shortField && f.type != kCxLong && f.type != kCxTime) return kOk;
  double d = 0;
  if (!IsNumber(value, d)) return kOk;
  const double n = std::trunc(d);
  const double low = shortField ? -32767.0 : -2147483647.0, high = shortField ? 32767.0 : 2147483647.0;
  if (!std::isfinite(d) || n < low || n > high) return Fail(kValueTooBig, kContextField, f.name);
  return kOk;
}

Result CheckCantrixRecord(const Cursor& c, const uint8_t* record) {
  if (!c.cantrix) return kOk;
  for (const ValidityCheck& check : c.cantrix->checks) {
    if (check.field == 0 || check.field > c.layout.fields.size()) continue;
    const DbfField& f = c.layout.fields[check.field - 1u];
    FieldValue v;
    bool blank = true;
    if (DecodeFieldValue(f, record + f.offset, kTranslateLogical, v, blank, c.layout.level) != kOk || blank) v = {};
    if (Result r = CheckCantrixValue(c, check.field, v)) return r;
  }
  return kOk;
}

void ApplyCantrixDefaults(const Cursor& c, uint8_t* record) {
  if (!c.cantrix) return;
  for (const ValidityCheck& check : c.cantrix->checks) {
    if (!check.hasDefault || check.field == 0 || check.field > c.layout.fields.size()) continue;
    const DbfField& f = c.layout.fields[check.field - 1u];
    FieldValue v = check.defaultValue;
    // The copy keeps numbers as doubles and short integers and times as
    // 32-bit integers.
    double d = 0;
    if (IsNumber(v, d) && f.type != 'L') v = f.type == 'I' || f.type == '+' ? FieldValue{static_cast<int32_t>(d)} : FieldValue{d};
    EncodeFieldValue(f, v, kTranslateLogical, record + f.offset);
  }
}

}  // namespace vorn::vxe
