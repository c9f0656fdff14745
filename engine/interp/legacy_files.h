// The readers of the legacy definition files: binary label files (.lbl),
// report files (.frm) and query condition files (.qry). Each takes the
// file's bytes and answers 0 with the definition, or the run-time error
// number the file earns (the caller raises it with the path); nothing here
// reads past the bytes given. The layouts are documented beside each reader
// in legacy_files.cpp. Used by LABEL FORM, REPORT FORM and SET FILTER TO
// FILE (data/workarea/commands), which also turns conditions into a filter
// text here, and by the fuzz target over these readers.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// ---- labels ----
constexpr size_t kLabelFileSize = 1034;
struct LabelFileDefinition {
  int16_t height = 0, width = 0, leftMargin = 0, linesBetween = 0, spacesBetween = 0, across = 1;
  std::vector<std::string> lines;  // the first `height` content lines, narrow
};
// 14 for a damaged file, 15 for one of the other family.
unsigned ParseLabelFile(std::string_view bytes, LabelFileDefinition& out);

// ---- reports ----
constexpr size_t kReportFileSize = 1990, kReportTextCount = 55, kReportPoolSize = 1440, kReportMaxColumns = 24;
struct ReportFileColumn {
  int width = 0;
  bool totals = false;
  int decimals = 0;
  int content = -1, heading = -1;  // text indexes, -1 for none
};
struct ReportFileDefinition {
  std::vector<std::string> texts;  // the 55 texts of the pool, narrow, each cut at its 0 byte
  std::vector<int> counts;         // their counts (the 0 byte included)
  std::vector<ReportFileColumn> columns;
  int title = -1, group = -1, subgroup = -1, groupHeading = -1, subgroupHeading = -1;
  int pageWidth = 0, pageLength = 0, leftMargin = 0, rightMargin = 0;
  bool doubleSpacing = false, summary = false, newPagePerGroup = false;
  uint8_t options = 0;  // 0x01 no eject before, 0x02 eject after, 0x04 plain
};
// 19 for a damaged file, 13 for one of the other family.
unsigned ParseReportFile(std::string_view bytes, ReportFileDefinition& out);

// ---- query condition files ----
struct QueryCondition {
  std::string field;  // at most 10 bytes
  uint8_t comparison = 0;
  std::string value;  // at most 255 bytes
  uint8_t connector = 0;  // grouping and connector code
};
constexpr size_t kMaxQueryConditions = 7;
// 18 for a damaged file.
unsigned ParseConditionFile(std::string_view bytes, std::vector<QueryCondition>& out);
// The text of a filter expression for the conditions, at most `limit`
// characters with its terminating 0. kindOf answers the field kind of an
// (upper-cased) field name of the table, -1 for none. Answers 0, or 40 (no
// such field) and 26 (a kind no condition tests) with the field's name in
// `name`, or 18 when the text would grow past the limit.
unsigned MakeConditionFilter(const std::vector<QueryCondition>& conditions,
                             const std::function<int(std::u16string_view)>& kindOf, size_t limit,
                             std::u16string& text, std::u16string& name);

// ---- views ----
struct ViewFile {
  struct AreaText {
    int area = 0;
    std::string text;
  };
  struct Relation {
    int parent = 0, child = 0;
    std::string expression;  // ends with one blank as written
  };
  int selected = 0;  // the work area to select at the end
  std::vector<AreaText> areas, formats, filters;
  std::vector<Relation> relations;
  int fieldCount = 0;  // the fields mark: the SET FIELDS list's item count
  std::string fields;
  std::vector<int> skips;
  bool hasKeyRange = false;
  std::string low, high;
};
// 21 for a damaged file: a short header, a format mark other than 3, no
// work-area entry, counts past the end, texts without their 0 byte.
unsigned ParseViewFile(std::string_view bytes, ViewFile& out);
std::string ViewFileBytes(const ViewFile& view);

}  // namespace vorn
