#include "app/language_file_dialog.h"

#include <algorithm>
#include <new>
#include <optional>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "host/framework/win_app.h"
#include "host/framework/wnd.h"
#include "host/os/common_dialogs.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/files.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kTitleOpen = 20595, kTitleSave = 20601, kTextFileSystem = 32148, kTextMissingFile = 32164,
                   kTextReplace = 32183, kTextReplaceOther = 32184;
constexpr int kTemplateDatabases = 1042;
constexpr int kLookInList = 2025;
constexpr unsigned kNameLimit = 260;
constexpr size_t kMultipleNames = 4030;  // names of kNameLimit characters the multiple-selection buffer holds
constexpr char16_t kWildcards[] = u"*?";

ILookInDatabases* lookInDatabases = nullptr;

bool HasWildcard(std::u16string_view s) { return s.find_first_of(kWildcards) != std::u16string_view::npos; }
bool IsSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

size_t NameStart(std::u16string_view path) {
  size_t k = path.size();
  while (k > 0 && !IsSeparator(path[k - 1]) && path[k - 1] != u':') --k;
  return k;
}

// The extension of a path's name part with its dot; empty when it has none.
std::u16string ExtensionOf(std::u16string_view path) {
  const std::u16string_view name = path.substr(NameStart(path));
  const size_t dot = name.rfind(u'.');
  return dot == std::u16string_view::npos ? std::u16string() : std::u16string(name.substr(dot));
}

std::u16string Trim(std::u16string_view s) {
  const size_t first = s.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  return std::u16string(s.substr(first, s.find_last_not_of(u' ') - first + 1));
}

// The start entry: the first whose extension is the name's, else the count
// when the name has an extension, else 0.
int StartEntry(const std::vector<FileTypeEntry>& entries, std::u16string_view initialName) {
  const std::u16string extension = ExtensionOf(initialName);
  if (extension.empty()) return 0;
  for (size_t k = 0; k < entries.size(); ++k) {
    const std::u16string& p = entries[k].patterns;
    const std::u16string first = p.substr(0, p.find(u';'));
    if (CompareNoCase(ExtensionOf(first), extension) == 0) return static_cast<int>(k + 1);
  }
  return static_cast<int>(entries.size());
}

std::vector<std::u16string> SplitPatterns(std::u16string_view patterns) {
  std::vector<std::u16string> out;
  size_t from = 0;
  while (from <= patterns.size()) {
    size_t end = patterns.find(u';', from);
    if (end == std::u16string_view::npos) end = patterns.size();
    std::u16string one = Trim(patterns.substr(from, end - from));
    if (!one.empty()) out.push_back(std::move(one));
    from = end + 1;
  }
  return out;
}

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
  const FileDialogRequest* request = nullptr;
  bool save = false, withoutDatabases = true;
  std::u16string title, initialName, folder, defaultExtension;
  FileTypeFilter types;
  std::u16string filterText;  // the entries with zero separators
  std::vector<char16_t> names;
  OPENFILENAMEW record{};
  HWND hook = nullptr;
  std::vector<std::u16string> chosen;

  HWND Dialog() const { return GetParent(hook); }
  const FileTypeEntry* CurrentType() const {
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
    if (!ExtensionOf(r.name).empty() || r.pattern.empty()) return r.name;
    std::u16string extension = ExtensionOf(r.pattern);
    if (extension.empty()) extension = u"." + r.pattern;  // a pattern without a dot is an extension
    return r.name + extension;
  }
  if (!r.pattern.empty() && r.pattern.find_first_of(u"\\:.*?") == std::u16string::npos) return u"*." + r.pattern;
  return r.pattern;
}

// The default extension: the name's, at most three characters, and none
// that could not be one.
std::u16string DefaultExtensionOf(std::u16string_view name) {
  std::u16string extension = ExtensionOf(name);
  if (extension.empty()) return {};
  extension = extension.substr(1, 3);
  if (extension.find_first_of(u"*. ?") != std::u16string::npos) return {};
  return extension;
}

