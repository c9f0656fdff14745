/*
 * Implements a plain-text label that can be painted in its own window, drawn into another device
 * context, or written as an HTML element. The property setters store their value and invalidate
 * the window, so the change shows at the next WM_PAINT. Painting and DrawContent both start from
 * DrawFlags, which turns the two alignments into DrawText flags, while the two HTML routes share
 * HtmlText and HtmlStyle. RenderLabel places the label in a report frame and then goes through
 * DrawContent or the HTML renderer. TextLabelModule::Register must run before the language can
 * reach the label's members.
 */
#include "controls/simple/text_label.h"

#include <cmath>
#include <iterator>
#include <string>

#include "forms/core/control_members.h"
#include "forms/core/control_paint.h"
#include "forms/core/control_aggregate.h"
#include "controls/fonts/font_members.h"
#include "controls/simple/member_accessors.h"
#include "controls/simple/text_html.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "engine/objects/method_args.h"
#include "forms/core/metrics.h"
#include "forms/services/designer.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window_base.h"
#include "host/framework/gdi_object.h"
#include "host/os/gdi.h"
#include "host/os/dialogs.h"
#include "host/os/gdi_text.h"
#include "host/os/window_tree.h"
#include "html/web/html.h"
#include "platform/char_services.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr DWORD kLabelStyle = 0x54020000;  // child, visible, clip siblings, group
constexpr int kTextSpare = 30;             // pixels a fitted label has beyond its text
constexpr int kDefaultWidthInChars = 12;
constexpr uint32_t kAlignVerticalTexts = 152, kAlignHorizontalTexts = 153;
constexpr COLORREF kBlack = 0;

// The label's first text: its name with only the first letter upper-cased.
std::u16string DisplayName(int32_t nameId) {
  // A negative id, a missing name and an empty name all end in "TextLabel", so the replace below
  // has a first letter to work on. A name "CUSTNAME" becomes "custname" and then "Custname".
  const char16_t* name = nameId >= 0 ? NameTableText(static_cast<uint16_t>(nameId)) : nullptr;
  if (!name || !*name) return u"TextLabel";
  std::u16string text = LowerText(name);
  text.replace(0, 1, UpperText(text.substr(0, 1)));
  return text;
}

}  // namespace

const MessageMapEntry CPellanLabel::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CPellanLabel::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanLabel::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_GETDLGCODE, CPellanLabel::OnGetDlgCodeMessage),
};
// Messages without an entry above are looked up in CWnd's map.
const MessageMap CPellanLabel::messageMap{"CPellanLabel", &CWnd::messageMap, CPellanLabel::messageEntries};

const ControlClassInfo kTextLabelInfo = {
    u"TextLabel", nullptr, kKindTextLabel,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanLabel(container, nameId);
    },
    u"BText", kLabelStyle, u"BtnText/BtnFace",
};

// ConstructControl comes first because it ties the label to its container, and SetDefaultSize then
// asks that container for its character size.
CPellanLabel::CPellanLabel(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kTextLabelInfo);
  SetText(DisplayName(nameId));
  SetDefaultSize();
}

