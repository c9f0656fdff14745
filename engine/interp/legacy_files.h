// The readers of the legacy definition files: binary label files (.lbl),
// report files (.frm) and query condition files (.qry). Each takes the
// file's bytes and answers 0 with the definition, or the run-time error
// number the file earns (the caller raises it with the path); nothing here
// reads past the bytes given. The layouts are documented beside each reader
// in legacy_files.cpp. Used by LABEL FORM, REPORT FORM and SET FILTER TO
// FILE (data/workarea/commands) and by the fuzz target over these readers.
#pragma once
#include <cstdint>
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

}  // namespace vorn
