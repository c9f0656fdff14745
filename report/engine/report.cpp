/*
 * Builds a report as a language object with its font, printer and group, keeps the lists of its
 * page templates, stream sources, controls and listeners, and takes all this apart again in the
 * destructor. Templates and stream sources sit in those lists as bare pointers, so an object that
 * goes away must be taken out through the matching Remove method. The page in use (current_)
 * decides visibility, saved positions and page colour, while the page last rendered
 * (lastRendered_) answers for margins and page size. Positions are converted between metrics with
 * a character size measured from the report's font. The remaining methods produce the assignments
 * that rebuild the links between report objects, and serve a designer's layout changes and
 * selection.
 */
#include "report/engine/report.h"

#include "engine/objects/child_marks.h"

#include <algorithm>

#include "controls/fonts/default_fonts.h"
#include "controls/fonts/font_object.h"
#include "data/engine/data_objects.h"
#include "data/objects/object_array.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "forms/services/reports.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/printer_object.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "forms/core/control_names.h"
#include "forms/core/metrics.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/window_tree.h"
#include "report/engine/page_template.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_frame.h"
#include "report/engine/stream_source.h"
#include "engine/objects/member_enum.h"

namespace vorn {

using data::CObjectArray;
using data::NewObjectArray;
using data::ObjectArrayOf;

void RegisterReportClasses();

namespace {
// While set, Output() answers 3 whatever target is stored; output_ itself keeps its value, and
// EffectiveOutput reads that stored value.
bool embeddedPreview = false;
bool designerOpening = false;
}  // namespace

void SetEmbeddedPreview(bool on) { embeddedPreview = on; }
void SetReportDesignerOpening(bool on) { designerOpening = on; }

// The designer flag is copied once, here, so it must be set before Create is called; changing it
// later leaves existing reports as they are.
CReport::CReport() : inDesign_(designerOpening) {}

namespace {
// A ReportViewer that runs a report's source leaves itself here; the next
// report made takes it.
ISupports* pendingViewer = nullptr;
}  // namespace

// Stored without taking a reference: the viewer has to stay alive until the next Create picks it
// up. A second call before that replaces the first viewer.
void SetPendingReportViewer(ISupports* viewer) { pendingViewer = viewer; }

CReport* CReport::Create() {
  RegisterReportClasses();
  auto* report = new CReport();
  report->object_ = NewBuiltinObject(kClassReport, static_cast<CSupports*>(report))->Self();
  report->Release();  // the language object holds the report
  // The report's font shows the system's default face.
  report->font_ = NewFontObject();
  if (auto* font = QueryAs<IFontProps>(report->font_, kIidFontProps))
    if (!DefaultFonts().defaultFace.empty()) font->FontName(DefaultFonts().defaultFace, true);
  // The global is emptied before the viewer is attached, so one viewer goes to one report, even if
  // attaching it throws or leads to another report being created.
  if (pendingViewer) {
    ISupports* viewer = pendingViewer;
    pendingViewer = nullptr;
    report->ReportViewer(viewer, true);
  }
  // Same ownership as the report above: the language object holds the printer, so the creation
  // reference is given up and printer_ keeps the language object.
  CPellanPrinter* printer = CPellanPrinter::Create(false);
  report->printer_ = NewBuiltinObject(kClassPrinter, static_cast<CSupports*>(printer))->Self();
  printer->Release();
  CReportGroup* group = CReportGroup::Create(report, report, true);
  // A group that could not be adopted belongs to nobody, so its language object is released here;
  // an adopted one keeps that reference until the destructor.
  if (!report->AdoptGroup(group)) group->LanguageObject()->Release();
  return report;
}

CReport::~CReport() {
  // The loop runs over a copy because a listener may call RemoveListener while it is being told,
  // which would invalidate iterators into listeners_.
  for (ISupports* listener : std::vector<ISupports*>(listeners_))
    if (auto* notifiee = QueryAs<data::IDbNotifiee>(listener, kIidDbNotifiee)) notifiee->DbNotify(object_, 2);
  // From here on RemoveStreamSource and RemovePageTemplate return at once, so objects released
  // below cannot alter the lists. The listeners were told before this, while the report was still
  // whole.
  destroying_ = true;
  std::vector<CStreamSource*> sources;
  // The list is moved into a local one first, so sources_ is already empty while the sources are
  // released. Each source is cut loose before its release, because another holder may keep it
  // alive longer than the report.
  sources.swap(sources_);
  for (CStreamSource* source : sources) {
    source->CutLoose();
    if (ISupports* object = source->LanguageObject()) object->Release();
  }
  // This is the reference the firstPageTemplate setter took. It is separate from the one released
  // for each entry of templates_ at the end.
  if (firstPageTemplate_) firstPageTemplate_->Release();
  if (elements_) {
    // Emptying the array drops the references it holds on controls even when a script still holds
    // the array itself.
    if (CObjectArray* array = ObjectArrayOf(elements_)) array->Clear();
    elements_->Release();
  }
  if (group_) {
    group_->CutLoose();
    if (ISupports* object = group_->LanguageObject()) object->Release();
  }
  if (printer_) printer_->Release();
  if (font_) font_->Release();
  // Every page template is cut loose and let go.
  std::vector<CPageTemplate*> pages;
  pages.swap(templates_);
  for (CPageTemplate* page : pages) {
    page->CutLoose();
    if (ISupports* object = page->LanguageObject()) object->Release();
  }
}

// The pointers are handed out without adding a reference. Each cast selects the base that belongs
// to the id, since with several bases their addresses differ; a caller must read the answer as
// exactly that interface.
ISupports* CReport::QueryInterface(int id) {
  switch (id) {
    case kIidReportMain: return static_cast<IReport*>(this);
    case kIidReportObject: return static_cast<CSupports*>(this);
    // Font properties are answered by the report's font object, so the pointer leads to the font
    // and not to the report; without a font the interface is not offered.
    case kIidFontProps: return font_ ? font_->QueryInterface(id) : nullptr;
    case kIidReportGroupContainer: return static_cast<IReportGroupContainer*>(this);
    case kIidRunMode: return static_cast<IRunMode*>(this);
    case kIidStreamInstance: return static_cast<IStreamInstance*>(this);
    case kIidFinalStreamLines: return static_cast<IFinalStream*>(this);
    case kIidControlContainer: return static_cast<IControlContainer*>(this);
    case kIidReportDesign: return static_cast<IReportDesign*>(this);
    case kIidHtmlForm: return &htmlFormPart_;
    case kIidGetFormObj: return &formObjectPart_;
    default: return nullptr;
  }
}

// ---- properties ----

std::u16string CReport::Title(const std::u16string* value) {
  // hasTitle_ tells a title that was set, even to an empty text, from one never set.
  if (value) title_ = *value, hasTitle_ = true;
  return title_;
}

std::u16string CReport::OutputFilename(const std::u16string* value) {
  if (value) outputFilename_ = *value;
  return outputFilename_;
}

ISupports* CReport::FirstPageTemplate(ISupports* value, bool set) {
  if (set) {
    // The check comes before any change, so a rejected object leaves the old template in place.
    // Null passes and clears the property.
    if (value && !value->QueryInterface(kIidPageTemplate)) ThrowRuntimeError(296);
    // The new reference is taken before the old one is released; in the other order, setting the
    // same template again could destroy it in between.
    if (value) value->AddRef();
    if (firstPageTemplate_) firstPageTemplate_->Release();
    firstPageTemplate_ = value;
  }
  return firstPageTemplate_;
}

int32_t CReport::Output(int32_t value, bool set) {
  if (set) {
    output_ = value;
    // The viewer renders the page again for the new target.
    if (auto* viewer = QueryAs<IReportViewer>(viewer_, kIidReportViewer)) viewer->ForgetPage();
  }
  return embeddedPreview ? 3 : output_;
}

ISupports* CReport::ReportGroupObject() { return group_ ? group_->LanguageObject() : nullptr; }

ISupports* CReport::ReportViewer(ISupports* value, bool set) {
  // Setting the viewer already held ends here, which also stops the recursion if a viewer's Ref
  // calls back into this setter.
  if (!set || value == viewer_) return viewer_;
  auto* next = value ? QueryAs<IReportViewer>(value, kIidReportViewer) : nullptr;
  if (value && !next) ThrowRuntimeError(188);
  // The former viewer is told to forget the report before the new one is stored. A value that is
  // no viewer has raised error 188 by then, with the old link intact.
  if (auto* current = QueryAs<IReportViewer>(viewer_, kIidReportViewer)) current->Ref(nullptr, true);
  viewer_ = value;
  if (next && next->Ref(nullptr, false) != object_) next->Ref(object_, true);
  return viewer_;
}

void CReport::AddListener(ISupports* listener) {
  // Duplicates are not filtered: a listener added twice is told twice, and one RemoveListener call
  // takes out both entries.
  if (listener) listeners_.push_back(listener);
}

void CReport::RemoveListener(ISupports* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
  viewer_ = nullptr;
}

// Listeners get 0 for a close, 1 from ReleaseReport and 2 from the destructor. They are told
// before the event fires, and closing is never refused.
bool CReport::CloseReport() {
  for (ISupports* listener : std::vector<ISupports*>(listeners_))
    if (auto* notifiee = QueryAs<data::IDbNotifiee>(listener, kIidDbNotifiee)) notifiee->DbNotify(object_, 0);
  FireEvent26(object_);
  return true;
}

void CReport::SetSourceFile(std::u16string_view name, int) { programName_ = std::u16string(name); }

void CReport::DescribeItem(std::u16string& text, int line, const std::u16string& className) {
  // For the class name MyReport the lines are "local r", "r = new MyReport()" and "r.render()"; a
  // line number outside 0 to 2 gives an empty text.
  switch (line) {
    case 0: text = u"local r"; break;
    case 1: text = u"r = new " + className + u"()"; break;
    case 2: text = u"r.render()"; break;
    default: text.clear(); break;
  }
}

namespace {
// An object's reference path below its report: the report's own part
// ("form", or a "<report>" part up to its ">") becomes nothing.
std::u16string PathBelowReport(ISupports* object, ISupports* report) {
  std::u16string text = ObjectReferenceText(object, nullptr);
  // The cut runs from the start of the text through the first ">", then drops a leading dot:
  // "<report>.page.frame" becomes "page.frame". The "form." branch likewise turns "form.page" into
  // "page".
  if (const size_t open = text.find(u"<report>"); open != std::u16string::npos) {
    text.erase(0, text.find(u'>') + 1);
    if (!text.empty() && text.front() == u'.') text.erase(0, 1);
  } else if (text.rfind(u"form.", 0) == 0) {
    text.erase(0, 5);
  } else if (report) {
    text = ObjectReferenceText(object, report);
  }
  // An object without a parent chain up to the report (a query that a data
  // module's constructor made without a parent) is reached through the
  // members that hold it.
  std::u16string held;
  // An empty path, a leading dot or a double dot marks a reference that did not resolve. If the
  // member search finds nothing either, the text is returned as it was.
  if ((text.empty() || text.front() == u'.' || text.find(u"..") != std::u16string::npos) && report &&
      FindMemberPath(report, object, held))
    text = held;
  return text;
}
}  // namespace

namespace {
// A query's rowset is reached through its query ("q.rowset"); another
// rowset by its own reference.
template <typename Path>
std::u16string RowsetPath(ISupports* rowset, Path path) {
  ISupports* query = GetParentObject(rowset);
  if (query && data::QueryOfObject(query)) return path(query) + u".rowset";
  return path(rowset);
}
}  // namespace

// Each line assigns one object to a property of another, both by path from the report: a first
// template at path "p1" gives "this.firstPageTemplate = this.p1". Unset links give no line. The
// rowset lines come from inside the template loop, so a report without templates has none.
std::vector<std::u16string> CReport::WiringStatements() {
  std::vector<std::u16string> lines;
  auto path = [this](ISupports* object) { return PathBelowReport(object, object_); };
  if (firstPageTemplate_) lines.push_back(u"this.firstPageTemplate = this." + path(firstPageTemplate_));
  for (CPageTemplate* page : templates_) {
    ISupports* pageObject = page->LanguageObject();
    if (ISupports* next = page->NextPageTemplate(nullptr, false))
      lines.push_back(u"this." + path(pageObject) + u".nextPageTemplate = this." + path(next));
    for (int i = 0; i < page->Elements().ControlCount(); ++i) {
      CPellanPanelObject* control = page->Elements().ControlAt(i);
      auto* frame = control ? dynamic_cast<CStreamFrame*>(control) : nullptr;
      if (!frame || !frame->StreamSource(nullptr, false)) continue;
      lines.push_back(u"this." + path(frame->GetLanguageObject()) + u".streamSource = this." +
                      path(frame->StreamSource(nullptr, false)));
    }
    // The sources' rowsets, once for every template.
    for (CStreamSource* source : sources_)
      if (ISupports* rowset = source->RowsetObject())
        lines.push_back(u"this." + path(source->LanguageObject()) + u".rowset = this." + RowsetPath(rowset, path));
  }
  return lines;
}

std::u16string CReport::FinalStreamItem(int n) {
  // The whole list is rebuilt on each call, so an index names the same line only while the
  // report's links stay unchanged between calls. An index outside the list gives an empty text.
  const std::vector<std::u16string> lines = WiringStatements();
  return n >= 0 && n < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(n)] : std::u16string();
}

