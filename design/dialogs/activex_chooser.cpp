/*
 * Reads the registered control classes from the registry, offers them in two dialogs and keeps the
 * palette's choice as a numbered list in the settings. One dialog picks a single class and shows a
 * live preview; the other moves classes between an available and a chosen list. The settings hold
 * the count under key 0 and the class id texts under 1 up to the count. List rows carry an index
 * into the dialog's records as item data. Changes are written before the hook is called, so its
 * receiver can read the new list.
 */
#include "design/dialogs/activex_chooser.h"

#include <algorithm>

#include "engine/builtins/settings_store.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/dialogs.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/modules.h"
#include "host/os/registry.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "media/ole/activex_container.h"
#include "media/ole/activex_control.h"

namespace vorn {

namespace {

constexpr size_t kClassIdTextLength = 128, kBitmapValueLength = 276;
constexpr UINT kMutedErrors = 0x0001 | 0x8000;  // SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX

std::u16string ClassKeyValue(std::u16string_view key) {
  char16_t buffer[261] = {};
  // The size is in bytes, 522 for the 261 characters. A missing key and a value that doesn't fit
  // both give an empty text.
  LONG size = sizeof buffer;
  const std::u16string name(key);
  if (RegQueryValueW(HKEY_CLASSES_ROOT, name.c_str(), buffer, &size) != ERROR_SUCCESS) return {};
  return buffer;
}

// Tells a missing key from one whose value is empty, which ClassKeyValue alone can't.
bool ClassKeyOpens(std::u16string_view key) {
  HKEY opened = nullptr;
  const std::u16string name(key);
  if (RegOpenKeyW(HKEY_CLASSES_ROOT, name.c_str(), &opened) != ERROR_SUCCESS) return false;
  RegCloseKey(opened);
  return true;
}

// The record of a class key that opens (its name read when `named`).
std::optional<COCXInfo> ClassRecord(std::u16string_view classIdText) {
  COCXInfo info;
  if (!ParseGuidText(classIdText, info.clsid)) return std::nullopt;
  const std::u16string key = u"CLSID\\" + std::u16string(classIdText);
  if (!ClassKeyOpens(key)) return std::nullopt;
  info.className = ClassKeyValue(key);
  // Without a ProgID subkey the class id text takes its place, so the record still has a text that
  // names the class. A missing server path just stays empty.
  if (!ReadClassSubkey(u"ProgID", classIdText, info.progId)) info.progId = classIdText;
  ReadClassSubkey(u"InProcServer32", classIdText, info.serverPath);
  return info;
}

}  // namespace

// True means that the subkey exists, even with an empty value; on false, out is left as it was.
bool ReadClassSubkey(std::u16string_view subKey, std::u16string_view classIdText, std::u16string& out) {
  const std::u16string key = u"CLSID\\" + std::u16string(classIdText) + u"\\" + std::u16string(subKey);
  if (!ClassKeyOpens(key)) return false;
  out = ClassKeyValue(key).substr(0, 260);
  return true;
}

// The value has the form path, comma, resource number: "tool.ocx", 101 gives the path tool.ocx and
// the resource name #101. Any part that is missing gives null. The bitmap belongs to the caller,
// who has to delete it.
HBITMAP LoadToolBoxBitmap(std::u16string_view classIdText) {
  std::u16string value;
  // The second subkey is read only when the first doesn't exist.
  if (!ReadClassSubkey(u"ToolBoxBitmap32", classIdText, value) && !ReadClassSubkey(u"ToolBoxBitmap", classIdText, value))
    return nullptr;
  value = value.substr(0, kBitmapValueLength / 2);
  const size_t comma = value.find(u',');
  if (comma == std::u16string::npos) return nullptr;
  std::u16string path = value.substr(0, comma), number = value.substr(comma + 1);
  // A text of blanks only is erased whole, since the search then gives npos, and the test for an
  // empty number below catches it.
  number.erase(0, number.find_first_not_of(u' '));
  // The length test keeps a single quote from being taken as both the opening and the closing one.
  if (path.size() >= 2 && path.front() == u'"' && path.back() == u'"') path = path.substr(1, path.size() - 2);
  if (path.empty() || number.empty()) return nullptr;
  int n = 0;
  // Reading stops at the first character that is no digit: 12abc counts as 12, while -5 gives 0
  // and is refused below.
  for (const char16_t c : number) {
    if (c < u'0' || c > u'9') break;
    n = n * 10 + (c - u'0');
  }
  if (n <= 0) return nullptr;
  // Keeps Windows from showing an error box for a file that can't be loaded; the former mode is
  // put back straight after the call.
  const UINT previous = SetErrorMode(kMutedErrors);
  // Loaded as data, the module serves its resources without its entry point being run.
  HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  SetErrorMode(previous);
  if (!module) return nullptr;
  const std::u16string name = u"#" + number.substr(0, number.find_first_not_of(u"0123456789"));
  HBITMAP bitmap = LoadBitmapW(module, reinterpret_cast<LPCWSTR>(name.c_str()));
  // The bitmap is a GDI object of its own and outlives the module it was read from.
  FreeLibrary(module);
  return bitmap;
}

// From the settings, the list comes in the stored order and with bitmaps; from the registry it
// comes in the order of enumeration, without bitmaps.
std::vector<COCXInfo> LoadActiveXComponentList(bool fromSettings) {
  std::vector<COCXInfo> list;
  if (!ClassKeyOpens(u"CLSID")) return list;
  if (fromSettings) {
    const int32_t count = ReadSettingInt(kComponentsSection, u"0", 0);
    for (int32_t i = 1; i <= count; ++i) {
      const std::u16string text = ReadSettingString(kComponentsSection, Utf8ToUtf16(std::to_string(i)), u"", kClassIdTextLength);
      // A number without a text, or with a class that is no longer registered, is passed over and
      // the later ones are still read.
      if (text.empty()) continue;
      std::optional<COCXInfo> info = ClassRecord(text);
      if (!info) continue;
      info->bitmap = LoadToolBoxBitmap(text);
      // The palette shows no control without a picture of its own.
      if (info->bitmap) list.push_back(std::move(*info));
    }
    return list;
  }
  HKEY classes = nullptr;
  if (RegOpenKeyW(HKEY_CLASSES_ROOT, u"CLSID", &classes) != ERROR_SUCCESS) return list;
  char16_t name[260] = {};
  for (DWORD i = 0; RegEnumKeyW(classes, i, name, 260) == ERROR_SUCCESS; ++i) {
    std::u16string ignored;
    // Only the presence of the Control subkey marks a class as a control; its value is not used.
    if (!ReadClassSubkey(u"Control", name, ignored)) continue;
    std::optional<COCXInfo> info = ClassRecord(name);
    if (info && !info->className.empty()) list.push_back(std::move(*info));
  }
  RegCloseKey(classes);
  return list;
}

namespace {
void (*componentListChanged)() = nullptr;
void ComponentListChanged() {
  if (componentListChanged) componentListChanged();
}
}  // namespace

// There is one hook at a time: a new one replaces the last, and null turns the notice off.
void SetComponentListChangedHook(void (*hook)()) { componentListChanged = hook; }

void AddComponentToSettings(std::u16string_view classIdText) {
  const int32_t count = ReadSettingInt(kComponentsSection, u"0", 0);
  for (int32_t i = 1; i <= count; ++i) {
    const std::u16string text = ReadSettingString(kComponentsSection, Utf8ToUtf16(std::to_string(i)), u"", kClassIdTextLength);
    GUID kept{}, given{};
    // Texts that differ in spelling but parse to the same GUID count as the same class, so it is
    // not stored twice and the hook is not called.
    if (text == classIdText || (ParseGuidText(text, kept) && ParseGuidText(classIdText, given) && kept == given)) return;
  }
  // With a count of 3, key 0 becomes 4 and the new text goes under key 4.
  WriteSettingInt(kComponentsSection, u"0", count + 1);
  WriteSettingString(kComponentsSection, Utf8ToUtf16(std::to_string(count + 1)), classIdText);
  ComponentListChanged();
}

// ---- the chooser ----

const MessageMapEntry CActiveXSelectTool::messageEntries[] = {
    VORN_CONTROL(LBN_SELCHANGE, kChooserList, CActiveXSelectTool::OnListChange),
    VORN_CONTROL(LBN_DBLCLK, kChooserList, CActiveXSelectTool::OnListDoubleClick),
};
const MessageMap CActiveXSelectTool::messageMap{"CActiveXSelectTool", &CSavePositionDialog::messageMap,
                                                CActiveXSelectTool::messageEntries};

CActiveXSelectTool::CActiveXSelectTool(CWnd* parent, std::u16string classIdText)
    : CSavePositionDialog(kActiveXSelectTemplate, parent, u"ActiveXSelect"), classIdText(std::move(classIdText)) {}

// Whoever deletes the preview earlier also sets it to null, so this frees it only when the dialog
// ends without OK.
CActiveXSelectTool::~CActiveXSelectTool() { delete preview_; }

bool CActiveXSelectTool::OnInitDialog() {
  const bool answer = CSavePositionDialog::OnInitDialog();
  CLSID initial = GUID_NULL;
  const bool hasInitial = !classIdText.empty() && ClassIdFromText(classIdText, initial);
  HWND list = ::vorn::GetDlgItem(hwnd, kChooserList);
  for (COCXInfo& info : LoadActiveXComponentList(false)) {
    // The class is kept only if its ProgID text leads back to a class id, because the preview is
    // created from that text.
    CLSID id{};
    // A class named like a class id is no control a user would choose.
    if (!ClassIdFromText(info.progId, id) || info.className.empty() || info.className.front() == u'{') {
      if (info.bitmap) DeleteObject(info.bitmap);
      continue;
    }
    records_.push_back(std::move(info));
  }
  // Sorted before any row is added: the rows store indexes into this vector, so its order must not
  // change from here on.
  std::sort(records_.begin(), records_.end(), [](const COCXInfo& a, const COCXInfo& b) { return a.className < b.className; });
  for (size_t i = 0; i < records_.size(); ++i) {
    // The answer is the row where the text landed, which need not be i if the list box sorts by
    // itself; the item data ties the row to its record.
    const LRESULT row = ::vorn::SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(records_[i].className.c_str()));
    ::vorn::SendMessageW(list, LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(i));
    if (hasInitial && records_[i].clsid == initial) ::vorn::SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
  }
  // Setting the selection by message sends no LBN_SELCHANGE, so the first preview has to be asked
  // for here.
  ShowPreview();
  CenterWindow();
  return answer;
}

