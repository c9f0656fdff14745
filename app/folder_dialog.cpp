/*
 * Lets the user pick a folder through the system's open-file dialog, unless a registered browser
 * takes the request over. BrowseForFolder keeps a FolderDialog on its stack and passes its address
 * in lCustData; HookProc, at initialisation, puts WatchOk in front of the dialog's own procedure
 * and files both under the window handle. WatchOk writes the choice into that record, which
 * BrowseForFolder reads once the modal call is over.
 */
#include "app/folder_dialog.h"

#include <unordered_map>

#include "host/os/common_dialogs.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTextCaption = 32155, kTextPrompt = 32156;

struct FolderDialog {
  std::u16string start, chosen;
  bool accepted = false;
};

bool IsFolder(const std::u16string& path) {
  // A failed query returns a value with all bits set, the directory bit included, so it is ruled
  // out first.
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::u16string FullPath(const std::u16string& path) {
  char16_t buffer[MAX_PATH] = {};
  const DWORD n = GetFullPathNameW(path.c_str(), MAX_PATH, buffer, nullptr);
  // A result of MAX_PATH or more is the size needed, not a length written, so the path is then
  // returned unchanged.
  return n > 0 && n < MAX_PATH ? std::u16string(buffer, n) : path;
}

// The dialogs' own procedures, kept while their OK is watched.
std::unordered_map<HWND, std::pair<WNDPROC, FolderDialog*>>& Watched() {
  static std::unordered_map<HWND, std::pair<WNDPROC, FolderDialog*>> dialogs;
  return dialogs;
}

// OK with no name, or with the name of a folder, accepts that folder: the
// dialog is closed as cancelled and the choice kept aside. Any other name
// goes to the dialog, which enters a pattern or offers a file.
LRESULT WatchOk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Copied, not referenced: the WM_NCDESTROY branch erases the entry, yet the old procedure is
  // still called at the end.
  const auto [old, d] = Watched()[hwnd];
  if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
    char16_t typed[MAX_PATH] = {}, folder[MAX_PATH] = {};
    GetDlgItemTextW(hwnd, kFileNameItem, typed, MAX_PATH);
    SendMessageW(hwnd, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
    std::u16string name(typed);
    // A name of blanks only is emptied here, and the next erase then starts at npos + 1, which is
    // 0.
    name.erase(0, name.find_first_not_of(u' '));
    name.erase(name.find_last_not_of(u' ') + 1);
    std::u16string candidate = folder;
    if (!name.empty()) {
      const bool absolute = name[0] == u'\\' || name[0] == u'/' || (name.size() > 1 && name[1] == u':');
      // In folder C:\Data, typing Sub gives C:\Data\Sub, while D:\Sub stands by itself.
      candidate = FullPath(absolute ? name : candidate + u"\\" + name);
    }
    if (name.find_first_of(u"*?") == std::u16string::npos && IsFolder(candidate)) {
      d->chosen = candidate;
      d->accepted = true;
      return CallWindowProcW(old, hwnd, WM_COMMAND, IDCANCEL, 0);
    }
  }
  if (message == WM_NCDESTROY) {
    Watched().erase(hwnd);
    SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(old));
  }
  return CallWindowProcW(old, hwnd, message, wParam, lParam);
}

UINT_PTR HookProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* d = reinterpret_cast<FolderDialog*>(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData);
    // An Explorer-style hook receives a child dialog; the OK button's command goes to its parent.
    HWND dialog = GetParent(hwnd);
    Watched()[dialog] = {reinterpret_cast<WNDPROC>(GetWindowLongPtrW(dialog, GWLP_WNDPROC)), d};
    SetWindowLongPtrW(dialog, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WatchOk));
    const std::u16string prompt(ResourceString(kTextPrompt));
    SendMessageW(dialog, CDM_SETCONTROLTEXT, kFileNameLabel, reinterpret_cast<LPARAM>(prompt.c_str()));
    return 1;
  }
  // A file is no folder: the dialog stays open.
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == CDN_FILEOK) {
    SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 1);
    return 1;
  }
  return 0;
}

FolderBrowser registeredBrowser = nullptr;

}  // namespace

void RegisterFolderBrowser(FolderBrowser browser) { registeredBrowser = browser; }

bool BrowseForFolder(std::u16string& path, HWND parent) {
  if (registeredBrowser) return registeredBrowser(path, parent);
  FolderDialog d;
  d.start = path;
  d.start.erase(0, d.start.find_first_not_of(u' '));
  d.start.erase(d.start.find_last_not_of(u' ') + 1);
  if (d.start.size() >= MAX_PATH) d.start.resize(MAX_PATH - 1);
  if (!d.start.empty()) d.start = FullPath(d.start);
  // A start that is empty or no folder falls back to the current directory.
  if (d.start.empty() || !IsFolder(d.start)) d.start = FullPath(u".");
  const std::u16string caption(ResourceString(kTextCaption));
  // The literal's own terminator adds the second null that ends the list.
  static const char16_t kFilter[] = u"All Files (*.*)\0*.*\0";
  char16_t name[MAX_PATH] = {};
  OPENFILENAMEW record{};
  record.lStructSize = sizeof record;
  record.hwndOwner = parent;
  record.lpstrFilter = kFilter;
  record.nFilterIndex = 1;
  record.lpstrFile = name;
  record.nMaxFile = MAX_PATH;
  record.lpstrInitialDir = d.start.c_str();
  record.lpstrTitle = caption.c_str();
  record.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
  record.lpfnHook = HookProc;
  record.lCustData = reinterpret_cast<LPARAM>(&d);
  // The result is ignored, since an accepted folder also ends the dialog as cancelled; only the
  // accepted flag tells the two apart.
  GetOpenFileNameW(&record);
  path = d.accepted ? d.chosen : std::u16string();
  return !path.empty();
}

}  // namespace vorn