void CReport::NormalizeFolders() {
  // Either slash counts as an ending: "web" becomes "web\", "web/" stays, and an empty folder
  // stays empty, since a lone separator would mean the root.
  for (std::u16string* folder : {&virtualRoot_, &folder_})
    if (!folder->empty() && folder->back() != u'\\' && folder->back() != u'/') *folder += u'\\';
}

ISupports* CReport::CurrentPageTemplateObject() { return current_ ? current_->LanguageObject() : nullptr; }

bool CReport::HasOpenRowset() {
  for (CStreamSource* source : sources_)
    if (data::CRowset* rowset = data::RowsetOf(source->RowsetObject()); rowset && rowset->handle != 0) return true;
  return false;
}

namespace {
// Shows or hides a control's window by its visible state and whether its
// rectangle meets the area. Page elements without a window of their own
// are drawn on the page, never given one here (they have no parent window).
void SyncInArea(CPellanPanelObject* control, const RECT& area) {
  if (!control || !control->WindowHandle()) return;
  const RECT r = control->Aggregate()->RenderRect();
  RECT meet{};
  // IntersectRect finds no overlap for an empty rectangle or for two that merely share an edge, so
  // a control of zero width or height is hidden.
  control->SyncVisibility(control->IsVisibleBit() && IntersectRect(&meet, &r, &area));
}
}  // namespace

