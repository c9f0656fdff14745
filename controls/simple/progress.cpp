#include "controls/simple/progress.h"

#include <iterator>
#include <vector>

#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"

namespace vorn {

namespace {

constexpr DWORD kProgressStyle = 0x44020000;  // child, clip siblings, group
constexpr int32_t kBarSpan = 65535;

}  // namespace

const MessageMapEntry CPellanProgressCtrl::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, CPellanProgressCtrl::OnCreateMessage),
};
const MessageMap CPellanProgressCtrl::messageMap{"CPellanProgressCtrl", &CProgressCtrl::messageMap,
                                                 CPellanProgressCtrl::messageEntries};

const ControlClassInfo kProgressInfo = {
    u"Progress", nullptr, kKindProgress,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanProgressCtrl(container, nameId);
    },
    PROGRESS_CLASSW, kProgressStyle, nullptr,
};

CPellanProgressCtrl::CPellanProgressCtrl(IControlContainer* container, int32_t nameId)
    : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kProgressInfo);
  SetText(u"");
  SetDefaultSize();
}

CPellanProgressCtrl::~CPellanProgressCtrl() {
  GuardTeardown();
  if (hwnd) DestroyControlWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanProgressCtrl::QueryInterface(int id) {
  if (id == kIidProgressCtrlProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanProgressCtrl::GetLanguageObject() { return MakeLanguageObject(kClassProgress); }

// The span fits the bar as it is, or is scaled onto 0..65535.
void CPellanProgressCtrl::ComputeScale() {
  const double span = static_cast<double>(rangeMax_) - rangeMin_;
  scale_ = span <= kBarSpan ? 1.0f : static_cast<float>(span / kBarSpan);
}

void CPellanProgressCtrl::SendRange() {
  if (!hwnd) return;
  const int32_t high = scale_ == 1.0f ? rangeMax_ - rangeMin_ : kBarSpan;
  SendMessage(PBM_SETRANGE, 0, MAKELPARAM(0, static_cast<WORD>(high)));
}

void CPellanProgressCtrl::SendPosition() {
  if (!hwnd) return;
  const auto pos = static_cast<int32_t>((static_cast<double>(value_) - rangeMin_) / scale_);
  SendMessage(PBM_SETPOS, static_cast<WPARAM>(pos));
}

int32_t CPellanProgressCtrl::Value(int32_t value, bool set) {
  if (set) {
    value_ = value;
    SendPosition();
  }
  return value_;
}

int32_t CPellanProgressCtrl::RangeMax(int32_t value, bool set) {
  if (set) {
    rangeMax_ = value;
    ComputeScale();
    SendRange();
  }
  return rangeMax_;
}

int32_t CPellanProgressCtrl::RangeMin(int32_t value, bool set) {
  if (set) {
    rangeMin_ = value;
    ComputeScale();
    SendRange();
  }
  return rangeMin_;
}

// A new window shows the stored value.
LRESULT CPellanProgressCtrl::OnCreateMessage(WPARAM, LPARAM) {
  const LRESULT result = Default();
  SendRange();
  SendPosition();
  return result;
}

// ---- language members ----

namespace {

enum : unsigned { kPgSlotValue = 0, kPgSlotRangeMax = 1, kPgSlotRangeMin = 2 };

// clang-format off
enum : uint16_t { kPgValueRecord = kProgressRecords, kPgRangeMaxRecord, kPgRangeMinRecord };
const MemberRecord kProgressRows[] = {
    //       number           name          cat type            flags interface              op
    Property(kPgValueRecord,    u"value",     0,  kMemberInteger, 0,    kIidProgressCtrlProps, kPgSlotValue,    {25, 0, nullptr}),
    Property(kPgRangeMaxRecord, u"rangeMax",  0,  kMemberInteger, 0,    kIidProgressCtrlProps, kPgSlotRangeMax, {100, 0, nullptr}),
    Property(kPgRangeMinRecord, u"rangeMin",  0,  kMemberInteger, 0,    kIidProgressCtrlProps, kPgSlotRangeMin, {0, 0, nullptr}),
};
const uint16_t kProgressMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kIdRecord,
    kNameRecord, kBeforeRecord, kMousePointerRecord, kPageNoRecord, kDragEffectRecord, kSpeedTipRecord,
    kPgValueRecord, kPgRangeMinRecord, kPgRangeMaxRecord, kEndOfMembers,
};
const char16_t* const kProgressMethods[] = {u"release", u"move", u"drag"};
// clang-format on

}  // namespace

void ProgressModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kProgressRows, std::size(kProgressRows));
  RegisterInterfaceOperation(kIidProgressCtrlProps, kPgSlotValue, IntegerAccessor<CPellanProgressCtrl, &CPellanProgressCtrl::Value>);
  RegisterInterfaceOperation(kIidProgressCtrlProps, kPgSlotRangeMax, IntegerAccessor<CPellanProgressCtrl, &CPellanProgressCtrl::RangeMax>);
  RegisterInterfaceOperation(kIidProgressCtrlProps, kPgSlotRangeMin, IntegerAccessor<CPellanProgressCtrl, &CPellanProgressCtrl::RangeMin>);
  static std::vector<MethodRecord> methods;
  for (const char16_t* name : kProgressMethods) methods.push_back(*FindAggregateMethod(name));
  methods.push_back({0, nullptr, 0, nullptr, nullptr, 0, 0});
  SetClassMembers(kClassProgress, kProgressMembers, methods.data());
  AddKindControl(kProgressInfo);
  ControlModule<kProgressInfo>::Register();
}

}  // namespace vorn
