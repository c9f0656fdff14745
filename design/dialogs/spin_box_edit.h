// CSpinBoxEdit: a numeric field with spin arrows bound to a dialog item:
// an integer (step 1) or a real (step 0.125, shown 6 wide with 3
// decimals) within a range. The Up and Down keys and the arrows step the
// value; a step that would leave the range does nothing (no clamping to
// the bound) and a step taken marks the edit modified. Typed characters
// are digits, Backspace, "-" when the minimum is negative and the decimal
// separator for a real; anything else beeps. It shows its status message
// while it has the focus.
#pragma once
#include <bit>
#include <cstdint>
#include <optional>

#include "controls/classes/spin_edit.h"

namespace vorn {

class CSpinBoxEdit : public CSpinEdit {
  VORN_MESSAGE_MAP()

 public:
  bool AttachInteger(UINT itemId, CWnd* dialog, int32_t minimum, int32_t maximum, int32_t initialValue,
                     uint32_t messageId);
  bool AttachReal(UINT itemId, CWnd* dialog, float minimum, float maximum, float initialValue, uint32_t messageId);
  void Spin(int direction) override;

  // The range: integers, or for a real-valued control the bit patterns of floats.
  int32_t minimum = 0, maximum = 0;
  float RealMinimum() const { return std::bit_cast<float>(minimum); }
  float RealMaximum() const { return std::bit_cast<float>(maximum); }
  bool allowNegative = false;
  bool filter = false;  // the character filter and spinning work only when set
  uint32_t messageId = 0;
  bool realValued = false;
  int32_t step = 0;  // 1, or the bit pattern of 0.125
  float RealStep() const { return std::bit_cast<float>(step); }

 protected:
  LRESULT OnChar(WPARAM wParam, LPARAM lParam);
  LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocus(WPARAM wParam, LPARAM lParam);
  LRESULT OnKillFocus(WPARAM wParam, LPARAM lParam);
};

// A real as the spin edit shows it: 6 wide, 3 decimals.
std::u16string SpinRealText(double value);
// The whole number a field's text holds (blanks around it allowed); none
// for any other text or one beyond 32 bits.
std::optional<int32_t> ParseFieldInteger(std::u16string_view text);

}  // namespace vorn
