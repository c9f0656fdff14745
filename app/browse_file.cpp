/*
 * Runs the file dialog on behalf of an edit control: the field's text goes in as the starting name
 * and the first name of the answer comes back as its text, with SAFETY held on just around the
 * dialog.
 */
#include "app/browse_file.h"

#include <string>

#include "app/language_file_dialog.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr size_t kNameCapacity = 260;

// SAFETY on for as long as it lives, as it was afterwards on every way out.
class SafetyOn {
 public:
  SafetyOn() : before_(GetSetState().switches[kSetSafety]) { GetSetState().switches[kSetSafety] = 1; }
  ~SafetyOn() { GetSetState().switches[kSetSafety] = before_; }
  SafetyOn(const SafetyOn&) = delete;
  SafetyOn& operator=(const SafetyOn&) = delete;

 private:
  int before_;
};

}  // namespace

bool BrowseFileIntoEdit(HWND edit, FileKind kind, bool open, HWND parent) {
  if (!edit) return false;
  char16_t start[kNameCapacity] = {};
  // A longer text is cut to 259 characters, as the last place holds the zero.
  GetWindowTextW(edit, start, static_cast<int>(kNameCapacity));
  FileDialogRequest request;
  request.fileTypes = std::u16string(GetFileKindExtension(kind));
  request.name = start;
  request.options = open ? 0 : 1;
  request.help = 0;
  FileDialogAnswer answer;
  bool chosen;
  {
    SafetyOn safety;
    chosen = RunLanguageFileDialog(request, answer, parent);
  }
  if (!chosen || answer.names.empty()) return false;
  SetWindowTextW(edit, answer.names.front().c_str());
  // Setting an edit's text clears its modify flag, so the flag is set afterwards.
  SendMessageW(edit, EM_SETMODIFY, 1, 0);
  return true;
}

}  // namespace vorn
