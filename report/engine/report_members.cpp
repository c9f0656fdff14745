// The language members of the report classes: Report, PageTemplate, Group
// and Band, as member records over the objects' accessor interfaces (the
// report's 47, the page template's 48, the group's 78, the band's 76) in
// the orders of their classes, and their methods.
#include <iterator>

#include "engine/interp/errors.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "report/engine/band_body.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "report/engine/report_group.h"
#include "report/engine/stream_source.h"

namespace vorn {

namespace {

// The accessor tables pass an object as its bare interface, and this takes it back to the
// implementing class in two static steps, first to CSupports and then to T. Neither step checks
// anything at run time, so the interface a record or method is filed under has to belong to the
// class named as T. A template thunk under kIidReportGroup must name CReportGroup, for example.
template <class T>
T* Implementer(ISupports* iface) {
  return static_cast<T*>(static_cast<CSupports*>(iface));
}
// The report answers its own face, 47, with IReport.
template <>
CReport* Implementer<CReport>(ISupports* iface) {
  // The path has to name each base in turn, because static_cast moves the address by the place of
  // the base it is told of. Going by CSupports, as the general form does, would start from a
  // different base than the one this interface belongs to.
  return static_cast<CReport*>(static_cast<IReport*>(static_cast<ISourceFileObject*>(iface)));
}

// Accessor thunks over a member function of the implementing class.
template <class T, int32_t (T::*F)(int32_t, bool)>
intptr_t IntegerOf(ISupports* iface, AccessorValue* v, int set) {
  // The value travels both ways in v: on a write it holds the new value, and in both cases the
  // member function's answer replaces it. Writing 5 calls F(5, true), and if F settles on 4 the
  // caller finds 4 in v->integer. On a read the old content is passed too, with false beside it to
  // tell F that it is no new value.
  v->integer = (Implementer<T>(iface)->*F)(v->integer, set != 0);
  return 0;
}
// Logicals share the integer field of AccessorValue. Anything but zero goes in as true and the
// answer comes back as 0 or 1, so a written 7 that F accepts as true leaves 1 in the field.
template <class T, bool (T::*F)(bool, bool)>
intptr_t LogicalOf(ISupports* iface, AccessorValue* v, int set) {
  v->integer = (Implementer<T>(iface)->*F)(v->integer != 0, set != 0);
  return 0;
}
// The same exchange over the number field. The record of such a property has to be of a number
// type, since the integer field is left as it was.
template <class T, double (T::*F)(double, bool)>
intptr_t NumberOf(ISupports* iface, AccessorValue* v, int set) {
  v->number = (Implementer<T>(iface)->*F)(v->number, set != 0);
  return 0;
}
// Texts have no separate flag for a write: a null pointer means read, and a pointer gives the new
// text. That pointer is to v->text itself, which is sound because F returns its answer by value
// and the assignment happens only after F is done with its argument.
template <class T, std::u16string (T::*F)(const std::u16string*)>
intptr_t TextOf(ISupports* iface, AccessorValue* v, int set) {
  v->text = (Implementer<T>(iface)->*F)(set ? &v->text : nullptr);
  return 0;
}
// Object properties follow the flag form, so writing a null object is told apart from reading: the
// first is F(nullptr, true), the second has false. The thunk itself does no reference counting.
template <class T, ISupports* (T::*F)(ISupports*, bool)>
intptr_t ObjectOf(ISupports* iface, AccessorValue* v, int set) {
  v->object = (Implementer<T>(iface)->*F)(v->object, set != 0);
  return 0;
}
// The side is a template argument because an operation entry has a fixed signature with no place
// for extra data. Each side becomes a function of its own, and the four slots 3 to 6 of the page
// template can share this body.
template <CPageTemplate::Side S>
intptr_t MarginOf(ISupports* iface, AccessorValue* v, int set) {
  v->number = Implementer<CPageTemplate>(iface)->Margin(S, v->number, set != 0);
  return 0;
}
// Read is a type with a static Answer function, and the lambda captures nothing, so the whole
// choice is made by the type. The set argument has no name and is ignored: a write that reached
// such an operation would change nothing and just get the present value back.
template <class Read>
InterfaceOperation ReadOnly() {
  return [](ISupports* iface, AccessorValue* v, int) -> intptr_t {
    Read::Answer(iface, *v);
    return 0;
  };
}

// ---- Report ----
struct ReportGroupRead { static void Answer(ISupports* i, AccessorValue& v) {
  // A report may have no group, and then the property answers a null object. Otherwise the program
  // gets the group's language object, not the C++ object behind it.
  CReportGroup* g = Implementer<CReport>(i)->Group();
  v.object = g ? g->LanguageObject() : nullptr; } };
// The page number is the report's running count, which the render loops set to 0 before the first
// page and raise before each page is rendered, so a handler running during the first page reads 1.
struct ReportPageRead { static void Answer(ISupports* i, AccessorValue& v) { v.integer = Implementer<CReport>(i)->ReportPage(); } };
struct PrinterRead { static void Answer(ISupports* i, AccessorValue& v) { v.object = Implementer<CReport>(i)->PrinterObject(); } };
struct FormRead { static void Answer(ISupports* i, AccessorValue& v) { v.object = Implementer<CReport>(i)->LanguageObject(); } };
struct ElementsRead { static void Answer(ISupports* i, AccessorValue& v) { v.object = Implementer<CReport>(i)->Elements(); } };
// The answer goes into the integer field, where the logical type of its record expects it.
struct InDesignRead { static void Answer(ISupports* i, AccessorValue& v) { v.integer = Implementer<CReport>(i)->InDesign(); } };
// ---- Group ----
struct HeaderRead { static void Answer(ISupports* i, AccessorValue& v) {
  // What the program sees is the band's language object. The band body stays behind it and is
  // reached again through Implementer when a band property is used.
  v.object = Implementer<CReportGroup>(i)->HeaderBand()->LanguageObject(); } };
struct FooterRead { static void Answer(ISupports* i, AccessorValue& v) {
  v.object = Implementer<CReportGroup>(i)->FooterBand()->LanguageObject(); } };
// The group's name is read-only here, while a page template's name can be written through
// TemplateName.
struct GroupNameRead { static void Answer(ISupports* i, AccessorValue& v) { v.text = Implementer<CReportGroup>(i)->Name(); } };
struct GroupParentRead { static void Answer(ISupports* i, AccessorValue& v) { v.object = Implementer<CReportGroup>(i)->Parent(); } };
// ---- Band ----
struct ContextRead { static void Answer(ISupports* i, AccessorValue& v) { v.integer = Implementer<CBandBody>(i)->Context(); } };
struct FirstOnFrameRead { static void Answer(ISupports* i, AccessorValue& v) { v.integer = Implementer<CBandBody>(i)->FirstOnFrame(); } };
struct RenderOffsetRead { static void Answer(ISupports* i, AccessorValue& v) { v.number = Implementer<CBandBody>(i)->RenderOffset(); } };
struct StreamFrameRead { static void Answer(ISupports* i, AccessorValue& v) { v.object = Implementer<CBandBody>(i)->StreamFrame(); } };
struct BandParentRead { static void Answer(ISupports* i, AccessorValue& v) { v.object = Implementer<CBandBody>(i)->Parent(); } };

// ---- StreamSource ----
struct DetailBandRead { static void Answer(ISupports* i, AccessorValue& v) {
  // A stream source can be without a detail band; the property is then a null object instead of a
  // call through a null band.
  CBandBody* band = Implementer<CStreamSource>(i)->DetailBand();
  v.object = band ? band->LanguageObject() : nullptr; } };
struct SourceNameRead { static void Answer(ISupports* i, AccessorValue& v) { v.text = Implementer<CStreamSource>(i)->Name(); } };
struct SourceParentRead { static void Answer(ISupports* i, AccessorValue& v) { v.object = Implementer<CStreamSource>(i)->Parent(); } };

// Reading and writing both go through CReport::ReportViewer, the same function ShowInWindow uses
// to enter a viewer it has just opened, so a viewer set by a program and one opened by a run are
// recorded in one place.
intptr_t ReportViewerOf(ISupports* iface, AccessorValue* v, int set) {
  v->object = Implementer<CReport>(iface)->ReportViewer(v->object, set != 0);
  return 0;
}

// The setting is kept by the band's element container and not by the band, so IntegerOf, which
// calls a member of the implementing class itself, does not fit. The integer is passed on
// unchanged, without the conversion to bool that LogicalOf makes.
intptr_t BandExpandable(ISupports* iface, AccessorValue* v, int set) {
  v->integer = Implementer<CBandBody>(iface)->Elements().Expandable(v->integer, set != 0);
  return 0;
}
// The container's Name takes a null pointer as a read. It is passed whatever the caller asked for,
// which agrees with the read-only flag of the band's name record.
intptr_t BandName(ISupports* iface, AccessorValue* v, int) {
  v->text = Implementer<CBandBody>(iface)->Elements().Name(nullptr);
  return 0;
}
// The container is the same kind of holder as for a band, but here a write is handed through, as
// the template's name record has no read-only flag.
intptr_t TemplateName(ISupports* iface, AccessorValue* v, int set) {
  v->text = Implementer<CPageTemplate>(iface)->Elements().Name(set ? &v->text : nullptr);
  return 0;
}
// A template that belongs to no report answers a null parent. The set argument is ignored, as the
// record is read-only.
intptr_t TemplateParent(ISupports* iface, AccessorValue* v, int) {
  CReport* report = Implementer<CPageTemplate>(iface)->Report();
  v->object = report ? report->LanguageObject() : nullptr;
  return 0;
}

// Rows with this flag are paired with operations that ignore their set argument. Making such a
// property writable therefore takes both a change of the flag and an operation that passes the new
// value on.
constexpr uint32_t kRo = kRecordReadOnly;
// A part the object makes itself (a band, the report group): written as
// existing, with what was changed in it.
constexpr uint32_t kSo = kRecordReadOnly | kRecordSavedObject;

// The enumerations' texts: output, metric and drillDown.
constexpr uint32_t kOutputTexts = 181, kReportMetricTexts = 182, kDrillDownTexts = 183;
// Each text ends with its own zero, and the literals are broken after every zero for a reason:
// written in one piece, the zero and the digit after it would be read as a single octal escape,
// and "\01" would swallow the 1 of "1 - Printer". The leading digits are the property's values, so
// the default 3 of the output record is "3 - Default", and the page loop takes 0 for the window.
constexpr char kOutputNames[] = "0 - Window\0" "1 - Printer\0" "2 - Printer file\0" "3 - Default\0" "4 - HTML file\0"
                                "5 - CGI response\0";
// The digits count up from 0 in step with the positions. The metric record's default of 1 is
// therefore Twips, and a new unit can only go at the end without renumbering the others.
constexpr char kMetricNames[] = "0 - Chars\0" "1 - Twips\0" "2 - Points\0" "3 - Inches\0" "4 - Centimeters\0"
                                "5 - Millimeters\0" "6 - Pixels\0";
// The drillDown record's default 0 is the first text, None.
constexpr char kDrillDownNames[] = "0 - None\0" "1 - Summary\0" "2 - Header links\0" "3 - Footer links\0"
                                   "4 - Header and footer\0";

// clang-format off
enum : uint16_t {
  // Report, in its class's order
  kTitleRecord = kReportRecords, kOutputFilenameRecord, kFirstPageTemplateRecord, kOutputRecord, kEndPageRecord,
  // The numbers run on by one from kReportRecords, so kReportGroupRecord is kReportRecords + 5. A
  // name put in the middle shifts every number after it, which is why later additions stand at the
  // end, out of their class's group; the member lists restore the order the class shows.
  kReportGroupRecord, kReportPageRecord, kStartPageRecord, kReportMetricRecord, kAutoSortRecord, kPrinterRecord,
  kReportFormRecord, kLinkTextRecord, kVirtualRootRecord, kElementsRecord, kMdiRecord, kInDesignRecord,
  // PageTemplate
  kPageHeightRecord, kPageWidthRecord, kNextPageTemplateRecord, kMarginTopRecord, kMarginLeftRecord, kMarginBottomRecord,
  kMarginRightRecord, kGridLineWidthRecord, kPageColorNormalRecord, kBackgroundRecord, kTemplateParentRecord,
  kTemplateNameRecord,
  // Group
  kGroupByRecord, kHeaderBandRecord, kFooterBandRecord, kGroupNameRecord, kGroupParentRecord,
  kHeaderEveryFrameRecord, kDrillDownRecord,
  // Band
  kBandHeightRecord, kBeginNewFrameRecord, kBandVisibleRecord, kContextRecord, kFirstOnFrameRecord,
  kRenderOffsetRecord, kStreamFrameRecord, kExpandableRecord, kBandNameRecord,
  // Report, continued
  kReportViewerRecord,
  // Band, continued
  kBandParentRecord,
};
// The font properties are numbered from a base of their own and so are not moved by additions to
// the report's block.
enum : uint16_t { kScaleFontNameRecord = kReportFontRecords, kScaleFontSizeRecord, kScaleFontBoldRecord };
// The stream source has its own base as well.
enum : uint16_t {
  // StreamSource
  kDetailBandRecord = kStreamRecords, kSourceNameRecord, kSourceParentRecord, kSourceRowsetRecord, kMaxRowsRecord,
};
// Each row ties a record number and a language name to a type, flags and the pair of interface and
// operation that answers it. That pair has to be found again in kReportOperations: startPage is
// operation 7 of kIidReportMain, which there is the thunk over CReport::StartPage. The braces hold
// the default as integer, number and text, and the one matching the type counts: {1, 0, nullptr}
// for startPage, {0, 10, nullptr} for scaleFontSize, u"white" for the colour. Enumerations add the
// number of their text resource.
const MemberRecord kReportRows[] = {
    //       number                     name                  cat type                flags interface          op
    Property(kTitleRecord,              u"title",             0,  kMemberString,      0,    kIidReportMain,     0),
    Property(kOutputFilenameRecord,     u"outputFilename",    0,  kMemberString,      0,    kIidReportMain,     1),
    Property(kFirstPageTemplateRecord,  u"firstPageTemplate", 0,  kMemberObject,      0,    kIidReportMain,     2),
    Property(kOutputRecord,             u"output",            0,  kMemberEnumeration, 0,    kIidReportMain,     3, {3, 0, nullptr}, kOutputTexts),
    Property(kEndPageRecord,            u"endPage",           0,  kMemberInteger,     0,    kIidReportMain,     4, {-1, 0, nullptr}),
    Property(kReportGroupRecord,        u"reportGroup",       0,  kMemberObject,      kSo,  kIidReportMain,     5),
    Property(kReportPageRecord,         u"reportPage",        0,  kMemberInteger,     kRo,  kIidReportMain,     6),
    Property(kStartPageRecord,          u"startPage",         0,  kMemberInteger,     0,    kIidReportMain,     7, {1, 0, nullptr}),
    Property(kReportMetricRecord,             u"metric",            0,  kMemberEnumeration, 0,    kIidReportMain,     8, {1, 0, nullptr}, kReportMetricTexts),
    Property(kAutoSortRecord,           u"autoSort",          0,  kMemberLogical,     0,    kIidReportMain,     9, {1, 0, nullptr}),
    Property(kPrinterRecord,            u"printer",           0,  kMemberObject,      kRo,  kIidReportMain,    10),
    Property(kReportFormRecord,               u"form",              0,  kMemberObject,      kRo,  kIidReportMain,    11),
    Property(kLinkTextRecord,           u"linkText",          0,  kMemberString,      0,    kIidReportMain,    12),
    Property(kVirtualRootRecord,        u"virtualRoot",       0,  kMemberString,      0,    kIidReportMain,    13),
    Property(kElementsRecord,           u"elements",          0,  kMemberObject,      kRo,  kIidReportMain,    14),
    Property(kMdiRecord,                u"mdi",               0,  kMemberLogical,     0,    kIidReportMain,    15, {1, 0, nullptr}),
    Property(kInDesignRecord,           u"inDesign",          0,  kMemberLogical,     kRo,  kIidReportMain,    16),
    Property(kPageHeightRecord,             u"height",            0,  kMemberNumber,      0,    kIidPageTemplate,   0),
    Property(kPageWidthRecord,              u"width",             0,  kMemberNumber,      0,    kIidPageTemplate,   1),
    Property(kNextPageTemplateRecord,   u"nextPageTemplate",  0,  kMemberObject,      0,    kIidPageTemplate,   2),
    Property(kMarginTopRecord,          u"marginTop",         0,  kMemberNumber,      0,    kIidPageTemplate,   3),
    Property(kMarginLeftRecord,         u"marginLeft",        0,  kMemberNumber,      0,    kIidPageTemplate,   4),
    Property(kMarginBottomRecord,       u"marginBottom",      0,  kMemberNumber,      0,    kIidPageTemplate,   5),
    Property(kMarginRightRecord,        u"marginRight",       0,  kMemberNumber,      0,    kIidPageTemplate,   6),
    Property(kGridLineWidthRecord,      u"gridLineWidth",     0,  kMemberInteger,     0,    kIidPageTemplate,   7, {1, 0, nullptr}),
    Property(kPageColorNormalRecord,        u"colorNormal",       0,  kMemberColor,       0,    kIidPageTemplate,   8, {0, 0, u"white"}),
    Property(kBackgroundRecord,         u"background",        0,  kMemberString,      0,    kIidPageTemplate,   9),
    Property(kTemplateParentRecord,     u"parent",            0,  kMemberObject,      kRo,  kIidPageTemplate,  11),
    Property(kTemplateNameRecord,       u"name",              0,  kMemberString,      0,    kIidPageTemplate,  12),
    Property(kGroupByRecord,            u"groupBy",           0,  kMemberString,      0,    kIidReportGroup,    0),
    Property(kHeaderBandRecord,         u"headerBand",        0,  kMemberObject,      kSo,  kIidReportGroup,    1),
    Property(kFooterBandRecord,         u"footerBand",        0,  kMemberObject,      kSo,  kIidReportGroup,    2),
    Property(kGroupNameRecord,          u"name",              0,  kMemberString,      kRo,  kIidReportGroup,    3),
    Property(kGroupParentRecord,        u"parent",            0,  kMemberObject,      kRo,  kIidReportGroup,    4),
    Property(kHeaderEveryFrameRecord,   u"headerEveryFrame",  0,  kMemberLogical,     0,    kIidReportGroup,   13),
    Property(kDrillDownRecord,          u"drillDown",         0,  kMemberEnumeration, 0,    kIidReportGroup,   15, {0, 0, nullptr}, kDrillDownTexts),
    Property(kBandHeightRecord,         u"height",            0,  kMemberNumber,      0,    kIidBandBody,       0),
    Property(kBeginNewFrameRecord,      u"beginNewFrame",     0,  kMemberLogical,     0,    kIidBandBody,       1),
    Property(kBandVisibleRecord,        u"visible",           0,  kMemberLogical,     0,    kIidBandBody,       2, {1, 0, nullptr}),
    Property(kContextRecord,            u"context",           0,  kMemberInteger,     kRo,  kIidBandBody,       3),
    Property(kFirstOnFrameRecord,       u"firstOnFrame",      0,  kMemberLogical,     kRo,  kIidBandBody,       4, {1, 0, nullptr}),
    Property(kRenderOffsetRecord,       u"renderOffset",      0,  kMemberNumber,      kRo,  kIidBandBody,       7),
    Property(kStreamFrameRecord,        u"streamFrame",       0,  kMemberObject,      kRo,  kIidBandBody,       8),
    Property(kExpandableRecord,         u"expandable",        0,  kMemberLogical,     0,    kIidBandBody,       9, {1, 0, nullptr}),
    Property(kBandNameRecord,           u"name",              0,  kMemberString,      kRo,  kIidBandBody,      10),
    Property(kBandParentRecord,         u"parent",            0,  kMemberObject,      kRo,  kIidBandBody,      11),
    Property(kReportViewerRecord,       u"reportViewer",      0,  kMemberObject,      0,    kIidReportMain,    17),
    // The report's font answers these (interface 17 of the report is its font's).
    Property(kScaleFontNameRecord,      u"scaleFontName",     0,  kMemberString,      0,    kIidFontProps,      0),
    Property(kScaleFontSizeRecord,      u"scaleFontSize",     0,  kMemberNumber,      0,    kIidFontProps,      1, {0, 10, nullptr}),
    Property(kScaleFontBoldRecord,      u"scaleFontBold",     0,  kMemberLogical,     0,    kIidFontProps,      3),
    Property(kDetailBandRecord,         u"detailBand",        0,  kMemberObject,      kSo,  kIidStreamSource,   0),
    Property(kSourceNameRecord,         u"name",              0,  kMemberString,      kRo,  kIidStreamSource,   1),
    Property(kSourceParentRecord,       u"parent",            0,  kMemberObject,      kRo,  kIidStreamSource,   2),
    Property(kSourceRowsetRecord,       u"rowset",            0,  kMemberObject,      0,    kIidStreamSource,   4),
    Property(kMaxRowsRecord,            u"maxRows",           0,  kMemberInteger,     0,    kIidStreamSource,   6),
};
// The members of the class in the order it shows them, ended by kEndOfMembers because no count is
// handed over with the list. The order is free of the record numbers: reportViewer follows
// inDesign here although it is numbered after the band's records. A new property needs its number,
// its row, its operation and an entry here.
const uint16_t kReportMembers[] = {
    kRecordClassName, kRecordBaseClassName, kTitleRecord, kOutputFilenameRecord, kFirstPageTemplateRecord,
    kOutputRecord, kEndPageRecord, kReportGroupRecord, kReportPageRecord, kStartPageRecord, kReportMetricRecord,
    kAutoSortRecord, kPrinterRecord, kReportFormRecord, kLinkTextRecord, kVirtualRootRecord, kElementsRecord, kMdiRecord,
    kInDesignRecord, kReportViewerRecord, kScaleFontNameRecord, kScaleFontSizeRecord, kScaleFontBoldRecord,
    kEndOfMembers};
// The names name and parent occur in several classes, but each class lists a record of its own for
// them, since the record also fixes the interface that answers.
const uint16_t kStreamSourceMembers[] = {
    kRecordClassName, kRecordBaseClassName, kDetailBandRecord, kSourceNameRecord, kSourceParentRecord,
    kSourceRowsetRecord, kMaxRowsRecord, kEndOfMembers};
// The height and width here are the page's and are answered by kIidPageTemplate; the band has a
// separate height record under its own interface. Mixing the two up would hand a band to a thunk
// that casts it to a page template.
const uint16_t kPageTemplateMembers[] = {
    kRecordClassName, kRecordBaseClassName, kPageHeightRecord, kPageWidthRecord, kNextPageTemplateRecord, kMarginTopRecord,
    kMarginLeftRecord, kMarginBottomRecord, kMarginRightRecord, kGridLineWidthRecord, kPageColorNormalRecord,
    kBackgroundRecord, kTemplateParentRecord, kTemplateNameRecord, kEndOfMembers};
// The report group and the groups of a stream source are told apart by IsReportGroup and not by
// class, so this one list has to suit both.
const uint16_t kGroupMembers[] = {
    kRecordClassName, kRecordBaseClassName, kGroupByRecord, kHeaderBandRecord, kFooterBandRecord, kGroupNameRecord,
    kGroupParentRecord, kHeaderEveryFrameRecord, kDrillDownRecord, kEndOfMembers};
// The parent record closes the list although its number lies after reportViewer, the report's late
// addition; position here, not the number, gives the order.
const uint16_t kBandMembers[] = {
    kRecordClassName, kRecordBaseClassName, kBandHeightRecord, kBeginNewFrameRecord, kBandVisibleRecord,
    kContextRecord, kFirstOnFrameRecord, kRenderOffsetRecord, kStreamFrameRecord, kExpandableRecord,
    kBandNameRecord, kBandParentRecord, kEndOfMembers};

// The interface and slot together are the key under which an operation is found, and have to equal
// the interface and op columns of the member's row. The slot alone says nothing, as every
// interface here starts at 0.
struct Operation {
  int iid;
  unsigned slot;
  InterfaceOperation entry;
};
// The thunk has to fit the type in the row, because it decides which field of AccessorValue is
// filled. A number property bound to IntegerOf would leave v->number untouched. The page colour
// goes through TextOf, since colours are handled as text such as "white". Slots may have gaps: the
// group goes from 4 to 13 and then to 15, and the number counts, not the place in the table.
const Operation kReportOperations[] = {
    {kIidReportMain, 0, TextOf<CReport, &CReport::Title>},
    {kIidReportMain, 1, TextOf<CReport, &CReport::OutputFilename>},
    {kIidReportMain, 2, ObjectOf<CReport, &CReport::FirstPageTemplate>},
    {kIidReportMain, 3, IntegerOf<CReport, &CReport::Output>},
    {kIidReportMain, 4, IntegerOf<CReport, &CReport::EndPage>},
    {kIidReportMain, 5, ReadOnly<ReportGroupRead>()},
    {kIidReportMain, 6, ReadOnly<ReportPageRead>()},
    {kIidReportMain, 7, IntegerOf<CReport, &CReport::StartPage>},
    {kIidReportMain, 8, IntegerOf<CReport, &CReport::MetricValue>},
    {kIidReportMain, 9, LogicalOf<CReport, &CReport::AutoSort>},
    {kIidReportMain, 10, ReadOnly<PrinterRead>()},
    {kIidReportMain, 11, ReadOnly<FormRead>()},
    {kIidReportMain, 12, TextOf<CReport, &CReport::LinkText>},
    {kIidReportMain, 13, TextOf<CReport, &CReport::VirtualRoot>},
    {kIidReportMain, 14, ReadOnly<ElementsRead>()},
    {kIidReportMain, 15, LogicalOf<CReport, &CReport::Mdi>},
    {kIidReportMain, 16, ReadOnly<InDesignRead>()},
    {kIidPageTemplate, 0, NumberOf<CPageTemplate, &CPageTemplate::Height>},
    {kIidPageTemplate, 1, NumberOf<CPageTemplate, &CPageTemplate::Width>},
    {kIidPageTemplate, 2, ObjectOf<CPageTemplate, &CPageTemplate::NextPageTemplate>},
    {kIidPageTemplate, 3, MarginOf<CPageTemplate::kTop>},
    {kIidPageTemplate, 4, MarginOf<CPageTemplate::kLeft>},
    {kIidPageTemplate, 5, MarginOf<CPageTemplate::kBottom>},
    {kIidPageTemplate, 6, MarginOf<CPageTemplate::kRight>},
    {kIidPageTemplate, 7, IntegerOf<CPageTemplate, &CPageTemplate::GridLineWidth>},
    {kIidPageTemplate, 8, TextOf<CPageTemplate, &CPageTemplate::ColorNormal>},
    {kIidPageTemplate, 9, TextOf<CPageTemplate, &CPageTemplate::Background>},
    {kIidPageTemplate, 11, TemplateParent},
    {kIidPageTemplate, 12, TemplateName},
    {kIidReportGroup, 0, TextOf<CReportGroup, &CReportGroup::GroupBy>},
    {kIidReportGroup, 1, ReadOnly<HeaderRead>()},
    {kIidReportGroup, 2, ReadOnly<FooterRead>()},
    {kIidReportGroup, 3, ReadOnly<GroupNameRead>()},
    {kIidReportGroup, 4, ReadOnly<GroupParentRead>()},
    {kIidReportGroup, 13, LogicalOf<CReportGroup, &CReportGroup::HeaderEveryFrame>},
    {kIidReportGroup, 15, IntegerOf<CReportGroup, &CReportGroup::DrillDown>},
    {kIidBandBody, 0, NumberOf<CBandBody, &CBandBody::Height>},
    {kIidBandBody, 1, LogicalOf<CBandBody, &CBandBody::BeginNewFrame>},
    {kIidBandBody, 2, LogicalOf<CBandBody, &CBandBody::Visible>},
    {kIidBandBody, 3, ReadOnly<ContextRead>()},
    {kIidBandBody, 4, ReadOnly<FirstOnFrameRead>()},
    {kIidBandBody, 7, ReadOnly<RenderOffsetRead>()},
    {kIidBandBody, 8, ReadOnly<StreamFrameRead>()},
    {kIidBandBody, 9, BandExpandable},
    {kIidBandBody, 10, BandName},
    {kIidBandBody, 11, ReadOnly<BandParentRead>()},
    {kIidReportMain, 17, ReportViewerOf},
    {kIidStreamSource, 0, ReadOnly<DetailBandRead>()},
    {kIidStreamSource, 1, ReadOnly<SourceNameRead>()},
    {kIidStreamSource, 2, ReadOnly<SourceParentRead>()},
    {kIidStreamSource, 4, ObjectOf<CStreamSource, &CStreamSource::Rowset>},
    {kIidStreamSource, 6, IntegerOf<CStreamSource, &CStreamSource::MaxRows>},
};

// ---- methods ----
const uint32_t kLogicalResult[] = {kTypeLogical};
// For the aggregates, where AggregateMethod writes the result itself. The other methods here all
// answer a logical.
const uint32_t kAnyResult[] = {kTypeNull};
// The count is one higher than the number of arguments the methods accept: 1 here, for methods
// that check for none, and a low part of 2 in kOneArgument, for those that check for exactly one.
const MethodSignature kNoArguments = {1, kLogicalResult};
const MethodSignature kOneArgument = {2 | 0x8000, kAnyResult};

// As in all the methods here, the argument count is checked before the target is touched, so a
// call with wrong arguments has no effect on the report.
void MethodIsLastPage(ISupports* target, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(Implementer<CReport>(target)->IsLastPage());
}
// The report decides itself whether it can be released and its answer is passed on, unlike a page
// template or stream source, whose release goes through the member container and always answers
// true.
void MethodReleaseReport(ISupports* target, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(Implementer<CReport>(target)->ReleaseReport());
}
// False comes back when a run is already going on, when there is no first page template, when
// preparation or the start of the job fails, and when the job is aborted. For window output the
// answer is whether a viewer could be shown.
void MethodRender(ISupports* target, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(Implementer<CReport>(target)->Render());
}
// The answer is that of CReport::CloseReport, passed on unchanged.
void MethodCloseReport(ISupports* target, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  result.SetLogical(Implementer<CReport>(target)->CloseReport());
}
// The release goes through the member container of the source's language object, the way the
// program itself holds it. Without a container there is nothing to release, and the method still
// answers true.
void MethodReleaseSource(ISupports* target, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  if (IBDispatch* members = GetMemberContainer(Implementer<CStreamSource>(target)->LanguageObject()))
    members->ReleaseObject();
  // Only the result is touched from here on; the source may be gone after ReleaseObject.
  result.SetLogical(1);
}
// This only leaves a request with the source. The true it answers says that the request was made,
// not that a new frame has begun.
void MethodBeginNewFrame(ISupports* target, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  Implementer<CStreamSource>(target)->RequestNewFrame();
  result.SetLogical(1);
}
// Works as the stream source's release does, and likewise uses nothing of the template once
// ReleaseObject has been called.
void MethodReleaseTemplate(ISupports* target, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  if (IBDispatch* members = GetMemberContainer(Implementer<CPageTemplate>(target)->LanguageObject()))
    members->ReleaseObject();
  result.SetLogical(1);
}
// The report's own group cannot be released by a program and answers false, as the report makes
// that group itself and has it as a lasting part. Any other group is released through its member
// container and answers true.
void MethodReleaseGroup(ISupports* target, CVar& result, uint32_t argc, CVar* const*) {
  CheckArgCount(argc, 0, 0);
  CReportGroup* group = Implementer<CReportGroup>(target);
  if (group->IsReportGroup()) return result.SetLogical(0);
  if (IBDispatch* members = GetMemberContainer(group->LanguageObject())) members->ReleaseObject();
  result.SetLogical(1);
}
// A method entry has no room for a parameter of its own, so the kind of aggregate is a template
// argument and each language name gets its own function. The count check has to come first: only
// after it is args[0] known to exist.
template <int32_t Kind>
void MethodAggregate(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  CheckArgCount(argc, 1, 1);
  Implementer<CReportGroup>(target)->AggregateMethod(*args[0], result, Kind);
}

// The interface column and the class the entry casts to have to agree, since Implementer takes the
// target on trust of this table. The row with a null name ends the list, so new methods go above
// it.
const MethodRecord kReportMethods[] = {
    //  name             interface        entry                signature      kind text
    {-1, u"render",      kIidReportMain,  MethodRender,        &kNoArguments, 0,   0},
    {-1, u"release",     kIidReportMain,  MethodReleaseReport, &kNoArguments, 0,   0},
    {-1, u"close",       kIidReportMain,  MethodCloseReport,   &kNoArguments, 0,   0},
    {-1, u"isLastPage",  kIidReportMain,  MethodIsLastPage,    &kNoArguments, 0,   0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// One method and the closing row; the template's properties are answered by the same interface.
const MethodRecord kPageTemplateMethods[] = {
    {-1, u"release",     kIidPageTemplate, MethodReleaseTemplate, &kNoArguments, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// Both entries cast their target to CStreamSource, so they can only stand under kIidStreamSource.
const MethodRecord kStreamSourceMethods[] = {
    {-1, u"release",        kIidStreamSource, MethodReleaseSource, &kNoArguments, 0, 0},
    {-1, u"beginNewFrame",  kIidStreamSource, MethodBeginNewFrame, &kNoArguments, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// Seven aggregates share one body and differ only in the kind given as template argument. They
// take one argument and answer whatever the aggregate yields, while release takes none and answers
// a logical.
const MethodRecord kGroupMethods[] = {
    {-1, u"agSum",          kIidReportGroup, MethodAggregate<kAggSum>,          &kOneArgument, 0, 0},
    {-1, u"agAverage",      kIidReportGroup, MethodAggregate<kAggAverage>,      &kOneArgument, 0, 0},
    {-1, u"agCount",        kIidReportGroup, MethodAggregate<kAggCount>,        &kOneArgument, 0, 0},
    {-1, u"agMax",          kIidReportGroup, MethodAggregate<kAggMax>,          &kOneArgument, 0, 0},
    {-1, u"agMin",          kIidReportGroup, MethodAggregate<kAggMin>,          &kOneArgument, 0, 0},
    {-1, u"agVariance",     kIidReportGroup, MethodAggregate<kAggVariance>,     &kOneArgument, 0, 0},
    {-1, u"agStdDeviation", kIidReportGroup, MethodAggregate<kAggStdDeviation>, &kOneArgument, 0, 0},
    {-1, u"release",        kIidReportGroup, MethodReleaseGroup,                &kNoArguments, 0, 0},
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
// clang-format on

}  // namespace

// Enters the records, texts, operations and class lists, once for the process. The flag is set
// before the work starts, so a second call, even one made from inside the registration, returns at
// once and enters nothing twice.
void RegisterReportClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  // The records come before the class lists below, which name them only by number.
  AddMemberRecords(kReportRows, std::size(kReportRows));
  // The length has to be given, because a string built from the pointer alone would end at the
  // first zero, after "0 - Window". One is taken off for the terminator the language adds to the
  // literal; the zero that closes the last text stays in.
  RegisterTextResource(kOutputTexts, std::string(kOutputNames, sizeof kOutputNames - 1));
  RegisterTextResource(kReportMetricTexts, std::string(kMetricNames, sizeof kMetricNames - 1));
  RegisterTextResource(kDrillDownTexts, std::string(kDrillDownNames, sizeof kDrillDownNames - 1));
  // From here on a row's interface and op lead to its thunk. A row added without its entry in the
  // table would have a name and type but no operation from here to answer it.
  for (const Operation& op : kReportOperations) RegisterInterfaceOperation(op.iid, op.slot, op.entry);
  SetClassMembers(kClassReport, kReportMembers, kReportMethods);
  SetClassMembers(kClassPageTemplate, kPageTemplateMembers, kPageTemplateMethods);
  SetClassMembers(kClassGroup, kGroupMembers, kGroupMethods);
  // A band has properties only, so there is no method table to give.
  SetClassMembers(kClassBand, kBandMembers, nullptr);
  SetClassMembers(kClassStreamSource, kStreamSourceMembers, kStreamSourceMethods);
}

}  // namespace vorn
