// The open and save dialogs (common_dialogs.h) in the explorer style: one
// dialog of the layer's own holding the look-in list with its tool bar,
// the file list (a list view inside "SHELLDLL_DefView"), the file-name
// edit, the type list and the buttons; the caller's hook and template make
// a child dialog below them. OK reads what was typed: a pattern refills
// the list, a folder is entered, a name is checked (characters, folder,
// existence, overwrite), completed with the default extension, written to
// the caller's buffer within its size and offered to the hook (CDN_FILEOK),
// which may keep the dialog open.
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "host/os/common_controls.h"
#include "host/os/common_dialog_parts.h"
#include "host/os/common_dialogs.h"
#include "host/os/control_state.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr size_t kFilterLimit = 32768;  // characters read of a filter list without its double terminator
// Command ids of the tool bar's three buttons; a click arrives in FileDialogProc as WM_COMMAND
// carrying one of them.
constexpr int kUpCommand = 0xA001, kListCommand = 0xA002, kDetailsCommand = 0xA003;
// The standard part of the dialog in dialog units, not pixels; MakeChild converts the size with
// MapDialogRect to learn where the caller's child begins.
constexpr short kDialogWidth = 280, kDialogHeight = 170;

// One entry of the type list. Its position in FileDialog::types equals its index in the combo box,
// while the record's nFilterIndex is one higher.
struct FileType {
  std::u16string text, patterns;  // patterns separated by ";"
};

// The state of one dialog run. It lives on RunFileDialog's stack and the window keeps a plain
// pointer to it, so it has to outlast the modal loop.
struct FileDialog {
  OPENFILENAMEW* record = nullptr;
  bool save = false;
  // child stays null when the caller gave neither template nor hook, and Notify then has nobody to
  // ask. list sits inside view, so its notifications pass through ShellViewProc first.
  HWND hwnd = nullptr, child = nullptr, view = nullptr, list = nullptr, toolbar = nullptr;
  std::u16string folder;        // without a final "\" but for a drive's root
  std::u16string typedPattern;  // a pattern typed into the name, in place of the type's
  std::u16string defaultExtension, initialName;
  std::vector<FileType> types;
  // The binary dialog template made by Prepare and used by MakeChild; empty means no child dialog.
  std::string childTemplate;
  std::vector<std::u16string> lookIn;  // the look-in list's folders, in its order
};

// Answers null until WM_INITDIALOG has stored the pointer, which is why FileDialogProc leaves
// earlier messages unhandled.
FileDialog* DialogOf(HWND hwnd) { return reinterpret_cast<FileDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER)); }

bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// Index where the last component starts, just after the last separator or colon: 5 for
// "C:\a\b.txt", 2 for "C:b.txt", and the path's length when it ends in a separator.
size_t NamePart(std::u16string_view path) {
  size_t k = path.size();
  while (k > 0 && !IsSeparator(path[k - 1]) && path[k - 1] != u':') --k;
  return k;
}

// The text after the last "." of the name part; none when there is no ".".
std::optional<size_t> ExtensionAt(std::u16string_view path) {
  const size_t name = NamePart(path), dot = path.rfind(u'.');
  // A dot in a folder name is no extension: in "C:\a.b\c" the dot is at 4 and the name starts at
  // 7. A final dot does count and answers the path's length, meaning an empty extension.
  if (dot == std::u16string_view::npos || dot < name) return std::nullopt;
  return dot + 1;
}

bool HasWildcard(std::u16string_view name) { return name.find_first_of(u"*?") != std::u16string_view::npos; }

// Characters a file name cannot hold; ":" is allowed after a drive letter.
bool ValidName(std::u16string_view path) {
  for (size_t k = 0; k < path.size(); ++k) {
    const char16_t c = path[k];
    if (c < 32 || std::u16string_view(u"<>|\"*?").find(c) != std::u16string_view::npos) return false;
    if (c == u':' && k != 1) return false;
  }
  // An empty path, or one ending in a separator, names no file.
  return !path.empty() && !IsSeparator(path.back());
}

// Splits the caller's list of zero-terminated pairs: "Docs\0*.txt\0All\0*.*\0\0" gives two types.
// The lambda moves one string forward and answers false for an empty one, which ends the list.
std::vector<FileType> ParseFilters(LPCWSTR filter) {
  std::vector<FileType> out;
  if (!filter) return out;
  size_t at = 0;
  auto next = [&](std::u16string* text) {
    const size_t from = at;
    while (at < kFilterLimit && filter[at]) ++at;
    *text = std::u16string(filter + from, at - from);
    // Steps over the terminator. At the limit there is none to step over, so at stays there and
    // the outer loop ends.
    if (at < kFilterLimit) ++at;
    return !text->empty();
  };
  while (at < kFilterLimit) {
    FileType t;
    if (!next(&t.text) || at >= kFilterLimit || !next(&t.patterns)) break;  // a text without its pattern is dropped
    out.push_back(std::move(t));
  }
  return out;
}

// Picks what the list shows, in order of precedence: a typed pattern, the custom filter when
// nFilterIndex is 0, the chosen type, and "*.*" when the caller gave no types.
std::u16string CurrentPatterns(const FileDialog* d) {
  if (!d->typedPattern.empty()) return d->typedPattern;
  const OPENFILENAMEW* r = d->record;
  if (r->nFilterIndex == 0 && r->lpstrCustomFilter && r->nMaxCustFilter > 0) {
    // The custom filter's text and pattern, read within the size the caller gave.
    const LPWSTR begin = r->lpstrCustomFilter, end = begin + r->nMaxCustFilter;
    const LPWSTR textEnd = std::find(begin, end, u'\0');
    // textEnd equals end when the text has no terminator within the stated size; a pattern is read
    // only if it starts before end.
    if (textEnd != begin && textEnd + 1 < end) {
      const std::u16string pattern(textEnd + 1, std::find(textEnd + 1, end, u'\0'));
      if (!pattern.empty()) return pattern;
    }
  }
  if (d->types.empty()) return u"*.*";
  // nFilterIndex counts from 1. With three types, 2 picks types[1], while 0 or 7 falls back to
  // types[0].
  const size_t index = r->nFilterIndex >= 1 && r->nFilterIndex <= d->types.size() ? r->nFilterIndex - 1 : 0;
  return d->types[index].patterns;
}

