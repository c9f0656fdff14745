// What the cell editors that host one control share: the control's column
// container, its language object (which holds the control), the two colour
// pairs, and the control window's life over the current cell: made by
// BeginEdit, moved by SetEditorRect, hidden while the source paints or
// walks its rows (suspensions nest) and shown again if it was visible.
#pragma once
#include "grid/cell_edit.h"
#include "grid/column_container.h"

namespace vorn {

class CPellanPanelObject;

class CHostedCellEditor : public CCellEditor {
 public:
  CHostedCellEditor(const CHostedCellEditor&) = delete;
  CHostedCellEditor& operator=(const CHostedCellEditor&) = delete;

  void AttachToGrid(CWnd* grid) override { container_.Attach(grid); }
  bool BeginEdit(CWnd* grid, int left, int top, int right, int bottom) override;
  bool ValidateValue() override;
  void EndEdit() override;
  void ClosePopup() override {}
  void HideEditor(bool hide) override;
  void SetEditorRect(int left, int top, int right, int bottom) override;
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
  CWnd* GetEditorWindow() override { return window_; }
  bool IsDataLinked() override { return true; }
  bool ForwardsClick() override { return true; }
  void SetValidating(bool) override {}
  ISupports* LanguageObject() const override { return object_; }
  bool Live() const { return live_; }

 protected:
  CHostedCellEditor();
  ~CHostedCellEditor() override;
  // Takes the control made in container_ (and its window part) over; its
  // language object holds it from then on.
  void Host(CPellanPanelObject* control, CWnd* window);
  // The window's part of SuspendEditor and ResumeEditor: true when this
  // call hid it, or showed it again.
  bool HideWhileSuspended();
  bool ShowAfterSuspension();
  void SetDataLinkOf(ISupports* field, void (*assign)(CPellanPanelObject&, CVar&));
  CPellanPanelObject& Hosted() const { return *hosted_; }

  CColumnContainer container_;
  COLORREF highlightText_, highlightBack_, normalText_, normalBack_ = kCellNoColor;
  bool repaintWhenMoved_ = false;

 private:
  CPellanPanelObject* hosted_ = nullptr;
  CWnd* window_ = nullptr;
  ISupports* object_ = nullptr;
  bool live_ = false;
  bool wasVisible_ = true;
  int suspendDepth_ = 0;
};

}  // namespace vorn
