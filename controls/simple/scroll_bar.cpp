#include "controls/simple/scroll_bar.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "app/message_que.h"
#include "app/the_app.h"
#include "controls/fonts/font_members.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "engine/services/schedule.h"
#include "forms/core/component_names.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_events.h"
#include "forms/core/control_members.h"
#include "forms/core/data_link.h"
#include "forms/core/place_control.h"
#include "forms/core/rowset_editable.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/process.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr DWORD kScrollBarStyle = 0x44030000;  // child, clip siblings, group, tab stop
constexpr int32_t kEventReleased = 10;
constexpr unsigned kErrorNotNumeric = 188;
constexpr uint8_t kReleasePending = 0x01, kChangedByScrolling = 0x02;

CPellanPanelObject* NewScrollBar(IControlContainer* container, int32_t nameId) {
  return new CPellanScrollBar(container, nameId);
}

// The scroll bar windows of the thread and the one mouse hook they share.
struct ScrollBarHooks {
  int count = 0;
  HHOOK hook = nullptr;
  std::unordered_map<HWND, CPellanScrollBar*> windows;
};
ScrollBarHooks& Hooks() {
  static ScrollBarHooks hooks;
  return hooks;
}

// A release of the left button over a scroll bar is posted to it: the
// point in its client coordinates, x in the high word and y in the low
// word. The message goes on as it came.
LRESULT ScrollBarMouseHook(int code, WPARAM wParam, LPARAM lParam) {
  ScrollBarHooks& hooks = Hooks();
  if (code < 0) return CallNextHookEx(hooks.hook, code, wParam, lParam);
  const auto* info = reinterpret_cast<const MOUSEHOOKSTRUCT*>(lParam);
  if (wParam == WM_LBUTTONUP && info && hooks.windows.count(info->hwnd)) {
    POINT at = info->pt;
    ScreenToClient(info->hwnd, &at);
    PostMessageW(info->hwnd, kScrollBarReleased, 0,
                 MAKELPARAM(static_cast<WORD>(at.y), static_cast<WORD>(at.x)));
  }
  return 0;
}

int32_t LimitRange(int32_t value) { return std::min(value, kScrollBarRangeLimit); }

}  // namespace

const MessageMapEntry CPellanScrollBar::messageEntries[] = {
    VORN_REFLECT(WM_HSCROLL, CPellanScrollBar::OnReflectedScroll),
    VORN_REFLECT(WM_VSCROLL, CPellanScrollBar::OnReflectedScroll),
    VORN_MESSAGE(kScrollBarApply, CPellanScrollBar::OnApply),
    VORN_MESSAGE(kScrollBarShowStatus, CPellanScrollBar::OnShowStatus),
    VORN_MESSAGE(WM_SETFOCUS, CPellanScrollBar::OnShowStatus),
    VORN_MESSAGE(kScrollBarReleased, CPellanScrollBar::OnReleased),
};
const MessageMap CPellanScrollBar::messageMap{"CPellanScrollBar", &CScrollBar::messageMap,
                                              CPellanScrollBar::messageEntries};

const ControlClassInfo kVScrollBarInfo = {
    u"VScrollBar", nullptr, kKindScrollBarV,
    NewScrollBar,
    u"ScrollBar", kScrollBarStyle | SBS_VERT, u"ScrollBar",
};
// Both rows make the one class, vertical at first (NEW ScrollBar asks for
// kind 7 and gets a vertical bar, as the designer's HScrollBar does before
// it turns it); `vertical` then takes the kind, register name and style
// bit of the row of its orientation.
const ControlClassInfo kHScrollBarInfo = {
    u"HScrollBar", nullptr, kKindScrollBarH,
    NewScrollBar,
    u"ScrollBar", kScrollBarStyle, u"ScrollBar",
};

CPellanScrollBar::CPellanScrollBar(IControlContainer* container, int32_t nameId)
    : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kVScrollBarInfo);
  defaultName = u"ScrollBar";
  SetText(u"");
  SetDefaultSize();
}

