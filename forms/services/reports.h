// What the controls need of the report engine while they are page elements
// of a report: the background colour of the report that holds them, and
// whether it evaluates their code texts ahead of its layout. The report
// engine registers its own when it lands; the default is "no report": no
// container object has a report colour, so page elements are drawn on
// white paper, and nothing is evaluated ahead.
#pragma once
#include <string>

#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"

namespace vorn {

class CommandUpdate;

// 262: the ReportViewer control as a report sees it (the control itself
// is built with the report window).
struct IReportViewer : ISupports {
  virtual std::u16string Filename(const std::u16string* value) = 0;  // 0
  virtual ISupports* Ref(ISupports* report, bool set) = 0;       // 1: the shown report's language object
  virtual int ChooseFilename(ISupports* inspected) = 0;          // 2
  virtual int AttachReport(ISupports* report) = 0;               // 3
  virtual ISupports* GetParams() = 0;                            // 4
  virtual ISupports* EditParams() = 0;                           // 5
  virtual int ReExecute() = 0;                                   // 6
  virtual int NextPage() = 0;                                    // 7
  virtual int PreviousPage() = 0;                                // 8
  virtual int FirstPage() = 0;                                   // 9
  virtual void UpdateNextPage(CommandUpdate& ui) = 0;                   // 10
  virtual void UpdatePreviousPage(CommandUpdate& ui) = 0;               // 11
  virtual void UpdateFirstPage(CommandUpdate& ui) = 0;                  // 12
  virtual void ForgetPage() = 0;                                 // 13: the next paint renders again
};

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
