#include "controls/edit/spin_box_control.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "controls/edit/line_edit.h"
#include "controls/edit/spin_values.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/conversions.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_text.h"
#include "engine/objects/calendar.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/metrics.h"
#include "forms/core/control_input.h"
#include "forms/core/data_link.h"
#include "host/framework/gdi_object.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/nonclient.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr DWORD kSpinBoxStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_GROUP | WS_TABSTOP;
constexpr unsigned kTextNumericKind = 20130;  // argument of error 163 for a value that is no number or date
constexpr int32_t kLinkedDateSpan = 100, kBlankDateSpan = 50, kLinkedNumberSpan = 100;

// A value cell released on every way out (a step of a value of no
// steppable kind raises 188).
struct SpinCell {
  CVar v{};
  SpinCell() { v.Init(); }
  ~SpinCell() { v.Release(); }
  SpinCell(const SpinCell&) = delete;
  SpinCell& operator=(const SpinCell&) = delete;
};

bool IsDateKind(const VarType& v) { return v.type == kTypeDate || v.type == kTypeDateTime; }

int32_t DayOf(const VarType& v) {
  if (v.type == kTypeDateTime) {
    int32_t parts[2] = {0, 0};
    ValueToDateTime(v, parts);
    return parts[0];
  }
  return ValueToDayNumber(v);
}

}  // namespace

const MessageMapEntry CPellanSpinBox::messageEntries[] = {
    VORN_MESSAGE(WM_KEYDOWN, CPellanSpinBox::OnSpinKeyDown),
    VORN_MESSAGE(WM_CHAR, CPellanSpinBox::OnSpinChar),
    VORN_MESSAGE(WM_VSCROLL, CPellanSpinBox::OnSpinScroll),
    VORN_MESSAGE(WM_SIZE, CPellanSpinBox::OnSpinSize),
};
const MessageMap CPellanSpinBox::messageMap{"CPellanSpinBox", &CPellanEntry::messageMap,
                                            CPellanSpinBox::messageEntries};

const ControlClassInfo kSpinBoxInfo = {
    u"SpinBox", /*constructor: the interpreter's*/ nullptr, kKindSpinBox,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanSpinBox(container, nameId);
    },
    u"BSpinBox", kSpinBoxStyle, u"WindowText/Window", CS_DBLCLKS, IDC_IBEAM,
};

CPellanSpinBox::CPellanSpinBox(IControlContainer* container, int32_t nameId)
    : CPellanEntry(container, nameId, kSpinBoxInfo) {
  languageClass = kClassSpinBox;
  // SetInt lets go of the entry field's text itself (releasing it first
  // as well freed it twice).
  ValueCell().SetInt(1);
  UpdateDisplay();
}

void CPellanSpinBox::AfterWindowCreated() {
  CPellanEntry::AfterWindowCreated();
  if (!hwnd || button_.hwnd) return;
  constexpr DWORD kButtonStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | UDS_ARROWKEYS;
  if (!button_.Create(kButtonStyle, RECT{0, 0, 20, 20}, this, static_cast<UINT>(-1))) return;
  button_.SendMessage(UDM_SETRANGE, 0, MAKELPARAM(kButtonHigh, kButtonLow));
  button_.SendMessage(UDM_SETPOS, 0, MAKELPARAM(kButtonMiddle, 0));
  RECT client{};
  GetClientRect(&client);
  PlaceButton(client.right, client.bottom);
  if (!WidthSetExplicitly()) FitWidthToValue();
}

