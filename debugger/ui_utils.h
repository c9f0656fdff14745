// The debugger's build of the shared message-box and file-name utilities:
// the fatal start-up message (caption "Tazra Vorn Debugger", which ends the
// process with exit code 1 when asked), the plain message box, the
// information box of the application, and the open-file dialog over the
// twelve file kinds the debugger shows; numbers as decimal text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn::debugger {

inline constexpr char16_t kDebuggerTitle[] = u"Tazra Vorn Debugger";

inline std::u16string DecimalText(int32_t n) {
  const std::string d = std::to_string(n);
  return std::u16string(d.begin(), d.end());
}

// The module the fatal end frees (the resource library; null: none).
void SetFatalErrorLibrary(HINSTANCE library);
// A box with the text; with `end` the library goes and the process ends
// with exit code 1.
void ShowDebuggerFatalError(std::u16string_view text, bool end);
int DebuggerMessageBox(HWND owner, std::u16string_view text, std::u16string_view caption, UINT style);
// The text in an information box captioned by the application's name.
int AppInfoBox(std::u16string_view text);
// The filter of the debugger's open-file dialog: "LABEL (*.EXT)|*.EXT|" a
// kind, ended by one more "|".
std::u16string DebuggerFileFilter();
// The open-file dialog: `path` gives the first folder and name; the title
// is the string `titleId` (none when negative). IDOK with the chosen full
// path and file name, else IDCANCEL.
int RunDebuggerFileDialog(std::u16string_view path, int titleId, std::u16string& chosenPath,
                          std::u16string& chosenName);

}  // namespace vorn::debugger
