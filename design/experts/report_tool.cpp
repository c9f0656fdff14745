/*
 * Builds a report as live objects, mostly by setting their members by name, and has the result
 * written as source. The CReportTool constructor makes a stream source, a page template and a
 * frame; later calls fill the page, the detail band and the group bands, measured in twips. The
 * calls share state: a running top for page texts, the list of references to the elements made,
 * the column values that aggregates line up with, and the group fields the query is sorted by.
 * Fields therefore come before groups, and groups before OrderByGroups. For labels, LayoutLabels
 * replaces the frame with a grid.
 */
#include "design/experts/report_tool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "controls/media/image.h"
#include "controls/simple/line.h"
#include "controls/simple/push_button.h"
#include "controls/simple/text.h"
#include "data/objects/query_object.h"
#include "data/objects/rowset_object.h"
#include "design/designer/stream_files.h"
#include "design/experts/report_package.h"
#include "design/experts/report_parts.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/objects/child_marks.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "forms/core/control_names.h"
#include "host/os/gdi.h"
#include "platform/char_services.h"
#include "report/engine/hit_rects.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_source.h"
#include "report/engine/report_engine.h"
#include "report/engine/stream_frame.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kNextPageString = 34454, kCaptionFormats = 33670, kSummaryCaption = 33678;
// In twips, 1440 to the inch: a gap of 0.1 inch between columns, columns of at most 4 inches, form
// headings of at most 3.
constexpr int32_t kColumnGap = 144, kWidestColumn = 5760, kWidestLabelColumn = 4320;

// ---- members by name ----

struct Cell : CVar {
  // The cell gives up its content when it leaves scope, also when an exception passes through.
  // Copying is deleted because two cells would then release the same content.
  Cell() { MakeEmpty(); }
  ~Cell() { Release(); }
  Cell(const Cell&) = delete;
  Cell& operator=(const Cell&) = delete;
};

// A whole number is stored as an integer and anything else as a double, so 360.0 becomes 360 and
// 0.5 stays 0.5. The value must fit int32_t, because the test itself casts it.
void PutNumber(ISupports* object, std::u16string_view name, double value) {
  Cell cell;
  if (value == static_cast<int32_t>(value)) cell.SetInt(static_cast<int32_t>(value));
  else cell.SetDouble(value);
  SetMemberByName(object, name, cell);
}
void PutLogical(ISupports* object, std::u16string_view name, bool value) {
  Cell cell;
  cell.SetLogical(value ? 1 : 0);
  SetMemberByName(object, name, cell);
}
void PutText(ISupports* object, std::u16string_view name, std::u16string_view value) {
  Cell cell;
  cell.SetString(value);
  SetMemberByName(object, name, cell);
}
// A null pointer is written as a null value, which clears the member instead of leaving it as it
// was.
void PutObject(ISupports* object, std::u16string_view name, ISupports* value) {
  Cell cell;
  if (value) cell.SetObject(value);
  else cell.type = kTypeNull;
  SetMemberByName(object, name, cell);
}
// A code block that does not compile sets nothing.
bool PutBlock(ISupports* object, std::u16string_view name, std::u16string_view source, bool statements = false) {
  Cell cell;
  if (!CompileCodeBlock(source, cell, statements)) {
    // The failed compile leaves its error number set; it is cleared here so that the caller can go
    // on as if nothing had been raised.
    Errors().current = 0;
    return false;
  }
  SetMemberByName(object, name, cell);
  return true;
}
double GetNumber(ISupports* object, std::u16string_view name) {
  Cell cell;
  if (!GetMemberByName(object, name, cell)) return 0;
  return cell.ToDouble();
}
int32_t GetTwips(ISupports* object, std::u16string_view name) {
  return static_cast<int32_t>(GetNumber(object, name) + (GetNumber(object, name) < 0 ? -0.5 : 0.5));
}
// The object a member holds (its owner keeps it), or null.
ISupports* GetObjectMember(ISupports* object, std::u16string_view name) {
  Cell cell;
  if (!object || !GetMemberByName(object, name, cell) || cell.type != kTypeObject) return nullptr;
  // The cell releases its reference on return, so the pointer is borrowed and lasts only as long
  // as the owner keeps the object.
  return cell.GetObject();
}
std::u16string GetTextMember(ISupports* object, std::u16string_view name) {
  Cell cell;
  if (!object || !GetMemberByName(object, name, cell) || !cell.Is(kFlagCharacter)) return {};
  // The text is copied before the cell is released, because the view points into the cell's
  // content.
  return std::u16string(cell.View());
}

