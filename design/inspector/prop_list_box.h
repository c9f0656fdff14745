// CPropListBox: the property list of the inspector's pages. It keeps no
// model: each row's name, value text, shape, fonts and edit flags come from
// the inspector through IPropertyInspector. It knows the row height (the
// inspector's font height and 3 pixels), the split between the name and
// value columns (120 at first, dragged with the mouse), the current row and
// the top index, draws a row into a memory bitmap (marks of shapes 0 to 4,
// grey display-only and bold stored values, the dotted split and row
// lines), and answers the keys and the mouse. Over the list window it
// makes the selection window, the row's in-place editor and its value
// buttons (prop_editors.h), which commit, revert, step and cycle values
// through IPrivateInterface, and it answers the inspector's commands for
// the one of them that has the focus.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

struct IPropertyInspector;
class CPropSelection;
class CPropSpinEdit;
class CPropTemplateEdit;
class CPropButton;
struct IPropEditInterface;

// The list's services to its editors and the inspector, slots 0 to 11.
struct IPrivateInterface {
  virtual int GetCurrentRow() = 0;                                   // 0
  virtual int GetPendingRow() = 0;                                   // 1
  virtual void GetEditText(std::u16string& text) = 0;                // 2
  virtual void RevertEdit() = 0;                                     // 3
  virtual void ApplyDropDownSelection(HWND list, UINT button) = 0;   // 4
  virtual void StepValue(int code) = 0;                              // 5
  virtual void CloseDropDowns() = 0;                                 // 6
  virtual void CommitEdit(int listChoice) = 0;                       // 7
  virtual void EditChanged() = 0;                                    // 8
  virtual void FocusChanged(HWND losing, HWND gaining) = 0;          // 9
  virtual void SetModified(bool modified) = 0;                       // 10
  virtual int CycleValue() = 0;                                      // 11

 protected:
  ~IPrivateInterface() = default;
};

// The inspector's commands its keys are translated into: Tab and Shift+Tab
// move the focus, Enter applies, Escape takes back, PgUp and PgDn page.
inline constexpr UINT kCommandFocusNext = 2325, kCommandFocusPrevious = 2326, kCommandAccept = 2327,
                      kCommandTakeBack = 2332, kCommandPageUp = 4201, kCommandPageDown = 4202;

// The text height of a font in a window's context.
int FontTextHeight(HWND window, HFONT font);

class CPropListBox final : public IPrivateInterface {
 public:
  // Over the list box window that holds the rows (sorted, each item's data a row).
  CPropListBox(IPropertyInspector* inspector, HWND list);
  ~CPropListBox();
  CPropListBox(const CPropListBox&) = delete;
  CPropListBox& operator=(const CPropListBox&) = delete;

  void SetListWindow(HWND list) { list_ = list; }
  HWND ListWindow() const { return list_; }

  // The inspector's font height and 3 pixels, measured once.
  int RowHeight();
  // Whole rows the client area shows.
  int RowsPerPage();
  int Count() const;
  int Split() const { return split_; }
  void SetSplit(int split) { split_ = split; }
  // 0.4 of the width less twice the sizing frame, at least 20.
  void SetDefaultSplit(const RECT& client);

  int CurrentRow() const { return current_; }
  int TopIndex() const;
  void SetCurrentRow(int row, bool keepScreenPosition, bool notify);
  // Current row and trackings back to none.
  void Reset();

  // WM_KEYDOWN and WM_CHAR; true when handled.
  bool KeyDown(UINT key, bool ctrl);
  bool Char(char16_t c);
  // The left button and the mouse over the list, in client coordinates.
  void LeftButtonDown(POINT point);
  void MouseMove(POINT point);
  void LeftButtonUp(POINT point);
  void CancelMode();
  bool DraggingSplit() const { return draggingSplit_; }
  bool TrackingRows() const { return trackingRows_; }

  // One row into the rectangle of a context (no background fill).
  void DrawRow(HDC dc, const RECT& rect, int row);
  // A list item: drawn into a memory bitmap of its size, with the row
  // separator, then copied into the context.
  void DrawItem(HDC dc, const RECT& item, int row);
  // The value text a row draws: at most its first 1024 characters.
  std::u16string DrawnValueText(int row);
  // The shared width of a row mark (twice "+"), once measured.
  static int MarkWidth();