// True when one of the patterns fits: "*.txt; *.log" is tried as "*.txt" and then "*.log", blanks
// trimmed. Empty pieces are skipped, so an empty pattern string matches nothing.
bool Matches(const std::u16string& patterns, std::u16string_view name) {
  size_t from = 0;
  // The last piece ends at size(), which moves from to size() + 1 and stops the loop.
  while (from <= patterns.size()) {
    size_t end = patterns.find(u';', from);
    if (end == std::u16string::npos) end = patterns.size();
    std::u16string one = patterns.substr(from, end - from);
    one.erase(0, one.find_first_not_of(u' '));
    while (!one.empty() && one.back() == u' ') one.pop_back();
    if (!one.empty() && MatchesWildcard(one, name)) return true;
    from = end + 1;
  }
  return false;
}

// Resolves a typed name against a folder. With "C:\a", "b.txt" becomes "C:\a\b.txt", "\b.txt"
// becomes "C:\b.txt", and "D:\x" is taken as it is. "." and ".." are left for FullPath.
std::u16string Joined(const std::u16string& folder, std::u16string_view name) {
  if (name.size() >= 2 && name[1] == u':') return std::u16string(name);               // a drive
  if (!name.empty() && IsSeparator(name[0])) return folder.substr(0, 2) + std::u16string(name);  // the drive's root
  std::u16string out = folder;
  if (!out.empty() && !IsSeparator(out.back())) out += u'\\';
  return out + std::u16string(name);
}

// A full Windows path with "." and ".." taken out and "\" separators.
std::u16string FullPath(const std::u16string& path) {
  char16_t buffer[1024];
  const DWORD n = GetFullPathNameW(path.c_str(), 1024, buffer, nullptr);
  // GetFullPathNameW answers 0 on failure and the needed size when the buffer is too short; in
  // both cases the text is kept as given.
  std::u16string out = n > 0 && n < 1024 ? std::u16string(buffer, n) : path;
  // Separators are unified first because the trimming below looks only for "\". Trimming stops at
  // three characters, so "C:\a\" becomes "C:\a" but "C:\" keeps its root.
  std::replace(out.begin(), out.end(), u'/', u'\\');
  while (out.size() > 3 && out.back() == u'\\') out.pop_back();
  return out;
}

bool IsFolder(const std::u16string& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  // INVALID_FILE_ATTRIBUTES has every bit set, the directory bit included, so it has to be ruled
  // out first or a missing path would pass as a folder.
  return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}
bool Exists(const std::u16string& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The containing folder: "C:\a\b" gives "C:\a", and "C:\a" gives "C:\". A drive's root answers
// itself, which FillLookIn and the Up button rely on, and a bare name gives an empty string.
std::u16string Folder(const std::u16string& path) {
  const size_t name = NamePart(path);
  std::u16string folder = path.substr(0, name);
  if (folder.size() > 3 && IsSeparator(folder.back())) folder.pop_back();
  return folder;
}

// Sends a CDN_ notification to the child dialog, whose procedure is the caller's hook. Without a
// child the answer is 0, which Accept takes as consent to close.
UINT_PTR Notify(FileDialog* d, UINT code, LPWSTR file = nullptr) {
  if (!d->child) return 0;
  OFNOTIFYW n{};
  n.hdr.hwndFrom = d->hwnd;
  n.hdr.code = code;
  n.lpOFN = d->record;
  n.pszFile = file;
  // The result slot keeps its last value, so it is cleared; otherwise an earlier refusal could be
  // read as the answer to this notification.
  SetWindowLongPtrW(d->child, DWLP_MSGRESULT, 0);
  return static_cast<UINT_PTR>(SendMessageW(d->child, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&n)));
}

// ---- the file list and the look-in list

