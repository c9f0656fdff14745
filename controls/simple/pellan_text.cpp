/*
 * Implements a text control whose text is either a stored string or code that is run to get one.
 * The language reaches it through accessors that pass a value on to a property method; a changed
 * property is kept as state and invalidates the window. OnPaintMessage does the real work: it
 * takes the string from ShownText and the flags from DrawFlags and places the text anew at each
 * paint, so no layout is kept between paints. TextModule::Register ties accessors, member records
 * and class together and has to run before the language can use them.
 */
#include "controls/simple/pellan_text.h"

#include <iterator>

#include "controls/base/control_members.h"
#include "controls/base/pellan_panel_ag.h"
#include "controls/simple/member_accessors.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/method_args.h"
#include "engine/objects/window_objects.h"
#include "engine/services/schedule.h"
#include "forms/services/designer.h"
#include "forms/window/control_container.h"
#include "host/framework/gdi_object.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "report/output/colors.h"
#include "resources/strings.h"
#include "forms/layout/metrics.h"

namespace vorn {

namespace {

constexpr DWORD kTextStyle = 0x4C020000;  // child, disabled, clip siblings, group
constexpr int kDefaultWidthInChars = 12;
constexpr unsigned kErrorBadValue = 192;
constexpr int32_t kLastAlignment = 11;
constexpr unsigned kTextNotNegative = 30059;  // argument of error 192 for a negative spacing
constexpr uint32_t kAlignmentTexts = 102, kAlignVerticalTexts = 111, kAlignHorizontalTexts = 112;

// The first text: the name with only its first letter upper-cased.
std::u16string DisplayName(int32_t nameId) {
  // The sign is tested before the cast, which would turn -1 into the name number 65535. A negative
  // id and an empty name both end in the text "Text".
  const char16_t* name = nameId >= 0 ? NameTableText(static_cast<uint16_t>(nameId)) : nullptr;
  if (!name || !*name) return u"Text";
  std::u16string text = LowerText(name);
  text.replace(0, 1, UpperText(text.substr(0, 1)));
  return text;
}

// Such a value is kept in textCell_ and run by ShownText; any other goes through TextProperty as
// plain text.
bool IsCodeCell(const CVar& cell) { return cell.type == kTypeCodeblock || cell.type == kTypeFunctionPointer; }

}  // namespace

// Makes a text of nothing but blanks and tags visible in the designer: "<b>  </b>" becomes
// "<b>**</b>", while "<b> x</b>" comes back unchanged because of the x. An empty text has no blank
// to replace and stays empty.
std::u16string VisibleDesignText(std::u16string text) {
  bool inTag = false, onlyBlanksAndTags = true;
  for (char16_t c : text) {
    if (inTag) inTag = c != u'>';
    else if (c == u'<') inTag = true;
    else if (c != u' ') onlyBlanksAndTags = false;
  }
  if (!onlyBlanksAndTags) return text;
  // Blanks inside a tag separate its words: only those between tags change.
  inTag = false;
  // The reference lets the loop overwrite characters in place; the length and the tags stay as
  // they were.
  for (char16_t& c : text) {
    if (inTag) inTag = c != u'>';
    else if (c == u'<') inTag = true;
    else if (c == u' ') c = u'*';
  }
  return text;
}

const MessageMapEntry CPellanText::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CPellanText::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanText::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_GETDLGCODE, CPellanText::OnGetDlgCodeMessage),
};
const MessageMap CPellanText::messageMap{"CPellanText", &CWnd::messageMap, CPellanText::messageEntries};

const ControlClassInfo kTextInfo = {
    u"Text", u"TEXT::TEXT", kKindText,
    /*category*/ 3, /*string*/ 31836, /*help*/ 804,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanText(container, nameId);
    },
};

// ConstructControl comes first because the form window, the text and the default size are all
// asked of or given to a control that already has its container and name.
CPellanText::CPellanText(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  kind_ = kKindText;
  className = u"BText";
  style = kTextStyle;
  registerClassName = u"Text";
  colorNormal = u"BtnText/BtnFace";
  ConstructControl(this, container, nameId, kTextInfo);
  // A report element has no mnemonics.
  prefixEnable_ = FormWindow() != nullptr;
  SetText(DisplayName(nameId));
  SetDefaultSize();
}

