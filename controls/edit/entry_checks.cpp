/*
 * Decides whether an edited date, time or date-time may be committed. EntryCommitFault picks the
 * checks by the value's kind and works on a copy of the text, so EntryCommitRefused can ask
 * without changing the edit. CheckEntryBeforeCommit runs the same checks, then either writes the
 * normalised text back or reports the fault and keeps the field open.
 */
#include "controls/edit/entry_checks.h"

#include <algorithm>

#include "controls/edit/string_edit.h"
#include "engine/builtins/set_state.h"
#include "engine/interp/on_commands.h"
#include "engine/objects/date_text.h"
#include "host/framework/win_app.h"
#include "host/os/dialogs.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// The fault number is added to this, so fault 1 shows string 20677; the strings must follow the
// order of the fault numbers.
constexpr unsigned kTimeFaultBase = 20676;

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

FrenchDateOrder::FrenchDateOrder(bool on) : saved_(GetSetState().dateFormat) {
  if (on) GetSetState().dateFormat = kDateFrench;
}

FrenchDateOrder::~FrenchDateOrder() { GetSetState().dateFormat = saved_; }

std::u16string CheckEntryDate(std::u16string& text, bool frenchOrder) {
  FrenchDateOrder order(frenchOrder);
  std::u16string message;
  if (!ValidateDateText(text, message)) return message;
  // Each part's digits right-aligned between the separators.
  size_t from = 0;
  // Each run of digits and blanks is one part, aligned within its own width: "1 /2 /99" becomes "
  // 1/ 2/99", with the length unchanged.
  while (from <= text.size()) {
    size_t to = from;
    while (to < text.size() && (IsDigit(text[to]) || text[to] == u' ')) ++to;
    std::u16string digits;
    for (size_t i = from; i < to; ++i)
      if (IsDigit(text[i])) digits += text[i];
    if (!digits.empty()) {
      std::fill(text.begin() + static_cast<long>(from), text.begin() + static_cast<long>(to), u' ');
      std::copy(digits.begin(), digits.end(), text.begin() + static_cast<long>(to - digits.size()));
    }
    from = to + 1;
  }
  return u"";
}

std::u16string CheckEntryTime(std::u16string_view text) {
  int fault = 0;
  ParseTimeFields(text, fault);
  return fault ? std::u16string(ResourceString(kTimeFaultBase + static_cast<unsigned>(fault))) : u"";
}

std::u16string EntryCommitFault(const CStringEdit& edit, std::u16string& text) {
  text = edit.text;
  if (!edit.IsDateValue() && !edit.IsTimeValue()) return std::u16string();
  std::u16string message;
  const bool french = edit.HasFunction(u'E');
  if (edit.IsDateValue()) {
    // MakeDatePicture gives 8 characters, or 10 under SET CENTURY, in every date order, so it may
    // be called outside the French guard.
    const size_t dateLength = std::min(text.size(), MakeDatePicture().size());
    std::u16string date = text.substr(0, dateLength);
    message = CheckEntryDate(date, french);
    if (message.empty()) {
      text.replace(0, dateLength, date);
      // Whatever follows the date is checked as the time; a text that ends with the date has no
      // time to check.
      if (edit.IsTimeValue() && text.size() > dateLength) message = CheckEntryTime(std::u16string_view(text).substr(dateLength));
    }
  } else {
    message = CheckEntryTime(text);
  }
  return message;
}

bool EntryCommitRefused(const CStringEdit& edit) {
  std::u16string text;
  return !EntryCommitFault(edit, text).empty();
}

bool CheckEntryBeforeCommit(CStringEdit& edit) {
  std::u16string text;
  const std::u16string message = EntryCommitFault(edit, text);
  if (message.empty()) {
    if (text != edit.text) edit.ReplaceText(text);
    return true;
  }
  if (!RunOnReadError()) FrameworkMessageBox(message, MB_OK | MB_ICONEXCLAMATION);
  // The field stays open: its window in front again, with the focus.
  if (edit.hwnd) {
    ::vorn::SetWindowPos(edit.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::vorn::SetFocus(edit.hwnd);
  }
  edit.KeyDown(VK_HOME, false, false);
  return false;
}

}  // namespace vorn