void CReport::SyncVisibility() {
  // The report's own controls are tested against a fixed square of 10000 by 10000, elements of the
  // current template against its page rectangle. Elements of other templates are not touched.
  for (CPellanPanelObject* control : controls_) SyncInArea(control, RECT{0, 0, 10000, 10000});
  if (current_)
    for (int i = 0; i < current_->Elements().ControlCount(); ++i)
      SyncInArea(current_->Elements().ControlAt(i), current_->PageRect());
}

void CReport::SavePositions() {
  // The new list replaces the earlier one and holds bare control pointers with positions in the
  // current metric. The controls must outlive the matching RestorePositions, and the metric must
  // be the same when it runs.
  savedPositions_.clear();
  std::vector<CPellanPanelObject*> all(controls_);
  if (current_)
    for (int i = 0; i < current_->Elements().ControlCount(); ++i)
      if (CPellanPanelObject* c = current_->Elements().ControlAt(i)) all.push_back(c);
  for (CPellanPanelObject* c : all) savedPositions_.push_back({c, {c->Left(0, false), c->Top(0, false)}});
}

void CReport::RestorePositions() {
  for (const auto& [control, position] : savedPositions_) {
    control->Left(position.first, true);
    control->Top(position.second, true);
  }
}

// No reference is added here, yet the destructor releases one for each listed source, so whoever
// registers a source leaves a reference to the report.
void CReport::AddStreamSource(CStreamSource* source) { sources_.push_back(source); }