std::u16string NumberSuffix(int n) {
  const std::string digits = std::to_string(n);
  return std::u16string(digits.begin(), digits.end());
}
// Both places are asked because a new element is known to its container at once but becomes a
// member of it only in AdoptElements. Checking members alone could give two new elements the same
// name.
bool NameTaken(ISupports* parent, std::u16string_view name) {
  Cell cell;
  if (GetMemberByName(parent, name, cell)) return true;
  auto* container = QueryAs<IControlContainer>(parent, kIidControlContainer);
  return container && container->HasControlNamed(name);
}
// base, then base1, base2 ...: the first the parent has no member or
// element of.
std::u16string UniqueName(ISupports* parent, std::u16string base, bool numberFirst) {
  // With numberFirst the plain base is skipped, so the first stream source is StreamSource1.
  // Without it a base textCity is used as it stands, and the next ones become textCity1 and
  // textCity2.
  if (!IsIdentifier(base.c_str())) TextToIdentifier(base);
  if (!numberFirst && !NameTaken(parent, base)) return base;
  for (int n = 1;; ++n) {
    std::u16string name = base + NumberSuffix(n);
    if (!NameTaken(parent, name)) return name;
  }
}
std::u16string UpperFirst(std::u16string text) {
  if (!text.empty() && text[0] < 256) text[0] = CharToUpper(text[0]);
  return text;
}
// Underscores become blanks before the ends are trimmed, so _UNIT_PRICE gives UNIT PRICE with no
// leading blank. A name made of underscores and blanks alone gives an empty text.
std::u16string Blanked(std::u16string_view text) {
  std::u16string out(text);
  std::replace(out.begin(), out.end(), u'_', u' ');
  const size_t first = out.find_first_not_of(u' ');
  if (first == std::u16string::npos) return {};
  return out.substr(first, out.find_last_not_of(u' ') - first + 1);
}

// Null for an object that is not a text. Callers use this to tell text values from images, which
// need fixed sizes.
CPellanText* TextOf(ISupports* object) {
  auto* panel = QueryAs<CPellanPanelObject>(object, kIidTextProps);
  return panel ? static_cast<CPellanText*>(panel) : nullptr;
}

// A control of the class in the parent, as NEW Class(parent) makes it.
ISupports* Construct(const ControlClassInfo& info, ISupports* parent) {
  Cell argument, result;
  argument.SetObject(parent);
  CVar* arguments[] = {&argument};
  ConstructFromLanguage(info, result, 1, arguments);
  ISupports* object = result.type == kTypeObject ? result.GetObject() : nullptr;
  // The result cell drops its reference at the end of this function, so the caller gets one of its
  // own. It must release it or put the object into held_.
  if (object) object->AddRef();
  return object;
}

}  // namespace

// ---- free routines ----

std::u16string QuotedFieldName(std::u16string_view fieldName) {
  // Uses the first pair of delimiters that does not clash with the name, so nothing has to be
  // escaped: CITY becomes "CITY", and a name holding a double quote is put between apostrophes. A
  // name that clashes with all three pairs gives an empty text, which callers treat as failure.
  if (fieldName.find(u'"') == std::u16string_view::npos) return u"\"" + std::u16string(fieldName) + u"\"";
  if (fieldName.find(u'\'') == std::u16string_view::npos) return u"'" + std::u16string(fieldName) + u"'";
  if (fieldName.find_first_of(u"[]") == std::u16string_view::npos) return u"[" + std::u16string(fieldName) + u"]";
  return {};
}

// CITY in query1 gives this.form.query1.rowset.fields["CITY"].value. AlignAggregateToColumn
// searches for the upper-case form of the closing part, so a change of shape here must be made
// there too.
std::u16string FieldValueExpression(std::u16string_view fieldName, std::u16string_view queryName) {
  const std::u16string quoted = QuotedFieldName(fieldName);
  if (quoted.empty()) return {};
  return u"this.form." + std::u16string(queryName) + u".rowset.fields[" + quoted + u"].value";
}

void MakeHeadingNames(std::u16string_view valueName, std::u16string_view headingSource, ISupports* band,
                      bool formLayout, std::u16string& text, std::u16string& name) {
  std::u16string base(valueName);
  while (!base.empty() && base.back() == u' ') base.pop_back();
  // A value named textCity gets the heading name titleTextCity, numbered if the band already has
  // one. The visible text comes from the field name instead, so UNIT_PRICE in column layout reads
  // <H3>UNIT PRICE</H3>.
  name = UniqueName(band, u"title" + UpperFirst(base), false);
  const char16_t* tag = formLayout ? u"H4" : u"H3";
  text = u"<" + std::u16string(tag) + u">" + Blanked(headingSource) + u"</" + tag + u">";
}

ReportSkeleton CreateReportSkeleton(ISupports* report) {
  ReportSkeleton made;
  ISupports* source = NewReportStreamSource(report, UniqueName(report, u"StreamSource", true));
  ISupports* page = NewReportPageTemplate(report, UniqueName(report, u"PageTemplate", true));
  if (!source || !page) {
    // Whichever part was made is let go, and the empty result tells callers that there is no
    // source, page or frame.
    if (source) source->Release();
    if (page) page->Release();
    return made;
  }
  // The template names itself as its successor, so one design serves every page of the report.
  PutObject(page, u"nextPageTemplate", page);
  PutObject(report, u"firstPageTemplate", page);
  ISupports* frame = Construct(kStreamFrameInfo, page);
  if (frame) {
    PutObject(frame, u"streamSource", source);
    PutNumber(frame, u"left", 360);
    PutNumber(frame, u"top", 1368);
    // Height and width equal the portrait values in SetPortrait, which does nothing when the
    // orientation is unchanged. The two places have to be changed together.
    PutNumber(frame, u"height", 11592);
    PutNumber(frame, u"width", 9360);
    frame->Release();
  }
  // The report holds its parts.
  source->Release();
  // From here on the three pointers are borrowed and stay valid only while the report holds its
  // parts.
  page->Release();
  made.source = source;
  made.page = page;
  made.frame = frame;
  return made;
}

