/*
 * Creates, paints and registers a titled frame control that has a window of its own. Screen
 * painting hangs on WM_ERASEBKGND: title, size and font changes invalidate the window with the
 * erase flag, BeginPaint then sends the erase message, and PaintBox draws background, pattern,
 * frame and title in that order. Printing and report rendering bypass this path and go to shared
 * framed-title routines. Programs reach the control's own properties through interface slots,
 * which RectangleModule::Register connects to the accessor methods.
 */
#include "controls/media/rectangle.h"

#include <iterator>
#include <string>

#include "controls/simple/kind_controls.h"
#include "controls/media/media_size.h"
#include "controls/simple/member_accessors.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_members.h"
#include "forms/core/control_paint.h"
#include "forms/core/form_window_base.h"
#include "forms/services/designer.h"
#include "forms/services/object_faces.h"
#include "host/framework/gdi_object.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr int kTitleIndent = 8;  // pixels from the left where the title starts on screen
constexpr DWORD kBoxStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_DISABLED;

// patternStyle 1 to 6 and the hatch each one draws; others the first.
constexpr int kBoxHatches[] = {
    HS_BDIAGONAL,   // 1
    HS_CROSS,       // 2
    HS_DIAGCROSS,   // 3
    HS_FDIAGONAL,   // 4
    HS_HORIZONTAL,  // 5
    HS_VERTICAL,    // 6
};

// Starts from the system button colours, so an empty text skips the parser and still yields a
// usable pair. A RuntimeError from the parser ends here and does not escape into painting.
void ColorsOf(const std::u16string& colorText, COLORREF& text, COLORREF& back) {
  uint32_t f = GetSysColor(COLOR_BTNTEXT), b = GetSysColor(COLOR_BTNFACE);
  try {
    if (!colorText.empty()) ParseColorPair(colorText, f, b);
  } catch (const RuntimeError&) {
    // Checked when written: what no longer reads keeps the button colours.
  }
  text = f;
  back = b;
}

// Null means the control has no font; the title is then drawn in whatever font the device context
// already holds.
HFONT FontOf(CPellanPanelObject& control) {
  CFont* font = control.GetFont();
  return font ? static_cast<HFONT>(font->GetSafeHandle()) : nullptr;
}

}  // namespace

// WM_PAINT only validates here; the drawing is done by the WM_ERASEBKGND entry, so the two
// handlers depend on each other.
const MessageMapEntry CPellanBox::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, CPellanBox::OnCreateMessage),
    VORN_MESSAGE(WM_PAINT, CPellanBox::OnPaintMessage),
    VORN_MESSAGE(WM_GETDLGCODE, CPellanBox::OnGetDlgCodeMessage),
    VORN_MESSAGE(WM_SIZE, CPellanBox::OnSizeMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanBox::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_SETFONT, CPellanBox::OnSetFontMessage),
};
const MessageMap CPellanBox::messageMap{"CPellanBox", &CWnd::messageMap, CPellanBox::messageEntries};

const ControlClassInfo kRectangleInfo = {
    u"Rectangle", u"RECTANGLE::RECTANGLE", kKindRectangle,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanBox(container, nameId);
    },
    u"BBox", kBoxStyle, u"BtnText/BtnFace",
};

CPellanBox::CPellanBox(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, kRectangleInfo);
  Aggregate()->border = true;
  Aggregate()->SetRenderHook(&CPellanBox::RenderInReport);
  // In the designer a new Rectangle is titled with its name; elsewhere it
  // starts without a title.
  if (FormWindow() && !FormIsRunning()) {
    // A copy is changed, not the control's text itself. Only the first character is raised: "box1"
    // becomes "Box1". The empty test keeps replace and substr from working on nothing.
    std::u16string title(Text());
    if (!title.empty()) title.replace(0, 1, UpperText(title.substr(0, 1)));
    SetText(title);
  } else {
    SetText(u"");
  }
  SetDefaultSize();
}

