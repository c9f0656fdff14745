// What the open, save, colour and font dialogs share: the caller's
// template checked and made ready, the messages they show, and how the
// modal script's answers reach them. Internal to the common dialogs.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "host/os/dialogs.h"
#include "host/os/window_tree.h"

namespace vorn::cdlg {

// The caller's template: with `byHandle` the template in memory at
// `module`, else the dialog resource `name` of `module`. None, with the
// extended error set, when there is no name (CDERR_NOTEMPLATE), no such
// resource (CDERR_FINDRESFAILURE) or the template cannot be read
// (CDERR_LOADRESFAILURE).
std::optional<DialogTemplate> CallerTemplate(HINSTANCE module, LPCWSTR name, bool byHandle);
// The same template as a DS_CONTROL child of another dialog.
std::string ChildTemplate(DialogTemplate t);

// A dialog of the layer's own: a modal frame with the dialog font, each
// row one item (its class, text, number, place and size in dialog units,
// and the styles beside WS_CHILD | WS_VISIBLE).
struct LayoutRow {
  const char16_t* className;
  const char16_t* text;
  int id;
  short x, y, cx, cy;
  DWORD style;
};
std::string Layout(std::u16string_view title, short cx, short cy, std::initializer_list<LayoutRow> rows);

// A warning with only an OK button: a person sees it in a message box;
// headless it is written to standard error and the script is left alone,
// so that the dialog's next answer is still the script's next line.
void Inform(HWND dialog, std::u16string_view text);

// The modal script's answer of a common dialog run: its own `kind` or
// "dialog ..." or "cancel"; none (and a cancel logged) when the script
// has no answer. A "dialog" answer is carried out here.
std::optional<std::u16string> TakeAnswer(HWND dialog, std::u16string_view kind);

// The text of `text` copied into a caller's buffer of `size` characters,
// cut to fit with its terminator; answers the length + 1 of the whole text.
LRESULT CopyText(std::u16string_view text, LPWSTR buffer, size_t size);

// Makes a dialog through `create`; when one of its procedures throws while
// it is made (a hook in WM_INITDIALOG), the dialog, which its
// WM_INITDIALOG names in *made, is destroyed and the exception goes on.
template <class Create>
HWND MakeDialog(HWND* made, Create create) {
  try {
    return create();
  } catch (...) {
    if (*made && IsWindow(*made)) DestroyWindow(*made);
    throw;
  }
}

}  // namespace vorn::cdlg
