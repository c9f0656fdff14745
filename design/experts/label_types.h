// The label-type table's reader: one label stock per row, its measures
// stored in the row's own unit ("Metric") and read in the converter's
// (a report's lengths). The table must have the twelve fields Description,
// TopMargin, BottomMargin, LeftMargin, RightMargin, LabelWidth,
// LabelHeight, HorizontalGap, VerticalGap, PaperWidth, PaperHeight and
// Metric.
#pragma once
#include <string_view>

#include "design/experts/report_tool.h"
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

}  // namespace vorn
