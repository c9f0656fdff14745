/*
 * Lets a date, date-time or time be typed over the fixed separators of a template, in a child of
 * the list's selection window. SetEditFlags prepares the template and entry state for a row. Key
 * presses, characters, cuts and pastes then run through Edit, which compares the text before and
 * after and tells the parent window of a change. WindowProc offers keys to PassEditorKey first and
 * reports focus changes, activation and double clicks to the list. Validate judges the finished
 * text and may replace it with its normalised form.
 */
#include "design/inspector/prop_template_edit.h"

#include <type_traits>

#include "controls/edit/entry_checks.h"
#include "design/inspector/prop_list_box.h"
#include "engine/builtins/display_picture.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/services/app.h"
#include "host/framework/command_ids.h"
#include "host/os/clipboard.h"
#include "host/os/controls.h"
#include "host/os/gdi.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

constexpr COLORREF kModifiedBackground = RGB(255, 255, 0);

// The 24-hour clock while the templates are made: the rows show times so.
class TwentyFourHours {
 public:
  // The setting in force is kept and put back by the destructor, so each return of
  // PropEditTemplate leaves the program's clock setting as it found it.
  TwentyFourHours() : kept_(GetSetState().switches[kSetHours]) { GetSetState().switches[kSetHours] = 1; }
  ~TwentyFourHours() { GetSetState().switches[kSetHours] = kept_; }
  TwentyFourHours(const TwentyFourHours&) = delete;
  TwentyFourHours& operator=(const TwentyFourHours&) = delete;

 private:
  std::remove_reference_t<decltype(GetSetState().switches[kSetHours])> kept_;
};

}  // namespace

std::u16string PropEditTemplate(uint16_t editFlags) {
  // The guard must live across the calls below, since the templates are made while the switch is
  // on. Date-time is tested first, so flags with both 0x0010 and 0x0008 give a date-time template.
  TwentyFourHours clock;
  if (editFlags & 0x0010) return MakeDateTimeTemplate();
  if (editFlags & 0x0020) return MakeTimeTemplate();
  if (editFlags & 0x0008) return MakeDateTemplate();
  return u"";
}

const MessageMapEntry CPropTemplateEdit::messageEntries[] = {
    VORN_COMMAND(kEditCut, CPropTemplateEdit::OnCut),
    VORN_COMMAND(kEditCopy, CPropTemplateEdit::OnCopy),
    VORN_COMMAND(kEditPaste, CPropTemplateEdit::OnPaste),
    VORN_UPDATE(kEditCut, CPropTemplateEdit::OnUpdateCutCopy),
    VORN_UPDATE(kEditCopy, CPropTemplateEdit::OnUpdateCutCopy),
    VORN_UPDATE(kEditPaste, CPropTemplateEdit::OnUpdatePaste),
    VORN_UPDATE(kEditUndo, CPropTemplateEdit::OnUpdateUndo),
};
const MessageMap CPropTemplateEdit::messageMap{"CPropTemplateEdit", &CSEdit::messageMap,
                                               CPropTemplateEdit::messageEntries};

CPropTemplateEdit::~CPropTemplateEdit() { doubleClick_.End(hwnd); }

bool CPropTemplateEdit::CreateIn(HWND selection) {
  // A class with double clicks and the text cursor.
  const LPCWSTR className = FrameworkWindowClassWith("VornPropTemplateEdit", LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_IBEAM)),
                                                     nullptr, nullptr);
  // Made without WS_VISIBLE and with an empty rectangle, so nothing appears until the window is
  // placed and shown.
  if (!CreateEx(0, className, u"", WS_CHILD | WS_CLIPSIBLINGS, RECT{0, 0, 0, 0}, CWnd::FromHandle(selection),
                kEditorWindowId))
    return false;
  Reset();
  return true;
}

