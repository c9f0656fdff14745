#include "controls/simple/radio_button.h"

#include "forms/core/data_link.h"
#include "forms/core/control_aggregate.h"
#include "controls/simple/check_box.h"
#include "engine/objects/class_registry.h"
#include "forms/core/container_interface.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "html/web/html.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr DWORD kRadioButtonStyle = 0x44030004;  // child, clip-siblings, group, tab-stop, radio
constexpr int32_t kKindRadioLike = 45;          // counts as a radio button in the group rules
constexpr size_t kMostLinkText = 254;

// One selection at a time, program-wide: onChange handlers that focus
// another button start no nested selection.
bool selecting = false;

bool IsRadio(const CPellanPanelObject* c) { return c->Kind() == kKindRadioButton || c->Kind() == kKindRadioLike; }

// The name a button's group goes by: the group text, else groupName.
std::u16string GroupNameOf(CPellanPanelObject* c) {
  if (c->Aggregate()->GroupIsText()) {
    CVar cell{};
    c->Aggregate()->Group(&cell, false);
    std::u16string name = cell.type == kTypeString ? std::u16string(cell.View()) : std::u16string();
    cell.Release();
    return name;
  }
  auto* button = dynamic_cast<CPellanButton*>(c);
  return button ? button->groupName : std::u16string();
}

void Uncheck(CPellanPanelObject* c) {
  auto* radio = dynamic_cast<CPellanRadioButton*>(c);
  if (!radio) return;
  if (radio->WindowHandle()) radio->Value(false, false);  // the bit follows the window
  if (!radio->ValueBit()) return;
  radio->Value(false, true);
  radio->SetModified(true);
  FireChange(*radio);
}

}  // namespace

const MessageMapEntry CPellanRadioButton::messageEntries[] = {
    VORN_MESSAGE(WM_SETFOCUS, CPellanRadioButton::OnSetFocusSelect),
    VORN_MESSAGE(WM_KILLFOCUS, CPellanRadioButton::OnKillFocusWrite),
    VORN_MESSAGE(WM_LBUTTONDOWN, CPellanRadioButton::OnLButtonDownSelect),
    VORN_MESSAGE(WM_LBUTTONDBLCLK, CPellanRadioButton::OnLButtonDblClkMessage),
};
const MessageMap CPellanRadioButton::messageMap{"CPellanRadioButton", &CPellanButton::messageMap,
                                                CPellanRadioButton::messageEntries};

const ControlClassInfo kRadioButtonInfo = {
    u"RadioButton", u"RADIOBUTTON::RADIOBUTTON", kKindRadioButton,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanRadioButton(container, nameId);
    },
    u"BUTTON", kRadioButtonStyle, u"BtnText/BtnFace",
};

CPellanRadioButton::CPellanRadioButton(IControlContainer* container, int32_t nameId)
    : CPellanButton(container, nameId, kRadioButtonInfo) {
  // The first button of a run starts checked and opens the group; the
  // next ones join it.
  bool first = true;
  if (container && Index() > 0)
    if (CPellanPanelObject* before = container->ControlAt(Index() - 1); before && IsRadio(before)) first = false;
  SetValueBit(first);
  CVar group{};
  group.SetLogical(first);
  Aggregate()->Group(&group, true);
  SetModified(false);
  autoHeight_ = 0;
}

int CPellanRadioButton::LanguageClass() const { return kClassRadioButton; }

void CPellanRadioButton::AfterWindowCreated() {
  SizeBoxToText(*this);
  UpdateDisplay();
  SendMessage(BM_SETCHECK, ValueBit() ? BST_CHECKED : BST_UNCHECKED);
}

std::u16string CPellanRadioButton::LinkText() const {
  std::u16string text;
  for (char16_t c : Text())
    if (c != u'&') text.push_back(c);
  if (text.size() > kMostLinkText) text.resize(kMostLinkText);
  return text;
}

bool CPellanRadioButton::LinkMatches(const VarType& linked) const {
  if (linked.type != kTypeString) return false;
  const std::u16string_view value = linked.View();
  const std::u16string text = LinkText();
  return value.substr(0, text.size()) == text;
}

void CPellanRadioButton::WriteLink() {
  VarType* linked = Link().IsLinked() ? Link().LinkedValue() : nullptr;
  if (!linked) return;
  if (linked->type == kTypeLogical) {
    Link().AssignValueFromText(ValueBit() ? u"T" : u"F");
  } else if (ValueBit() && !LinkMatches(*linked)) {
    Link().AssignValueFromText(LinkText());
  }
}

