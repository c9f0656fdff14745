/*
 * Runs four small modal dialogs, three of them behind plain functions. ShowMorePrompt,
 * ShowMoreMessageBox and AskBinaryType each build their dialog on the stack, run DoModal and hand
 * back a bool, the dialog's own result or a small code. RegisterPromptDialogs installs the pause
 * and the binary question as hooks, so it must run before callers can reach them that way.
 * CTextDialog is constructed directly with a string that it reads when it opens and writes only
 * when OK accepts the text.
 */
#include "design/dialogs/prompt_dialogs.h"

#include <algorithm>
#include <string>

#include "app/more_dialog.h"
#include "app/show_state.h"
#include "design/dialogs/dialog_items.h"
#include "engine/objects/window_utilities.h"
#include "engine/services/app.h"
#include "forms/services/experts.h"
#include "host/framework/win_app.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/icons.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "platform/uni_windows.h"
#include "resources/strings.h"

namespace vorn {

namespace {
constexpr int kHiddenForForms = 2;  // the shell state's bit
constexpr unsigned kEmptyTextRefused = 34220;
constexpr unsigned kImageMessage = 32218, kSoundMessage = 32219;

int PromptWidth(const RECT& r) { return r.right - r.left; }
int PromptHeight(const RECT& r) { return r.bottom - r.top; }
}  // namespace

// ---- the "More" pause

const MessageMap CMoreDialog::messageMap{"CMoreDialog", &CSavePositionDialog::messageMap};

CMoreDialog::CMoreDialog(CWnd* parent) : CSavePositionDialog(kMoreTemplate, parent, u"More") {}

bool CMoreDialog::OnInitDialog() {
  // Raised only when the window is being set up, and lowered again only by OnOK. A dialog that
  // never gets this far keeps the initial false.
  stillOpen = true;
  return CSavePositionDialog::OnInitDialog();
}

void CMoreDialog::OnOK() {
  stillOpen = false;
  EndDialog(IDOK);
}

bool ShowMorePrompt() {
  if (TheShell().state & kHiddenForForms) return true;
  CWinApp* app = CurrentWinApp();
  CMoreDialog pause(app ? app->mainWindow : nullptr);
  // The answer is read from stillOpen, not from DoModal's return value. OK leaves it false, which
  // yields true; Cancel leaves it true, which yields false. If the dialog fails before
  // OnInitDialog, the flag is still false and the listing goes on without a pause.
  pause.DoModal();
  // Cancelled or closed: the listing ends and the program goes on.
  return !pause.stillOpen;
}

// ---- the message box with help

const MessageMapEntry CMoreMessageBox::messageEntries[] = {
    VORN_COMMAND(kMoreBoxHelp, CMoreMessageBox::OnHelpButton),
};
const MessageMap CMoreMessageBox::messageMap{"CMoreMessageBox", &CDialog::messageMap, CMoreMessageBox::messageEntries};

// The views are copied into strings the box owns, so they need not outlive this call, and c_str()
// gives terminated text later.
CMoreMessageBox::CMoreMessageBox(CWnd* parent, std::u16string_view t, std::u16string_view c, UINT s,
                                 std::u16string_view file, uint32_t context)
    : CDialog(kMoreMessageBoxTemplate, parent), text(t), caption(c), helpFile(file), style(s), helpContext(context) {}

bool CMoreMessageBox::OnInitDialog() {
  CDialog::OnInitDialog();
  // Layout measures with whatever font the text item reports, so the font has to be settled before
  // it runs.
  ApplyDefaultFont(this);
  // An empty caption leaves the one from the template in place.
  if (!caption.empty()) SetWindowText(caption);
  SetDlgItemTextW(hwnd, kMoreBoxText, text.empty() ? u" " : text.c_str());
  // Only the bits under 0xF0 choose the icon: 0x30 gives the exclamation mark, and any other
  // value, such as 0x10 or 0x40, gives the asterisk. Both are shared system icons, so the box must
  // not destroy them.
  const bool exclamation = (style & 0xF0) == 0x30;
  icon = LoadIconW(nullptr, MAKEINTRESOURCEW(exclamation ? IDI_EXCLAMATION : IDI_ASTERISK));
  SendDlgItemMessageW(hwnd, kMoreBoxIcon, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0);
  if (HMENU system = GetSystemMenu(hwnd, kFalse)) DeleteMenu(system, SC_CLOSE, MF_BYCOMMAND);
  Layout();
  vorn::SetFocus(vorn::GetDlgItem(hwnd, kMoreBoxHelp));
  return false;  // the focus is set
}

// Sizes from the inside out: text first, then client area, buttons, outer window, and last the
// text's final place. The old item positions are read before anything moves, because later steps
// still use the template's spacing.
void CMoreMessageBox::Layout() {
  HWND textItem = vorn::GetDlgItem(hwnd, kMoreBoxText), ok = vorn::GetDlgItem(hwnd, IDOK),
       help = vorn::GetDlgItem(hwnd, kMoreBoxHelp), iconItem = vorn::GetDlgItem(hwnd, kMoreBoxIcon);
  if (!textItem || !ok || !help || !iconItem) return;
  const RECT textPlace = ItemRectInDialog(hwnd, textItem), okPlace = ItemRectInDialog(hwnd, ok),
             helpPlace = ItemRectInDialog(hwnd, help), iconPlace = ItemRectInDialog(hwnd, iconItem);
  // The text wrapped in half the screen's width.
  RECT measured{0, 0, GetSystemMetrics(SM_CXSCREEN) / 2, 0};
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(textItem, WM_GETFONT, 0, 0)));
  // The same blank that OnInitDialog shows for an empty text, so the measured height is that of a
  // line and not zero.
  const std::u16string shown = text.empty() ? u" " : text;
  DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &measured, DT_CALCRECT | DT_WORDBREAK);
  // The previous font goes back before the DC is released, so the item's font is not left selected
  // in it.
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  textWidth = PromptWidth(measured);
  const int buttonWidth = PromptWidth(okPlace), gap = std::max(0, helpPlace.left - okPlace.right);
  // The text is at least as wide as the button pair. Measured text of 100, buttons of 75 and a gap
  // of 10 give max(100, 160, 225) = 225.
  const int width = std::max({PromptWidth(measured), 2 * buttonWidth + gap, kMoreBoxMinTextWidth});
  const int height = PromptHeight(measured);
  RECT textNow{textPlace.left, textPlace.top, textPlace.left + width, textPlace.top + height};
  // The dialog around the text: the client area, then the frame added.
  RECT window{}, client{};
  GetWindowRect(&window);
  GetClientRect(&client);
  // A client rectangle starts at 0,0, so its right and bottom are its width and height; the rest
  // of the window is frame.
  const int frameWidth = PromptWidth(window) - client.right, frameHeight = PromptHeight(window) - client.bottom;
  int clientWidth = textNow.right + kMoreBoxRightOfText;
  const int clientHeight = textNow.bottom + kMoreBoxBelowText;
  // Both buttons take OK's size, and the left edge of the pair is returned so that the caller can
  // compare it with the icon.
  const auto placeButtons = [&](int dialogWidth) {
    const int pairWidth = 2 * buttonWidth + gap;
    const int left = (dialogWidth - pairWidth) / 2;
    const int top = clientHeight - kMoreBoxButtonsAboveBottom - PromptHeight(okPlace);
    vorn::MoveWindow(ok, left, top, buttonWidth, PromptHeight(okPlace), kTrue);
    vorn::MoveWindow(help, left + buttonWidth + gap, top, buttonWidth, PromptHeight(okPlace), kTrue);
    return left;
  };
  int left = placeButtons(clientWidth);
  // With a client width of 295 and a pair of 160, the pair starts at 67. An icon ending at 80
  // overlaps by 13, so the width grows by 26 to 321 and the pair then starts at 80, just clear of
  // it.
  if (left < iconPlace.right) {
    // Widened on both sides by what the pair would overlap the icon.
    clientWidth += 2 * (iconPlace.right - left);
    left = placeButtons(clientWidth);
  }
  const int screenWidth = GetSystemMetrics(SM_CXSCREEN), screenHeight = GetSystemMetrics(SM_CYSCREEN);
  const int outerWidth = clientWidth + frameWidth, outerHeight = clientHeight + frameHeight;
  MoveWindow((screenWidth - outerWidth) / 2, (screenHeight - outerHeight) / 2, outerWidth, outerHeight, true);
  // The text right of the icon, moved right by half the room beside it.
  const int room = clientWidth - iconPlace.right - width;
  // The clamp keeps the text from sliding under the icon when there is no room to share out.
  const int textLeft = iconPlace.right + std::max(0, room / 2);
  vorn::MoveWindow(textItem, textLeft, textNow.top, width, height, kTrue);
}

