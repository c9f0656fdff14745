/*
 * Holds the properties that a visual control shares with other controls and opens them to the
 * program's member tables. One aggregate belongs to one control: setters check or clamp the value,
 * store it in the aggregate or the control, and touch the window only if one exists. The small
 * interface parts reach the control through their owner pointer. A program's read or write comes
 * through an accessor, which finds the aggregate from the interface, runs the setter if asked and
 * then reads the value back. RegisterAggregateMembers ties those accessors to their member records
 * and does its work only once.
 */
#include "controls/base/pellan_panel_ag.h"

#include <filesystem>
#include <iterator>

#include "controls/base/pellan_panel_object.h"
#include "engine/builtins/file_functions.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "forms/window/control_container.h"
#include "host/os/input.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr unsigned kErrorNoFile = 7;
constexpr unsigned kErrorBadValue = 192;
constexpr int32_t kMaxControlId = 32765;
// Of the border styles 0 to 10 only 0, 7 and 8 add anything to the window style in SetBorderStyle;
// 3 is what SetBorder(false) picks, and like the remaining values it leaves both edge bits off.
constexpr int32_t kBorderStyleDefault = 0, kBorderStyleNone = 3, kBorderStyleSunken = 7, kBorderStyleModal = 8;
constexpr int32_t kMaxBorderStyle = 10;
constexpr int32_t kMaxPage = 255;

// Orders keys ascending by the sign of the difference: 3 against 7 gives -4, so 3 comes first.
int CompareKeys(int32_t a, int32_t b) { return a - b; }

}  // namespace

CPellanPanelAg::CPellanPanelAg(CPellanPanelObject* control) : control_(control) {
  // The parts hold no state of their own to find the control by, so each must know its owner
  // before an interface pointer to it is handed out.
  props_.owner = key_.owner = position_.owner = close_.owner = notifiee_.owner = this;
}

// Answers with a part that lives inside this aggregate and takes no count on it; an id not listed
// gives null.
ISupports* CPellanPanelAg::QueryInterface(int id) {
  switch (id) {
    case kIidControlAggregateProps: return &props_;
    case kIidKey: return &key_;
    case kIidWndPositionOwner: return &position_;
    case kIidClose: return &close_;
    case kIidRowSetNotifiee: return &notifiee_;
    default: return nullptr;
  }
}

// The aggregate lives and dies with its control: counts go to the base.
ISupports* CPellanPanelAg::Props::QueryInterface(int id) { return owner->control_->QueryInterface(id); }
// Counting on the control keeps it, and with it this part, alive for as long as someone holds the
// interface.
uint32_t CPellanPanelAg::Props::AddRef() { return owner->control_->AddRef(); }
uint32_t CPellanPanelAg::Props::Release() { return owner->control_->Release(); }

// The key of a control is its index in its container, and the object that goes with the key is the
// control itself.
ISupports* CPellanPanelAg::KeyPart::Key(int32_t* key) {
  *key = owner->control_->Index();
  return owner->control_;
}
IKey::Comparer CPellanPanelAg::KeyPart::KeyComparer() { return CompareKeys; }

// Rows and columns are inclusive: the size is one more than the difference.
void CPellanPanelAg::Position::SetPosition(const VarType& top, const VarType& left, const VarType& bottom,
                                           const VarType& right, bool withSize) {
  // With top 2, left 5, bottom 4 and right 14 the control gets width 14 - 5 + 1 = 10 and height 4
  // - 2 + 1 = 3. Without withSize only the corner moves, and bottom and right are not even
  // converted.
  CPellanPanelObject* c = owner->control_;
  const double t = ValueToDouble(top), l = ValueToDouble(left);
  c->Left(l, true);
  c->Top(t, true);
  if (!withSize) return;
  c->Width(ValueToDouble(right) - l + 1, true);
  c->Height(ValueToDouble(bottom) - t + 1, true);
}

// ---- properties ----

