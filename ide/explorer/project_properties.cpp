// The Project Properties dialog: three pages (project, compile, build) in a
// tab control, read from and written to the project control through the
// explorer document.
#include <iterator>
#include <memory>

#include "app/browse_file.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/dialog.h"
#include "host/os/common_controls.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "ide/explorer/control_hints.h"
#include "ide/explorer/project_dialogs.h"
#include "ide/explorer/project_explorer_doc.h"
#include "platform/file_resolution.h"
#include "resources/strings.h"

namespace vorn {
namespace {

using M = ProjectMember;

constexpr int kTabs = 210, kLocation = 220, kMainFile = 222, kParameters = 223, kAuthor = 224, kDescription = 225,
              kWeb = 226, kDefines = 230, kLogFile = 232, kExecutable = 240, kIconFile = 242, kBmpFile = 244;
constexpr int kLogFilePick = 233, kExecutablePick = 241;
constexpr unsigned kNoneEntry = 35297, kEmptyExecutable = 35296;
constexpr FileKind kLogKind = 64, kExecutableKind = 60;  // .txt, .exe

// The hints of the pages' controls (each page has its own).
// clang-format off
const ControlHint kPageHints[] = {
    {kMainFile, 35275}, {kWeb, 35276}, {kParameters, 35272}, {kAuthor, 35273}, {kDescription, 35274},  // page 1
    {kDefines, 35280}, {kLogFile, 35282}, {kLogFilePick, 35283},                                      // page 2
    {kExecutable, 35290}, {kExecutablePick, 35291}, {kIconFile, 35292}, {kBmpFile, 35294},            // page 3
};
// clang-format on

// A page of the dialog; the pickers beside the log and executable fields
// (each on its own page) put the chosen name into the field.
class CPropertyPage : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CPropertyPage(UINT id) : CDialog(id) {}

 private:
  void OnBrowseLogFile() { BrowseFileIntoEdit(vorn::GetDlgItem(hwnd, kLogFile), kLogKind, false, hwnd); }
  void OnBrowseExecutable() {
    BrowseFileIntoEdit(vorn::GetDlgItem(hwnd, kExecutable), kExecutableKind, false, hwnd);
  }
};

const MessageMapEntry CPropertyPage::messageEntries[] = {
    VORN_CONTROL(BN_CLICKED, kLogFilePick, CPropertyPage::OnBrowseLogFile),
    VORN_CONTROL(BN_CLICKED, kExecutablePick, CPropertyPage::OnBrowseExecutable),
};
const MessageMap CPropertyPage::messageMap{"CProjectPropertyPage", &CDialog::messageMap, CPropertyPage::messageEntries};

std::u16string PageText(HWND page, int id) {
  // The buffer takes 1023 characters and the closing zero; longer text is cut there. A control
  // that does not exist gives an empty string.
  char16_t buffer[1024] = {};
  GetDlgItemTextW(page, id, buffer, 1024);
  return buffer;
}

// The none entry, then the names; the selection is the entry the shown name
// begins, the first when none does.
void FillNameCombo(HWND combo, const std::vector<std::u16string>& names, const std::u16string& shown) {
  // The none entry is at index 0, so the name at index n of the list stands at n + 1 in the combo.
  // ChosenName counts on this, so the combo must not sort its entries.
  SendMessageW(combo, CB_RESETCONTENT, 0, 0);
  const std::u16string none(ResourceString(kNoneEntry));
  SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(none.c_str()));
  for (const std::u16string& name : names) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  LRESULT at = shown.empty() ? CB_ERR
                             : SendMessageW(combo, CB_FINDSTRING, static_cast<WPARAM>(-1),
                                            reinterpret_cast<LPARAM>(shown.c_str()));
  SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(at == CB_ERR ? 0 : at), 0);
}

// The full name of the combo's choice: none for the none entry or no choice.
std::u16string ChosenName(HWND combo, const std::vector<std::u16string>& fullNames) {
  const LRESULT at = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  // Index 0 is the none entry and CB_ERR is negative, so both give an empty name. Index 2 gives
  // fullNames[1]; an index past the list, which may have shrunk since the combo was filled, gives
  // an empty name too.
  if (at <= 0 || static_cast<size_t>(at) > fullNames.size()) return {};
  return fullNames[static_cast<size_t>(at) - 1];
}

