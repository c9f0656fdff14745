/*
 * Fills a system open or save dialog record from a request, runs it with a hook procedure, and
 * turns what the user accepts into an answer. One LanguageFileDialog on the stack of
 * RunLanguageFileDialog holds the state of a run; the hook reaches it through the record's
 * lCustData and then through the window's DWLP_USER slot. Prepare must run first, since the record
 * points into the strings and the name buffer of that object. While the dialog is up, the hook
 * fills the look-in list, follows type changes, switches between files and tables, and checks each
 * accepted name before the dialog may close. The accepted names wait in `chosen` until the system
 * call returns and the answer is written.
 */
#include "app/language_file_dialog.h"

#include <algorithm>
#include <new>
#include <optional>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/characters.h"
#include "host/os/common_dialogs.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/common_controls.h"
#include "host/os/list_view.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTitleOpen = 20595, kTitleSave = 20601, kTextFileSystem = 32148, kTextMissingFile = 32164,
                   kTextReplace = 32183, kTextReplaceOther = 32184, kTextNoTable = 31650;
constexpr int kTemplateDatabases = 1042, kTemplateActions = 1043;
constexpr int kActionLabel = 213;
constexpr int kHelpOpen = 575, kHelpSave = 581;
constexpr int kTableImages = 611, kTableImageWidth = 14;
constexpr COLORREF kTableImageMask = RGB(128, 0, 128);
constexpr int kLookInList = 2025, kTableList = 216, kTableDialogButton = 210;
// Used twice: as the typing limit of the name field and as the room reserved for each name in the
// answer buffer.
constexpr unsigned kNameLimit = 260;
constexpr size_t kMultipleNames = 4030;  // names of kNameLimit characters the multiple-selection buffer holds
constexpr char16_t kWildcards[] = u"*?";

// Borrowed, and null until registered. FillTables and RefuseTable use it without a test, because
// ShowTables turns tables mode on only after this object has listed the database's tables.
ILookInDatabases* lookInDatabases = nullptr;
TableDialogRunner tableDialog = nullptr;

bool HasWildcard(std::u16string_view s) { return s.find_first_of(kWildcards) != std::u16string_view::npos; }
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The index after the last separator or drive colon: 8 for "C:\data\a.prg", 0 for a bare name, and
// the full length for a path that ends in a separator, which leaves an empty name.
size_t NameStart(std::u16string_view path) {
  size_t k = path.size();
  while (k > 0 && !IsSeparator(path[k - 1]) && path[k - 1] != u':') --k;
  return k;
}

// The extension of a path's name part with its dot; empty when it has none.
std::u16string ExtensionOf(std::u16string_view path) {
  // Cutting to the name first keeps a dot in a folder from counting: "C:\v1.2\readme" has no
  // extension, while "a.tar.gz" has ".gz".
  const std::u16string_view name = path.substr(NameStart(path));
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(dot));
}

// Only blanks are cut, not tabs or line ends; a text of blanks alone becomes empty.
std::u16string Trim(std::u16string_view s) {
  const size_t first = s.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return std::u16string(s.substr(first, s.find_last_not_of(u' ') - first + 1));
}

// The start entry: the first whose extension is the name's, else the count
// when the name has an extension, else 0.
int StartEntry(const std::vector<FileTypeEntry>& entries, std::u16string_view initialName) {
  // With the entries "*.prg" and "*.wfm", "x.wfm" gives 2, "x.txt" also gives 2 (the count), and
  // "x" gives 0.
  const std::u16string extension = ExtensionOf(initialName);
  if (extension.empty()) return 0;
  for (size_t k = 0; k < entries.size(); ++k) {
    const std::u16string& p = entries[k].patterns;
    // Only the first pattern of an entry is compared, so "*.bmp;*.ico" is found by ".bmp" and not
    // by ".ico".
    const std::u16string first = p.substr(0, p.find(u';'));
    // Entries count from 1, as the record's nFilterIndex does.
    if (CompareNoCase(ExtensionOf(first), extension) == 0) return static_cast<int>(k + 1);
  }
  return static_cast<int>(entries.size());
}

std::vector<std::u16string> SplitPatterns(std::u16string_view patterns) {
  std::vector<std::u16string> out;
  size_t from = 0;
  // The test admits `from` equal to the size so that an empty text or a trailing ";" ends in one
  // empty piece, which is dropped; after the last piece `from` is size + 1 and the loop stops.
  while (from <= patterns.size()) {
    size_t end = patterns.find(u';', from);
    if (end == std::u16string_view::npos) end = patterns.size();
    std::u16string one = Trim(patterns.substr(from, end - from));
    if (!one.empty()) out.push_back(std::move(one));
    from = end + 1;
  }
  return out;
}

