// ICellEdit (interface 266): how the rowset grid source drives the editor
// of a column's cells. An editor owns one control of the control library
// and uses it both to paint every cell of its column that is not being
// edited (the control has no window then) and, with a window laid over the
// current cell as a child of the grid window, to edit that cell. The grid
// window never calls it directly. Rectangles are the grid window's client
// coordinates. Operations in slot order; the number after each is its slot.
#pragma once
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"
#include "host/os/win_types.h"

namespace vorn {

class CWnd;
class IGridSourceColumn;

struct ICellEdit : ISupports {
  virtual void AttachToGrid(CWnd* grid) = 0;                                        // 0
  virtual bool BeginEdit(CWnd* grid, int left, int top, int right, int bottom) = 0;  // 1
  virtual bool ValidateValue() = 0;                                                 // 2
  virtual void EndEdit() = 0;                                                       // 3
  virtual void ClosePopup() = 0;                                                    // 4
  virtual void SuspendEditor() = 0;                                                 // 5
  virtual void ResumeEditor() = 0;                                                  // 6
  virtual void HideEditor(bool hide) = 0;                                           // 7
  virtual void SetEditorRect(int left, int top, int right, int bottom) = 0;         // 8
  virtual void SetValueText(std::u16string text) = 0;                               // 9
  virtual void SetValueString(const std::u16string& text) = 0;                      // 10
  virtual void SetValue(const VarType& value) = 0;                                  // 11
  virtual void GetValue(CVar& out) = 0;                                             // 12
  virtual void GetValueText(std::u16string* text) = 0;                              // 13
  virtual void SetSelection(int start, int end) = 0;                                // 14
  virtual bool IsModified() = 0;                                                    // 15
  virtual void SetModified(bool on) = 0;                                            // 16
  virtual void SetMaxLength(int length) = 0;                                        // 17
  virtual int CharFromPoint(int x, int y) = 0;                                      // 18
  virtual void PaintHeading(HDC dc, const RECT& rect) = 0;                          // 19
  virtual void PaintCellText(HDC dc, std::u16string text, const RECT& rect) = 0;    // 20
  virtual void SetCellColors(COLORREF text, COLORREF back) = 0;                     // 21
  virtual COLORREF GetCellTextColor() = 0;                                          // 22
  virtual COLORREF GetCellBackColor() = 0;                                          // 23
  virtual COLORREF GetHighlightBackColor() = 0;                                     // 24
  virtual COLORREF GetHighlightTextColor() = 0;                                     // 25
  virtual void SetHighlightColors(COLORREF text, COLORREF back) = 0;                // 26
  virtual bool ExchangeFontBold(bool bold) = 0;                                     // 27
  virtual CWnd* GetEditorWindow() = 0;                                              // 28
  virtual bool IsDataLinked() = 0;                                                  // 29
  virtual void PaintCell(HDC dc, const RECT& rect) = 0;                             // 30
  virtual void SetDataLink(ISupports* field) = 0;                                   // 31
  virtual bool ForwardsClick() = 0;                                                 // 32
  virtual void ReloadValue() = 0;                                                   // 33
  virtual void OnHeadingMouse(UINT message, int x, int y, WPARAM keys) = 0;         // 34
  virtual void SetValidating(bool on) = 0;                                          // 35
};

// IGridEditorButton (interface 291): the popup part of an editor with a
// button in its cell (the memo column's). The number after each is its slot.
struct IGridEditorButton : ISupports {
  virtual int ButtonClicked(const CVar* value) = 0;           // 0: opens or closes the popup
  virtual void OpenPopup(const CVar* value) = 0;               // 1
  virtual void ClosePopupEditor(bool keepWhilePressed) = 0;    // 2
};

// The editors the columns own: an ICellEdit with its hosted control's
// language object, which is the column's editor control.
class CCellEditor : public ICellEdit {
 public:
  ~CCellEditor() override = default;
  ISupports* QueryInterface(int id) override { return id == kIidCellEdit ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  virtual ISupports* LanguageObject() const = 0;
  // The grid whose colours and fonts the editor takes where its column
  // sets none (its language object), and a pass of those settings that
  // changed (the flags of grid_style.h).
  virtual void FollowGrid(ISupports* /*owner*/) {}
  virtual void ApplyGridStyle(int /*changes*/) {}
  // The column whose GridColumn object is the editor's parent (not owned).
  virtual void SetColumn(IGridSourceColumn* /*column*/) {}
  // The field picker of the editor's control: a Field object of the
  // queries of the form of `grid` (the grid's language object) that suits
  // the control, starting from `picked`. True when one was chosen.
  virtual bool PickDataLink(ISupports* /*grid*/, ISupports*& /*picked*/) { return false; }
};

// No colour (transparent) in a colour pair of a cell editor.
inline constexpr COLORREF kCellNoColor = static_cast<COLORREF>(-1);

}  // namespace vorn