void Prepare(LanguageFileDialog& d, HWND parent) {
  const FileDialogRequest& r = *d.request;
  d.save = r.options & 1;
  d.withoutDatabases = !(r.options & 2) && !(r.options & 4);
  d.title = !r.title.empty() ? r.title : std::u16string(ResourceString(d.save ? kTitleSave : kTitleOpen));
  std::u16string name = InitialName(r, d.save);
  d.types = r.fileTypes.find(u'|') != std::u16string::npos ? ReadFilterText(r.fileTypes, name)
                                                           : BuildTypesFilter(r.fileTypes, name);
  for (const FileTypeEntry& e : d.types.entries) d.filterText += e.text + u'\0' + e.patterns + u'\0';
  d.filterText += u'\0';
  // The folder: the name's own, else the one remembered, else the current one.
  const size_t cut = name.find_last_of(u"\\/");
  if (cut != std::u16string::npos) {
    d.folder = name.substr(0, cut == 2 && name[1] == u':' ? 3 : cut);
    name = name.substr(cut + 1);
  } else {
    d.folder = RememberedDialogFolder();
  }
  if (d.folder.empty()) d.folder = CurrentFolder();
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
  o.nFilterIndex = static_cast<DWORD>(std::max(d.types.index, 1));
  o.lpstrInitialDir = d.folder.c_str();
  o.lpstrTitle = d.title.c_str();
  o.lpstrDefExt = d.defaultExtension.empty() ? nullptr : d.defaultExtension.c_str();
  o.Flags = OFN_SHAREAWARE | OFN_ENABLETEMPLATE | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER | OFN_SHOWHELP |
            OFN_ENABLEHOOK;
  if (d.withoutDatabases) o.Flags &= ~OFN_ENABLETEMPLATE;
  else o.lpTemplateName = MAKEINTRESOURCEW(kTemplateDatabases);
  // Several names: as large a buffer as can be had, halved down to one name.
  size_t count = r.multiple ? kMultipleNames : 1;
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
  const bool shows = d.save || r.prefill || (r.options & 32);
  if (shows && count <= 1) {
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
  while (at < end && *at) {
    const char16_t* stop = std::find(at, end, u'\0');
    parts.emplace_back(at, stop);
    at = stop + 1;
  }
  if (parts.size() <= 1) return parts;
  std::vector<std::u16string> paths;
  std::u16string folder = parts[0];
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
  SendMessageW(d.Dialog(), CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(typed));
  if (!ExtensionOf(typed).empty()) return false;
  std::u16string base = path;
  if (!d.defaultExtension.empty() && CompareNoCase(ExtensionOf(base), u"." + d.defaultExtension) == 0)
    base.resize(base.size() - d.defaultExtension.size() - 1);
  for (const std::u16string& pattern : SplitPatterns(type->patterns)) {
    const std::u16string extension = ExtensionOf(pattern);
    if (extension.empty() || HasWildcard(extension)) continue;
    const std::u16string candidate = base + extension;
    if (!Exists(candidate) || candidate.size() >= d.record.nMaxFile) continue;
    path = candidate;
    std::fill(d.names.begin(), d.names.end(), u'\0');
    std::copy(path.begin(), path.end(), d.names.begin());
    d.defaultExtension = extension.substr(1);
    SendMessageW(d.Dialog(), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(d.defaultExtension.c_str()));
    return true;
  }
  return false;
}

// The checks of a name the common dialog accepted: true keeps the dialog open.
bool Refuse(LanguageFileDialog& d) {
  std::vector<std::u16string> paths = AnsweredNames(d);
  if (paths.empty()) return true;
  std::u16string& first = paths.front();
  if (!d.save && !Exists(first) && !TryTypeExtensions(d, first)) {
    Tell(d, first.substr(NameStart(first)) + std::u16string(ResourceString(kTextMissingFile)));
    return true;
  }
  if (d.save && GetSetState().switches[kSetSafety] && Exists(first)) {
    const std::u16string text = FormatMessageText(
        ResourceString(d.request->options & 8 ? kTextReplaceOther : kTextReplace), {first.substr(NameStart(first))});
    if (MessageBoxW(d.Dialog(), text.c_str(), std::u16string(CompilerMessage(55)).c_str(),
                    MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
      return true;
  }
  d.chosen = std::move(paths);
  return false;
}

void FillLookIn(LanguageFileDialog& d) {
  HWND list = GetDlgItem(d.hook, kLookInList);
  if (!list) return;
  SendMessageW(list, CB_RESETCONTENT, 0, 0);
  const std::u16string files(ResourceString(kTextFileSystem));
  SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(files.c_str()));
  if (lookInDatabases)
    for (const std::u16string& name : lookInDatabases->DatabaseNames())
      SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  SendMessageW(list, CB_SETCURSEL, 0, 0);
  if (d.request->options & 16) EnableWindow(list, kFalse);
}

// The type chosen gives the default extension: none for all files.
void ApplyType(LanguageFileDialog& d) {
  const FileTypeEntry* type = d.CurrentType();
  if (!type) return;
  const std::u16string first = SplitPatterns(type->patterns).empty() ? u"" : SplitPatterns(type->patterns)[0];
  const FileKind kind = FileKindFromName(ExtensionOf(first));
  d.defaultExtension = kind == kFileKindAllFiles || HasWildcard(ExtensionOf(first)) ? u"" : DefaultExtensionOf(first);
  SendMessageW(d.Dialog(), CDM_SETDEFEXT, 0, reinterpret_cast<LPARAM>(d.defaultExtension.c_str()));
}

UINT_PTR HookProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    auto* d = reinterpret_cast<LanguageFileDialog*>(reinterpret_cast<OPENFILENAMEW*>(lParam)->lCustData);
    SetWindowLongPtrW(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(d));
    d->hook = hwnd;
    SendDlgItemMessageW(d->Dialog(), kFileNameItem, EM_LIMITTEXT, kNameLimit, 0);
    FillLookIn(*d);
    ApplyType(*d);
    return 1;
  }
  auto* d = reinterpret_cast<LanguageFileDialog*>(GetWindowLongPtrW(hwnd, DWLP_USER));
  if (!d || message != WM_NOTIFY) return 0;
  switch (reinterpret_cast<const NMHDR*>(lParam)->code) {
    case CDN_FILEOK:
      SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, Refuse(*d) ? 1 : 0);
      return 1;
    case CDN_TYPECHANGE:
      ApplyType(*d);
      return 1;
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
    if (piece.size() == 1) continue;
    const FileKind kind = FileKindFromName(piece);
    if (kind == kFileKindUnknown)
      out.entries.push_back({piece + u" Files (*" + piece + u")", u"*" + piece});
    else
      out.entries.push_back({FileKindFilterEntry(kind), FileKindPattern(kind)});
  }
  if (out.entries.empty()) out.entries.push_back({FileKindFilterEntry(kFileKindAllFiles), FileKindPattern(kFileKindAllFiles)});
  out.index = StartEntry(out.entries, initialName);
  return out;
}

