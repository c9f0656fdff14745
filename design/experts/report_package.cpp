/*
 * Collects what a report should contain and then drives CReportTool through it in one pass. Page
 * options, fields and groups are only stored until BuildReport or BuildLabels runs; both end in
 * Finish, which adds the groups, sorts the query, names the elements and writes the file if asked.
 * Field and group records are plain pointers and must outlive the build. A step that answers 0
 * stops the build at once, and a RuntimeError ends as 0 too, after a message box.
 */
#include "design/experts/report_package.h"

#include "data/objects/field_object.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/services/app.h"
#include "engine/services/project_build.h"
#include "forms/core/field_controls.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kAggregateNames = 33660, kAggregateCaptions = 33670;

// Replaces the first %s only; a format without one keeps its wording. The result is cut to 255
// characters.
std::u16string Filled(unsigned id, std::u16string_view text) {
  std::u16string format(ResourceString(id));
  if (const size_t at = format.find(u"%s"); at != std::u16string::npos) format.replace(at, 2, text);
  if (format.size() > 255) format.resize(255);
  return format;
}

// Only a RuntimeError is turned into 0 here; exceptions of other types pass through to the caller.
template <typename Step>
int Reported(Step step) {
  try {
    return step();
  } catch (const RuntimeError& e) {
    // Reported once; the package stays usable for another attempt.
    ErrorReport line;
    line.number = e.number;
    const std::u16string message = ErrorMessageText(e.number, e.argument);
    line.message = message;
    App().ErrorMessageBox(line);
    Errors().current = 0;
    return 0;
  }
}

}  // namespace

// Written out by hand because the aggregates are held by unique_ptr and cannot be copied. A member
// added to the struct must be added here too, or copies lose its value.
CReportField::CReportField(const CReportField& other)
    : name(other.name),
      text(other.text),
      line(other.line),
      character(other.character),
      date(other.date),
      numeric(other.numeric),
      image(other.image),
      kind(other.kind),
      sort(other.sort),
      source(other.source) {}

std::u16string CReportField::DisplayText() const {
  switch (kind) {
    case kCalculated: return name + u"=" + text;
    case kLiteral: return text;
    default: return name;
  }
}

std::u16string CReportField::AggregateDescription(size_t i) const {
  if (i >= aggregates.size()) return {};
  const CAggregateInfo& aggregate = *aggregates[i];
  // Kind 5 reads string 33670 + 4 = 33674. Without the upper bound, kind 8 would read 33677, the
  // caption of the report-wide entry.
  if (aggregate.kind < 1 || aggregate.kind > 7) return {};
  return Filled(kAggregateCaptions + aggregate.kind - 1, aggregate.fieldName);
}

bool AppendFieldRecords(ISupports* query, std::vector<std::unique_ptr<CReportField>>& out) {
  data::CRowset* rowset = data::RowsetOf(query ? data::QueryRowsetObject(query) : nullptr);
  data::CObjectArray* array = rowset && rowset->fields ? data::ObjectArrayOf(rowset->fields) : nullptr;
  if (!array) return false;
  for (int32_t i = 0; i < array->Count(); ++i) {
    data::CFieldProps* field = data::FieldOfObject(array->ItemAt(i));
    if (!field) continue;
    auto record = std::make_unique<CReportField>();
    record->name = field->fieldName;
    record->text = field->fieldName;
    record->source = array->ItemAt(i);
    const uint32_t flags = TypeFlags(field->valueType);
    record->character = (flags & kFlagCharacter) != 0;
    record->numeric = (flags & kFlagNumeric) != 0;
    record->date = (flags & kFlagDate) != 0;
    // Binary data (a picture) is shown by an Image, as the form builder
    // shows it.
    FieldKindQuery blob;
    SetBlobKind(blob, field->logicalSubType);
    record->image = blob.binary;
    out.push_back(std::move(record));
  }
  return true;
}