void CPellanPanelAg::SetBorder(bool on) {
  border = on;
  // The flag works through the border style, so setting border replaces whatever style was chosen
  // before: on gives 0, off gives 3.
  SetBorderStyle(on ? kBorderStyleDefault : kBorderStyleNone);
}

// A value outside 0 to 10 raises the error before anything is stored. Otherwise both edge bits are
// cleared first, so that going from 7 to 8 doesn't leave the sunken edge beside the modal frame.
void CPellanPanelAg::SetBorderStyle(int32_t value) {
  if (value < 0 || value > kMaxBorderStyle) ThrowRuntimeError(kErrorBadValue);
  borderStyle_ = value;
  CPellanPanelObject* c = control_;
  c->exStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_DLGMODALFRAME);
  if (value == kBorderStyleDefault) c->ApplyBorderStyleBits();
  else if (value == kBorderStyleSunken) c->exStyle |= WS_EX_CLIENTEDGE;
  else if (value == kBorderStyleModal) c->exStyle |= WS_EX_DLGMODALFRAME;
  if (HWND hwnd = c->WindowHandle()) {
    SetWindowLongW(hwnd, GWL_EXSTYLE, static_cast<LONG>(c->exStyle));
    // Windows caches the frame, so a new extended style shows only after a frame change is
    // announced; the other flags keep position, size and z-order as they are.
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }
}

// Limits the id to the range -32765 to 32765: 40000 becomes 32765 and -40000 becomes -32765, with
// no error raised.
int32_t CPellanPanelAg::ClampId(int32_t id) {
  return id > kMaxControlId ? kMaxControlId : id < -kMaxControlId ? -kMaxControlId : id;
}

void CPellanPanelAg::SetId(int32_t id) {
  control_->SetControlId(ClampId(id));
  // The new id is stored first, then an existing window is made again; without a window the id
  // just waits in the control.
  if (control_->WindowHandle()) control_->RecreateWindow();
}

void CPellanPanelAg::SetTabStop(bool on) {
  const DWORD old = control_->style;
  control_->style = on ? (old | WS_TABSTOP) : (old & ~WS_TABSTOP);
  // Recreating the window is costly, so it is done only if the bit really changed; setting tabStop
  // to the value it has leaves the window alone.
  if (old != control_->style && control_->WindowHandle()) control_->RecreateWindow();
}

// A control its parent disabled stays disabled; the program's own setting
// is kept so that the parent's enabling gives it back.
void CPellanPanelAg::SetEnabled(bool on) {
  CPellanPanelObject* c = control_;
  // The effective state needs both the request and a parent that isn't disabling the control: on
  // under a disabled parent still gives a disabled control.
  c->SetEnabledBit(on && !c->DisabledByParent());
  // During a parent's pass the value comes from the parent, not the program, so it must not
  // replace the remembered setting.
  if (!c->UpdatedByParent()) c->SetEnabledAsDesigned(on);
  if (HWND hwnd = c->WindowHandle()) EnableWindow(hwnd, c->IsEnabledBit() ? 1 : 0);
  // Only containers and notebooks pass the state on. Since each child goes through this same
  // method, nested containers carry it further down.
  if (c->Kind() != kKindContainer && c->Kind() != kKindNoteBook) return;
  auto* holder = dynamic_cast<IControlContainer*>(c);
  if (!holder) return;
  const bool enabled = c->IsEnabledBit();
  // The walk ends at the first null from ControlAt.
  for (int i = 0; CPellanPanelObject* child = holder->ControlAt(i); ++i) {
    CPellanPanelAg* ag = child->Aggregate();
    // Both marks must be set before the child's SetEnabled, which reads them. A child the program
    // had disabled has false as its remembered setting: disabling and then enabling the parent
    // calls SetEnabled(false) both times, so the child stays disabled. A child remembered as true
    // comes back enabled.
    child->SetUpdatedByParent(true);
    child->SetDisabledByParent(!enabled);
    ag->SetEnabled(enabled ? child->EnabledAsDesigned() : false);
    child->SetUpdatedByParent(false);
  }
}

