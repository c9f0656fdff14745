// CStringEdit: the edit window that makes every editing operation obey the
// picture template. In template mode (the template has literals or is
// numeric) the cursor never rests on a literal and literal places show the
// template's characters; numbers are entered like a calculator (in insert
// state the integer digits grow from the right, the decimal point key jumps
// into the decimals); dates are entered part by part (the date separator
// right-aligns the part and moves on); deleting blanks characters in place
// and re-packs the digits of numbers. Without a template mode the plain
// window's editing applies, each typed character still tested by the
// function codes. Used by the EntryField, the SpinBox and the cell editors.
#pragma once
#include "controls/edit/line_edit.h"

namespace vorn {

class CStringEdit : public CSEdit {
 public:
  using CSEdit::CSEdit;

  void ClearAll() override;
  void DeleteWordRight() override;
  void DeleteWordLeft() override;
  void CopySelection() override;
  void DeleteSelection() override;
  void TypeChar(char16_t c) override;
  bool InsertChar(char16_t c) override;
  void DeleteChar(bool shift) override;
  void Backspace() override;
  int PositionFromX(int x, int mode) override;
  void Paint(HDC dc, const RECT& rect) override;
  void KeyDown(UINT virtualKey, bool shift, bool control) override;

  bool TemplateMode() const { return !templ.empty() && (hasLiterals || IsNumericTemplate()); }
  bool NumericEditing() const { return numericMode || IsNumericTemplate(); }
  // Fills blank literal places with the template's characters (numbers: the
  // point, zeros after it and the separators where a digit stands left).
  void PlaceLiterals();

 protected:
  int AdjustCursor(int position) override;

 private:
  bool MayRest(int position) const;
  int PointPosition() const;  // the template's '.', -1 for none
  void BlankRange(int from, int to);
  void BlankAndRepack(int from, int to, int cursorAfter);
  void RepackNumber();
  void RightAlignInteger(int point);
  void RightAlignPart(int from, int to);
  void ClearFrom(int position);
  bool ShiftIntegerLeft(int at, char16_t c);
  void DecimalPointKey(char16_t c);
  void DateSeparatorKey(char16_t c);
  void StoreTyped(char16_t c);
  void Refresh(int from);
  struct KeptEdit;
  KeptEdit KeepEdit() const;
  void PutBack(const KeptEdit& kept);
};

}  // namespace vorn
