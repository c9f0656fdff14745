// BrowseFileIntoEdit: the browse button beside a file-name field (the image
// builder's, the project dialogs'): the language's file dialog for one file
// kind, an open or a save dialog, starting from the field's text. SAFETY is
// on while it runs, so that a save dialog asks before an existing file is
// taken, and as it was afterwards; a chosen file becomes the field's text
// and marks it modified.
#pragma once
#include "host/framework/wnd.h"
#include "platform/file_kinds.h"

namespace vorn {

// True when a file was chosen.
bool BrowseFileIntoEdit(HWND edit, FileKind kind, bool open, HWND parent);
inline bool BrowseFileIntoEdit(CWnd* edit, FileKind kind, bool open, CWnd* parent) {
  return edit && BrowseFileIntoEdit(edit->hwnd, kind, open, parent ? parent->hwnd : nullptr);
}

}  // namespace vorn
