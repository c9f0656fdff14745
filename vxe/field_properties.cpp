/*
 * Packs field properties into one byte block and reads them back. The block has a head of eight
 * 16-bit words, fixed-size standard and custom records, raw integrity bytes, and a data area the
 * records point into by offsets from the block's start. EncodeFieldProperties and
 * DecodeFieldProperties mirror each other, so a layout change belongs in both. Integrity rules
 * take a second step: EncodeIntegrityDescriptors fills the raw bytes before the block is encoded,
 * and DecodeIntegrityDescriptors reads them after it is decoded. ParseFieldAttributeText and
 * CheckProperties append custom and standard properties to the caller's list.
 */
#include "vxe/field_properties.h"

#include <strings.h>

#include <cstring>

#include "vxe/dbf_format.h"
#include "vxe/result_codes.h"
#include "vxe/value_coding.h"

namespace vorn::vxe {

namespace {

constexpr size_t kHeaderBytes = 16, kStandardBytes = 15, kCustomBytes = 14;
constexpr uint16_t kGeneration = 1;

uint8_t TypeCode(char letter) {
  static const char kLetters[] = "CNMLDF\0GB\0I@O+";  // codes 1 to 14
  for (size_t i = 0; i < sizeof kLetters - 1; ++i)
    if (kLetters[i] && kLetters[i] == letter) return static_cast<uint8_t>(i + 1);
  return 0;
}

}  // namespace

std::vector<uint8_t> EncodeFieldProperties(const FieldProperties& p, const std::vector<DbfField>& fields) {
  if (p.Empty()) return {};
  const size_t standardStart = kHeaderBytes;
  // With two standard properties, one custom and no integrity bytes, the custom records start at
  // 16 + 30 = 46, and integrity and data both start at 46 + 14 = 60.
  const size_t customStart = standardStart + p.standard.size() * kStandardBytes;
  const size_t integrityStart = customStart + p.custom.size() * kCustomBytes;
  const size_t dataStart = integrityStart + p.integrity.size();
  std::vector<uint8_t> out(dataStart, 0);
  auto append = [&](const std::string& bytes) {
    const size_t at = out.size();
    out.insert(out.end(), bytes.begin(), bytes.end());
    return static_cast<uint16_t>(at);
  };
  const size_t integrityCount = p.integrityCount;
  Put16(out.data() + 0, static_cast<uint16_t>(p.standard.size()));
  Put16(out.data() + 2, static_cast<uint16_t>(standardStart));
  Put16(out.data() + 4, static_cast<uint16_t>(p.custom.size()));
  Put16(out.data() + 6, static_cast<uint16_t>(customStart));
  Put16(out.data() + 8, static_cast<uint16_t>(integrityCount));
  Put16(out.data() + 10, static_cast<uint16_t>(integrityStart));
  Put16(out.data() + 12, static_cast<uint16_t>(dataStart));
  std::copy(p.integrity.begin(), p.integrity.end(), out.begin() + static_cast<std::ptrdiff_t>(integrityStart));
  for (size_t i = 0; i < p.standard.size(); ++i) {
    const StandardProperty& s = p.standard[i];
    const bool constraint = s.kind == kPropertyConstraint;
    const uint8_t type = s.field >= 1 && s.field <= fields.size() ? TypeCode(fields[s.field - 1u].type) : 0;
    std::string data = s.data;
    // The closing zero counts in the stored length, so "A>0" takes 4 bytes; DecodeFieldProperties
    // takes it off again.
    if (constraint) data.push_back('\0');
    const uint16_t at = s.kind == kPropertyRequired ? 0 : append(data);
    // Taken only after `append`, whose insert may move the storage of `out` and leave an earlier
    // pointer dangling. The custom records below keep the same order.
    uint8_t* d = out.data() + standardStart + i * kStandardBytes;
    Put16(d, kGeneration);
    Put16(d + 2, s.field);
    d[4] = s.kind;
    d[5] = constraint ? 0 : type;
    d[6] = constraint ? 0 : 2;
    Put16(d + 11, at);
    Put16(d + 13, static_cast<uint16_t>(s.kind == kPropertyRequired ? 0 : data.size()));
  }
  for (size_t i = 0; i < p.custom.size(); ++i) {
    const CustomProperty& c = p.custom[i];
    const uint16_t name = append(c.name), data = append(c.data);
    uint8_t* d = out.data() + customStart + i * kCustomBytes;
    Put16(d, kGeneration);
    Put16(d + 2, c.field);
    d[4] = c.type;
    Put16(d + 6, name);
    Put16(d + 8, static_cast<uint16_t>(c.name.size()));
    Put16(d + 10, data);
    Put16(d + 12, static_cast<uint16_t>(c.data.size()));
  }
  // Written last, because the data area grows with the appends; the decoder checks its offsets
  // against this size.
  Put16(out.data() + 14, static_cast<uint16_t>(out.size()));
  return out;
}

namespace {
// Fewer bytes than the structure's head, or a head that counts no
// properties, is padding only.
bool HasFieldProperties(const std::vector<uint8_t>& bytes) {
  return bytes.size() >= kHeaderBytes && (Get16(bytes.data()) || Get16(bytes.data() + 4) || Get16(bytes.data() + 8));
}
}  // namespace

size_t FieldPropertiesSize(const std::vector<uint8_t>& bytes) {
  return HasFieldProperties(bytes) ? Get16(bytes.data() + 14) : 0;
}

Result DecodeFieldProperties(const std::vector<uint8_t>& bytes, FieldProperties& p) {
  // A failure further down can leave the records read so far in `p`, so its content counts only
  // when the answer is kOk.
  p = FieldProperties{};
  if (!HasFieldProperties(bytes)) return kOk;
  const uint8_t* b = bytes.data();
  const size_t standardCount = Get16(b), standardStart = Get16(b + 2), customCount = Get16(b + 4),
               customStart = Get16(b + 6), integrityCount = Get16(b + 8), integrityStart = Get16(b + 10),
               dataStart = Get16(b + 12), size = Get16(b + 14);
  // The record arrays and the integrity range have to end within the stored size before anything
  // in them is read. The sums are size_t built from 16-bit numbers, so they cannot wrap.
  if (size > bytes.size() || standardStart + standardCount * kStandardBytes > size ||
      customStart + customCount * kCustomBytes > size || integrityStart > dataStart || dataStart > size)
    return Fail(kHeaderCorrupt);
  auto slice = [&](size_t at, size_t length, std::string& out) {
    if (at + length > size) return false;
    out.assign(reinterpret_cast<const char*>(b + at), length);
    return true;
  };
  for (size_t i = 0; i < standardCount; ++i) {
    const uint8_t* d = b + standardStart + i * kStandardBytes;
    StandardProperty s;
    s.field = Get16(d + 2);
    s.kind = d[4];
    if (s.kind != kPropertyRequired && !slice(Get16(d + 11), Get16(d + 13), s.data)) return Fail(kHeaderCorrupt);
    if (s.kind == kPropertyConstraint && !s.data.empty() && s.data.back() == '\0') s.data.pop_back();
    p.standard.push_back(std::move(s));
  }
  for (size_t i = 0; i < customCount; ++i) {
    const uint8_t* d = b + customStart + i * kCustomBytes;
    CustomProperty c;
    c.field = Get16(d + 2);
    c.type = d[4];
    if (!slice(Get16(d + 6), Get16(d + 8), c.name) || !slice(Get16(d + 10), Get16(d + 12), c.data))
      return Fail(kHeaderCorrupt);
    p.custom.push_back(std::move(c));
  }
  if (integrityCount) p.integrity.assign(b + integrityStart, b + dataStart);
  p.integrityCount = static_cast<uint16_t>(integrityCount);
  return kOk;
}

namespace {
// A rule is 8 bytes of numbers, a 32-byte name, a 64-byte table name and two lists of 16 two-byte
// field numbers: 8 + 32 + 64 + 32 + 32 = 168. The parts therefore start at 0, 8, 40, 104 and 136.
constexpr size_t kRuleBytes = 168, kRuleNameBytes = 32, kRuleTableBytes = 64, kRuleFields = 16;
}  // namespace

Result DecodeIntegrityDescriptors(const FieldProperties& p, std::vector<IntegrityRule>& rules) {
  rules.clear();
  if (p.integrityCount == 0) return kOk;
  if (p.integrity.size() != p.integrityCount * kRuleBytes) return Fail(kHeaderCorrupt);
  auto text = [](const uint8_t* at, size_t size) {
    const char* b = reinterpret_cast<const char*>(at);
    // strnlen stops at the given size, so a text without a closing zero is not read on into the
    // next part.
    return std::string(b, strnlen(b, size));
  };
  for (size_t i = 0; i < p.integrityCount; ++i) {
    const uint8_t* d = p.integrity.data() + i * kRuleBytes;
    IntegrityRule rule;
    rule.kind = d[0];
    rule.cascadeUpdate = (d[1] & 1) != 0;
    rule.cascadeDelete = (d[1] & 2) != 0;
    rule.index = Get16(d + 2);
    rule.otherIndex = Get16(d + 4);
    const uint16_t n = Get16(d + 6);
    if (rule.kind > 1 || n == 0 || n > kRuleFields) return Fail(kHeaderCorrupt);
    rule.name = text(d + 8, kRuleNameBytes - 1);
    rule.otherTable = text(d + 40, kRuleTableBytes - 1);
    for (uint16_t k = 0; k < n; ++k) {
      rule.fields.push_back(Get16(d + 104 + 2 * k));
      rule.otherFields.push_back(Get16(d + 136 + 2 * k));
      if (rule.fields.back() == 0 || rule.otherFields.back() == 0) return Fail(kHeaderCorrupt);
    }
    rules.push_back(std::move(rule));
  }
  return kOk;
}

Result EncodeIntegrityDescriptors(const std::vector<IntegrityRule>& rules, FieldProperties& p) {
  std::vector<uint8_t> out(rules.size() * kRuleBytes, 0);
  for (size_t i = 0; i < rules.size(); ++i) {
    const IntegrityRule& rule = rules[i];
    const size_t n = rule.fields.size();
    // Names of up to 31 bytes and table names of up to 63 leave at least one zero from the fill
    // behind them. A refused rule leaves `p` as it was, since `p` is set only after the loop.
    if (rule.name.size() >= kRuleNameBytes || rule.otherTable.size() >= kRuleTableBytes || n == 0 ||
        n > kRuleFields || rule.otherFields.size() != n)
      return Fail(kInvalidParameter, kContextTable, rule.name);
    uint8_t* d = out.data() + i * kRuleBytes;
    d[0] = static_cast<uint8_t>(rule.kind);
    d[1] = static_cast<uint8_t>((rule.cascadeUpdate ? 1 : 0) | (rule.cascadeDelete ? 2 : 0));
    Put16(d + 2, rule.index);
    Put16(d + 4, rule.otherIndex);
    Put16(d + 6, static_cast<uint16_t>(n));
    std::copy(rule.name.begin(), rule.name.end(), d + 8);
    std::copy(rule.otherTable.begin(), rule.otherTable.end(), d + 40);
    for (size_t k = 0; k < n; ++k) {
      Put16(d + 104 + 2 * k, rule.fields[k]);
      Put16(d + 136 + 2 * k, rule.otherFields[k]);
    }
  }
  // Bytes and count change together, because DecodeIntegrityDescriptors wants exactly 168 bytes a
  // rule. No rules give no bytes and a count of 0.
  p.integrity = std::move(out);
  p.integrityCount = static_cast<uint16_t>(rules.size());
  return kOk;
}

Result ParseFieldAttributeText(const std::string& text, const std::vector<DbfField>& fields,
                               std::vector<CustomProperty>& out) {
  // Parts separated by ";": "FIELD:name=value" starts a field, "name=value" goes on with it.
  uint16_t field = 0;
  size_t at = 0;
  while (at < text.size()) {
    std::string part;
    bool escaped = false;
    for (; at < text.size() && text[at] != ';'; ++at) {
      if (text[at] == '\\' && at + 1 < text.size() && (text[at + 1] == ':' || text[at + 1] == ';')) {
        // The placeholder byte hides an escaped colon from the search for the field name below.
        part += text[at + 1] == ':' ? '\x01' : '\x02';  // an escaped colon or semicolon, back below
        ++at;
        escaped = true;
      } else {
        part += text[at];
      }
    }
    // Steps over the semicolon. One at the very end just ends the loop, while an empty part in the
    // middle, as in "F:a=1;;b=2", fails for want of an equals sign.
    ++at;
    // The first plain colon ends a field name, so a colon in a value needs its backslash: in
    // "F:a=1;b=x:y" the second part looks for a field called "b=x".
    const size_t colon = part.find(':');
    if (colon != std::string::npos) {
      const std::string name = part.substr(0, colon);
      field = 0;
      for (size_t i = 0; i < fields.size(); ++i)
        if (strcasecmp(fields[i].name.c_str(), name.c_str()) == 0) field = static_cast<uint16_t>(i + 1);
      if (!field) return Fail(kInvalidParameter, kContextField, name);
      part = part.substr(colon + 1);
    }
    const size_t equals = part.find('=');
    if (!field || equals == std::string::npos) return Fail(kInvalidParameter);
    CustomProperty c;
    c.field = field;
    // The first equals sign divides, so "F:a=b=c" gives the name "a" and the data "b=c".
    c.name = part.substr(0, equals);
    c.data = part.substr(equals + 1);
    if (escaped) {
      for (char& ch : c.data) {
        if (ch == '\x01') ch = ':';
        else if (ch == '\x02') ch = ';';
      }
    }
    out.push_back(std::move(c));
  }
  return kOk;
}

Result CheckProperties(const std::vector<FieldCheck>& checks, const std::vector<DbfField>& fields,
                       std::vector<StandardProperty>& out) {
  for (const FieldCheck& c : checks) {
    if (c.field > fields.size()) return Fail(kInvalidParameter);
    // Field 0 is no column: only the constraint of such a check is taken, and the width lookup
    // below, which needs a number from 1, is passed over.
    if (c.field == 0) {
      if (!c.constraint.empty()) out.push_back({0, kPropertyConstraint, c.constraint});
      continue;
    }
    const size_t width = fields[c.field - 1u].width;
    auto value = [&](const std::string& v) {
      // Stored values have exactly the field's width: at width 5, "ab" gets three blanks and
      // "abcdefg" becomes "abcde".
      std::string stored = v.substr(0, width);
      stored.resize(width, ' ');
      return stored;
    };
    if (c.required) out.push_back({c.field, kPropertyRequired, {}});
    if (!c.minimum.empty()) out.push_back({c.field, kPropertyMinimum, value(c.minimum)});
    if (!c.maximum.empty()) out.push_back({c.field, kPropertyMaximum, value(c.maximum)});
    if (!c.defaultValue.empty()) out.push_back({c.field, kPropertyDefault, value(c.defaultValue)});
  }
  return kOk;
}

}  // namespace vorn::vxe
