#include "design/dialogs/browse_file.h"

#include <string>

#include "app/language_file_dialog.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/services/app.h"
#include "host/os/controls.h"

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

bool BrowseFileIntoEdit(CWnd* edit, FileKind kind, bool open, CWnd* parent) {
  if (!edit || !edit->hwnd) return false;
  FileDialogRequest request;
  request.fileTypes = std::u16string(GetFileKindExtension(kind));
  request.name = edit->GetWindowText().substr(0, kNameCapacity - 1);
  request.options = open ? 0 : 1;
  request.help = 0;
  FileDialogAnswer answer;
  bool chosen;
  {
    SafetyOn safety;
    chosen = RunLanguageFileDialog(request, answer, parent ? parent->hwnd : nullptr);
  }
  if (!chosen || answer.names.empty()) return false;
  edit->SetWindowText(answer.names.front());
  edit->SendMessage(EM_SETMODIFY, 1);
  return true;
}

}  // namespace vorn