// A folder does not count as a file, and a path whose attributes cannot be read counts as missing.
bool Exists(const std::u16string& path) {
  const DWORD a = GetFileAttributesW(path.c_str());
  return a != INVALID_FILE_ATTRIBUTES && !(a & FILE_ATTRIBUTE_DIRECTORY);
}

std::u16string CurrentFolder() {
  char16_t buffer[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, buffer);
  return buffer;
}

// ---- the dialog

struct LanguageFileDialog {
  // Borrowed from the caller for the whole run, as is actionChoice below.
  const FileDialogRequest* request = nullptr;
  bool save = false, withoutDatabases = true;
  std::u16string title, initialName, folder, defaultExtension;
  FileTypeFilter types;
  // The record points at this text, so it must not change once Prepare has taken its address.
  std::u16string filterText;  // the entries with zero separators
  // The buffer the common dialog writes its answer into. Its size is the record's nMaxFile, so it
  // may be rewritten in place but not resized while the dialog runs.
  std::vector<char16_t> names;
  OPENFILENAMEW record{};
  HWND hook = nullptr, tableList = nullptr;
  WNDPROC tableListProc = nullptr;
  bool tablesMode = false;
  int* actionChoice = nullptr;  // the caller's preset
  // 0 means that no choice was made, and then the caller's value is left alone.
  int picked = 0;               // the choice of the name accepted
  // The last look-in entry that worked, restored when a database cannot be opened.
  int lookInSelection = 0;
  std::u16string database;  // the database whose tables show
  std::vector<std::u16string> chosen;
  bool tableDialogChose = false;  // the table dialog, run in this one's place, chose a table

  // An explorer-style dialog gives the hook a child window of its own. The standard controls and
  // the CDM_ messages belong to its parent, while the template's own controls are found under
  // `hook`.
  HWND Dialog() const { return GetParent(hook); }
  const FileTypeEntry* CurrentType() const {
    // nFilterIndex counts from 1; 0 or a number past the list falls back to the first entry. The
    // pointer leads into types.entries and holds only while that list is unchanged.
    const DWORD k = record.nFilterIndex;
    if (types.entries.empty()) return nullptr;
    return &types.entries[k >= 1 && k <= types.entries.size() ? k - 1 : 0];
  }
};

// The initial name: an open dialog's pattern; a save dialog's proposed
// name with the pattern's extension when it has none, else the pattern (a
// bare extension made a pattern).
std::u16string InitialName(const FileDialogRequest& r, bool save) {
  if (!save) return r.pattern;
  if (!r.name.empty()) {
    // "report" with the pattern "*.prg" becomes "report.prg"; a name that already has an
    // extension, such as "report.txt", is kept.
    if (!ExtensionOf(r.name).empty() || r.pattern.empty()) return r.name;
    std::u16string extension = ExtensionOf(r.pattern);
    if (extension.empty()) extension = u"." + r.pattern;  // a pattern without a dot is an extension
    return r.name + extension;
  }
  // "prg" becomes "*.prg". A pattern with a separator, colon, dot or wildcard is left as it
  // stands.
  if (!r.pattern.empty() && r.pattern.find_first_of(u"\\:.*?") == std::u16string::npos) return u"*." + r.pattern;
  return r.pattern;
}

// The default extension: the name's, at most three characters, and none
// that could not be one.
std::u16string DefaultExtensionOf(std::u16string_view name) {
  std::u16string extension = ExtensionOf(name);
  if (extension.empty()) return {};
  // Drops the dot and keeps three characters: "page.html" gives "htm". "*.*" gives "*", which the
  // next test turns into no extension.
  extension = extension.substr(1, 3);
  if (extension.find_first_of(u"*. ?") != std::u16string::npos) return {};
  return extension;
}