FileTypeFilter ReadFilterText(std::u16string_view filter, std::u16string_view initialName) {
  FileTypeFilter out;
  std::vector<std::u16string> parts;
  size_t from = 0;
  while (from < filter.size()) {
    size_t end = filter.find(u'|', from);
    if (end == std::u16string_view::npos) end = filter.size();
    parts.emplace_back(filter.substr(from, end - from));
    from = end + 1;
  }
  for (size_t k = 0; k + 1 < parts.size(); k += 2)
    if (!parts[k].empty() && !parts[k + 1].empty()) out.entries.push_back({parts[k], parts[k + 1]});
  if (out.entries.empty()) return BuildTypesFilter(u"", initialName);
  out.index = StartEntry(out.entries, initialName);
  return out;
}

void RegisterLookInDatabases(ILookInDatabases* databases) { lookInDatabases = databases; }

std::u16string& RememberedDialogFolder() {
  static std::u16string folder;
  return folder;
}

bool RunLanguageFileDialog(const FileDialogRequest& request, FileDialogAnswer& answer, HWND parent) {
  LanguageFileDialog d;
  d.request = &request;
  Prepare(d, parent);
  d.record.lCustData = reinterpret_cast<LPARAM>(&d);
  d.record.lpfnHook = HookProc;
  const BOOL ok = d.save ? GetSaveFileNameW(&d.record) : GetOpenFileNameW(&d.record);
  if (!ok) {
    const DWORD error = CommDlgExtendedError();
    if (error == FNERR_INVALIDFILENAME) RaiseError(185);
    if (error != 0) RaiseError(107);
    return false;
  }
  if (d.chosen.empty()) d.chosen = AnsweredNames(d);
  if (d.chosen.empty() || d.chosen.front().empty()) return false;
  const std::u16string& path = d.chosen.front();
  SetPreferredFileKind(FileKindOfName(path));
  const size_t cut = path.find_last_of(u"\\/");
  if (cut != std::u16string::npos) RememberedDialogFolder() = path.substr(0, cut == 2 && path[1] == u':' ? 3 : cut);
  answer.names = d.chosen;
  answer.databaseAlias.clear();
  return true;
}

}  // namespace vorn
