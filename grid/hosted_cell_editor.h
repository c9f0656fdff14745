// What the cell editors that host one control share: the control's column
// container, its language object (which holds the control), the two colour
// pairs, and the control window's life over the current cell: made by
// BeginEdit, moved by SetEditorRect, hidden while the source paints or
// walks its rows (suspensions nest) and shown again if it was visible.
// The column's colours and fonts: what the column sets is its own and is
// what it reads back; what it leaves empty (a colour, a font name, a size
// not above 0) or null (a font style) the control takes from the grid, now
// and whenever the grid's value changes.
#pragma once
#include <string>

#include "grid/cell_edit.h"
#include "grid/column_container.h"
#include "grid/grid_style.h"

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
  ISupports* QueryInterface(int id) override;
  void SetColumn(IGridSourceColumn* column) override { column_ = column; }
  bool PickDataLink(ISupports* grid, ISupports*& picked) override;

  // ---- following the grid's style
  // The grid whose style the control follows (its language object, the
  // source's owner); applies every setting the column leaves to it.
  void FollowGrid(ISupports* owner) override;
  // Applies the grid's settings that `changes` names (GridStyleChange) and
  // the column leaves to it.
  void ApplyGridStyle(int changes) override;
  // The column's own members; each answers the stored value.
  std::u16string ColorNormalMember(const std::u16string& text, bool set);
  std::u16string ColorHighLightMember(const std::u16string& text, bool set);
  std::u16string FontNameMember(const std::u16string& text, bool set);
  double FontSizeMember(double size, bool set);
  // 0 bold, 1 italic, 2 underline, 3 strikeout: a logical, or null to
  // follow the grid.
  void FontStyleMember(int which, CVar& cell, bool set);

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
  // Whether the column shows a number (its field's values are numeric).
  bool ColumnShowsNumber() const;
  // The heading control follows the grid's heading settings, never fills
  // its background and has no highlight.
  bool headingStyle_ = false;
  // The check box has no font of its own to follow the grid's.
  bool followsFonts_ = true;
  // Whether an unset highlight takes the column's own colorNormal first
  // (the combo box's highlight never follows the cells' colours).
  bool highlightFollowsColorNormal_ = true;
  // The control's colorHighLight (the entry field's; others have none).
  virtual void SetControlHighLight(const std::u16string&) {}
  // The control's colorNormal; an editor with more controls sets them all.
  virtual void SetControlColorNormal(const std::u16string& text);
  // After the hosted control's font changed: an editor with more controls
  // gives them the same font.
  virtual void FontChanged() {}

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
  // IName: what the inspector and the source writer call the control,
  // "editorControl", or "headingControl" for a heading.
  struct NamePart final : IName {
    CHostedCellEditor* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    std::u16string NameText() override { return owner->headingStyle_ ? u"headingControl" : u"editorControl"; }
  } name_;
  // IGetParent: the column's GridColumn object, while the column has one.
  struct ParentPart final : IGetParent {
    CHostedCellEditor* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    ISupports* GetParent() override;
  } parent_;
  IGridSourceColumn* column_ = nullptr;

  void ApplyColorNormal(const std::u16string& text);
  void ApplyColorHighLight(const std::u16string& text);
  void ApplyFont(int changes, const GridFontSetting& grid);
  IGridStyle* Style() const;
  ISupports* gridOwner_ = nullptr;  // not counted
  std::u16string ownColorNormal_, ownColorHighLight_, ownFontName_;
  double ownFontSize_ = 0;
  int8_t ownStyles_[4] = {-1, -1, -1, -1};  // -1 null
};

}  // namespace vorn