CPellanBox::~CPellanBox() {
  // The window goes first, while the object its messages are sent to still exists. After that the
  // language object is detached, so it no longer points at a destroyed control.
  if (hwnd) DestroyWindow();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

ISupports* CPellanBox::QueryInterface(int id) {
  // The class has two bases, so the cast picks the CPellanPanelObject side as the interface
  // pointer. This branch does not raise the reference count.
  if (id == kIidBoxProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanBox::GetLanguageObject() { return MakeLanguageObject(kClassRectangle); }

void CPellanBox::SetDefaultSize() { pixelRect_ = MediaDefaultRect(pixelRect_, Container()); }

uint32_t CPellanBox::ApplyBorderStyleBits() {
  // Clears each style bit that would make Windows draw an edge itself, which would otherwise
  // appear around the frame that PaintBox draws.
  exStyle &= ~(WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE);
  style &= ~WS_BORDER;
  return 0;
}

void CPellanBox::UpdateDisplay() {
  // Without a window there is nothing to refresh. Otherwise the whole client area is invalidated
  // with erase, and UpdateWindow has the paint done at once instead of when the message queue runs
  // empty.
  if (!hwnd) return;
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  ::vorn::UpdateWindow(hwnd);
}

// Stores the number unchecked and reads it back as written, even one outside 1 to 6;
// HatchOfPattern maps it when painting. A write without a possible window only stores the value.
int32_t CPellanBox::PatternStyle(int32_t value, bool set) {
  if (set) {
    patternStyle_ = value;
    if (CanCreateWindow()) RecreateWindow();
  }
  return patternStyle_;
}

int CPellanBox::HatchOfPattern(int32_t patternStyle) {
  if (patternStyle == 0) return -1;
  // Any other number, negative ones included, falls back to the first hatch: 7 gives HS_BDIAGONAL.
  // A valid 3 reads index 2, HS_DIAGCROSS. The bound comes from the table's size, so it follows an
  // added row.
  if (patternStyle < 1 || patternStyle > static_cast<int32_t>(std::size(kBoxHatches))) return HS_BDIAGONAL;
  return kBoxHatches[patternStyle - 1];
}

void CPellanBox::TextMember(CVar& cell, bool set) {
  TextProperty(cell, set);
  // A read must not repaint. After a write the erase flag is needed, because the title is drawn by
  // the erase handler and the old one has to be covered.
  if (set && hwnd) Invalidate(true);
}

// ---- the window ----

LRESULT CPellanBox::OnCreateMessage(WPARAM, LPARAM) {
  const LRESULT answer = Default();
  // Takes the border bit off the live window as well; ApplyBorderStyleBits clears only the style
  // fields of the object.
  SetWindowLongW(hwnd, GWL_STYLE, GetWindowLongW(hwnd, GWL_STYLE) & ~static_cast<LONG>(WS_BORDER));
  return answer;
}

LRESULT CPellanBox::OnPaintMessage(WPARAM, LPARAM) {
  // In a running form a window whose visible bit is off is hidden when it is asked to paint. The
  // paint request is still validated below, since an invalid region would bring WM_PAINT back
  // again and again.
  if (FormIsRunning() && !IsVisibleBit()) ::vorn::ShowWindow(hwnd, SW_HIDE);
  // Validating through BeginPaint erases first: the erase paints it all.
  PAINTSTRUCT paint{};
  ::vorn::BeginPaint(hwnd, &paint);
  ::vorn::EndPaint(hwnd, &paint);
  return 0;
}

LRESULT CPellanBox::OnGetDlgCodeMessage(WPARAM, LPARAM) { return DLGC_STATIC; }

LRESULT CPellanBox::OnSizeMessage(WPARAM, LPARAM) {
  // The frame follows the right and bottom edges, so a new size makes the whole old picture wrong,
  // not just the newly exposed strip.
  const LRESULT answer = Default();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  return answer;
}

LRESULT CPellanBox::OnSetFontMessage(WPARAM, LPARAM) {
  // The title's font has a part in the picture, so all of it is drawn again, and the designer is
  // told that the control changed.
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
  const LRESULT answer = Default();
  Designer().ControlChanged(this);
  return answer;
}

LRESULT CPellanBox::OnEraseBkgndMessage(WPARAM wParam, LPARAM) {
  PaintBox(reinterpret_cast<HDC>(wParam));
  // A nonzero answer tells Windows that the background is done, so BeginPaint does not leave the
  // erase flag set.
  return 1;
}

int CPellanBox::FrameTop(HDC dc) {
  if (Text().empty() || !dc) return 0;
  // DT_CALCRECT only measures and draws nothing; it extends the rectangle to fit the text. A title
  // 18 pixels high gives 18 / 3 = 6.
  RECT measured{kTitleIndent, 0, kTitleIndent, 0};
  ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(Text().c_str()), static_cast<int>(Text().size()), &measured,
                    DT_CALCRECT | DT_SINGLELINE);
  return (measured.bottom - measured.top) / 3;
}

void CPellanBox::PaintBox(HDC dc) {
  if (!dc) return;
  COLORREF text = 0, back = 0;
  ColorsOf(colorNormal, text, back);
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  ::vorn::FillRect(dc, &client, GetCachedSolidBrush(back));
  ::vorn::SetBkMode(dc, OPAQUE);
  if (patternStyle_ != 0) {
    ::vorn::SetBkColor(dc, back);
    // The hatch lines take the text colour. The transparent mode set next leaves the gaps showing
    // the background already filled. The brush is made for each paint and must be deleted after
    // use, or every repaint would leak a GDI handle.
    HBRUSH hatch = ::vorn::CreateHatchBrush(HatchOfPattern(patternStyle_), text);
    ::vorn::SetBkMode(dc, TRANSPARENT);
    RECT patterned = client;
    // The pattern begins at the height of the frame's top edge, so the strip above it beside the
    // title stays plain.
    patterned.top += FrameTop(dc);
    ::vorn::FillRect(dc, &patterned, hatch);
    ::vorn::DeleteObject(hatch);
  }
  CPellanPanelAg* ag = Aggregate();
  // A border style of its own replaces the plain border.
  if (ag->border && ag->BorderStyle() != 0 && ag->BorderStyle() != 3) {
    // The style is read before the flag is cleared and then set again. Style 3 is exempt and keeps
    // its flag, but the test below asks for style 0, so no frame is painted for it either.
    const int32_t kept = ag->BorderStyle();
    ag->border = false;
    ag->SetBorderStyle(kept);
  }
  if (ag->BorderStyle() == 0 && ag->border) DrawFrameWithTitle(dc, client, text, back);
}

// The frame is drawn first and the title over it: the opaque text background blanks the piece of
// the top line that lies behind the letters.
void CPellanBox::DrawFrameWithTitle(HDC dc, const RECT& client, COLORREF text, COLORREF back) {
  const int w = client.right - client.left, h = client.bottom - client.top;
  RECT title{kTitleIndent, 0, kTitleIndent, 0};
  if (!Text().empty())
    ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(Text().c_str()), static_cast<int>(Text().size()), &title,
                      DT_CALCRECT | DT_SINGLELINE);
  const int y = Text().empty() ? 0 : (title.bottom - title.top) / 3;
  // Rectangle fills its inside with the current brush; the null brush keeps the background and the
  // hatch that PaintBox has already drawn.
  HGDIOBJ oldBrush = ::vorn::SelectObject(dc, ::vorn::GetStockObject(NULL_BRUSH));
  HGDIOBJ oldPen = nullptr;
  if (IsOldStyle()) {
    oldPen = ::vorn::SelectObject(dc, GetCachedSolidPen(text));
    ::vorn::Rectangle(dc, 0, y, w, h);
  } else {
    // Two outlines one pixel apart give the etched look. With a client area of 100 by 50 and y =
    // 6, the shadow runs from (0, 6) to (99, 49) and the white one from (1, 7) to (100, 50). Only
    // the first selection is kept in oldPen, since the second returns the shadow pen.
    oldPen = ::vorn::SelectObject(dc, GetCachedSolidPen(GetSysColor(COLOR_BTNSHADOW)));
    ::vorn::Rectangle(dc, 0, y, w - 1, h - 1);
    ::vorn::SelectObject(dc, ::vorn::GetStockObject(WHITE_PEN));
    ::vorn::Rectangle(dc, 1, y + 1, w, h);
  }
  ::vorn::SelectObject(dc, oldBrush);
  if (!Text().empty()) {
    HGDIOBJ oldFont = nullptr;
    if (HFONT font = FontOf(*this)) oldFont = ::vorn::SelectObject(dc, font);
    ::vorn::SetBkMode(dc, OPAQUE);
    ::vorn::SetBkColor(dc, back);
    // A title in the background's own colour would vanish: it shows black.
    ::vorn::SetTextColor(dc, text == back ? RGB(0, 0, 0) : text);
    ::vorn::DrawTextW(dc, reinterpret_cast<LPCWSTR>(Text().c_str()), static_cast<int>(Text().size()), &title,
                      DT_SINGLELINE | DT_NOCLIP);
    if (oldFont) ::vorn::SelectObject(dc, oldFont);
  }
  ::vorn::SelectObject(dc, oldPen ? oldPen : ::vorn::GetStockObject(BLACK_PEN));
}

void CPellanBox::DrawContent(HDC dc, bool printing) { DrawFramedTitle(*this, Text(), dc, printing); }

int CPellanBox::RenderInReport(CWnd* window, void* argument) {
  auto* box = dynamic_cast<CPellanBox*>(window);
  auto* request = static_cast<RenderRequest*>(argument);
  // Answers 0 when nothing was drawn: the window is not this class, or the request or its device
  // context is null. A completed drawing answers 1.
  if (!box || !request || !request->dc) return 0;
  // The designed rectangle (twips) at the origin the page or band gives.
  RECT frame = box->Aggregate()->RenderRect();
  ::vorn::OffsetRect(&frame, request->rect.left, request->rect.top);
  // Output to a report falls back to black on white, not to the button colours used on screen.
  uint32_t text = 0, back = 0xFFFFFF;
  try {
    if (!box->colorNormal.empty()) ParseColorPair(box->colorNormal, text, back);
  } catch (const RuntimeError&) {
    // The text was checked when it was written: black on white.
  }
  DrawFramedTitleInReport(*box, box->Text(), request->dc, frame, text, back);
  return 1;
}

// ---- language members ----

namespace {

// clang-format off
enum : uint16_t { kPatternStyleRecord = kRectangleRecords, kBoxTextRecord };
// Each row ties a member name to a slot of kIidBoxProps; Register must supply an operation for the
// same slot.
const MemberRecord kRectangleRows[] = {
    //       number               name             cat type            flags interface     op
    Property(kPatternStyleRecord, u"patternStyle", 0,  kMemberInteger, 0,    kIidBoxProps, kBoxPatternSlot),
    Property(kBoxTextRecord,      u"text",         0,  kMemberValue,   0,    kIidBoxProps, kBoxTextSlot),
};
// The Rectangle's members in the order of its class descriptor.
const uint16_t kRectangleMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kVisibleRecord, kPrintableRecord, kLeftRecord,
    kTopRecord, kWidthRecord, kHeightRecord, kParentRecord, kMetricRecord, kFormRecord, kBoxTextRecord,
    kColorNormalRecord, kNameRecord, kPatternStyleRecord, kBorderRecord, kBeforeRecord, kOldStyleRecord,
    kMousePointerRecord, kPageNoRecord, kBorderStyleRecord, kDragEffectRecord, kSpeedTipRecord, kEndOfMembers,
};
// clang-format on

}  // namespace

void RectangleModule::Register() {
  static bool registered = false;
  // Repeated calls do nothing, so the records and operations are added once. The flag is not
  // guarded by a lock.
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kRectangleRows, std::size(kRectangleRows));
  // The accessors turn the generic get or set call into the typed member function, so a changed
  // signature of PatternStyle or TextMember must still fit its template.
  RegisterInterfaceOperation(kIidBoxProps, kBoxPatternSlot, IntegerAccessor<CPellanBox, &CPellanBox::PatternStyle>);
  RegisterInterfaceOperation(kIidBoxProps, kBoxTextSlot, CellMemberAccessor<&CPellanBox::TextMember>);
  static const MethodRecord methods[] = {*FindAggregateMethod(u"release"), {0, nullptr, 0, nullptr, nullptr, 0, 0}};
  SetClassMembers(kClassRectangle, kRectangleMembers, methods);
  ControlModule<kRectangleInfo>::Register();
  AddKindControl(kRectangleInfo);
}

}  // namespace vorn