// Needs request and actionChoice set beforehand. The record receives raw pointers into `d`, so `d`
// must stay where it is until the system call has returned.
void Prepare(LanguageFileDialog& d, HWND parent) {
  const FileDialogRequest& r = *d.request;
  d.save = r.options & 1;
  // Option 2 or option 4 is enough to offer the databases.
  d.withoutDatabases = !(r.options & 2) && !(r.options & 4);
  d.title = !r.title.empty() ? r.title : std::u16string(ResourceString(d.save ? kTitleSave : kTitleOpen));
  std::u16string name = InitialName(r, d.save);
  // A "|" anywhere marks a ready filter; otherwise the text is a list of types. Both readers get
  // the name with its folder still on it, which does no harm because only its extension counts.
  d.types = r.fileTypes.find(u'|') != std::u16string::npos ? ReadFilterText(r.fileTypes, name)
                                                           : BuildTypesFilter(r.fileTypes, name);
  // The system reads the filter as pairs of zero-terminated texts, and the extra zero added after
  // the loop ends the list.
  for (const FileTypeEntry& e : d.types.entries) d.filterText += e.text + u'\0' + e.patterns + u'\0';
  d.filterText += u'\0';
  // The folder: the name's own, else the one remembered, else the current one.
  const size_t cut = name.find_last_of(u"\\/");
  if (cut != std::u16string::npos) {
    // "C:\a.prg" is cut at 2 and keeps three characters, "C:\", because "C:" alone would mean the
    // current folder of that drive. "C:\data\a.prg" is cut at 7 and gives "C:\data".
    d.folder = name.substr(0, cut == 2 && name[1] == u':' ? 3 : cut);
    name = name.substr(cut + 1);
  } else {
    d.folder = RememberedDialogFolder();
  }
  if (d.folder.empty()) d.folder = CurrentFolder();
  // A lone "." asks for all files, and a bare extension becomes a pattern: ".prg" turns into
  // "*.prg".
  if (name == u".") name = u"*.*";
  else if (!name.empty() && name[0] == u'.') name = u"*" + name;
  d.defaultExtension = DefaultExtensionOf(name);
  if (ExtensionOf(name).empty() && !d.defaultExtension.empty() && !name.empty()) name += u"." + d.defaultExtension;
  d.initialName = name;

  OPENFILENAMEW& o = d.record;
  o.lStructSize = sizeof(OPENFILENAMEW);
  o.hwndOwner = parent;
  o.hInstance = CurrentResourceHandle();
  o.lpstrFilter = d.filterText.c_str();
  // An index of 0 would select the record's custom filter, so a name without an extension starts
  // at entry 1.
  o.nFilterIndex = static_cast<DWORD>(std::max(d.types.index, 1));
  o.lpstrInitialDir = d.folder.c_str();
  o.lpstrTitle = d.title.c_str();
  o.lpstrDefExt = d.defaultExtension.empty() ? nullptr : d.defaultExtension.c_str();
  // OFN_EXPLORER makes the hook receive the CDN_ notifications it is written for. OFN_ENABLEHOOK
  // relies on lpfnHook, which RunLanguageFileDialog sets after this function.
  o.Flags = OFN_SHAREAWARE | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_SHOWHELP |
            OFN_ENABLEHOOK;
  // The action template wins even when databases are offered too. With neither, the template flag
  // is taken back because no template name is set.
  if (d.actionChoice) o.lpTemplateName = MAKEINTRESOURCEW(kTemplateActions);
  else if (d.withoutDatabases) o.Flags &= ~OFN_ENABLETEMPLATE;
  else o.lpTemplateName = MAKEINTRESOURCEW(kTemplateDatabases);
  // Several names: as large a buffer as can be had, halved down to one name.
  size_t count = r.multiple ? kMultipleNames : 1;
  // Starts at 4030 names, or 1,047,800 characters, and tries 2015, 1007 and so on after each
  // failed allocation. When the count falls to 1, the dialog runs for a single name even if
  // several were asked for.
  for (; count > 1; count /= 2) {
    try {
      d.names.assign(count * kNameLimit, u'\0');
      break;
    } catch (const std::bad_alloc&) {
      d.names.clear();
    }
  }
  if (count <= 1) d.names.assign(kNameLimit, u'\0');
  else o.Flags |= OFN_ALLOWMULTISELECT;
  o.lpstrFile = d.names.data();
  o.nMaxFile = static_cast<DWORD>(d.names.size());
  // The name is shown for a save dialog, or when the caller asks for it by prefill or option 32.
  // With room for several names the field starts empty.
  const bool shows = d.save || r.prefill || (r.options & 32);
  if (shows && count <= 1) {
    // At most 259 characters are copied, so the zero-filled buffer keeps its terminator.
    const size_t n = std::min<size_t>(name.size(), kNameLimit - 1);
    std::copy_n(name.begin(), n, d.names.begin());
  }
}

// Every name the common dialog answered: one path, or a folder followed by names.
std::vector<std::u16string> AnsweredNames(const LanguageFileDialog& d) {
  const char16_t* at = d.record.lpstrFile;
  const char16_t* end = at + d.record.nMaxFile;
  std::vector<std::u16string> parts;
  // A single name ends at its terminator: what lies beyond is an older answer.
  if (!(d.record.Flags & OFN_ALLOWMULTISELECT)) return {std::u16string(at, std::find(at, end, u'\0'))};
  // With several names allowed, the answer is a run of zero-terminated texts closed by an empty
  // one; the bound on `end` also stops the reading at the end of the buffer.
  while (at < end && *at) {
    const char16_t* stop = std::find(at, end, u'\0');
    parts.emplace_back(at, stop);
    at = stop + 1;
  }
  // A single file picked in a multiple-selection dialog comes back as one full path, with no
  // folder part to join.
  if (parts.size() <= 1) return parts;
  std::vector<std::u16string> paths;
  std::u16string folder = parts[0];
  // A drive root such as "C:\" already ends in a separator; other folders need one added.
  if (!folder.empty() && !IsSeparator(folder.back())) folder += u'\\';
  for (size_t k = 1; k < parts.size(); ++k) paths.push_back(folder + parts[k]);
  return paths;
}

