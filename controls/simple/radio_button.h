// CPellanRadioButton: the RadioButton control (kind 12), a window of the
// standard button class in radio style. Buttons made one after another
// form a group (the first has group true); a group may instead be named
// by groupName. A button is selected by taking the focus, which unchecks
// the rest of its group and fires onChange; the arrow keys move within
// the group. Linked to a value it writes its text (without "&" markers),
// or "T" / "F" for a logical value, and is checked while the linked value
// starts with its text.
#pragma once
#include "controls/simple/push_button.h"

namespace vorn {

class CPellanRadioButton final : public CPellanButton {
  VORN_MESSAGE_MAP()

 public:
  CPellanRadioButton(IControlContainer* container, int32_t nameId);

  bool Value(bool value, bool set) override;
  void DataLinkAccessor(CVar& cell, bool set) override;
  void CommitValue() override {}
  void UpdateDisplay() override;
  void WriteHtml() override;
  // Unchecks the other checked buttons of this button's group.
  void ClearGroup();

 protected:
  void AfterWindowCreated() override;
  int LanguageClass() const override;

 private:
  // The link value: the window text without "&" markers, at most 254 characters.
  std::u16string LinkText() const;
  // Whether a character link value starts with the button's text.
  bool LinkMatches(const VarType& linked) const;
  void WriteLink();
  bool InGroupWith(CPellanPanelObject* other);
  LRESULT OnSetFocusSelect(WPARAM, LPARAM);
  LRESULT OnKillFocusWrite(WPARAM, LPARAM);
  LRESULT OnLButtonDownSelect(WPARAM, LPARAM);
  LRESULT OnLButtonDblClkMessage(WPARAM, LPARAM);
};

extern const ControlClassInfo kRadioButtonInfo;
using RadioButtonModule = ControlModule<kRadioButtonInfo>;

}  // namespace vorn