// As wide as its value's characters shown as nines, in its font, and the
// button (as wide as the box is high), plus one character.
void CPellanSpinBox::FitWidthToValue() {
  IControlContainer* container = Container();
  const int characters = TextLength();
  if (!container || container->CharUnitWidth() <= 0 || characters <= 0) return;
  HDC dc = ::vorn::GetDC(nullptr);
  if (!dc) return;
  CFont* font = GetFont();
  HGDIOBJ old = font && font->GetSafeHandle() ? ::vorn::SelectObject(dc, font->GetSafeHandle()) : nullptr;
  const std::u16string nines(static_cast<size_t>(characters), u'9');
  SIZE size{0, 0};
  ::vorn::GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(nines.c_str()), static_cast<int>(nines.size()), &size);
  if (old) ::vorn::SelectObject(dc, old);
  ::vorn::ReleaseDC(nullptr, dc);
  const int pixels = size.cx + (pixelRect_.bottom - pixelRect_.top);
  const double chars = static_cast<double>(pixels) / container->CharUnitWidth() + 1;
  Width(container->ConvertX(kMetricChars, container->Metric(), chars), true);
  SetWidthSetExplicitly(false);
}

// The button is as wide as the box is high, at most half the box's width,
// and covers the right edge from just above to just below the client area.
void CPellanSpinBox::PlaceButton(int clientWidth, int clientHeight) {
  if (!button_.hwnd) return;
  const int width = std::min(clientHeight, clientWidth / 2);
  ::vorn::SetWindowPos(button_.hwnd, nullptr, clientWidth - width, -1, width + 1, clientHeight + 2,
                       SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CPellanSpinBox::OnSpinSize(WPARAM wParam, LPARAM lParam) {
  const LRESULT result = Default();
  PlaceButton(LOWORD(lParam), HIWORD(lParam));
  (void)wParam;
  return result;
}

// The button's position says which arrow was used: below the middle the
// lower one, above it the upper one; it goes back to the middle each time.
LRESULT CPellanSpinBox::OnSpinScroll(WPARAM wParam, LPARAM lParam) {
  if (!button_.hwnd || reinterpret_cast<HWND>(lParam) != button_.hwnd) return Default();
  if (LOWORD(wParam) != SB_THUMBPOSITION) return 0;
  const int position = static_cast<short>(HIWORD(wParam));
  if (position != kButtonMiddle && CanLeaveForControl(this)) {
    if (::vorn::GetFocus() != hwnd) ::vorn::SetFocus(hwnd);
    Spin(position < kButtonMiddle ? -step : step);
  }
  if (button_.hwnd) button_.SendMessage(UDM_SETPOS, 0, MAKELPARAM(kButtonMiddle, 0));
  return 0;
}

bool CPellanSpinBox::SpinOnly() const { return Aggregate() && Aggregate()->spinOnly; }

bool CPellanSpinBox::Spin(double delta) {
  if (stepping_) return false;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{stepping_};
  stepping_ = true;
  bool stored = false, inRange = false;
  if (!(CEntryContext::flags & kEntryReadOnly) && MayEdit()) {
    SpinCell current, stepped;
    ValueMember(current.v, false);
    const SpinRange range{&rangeMin, &rangeMax, rangeRequired};
    inRange = StepSpinValue(current.v, delta, range, stepped.v);
    StoreKeepingWidth(stepped.v);
    stored = true;
    if (ISupports* object = LanguageObject()) FireEvent42(object);
  }
  if ((!stored || !inRange) && delta != 0) BeepIfBellOn();
  return stored && inRange;
}

// A typed value outside a required range is replaced by the nearer bound
// and the field is not left; otherwise the field's own valid decides.
bool CPellanSpinBox::PassesValid() {
  if (rangeRequired && modified && !memo && MayEdit()) {
    SpinCell current, held;
    ValueMember(current.v, false);
    const SpinRange range{&rangeMin, &rangeMax, true};
    if (!StepSpinValue(current.v, 0, range, held.v)) {
      StoreKeepingWidth(held.v);
      if (ISupports* object = LanguageObject()) FireEvent42(object);
      BeepIfBellOn();
      return false;
    }
  }
  return CPellanEntry::PassesValid();
}

void CPellanSpinBox::SpinValueMember(CVar& cell, bool set) {
  if (set && !cell.Is(kFlagNumeric) && !IsDateKind(cell))
    ThrowRuntimeError(kErrorTypeMismatch, ResourceString(kTextNumericKind));
  if (set) StoreKeepingWidth(cell);
  else ValueMember(cell, false);
}

// A stored value keeps the box's width: a shorter value must not narrow
// what can be typed next.
void CPellanSpinBox::StoreKeepingWidth(CVar& value) {
  const int kept = width;
  ValueMember(value, true);
  if (width < kept) {
    width = kept;
    UpdateDisplay();
  }
}

// The range follows the kind of the newly linked value: a number (after a
// link that was none) from it to it + 100, a date (after none or a number)
// from it to 100 days on, a blank date from today to 50 days on. A link to
// any other kind is cleared before its error.
void CPellanSpinBox::SpinDataLinkMember(CVar& cell, bool set) {
  if (!set) {
    DataLinkMember(cell, false);
    return;
  }
  const VarType* before = Link().LinkedValue();
  const bool hadLink = Link().IsLinked();
  const bool wasNumeric = hadLink && before && before->Is(kFlagNumeric);
  DataLinkMember(cell, true);
  const VarType* linked = Link().IsLinked() ? Link().LinkedValue() : nullptr;
  if (!linked) return;
  if (linked->Is(kFlagNumeric)) {
    if (!wasNumeric) {
      const int32_t low = static_cast<int32_t>(ValueToDouble(*linked));
      rangeMin.Release();
      rangeMin.SetInt(low);
      rangeMax.Release();
      rangeMax.SetInt(low + kLinkedNumberSpan);
    }
    return;
  }
  if (IsDateKind(*linked)) {
    if (!hadLink || wasNumeric) {
      const int32_t day = DayOf(*linked);
      const bool blank = day == kBlankDate;
      const int32_t low = blank ? TodayDayNumber() : day;
      rangeMin.Release();
      rangeMin.SetDate(low);
      rangeMax.Release();
      rangeMax.SetDate(low + (blank ? kBlankDateSpan : kLinkedDateSpan));
    }
    return;
  }
  const std::u16string letters = TypeLetter(*linked, true);
  CVar none{};
  none.Init();
  none.SetString(u"");
  DataLinkMember(none, true);
  none.Release();
  ThrowRuntimeError(kErrorTypeNotSupported, letters);
}

// Up and Down step; with spinOnly only the keys that leave or close reach
// the field, the editing keys beep.
LRESULT CPellanSpinBox::OnSpinKeyDown(WPARAM wParam, LPARAM lParam) {
  if (wParam == VK_UP || wParam == VK_DOWN) {
    RecordLastKey(wParam);
    Spin(wParam == VK_UP ? step : -step);
    return 0;
  }
  if (SpinOnly()) {
    switch (wParam) {
      case VK_TAB: case VK_RETURN: case VK_ESCAPE: case VK_SHIFT: case VK_CONTROL: case VK_MENU: break;
      case VK_DELETE: case VK_INSERT: case VK_LEFT: case VK_RIGHT: case VK_HOME: case VK_END:
        BeepIfBellOn();
        return 0;
      default:
        if (wParam >= VK_F1 && wParam <= VK_F1 + 23) break;
        return 0;  // its character, if any, beeps
    }
  }
  return OnKeyDownMessage(wParam, lParam);
}

LRESULT CPellanSpinBox::OnSpinChar(WPARAM wParam, LPARAM lParam) {
  if (SpinOnly() && wParam != u'\t' && wParam != u'\r' && wParam != 27) {
    BeepIfBellOn();
    return 0;
  }
  return OnCharMessage(wParam, lParam);
}

namespace {

CPellanSpinBox* SpinBoxOf(ISupports* iface) {
  return static_cast<CPellanSpinBox*>(static_cast<CPellanPanelObject*>(iface));
}

intptr_t StepAccessor(ISupports* iface, AccessorValue* value, int set) {
  CPellanSpinBox* box = SpinBoxOf(iface);
  if (set) box->step = value->number;
  value->number = box->step;
  return 0;
}

template <CVar CPellanEntry::*Bound>
intptr_t BoundAccessor(ISupports* iface, AccessorValue* value, int set) {
  if (!value->cell) return 0;
  CPellanSpinBox* box = SpinBoxOf(iface);
  CVar& cell = *AsCVar(value->cell);
  if (set) (box->*Bound).Assign(cell);
  else cell.Assign(box->*Bound);
  return 0;
}

enum : int16_t {
  kSlotSpinStep = 30, kSlotSpinRangeMax, kSlotSpinRangeMin, kSlotSpinRangeRequired, kSlotSpinValue, kSlotSpinDataLink,
};
enum : uint32_t {
  kSpinStepRecord = kSpinBoxRecords, kSpinRangeMaxRecord, kSpinRangeMinRecord, kSpinRangeRequiredRecord,
  kSpinValueRecord, kSpinDataLinkRecord,
};
// clang-format off
const MemberRecord kSpinBoxRows[] = {
    //       number                   name              cat type               flags interface            op
    Property(kSpinStepRecord,          u"step",          0,  kMemberNumber,     0,    kIidEntryFieldProps, kSlotSpinStep, {0, 1, nullptr}),
    Property(kSpinRangeMaxRecord,      u"rangeMax",      0,  kMemberValue,      0,    kIidEntryFieldProps, kSlotSpinRangeMax),
    Property(kSpinRangeMinRecord,      u"rangeMin",      0,  kMemberValue,      0,    kIidEntryFieldProps, kSlotSpinRangeMin),
    Property(kSpinRangeRequiredRecord, u"rangeRequired", 0,  kMemberLogical,    0,    kIidEntryFieldProps, kSlotSpinRangeRequired),
    Property(kSpinValueRecord,         u"value",         0,  kMemberValue,      0,    kIidEntryFieldProps, kSlotSpinValue),
    Property(kSpinDataLinkRecord,      u"dataLink",      0,  kMemberDataSource, 0,    kIidEntryFieldProps, kSlotSpinDataLink),
};
// clang-format on

}  // namespace

void SpinBoxModule::Register() {
  static bool registered = false;
  if (!registered) {
    registered = true;
    AddMemberRecords(kSpinBoxRows, std::size(kSpinBoxRows));
    RegisterInterfaceOperation(kIidEntryFieldProps, kSlotSpinStep, StepAccessor);
    RegisterInterfaceOperation(kIidEntryFieldProps, kSlotSpinRangeMax, BoundAccessor<&CPellanEntry::rangeMax>);
    RegisterInterfaceOperation(kIidEntryFieldProps, kSlotSpinRangeMin, BoundAccessor<&CPellanEntry::rangeMin>);
    RegisterInterfaceOperation(kIidEntryFieldProps, kSlotSpinRangeRequired, StoredFlagAccessor<&CPellanEntry::rangeRequired>);
    RegisterInterfaceOperation(kIidEntryFieldProps, kSlotSpinValue, CellMemberAccessor<&CPellanSpinBox::SpinValueMember>);
    RegisterInterfaceOperation(kIidEntryFieldProps, kSlotSpinDataLink,
                               CellMemberAccessor<&CPellanSpinBox::SpinDataLinkMember>);
    static std::vector<uint16_t> members = EntryFieldMembersWith(kSpinValueRecord, kSpinDataLinkRecord);
    members.insert(members.end(), {kSpinStepRecord, kSpinRangeMaxRecord, kSpinRangeMinRecord,
                                   kSpinRangeRequiredRecord, kSpinOnlyRecord, kEndOfMembers});
    SetClassMembers(kClassSpinBox, members.data(), EntryFieldMethods());
    // A grid's spin-box column edits in a SpinBox of its own class.
    SetClassMembers(kClassColumnSpinBox, members.data(), EntryFieldMethods());
  }
  AddKindControl(kSpinBoxInfo);
  ControlModule<kSpinBoxInfo>::Register();
}

}  // namespace vorn
