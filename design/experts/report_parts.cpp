#include "design/experts/report_parts.h"

#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/property_bag.h"
#include "report/engine/report.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_source.h"

namespace vorn {

ISupports* ReportPartMember(ISupports* object, std::u16string_view name) {
  CVar cell;
  cell.MakeEmpty();
  ISupports* found = nullptr;
  if (object && GetMemberByName(object, name, cell) && cell.type == kTypeObject) found = cell.GetObject();
  cell.Release();
  return found;
}

void MarkReportPartsForSource(ISupports* report) {
  if (!report) return;
  // The parts the report made are its children, written inside it, and so
  // are the elements of every band (members of the bands, which are the
  // parts' own).
  MarkChildProperties(report, true);
  ISupports* internal = report->QueryInterface(kIidReportObject);
  if (!internal) return;
  auto* owner = static_cast<CReport*>(static_cast<CSupports*>(internal));
  std::vector<ISupports*> groups;
  if (ISupports* group = ReportPartMember(report, u"reportGroup")) groups.push_back(group);
  for (CStreamSource* source : owner->StreamSources()) {
    if (ISupports* band = ReportPartMember(source->LanguageObject(), u"detailBand")) MarkChildProperties(band, true);
    for (CReportGroup* group : source->Groups()) groups.push_back(group->LanguageObject());
  }
  for (ISupports* group : groups)
    for (const char16_t* name : {u"headerBand", u"footerBand"})
      if (ISupports* band = ReportPartMember(group, name)) MarkChildProperties(band, true);
}

}  // namespace vorn
