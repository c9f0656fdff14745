// The report package: the one object through which an expert describes
// the report it wants (data source, file name, title, page options, the
// fields, the groups with their aggregates, the layout) and that builds it
// through the report source generator in a fixed order and writes it as
// report source. The old file is replaced only by a complete new one.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "design/experts/label_types.h"
#include "design/experts/report_tool.h"

namespace vorn {

// One aggregate of a group: kind 1 Sum, 2 Average, 3 Max, 4 Min, 5 Count,
// 6 Variance, 7 StdDeviation.
struct CAggregateInfo {
  int32_t kind = 0;
  std::u16string fieldName;
  int32_t numeric = 0;
};

// A field, literal text, calculated entry or group of the report.
struct CReportField {
  enum Kind : int32_t { kTableField = 0, kCalculated = 1, kLiteral = 2, kSummary = 3 };
  std::u16string name;  // the field; a calculated entry's caption; a group's field
  std::u16string text;  // the literal (kind 2) or the expression (kind 1)
  int16_t line = 0;     // label line, 0 first
  int32_t character = 0, date = 0, numeric = 0, image = 0;
  int32_t kind = kTableField;
  int32_t sort = 0;     // groups: 1 ascending, 2 descending
  std::vector<std::unique_ptr<CAggregateInfo>> aggregates;
  ISupports* source = nullptr;  // the rowset's field object it was made from

  CReportField() = default;
  // A copy takes everything but the aggregates.
  CReportField(const CReportField& other);
  CReportField& operator=(const CReportField&) = delete;
  // What the experts' lists show: the name, name=expression or the text.
  std::u16string DisplayText() const;
  // The description of aggregate i ("Sum of AMOUNT"), empty past the end.
  std::u16string AggregateDescription(size_t i) const;
};
// One table-field record per field of the query's rowset, in field order,
// with its kinds of value, appended; false when the query has no rowset.
bool AppendFieldRecords(ISupports* query, std::vector<std::unique_ptr<CReportField>>& out);
// The name of an aggregate kind (1 to 7), empty for another.
std::u16string AggregateKindName(int32_t kind);

class CReportPackage {
 public:
  CReportPackage(ISupports* report, ISupports* query);
  ~CReportPackage();
  CReportPackage(const CReportPackage&) = delete;
  CReportPackage& operator=(const CReportPackage&) = delete;

  int IsValid() const { return 1; }
  // The label-type table read in the converter's lengths (a report's);
  // any reader open before is replaced. 0 when it cannot be opened or
  // lacks one of its fields (no reader then).
  int OpenLabelTypes(std::u16string_view table, LengthConversion* converter);
  // The next stock; 0 without a reader or at the end.
  int NextLabelType(CLabelType& type);
  // The records stay the caller's.
  void AddField(CReportField* field) { fields_.push_back(field); }
  void AddGroup(CReportField* group) { groups_.push_back(group); }
  void ClearLists();
  // Frees every field record and empties the list.
  void DeleteFields();
  void SetFileName(std::u16string_view name) { fileName_ = name; }
  // The name of the table or statement read; the tool's stream source
  // takes the query's rowset.
  int SetDataSource(std::u16string_view name);
  void SetLayout(int32_t layout) { layout_ = layout; }
  void SetDrillDown(int32_t value) { drillDown_ = value; }
  void SetBeginNewFrame(int32_t value) { beginNewFrame_ = value; }
  void SetTitle(std::u16string_view title) { title_ = title; }
  void SetPortrait(int32_t on) { portrait_ = on; }
  void SetShowDate(int32_t on) { showDate_ = on; }
  void SetShowPageNumber(int32_t on) { showPageNumber_ = on; }
  void SetShowPageButton(int32_t on) { showPageButton_ = on; }
  // Builds the report; with write the file is written (a complete new
  // one replaces the old), else the old file is left alone. 1 when every
  // step succeeded; an error is reported once and answers 0.
  int BuildReport(bool write);
  // Builds a label report on the stock: the grid, then the fields line by
  // line (each line from 180 across), the groups without decoration;
  // status is cleared first.
  int BuildLabels(int32_t& status, CLabelType& type, ISupports* report, bool write);
  IReportTool* GetReportTool() { return tool_.get(); }
  CReportTool& Tool() { return *tool_; }

 private:
  int Build(bool write);
  int BuildLabelReport(CLabelType& type, ISupports* report, bool write);
  int Finish(bool labelMode, bool write);

  std::vector<CReportField*> fields_, groups_;
  std::u16string fileName_, dataSource_, title_;
  int32_t layout_ = 1, drillDown_ = 0, beginNewFrame_ = 0;
  int32_t portrait_ = 1, showDate_ = 1, showPageNumber_ = 1, showPageButton_ = 1;
  std::unique_ptr<CReportTool> tool_;
  std::unique_ptr<CEnumLabelTypes> labelTypes_;
};

}  // namespace vorn
