/*
 * Edits the text that names a picture: a keyword for its kind followed by a file, a library
 * resource or a field. ReadImageText takes the text apart, CImageTool lets the user change kind
 * and source, and its OnOK checks that the source can be found before it puts the text together
 * again. For resources, CTazraBitmaps lists a library's bitmaps or icons. It gets the names by
 * reading the library file itself through ScanLibraryResources, and loads the library as a module
 * only to draw the preview. Its result comes back in the form that CImageTool expects.
 */
#include "design/builders/image_tool.h"

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/file_choice.h"
#include "design/builders/data_source_tool.h"
#include "design/dialogs/dialog_items.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "forms/core/icon_text.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/resource_library.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr int kImageEdit = 200, kImageBrowse = 201, kImageKinds = 202, kImageLabel = 203, kImageSecond = 204;
constexpr int kPickerList = 200, kPickerPreview = 201, kPickerLibrary = 202, kPickerBrowse = 203,
              kPickerLabel = 204, kPickerIcon = 205;
// The kind is the index here, in kEmptyTexts and kKeywords, in `remembered` and in the rows of the
// kind combo, so they must all keep the same order.
constexpr unsigned kKindTexts[] = {30086, 30087, 30088};
constexpr unsigned kEmptyTexts[] = {31846, 31847, 31845};
constexpr unsigned kMissing = 20538, kLibraryUnloadable = 31851;
constexpr unsigned kIconTitle = 33590, kIconLabel = 33591, kIconOpenTitle = 33592, kImageTitle = 33593,
                   kImageOpenTitle = 32195;
constexpr unsigned kLibraryOpenTitle = 33596;
constexpr FileKind kIconKind = 43, kLibraryKind = 59;
constexpr int kImageCategory = 14, kEditCapacity = 254;
constexpr DWORD kLoadAsData = 0x2;
constexpr std::u16string_view kKeywords[] = {u"resource", u"filename", u"binary"};

// "#123" becomes the numeric id 123; "#", "#12a" and "#70000", which is above 0xFFFF, are taken as
// plain names. The range is checked after each digit, so n cannot overflow. The result may point
// into `name`, which must outlive its use.
LPCWSTR ResourceId(const std::u16string& name) {
  if (name.size() > 1 && name[0] == u'#') {
    uint32_t n = 0;
    for (size_t i = 1; i < name.size(); ++i) {
      if (name[i] < u'0' || name[i] > u'9') return name.c_str();
      n = n * 10 + static_cast<uint32_t>(name[i] - u'0');
      if (n > 0xFFFF) return name.c_str();
    }
    return MAKEINTRESOURCEW(n);
  }
  return name.c_str();
}

HMODULE LoadPictureLibrary(const std::u16string& path) {
  // The error mode belongs to the whole process, so it is changed for the load alone and then put
  // back. A failed load gives null; otherwise the caller has to free the module.
  const UINT oldMode = SetErrorMode(1);
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, kLoadAsData);
  SetErrorMode(oldMode);
  return module;
}

}  // namespace

// "filename a.bmp" gives the file kind with source a.bmp. Text without a usable keyword is taken
// whole as a file name, and `second` then stays unset.
ImageText ReadImageText(std::u16string_view value, int mode) {
  ImageText read;
  std::u16string word, rest;
  SplitImageText(value, word, rest);
  bool second = false;
  // Only in button mode does ":2" count: "resource:2 #5" reads as the resource #5 with `second`
  // set. The size test leaves a bare ":2" alone.
  if (mode == kImageButton && word.size() > 2 && word.ends_with(u":2")) {
    second = true;
    word.resize(word.size() - 2);
  }
  // Tried in this order: "filename", "binary", "RESOURCE".
  static constexpr std::u16string_view kCapitals[] = {u"RESOURCE", u"FILENAME", u"BINARY"};
  const int order[] = {kImageFile, kImageBinary, kImageResource};
  // "binary" is a keyword for data sources only. In the other modes "binary x" matches nothing and
  // ends up as a file of that name.
  for (int kind : order)
    if (ImageKeywordMatches(word, kCapitals[kind]) && (kind != kImageBinary || mode == kImageDataSource)) {
      read.kind = kind;
      read.source = rest;
      read.second = second;
      return read;
    }
  read.kind = kImageFile;
  read.source = TrimBlanks(value);
  return read;
}