// Prepares the entry state for a row's kind of value but leaves the text itself alone.
void CPropTemplateEdit::SetEditFlags(uint16_t flags) {
  flags_ = flags;
  // The template engine starts again on the row's kind of value.
  templ = PropEditTemplate(flags);
  // Bit 0x0010 is in both masks, so a date-time row counts as date and time. 0x0008 meets only the
  // first mask and 0x0020 only the second.
  const bool date = (flags & 0x0018) != 0, time = (flags & 0x0030) != 0;
  value = EntryValueInfo{};
  value.flags = (date ? kFlagDate : 0u) | (time ? kFlagTime : 0u) | kFlagValue;
  value.type = (flags & 0x0010) ? kTypeDateTime : (flags & 0x0020) ? kTypeTime : kTypeDate;
  noPicture = 0;
  hasLiterals = HasLiterals() ? 1 : 0;
  dateValue = IsDateValue() ? 1 : 0;
  numericMode = 0;
  width = static_cast<int>(templ.size());
  // Positions from the row shown before could lie past the end of a shorter template, so cursor,
  // selection and scroll start at 0.
  cursor = selecting = selectionAnchor = selectionEnd = 0;
  firstVisible = 0;
}

// Follows the convention of EM_SETSEL: a start of -1 removes the selection and a negative end
// means the end of the text, so (0, -1) selects everything.
void CPropTemplateEdit::SetSelection(int start, int end) {
  if (start == -1) CancelSelection();
  else Select(start, end < 0 ? TextLength() : end);
}

void CPropTemplateEdit::Reset() {
  doubleClick_.End(hwnd);
  if (hwnd) ShowWindow(SW_HIDE);
  textColour = GetSysColor(COLOR_BTNTEXT);
  backgroundColour = RGB(255, 255, 255);
  modified = 0;
  templ.clear();
  ReplaceText(u"");
  locks_ = 0;
}

void CPropTemplateEdit::BeginUpdate() {
  // Calls nest: only the first one turns redrawing off, and the count tells EndUpdate when the
  // last one closes.
  if (locks_++ == 0 && hwnd) SendMessage(WM_SETREDRAW, 0);
}

void CPropTemplateEdit::EndUpdate(bool invalidate) {
  // After two BeginUpdate calls the first EndUpdate leaves a count of 1 and returns, and the
  // second turns redrawing on. A call without a matching BeginUpdate does nothing.
  if (locks_ <= 0 || --locks_ > 0) return;
  SendMessage(WM_SETREDRAW, 1);
  if (invalidate) ::vorn::InvalidateRect(hwnd, nullptr, kTrue);
}

bool CPropTemplateEdit::Validate() {
  // Rows that are neither date nor time have nothing to check here and pass.
  if (!(flags_ & 0x0038)) return true;
  std::u16string normalised;
  const std::u16string message = EntryCommitFault(*this, normalised);
  if (message.empty()) {
    // An accepted text is replaced only when its normalised form differs.
    if (normalised != text) ReplaceText(normalised);
    return true;
  }
  // Reported in a box, not raised; the editor keeps the focus and the text.
  char16_t caption[128] = {};
  ::vorn::GetWindowTextW(GetAncestor(hwnd, GA_ROOT), caption, 128);
  App().MessageBox(message, caption, kMbIconInformation);
  // The message box took the focus, so it is set back to let the user correct the text at once.
  SetFocus();
  return false;
}

void CPropTemplateEdit::SetModified(bool on) {
  modified = on ? 1 : 0;
  textColour = on ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNTEXT);
  backgroundColour = on ? kModifiedBackground : RGB(255, 255, 255);
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, kTrue);
}

