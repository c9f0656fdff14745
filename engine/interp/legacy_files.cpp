#include "engine/interp/legacy_files.h"

#include "platform/char_services.h"

namespace vorn {

namespace {

int16_t Int16At(std::string_view b, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// The text at `at` up to its 0 byte, at most `max` bytes.
std::string TextAt(std::string_view b, size_t at, size_t max) {
  std::string_view rest = b.substr(at, max);
  const size_t end = rest.find('\0');
  return std::string(end == std::string_view::npos ? rest : rest.substr(0, end));
}

constexpr std::string_view kOtherFamilyMark = "Tazra IV Generic";

bool OtherFamily(std::string_view b) { return b.substr(0, 16) == kOtherFamilyMark; }

std::u16string Upper(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
  return text;
}

// One condition over a field of the kind: name stands for the field, value
// for the value text exactly as stored.
std::u16string ConditionText(uint8_t kind, uint8_t code, const std::u16string& name, const std::u16string& value) {
  if (kind == 23) return code == 1 ? u".NOT." + name : name;
  if (kind == 25) {
    switch (code) {
      case 0: return name + u"=" + value;
      case 1: return name + u"<>" + value;
      case 2: return u"AT(" + value + u"," + name + u")=1";
      case 3: return u"AT(" + value + u"," + name + u")<>1";
      case 4: return u"RIGHT(TRIM(" + name + u"),LEN(" + value + u"))=" + value;
      case 5: return u"RIGHT(TRIM(" + name + u"),LEN(" + value + u"))<>" + value;
      case 6: return u"AT(" + value + u"," + name + u")<>0";
      case 7: return u"AT(" + value + u"," + name + u")=0";
      case 8: return u"AT(TRIM(" + name + u")," + value + u")<>0";
      case 9: return u"AT(TRIM(" + name + u")," + value + u")=0";
      case 10: return name + u">" + value;
      case 11: return name + u">=" + value;
      case 12: return name + u"<" + value;
      case 13: return name + u"<=" + value;
      default: return {};
    }
  }
  // Numbers and dates; a date value that begins with a digit is a date text.
  const std::u16string v = kind == 24 && !value.empty() && value[0] >= u'0' && value[0] <= u'9'
                               ? u"CTOD(\"" + value + u"\")"
                               : value;
  switch (code) {
    case 0: case 2: return name + u"=" + v;
    case 1: case 3: return name + u"<>" + v;
    case 10: return name + u">" + v;
    case 11: return name + u">=" + v;
    case 12: return name + u"<" + v;
    case 13: return name + u"<=" + v;
    default: return name + v;
  }
}

}  // namespace

// Binary label file (".lbl"), exactly 1034 bytes, little-endian, texts in
// the narrow character set of the active language driver:
//   offset  size     meaning                                   accepted
//   0       1        format mark                               2
//   1       60       not read
//   61      2        height: content lines per label (signed)  0 to 16
//   63      2        width: characters per label               0 to 120
//   65      2        left margin                               0 to 250
//   67      2        lines between labels                      0 to 16
//   69      2        spaces between labels                     0 to 120
//   71      2        labels across                             1 to 5
//   73      16 x 60  content lines, line i at 73 + 60 i: an expression
//                    list up to the first 0 byte or all 60 bytes; only
//                    the first `height` lines are read
//   1033    1        end mark                                  2
unsigned ParseLabelFile(std::string_view b, LabelFileDefinition& d) {
  if (b.size() != kLabelFileSize) return 14;
  if (b[0] != 2) return OtherFamily(b) ? 15 : 14;
  d.height = Int16At(b, 61);
  d.width = Int16At(b, 63);
  d.leftMargin = Int16At(b, 65);
  d.linesBetween = Int16At(b, 67);
  d.spacesBetween = Int16At(b, 69);
  d.across = Int16At(b, 71);
  const bool inRange = d.height >= 0 && d.height <= 16 && d.width >= 0 && d.width <= 120 && d.leftMargin >= 0 &&
                       d.leftMargin <= 250 && d.linesBetween >= 0 && d.linesBetween <= 16 && d.spacesBetween >= 0 &&
                       d.spacesBetween <= 120 && d.across >= 1 && d.across <= 5;
  if (!inRange || b[1033] != 2) return 14;
  d.lines.clear();
  for (int i = 0; i < d.height; ++i) d.lines.push_back(TextAt(b, 73 + 60 * static_cast<size_t>(i), 60));
  return 0;
}

// Binary report file (".frm"), exactly 1990 bytes, little-endian signed
// 16-bit numbers, texts in the narrow character set of the language driver:
//   offset  size     meaning                                   accepted
//   0       2        format mark                               2
//   2       2        not read
//   4       55 x 2   text lengths, entry k for text k (the     0 to 1440,
//                    count includes the text's 0 byte)         within the pool
//   114     55 x 2   text offsets into the pool                0 to 1439
//   224     1440     text pool (expressions, headings, title)
//   1664    12       not read
//   1676    24 x 12  column records, column i at 1676 + 12 i:
//                      0  2  width                             1 to 500
//                      2  3  not read
//                      5  1  "Y": the column is totalled
//                      6  1  decimals (signed)
//                      7  1  not read
//                      8  2  content expression text (-1: an empty string)
//                      10 2  column heading text (-1: none)
//   1964    2        report title text (low byte; high byte 0xFF: none)
//   1966    2        group expression text                     -1 or 0 to 54
//   1968    2        subgroup expression text (with a group)   -1 or 0 to 54
//   1970    2        group heading text                        -1 or 0 to 54
//   1972    2        subgroup heading text                     -1 or 0 to 54
//   1974    2        page width                                > margins
//   1976    2        lines per page
//   1978    2        left margin                               0 and above
//   1980    2        right margin                              0 and above
//   1982    2        column count                              0 to 24
//   1984    1        "Y": double spacing
//   1985    1        "Y": summary only
//   1986    1        "Y": a new page for each group
//   1987    1        options: 0x01 no eject before, 0x02 eject after, 0x04 plain
//   1988    2        end mark                                  2
// In the title and the headings a ";" starts a new line.
unsigned ParseReportFile(std::string_view b, ReportFileDefinition& d) {
  if (b.size() != kReportFileSize || Int16At(b, 0) != 2 || Int16At(b, 1988) != 2) return OtherFamily(b) ? 13 : 19;
  bool ok = true;
  d.texts.assign(kReportTextCount, std::string());
  d.counts.assign(kReportTextCount, 0);
  for (size_t k = 0; k < kReportTextCount; ++k) {
    const int length = Int16At(b, 4 + 2 * k), offset = Int16At(b, 114 + 2 * k);
    if (length < 0 || length > static_cast<int>(kReportPoolSize) || offset < 0 ||
        offset >= static_cast<int>(kReportPoolSize) || offset + length > static_cast<int>(kReportPoolSize)) {
      ok = false;
      continue;
    }
    d.counts[k] = length;
    d.texts[k] = TextAt(b, 224 + static_cast<size_t>(offset), static_cast<size_t>(length));
  }
  const auto textIndex = [&](int v) {
    if (v != -1 && (v < 0 || v >= static_cast<int>(kReportTextCount))) ok = false;
    return v;
  };
  const int16_t title = Int16At(b, 1964);
  d.title = (static_cast<uint16_t>(title) >> 8) == 0xFF ? -1 : (title & 0xFF);
  if (d.title >= static_cast<int>(kReportTextCount)) ok = false;
  d.group = textIndex(Int16At(b, 1966));
  d.subgroup = textIndex(Int16At(b, 1968));
  d.groupHeading = textIndex(Int16At(b, 1970));
  d.subgroupHeading = textIndex(Int16At(b, 1972));
  d.pageWidth = Int16At(b, 1974);
  d.pageLength = Int16At(b, 1976);
  d.leftMargin = Int16At(b, 1978);
  d.rightMargin = Int16At(b, 1980);
  const int count = Int16At(b, 1982);
  ok = ok && d.leftMargin >= 0 && d.rightMargin >= 0 && d.pageWidth > d.leftMargin + d.rightMargin && count >= 0 &&
       count <= static_cast<int>(kReportMaxColumns);
  d.columns.clear();
  for (int i = 0; ok && i < count; ++i) {
    const size_t at = 1676 + 12 * static_cast<size_t>(i);
    ReportFileColumn c;
    c.width = Int16At(b, at);
    c.totals = b[at + 5] == 'Y';
    c.decimals = static_cast<int8_t>(b[at + 6]);
    c.content = textIndex(Int16At(b, at + 8));
    c.heading = textIndex(Int16At(b, at + 10));
    if (c.width < 1 || c.width > 500) ok = false;
    d.columns.push_back(c);
  }
  if (!ok) return 19;
  d.doubleSpacing = b[1984] == 'Y';
  d.summary = b[1985] == 'Y';
  d.newPagePerGroup = b[1986] == 'Y';
  d.options = static_cast<uint8_t>(b[1987]);
  return 0;
}

// Query condition file (".qry"), texts narrow and ended by a 0 byte:
//   offset  size  meaning
//   0       1     format mark, 3
//   1       1     the number of conditions n as a digit: "0" + n, n 0 to 7
//   2             n conditions, one after another:
//                   2        not used
//                   <= 11    field name: at most 10 bytes and its 0
//                   1        comparison code, 0 to 13
//                   1        not used
//                   <= 256   value text: at most 255 bytes and its 0
//                   1        grouping and connector code: bits 6-7 the
//                            number of "(" before the condition, bits 4-5
//                            the number of ")" after it, bits 0-3 the
//                            connector (1 AND, 2 OR, 3 AND NOT, 4 OR NOT)
unsigned ParseConditionFile(std::string_view b, std::vector<QueryCondition>& out) {
  out.clear();
  if (b.size() < 2 || b[0] != 3) return 18;
  const int n = static_cast<uint8_t>(b[1]) - '0';
  if (n < 0 || n > static_cast<int>(kMaxQueryConditions)) return 18;
  size_t at = 2;
  // A text up to its 0 byte, at most `max` bytes before it.
  const auto text = [&](size_t max, std::string& into) {
    const size_t end = b.find('\0', at);
    if (end == std::string_view::npos || end - at > max) return false;
    into.assign(b.substr(at, end - at));
    at = end + 1;
    return true;
  };
  for (int i = 0; i < n; ++i) {
    QueryCondition c;
    if (b.size() - at < 2) return 18;
    at += 2;
    if (!text(10, c.field) || b.size() - at < 2) return 18;
    c.comparison = static_cast<uint8_t>(b[at]);
    at += 2;
    if (!text(255, c.value) || at >= b.size()) return 18;
    c.connector = static_cast<uint8_t>(b[at++]);
    out.push_back(std::move(c));
  }
  return 0;
}

unsigned MakeConditionFilter(const std::vector<QueryCondition>& conditions,
                             const std::function<int(std::u16string_view)>& kindOf, size_t limit,
                             std::u16string& text, std::u16string& name) {
  static const char16_t* const kConnectors[] = {u"", u".AND.", u".OR.", u".AND..NOT.", u".OR..NOT."};
  text.clear();
  for (const QueryCondition& c : conditions) {
    std::u16string value;
    name.clear();
    LocaleNarrowToWide(name, c.field);
    name = Upper(name);
    LocaleNarrowToWide(value, c.value);
    const int kind = kindOf(name);
    if (kind < 0) return 40;
    if (kind != 21 && kind != 22 && kind != 23 && kind != 24 && kind != 25) return 26;
    text.append(static_cast<size_t>(c.connector >> 6), u'(');
    if (text.size() + name.size() + 2 * value.size() >= limit) return 18;
    text += ConditionText(static_cast<uint8_t>(kind), c.comparison, name, value);
    text.append(static_cast<size_t>((c.connector >> 4) & 3), u')');
    const unsigned connector = c.connector & 15u;
    if (connector >= 1 && connector <= 4) text += kConnectors[connector];
    if (text.size() + 1 > limit) return 18;
  }
  name.clear();
  return 0;
}

// View file (".vue"): a 24-byte header, then the sections in this order:
// work areas, FORMAT, relations, fields, filters, skip chain, key range, and
// the byte 0x1A. Numbers are little-endian 16-bit, texts narrow and ended by
// a 0 byte; work areas count from 0.
//   header  offset  size  meaning
//           0       1     format mark, 3
//           1       3     0
//           4       2     work-area entries (at least 1)
//           6       2     FORMAT entries (written as 0)
//           8       2     relation entries
//           10      2     fields mark: the items of the SET FIELDS list
//                         (not 0: the fields section holds one text)
//           12      2     filter entries
//           14      2     the work area to select at the end, plus 1
//           16      2     skip entries
//           18      2     key-range entries
//           20      4     0
//   work area, FORMAT, filter entry: the work area, a text
//   relation entry: parent area, child area, the relation's expression and
//                   one blank
//   fields: one text (the items separated by ", ")
//   skip entry: a work area
//   key-range entry: a word (0), the low text's length and text (when the
//                    length is above 0), the high text's length and text
unsigned ParseViewFile(std::string_view b, ViewFile& v) {
  v = ViewFile{};
  if (b.size() < 24 || b[0] != 3) return 21;
  const int areas = static_cast<uint16_t>(Int16At(b, 4)), formats = static_cast<uint16_t>(Int16At(b, 6)),
            relations = static_cast<uint16_t>(Int16At(b, 8)), filters = static_cast<uint16_t>(Int16At(b, 12)),
            skips = static_cast<uint16_t>(Int16At(b, 16)), ranges = static_cast<uint16_t>(Int16At(b, 18));
  v.fieldCount = static_cast<uint16_t>(Int16At(b, 10));
  v.selected = static_cast<uint16_t>(Int16At(b, 14)) - 1;
  if (areas == 0) return 21;
  size_t at = 24;
  const auto word = [&](int& into) {
    if (b.size() - at < 2) return false;
    into = static_cast<uint16_t>(Int16At(b, at));
    at += 2;
    return true;
  };
  const auto text = [&](std::string& into) {
    const size_t end = b.find('\0', at);
    if (end == std::string_view::npos) return false;
    into.assign(b.substr(at, end - at));
    at = end + 1;
    return true;
  };
  const auto entries = [&](int count, std::vector<ViewFile::AreaText>& into) {
    for (int i = 0; i < count; ++i) {
      ViewFile::AreaText e;
      if (!word(e.area) || !text(e.text)) return false;
      into.push_back(std::move(e));
    }
    return true;
  };
  if (!entries(areas, v.areas) || !entries(formats, v.formats)) return 21;
  for (int i = 0; i < relations; ++i) {
    ViewFile::Relation r;
    if (!word(r.parent) || !word(r.child) || !text(r.expression)) return 21;
    v.relations.push_back(std::move(r));
  }
  if (v.fieldCount != 0 && !text(v.fields)) return 21;
  if (!entries(filters, v.filters)) return 21;
  for (int i = 0; i < skips; ++i) {
    int area = 0;
    if (!word(area)) return 21;
    v.skips.push_back(area);
  }
  if (ranges > 0) {
    int unused = 0, length = 0;
    if (!word(unused) || !word(length) || b.size() - at < static_cast<size_t>(length)) return 21;
    v.low.assign(b.substr(at, static_cast<size_t>(length)));
    at += static_cast<size_t>(length);
    if (!word(length) || b.size() - at < static_cast<size_t>(length)) return 21;
    v.high.assign(b.substr(at, static_cast<size_t>(length)));
    v.hasKeyRange = true;
  }
  return 0;
}

std::string ViewFileBytes(const ViewFile& v) {
  std::string b(24, '\0');
  const auto put = [](std::string& into, size_t at, int n) {
    into[at] = static_cast<char>(n & 0xFF);
    into[at + 1] = static_cast<char>((n >> 8) & 0xFF);
  };
  const auto word = [&](int n) {
    b.append(2, '\0');
    put(b, b.size() - 2, n);
  };
  const auto text = [&](const std::string& t) {
    b += t;
    b += '\0';
  };
  b[0] = 3;
  put(b, 4, static_cast<int>(v.areas.size()));
  put(b, 6, static_cast<int>(v.formats.size()));
  put(b, 8, static_cast<int>(v.relations.size()));
  put(b, 10, v.fieldCount);
  put(b, 12, static_cast<int>(v.filters.size()));
  put(b, 14, v.selected + 1);
  put(b, 16, static_cast<int>(v.skips.size()));
  put(b, 18, v.hasKeyRange ? 1 : 0);
  for (const auto* section : {&v.areas, &v.formats}) {
    for (const ViewFile::AreaText& e : *section) {
      word(e.area);
      text(e.text);
    }
  }
  for (const ViewFile::Relation& r : v.relations) {
    word(r.parent);
    word(r.child);
    text(r.expression);
  }
  if (v.fieldCount != 0) text(v.fields);
  for (const ViewFile::AreaText& e : v.filters) {
    word(e.area);
    text(e.text);
  }
  for (int area : v.skips) word(area);
  if (v.hasKeyRange) {
    word(0);
    word(static_cast<int>(v.low.size()));
    b += v.low;
    word(static_cast<int>(v.high.size()));
    b += v.high;
  }
  b += '\x1A';
  return b;
}

}  // namespace vorn