void CActiveXSelectTool::ShowPreview() {
  // The old control goes first, as the new one is made in the same area with the same child id.
  delete preview_;
  preview_ = nullptr;
  HWND area = ::vorn::GetDlgItem(hwnd, kChooserPreview);
  ::vorn::InvalidateRect(area, nullptr, 1);
  HWND list = ::vorn::GetDlgItem(hwnd, kChooserList);
  const LRESULT row = ::vorn::SendMessageW(list, LB_GETCURSEL, 0, 0);
  // With no row selected the list box answers -1; both texts are emptied and no control is made.
  if (row < 0) {
    ::vorn::SetDlgItemTextW(hwnd, kChooserClassIdText, u"");
    ::vorn::SetDlgItemTextW(hwnd, kChooserServerPath, u"");
    return;
  }
  const COCXInfo& info = records_[static_cast<size_t>(::vorn::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0))];
  ::vorn::SetDlgItemTextW(hwnd, kChooserClassIdText, GuidText(info.clsid).c_str());
  ::vorn::SetDlgItemTextW(hwnd, kChooserServerPath, info.serverPath.c_str());
  preview_ = new CActiveXContainer(CWnd::FromHandle(area), info.progId, kChooserPreviewControl, true, nullptr, nullptr);
  result = preview_->CreationResult();
  ::vorn::SetFocus(list);
}

