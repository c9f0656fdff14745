// The label-type table's reader: one label stock per row, its measures
// stored in the row's own unit ("Metric") and read in the converter's
// (a report's lengths). The table must have the twelve fields Description,
// TopMargin, BottomMargin, LeftMargin, RightMargin, LabelWidth,
// LabelHeight, HorizontalGap, VerticalGap, PaperWidth, PaperHeight and
// Metric.
// CLabelTypeControls shows the stocks in a combo box (2330) with the chosen
// stock's measures in inches or centimetres (values 2350 to 2357, units
// 2370 to 2377). CQAddrRules reads the address-rule table: per country the
// entries of an address, each a line number, the field names it may take
// (in double quotes) and the separator that follows it, and keeps the
// rules whose every entry finds a field of the table.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "design/experts/report_tool.h"
#include "host/os/user_types.h"
#include "report/engine/twips_length.h"

namespace vorn {

class CEnumLabelTypes {
 public:
  CEnumLabelTypes() = default;
  ~CEnumLabelTypes();
  CEnumLabelTypes(const CEnumLabelTypes&) = delete;
  CEnumLabelTypes& operator=(const CEnumLabelTypes&) = delete;

  // 1 when the table opened with all twelve fields; 0 without a converter,
  // when it cannot be opened or lacks a field (nothing stays open).
  int Open(std::u16string_view table, LengthConversion* converter);
  // The next row's stock, its columns and rows computed: 1, or 0 at the end
  // (nothing filled). A row whose measures or unit are no numbers is
  // skipped.
  int LoadLabelTypeMetrics(CLabelType& type);

 private:
  void Close();
  ISupports* query_ = nullptr;  // counted
  ISupports* rowset_ = nullptr;
  LengthConversion* converter_ = nullptr;
  bool started_ = false;
};


// The shipped tables: below the home folder's designer folder, in the label
// designer's folder (a test may point the experts at another folder; an
// empty one restores the shipped one).
std::u16string LabelTypesTablePath();
// The lengths of a report (its vertical unit), which the label-type reader
// converts to; null for anything that is no report.
LengthConversion* ReportLengths(ISupports* report);
// The stock at the 0-based row of the LabelDesigner LabelType setting laid
// out on a new label report: 1 when it was, 0 when the table cannot be read
// or has no such row (nothing changes).
int ApplyDefaultLabelType(ISupports* report);
std::u16string AddressRulesTablePath();
void SetLabelTablesFolder(std::u16string_view folder);

inline constexpr UINT kLabelTypeCombo = 2330, kLabelValueFirst = 2350, kLabelUnitFirst = 2370;

class CLabelTypeControls {
 public:
  virtual ~CLabelTypeControls() { FreeLabelTypes(); }
  // Every stock of the table with a description, the LabelType setting's
  // entry selected (entry 1 when the setting is past the end). False when
  // the table cannot be read as label types.
  bool FillLabelTypes(HWND dialog, LengthConversion* converter);
  // The units and the selected stock's measures.
  void ShowLabelType();
  // A settings change of the "intl" section (or of none).
  void OnSettingsChange(std::u16string_view section);
  void FreeLabelTypes();
  CLabelType* SelectedLabelType() const;
  int SelectedLabelTypeIndex() const;

 private:
  HWND dialog_ = nullptr;
  std::vector<std::unique_ptr<CLabelType>> types_;
};

struct CReportField;

// One entry of an accepted rule: its line (from 1), the field and the
// separator text.
struct qaddr_field_info {
  int32_t line = 0;
  CReportField* field = nullptr;
  std::u16string separator;
};

class CQAddrRules {
 public:
  // The table's rows of the country (of country 1 when it has none).
  CQAddrRules(std::u16string_view table, int32_t country, const std::vector<CReportField*>& available);
  ~CQAddrRules();
  CQAddrRules(const CQAddrRules&) = delete;
  CQAddrRules& operator=(const CQAddrRules&) = delete;

  // Reads the next rule; 2 when the table is invalid or every row is read.
  int ReadNextRule();
  bool IsValid() const { return valid_; }
  size_t RuleCount() const { return accepted_.size(); }
  const std::vector<std::vector<qaddr_field_info>>& Rules() const { return accepted_; }

 private:
  bool OpenFor(int32_t country);
  bool Validate();

  std::u16string table_;
  std::vector<CReportField*> available_;
  ISupports* query_ = nullptr;  // counted
  bool valid_ = true, checked_ = false, started_ = false;
  int32_t currentRule_ = -42;
  std::vector<std::vector<qaddr_field_info>> accepted_;
};

// The user's country code (0 when the locale does not tell).
int32_t UserCountryCode();
// The quoted texts of a value ("A" "B" gives A and B).
std::vector<std::u16string> QuotedTexts(std::u16string_view value);

}  // namespace vorn
