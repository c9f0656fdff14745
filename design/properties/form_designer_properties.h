// CFormsInspector: the form designer's properties: snap to grid, show the
// grid, show the rulers, and the grid step, stored in pixels ("FormDesigner"
// GridPixelUnits) but chosen as a preset (half, three quarters or one
// character) or as custom factors (0.1 to 9) of the character cell of the
// form being designed. Apply (and OK) write the settings and repaint every
// design window at once; a changed ruler option also lays them out again.
// A factor outside its range is refused when its field loses the focus
// and again by Apply and OK.
#pragma once
#include "design/dialogs/save_position_dialog.h"
#include "design/dialogs/valid_controls.h"

namespace vorn {

inline constexpr UINT kFormDesignerPropertiesTemplate = 1310, kFormDesignerPropertiesHelp = 407;
inline constexpr int kSnapBox = 201, kGridBox = 203, kRulerBox = 206, kHalfRadio = 207, kThreeQuarterRadio = 208,
                     kOneCharacterRadio = 209, kCustomRadio = 210, kFactorX = 204, kFactorY = 205,
                     kFormDesignerTab = 211, kFormDesignerApply = 500;

// The grid step of a preset radio (or the custom factors) for a cell of
// `width` by `height` pixels.
struct GridStep {
  int x = 0, y = 0;
};
GridStep GridStepOf(int radio, int width, int height, float factorX, float factorY);
// The radio a stored step opens on, and its factors (limited to 0.1 to 9).
int GridRadioOf(int oneCharacter, int x, int y, int width, int height, float& factorX, float& factorY);

class CFormsInspector : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CFormsInspector(CWnd* parent = nullptr);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return kFormDesignerPropertiesHelp; }
  // Writes the settings and refreshes the design windows; false when a
  // factor is out of its range.
  bool Apply();
  // The character cell the grid is measured in (the last design window's).
  int cellWidth = 8, cellHeight = 16;
  // How the design windows take the change (tests count the calls).
  void (*repaint)() = nullptr;
  void (*refit)() = nullptr;

 private:
  void OnOptionClick() { EnableDialogItem(kFormDesignerApply, true); }
  void OnPreset(UINT id);
  void OnCustom();
  void OnApplyButton() { Apply(); }
  void OnFactorKillFocus(UINT id);
  LRESULT OnRecheckFactor(WPARAM id, LPARAM);
  void EnableDialogItem(int item, bool enable);
  int CheckedRadio() const;
  bool FactorInRange(int item, bool report);
  float Factor(int item) const;

  ValidatedDialogButtons buttons_;
  CValidSpin factorX_, factorY_;
  bool factorsEnabled_ = false;
};

bool RunFormDesignerPropertiesDialog(HWND owner);

}  // namespace vorn