// ---- labels ----

void CLabelType::ComputeGrid() {
  columns = rows = 0;
  // A positive label size and gaps that are not negative keep the divisors below above zero.
  // Otherwise the grid stays 0 by 0, which LayoutLabels refuses.
  if (labelWidth <= 0 || labelHeight <= 0 || horizontalGap < 0 || verticalGap < 0) return;
  // The last label needs no gap after it, so one gap is added to the usable width. Paper 12240,
  // margins of 360, labels 3600 wide and a gap of 180 give 11700 / 3780, which is 3 columns.
  // Margins wider than the paper give 0, not a negative count.
  columns = std::max(0.0, std::floor((horizontalGap + paperWidth - leftMargin - rightMargin) / (horizontalGap + labelWidth)));
  rows = std::max(0.0, std::floor((verticalGap + paperHeight - topMargin - bottomMargin) / (verticalGap + labelHeight)));
}

int LayoutLabels(CLabelType& type, ISupports* report) {
  // Columns and rows are capped by what a page can hold at all, so that a
  // damaged stock cannot ask for millions of frames.
  constexpr double kMostLabels = 1000;
  // The first test is written as a negation so that a column or row count that is not a number
  // fails as well.
  if (!(type.columns > 0 && type.rows > 0) || type.labelWidth <= 0 || type.labelHeight <= 0 ||
      type.horizontalGap < 0 || type.verticalGap < 0 || type.columns * type.rows > kMostLabels)
    return 0;
  ISupports* internal = report ? report->QueryInterface(kIidReportObject) : nullptr;
  if (!internal) return 0;
  auto* owner = static_cast<CReport*>(static_cast<CSupports*>(internal));
  if (owner->StreamSources().empty() || owner->PageTemplates().empty()) return 0;
  // Every page takes the paper and its margins, and loses its frames.
  const double margins[4] = {type.leftMargin, type.topMargin, type.rightMargin, type.bottomMargin};
  owner->SetPageLayout(type.paperHeight, type.paperWidth, margins);
  // The old frames go before the grid is built, since this call would take the new ones away too.
  // Any frame pointer kept from before is invalid afterwards.
  owner->ReleaseStreamFrames();
  ISupports* source = owner->StreamSources().front()->LanguageObject();
  ISupports* detail = GetObjectMember(source, u"detailBand");
  ISupports* first = GetObjectMember(report, u"firstPageTemplate");
  if (!detail || !first) return 0;
  PutNumber(detail, u"height", type.labelHeight);
  for (int r = 0; r < static_cast<int>(type.rows); ++r) {
    for (int c = 0; c < static_cast<int>(type.columns); ++c) {
      ISupports* frame = Construct(kStreamFrameInfo, first);
      if (!frame) return 0;
      PutObject(frame, u"streamSource", source);
      // Margins are not added here, as SetPageLayout has already been given them. With labels 3600
      // wide and a gap of 180, column 2 starts at 7200 + 360 = 7560.
      PutNumber(frame, u"left", c * type.labelWidth + c * type.horizontalGap);
      PutNumber(frame, u"top", r * type.labelHeight + r * type.verticalGap);
      PutNumber(frame, u"height", type.labelHeight);
      PutNumber(frame, u"width", type.labelWidth);
      frame->Release();
    }
  }
  // Each record starts a new frame, and as a frame is one label, this puts one record on each
  // label.
  PutLogical(detail, u"beginNewFrame", true);
  bool reaches = false;
  if (auto* elements = QueryAs<IControlContainer>(detail, kIidControlContainer)) {
    for (int i = 0; i < elements->ControlCount(); ++i) {
      CPellanPanelObject* element = elements->ControlAt(i);
      ISupports* object = element ? element->GetLanguageObject() : nullptr;
      // An element already in the band at top 1300 with height 240 ends at 1540, so a label 1440
      // high makes the band expandable. If all elements fit, the band keeps the exact label height
      // and the grid stays even.
      if (object && GetNumber(object, u"top") + GetNumber(object, u"height") > type.labelHeight) reaches = true;
    }
  }
  PutLogical(detail, u"expandable", reaches);
  type.laidOut = 1;
  return 1;
}

// ---- the printer's information context ----

CPrinterInfo::CPrinterInfo(bool displayOnly) : CPrintDevice(nullptr) {
  // An information context is enough for measuring and starts no print job. The screen takes over
  // when no printer can be resolved or its context cannot be made, so dc_ is null only if both
  // fail.
  if (!displayOnly && ResolvePrinter() && !device_.empty())
    dc_ = CreateICW(driver_.c_str(), device_.c_str(), nullptr, nullptr);
  if (!dc_) dc_ = CreateICW(u"DISPLAY", nullptr, nullptr, nullptr);
  if (dc_) SetTwipsMode(dc_);
}

CPrinterInfo::~CPrinterInfo() {
  if (dc_) DeleteDC(dc_);
}