CPellanScrollBar::~CPellanScrollBar() {
  GuardTeardown();
  if (hwnd) DestroyControlWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanScrollBar::QueryInterface(int id) {
  if (id == kIidScrollBarProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanScrollBar::GetLanguageObject() { return MakeLanguageObject(kClassScrollBar); }

bool CPellanScrollBar::IsDataBound() const {
  return const_cast<CPellanScrollBar*>(this)->Link().IsBound();
}

// ---- properties ----

int32_t CPellanScrollBar::RangeMax(int32_t value, bool set) {
  if (set) {
    rangeMax_ = LimitRange(value);
    if (hwnd) RecreateWindow();
  }
  return rangeMax_;
}

int32_t CPellanScrollBar::RangeMin(int32_t value, bool set) {
  if (set) {
    rangeMin_ = LimitRange(value);
    if (hwnd) RecreateWindow();
  }
  return rangeMin_;
}

bool CPellanScrollBar::Vertical(bool value, bool set) {
  if (set && value != IsVertical()) {
    const ControlClassInfo& row = value ? kVScrollBarInfo : kHScrollBarInfo;
    // Only the orientation bit: the others follow enabled, border and the rest.
    style = (style & ~static_cast<DWORD>(SBS_VERT)) | (row.windowStyle & SBS_VERT);
    kind_ = row.kind;
    registerClassName = row.className;
    if (!WidthSetExplicitly()) {
      pixelRect_.right = pixelRect_.left;
      pixelRect_.bottom = pixelRect_.top;
      SetDefaultSize();
      UpdateMetricPosition(pixelRect_);
    }
    if (hwnd) RecreateWindow();
  }
  return IsVertical();
}

void CPellanScrollBar::MoveThumb() {
  if (hwnd) SendMessage(SBM_SETPOS, static_cast<WPARAM>(position_), 1);
}

double CPellanScrollBar::Value(double value, bool set) {
  if (set) {
    position_ = static_cast<int32_t>(value);
    MoveThumb();
    if (Link().IsLinked() && CanEditValue(*this)) {
      SetModified(true);
      CommitValue();
    }
    FireOnChange(this);
  }
  if (hwnd) position_ = static_cast<int32_t>(SendMessage(SBM_GETPOS));
  return position_;
}

void CPellanScrollBar::DataLinkAccessor(CVar& cell, bool set) {
  if (set) {
    Link().Assign(cell);
    const VarType* linked = Link().IsLinked() ? Link().LinkedValue() : nullptr;
    if (linked && !AsCVar(linked)->Is(kFlagNumeric)) {
      // Cleared first, so that no later scroll writes into it.
      const std::u16string letters = TypeLetter(*linked, true);
      CVar empty{};
      empty.SetString(std::u16string_view(u""));
      Link().Assign(empty);
      empty.Release();
      ThrowRuntimeError(kErrorNotNumeric, letters);
    }
    if (linked) {
      position_ = AsCVar(linked)->ToLong();
      MoveThumb();
    }
  }
  Link().Read(cell);
}

void CPellanScrollBar::CommitValue() {
  if (!Link().IsLinked() || !IsModified()) return;
  CVar cell{};
  cell.SetInt(hwnd ? static_cast<int32_t>(SendMessage(SBM_GETPOS)) : 0);
  Link().AssignValue(cell);
  SetModified(false);
}

void CPellanScrollBar::UpdateDisplay() {
  if (!hwnd || !Link().IsLinked()) return;
  const VarType* linked = Link().LinkedValue();
  const CVar* value = linked ? AsCVar(linked) : nullptr;
  const int32_t n = value && value->Is(kFlagNumeric) ? value->ToLong() : 0;
  position_ = std::clamp(n, std::min(rangeMin_, rangeMax_), std::max(rangeMin_, rangeMax_));
  MoveThumb();
}

// ---- window ----

void CPellanScrollBar::SetDefaultSize() {
  IControlContainer* c = Container();
  if (!c) return;
  if (IsVertical()) {
    pixelRect_.right = pixelRect_.left + GetSystemMetrics(SM_CXVSCROLL) + c->CharUnitWidth() / 2;
    pixelRect_.bottom = pixelRect_.top + 4 * c->CharUnitHeight();
    kind_ = kVScrollBarInfo.kind;
  } else {
    pixelRect_.bottom = pixelRect_.top + GetSystemMetrics(SM_CYHSCROLL) + c->CharUnitHeight() / 2;
    pixelRect_.right = pixelRect_.left + 12 * c->CharUnitWidth();
  }
}

void CPellanScrollBar::CreateWindowIfNeeded() {
  if (hwnd) return;
  CPellanPanelObject::CreateWindowIfNeeded();
  if (!hwnd) return;
  SendMessage(SBM_SETRANGEREDRAW, static_cast<WPARAM>(rangeMin_), rangeMax_);
  MoveThumb();
  ScrollBarHooks& hooks = Hooks();
  if (hooks.count++ == 0) hooks.hook = SetWindowsHookExW(WH_MOUSE, ScrollBarMouseHook, nullptr, GetCurrentThreadId());
  hooks.windows[hwnd] = this;
}

int CPellanScrollBar::DestroyControlWindow() {
  if (!hwnd) return 0;
  ScrollBarHooks& hooks = Hooks();
  if (hooks.windows.erase(hwnd) && --hooks.count == 0 && hooks.hook) {
    UnhookWindowsHookEx(hooks.hook);
    hooks.hook = nullptr;
  }
  return CPellanPanelObject::DestroyControlWindow();
}

int CPellanScrollBar::HookedWindowCount() { return Hooks().count; }

// ---- scrolling ----

void CPellanScrollBar::QueueScrollRequest(int code, int thumb) {
  MSG msg{};
  msg.hwnd = hwnd;
  msg.message = kScrollBarApply;
  msg.wParam = static_cast<WPARAM>(code);
  msg.lParam = thumb;
  CTheApp* app = TheApp();
  if (app && app->typeAhead)
    app->typeAhead->Add(msg, kQueOther);
  else
    PostMessageW(hwnd, kScrollBarApply, msg.wParam, msg.lParam);
  if (code != SB_ENDSCROLL) {
    pendingCode_ = code;
    pendingThumb_ = thumb;
  }
}

LRESULT CPellanScrollBar::OnReflectedScroll(WPARAM wParam, LPARAM) {
  QueueScrollRequest(LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
  return 0;
}

void CPellanScrollBar::ApplyCode(int code, int thumb) {
  int low = 0, high = 0;
  SendMessage(SBM_GETRANGE, reinterpret_cast<WPARAM>(&low), reinterpret_cast<LPARAM>(&high));
  const int p = static_cast<int>(SendMessage(SBM_GETPOS));
  int change = 0;
  switch (code) {
    case SB_LINEUP: case SB_PAGEUP: change = -1; break;  // a page moves as far as a line
    case SB_LINEDOWN: case SB_PAGEDOWN: change = 1; break;
    case SB_THUMBPOSITION: case SB_THUMBTRACK: change = thumb - p; break;
    case SB_TOP: change = low - p; break;
    case SB_BOTTOM: change = high - p; break;
    default: break;
  }
  if (p + change < low || p + change > high) change = 0;
  if (change == 0) return;
  SendMessage(SBM_SETPOS, static_cast<WPARAM>(p + change), 1);
  position_ = static_cast<int32_t>(SendMessage(SBM_GETPOS));
  if (Link().IsLinked() && CanEditValue(*this)) {
    SetModified(true);
    MoveThumb();
    CommitValue();
  }
  flags_ |= kChangedByScrolling;
  FireOnChange(this);
  // What the handler queued runs now, before the next scroll request.
  GetNotifier().RunAll();
}

void CPellanScrollBar::ApplyPendingRequest() {
  if (pendingCode_ != kNoRequest) {
    const int code = pendingCode_, thumb = pendingThumb_;
    pendingCode_ = kNoRequest;
    if (hwnd) ApplyCode(code, thumb);
  }
  if (flags_ & kReleasePending) {
    flags_ &= static_cast<uint8_t>(~kReleasePending);
    FireMouseEvent(this, kEventReleased, 0, 0, 0);
  }
}

LRESULT CPellanScrollBar::OnApply(WPARAM, LPARAM) {
  ApplyPendingRequest();
  return 0;
}

LRESULT CPellanScrollBar::OnShowStatus(WPARAM, LPARAM) {
  ShowStatusMessage();
  if (IControlContainer* c = Container()) c->ScrollControlIntoView(this);
  return Default();
}

LRESULT CPellanScrollBar::OnReleased(WPARAM, LPARAM lParam) {
  const int x = static_cast<int16_t>(HIWORD(lParam)), y = static_cast<int16_t>(LOWORD(lParam));
  FireMouseEvent(this, kEventReleased, MK_LBUTTON, x, y);
  return 0;
}

// ---- language members ----

namespace {

enum : unsigned { kSbSlotRangeMax = 1, kSbSlotRangeMin = 2, kSbSlotVertical = 3, kSbSlotValue = 16, kSbSlotDataLink = 17 };

intptr_t ValueOperation(ISupports* iface, AccessorValue* value, int set) {
  value->number = ControlOfInterface<CPellanScrollBar>(iface)->Value(value->number, set != 0);
  return 0;
}

// clang-format off
enum : uint16_t {
  kSbRangeMaxRecord = kScrollBarRecords, kSbRangeMinRecord, kSbVerticalRecord, kSbValueRecord, kSbDataLinkRecord,
};
const MemberRecord kScrollBarRows[] = {
    //       number            name          cat type               flags interface           op
    Property(kSbRangeMaxRecord,  u"rangeMax",  0,  kMemberInteger,    0,    kIidScrollBarProps, kSbSlotRangeMax, {100, 0, nullptr}),
    Property(kSbRangeMinRecord,  u"rangeMin",  0,  kMemberInteger,    0,    kIidScrollBarProps, kSbSlotRangeMin, {1, 0, nullptr}),
    Property(kSbVerticalRecord,  u"vertical",  0,  kMemberLogical,    0,    kIidScrollBarProps, kSbSlotVertical, {1, 0, nullptr}),
    Property(kSbValueRecord,     u"value",     0,  kMemberNumber,     0,    kIidScrollBarProps, kSbSlotValue, {0, 1, nullptr}),
    Property(kSbDataLinkRecord,  u"dataLink",  0,  kMemberDataSource, kRecordHasBuilder, kIidScrollBarProps, kSbSlotDataLink, {0, 0, nullptr}, 0, kDataLinkBuilder),
};
const uint16_t kScrollBarMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kIdRecord,
    kNameRecord, kBeforeRecord, kTabStopRecord, kStatusMessageRecord, kSpeedTipRecord, kHelpFileRecord,
    kHelpIdRecord, kMousePointerRecord, kPageNoRecord, kColorNormalRecord, kDragEffectRecord, kSbValueRecord,
    kSbDataLinkRecord, kSbRangeMinRecord, kSbRangeMaxRecord, kSbVerticalRecord, kEndOfMembers,
};
const char16_t* const kScrollBarMethods[] = {u"release", u"move", u"setFocus", u"drag"};
// clang-format on

template <const ControlClassInfo& Info, bool VerticalBar>
ISupports* CreateScrollBarForDesigner(IControlContainer* container, const RECT& bounds, const char16_t*) {
  std::u16string name;
  const uint16_t nameId =
      GenerateComponentName(UpperText(VerticalBar ? u"ScrollBar" : u"HScrollBar"), container, &name);
  auto* control = static_cast<CPellanScrollBar*>(Info.construct(container, nameId));
  if (!VerticalBar) control->Vertical(false, true);
  ISupports* object = control->GetLanguageObject();
  container->TakeNewControlObject(object);
  if (CDefWind* form = container->FormWindow()) PlaceNewControl(form, bounds, control);
  object->AddRef();
  return object;
}

}  // namespace

void ScrollBarModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kScrollBarRows, std::size(kScrollBarRows));
  RegisterInterfaceOperation(kIidScrollBarProps, kSbSlotRangeMax, IntegerAccessor<CPellanScrollBar, &CPellanScrollBar::RangeMax>);
  RegisterInterfaceOperation(kIidScrollBarProps, kSbSlotRangeMin, IntegerAccessor<CPellanScrollBar, &CPellanScrollBar::RangeMin>);
  RegisterInterfaceOperation(kIidScrollBarProps, kSbSlotVertical, LogicalMemberAccessor<&CPellanScrollBar::Vertical>);
  RegisterInterfaceOperation(kIidScrollBarProps, kSbSlotValue, ValueOperation);
  RegisterInterfaceOperation(kIidScrollBarProps, kSbSlotDataLink, CellMemberAccessor<&CPellanScrollBar::DataLinkAccessor>);
  RegisterInterfaceOperation(kIidScrollBarProps, kDataLinkBuilder, DataLinkBuilderOperation);
  static std::vector<MethodRecord> methods;
  for (const char16_t* name : kScrollBarMethods) methods.push_back(*FindAggregateMethod(name));
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassScrollBar, kScrollBarMembers, methods.data());
  AddKindControl(kHScrollBarInfo);  // NEW ScrollBar (kind 7) makes a vertical one
  RegisterControlModule(kVScrollBarInfo, nullptr, CreateScrollBarForDesigner<kVScrollBarInfo, true>);
  RegisterControlModule(kHScrollBarInfo, nullptr, CreateScrollBarForDesigner<kHScrollBarInfo, false>);
}

}  // namespace vorn