void FillList(FileDialog* d) {
  struct Entry {
    std::u16string name;
    uint64_t size = 0;
    bool folder = false;
  };
  std::vector<Entry> entries;
  const std::u16string patterns = CurrentPatterns(d);
  WIN32_FIND_DATAW found{};
  // The search asks for every name and the patterns are applied below, so that folders stay listed
  // whatever the pattern is.
  HANDLE search = FindFirstFileW(Joined(d->folder, u"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      const std::u16string name = found.cFileName;
      // The two dot entries are left out, as the Up button and the look-in list lead upwards;
      // hidden files and folders are left out as well.
      if (name == u"." || name == u".." || (found.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)) continue;
      const bool folder = found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
      if (folder || Matches(patterns, name))
        entries.push_back({name, (uint64_t{found.nFileSizeHigh} << 32) | found.nFileSizeLow, folder});
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  // Folders first, then the files, each by name.
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.folder != b.folder ? a.folder : CompareNoCase(a.name, b.name) < 0;
  });
  // Drawing is off while the list is rebuilt, so it does not repaint for each row; it is turned on
  // again after the loop and the list redrawn once.
  SendMessageW(d->list, WM_SETREDRAW, 0, 0);
  SendMessageW(d->list, LVM_DELETEALLITEMS, 0, 0);
  int at = 0;
  for (const Entry& e : entries) {
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
    item.iItem = at++;
    item.iImage = e.folder ? 0 : 1;
    item.pszText = const_cast<LPWSTR>(e.name.c_str());
    // The folder flag travels in the item's lParam, and ItemName reads it back. Image 0 is the
    // folder and 1 the page, in the order FileImages draws them.
    item.lParam = e.folder;
    const int index = static_cast<int>(SendMessageW(d->list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (e.folder) continue;
    // Rounded up to whole KB: 1 byte shows "1 KB", 1025 bytes "2 KB", and an empty file "0 KB".
    // Folders have skipped this step and show no size.
    const std::u16string size = Utf8ToUtf16(std::to_string((e.size + 1023) / 1024) + " KB");
    item.iSubItem = 1;
    item.pszText = const_cast<LPWSTR>(size.c_str());
    SendMessageW(d->list, LVM_SETITEMTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  }
  SendMessageW(d->list, WM_SETREDRAW, 1, 0);
  InvalidateRect(d->list, nullptr, kTrue);
}

// Rebuilds the combo box and d->lookIn together, so that a combo index is also an index into
// lookIn; the selection handler in FileDialogProc depends on that.
void FillLookIn(FileDialog* d) {
  HWND combo = GetDlgItem(d->hwnd, kLookInItem);
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  // The folder and each folder above it, from the drive's root down.
  std::vector<std::u16string> chain;
  for (std::u16string f = d->folder;;) {
    chain.push_back(f);
    const std::u16string up = Folder(f);
    // Folder answers a drive's root with itself, so the climb stops there. "C:\a\b" gives the
    // chain "C:\a\b", "C:\a", "C:\", which is then reversed.
    if (up.empty() || up == f) break;
    f = up;
  }
  // Shown as this machine writes folders; chosen, the folder itself.
  d->lookIn.assign(chain.rbegin(), chain.rend());
  for (const std::u16string& f : d->lookIn) {
    const std::u16string shown = HostPathText(f);
    SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(shown.c_str()));
  }
  // The current folder was pushed first and so comes last after reversing. The chain holds at
  // least that one entry, so the subtraction cannot wrap.
  SendMessageW(combo, CB_SETCURSEL, chain.size() - 1, 0);
}

// Enters a folder. d->folder is set first because both fills read it, and the hook is told last so
// that it finds the new state when it asks back. A typed pattern stays in force in the new folder.
void ChangeFolder(FileDialog* d, const std::u16string& folder) {
  d->folder = FullPath(folder);
  FillList(d);
  FillLookIn(d);
  Notify(d, CDN_FOLDERCHANGE);
}

// Reads an item's name back from the list view, and through folder the flag FillList stored.
// Buffer and item start zeroed, so an item that cannot be read yields an empty name marked as a
// file.
std::u16string ItemName(FileDialog* d, int index, bool* folder = nullptr) {
  char16_t text[MAX_PATH] = {};
  LVITEMW item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = index;
  item.pszText = text;
  item.cchTextMax = MAX_PATH;
  SendMessageW(d->list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
  if (folder) *folder = item.lParam != 0;
  return text;
}

// The selected files into the name field: one name, or several quoted.
void SelectionChanged(FileDialog* d) {
  std::vector<std::u16string> names;
  // Starting from -1 makes the search begin at the first item; each call goes on after k, and a
  // negative answer ends the loop.
  for (int k = -1; (k = static_cast<int>(SendMessageW(d->list, LVM_GETNEXTITEM, static_cast<WPARAM>(k), LVNI_SELECTED))) >= 0;) {
    bool folder = false;
    std::u16string name = ItemName(d, k, &folder);
    if (!folder) names.push_back(std::move(name));
  }
  // With nothing but folders selected, or nothing at all, the name field keeps what the user
  // typed.
  if (!names.empty()) {
    std::u16string text;
    if (names.size() == 1) {
      text = names[0];
    } else {
      // Two files become "a.txt" "b.txt" with the quotes included, the form TypedNames takes apart
      // again on OK.
      for (const std::u16string& n : names) text += (text.empty() ? u"\"" : u" \"") + n + u"\"";
    }
    SetDlgItemTextW(d->hwnd, kFileNameItem, text.c_str());
  }
  // Sent after the field is updated, so a hook that asks with CDM_GETSPEC gets the new text.
  Notify(d, CDN_SELCHANGE);
}

// ---- OK

// The names typed: several in quotes with multiple selection, else one.
std::vector<std::u16string> TypedNames(const FileDialog* d, const std::u16string& text) {
  // Without multiple selection quotes are not split off, and the whole text is one name, which
  // ValidName then refuses for its quotes unless OFN_NOVALIDATE is set.
  if (!(d->record->Flags & OFN_ALLOWMULTISELECT) || text.find(u'"') == std::u16string::npos) return {text};
  std::vector<std::u16string> names;
  for (size_t at = 0; (at = text.find(u'"', at)) != std::u16string::npos;) {
    const size_t end = text.find(u'"', at + 1);
    // An opening quote without a partner ends the scan, and empty pairs are skipped. The result
    // can therefore be empty, which Accept has to handle.
    if (end == std::u16string::npos) break;
    if (end > at + 1) names.push_back(text.substr(at + 1, end - at - 1));
    at = end + 1;
  }
  return names;
}

// Adds the default extension when the name part has no dot: "report" becomes "report.txt" with
// "txt", while "report.old" stays. Dots in folder names do not count.
std::u16string WithExtension(const FileDialog* d, const std::u16string& path) {
  const std::u16string_view name = std::u16string_view(path).substr(NamePart(path));
  if (d->defaultExtension.empty() || name.find(u'.') != std::u16string_view::npos) return path;
  return path + u"." + d->defaultExtension;
}

void Finish(FileDialog* d, intptr_t result) { EndDialog(d->hwnd, result); }

// Writes the answer into the caller's buffers; false (and the dialog
// ended) when the buffer is too small.
bool WriteAnswer(FileDialog* d, const std::u16string& folder, const std::vector<std::u16string>& paths) {
  OPENFILENAMEW* r = d->record;
  std::u16string text;
  // Positions within lpstrFile at which the file name and the extension start; for "C:\a\b.txt"
  // they are 5 and 7.
  WORD offset = 0, extension = 0;
  if (paths.size() == 1) {
    text = paths[0];
    offset = static_cast<WORD>(NamePart(text));
    const std::optional<size_t> ext = ExtensionAt(text);
    // Without a dot the extension position is that of the terminator; a name ending in a dot gives
    // 0.
    extension = static_cast<WORD>(!ext ? text.size() : *ext == text.size() ? 0 : *ext);
  } else {
    // Several files are written as the folder and then bare names, each zero-terminated:
    // "C:\a\0b.txt\0c.txt\0\0". The offset is 5 here, the first name after the folder's
    // terminator.
    text = folder;
    text += u'\0';
    offset = static_cast<WORD>(text.size());
    for (const std::u16string& p : paths) {
      text += p.substr(NamePart(p));
      text += u'\0';
    }
  }
  text += u'\0';  // the terminator; a list of names ends in one more
  const size_t needed = paths.size() == 1 ? text.size() : text.size();
  if (needed > r->nMaxFile) {
    // The platform's answer: the length needed in the first two characters.
    r->lpstrFile[0] = static_cast<char16_t>(needed & 0xFFFF);
    if (r->nMaxFile >= 2) r->lpstrFile[1] = static_cast<char16_t>(needed >> 16);
    SetCommDlgExtendedError(FNERR_BUFFERTOOSMALL);
    Finish(d, 0);
    return false;
  }
  std::copy(text.begin(), text.end(), r->lpstrFile);
  r->nFileOffset = offset;
  r->nFileExtension = extension;
  // The title buffer is optional and gets the first file's name without its folder. paths is not
  // empty here, as Accept returns early when no name was typed.
  if (r->lpstrFileTitle && r->nMaxFileTitle > 0)
    cdlg::CopyText(std::u16string_view(paths[0]).substr(NamePart(paths[0])), r->lpstrFileTitle, r->nMaxFileTitle);
  // Both flags may be set from the caller's input, so they are cleared before being set again from
  // the outcome.
  r->Flags &= ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT);
  if (IsDlgButtonChecked(d->hwnd, kReadOnlyItem) == BST_CHECKED) r->Flags |= OFN_READONLY;
  if (!d->defaultExtension.empty() && paths.size() == 1) {
    const std::optional<size_t> ext = ExtensionAt(paths[0]);
    // Case is ignored, so "b.TXT" agrees with "txt"; a name with no extension counts as different.
    if (!ext || CompareNoCase(std::u16string_view(paths[0]).substr(*ext), d->defaultExtension) != 0)
      r->Flags |= OFN_EXTENSIONDIFFERENT;
  }
  return true;
}

// Checks one chosen path; false (with the message shown) keeps the dialog open.
bool Acceptable(FileDialog* d, const std::u16string& path) {
  const DWORD flags = d->record->Flags;
  const std::u16string name = path.substr(NamePart(path));
  // OFN_NOVALIDATE skips only this character check; the folder check below applies to every path.
  if (!(flags & OFN_NOVALIDATE) && !ValidName(path)) {
    // The error stays set while the dialog is open. Accept clears it once all names pass, and
    // RunFileDialog clears it when the user cancels instead.
    SetCommDlgExtendedError(FNERR_INVALIDFILENAME);
    cdlg::Inform(d->hwnd, name + u"\nThe file name is not valid.");
    return false;
  }
  if (!IsFolder(Folder(path))) {
    cdlg::Inform(d->hwnd, Folder(path) + u"\nThe path does not exist.\nCheck the path and try again.");
    return false;
  }
  const bool exists = Exists(path);
  // Applies to opening only. It comes before the create prompt, so with both flags set a missing
  // file is refused and not offered for creation.
  if (!d->save && (flags & OFN_FILEMUSTEXIST) && !exists) {
    cdlg::Inform(d->hwnd, name + u"\nFile not found.\nCheck the file name and try again.");
    return false;
  }
  // Saving over an existing file needs a Yes; any other answer returns to the dialog with nothing
  // written.
  if (d->save && (flags & OFN_OVERWRITEPROMPT) && exists) {
    const std::u16string text = name + u" already exists.\nDo you want to replace it?";
    // The box carries the dialog's own caption, which is the caller's title where one was given.
    char16_t caption[256] = {};
    GetWindowTextW(d->hwnd, caption, 256);
    if (MessageBoxW(d->hwnd, text.c_str(), caption, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return false;
  }
  if (!d->save && (flags & OFN_CREATEPROMPT) && !exists) {
    const std::u16string text = name + u"\nThis file does not exist.\nDo you want to create it?";
    char16_t caption[256] = {};
    GetWindowTextW(d->hwnd, caption, 256);
    if (MessageBoxW(d->hwnd, text.c_str(), caption, MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
  }
  return true;
}

// Handles OK for the button, a double click and a prepared answer alike. A pattern or a folder
// changes the list and keeps the dialog open; otherwise every name is completed and checked before
// the caller's buffer is touched.
void Accept(FileDialog* d) {
  char16_t buffer[4096] = {};
  GetDlgItemTextW(d->hwnd, kFileNameItem, buffer, 4096);
  std::u16string text = buffer;
  text.erase(0, text.find_first_not_of(u' '));
  while (!text.empty() && text.back() == u' ') text.pop_back();
  // With an empty name field OK enters the selected folder, if there is one, and otherwise does
  // nothing.
  if (text.empty()) {
    const int focus = static_cast<int>(SendMessageW(d->list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    bool folder = false;
    if (focus >= 0) {
      const std::u16string name = ItemName(d, focus, &folder);
      if (folder) ChangeFolder(d, Joined(d->folder, name));
    }
    return;
  }
  const std::vector<std::u16string> names = TypedNames(d, text);
  if (names.empty()) return;
  // Patterns and folders are recognised only when a single name was typed; several names go
  // straight to the checks.
  if (names.size() == 1) {
    const std::u16string& name = names[0];
    if (HasWildcard(name)) {  // a pattern: shown in the list, in the folder it names
      const size_t part = NamePart(name);
      // "sub\*.txt" typed in "C:\a" makes "C:\a\sub" the folder and "*.txt" the pattern; a plain
      // "*.txt" stays in the current folder.
      if (part > 0) {
        const std::u16string where = FullPath(Joined(d->folder, name.substr(0, part)));
        if (!IsFolder(where)) {
          cdlg::Inform(d->hwnd, where + u"\nThe path does not exist.\nCheck the path and try again.");
          return;
        }
        // Set directly and not through ChangeFolder, so the list is filled once, after the pattern
        // is known. The hook gets no CDN_FOLDERCHANGE on this path.
        d->folder = where;
        FillLookIn(d);
      }
      // Has to be stored before FillList, which gets its patterns from CurrentPatterns, where a
      // typed one wins.
      d->typedPattern = name.substr(part);
      FillList(d);
      SetDlgItemTextW(d->hwnd, kFileNameItem, d->typedPattern.c_str());
      return;
    }
    const std::u16string full = FullPath(Joined(d->folder, name));
    if (IsFolder(full)) {
      ChangeFolder(d, full);
      // The field is emptied because a relative name would be resolved again: a second OK on "sub"
      // would look for "sub" inside "sub".
      SetDlgItemTextW(d->hwnd, kFileNameItem, u"");
      return;
    }
  }
  std::vector<std::u16string> paths;
  for (const std::u16string& name : names) {
    // A name ending in "." asks for no extension: kept as typed.
    std::u16string path = FullPath(Joined(d->folder, name));
    // FullPath may return the name without its final dot; it is put back, so "notes." ends as
    // "C:\a\notes.".
    if (!name.empty() && name.back() == u'.' && (path.empty() || path.back() != u'.')) path += u'.';
    if (name.empty() || name.back() != u'.') path = WithExtension(d, path);
    // One refused name ends the whole attempt, and the paths collected so far are dropped.
    if (!Acceptable(d, path)) return;
    paths.push_back(path);
  }
  // Removes the error an earlier refused name may have left behind.
  SetCommDlgExtendedError(0);
  // A single name may point to another folder, so its own is taken; for several names the dialog's
  // current folder heads the answer.
  const std::u16string folder = paths.size() > 1 ? d->folder : Folder(paths[0]);
  // The answer is written before CDN_FILEOK so the hook can inspect it in the record. If the hook
  // refuses, the buffers keep these values until the next OK. On failure WriteAnswer has already
  // ended the dialog.
  if (!WriteAnswer(d, folder, paths)) return;
  if (Notify(d, CDN_FILEOK)) return;  // the hook keeps the dialog open
  // The process's current directory follows the chosen file, unless the caller asked to keep it; a
  // cancelled dialog does not reach this line.
  if (!(d->record->Flags & OFN_NOCHANGEDIR)) SetCurrentDirectoryW(folder.c_str());
  Finish(d, 1);
}

// ---- the dialog

std::u16string CurrentPath(FileDialog* d) {
  char16_t buffer[MAX_PATH] = {};
  GetDlgItemTextW(d->hwnd, kFileNameItem, buffer, MAX_PATH);
  // An empty name field answers the folder itself.
  return buffer[0] ? FullPath(Joined(d->folder, buffer)) : d->folder;
}

// A dialog procedure returns only whether it handled the message, so the real result goes into
// DWLP_MSGRESULT and 1 marks it as handled.
intptr_t Answer(HWND hwnd, LRESULT result) {
  SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, result);
  return 1;
}

// The file list's two small images, a folder and a page (the list view
// owns the image list and destroys it with itself).
HIMAGELIST FileImages() {
  constexpr int kSize = 16;
  HIMAGELIST images = ImageList_Create(kSize, kSize, ILC_COLOR24 | ILC_MASK, 2, 0);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // One strip of 32 by 16 pixels holds both images side by side: columns 0 to 15 the folder, 16 to
  // 31 the page.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 2 * kSize, kSize);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const RECT all{0, 0, 2 * kSize, kSize};
  // The back colour is the one handed to ImageList_AddMasked below, which makes those pixels
  // transparent; no other brush may use it.
  HBRUSH back = CreateSolidBrush(RGB(255, 0, 255)), folder = CreateSolidBrush(RGB(230, 190, 60)),
         page = CreateSolidBrush(RGB(255, 255, 255)), edge = CreateSolidBrush(RGB(96, 96, 96));
  FillRect(dc, &all, back);
  const RECT tab{1, 3, 7, 5}, body{1, 5, 15, 14}, sheet{kSize + 3, 1, kSize + 13, 15};
  for (const RECT* r : {&tab, &body}) {
    FillRect(dc, r, folder);
    FrameRect(dc, r, edge);
  }
  FillRect(dc, &sheet, page);
  FrameRect(dc, &sheet, edge);
  for (HBRUSH b : {back, folder, page, edge}) DeleteObject(b);
  // The bitmap has to leave the device context before the image list reads it and before it is
  // deleted.
  SelectObject(dc, old);
  DeleteDC(dc);
  ImageList_AddMasked(images, bitmap, RGB(255, 0, 255));
  // ImageList_AddMasked copies the pixels, so the bitmap is no longer needed.
  DeleteObject(bitmap);
  return images;
}

// Builds the Up, List and Details buttons to the right of the look-in list. The combo's rectangle
// is in screen coordinates and has to be converted to the dialog's before it can place a child
// window.
void MakeToolBar(FileDialog* d) {
  RECT combo;
  GetWindowRect(GetDlgItem(d->hwnd, kLookInItem), &combo);
  POINT at{combo.right + 6, combo.top};
  ScreenToClient(d->hwnd, &at);
  d->toolbar = CreateWindowExW(0, TOOLBARCLASSNAMEW, u"",
                               WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | CCS_NORESIZE | CCS_NOPARENTALIGN |
                                   CCS_NODIVIDER,
                               at.x, at.y - 2, 150, 24, d->hwnd,
                               reinterpret_cast<HMENU>(static_cast<uintptr_t>(kShellToolBarItem)), nullptr, nullptr);
  // The dialog goes on without its tool bar when the window cannot be made.
  if (!d->toolbar) return;
  // The control has to learn the structure size before any button is added.
  SendMessageW(d->toolbar, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(d->toolbar, TB_SETBITMAPSIZE, 0, MAKELPARAM(1, 1));  // text buttons
  SendMessageW(d->toolbar, TB_SETBUTTONSIZE, 0, MAKELPARAM(44, 20));
  // Adds three strings in one call: each ends in a zero, and the literal's own terminator closes
  // the list. The answer is the index of the first, so text + k is button k's label.
  const intptr_t text = SendMessageW(d->toolbar, TB_ADDSTRINGW, 0, reinterpret_cast<LPARAM>(u"Up\0List\0Details\0"));
  TBBUTTON buttons[3] = {};
  const int commands[] = {kUpCommand, kListCommand, kDetailsCommand};
  for (int k = 0; k < 3; ++k) {
    buttons[k].iBitmap = -1;
    buttons[k].idCommand = commands[k];
    buttons[k].fsState = TBSTATE_ENABLED;
    buttons[k].fsStyle = TBSTYLE_BUTTON;
    buttons[k].iString = text + k;
  }
  SendMessageW(d->toolbar, TB_ADDBUTTONSW, 3, reinterpret_cast<LPARAM>(buttons));
}

// The file list as names only, or in report mode with each file's size.
void SetView(FileDialog* d, DWORD mode) {
  const LONG_PTR style = GetWindowLongPtrW(d->list, GWL_STYLE);
  // Only the view-type bits are exchanged, so the selection style and the window's other bits
  // survive; the items stay and need no refill.
  SetWindowLongPtrW(d->list, GWL_STYLE, (style & ~static_cast<LONG_PTR>(LVS_TYPEMASK)) | mode);
  SendMessageW(d->list, LVM_ARRANGE, 0, 0);
  InvalidateRect(d->list, nullptr, kTrue);
}

// The caller's child dialog below the standard items, the dialog grown to hold it.
void MakeChild(FileDialog* d) {
  if (d->childTemplate.empty()) return;
  auto* hook = reinterpret_cast<DLGPROC>(d->record->lpfnHook);
  // The hook becomes the child's dialog procedure, but only if OFN_ENABLEHOOK is set; a stray
  // lpfnHook is ignored. Its WM_INITDIALOG gets the caller's record in lParam.
  d->child = CreateDialogIndirectParamW(d->record->hInstance, d->childTemplate.data(), d->hwnd,
                                        (d->record->Flags & OFN_ENABLEHOOK) ? hook : nullptr,
                                        reinterpret_cast<LPARAM>(d->record));
  if (!d->child) return;
  RECT standard{0, 0, kDialogWidth, kDialogHeight}, child, frame;
  // Turns dialog units into pixels for the dialog's font; standard.bottom is then the height of
  // the standard items and the child's top edge.
  MapDialogRect(d->hwnd, &standard);
  GetWindowRect(d->child, &child);
  SetWindowPos(d->child, nullptr, 0, standard.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  GetWindowRect(d->hwnd, &frame);
  // The dialog takes the wider of the two widths and grows by the child's full height: a frame 400
  // pixels high with a child of 100 becomes 500.
  const int width = std::max<int>(frame.right - frame.left, child.right - child.left);
  SetWindowPos(d->hwnd, nullptr, 0, 0, width, frame.bottom - frame.top + child.bottom - child.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(d->child, SW_SHOW);
}

// Finishes the window once its template items exist. The lists and the name field are filled
// before the child is made, so the hook meets a complete dialog when it first runs.
void Init(HWND hwnd, FileDialog* d) {
  // Stored first, as the helpers called below reach the dialog through d->hwnd.
  d->hwnd = hwnd;
  OPENFILENAMEW* r = d->record;
  d->view = GetDlgItem(hwnd, kShellViewItem);
  RECT area;
  GetClientRect(d->view, &area);
  d->list = CreateWindowExW(0, WC_LISTVIEWW, u"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_LIST | LVS_SHOWSELALWAYS |
                                ((r->Flags & OFN_ALLOWMULTISELECT) ? 0 : LVS_SINGLESEL),
                            0, 0, area.right, area.bottom, d->view,
                            reinterpret_cast<HMENU>(static_cast<uintptr_t>(kShellListItem)), nullptr, nullptr);
  SendMessageW(d->list, WM_SETFONT, SendMessageW(hwnd, WM_GETFONT, 0, 0), 0);
  SendMessageW(d->list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(FileImages()));
  const struct {
    const char16_t* title;
    int width, format;
  } columns[] = {{u"Name", 200, LVCFMT_LEFT}, {u"Size", 80, LVCFMT_RIGHT}};  // shown in the details view
  // The columns are made now although the list starts as names only, so SetView has just a style
  // to switch.
  for (int k = 0; k < 2; ++k) {
    LVCOLUMNW c{};
    c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
    c.pszText = const_cast<LPWSTR>(columns[k].title);
    c.cx = columns[k].width;
    c.fmt = columns[k].format;
    SendMessageW(d->list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&c));
  }
  MakeToolBar(d);
  HWND types = GetDlgItem(hwnd, kFileTypesItem);
  for (const FileType& t : d->types) SendMessageW(types, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t.text.c_str()));
  // Falls back to the first type as CurrentPatterns does, so the type shown is normally the one
  // whose patterns filter the list.
  if (!d->types.empty())
    SendMessageW(types, CB_SETCURSEL, r->nFilterIndex >= 1 && r->nFilterIndex <= d->types.size() ? r->nFilterIndex - 1 : 0, 0);
  // The read-only box makes no sense for saving, so it is hidden there whatever the flags say.
  if (r->Flags & OFN_HIDEREADONLY || d->save) ShowWindow(GetDlgItem(hwnd, kReadOnlyItem), SW_HIDE);
  if (r->Flags & OFN_READONLY) CheckDlgButton(hwnd, kReadOnlyItem, BST_CHECKED);
  if (!(r->Flags & OFN_SHOWHELP)) ShowWindow(GetDlgItem(hwnd, kHelpItem), SW_HIDE);
  SetDlgItemTextW(hwnd, kFileNameItem, d->initialName.c_str());
  FillList(d);
  FillLookIn(d);
  MakeChild(d);
  Notify(d, CDN_INITDONE);
  Notify(d, CDN_FOLDERCHANGE);
}

intptr_t FileDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // Stored before Init runs, since the hook may send CDM_ messages during Init and those need
    // DialogOf to find the state.
    SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
    Init(hwnd, reinterpret_cast<FileDialog*>(lParam));
    SetFocus(GetDlgItem(hwnd, kFileNameItem));
    // 0 tells the dialog manager that the focus has been set here and must not be moved to the
    // first item.
    return 0;
  }
  FileDialog* d = DialogOf(hwnd);
  if (!d) return 0;
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: Accept(d); return 1;
        case IDCANCEL: Finish(d, 0); return 1;
        case kHelpItem: Notify(d, CDN_HELP); return 1;
        case kListCommand: SetView(d, LVS_LIST); return 1;
        case kDetailsCommand: SetView(d, LVS_REPORT); return 1;
        // At a drive's root Folder answers the root again, so the button merely refills the list;
        // an empty parent also keeps the current folder.
        case kUpCommand: ChangeFolder(d, Folder(d->folder).empty() ? d->folder : Folder(d->folder)); return 1;
        case kLookInItem:
          if (HIWORD(wParam) == CBN_SELCHANGE) {
            const LRESULT sel = SendMessageW(GetDlgItem(hwnd, kLookInItem), CB_GETCURSEL, 0, 0);
            if (sel >= 0 && static_cast<size_t>(sel) < d->lookIn.size()) {
              // A copy, because ChangeFolder takes a reference and rebuilds lookIn while it runs.
              const std::u16string folder = d->lookIn[static_cast<size_t>(sel)];
              ChangeFolder(d, folder);
            }
          }
          return 1;
        case kFileTypesItem:
          if (HIWORD(wParam) == CBN_SELCHANGE) {
            // The combo counts from 0 and nFilterIndex from 1, so the first type is stored as 1.
            // The typed pattern is dropped next, or it would go on overriding the new choice.
            d->record->nFilterIndex = static_cast<DWORD>(SendMessageW(GetDlgItem(hwnd, kFileTypesItem), CB_GETCURSEL, 0, 0) + 1);
            d->typedPattern.clear();
            FillList(d);
            Notify(d, CDN_TYPECHANGE);
          }
          return 1;
        default: return 0;
      }
    case WM_NOTIFY: {
      const auto* h = reinterpret_cast<const NMHDR*>(lParam);
      // Only the file list's notifications matter here; those of other controls are left
      // unhandled.
      if (!h || h->hwndFrom != d->list) return 0;
      if (h->code == LVN_ITEMCHANGED) {
        const auto* n = reinterpret_cast<const NMLISTVIEW*>(lParam);
        // Items also report changes of focus; the name field is rewritten only when the selected
        // bit differs between old and new state.
        if ((n->uNewState ^ n->uOldState) & LVIS_SELECTED) SelectionChanged(d);
      } else if (h->code == NM_DBLCLK) {
        const int index = reinterpret_cast<const NMITEMACTIVATE*>(lParam)->iItem;
        bool folder = false;
        if (index >= 0) {
          const std::u16string name = ItemName(d, index, &folder);
          if (folder) {
            ChangeFolder(d, Joined(d->folder, name));
          } else {
            // A double-clicked file goes through the name field and Accept, so it meets the same
            // checks as a typed name.
            SetDlgItemTextW(hwnd, kFileNameItem, name.c_str());
            Accept(d);
          }
        }
      }
      return Answer(hwnd, 0);
    }
    // In the CDM_ queries wParam is the buffer's size and lParam the buffer, and the answer is
    // what CopyText returns.
    case CDM_GETSPEC: {
      char16_t text[MAX_PATH] = {};
      GetDlgItemTextW(hwnd, kFileNameItem, text, MAX_PATH);
      return Answer(hwnd, cdlg::CopyText(text, reinterpret_cast<LPWSTR>(lParam), wParam));
    }
    case CDM_GETFILEPATH: return Answer(hwnd, cdlg::CopyText(CurrentPath(d), reinterpret_cast<LPWSTR>(lParam), wParam));
    case CDM_GETFOLDERPATH: return Answer(hwnd, cdlg::CopyText(d->folder, reinterpret_cast<LPWSTR>(lParam), wParam));
    case CDM_GETFOLDERIDLIST: return Answer(hwnd, 0);  // no item lists here
    case CDM_SETCONTROLTEXT: return Answer(hwnd, SetDlgItemTextW(hwnd, static_cast<int>(wParam), reinterpret_cast<LPCWSTR>(lParam)));
    case CDM_HIDECONTROL: ShowWindow(GetDlgItem(hwnd, static_cast<int>(wParam)), SW_HIDE);
      return Answer(hwnd, 1);
    case CDM_SETDEFEXT:
      // Null removes the default extension. The change affects both the completing of names and
      // the OFN_EXTENSIONDIFFERENT test on the next OK.
      d->defaultExtension = lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"";
      return Answer(hwnd, 1);
    default: return 0;
  }
}

// RunModalDialog is given this function to fill in a prepared answer. The name is put into the
// field and OK sent as if pressed, so the usual checks and the hook still apply; with no answer
// the dialog waits for the user.
void AnswerFileDialog(HWND dialog) {
  const std::optional<std::u16string> name = cdlg::TakeAnswer(dialog, u"file");
  if (!name) return;
  SetDlgItemTextW(dialog, kFileNameItem, name->c_str());
  SendMessageW(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
}

// Builds the template for the standard items, placed in dialog units. The ids are those
// FileDialogProc and Init look up, so an item can move freely but has to keep its id.
std::string DialogLayout(const FileDialog& d) {
  const std::u16string title = d.record->lpstrTitle ? d.record->lpstrTitle : d.save ? u"Save As" : u"Open";
  return cdlg::Layout(title, kDialogWidth, kDialogHeight, {
      {u"Static", u"Look &in:", kLookInLabel, 7, 7, 40, 8, 0},
      {u"ComboBox", u"", kLookInItem, 50, 5, 150, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
      {kShellViewClass, u"", kShellViewItem, 7, 22, 266, 92, WS_BORDER},
      {u"Static", u"File &name:", kFileNameLabel, 7, 122, 50, 8, 0},
      {u"Edit", u"", kFileNameItem, 60, 120, 150, 12, WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL},
      {u"Static", u"Files of &type:", kFileTypesLabel, 7, 139, 50, 8, 0},
      {u"ComboBox", u"", kFileTypesItem, 60, 137, 150, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
      {u"Button", u"Open as &read-only", kReadOnlyItem, 60, 154, 100, 10, BS_AUTOCHECKBOX | WS_TABSTOP},
      {u"Button", d.save ? u"&Save" : u"&Open", IDOK, 218, 119, 55, 14, BS_DEFPUSHBUTTON | WS_TABSTOP},
      {u"Button", u"Cancel", IDCANCEL, 218, 136, 55, 14, BS_PUSHBUTTON | WS_TABSTOP},
      {u"Button", u"&Help", kHelpItem, 218, 153, 55, 14, BS_PUSHBUTTON | WS_TABSTOP},
  });
}

// The record checked and the dialog prepared; false (the extended error
// set) when the dialog cannot be shown.
bool Prepare(FileDialog* d) {
  OPENFILENAMEW* r = d->record;
  // Two structure sizes are accepted, the full one and the shorter one of older callers.
  if (r->lStructSize != sizeof(OPENFILENAMEW) && r->lStructSize != OPENFILENAME_SIZE_VERSION_400W) {
    SetCommDlgExtendedError(CDERR_STRUCTSIZE);
    return false;
  }
  // The buffer is needed even to report that it is too small, so a record without one is refused
  // before any window exists.
  if (!r->lpstrFile || r->nMaxFile == 0) {
    SetCommDlgExtendedError(CDERR_INITIALIZATION);
    return false;
  }
  if ((r->Flags & OFN_ENABLEHOOK) && !r->lpfnHook) {
    SetCommDlgExtendedError(CDERR_NOHOOK);
    return false;
  }
  if (r->Flags & (OFN_ENABLETEMPLATE | OFN_ENABLETEMPLATEHANDLE)) {
    const std::optional<DialogTemplate> t =
        cdlg::CallerTemplate(r->hInstance, r->lpTemplateName, r->Flags & OFN_ENABLETEMPLATEHANDLE);
    if (!t) return false;
    d->childTemplate = cdlg::ChildTemplate(*t);
  } else if (r->Flags & OFN_ENABLEHOOK) {
    // A hook without a template still gets a child window, because Notify delivers to that child
    // and the hook would otherwise hear nothing.
    DialogTemplate empty;  // the hook's own window, holding nothing
    empty.style = WS_CHILD | DS_CONTROL;
    d->childTemplate = BuildDialogTemplate(empty);
  }
  d->types = ParseFilters(r->lpstrFilter);
  if (r->lpstrDefExt) d->defaultExtension = r->lpstrDefExt;
  // The initial name: read within the buffer's stated size.
  const LPWSTR given = r->lpstrFile;
  // Without a terminator the length is nMaxFile, so the read never leaves the caller's buffer.
  const size_t length = std::find(given, given + r->nMaxFile, u'\0') - given;
  std::u16string initial(given, length);
  std::u16string folder = r->lpstrInitialDir && r->lpstrInitialDir[0] ? r->lpstrInitialDir : u"";
  // A name with a folder, such as "C:\a\b.txt", supplies the start folder only if lpstrInitialDir
  // gave none; either way just "b.txt" is left for the name field.
  if (NamePart(initial) > 0) {
    if (folder.empty()) folder = Folder(initial);
    initial = initial.substr(NamePart(initial));
  }
  // A start folder that is missing or does not exist gives way to the current directory.
  if (folder.empty() || !IsFolder(FullPath(folder))) {
    char16_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    folder = current;
  }
  d->folder = FullPath(folder);
  // An initial "*.txt" acts like a pattern typed by the user: it filters the first listing and the
  // name field starts empty.
  if (HasWildcard(initial)) {
    d->typedPattern = initial;
    initial.clear();
  }
  d->initialName = initial;  // shown in the name field; the caller's buffer is written only with the answer
  return true;
}

BOOL RunFileDialog(OPENFILENAMEW* record, bool save) {
  SetCommDlgExtendedError(0);
  if (!record) {
    SetCommDlgExtendedError(CDERR_INITIALIZATION);
    return 0;
  }
  // The list view and tool bar classes have to be registered before Init creates windows of them.
  RegisterCommonControls();
  FileDialog d;
  d.record = record;
  d.save = save;
  // Prepare has set the extended error, and no window has been made yet.
  if (!Prepare(&d)) return 0;
  const std::string layout = DialogLayout(d);
  HWND owner = record->hwndOwner;
  HWND hwnd = cdlg::MakeDialog(&d.hwnd, [&] {
    return CreateDialogIndirectParamW(nullptr, layout.data(), owner, FileDialogProc, reinterpret_cast<LPARAM>(&d));
  });
  if (!hwnd) {
    SetCommDlgExtendedError(CDERR_DIALOGFAILURE);
    return 0;
  }
  // The owner's top-level window is passed, as the owner itself may be a child window. Accept ends
  // the dialog with 1; cancelling or a buffer that is too small gives 0.
  const intptr_t result = RunModalDialog(hwnd, owner ? GetAncestor(owner, GA_ROOT) : nullptr, AnswerFileDialog, "file");
  if (result != 1 && CommDlgExtendedError() == FNERR_INVALIDFILENAME) SetCommDlgExtendedError(0);  // then cancelled
  return result == 1;
}

}  // namespace

// The shell view: a frame round the file list that fills it and passes the
// list's notifications to the dialog.
LRESULT ShellViewProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NOTIFY:
    // The list's parent is this frame, so its messages land here and are handed on unchanged;
    // hwndFrom still names the list, which FileDialogProc checks.
    case WM_COMMAND: return SendMessageW(GetParent(hwnd), message, wParam, lParam);
    case WM_SIZE:
      // The frame can be sized before Init has created the list, in which case there is nothing to
      // move.
      if (HWND list = GetDlgItem(hwnd, kShellListItem)) MoveWindow(list, 0, 0, LOWORD(lParam), HIWORD(lParam), kTrue);
      return 0;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

BOOL GetOpenFileNameW(OPENFILENAMEW* record) { return RunFileDialog(record, false); }
BOOL GetSaveFileNameW(OPENFILENAMEW* record) { return RunFileDialog(record, true); }

// Answers 0 when the name was copied, a negative number when there is no usable name, and
// otherwise the size needed: 6 for "C:\a\b.txt", five characters and the terminator.
short GetFileTitleW(LPCWSTR file, LPWSTR buffer, WORD size) {
  if (!file) return -1;
  const std::u16string_view path(file);
  if (!ValidName(path)) return -1;
  const std::u16string_view name = path.substr(NamePart(path));
  // A bare drive such as "C:" passes ValidName but leaves no name part.
  if (name.empty()) return -1;
  if (!buffer || size < name.size() + 1) return static_cast<short>(name.size() + 1);
  cdlg::CopyText(name, buffer, size);
  return 0;
}

}  // namespace vorn