void CActiveXSelectTool::OnListChange() { ShowPreview(); }

void CActiveXSelectTool::OnListDoubleClick() { OnOK(); }

void CActiveXSelectTool::OnOK() {
  // Emptied first, so that OK without a selected row hands back an empty text.
  classIdText.clear();
  // The extent comes from the live control and has to be read before the preview is deleted below.
  if (preview_) extent = preview_->GetControlExtent();
  HWND list = ::vorn::GetDlgItem(hwnd, kChooserList);
  const LRESULT row = ::vorn::SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (row >= 0) {
    classIdText = GuidText(records_[static_cast<size_t>(::vorn::SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0))].clsid);
    // Choosing a class here also puts it on the palette's list, unless it is there already.
    AddComponentToSettings(classIdText);
  }
  // Removed while the dialog's window, in which the control sits, still exists.
  delete preview_;
  preview_ = nullptr;
  CSavePositionDialog::OnOK();
}

// ---- the palette's controls ----

const MessageMapEntry CActiveXComponentSelectTool::messageEntries[] = {
    VORN_COMMAND(2032, CActiveXComponentSelectTool::OnAdd),
    VORN_COMMAND(2033, CActiveXComponentSelectTool::OnAddAll),
    VORN_COMMAND(2034, CActiveXComponentSelectTool::OnRemove),
    VORN_COMMAND(2035, CActiveXComponentSelectTool::OnRemoveAll),
    VORN_CONTROL(LBN_DBLCLK, 2030, CActiveXComponentSelectTool::OnAdd),
    VORN_CONTROL(LBN_DBLCLK, 2031, CActiveXComponentSelectTool::OnRemove),
};
const MessageMap CActiveXComponentSelectTool::messageMap{"CActiveXComponentSelectTool",
                                                         &CSavePositionDialog::messageMap,
                                                         CActiveXComponentSelectTool::messageEntries};

