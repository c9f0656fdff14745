// CPropTemplateEdit: the in-place editor of the property list's date,
// date-time and time rows (edit flags 0x0008, 0x0010, 0x0020). It is the
// system's own single-line edit under an entry template made from the
// current date layout and the 24-hour clock, so a value is typed digit by
// digit over its fixed separators. Enter commits and Escape reverts through
// the list (IPrivateInterface); a typed change shows black on yellow until
// the list commits or reverts it; a date, date-time or time that its check
// refuses is reported in a box and stays in the editor. It serves the edit
// commands Cut, Copy and Paste, and keeps the double-click window that lets
// a double click on the row step a value list.
#pragma once
#include <cstdint>

#include "controls/edit/string_edit.h"
#include "design/inspector/prop_editors.h"

namespace vorn {

class CPropListBox;

// The template of a date (0x0008), date-time (0x0010) or time (0x0020) row,
// times always on the 24-hour clock as the rows show them; "" for others.
std::u16string PropEditTemplate(uint16_t editFlags);

class CPropTemplateEdit final : public CStringEdit, public IPropEditInterface {
  VORN_MESSAGE_MAP()

 public:
  explicit CPropTemplateEdit(CPropListBox* list) : list_(list) {}
  ~CPropTemplateEdit() override;
  bool CreateIn(HWND selection);
  uint16_t GetKinds() override { return 0x0038; }
  void SetEditFlags(uint16_t flags) override;
  uint16_t GetEditFlags() override { return flags_; }
  HWND GetWindow() override { return hwnd; }
  void SetSelection(int start, int end) override;
  bool CanStep() override { return false; }
  void Reset() override;
  void EndUpdate(bool invalidate) override;
  void BeginUpdate() override;
  bool Validate() override;
  void SetModified(bool modified) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Runs an edit step; a changed text tells the list (EN_CHANGE), a newly
  // set modified flag turns the colours.
  template <class Step>
  void Edit(Step step);
  LRESULT DoubleClick(WPARAM wParam, LPARAM lParam);
  void OnCut();
  void OnCopy();
  void OnPaste();
  void OnUpdateCutCopy(CommandUpdate* update);
  void OnUpdatePaste(CommandUpdate* update);
  void OnUpdateUndo(CommandUpdate* update);

  CPropListBox* list_;
  uint16_t flags_ = 0;
  int locks_ = 0;
  EditorDoubleClick doubleClick_{0x4444};
};

}  // namespace vorn
