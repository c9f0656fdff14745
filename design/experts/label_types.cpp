#include "design/experts/label_types.h"

#include "data/engine/data_objects.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "engine/interp/errors.h"
#include "engine/objects/property_bag.h"

namespace vorn {

namespace {

constexpr const char16_t* kLabelFields[] = {u"Description", u"TopMargin",     u"BottomMargin", u"LeftMargin",
                                            u"RightMargin", u"LabelWidth",    u"LabelHeight",  u"HorizontalGap",
                                            u"VerticalGap", u"PaperWidth",    u"PaperHeight",  u"Metric"};

// The field's value now; false when it cannot be read.
bool ReadField(data::CRowset* rowset, std::u16string_view name, CVar& value) {
  ISupports* field = data::RowsetFieldByName(rowset, name);
  if (!field) return false;
  try {
    return GetMemberByName(field, u"value", value);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    return false;
  }
}

}  // namespace

CEnumLabelTypes::~CEnumLabelTypes() { Close(); }

void CEnumLabelTypes::Close() {
  if (query_) query_->Release();
  query_ = nullptr;
  rowset_ = nullptr;
  started_ = false;
}

int CEnumLabelTypes::Open(std::u16string_view table, LengthConversion* converter) {
  Close();
  converter_ = converter;
  if (!converter) return 0;
  try {
    query_ = data::CreateDefaultQuery(table, false, true);
  } catch (const RuntimeError&) {
    Errors().current = 0;
    query_ = nullptr;
  }
  rowset_ = query_ ? data::QueryRowsetObject(query_) : nullptr;
  data::CRowset* rowset = data::RowsetOf(rowset_);
  bool complete = rowset != nullptr;
  for (const char16_t* name : kLabelFields)
    if (complete && !data::RowsetFieldByName(rowset, name)) complete = false;
  if (!complete) {
    Close();
    return 0;
  }
  return 1;
}

int CEnumLabelTypes::LoadLabelTypeMetrics(CLabelType& type) {
  data::CRowset* rowset = data::RowsetOf(rowset_);
  if (!rowset || !converter_) return 0;
  if (!started_) {
    started_ = true;
    rowset->First();
  }
  while (!rowset->endOfSet) {
    double measures[10] = {};
    bool numbers = true;
    CVar metric = LogicalFalseCell(), description = LogicalFalseCell();
    ReleaseCellOnExit metricGuard{metric}, descriptionGuard{description};
    if (!ReadField(rowset, u"Metric", metric) || !metric.Is(kFlagNumeric)) numbers = false;
    for (int i = 0; numbers && i < 10; ++i) {
      CVar value = LogicalFalseCell();
      ReleaseCellOnExit valueGuard{value};
      if (!ReadField(rowset, kLabelFields[i + 1], value) || !value.Is(kFlagNumeric)) numbers = false;
      else measures[i] = value.ToDouble();
    }
    const bool read = numbers && ReadField(rowset, u"Description", description);
    if (read) {
      const int unit = static_cast<int>(metric.ToDouble());
      const int to = converter_->Metric();
      auto convert = [&](double value) { return converter_->Convert(unit, to, value); };
      type = CLabelType{};
      if (description.Is(kFlagCharacter)) {
        std::u16string text(description.View());
        while (!text.empty() && text.back() == u' ') text.pop_back();
        type.description = text;
      }
      type.topMargin = convert(measures[0]);
      type.bottomMargin = convert(measures[1]);
      type.leftMargin = convert(measures[2]);
      type.rightMargin = convert(measures[3]);
      type.labelWidth = convert(measures[4]);
      type.labelHeight = convert(measures[5]);
      type.horizontalGap = convert(measures[6]);
      type.verticalGap = convert(measures[7]);
      type.paperWidth = convert(measures[8]);
      type.paperHeight = convert(measures[9]);
      type.ComputeGrid();
    }
    rowset->Next();
    if (read) return 1;
  }
  return 0;
}

}  // namespace vorn