// The records are read once, before there are any list rows, and their order stays fixed, so an
// index stored in a row remains valid in both lists.
CActiveXComponentSelectTool::CActiveXComponentSelectTool(CWnd* parent)
    : CSavePositionDialog(kActiveXComponentTemplate, parent, u"ActiveXComponents"),
      records_(LoadActiveXComponentList(false)) {
  layout = kDualListLayout1;
}

void CActiveXComponentSelectTool::AddRecord(CListBox& list, size_t index) {
  const int row = list.AddString(records_[index].className.c_str());
  list.SendMessage(LB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(index));
}

bool CActiveXComponentSelectTool::OnInitDialog() {
  const bool answer = CSavePositionDialog::OnInitDialog();
  dialog = this;
  CDualListBoxes::Attach();
  // The palette's list first; every other registered control is available.
  std::vector<bool> chosenMark(records_.size(), false);
  const int32_t count = ReadSettingInt(kComponentsSection, u"0", 0);
  for (int32_t i = 1; i <= count; ++i) {
    const std::u16string text = ReadSettingString(kComponentsSection, Utf8ToUtf16(std::to_string(i)), u"", 64);
    GUID id{};
    if (!ParseGuidText(text, id)) continue;
    // The chosen rows follow the order of the settings. The mark keeps a class stored twice from
    // getting two rows, and a class that isn't registered gets none.
    for (size_t k = 0; k < records_.size(); ++k)
      if (records_[k].clsid == id && !chosenMark[k]) {
        chosenMark[k] = true;
        AddRecord(chosen, k);
        break;
      }
  }
  for (size_t k = 0; k < records_.size(); ++k)
    if (!chosenMark[k]) AddRecord(available, k);
  if (available.GetCount() > 0) available.SetCurSel(0);
  UpdateButtons();
  return answer;
}

// Lists all the records without regard to the chosen list, so it fits a state in which nothing is
// chosen.
bool CActiveXComponentSelectTool::Fill() {
  available.ResetContent();
  for (size_t k = 0; k < records_.size(); ++k) AddRecord(available, k);
  if (available.GetCount() > 0) available.SetCurSel(0);
  return true;
}

void CActiveXComponentSelectTool::OnOK() {
  const int n = chosen.GetCount();
  // Keys above the new count are not cleared here; the readers stop at the count. With two rows,
  // key 0 holds 2 and only keys 1 and 2 are read.
  WriteSettingInt(kComponentsSection, u"0", n);
  for (int i = 0; i < n; ++i)
    WriteSettingString(kComponentsSection, Utf8ToUtf16(std::to_string(i + 1)),
                       GuidText(records_[static_cast<size_t>(chosen.SendMessage(LB_GETITEMDATA, static_cast<WPARAM>(i)))].clsid));
  CSavePositionDialog::OnOK();
  // Comes after the writes, so the hook finds the whole new list in the settings.
  ComponentListChanged();
}

bool RunActiveXComponentSelectTool(CWnd* parent) {
  CActiveXComponentSelectTool tool(parent);
  return tool.DoModal() == IDOK;
}

bool RunActiveXSelectTool(CWnd* parent, std::u16string& classIdText, SIZE& extent, HRESULT& result) {
  CActiveXSelectTool tool(parent, classIdText);
  if (tool.DoModal() != IDOK) return false;
  // The caller's values change only on OK, so cancelling leaves them as they were. After OK the
  // class id text can still be empty, when no row was selected.
  classIdText = tool.classIdText;
  extent = tool.extent;
  result = tool.result;
  return true;
}

void RegisterActiveXChooser() {
  SetActiveXChooser([](CWnd* parent, std::u16string& classIdText, SIZE& extent) {
    // The registered function has no parameter for the creation result, so it is received here and
    // dropped.
    HRESULT result = 1;
    return RunActiveXSelectTool(parent, classIdText, extent, result);
  });
}

}  // namespace vorn