std::u16string DefaultPictureLibrary() { return DefaultResourceLibrary(); }

// Gives false for a library that cannot be read and also for one with no resource of the type.
// `out` is emptied first, so after a failure it holds nothing from an earlier scan.
bool ScanLibraryResources(const std::u16string& path, int type, std::vector<ScannedResource>& out) {
  out.clear();
  if (type <= 0 || type > 0xFFFF || !FileExists(path)) return false;
  std::string host;
  if (WindowsToHostPath(path, host) != 0) return false;
  std::ifstream in(host, std::ios::binary);
  if (!in) return false;
  constexpr std::streamoff kLargest = 64 << 20;  // no library is larger
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A failed tellg gives -1, which is refused here together with empty files and those above 64
  // MB.
  if (size <= 0 || size > kLargest) return false;
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) return false;
  const std::optional<std::vector<ResourceEntry>> entries = ReadResourceLibrary(bytes);
  if (!entries) return false;
  // Numeric types and names are spelled with a leading "#" in the entries, so type 2 is sought as
  // "#2". An entry named "#101" is stored as 101 with `numeric` set; a lone "#" is an ordinary
  // name.
  const std::u16string wanted = u"#" + IntegerText(type);
  for (const ResourceEntry& entry : *entries) {
    if (entry.type != wanted) continue;
    ScannedResource found;
    found.numeric = entry.name.size() > 1 && entry.name[0] == u'#';
    found.name = found.numeric ? entry.name.substr(1) : entry.name;
    out.push_back(found);
  }
  return !out.empty();
}

// ---- the builder

const MessageMapEntry CImageTool::messageEntries[] = {
    VORN_CONTROL(CBN_SELCHANGE, kImageKinds, CImageTool::OnKindChanged),
    VORN_COMMAND(kImageBrowse, CImageTool::OnBrowse),
};
const MessageMap CImageTool::messageMap{"CImageTool", &CSavePositionDialog::messageMap, CImageTool::messageEntries};

// `value` refers to the caller's text, which must outlive the dialog and changes only when OnOK
// succeeds.
CImageTool::CImageTool(int toolMode, std::u16string& text, ISupports* edited, CWnd* parent)
    : CSavePositionDialog(toolMode == kImageButton ? kButtonImageToolTemplate : kImageToolTemplate, parent,
                          u"ImageTool"),
      mode(toolMode),
      value(text),
      object(edited) {}