// ---- the tool ----

CReportTool::CReportTool(ISupports* report, ISupports* query) : report_(report), query_(query) {
  // The query is counted for the tool's lifetime and released in the destructor; the report is not
  // counted and must outlive the tool.
  if (query_) query_->AddRef();
  AdoptQuery();
  skeleton_ = CreateReportSkeleton(report_);
  detail_ = GetObjectMember(skeleton_.source, u"detailBand");
}

// Works on a stream source that already exists, so no skeleton is made and no query is held. The
// unnamed bool only selects this overload. With no columns recorded, aggregates added this way
// keep their default positions.
CReportTool::CReportTool(ISupports* report, ISupports* streamSource, bool) : report_(report), query_(nullptr) {
  skeleton_.source = streamSource;
  detail_ = GetObjectMember(streamSource, u"detailBand");
}

int CReportTool::AddGroupAggregates(const CReportField& record, ISupports* group) {
  if (!AddAggregates(record, group, record.kind == CReportField::kSummary, 0)) return 0;
  // Finish of the package does not run on this path, so the new captions and values are made
  // members of their band here.
  AdoptElements();
  return 1;
}

CReportTool::~CReportTool() {
  // These are the tool's own references; an element its container also holds lives on in the
  // report.
  for (ISupports* object : held_) object->Release();
  if (query_) query_->Release();
}

ISupports* CReportTool::NewText(ISupports* parent) {
  ISupports* text = Construct(kTextInfo, parent);
  // held_ owns the reference, so callers use the returned pointer without releasing it, even when
  // a later step fails.
  if (text) held_.push_back(text);
  return text;
}

std::u16string CReportTool::QueryName() {
  if (!query_) return {};
  // The property under which the report holds the query comes first, because the generated
  // expressions reach the query as this.form followed by that name. The query's own name serves
  // only when no such property is found.
  const int32_t id = FindPropertyNameOfObject(report_, query_);
  if (id >= 0)
    if (const char16_t* name = NameTableText(static_cast<uint16_t>(id))) return name;
  return GetTextMember(query_, u"name");
}

SIZE CReportTool::MeasureText(ISupports* object) {
  CPellanText* text = TextOf(object);
  if (!text) return SIZE{1440, 240};
  // The width is opened to the full printable width so that the text is not measured inside a
  // narrower box. It stays that way afterwards, so callers must set the final width after
  // measuring.
  PutNumber(object, u"width", PrintableWidth());
  SIZE printer = text->MeasureText(printer_.GetInfoDC());
  HDC screen = GetDC(nullptr);
  SetTwipsMode(screen);
  const SIZE shown = text->MeasureText(screen);
  ReleaseDC(nullptr, screen);
  // The larger size in each direction is taken so that the text fits both on paper and on screen.
  return SIZE{std::max(printer.cx, shown.cx), std::max(printer.cy, shown.cy)};
}

int32_t CReportTool::EstimateValueWidth(ISupports* object) {
  CPellanText* text = TextOf(object);
  if (!text) return 1440;
  size_t length = 0;
  try {
    length = text->ShownText().size();
  } catch (const RuntimeError&) {
    // A value that cannot be had now (no row yet) is as wide as nothing.
    Errors().current = 0;
    return 0;
  }
  HDC dc = printer_.GetInfoDC();
  const int perInch = dc ? GetDeviceCaps(dc, LOGPIXELSX) : 0;
  const int width = dc ? text->GetCharWidth(dc, true) : 0;
  if (perInch <= 0) return 0;
  // Ten characters of width 50 at 600 units per inch give 10 * 50 * 1440 / 600 = 1200 twips.
  // Multiplying first keeps the fraction that 1440 / 600 would lose in integer division.
  return static_cast<int32_t>(length) * width * 1440 / perInch;
}

ISupports* CReportTool::AddPageText(int32_t top, const CVar& value) {
  ISupports* text = NewText(skeleton_.page);
  if (!text) return nullptr;
  SetMemberByName(text, u"text", value);
  PutNumber(text, u"top", top);
  PutNumber(text, u"left", 360);
  SIZE size = MeasureText(text);
  // A value read at run time is as wide as its value now, or as the
  // characters it shows now, whichever is more.
  if (value.type == kTypeCodeblock) size.cx = std::max<LONG>(size.cx, EstimateValueWidth(text));
  PutNumber(text, u"width", std::min<int32_t>(size.cx, PrintableWidth()));
  PutNumber(text, u"height", size.cy);
  // The next text goes 30 twips below this one: a text 480 high at top 100 moves the position to
  // 610.
  nextPageTextTop_ = top + size.cy + 30;
  return text;
}

void CReportTool::AdoptElements() {
  // Each element made is its container's member under its name, as the
  // assignment of a NEW statement makes it, so that the source names it.
  for (ISupports* object : held_) {
    // Objects that are not controls are passed over, as are controls without a name or parent. The
    // names must be set before this runs, since the member is made under the name the control has
    // now.
    auto* panel = QueryAs<CPellanPanelObject>(object, kIidControl);
    ISupports* parent = panel ? GetObjectMember(object, u"parent") : nullptr;
    const int32_t nameId = panel ? panel->GetNameId() : -1;
    if (parent && nameId >= 0) EnsureMemberRefersTo(parent, object, static_cast<uint16_t>(nameId));
  }
}

