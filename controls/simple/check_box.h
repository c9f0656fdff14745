// CPellanCheckBox: the CheckBox control (kind 13), a window of the
// standard button class in its automatic check-box style. Its value is the
// check state; linked to a logical value it writes "T" or "F" through its
// dataLink when changed, and shows the linked value again whenever the
// link's rowset moves. A click toggles the box and fires onChange.
#pragma once
#include "controls/simple/push_button.h"

namespace vorn {

class CPellanCheckBox final : public CPellanButton {
  VORN_MESSAGE_MAP()

 public:
  // The built-in class of the language object (-1: CheckBox); a grid
  // column's check box editor is one of its own class.
  int languageClass = -1;
  CPellanCheckBox(IControlContainer* container, int32_t nameId);

  void CreateWindowIfNeeded() override;
  bool Value(bool value, bool set) override;
  void DataLinkAccessor(CVar& cell, bool set) override;
  void CommitValue() override;
  void UpdateDisplay() override;
  void WriteHtml() override;
  // Its own colour text, checked as colorNormal is; the box paints again.
  std::u16string ColorHighLight(std::u16string_view text, bool set);

 protected:
  void AfterWindowCreated() override;
  int LanguageClass() const override;

 private:
  LRESULT OnClickedMessage(WPARAM, LPARAM);
  LRESULT OnLButtonDblClkMessage(WPARAM, LPARAM);

  std::u16string colorHighLight_;
};

extern const ControlClassInfo kCheckBoxInfo;
using CheckBoxModule = ControlModule<kCheckBoxInfo>;

// What the check-box family shares: the logical a linked value gives
// (false without one), the automatic width of a box with its text, and the
// change event of a control, which an unbound one passes on to its form.
bool LinkedLogical(CPellanPanelObject& control, bool* has);
void SizeBoxToText(CPellanPanelObject& control);
void FireChange(CPellanPanelObject& control);

}  // namespace vorn
