// CTheApp's answers to the engine's dialog services: the file, folder,
// colour and font dialogs, each over the dialog that holds the focus, else the main
// frame; the show state of the environment's windows; and the text format
// bar as the formatted text view asks for it.
#include "app/color_and_font_dialogs.h"
#include "app/folder_dialog.h"
#include "app/language_file_dialog.h"
#include "app/show_state.h"
#include "app/the_app.h"
#include "app/tool_bars.h"
#include "engine/objects/window_utilities.h"
#include "host/framework/dialog.h"

namespace vorn {

namespace {

HWND DialogParent(CWnd* mainWindow) {
  if (CDialog* focused = FocusedDialog()) return focused->hwnd;
  return mainWindow ? mainWindow->hwnd : nullptr;
}

}  // namespace

bool CTheApp::GetFileDialogFull(const FileDialogRequest& request, FileDialogAnswer& answer) {
  return RunLanguageFileDialog(request, answer, DialogParent(mainWindow));
}

bool CTheApp::ChooseColorDialog(const std::u16string* caption, uint32_t& color) {
  static const bool loaded = (LoadCustomColors(), true);
  (void)loaded;
  return vorn::ChooseColorDialog(caption, color, DialogParent(mainWindow));
}

bool CTheApp::ChooseFontDialog(const std::u16string* caption, FontChoice& font) {
  return vorn::ChooseFontDialog(caption, font, nullptr);
}

bool CTheApp::BrowseForFolder(std::u16string& path) { return vorn::BrowseForFolder(path, DialogParent(mainWindow)); }

int CTheApp::SetShellState(int state) { return TheShell().SetState(state); }

int CTheApp::ShellState() { return TheShell().state; }

uintptr_t CTheApp::FormatBarWindow() {
  ISystemBar* bar = FormatToolBarIfOpen();
  CControlBar* window = bar ? bar->GetBarWindow() : nullptr;
  return window ? reinterpret_cast<uintptr_t>(window->hwnd) : 0;
}
bool CTheApp::FormatBarShown() { return TemplateBarShows(2); }
void CTheApp::ToggleFormatBar() { vorn::ToggleFormatBar(); }

}  // namespace vorn
