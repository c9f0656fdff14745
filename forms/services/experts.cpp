#include "forms/services/experts.h"

#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/input.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

IExpertServices none;
IExpertServices* current = &none;

// The binary-type question: two choices, the image checked first.
constexpr int kChoiceImage = 202, kChoiceSound = 203;

intptr_t BinaryTypeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: CheckRadioButton(dialog, kChoiceImage, kChoiceSound, kChoiceImage); return 1;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kChoiceImage:
        case kChoiceSound: CheckRadioButton(dialog, kChoiceImage, kChoiceSound, LOWORD(wParam)); return 1;
        case IDOK: EndDialog(dialog, IsDlgButtonChecked(dialog, kChoiceSound) ? 2 : 1); return 1;
        case IDCANCEL: EndDialog(dialog, 0); return 1;
        default: return 0;
      }
    default: return 0;
  }
}

DialogTemplate BinaryTypeTemplate() {
  DialogTemplate t = ModalDialogFrame(u"Binary Field", 180, 64);
  const DWORD radio = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTORADIOBUTTON;
  t.items.push_back({radio | WS_GROUP, 0, 8, 8, 164, 10, kChoiceImage, u"Button", std::u16string(ResourceString(32218)), {}});
  t.items.push_back({radio, 0, 8, 22, 164, 10, kChoiceSound, u"Button", std::u16string(ResourceString(32219)), {}});
  AddOkCancelButtons(t, 35, 42);
  return t;
}

}  // namespace

int IExpertServices::AskBinaryType(HWND parent) {
  HWND focus = GetFocus();
  const std::string bytes = BuildDialogTemplate(BinaryTypeTemplate());
  const intptr_t answer = DialogBoxIndirectParamW(nullptr, bytes.data(), parent, BinaryTypeProc, 0);
  if (focus && IsWindow(focus)) SetFocus(focus);
  return answer == 1 || answer == 2 ? static_cast<int>(answer) : 0;
}

IExpertServices& Experts() { return *current; }
void RegisterExpertServices(IExpertServices* services) { current = services ? services : &none; }

}  // namespace vorn
