#include "controls/simple/slider.h"

#include <iterator>
#include <vector>

#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/method_args.h"
#include "engine/objects/window_objects.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr DWORD kSliderStyle = 0x44030000;  // child, clip siblings, group, tab stop

}  // namespace

const MessageMapEntry CPellanSliderCtrl::messageEntries[] = {
    VORN_REFLECT(WM_HSCROLL, CPellanSliderCtrl::OnReflectedScroll),
    VORN_REFLECT(WM_VSCROLL, CPellanSliderCtrl::OnReflectedScroll),
};
const MessageMap CPellanSliderCtrl::messageMap{"CPellanSliderCtrl", &CSliderCtrl::messageMap,
                                               CPellanSliderCtrl::messageEntries};

const ControlClassInfo kSliderInfo = {
    u"Slider", nullptr, kKindSlider,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanSliderCtrl(container, nameId);
    },
    TRACKBAR_CLASSW, kSliderStyle, u"BtnFace",
};

CPellanSliderCtrl::CPellanSliderCtrl(IControlContainer* container, int32_t nameId)
    : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kSliderInfo);
  SetText(u"");
  SetDefaultSize();
}

CPellanSliderCtrl::~CPellanSliderCtrl() {
  GuardTeardown();
  if (hwnd) DestroyControlWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanSliderCtrl::QueryInterface(int id) {
  if (id == kIidSliderCtrlProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanSliderCtrl::GetLanguageObject() { return MakeLanguageObject(kClassSlider); }

// The slider never has a border.
uint32_t CPellanSliderCtrl::ApplyBorderStyleBits() {
  style &= ~static_cast<DWORD>(WS_BORDER);
  return style;
}

// Values outside the two enumerations leave their bits as they are.
void CPellanSliderCtrl::ApplyTickStyle() {
  switch (tics_) {
    case 0: style = (style | TBS_AUTOTICKS) & ~TBS_NOTICKS; break;
    case 1: style &= ~(TBS_AUTOTICKS | TBS_NOTICKS); break;
    case 2: style = (style | TBS_NOTICKS) & ~TBS_AUTOTICKS; break;
    default: break;
  }
  switch (ticsPos_) {
    case 0: style = (style | TBS_BOTH) & ~TBS_TOP; break;
    case 1: style &= ~(TBS_BOTH | TBS_TOP); break;
    case 2: style = (style | TBS_TOP) & ~TBS_BOTH; break;
    default: break;
  }
}

void CPellanSliderCtrl::SendSelection() {
  if (!hwnd) return;
  SetSelection(selStart_, selEnd_);
  Invalidate(true);
}

void CPellanSliderCtrl::CreateWindowIfNeeded() {
  ApplyTickStyle();
  if (hwnd) return;
  CPellanPanelObject::CreateWindowIfNeeded();
  if (!hwnd) return;
  SetLineSize(lineSize_);
  SetRangeMin(rangeMin_);
  SetRangeMax(rangeMax_);
  SetPos(value_);
  lastPosition_ = GetPos();
  SendSelection();
}

int32_t CPellanSliderCtrl::Value(int32_t value, bool set) {
  if (set) {
    value_ = value;
    if (hwnd) SetPos(value);
  }
  if (hwnd) value_ = GetPos();
  return value_;
}

int32_t CPellanSliderCtrl::LineSize(int32_t value, bool set) {
  if (set) {
    lineSize_ = value;
    if (hwnd) SetLineSize(value);
  }
  return lineSize_;
}

int32_t CPellanSliderCtrl::RangeMax(int32_t value, bool set) {
  if (set) {
    rangeMax_ = value;
    if (hwnd) {
      SetRangeMax(value, true);
      // Automatic ticks follow the range only in a new window.
      if (style & TBS_AUTOTICKS) RecreateWindow();
    }
  }
  return rangeMax_;
}

int32_t CPellanSliderCtrl::RangeMin(int32_t value, bool set) {
  if (set) {
    rangeMin_ = value;
    if (hwnd) {
      SetRangeMin(value, true);
      if (style & TBS_AUTOTICKS) RecreateWindow();
    }
  }
  return rangeMin_;
}

int32_t CPellanSliderCtrl::Tics(int32_t value, bool set) {
  if (set) {
    tics_ = value;
    if (hwnd) RecreateWindow();
  }
  return tics_;
}

int32_t CPellanSliderCtrl::TicsPos(int32_t value, bool set) {
  if (set) {
    ticsPos_ = value;
    if (hwnd) RecreateWindow();
  }
  return ticsPos_;
}

bool CPellanSliderCtrl::Vertical(bool value, bool set) {
  if (set) {
    style = value ? (style | TBS_VERT) : (style & ~TBS_VERT);
    if (hwnd) RecreateWindow();
  }
  return style & TBS_VERT;
}

bool CPellanSliderCtrl::EnableSelection(bool value, bool set) {
  if (set) {
    style = value ? (style | TBS_ENABLESELRANGE) : (style & ~TBS_ENABLESELRANGE);
    if (hwnd) RecreateWindow();
  }
  return style & TBS_ENABLESELRANGE;
}

int32_t CPellanSliderCtrl::StartSelection(int32_t value, bool set) {
  if (set) {
    selStart_ = value;
    SendSelection();
  }
  return selStart_;
}

int32_t CPellanSliderCtrl::EndSelection(int32_t value, bool set) {
  if (set) {
    selEnd_ = value;
    SendSelection();
  }
  return selEnd_;
}

bool CPellanSliderCtrl::ClearTics(bool redraw) {
  if (!hwnd) return false;
  CSliderCtrl::ClearTics(redraw);
  return true;
}

bool CPellanSliderCtrl::SetTic(int32_t position) {
  if (!hwnd) return false;
  CSliderCtrl::SetTic(static_cast<int16_t>(position & 0xFFFF));
  return true;
}

bool CPellanSliderCtrl::SetTicFrequency(int32_t frequency) {
  if (!hwnd) return false;
  SetTicFreq(static_cast<int16_t>(frequency & 0xFFFF));
  return true;
}

void CPellanSliderCtrl::ScrollNotified() {
  if (!hwnd) return;
  const int32_t position = GetPos();
  if (position == lastPosition_) return;
  lastPosition_ = position;
  value_ = position;
  FireEvent42(LanguageObject());
}

LRESULT CPellanSliderCtrl::OnReflectedScroll(WPARAM, LPARAM) {
  ScrollNotified();
  return 0;
}

// ---- language members ----

namespace {

CPellanSliderCtrl* SliderOf(ISupports* iface) { return ControlOfInterface<CPellanSliderCtrl>(iface); }

void MethodClearTics(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  result.SetLogical(SliderOf(target)->ClearTics(argc >= 1 && args[0]->ToLogical()));
}
void MethodSetTic(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc < 1) ThrowRuntimeError(58, u"1");
  result.SetLogical(SliderOf(target)->SetTic(args[0]->ToLong()));
}
void MethodSetTicFrequency(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc < 1) ThrowRuntimeError(58, u"1");
  result.SetLogical(SliderOf(target)->SetTicFrequency(args[0]->ToLong()));
}

enum : unsigned {
  kSlSlotValue = 0, kSlSlotLineSize, kSlSlotRangeMax, kSlSlotRangeMin, kSlSlotTics, kSlSlotTicsPos, kSlSlotVertical,
  kSlSlotEnableSelection, kSlSlotStartSelection, kSlSlotEndSelection,
};

// clang-format off
enum : uint16_t {
  kSlValueRecord = kSliderRecords, kSlLineSizeRecord, kSlRangeMaxRecord, kSlRangeMinRecord, kSlTicsRecord, kSlTicsPosRecord,
  kSlVerticalRecord, kSlEnableSelectionRecord, kSlStartSelectionRecord, kSlEndSelectionRecord,
};
constexpr uint32_t kTicsTexts = 120, kTicsPosTexts = 121;
const MemberRecord kSliderRows[] = {
    //       number                 name                 cat type                flags interface            op
    Property(kSlValueRecord,          u"value",            0,  kMemberInteger,     0,    kIidSliderCtrlProps, kSlSlotValue),
    Property(kSlLineSizeRecord,       u"lineSize",         0,  kMemberInteger,     0,    kIidSliderCtrlProps, kSlSlotLineSize, {1, 0, nullptr}),
    Property(kSlRangeMaxRecord,       u"rangeMax",         0,  kMemberInteger,     0,    kIidSliderCtrlProps, kSlSlotRangeMax, {10, 0, nullptr}),
    Property(kSlRangeMinRecord,       u"rangeMin",         0,  kMemberInteger,     0,    kIidSliderCtrlProps, kSlSlotRangeMin, {1, 0, nullptr}),
    Property(kSlTicsRecord,           u"tics",             0,  kMemberEnumeration, 0,    kIidSliderCtrlProps, kSlSlotTics, {0, 0, nullptr}, kTicsTexts),
    Property(kSlTicsPosRecord,        u"ticsPos",          0,  kMemberEnumeration, 0,    kIidSliderCtrlProps, kSlSlotTicsPos, {1, 0, nullptr}, kTicsPosTexts),
    Property(kSlVerticalRecord,       u"vertical",         0,  kMemberLogical,     0,    kIidSliderCtrlProps, kSlSlotVertical),
    Property(kSlEnableSelectionRecord, u"enableSelection", 0,  kMemberLogical,     0,    kIidSliderCtrlProps, kSlSlotEnableSelection),
    Property(kSlStartSelectionRecord, u"startSelection",   0,  kMemberInteger,     0,    kIidSliderCtrlProps, kSlSlotStartSelection, {-1, 0, nullptr}),
    Property(kSlEndSelectionRecord,   u"endSelection",     0,  kMemberInteger,     0,    kIidSliderCtrlProps, kSlSlotEndSelection, {-1, 0, nullptr}),
};
const uint16_t kSliderMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kIdRecord,
    kNameRecord, kBeforeRecord, kTabStopRecord, kStatusMessageRecord, kSpeedTipRecord, kHelpFileRecord,
    kHelpIdRecord, kMousePointerRecord, kPageNoRecord, kColorNormalRecord, kDragEffectRecord, kSlValueRecord,
    kSlRangeMaxRecord, kSlRangeMinRecord, kSlTicsRecord, kSlTicsPosRecord, kSlVerticalRecord, kSlEnableSelectionRecord,
    kSlStartSelectionRecord, kSlEndSelectionRecord, kEndOfMembers,
};
const uint32_t kLogicalResult[] = {kTypeLogical, kTypeNumber};
const MethodSignature kOneNumberToLogical = {2, kLogicalResult};
const char16_t* const kSliderAggregateMethods[] = {u"release", u"move", u"setFocus", u"drag"};
// clang-format on

}  // namespace

void SliderModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kSliderRows, std::size(kSliderRows));
  using C = CPellanSliderCtrl;
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotValue, IntegerAccessor<C, &C::Value>);
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotLineSize, IntegerAccessor<C, &C::LineSize>);
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotRangeMax, IntegerAccessor<C, &C::RangeMax>);
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotRangeMin, IntegerAccessor<C, &C::RangeMin>);
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotTics, IntegerAccessor<C, &C::Tics>);
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotTicsPos, IntegerAccessor<C, &C::TicsPos>);
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotVertical, LogicalMemberAccessor<&C::Vertical>);
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotEnableSelection, LogicalMemberAccessor<&C::EnableSelection>);
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotStartSelection, IntegerAccessor<C, &C::StartSelection>);
  RegisterInterfaceOperation(kIidSliderCtrlProps, kSlSlotEndSelection, IntegerAccessor<C, &C::EndSelection>);
  static constexpr char kTics[] = "0 - Auto\0001 - Manual\0002 - None";
  static constexpr char kTicsPos[] = "0 - Both\0001 - Bottom Right\0002 - Top Left";
  RegisterTextResource(kTicsTexts, std::string(kTics, sizeof kTics - 1));
  RegisterTextResource(kTicsPosTexts, std::string(kTicsPos, sizeof kTicsPos - 1));
  static std::vector<MethodRecord> methods;
  methods.push_back({-1, u"setTic", kIidSliderCtrlProps, MethodSetTic, &kOneNumberToLogical, 0, 0});
  methods.push_back({-1, u"clearTics", kIidSliderCtrlProps, MethodClearTics, &kOneNumberToLogical, 0, 0});
  methods.push_back({-1, u"setTicFrequency", kIidSliderCtrlProps, MethodSetTicFrequency, &kOneNumberToLogical, 0, 0});
  for (const char16_t* name : kSliderAggregateMethods) methods.push_back(*FindAggregateMethod(name));
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassSlider, kSliderMembers, methods.data());
  AddKindControl(kSliderInfo);
  ControlModule<kSliderInfo>::Register();
}

}  // namespace vorn