bool CPellanRadioButton::Value(bool value, bool set) {
  if (set) {
    if (value) ClearGroup();
    SetValueBit(value);
    if (hwnd) SendMessage(BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED);
    if (value && Link().IsLinked()) WriteLink();
    return ValueBit();
  }
  if (hwnd) {
    SetValueBit(SendMessage(BM_GETCHECK) == BST_CHECKED);
  } else if (const VarType* linked = Link().IsLinked() ? Link().LinkedValue() : nullptr;
             linked && linked->type == kTypeString) {
    SetValueBit(LinkMatches(*linked));
  }
  // Unlinked, or linked to another kind of value: the button's own bit.
  return ValueBit();
}

void CPellanRadioButton::UpdateDisplay() {
  const VarType* linked = Link().IsLinked() ? Link().LinkedValue() : nullptr;
  if (!linked) return;
  if (linked->type == kTypeString) SetValueBit(LinkMatches(*linked));
  else if (linked->type == kTypeLogical) SetValueBit(AsCVar(linked)->ToLogical());
  if (hwnd) SendMessage(BM_SETCHECK, ValueBit() ? BST_CHECKED : BST_UNCHECKED);
}

void CPellanRadioButton::DataLinkAccessor(CVar& cell, bool set) {
  if (set) {
    Link().Assign(cell);
    UpdateDisplay();
  }
  Link().Read(cell);
}

// ---- groups ----

bool CPellanRadioButton::InGroupWith(CPellanPanelObject* other) {
  if (other == this || !IsRadio(other)) return false;
  const std::u16string name = GroupNameOf(this);
  if (!name.empty()) return StrCollate(GroupNameOf(other), name) == 0;
  IControlContainer* container = Container();
  const int page = PageNo();
  const int count = container->ControlCount();
  int start = Index();
  for (; start > 0; --start) {
    CPellanPanelObject* c = container->ControlAt(start);
    if (c && c->PageNo() == page && (GroupFlagOf(c) || !IsRadio(c))) break;
  }
  int end = Index() + 1;
  for (; end < count; ++end) {
    CPellanPanelObject* c = container->ControlAt(end);
    if (c && c->PageNo() == page && (GroupFlagOf(c) || !IsRadio(c))) break;
  }
  return other->Index() >= start && other->Index() < end && GroupNameOf(other).empty();
}

void CPellanRadioButton::ClearGroup() {
  IControlContainer* container = Container();
  if (!container) return;
  for (int i = 0; i < container->ControlCount(); ++i)
    if (CPellanPanelObject* c = container->ControlAt(i); c && InGroupWith(c)) Uncheck(c);
}

// ---- window messages ----

// Taking the focus selects the button.
LRESULT CPellanRadioButton::OnSetFocusSelect(WPARAM wParam, LPARAM lParam) {
  if (Link().IsLinked()) WriteLink();
  if (!selecting && SendMessage(BM_GETCHECK) != BST_CHECKED) {
    struct Selection {
      Selection() { selecting = true; }
      ~Selection() { selecting = false; }
    } selection;
    ClearGroup();
    SendMessage(BM_SETCHECK, BST_CHECKED);
    SetValueBit(SendMessage(BM_GETCHECK) == BST_CHECKED);
    if (ValueBit()) {
      if (Link().IsLinked()) WriteLink();
      FireChange(*this);
      SetModified(true);
    }
  }
  return OnSetFocusMessage(wParam, lParam);
}

LRESULT CPellanRadioButton::OnKillFocusWrite(WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!selecting) {
    result = OnKillFocusMessage(wParam, lParam);
    if (hwnd) SetValueBit(SendMessage(BM_GETCHECK) == BST_CHECKED);
  }
  if (const VarType* linked = Link().IsLinked() ? Link().LinkedValue() : nullptr; linked && linked->type == kTypeLogical)
    Link().AssignValueFromText(ValueBit() ? u"T" : u"F");
  if (hwnd) Invalidate(true);
  return result;
}

LRESULT CPellanRadioButton::OnLButtonDownSelect(WPARAM, LPARAM) {
  if (!hwnd || !::vorn::IsWindowEnabled(hwnd)) return 0;
  ::vorn::SetFocus(hwnd);
  if (IControlContainer* container = Container()) container->SetFocusControl(this);
  return CWnd::Default();
}

LRESULT CPellanRadioButton::OnLButtonDblClkMessage(WPARAM, LPARAM) { return 0; }

void CPellanRadioButton::WriteHtml() {
  if (!IsVisibleBit()) return;
  const HtmlParts parts = HtmlPartsOf();
  const RECT& r = parts.place;
  GetHtmlRenderer()->AddRadioButton(r.top, r.left, r.right - r.left, r.bottom - r.top, parts.name, &parts.text,
                                    Value(false, false), parts.style, parts.colour, groupName, parts.attributes,
                                    parts.scripts);
}

}  // namespace vorn