int CReportTool::WriteSource(std::u16string_view fileName) {
  AdoptElements();
  // Marking follows adoption so that the elements are already named members of their bands when
  // the bands' children are marked. The writer depends on both to put them inside the report.
  MarkReportPartsForSource(report_);
  WriteReportSourceFile(report_, fileName);
  return 1;
}

int CReportTool::AttachDataSource() {
  ISupports* rowset = GetObjectMember(query_, u"rowset");
  if (!rowset || !skeleton_.source) return 0;
  // Fails without a rowset on the query, and a null query counts as having none. On success the
  // stream source reads its records from this rowset.
  PutObject(skeleton_.source, u"rowset", rowset);
  return 1;
}

int CReportTool::AddTitle(std::u16string_view title) {
  Cell value;
  value.SetString(u"<H1>" + std::u16string(title) + u"</H1>");
  if (!AddPageText(nextPageTextTop_, value)) return 0;
  // The heading on the page carries the H1 markup, while the report's own title gets the plain
  // text.
  PutText(report_, u"title", title);
  return 1;
}

int CReportTool::AddDate() {
  Cell value;
  // Stored as a code block and not as today's value, so the date is worked out when the report
  // runs, not when it is built.
  if (!CompileCodeBlock(u"Date()", value, false)) {
    Errors().current = 0;
    return 0;
  }
  return AddPageText(nextPageTextTop_, value) ? 1 : 0;
}

int CReportTool::AddPageNumber() {
  Cell value;
  // From the text, the first parent is the page template and the second is the report, which knows
  // the current page.
  if (!CompileCodeBlock(u"this.parent.parent.reportPage", value, false)) {
    Errors().current = 0;
    return 0;
  }
  nextPageTextTop_ = PageFoot();
  return AddPageText(nextPageTextTop_, value) ? 1 : 0;
}

int CReportTool::AddPageButton() {
  // A page template that takes no push button (report pages refuse the
  // kind) gets none; the report still pages through its window's commands.
  auto* elements = QueryAs<IControlContainer>(skeleton_.page, kIidControlContainer);
  if (!elements || !elements->AcceptsKind(kKindPushButton)) return 1;
  ISupports* button = Construct(kPushButtonInfo, skeleton_.page);
  if (!button) return 0;
  held_.push_back(button);
  PutText(button, u"text", ResourceString(kNextPageString));
  PutNumber(button, u"top", PageFoot());
  PutNumber(button, u"left", 6120);
  // With startPage 1, a click raises it to 2, sets endPage to 2 as well and renders that single
  // page.
  PutBlock(button, u"onClick", u"this.form.endPage=++this.form.startPage;this.form.render()", true);
  // The button is left out on the last page and on any page before the end of the range: when
  // pages 1 to 3 are shown together, only page 3 carries it.
  PutBlock(button, u"canRender", u".not. this.form.isLastPage() && (this.form.endPage == this.form.reportPage)");
  return 1;
}

ISupports* CReportTool::CreateFieldObject(ISupports* parent, const CReportField& field, bool columnLayout) {
  if (field.kind == CReportField::kTableField && field.image) {
    // A picture field is shown by an Image whose data source is the
    // field object of the query's rowset.
    ISupports* rowset = GetObjectMember(query_, u"rowset");
    ISupports* source = rowset ? data::RowsetFieldByName(data::RowsetOf(rowset), field.name) : nullptr;
    if (!source) return nullptr;
    ISupports* image = Construct(kImageInfo, parent);
    if (!image) return nullptr;
    held_.push_back(image);
    PutObject(image, u"dataSource", source);
    PutText(image, u"name", UniqueName(parent, u"image" + UpperFirst(field.name), false));
    return image;
  }
  ISupports* text = NewText(parent);
  if (!text) return nullptr;
  switch (field.kind) {
    case CReportField::kCalculated: PutBlock(text, u"text", field.text); break;
    case CReportField::kLiteral: PutText(text, u"text", field.text); break;
    default: {
      const std::u16string expression = FieldValueExpression(field.name, QueryName());
      // The name cannot be quoted, so no expression can reach the field. The text made above is
      // already in held_ and is released with the tool.
      if (expression.empty()) return nullptr;
      PutBlock(text, u"text", expression);
      // AddColumnField gives the heading of a numeric field the same alignment, so the two line up
      // in their column.
      if (field.numeric && columnLayout) PutNumber(text, u"alignHorizontal", 2);
      PutText(text, u"name", UniqueName(parent, u"text" + UpperFirst(field.name), false));
      break;
    }
  }
  PutLogical(text, u"fontBold", false);
  return text;
}

