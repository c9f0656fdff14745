// CComboBoxCellEdit: the cell editor of a column whose editor type is 4.
// The current cell is edited in a ComboBox (its list from the editor
// control's dataSource and sorted, in the drop-down list style, one unit
// high over the cell, its list dropping below it); every
// other cell is painted by a hidden entry field that shares the column's
// field. A click that opens the editor is not passed on, so the list does
// not drop and no caret is placed. The combo box is the column's editor
// control (class ColumnComboBox).
#pragma once
#include <memory>
#include <string>

#include "grid/entry_cell_edit.h"
#include "grid/hosted_cell_editor.h"

namespace vorn {

class CPellanComboBox;

class CComboBoxCellEdit final : public CHostedCellEditor {
 public:
  CComboBoxCellEdit();

  void AttachToGrid(CWnd* grid) override;
  void FollowGrid(ISupports* owner) override;
  void ApplyGridStyle(int changes) override;
  void SetEditorRect(int left, int top, int right, int bottom) override;
  void SuspendEditor() override;
  void ResumeEditor() override;
  void SetValueText(std::u16string text) override { SetValueString(text); }
  void SetValueString(const std::u16string& text) override;
  void SetValue(const VarType& value) override;
  void GetValue(CVar& out) override;
  void GetValueText(std::u16string* text) override;
  void SetSelection(int, int) override {}
  bool IsModified() override;
  void SetModified(bool on) override;
  void SetMaxLength(int length) override;
  int CharFromPoint(int, int) override { return 0; }
  void PaintHeading(HDC dc, const RECT& rect) override { display_.PaintHeading(dc, rect); }
  void PaintCellText(HDC dc, std::u16string text, const RECT& rect) override;
  void SetCellColors(COLORREF text, COLORREF back) override;
  COLORREF GetHighlightTextColor() override { return 0; }
  void PaintCell(HDC dc, const RECT& rect) override { display_.PaintCell(dc, rect); }
  void SetDataLink(ISupports* field) override;
  bool ForwardsClick() override { return false; }
  void ReloadValue() override;
  void OnHeadingMouse(UINT, int, int, WPARAM) override {}

  CPellanComboBox* Control() const { return combo_; }
  CEntryFieldCellEdit& Display() { return display_; }

 protected:
  // colorNormal colours the painted cells (the display field), never the
  // open combo box; colorHighLight the open combo box only; the display
  // field takes every font change of the combo box.
  void SetControlColorNormal(const std::u16string& text) override;
  void SetControlHighLight(const std::u16string& text) override;
  void FontChanged() override;

 private:
  CPellanComboBox* combo_ = nullptr;
  CEntryFieldCellEdit display_;
};

// The module of the combo-box cell editor: its maker for editor type 4.
void RegisterComboBoxCellEditor();

}  // namespace vorn