void Tell(LanguageFileDialog& d, const std::u16string& text) {
  MessageBoxW(d.Dialog(), text.c_str(), d.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

// A missing file of an open dialog: the typed name with each of the type's
// extensions; the first that exists becomes the answer.
bool TryTypeExtensions(LanguageFileDialog& d, std::u16string& path) {
  const FileTypeEntry* type = d.CurrentType();
  if (!type) return false;
  char16_t typed[MAX_PATH] = {};
  // The text as typed is needed here, since `path` may already carry a default extension the
  // dialog added. A user who typed an extension gets no completion.
  SendMessageW(d.Dialog(), CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(typed));
  if (!ExtensionOf(typed).empty()) return false;
  std::u16string base = path;
  // With "main" typed and "prg" as the default, "C:\src\main.prg" goes back to "C:\src\main"
  // before the type's other extensions are tried.
  if (!d.defaultExtension.empty() && CompareNoCase(ExtensionOf(base), u"." + d.defaultExtension) == 0)
    base.resize(base.size() - d.defaultExtension.size() - 1);
  for (const std::u16string& pattern : SplitPatterns(type->patterns)) {
    const std::u16string extension = ExtensionOf(pattern);
    // A pattern such as "*.*" yields ".*", which names no real extension to try.
    if (extension.empty() || HasWildcard(extension)) continue;
    const std::u16string candidate = base + extension;
    // The size must stay below nMaxFile so that the terminator fits into the buffer as well.
    if (!Exists(candidate) || candidate.size() >= d.record.nMaxFile) continue;
    path = candidate;
    // The dialog's own buffer is brought in line with the new path. Clearing it first leaves no
    // tail of a longer, older answer.
    std::fill(d.names.begin(), d.names.end(), u'\0');
    std::copy(path.begin(), path.end(), d.names.begin());
    // Kept in step with the dialog, because a later attempt strips this extension from the path
    // again.
    d.defaultExtension = extension.substr(1);
    SendMessageW(d.Dialog(), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(d.defaultExtension.c_str()));
    return true;
  }
  return false;
}

// The overwrite question, No by default: true when the user allows it.
bool MayReplace(LanguageFileDialog& d, const std::u16string& name) {
  // With the safety switch off, the file or table is replaced without a question.
  if (!GetSetState().switches[kSetSafety]) return true;
  const std::u16string text =
      FormatMessageText(ResourceString(d.request->options & 8 ? kTextReplaceOther : kTextReplace), {name});
  return MessageBoxW(d.Dialog(), text.c_str(), std::u16string(CompilerMessage(55)).c_str(),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

std::u16string NameFieldText(const LanguageFileDialog& d) {
  char16_t typed[MAX_PATH] = {};
  GetDlgItemTextW(d.Dialog(), kFileNameItem, typed, MAX_PATH);
  return Trim(typed);
}

// The tables of the database shown, those the name field's wildcards match
// (all of them without wildcards).
void FillTables(LanguageFileDialog& d) {
  // Reads the names anew each time and compares in lower case on both sides. With "CUST*;ord?" in
  // the name field a table is listed when either pattern matches it.
  std::vector<std::u16string> names;
  lookInDatabases->TableNames(d.database, names);
  const std::u16string typed = NameFieldText(d);
  const std::vector<std::u16string> filters = HasWildcard(typed) ? SplitPatterns(LowerText(typed)) : std::vector<std::u16string>{};
  SendMessageW(d.tableList, LVM_DELETEALLITEMS, 0, 0);
  int at = 0;
  for (const std::u16string& name : names) {
    std::u16string lower = LowerText(name);
    if (!filters.empty() && std::none_of(filters.begin(), filters.end(), [&](const std::u16string& f) { return MatchesWildcard(f, lower); }))
      continue;
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE;
    // Counts only the tables shown, so the list's indexes have no gaps where names were filtered
    // out.
    item.iItem = at++;
    item.iImage = 0;
    // The list shows the lower-case name, and so a click puts that form into the name field.
    item.pszText = lower.data();
    SendMessageW(d.tableList, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
  }
}

// Stands in front of the list view's own procedure, which ShowTables stored as a window property,
// since no dialog object is at hand here.
LRESULT TableListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND dialog = GetParent(hwnd);
  const WNDPROC old = reinterpret_cast<WNDPROC>(GetPropW(hwnd, u"VornTableListProc"));
  // The list handles the message first, so that the selection read below is already the one the
  // key or click made.
  const LRESULT result = CallWindowProcW(old, hwnd, message, wParam, lParam);
  // VK_LEFT to VK_DOWN is an unbroken range of codes that covers the four arrow keys.
  const bool key = message == WM_KEYDOWN && (wParam == VK_RETURN || (wParam >= VK_LEFT && wParam <= VK_DOWN));
  if (key || message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) {
    // The first selected table into the name field; Enter and a double click also accept.
    const int selected = static_cast<int>(SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    // With nothing selected the result is -1, and the name field keeps its text.
    if (selected >= 0) {
      char16_t text[MAX_PATH] = {};
      LVITEMW item{};
      item.mask = LVIF_TEXT;
      item.iItem = selected;
      item.pszText = text;
      item.cchTextMax = MAX_PATH;
      SendMessageW(hwnd, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
      SetDlgItemTextW(dialog, kFileNameItem, text);
    }
    // Posted, not sent: accepting may close the dialog and destroy this list, so the present
    // message must finish first.
    if ((message == WM_KEYDOWN && wParam == VK_RETURN) || message == WM_LBUTTONDBLCLK)
      PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  }
  // WM_NCDESTROY is the last message of the window; the old procedure was fetched before the
  // property goes.
  if (message == WM_NCDESTROY) RemovePropW(hwnd, u"VornTableListProc");
  return result;
}

// The look-in list's choice: the file system shows the files, a database
// its tables in place of them.
void ShowTables(LanguageFileDialog& d) {
  HWND look = GetDlgItem(d.hook, kLookInList);
  const int selected = static_cast<int>(SendMessageW(look, CB_GETCURSEL, 0, 0));
  std::u16string name;
  // Entry 0 is the file system and -1 means no selection; both leave the name empty, which means
  // files.
  if (selected > 0) {
    const LRESULT length = SendMessageW(look, CB_GETLBTEXTLEN, static_cast<WPARAM>(selected), 0);
    // One character more than the length, for the terminator CB_GETLBTEXT writes; the resize below
    // cuts it off again.
    name.assign(static_cast<size_t>(std::max<LRESULT>(length, 0)) + 1, u'\0');
    SendMessageW(look, CB_GETLBTEXT, static_cast<WPARAM>(selected), reinterpret_cast<LPARAM>(name.data()));
    name.resize(static_cast<size_t>(std::max<LRESULT>(length, 0)));
  }
  std::vector<std::u16string> probe;
  // The names read here are thrown away; the call only finds out whether the database opens before
  // anything in the dialog changes.
  if (!name.empty() && (!lookInDatabases || !lookInDatabases->TableNames(name, probe))) {
    // Setting the selection from code sends no CBN_SELCHANGE, so this does not lead back into
    // ShowTables.
    SendMessageW(look, CB_SETCURSEL, static_cast<WPARAM>(d.lookInSelection), 0);  // it could not be opened
    return;
  }
  d.lookInSelection = std::max(selected, 0);
  HWND dialog = d.Dialog(), view = GetDlgItem(dialog, kShellViewItem);
  d.tablesMode = !name.empty();
  d.database = name;
  if (d.tablesMode) {
    // Created at the first database chosen and then only refilled, shown or hidden. It takes the
    // place of the shell view, whose screen rectangle is turned into the dialog's client
    // coordinates.
    if (!d.tableList) {
      RECT area;
      GetWindowRect(view, &area);
      POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
      for (POINT& p : corners) ScreenToClient(dialog, &p);
      const DWORD single = d.record.Flags & OFN_ALLOWMULTISELECT ? 0 : LVS_SINGLESEL;
      d.tableList = CreateWindowExW(0, WC_LISTVIEWW, u"", WS_CHILD | WS_BORDER | WS_TABSTOP | WS_HSCROLL | LVS_LIST | single,
                                    corners[0].x, corners[0].y, corners[1].x - corners[0].x, corners[1].y - corners[0].y,
                                    dialog, reinterpret_cast<HMENU>(static_cast<uintptr_t>(kTableList)), nullptr, nullptr);
      // The table image beside each name; the list destroys it with itself.
      if (HIMAGELIST images = ImageList_LoadImageW(CurrentResourceHandle(), MAKEINTRESOURCEW(kTableImages), kTableImageWidth,
                                                   0, kTableImageMask, IMAGE_BITMAP, 0))
        SendMessageW(d.tableList, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images));
      // The property must be in place before the procedure is replaced, because TableListProc
      // looks it up for each message.
      SetPropW(d.tableList, u"VornTableListProc", reinterpret_cast<HANDLE>(GetWindowLongPtrW(d.tableList, GWLP_WNDPROC)));
      SetWindowLongPtrW(d.tableList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TableListProc));
    }
    // The tables are filled before the field is cleared, as a wildcard typed there filters them. A
    // plain name, left from the files, is then removed.
    FillTables(d);
    if (!HasWildcard(NameFieldText(d))) SetDlgItemTextW(dialog, kFileNameItem, u"");
  }
  ShowWindow(view, d.tablesMode ? SW_HIDE : SW_SHOW);
  if (d.tableList) ShowWindow(d.tableList, d.tablesMode ? SW_SHOW : SW_HIDE);
  // The type list and the toolbar act on files alone, so they are disabled while tables show.
  for (int item : {kFileTypesItem, kShellToolBarItem}) EnableWindow(GetDlgItem(dialog, item), d.tablesMode ? kFalse : kTrue);
}

// A table name accepted: true keeps the dialog open.
bool RefuseTable(LanguageFileDialog& d) {
  std::u16string name = NameFieldText(d);
  if (name.empty()) return true;
  // An open dialog demands an existing table; a save dialog takes a new name at once and asks only
  // about an existing one.
  if (!d.save && !lookInDatabases->TableExists(d.database, name)) {
    Tell(d, FormatMessageText(ResourceString(kTextNoTable), {d.database, name}));
    return true;
  }
  if (d.save && lookInDatabases->TableExists(d.database, name) && !MayReplace(d, name)) return true;
  d.chosen = {name};
  return false;
}

// The checks of a name the common dialog accepted: true keeps the dialog open.
bool Refuse(LanguageFileDialog& d) {
  if (d.tablesMode) return RefuseTable(d);
  std::vector<std::u16string> paths = AnsweredNames(d);
  if (paths.empty()) return true;
  // A reference, so that a path completed by TryTypeExtensions ends up in `chosen`. With several
  // names only this first one is checked.
  std::u16string& first = paths.front();
  if (!d.save && !Exists(first) && !TryTypeExtensions(d, first)) {
    Tell(d, first.substr(NameStart(first)) + std::u16string(ResourceString(kTextMissingFile)));
    return true;
  }
  // A name the narrow character set cannot hold could not be passed on whole.
  std::string narrow;
  // Any result but 0 refuses the name. The test comes before the overwrite question, so the user
  // is not asked about a name that is refused anyway.
  if (LocaleWideToNarrowChecked(narrow, first) != 0) {
    Tell(d, ErrorMessageText(kErrorInvalidFile, first.substr(NameStart(first))));
    return true;
  }
  if (d.save && Exists(first) && !MayReplace(d, first.substr(NameStart(first)))) return true;
  // `first` refers into `paths` and must not be used after this move.
  d.chosen = std::move(paths);
  return false;
}

void FillLookIn(LanguageFileDialog& d) {
  HWND list = GetDlgItem(d.hook, kLookInList);
  // A dialog run without a template has no such list.
  if (!list) return;
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  // Added ahead of the databases, because ShowTables takes entry 0 for the file system.
  const std::u16string files(ResourceString(kTextFileSystem));
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(files.c_str()));
  if (lookInDatabases)
    for (const std::u16string& name : lookInDatabases->DatabaseNames())
      SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageW(list, CB_SETCURSEL, 0, 0);
  // Option 16 keeps the list in view but fixed on the file system.
  if (d.request->options & 16) EnableWindow(list, kFalse);
}

// The action radios of the type's kind: 212 its first action, 211 its
// second; a radio without a text hidden and disabled, the label shown while
// either has one. 212 is checked when the preset asks for it and it has a
// text, or when 211 has none.
void ApplyActionButtons(LanguageFileDialog& d, FileKind kind) {
  const bool known = kind != kFileKindUnknown;
  const std::u16string texts[2] = {known ? FileKindRunVerb(kind) : u"", known ? FileKindDesignVerb(kind) : u""};
  const int items[2] = {kChoiceFirstAction, kChoiceSecondAction};
  for (int k = 0; k < 2; ++k) {
    HWND button = GetDlgItem(d.hook, items[k]);
    SetWindowTextW(button, texts[k].c_str());
    ShowWindow(button, texts[k].empty() ? SW_HIDE : SW_SHOW);
    EnableWindow(button, texts[k].empty() ? kFalse : kTrue);
  }
  ShowWindow(GetDlgItem(d.hook, kActionLabel), texts[0].empty() && texts[1].empty() ? SW_HIDE : SW_SHOW);
  // With both texts present the preset decides. Preset 211 without a second text gives 212, and
  // preset 212 without a first text gives 211 if that one has a text.
  const bool first = (*d.actionChoice == kChoiceFirstAction && !texts[0].empty()) || texts[1].empty();
  CheckRadioButton(d.hook, kChoiceSecondAction, kChoiceFirstAction, first ? kChoiceFirstAction : kChoiceSecondAction);
}

// The choice an accepted name stores: the radio picked when the name is of
// the type (or a table was chosen), else by the name's own kind.
int ChosenAction(const LanguageFileDialog& d, const std::u16string& path) {
  const FileTypeEntry* type = d.CurrentType();
  const std::u16string name = LowerText(std::u16string_view(path).substr(NameStart(path)));
  // A chosen table has no file pattern to match, so the radio decides for it.
  bool ofType = d.tablesMode;
  if (type && !ofType)
    for (const std::u16string& pattern : SplitPatterns(type->patterns))
      if (MatchesWildcard(LowerText(pattern), name)) ofType = true;
  // For example, "main.prg" under the type "*.prg" takes the checked radio, while a name typed
  // with another extension falls through to the kind test below.
  if (ofType) return IsDlgButtonChecked(d.hook, kChoiceSecondAction) == BST_CHECKED ? kChoiceSecondAction : kChoiceFirstAction;
  const FileKind kind = FileKindOfName(path);
  constexpr FileKind kDbfTable = 30, kDbTable = 31;
  return kind == kDbfTable || kind == kDbTable ? kChoiceFirstAction : kChoiceSecondAction;
}

// The type chosen gives the default extension: none for all files.
void ApplyType(LanguageFileDialog& d) {
  const FileTypeEntry* type = d.CurrentType();
  if (!type) return;
  // The first pattern stands for the whole type: its kind sets the radios and its extension
  // becomes the default.
  const std::u16string first = SplitPatterns(type->patterns).empty() ? u"" : SplitPatterns(type->patterns)[0];
  const FileKind kind = FileKindFromName(ExtensionOf(first));
  if (d.actionChoice) ApplyActionButtons(d, kind);
  d.defaultExtension = kind == kFileKindAllFiles || HasWildcard(ExtensionOf(first)) ? u"" : DefaultExtensionOf(first);
  // Sent even when empty, which clears the default of the type shown before.
  SendMessageW(d.Dialog(), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(d.defaultExtension.c_str()));
}

// The table dialog in this one's place: this one shows again when it hands
// back, else its end is this one's (a table chosen, or cancelled).
void SwitchToTableDialog(LanguageFileDialog& d) {
  if (!tableDialog) return;
  TableDialogRequest request;
  request.caption = d.title;
  request.openExisting = !d.save;
  request.overwriteQuestion = (d.request->options & 8) != 0;
  // A copy, so that cancelling in the table dialog leaves the caller's value untouched.
  int choice = d.actionChoice ? *d.actionChoice : 0;
  request.kindChoice = d.actionChoice ? &choice : nullptr;
  request.fromFileDialog = true;
  request.database = d.database;
  HWND dialog = d.Dialog();
  // Hidden, not closed, so that the way back finds it as the user left it.
  ShowWindow(dialog, SW_HIDE);
  const intptr_t end = tableDialog(request);
  if (end == kTableDialogBack) {
    ShowWindow(dialog, SW_SHOW);
    return;
  }
  if (end == IDOK) {
    // The cancel posted below makes the system call return false; this flag tells
    // RunLanguageFileDialog to count the run as a success all the same.
    d.tableDialogChose = true;
    d.tablesMode = true;
    d.chosen = {request.table};
    d.database = request.database;
    if (d.actionChoice) d.picked = choice;
  }
  // Ends the hidden dialog on OK and on cancel alike; after a cancel the flag stays false and the
  // run counts as cancelled.
  PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
}

UINT_PTR HookProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    // At WM_INITDIALOG of an explorer-style hook, lParam is the OPENFILENAMEW record itself.
    auto* d = reinterpret_cast<LanguageFileDialog*>(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData);
    SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(d));
    // Must come before the calls below, which find the dialog and its controls through it.
    d->hook = hwnd;
    SendDlgItemMessageW(d->Dialog(), kFileNameItem, EM_LIMITTEXT, kNameLimit, 0);
    FillLookIn(*d);
    ApplyType(*d);
    return 1;
  }
  auto* d = reinterpret_cast<LanguageFileDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  // Messages that arrive before WM_INITDIALOG find no object stored yet.
  if (!d) return 0;
  if (message == WM_COMMAND && LOWORD(wParam) == kLookInList && HIWORD(wParam) == CBN_SELCHANGE) {
    ShowTables(*d);
    return 1;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kTableDialogButton && HIWORD(wParam) == BN_CLICKED) {
    SwitchToTableDialog(*d);
    return 1;
  }
  if (message != WM_NOTIFY) return 0;
  switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
    case CDN_FILEOK: {
      const bool refused = Refuse(*d);
      // Worked out now, while the radio buttons still exist; they are gone once the system call
      // returns.
      if (!refused && d->actionChoice && !d->chosen.empty()) d->picked = ChosenAction(*d, d->chosen.front());
      // A dialog procedure hands back a notification's result through DWLP_MSGRESULT: nonzero
      // keeps the dialog open, and the returned 1 only says that the message was handled.
      SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, refused ? 1 : 0);
      return 1;
    }
    case CDN_TYPECHANGE:
      ApplyType(*d);
      return 1;
    case CDN_HELP: {
      // A negative help number in the request means none was given, and the dialog's own topic is
      // used.
      const int context = d->request->help >= 0 ? d->request->help : d->save ? kHelpSave : kHelpOpen;
      CWinApp* app = CurrentWinApp();
      WinHelpW(d->Dialog(), app ? app->helpPath.c_str() : u"", HELP_CONTEXT, static_cast<ULONG_PTR>(context));
      return 1;
    }
    default: return 0;
  }
}

}  // namespace