// The code value is released and the window destroyed while the members are still alive; the
// language object is then detached so that it no longer leads to this control.
CPellanText::~CPellanText() {
  textCell_.Release();
  if (hwnd) DestroyWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

// The cast picks the CPellanPanelObject base as the interface pointer; TextOf is the way back from
// an interface to the control. No reference is added here.
ISupports* CPellanText::QueryInterface(int id) {
  if (id == kIidTextProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanText::GetLanguageObject() { return MakeLanguageObject(kClassText); }

// ---- properties ----

void CPellanText::Relayout() {
  // Nothing is measured here: the next paint does that. Without a window there is nothing to
  // invalidate, and the stored state is picked up once one paints.
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

// Splits one number into a row and a column and puts it together again on reading. 7 gives
// vertical 7 / 3 = 2 and horizontal 7 % 3 = 1, read back as 6 + 1. 10 gives vertical 0 and
// horizontal 1, read back as 9 + 1.
int32_t CPellanText::Alignment(int32_t value, bool set) {
  if (set) {
    // The range is tested before anything is stored, so a refused value leaves the old alignment
    // in place.
    if (value < 0 || value > kLastAlignment) ThrowRuntimeError(kErrorBadValue);
    alignment_ = value;
    alignVertical_ = value >= 9 ? 0 : value / 3;
    alignHorizontal_ = value % 3;
    Relayout();
    Designer().ControlChanged(this);
  }
  // Horizontal 3 counts as column 0. A value outside 0 to 3, which AlignHorizontal can store, has
  // no column and makes the whole alignment read 9.
  const int32_t column = alignHorizontal_ == 0 || alignHorizontal_ == 3 ? 0 : alignHorizontal_ == 1 ? 1 : alignHorizontal_ == 2 ? 2 : -1;
  if (column < 0) return 9;
  switch (alignVertical_) {
    case 0:
    // The rows 0 to 2 and 9 to 11 both store vertical 0, so alignment_, the last number assigned,
    // tells them apart.
    case 3: return alignment_ >= 9 ? 9 + column : column;
    case 1: return 3 + column;
    case 2: return 6 + column;
    default: return 9;
  }
}

// Shares its field with Alignment: after alignment 1, setting alignVertical to 2 makes alignment
// read 6 + 1 = 7. Assigning the value already held causes no repaint.
int32_t CPellanText::AlignVertical(int32_t value, bool set) {
  if (set && value != alignVertical_) {
    alignVertical_ = value;
    Relayout();
  }
  return alignVertical_;
}

// Changes the column and leaves the row alone: after alignment 3, setting 2 here makes alignment
// read 3 + 2 = 5.
int32_t CPellanText::AlignHorizontal(int32_t value, bool set) {
  if (set && value != alignHorizontal_) {
    alignHorizontal_ = value;
    Relayout();
  }
  return alignHorizontal_;
}

bool CPellanText::Wrap(bool value, bool set) {
  if (set) {
    wrap_ = value;
    Relayout();
  }
  return wrap_;
}

bool CPellanText::PrefixEnable(bool value, bool set) {
  if (set) {
    prefixEnable_ = value;
    Relayout();
  }
  return prefixEnable_;
}

// One method serves four properties, with which as the index into spacing_: 0 leading, 1 tracking,
// 2 trackJustifyThreshold, 3 verticalJustifyLimit. The first two are held in twips and converted
// from and to the container's metric; without a container the metric is twips and the value passes
// through.
double CPellanText::Spacing(int which, double value, bool set) {
  IControlContainer* c = Container();
  // leading is a height, tracking a width; the two limits are not converted.
  const auto convert = [&](int from, int to, double v) {
    if (!c || which > 1) return v;
    return which == 0 ? c->ConvertY(from, to, v) : c->ConvertX(from, to, v);
  };
  const int metric = c ? c->Metric() : kMetricTwips;
  if (set) {
    if (value < 0) ThrowRuntimeError(kErrorBadValue, std::u16string(ResourceString(kTextNotNegative)));
    // The cast drops the fraction, so 2.7 twips are kept as 2 and a value read back can differ
    // slightly from the one written.
    spacing_[which] = static_cast<int32_t>(convert(metric, kMetricTwips, value));
    Relayout();
  }
  return convert(kMetricTwips, metric, spacing_[which]);
}

void CPellanText::TextValue(CVar& cell, bool set) {
  if (!set) {
    // Reading gives back the code itself, not the text it produces; ShownText is what runs it.
    if (isCode_) cell.Assign(textCell_);
    else TextProperty(cell, false);
    return;
  }
  // The old code is let go before isCode_ changes, and both fields must agree before
  // UpdateDisplay: it can paint at once, and ShownText then relies on isCode_ to choose between
  // the cell and the stored text.
  textCell_.Release();
  isCode_ = IsCodeCell(cell);
  if (isCode_) {
    textCell_.Assign(cell);
  } else {
    textCell_.Clear();
    TextProperty(cell, true);
  }
  Relayout();
  UpdateDisplay();
}

// Runs the code anew on each call, so a code text can change from one paint to the next. A
// RuntimeError thrown by the code is passed on to the caller.
std::u16string CPellanText::ShownText() {
  if (!isCode_) return Text();
  TaskTarget target = textCell_.type == kTypeFunctionPointer
                          ? static_cast<TaskTarget>(textCell_.GetFunctionPointer())
                          : reinterpret_cast<TaskTarget>(textCell_.GetCodeblock());
  CVar result{};
  // The result starts as a logical value, so it has a definite type even if the code leaves it
  // untouched. The guard is set up before RunNow, so the result is released on a throw as well.
  result.type = kTypeLogical;
  ReleaseCellOnExit releaseResult{result};
  ISupports* object = LanguageObject();
  GetNotifier().RunNow(object, target, 0, {}, &result);
  if (!FormIsRunning()) {
    // In design the control stays visible whatever its code answers.
    if (result.Is(kFlagNullKind) && !result.Is(kFlagCharacter)) return u"********";
    return VisibleDesignText(ValueText(result));
  }
  return ValueText(result);
}

// Measuring and drawing must use the same flags, or the measured height would not match the drawn
// lines. With DT_SINGLELINE line breaks in the text do not start a new line; without DT_NOPREFIX
// an ampersand underlines the character after it.
UINT CPellanText::DrawFlags() const {
  UINT flags = alignHorizontal_ == 1 ? DT_CENTER : alignHorizontal_ == 2 ? DT_RIGHT : DT_LEFT;
  if (!wrap_) flags |= DT_SINGLELINE;
  else flags |= DT_WORDBREAK;
  if (!prefixEnable_) flags |= DT_NOPREFIX;
  return flags;
}

// ---- size and window ----

void CPellanText::SetDefaultSize() {
  IControlContainer* c = Container();
  if (!c) return;
  // Twelve character widths by one character height: with a unit of 7 by 16 pixels the control
  // becomes 84 by 16, its top left corner unmoved. UpdateMetricPosition then gets the new
  // rectangle, so that the position in the container's metric follows.
  pixelRect_.right = pixelRect_.left + kDefaultWidthInChars * c->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + c->CharUnitHeight();
  UpdateMetricPosition(pixelRect_);
}

void CPellanText::CreateWindowIfNeeded() {
  CPellanPanelObject::CreateWindowIfNeeded();
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

void CPellanText::UpdateDisplay() {
  // Unlike Relayout this paints before it returns, since UpdateWindow sends WM_PAINT directly. For
  // a code text that means the code can run inside the assignment.
  if (hwnd) {
    ::vorn::InvalidateRect(hwnd, nullptr, 1);
    ::vorn::UpdateWindow(hwnd);
  }
}

// ---- drawing ----

LRESULT CPellanText::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  // BeginPaint must be matched by EndPaint. That is why the two steps below that can raise a
  // RuntimeError catch it here instead of letting it leave the method.
  HDC dc = ::vorn::BeginPaint(hwnd, &ps);
  RECT client;
  ::vorn::GetClientRect(hwnd, &client);
  // Black on light grey, used when colorNormal is empty or cannot be parsed.
  uint32_t foreground = 0, background = 0xC0C0C0;
  try {
    if (!colorNormal.empty()) ParseColorPair(colorNormal, foreground, background);
  } catch (const RuntimeError&) {
    // Checked when written; what cannot be read now paints in the defaults.
  }
  if (Aggregate()->transparent) {
    if (Container()) Container()->PaintChildBackground(this, dc);
  } else if (foreground == background) {
    // Equal colours would hide the text: the container's background shows.
    HBRUSH brush = Container() ? Container()->BackgroundBrush() : nullptr;
    ::vorn::FillRect(dc, &client, brush ? brush : GetCachedSolidBrush(0xFFFFFF));
  } else {
    ::vorn::FillRect(dc, &client, GetCachedSolidBrush(background));
  }
  ::vorn::SetBkMode(dc, TRANSPARENT);
  ::vorn::SetTextColor(dc, foreground);
  std::u16string text;
  try {
    text = ShownText();
  } catch (const RuntimeError&) {
    // A code text that fails draws nothing instead of failing the paint.
  }
  CFont* font = GetFont();
  // old stays null when there is no usable font; the text is then drawn in the context's own font
  // and nothing is selected back at the end.
  HGDIOBJ old = font && font->GetSafeHandle() ? ::vorn::SelectObject(dc, font->GetSafeHandle()) : nullptr;
  RECT r = client;
  const UINT flags = DrawFlags();
  if (alignVertical_ == 1 || alignVertical_ == 2) {
    // Middle and bottom: measure the lines first, then place them.
    RECT measured = client;
    // DT_CALCRECT makes this call measure without drawing. It works on a copy of the client
    // rectangle, because it changes the rectangle it is given.
    const int height = ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()),
                                         &measured, flags | DT_CALCRECT);
    // In a client height of 60 with 20 of text, 40 are spare: middle starts at 20, bottom at 40.
    // Text taller than the client starts at the top, so its first line stays visible.
    const int spare = (client.bottom - client.top) - height;
    if (spare > 0) r.top += alignVertical_ == 1 ? spare / 2 : spare;
  }
  ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(text.c_str()), static_cast<int>(text.size()), &r, flags);
  if (old) ::vorn::SelectObject(dc, old);
  ::vorn::EndPaint(hwnd, &ps);
  return 0;
}

// Reports the background as erased, since OnPaintMessage fills it; erasing here too would make the
// control flicker.
LRESULT CPellanText::OnEraseBkgndMessage(WPARAM, LPARAM) { return 1; }
LRESULT CPellanText::OnGetDlgCodeMessage(WPARAM, LPARAM) { return 0x100; }

// ---- language members ----

namespace {

CPellanText* TextOf(ISupports* iface) { return ControlOfInterface<CPellanText>(iface); }

// Adapts a bool property to the accessor signature. The answer is written back after a set as well
// as a get, and on a get the member ignores the value passed in.
template <bool (CPellanText::*Member)(bool, bool)>
intptr_t LogicalAccessor(ISupports* iface, AccessorValue* value, int set) {
  value->integer = (TextOf(iface)->*Member)(value->integer != 0, set != 0) ? 1 : 0;
  return 0;
}
template <int Which>
intptr_t SpacingAccessor(ISupports* iface, AccessorValue* value, int set) {
  // A negative value throws inside Spacing, so value->number is then left as the caller passed it.
  value->number = TextOf(iface)->Spacing(Which, value->number, set != 0);
  return 0;
}
intptr_t TextAccessor(ISupports* iface, AccessorValue* value, int set) {
  // TextValue works on the caller's cell by reference: a read fills that cell, so there is nothing
  // to copy back.
  TextOf(iface)->TextValue(*AsCVar(value->cell), set != 0);
  return 0;
}

// These numbers link the two tables below: a member record names the slot, and kTextOperations
// gives the accessor for it. Inserting a name in the middle renumbers the slots after it.
enum : unsigned {
  kSlotText = 0, kSlotAlignment, kSlotAlignVertical, kSlotAlignHorizontal, kSlotWrap, kSlotPrefixEnable,
  kSlotLeading, kSlotTracking, kSlotTrackJustifyThreshold, kSlotVerticalJustifyLimit,
};

struct Operation {
  unsigned slot;
  InterfaceOperation entry;
};
const Operation kTextOperations[] = {
    {kSlotText, TextAccessor},
    {kSlotAlignment, IntegerAccessor<CPellanText, &CPellanText::Alignment>},
    {kSlotAlignVertical, IntegerAccessor<CPellanText, &CPellanText::AlignVertical>},
    {kSlotAlignHorizontal, IntegerAccessor<CPellanText, &CPellanText::AlignHorizontal>},
    {kSlotWrap, LogicalAccessor<&CPellanText::Wrap>},
    {kSlotPrefixEnable, LogicalAccessor<&CPellanText::PrefixEnable>},
    {kSlotLeading, SpacingAccessor<0>},
    {kSlotTracking, SpacingAccessor<1>},
    {kSlotTrackJustifyThreshold, SpacingAccessor<2>},
    {kSlotVerticalJustifyLimit, SpacingAccessor<3>},
};

// clang-format off
enum : uint16_t {
  // The numbers run on from kTextRecords. A new property needs a number here, a row in kTextRows,
  // a slot with its accessor and an entry in kTextMembers.
  kTextRecord = kTextRecords, kAlignmentRecord, kAlignVerticalRecord, kAlignHorizontalRecord, kWrapRecord,
  kPrefixEnableRecord, kLeadingRecord, kTrackingRecord, kTrackJustifyThresholdRecord, kVerticalJustifyLimitRecord,
};
const MemberRecord kTextRows[] = {
    //       number                  name                cat type                flags interface      op                    default          texts
    Property(kTextRecord,            u"text",            0,  kMemberValue,       0,    kIidTextProps, kSlotText),
    Property(kAlignmentRecord,       u"alignment",       0,  kMemberEnumeration, 0,    kIidTextProps, kSlotAlignment,       {0, 0, nullptr}, kAlignmentTexts),
    Property(kAlignVerticalRecord,   u"alignVertical",   0,  kMemberEnumeration, 0,    kIidTextProps, kSlotAlignVertical,   {0, 0, nullptr}, kAlignVerticalTexts),
    Property(kAlignHorizontalRecord, u"alignHorizontal", 0,  kMemberEnumeration, 0,    kIidTextProps, kSlotAlignHorizontal, {0, 0, nullptr}, kAlignHorizontalTexts),
    Property(kWrapRecord,            u"wrap",            0,  kMemberLogical,     0,    kIidTextProps, kSlotWrap,            {1, 0, nullptr}),
    Property(kPrefixEnableRecord,    u"prefixEnable",    0,  kMemberLogical,     0,    kIidTextProps, kSlotPrefixEnable,    {1, 0, nullptr}),
    Property(kLeadingRecord,         u"leading",         0,  kMemberNumber,      0,    kIidTextProps, kSlotLeading),
    Property(kTrackingRecord,        u"tracking",        0,  kMemberNumber,      0,    kIidTextProps, kSlotTracking),
    Property(kTrackJustifyThresholdRecord, u"trackJustifyThreshold", 0, kMemberNumber, 0, kIidTextProps, kSlotTrackJustifyThreshold),
    Property(kVerticalJustifyLimitRecord,  u"verticalJustifyLimit",  0, kMemberNumber, 0, kIidTextProps, kSlotVerticalJustifyLimit),
};
// The Text's members in the order of its class descriptor.
const uint16_t kTextMembers[] = {
    kHeightRecord, kLeftRecord, kTopRecord, kWidthRecord, kNameRecord, kRecordClassName, kRecordBaseClassName,
    kHwndRecord, kBorderRecord, kVisibleRecord, kPrintableRecord, kParentRecord, kMetricRecord, kAnchorRecord,
    kWrapRecord, kPrefixEnableRecord, kColorNormalRecord, kAlignVerticalRecord, kAlignHorizontalRecord,
    kLeadingRecord, kTrackingRecord, kTrackJustifyThresholdRecord, kVerticalJustifyLimitRecord, kTransparentRecord, kTextRecord, kBorderStyleRecord, kOldStyleRecord, kFormRecord, kIdRecord, kBeforeRecord,
    kPageNoRecord, kMousePointerRecord, kAlignmentRecord, kDragEffectRecord, kSpeedTipRecord, kEndOfMembers,
};
// clang-format on

}  // namespace

void TextModule::Register() {
  // Makes repeated calls harmless. The flag is set before the work starts, so a nested call
  // returns at once too.
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kTextRows, std::size(kTextRows));
  for (const Operation& op : kTextOperations) RegisterInterfaceOperation(kIidTextProps, op.slot, op.entry);
  // The texts are separated by NUL characters. An octal escape takes at most three digits, so
  // "\0001" is a NUL followed by the digit 1, and "\00011" a NUL followed by 11; a shorter escape
  // would swallow the digit.
  static constexpr char kAlignments[] =
      "0 - Top left\0001 - Top center\0002 - Top right\0003 - Middle left\0004 - Middle center\000"
      "5 - Middle right\0006 - Bottom left\0007 - Bottom center\0008 - Bottom right\0009 - Justify left\000"
      "10 - Justify center\00011 - Justify right";
  static constexpr char kVerticalTexts[] = "0 - Top\0001 - Middle\0002 - Bottom\0003 - Justify";
  static constexpr char kHorizontalTexts[] = "0 - Left\0001 - Center\0002 - Right\0003 - Justify";
  // The length is passed explicitly because a string built from the bare pointer would end at the
  // first NUL; the - 1 leaves out the terminator the compiler adds.
  RegisterTextResource(kAlignmentTexts, std::string(kAlignments, sizeof kAlignments - 1));
  RegisterTextResource(kAlignVerticalTexts, std::string(kVerticalTexts, sizeof kVerticalTexts - 1));
  RegisterTextResource(kAlignHorizontalTexts, std::string(kHorizontalTexts, sizeof kHorizontalTexts - 1));
  // The shared methods are copied by value, and each lookup is dereferenced directly, so all three
  // names must be found. The all-zero record closes the list.
  static const MethodRecord methods[] = {
      *FindAggregateMethod(u"release"),
      *FindAggregateMethod(u"move"),
      *FindAggregateMethod(u"drag"),
      {0, nullptr, 0, nullptr, nullptr, 0, 0},
  };
  SetClassMembers(kClassText, kTextMembers, methods);
  ControlModule<kTextInfo>::Register();
}

}  // namespace vorn