// The step runs between two snapshots, so it need not report what it did. A cursor key leaves the
// text equal and sends no notice.
template <class Step>
void CPropTemplateEdit::Edit(Step step) {
  const std::u16string before = text;
  const int wasModified = modified;
  step();
  // Colours turn only when the flag goes from clear to set, so later keystrokes do not repaint the
  // window through here.
  if (modified && !wasModified) SetModified(true);
  // The notice has the form a standard edit control uses, with the id in the low word and
  // EN_CHANGE in the high word. It is sent, not posted, so the parent has handled it before Edit
  // returns.
  if (text != before)
    ::vorn::SendMessageW(::vorn::GetParent(hwnd), WM_COMMAND, static_cast<WPARAM>(kEditorWindowId | (EN_CHANGE << 16)),
                         reinterpret_cast<LPARAM>(hwnd));
}

LRESULT CPropTemplateEdit::DoubleClick(WPARAM wParam, LPARAM lParam) {
  // Stepping the row's value comes first. An answer of -1 leaves the double click to the text
  // itself.
  const int stepped = list_->CycleValue();
  if (stepped != -1) return stepped;
  return OnLButtonDblClk(wParam, lParam);
}

void CPropTemplateEdit::OnCut() {
  Edit([&] {
    if (!HasSelection()) return;
    CopySelection();
    DeleteSelection();
    // Set inside the step, so that Edit sees the flag change and turns the colours.
    modified = 1;
  });
}

void CPropTemplateEdit::OnCopy() {
  if (HasSelection()) CopySelection();
}

void CPropTemplateEdit::OnPaste() {
  Edit([&] { Paste(); });
}

void CPropTemplateEdit::OnUpdateCutCopy(CommandUpdate* update) { update->Enable(HasSelection()); }
void CPropTemplateEdit::OnUpdatePaste(CommandUpdate* update) {
  update->Enable(IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT));
}
void CPropTemplateEdit::OnUpdateUndo(CommandUpdate* update) { update->Enable(false); }

LRESULT CPropTemplateEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND selection = ::vorn::GetParent(hwnd);
  switch (message) {
    case WM_KEYDOWN: {
      const bool ctrl = (GetKeyState(VK_CONTROL) & 0x8000) != 0, shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
      // A true answer means the key was dealt with and result holds the reply, so the text must
      // not see it too.
      if (LRESULT result = 0; PassEditorKey(*list_, selection, message, wParam, lParam, ctrl, true, result))
        return result;
      Edit([&] { KeyDown(static_cast<UINT>(wParam), shift, ctrl); });
      return 0;
    }
    case WM_SYSKEYDOWN:
      return ::vorn::SendMessageW(selection, message, wParam, lParam);
    case WM_CHAR: {
      const auto c = static_cast<char16_t>(wParam);
      // Tab, Enter and Escape arrive here again as characters after their WM_KEYDOWN, and are
      // dropped so they cannot be typed into the template.
      if (c == u'\t' || c == u'\r' || c == 27) return 0;
      Edit([&] { CharacterKey(c); });
      return 0;
    }
    case WM_SETFOCUS:
      list_->FollowFocusMessage(message, wParam, hwnd);
      GainFocus();
      if (HasSelection()) Invalidate(false);
      return 0;
    case WM_KILLFOCUS:
      list_->FollowFocusMessage(message, wParam, hwnd);
      LoseFocus();
      return 0;
    case WM_MOUSEACTIVATE:
      list_->CloseDropDowns();
      break;
    case kMessageStartDoubleClick:
    case WM_TIMER:
      // Timers and messages that are not part of the double-click tracking go on to the base
      // class.
      if (doubleClick_.Follow(hwnd, message, wParam)) return 0;
      break;
    case WM_LBUTTONDOWN:
      // The second click of a double click that began on the row.
      if (doubleClick_.TakePress(hwnd)) return DoubleClick(wParam, lParam);
      break;
    case WM_LBUTTONDBLCLK:
      return DoubleClick(wParam, lParam);
    case WM_NCPAINT:
      // The frame is not painted between BeginUpdate and the last EndUpdate.
      if (locks_ > 0) return 0;
      break;
    default:
      break;
  }
  return CStringEdit::WindowProc(message, wParam, lParam);
}

}  // namespace vorn
