// What the controls need of the report engine while they are page elements
// of a report: the background colour of the report that holds them, and
// whether it evaluates their code texts ahead of its layout. The report
// engine registers its own when it lands; the default is "no report": no
// container object has a report colour, so page elements are drawn on
// white paper, and nothing is evaluated ahead.
#pragma once
#include "host/os/gdi_types.h"

namespace vorn {

struct ISupports;

struct IReportServices {
  virtual ~IReportServices() = default;
  // The background colour of the report whose band or container is
  // `containerObject`; false when the object belongs to no report.
  virtual bool ReportBackground(ISupports* /*containerObject*/, COLORREF& /*colour*/) { return false; }
  // Whether the report of `containerObject` has its elements' code texts
  // evaluated before it lays them out; when it has, it has told its
  // queries first.
  virtual bool EvaluatesCodeTexts(ISupports* /*containerObject*/) { return false; }
};

IReportServices& Reports();
void RegisterReportServices(IReportServices* services);  // null: no report engine again

}  // namespace vorn