void CPellanPanelAg::SetVisible(bool on) {
  CPellanPanelObject* c = control_;
  // The bit is recorded in every case. If the control has a form window but the form isn't
  // running, the method stops there and the window on screen is left as it is.
  c->SetVisibleBit(on);
  if (!c->FormIsRunning() && c->FormWindow()) return;
  if (!on) {
    if (HWND hwnd = c->WindowHandle()) ShowWindow(hwnd, SW_HIDE);
  } else if (c->ShouldShowWindow()) {
    // Turning the bit on is not enough to show the window: the control must also agree through
    // ShouldShowWindow.
    c->SyncVisibility(true);
  }
}

void CPellanPanelAg::SetPageNo(int32_t page) {
  // Pages run from 0 to 255; another value raises the error and leaves the old page number in
  // place.
  if (page < 0 || page > kMaxPage) ThrowRuntimeError(kErrorBadValue);
  CPellanPanelObject* c = control_;
  c->SetPageNo(page);
  // Before a window can be created only the number is stored. Afterwards a control that is off the
  // current page is hidden, and one on it is shown only if its visible bit is set, so changing the
  // page never reveals a control the program has hidden.
  if (!c->CanCreateWindow()) return;
  if (!c->IsOnCurrentPage()) {
    if (HWND hwnd = c->WindowHandle()) ShowWindow(hwnd, SW_HIDE);
  } else if (c->IsVisibleBit()) {
    c->SyncVisibility(true);
  }
}

void CPellanPanelAg::SetName(std::u16string_view name) {
  CPellanPanelObject* c = control_;
  IControlContainer* container = c->Container();
  ISupports* parent = container ? container->FormObjectOfContainer() : nullptr;
  // The id starts as the present one and is passed by address, so the check can put the new name's
  // id there. It is stored only if the check accepts the name; otherwise the control keeps its old
  // name.
  int32_t id = c->NameId();
  if (CPellanPanelObject::ValidateComponentName(name, parent, c->LanguageObject(), &id)) c->SetNameId(id);
}

// Without a name of its own the control answers its class's register name.
std::u16string CPellanPanelAg::Name() {
  CPellanPanelObject* c = control_;
  int32_t id = c->NameId();
  // A negative id means no name yet. The control is asked for one only when its form is running or
  // there is no form window, and only if its container belongs to a form object; in other cases
  // the class name below is the answer.
  if (id < 0 && (c->FormIsRunning() || !c->FormWindow()) && c->Container() &&
      c->Container()->FormObjectOfContainer())
    id = c->GetNameId();
  if (id < 0) return c->registerClassName;
  const char16_t* text = NameTableText(static_cast<uint16_t>(id));
  return text ? std::u16string(text) : c->registerClassName;
}

void CPellanPanelAg::SetHelpFile(std::u16string_view file) {
  // An empty name clears the property without looking for a file.
  if (file.empty()) {
    helpFile.clear();
    return;
  }
  // The full path is what gets checked and stored, so a later change of folder doesn't alter which
  // file is meant, while the error reports the name as the program gave it. The error code
  // argument makes a failed file query count as no file instead of raising a filesystem exception.
  const std::u16string full = FullPathName(std::u16string(file));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(Utf16ToUtf8(full), ec)) ThrowRuntimeError(kErrorNoFile, file);
  helpFile = full;
}