FileTypeFilter BuildTypesFilter(std::u16string_view types, std::u16string_view initialName) {
  FileTypeFilter out;
  size_t from = 0;
  while (from <= types.size()) {
    size_t end = types.find_first_of(u",;", from);
    if (end == std::u16string_view::npos) end = types.size();
    std::u16string piece = Trim(types.substr(from, end - from));
    from = end + 1;
    if (piece.empty() || HasWildcard(piece) || piece.find_first_of(u"\\/:") != std::u16string::npos) continue;
    if (piece[0] != u'.') piece = u"." + piece;
    // A piece that is only a dot names no type.
    if (piece.size() == 1) continue;
    const FileKind kind = FileKindFromName(piece);
    if (kind == kFileKindUnknown)
      out.entries.push_back({piece + u" Files (*" + piece + u")", u"*" + piece});
    else
      out.entries.push_back({FileKindFilterEntry(kind), FileKindPattern(kind)});
  }
  // The list is never left empty, so StartEntry and CurrentType have an entry to work with.
  if (out.entries.empty()) out.entries.push_back({FileKindFilterEntry(kFileKindAllFiles), FileKindPattern(kFileKindAllFiles)});
  out.index = StartEntry(out.entries, initialName);
  return out;
}

FileTypeFilter ReadFilterText(std::u16string_view filter, std::u16string_view initialName) {
  FileTypeFilter out;
  std::vector<std::u16string> parts;
  size_t from = 0;
  // A closing "|" adds no part here, unlike the loop of SplitPatterns.
  while (from < filter.size()) {
    size_t end = filter.find(u'|', from);
    if (end == std::u16string_view::npos) end = filter.size();
    parts.emplace_back(filter.substr(from, end - from));
    from = end + 1;
  }
  // Parts are taken in pairs; a last text without a pattern is dropped, as is a pair with an empty
  // half. "A|*.a|B" gives one entry.
  for (size_t k = 0; k + 1 < parts.size(); k += 2)
    if (!parts[k].empty() && !parts[k + 1].empty()) out.entries.push_back({parts[k], parts[k + 1]});
  if (out.entries.empty()) return BuildTypesFilter(u"", initialName);
  out.index = StartEntry(out.entries, initialName);
  return out;
}

