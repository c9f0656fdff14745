#include "engine/interp/legacy_files.h"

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

}  // namespace vorn