HCURSOR CPellanPanelAg::PointerCursor(int32_t value) {
  // Indexed by the property's value, so the order of entries matters. Entry 0 only holds the
  // place, because the lookup below wants a value above 0: 1 gives the arrow and 12 the last
  // entry, while 13 or a negative value falls back to the arrow unless it is one of the two
  // special values that return null.
  static const unsigned kCursors[] = {0,           IDC_ARROW,   IDC_CROSS,  IDC_IBEAM,   32641 /* icon */,
                                      32640 /* size */,        IDC_SIZENESW, IDC_SIZENS, IDC_SIZENWSE, IDC_SIZEWE,
                                      IDC_UPARROW, IDC_WAIT,    IDC_NO};
  if (value == kPointerDefault) return nullptr;
  // The common-controls module holds no cursors here: the value acts as 0.
  if (value == kPointerLibrary) return nullptr;
  const unsigned id = value > 0 && value < static_cast<int32_t>(std::size(kCursors)) ? kCursors[value] : IDC_ARROW;
  HCURSOR cursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
  // If the system can't supply the chosen shape, the arrow is loaded in its place.
  return cursor ? cursor : LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
}

void CPellanPanelAg::SetMousePointer(int32_t value) { mousePointer_ = value; }

// The container's metric wins over the control's own, which counts only while there is no
// container.
int32_t CPellanPanelAg::Metric() {
  IControlContainer* container = control_->Container();
  return container ? container->Metric() : metric;
}

// The geometry the control has is read as given in the new metric and
// converted into the form's.
void CPellanPanelAg::SetMetric(int32_t m) {
  metricSet = true;
  // Taken before the stored metric changes. Inside a container the property later reads back as
  // the form's metric, not as m; m only says how the present numbers are to be understood.
  const int32_t formMetric = Metric();
  metric = formMetric;
  IControlContainer* container = control_->Container();
  if (!container || m == formMetric) return;
  CPellanPanelObject* c = control_;
  // All four numbers are read before the first is written, so no setter can influence a value
  // still to be converted.
  const double l = c->Left(0, false), t = c->Top(0, false), w = c->Width(0, false), h = c->Height(0, false);
  c->Left(container->ConvertX(m, formMetric, l), true);
  c->Top(container->ConvertY(m, formMetric, t), true);
  c->Width(container->ConvertX(m, formMetric, w), true);
  c->Height(container->ConvertY(m, formMetric, h), true);
}

// Finds the control that this one stands before in the container's order. With index 2, and kind
// none at 3, the answer is control 4; from the last control the search wraps to control 0. Without
// a container or an index the answer is null.
CPellanPanelObject* CPellanPanelAg::Before() {
  IControlContainer* container = control_->Container();
  const int32_t index = control_->Index();
  if (!container || index < 0) return nullptr;
  for (int i = index + 1; CPellanPanelObject* next = container->ControlAt(i); ++i)
    if (next->Kind() != kKindNone) return next;
  return container->ControlAt(0);
}

// The listed codes skip the commit; others up to kNoticeEdited first commit the control's value.
// The control hears of the notice in either case, after any commit, and the answer is always true.
bool CPellanPanelAg::Notify(ISupports* rowset, int code) {
  switch (code) {
    case data::kNoticeClosed: case 4: break;
    // The link and linked-value re-reads belong to the data-link code,
    // which registers its own readers with the control base.
    case data::kNoticeOpened: case data::kNoticeDetach: case 14: case data::kNoticeAppended: case data::kNoticeEdited: break;
    default:
      if (code <= data::kNoticeEdited) control_->CommitValue();
      break;
  }
  control_->HearRowsetNotice(rowset, code);
  return true;
}

// Goes from any interface of a control to the control and then to its aggregate; an object that
// doesn't answer as a control gives null.
CPellanPanelAg* AggregateOf(ISupports* props) {
  auto* control = QueryAs<CPellanPanelObject>(props, kIidControl);
  return control ? control->Aggregate() : nullptr;
}

namespace {

CPellanPanelAg* Ag(ISupports* iface) { return AggregateOf(iface); }
bool On(const AccessorValue* v) { return v->integer != 0; }

// Fields the aggregate only stores.
template <bool CPellanPanelAg::*Flag>
intptr_t FlagAccessor(ISupports* i, AccessorValue* v, int set) {
  // The accessors share this shape: store if set is nonzero, then always read back, so v ends up
  // holding what was kept. Here a stored 5 comes back as 1.
  if (set) Ag(i)->*Flag = On(v);
  v->integer = Ag(i)->*Flag ? 1 : 0;
  return 0;
}
template <std::u16string CPellanPanelAg::*Field>
intptr_t TextAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->*Field = v->text;
  v->text = Ag(i)->*Field;
  return 0;
}

