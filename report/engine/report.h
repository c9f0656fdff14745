// CReport: the language's Report class, the root of the report model. It
// holds its page templates and stream sources (creation order), its report
// group, its Printer, the output settings (target, page range, output file,
// metric) and the state of a rendering in progress; it is the container of
// the controls placed on the report itself and converts lengths for every
// object of the report. Page templates, groups and bands are cut loose
// when it goes, so that they never reach a freed report.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/core/container_interface.h"
#include "report/engine/report_container_base.h"
#include "forms/core/form_window_base.h"
#include "forms/services/object_faces.h"
#include "report/engine/report_faces.h"
#include "report/engine/twips_length.h"

namespace vorn {

class CHitRects;
class CPageTemplate;
class CPrintDevice;
class CReportGroup;
class CStreamSource;

// Process-wide report flags the frame and the designers set: the
// embedded-preview flag (output reads 3 while set) and the report
// designer's open flag (a report made meanwhile is inDesign).
void SetEmbeddedPreview(bool on);
void SetReportDesignerOpening(bool on);

// The ReportViewer that runs a report file leaves itself here for the run:
// the next report made attaches itself to it and clears the slot.
void SetPendingReportViewer(ISupports* viewer);
// The report window a run on the window opens when no viewer shows the
// report (title, program name, whether it is a label file): the viewer
// control's language object, or null. The report window registers it.
using ReportWindowOpener = ISupports* (*)(ISupports* report, std::u16string_view title,
                                          std::u16string_view programName, bool label);
void RegisterReportWindowOpener(ReportWindowOpener opener);

class CReport final : public CSupports,
                      public IReport,
                      public IStreamInstance,
                      public IFinalStream,
                      public IReportGroupContainer,
                      public IRunMode,
                      public IReportDesign,
                      public CReportContainerBase {
 public:
  // A new report with its language object, report group and Printer.
  static CReport* Create();

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  ISupports* LanguageObject() const { return object_; }

  // ---- properties ----
  std::u16string Title(const std::u16string* value) override;
  std::u16string OutputFilename(const std::u16string* value) override;
  // Error 296 for an object that is no page template; null clears it.
  ISupports* FirstPageTemplate(ISupports* value, bool set) override;
  // 0 window, 1 printer, 2 printer file, 3 default, 4 HTML file, 5 CGI;
  // reads 3 while the embedded-preview flag is set.
  int32_t Output(int32_t value, bool set) override;
  // The stored target (not the embedded preview's 3), and putting it back
  // without telling the viewer.
  int32_t StoredOutput() const { return output_; }
  void RestoreOutput(int32_t value) { output_ = value; }
  int32_t EndPage(int32_t value, bool set) override;
  int32_t StartPage(int32_t value, bool set) override;
  int32_t ReportPage() const override { return reportPage_; }
  void SetReportPage(int32_t page) { reportPage_ = page; }
  // A change converts the two position values of every control of the
  // report from the old metric to the new one.
  int32_t MetricValue(int32_t value, bool set) override;
  bool AutoSort(bool value, bool set) override;
  bool Mdi(bool value, bool set) override;
  bool InDesign() const override { return inDesign_; }
  std::u16string LinkText(const std::u16string* value) override;
  std::u16string VirtualRoot(const std::u16string* value) override;
  ISupports* PrinterObject() const override { return printer_; }
  CReportGroup* Group() const { return group_; }
  // A new "elements" array of every named object on every page template;
  // the array read before is emptied.
  ISupports* Elements() override;

  // ---- methods ----
  bool IsLastPage() const override { return lastPage_; }
  void SetLastPage(bool on) override { lastPage_ = on; }
  // false while pages are being produced; otherwise onClose fires and the
  // language object goes.
  bool ReleaseReport() override;

  ISupports* ReportGroupObject() override;
  ISupports* FormOfReport() override { return object_; }
  // A viewer must answer 262 (188 otherwise, the stored one kept); the
  // viewer dropped is told to let the report go, the new one to show it.
  ISupports* ReportViewer(ISupports* value, bool set) override;
  int Answer19() override { return 1; }
  // Listeners are told (0), onClose fires; true.
  bool CloseReport() override;
  bool Render() override;
  void SaveQueryStates() override {}
  ISupports* ReportFont() override { return font_; }
  void SetSourceFile(std::u16string_view name, int flag) override;
  std::u16string ProgramName() const override { return programName_; }
  void NormalizeFolders() override;
  void SyncVisibility() override;
  void SavePositions() override;
  void RestorePositions() override;
  void MarkCharMetricsStale() override { metricsStale_ = true; }
  ISupports* CurrentPageTemplateObject() override;
  bool HasOpenRowset() override;
  // IStreamInstance: the run stub's lines ("local r", "r = new CLASS()",
  // "r.render()") by DescribeItem's kind as the line number.
  std::u16string GetItemDetailText() override { return {}; }
  int GetDesignKind() override { return 3; }
  void DescribeItem(std::u16string& text, int line, const std::u16string& className) override;
  // IFinalStream: the wiring statements the report's source ends with.
  int FinalStreamCount() override { return static_cast<int>(WiringStatements().size()); }
  std::u16string FinalStreamItem(int n) override;
  std::vector<std::u16string> WiringStatements();
  // The listeners of IDbNotify (told 0 on close, 1 on release, 2 when the
  // report goes).
  void AddListener(ISupports* listener);
  void RemoveListener(ISupports* listener);

  // ---- the run ----
  bool Runs() const { return runFlag_; }
  void SetRunFlag(bool on) override { runFlag_ = on; }
  bool IsRendering() const { return rendering_; }
  void SetRendering(bool on) { rendering_ = on; }
  CPageTemplate* CurrentPageTemplate() const { return current_; }
  void SetCurrentPageTemplate(CPageTemplate* page) { current_ = page; }
  // The page colour of the current page template; white without one.
  uint32_t PageColour() override;
  const std::vector<CPageTemplate*>& PageTemplates() const { return templates_; }
  // Page templates register themselves at construction and leave at
  // destruction (except while the report itself goes).
  void AddPageTemplate(CPageTemplate* page);
  void RemovePageTemplate(CPageTemplate* page);

  // Stream sources register themselves at construction and leave at
  // destruction (except while the report itself goes).
  const std::vector<CStreamSource*>& StreamSources() const { return sources_; }
  void AddStreamSource(CStreamSource* source);
  void RemoveStreamSource(CStreamSource* source);
  // The device of the run in progress (null outside one).
  CPrintDevice* RenderingDevice() const { return device_; }
  void SetRenderingDevice(CPrintDevice* device) { device_ = device; }
  // The page template the next page renders (the device's pending page).
  CPageTemplate* NextPage() const { return nextPage_; }
  void SetNextPageTemplate(CPageTemplate* page) { nextPage_ = page; }
  int32_t RenderMode() const { return renderMode_; }
  void SetRenderMode(int32_t mode) { renderMode_ = mode; }
  bool LabelFlag() const { return labelFlag_; }
  void SetLabelFlag(bool on) { labelFlag_ = on; }
  // The output target a run uses: the stored one, the window for 3.
  int32_t EffectiveOutput();
  // A run that writes HTML: the run flag with target 4 or 5.
  bool WritesHtml();
  // Before a run: the sources reset and on their first rows, the automatic
  // sort, the elements' state, onOpen (onDesignOpen in render mode 1).
  bool PrepareRun();
  // The display rendering of one page into lent contexts (the report
  // window, the designer).
  bool RenderForDisplay(HDC output, HDC layout, bool* lastPage, CHitRects* hitRects, int32_t page, bool restart,
                        int32_t mode);
  // The print command: the print dialog (shown, or only prepared from the
  // printer's settings) chooses the pages and the printer or a file, the
  // report prints, and its page range, output and run flag come back as
  // they were. Whether the user confirmed.
  bool PrintThroughDialog(bool show, HWND owner);
  // Save as HTML: the report written as a page into a chosen file, its
  // output settings restored; whether a name was chosen.
  bool SaveAsHtml(HWND owner);
  // The report's printer's setup dialog.
  int PrinterSetup();
  // The template a page was last rendered from (display rendering).
  CPageTemplate* LastRenderedTemplate() const { return lastRendered_; }

  // ---- IReportDesign ----
  bool RenderPageForDisplay(HDC output, HDC layout, bool* lastPage, CHitRects* hits, int32_t page, bool restart,
                            int32_t mode) override {
    return RenderForDisplay(output, layout, lastPage, hits, page, restart, mode);
  }
  void RenderedMargins(double margins[4]) override;
  void SetRenderedMargins(const double margins[4]) override;
  SIZE RenderedPageTwips() override;
  SIZE LargestPageTwips() override;
  ISupports* DesignSurface() override { return designSurface_; }
  void SetDesignSurface(ISupports* surface) override { designSurface_ = surface; }
  void SetPageLayout(double height, double width, const double margins[4]) override;
  void ReleaseStreamFrames() override;
  ISupports* FirstPageTemplateObject() override { return FirstPageTemplate(nullptr, false); }
  ISupports* FirstStreamSourceObject() override;
  bool SelectControl(ISupports* object) override;

  // ---- units ----
  LengthConversion& Horizontal() { return horizontal_; }
  LengthConversion& Vertical() { return vertical_; }

  // IReportGroupContainer
  int GroupAnswer0() override { return 0; }
  int AdoptGroup(CReportGroup* group) override;
  void GroupNotice2() override {}
  int GroupLevel() override { return 1; }
  CReportGroup* ReportGroupOf() override { return group_; }
  bool Rendering() override { return rendering_; }
  ISupports* GroupContainerObject() override { return object_; }
  ISupports* RenderingSource() override { return renderingSource_; }
  void RemoveGroup(CReportGroup* group) override;
  void SetRenderingSource(ISupports* source) { renderingSource_ = source; }

  // IRunMode
  int RunMode() override { return runFlag_ ? 1 : 0; }

  // IControlContainer: the controls placed on the report itself.
  int ControlCount() override { return static_cast<int>(controls_.size()); }
  CWnd* ControlWindowAt(int index) override;
  CPellanPanelObject* ControlAt(int index) override;
  void AddControl(CPellanPanelObject* control) override { controls_.push_back(control); }
  int MoveControl(int, int to) override { return to; }
  void RemoveControlAt(int index) override;
  int IndexOfControl(ISupports* object) override;
  int CloseDropDowns() override { return 0; }
  // The report font's text height increased by 4, and its average width.
  int CharUnitHeight() override;
  int CharUnitWidth() override;
  bool HasControlNamed(std::u16string_view name) override;
  ISupports* FormObject() override { return object_; }
  int Metric() override { return metric_; }
  ISupports* ContainerObject() override { return object_; }
  int AcceptsKind(int kind) override { return kind >= 48 && kind <= 54; }
  void Hold() override { AddRef(); }
  void LetGo() override { Release(); }

 private:
  CReport();
  ~CReport() override;
  struct Units final : LengthConversion {
    CReport* report;
    bool vertical;
    Units(CReport* r, bool v) : report(r), vertical(v) {}
    double Convert(int from, int to, double value) override;
    int Metric() override { return report->metric_; }
  };
  // Every control of the report: its own, then the page templates' elements.
  std::vector<CPellanPanelObject*> AllControls();

  // The report font's metrics, measured again when its face, size or
  // boldness changed or they were marked stale.
  void MeasureFont();
  bool PageLoop();
  // Target 0: the viewer showing the report paints again, or a report
  // window opens on it.
  bool ShowInWindow();

  // The report as a web page (203): posted data is never taken (nothing a
  // request sends is compiled or evaluated), its page is the render, and
  // closing it fires onClose and lets the report go; the design source
  // writer, seeing it, writes the wiring statements after the parts.
  struct HtmlFormPart final : IHTMLForm {
    explicit HtmlFormPart(CReport* o) : owner(o) {}
    CReport* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    IControlContainer* SubmitHtmlForm(const char*, size_t, int) override { return nullptr; }
    void SendHtml() override { owner->Render(); }
    void CloseHtmlForm() override { owner->ReleaseReport(); }
  };
  // The report is the form of its own methods (59): FORM in them names it.
  struct FormObjectPart final : IGetFormObj {
    explicit FormObjectPart(CReport* o) : owner(o) {}
    CReport* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    ISupports* GetFormObject() override { return owner->object_; }
    int RunMode() override { return 1; }
  };
  HtmlFormPart htmlFormPart_{this};
  FormObjectPart formObjectPart_{this};

  ISupports* object_ = nullptr;  // the language object (holds the report)
  ISupports* font_ = nullptr;    // the Font object, counted
  ISupports* viewer_ = nullptr;  // the ReportViewer showing the report (not counted)
  std::vector<ISupports*> listeners_;
  std::vector<CStreamSource*> sources_;
  CPrintDevice* device_ = nullptr;
  CPageTemplate* nextPage_ = nullptr;
  CPageTemplate* lastRendered_ = nullptr;
  ISupports* designSurface_ = nullptr;  // the designer's, not counted
  int32_t renderMode_ = 0;
  bool labelFlag_ = false;
  bool metricsStale_ = true;
  int charHeight_ = 0, charWidth_ = 0;
  std::u16string measuredFace_;
  double measuredSize_ = 0;
  bool measuredBold_ = false;
  std::vector<std::pair<CPellanPanelObject*, std::pair<double, double>>> savedPositions_;
  std::u16string folder_;  // the second folder string (the program's folder in web mode)
  std::u16string title_;
  bool hasTitle_ = false;
  std::u16string outputFilename_, linkText_, virtualRoot_, programName_;
  ISupports* firstPageTemplate_ = nullptr;  // a language object, counted
  int32_t output_ = 3, reportPage_ = 0, startPage_ = 1, endPage_ = -1, metric_ = 1;
  bool autoSort_ = true, runFlag_ = true, lastPage_ = true, inDesign_ = false, mdi_ = true;
  bool rendering_ = false, destroying_ = false;
  ISupports* printer_ = nullptr;     // the Printer's language object, counted
  CReportGroup* group_ = nullptr;
  ISupports* elements_ = nullptr;    // the last elements array, counted
  std::vector<CPageTemplate*> templates_;
  std::vector<CPellanPanelObject*> controls_;
  CPageTemplate* current_ = nullptr;
  ISupports* renderingSource_ = nullptr;
  Units horizontal_{this, false}, vertical_{this, true};
};

}  // namespace vorn