// The container's window is invalidated so that the place the label covered is painted again. The
// language object can outlive the label, so its link to this window is cleared last.
CPellanLabel::~CPellanLabel() {
  IControlContainer* c = Container();
  if (CWnd* owner = c ? c->ContainerWindow() : nullptr; owner && owner->hwnd) ::vorn::InvalidateRect(owner->hwnd, nullptr, 1);
  if (hwnd) DestroyWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

// Both ids are answered with the CPellanPanelObject base, the same interface pointer that LabelOf
// later turns back into the label for the language members.
ISupports* CPellanLabel::QueryInterface(int id) {
  if (id == kIidTextElement || id == kIidLabelProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanLabel::GetLanguageObject() { return MakeLanguageObject(kClassTextLabel); }

// ---- properties ----

void CPellanLabel::Redraw() {
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

int32_t CPellanLabel::AlignVertical(int32_t value, bool set) {
  if (set && value != alignVertical_) {
    alignVertical_ = value;
    Redraw();
  }
  return alignVertical_;
}

int32_t CPellanLabel::AlignHorizontal(int32_t value, bool set) {
  if (set && value != alignHorizontal_) {
    alignHorizontal_ = value;
    Redraw();
  }
  return alignHorizontal_;
}

bool CPellanLabel::PrefixEnable(bool value, bool set) {
  // Setting the same value again still goes through SetText. It gets a copy, so it does not read
  // from the very string it is replacing.
  if (set) {
    prefixEnable_ = value;
    SetText(std::u16string(Text()));  // the window draws the text again
  }
  return prefixEnable_;
}

void CPellanLabel::TextValue(CVar& cell, bool set) {
  // A null that has no character type empties the text. Clearing set then makes TextProperty below
  // only read the property back, so the null itself is never stored, and the designer is told here
  // instead. A null of character type takes the ordinary path.
  if (set && (cell.Is(kFlagNullKind) && !cell.Is(kFlagCharacter))) {
    SetText(u"");
    Designer().ControlChanged(this);
    set = false;
  }
  TextProperty(cell, set);
  if (set) UpdateDisplay();
}

// Horizontal 3 has no flag of its own here and draws as left. Vertical 0 to 2 need DT_SINGLELINE,
// because DrawText ignores DT_VCENTER and DT_BOTTOM without it; any other value wraps the text at
// words from the top. For example, vertical 1 with horizontal 2 gives one line, centred in height
// and flush right.
UINT CPellanLabel::DrawFlags() const {
  UINT flags = alignHorizontal_ == 1 ? DT_CENTER : alignHorizontal_ == 2 ? DT_RIGHT : DT_LEFT;
  switch (alignVertical_) {
    case 0: flags |= DT_SINGLELINE | DT_TOP; break;
    case 1: flags |= DT_SINGLELINE | DT_VCENTER; break;
    case 2: flags |= DT_SINGLELINE | DT_BOTTOM; break;
    default: flags |= DT_WORDBREAK | DT_TOP; break;
  }
  if (!prefixEnable_) flags |= DT_NOPREFIX;
  return flags;
}

// Measures on the screen's context in pixels, with the context's default font when the label has
// none. The extent call knows no mnemonics, so an "&" counts as a character with its own width.
// The old font goes back before the context is released.
int CPellanLabel::TextWidthInFont(std::u16string_view text) {
  HDC dc = ::vorn::GetDC(nullptr);
  if (!dc) return 0;
  CFont* font = GetFont();
  HGDIOBJ old = font && font->GetSafeHandle() ? ::vorn::SelectObject(dc, font->GetSafeHandle()) : nullptr;
  SIZE size{0, 0};
  const std::u16string copy(text);
  ::vorn::GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(copy.c_str()), static_cast<int>(copy.size()), &size);
  if (old) ::vorn::SelectObject(dc, old);
  ::vorn::ReleaseDC(nullptr, dc);
  return size.cx;
}

double CPellanLabel::GetTextExtent(std::u16string_view text) {
  const int pixels = TextWidthInFont(text);
  // The form's character width is preferred to the container's. With 7 pixels to a character, a
  // text of 84 pixels measures 12.0.
  int charWidth = FormWindow() ? FormWindow()->CharUnitWidth() : Container() ? Container()->CharUnitWidth() : 0;
  if (charWidth <= 0) charWidth = 1;  // no character size to count in: pixels
  return static_cast<double>(pixels) / charWidth;
}

// ---- size and window ----

void CPellanLabel::SetDefaultSize() {
  // Without a container there is no character size, and the rectangle stays as it was. Otherwise
  // the top left corner is kept and only right and bottom move: at 7 pixels to a character the
  // label is 12 * 7 = 84 pixels wide. UpdateMetricPosition then carries the pixel rectangle over
  // to the metric position.
  IControlContainer* c = Container();
  if (!c) return;
  pixelRect_.right = pixelRect_.left + kDefaultWidthInChars * c->CharUnitWidth();
  pixelRect_.bottom = pixelRect_.top + c->CharUnitHeight();
  UpdateMetricPosition(pixelRect_);
}

void CPellanLabel::CreateWindowIfNeeded() {
  CPellanPanelObject::CreateWindowIfNeeded();
  IControlContainer* c = Container();
  if (!hwnd || !c) return;
  // A width nobody has set is fitted to the text. With a text of 70 pixels and characters of 8,
  // (70 + 30) / 8 = 12.5 characters, converted to the container's metric. The flag is cleared
  // after Width so that the fitted width does not count as an explicit one and a later call can
  // fit the label again.
  if (!WidthSetExplicitly() && c->CharUnitWidth() > 0) {
    const double chars = static_cast<double>(TextWidthInFont(Text()) + kTextSpare) / c->CharUnitWidth();
    Width(c->ConvertX(kMetricChars, c->Metric(), chars), true);
    SetWidthSetExplicitly(false);
  }
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

void CPellanLabel::UpdateDisplay() { Redraw(); }

// ---- drawing ----

LRESULT CPellanLabel::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT ps;
  HDC dc = ::vorn::BeginPaint(hwnd, &ps);
  RECT client;
  ::vorn::GetClientRect(hwnd, &client);
  uint32_t foreground = 0xFFFFFF, background = 0xFFFFFF;
  try {
    if (!colorNormal.empty()) ParseColorPair(colorNormal, foreground, background);
  } catch (const RuntimeError&) {
    // Checked when written; what cannot be read now paints white.
  }
  // A transparent label lets the container paint what lies behind it, and the text mode must then
  // be TRANSPARENT or the character cells would cover that background. Otherwise the whole client
  // area is filled, which the erase handler relies on.
  if (Aggregate()->transparent) {
    if (Container()) Container()->PaintChildBackground(this, dc);
    ::vorn::SetBkMode(dc, TRANSPARENT);
  } else {
    ::vorn::FillRect(dc, &client, GetCachedSolidBrush(background));
    ::vorn::SetBkMode(dc, OPAQUE);
    ::vorn::SetBkColor(dc, background);
  }
  ::vorn::SetTextColor(dc, foreground);
  CFont* font = GetFont();
  HGDIOBJ old = font && font->GetSafeHandle() ? ::vorn::SelectObject(dc, font->GetSafeHandle()) : nullptr;
  ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(Text().c_str()), static_cast<int>(Text().size()), &client, DrawFlags());
  // The label's font must be out of the context before EndPaint gives the context back.
  if (old) ::vorn::SelectObject(dc, old);
  ::vorn::EndPaint(hwnd, &ps);
  return 0;
}

// Reports the background as erased, since WM_PAINT covers the whole client area itself; erasing
// first would only add flicker.
LRESULT CPellanLabel::OnEraseBkgndMessage(WPARAM, LPARAM) { return 1; }
// Tells the dialog keyboard handling that this is a static item that wants no keys.
LRESULT CPellanLabel::OnGetDlgCodeMessage(WPARAM, LPARAM) { return DLGC_STATIC; }

// Draws at the context's origin in one of three ways: on a report in twips and in the label's own
// text colour, on a printer page in device pixels, and elsewhere in the stored pixel size. The
// last two draw in black. The background is not filled in any of them.
void CPellanLabel::DrawContent(HDC dc, bool printing) {
  IControlContainer* c = Container();
  ISupports* holder = c ? c->ContainerObject() : nullptr;
  // A report is recognised by a container object that answers the source file interface while the
  // label has no form window.
  const bool onReport = holder && holder->QueryInterface(kIidSourceFileObject) && !FormWindow();
  RECT r{0, 0, pixelRect_.right - pixelRect_.left, pixelRect_.bottom - pixelRect_.top};
  COLORREF colour = kBlack;
  if (onReport) {
    // The size is in twips here, so the caller's context must already map its logical units to
    // twips.
    const RECT twips = Aggregate()->RenderRect();
    r = {0, 0, twips.right - twips.left, twips.bottom - twips.top};
    uint32_t foreground = 0, background = 0;
    if (!colorNormal.empty()) ParseColorPair(colorNormal, foreground, background);
    colour = foreground;
  }
  HGDIOBJ old = nullptr;
  if (printing && !onReport && ControlPaint::IsPrinterDevice(dc)) {
    // On a printer page the label takes its place and its font at the
    // device's resolution, as the other controls of the page do.
    r = Paint().GetSizeInPixels();
    // Leaving here is possible because neither the colour nor the background mode of the context
    // has been changed yet.
    old = Paint().SelectPrinterFont(dc);
    if (!old) return;  // no font for the device: nothing drawn
  } else {
    CFont* font = GetFont();
    if (printing && (!font || !font->GetSafeHandle())) return;  // no font for the device: nothing drawn
    old = font && font->GetSafeHandle() ? ::vorn::SelectObject(dc, font->GetSafeHandle()) : nullptr;
  }
  ::vorn::SetTextColor(dc, colour);
  ::vorn::SetBkMode(dc, TRANSPARENT);
  // The alignment bits carry over from the window's drawing. DT_NOCLIP lets a text larger than the
  // rectangle run past its edges instead of being cut.
  const UINT flags = (DrawFlags() & ~(DT_NOPREFIX | DT_WORDBREAK)) | DT_SINGLELINE | DT_NOCLIP;
  ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(Text().c_str()), static_cast<int>(Text().size()), &r, flags);
  if (old) ::vorn::SelectObject(dc, old);
}

// ---- HTML ----

int CPellanLabel::HtmlStyle() const {
  // The cast is there only because GetFont is not const; the font is just read.
  return HtmlTextStyle(const_cast<CPellanLabel*>(this)->GetFont(), alignHorizontal_, alignVertical_);
}

// A label shows plain text, never markup, and its text may come from data:
// on a page it is escaped so that it reads there as it reads on the form,
// where a mnemonic's "&" is not shown and "&&" shows one "&".
std::u16string CPellanLabel::HtmlText() {
  // The marks must go before the escaping: "A && B" becomes "A & B" and then "A &amp; B". Escaping
  // first would bring in new "&" characters that the stripping would take for marks.
  return EscapeHtmlAttribute(prefixEnable_ ? StripShortcutMarks(Text()) : Text());
}

void CPellanLabel::WriteHtml() {
  // With a window the rectangle is computed anew; without one the stored pixel rectangle has to
  // do.
  const RECT r = hwnd ? ComputeRect() : pixelRect_;
  GetHtmlRenderer()->AddText(r.top, r.left, r.right - r.left, r.bottom - r.top, HtmlText(), HtmlStyle(),
                             HtmlTextColour(colorNormal));
}

// Returns 1 when the request was carried out, which includes a request only to place the label,
// where nothing is drawn. It returns 0 when drawing was asked for without a context.
int CPellanLabel::RenderLabel(HDC dc, const RECT& frame, uint32_t flags) {
  if (flags & kLabelRenderPlaceOnly) return 1;
  RECT r = Aggregate()->RenderRect();
  ::vorn::OffsetRect(&r, frame.left, frame.top);
  if (flags & kLabelRenderHtml) {
    int left = 0, top = 0, width = 0, height = 0;
    TwipsRectToPixels(r, &left, &top, &width, &height);
    GetHtmlRenderer()->AddText(top, left, width, height, HtmlText(), HtmlStyle(), HtmlTextColour(colorNormal));
    return 1;
  }
  if (!dc) return 0;
  // DrawContent draws at 0,0, so the window origin is moved to bring that point to the label's
  // place. With an origin of 0 and r.left at 1440 the origin becomes -1440, and logical 0 falls
  // where 1440 did before. The saved origin is put back afterwards, so the next element starts
  // from the same frame.
  POINT origin{};
  ::vorn::GetWindowOrgEx(dc, &origin);
  ::vorn::SetWindowOrgEx(dc, origin.x - r.left, origin.y - r.top, nullptr);
  DrawContent(dc, false);
  ::vorn::SetWindowOrgEx(dc, origin.x, origin.y, nullptr);
  return 1;
}

// ---- language members ----

namespace {

CPellanLabel* LabelOf(ISupports* iface) { return ControlOfInterface<CPellanLabel>(iface); }


// getTextExtent(text): the width of the text in characters.
void MethodGetTextExtent(ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
  // Exactly one argument is taken: none raises 58 and more than one raises 59, both before args[0]
  // is read.
  if (argc < 1) ThrowRuntimeError(58, u"1");
  if (argc > 1) ThrowRuntimeError(59, u"2");
  result.SetDouble(LabelOf(target)->GetTextExtent(ValueText(*args[0])));
}

// The slots of the two interfaces the members reach.
enum : unsigned { kSlotAlignVertical = 0, kSlotAlignHorizontal = 1, kSlotText = 2, kSlotPrefixEnable = 8 };

// clang-format off
enum : uint16_t { kAlignVerticalRecord = kTextLabelRecords, kAlignHorizontalRecord, kPrefixEnableRecord, kTextRecord };
// Interface and slot in each row must match a RegisterInterfaceOperation call in Register, which
// supplies the accessor behind the member.
const MemberRecord kTextLabelRows[] = {
    //       number                  name                cat type                flags interface        op                    default              texts
    Property(kAlignVerticalRecord,   u"alignVertical",   0,  kMemberEnumeration, 0,    kIidLabelProps,  kSlotAlignVertical,   {0, 0, nullptr},     kAlignVerticalTexts),
    Property(kAlignHorizontalRecord, u"alignHorizontal", 0,  kMemberEnumeration, 0,    kIidLabelProps,  kSlotAlignHorizontal, {0, 0, nullptr},     kAlignHorizontalTexts),
    Property(kPrefixEnableRecord,    u"prefixEnable",    0,  kMemberLogical,     0,    kIidTextElement, kSlotPrefixEnable,    {1, 0, nullptr}),
    Property(kTextRecord,            u"text",            0,  kMemberValue,       0,    kIidLabelProps,  kSlotText),
};
// The TextLabel's members in the order of its class descriptor.
const uint16_t kTextLabelMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kVisibleRecord, kPrintableRecord, kHeightRecord,
    kLeftRecord, kTopRecord, kWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kIdRecord, kTransparentRecord,
    kTextRecord, kNameRecord, kColorNormalRecord, kFontNameRecord, kFontSizeRecord, kFontBoldRecord, kFontItalicRecord, kFontStrikeoutRecord, kFontUnderlineRecord, kBorderStyleRecord, kBeforeRecord,
    kMousePointerRecord, kPageNoRecord, kAlignVerticalRecord, kAlignHorizontalRecord, kPrefixEnableRecord,
    kDragEffectRecord, kSpeedTipRecord, kEndOfMembers,
};
// The result type stands first and the argument types follow, so the 2 in the signature counts the
// result and the one text argument.
const uint32_t kNumberResult[] = {kTypeNumber, kTypeString};
const MethodSignature kOneTextToNumber = {2, kNumberResult};
// clang-format on

}  // namespace