intptr_t HwndAccessor(ISupports* i, AccessorValue* v, int) {
  // The set argument is ignored, so hWnd can be read but an assignment changes nothing.
  v->integer = static_cast<int32_t>(reinterpret_cast<intptr_t>(Ag(i)->Control()->WindowHandle()));
  return 0;
}
intptr_t TabStopAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetTabStop(On(v));
  // There is no separate flag: the window style bit is the property.
  v->integer = (Ag(i)->Control()->style & WS_TABSTOP) ? 1 : 0;
  return 0;
}
intptr_t BorderAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetBorder(On(v));
  v->integer = Ag(i)->border ? 1 : 0;
  return 0;
}
intptr_t HelpFileAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetHelpFile(v->text);
  v->text = Ag(i)->helpFile;
  return 0;
}
intptr_t IdAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetId(v->integer);
  v->integer = Ag(i)->Control()->ControlId();
  return 0;
}
intptr_t StatusMessageAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->Control()->statusMessage = v->text;
  v->text = Ag(i)->Control()->statusMessage;
  return 0;
}
intptr_t EnabledAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetEnabled(On(v));
  // Reads the effective state, so a program that sets enabled to true under a disabled parent gets
  // 0 back.
  v->integer = Ag(i)->Control()->IsEnabledBit() ? 1 : 0;
  return 0;
}
intptr_t VisibleAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetVisible(On(v));
  v->integer = Ag(i)->Control()->IsVisibleBit() ? 1 : 0;
  return 0;
}
intptr_t PrintableAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->Control()->SetPrintable(On(v));
  v->integer = Ag(i)->Control()->IsPrintable() ? 1 : 0;
  return 0;
}
intptr_t PageNoAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetPageNo(v->integer);
  v->integer = Ag(i)->Control()->PageNo();
  return 0;
}
intptr_t MousePointerAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetMousePointer(v->integer);
  v->integer = Ag(i)->MousePointerValue();
  return 0;
}
intptr_t BorderStyleAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetBorderStyle(v->integer);
  v->integer = Ag(i)->BorderStyle();
  return 0;
}
intptr_t NameAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetName(v->text);
  v->text = Ag(i)->Name();
  return 0;
}
intptr_t MetricAccessor(ISupports* i, AccessorValue* v, int set) {
  if (set) Ag(i)->SetMetric(v->integer);
  v->integer = Ag(i)->Metric();
  return 0;
}

