/*
 * Finds the control a typed letter belongs to, and shows a form's help. The search goes through
 * the controls in tab order, starting after the active one. A button that marks the letter is
 * pressed itself, while a label passes the letter to the control after it in the list. Both cases
 * end in Enter, which first asks whether the current control may be left. Help goes to the form's
 * handler if it has one, else to WinHelpW.
 */
#include "forms/core/form_key_actions.h"

#include <string>
#include <vector>

#include "forms/core/control_input.h"
#include "forms/core/control_base.h"
#include "engine/objects/events.h"
#include "engine/objects/window_objects.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_window_services.h"
#include "forms/services/form_face.h"
#include "host/framework/wnd.h"
#include "host/os/characters.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

constexpr int32_t kEventHelp = 38;
constexpr int kWalkLimit = 100000;  // a broken list still ends the walk

// The form's controls in tab order, nested ones where their container sits.
std::vector<CPellanPanelObject*> ControlsInTabOrder(CDefWind* form) {
  std::vector<CPellanPanelObject*> list;
  for (CPellanPanelObject* c = form->ControlAt(0); c && list.size() < kWalkLimit;) {
    list.push_back(c);
    IControlContainer* holder = c->Container();
    c = holder ? holder->NextControl(c) : nullptr;
  }
  return list;
}

// Whether the text marks `key` with "&" ("&&" is a plain ampersand).
bool MarksMnemonic(const std::u16string& text, char16_t key) {
  // Both sides are put in upper case, so "&Close" answers to c and C. In "Save && &Close" the pair
  // is stepped over and C is compared. The first single "&" decides and later ones are not looked
  // at; an "&" at the end marks nothing.
  const std::u16string wanted = UpperText(std::u16string_view(&key, 1));
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != u'&') continue;
    if (text[i + 1] == u'&') {
      ++i;
      continue;
    }
    return UpperText(std::u16string_view(&text[i + 1], 1)) == wanted;
  }
  return false;
}

bool IsButtonKind(int32_t kind) {
  return kind == kKindPushButton || kind == kKindCheckBox || kind == kKindRadioButton;
}
bool IsLabelKind(int32_t kind) { return kind == kKindText || kind == kKindRectangle || kind == kKindTextLabel; }

bool CanBePressed(CPellanPanelObject* c) {
  HWND h = c->WindowHandle();
  return h && c->IsOnCurrentPage() && IsWindowEnabled(h) && IsWindowVisible(h);
}

// The checked button of the run of radio buttons that starts at `index`,
// else the first of the run.
CPellanPanelObject* CheckedOfRun(const std::vector<CPellanPanelObject*>& list, size_t index) {
  // The run ends at the first control that is not a radio button or sits in another container, so
  // two neighbouring groups in different containers stay apart.
  for (size_t i = index; i < list.size() && list[i]->Kind() == kKindRadioButton; ++i) {
    if (i > index && list[i]->Container() != list[index]->Container()) break;
    if (HWND h = list[i]->WindowHandle(); h && SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) return list[i];
  }
  return list[index];
}

// The control the mnemonic reached takes the focus (pressed when it is a
// push button), after the current control may be left for it.
int Enter(CPellanPanelObject* target) {
  // A refused leave still returns 1: the letter counts as taken, and the search does not go on to
  // another control.
  if (!CanLeaveForControl(target)) return 1;
  if (target->Kind() == kKindPushButton) {
    target->Press();
  } else if (IsButtonKind(target->Kind())) {
    // A check box gets the focus before the press, while a radio button is pressed without a focus
    // call here.
    if (target->Kind() != kKindRadioButton) SetFocus(target->WindowHandle());
    target->Press();
  } else if (CWnd* window = target->GetFocusWindow(); window && window->hwnd) {
    SetFocus(window->hwnd);
  }
  return 1;
}

}  // namespace

int HandleMnemonic(CDefWind* form, char16_t key) {
  if (!form || key == u'\t' || key == u'&' || key < u' ') return 0;
  const std::vector<CPellanPanelObject*> list = ControlsInTabOrder(form);
  if (list.empty()) return 0;
  // From the control after the active one round to the active one.
  CPellanPanelObject* active = nullptr;
  if (CWnd* focus = form->GetFocusControl(); focus && focus->hwnd) active = ControlOfWindow(focus->hwnd);
  // With 5 controls and the active one at index 3, start is 4 and the order is 4, 0, 1, 2, 3, so
  // pressing a shared letter again moves on to the next control that has it. Without an active
  // control the search starts at 0.
  size_t start = 0;
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == active) start = i + 1;
  for (size_t step = 0; step < list.size(); ++step) {
    const size_t at = (start + step) % list.size();
    CPellanPanelObject* c = list[at];
    if (!MarksMnemonic(c->MnemonicText(), key)) continue;
    if (IsButtonKind(c->Kind())) {
      // A button that is hidden, disabled or on another page does not use up the letter; a later
      // control with the same mark can still take it.
      if (!CanBePressed(c)) continue;
      return Enter(c);
    }
    if (!IsLabelKind(c->Kind()) || at + 1 >= list.size()) continue;
    CPellanPanelObject* next = list[at + 1];
    // A label in front of a radio group leads to the button already checked, so reaching the group
    // by its letter does not change the choice to the first one.
    if (next->Kind() == kKindRadioButton) next = CheckedOfRun(list, at + 1);
    if (!TakesFocus(next)) continue;
    return Enter(next);
  }
  return 0;
}

ULONG_PTR HelpContextNumber(std::u16string_view id) {
  ULONG_PTR topic = 0;
  // Starts after the "#" and stops at the first character that is not a digit: "#12a" gives 1 * 10
  // + 2 = 12, and "#" alone gives 0.
  for (size_t i = 1; i < id.size() && id[i] >= u'0' && id[i] <= u'9'; ++i) topic = topic * 10 + (id[i] - u'0');
  return topic;
}

void OpenHelpFile(HWND window, const std::u16string& file, const std::u16string& id) {
  const auto* name = reinterpret_cast<LPCWSTR>(file.c_str());
  if (!id.empty() && id[0] == u'#') {
    WinHelpW(window, name, HELP_CONTEXT, HelpContextNumber(id));
  } else if (!id.empty()) {
    WinHelpW(window, name, HELP_PARTIALKEY, reinterpret_cast<ULONG_PTR>(id.c_str()));
  } else {
    WinHelpW(window, name, HELP_INDEX, 0);
  }
}

bool ShowFormHelp(CDefWind* form) {
  ISupports* object = form ? form->LanguageObject() : nullptr;
  if (!object) return true;
  // A handler replaces the help file altogether; the file and id are read only when the form has
  // none.
  if (ObjectHasEventHandler(object, kEventHelp)) {
    ObjectHold hold(object);
    FireEvent38(object);
    return true;
  }
  IFormFace* aggregate = FormFaceOf(object);
  if (!aggregate) return true;
  const std::u16string file = aggregate->HelpFile(u"", false);
  if (file.empty()) return true;
  OpenHelpFile(form->hwnd, file, aggregate->HelpId(u"", false));
  return true;
}

}  // namespace vorn
