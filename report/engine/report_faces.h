// The interfaces the report objects show one another and the stream
// sources, in slot order (the slot after each operation), and the page
// device a page template renders on: the report printer device of a run
// implements it, a recording device stands in for it in the tests.
#pragma once
#include <cstdint>

#include "engine/objects/supports.h"
#include "host/os/user_types.h"

namespace vorn {

class CReportGroup;

// 141: what holds groups: the report (its report group) or a stream source
// (its groups, outermost first).
struct IReportGroupContainer : ISupports {
  virtual int GroupAnswer0() = 0;                        // 0: 0
  virtual int AdoptGroup(CReportGroup* group) = 0;       // 1: 1 adopted, 0 refused
  virtual void GroupNotice2() = 0;                       // 2
  virtual int GroupLevel() = 0;                          // 3: the level a new group takes
  virtual CReportGroup* ReportGroupOf() = 0;             // 4
  virtual bool Rendering() = 0;                          // 5: pages are being produced
  virtual ISupports* GroupContainerObject() = 0;         // 6: the language object
  virtual ISupports* RenderingSource() = 0;              // 7: the stream source whose rows render
  // Not a slot: the container lets a group go (its destructor asks).
  virtual void RemoveGroup(CReportGroup* group) = 0;
};

// 49: the element container's expandable flag.
struct IRepContainerCore : ISupports {
  virtual int32_t Expandable(int32_t value, bool set) = 0;  // 0
};

// The device a page renders on: the page's start and end, its output
// context (null when there is none) and its information context, and
// whether the run writes HTML.
struct IPageDevice {
  virtual ~IPageDevice() = default;
  virtual void StartPage(ISupports* printer) = 0;
  virtual int EndPage() = 0;
  virtual HDC GetPrinterDC() = 0;
  virtual HDC GetInfoDC() = 0;
  virtual bool WritesHtml() = 0;
};

}  // namespace vorn
