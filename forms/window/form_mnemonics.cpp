// Mnemonics of a running form: a typed character that a button's caption
// or a label's text marks with "&" presses that button or moves the focus
// to the control after the label. The controls are searched in tab order
// from the one after the active control round to it; a character that no
// control marks goes to the form's shortcut map.
#include <vector>

#include "controls/base/pellan_panel_object.h"
#include "engine/objects/events.h"
#include "engine/objects/property_bag.h"
#include "forms/window/def_wind.h"
#include "forms/window/form_keys.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr int32_t kEventOnClick = 41;

// The character the text marks with "&" ("&&" is an ampersand), or 0.
char16_t MnemonicOf(std::u16string_view text) {
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return text[i + 1];
  }
  return 0;
}

bool Marks(std::u16string_view text, char16_t character) {
  const char16_t mark = MnemonicOf(text);
  return mark && FoldChar(mark) == FoldChar(character);
}

std::u16string WindowCaption(HWND hwnd) {
  char16_t buffer[512] = {};
  const int n = GetWindowTextW(hwnd, buffer, 512);
  return std::u16string(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

bool Reachable(CPellanPanelObject* control) {
  HWND hwnd = control->WindowHandle();
  return hwnd && control->IsOnCurrentPage() && IsWindowEnabled(hwnd) && control->IsVisibleBit();
}

// The buttons' own window classes are buttons whatever their dialog code.
bool IsButtonLike(CPellanPanelObject* control, HWND hwnd) {
  const int32_t kind = control->Kind();
  return kind == kKindPushButton || kind == kKindCheckBox || kind == kKindRadioButton ||
         (SendMessageW(hwnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) != 0;
}

// Every control of the form in tab order, nested ones in their place.
std::vector<CPellanPanelObject*> TabOrder(CDefWind* form) {
  std::vector<CPellanPanelObject*> order;
  CPellanPanelObject* c = form->ControlCount() > 0 ? form->ControlAt(0) : nullptr;
  for (size_t guard = 0; c && guard < 100000; ++guard) {
    order.push_back(c);
    IControlContainer* container = c->Container();
    CPellanPanelObject* next = container ? container->NextControl(c) : nullptr;
    if (next == order.front()) break;
    c = next;
  }
  return order;
}

// A check box toggles through its value, so that what it shows and what it
// holds stay one.
void ToggleCheckBox(CPellanPanelObject* box) {
  HWND hwnd = box->WindowHandle();
  const bool checked = SendMessageW(hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
  CVar value{};
  value.MakeEmpty();
  value.SetLogical(checked ? 0 : 1);
  if (!box->LanguageObject() || !SetMemberByName(box->LanguageObject(), u"value", value))
    SendMessageW(hwnd, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
}

void PressButton(CDefWind* form, CPellanPanelObject* button) {
  if (button->Kind() == kKindCheckBox)
    ToggleCheckBox(button);
  else if (button->Kind() == kKindRadioButton)
    SetFocus(button->WindowHandle());
  ISupports* object = button->LanguageObject();
  if (object && ObjectHasEventHandler(object, kEventOnClick))
    FireEvent41(object);
  else
    form->SubmitFromControl(button);
}

// The focus goes to the first control after `label` that takes it: the
// checked button of a radio group, and a button is clicked.
bool FocusAfterLabel(const std::vector<CPellanPanelObject*>& order, size_t label) {
  for (size_t step = 1; step < order.size(); ++step) {
    CPellanPanelObject* c = order[(label + step) % order.size()];
    if (c->CannotTakeFocus() || !Reachable(c)) continue;
    HWND hwnd = c->WindowHandle();
    if (c->Kind() == kKindRadioButton) {
      for (size_t k = 0; k < order.size(); ++k) {
        CPellanPanelObject* r = order[(label + step + k) % order.size()];
        if (r->Kind() != kKindRadioButton) break;
        if (r->WindowHandle() && SendMessageW(r->WindowHandle(), BM_GETCHECK, 0, 0) == BST_CHECKED) {
          hwnd = r->WindowHandle();
          break;
        }
      }
    }
    if (c->Kind() == kKindPushButton) {
      SendMessageW(GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(MAKELPARAM(GetDlgCtrlID(hwnd), BN_CLICKED)),
                   reinterpret_cast<LPARAM>(hwnd));
      return true;
    }
    SetFocus(hwnd);
    return true;
  }
  return false;
}

}  // namespace

int CDefWind::HandleMnemonic(char16_t character, CPellanPanelObject* active) {
  if (!RunMode() || character == 0 || character == u'\t') return 0;
  const std::vector<CPellanPanelObject*> order = TabOrder(this);
  size_t start = 0;
  for (size_t i = 0; active && i < order.size(); ++i)
    if (order[i] == active) start = i + 1;
  for (size_t step = 0; step < order.size(); ++step) {
    const size_t at = (start + step) % order.size();
    CPellanPanelObject* c = order[at];
    HWND hwnd = c->WindowHandle();
    if (!hwnd) continue;
    if (IsButtonLike(c, hwnd)) {
      if ((Marks(WindowCaption(hwnd), character) || Marks(c->Text(), character)) && Reachable(c)) {
        PressButton(this, c);
        return 1;
      }
    } else if ((c->Kind() == kKindText || c->Kind() == kKindRectangle || c->Kind() == kKindTextLabel) &&
               Marks(c->Text(), character)) {
      if (FocusAfterLabel(order, at)) return 1;
    }
  }
  // Not a mnemonic: the shortcut map, with the Shift bit added.
  const char16_t upper = character >= u'a' && character <= u'z' ? static_cast<char16_t>(character - 32) : character;
  if (upper > 0xFF) return 0;
  const bool alt = (GetKeyState(VK_MENU) & 0x8000) != 0, ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
  return DispatchShortcut(FormKeyCode(upper, true, ctrl, alt));
}

}  // namespace vorn
