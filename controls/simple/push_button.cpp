#include "controls/simple/push_button.h"

#include "forms/core/control_colors.h"
#include "forms/core/control_input.h"
#include "forms/core/data_link.h"
#include "forms/core/control_aggregate.h"
#include "controls/simple/button_bitmaps.h"
#include "controls/simple/text_html.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window_base.h"
#include "host/framework/gdi_object.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "html/web/html.h"
#include "platform/char_services.h"
#include "report/output/colors.h"

namespace vorn {

namespace {

constexpr DWORD kPushButtonStyle = 0x44030000;  // child, clip-siblings, group, tab-stop
constexpr DWORD kDefaultStyleBit = BS_DEFPUSHBUTTON;
constexpr DWORD kTextLeftBit = 0x20;
constexpr DWORD kOwnerDrawnStyle = 0xB;
constexpr UINT kCancelMode = 0x001F;  // WM_CANCELMODE: a pressed button lets go
// Attributes of the bitmap push-button window.
enum : WPARAM { kAttrShowImages = 0, kAttrTransparentKey = 3, kAttrKeyColour = 15, kAttrSpeedMode = 6, kAttrSpeedStyle = 16,
                kAttrBackground = 18, kAttrForeground = 19, kAttrImageCount = 22, kAttrToggle = 23 };

// The window attribute of each bitmap slot: up, down, disabled, focus.
constexpr WPARAM kBitmapAttribute[] = {7, 9, 8, 10};
constexpr LPARAM kKeyColour = 0x800080;

CPellanButton* ButtonOf(CPellanPanelObject* control) { return dynamic_cast<CPellanButton*>(control); }
bool IsButton(const CPellanPanelObject* c) {
  return c->Kind() == kKindPushButton || c->Kind() == kKindRadioButton || c->Kind() == kKindCheckBox;
}

}  // namespace

const MessageMapEntry CPellanButton::messageEntries[] = {
    VORN_REFLECT_CODE(WM_COMMAND, BN_CLICKED, CPellanButton::OnClickedMessage),
    VORN_MESSAGE(WM_LBUTTONDOWN, CPellanButton::OnLButtonDownMessage),
    VORN_MESSAGE(WM_KEYDOWN, CPellanButton::OnKeyDownMessage),
    VORN_MESSAGE(WM_LBUTTONUP, CPellanButton::OnLButtonUpMessage),
    VORN_MESSAGE(WM_SETFOCUS, CPellanButton::OnSetFocusMessage),
    VORN_MESSAGE(WM_KILLFOCUS, CPellanButton::OnKillFocusMessage),
    VORN_MESSAGE(WM_PAINT, CPellanButton::OnPaintMessage),
};
const MessageMap CPellanButton::messageMap{"CPellanButton", &CWnd::messageMap, CPellanButton::messageEntries};

const ControlClassInfo kPushButtonInfo = {
    u"PushButton", u"PUSHBUTTON::PUSHBUTTON", kKindPushButton,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanButton(container, nameId);
    },
    kGlyphButtonClass, kPushButtonStyle, u"BtnText/BtnFace",
};

CPellanButton::CPellanButton(IControlContainer* container, int32_t nameId)
    : CPellanButton(container, nameId, kPushButtonInfo) {}

CPellanButton::CPellanButton(IControlContainer* container, int32_t nameId, const ControlClassInfo& info)
    : CPellanPanelObject(container, this) {
  ConstructControl(this, container, nameId, info);
  TakeDefaultText(nameId, info.className);
}

void CPellanButton::TakeDefaultText(int32_t nameId, const char16_t* defaultText) {
  const char16_t* name = nameId >= 0 ? NameTableText(static_cast<uint16_t>(nameId)) : nullptr;
  std::u16string text = name ? name : defaultText;
  if (name && !text.empty()) text[0] = UpperText(text.substr(0, 1))[0];
  defaultName = defaultText;
  SetText(text);
  SetDefaultSize();
}

