/*
 * Parses and builds the templates of the common dialogs and carries warnings, script answers and
 * result text between a dialog and its caller. A caller's template goes through CallerTemplate and
 * then ChildTemplate, while Layout fills a DialogTemplate from rows; both routes end in
 * BuildDialogTemplate. Inform and TakeAnswer read the dialog's caption and log under it, so a log
 * entry can be matched to its dialog.
 */
#include "host/os/common_dialog_parts.h"

#include <algorithm>

#include "host/os/back_end.h"
#include "host/os/common_dialog_errors.h"
#include "host/os/modal_answers.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/window_tree.h"

namespace vorn::cdlg {

std::optional<DialogTemplate> CallerTemplate(HINSTANCE module, LPCWSTR name, bool byHandle) {
  std::optional<DialogTemplate> t;
  if (byHandle) {
    // A template handed over in memory, its size not given: read as far as
    // its counts say, within the 64 KiB a template can take.
    if (!module) {
      SetCommDlgExtendedError(CDERR_NOTEMPLATE);
      return std::nullopt;
    }
    t = ParseDialogTemplate(module, 0x10000);
  } else {
    if (!name) {
      SetCommDlgExtendedError(CDERR_NOTEMPLATE);
      return std::nullopt;
    }
    HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(RT_DIALOG));
    if (!found) {
      SetCommDlgExtendedError(CDERR_FINDRESFAILURE);
      return std::nullopt;
    }
    const void* data = LockResource(LoadResource(module, found));
    // The resource's own size bounds the read. If the resource does not load, t stays empty and is
    // reported below just as an unreadable template is.
    if (data) t = ParseDialogTemplate(data, SizeofResource(module, found));
  }
  if (!t) SetCommDlgExtendedError(CDERR_LOADRESFAILURE);
  return t;
}

std::string ChildTemplate(DialogTemplate t) {
  // WS_POPUP and the frame styles have to go because a window cannot be popup and child at once.
  // DS_CONTROL lets the parent dialog treat the child's items as its own for the keyboard.
  t.style = (t.style & ~(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME)) | WS_CHILD | DS_CONTROL |
            WS_VISIBLE;
  t.exStyle |= WS_EX_CONTROLPARENT;
  t.x = t.y = 0;
  return BuildDialogTemplate(t);
}

std::string Layout(std::u16string_view title, short cx, short cy, std::initializer_list<LayoutRow> rows) {
  DialogTemplate t;
  t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_3DLOOK | DS_CENTER;
  t.exStyle = WS_EX_CONTROLPARENT;
  t.cx = cx;
  t.cy = cy;
  t.face = u"MS Shell Dlg";
  t.pointSize = 8;
  t.title = title;
  for (const LayoutRow& row : rows) {
    ItemTemplate item;
    item.className = row.className;
    item.title = row.text;
    item.id = static_cast<WORD>(row.id);
    item.x = row.x;
    item.y = row.y;
    item.cx = row.cx;
    item.cy = row.cy;
    item.style = WS_CHILD | WS_VISIBLE | row.style;
    t.items.push_back(item);
  }
  return BuildDialogTemplate(t);
}

namespace {
std::u16string Caption(HWND dialog) {
  char16_t caption[256] = {};
  GetWindowTextW(dialog, caption, 256);
  return caption;
}
}  // namespace

void Inform(HWND dialog, std::u16string_view text) {
  // MessageBoxW needs a terminated string, which a view does not promise, hence the copy.
  const std::u16string caption = Caption(dialog), message(text);
  if (DisplayBackEndAttached())
    MessageBoxW(dialog, message.c_str(), caption.c_str(), MB_OK | MB_ICONEXCLAMATION);
  else
    LogModalRun(u"box", caption, message, u"OK");
}

std::optional<std::u16string> TakeAnswer(HWND dialog, std::u16string_view kind) {
  const std::optional<ModalAnswer> answer = TakeModalAnswer({kind, u"dialog"});
  const std::u16string caption = Caption(dialog);
  if (!answer || answer->kind == u"cancel") {
    LogModalRun(kind, caption, u"", u"cancel");
    // Cancelling is sent as a press of the Cancel button, so the dialog closes through its own
    // IDCANCEL handling.
    SendMessageW(dialog, WM_COMMAND, IDCANCEL, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    return std::nullopt;
  }
  LogModalRun(answer->kind, caption, u"", answer->value);
  if (answer->kind == u"dialog") {
    AnswerDialog(dialog, answer->value);
    return std::nullopt;
  }
  return answer->value;
}

LRESULT CopyText(std::u16string_view text, LPWSTR buffer, size_t size) {
  if (buffer && size > 0) {
    // One place is kept for the terminator: "abcdef" into a size of 4 copies "abc" and the result
    // is still 7. The test for size > 0 keeps size - 1 from wrapping round.
    const size_t n = std::min(text.size(), size - 1);
    std::copy_n(text.begin(), n, buffer);
    buffer[n] = 0;
  }
  return static_cast<LRESULT>(text.size() + 1);
}

}  // namespace vorn::cdlg