bool CImageTool::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  SendDlgItemMessageW(hwnd, kImageEdit, EM_LIMITTEXT, kEditCapacity, 0);
  // The edit control is disabled, so its text changes only through Browse and the kind combo.
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kImageEdit), kFalse);
  HWND kinds = vorn::GetDlgItem(hwnd, kImageKinds);
  // The third kind is offered for data sources only, in line with what ReadImageText accepts.
  for (int k = 0; k < (mode == kImageDataSource ? 3 : 2); ++k) {
    const std::u16string text(ResourceString(kKindTexts[k]));
    SendMessageW(kinds, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  const ImageText read = ReadImageText(value, mode);
  kind = read.kind;
  remembered[kind] = read.source;
  SendMessageW(kinds, CB_SETCURSEL, static_cast<WPARAM>(kind), 0);
  SetEditText(read.source);
  // The check box is looked up first, as a template need not contain it.
  if (HWND second = vorn::GetDlgItem(hwnd, kImageSecond)) SendMessageW(second, BM_SETCHECK, read.second ? 1 : 0, 0);
  if (mode == kImageDataSource) SetWindowText(std::u16string(ResourceString(kImageTitle)));
  if (mode == kImageIcon) {
    SetWindowText(std::u16string(ResourceString(kIconTitle)));
    SetDlgItemTextW(hwnd, kImageLabel, (std::u16string(ResourceString(kIconLabel)) + u":").c_str());
  }
  return result;
}

std::u16string CImageTool::EditText() { return DialogItemText(hwnd, kImageEdit, kEditCapacity + 1); }

void CImageTool::SetEditText(const std::u16string& text) { SetDlgItemTextW(hwnd, kImageEdit, text.c_str()); }

void CImageTool::SwitchKind() {
  const LRESULT chosen = SendDlgItemMessageW(hwnd, kImageKinds, CB_GETCURSEL, 0, 0);
  if (chosen < 0 || chosen == kind) return;
  remembered[kind] = EditText();
  kind = static_cast<int>(chosen);
  SetEditText(remembered[kind]);
}

void CImageTool::OnBrowse() {
  if (kind == kImageResource) {
    // No resource viewer of the program's own is installed here: the
    // built-in picker lists the library's pictures.
    CTazraBitmaps picker(EditText().substr(0, 255), mode, this);
    if (picker.DoModal() == IDOK) SetEditText(picker.result);
  } else if (kind == kImageFile) {
    CFileTypeList kinds;
    if (mode == kImageIcon) kinds.Add(kIconKind);
    else kinds.AddCategoryPreferredFirst(kImageCategory, false);
    const std::u16string chosen = ChooseFileOfKinds(
        hwnd, std::u16string(ResourceString(mode == kImageIcon ? kIconOpenTitle : kImageOpenTitle)), kinds, false);
    // An empty choice means the file dialog was cancelled and leaves the text alone. Otherwise the
    // alias form of the path is used if there is one.
    if (!chosen.empty()) {
      std::u16string aliased;
      SetEditText(ToSourceAliasPath(chosen, aliased) ? aliased : chosen);
    }
  } else {
    std::u16string text = EditText();
    if (RunFieldPicker(hwnd, text, object, -1)) SetEditText(text);
  }
  vorn::SetFocus(hwnd);
}

void CImageTool::Refuse(const std::u16string& message) {
  App().MessageBox(message, GetWindowText(), MB_OK | MB_ICONEXCLAMATION);
}

// Every refusal returns with the dialog still open and the caller's text untouched. The binary
// kind is checked for empty text only.
void CImageTool::OnOK() {
  const std::u16string text = TrimBlanks(EditText());
  if (text.empty()) {
    Refuse(std::u16string(ResourceString(kEmptyTexts[kind])));
    return;
  }
  if (kind == kImageFile) {
    const std::u16string name = UnquoteText(text);
    std::u16string path = name;
    // The alias is resolved for the existence test alone; the message and the stored text keep
    // what the edit control shows. Wildcards are refused even if the test passes.
    if (!ResolveSourceAlias(name, path)) path = name;
    if (!FileExists(path) || name.find_first_of(u"*?") != std::u16string::npos) {
      Refuse(FormatMessageText(ResourceString(kMissing), {name}));
      return;
    }
  } else if (kind == kImageResource) {
    // The first blank ends the resource name: "#101 pics.dll" means resource 101 of pics.dll,
    // while "#101" alone means the default library.
    const size_t blank = text.find(u' ');
    const std::u16string name = blank == std::u16string::npos ? text : text.substr(0, blank);
    const std::u16string library =
        blank == std::u16string::npos ? DefaultPictureLibrary() : UnquoteText(TrimBlanks(text.substr(blank + 1)));
    if (!FileExists(library)) {
      Refuse(FormatMessageText(ResourceString(kMissing), {library}));
      return;
    }
    HMODULE module = LoadPictureLibrary(library);
    if (!module) {
      Refuse(std::u16string(ResourceString(kLibraryUnloadable)));
      return;
    }
    bool found = false;
    if (mode == kImageIcon) {
      if (HICON icon = LoadIconW(module, ResourceId(name))) {
        DestroyIcon(icon);
        found = true;
      }
    } else {
      // FindResourceW only looks the bitmap up, so there is nothing to free but the module.
      found = FindResourceW(module, ResourceId(name), MAKEINTRESOURCEW(RT_BITMAP)) != nullptr;
    }
    // The module is freed before the result is judged, so both outcomes release it.
    FreeLibrary(module);
    if (!found) {
      Refuse(FormatMessageText(ResourceString(kMissing), {name}));
      return;
    }
  }
  std::u16string keyword(kKeywords[kind]);
  if (mode == kImageButton && SendDlgItemMessageW(hwnd, kImageSecond, BM_GETCHECK, 0, 0) == 1) keyword += u":2";
  // With the second box checked this gives, for example, "resource:2 #101 pics.dll", which
  // ReadImageText can read back.
  value = keyword + u" " + text;
  EndDialog(IDOK);
}

// ---- the resource picker

const MessageMapEntry CTazraBitmaps::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kPickerList, CTazraBitmaps::OnSelection),
    VORN_COMMAND(kPickerBrowse, CTazraBitmaps::OnBrowseLibrary),
};
const MessageMap CTazraBitmaps::messageMap{"CTazraBitmaps", &CSavePositionDialog::messageMap,
                                           CTazraBitmaps::messageEntries};