int CReportTool::AddColumnField(const CReportField& field, int32_t& left) {
  ISupports* heading = NewText(detail_);
  ISupports* value = heading ? CreateFieldObject(detail_, field, true) : nullptr;
  if (!value) return 0;
  int32_t valueWidth = EstimateValueWidth(value);
  // The estimate counts characters and the measurement uses the text as laid out; the wider one
  // wins. An image has no text to measure and keeps the estimate's default of 1440.
  if (TextOf(value)) valueWidth = std::max<int32_t>(valueWidth, MeasureText(value).cx);
  PutNumber(value, u"top", 0);
  PutNumber(value, u"left", left);
  // A text starts at height 1 and relies on variableHeight to grow to its content. A picture gets
  // half an inch.
  PutNumber(value, u"height", TextOf(value) ? 1 : 720);
  PutLogical(value, u"variableHeight", true);
  std::u16string headingText, headingName;
  MakeHeadingNames(GetTextMember(value, u"name"), field.name, detail_, false, headingText, headingName);
  PutText(heading, u"text", headingText);
  PutText(heading, u"name", headingName);
  PutNumber(heading, u"top", 0);
  PutNumber(heading, u"left", left);
  PutLogical(heading, u"suppressIfBlank", true);
  if (field.numeric) PutNumber(heading, u"alignHorizontal", 2);
  const SIZE measured = MeasureText(heading);
  // A value 900 wide under a heading 1300 wide gives a column of 1300, and the next column starts
  // 1444 further right. The width is set only after both measurements, because MeasureText
  // overwrites it.
  const int32_t width = std::min<int32_t>(std::max<int32_t>(valueWidth, measured.cx), kWidestColumn);
  PutNumber(heading, u"height", measured.cy);
  PutNumber(heading, u"width", width);
  // The heading sits in the detail band, which is printed for each record, so this limits it to
  // the first record of a frame.
  PutBlock(heading, u"canRender", u"this.parent.firstOnFrame");
  PutNumber(value, u"width", width);
  PutNumber(value, u"top", measured.cy);
  // Only table fields are remembered, since aggregates name fields. The expression is kept in
  // upper case so that the later search ignores case.
  if (field.kind == CReportField::kTableField) {
    columns_.push_back({value, UpperText(FieldValueExpression(field.name, QueryName()))});
  }
  left += width + kColumnGap;
  return 1;
}

// Works in two passes, because the values can be placed only once the widest heading is known. The
// first pass makes the rows from top to bottom, the second sets the common left edge and widths.
int CReportTool::AddFormFields(const std::vector<CReportField*>& fields) {
  int32_t y = 0;
  labelColumnWidth_ = 0;
  headings_.clear();
  values_.clear();
  for (const CReportField* field : fields) {
    ISupports* heading = NewText(detail_);
    ISupports* value = heading ? CreateFieldObject(detail_, *field, false) : nullptr;
    if (!value) return 0;
    std::u16string headingText, headingName;
    MakeHeadingNames(GetTextMember(value, u"name"), field->name, detail_, true, headingText, headingName);
    PutText(heading, u"text", headingText);
    PutText(heading, u"name", headingName);
    headings_.push_back(heading);
    PutNumber(heading, u"top", y);
    PutNumber(heading, u"left", 0);
    PutNumber(heading, u"width", PrintableWidth());
    const SIZE measured = MeasureText(heading);
    // Headings measuring 900 and 1490 make this 910 and then 1500, so all values start at 1550.
    labelColumnWidth_ = std::min<int32_t>(std::max<int32_t>(labelColumnWidth_, measured.cx + 10), kWidestLabelColumn);
    const bool text = TextOf(value) != nullptr;
    const int32_t rowHeight = text ? measured.cy + 10 : 1440;
    PutNumber(heading, u"height", rowHeight);
    values_.push_back(value);
    PutNumber(value, u"top", y);
    PutNumber(value, u"height", rowHeight);
    PutNumber(value, u"width", text ? EstimateValueWidth(value) : 1440);
    PutLogical(value, u"variableHeight", false);
    if (field->kind == CReportField::kTableField)
      columns_.push_back({value, UpperText(FieldValueExpression(field->name, QueryName()))});
    y += rowHeight;
  }
  int32_t widest = 0;
  for (ISupports* value : values_) widest = std::max(widest, GetTwips(value, u"width"));
  // Keeps the values inside the printable width: with 9360 available and a heading column of 1500,
  // no text value is wider than 7810.
  widest = std::min(widest, PrintableWidth() - (labelColumnWidth_ + 50));
  for (ISupports* heading : headings_) PutNumber(heading, u"width", labelColumnWidth_);
  for (ISupports* value : values_) {
    PutNumber(value, u"left", labelColumnWidth_ + 50);
    // Images keep their width of 1440 and are not stretched to the widest text.
    if (TextOf(value)) PutNumber(value, u"width", widest);
  }
  PutNumber(detail_, u"height", y + 10);
  return 1;
}

int CReportTool::AddLabelField(const CReportField& field, int32_t& left, int32_t width) {
  ISupports* value = CreateFieldObject(detail_, field, false);
  if (!value) return 0;
  const SIZE measured = MeasureText(value);
  PutLogical(value, u"suppressIfBlank", true);
  const int32_t height = measured.cy + 10;
  PutNumber(value, u"top", field.line * height);
  PutNumber(value, u"left", left);
  PutNumber(value, u"height", height);
  PutNumber(value, u"width", width);
  PutLogical(value, u"variableHeight", false);
  PutLogical(value, u"fontBold", false);
  // Moves on by the measured width and not by the width given, which reaches to the edge of the
  // label. The next field on the line thus follows the text closely.
  left += measured.cx + 10;
  return 1;
}

