// The view's dialogs and menus: find and replace, go to line and the image
// tag dialog through the dialogs the kit registers, and the context menu
// of the right button.
#include <algorithm>
#include <string>

#include "engine/interp/errors.h"
#include "engine/services/number_prompt.h"
#include "host/framework/resource_popup.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "html/text/format_html_view.h"
#include "html/text/text_readers.h"
#include "resources/strings.h"

namespace vorn {

using S = HtmlTextSettings;

namespace {
constexpr UINT kContextMenu = 1217;
constexpr unsigned kGoToLineTitle = 31234, kGoToLinePrompt = 31235;
}  // namespace

FormatHtmlDialogs& RegisteredFormatHtmlDialogs() {
  static FormatHtmlDialogs dialogs;
  return dialogs;
}

void CFormatHtml::OpenFindDialog() { RunFindDialog(false); }
void CFormatHtml::OpenReplaceDialog() { RunFindDialog(true); }

void CFormatHtml::RunFindDialog(bool replace) {
  FormatHtmlDialogs& dialogs = RegisteredFormatHtmlDialogs();
  if (!dialogs.findText) RaiseNotAvailable(replace ? u"replace dialog" : u"find dialog");
  PrepareSearch();
  // The find dialog over the view's parent; the replace dialog has none.
  dialogs.findText(replace ? nullptr : (hwnd ? ::vorn::GetParent(hwnd) : nullptr), this, replace);
  if (hwnd) SetFocus();
}

void CFormatHtml::GoToLine() {
  const int32_t lines = std::max(TotalLineCount(), 1);
  NumberQuestion question;
  question.caption = ResourceString(kGoToLineTitle);
  question.prompt = ResourceString(kGoToLinePrompt);
  question.maximum = lines;
  question.value = std::clamp(GlobalLineOf(caret_.paragraph, caret_.line) + 1, 1, lines);
  question.owner = hwnd;
  if (AskNumber(question)) {
    PlaceCaret(CaretPosOfLine(std::clamp(question.value - 1, 0, lines - 1)), false);
    ScrollCaretIntoView();
  }
  if (hwnd) SetFocus();
}

void CFormatHtml::OpenImageTagDialog() {
  FormatHtmlDialogs& dialogs = RegisteredFormatHtmlDialogs();
  if (!dialogs.editImageTag) RaiseNotAvailable(u"image tag dialog");
  if (settings_->Get(S::kReadOnly) || (flags_ & kSelection)) return;
  dialogs.editImageTag(hwnd, this);
  if (hwnd) SetFocus();
}

UINT CFormatHtml::ShowContextMenu(POINT client) {
  if (!hwnd || !settings_->Get(S::kPopupMenu)) return 0;
  if (GetFocus() != this) SetFocus();
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  const UINT chosen = TrackResourcePopupMenu(*this, kContextMenu, screen);
  if (chosen) SendMessage(WM_COMMAND, chosen, 0);
  return chosen;
}

}  // namespace vorn