// `library` is copied from `defaultLibrary`, so the latter must be declared first in the class.
CTazraBitmaps::CTazraBitmaps(std::u16string_view start, int pickerMode, CWnd* parent)
    : CSavePositionDialog(kResourcePickerTemplate, parent, u"ResourcePicker"),
      initial(start),
      mode(pickerMode),
      defaultLibrary(DefaultPictureLibrary()),
      library(defaultLibrary) {}

// The preview goes before the module it was loaded from.
CTazraBitmaps::~CTazraBitmaps() {
  ClearPreview();
  FreeLibraryModule();
}

bool CTazraBitmaps::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  const std::u16string text = TrimBlanks(initial);
  const size_t blank = text.find(u' ');
  // For "#101 pics.dll" the wanted name is 101, without the "#", because the list shows numeric
  // names that way. A library that does not exist is ignored and the default one stays.
  std::u16string wanted = blank == std::u16string::npos ? text : text.substr(0, blank);
  if (!wanted.empty() && wanted[0] == u'#') wanted = wanted.substr(1);
  if (blank != std::u16string::npos) {
    const std::u16string rest = UnquoteText(TrimBlanks(text.substr(blank + 1)));
    if (!rest.empty() && FileExists(rest)) library = rest;
  }
  if (FillList()) LoadLibraryModule();
  SetDlgItemTextW(hwnd, kPickerLibrary, library.c_str());
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, kPickerLibrary), kFalse);
  if (mode == kImageIcon) {
    vorn::ShowWindow(vorn::GetDlgItem(hwnd, kPickerPreview), SW_HIDE);
    SetWindowText(std::u16string(ResourceString(kIconOpenTitle)));
    SetDlgItemTextW(hwnd, kPickerLabel, std::u16string(ResourceString(kIconLabel)).c_str());
  } else {
    vorn::ShowWindow(vorn::GetDlgItem(hwnd, kPickerIcon), SW_HIDE);
  }
  HWND list = vorn::GetDlgItem(hwnd, kPickerList);
  if (SendMessageW(list, LB_GETCOUNT, 0, 0) > 0) {
    // A start of -1 searches the whole list. When the wanted name is absent the first row is
    // selected, and as selecting from code sends no notification, Preview is called directly.
    const LRESULT at =
        SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(wanted.c_str()));
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at >= 0 ? at : 0), 0);
    Preview();
  }
  UpdateOK();
  return result;
}

// The list is emptied before the scan, so after a failure both it and `entries_` are empty and
// UpdateOK turns OK off. The item data links a row to its entry wherever the list box places it.
bool CTazraBitmaps::FillList() {
  HWND list = vorn::GetDlgItem(hwnd, kPickerList);
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  if (!ScanLibraryResources(library, mode == kImageIcon ? RT_GROUP_ICON : RT_BITMAP, entries_)) {
    entries_.clear();
    return false;
  }
  for (size_t i = 0; i < entries_.size(); ++i) {
    const LRESULT at = SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entries_[i].name.c_str()));
    if (at >= 0) SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(at), static_cast<LPARAM>(i));
  }
  return true;
}

// Frees the module held before. If loading fails `module_` is null, and Preview then shows
// nothing.
void CTazraBitmaps::LoadLibraryModule() {
  FreeLibraryModule();
  module_ = LoadPictureLibrary(library);
}

void CTazraBitmaps::FreeLibraryModule() {
  if (module_) FreeLibrary(module_);
  module_ = nullptr;
}

