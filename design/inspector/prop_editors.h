// The current row's windows in the property list: the selection window
// (`CPropSelection`, id 104) that frames the row and hosts its in-place
// editor, and the editor (`CPropSpinEdit`, id 105): a text editor for text
// rows, with spin arrows for numbers. The editor decides which keys commit
// (Enter), revert (Escape) or go on to the list, drops the characters a
// number row does not take, and reports its changes, its focus and its
// double clicks to the list (`IPrivateInterface`, prop_list_box.h), which
// applies them through the inspector. Dates, date-times and times have
// an editor of their own (prop_template_edit.h).
#pragma once
#include <cstdint>

#include <memory>

#include "controls/classes/glyph_button.h"
#include "controls/classes/spin_edit.h"
#include "host/framework/wnd.h"
#include "host/os/menus.h"

namespace vorn {

class CPropListBox;

inline constexpr UINT kSelectionWindowId = 104, kEditorWindowId = 105, kBuilderButtonId = 106,
                      kInspectButtonId = 107, kListButtonId = 108;
// The colours of the inspector's child controls (a WM_CTLCOLOR* message
// with its device context and control), the editor's aside: buttons in
// the button text and face colours; the combo's drop-down list in the
// window colours; the other controls of ids 103 to 108 on the button
// face, the rest on the window colour. The brush origin follows the
// child's screen position, as a patterned brush would need.
LRESULT InspectorChildColor(UINT message, HDC dc, HWND child);

// To an editor: the row was just clicked, so a press within the double-click
// time is the second click of a double click.
inline constexpr UINT kMessageStartDoubleClick = WM_USER + 102;

class CPropListBox;
// The keys an in-place editor does not keep: Enter commits and Escape
// reverts the list's edit, the list's own keys go to the selection window.
// Answers whether the key was taken (`result` then holds the answer);
// Ctrl+Enter goes to the selection unless `ctrlEnterIsOwn`.
bool PassEditorKey(CPropListBox& list, HWND selection, UINT message, WPARAM wParam, LPARAM lParam, bool ctrl,
                   bool ctrlEnterIsOwn, LRESULT& result);

// An editor's double-click window: the editor appears under the pointer
// when its row is clicked, so a press on it within the double-click time
// is the second click of a double click.
class EditorDoubleClick {
 public:
  explicit EditorDoubleClick(UINT_PTR timerId) : timerId_(timerId) {}
  // kMessageStartDoubleClick opens the window, its timer closes it: true
  // when the message was one of these.
  bool Follow(HWND editor, UINT message, WPARAM wParam);
  // A left press on the editor: true when it completes a double click.
  bool TakePress(HWND editor);
  void End(HWND editor);
  bool Running() const { return running_; }

 private:
  UINT_PTR timerId_;
  bool running_ = false;
};

// What the list asks of an editor, slots 0 to 10.
struct IPropEditInterface {
  virtual uint16_t GetKinds() = 0;                       // 0
  virtual void SetEditFlags(uint16_t flags) = 0;         // 1
  virtual uint16_t GetEditFlags() = 0;                   // 2
  virtual HWND GetWindow() = 0;                          // 3
  virtual void SetSelection(int start, int end) = 0;     // 4
  virtual bool CanStep() = 0;                            // 5
  virtual void Reset() = 0;                              // 6
  virtual void EndUpdate(bool invalidate) = 0;           // 7
  virtual void BeginUpdate() = 0;                        // 8
  virtual bool Validate() = 0;                           // 9
  virtual void SetModified(bool modified) = 0;           // 10

 protected:
  ~IPropEditInterface() = default;
};

class CPropSelection final : public CWnd {
 public:
  explicit CPropSelection(CPropListBox* list) : list_(list) {}
  bool CreateOver(HWND list);
  // The value's part of the row, in the window's coordinates.
  RECT valueRect{};
  uint16_t shownFlags = 0;
  bool busy = false;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint();
  CPropListBox* list_;
  HFONT font_ = nullptr;
};

class CPropSpinEdit final : public CSpinEdit, public IPropEditInterface {
 public:
  explicit CPropSpinEdit(CPropListBox* list) : list_(list) {}
  ~CPropSpinEdit() override;
  bool CreateIn(HWND selection);
  uint16_t GetKinds() override { return 0x0006; }
  void SetEditFlags(uint16_t flags) override;
  uint16_t GetEditFlags() override { return flags_; }
  HWND GetWindow() override { return hwnd; }
  void SetSelection(int start, int end) override;
  bool CanStep() override { return Steps(); }
  bool Steps() const { return (flags_ & 0x0004) != 0; }
  void Reset() override;
  void EndUpdate(bool invalidate) override;
  void BeginUpdate() override;
  bool Validate() override { return true; }
  void SetModified(bool modified) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool KeepsCharacter(char16_t c) const;
  CPropListBox* list_;
  uint16_t flags_ = 0;
  int locks_ = 0;
  EditorDoubleClick doubleClick_{0x4443};
};

class CPropButton;

// A value button's list: a pop-up owned by its button, owner-drawn in the
// bold interface font but for the default value's item.
class CPropDropDown final : public CListBox {
 public:
  explicit CPropDropDown(CPropButton* owner) : owner_(owner) {}
  bool CreateFor(HWND button);
  int defaultItem = -1;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void DrawItem(const DRAWITEMSTRUCT& item);

 private:
  CPropButton* owner_;
};

// One of the six small buttons at the right end of the current row: the
// builder (0x0800), inspect (0x1000), and the value, type, recent and
// reference lists (0x0080, 0x0100, 0x0200, 0x0400), each list button with
// the list it opens under the row.
class CPropButton final : public CGlyphButton {
 public:
  CPropButton(CPropListBox* list, UINT bit) : list_(list), bit_(bit) {}
  ~CPropButton() override;
  bool CreateIn(HWND selection);
  UINT Bit() const { return bit_; }
  bool HasList() const { return (bit_ & 0x0780) != 0; }
  bool Dropped() const { return dropped_; }
  HWND DropDownWindow() const { return dropDown_ ? dropDown_->hwnd : nullptr; }
  CPropDropDown* DropDown() const { return dropDown_.get(); }
  // The face and its transparent colour.
  void ApplyLook();
  // The list filled by the inspector; the rectangle it opens in.
  void FillList(RECT* rect);
  void OpenList();
  void CloseList(bool apply, bool keepFocus);
  // The next item of the list applied (after the last the first); -1
  // without two items and a current one.
  int CycleList();
  void HideAll();
  void SendListKey(UINT key);
  // A button without a list runs the row's builder.
  void Press();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  bool OverDropDown(LPARAM lParam, POINT* inList) const;
  CPropListBox* list_;
  UINT bit_;
  bool dropped_ = false;
  HBITMAP face_ = nullptr;
  std::unique_ptr<CPropDropDown> dropDown_;
};

}  // namespace vorn
