// CEntryFieldCellEdit: the cell editor of a column whose cells are single
// lines of text, and the heading control of every column. It hosts one EntryField, data-linked to the column's
// field, in its own column container: the windowless field paints every
// cell of the column at the row the rowset stands on, and its window, a
// child of the grid window laid over the current cell, edits that cell.
// The field's language object is the column's editor control, so that a
// program sets the column's picture, colours and valid handler on it as on
// a form. Painting hides the live window and shows it again afterwards: an
// open edit survives any number of repaints.
#pragma once
#include <memory>
#include <string>

#include "grid/cell_edit.h"
#include "grid/column_container.h"

namespace vorn {

class CPellanEntry;

class CEntryFieldCellEdit final : public ICellEdit {
 public:
  // `heading`: the column's heading control, which holds and paints the
  // heading text and turns mouse messages on the heading into the mouse
  // events of its object.
  explicit CEntryFieldCellEdit(bool heading = false);
  ~CEntryFieldCellEdit() override;
  CEntryFieldCellEdit(const CEntryFieldCellEdit&) = delete;
  CEntryFieldCellEdit& operator=(const CEntryFieldCellEdit&) = delete;

  ISupports* QueryInterface(int id) override { return id == kIidCellEdit ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }

  void AttachToGrid(CWnd* grid) override { container_.Attach(grid); }
  bool BeginEdit(CWnd* grid, int left, int top, int right, int bottom) override;
  bool ValidateValue() override;
  void EndEdit() override;
  void ClosePopup() override {}
  void SuspendEditor() override;
  void ResumeEditor() override;
  void HideEditor(bool hide) override;
  void SetEditorRect(int left, int top, int right, int bottom) override;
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
  void SetCellColors(COLORREF text, COLORREF back) override {
    normalText_ = text;
    normalBack_ = back;
  }
  COLORREF GetCellTextColor() override { return normalText_; }
  COLORREF GetCellBackColor() override { return normalBack_; }
  COLORREF GetHighlightBackColor() override { return highlightBack_; }
  COLORREF GetHighlightTextColor() override { return highlightText_; }
  void SetHighlightColors(COLORREF text, COLORREF back) override {
    highlightText_ = text;
    highlightBack_ = back;
  }
  bool ExchangeFontBold(bool bold) override;
  CWnd* GetEditorWindow() override;
  bool IsDataLinked() override { return true; }
  void PaintCell(HDC dc, const RECT& rect) override;
  void SetDataLink(ISupports* field) override;
  bool ForwardsClick() override { return true; }
  void ReloadValue() override;
  void OnHeadingMouse(UINT message, int x, int y, WPARAM keys) override;
  void SetValidating(bool) override {}

  // The column's editor control: the hosted field's language object.
  ISupports* LanguageObject() const { return object_; }
  CPellanEntry* Control() const { return control_; }
  bool Live() const { return live_; }

 private:
  // Paints the field's display into the rectangle, clipped to it, over the
  // grid's background.
  void PaintDisplay(HDC dc, const RECT& rect);

  CColumnContainer container_;
  CPellanEntry* control_ = nullptr;
  ISupports* object_ = nullptr;  // holds the control
  COLORREF highlightText_, highlightBack_, normalText_, normalBack_ = kCellNoColor;
  RECT rect_{};
  bool live_ = false;
  bool heading_;
  bool wasVisible_ = true;
  int suspendDepth_ = 0;
  // The text being typed while the field paints other cells.
  struct PendingEdit {
    bool kept = false;
    std::u16string text;
    int cursor = 0;
  } pending_;
};

}  // namespace vorn