void CReport::RemoveStreamSource(CStreamSource* source) {
  if (destroying_) return;
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
  // renderingSource_ holds the source's language object, hence the comparison through
  // LanguageObject; left set, it would point at a source that is gone.
  if (renderingSource_ && source && renderingSource_ == source->LanguageObject()) renderingSource_ = nullptr;
}

// Target 3 counts as 0 here, and the other values pass unchanged.
int32_t CReport::EffectiveOutput() { return output_ == 3 ? 0 : output_; }

bool CReport::WritesHtml() {
  const int32_t target = EffectiveOutput();
  // The target alone is not enough: with target 4 or 5 the answer is still false until runFlag_ is
  // set.
  return runFlag_ && (target == 4 || target == 5);
}

int32_t CReport::EndPage(int32_t value, bool set) {
  if (set) endPage_ = value;
  return endPage_;
}

int32_t CReport::StartPage(int32_t value, bool set) {
  if (set) startPage_ = value;
  return startPage_;
}

std::vector<CPellanPanelObject*> CReport::AllControls() {
  std::vector<CPellanPanelObject*> all(controls_);
  for (CPageTemplate* page : templates_)
    for (int i = 0; i < page->Elements().ControlCount(); ++i)
      if (CPellanPanelObject* control = page->Elements().ControlAt(i)) all.push_back(control);
  return all;
}