// The flag makes a second call do nothing, so records and operations are added once. The base
// members are registered before the label's own, and the class gets its member list before the
// control module is registered.
void TextLabelModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kTextLabelRows, std::size(kTextLabelRows));
  RegisterInterfaceOperation(kIidLabelProps, kSlotAlignVertical,
                             IntegerAccessor<CPellanLabel, &CPellanLabel::AlignVertical>);
  RegisterInterfaceOperation(kIidLabelProps, kSlotAlignHorizontal,
                             IntegerAccessor<CPellanLabel, &CPellanLabel::AlignHorizontal>);
  RegisterInterfaceOperation(kIidLabelProps, kSlotText, CellMemberAccessor<&CPellanLabel::TextValue>);
  RegisterInterfaceOperation(kIidTextElement, kSlotPrefixEnable, LogicalMemberAccessor<&CPellanLabel::PrefixEnable>);
  // The entries are separated by zero characters. An octal escape takes at most three digits, so
  // "\0001" is a zero followed by the digit 1.
  static constexpr char kVerticalTexts[] = "0 - Top\0001 - Middle\0002 - Bottom\0003 - Multiline";
  static constexpr char kHorizontalTexts[] = "0 - Left\0001 - Center\0002 - Right\0003 - Justify";
  // The length is passed explicitly because a string built from the bare pointer would end at the
  // first zero, after "0 - Top". The - 1 leaves out the literal's own terminator.
  RegisterTextResource(kAlignVerticalTexts, std::string(kVerticalTexts, sizeof kVerticalTexts - 1));
  RegisterTextResource(kAlignHorizontalTexts, std::string(kHorizontalTexts, sizeof kHorizontalTexts - 1));
  // The shared methods are copied from the aggregate's records by name; each lookup is
  // dereferenced, so the name must exist there. The row with a null name ends the table.
  static const MethodRecord methods[] = {
      {-1, u"getTextExtent", kIidTextElement, MethodGetTextExtent, &kOneTextToNumber, 0, 0},
      *FindAggregateMethod(u"release"),
      *FindAggregateMethod(u"move"),
      *FindAggregateMethod(u"drag"),
      {0, nullptr, 0, nullptr, nullptr, 0, 0},
  };
  SetClassMembers(kClassTextLabel, kTextLabelMembers, methods);
  ControlModule<kTextLabelInfo>::Register();
}

}  // namespace vorn
