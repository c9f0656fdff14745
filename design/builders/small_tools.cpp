#include "design/builders/small_tools.h"

#include <string>
#include <vector>

#include "design/dialogs/dialog_items.h"
#include "engine/builtins/key_labels.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/printer_object.h"
#include "engine/services/app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

const MessageMapEntry CShortcutTool::messageEntries[] = {
    VORN_COMMAND(kShortcutNone, CShortcutTool::OnNoneClicked),
    VORN_COMMAND(kShortcutShift, CShortcutTool::OnShiftClicked),
    VORN_COMMAND(kShortcutCtrl, CShortcutTool::OnCtrlClicked),
    VORN_COMMAND(kShortcutAlt, CShortcutTool::OnAltClicked),
};
const MessageMap CShortcutTool::messageMap{"CShortcutTool", &CSavePositionDialog::messageMap,
                                           CShortcutTool::messageEntries};

namespace {

constexpr int kLongTextCapacity = 0x7FFF;
// The key names shown (from 32811) and the key words written (the same id + 50).
constexpr unsigned kKeyNameOffset = 50;
constexpr unsigned kCtrlPrefix = 32850, kShiftPrefix = 32851, kAltPrefix = 32852;

void AddNamedKey(std::vector<ShortcutKey>& keys, unsigned nameId, unsigned wordId) {
  keys.push_back({std::u16string(ResourceString(nameId)), std::u16string(ResourceString(wordId))});
}

}  // namespace

// ---- the long text

CStringEditTool::CStringEditTool(std::u16string& edited, CWnd* parent)
    : CSavePositionDialog(kStringEditToolTemplate, parent, u"StringEditTool"), text(edited) {}

bool CStringEditTool::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  SetDlgItemTextW(hwnd, kStringEditText, text.c_str());
  return result;
}

void CStringEditTool::OnOK() {
  text = DialogItemText(hwnd, kStringEditText, kLongTextCapacity);
  EndDialog(IDOK);
}

bool RunStringEditTool(HWND owner, std::u16string& text, ISupports*) {
  std::u16string edited = text;
  CStringEditTool tool(edited, OwnerOf(owner));
  if (tool.DoModal() != IDOK) return false;
  text = edited;
  return true;
}

// ---- the shortcut

std::vector<ShortcutKey> ShortcutKeysFor(int modifier) {
  std::vector<ShortcutKey> keys;
  for (int n = 1; n <= 10; ++n) {
    const std::u16string key = u"F" + IntegerText(n);
    keys.push_back({key, key});
  }
  auto letters = [&] {
    for (char16_t c = u'A'; c <= u'Z'; ++c) keys.push_back({std::u16string(1, c), std::u16string(1, c)});
  };
  auto digits = [&] {
    for (char16_t c = u'0'; c <= u'9'; ++c) keys.push_back({std::u16string(1, c), std::u16string(1, c)});
  };
  switch (modifier) {
    case kShortcutShift:
      for (unsigned id = 32811; id <= 32828; ++id)
        if (id != 32814 && id != 32820) AddNamedKey(keys, id, id + kKeyNameOffset);
      AddNamedKey(keys, 32814, 32814 + kKeyNameOffset);
      break;
    case kShortcutCtrl:
      letters();
      for (unsigned id : {32811u, 32812u, 32822u, 32815u, 32816u, 32817u, 32818u, 32820u})
        AddNamedKey(keys, id, id + kKeyNameOffset);
      digits();
      break;
    case kShortcutAlt:
      letters();
      AddNamedKey(keys, 32824, 32824 + kKeyNameOffset);
      digits();
      break;
    default:
      break;
  }
  return keys;
}

std::u16string NormalizeShortcutText(std::u16string_view value) {
  std::u16string text(value.substr(std::min(value.find_first_not_of(u' '), value.size())));
  for (size_t i = 0; i < text.size() && text[i] != u' '; ++i)
    if (text[i] >= u'a' && text[i] <= u'z') text[i] = static_cast<char16_t>(text[i] - 32);
  for (char16_t& c : text)
    if (c == u'-') c = u'+';
  return text;
}

int ShortcutModifierOf(std::u16string_view normalized) {
  if (normalized.find(u"ALT+") != std::u16string_view::npos) return kShortcutAlt;
  if (normalized.find(u"CTRL+") != std::u16string_view::npos) return kShortcutCtrl;
  if (normalized.find(u"SHIFT+") != std::u16string_view::npos) return kShortcutShift;
  return kShortcutNone;
}

CShortcutTool::CShortcutTool(ISupports* edited, std::u16string& text, CWnd* parent)
    : CSavePositionDialog(kShortcutToolTemplate, parent, u"ShortcutTool"), object(edited), value(text) {}

int CShortcutTool::CheckedModifier() const {
  for (int id = kShortcutNone; id <= kShortcutAlt; ++id)
    if (IsDlgButtonChecked(hwnd, id) == BST_CHECKED) return id;
  return kShortcutNone;
}

