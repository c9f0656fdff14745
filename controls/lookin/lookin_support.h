// What the look-in controls (a folder-or-database combo box, item 2025, and
// its browse button, item 2026) share with the window that hosts them: each
// tells its parent when it takes the focus, before (5094) and after (5095)
// its own focus handling, with its item id; the browse button offers an
// Alt+character to its parent (5099) and takes the default mnemonic
// handling only when the parent answers 0. The messages are sent, never
// posted. Also the two in-place sorts of a string list (collation order,
// and ignoring case) that the look-in list and the field palette order
// their names with.
#pragma once
#include <string>
#include <vector>

#include "controls/classes/glyph_button.h"
#include "host/framework/standard_controls.h"

namespace vorn {

inline constexpr UINT kChildSetFocusBegin = WM_USER + 4070;  // 5094
inline constexpr UINT kChildSetFocusEnd = WM_USER + 4071;    // 5095
inline constexpr UINT kChildSysChar = WM_USER + 4075;        // 5099
inline constexpr UINT kLookInComboId = 2025, kLookInBrowseId = 2026;

// The look-in combo box; its status-bar prompt is shown while it has the
// focus. (The dialog kit's message combo box stands above the edit controls,
// so the look-in box keeps its own prompt until it moves up beside it.)
class CDirectoryAndDatabaseComboBox : public CComboBox {
  VORN_MESSAGE_MAP()

 public:
  void SetPrompt(std::u16string prompt) { prompt_ = std::move(prompt); }
  const std::u16string& Prompt() const { return prompt_; }

 private:
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnChar(WPARAM wParam, LPARAM lParam);
  std::u16string prompt_;
};

class CDirectoryGlyphButton : public CGlyphButton {
  VORN_MESSAGE_MAP()

 private:
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysChar(WPARAM wParam, LPARAM lParam);
};

// A list of strings sorted in place; strings that compare equal keep no
// particular order.
class CStringArraySortable : public std::vector<std::u16string> {
 public:
  using std::vector<std::u16string>::vector;
  void Sort();        // by the collation of the active language driver
  void SortNoCase();  // the same, ignoring case
  // The comparisons of the two sorts: negative when a sorts first, 0 when
  // the two are equal, positive when b sorts first.
  static int CompareCollate(const std::u16string* a, const std::u16string* b);
  static int CompareNoCase(const std::u16string* a, const std::u16string* b);
};

}  // namespace vorn
