/*
 * Keeps three places in step for a check box: the value bit in the object, the check state of the
 * window and the logical value behind the dataLink. While a window exists its check state is what
 * counts; before that the link supplies the value. Changes by click or by program mark the control
 * modified, and CommitValue turns that mark into one write through the link. UpdateDisplay carries
 * the linked value the other way. The free functions at the top work on any panel control, not
 * just this class.
 */
#include "controls/simple/check_box.h"

#include "forms/core/control_colors.h"
#include "forms/core/data_link.h"
#include "engine/interp/conversions.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "forms/core/metrics.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window_base.h"
#include "host/framework/gdi_object.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "html/web/html.h"

namespace vorn {

namespace {

constexpr DWORD kCheckBoxStyle = 0x44030003;  // child, clip-siblings, group, tab-stop, automatic check box
constexpr unsigned kLogicalKindText = 132;
// Pixels that SizeBoxToText adds to the measured text.
constexpr int kBoxRoom = 30;
constexpr int32_t kEventValid = 27;  // pixels of the box and its gap beside the text

}  // namespace

const MessageMapEntry CPellanCheckBox::messageEntries[] = {
    VORN_REFLECT_CODE(WM_COMMAND, BN_CLICKED, CPellanCheckBox::OnClickedMessage),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CPellanCheckBox::OnLButtonDblClkMessage),
};
// Messages without an entry above go on to the button's map.
const MessageMap CPellanCheckBox::messageMap{"CPellanCheckBox", &CPellanButton::messageMap,
                                             CPellanCheckBox::messageEntries};

const ControlClassInfo kCheckBoxInfo = {
    u"CheckBox", u"CHECKBOX::CHECKBOX", kKindCheckBox,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanCheckBox(container, nameId);
    },
    u"BUTTON", kCheckBoxStyle, u"BtnText/BtnFace",
};

// A false answer has two meanings, so callers must look at *has: it is false when the control is
// unlinked, has no linked value, or the value is not a logical one.
bool LinkedLogical(CPellanPanelObject& control, bool* has) {
  const VarType* linked = control.Link().IsLinked() ? control.Link().LinkedValue() : nullptr;
  *has = linked && linked->type == kTypeLogical;
  return *has && AsCVar(linked)->ToLogical();
}

// Does nothing once a width was set explicitly. Text of 70 pixels plus 30 for the box makes 100;
// at 8 pixels a character that is 12.5 characters, which are then converted to the container's
// metric.
void SizeBoxToText(CPellanPanelObject& control) {
  IControlContainer* container = control.Container();
  if (!container || control.WidthSetExplicitly()) return;
  HDC dc = GetDC(nullptr);
  CFont* font = control.GetFont();
  HGDIOBJ old = font ? SelectObject(dc, font->GetSafeHandle()) : nullptr;
  SIZE extent{};
  GetTextExtentPoint32W(dc, reinterpret_cast<LPCWSTR>(control.Text().c_str()), static_cast<int>(control.Text().size()),
                        &extent);
  // The font goes out of the screen context before the context is given back.
  if (old) SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  const int charWidth = container->CharUnitWidth();
  if (charWidth <= 0) return;
  const double chars = static_cast<double>(extent.cx + kBoxRoom) / charWidth;
  control.Width(container->ConvertX(kMetricChars, container->Metric(), chars), true);
  // Cleared after the write, so the next call still counts the width as automatic and sizes the
  // box again.
  control.SetWidthSetExplicitly(false);
}

// The control's own event comes first, then the form's, and the form's only for an unbound control
// that sits in a form window.
void FireChange(CPellanPanelObject& control) {
  if (ISupports* object = control.LanguageObject()) FireEvent42(object);
  if (control.Link().IsBound() || !control.FormWindow()) return;
  if (IControlContainer* container = control.Container())
    if (ISupports* form = container->FormObject()) FireEvent42(form);
}

CPellanCheckBox::CPellanCheckBox(IControlContainer* container, int32_t nameId)
    : CPellanButton(container, nameId, kCheckBoxInfo) {
  SetWidthSetExplicitly(false);
  SetModified(false);
  SetValueBit(false);
  autoHeight_ = 0;
}

int CPellanCheckBox::LanguageClass() const { return languageClass >= 0 ? languageClass : kClassCheckBox; }

