/*
 * Converts between a grid step in pixels and a radio choice with two factors of the character
 * cell, and runs the modal dialog that edits this step with the snap, grid and ruler options.
 * OnInitDialog loads the stored settings into the controls, which hold the pending choice until
 * Apply reads them back, stores them and calls the repaint and refit callbacks. Both conversions
 * use the cell size taken in the constructor. A factor that fails its check on losing focus is
 * rechecked through a posted message, and Apply checks custom factors again before it stores
 * anything.
 */
#include "design/properties/form_designer_properties.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "design/designer/design_files.h"
#include "design/designer/form_designer.h"
#include "design/dialogs/spin_box_edit.h"
#include "design/properties/property_pages.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/message_boxes.h"
#include "forms/core/form_window.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

namespace {
// Shared by the spin controls, Limited and FactorInRange. The range message spells the limits out
// as text, so a change here must be repeated there.
constexpr float kFactorMinimum = 0.1f, kFactorMaximum = 9.0f;
constexpr unsigned kFactorRangeMessage = 31613;

struct Preset {
  int radio;
  float x, y;  // the factors shown
};
// The factors are of the cell's width for x and of its height for y; the
// pixels are the whole part of the cell times the factor (the one-character
// preset: twice the width, the height).
constexpr Preset kPresets[] = {{kHalfRadio, 1.0f, 0.5f}, {kThreeQuarterRadio, 1.5f, 0.75f},
                               {kOneCharacterRadio, 2.0f, 1.0f}};

// Null means the radio has no fixed factors, which callers take as the custom choice.
const Preset* PresetOf(int radio) {
  for (const Preset& p : kPresets)
    if (p.radio == radio) return &p;
  return nullptr;
}

float Limited(float factor) { return std::clamp(factor, kFactorMinimum, kFactorMaximum); }
}  // namespace

// A preset's own factors replace the ones passed in. With an 8 by 16 cell, kThreeQuarterRadio
// gives 8 * 1.5 = 12 and 16 * 0.75 = 12; a custom 1.3 for x gives 10.4, cut to 10.
GridStep GridStepOf(int radio, int width, int height, float factorX, float factorY) {
  if (const Preset* p = PresetOf(radio)) {
    factorX = p->x;
    factorY = p->y;
  }
  return GridStep{static_cast<int>(static_cast<float>(width) * factorX),
                  static_cast<int>(static_cast<float>(height) * factorY)};
}

// The inverse of GridStepOf. The one-character flag outranks the pixels, which are then not looked
// at. With an 8 by 16 cell, a step of 8 by 8 matches kHalfRadio, while 10 by 8 matches no preset
// and becomes custom with factors 1.25 and 0.5.
int GridRadioOf(int oneCharacter, int x, int y, int width, int height, float& factorX, float& factorY) {
  int radio = kCustomRadio;
  if (oneCharacter) {
    radio = kOneCharacterRadio;
  } else {
    for (const Preset& p : kPresets) {
      // The zero factors are never used, since each radio tried here is a preset.
      const GridStep step = GridStepOf(p.radio, width, height, 0, 0);
      if (step.x == x && step.y == y) {
        radio = p.radio;
        break;
      }
    }
  }
  if (const Preset* p = PresetOf(radio)) {
    factorX = p->x;
    factorY = p->y;
  } else {
    // A cell size of zero would divide by zero, so it yields 1. The clamp keeps the result within
    // the spin control's limits: 100 pixels over a width of 8 is 12.5 and is shown as 9.
    factorX = Limited(width > 0 ? static_cast<float>(x) / static_cast<float>(width) : 1.0f);
    factorY = Limited(height > 0 ? static_cast<float>(y) / static_cast<float>(height) : 1.0f);
  }
  return radio;
}