int32_t CReport::MetricValue(int32_t value, bool set) {
  if (set && value != metric_) {
    // The positions are read in the old metric and stored in the new one.
    const std::vector<CPellanPanelObject*> controls = AllControls();
    std::vector<std::pair<double, double>> positions;
    for (CPellanPanelObject* control : controls)
      positions.emplace_back(horizontal_.Convert(metric_, value, control->Left(0, false)),
                             vertical_.Convert(metric_, value, control->Top(0, false)));
    // The switch must fall between the two loops. Storing each position as it was converted would
    // leave some controls read under the wrong metric; here all are read first, and the setters
    // then take the numbers in the new metric.
    metric_ = value;
    for (size_t i = 0; i < controls.size(); ++i) {
      controls[i]->Left(positions[i].first, true);
      controls[i]->Top(positions[i].second, true);
    }
  }
  return metric_;
}

bool CReport::AutoSort(bool value, bool set) {
  if (set) autoSort_ = value;
  return autoSort_;
}

bool CReport::Mdi(bool value, bool set) {
  if (set) mdi_ = value;
  return mdi_;
}

std::u16string CReport::LinkText(const std::u16string* value) {
  if (value) linkText_ = *value;
  return linkText_;
}

// A folder path ends with its separator.
std::u16string CReport::VirtualRoot(const std::u16string* value) {
  if (value) {
    virtualRoot_ = *value;
    if (!virtualRoot_.empty() && virtualRoot_.back() != u'\\' && virtualRoot_.back() != u'/') virtualRoot_ += u'\\';
  }
  return virtualRoot_;
}

ISupports* CReport::Elements() {
  if (elements_) {
    // Each call builds a new array and empties the previous one, so a caller that kept the old
    // array finds it empty. The report holds the reference to the array returned.
    if (CObjectArray* array = ObjectArrayOf(elements_)) array->Clear();
    elements_->Release();
    elements_ = nullptr;
  }
  elements_ = NewObjectArray(object_, InternNameString(u"elements"), 0);
  CObjectArray* array = ObjectArrayOf(elements_);
  for (CPageTemplate* page : templates_)
    for (int i = 0; array && i < page->Elements().ControlCount(); ++i) {
      CPellanPanelObject* control = page->Elements().ControlAt(i);
      // An id of zero or less means no name. Without this test the cast would turn -1 into 65535
      // and look up an unrelated entry.
      const char16_t* name = control && control->NameId() > 0 ? NameTableText(static_cast<uint16_t>(control->NameId()))
                                                              : nullptr;
      ISupports* object = control ? control->LanguageObject() : nullptr;
      if (!name || !object) continue;
      // The reference added here is for the array's entry.
      object->AddRef();
      array->AddNamed(name, object, false);
    }
  return elements_;
}

bool CReport::ReleaseReport() {
  for (ISupports* listener : std::vector<ISupports*>(listeners_))
    if (auto* notifiee = QueryAs<data::IDbNotifiee>(listener, kIidDbNotifiee)) notifiee->DbNotify(object_, 1);
  // During a render nothing is released and the answer is false, so the caller has to ask again
  // once the render has ended.
  if (rendering_) return false;
  FireEvent26(object_);
  if (IBDispatch* members = GetMemberContainer(object_)) members->ReleaseObject();
  return true;
}

// Without a current page the colour is white.
uint32_t CReport::PageColour() { return current_ ? current_->PageColour() : 0xFFFFFF; }

void CReport::AddPageTemplate(CPageTemplate* page) {
  templates_.push_back(page);
}

