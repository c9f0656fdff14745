/*
 * Shows two modal dialogs and hooks them into the navigator. RegisterCatalogDialogs stores two
 * callbacks in the shared NavigatorDialogs record, and each builds its dialog on the stack and
 * runs it to the end. The options dialog writes to the settings store and to the caller's flag in
 * OnOK, while the item dialog formats a copy of the facts once in OnInitDialog.
 */
#include "design/properties/catalog_dialogs.h"

#include <string>

#include "design/properties/property_pages.h"
#include "engine/builtins/settings_store.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr int kSearchPathBox = 10, kTabs = 11, kExtensionsBox = 12;
constexpr int kNameItem = 10, kFolderItem = 11, kTypeItem = 13, kDateItem = 16, kSizeItem = 17, kReadOnlyItem = 18,
              kArchiveItem = 19;
constexpr unsigned kReadOnlyText = 32192, kArchiveText = 32193;
constexpr uint32_t kReadOnlyBit = 0x01, kArchiveBit = 0x20;
constexpr size_t kFormatLength = 28;

// The template's format text of an item filled with the texts in turn.
std::u16string FilledFormat(HWND dialog, int item, std::initializer_list<PrintfArg> args) {
  // The format is read from the control that is about to receive the result, so this works once
  // per item: after the caller has set the text, the format is gone.
  const std::u16string format = ItemTextOf(dialog, item).substr(0, kFormatLength);
  return StrPrintf(format, args);
}
}  // namespace

std::u16string CatalogFolderText(const std::u16string& path) {
  // For "C:\WORK\A.TXT" the cut is 7, and "C:\WORK\" with its 8 characters loses the last one.
  // "C:\A.TXT" gives "C:\", whose 3 characters stay. A bare name gives an empty text.
  const size_t cut = path.find_last_of(u"\\/");
  if (cut == std::u16string::npos) return {};
  std::u16string folder = path.substr(0, cut + 1);
  if (folder.size() > 3) folder.pop_back();
  return folder;
}

CCatalogPropertiesDialog::CCatalogPropertiesDialog(CWnd* owner, bool& showExtensions)
    : CDialog(kCatalogPropertiesTemplate, owner), showExtensions_(showExtensions) {}

bool CCatalogPropertiesDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  InsertTabCaptions(hwnd, kTabs, {32189});
  CheckItem(hwnd, kSearchPathBox, GetNavigatorSearchPath());
  CheckItem(hwnd, kExtensionsBox, showExtensions_);
  return result;
}

void CCatalogPropertiesDialog::OnOK() {
  // showExtensions_ refers to the caller's variable, so it changes here and stays as it was when
  // the dialog is cancelled.
  showExtensions_ = IsItemChecked(hwnd, kExtensionsBox) != 0;
  SetNavigatorShowFileExtensions(showExtensions_ ? 1 : 0);
  SetNavigatorSearchPath(IsItemChecked(hwnd, kSearchPathBox));
  EndDialog(IDOK);
}

CCatalogItemPropertiesDialog::CCatalogItemPropertiesDialog(CWnd* owner, NavigatorItemFacts facts)
    : CDialog(kCatalogItemPropertiesTemplate, owner), facts_(std::move(facts)) {}

bool CCatalogItemPropertiesDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  const std::u16string& path = facts_.path;
  const size_t cut = path.find_last_of(u"\\/");
  // Without a separator the whole path is the name, and CatalogFolderText leaves the folder item
  // empty.
  const std::u16string name = cut == std::u16string::npos ? path : path.substr(cut + 1);
  SetDlgItemTextW(hwnd, kNameItem, name.c_str());
  SetDlgItemTextW(hwnd, kFolderItem, CatalogFolderText(path).c_str());
  SetDlgItemTextW(hwnd, kTypeItem, facts_.typeDescription.substr(0, 90).c_str());
  SetDlgItemTextW(hwnd, kDateItem, FilledFormat(hwnd, kDateItem, {facts_.dateText, facts_.timeText}).c_str());
  SetDlgItemTextW(hwnd, kSizeItem, FilledFormat(hwnd, kSizeItem, {facts_.sizeText}).c_str());
  // The temporary string lives until the call ends, so its c_str() stays valid for
  // SetDlgItemTextW. A clear bit empties the item.
  SetDlgItemTextW(hwnd, kReadOnlyItem,
                  facts_.attributes & kReadOnlyBit ? std::u16string(ResourceString(kReadOnlyText)).c_str() : u"");
  SetDlgItemTextW(hwnd, kArchiveItem,
                  facts_.attributes & kArchiveBit ? std::u16string(ResourceString(kArchiveText)).c_str() : u"");
  return result;
}

void RegisterCatalogDialogs() {
  NavigatorDialogs& dialogs = RegisteredNavigatorDialogs();
  dialogs.properties = [](HWND owner, bool& showExtensions) {
    CCatalogPropertiesDialog dialog(CWnd::FromHandle(owner), showExtensions);
    return dialog.DoModal() == IDOK;
  };
  dialogs.itemProperties = [](HWND owner, const NavigatorItemFacts& item) {
    CCatalogItemPropertiesDialog dialog(CWnd::FromHandle(owner), item);
    dialog.DoModal();
  };
}

}  // namespace vorn