// The preset and factor rows cover id ranges, and CheckedRadio walks the radios by id, so the
// preset ids must stay consecutive with kCustomRadio after them.
const MessageMapEntry CFormsInspector::messageEntries[] = {
    VORN_CONTROL(BN_CLICKED, kSnapBox, CFormsInspector::OnOptionClick),
    VORN_CONTROL(BN_CLICKED, kGridBox, CFormsInspector::OnOptionClick),
    VORN_CONTROL(BN_CLICKED, kRulerBox, CFormsInspector::OnOptionClick),
    VORN_MAP_ROW(Command, WM_COMMAND, BN_CLICKED, kHalfRadio, kOneCharacterRadio, nullptr, CFormsInspector::OnPreset,
                 "BN_CLICKED presets"),
    VORN_CONTROL(BN_CLICKED, kCustomRadio, CFormsInspector::OnCustom),
    VORN_CONTROL(BN_CLICKED, kFormDesignerApply, CFormsInspector::OnApplyButton),
    VORN_MAP_ROW(Command, WM_COMMAND, EN_KILLFOCUS, kFactorX, kFactorY, nullptr, CFormsInspector::OnFactorKillFocus,
                 "EN_KILLFOCUS factors"),
    VORN_MESSAGE(kRecheckFieldMessage, CFormsInspector::OnRecheckFactor),
};
const MessageMap CFormsInspector::messageMap{"CFormsInspector", &CSavePositionDialog::messageMap,
                                             CFormsInspector::messageEntries};

CFormsInspector::CFormsInspector(CWnd* parent)
    : CSavePositionDialog(kFormDesignerPropertiesTemplate, parent, nullptr),
      repaint(&CFormDesigner::RepaintAllDesigners),
      refit(&CFormDesigner::RefitAllDesigners) {
  // Without an active design window, or with a unit that is not positive, the members keep their
  // initial cell size.
  if (CDefFormWind* form = ActiveDesignWindow()) {
    if (form->CharUnitWidth() > 0) cellWidth = form->CharUnitWidth();
    if (form->CharUnitHeight() > 0) cellHeight = form->CharUnitHeight();
  }
}

// The member hides the namespace function of the same name, so the call has to be qualified.
void CFormsInspector::EnableDialogItem(int item, bool enable) { ::vorn::EnableDialogItem(hwnd, item, enable); }

bool CFormsInspector::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  CheckItem(hwnd, kSnapBox, GetFormDesignerSnapTo());
  CheckItem(hwnd, kRulerBox, GetFormDesignerShowRuler());
  CheckItem(hwnd, kGridBox, GetFormDesignerShowGrid());
  InsertTabCaptions(hwnd, kFormDesignerTab, {32166});
  EnableDialogItem(kFormDesignerApply, false);
  const SettingPair grid = GetFormDesignerGridPixelUnits();
  float fx = 1, fy = 1;
  const int radio = GridRadioOf(GetFormDesignerGridOneCharacter(), grid.first, grid.second, cellWidth, cellHeight, fx, fy);
  CheckRadioButton(hwnd, kHalfRadio, kCustomRadio, radio);
  // The buttons come first because the spin controls below are handed the cancel button's window
  // handle and the address of the shared error flag.
  AttachDialogButtons(buttons_, this);
  AttachSpinControlReal(factorX_, kFactorX, &buttons_.errorFlag, this, buttons_.cancel.hwnd, kFactorMinimum,
                        kFactorMaximum, fx, 33434);
  AttachSpinControlReal(factorY_, kFactorY, &buttons_.errorFlag, this, buttons_.cancel.hwnd, kFactorMinimum,
                        kFactorMaximum, fy, 33435);
  // Mirrors whether the two factor fields are enabled; OnPreset and OnCustom keep it in step.
  factorsEnabled_ = radio == kCustomRadio;
  EnableDialogItem(kFactorX, factorsEnabled_);
  EnableDialogItem(kFactorY, factorsEnabled_);
  return result;
}

int CFormsInspector::CheckedRadio() const {
  for (int radio = kHalfRadio; radio <= kCustomRadio; ++radio)
    if (IsDlgButtonChecked(hwnd, radio) == BST_CHECKED) return radio;
  return kCustomRadio;
}

void CFormsInspector::OnPreset(UINT id) {
  const Preset* p = PresetOf(static_cast<int>(id));
  if (!p) return;
  // The texts are for display and as a starting point for a later custom choice; Apply takes a
  // preset's factors from the table.
  SetDlgItemTextW(hwnd, kFactorX, SpinRealText(p->x).c_str());
  SetDlgItemTextW(hwnd, kFactorY, SpinRealText(p->y).c_str());
  if (factorsEnabled_) {
    EnableDialogItem(kFactorX, false);
    EnableDialogItem(kFactorY, false);
    factorsEnabled_ = false;
  }
  EnableDialogItem(kFormDesignerApply, true);
}

