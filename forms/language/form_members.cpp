/*
 * Publishes the Form and SubForm classes to the interpreter: tables of their properties and
 * methods, with the small functions behind them. A property row names an interface number and a
 * slot; the accessor table ties the same pair to a function that casts the interface pointer and
 * forwards to the form's props or aggregate. A method record carries its handler directly, and the
 * handler asks the interface for the object it works on. RegisterFormClasses hands the tables over
 * once, the numbered records before the member lists that refer to them by number.
 */
#include "forms/language/form_members.h"

#include <iterator>
#include <string_view>
#include <vector>

#include "controls/fonts/font_members.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "forms/language/form_ag.h"
#include "forms/language/form_object.h"
#include "forms/language/form_props.h"
#include "forms/language/form_life.h"

namespace vorn {

namespace {

// No entry of kOperations uses this number. The scaleFont rows name its slots 0, 1 and 3, so they
// rely on the font members being registered as well, which RegisterFormClasses does before it sets
// the class members.
constexpr int kIidFontPropsId = kIidFontProps;          // 17: the window's font object
constexpr int kIidHtmlProps = 205;
constexpr int kIidDragDrop = 284;
// Used by the parent row alone, with slot 7. Its accessor casts with P, so whatever answers this
// number must be a CFormProps, just as for 36.
constexpr int kIidSubFormParent = 287;
constexpr int kIidProps = kIidFormProps;                // 36
constexpr int kIidAg = kIidFormAggregateProps;          // 102

// Both casts are unchecked. P fits only accessors registered under 36 or 287, and A only those
// under 102; an accessor listed in kOperations under the wrong number would read the object as the
// other class.
CFormProps* P(ISupports* iface) { return static_cast<CFormProps*>(iface); }
CFormAg* A(ISupports* iface) { return static_cast<CFormAg*>(iface); }

// ---- the accessors: one forwarding function per operation ----

// Interface 36, the window's properties.
intptr_t Moveable(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->Moveable(v->integer, s); return 0; }
// The accessors share one shape: v brings the new value in when s is nonzero and carries the
// current value out either way, so the result is always written back. Sizeable and SysMenu have no
// function of their own in the props; they differ only in the style bit they pass to StyleBit.
intptr_t Sizeable(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->StyleBit(kStyleSizeable, v->integer, s); return 0; }
intptr_t SysMenu(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->StyleBit(kStyleSysMenu, v->integer, s); return 0; }
// Setting visible to false arrives with integer 0 and s nonzero; what the props return then
// replaces the 0, so the caller sees the value the form settled on, not merely the one it asked
// for.
intptr_t Visible(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->Visible(v->integer, s); return 0; }
intptr_t WindowState(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->WindowState(v->integer, s); return 0; }
intptr_t StatusMessage(ISupports* i, AccessorValue* v, int s) { v->text = P(i)->StatusMessage(v->text, s); return 0; }
intptr_t Text(ISupports* i, AccessorValue* v, int s) { v->text = P(i)->Text(v->text, s); return 0; }
intptr_t Left(ISupports* i, AccessorValue* v, int s) { v->number = P(i)->Left(v->number, s); return 0; }
intptr_t Top(ISupports* i, AccessorValue* v, int s) { v->number = P(i)->Top(v->number, s); return 0; }
intptr_t Width(ISupports* i, AccessorValue* v, int s) { v->number = P(i)->Width(v->number, s); return 0; }
intptr_t Height(ISupports* i, AccessorValue* v, int s) { v->number = P(i)->Height(v->number, s); return 0; }
// Two records lead to this slot: colorNormal, with the default BtnFace, and color, with the
// default silver. A change here therefore shows in both. Colours travel as text, not as a numeric
// value.
intptr_t ColorNormal(ISupports* i, AccessorValue* v, int s) { v->text = P(i)->ColorNormal(v->text, s); return 0; }
intptr_t EscExit(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->EscExit(v->integer, s); return 0; }
intptr_t View(ISupports* i, AccessorValue* v, int s) { v->text = P(i)->View(v->text, s); return 0; }
intptr_t DesignView(ISupports* i, AccessorValue* v, int s) { v->text = P(i)->DesignView(v->text, s); return 0; }
intptr_t MousePointer(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->MousePointer(v->integer, s); return 0; }
intptr_t ScrollBar(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->ScrollBar(v->integer, s); return 0; }
// The set flag is left unnamed because there is nothing to set: whatever v brought in is
// overwritten with the current offset. ScrollVOffset, First and NextObj work the same way.
intptr_t ScrollHOffset(ISupports* i, AccessorValue* v, int) { v->number = P(i)->ScrollHOffset(); return 0; }
intptr_t ScrollVOffset(ISupports* i, AccessorValue* v, int) { v->number = P(i)->ScrollVOffset(); return 0; }
intptr_t First(ISupports* i, AccessorValue* v, int) { v->object = P(i)->First(); return 0; }
// Unlike First and NextObj, this one passes the object and the flag on, so a program can assign
// the active control as well as read it.
intptr_t ActiveControl(ISupports* i, AccessorValue* v, int s) { v->object = P(i)->ActiveControl(v->object, s); return 0; }
intptr_t NextObj(ISupports* i, AccessorValue* v, int) { v->object = P(i)->NextObj(); return 0; }
intptr_t Persistent(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->Persistent(v->integer, s); return 0; }
// The integer is a choice from enumeration 156. The row's default is 2, the entry "Leave as is",
// so a new form is described as neither hiding nor showing the bar.
intptr_t AppSpeedBar(ISupports* i, AccessorValue* v, int s) { v->integer = P(i)->AppSpeedBar(v->integer, s); return 0; }
intptr_t MenuFile(ISupports* i, AccessorValue* v, int s) { v->text = P(i)->MenuFile(v->text, s); return 0; }
// Interface 287, a subform's own (its props answer it): the parent form.
intptr_t SubFormParent(ISupports* i, AccessorValue* v, int) { v->object = P(i)->Owner()->ParentObject(); return 0; }

// Interface 102, the aggregate's properties.
intptr_t HWnd(ISupports* i, AccessorValue* v, int) { v->integer = A(i)->HWnd(); return 0; }
// Read only, like HWnd: the handle comes from the aggregate and an incoming value is dropped.
// HWndParent, by contrast, accepts a new value.
intptr_t HWndClient(ISupports* i, AccessorValue* v, int) { v->integer = A(i)->HWndClient(); return 0; }
intptr_t TopMost(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->TopMost(v->integer, s); return 0; }
intptr_t ClientEdge(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->ClientEdge(v->integer, s); return 0; }
// Plain yes/no members need no function of their own in the aggregate; they name a flag and go
// through StoreBitA or StoreBitB. Keep each constant with its own function: here kAutoSize,
// kAutoCenter, kServerEcho and kAutoCharset go with A, kRefreshAlways and kUseTablePopup with B.
intptr_t AutoSize(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->StoreBitA(CFormAg::kAutoSize, v->integer, s); return 0; }
intptr_t AutoCenter(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->StoreBitA(CFormAg::kAutoCenter, v->integer, s); return 0; }
intptr_t ContextHelp(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->ContextHelp(v->integer, s); return 0; }
intptr_t SmallTitle(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->SmallTitle(v->integer, s); return 0; }
intptr_t Metric(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->Metric(v->integer, s); return 0; }
intptr_t Rowset(ISupports* i, AccessorValue* v, int s) { v->object = A(i)->Rowset(v->object, s); return 0; }
intptr_t Elements(ISupports* i, AccessorValue* v, int) { v->object = A(i)->Elements(); return 0; }
intptr_t VirtualRoot(ISupports* i, AccessorValue* v, int s) { v->text = A(i)->VirtualRoot(v->text, s); return 0; }
intptr_t HelpFile(ISupports* i, AccessorValue* v, int s) { v->text = A(i)->HelpFile(v->text, s); return 0; }
intptr_t HelpId(ISupports* i, AccessorValue* v, int s) { v->text = A(i)->HelpId(v->text, s); return 0; }
intptr_t PageNo(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->PageNo(v->integer, s); return 0; }
intptr_t Mdi(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->Mdi(v->integer, s); return 0; }
intptr_t ShowTaskBarButton(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->ShowTaskBarButton(v->integer, s); return 0; }
intptr_t HWndParent(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->HWndParent(v->integer, s); return 0; }
intptr_t Enabled(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->Enabled(v->integer, s); return 0; }
intptr_t PopupMenu(ISupports* i, AccessorValue* v, int s) { v->object = A(i)->PopupMenu(v->object, s); return 0; }
intptr_t Maximize(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->Maximize(v->integer, s); return 0; }
intptr_t Minimize(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->Minimize(v->integer, s); return 0; }
intptr_t Icon(ISupports* i, AccessorValue* v, int s) { v->text = A(i)->Icon(v->text, s); return 0; }
intptr_t Background(ISupports* i, AccessorValue* v, int s) { v->text = A(i)->Background(v->text, s); return 0; }
intptr_t ShowSpeedTip(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->ShowSpeedTip(v->integer, s); return 0; }
intptr_t RefreshAlways(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->StoreBitB(CFormAg::kRefreshAlways, v->integer, s); return 0; }
intptr_t GridLineWidth(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->GridLineWidth(v->integer, s); return 0; }
intptr_t Locale(ISupports* i, AccessorValue* v, int) { v->integer = A(i)->Locale(); return 0; }
intptr_t FileViewerInfo(ISupports* i, AccessorValue* v, int s) { v->text = A(i)->FileViewerInfo(v->text, s); return 0; }
intptr_t ServerEcho(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->StoreBitA(CFormAg::kServerEcho, v->integer, s); return 0; }
// Reads the flag with BitB, not StoreBitB, so assigning to inDesign through this slot cannot alter
// it.
intptr_t InDesign(ISupports* i, AccessorValue* v, int) { v->integer = A(i)->BitB(CFormAg::kInDesign); return 0; }
intptr_t UseTablePopup(ISupports* i, AccessorValue* v, int s) { v->integer = A(i)->StoreBitB(CFormAg::kUseTablePopup, v->integer, s); return 0; }

// Interface 205, the HTML page values: their part of the aggregate.
CFormAg* H(ISupports* iface) { return static_cast<CFormAg*>(iface->QueryInterface(kIidAg)); }
// HtmlText gives a reference to the stored text, so a set writes straight into it and the read
// after it returns what is now stored. The index equals the slot number in interface 205: 0 link
// colour, 1 visited link colour, 2 body tag, 3 head tag. H goes through QueryInterface since these
// values live in the aggregate; its answer is used untested, so an object offering 205 must offer
// 102 too.
intptr_t LinkColor(ISupports* i, AccessorValue* v, int s) { if (s) H(i)->HtmlText(0) = v->text; v->text = H(i)->HtmlText(0); return 0; }
intptr_t VLinkColor(ISupports* i, AccessorValue* v, int s) { if (s) H(i)->HtmlText(1) = v->text; v->text = H(i)->HtmlText(1); return 0; }
intptr_t BodyTag(ISupports* i, AccessorValue* v, int s) { if (s) H(i)->HtmlText(2) = v->text; v->text = H(i)->HtmlText(2); return 0; }
intptr_t HeadTag(ISupports* i, AccessorValue* v, int s) { if (s) H(i)->HtmlText(3) = v->text; v->text = H(i)->HtmlText(3); return 0; }
// The one HTML value that is a flag, not a text: it sits among the aggregate's A flags, and its
// row gives it the default 1.
intptr_t AutoCharset(ISupports* i, AccessorValue* v, int s) { v->integer = H(i)->StoreBitA(CFormAg::kAutoCharset, v->integer, s); return 0; }

// One entry per accessor. A new property needs its function, an entry here, a row in kFormRows
// with the same interface and slot, and its number in the member list of each class that should
// show it; an accessor left out here is not registered by RegisterFormClasses.
struct Operation {
  int interfaceNumber;
  // Written out instead of taken from the position, because the numbering has gaps: interface 36
  // has no entry here for slot 13 or for 25 to 30, then goes on with 31. It must equal the op
  // column of the row, as with left, which has 7 in both places.
  unsigned slot;
  // One function type serves all slots, whatever kind of value they carry; the accessors in this
  // table return 0 and leave their answer in the AccessorValue.
  InterfaceOperation entry;
};
// clang-format off
const Operation kOperations[] = {
    {kIidProps, 0, Moveable},      {kIidProps, 1, Sizeable},        {kIidProps, 2, SysMenu},
    {kIidProps, 3, Visible},       {kIidProps, 4, WindowState},     {kIidProps, 5, StatusMessage},
    {kIidProps, 6, Text},          {kIidProps, 7, Left},            {kIidProps, 8, Top},
    {kIidProps, 9, Width},         {kIidProps, 10, Height},         {kIidProps, 11, ColorNormal},
    {kIidProps, 12, EscExit},      {kIidProps, 14, View},           {kIidProps, 15, DesignView},
    {kIidProps, 16, MousePointer}, {kIidProps, 17, ScrollBar},      {kIidProps, 18, ScrollHOffset},
    {kIidProps, 19, ScrollVOffset},{kIidProps, 20, First},          {kIidProps, 21, ActiveControl},
    {kIidProps, 22, NextObj},      {kIidProps, 23, Persistent},     {kIidProps, 24, AppSpeedBar},
    {kIidProps, 31, MenuFile},     {kIidSubFormParent, 7, SubFormParent},
    {kIidAg, 0, HWnd},             {kIidAg, 1, HWndClient},         {kIidAg, 2, TopMost},
    {kIidAg, 3, ClientEdge},       {kIidAg, 4, AutoSize},           {kIidAg, 5, AutoCenter},
    {kIidAg, 6, ContextHelp},      {kIidAg, 7, SmallTitle},         {kIidAg, 8, Metric},
    {kIidAg, 9, Rowset},           {kIidAg, 10, Elements},          {kIidAg, 11, VirtualRoot},
    {kIidAg, 12, HelpFile},        {kIidAg, 13, HelpId},            {kIidAg, 14, PageNo},
    {kIidAg, 15, Mdi},             {kIidAg, 16, ShowTaskBarButton}, {kIidAg, 17, HWndParent},
    {kIidAg, 18, Enabled},         {kIidAg, 19, PopupMenu},         {kIidAg, 20, Maximize},
    {kIidAg, 21, Minimize},        {kIidAg, 22, Icon},              {kIidAg, 23, Background},
    {kIidAg, 24, ShowSpeedTip},    {kIidAg, 25, RefreshAlways},     {kIidAg, 26, GridLineWidth},
    {kIidAg, 27, Locale},          {kIidAg, 28, FileViewerInfo},    {kIidAg, 29, ServerEcho},
    {kIidAg, 30, InDesign},        {kIidAg, 31, UseTablePopup},
    {kIidHtmlProps, 0, LinkColor}, {kIidHtmlProps, 1, VLinkColor},  {kIidHtmlProps, 2, BodyTag},
    {kIidHtmlProps, 3, HeadTag},   {kIidHtmlProps, 4, AutoCharset},
};

// The members, in the Form descriptor's order; SubForm leaves out the rows
// marked Form only and adds parent. The records after #59 are in no
// descriptor: the HTML output and window creation reach them through
// their interfaces.
enum : uint32_t { kF = kFormRecords };
// One-letter types keep each row below on a single line. They stay in scope to the end of the
// namespace, so later code there should not reuse these letters carelessly.
constexpr uint32_t S = kMemberString, N = kMemberNumber, L = kMemberLogical, O = kMemberObject, I = kMemberInteger,
                   E = kMemberEnumeration, C = kMemberColor;
// The rows stand in number order, kF + n at index n. From metric on, the trailing comment is n +
// 3, since three font rows and the two common class-name records come before it: left is kF + 10
// and number 13. The default holds an integer, a number and a text, of which the type uses one:
// visible takes the 1 of {1, 0, nullptr}, scaleFontSize the 10 of {0, 10, nullptr}. The last
// column is an id from kEnumerations.
const MemberRecord kFormRows[] = {
    //       number   name                   cat type                   flags     iface             op  default                    enum
    Property(kF + 0,  u"scaleFontName",      0,  S,                     0x201600, kIidFontPropsId,  0),                                 // 1
    Property(kF + 1,  u"scaleFontSize",      0,  N,                     0x200200, kIidFontPropsId,  1,  {0, 10, nullptr}),              // 2
    Property(kF + 2,  u"scaleFontBold",      0,  L,                     0x200200, kIidFontPropsId,  3),                                 // 3
    Property(kF + 3,  u"metric",             0,  E,                     0x200,    kIidAg,           8,  {0, 0, nullptr},         125),  // 6
    Property(kF + 4,  u"rowset",             0,  O,                     0x60020,  kIidAg,           9),                                 // 7
    Property(kF + 5,  u"visible",            0,  L,                     0x200200, kIidProps,        3,  {1, 0, nullptr}),               // 8
    Property(kF + 6,  u"persistent",         0,  L,                     0x200,    kIidProps,        23),                                // 9
    Property(kF + 7,  u"colorNormal",        0,  C,                     0x200200, kIidProps,        11, {0, 0, u"BtnFace"}),            // 10
    Property(kF + 8,  u"__fileViewerInfo",   0,  S,                     0x202,    kIidAg,           28),                                // 11
    Property(kF + 9,  u"height",             0,  N,                     0x0,      kIidProps,        10),                                // 12
    Property(kF + 10, u"left",               0,  N,                     0x0,      kIidProps,        7),                                 // 13
    Property(kF + 11, u"top",                0,  N,                     0x0,      kIidProps,        8),                                 // 14
    Property(kF + 12, u"width",              0,  N,                     0x0,      kIidProps,        9),                                 // 15
    Property(kF + 13, u"text",               0,  S,                     0x202000, kIidProps,        6),                                 // 16
    Property(kF + 14, u"first",              0,  O,                     0x21,     kIidProps,        20),                                // 17
    Property(kF + 15, u"background",         0,  kMemberImageReference, 0x800200, kIidAg,           23),                                // 18
    Property(kF + 16, u"hWndClient",         0,  I,                     0x21,     kIidAg,           1),                                 // 19
    Property(kF + 17, u"hWnd",               0,  I,                     0x21,     kIidAg,           0),                                 // 20
    Property(kF + 18, u"clientEdge",         0,  L,                     0x200,    kIidAg,           3),                                 // 21
    Property(kF + 19, u"inDesign",           0,  L,                     0x21,     kIidAg,           30),                                // 22
    Property(kF + 20, u"topMost",            0,  L,                     0x200,    kIidAg,           2),                                 // 23
    Property(kF + 21, u"activeControl",      0,  O,                     0x20,     kIidProps,        21),                                // 24
    Property(kF + 22, u"nextObj",            0,  O,                     0x21,     kIidProps,        22),                                // 25
    Property(kF + 23, u"windowState",        0,  E,                     0x200,    kIidProps,        4,  {0, 0, nullptr},         101),  // 26
    Property(kF + 24, u"autoSize",           0,  L,                     0x200,    kIidAg,           4),                                 // 27
    Property(kF + 25, u"autoCenter",         0,  L,                     0x200,    kIidAg,           5),                                 // 28
    Property(kF + 26, u"mdi",                0,  L,                     0x200,    kIidAg,           15, {1, 0, nullptr}),               // 29
    Property(kF + 27, u"showTaskBarButton",  0,  L,                     0x200,    kIidAg,           16, {1, 0, nullptr}),               // 30
    Property(kF + 28, u"hWndParent",         0,  I,                     0x20,     kIidAg,           17),                                // 31
    Property(kF + 29, u"smallTitle",         0,  L,                     0x200,    kIidAg,           7),                                 // 32
    Property(kF + 30, u"sizeable",           0,  L,                     0x200,    kIidProps,        1,  {1, 0, nullptr}),               // 33
    Property(kF + 31, u"moveable",           0,  L,                     0x200,    kIidProps,        0,  {1, 0, nullptr}),               // 34
    Property(kF + 32, u"sysMenu",            0,  L,                     0x200,    kIidProps,        2,  {1, 0, nullptr}),               // 35
    Property(kF + 33, u"statusMessage",      0,  S,                     0x200,    kIidProps,        5,  {0, 0, u""}),                   // 36
    Property(kF + 34, u"view",               0,  kMemberViewName,       0x200,    kIidProps,        14, {0, 0, u""}),                   // 37
    Property(kF + 35, u"designView",         0,  kMemberViewName,       0x200,    kIidProps,        15, {0, 0, u""}),                   // 38
    Property(kF + 36, u"menuFile",           0,  kMemberMenuFile,       0x800200, kIidProps,        31, {0, 0, u""}),                   // 39
    Property(kF + 37, u"appSpeedBar",        0,  E,                     0x200,    kIidProps,        24, {2, 0, nullptr},         156),  // 40
    Property(kF + 38, u"escExit",            0,  L,                     0x200,    kIidProps,        12, {1, 0, nullptr}),               // 41
    Property(kF + 39, u"mousePointer",       0,  E,                     0x200,    kIidProps,        16, {0, 0, nullptr},         115),  // 42
    Property(kF + 40, u"scrollBar",          0,  E,                     0x200,    kIidProps,        17, {0, 0, nullptr},         116),  // 43
    Property(kF + 41, u"scrollHOffset",      0,  N,                     0x21,     kIidProps,        18, {0, 0, nullptr}),               // 44
    Property(kF + 42, u"scrollVOffset",      0,  N,                     0x21,     kIidProps,        19, {0, 0, nullptr}),               // 45
    Property(kF + 43, u"maximize",           0,  L,                     0x200,    kIidAg,           20, {1, 0, nullptr}),               // 46
    Property(kF + 44, u"minimize",           0,  L,                     0x200,    kIidAg,           21, {1, 0, nullptr}),               // 47
    Property(kF + 45, u"icon",               0,  kMemberIcon,           0x800200, kIidAg,           22),                                // 48
    Property(kF + 46, u"showSpeedTip",       0,  L,                     0x200,    kIidAg,           24, {1, 0, nullptr}),               // 49
    Property(kF + 47, u"enabled",            0,  L,                     0x200200, kIidAg,           18, {1, 0, nullptr}),               // 50
    Property(kF + 48, u"helpId",             0,  S,                     0x200,    kIidAg,           13, {0, 0, u""}),                   // 51
    Property(kF + 49, u"helpFile",           0,  kMemberHelpFile,       0x800200, kIidAg,           12, {0, 0, u""}),                   // 52
    Property(kF + 50, u"popupMenu",          0,  O,                     0x4020,   kIidAg,           19),                                // 53
    Property(kF + 51, u"pageno",             0,  I,                     0x200200, kIidAg,           14, {1, 0, nullptr}),               // 54
    Property(kF + 52, u"refreshAlways",      0,  L,                     0x200,    kIidAg,           25, {1, 0, nullptr}),               // 55
    Property(kF + 53, u"elements",           0,  O,                     0x102021, kIidAg,           10),                                // 56
    Property(kF + 54, u"useTablePopup",      0,  L,                     0x200,    kIidAg,           31),                                // 57
    Property(kF + 55, u"allowDrop",          0,  L,                     0x200,    kIidDragDrop,     1),                                 // 58
    Property(kF + 56, u"parent",             0,  O,                     0x21,     kIidSubFormParent,7),                                 // 59
    // In no descriptor.
    Property(kF + 57, u"virtualRoot",        0,  S,                     0x0,      kIidAg,           11),
    Property(kF + 58, u"contextHelp",        0,  L,                     0x0,      kIidAg,           6),
    Property(kF + 59, u"gridLineWidth",      0,  I,                     0x0,      kIidAg,           26),
    Property(kF + 60, u"locale",             0,  I,                     0x0,      kIidAg,           27),
    Property(kF + 61, u"serverEcho",         0,  L,                     0x0,      kIidAg,           29),
    Property(kF + 62, u"color",              0,  C,                     0x200,    kIidProps,        11, {0, 0, u"silver"}),
    Property(kF + 63, u"linkColor",          0,  C,                     0x0,      kIidHtmlProps,    0),
    Property(kF + 64, u"vlinkColor",         0,  C,                     0x0,      kIidHtmlProps,    1),
    Property(kF + 65, u"bodyTag",            0,  S,                     0x0,      kIidHtmlProps,    2),
    Property(kF + 66, u"headTag",            0,  S,                     0x0,      kIidHtmlProps,    3),
    Property(kF + 67, u"autoCharset",        0,  L,                     0x200,    kIidHtmlProps,    4,  {1, 0, nullptr}),
};

// The Form descriptor's members (className and baseClassName are the
// common records 0 and 1, in rows 4 and 5).
const uint16_t kFormMembers[] = {
    kF + 0, kF + 1, kF + 2, kRecordClassName, kRecordBaseClassName, kF + 3, kF + 4, kF + 5, kF + 6, kF + 7,
    kF + 8, kF + 9, kF + 10, kF + 11, kF + 12, kF + 13, kF + 14, kF + 15, kF + 16, kF + 17, kF + 18, kF + 19,
    kF + 20, kF + 21, kF + 22, kF + 23, kF + 24, kF + 25, kF + 26, kF + 27, kF + 28, kF + 29, kF + 30, kF + 31,
    kF + 32, kF + 33, kF + 34, kF + 35, kF + 36, kF + 37, kF + 38, kF + 39, kF + 40, kF + 41, kF + 42, kF + 43,
    kF + 44, kF + 45, kF + 46, kF + 47, kF + 48, kF + 49, kF + 50, kF + 51, kF + 52, kF + 53, kF + 54, kF + 55,
    kEndOfMembers};
// SubForm: without scaleFont*, mdi, showTaskBarButton, hWndParent,
// designView, menuFile and appSpeedBar; with parent.
const uint16_t kSubFormMembers[] = {
    kRecordClassName, kRecordBaseClassName, kF + 3, kF + 4, kF + 5, kF + 6, kF + 7, kF + 8, kF + 9, kF + 10,
    kF + 11, kF + 12, kF + 13, kF + 14, kF + 15, kF + 16, kF + 17, kF + 18, kF + 19, kF + 20, kF + 21, kF + 22,
    kF + 23, kF + 24, kF + 25, kF + 29, kF + 30, kF + 31, kF + 32, kF + 33, kF + 34, kF + 38, kF + 39, kF + 40,
    kF + 41, kF + 42, kF + 43, kF + 44, kF + 45, kF + 46, kF + 47, kF + 48, kF + 49, kF + 50, kF + 51, kF + 52,
    kF + 53, kF + 54, kF + 55, kF + 56, kEndOfMembers};

// The names of the enumerations the rows use.
struct Enumeration {
  // The same number as in the last column of the E rows, for instance 101 for windowState; a row
  // whose id is not registered has no names to go with its values.
  uint32_t id;
  // The zeros inside the text separate the names, so this pointer must not be treated as an
  // ordinary C string: reading up to the first zero would yield only the first name.
  const char* names;  // zero-terminated names, one after another
  // Taken with sizeof, so it counts the separators and also the one zero the language adds at the
  // end of a literal.
  size_t size;
};
// The argument has to be a literal, as sizeof on a pointer would give the pointer's size. The
// names are separate literals for a reason: "\0" followed directly by the digit 1 would be read as
// the single escape "\01", and the separator and the digit would both be lost.
#define VORN_NAMES(text) text, sizeof(text)
// Each text begins with the number the property holds, and the names run from 0 without gaps, so
// position and value agree: scrollBar 2 is the third name, "2 - Auto".
const Enumeration kEnumerations[] = {
    {101, VORN_NAMES("0 - Normal\0" "1 - Minimized\0" "2 - Maximized\0")},
    {115, VORN_NAMES("0 - Default\0" "1 - Arrow\0" "2 - Cross\0" "3 - I-Beam\0" "4 - Icon\0" "5 - Size\0"
                     "6 - Size NE SW\0" "7 - Size N S\0" "8 - Size NW SE\0" "9 - Size W E\0" "10 - Up Arrow\0"
                     "11 - Wait\0" "12 - No\0" "13 - Arrow and Hourglass\0")},
    {116, VORN_NAMES("0 - Off\0" "1 - On\0" "2 - Auto\0" "3 - Disabled\0")},
    {125, VORN_NAMES("0 - Chars\0" "1 - Twips\0" "2 - Points\0" "3 - Inches\0" "4 - Centimeters\0"
                     "5 - Millimeters\0" "6 - Pixels\0")},
    {156, VORN_NAMES("0 - Hide\0" "1 - Show\0" "2 - Leave as is\0")},
};
#undef VORN_NAMES
// clang-format on

// ---- the methods ----

CFormProps* PropsOf(ISupports* iface) { return static_cast<CFormProps*>(iface->QueryInterface(kIidProps)); }
// The method handlers use PropsOf and AgOf in place of P and A, so they do not depend on which of
// the form's interfaces they were called through. The result is used without a null test; the
// methods belong only on classes whose objects answer both 36 and 102.
CFormAg* AgOf(ISupports* iface) { return static_cast<CFormAg*>(iface->QueryInterface(kIidAg)); }

// The props are only the way to the form: Owner() gives the CFormObject on which the form-life
// functions work. Arguments to open() are ignored.
void MethodOpen(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(OpenForm(*PropsOf(iface)->Owner()));
}
// The result is passed along for ReadModalForm to fill, because the answer is a value the form
// hands back and not a plain success flag. The call comes back only after the form's own message
// loop has ended, so program code runs in between.
void MethodReadModal(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  ReadModalForm(*PropsOf(iface)->Owner(), result);
}
// The arguments go on uncounted and unconverted; what close() accepts is decided in CloseForm, not
// here.
void MethodClose(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  result.SetLogical(CloseForm(*PropsOf(iface)->Owner(), argc, args));
}
// The owner is looked up before the call, and neither the interface nor the form is used after it.
// Keep it so, since the form may not outlast its release.
void MethodRelease(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(ReleaseForm(*PropsOf(iface)->Owner()));
}
// move(left [, top [, width [, height]]]): assigned height first.
void MethodMove(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  // Error 58 reports too few arguments and names the least number, 59 too many and names the
  // greatest. Both tests come before the first assignment, so a call with a wrong count leaves the
  // form where it was.
  if (argc == 0) ThrowRuntimeError(58, u"1");
  if (argc > 4) ThrowRuntimeError(59, u"4");
  CFormProps* p = PropsOf(iface);
  // Each argument beyond the first is applied only if given, and the others keep their values.
  // move(10, 20, 300) skips the height, sets the width to 300, then the top to 20 and the left to
  // 10. The calls are the same setters the properties use, with the set flag on.
  if (argc >= 4) p->Height(args[3]->ToDouble(), true);
  if (argc >= 3) p->Width(args[2]->ToDouble(), true);
  if (argc >= 2) p->Top(args[1]->ToDouble(), true);
  p->Left(args[0]->ToDouble(), true);
  result.SetLogical(1);
}
// Does not touch the form: the answer is the first argument as it was passed, or false when there
// is none.
void MethodShowFormatBar(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc >= 1) result.Assign(*args[0]);
  else result.SetLogical(0);
}
void MethodScroll(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  // Exactly two offsets are needed, so both errors name 2. Without the first test the reads of
  // args[0] and args[1] below could run past the arguments given.
  if (argc < 2) ThrowRuntimeError(58, u"2");
  if (argc > 2) ThrowRuntimeError(59, u"2");
  PropsOf(iface)->Scroll(args[0]->ToDouble(), args[1]->ToDouble());
  result.SetLogical(1);
}
// Answers with an integer, where most of the handlers around it set a logical.
void MethodPageCount(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetInt(AgOf(iface)->PageCount());
}
// This and the next three handlers pass the row work to the aggregate and return its answer as a
// logical, so a program can test whether the step succeeded. Arguments are ignored.
void MethodBeginAppend(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(AgOf(iface)->BeginAppend());
}
void MethodSaveRecord(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(AgOf(iface)->SaveRecord());
}
void MethodAbandonRecord(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(AgOf(iface)->AbandonRecord());
}
void MethodIsRecordChanged(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(AgOf(iface)->IsRecordChanged());
}
void MethodSetFocus(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(AgOf(iface)->SetFocus());
}
// print([prompt]): the form's print hooks come with the printing of forms.
void MethodPrint(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  // There is no lower limit, as the prompt may be left out; only a second argument is refused.
  if (argc > 1) ThrowRuntimeError(59, u"1");
  // A missing prompt counts as true. The count is tested first, so args[0] is read only when it
  // exists: print() passes true, print(false) passes false.
  result.SetLogical(AgOf(iface)->Print(argc == 0 || args[0]->ToLogical()));
}
void MethodRefresh(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(AgOf(iface)->Refresh());
}

const uint32_t kAnyResult[] = {kTypeLogical};
// All the methods share this one signature, so it cannot tell their argument counts apart. That is
// why move, scroll and print count for themselves; a new method with a fixed number of arguments
// has to do the same.
const MethodSignature kAnyArguments = {1 | 0x8000, kAnyResult};
// clang-format off
#define VORN_METHOD(name, iface, entry) {-1, name, iface, entry, &kAnyArguments, 0, 0}
// The interface column names the object the handler works on: 36 for those that use PropsOf, 102
// for those that use AgOf. The table is passed on without a length, so the closing record with the
// null name must stay last; the SubForm copy depends on it too.
const MethodRecord kFormMethods[] = {
    VORN_METHOD(u"close",           kIidProps, MethodClose),
    VORN_METHOD(u"open",            kIidProps, MethodOpen),
    VORN_METHOD(u"release",         kIidProps, MethodRelease),
    VORN_METHOD(u"readModal",       kIidProps, MethodReadModal),
    VORN_METHOD(u"move",            kIidProps, MethodMove),
    VORN_METHOD(u"showFormatBar",   kIidProps, MethodShowFormatBar),
    VORN_METHOD(u"scroll",          kIidProps, MethodScroll),
    VORN_METHOD(u"pageCount",       kIidAg,    MethodPageCount),
    VORN_METHOD(u"beginAppend",     kIidAg,    MethodBeginAppend),
    VORN_METHOD(u"saveRecord",      kIidAg,    MethodSaveRecord),
    VORN_METHOD(u"abandonRecord",   kIidAg,    MethodAbandonRecord),
    VORN_METHOD(u"isRecordChanged", kIidAg,    MethodIsRecordChanged),
    VORN_METHOD(u"setFocus",        kIidAg,    MethodSetFocus),
    VORN_METHOD(u"print",           kIidAg,    MethodPrint),
    VORN_METHOD(u"refresh",         kIidAg,    MethodRefresh),
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
#undef VORN_METHOD
// clang-format on


}  // namespace

// Builds nothing per form: it fills the class tables for the whole process, and further calls
// return at once.
void RegisterFormClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a call that came back in from one of the registrations would
  // not begin again. A second pass would also append to subFormMethods behind its closing record.
  registered = true;
  // Comes first because the member lists below hold only record numbers, which mean nothing until
  // the rows are known. The length is passed here, so kFormRows needs no closing row.
  AddMemberRecords(kFormRows, std::size(kFormRows));
  // Accessors are registered by interface and slot, not by class, so this single pass serves Form
  // and SubForm alike.
  for (const Operation& op : kOperations) RegisterInterfaceOperation(op.interfaceNumber, op.slot, op.entry);
  RegisterFontMembers();  // the scale fonts are the window font's slots
  // size - 1 drops the zero the language adds but keeps the separator after the last name.
  // Enumeration 116 has 8 + 7 + 9 + 13 = 37 characters with their separators, so size is 38 and 37
  // go into the string. The length is given explicitly because a std::string built from the
  // pointer alone would end at the first separator.
  for (const Enumeration& e : kEnumerations) RegisterTextResource(e.id, std::string(e.names, e.size - 1));
  // Neither list comes with a length: kFormMembers ends with kEndOfMembers, kFormMethods with its
  // null name. A list that lost its end mark would be read past its last entry.
  SetClassMembers(kClassForm, kFormMembers, kFormMethods);
  // SubForm: the same methods without readModal and showFormatBar.
  static std::vector<MethodRecord> subFormMethods;
  // The null name is tested first for two reasons: a string view must not be built from a null
  // pointer, and the closing record has to be copied as well. Of the 15 methods 13 remain,
  // followed by that record.
  for (const MethodRecord& m : kFormMethods)
    if (!m.name || (std::u16string_view(m.name) != u"readModal" && std::u16string_view(m.name) != u"showFormatBar"))
      subFormMethods.push_back(m);
  // The vector's data is taken only after the last push_back, as growing may move the records. The
  // vector is static so that the pointer handed over here stays valid after this function returns;
  // nothing may be added to it later.
  SetClassMembers(kClassSubForm, kSubFormMembers, subFormMethods.data());
}

}  // namespace vorn
