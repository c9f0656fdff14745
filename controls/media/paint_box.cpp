/*
 * Implements a control whose drawing and key handling are left to event handlers: the message map
 * routes paint and key messages to methods that raise numbered events on the language object. The
 * control itself fills the background when a colour is set and, while the form is not running,
 * adds a dashed outline. Transparency is kept in the extended window style, which the property
 * accessor changes and reads back. A single registration step joins the member table, the accessor
 * and the control kind.
 */
#include "controls/media/paint_box.h"

#include <iterator>

#include "controls/simple/kind_controls.h"
#include "controls/media/media_size.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/event_handlers.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr int32_t kEventOnPaint = 25;
// Child notices of the right and middle buttons (WM_RBUTTONUP to
// WM_MBUTTONDBLCLK) are answered at once.
constexpr UINT kFirstQuietChildNotice = 0x205, kLastQuietChildNotice = 0x209;

// A key message packs two values in lParam: 0x001E0001 gives a repeat count of 1 here and flags of
// 0x1E below.
int32_t RepeatCount(LPARAM lParam) { return static_cast<int32_t>(lParam & 0xFFFF); }
// Masking after the shift drops any sign bits the shift copied in, so 0xC01E0001 gives 0xC01E and
// not a negative number.
int32_t KeyFlags(LPARAM lParam) { return static_cast<int32_t>((lParam >> 16) & 0xFFFF); }

}  // namespace

const MessageMapEntry CPellanPaintBox::messageEntries[] = {
    VORN_MESSAGE(WM_ERASEBKGND, CPellanPaintBox::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_PAINT, CPellanPaintBox::OnPaintMessage),
    VORN_MESSAGE(WM_CHAR, CPellanPaintBox::OnCharMessage),
    VORN_MESSAGE(WM_KEYUP, CPellanPaintBox::OnKeyUpMessage),
    VORN_MESSAGE(WM_KEYDOWN, CPellanPaintBox::OnKeyDownMessage),
    VORN_MESSAGE(WM_PALETTECHANGED, CPellanPaintBox::OnPaletteChangedMessage),
    VORN_MESSAGE(WM_QUERYNEWPALETTE, CPellanPaintBox::OnQueryNewPaletteMessage),
    VORN_MESSAGE(WM_PARENTNOTIFY, CPellanPaintBox::OnParentNotifyMessage),
    // WM_DROPFILES: the control base's handling (onDrop for each file).
};
const MessageMap CPellanPaintBox::messageMap{"CPellanPaintBox", &CWnd::messageMap, CPellanPaintBox::messageEntries};

const ControlClassInfo kPaintBoxInfo = {
    u"PaintBox", u"PAINTBOX::PAINTBOX", kKindPaintBox,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanPaintBox(container, nameId);
    },
    u"BPaintBox", WS_CHILD | WS_CLIPSIBLINGS | WS_GROUP | WS_TABSTOP, u"WindowText/Window",
};

CPellanPaintBox::CPellanPaintBox(IControlContainer* container, int32_t nameId)
    : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kPaintBoxInfo);
  SetText(u"");
  SetDefaultSize();
}