void CMoreMessageBox::OnHelpButton() {
  // A context of 0 means no particular topic, so the help file is opened with command 3 instead of
  // command 1.
  if (helpContext) UniWinHelp(hwnd, helpFile.c_str(), 1, helpContext);
  else UniWinHelp(hwnd, helpFile.c_str(), 3, 0);
}

intptr_t ShowMoreMessageBox(HWND parent, std::u16string_view text, std::u16string_view caption, UINT style,
                            std::u16string_view helpFile, uint32_t helpContext) {
  static bool showing = false;
  if (showing) return 0;
  // Clears the flag on every way out, exceptions included. It is declared before the box, so the
  // box is destroyed first and the flag stays set until then.
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(showing);
  CMoreMessageBox box(parent ? CWnd::FromHandle(parent) : nullptr, text, caption, style, helpFile, helpContext);
  return box.DoModal();
}

// ---- the binary field's kind

const MessageMapEntry CBinaryType::messageEntries[] = {
    VORN_CONTROL(BN_CLICKED, kBinaryImage, CBinaryType::OnChoice),
    VORN_CONTROL(BN_CLICKED, kBinarySound, CBinaryType::OnChoice),
};
const MessageMap CBinaryType::messageMap{"CBinaryType", &CSavePositionDialog::messageMap, CBinaryType::messageEntries};