void CShortcutTool::FillKeys() {
  HWND list = vorn::GetDlgItem(hwnd, kShortcutKeys);
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  const std::u16string before = selected >= 0 ? ListBoxItemText(list, static_cast<int>(selected)) : u"";
  SendMessageW(list, LB_RESETCONTENT, 0, 0);
  keys = ShortcutKeysFor(CheckedModifier());
  for (const ShortcutKey& key : keys) SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(key.shown.c_str()));
  LRESULT again = before.empty() ? -1
                                 : SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(before.c_str()));
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(again < 0 ? 0 : again), 0);
}

bool CShortcutTool::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  const std::u16string normalized = NormalizeShortcutText(value);
  CheckRadioButton(hwnd, kShortcutNone, kShortcutAlt, ShortcutModifierOf(normalized));
  FillKeys();
  // The key after the last "+"; a value without one names the key alone.
  const size_t plus = normalized.rfind(u'+');
  const std::u16string key = TrimBlanks(plus == std::u16string::npos ? normalized : normalized.substr(plus + 1));
  if (!key.empty()) {
    HWND list = vorn::GetDlgItem(hwnd, kShortcutKeys);
    // Prefix matches would take "F1" for "F10": an exact entry first.
    LRESULT at = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(key.c_str()));
    if (at < 0) at = SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(key.c_str()));
    if (at >= 0) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(at), 0);
  }
  return result;
}

void CShortcutTool::OnModifierClicked(int radio) {
  CheckRadioButton(hwnd, kShortcutNone, kShortcutAlt, radio);
  FillKeys();
}

void CShortcutTool::OnOK() {
  HWND list = vorn::GetDlgItem(hwnd, kShortcutKeys);
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (selected < 0) return;
  const std::u16string shown = ListBoxItemText(list, static_cast<int>(selected));
  std::u16string result;
  switch (CheckedModifier()) {
    case kShortcutCtrl: result = ResourceString(kCtrlPrefix); break;
    case kShortcutShift: result = ResourceString(kShiftPrefix); break;
    case kShortcutAlt: result = ResourceString(kAltPrefix); break;
    default: break;
  }
  for (const ShortcutKey& key : keys)
    if (key.shown == shown) {
      result += key.written;
      break;
    }
  // A label the key parser does not know is the run-time error it would
  // raise, shown; the builder stays open.
  if (ParseKeyLabel(result, true) == 0) {
    ShowErrorText(323, result);
    return;
  }
  value = result;
  EndDialog(IDOK);
}

bool RunShortcutTool(HWND owner, std::u16string& text, ISupports* object) {
  std::u16string edited = text;
  CShortcutTool tool(object, edited, OwnerOf(owner));
  if (tool.DoModal() != IDOK) return false;
  text = edited;
  return true;
}

// ---- the paper

CPaperTool::CPaperTool(bool sources, ISupports* edited, std::u16string& text, CWnd* parent)
    : CSavePositionDialog(sources ? kPaperSourceToolTemplate : kPaperSizeToolTemplate, parent,
                          sources ? u"PaperSourceTool" : u"PaperSizeTool"),
      bins(sources),
      object(edited),
      value(text) {}

bool CPaperTool::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  HWND list = vorn::GetDlgItem(hwnd, kPaperList);
  CPellanPrinter* printer = PrinterOf(object);
  if (!printer) printer = PrinterOf(SystemPrinterObject());
  if (printer) printer->FillPaperList(bins ? 12 : 16, list);
  const std::u16string typed = TrimBlanks(value);
  const bool number = !typed.empty() && IsDigits(typed) && typed.size() < 10;
  const LRESULT count = SendMessageW(list, LB_GETCOUNT, 0, 0);
  SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
  for (LRESULT i = 0; number && i < count; ++i)
    if (SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == std::stol(std::string(typed.begin(), typed.end())))
      SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
  return result;
}

void CPaperTool::OnOK() {
  HWND list = vorn::GetDlgItem(hwnd, kPaperList);
  const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
  // Nothing chosen writes nothing: no printer has a paper numbered -1.
  if (selected >= 0) value = IntegerText(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
  EndDialog(selected >= 0 ? IDOK : IDCANCEL);
}

namespace {
bool RunPaperTool(bool bins, HWND owner, std::u16string& text, ISupports* object) {
  std::u16string edited = text;
  CPaperTool tool(bins, object, edited, OwnerOf(owner));
  if (tool.DoModal() != IDOK) return false;
  text = edited;
  return true;
}
}  // namespace

bool RunPaperSizeTool(HWND owner, std::u16string& text, ISupports* object) {
  return RunPaperTool(false, owner, text, object);
}
bool RunPaperSourceTool(HWND owner, std::u16string& text, ISupports* object) {
  return RunPaperTool(true, owner, text, object);
}

}  // namespace vorn
