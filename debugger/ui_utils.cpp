/*
 * Shows the debugger's message boxes and its open-file dialog through Win32. Message texts arrive
 * as string views and are copied into strings first, because Win32 needs a terminating null that a
 * view does not promise. AppInfoBox goes through DebuggerMessageBox, while the fatal box calls
 * MessageBoxW itself and may end the process. The one state kept here is fatalLibrary, which has
 * to be set before a fatal end if the library is to be freed.
 */
#include "debugger/ui_utils.h"

#include <cstdlib>

#include "debugger/debugger_app.h"
#include "host/os/common_dialogs.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn::debugger {

namespace {
HINSTANCE fatalLibrary = nullptr;
// The kinds of the open-file dialog, in its order.
constexpr FileKind kDialogKinds[] = {1, 3, 5, 7, 9, 11, 17, 23, 38, 40, 56, 98};
constexpr FileKind kFormKind = 1;
}  // namespace

void SetFatalErrorLibrary(HINSTANCE library) { fatalLibrary = library; }

void ShowDebuggerFatalError(std::u16string_view text, bool end) {
  const std::u16string message(text);
  MessageBoxW(nullptr, message.c_str(), kDebuggerTitle, MB_ICONEXCLAMATION | MB_OK);
  if (!end) return;
  if (fatalLibrary) FreeLibrary(fatalLibrary);
  // _Exit skips static destructors and atexit handlers, so no cleanup code runs after the library
  // is gone.
  std::_Exit(1);
}

int DebuggerMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT style) {
  const std::u16string t(text), c(caption);
  return MessageBoxW(owner, t.c_str(), c.c_str(), style);
}

int AppInfoBox(std::u16string_view text) {
  CWinApp* app = CurrentWinApp();
  const std::u16string caption = app ? app->appName : std::u16string(kDebuggerTitle);
  return DebuggerMessageBox(nullptr, text, caption, MB_ICONASTERISK);
}

std::u16string DebuggerFileFilter() {
  std::u16string filter;
  for (FileKind kind : kDialogKinds) {
    const std::u16string ext(GetFileKindExtension(kind));
    const int label = FileKindLabelId(kind);
    // A kind without a positive label id still gets its entry, only with an empty label.
    filter += (label > 0 ? std::u16string(ResourceString(static_cast<unsigned>(label))) : std::u16string()) + u" (*" +
              ext + u")|*" + ext + u"|";
  }
  return filter + u"|";
}

int RunDebuggerFileDialog(std::u16string_view path, int titleId, std::u16string& chosenPath,
                          std::u16string& chosenName) {
  std::u16string folder, name;
  // The separator stays with the folder: "C:\a\b.x" splits into "C:\a\" and "b.x". A path ending
  // in a separator leaves the name empty, and the pattern below fills it.
  const size_t cut = path.find_last_of(u"/:\\");
  if (cut == std::u16string_view::npos) {
    name = std::u16string(path);
  } else {
    folder = std::u16string(path.substr(0, cut + 1));
    name = std::u16string(path.substr(cut + 1));
  }
  const std::u16string formExt(GetFileKindExtension(kFormKind));
  if (name.empty()) name = u"*" + formExt;
  std::u16string filter = DebuggerFileFilter();
  // Win32 wants null-separated pairs ended by a double null; the closing "||" becomes just that.
  for (char16_t& c : filter)
    if (c == u'|') c = 0;
  std::u16string file(1024, u'\0');
  // Replacing in place keeps the buffer at 1024 units for a shorter name; assigning would shrink
  // it and nMaxFile with it.
  file.replace(0, name.size(), name);
  std::u16string title(1024, u'\0');
  std::u16string caption;
  if (titleId >= 0 && TheDebuggerApp()) caption = TheDebuggerApp()->LoadResString(static_cast<UINT>(titleId));
  // The default extension goes without its dot; the check keeps substr from throwing on an empty
  // one.
  const std::u16string defaultExt = formExt.substr(formExt.empty() ? 0 : 1);
  OPENFILENAMEW record{};
  record.lStructSize = sizeof record;
  record.lpstrFilter = filter.c_str();
  record.nFilterIndex = 1;
  record.lpstrFile = file.data();
  record.nMaxFile = static_cast<DWORD>(file.size());
  record.lpstrFileTitle = title.data();
  record.nMaxFileTitle = static_cast<DWORD>(title.size());
  record.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  record.lpstrTitle = caption.empty() ? nullptr : caption.c_str();
  record.lpstrDefExt = defaultExt.c_str();
  record.Flags = OFN_LONGNAMES | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  // Zero means cancelled or failed alike, and both outputs then stay untouched.
  if (!GetOpenFileNameW(&record)) return IDCANCEL;
  chosenPath = file.c_str();
  chosenName = title.c_str();
  return IDOK;
}

}  // namespace vorn::debugger
