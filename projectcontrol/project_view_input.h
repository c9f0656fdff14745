// What a user does in the project control's views, as an interface of the
// control object: the headless stand-in for clicks in the tree, the list
// and the tabs, files dropped from outside, and a text picture of what the
// views show. Hosts drive the control by its dispatch members; tests of the
// views use this interface besides.
#pragma once
#include "host/os/com.h"

namespace vorn::project {

// {C7CF3BDF-473E-11D6-9F15-00E0987286A7}
inline constexpr IID IID_IProjectViewInput{0xC7CF3BDF, 0x473E, 0x11D6, {0x9F, 0x15, 0x00, 0xE0, 0x98, 0x72, 0x86, 0xA7}};

struct IProjectViewInput : IUnknown {
  // Selects the first tree item (in pre-order) whose text is `text`, case
  // ignored; S_FALSE when there is none.
  virtual HRESULT SelectTreeItem(const char16_t* text) = 0;
  // Selects these list rows (0-based) and gives the list the focus.
  virtual HRESULT SelectListRows(const int* rows, int count) = 0;
  virtual HRESULT ChooseTab(int index) = 0;
  virtual HRESULT DoubleClickListRow(int row) = 0;
  // A drag of the tree item with this text released at a screen point:
  // files go to the window there when it accepts dropped files. `accepted`
  // tells whether the cursor showed that it does; S_FALSE when the item is
  // not a file (nothing is dragged).
  virtual HRESULT DragTreeItemTo(const char16_t* text, LONG x, LONG y, BOOL* accepted) = 0;
  // Names dropped onto the tree, each ended by a zero, the list by a second one.
  virtual HRESULT DropFileNames(const char16_t* names) = 0;
  // The views as text: the tree indented two blanks a level ("*" marks the
  // bold main file, ">" the selected item), "tabs:" the tab texts with the
  // current one in brackets, "list:" the list type, the columns and rows.
  virtual HRESULT DescribeViews(BSTR* text) = 0;

 protected:
  ~IProjectViewInput() = default;
};

}  // namespace vorn::project
