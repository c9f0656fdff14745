/*
 * Shows and stores a choice between two controls for six kinds of field. The table kPairs ties
 * each radio pair to its getters, setters and defaults, and the mode picks the forms' or the
 * tables' side. While the dialog is open the choice lives in the radios alone: they are filled
 * from the settings or from the defaults, and OnOK writes them back.
 */
#include "design/builders/component_types_dialog.h"

#include <cstdint>
#include <string>

#include "design/builders/small_tools.h"
#include "engine/builtins/settings_store.h"
#include "forms/services/builders.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// One radio pair: its settings for forms and for tables, and their defaults.
struct ComponentTypePair {
  // A row's place in kPairs is also the number of its radio pair, so the rows must keep the order
  // of the items in the template.
  int32_t (*getForms)();
  void (*setForms)(int32_t);
  int32_t (*getTables)();
  void (*setTables)(int32_t);
  int formsDefault, tablesDefault;
};
// clang-format off
const ComponentTypePair kPairs[] = {
    // forms                                                                    tables                                                                                  defaults
    {GetComponentTypesComponentTypeNumeric, SetComponentTypesComponentTypeNumeric, GetComponentTypesComponentTypeNumericForTables, SetComponentTypesComponentTypeNumericForTables, 0, 0},  // 1100-1101
    {GetComponentTypesComponentTypeDate,    SetComponentTypesComponentTypeDate,    GetComponentTypesComponentTypeDateForTables,    SetComponentTypesComponentTypeDateForTables,    0, 0},  // 1102-1103
    {GetComponentTypesComponentTypeLogical, SetComponentTypesComponentTypeLogical, GetComponentTypesComponentTypeLogicalForTables, SetComponentTypesComponentTypeLogicalForTables, 0, 0},  // 1104-1105
    {GetComponentTypesComponentTypeMemo,    SetComponentTypesComponentTypeMemo,    GetComponentTypesComponentTypeMemoForTables,    SetComponentTypesComponentTypeMemoForTables,    0, 1},  // 1106-1107
    {GetComponentTypesComponentTypeBinary,  SetComponentTypesComponentTypeBinary,  GetComponentTypesComponentTypeBinaryForTables,  SetComponentTypesComponentTypeBinaryForTables,  0, 1},  // 1108-1109
    {GetComponentTypesComponentTypeOLE,     SetComponentTypesComponentTypeOLE,     GetComponentTypesComponentTypeOLEForTables,     SetComponentTypesComponentTypeOLEForTables,     0, 1},  // 1110-1111
};
// clang-format on

}  // namespace

const MessageMapEntry CComponentTypesDialog::messageEntries[] = {
    VORN_COMMAND(kComponentTypesDefaults, CComponentTypesDialog::OnDefaults),
};
const MessageMap CComponentTypesDialog::messageMap{"CComponentTypesDialog", &CDialog::messageMap,
                                                   CComponentTypesDialog::messageEntries};

CComponentTypesDialog::CComponentTypesDialog(int m, CWnd* parent) : CDialog(kComponentTypesTemplate, parent), mode(m) {}

// Pair 3 starts at item 1100 + 2 * 3 = 1106; value 0 checks 1106, and any other value checks 1107.
void CComponentTypesDialog::Show(int pair, int value) {
  const int first = kComponentTypesFirstRadio + 2 * pair;
  CheckRadioButton(hwnd, first, first + 1, value == 0 ? first : first + 1);
}

bool CComponentTypesDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(std::u16string(ResourceString(mode == 1 ? kComponentTypesTablesCaption : kComponentTypesFormsCaption)));
  for (int i = 0; i < 6; ++i) Show(i, mode == 1 ? kPairs[i].getTables() : kPairs[i].getForms());
  return true;
}

// Only the radios change here, so a Cancel afterwards still leaves the settings as they were.
void CComponentTypesDialog::OnDefaults() {
  for (int i = 0; i < 6; ++i) Show(i, mode == 1 ? kPairs[i].tablesDefault : kPairs[i].formsDefault);
}

void CComponentTypesDialog::OnOK() {
  for (int i = 0; i < 6; ++i) {
    // Only the first radio is asked: when it is not checked, the value stored is 1.
    const int value = IsDlgButtonChecked(hwnd, kComponentTypesFirstRadio + 2 * i) == BST_CHECKED ? 0 : 1;
    if (mode == 1) kPairs[i].setTables(value);
    else kPairs[i].setForms(value);
  }
  // The refresh comes after the loop, when all six settings have their new values.
  if (mode == 0) RefreshFieldPalettesAfterChoice();
  EndDialog(IDOK);
}

// The mode should be 0 or 1: apart from the palette refresh, which wants 0, the dialog treats
// anything but 1 as forms.
bool RunComponentTypesDialog(HWND owner, int mode) {
  CComponentTypesDialog dialog(mode, OwnerOf(owner));
  return dialog.DoModal() == IDOK;
}

}  // namespace vorn