// The report-wide entry uses the group the report already has; any other record gets a new group
// in the stream source. Labels get no header line or title, but their groups still sort and carry
// aggregates.
int CReportTool::AddGroup(const CReportField& record, int32_t drillDown, bool labelMode, int32_t left) {
  const bool summary = record.kind == CReportField::kSummary;
  ISupports* group = nullptr;
  const std::u16string quoted = QuotedFieldName(record.name);
  if (summary) {
    group = GetObjectMember(report_, u"reportGroup");
  } else {
    // Refused before anything is made, because the header value below needs the quoted name.
    if (quoted.empty()) return 0;
    const std::u16string name = UniqueName(skeleton_.source, u"Group", true);
    group = LanguageNewGroup(skeleton_.source);
    if (!group) return 0;
    held_.push_back(group);
    // The group is made a member under its number name right away, so the next call finds Group1
    // taken and picks Group2.
    SetObjectMember(skeleton_.source, group, InternNameString(name));
    PutText(group, u"groupBy", record.name + (record.sort == 2 ? u" DESC" : u""));
  }
  if (!group) return 0;
  if (!summary && !labelMode) {
    if (drillDown) PutLogical(group, u"drillDown", true);
    ISupports* header = GetObjectMember(group, u"headerBand");
    if (!header) return 0;
    if (ISupports* line = Construct(kLineInfo, header)) {
      held_.push_back(line);
      PutNumber(line, u"top", 100);
      PutNumber(line, u"bottom", 100);
      PutNumber(line, u"left", left);
      PutNumber(line, u"right", PrintableWidth() - left);
      PutBlock(line, u"canRender", u"this.parent.context == 0");
    }
    ISupports* title = NewText(header);
    if (!title) return 0;
    PutText(title, u"text", u"<H3>" + Blanked(record.name) + u":</H3>");
    PutText(title, u"colorNormal", u"b+");
    PutNumber(title, u"left", left);
    // A generous height for measuring only; the measured one replaces it below.
    PutNumber(title, u"height", 2000);
    const SIZE measured = MeasureText(title);
    PutNumber(title, u"width", measured.cx);
    PutNumber(title, u"height", measured.cy);
    PutNumber(title, u"top", 200);
    ISupports* value = NewText(header);
    if (!value) return 0;
    // The three parents lead from the text to the header band, the group and the stream source,
    // whose rowset is at the group's current record.
    PutBlock(value, u"text",
             u"\"<H3>  \" + this.parent.parent.parent.rowset.fields[" + quoted + u"].value + \"</H3>\"");
    PutNumber(value, u"height", measured.cy);
    PutNumber(value, u"top", 200);
    PutNumber(value, u"width", PrintableWidth() - measured.cx - left);
    PutText(value, u"colorNormal", u"b+");
    // The value starts where the title ends. With a title 900 wide at left 0 and 9360 printable,
    // it gets left 900 and width 8460.
    PutNumber(value, u"left", left + measured.cx);
  }
  if (!AddAggregates(record, group, summary, left)) return 0;
  // The query is later sorted by these fields in the order the groups were added. The report-wide
  // entry has no field to sort by.
  if (!summary) groupFields_.push_back(labelMode && record.sort == 2 ? record.name + u" DESC" : record.name);
  return 1;
}

void CReportTool::AlignAggregateToColumn(std::u16string_view field, ISupports* caption, ISupports* value) {
  const std::u16string name = UpperText(field);
  // These match the first two quoting forms of QuotedFieldName after the expression was put in
  // upper case. The brackets and quotes belong to the search, so that NAME does not match
  // LASTNAME.
  const std::u16string wanted[] = {u"[\"" + name + u"\"].VALUE", u"['" + name + u"'].VALUE"};
  for (const ColumnValue& column : columns_) {
    if (column.source.find(wanted[0]) == std::u16string::npos && column.source.find(wanted[1]) == std::u16string::npos)
      continue;
    const int32_t columnLeft = GetTwips(column.object, u"left");
    const int32_t captionWidth = GetTwips(caption, u"width");
    // The caption goes 50 twips left of the column. For a column at 3000 and a caption 1240 wide
    // that is 1710; for a column at 1000 there is no room, so both keep the positions
    // AddAggregates gave them.
    if (columnLeft - captionWidth - 50 < 0) return;
    PutNumber(value, u"left", columnLeft);
    PutNumber(value, u"width", GetTwips(column.object, u"width"));
    PutNumber(caption, u"left", columnLeft - 50 - captionWidth);
    return;
  }
}