void CFormsInspector::OnCustom() {
  factorsEnabled_ = true;
  EnableDialogItem(kFactorX, true);
  EnableDialogItem(kFactorY, true);
  EnableDialogItem(kFormDesignerApply, true);
}

// The typed factor, the SET POINT character read as ".".
float CFormsInspector::Factor(int item) const {
  std::u16string text = ItemTextOf(hwnd, item);
  for (char16_t& c : text)
    if (c == GetSetState().point) c = u'.';
  const std::string narrow = Utf16ToUtf8(text);
  char* end = nullptr;
  const float value = std::strtof(narrow.c_str(), &end);
  // Text that starts with no number gives -1, which lies outside the range and is therefore
  // refused by FactorInRange.
  return end == narrow.c_str() ? -1.0f : value;
}

bool CFormsInspector::FactorInRange(int item, bool report) {
  const float value = Factor(item);
  // Written as a test for being inside, so a NaN, which fails both comparisons, is refused too.
  if (value >= kFactorMinimum && value <= kFactorMaximum) return true;
  if (report)
    AppMessageBox(StrPrintfRes(kFactorRangeMessage, {std::u16string(u"0.1"), std::u16string(u"9.0")}), u"",
                  MB_OK | MB_ICONEXCLAMATION);
  return false;
}

void CFormsInspector::OnFactorKillFocus(UINT id) {
  if (!IsFocusInDialog(&buttons_.errorFlag, this)) return;
  if (!FactorInRange(static_cast<int>(id), false)) {
    buttons_.errorFlag = 1;
    // Posted, not handled here, so that the focus change under way finishes before the focus is
    // moved back and a message box opens.
    PostMessage(kRecheckFieldMessage, id);
  }
}

LRESULT CFormsInspector::OnRecheckFactor(WPARAM id, LPARAM) {
  if (id != static_cast<WPARAM>(kFactorX) && id != static_cast<WPARAM>(kFactorY)) return 1;
  ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, static_cast<int>(id)));
  // The value is read anew, so the message appears only if it is still out of range.
  FactorInRange(static_cast<int>(id), true);
  return 1;
}

// The custom factors are checked before the first setting is written, so a false return leaves all
// settings as they were, with the focus on the first bad field.
bool CFormsInspector::Apply() {
  const int radio = CheckedRadio();
  if (radio == kCustomRadio) {
    for (int item : {kFactorX, kFactorY}) {
      if (FactorInRange(item, false)) continue;
      ::vorn::SetFocus(::vorn::GetDlgItem(hwnd, item));
      FactorInRange(item, true);
      return false;
    }
  }
  const GridStep step = GridStepOf(radio, cellWidth, cellHeight, Factor(kFactorX), Factor(kFactorY));
  SetFormDesignerSnapTo(IsItemChecked(hwnd, kSnapBox));
  SetFormDesignerGridOneCharacter(radio == kOneCharacterRadio ? 1 : 0);
  SetFormDesignerShowGrid(IsItemChecked(hwnd, kGridBox));
  SetFormDesignerGridPixelUnits(SettingPair{step.x, step.y});
  // The callback runs after the grid settings are stored, so a repaint can already read the new
  // values.
  if (repaint) repaint();
  // The stored ruler setting must be compared before it is overwritten; refitting happens only
  // when it really changes.
  if (IsItemChecked(hwnd, kRulerBox) != GetFormDesignerShowRuler()) {
    SetFormDesignerShowRuler(IsItemChecked(hwnd, kRulerBox));
    if (refit) refit();
  }
  EnableDialogItem(kFormDesignerApply, false);
  return true;
}

void CFormsInspector::OnOK() {
  // A refused factor keeps the dialog open.
  if (!Apply()) return;
  EndDialog(IDOK);
}

bool RunFormDesignerPropertiesDialog(HWND owner) {
  CFormsInspector dialog(CWnd::FromHandle(owner));
  return dialog.DoModal() == IDOK;
}

}  // namespace vorn
