#include "app/more_dialog.h"

#include "app/show_state.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/win_app.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {
constexpr const char16_t* kSection = u"Dialogs";
constexpr const char16_t* kPositionKey = u"More";
constexpr int kHiddenWhileForms = 2;  // the show state's bit
}  // namespace

CMoreDialog::CMoreDialog(CWnd* parent) : CDialog(kTemplate, parent) {}

bool CMoreDialog::OnInitDialog() {
  stillOpen = true;
  const bool result = CDialog::OnInitDialog();
  // The place it had last time while that lies on the screen, else the
  // middle of its owner.
  const SettingPair at = ReadSettingPair(kSection, kPositionKey);
  const bool stored = !ReadSettingString(kSection, kPositionKey, u"", 40).empty();
  if (stored && at.first >= 0 && at.second >= 0 && at.first < GetSystemMetrics(SM_CXSCREEN) &&
      at.second < GetSystemMetrics(SM_CYSCREEN))
    SetWindowPos(nullptr, at.first, at.second, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  else
    CenterWindow();
  return result;
}

void CMoreDialog::SavePosition() {
  RECT place{};
  GetWindowRect(&place);
  WriteSettingPair(kSection, kPositionKey, SettingPair{place.left, place.top});
}

void CMoreDialog::OnOK() {
  SavePosition();
  stillOpen = false;
  EndDialog(IDOK);
}

void CMoreDialog::OnCancel() {
  SavePosition();
  EndDialog(IDCANCEL);
}

bool ShowMorePause() {
  if (TheShell().state & kHiddenWhileForms) return true;
  CWinApp* app = CurrentWinApp();
  CMoreDialog pause(app ? app->mainWindow : nullptr);
  pause.DoModal();
  return !pause.stillOpen;
}

}  // namespace vorn