void CReport::RemovePageTemplate(CPageTemplate* page) {
  if (destroying_) return;
  templates_.erase(std::remove(templates_.begin(), templates_.end(), page), templates_.end());
  // These three are bare pointers and would dangle if the page stayed in them. firstPageTemplate_
  // is left alone because it holds a reference of its own.
  if (current_ == page) current_ = nullptr;
  if (nextPage_ == page) nextPage_ = nullptr;
  if (lastRendered_ == page) lastRendered_ = nullptr;
}

// ---- groups ----

int CReport::AdoptGroup(CReportGroup* group) {
  if (!group) return 0;
  // A run-time error while the parent is set becomes the answer 0, and group_ is stored only after
  // that step has succeeded. On 0 the caller still owns the group and must release it.
  try {
    InternNameString(u"reportGroup");
    group->SetParent(object_);
  } catch (const RuntimeError&) {
    return 0;
  }
  group_ = group;
  return 1;
}

void CReport::RemoveGroup(CReportGroup* group) {
  if (group_ == group) group_ = nullptr;
}

// ---- units and the report's own controls ----

double CReport::Units::Convert(int from, int to, double value) {
  // Equal metrics return the value untouched, which avoids rounding and spares the font
  // measurement.
  if (from == to) return value;
  // Vertical values use the character height and the screen's vertical resolution, horizontal ones
  // the character width and horizontal resolution, so the same number can convert differently on
  // the two axes.
  return vertical ? ConvertThroughTwips(from, to, value, report->CharUnitHeight(), ScreenPixelsPerInchY())
                  : ConvertThroughTwips(from, to, value, report->CharUnitWidth(), ScreenPixelsPerInchX());
}

void CReport::MeasureFont() {
  auto* props = QueryAs<IFontProps>(font_, kIidFontProps);
  const std::u16string face = props ? props->FontName(u"", false) : std::u16string();
  const double size = props ? props->FontSize(0, false) : 0;
  const bool bold = props && props->FontBold(false, false);
  // The measurement is reused while face, size and bold are unchanged. Any other change that
  // affects the metrics has to set metricsStale_ to be noticed.
  if (!metricsStale_ && face == measuredFace_ && size == measuredSize_ && bold == measuredBold_) return;
  TEXTMETRICW tm{};
  HDC dc = GetDC(nullptr);
  HFONT handle = RealizedFontHandle(font_);
  // A font without a handle is measured as the stock GUI font. The previous font is selected back
  // before the context is released, as GDI expects.
  HGDIOBJ old = SelectObject(dc, handle ? static_cast<HGDIOBJ>(handle) : GetStockObject(DEFAULT_GUI_FONT));
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // A character unit is four pixels taller than the font: a text height of 16 gives 20. The width
  // is the plain average character width.
  charHeight_ = tm.tmHeight + 4;
  charWidth_ = tm.tmAveCharWidth;
  measuredFace_ = face;
  measuredSize_ = size;
  measuredBold_ = bold;
  metricsStale_ = false;
}

int CReport::CharUnitHeight() {
  MeasureFont();
  return charHeight_;
}
int CReport::CharUnitWidth() {
  MeasureFont();
  return charWidth_;
}

CWnd* CReport::ControlWindowAt(int index) {
  CPellanPanelObject* control = ControlAt(index);
  return control ? control->Window() : nullptr;
}

CPellanPanelObject* CReport::ControlAt(int index) {
  return index >= 0 && index < ControlCount() ? controls_[static_cast<size_t>(index)] : nullptr;
}

void CReport::RemoveControlAt(int index) {
  if (index >= 0 && index < ControlCount()) controls_.erase(controls_.begin() + index);
}

int CReport::IndexOfControl(ISupports* object) {
  auto* control = QueryAs<CPellanPanelObject>(object, kIidControl);
  auto it = std::find(controls_.begin(), controls_.end(), control);
  // A null control never counts as found, and an element on a page template gives -1 too, because
  // only the report's own controls are searched.
  return control && it != controls_.end() ? static_cast<int>(it - controls_.begin()) : -1;
}

bool CReport::HasControlNamed(std::u16string_view name) {
  const int id = NameTableFind(name);
  // A name the table does not hold cannot be any control's name, so the controls need not be
  // searched.
  if (id < 0) return false;
  for (CPellanPanelObject* control : controls_)
    if (control->NameId() == id) return true;
  return false;
}

// ---- IReportDesign ----

