/*
 * Runs dialogs and carries values between their controls and the dialog object's members. DoModal
 * and CreateModeless both get a checked template from FindTemplate and create the window from it;
 * WM_INITDIALOG then comes back through FrameworkDialogProc to OnInitDialog, which loads the
 * controls. OnOK reads them back through UpdateData and ends the dialog only if that succeeds. A
 * DataExchange lives for one UpdateData call, and values being saved wait in its list of writes
 * until Commit.
 */
#include "host/framework/dialog.h"

#include <limits>

#include "host/framework/win_app.h"
#include "host/os/characters.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr char16_t kNotAnInteger[] = u"Please enter an integer.";
constexpr UINT kHelpCommand = 1038;

// A whole signed decimal number, blanks around it allowed.
bool ParseInteger(const std::u16string& text, int& out) {
  // Only spaces are trimmed, so a tab fails, as does a blank between sign and digits. On failure
  // `out` keeps its old value.
  size_t i = 0, end = text.size();
  while (i < end && text[i] == u' ') ++i;
  while (end > i && text[end - 1] == u' ') --end;
  bool negative = false;
  if (i < end && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  if (i == end) return false;
  long long value = 0;
  for (; i < end; ++i) {
    if (text[i] < u'0' || text[i] > u'9') return false;
    value = value * 10 + (text[i] - u'0');
    // Lets 2147483648 through, one above the largest int, because "-2147483648" is valid and its
    // sign is applied later; the range check below then refuses the positive one. Stopping here
    // also keeps a long row of digits from overflowing the long long.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min()) return false;
  out = static_cast<int>(value);
  return true;
}

std::u16string TextOf(HWND control) {
  // One unit more than the length leaves room for the terminator; the resize then cuts the string
  // to the count really copied.
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(control)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::u16string Digits(int value) {
  const std::string s = std::to_string(value);
  return std::u16string(s.begin(), s.end());
}

}  // namespace

// ---- data exchange

HWND DataExchange::Control(int id) {
  // After the first failure each later item gets null and does nothing, so the first failing
  // control and its text are the ones reported. An id without a control is passed over in the same
  // way, and its member keeps its value.
  if (Failed()) return nullptr;
  return GetDlgItem(dialog_->hwnd, id);
}

void DataExchange::Text(int id, std::u16string& value) {
  HWND control = Control(id);
  if (!control) return;
  if (save_) {
    // Keep stores a reference to the member, so the member has to live until Commit.
    Keep(value, TextOf(control));
  } else {
    SetWindowTextW(control, value.c_str());
  }
}

void DataExchange::Int(int id, int& value) {
  HWND control = Control(id);
  if (!control) return;
  if (!save_) {
    SetWindowTextW(control, Digits(value).c_str());
    return;
  }
  int read = 0;
  if (!ParseInteger(TextOf(control), read)) {
    failedControl_ = control;
    failureText_ = kNotAnInteger;
    return;
  }
  Keep(value, read);
}

void DataExchange::Check(int id, int& value) { Number(id, value, BM_GETCHECK, BM_SETCHECK); }

// Walks the siblings in window order from `id` up to the next one with WS_GROUP. With three
// buttons and the second checked, saving gives 1; loading 1 checks the second and clears the
// others, and loading -1 clears them all.
void DataExchange::Radio(int id, int& value) {
  HWND first = Control(id);
  if (!first) return;
  int index = 0, checked = -1;
  for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT), ++index) {
    // The first button normally carries WS_GROUP itself, so it must not end the walk.
    if (h != first && (GetWindowLongW(h, GWL_STYLE) & WS_GROUP)) break;
    if (save_) {
      if (checked < 0 && SendMessageW(h, BM_GETCHECK, 0, 0) == BST_CHECKED) checked = index;
    } else {
      SendMessageW(h, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
  if (save_) Keep(value, checked);
}

// With nothing selected the list answers -1, and setting -1 clears the selection, so -1 survives a
// round trip.
void DataExchange::ListIndex(int id, int& value) { Number(id, value, LB_GETCURSEL, LB_SETCURSEL); }
void DataExchange::ComboIndex(int id, int& value) { Number(id, value, CB_GETCURSEL, CB_SETCURSEL); }

void DataExchange::Number(int id, int& value, UINT get, UINT set) {
  HWND control = Control(id);
  if (!control) return;
  if (save_) {
    Keep(value, static_cast<int>(SendMessageW(control, get, 0, 0)));
  } else {
    SendMessageW(control, set, static_cast<WPARAM>(value), 0);
  }
}

void DataExchange::Commit() {
  for (auto& write : writes_) write();
  writes_.clear();
}

// ---- the dialog

const MessageMapEntry CDialog::messageEntries[] = {
    VORN_COMMAND(IDOK, CDialog::OnOKCommand),
    VORN_COMMAND(IDCANCEL, CDialog::OnCancelCommand),
    VORN_COMMAND(kHelpCommand, CDialog::OnHelpCommand),
    VORN_MESSAGE(WM_CTLCOLORDLG, CDialog::OnColor),
    VORN_MESSAGE(WM_CTLCOLORSTATIC, CDialog::OnColor),
    VORN_MESSAGE(WM_CTLCOLORBTN, CDialog::OnColor),
    VORN_MESSAGE(WM_CTLCOLORMSGBOX, CDialog::OnColor),
};
const MessageMap CDialog::messageMap{"CDialog", &CWnd::messageMap, CDialog::messageEntries};

CDialog::CDialog(UINT id, CWnd* parent) : templateId(id), parentWindow(parent) {}
CDialog::CDialog(std::u16string name, CWnd* parent) : templateName(std::move(name)), parentWindow(parent) {}

// A template name takes precedence over the number. The data is parsed here before a window is
// made from it, so a damaged template ends in an error code and no window.
const void* CDialog::FindTemplate(size_t* size) const {
  HMODULE module = CurrentResourceHandle();
  LPCWSTR name = templateName.empty() ? MAKEINTRESOURCEW(templateId) : templateName.c_str();
  HRSRC found = FindResourceW(module, name, MAKEINTRESOURCEW(RT_DIALOG));
  const void* data = found ? LockResource(LoadResource(module, found)) : nullptr;
  if (!data) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  *size = SizeofResource(module, found);
  if (!ParseDialogTemplate(data, *size)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  return data;
}

// Without a parent of its own the dialog is owned by the application's main window, if there is
// one.
HWND CDialog::OwnerWindow() const {
  if (parentWindow) return parentWindow->hwnd;
  CWinApp* app = CurrentWinApp();
  return app && app->mainWindow ? app->mainWindow->hwnd : nullptr;
}

intptr_t CDialog::DoModal() {
  size_t size = 0;
  const void* data = FindTemplate(&size);
  // An object that already has a window is refused, since it can stand for one window at a time.
  if (!data || hwnd) return -1;
  // Set before the window exists, so IsModal already answers true inside OnInitDialog.
  modal_ = true;
  intptr_t result;
  {
    FrameworkCreation creation(this);
    result = DialogBoxIndirectParamW(CurrentResourceHandle(), data, OwnerWindow(), &FrameworkDialogProc,
                                     reinterpret_cast<LPARAM>(this));
  }
  modal_ = false;
  return result;
}

bool CDialog::CreateModeless(CWnd* parent) {
  if (parent) parentWindow = parent;
  size_t size = 0;
  const void* data = FindTemplate(&size);
  if (!data || hwnd) return false;
  FrameworkCreation creation(this);
  HWND made = CreateDialogFromTemplate(CurrentResourceHandle(), data, size, OwnerWindow(), &FrameworkDialogProc,
                                       reinterpret_cast<LPARAM>(this));
  // Creation counts only if the new window was also tied to this object.
  return made && made == hwnd;
}

// An override that returns false tells the dialog manager that it has set the focus itself; true
// lets the manager choose the first control.
bool CDialog::OnInitDialog() {
  UpdateData(false);
  return true;
}

void CDialog::OnOK() {
  if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

// A dialog made by name has template number 0, so its help command does nothing unless HelpContext
// is overridden to give a number.
void CDialog::OnHelpCommand() { RequestHelpTopic(HelpContext(templateId)); }

namespace {
// While this is null, topics go to WinHelpW; registering null brings that route back.
HelpTopicRequest helpTopicRequest = nullptr;
}  // namespace

void SetHelpTopicRequest(HelpTopicRequest request) { helpTopicRequest = request; }

void RequestHelpTopic(UINT context) {
  if (!context) return;
  if (helpTopicRequest) {
    helpTopicRequest(context);
    return;
  }
  CWinApp* app = CurrentWinApp();
  WinHelpW(app && app->mainWindow ? app->mainWindow->hwnd : nullptr, app ? app->helpPath.c_str() : u"", HELP_CONTEXT,
           context);
}

// The colours are set on the control's own context, and the returned brush paints its background.
// Without a dialog brush the default handling stays in force.
LRESULT CDialog::OnColor(WPARAM hdc, LPARAM) {
  CWinApp* app = CurrentWinApp();
  if (!app || !app->DialogBrush()) return Default();
  SetBkColor(reinterpret_cast<HDC>(hdc), app->DialogBackground());
  SetTextColor(reinterpret_cast<HDC>(hdc), app->DialogText());
  return reinterpret_cast<LRESULT>(app->DialogBrush());
}

// The qualifier is needed: without it the name would find this method and not the window function.
void CDialog::EndDialog(int result) { vorn::EndDialog(hwnd, result); }

void CDialog::DoDataExchange(DataExchange&) {}

bool CDialog::UpdateData(bool saveAndValidate) {
  DataExchange exchange(this, saveAndValidate);
  DoDataExchange(exchange);
  if (exchange.Failed()) {
    FrameworkMessageBox(exchange.FailureText(), MB_ICONEXCLAMATION);
    // Messages can run while the box is open and the control may be destroyed meanwhile, so its
    // handle is tested again before the focus moves.
    if (HWND control = exchange.FailedControl(); IsWindow(control)) GotoDlgCtrl(FromHandle(control));
    return false;
  }
  exchange.Commit();
  return true;
}

void CDialog::GotoDlgCtrl(CWnd* control) {
  // The 1 in lParam marks wParam as a window handle. Going through this message, not SetFocus,
  // lets the dialog manager keep the default button's border right.
  if (control) SendMessage(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control->hwnd), 1);
}

void CDialog::NextDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 0, 0); }
void CDialog::PrevDlgCtrl() const { SendMessage(WM_NEXTDLGCTL, 1, 0); }

void CDialog::ApplyFont(HWND dialog, HGDIOBJ font) {
  SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
  // Reaches direct children only, not windows nested inside them.
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font), 1);
}

intptr_t FrameworkDialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
  // Zero means not handled, which leaves the message to the default dialog processing.
  if (message != WM_INITDIALOG) return 0;
  auto* object = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
  return object ? (object->OnInitDialog() ? 1 : 0) : 1;
}

}  // namespace vorn
