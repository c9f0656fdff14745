// The interfaces the report objects show one another and the stream
// sources, in slot order (the slot after each operation), and the page
// device a page template renders on: the report printer device of a run
// implements it, a recording device stands in for it in the tests.
#pragma once
#include <cstdint>
#include <string>

#include "engine/objects/supports.h"
#include "host/os/user_types.h"

namespace vorn {

class CHitRects;
class CReportGroup;

// 143: what the report designer and the report window ask of a report's
// pages. Lengths in the report's metric unless the slot says twips.
struct IReportDesign : ISupports {
  // The display rendering of one page into lent contexts.
  virtual bool RenderPageForDisplay(HDC output, HDC layout, bool* lastPage, CHitRects* hits, int32_t page,
                                    bool restart, int32_t mode) = 0;                      // 0
  // The margins of the page template rendered last: left, top, right,
  // bottom (all 0, and nothing set, before a page was rendered).
  virtual void RenderedMargins(double margins[4]) = 0;                                     // 1
  virtual void SetRenderedMargins(const double margins[4]) = 0;                            // 2
  // That template's width (cx) and height (cy) in twips; 0 before a render.
  virtual SIZE RenderedPageTwips() = 0;                                                    // 3
  // The largest width and height over all page templates, in twips.
  virtual SIZE LargestPageTwips() = 0;                                                     // 4
  virtual ISupports* DesignSurface() = 0;                                                  // 5
  virtual void SetDesignSurface(ISupports* surface) = 0;                                   // 6: not counted
  // Every page template takes the height, the width and the margins (left,
  // top, right, bottom).
  virtual void SetPageLayout(double height, double width, const double margins[4]) = 0;    // 7
  // Every stream frame of every page template goes, with the template's
  // member that named it.
  virtual void ReleaseStreamFrames() = 0;                                                  // 8
  virtual ISupports* FirstPageTemplateObject() = 0;                                        // 9
  virtual ISupports* FirstStreamSourceObject() = 0;                                        // 10
  // The control of a page template (or of the report) whose language
  // object is the given one becomes selected; false when none is.
  virtual bool SelectControl(ISupports* object) = 0;                                       // 11
};

// 47: the report's own face (its slot 25, the program name, is the
// source-file slot every Qel class constructor sets).
struct IReport : ISourceFileObject {
  virtual std::u16string Title(const std::u16string* value) = 0;          // 0
  virtual std::u16string OutputFilename(const std::u16string* value) = 0; // 1
  virtual ISupports* FirstPageTemplate(ISupports* value, bool set) = 0;   // 2: 296 for no page template
  virtual int32_t Output(int32_t value, bool set) = 0;                    // 3
  virtual int32_t EndPage(int32_t value, bool set) = 0;                   // 4
  virtual ISupports* ReportGroupObject() = 0;                             // 5
  virtual int32_t ReportPage() const = 0;                                 // 6
  virtual int32_t StartPage(int32_t value, bool set) = 0;                 // 7
  virtual int32_t MetricValue(int32_t value, bool set) = 0;               // 8
  virtual bool AutoSort(bool value, bool set) = 0;                        // 9
  virtual ISupports* PrinterObject() const = 0;                           // 10
  virtual ISupports* FormOfReport() = 0;                                  // 11: the report itself
  virtual std::u16string LinkText(const std::u16string* value) = 0;       // 12
  virtual std::u16string VirtualRoot(const std::u16string* value) = 0;    // 13
  virtual ISupports* Elements() = 0;                                      // 14
  virtual bool Mdi(bool value, bool set) = 0;                             // 15
  virtual bool InDesign() const = 0;                                      // 16
  virtual ISupports* ReportViewer(ISupports* value, bool set) = 0;        // 17: 188 without 262
  virtual bool IsLastPage() const = 0;                                    // 18
  virtual int Answer19() = 0;                                             // 19: 1
  virtual bool ReleaseReport() = 0;                                       // 20
  virtual bool CloseReport() = 0;                                         // 21
  virtual bool Render() = 0;                                              // 22
  virtual void SaveQueryStates() = 0;                                     // 23
  virtual ISupports* ReportFont() = 0;                                    // 24
  // 25: SetSourceFile (the program name); ProgramName reads it.
  virtual std::u16string ProgramName() const = 0;
  virtual void SetRunFlag(bool on) = 0;                                   // 26
  virtual void NormalizeFolders() = 0;                                    // 27
  virtual uint32_t PageColour() = 0;                                      // 28
  virtual void SetLastPage(bool on) = 0;                                  // 29
  virtual void SyncVisibility() = 0;                                      // 30
  virtual void SavePositions() = 0;                                       // 31
  virtual void RestorePositions() = 0;                                    // 32
  virtual void MarkCharMetricsStale() = 0;                                // 33
  virtual ISupports* CurrentPageTemplateObject() = 0;                     // 34
  virtual bool HasOpenRowset() = 0;                                       // 35
};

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
