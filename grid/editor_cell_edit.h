// CEditorCellEdit: the cell editor of memo and long-text columns (editor
// type 5, and type 0 for memo fields unless the grid's defaultMemoEditor is
// 1). A memo does not fit in a cell, so three Editor controls share the
// column's field:
// - the live editor, laid over the current cell less a 22-pixel button at
//   its right (the column's editor control, class ColumnEditor);
// - the display twin, never shown, which paints the column's other cells;
// - the popup "PopupColumnEditor", made in the form's own container the
//   first time the button is clicked, which drops below (or above) the cell
//   dropDownHeight high and shows the whole memo with scroll bars.
// The button sends the grid WM_COMMAND 10391; the grid passes it to the
// source, which calls ButtonClicked. Scrolling, moving off the cell and
// the form closing its drop-downs close the popup; its edited text reaches
// the field when it closes.
#pragma once
#include <string>

#include "grid/hosted_cell_editor.h"
#include "host/framework/standard_controls.h"

namespace vorn {

class CPellanModiComm;
struct IControlContainer;

// The button at the right of the current memo cell: a bitmap push button
// (a standard one where the bitmap button class is not registered). Keys
// other than Space go to the grid; a double click does nothing more than
// the first click.
class CGridEditorButton final : public CButton {
 public:
  ~CGridEditorButton() override;
  bool CreateIn(CWnd* grid);
  bool pressed = false;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override {}

 private:
  HBITMAP glyph_ = nullptr;
};

inline constexpr int kEditorButtonWidth = 22;
inline constexpr UINT kEditorButtonId = 10391;

class CEditorCellEdit final : public CHostedCellEditor {
 public:
  CEditorCellEdit();
  ~CEditorCellEdit() override;

  void AttachToGrid(CWnd* grid) override;
  bool BeginEdit(CWnd* grid, int left, int top, int right, int bottom) override;
  void EndEdit() override;
  void ClosePopup() override;
  void SuspendEditor() override;
  void ResumeEditor() override;
  void HideEditor(bool hide) override;
  void SetEditorRect(int left, int top, int right, int bottom) override;
  void SetValueText(std::u16string text) override { SetValueString(text); }
  void SetValueString(const std::u16string& text) override;
  void SetValue(const VarType& value) override;
  void GetValue(CVar& out) override;
  void GetValueText(std::u16string* text) override;
  void SetSelection(int, int) override {}
  // Whether the live editor takes typing: true from BeginEdit on, so that
  // a commit stores the memo whenever it is editable; a commit, a cancel
  // or a saved row make it read only until the next BeginEdit.
  bool IsModified() override;
  void SetModified(bool on) override;
  void SetMaxLength(int) override {}
  int CharFromPoint(int, int) override { return 0; }
  void PaintHeading(HDC, const RECT&) override {}
  void PaintCellText(HDC dc, std::u16string text, const RECT& rect) override;
  void SetCellColors(COLORREF text, COLORREF back) override;
  void SetHighlightColors(COLORREF text, COLORREF back) override;
  void PaintCell(HDC dc, const RECT& rect) override;
  void SetDataLink(ISupports* field) override;
  void ReloadValue() override;
  void OnHeadingMouse(UINT, int, int, WPARAM) override {}
  ISupports* QueryInterface(int id) override;

  // ---- the button and the popup
  // A click of the button: opens a closed popup, closes an open one.
  int ButtonClicked();
  void OpenPopup();
  // Closes the popup; with keepWhilePressed a popup whose button is being
  // pressed stays open (the click that follows closes it).
  void ClosePopupEditor(bool keepWhilePressed);

  // ---- the column's members (ColumnEditor)
  // In the form's metric; a change reopens an open popup at its line.
  double DropDownHeight(double value, bool set);
  bool EvalTagsMember(bool value, bool set);
  bool WrapMember(bool value, bool set);

  CPellanModiComm* LiveEditor() const { return live_; }
  CPellanModiComm* DisplayTwin() const { return twin_; }
  CPellanModiComm* Popup() const { return popup_; }
  CGridEditorButton& Button() { return button_; }
  bool PopupIsOpen() const { return popupOpen_; }
  const RECT& PopupRect() const { return popupRect_; }

  // Where the popup goes in the form's client area: under the cell
  // (`cell` the live editor's rectangle, `whole` the cell with its button)
  // `height` pixels high, or above it when it does not fit below, the
  // larger space when it fits in neither, the form's width when wider.
  static RECT PlacePopup(const RECT& cell, const RECT& whole, int height, const RECT& client);

 protected:
  void SetControlHighLight(const std::u16string& text) override;
  void SetControlColorNormal(const std::u16string& text) override;
  void FontChanged() override;

 private:
  // The popup reopened after a change of its settings, at its line and column.
  void ReopenPopup();
  // The form's metric and units (the column's own while no form is known).
  int FormMetric();
  IControlContainer& Units();

  struct ButtonPart final : IGridEditorButton {
    CEditorCellEdit* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    int ButtonClicked(const CVar*) override { return owner->ButtonClicked(); }
    void OpenPopup(const CVar*) override { owner->OpenPopup(); }
    void ClosePopupEditor(bool keepWhilePressed) override { owner->ClosePopupEditor(keepWhilePressed); }
  } buttonPart_;

  CPellanModiComm* live_ = nullptr;
  CPellanModiComm* twin_ = nullptr;
  CPellanModiComm* popup_ = nullptr;  // the form's control, not owned
  CGridEditorButton button_;
  IControlContainer* formContainer_ = nullptr;
  CWnd* grid_ = nullptr;
  ISupports* field_ = nullptr;  // the column's field object, not counted
  RECT liveRect_{}, twinRect_{}, popupRect_{};
  double dropDownHeight_ = 8;
  int dropDownMetric_ = 0;
  bool evalTags_ = true, wrap_ = true;
  bool popupOpen_ = false;
  bool inButtonClick_ = false, inClosePopup_ = false, inEndEdit_ = false;
  bool twinMade_ = false;
};

// The module of the editor cell editor: its maker for editor type 5 and
// the members of the ColumnEditor class.
void RegisterEditorCellEditor();

}  // namespace vorn