std::u16string AggregateKindName(int32_t kind) {
  if (kind < 1 || kind > 7) return {};
  return std::u16string(ResourceString(kAggregateNames + kind - 1));
}

CReportPackage::CReportPackage(ISupports* report, ISupports* query)
    : tool_(std::make_unique<CReportTool>(report, query)) {}

CReportPackage::~CReportPackage() = default;

int CReportPackage::OpenLabelTypes(std::u16string_view table, LengthConversion* converter) {
  labelTypes_ = std::make_unique<CEnumLabelTypes>();
  if (labelTypes_->Open(table, converter)) return 1;
  labelTypes_.reset();
  return 0;
}

int CReportPackage::NextLabelType(CLabelType& type) {
  return labelTypes_ ? labelTypes_->LoadLabelTypeMetrics(type) : 0;
}

void CReportPackage::ClearLists() {
  fields_.clear();
  groups_.clear();
}

void CReportPackage::DeleteFields() {
  for (CReportField* field : fields_) delete field;
  fields_.clear();
}

int CReportPackage::SetDataSource(std::u16string_view name) {
  dataSource_ = name;
  return tool_->AttachDataSource();
}

// The order matters. Title and date are stacked downwards from a shared position, and
// AddPageNumber moves that position to the foot of the page, so it has to follow them.
int CReportPackage::Build(bool write) {
  if (!tool_->SetPortrait(portrait_ != 0)) return 0;
  if (!title_.empty() && !tool_->AddTitle(title_)) return 0;
  if (showDate_ && !tool_->AddDate()) return 0;
  if (showPageNumber_ && !tool_->AddPageNumber()) return 0;
  if (showPageButton_ && !tool_->AddPageButton()) return 0;
  if (!tool_->SetBeginNewFrame(beginNewFrame_)) return 0;
  if (layout_ == 1) {
    int32_t left = 0;
    for (const CReportField* field : fields_)
      if (!tool_->AddColumnField(*field, left)) return 0;
  } else if (!tool_->AddFormFields(fields_)) {
    return 0;
  }
  return Finish(false, write);
}

int CReportPackage::Finish(bool labelMode, bool write) {
  // OrderByGroups sorts by the fields that AddGroup gathers, so every group is added first.
  // Elements are adopted even when nothing is written, since the designer then takes over the live
  // report.
  for (const CReportField* group : groups_)
    if (!tool_->AddGroup(*group, drillDown_, labelMode, 0)) return 0;
  if (!tool_->OrderByGroups()) return 0;
  tool_->AdoptElements();
  // The writer puts a complete new file in the old one's place, so the
  // old one is not deleted first: a failed build leaves it as it was.
  if (write) {
    if (fileName_.empty() || !tool_->WriteSource(fileName_)) return 0;
    AddFileToOpenProject(fileName_);
  }
  return 1;
}

int CReportPackage::BuildLabelReport(CLabelType& type, ISupports* report, bool write) {
  if (!LayoutLabels(type, report)) return 0;
  // LayoutLabels has released the page's stream frames, so the tool must drop the frame pointer it
  // still remembers.
  tool_->ForgetFrame();
  if (fields_.empty()) return 1;
  int32_t left = 180;
  for (size_t i = 0; i < fields_.size(); ++i) {
    // Only neighbours are compared, so the fields must come ordered by line. With a label 3000
    // wide, the first field gets left 180 and width 2820; if it measures 900, the next one on that
    // line starts at 180 + 910 = 1090 with width 1910.
    if (i > 0 && fields_[i]->line != fields_[i - 1]->line) left = 180;
    if (!tool_->AddLabelField(*fields_[i], left, static_cast<int32_t>(type.labelWidth) - left)) return 0;
  }
  return Finish(true, write);
}

int CReportPackage::BuildLabels(int32_t& status, CLabelType& type, ISupports* report, bool write) {
  status = 0;
  return Reported([&] { return BuildLabelReport(type, report, write); });
}

int CReportPackage::BuildReport(bool write) {
  return Reported([&] { return Build(write); });
}


}  // namespace vorn
