// The report source generator: a new report built as a tree of live report
// objects (page template, stream frame, stream source, bands, groups,
// texts, images, lines and the next-page button), every one made through
// the language's own constructor and set up through its properties, then
// written as report source by the design source writer. All positions are
// twips. The report package drives it step by step; the designers use the
// free routines (the skeleton, the heading names, the label grid).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"
#include "report/engine/print_device.h"

namespace vorn {

struct CAggregateInfo;
struct CReportField;

// An information context for the application's printer (the screen's when
// there is none or displayOnly), in the twips mapping; texts are measured
// on it.
class CPrinterInfo final : public CPrintDevice {
 public:
  explicit CPrinterInfo(bool displayOnly);
  ~CPrinterInfo() override;
  int StartJob(const std::u16string&) override { return 0; }
  int EndJob() override { return 0; }
  HDC GetPrinterDC() override { return dc_; }
  HDC GetInfoDC() override { return dc_; }

 private:
  HDC dc_ = nullptr;
};

// One label stock, its measures in twips; columns and rows follow from them.
struct CLabelType {
  std::u16string description;
  double topMargin = 0, leftMargin = 0, bottomMargin = 0, rightMargin = 0;
  double labelWidth = 0, labelHeight = 0, horizontalGap = 0, verticalGap = 0;
  double paperWidth = 0, paperHeight = 0;
  double columns = 0, rows = 0;
  int32_t laidOut = 0;
  // As many labels as fit across and down (0 for measures that make no
  // sense: a label of no width or height, a negative gap).
  void ComputeGrid();
};

// What the skeleton made: the language objects of the stream source, the
// page template and the stream frame (not counted: the report holds them).
struct ReportSkeleton {
  ISupports* source = nullptr;
  ISupports* page = nullptr;
  ISupports* frame = nullptr;
};
// StreamSourceN and PageTemplateN (the first free numbers), the template
// its own next one and the report's first, one stream frame on it showing
// the source at 360, 1368, 9360 wide and 11592 high.
ReportSkeleton CreateReportSkeleton(ISupports* report);

// The label grid of a stock on the report: the page templates take the
// paper and margins, every stream frame goes, and one frame per label of
// the first page is made for the first stream source, whose detail band
// is one label high and begins a new frame for every row. 0 when the
// stock has no columns or rows (nothing changes).
int LayoutLabels(CLabelType& type, ISupports* report);

// The text that reads a field of the query's rowset, the name put between
// delimiters it does not contain ("", '' or []): empty when it holds all
// three, so that no name can add code to the report.
std::u16string FieldValueExpression(std::u16string_view fieldName, std::u16string_view queryName);
// The field name as a Qel string literal, empty when no delimiter fits.
std::u16string QuotedFieldName(std::u16string_view fieldName);

// A heading's name and text for a value object: "title" + the value's name
// (trailing blanks cut, first character upper-cased, made an identifier
// and unique among the band's elements); the source with underscores as
// blanks, trimmed, in <H4> (headings left of their values) or <H3>.
void MakeHeadingNames(std::u16string_view valueName, std::u16string_view headingSource, ISupports* band,
                      bool formLayout, std::u16string& text, std::u16string& name);

// The generator's steps, in the order the package calls them. Each answers
// 1 when done, 0 when the step failed (the build stops there); a run-time
// error of a property passes out.
struct IReportTool {
  virtual ~IReportTool() = default;
  virtual int WriteSource(std::u16string_view fileName) = 0;                         // 1
  virtual int AttachDataSource() = 0;                                               // 2
  virtual int AddTitle(std::u16string_view title) = 0;                               // 3
  virtual int AddDate() = 0;                                                        // 4
  virtual int AddPageNumber() = 0;                                                  // 5
  virtual int AddPageButton() = 0;                                                  // 6
  virtual int AddColumnField(const CReportField& field, int32_t& left) = 0;          // 7
  virtual int AddFormFields(const std::vector<CReportField*>& fields) = 0;          // 8
  virtual int AddLabelField(const CReportField& field, int32_t& left, int32_t width) = 0;  // 9
  virtual int AddGroup(const CReportField& group, int32_t drillDown, bool labelMode, int32_t left) = 0;  // 10
  virtual int SetBeginNewFrame(int32_t value) = 0;                                  // 11
  virtual int SetDataSource(ISupports* query) = 0;                                  // 12
  virtual int OrderByGroups() = 0;                                                  // 13
  virtual int SetPortrait(bool portrait) = 0;                                       // 14
};

class CReportTool final : public IReportTool {
 public:
  // The skeleton is made in the report at once.
  CReportTool(ISupports* report, ISupports* query);
  // A tool over a report that has its stream source already (the report
  // designer's dialogs): nothing is made until asked.
  CReportTool(ISupports* report, ISupports* streamSource, bool existing);
  ~CReportTool() override;
  CReportTool(const CReportTool&) = delete;
  CReportTool& operator=(const CReportTool&) = delete;

