// CCheckBoxCellEdit: the cell editor of a column of logical values. It hosts
// one CheckBox, data-linked to the column's field, in its own column
// container: every cell not being edited is drawn as a box, ticked when the
// row's value is true, and the live check box window over the current cell
// edits it. The box has no font or picture of its own.
#pragma once
#include <string>

#include "grid/hosted_cell_editor.h"

namespace vorn {

class CPellanCheckBox;

class CCheckBoxCellEdit final : public CHostedCellEditor {
 public:
  CCheckBoxCellEdit();

  void SuspendEditor() override { HideWhileSuspended(); }
  void ResumeEditor() override;
  void SetValueText(std::u16string text) override { SetValueString(text); }
  void SetValueString(const std::u16string& text) override;
  void SetValue(const VarType& value) override;
  void GetValue(CVar& out) override;
  void GetValueText(std::u16string* text) override;
  void SetSelection(int, int) override {}
  bool IsModified() override;
  void SetModified(bool on) override;
  void SetMaxLength(int) override {}
  int CharFromPoint(int, int) override { return 0; }
  void PaintHeading(HDC, const RECT&) override {}
  void PaintCellText(HDC, std::u16string, const RECT&) override {}
  COLORREF GetHighlightTextColor() override { return 0; }
  void PaintCell(HDC dc, const RECT& rect) override;
  void SetDataLink(ISupports* field) override;
  void ReloadValue() override;
  void OnHeadingMouse(UINT, int, int, WPARAM) override {}

  CPellanCheckBox* Control() const { return control_; }

 private:
  // The value the row the rowset stands on gives the box.
  bool RowValue();

  CPellanCheckBox* control_ = nullptr;
};

}  // namespace vorn