std::u16string CPellanCheckBox::ColorHighLight(std::u16string_view text, bool set) {
  if (set) {
    // Checked before it is stored, so a text refused by an exception leaves the old colour in
    // place.
    CheckColorText(text);
    colorHighLight_ = text;
    if (hwnd) Invalidate(true);
  }
  return colorHighLight_;
}

// Value runs while hwnd is still null, which makes it read the link and not a window.
void CPellanCheckBox::CreateWindowIfNeeded() {
  if (hwnd) return;
  Value(false, false);  // the bit from the link, before the window shows it
  CPellanPanelObject::CreateWindowIfNeeded();
}

void CPellanCheckBox::AfterWindowCreated() {
  SizeBoxToText(*this);
  SendMessage(BM_SETCHECK, ValueBit() ? BST_CHECKED : BST_UNCHECKED);
}

// Setting writes through the link at once; an unlinked box is merely marked committed. Reading
// asks the window, then the link, and with neither keeps the last bit.
bool CPellanCheckBox::Value(bool value, bool set) {
  if (set) {
    SetValueBit(value);
    // Must come before CommitValue, which reads the bit back from the window.
    if (hwnd) SendMessage(BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED);
    if (Link().IsLinked()) {
      // Without this mark CommitValue would return before writing.
      SetModified(true);
      CommitValue();
    } else {
      SetStateBit(kCommitted, true);
    }
    return ValueBit();
  }
  bool has = false;
  if (hwnd) {
    SetValueBit(SendMessage(BM_GETCHECK) == BST_CHECKED);
  } else if (const bool linked = LinkedLogical(*this, &has); has) {
    SetValueBit(linked);
  }
  return ValueBit();
}

void CPellanCheckBox::CommitValue() {
  SetStateBit(kCommitted, true);
  if (!IsModified()) return;
  if (hwnd) SetValueBit(SendMessage(BM_GETCHECK) == BST_CHECKED);
  // Cleared before the write, so a commit reached again from within the assignment does nothing.
  SetModified(false);
  Link().AssignValueFromText(ValueBit() ? u"T" : u"F");
}

void CPellanCheckBox::UpdateDisplay() {
  bool has = false;
  const bool linked = LinkedLogical(*this, &has);
  // With no logical value to show, the box stays as it is.
  if (!has) return;
  SetValueBit(linked);
  if (hwnd) SendMessage(BM_SETCHECK, linked ? BST_CHECKED : BST_UNCHECKED);
}

// Only a logical value can be a box's: another kind is unlinked again.
void CPellanCheckBox::DataLinkAccessor(CVar& cell, bool set) {
  if (set) {
    // The type can be examined only after linking, so a wrong kind is linked first and then
    // undone.
    Link().Assign(cell);
    const VarType* linked = Link().IsLinked() ? Link().LinkedValue() : nullptr;
    if (linked && linked->type != kTypeLogical) {
      CVar empty{};
      empty.SetString(std::u16string_view(u""));
      Link().Assign(empty);
      // Released by hand here because the throw below skips the rest.
      empty.Release();
      ThrowRuntimeError(kErrorTypeMismatch, std::u16string(CompilerMessageText(kLogicalKindText)));
    }
    UpdateDisplay();
  }
  Link().Read(cell);
}

// A box with a valid check keeps the click's change pending until it is
// left, so that the check can refuse it (a passing check commits it);
// without one the click is written at once.
LRESULT CPellanCheckBox::OnClickedMessage(WPARAM, LPARAM) {
  // The automatic style has already toggled the window when the click arrives, so the state is
  // read, not flipped.
  SetValueBit(SendMessage(BM_GETCHECK) == BST_CHECKED);
  SetModified(true);
  if (!ObjectHasEventHandler(LanguageObject(), kEventValid)) CommitValue();
  FireChange(*this);
  return 0;
}

// The second click of a double click does not toggle the box again.
LRESULT CPellanCheckBox::OnLButtonDblClkMessage(WPARAM, LPARAM) { return 0; }

void CPellanCheckBox::WriteHtml() {
  if (!IsVisibleBit()) return;
  const HtmlParts parts = HtmlPartsOf();
  const RECT& r = parts.place;
  GetHtmlRenderer()->AddCheckBox(r.top, r.left, r.right - r.left, r.bottom - r.top, parts.name, &parts.text,
                                 Value(false, false), parts.style, parts.colour, parts.attributes, parts.scripts);
}

}  // namespace vorn