CPellanButton::~CPellanButton() {
  for (HBITMAP& image : bitmap_)
    if (image) DeleteObject(image);
}

int CPellanButton::LanguageClass() const { return kClassPushButton; }

ISupports* CPellanButton::QueryInterface(int id) {
  if (id == kIidButtonProps) return static_cast<CPellanPanelObject*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanButton::GetLanguageObject() { return MakeLanguageObject(LanguageClass()); }

// Width = W + 2fX + 3fA, height = H + 2fY + H/2, with W the width of the
// text between two blanks on each side, A the average character width, H
// the font's height, X and Y the border sizes of a framed button, and f 1
// on a form window, else 5.
void CPellanButton::SetDefaultSize() {
  HDC dc = GetDC(nullptr);
  CFont* font = GetFont();
  HGDIOBJ old = font ? SelectObject(dc, font->GetSafeHandle()) : nullptr;
  const std::u16string padded = u"  " + Text() + u"  ";
  SIZE extent{};
  GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(padded.c_str()), static_cast<int>(padded.size()), &extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  if (old) SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const bool framed = style & WS_BORDER;
  const int x = framed ? GetSystemMetrics(SM_CXBORDER) : 0, y = framed ? GetSystemMetrics(SM_CYBORDER) : 0;
  const int f = FormWindow() ? 1 : 5;
  const int h = metrics.tmHeight;
  pixelRect_.right = pixelRect_.left + extent.cx + 2 * f * x + 3 * f * metrics.tmAveCharWidth;
  pixelRect_.bottom = pixelRect_.top + h + 2 * f * y + h / 2;
}

void CPellanButton::CreateWindowIfNeeded() {
  // Without the resource library that registers the bitmap push-button
  // class the button is a standard push button, so that a form still opens.
  // A radio button (this class's kin) is a standard button whatever is loaded.
  WNDCLASSEXW known{};
  if (kind_ == kKindPushButton)
    className = GetClassInfoExW(nullptr, reinterpret_cast<LPCWSTR>(kGlyphButtonClass), &known) ? kGlyphButtonClass
                                                                                                 : u"BUTTON";
  CPellanPanelObject::CreateWindowIfNeeded();
}

void CPellanButton::AfterWindowCreated() {
  if (className != kGlyphButtonClass) {
    SendMessage(BM_SETSTATE, ValueBit() ? 1 : 0);
    return;
  }
  if (StateBit(kSpeedBar)) {
    SetAttribute(kAttrSpeedStyle, 2);
    SetAttribute(kAttrSpeedMode, 1);
  }
  SetAttribute(kAttrToggle, StateBit(kToggle) ? 1 : 0);
  SetAttribute(kAttrShowImages, 1);
  SendColours();
  bool anyImage = false;
  for (int slot = 0; slot < kBitmapSlots; ++slot) {
    if (!bitmap_[slot]) continue;
    SetAttribute(kBitmapAttribute[slot], reinterpret_cast<LPARAM>(bitmap_[slot]));
    anyImage = true;
  }
  if (anyImage) {
    SetAttribute(kAttrShowImages, 1);
    SetAttribute(kAttrKeyColour, kKeyColour);
    SetAttribute(kAttrTransparentKey, 1);
  }
  SetAttribute(kAttrImageCount, imageCount_);
  SendMessage(BM_SETSTATE, ValueBit() ? 1 : 0);
}

const std::u16string& CPellanButton::Bitmap(int slot, std::u16string_view text, bool set) {
  if (!set) return bitmapText_[slot];
  ButtonBitmap loaded = LoadButtonBitmap(text);  // raises before anything changes
  if (bitmap_[slot]) DeleteObject(bitmap_[slot]);
  bitmap_[slot] = loaded.image;
  bitmapText_[slot] = loaded.text;
  if (slot == kUpBitmap) imageCount_ = loaded.image ? loaded.imageCount : 1;
  SendBitmap(slot);
  return bitmapText_[slot];
}

// An empty slot tells the window to stop showing the image it had, so that
// it never draws one that is gone.
void CPellanButton::SendBitmap(int slot) {
  if (!hwnd || className != kGlyphButtonClass) return;
  HBITMAP image = bitmap_[slot];
  if (!image) {
    SetAttribute(slot == kUpBitmap ? kAttrShowImages : kBitmapAttribute[slot], 0);
    return;
  }
  SetAttribute(kBitmapAttribute[slot], reinterpret_cast<LPARAM>(image));
  SetAttribute(kAttrShowImages, 1);
  if (slot != kUpBitmap) return;
  SetAttribute(kAttrKeyColour, kKeyColour);
  SetAttribute(kAttrTransparentKey, 1);
  SetAttribute(kAttrImageCount, imageCount_);
}

// ---- properties ----

bool CPellanButton::Value(bool value, bool set) {
  if (set) {
    SetValueBit(value);
    if (hwnd) SendMessage(BM_SETSTATE, value ? 1 : 0);
  } else if (hwnd) {
    SetValueBit(SendMessage(BM_GETSTATE) & BST_PUSHED);
  }
  return ValueBit();
}

void CPellanButton::TextAccessor(CVar& cell, bool set) {
  TextProperty(cell, set);
  if (set && hwnd) Invalidate(true);
}

void CPellanButton::DataLinkAccessor(CVar& cell, bool) {
  cell.Release();
  cell.MakeEmpty();
  cell.SetString(std::u16string_view(u""));
}

std::u16string CPellanButton::ColorNormal(const std::u16string& text, bool set) {
  if (!set) return colorNormal;
  SetColorNormal(*this, text);
  if (hwnd && className == kGlyphButtonClass) SendColours();
  return colorNormal;
}

void CPellanButton::SendColours() {
  if (colorNormal.empty()) return;
  uint32_t foreground = 0, background = 0;
  ParseColorPair(colorNormal, foreground, background);
  SetAttribute(kAttrForeground, static_cast<LPARAM>(foreground));
  if (background != foreground) SetAttribute(kAttrBackground, static_cast<LPARAM>(background));
}

bool CPellanButton::Default(bool value, bool set) {
  if (set) {
    if (value) {
      IControlContainer* container = Container();
      if (CPellanButton* other = container ? ButtonOf(container->GetDefaultButton()) : nullptr; other && other != this)
        other->Default(false, true);
      style |= kDefaultStyleBit;
      if (CDefWind* form = FormWindow()) form->SetDefaultButton(this);
    } else {
      style &= ~kDefaultStyleBit;
      if (CDefWind* form = FormWindow(); form && form->GetDefaultButton() == this) form->SetDefaultButton(nullptr);
    }
    if (hwnd) SendMessage(BM_SETSTYLE, value ? 1 : 0, 1);
  }
  return style & kDefaultStyleBit;
}

bool CPellanButton::Toggle(bool value, bool set) {
  if (set) {
    SetStateBit(kToggle, value);
    if (hwnd) SetAttribute(kAttrToggle, value ? 1 : 0);
  }
  return StateBit(kToggle);
}

bool CPellanButton::SpeedBar(bool value, bool set) {
  if (set) {
    SetStateBit(kSpeedBar, value);
    if (hwnd && value) {
      SetAttribute(kAttrSpeedStyle, 2);
      SetAttribute(kAttrSpeedMode, 1);
    } else if (!value) {
      RefreshMetricPosition();
    }
  }
  return StateBit(kSpeedBar);
}

bool CPellanButton::TextLeft(bool value, bool set) {
  if (set) {
    style = value ? (style | kTextLeftBit) : (style & ~kTextLeftBit);
    RefreshMetricPosition();
    if (WindowHandle()) RecreateWindow();
  }
  return style & kTextLeftBit;
}

bool GroupFlagOf(CPellanPanelObject* c) {
  CVar cell{};
  c->Aggregate()->Group(&cell, false);
  const bool on = cell.type == kTypeLogical && cell.ToLogical();
  cell.Release();
  return on;
}

// ---- clicks, keys and focus ----

void CPellanButton::FireClick() {
  IControlContainer* container = Container();
  ISupports* form = container ? container->ContainerObject() : nullptr;
  if (form) form->AddRef();
  struct LetGo {
    ISupports* object;
    ~LetGo() {
      if (object) object->Release();
    }
  } hold{form};
  if (ISupports* object = LanguageObject()) FireEvent41(object);
  ISupports* formObject = container ? container->FormObject() : nullptr;
  if (formObject) FireEvent47(formObject, ControlId());
}

bool CPellanButton::Press() {
  if (kind_ == kKindPushButton) {
    FireClick();
  } else if (hwnd && kind_ == kKindCheckBox) {
    SendMessage(BM_CLICK);
  } else if (hwnd && kind_ == kKindRadioButton) {
    ::vorn::SetFocus(hwnd);
  }
  return true;
}

LRESULT CPellanButton::OnClickedMessage(WPARAM, LPARAM) {
  if (!StateBit(kSpeedBar)) FireClick();
  return 0;
}

// A speed-bar button takes the mouse but never the focus, and clicks when
// the mouse is let go inside it.
LRESULT CPellanButton::OnLButtonDownMessage(WPARAM, LPARAM) {
  if (!hwnd || !::vorn::IsWindowEnabled(hwnd)) return 0;
  if (!StateBit(kSpeedBar)) return CWnd::Default();
  SetCapture(hwnd);
  return 0;
}

LRESULT CPellanButton::OnLButtonUpMessage(WPARAM, LPARAM lParam) {
  if (!StateBit(kSpeedBar)) return CWnd::Default();
  if (hwnd && ::vorn::IsWindowEnabled(hwnd) && GetCapture() == hwnd) {
    ReleaseCapture();
    RECT client{};
    ::vorn::GetClientRect(hwnd, &client);
    const POINT at{static_cast<int16_t>(LOWORD(lParam)), static_cast<int16_t>(HIWORD(lParam))};
    if (PtInRect(&client, at)) FireClick();
  }
  return 0;
}

// The focused push button carries the default style; the container's
// default button takes it back when the focus goes to another kind.
LRESULT CPellanButton::OnSetFocusMessage(WPARAM, LPARAM) {
  if (StateBit(kSpeedBar)) return 0;
  IControlContainer* container = Container();
  if (CPellanPanelObject* other = container ? container->GetDefaultButton() : nullptr; other && other != this) {
    if (HWND window = other->WindowHandle(); window && (GetWindowLongW(window, GWL_STYLE) & 0xF) != kOwnerDrawnStyle)
      ::vorn::SendMessageW(window, BM_SETSTYLE, 0, 1);
  }
  if (kind_ == kKindPushButton) SendMessage(BM_SETSTYLE, 1, 1);
  return CWnd::Default();
}

LRESULT CPellanButton::OnKillFocusMessage(WPARAM wParam, LPARAM) {
  const LRESULT result = CWnd::Default();
  if (IsModified() && Link().IsLinked()) CommitValue();
  HWND next = reinterpret_cast<HWND>(wParam);
  CWnd* nextWindow = next ? CWnd::FromHandlePermanent(next) : nullptr;
  CPellanPanelObject* target =
      nextWindow ? QueryAs<CPellanPanelObject>(GetWndSupports(nextWindow), kIidControl) : nullptr;
  IControlContainer* container = Container();
  if (target && target->Kind() != kKindPushButton && container) {
    if (CPellanPanelObject* def = container->GetDefaultButton(); def && def->WindowHandle())
      ::vorn::SendMessageW(def->WindowHandle(), BM_SETSTYLE, 1, 1);
  }
  if (kind_ == kKindPushButton && hwnd) {
    SendMessage(kCancelMode);
    if (!(style & kDefaultStyleBit)) SendMessage(BM_SETSTYLE, 0, 1);
  }
  if (hwnd) Invalidate(true);
  return result;
}

// A transparent check box or radio button shows what its container paints
// under it: that comes first, and the button draws over it without
// erasing (its colours give it no brush of its own).
LRESULT CPellanButton::OnPaintMessage(WPARAM, LPARAM) {
  IControlContainer* container = Container();
  if (kind_ == kKindPushButton || !hwnd || !container || !Aggregate()->transparent) return CWnd::Default();
  RECT update{};
  if (GetUpdateRect(hwnd, &update, 0)) {
    HDC dc = GetDC(hwnd);
    IntersectClipRect(dc, update.left, update.top, update.right, update.bottom);
    container->PaintChildBackground(Window(), dc);
    ReleaseDC(hwnd, dc);
  }
  return CWnd::Default();
}

// The arrow keys move through the run of buttons around this one, round
// from either end, past members whose when refuses; when no other member
// can take the focus, it leaves the group in tab order. A check box
// commits a pending change on any other key but space.
LRESULT CPellanButton::OnKeyDownMessage(WPARAM wParam, LPARAM) {
  const bool back = wParam == VK_LEFT || wParam == VK_UP;
  const bool forward = wParam == VK_RIGHT || wParam == VK_DOWN;
  IControlContainer* container = Container();
  if (!back && !forward) {
    if (kind_ == kKindCheckBox && wParam != VK_SPACE && IsModified()) CommitValue();
    return CWnd::Default();
  }
  if (!container || container->ControlCount() < 2) return CWnd::Default();
  const int count = container->ControlCount();
  int start = Index();
  while (start > 0) {
    CPellanPanelObject* c = container->ControlAt(start);
    if (!c || !IsButton(c)) {
      ++start;
      break;
    }
    if (GroupFlagOf(c)) break;
    --start;
  }
  int end = Index() + 1;
  for (; end < count; ++end) {
    CPellanPanelObject* c = container->ControlAt(end);
    if (!c || !IsButton(c) || GroupFlagOf(c)) break;
  }
  const int size = end - start;
  CPellanPanelObject* target = nullptr;
  for (int step = 1; step < size && !target; ++step) {
    const int at = start + ((Index() - start + (forward ? step : size - step)) % size);
    CPellanPanelObject* c = container->ControlAt(at);
    if (c && !c->CannotTakeFocus() && c->IsEnabledBit() && When(c, 0)) target = c;
  }
  if (!target) target = forward ? container->NextControl(this) : container->PreviousControl(this);
  if (target && target != this && target->WindowHandle()) {
    ::vorn::SetFocus(target->WindowHandle());
    container->SetFocusControl(target->Window());
  }
  return 0;
}

// ---- HTML ----

CPellanButton::HtmlParts CPellanButton::HtmlPartsOf() {
  constexpr int kOnClick = 41;
  HtmlParts parts;
  parts.place = hwnd ? ComputeRect() : GetPixelRect();
  if (const char16_t* name = NameId() >= 0 ? NameTableText(static_cast<uint16_t>(NameId())) : nullptr) parts.name = name;
  parts.text = Text();
  parts.style = HtmlTextStyle(GetFont(), -1, -1);
  parts.colour = HtmlTextColour(colorNormal);
  if (ISupports* object = LanguageObject())
    GetHtmlRenderer()->BuildEventAttributes(object, kOnClick, &parts.attributes, &parts.scripts, parts.name);
  return parts;
}

void CPellanButton::WriteHtml() {
  if (!IsVisibleBit()) return;
  const HtmlParts parts = HtmlPartsOf();
  const RECT& r = parts.place;
  // The page shows the caption, not the mnemonic marks of the window text.
  GetHtmlRenderer()->AddPushButton(r.top, r.left, r.right - r.left, r.bottom - r.top, parts.name,
                                   StripShortcutMarks(parts.text), 0, parts.attributes, parts.scripts);
}

}  // namespace vorn
