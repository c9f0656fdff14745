#include "data/engine/vxe_field.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace vorn::data {

namespace {

bool IsTazraKind(uint8_t kind) { return kind >= 21 && kind <= 25; }

// A numeric field's text as a number; text that is no whole number (blank,
// or "1x2" in a damaged record) reads as 0.
double ParseNumberText(const char* text, uint16_t width) {
  const std::string s(text, width);
  const char* begin = s.c_str();
  char* end = nullptr;
  const double d = std::strtod(begin, &end);
  if (end == begin) return 0;
  for (const char* p = end; *p; ++p)
    if (*p != ' ') return 0;
  return std::isfinite(d) ? d : 0;
}

int Digits(const char* text, int n) {
  int v = 0;
  for (int i = 0; i < n; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    v = v * 10 + (text[i] - '0');
  }
  return v;
}

}  // namespace

int& KeyProbeMode() {
  static int mode = 0;
  return mode;
}

void CVXEField::MarkNull(VarType& field, bool firstGroup) {
  if (cursor_.NullCapable() && (firstGroup || IsTazraKind(field.type))) field.SetFieldNull(true);
}

bool CVXEField::Available(VarType& field) {
  cursor_.RefreshRecord();
  field.SetFieldNull(false);
  if (KeyProbeMode()) return false;
  if (!cursor_.OnUsableRecord() && cursor_.RecordState() != CVXERowSet::kAppending) {
    MarkNull(field, field.type <= 20);
    return false;
  }
  return true;
}

const char* CVXEField::TazraText(VarType& field) {
  if (!Available(field)) return nullptr;
  const char* text = reinterpret_cast<const char*>(cursor_.RecordBuffer()) + FieldCell::Offset(field);
  return text;
}

bool CVXEField::EngineValue(VarType& field, vxe::FieldValue& value) {
  if (!Available(field)) return false;
  bool blank = false;
  const Result r = vxe::GetField(cursor_.Handle(), static_cast<uint16_t>(FieldCell::Position(field) + 1),
                                 cursor_.RecordBuffer(), value, blank);
  if (r) return false;
  if (blank) {
    MarkNull(field, true);
    return false;
  }
  return true;
}

uint32_t CVXEField::ReadText(VarType& field, std::u16string& out, uint32_t start, uint32_t count, int mode) {
  out.clear();
  const uint16_t width = FieldCell::Width(field);
  std::string bytes;
  if (IsTazraKind(field.type)) {
    const uint32_t n = start < width ? std::min<uint32_t>(width - start, count) : 0;
    const char* text = TazraText(field);
    if (!text || (start == 0 && text[0] == 0)) {
      if (text) MarkNull(field, false);
      out.assign(n, u' ');
      return n;
    }
    uint32_t length = n;
    if (cursor_.NullCapable())
      while (length > 0 && text[start + length - 1] == 0) --length;
    bytes.assign(text + start, length);
  } else {
    vxe::FieldValue value;
    if (!EngineValue(field, value)) {
      out.assign(count, u' ');
      return count;
    }
    if (const std::string* s = std::get_if<std::string>(&value))
      bytes = start < s->size() ? s->substr(start, count) : std::string();
  }
  if (mode & 2) {
    cursor_.OwnerLocale().ToWide(bytes, out);
  } else {
    out.assign(bytes.begin(), bytes.end());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  }
  return static_cast<uint32_t>(out.size());
}

int CVXEField::AsLogical(VarType& field) {
  if (field.type == 23) {
    const char* text = TazraText(field);
    return text && (text[0] == 'T' || text[0] == 't' || text[0] == 'Y' || text[0] == 'y') ? 1 : 0;
  }
  vxe::FieldValue value;
  if (!EngineValue(field, value)) return 0;
  const int16_t* b = std::get_if<int16_t>(&value);
  return b && *b ? 1 : 0;
}

double CVXEField::AsNumber(VarType& field) {
  if (field.type == 21 || field.type == 22) {
    const char* text = TazraText(field);
    if (!text) return KeyProbeMode() ? 10 : 0;
    return ParseNumberText(text, FieldCell::Width(field));
  }
  vxe::FieldValue value;
  if (!EngineValue(field, value)) return KeyProbeMode() ? 10 : 0;
  if (const double* d = std::get_if<double>(&value)) return *d;
  if (const int32_t* n = std::get_if<int32_t>(&value)) return *n;
  if (const int16_t* n = std::get_if<int16_t>(&value)) return *n;
  return 0;
}

int32_t CVXEField::AsInteger(VarType& field) {
  const double d = AsNumber(field);
  if (d >= 2147483647.0) return 2147483647;
  if (d <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(std::trunc(d));
}

int32_t CVXEField::AsDayNumber(VarType& field) {
  if (field.type == 24) {
    const char* text = TazraText(field);
    if (!text) return kBlankDay;
    const int year = Digits(text, 4), month = Digits(text + 4, 2), day = Digits(text + 6, 2);
    vxe::EngineDate date;
    if (year < 0 || month < 0 || day < 0 ||
        vxe::DateEncode(static_cast<uint16_t>(month), static_cast<uint16_t>(day), static_cast<int16_t>(year), date))
      return kBlankDay;
    return vxe::JulianDayOf(date);
  }
  vxe::FieldValue value;
  if (!EngineValue(field, value)) return kBlankDay;
  const vxe::EngineDate* date = std::get_if<vxe::EngineDate>(&value);
  return date ? vxe::JulianDayOf(*date) : kBlankDay;
}

bool CVXEField::IsBlank(VarType& field) {
  cursor_.RefreshRecord();
  if (!cursor_.OnUsableRecord()) return true;
  if (IsTazraKind(field.type) && !cursor_.NullCapable()) {
    const char* text = reinterpret_cast<const char*>(cursor_.RecordBuffer()) + FieldCell::Offset(field);
    const uint16_t n = field.type == 23 ? 1 : FieldCell::Width(field);
    for (uint16_t i = 0; i < n; ++i)
      if (text[i] != ' ') return false;
    return true;
  }
  vxe::FieldValue value;
  bool blank = false;
  vxe::GetField(cursor_.Handle(), static_cast<uint16_t>(FieldCell::Position(field) + 1), cursor_.RecordBuffer(), value,
                blank);
  return blank;
}

}  // namespace vorn::data