void RegisterLookInDatabases(ILookInDatabases* databases) { lookInDatabases = databases; }
void RegisterTableDialog(TableDialogRunner runner) { tableDialog = runner; }

// One text for the whole program, handed out by reference so that callers can read and set it.
// RunLanguageFileDialog updates it after an accepted file, not after a table or a cancel.
std::u16string& RememberedDialogFolder() {
  static std::u16string folder;
  return folder;
}

bool RunLanguageFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer, HWND parent, int* actionChoice) {
  LanguageFileDialog d;
  d.request = &request;
  d.actionChoice = actionChoice;
  Prepare(d, parent);
  // Set after Prepare and before the call; the hook takes its object from here.
  d.record.lCustData = reinterpret_cast<LPARAM>(&d);
  d.record.lpfnHook = HookProc;
  const BOOL ok = d.save ? GetSaveFileNameW(&d.record) : GetOpenFileNameW(&d.record);
  if (!ok && !d.tableDialogChose) {
    // An error code of 0 means the user cancelled; other values mean the dialog could not run.
    const DWORD error = CommDlgExtendedError();
    if (error == FNERR_INVALIDFILENAME) RaiseError(kErrorInvalidFile);
    if (error != 0) RaiseError(107);
    return false;
  }
  // Refuse normally has filled this; otherwise the names are read from the record.
  if (d.chosen.empty()) d.chosen = AnsweredNames(d);
  if (d.chosen.empty() || d.chosen.front().empty()) return false;
  // The caller's value changes only here, past each return for a cancelled or empty answer.
  if (actionChoice && d.picked) *actionChoice = d.picked;
  const std::u16string& path = d.chosen.front();
  // A table leaves the remembered folder and the preferred file kind as they were, since its name
  // is no path.
  if (d.tablesMode) {
    answer.names = d.chosen;
    answer.databaseAlias = d.database;
    return true;
  }
  SetPreferredFileKind(FileKindOfName(path));
  const size_t cut = path.find_last_of(u"\\/");
  // The same root rule as in Prepare: "C:\a.prg" remembers "C:\", not "C:".
  if (cut != std::u16string::npos) RememberedDialogFolder() = path.substr(0, cut == 2 && path[1] == u':' ? 3 : cut);
  answer.names = d.chosen;
  answer.databaseAlias.clear();
  return true;
}

}  // namespace vorn