CPellanPaintBox::~CPellanPaintBox() {
  // The window is destroyed while this object is still whole, so messages sent during the
  // destruction still find this class's methods.
  if (hwnd) DestroyWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanPaintBox::QueryInterface(int id) {
  if (id == kIidPaintBoxProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanPaintBox::GetLanguageObject() { return MakeLanguageObject(kClassPaintBox); }

// With character units of 7 by 16 pixels, a rectangle at (10, 20) becomes (10, 20, 94, 84);
// without a container it stays as it was.
void CPellanPaintBox::SetDefaultSize() { pixelRect_ = MediaDefaultRect(pixelRect_, Container()); }

uint32_t CPellanPaintBox::ApplyBorderStyleBits() {
  const uint32_t answer = CPellanPanelObject::ApplyBorderStyleBits();
  // Cleared after the base call, so a client edge chosen there does not survive; the base's answer
  // is passed on unchanged.
  exStyle &= ~WS_EX_CLIENTEDGE;
  return answer;
}

void CPellanPaintBox::CreateWindowIfNeeded() {
  if (hwnd) return;
  CPellanPanelObject::CreateWindowIfNeeded();
  // Tested again because the base call may leave the control without a window.
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

void CPellanPaintBox::TransparentMember(CVar& cell, bool set) {
  if (set) {
    // A logical cell is read directly and other types are converted to a number, so 5 turns
    // transparency on and 0 turns it off.
    const bool on = cell.type == kTypeLogical ? cell.Int() != 0 : cell.ToLong() != 0;
    exStyle = on ? (exStyle | WS_EX_TRANSPARENT) : (exStyle & ~WS_EX_TRANSPARENT);
    // An existing window is made anew to take the changed style; without one, the bit waits in
    // exStyle for the creation.
    if (hwnd) RecreateWindow();
  }
  // Reading and setting both end here: the old contents are released before the cell is reused for
  // the current state.
  cell.Release();
  cell.MakeEmpty();
  cell.SetInt(Transparent());
}

// ---- the window ----

LRESULT CPellanPaintBox::PaintBackground(HDC dc) {
  if (!ShouldShowWindow() || !dc) return 0;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  bool filled = false;
  // White stands in when no colour is set; it then only serves the outline, as nothing is filled.
  COLORREF back = 0xFFFFFF;
  if (!colorNormal.empty()) {
    back = GetBackgroundColor();
    HBRUSH brush = ::vorn::CreateSolidBrush(back);
    ::vorn::FillRect(dc, &client, brush);
    ::vorn::DeleteObject(brush);
    filled = true;
  }
  if (FormIsRunning()) return filled ? 0 : 1;
  ::vorn::SetBkColor(dc, back);
  // The gaps between the dashes take the background colour just set, so the outline blends with
  // the fill.
  HPEN pen = ::vorn::CreatePen(PS_DASH, 1, RGB(0, 0, 0));
  HGDIOBJ oldPen = ::vorn::SelectObject(dc, pen);
  // The null brush keeps Rectangle from covering the background. Both old objects are selected
  // back before the pen is deleted, since a pen still selected in a device context must not be
  // deleted.
  HGDIOBJ oldBrush = ::vorn::SelectObject(dc, ::vorn::GetStockObject(NULL_BRUSH));
  ::vorn::Rectangle(dc, 0, 0, client.right, client.bottom);
  ::vorn::SelectObject(dc, oldBrush);
  ::vorn::SelectObject(dc, oldPen);
  ::vorn::DeleteObject(pen);
  return 0;
}

LRESULT CPellanPaintBox::OnEraseBkgndMessage(WPARAM wParam, LPARAM) {
  return PaintBackground(reinterpret_cast<HDC>(wParam));
}

LRESULT CPellanPaintBox::OnPaintMessage(WPARAM, LPARAM) {
  ISupports* object = LanguageObject();
  const int state = object ? EventHandlerState(object, kEventOnPaint) : 0;
  // State 0, or no language object, leaves painting to the default handling, and so does state 2
  // while the form is not running. On a running form state 2 skips the event but still validates;
  // only state 1 fires it.
  if (state == 0 || (state == 2 && !FormIsRunning())) return Default();
  if (state == 1) FireEvent25(object);
  // The handler drew (or chose not to): what was asked for is done, else
  // the window would be asked to paint again and again.
  ::vorn::ValidateRect(hwnd, nullptr);
  return 0;
}

LRESULT CPellanPaintBox::OnCharMessage(WPARAM wParam, LPARAM lParam) {
  // wParam is a character code here, but a virtual-key code in the two key handlers below.
  FireEvent24(LanguageObject(), static_cast<int32_t>(wParam), RepeatCount(lParam), KeyFlags(lParam));
  return 0;
}

LRESULT CPellanPaintBox::OnKeyUpMessage(WPARAM wParam, LPARAM lParam) {
  FireEvent22(LanguageObject(), static_cast<int32_t>(wParam), RepeatCount(lParam), KeyFlags(lParam));
  return 0;
}

LRESULT CPellanPaintBox::OnKeyDownMessage(WPARAM wParam, LPARAM lParam) {
  FireEvent23(LanguageObject(), static_cast<int32_t>(wParam), RepeatCount(lParam), KeyFlags(lParam));
  return 0;
}

LRESULT CPellanPaintBox::OnPaletteChangedMessage(WPARAM, LPARAM) {
  // This message also reaches the window that changed the palette; skipping the focused window
  // keeps it from repainting in answer to its own change.
  if (::vorn::GetFocus() != hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
  return 0;
}

LRESULT CPellanPaintBox::OnQueryNewPaletteMessage(WPARAM, LPARAM) {
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  return 1;
}

LRESULT CPellanPaintBox::OnParentNotifyMessage(WPARAM wParam, LPARAM) {
  // Only the low word names the event; the high word can carry a child's identifier. Both range
  // ends count, so 0x205 and 0x209 are quiet while 0x204 goes to the default handling.
  const UINT event = LOWORD(wParam);
  if (event >= kFirstQuietChildNotice && event <= kLastQuietChildNotice) return 0;
  return Default();
}

// ---- language members ----

namespace {

// clang-format off
enum : uint16_t { kPaintBoxTransparentRecord = kPaintBoxRecords };
// The last column is the operation slot and must match the slot registered for this interface in
// Register, here 0.
const MemberRecord kPaintBoxRows[] = {
    //       number                      name            cat type          flags interface          op
    Property(kPaintBoxTransparentRecord, u"transparent", 0,  kMemberValue, 0,    kIidPaintBoxProps, 0),
};
// The PaintBox's members in the order of its class descriptor.
const uint16_t kPaintBoxMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kEnabledRecord, kVisibleRecord, kPrintableRecord,
    kParentRecord, kFormRecord, kIdRecord, kBeforeRecord, kTabStopRecord, kPageNoRecord, kMousePointerRecord,
    kStatusMessageRecord, kBorderStyleRecord, kColorNormalRecord, kHeightRecord, kLeftRecord, kTopRecord,
    kWidthRecord, kMetricRecord, kPaintBoxTransparentRecord, kNameRecord, kAnchorRecord, kDragEffectRecord,
    kAllowDropRecord, kSpeedTipRecord, kEndOfMembers,
};
// clang-format on

}  // namespace

void PaintBoxModule::Register() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a repeated or nested call returns at once.
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kPaintBoxRows, std::size(kPaintBoxRows));
  RegisterInterfaceOperation(kIidPaintBoxProps, 0, CellMemberAccessor<&CPellanPaintBox::TransparentMember>);
  // The release record is copied from the aggregate's methods, and the zeroed record closes the
  // list.
  static const MethodRecord methods[] = {*FindAggregateMethod(u"release"), {0, nullptr, 0, nullptr, nullptr, 0, 0}};
  SetClassMembers(kClassPaintBox, kPaintBoxMembers, methods);
  ControlModule<kPaintBoxInfo>::Register();
  AddKindControl(kPaintBoxInfo);
}

}  // namespace vorn