  int WriteSource(std::u16string_view fileName) override;
  int AttachDataSource() override;
  int AddTitle(std::u16string_view title) override;
  int AddDate() override;
  int AddPageNumber() override;
  int AddPageButton() override;
  int AddColumnField(const CReportField& field, int32_t& left) override;
  int AddFormFields(const std::vector<CReportField*>& fields) override;
  int AddLabelField(const CReportField& field, int32_t& left, int32_t width) override;
  int AddGroup(const CReportField& group, int32_t drillDown, bool labelMode, int32_t left) override;
  int SetBeginNewFrame(int32_t value) override;
  int SetDataSource(ISupports* query) override;
  int OrderByGroups() override;
  int SetPortrait(bool portrait) override;

  // Every element made becomes its container's member by its name.
  void AdoptElements();
  // The record's aggregates as captions and values in the group's footer
  // band, below what the band holds (the whole report's group when the
  // record is the summary entry); 0 when one could not be made.
  int AddGroupAggregates(const CReportField& record, ISupports* group);
  const ReportSkeleton& Skeleton() const { return skeleton_; }
  // The label grid took the skeleton's frame away.
  void ForgetFrame() { skeleton_.frame = nullptr; }
  ISupports* DetailBand() const { return detail_; }
  int32_t PrintableWidth() const { return portrait_ ? 9360 : 12960; }
  int32_t PageFoot() const { return portrait_ ? 13140 : 9540; }
  // The name the report knows its query by (what field expressions go
  // through).
  std::u16string QueryName();

 private:
  struct ColumnValue {
    ISupports* object;
    std::u16string source;  // the code block's text, upper-cased
  };
  ISupports* NewText(ISupports* parent);
  ISupports* AddPageText(int32_t top, const CVar& value);
  ISupports* CreateFieldObject(ISupports* parent, const CReportField& field, bool columnLayout);
  // Width and height (twips) of a text as the printer and the screen
  // show it, the larger of each.
  SIZE MeasureText(ISupports* text);
  int32_t EstimateValueWidth(ISupports* object);
  int AddAggregates(const CReportField& record, ISupports* group, bool summary, int32_t left);
  void AlignAggregateToColumn(std::u16string_view field, ISupports* caption, ISupports* value);
  void AdoptQuery();

  ISupports* report_;
  ISupports* query_;  // counted
  ReportSkeleton skeleton_;
  ISupports* detail_ = nullptr;  // the detail band's language object
  CPrinterInfo printer_{false};
  std::vector<ISupports*> headings_, values_;
  std::vector<ColumnValue> columns_;
  int32_t labelColumnWidth_ = 0;
  int32_t nextPageTextTop_ = 360;
  std::vector<std::u16string> groupFields_;
  int32_t beginNewFrame_ = 0;
  bool portrait_ = true;
  std::vector<ISupports*> held_;  // references to the objects made
};

}  // namespace vorn
