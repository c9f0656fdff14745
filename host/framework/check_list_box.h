// CCheckListBox: an owner-drawn list box (LBS_OWNERDRAWFIXED with
// LBS_HASSTRINGS) that draws a check box before each row's text. The check
// states are kept per row (0 clear, 1 checked, 2 indeterminate for the
// three-state styles); with the automatic styles (BS_AUTOCHECKBOX 3,
// BS_AUTO3STATE 6) a click on a row's box or Space on the current row
// turns it over, and the parent hears CLBN_CHKCHANGE (40) as a command
// from the list.
#pragma once
#include <vector>

#include "host/framework/standard_controls.h"

namespace vorn {

inline constexpr UINT CLBN_CHKCHANGE = 40;

class CCheckListBox : public CListBox {
  VORN_MESSAGE_MAP()

 public:
  void SetCheckStyle(UINT style) { checkStyle_ = style; }
  UINT GetCheckStyle() const { return checkStyle_; }
  void SetCheck(int index, int check);
  int GetCheck(int index) const;
  // The width of the box column, in pixels.
  int CheckBoxWidth() const;
  // Turns a row's check over as a click would (with the notice).
  void ToggleCheck(int index);

 private:
  LRESULT OnDrawItem(WPARAM wParam, LPARAM lParam);
  LRESULT OnCheckButtonDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnCheckKeyDown(WPARAM wParam, LPARAM lParam);
  void SyncStates();
  bool AutoStyle() const { return checkStyle_ == 3 || checkStyle_ == 6; }

  UINT checkStyle_ = 3;
  mutable std::vector<int> checks_;
};

}  // namespace vorn