namespace {

// The slots' margin order (left, top, right, bottom) as the template's sides.
constexpr CPageTemplate::Side kSlotSides[4] = {CPageTemplate::kLeft, CPageTemplate::kTop, CPageTemplate::kRight,
                                               CPageTemplate::kBottom};

}  // namespace

void CReport::RenderedMargins(double margins[4]) {
  // The values come in the order left, top, right, bottom, and all are 0 before a page has been
  // rendered.
  for (int i = 0; i < 4; ++i) margins[i] = lastRendered_ ? lastRendered_->Margin(kSlotSides[i], 0, false) : 0;
}

void CReport::SetRenderedMargins(const double margins[4]) {
  // Only the template rendered last is changed, and before any render the call does nothing;
  // SetPageLayout is the one that reaches every template.
  if (!lastRendered_) return;
  for (int i = 0; i < 4; ++i) lastRendered_->Margin(kSlotSides[i], margins[i], true);
}

SIZE CReport::RenderedPageTwips() {
  if (!lastRendered_) return SIZE{0, 0};
  return SIZE{static_cast<LONG>(lastRendered_->WidthTwips()), static_cast<LONG>(lastRendered_->HeightTwips())};
}

SIZE CReport::LargestPageTwips() {
  SIZE largest{0, 0};
  for (CPageTemplate* page : templates_) {
    // Width and height are maximised separately, so the result may match no single template: pages
    // of 12240 by 15840 and 15840 by 12240 give 15840 by 15840. Without templates it is 0 by 0.
    largest.cx = std::max(largest.cx, static_cast<LONG>(page->WidthTwips()));
    largest.cy = std::max(largest.cy, static_cast<LONG>(page->HeightTwips()));
  }
  return largest;
}

// Height comes before width in the parameters, and swapping them would compile without complaint.
// The margins follow the order left, top, right, bottom.
void CReport::SetPageLayout(double height, double width, const double margins[4]) {
  for (CPageTemplate* page : templates_) {
    page->Height(height, true);
    page->Width(width, true);
    for (int i = 0; i < 4; ++i) page->Margin(kSlotSides[i], margins[i], true);
  }
}

void CReport::ReleaseStreamFrames() {
  for (CPageTemplate* page : templates_) {
    ISupports* object = page->LanguageObject();
    auto* elements = object ? QueryAs<IControlContainer>(object, kIidControlContainer) : nullptr;
    // The loop runs from the end because RemoveControlAt shifts the later elements down, and a
    // forward loop would skip the one after each removed frame. Without a container it starts at
    // -1 and does nothing.
    for (int i = elements ? elements->ControlCount() - 1 : -1; i >= 0; --i) {
      CPellanPanelObject* element = elements->ControlAt(i);
      if (!element || element->Kind() != kKindStreamFrame) continue;
      ISupports* frame = element->GetLanguageObject();
      // The member that holds the frame is looked up before the frame leaves the page, while the
      // pointer is still good to compare.
      const int32_t member = frame ? FindPropertyNameOfObject(object, frame) : -1;
      elements->RemoveControlAt(i);
      if (member >= 0)
        if (const char16_t* name = NameTableText(static_cast<uint16_t>(member))) {
          CVar none;
          none.MakeEmpty();
          none.type = kTypeNull;
          // Overwriting the member with null gives up the page's hold on the frame, which may
          // destroy it, so neither frame nor element may be used after this.
          SetMemberByName(object, name, none);
        }
    }
  }
}

ISupports* CReport::FirstStreamSourceObject() {
  return sources_.empty() ? nullptr : sources_.front()->LanguageObject();
}

bool CReport::SelectControl(ISupports* object) {
  // Without this test a null object would match the first control that has no language object.
  if (!object) return false;
  auto select = [object](IControlContainer* container) {
    for (int i = 0, n = container ? container->ControlCount() : 0; i < n; ++i)
      if (CPellanPanelObject* c = container->ControlAt(i); c && c->GetLanguageObject() == object) {
        c->SetSelected(true);
        return true;
      }
    return false;
  };
  // The report's own controls are searched first, then the templates in list order, stopping at
  // the first match. Controls already selected stay selected.
  if (select(this)) return true;
  for (CPageTemplate* page : templates_)
    if (select(page->LanguageObject() ? QueryAs<IControlContainer>(page->LanguageObject(), kIidControlContainer)
                                      : nullptr))
      return true;
  return false;
}

}  // namespace vorn