CBinaryType::CBinaryType(CWnd* parent) : CSavePositionDialog(kBinaryTypeTemplate, parent, nullptr) {}

bool CBinaryType::OnInitDialog() {
  const bool result = CSavePositionDialog::OnInitDialog();
  // Comes after the base call, since hwnd must exist here and for the two radio attachments.
  RemoveHelpButton(hwnd);
  AttachMsgControl(imageRadio, kBinaryImage, this, kImageMessage);
  AttachMsgControl(soundRadio, kBinarySound, this, kSoundMessage);
  CheckRadioButton(hwnd, kBinaryImage, kBinarySound, kBinaryImage);
  return result;
}

void CBinaryType::OnChoice(UINT id) { CheckRadioButton(hwnd, kBinaryImage, kBinarySound, static_cast<int>(id)); }

void CBinaryType::OnOK() {
  // Ends with the id of the chosen radio button instead of IDOK, which is what AskBinaryType
  // decodes.
  EndDialog(IsDlgButtonChecked(hwnd, kBinaryImage) == BST_CHECKED ? kBinaryImage : kBinarySound);
}

int AskBinaryType(HWND parent) {
  // Taken before the dialog opens, because the modal run moves the focus.
  HWND focus = GetFocus();
  CBinaryType dialog(parent ? CWnd::FromHandle(parent) : nullptr);
  const intptr_t answer = dialog.DoModal();
  // The window may have been destroyed while the dialog ran, hence the IsWindow test.
  if (focus && IsWindow(focus)) SetFocus(focus);
  // 202 becomes 1 and 203 becomes 2; any other result, including a dialog that could not run,
  // becomes 0.
  return answer == kBinaryImage ? 1 : answer == kBinarySound ? 2 : 0;
}

// ---- one line of text

const MessageMap CTextDialog::messageMap{"CTextDialog", &CDialog::messageMap};

CTextDialog::CTextDialog(CWnd* parent, std::u16string* text, int maximum)
    : CDialog(kTextDialogTemplate, parent), target(text), maximumLength(maximum) {}

bool CTextDialog::OnInitDialog() {
  const bool result = CDialog::OnInitDialog();
  // The limit holds for what the user types, not for text set by the program as on the next line.
  SendDlgItemMessageW(hwnd, kTextDialogEdit, EM_LIMITTEXT, static_cast<WPARAM>(maximumLength), 0);
  if (target) SetDlgItemTextW(hwnd, kTextDialogEdit, target->c_str());
  CenterWindow();
  return result;
}

void CTextDialog::OnOK() {
  // One extra place for the terminator that GetDlgItemTextW writes; the resize then cuts the
  // string to the count it returns, which leaves the terminator out.
  std::u16string typed(static_cast<size_t>(maximumLength) + 1, u'\0');
  typed.resize(static_cast<size_t>(GetDlgItemTextW(hwnd, kTextDialogEdit, typed.data(), maximumLength + 1)));
  while (!typed.empty() && typed.back() == u' ') typed.pop_back();
  // Trailing spaces are already gone, so a line of blanks is refused too. The dialog stays open
  // with the focus back in the edit, and the target is untouched.
  if (typed.empty()) {
    App().MessageBox(ResourceString(kEmptyTextRefused), GetWindowText(), kMbOk | kMbIconExclamation);
    vorn::SetFocus(vorn::GetDlgItem(hwnd, kTextDialogEdit));
    return;
  }
  if (target) *target = typed;
  EndDialog(IDOK);
}

// ---- registration

namespace {
// The binary-type question replaces the forms' stand-in.
int AskBinaryTypeOfForms(HWND parent) { return AskBinaryType(parent); }
}  // namespace

// Until this has run, the two hooks do not lead to the dialogs here.
void RegisterPromptDialogs() {
  SetMorePrompt(&ShowMorePrompt);
  SetBinaryTypeQuestion(&AskBinaryTypeOfForms);
}

}  // namespace vorn