// The control lets go of the picture before the handle is destroyed, so it never has to draw a
// deleted one. Clearing the handles makes a second call harmless, which the destructor relies on.
void CTazraBitmaps::ClearPreview() {
  if (HWND preview = vorn::GetDlgItem(hwnd, mode == kImageIcon ? kPickerIcon : kPickerPreview))
    SendMessageW(preview, mode == kImageIcon ? STM_SETICON : STM_SETIMAGE, mode == kImageIcon ? 0 : IMAGE_BITMAP, 0);
  if (bitmap_) DeleteObject(bitmap_);
  if (icon_) DestroyIcon(icon_);
  bitmap_ = nullptr;
  icon_ = nullptr;
}

void CTazraBitmaps::Preview() {
  // Clearing comes first, so each early return below leaves an empty preview.
  ClearPreview();
  HWND list = vorn::GetDlgItem(hwnd, kPickerList);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (at < 0 || !module_) return;
  const LRESULT index = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  const ScannedResource& entry = entries_[static_cast<size_t>(index)];
  // The "#" that the scan removed is put back; otherwise ResourceId would look for a resource
  // whose name is the text 101 and not for the id 101.
  const std::u16string name = entry.numeric ? u"#" + entry.name : entry.name;
  if (mode == kImageIcon) {
    icon_ = LoadIconW(module_, ResourceId(name));
    if (icon_) SendDlgItemMessageW(hwnd, kPickerIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon_), 0);
  } else {
    bitmap_ = LoadBitmapW(module_, ResourceId(name));
    if (bitmap_)
      SendDlgItemMessageW(hwnd, kPickerPreview, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap_));
  }
}

void CTazraBitmaps::OnBrowseLibrary() {
  CFileTypeList kinds;
  kinds.Add(kLibraryKind);
  const std::u16string chosen = ChooseFileOfKinds(hwnd, std::u16string(ResourceString(kLibraryOpenTitle)), kinds, false);
  // Cancel keeps the old library, list and preview.
  if (chosen.empty()) return;
  library = chosen;
  SetDlgItemTextW(hwnd, kPickerLibrary, library.c_str());
  // The new library stays in place even if it lists nothing; its path is shown, the old module and
  // preview go, and OK is disabled.
  const bool listed = FillList();
  if (listed) LoadLibraryModule();
  else FreeLibraryModule();
  HWND list = vorn::GetDlgItem(hwnd, kPickerList);
  if (listed && SendMessageW(list, LB_GETCOUNT, 0, 0) > 0) {
    vorn::SetFocus(list);
    SendMessageW(list, LB_SETCURSEL, 0, 0);
    Preview();
  } else {
    ClearPreview();
  }
  UpdateOK();
}

void CTazraBitmaps::UpdateOK() {
  const bool any = SendDlgItemMessageW(hwnd, kPickerList, LB_GETCOUNT, 0, 0) > 0;
  vorn::EnableWindow(vorn::GetDlgItem(hwnd, IDOK), any ? kTrue : kFalse);
}

void CTazraBitmaps::OnOK() {
  HWND list = vorn::GetDlgItem(hwnd, kPickerList);
  const LRESULT at = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // Without a selected row OK does nothing and the dialog stays open.
  if (at < 0) return;
  const LRESULT index = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(at), 0);
  if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
  const ScannedResource& entry = entries_[static_cast<size_t>(index)];
  // A numeric entry 101 gives "#101", and a library other than the default follows after a blank
  // as a quoted path. CImageTool::OnOK splits at that blank and takes the quotes off. The
  // libraries are compared as text, so another spelling of the default path is written out too.
  result = (entry.numeric ? u"#" : u"") + entry.name;
  // Only another library than the program's own is named after it.
  if (library != defaultLibrary) result += u" " + QuotePath(library);
  EndDialog(IDOK);
}

// `text` is both input and output; on Cancel it is unchanged and the result is false.
bool RunImageTool(HWND owner, std::u16string& text, ISupports* object, int mode) {
  CImageTool tool(mode, text, object, CWnd::FromHandle(owner));
  return tool.DoModal() == IDOK;
}

}  // namespace vorn
