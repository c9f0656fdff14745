// CEntryFieldCellEdit: the cell editor of a column whose cells are single
// lines of text, and the heading control of every column. It hosts one
// EntryField, data-linked to the column's field, in its own column
// container: the windowless field paints every cell of the column at the
// row the rowset stands on, and its window, a child of the grid window laid
// over the current cell, edits that cell. The field's language object is
// the column's editor control, so that a program sets the column's picture,
// colours and valid handler on it as on a form. Painting hides the live
// window and shows it again afterwards, and what was typed is kept: an open
// edit survives any number of repaints.
#pragma once
#include <string>

#include "grid/hosted_cell_editor.h"

namespace vorn {

class CPellanEntry;

class CEntryFieldCellEdit : public CHostedCellEditor {
 public:
  // `heading`: the column's heading control, which holds and paints the
  // heading text and turns mouse messages on the heading into the mouse
  // events of its object.
  explicit CEntryFieldCellEdit(bool heading = false);

  void EndEdit() override;
  void SuspendEditor() override;
  void ResumeEditor() override;
  void SetValueText(std::u16string text) override { SetValueString(text); }
  void SetValueString(const std::u16string& text) override;
  void SetValue(const VarType& value) override;
  void GetValue(CVar& out) override;
  void GetValueText(std::u16string* text) override;
  void SetSelection(int start, int end) override;
  bool IsModified() override;
  void SetModified(bool on) override;
  void SetMaxLength(int length) override;
  int CharFromPoint(int x, int y) override;
  void PaintHeading(HDC dc, const RECT& rect) override;
  void PaintCellText(HDC dc, std::u16string text, const RECT& rect) override;
  void PaintCell(HDC dc, const RECT& rect) override;
  void SetDataLink(ISupports* field) override;
  void ReloadValue() override;
  void OnHeadingMouse(UINT message, int x, int y, WPARAM keys) override;

  CPellanEntry* Control() const { return control_; }

 protected:
  // An editor over a control built on the field (the spin box), made by
  // `make` in the editor's container, as the column's editor control of
  // `languageClass`.
  using ControlMaker = CPellanEntry* (*)(IControlContainer* container);
  CEntryFieldCellEdit(ControlMaker make, int32_t languageClass);
  void SetControlHighLight(const std::u16string& text) override;
  // Whether painted cells fill their background in the cell colour.
  bool fillDisplay_ = true;

 private:
  // Paints the field's display into the rectangle, clipped to it, over the
  // grid's background.
  void PaintDisplay(HDC dc, const RECT& rect);
  int BlanksToSkip(HDC dc, int width);

  CPellanEntry* control_ = nullptr;
  bool heading_;
  // The text being typed while the field paints other cells.
  struct PendingEdit {
    bool kept = false;
    std::u16string text;
    int cursor = 0;
  } pending_;
};

}  // namespace vorn