// clang-format off
enum : uint32_t {
  // The numbers run on from kControlAggregateRecords in this order, so inserting a name shifts the
  // ones after it.
  kHwndRecord = kControlAggregateRecords, kTabStopRecord, kBorderRecord, kHelpIdRecord, kHelpFileRecord, kIdRecord,
  kStatusMessageRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord, kPageNoRecord, kMousePointerRecord,
  kCuaTabRecord, kSpinOnlyRecord, kSpeedTipRecord, kBorderStyleRecord, kNameRecord, kMetricRecord,
  kTransparentRecord,
};
constexpr uint32_t kIid = kIidControlAggregateProps;
// The last column is the operation slot and must equal the slot in kOperations that holds the
// accessor, as tabStop has 4 in both. The slots have gaps and are not row positions. A new member
// needs an enumerator, a row here, an operation and an entry in kAggregateMemberRecords.
const MemberRecord kAggregateRows[] = {
    //       number                name               cat type                flags interface op
    Property(kHwndRecord,          u"hWnd",           0,  kMemberInteger,     0,    kIid,     0),
    Property(kTabStopRecord,       u"tabStop",        0,  kMemberLogical,     0,    kIid,     4),
    Property(kBorderRecord,        u"border",         0,  kMemberLogical,     0,    kIid,     5),
    Property(kHelpIdRecord,        u"helpID",         0,  kMemberString,      0,    kIid,     7),
    Property(kHelpFileRecord,      u"helpFile",       0,  kMemberString,      0,    kIid,     8),
    Property(kIdRecord,            u"id",             0,  kMemberInteger,     0,    kIid,     9),
    Property(kStatusMessageRecord, u"statusMessage",  0,  kMemberString,      0,    kIid,     10),
    Property(kEnabledRecord,       u"enabled",        0,  kMemberLogical,     0,    kIid,     11),
    Property(kVisibleRecord,       u"visible",        0,  kMemberLogical,     0,    kIid,     12),
    Property(kPrintableRecord,     u"printable",      0,  kMemberLogical,     0,    kIid,     14),
    Property(kPageNoRecord,        u"pageno",         0,  kMemberInteger,     0,    kIid,     15),
    Property(kMousePointerRecord,  u"mousePointer",   0,  kMemberInteger,     0,    kIid,     16),
    Property(kCuaTabRecord,        u"cuaTab",         0,  kMemberLogical,     0,    kIid,     18),
    Property(kSpinOnlyRecord,      u"spinOnly",       0,  kMemberLogical,     0,    kIid,     19),
    Property(kSpeedTipRecord,      u"speedTip",       0,  kMemberString,      0,    kIid,     20),
    Property(kBorderStyleRecord,   u"borderStyle",    0,  kMemberInteger,     0,    kIid,     21),
    Property(kNameRecord,          u"name",           0,  kMemberString,      0,    kIid,     23),
    Property(kMetricRecord,        u"metric",         0,  kMemberInteger,     0,    kIid,     28),
    Property(kTransparentRecord,   u"transparent",    0,  kMemberLogical,     0,    kIid,     29),
};
struct Operation {
  unsigned slot;
  InterfaceOperation entry;
};
// The plain stored fields use the two templates; the rest have accessors of their own because a
// setter or the control is involved.
const Operation kOperations[] = {
    {0, HwndAccessor},           {4, TabStopAccessor},   {5, BorderAccessor},        {7, TextAccessor<&CPellanPanelAg::helpID>},
    {8, HelpFileAccessor},       {9, IdAccessor},        {10, StatusMessageAccessor}, {11, EnabledAccessor},
    {12, VisibleAccessor},       {14, PrintableAccessor}, {15, PageNoAccessor},      {16, MousePointerAccessor},
    {18, FlagAccessor<&CPellanPanelAg::cuaTab>},        {19, FlagAccessor<&CPellanPanelAg::spinOnly>}, {20, TextAccessor<&CPellanPanelAg::speedTip>},     {21, BorderStyleAccessor},
    {23, NameAccessor},          {28, MetricAccessor},   {29, FlagAccessor<&CPellanPanelAg::transparent>},
};
// clang-format on

}  // namespace

// The same record numbers as in the rows above, visible outside this unit together with their
// count.
const uint16_t kAggregateMemberRecords[] = {
    kHwndRecord,   kTabStopRecord,  kBorderRecord,   kHelpIdRecord,    kHelpFileRecord,    kIdRecord,
    kStatusMessageRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord, kPageNoRecord, kMousePointerRecord,
    kCuaTabRecord, kSpinOnlyRecord, kSpeedTipRecord, kBorderStyleRecord, kNameRecord, kMetricRecord,
    kTransparentRecord,
};
const size_t kAggregateMemberCount = std::size(kAggregateMemberRecords);

void RegisterAggregateMembers() {
  static bool registered = false;
  // Later calls return here, so the records and operations are not added a second time.
  if (registered) return;
  registered = true;
  AddMemberRecords(kAggregateRows, std::size(kAggregateRows));
  for (const Operation& op : kOperations) RegisterInterfaceOperation(kIidControlAggregateProps, op.slot, op.entry);
}

}  // namespace vorn