  // ---- editing ----
  // The selection window and the editor over the list window (as the
  // list's window is made); without them the list only frames its row.
  bool CreateEditors();
  HWND SelectionWindow() const;
  HWND EditorWindow() const;
  bool EditorVisible() const;
  std::u16string EditorText() const;
  // The editor holds `text` (typed, not committed).
  void SetEditorText(std::u16string_view text);
  // The editor shows the current row's value again, not modified.
  void ShowModelText();
  bool IsModified() const { return modified_; }
  bool FocusInside() const { return focusInside_; }
  // The editor and the selection window for a row's edit flags.
  void SetupEditors(uint16_t editFlags, bool moveFocus);
  void RefreshEditors(uint16_t editFlags) { SetupEditors(editFlags, true); }
  // The selection window over the current row (hidden when it is not in view).
  void LayoutSelection();
  void FocusEditor(bool force);
  uint16_t ShownFlags() const;
  IPropertyInspector& Inspector() { return *inspector_; }
  // The value buttons in their order from the right; the one of a bit (null: none).
  CPropButton* Button(UINT bit) const;
  // Where a value list opens on the screen: under the row from the editor's
  // left to the buttons' right, min(count, 10) items and 2 pixels high,
  // above the row when it would pass the screen's bottom. Answers the item height.
  int DropDownRect(HWND dropDown, RECT& rect);
  // The inspector's commands for the family's window that has the focus:
  // 2327 applies (a button's open list, the editor's text, the list's
  // Enter), 2332 takes back (closes a list unapplied, reverts the editor),
  // 4201 and 4202 page up and down (in a button's open list, else the
  // rows). False when the focus is on none of the family's windows.
  bool HandleCommand(UINT id);
  // Whether the focus is on the current row's editor or one of its buttons.
  bool FocusOnRowControls() const;

  // ---- IPrivateInterface ----
  int GetCurrentRow() override { return current_; }
  int GetPendingRow() override { return pending_; }
  void GetEditText(std::u16string& text) override;
  void RevertEdit() override;
  void ApplyDropDownSelection(HWND list, UINT button) override;
  void StepValue(int code) override;
  void CloseDropDowns() override;
  void CommitEdit(int listChoice) override;
  void EditChanged() override;
  void FocusChanged(HWND losing, HWND gaining) override;
  // WM_SETFOCUS or WM_KILLFOCUS of one of the family's windows, told to FocusChanged.
  void FollowFocusMessage(UINT message, WPARAM wParam, HWND window);
  void SetModified(bool modified) override;
  int CycleValue() override;

 private:
  void SelectRowAtPoint(POINT point);
  void FillLinePattern(HDC dc, const RECT& rect);

  IPropertyInspector* inspector_;
  HWND list_;
  int split_ = 120;
  int current_ = -1;
  int pending_ = -1;
  int rowHeight_ = 0;
  bool trackingRows_ = false;
  bool draggingSplit_ = false;
  int dragX_ = 0;
  bool inSetCurrentRow_ = false;
  HBRUSH linePattern_ = nullptr;
  HBITMAP patternBits_ = nullptr;
  std::unique_ptr<CPropSelection> selection_;
  std::unique_ptr<CPropSpinEdit> spinEdit_;
  std::unique_ptr<CPropTemplateEdit> templateEdit_;
  // The editor serving the shown row's flags (the spin editor when none does).
  IPropEditInterface* editor_ = nullptr;
  std::vector<std::unique_ptr<CPropButton>> buttons_;
  HWND cycleList_ = nullptr;  // the values a double click or Ctrl+Enter steps through
  bool modified_ = false;
  bool focusInside_ = false;
  bool validating_ = false;
  bool IsOwnWindow(HWND window) const;
  HWND EditorHandle() const;
  std::u16string ModelText();
  void PutEditorText(const std::u16string& text);
};

}  // namespace vorn