// Makes the three pages as modeless dialogs, lays them over each other in the tab control and
// shows one at a time. Fill reads the values once at the start, and only OnOK writes them back, so
// Cancel leaves the project's properties untouched.
class CProjectDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CProjectDialog(CProjectExplorerDoc* doc) : CDialog(2120), doc_(doc) {}

  bool OnInitDialog() override {
    CDialog::OnInitDialog();
    HWND tabs = vorn::GetDlgItem(hwnd, kTabs);
    for (int i = 0; i < 3; ++i) {
      // The index ties three things together: tab i has the caption string 35261 + i and the page
      // dialog 2121 + i, so the last tab uses 35263 and 2123.
      const std::u16string caption(ResourceString(35261 + static_cast<unsigned>(i)));
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char16_t*>(caption.c_str());
      SendMessageW(tabs, TCM_INSERTITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      pages_[i] = std::make_unique<CPropertyPage>(2121 + static_cast<UINT>(i));
      pages_[i]->CreateModeless(this);
      if (pages_[i]->hwnd) AttachControlHints(pages_[i]->hwnd, kPageHints, std::size(kPageHints));
    }
    RECT area{};
    vorn::GetWindowRect(tabs, &area);
    // The tab control's rectangle comes in screen coordinates, while the pages are placed in the
    // dialog's client area, so both corners are converted first. TCM_ADJUSTRECT with false then
    // shrinks the rectangle to the part below the tabs.
    POINT corners[2] = {{area.left, area.top}, {area.right, area.bottom}};
    for (POINT& p : corners) ScreenToClient(hwnd, &p);
    RECT display{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    SendMessageW(tabs, TCM_ADJUSTRECT, kFalse, reinterpret_cast<LPARAM>(&display));
    for (auto& page : pages_)
      if (page->hwnd) vorn::MoveWindow(page->hwnd, display.left, display.top, display.right - display.left,
                                       display.bottom - display.top, kTrue);
    Fill();
    // The stored tab may be out of range and is used as an array index's counterpart: 7 becomes 2
    // and -1 becomes 0.
    const int tab = std::clamp(GetProjectPropertiesCurrentTab(), 0, 2);
    SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tab), 0);
    // TCM_SETCURSEL sends no TCN_SELCHANGE, so the page must be shown by hand.
    ShowPage(tab);
    return true;
  }

  void OnOK() override {
    HWND p1 = pages_[0]->hwnd, p2 = pages_[1]->hwnd, p3 = pages_[2]->hwnd;
    std::vector<std::u16string> mains, icons, bitmaps;
    // The combos show titles but the project gets full names. The full list is read again here and
    // indexed by the combo's choice, so the control must return it in the same order as the title
    // list that Fill read.
    doc_->GetList(M::GetPossibleMainFileNames, mains);
    doc_->SetText(M::MainProjectFileName, ChosenName(vorn::GetDlgItem(p1, kMainFile), mains));
    doc_->SetNumber(M::WebApplication, vorn::IsDlgButtonChecked(p1, kWeb) == BST_CHECKED ? 1 : 0);
    doc_->SetText(M::Parameters, PageText(p1, kParameters));
    doc_->SetText(M::Author, PageText(p1, kAuthor));
    doc_->SetText(M::Description, PageText(p1, kDescription));
    doc_->SetText(M::Defines, PageText(p2, kDefines));
    // A typed name is replaced by its resolved form; when the resolution gives nothing, the typed
    // text is stored unchanged.
    std::u16string log = PageText(p2, kLogFile);
    if (!log.empty())
      if (std::u16string full = ResolveFileName(64, log, 0x180); !full.empty()) log = full;
    doc_->SetText(M::LogFileName, log);
    std::u16string executable = PageText(p3, kExecutable);
    if (!executable.empty())
      if (std::u16string full = ResolveFileName(60, executable, 0x180); !full.empty()) executable = full;
    // An empty name only brings a message: it is still stored, and the dialog goes on to close.
    if (executable.empty())
      MessageBoxW(hwnd, std::u16string(ResourceString(kEmptyExecutable)).c_str(), u"", MB_OK | MB_ICONASTERISK);
    doc_->SetText(M::BuildFileName, executable);
    doc_->GetList(M::GetPossibleIconFileNames, icons);
    doc_->SetText(M::IconFileName, ChosenName(vorn::GetDlgItem(p3, kIconFile), icons));
    doc_->GetList(M::GetPossibleBmpFileNames, bitmaps);
    doc_->SetText(M::BmpFileName, ChosenName(vorn::GetDlgItem(p3, kBmpFile), bitmaps));
    // The current tab is read before CDialog::OnOK ends the dialog. The modified flag is set on
    // each OK, whether or not a value differs.
    SetProjectPropertiesCurrentTab(static_cast<int>(SendMessageW(vorn::GetDlgItem(hwnd, kTabs), TCM_GETCURSEL, 0, 0)));
    doc_->SetFlag(M::ProjectPropertiesModified, true);
    CDialog::OnOK();
  }

 private:
  void Fill() {
    HWND p1 = pages_[0]->hwnd, p2 = pages_[1]->hwnd, p3 = pages_[2]->hwnd;
    // The string starts empty because GetText leaves its output alone when the member is missing;
    // the field is then shown empty.
    auto text = [&](M member, bool asTitle = false) {
      std::u16string value;
      doc_->GetText(member, value, asTitle);
      return value;
    };
    vorn::SetDlgItemTextW(p1, kLocation, doc_->GetProjectLocation().c_str());
    std::vector<std::u16string> names;
    // The list and the current name are both read in their title form, since FillNameCombo looks
    // for the one among the other.
    doc_->GetList(M::GetPossibleMainFileNames, names, true);
    FillNameCombo(vorn::GetDlgItem(p1, kMainFile), names, text(M::MainProjectFileName, true));
    int32_t web = 0;
    doc_->GetNumber(M::WebApplication, web);
    vorn::CheckDlgButton(p1, kWeb, web ? BST_CHECKED : BST_UNCHECKED);
    vorn::SetDlgItemTextW(p1, kParameters, text(M::Parameters).c_str());
    vorn::SetDlgItemTextW(p1, kAuthor, text(M::Author).c_str());
    vorn::SetDlgItemTextW(p1, kDescription, text(M::Description).c_str());
    vorn::SetDlgItemTextW(p2, kDefines, text(M::Defines).c_str());
    vorn::SetDlgItemTextW(p2, kLogFile, text(M::LogFileName).c_str());
    vorn::SetDlgItemTextW(p3, kExecutable, text(M::BuildFileName).c_str());
    names.clear();
    doc_->GetList(M::GetPossibleIconFileNames, names, true);
    FillNameCombo(vorn::GetDlgItem(p3, kIconFile), names, text(M::IconFileName, true));
    names.clear();
    doc_->GetList(M::GetPossibleBmpFileNames, names, true);
    FillNameCombo(vorn::GetDlgItem(p3, kBmpFile), names, text(M::BmpFileName, true));
  }
  void ShowPage(int index) {
    // Every page but the chosen one is hidden; an index outside 0 to 2 would hide all three.
    for (int i = 0; i < 3; ++i)
      if (pages_[i]->hwnd) vorn::ShowWindow(pages_[i]->hwnd, i == index ? SW_SHOW : SW_HIDE);
  }
  LRESULT OnTabNotify(WPARAM, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    // WM_NOTIFY also brings other controls' notices, so both the sender and the code are tested.
    // TCN_SELCHANGE comes after the change, so TCM_GETCURSEL already gives the new tab.
    if (header && header->idFrom == kTabs && header->code == TCN_SELCHANGE)
      ShowPage(static_cast<int>(SendMessageW(vorn::GetDlgItem(hwnd, kTabs), TCM_GETCURSEL, 0, 0)));
    return 0;
  }

  // Borrowed: the document must stay open until DoModal returns. The page objects belong to the
  // dialog and go with it.
  CProjectExplorerDoc* doc_;
  std::unique_ptr<CPropertyPage> pages_[3];
};

const MessageMapEntry CProjectDialog::messageEntries[] = {
    VORN_MESSAGE(WM_NOTIFY, CProjectDialog::OnTabNotify),
};
const MessageMap CProjectDialog::messageMap{"CProjectDialog", &CDialog::messageMap, CProjectDialog::messageEntries};

}  // namespace

// True only when the dialog ended with OK, after OnOK has written the values; false for Cancel,
// for no document and for a dialog that could not be shown.
bool RunProjectDialog(HWND parent, CProjectExplorerDoc* doc) {
  if (!doc) return false;
  CProjectDialog dialog(doc);
  dialog.parentWindow = parent ? CWnd::FromHandle(parent) : nullptr;
  return dialog.DoModal() == IDOK;
}

}  // namespace vorn