int CReportTool::AddAggregates(const CReportField& record, ISupports* group, bool summary, int32_t left) {
  static const char16_t* const kMethods[] = {u"Sum", u"Average", u"Max", u"Min", u"Count", u"Variance", u"StdDeviation"};
  ISupports* footer = GetObjectMember(group, u"footerBand");
  if (!footer) return 0;
  int32_t y = 0;
  if (auto* container = QueryAs<IControlContainer>(footer, kIidControlContainer)) {
    for (int i = 0; i < container->ControlCount(); ++i) {
      CPellanPanelObject* element = container->ControlAt(i);
      ISupports* object = element ? element->GetLanguageObject() : nullptr;
      // New rows start below whatever the footer already holds: an element at top 240 with height
      // 240 gives y = 480. An empty footer starts at 0.
      if (object) y = std::max(y, GetTwips(object, u"top") + GetTwips(object, u"height"));
    }
  }
  const std::u16string sourceName = summary ? GetTextMember(skeleton_.source, u"name") : std::u16string();
  for (const auto& aggregate : record.aggregates) {
    // The kind indexes kMethods and the caption strings, so it must be 1 to 7: kind 1 takes Sum
    // and string 33670.
    if (aggregate->kind < 1 || aggregate->kind > 7) return 0;
    const std::u16string quoted = QuotedFieldName(aggregate->fieldName);
    if (quoted.empty()) return 0;
    std::u16string format(ResourceString(kCaptionFormats + aggregate->kind - 1));
    if (const size_t at = format.find(u"%s"); at != std::u16string::npos)
      format.replace(at, 2, Blanked(aggregate->fieldName));
    ISupports* caption = NewText(footer);
    if (!caption) return 0;
    std::u16string captionText =
        summary ? u"<b>" + std::u16string(ResourceString(kSummaryCaption)) + u"</b>" : std::u16string();
    PutText(caption, u"text", captionText + format + u": ");
    PutNumber(caption, u"height", 3000);
    PutText(caption, u"colorNormal", u"b+");
    const SIZE measured = MeasureText(caption);
    PutNumber(caption, u"top", y);
    PutNumber(caption, u"left", left);
    PutNumber(caption, u"height", measured.cy);
    PutNumber(caption, u"width", measured.cx + 40);
    ISupports* value = NewText(footer);
    if (!value) return 0;
    PutLogical(value, u"fontBold", false);
    // For a sum of AMOUNT the block calls this.parent.parent.agSum on the group. Inside the braces
    // this is the group, whose parent is the stream source. The report-wide group has the report
    // as parent, so there the stream source's name is added to reach the rowset.
    PutBlock(value, u"text",
             u"this.parent.parent.ag" + std::u16string(kMethods[aggregate->kind - 1]) + u"({||this.parent" +
                 (summary ? u"." + sourceName : std::u16string()) + u".rowset.fields[" + quoted + u"].value})");
    PutNumber(value, u"top", y);
    // The caption is 40 wider than its text, and another 50 separates it from the value.
    PutNumber(value, u"left", measured.cx + 40 + 50);
    PutNumber(value, u"height", measured.cy);
    PutNumber(value, u"width", 2000);
    PutText(value, u"colorNormal", u"b+");
    PutLogical(value, u"variableHeight", true);
    if (aggregate->numeric) PutNumber(value, u"alignHorizontal", 2);
    // Comes after both elements have their sizes, since the caption's width decides whether it
    // fits beside the column.
    AlignAggregateToColumn(aggregate->fieldName, caption, value);
    y += measured.cy;
  }
  return 1;
}

int CReportTool::SetBeginNewFrame(int32_t value) {
  beginNewFrame_ = value;
  PutLogical(detail_, u"beginNewFrame", value != 0);
  return 1;
}

int CReportTool::SetDataSource(ISupports* query) {
  // The new query is counted before the old one is released, so passing the same query again
  // cannot free it. The stream source keeps its present rowset until AttachDataSource is called.
  if (query) query->AddRef();
  if (query_) query_->Release();
  query_ = query;
  AdoptQuery();
  return 1;
}

void CReportTool::AdoptQuery() {
  // A query without a parent becomes the report's, so that the report's
  // source makes it and wires its rowset.
  if (query_ && !GetObjectMember(query_, u"parent")) PutObject(query_, u"parent", report_);
}

int CReportTool::OrderByGroups() {
  // Without groups there is nothing to sort, so this succeeds even when there is no query.
  if (groupFields_.empty()) return 1;
  data::CQuery* query = query_ ? data::QueryOfObject(query_) : nullptr;
  if (!query) return 0;
  bool changed = false;
  return query->SetOrderBy(groupFields_, changed) ? 1 : 0;
}

int CReportTool::SetPortrait(bool portrait) {
  // Nothing is set when the orientation stays the same, which leaves the sizes the skeleton was
  // made with.
  if (portrait == portrait_) return 1;
  portrait_ = portrait;
  if (ISupports* printer = GetObjectMember(report_, u"printer")) PutNumber(printer, u"orientation", portrait ? 1 : 2);
  PutNumber(skeleton_.page, u"height", portrait ? 15840 : 12240);
  PutNumber(skeleton_.page, u"width", portrait ? 12240 : 15840);
  // There may be no frame, as when labels have replaced it. In both orientations the frame is 2880
  // narrower and 4248 shorter than the page, so a change to the page sizes must be carried over
  // here.
  if (skeleton_.frame) {
    PutNumber(skeleton_.frame, u"height", portrait ? 11592 : 7992);
    PutNumber(skeleton_.frame, u"width", portrait ? 9360 : 12960);
  }
  return 1;
}

}  // namespace vorn
