/*
 * Both builders pass the property's text to one shared routine, which either asks for a file at
 * once or first shows a dialog with two choices. The routine and the dialog get their file through
 * the same choosing step, where a hook, if set, takes the place of the built-in file dialog. The
 * text changes only when a file was picked; opening the designer runs a command and reports no
 * change. The tools can be launched by name only after the registration at the end has run.
 */
#include "design/properties/menu_view_builders.h"

#include <cwctype>

#include "app/file_choice.h"
#include "app/the_app.h"
#include "forms/services/builders.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kMenuChooserTitle = 32179, kViewChooserTitle = 32178;
constexpr int kMenuFileKind = 5, kTableCategory = 10, kQueryCategory = 11;

// Compares the last four characters without regard to case, so "Sales.QBE" counts. Shorter texts
// are answered first, because size() - 4 is unsigned and would wrap around.
bool EndsWithQueryFile(const std::u16string& text) {
  if (text.size() < 4) return false;
  std::u16string tail = text.substr(text.size() - 4);
  for (char16_t& c : tail) c = static_cast<char16_t>(std::towlower(c));
  return tail == u".qbe";
}

void RunThroughApplication(const std::u16string& command) {
  if (CTheApp* app = TheApp()) app->RunCommand(command);
}

std::u16string ChooseMenuOrView(HWND owner, bool menu, const std::u16string&) {
  if (menu) {
    CFileTypeList kinds;
    kinds.Add(static_cast<FileKind>(kMenuFileKind));
    return ChooseFileOfKinds(owner, std::u16string(ResourceString(kMenuChooserTitle)), kinds, false);
  }
  CFileTypeList kinds(kTableCategory);
  kinds.AddCategoryPreferredFirst(kQueryCategory, false);
  return ChooseFileOfKinds(owner, std::u16string(ResourceString(kViewChooserTitle)), kinds, false);
}

std::u16string Choose(HWND owner, bool menu, const std::u16string& text) {
  MenuOrViewServices& hooks = MenuOrViewHooks();
  return hooks.choose ? hooks.choose(owner, menu, text) : ChooseMenuOrView(owner, menu, text);
}

bool RunMenuOrView(HWND owner, bool menu, std::u16string& text) {
  if (text.empty() || (!menu && EndsWithQueryFile(text))) {
    const std::u16string chosen = Choose(owner, menu, text);
    if (chosen.empty()) return false;
    text = chosen;
    return true;
  }
  CMenuOrViewDialog dialog(CWnd::FromHandle(owner), menu, text);
  if (dialog.DoModal() != IDOK) return false;
  text = dialog.text;
  return true;
}

bool MenuFileTool(int, std::u16string& text, ISupports*, HWND owner) { return RunMenuFileBuilder(owner, text); }
bool ViewTool(int, std::u16string& text, ISupports*, HWND owner) { return RunViewBuilder(owner, text); }

}  // namespace

// The one set of hooks, made on first use and shared by every caller, so a replaced hook stays in
// force until it is set back to null.
MenuOrViewServices& MenuOrViewHooks() {
  static MenuOrViewServices hooks;
  return hooks;
}

CMenuOrViewDialog::CMenuOrViewDialog(CWnd* owner, bool isMenu, std::u16string value)
    : CDialog(isMenu ? kMenuFileBuilderTemplate : kViewBuilderTemplate, owner), text(std::move(value)), menu(isMenu) {}

bool CMenuOrViewDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  CheckRadioButton(hwnd, kChooseFileRadio, kOpenDesignerRadio, kChooseFileRadio);
  // A text of three characters turns the designer radio off, one of four leaves it on.
  // RunMenuOrView sends query files straight to the chooser, so the suffix test matters only for a
  // dialog made directly.
  if (!menu && (text.size() <= 3 || EndsWithQueryFile(text)))
    ::vorn::EnableWindow(::vorn::GetDlgItem(hwnd, kOpenDesignerRadio), 0);
  return result;
}

void CMenuOrViewDialog::OnOK() {
  if (IsDlgButtonChecked(hwnd, kOpenDesignerRadio) == BST_CHECKED) {
    const std::u16string command = std::u16string(menu ? u"MODIFY MENU " : u"MODIFY QUERY ") + QuotePath(text);
    MenuOrViewServices& hooks = MenuOrViewHooks();
    (hooks.runCommand ? hooks.runCommand : RunThroughApplication)(command);
    // Ending with 0 instead of IDOK makes RunMenuOrView answer false and leave the caller's text
    // alone.
    EndDialog(0);
    return;
  }
  const std::u16string chosen = Choose(hwnd, menu, text);
  // A cancelled chooser keeps the dialog open, so the other radio can still be picked.
  if (chosen.empty()) return;
  text = chosen;
  EndDialog(IDOK);
}

bool RunMenuFileBuilder(HWND owner, std::u16string& text) { return RunMenuOrView(owner, true, text); }
bool RunViewBuilder(HWND owner, std::u16string& text) { return RunMenuOrView(owner, false, text); }

void RegisterMenuAndViewBuilders() {
  RegisterNamedBuilder(u"RunMenuFileTool", MenuFileTool);
  RegisterNamedBuilder(u"RunViewTool", ViewTool);
}

}  // namespace vorn
