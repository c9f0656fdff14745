#include "engine/interp/talk_progress.h"

#include <string>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/text_utils.h"
#include "engine/services/output.h"

namespace vorn {

static std::u16string FormatCount(long n, std::u16string_view format) {
  std::u16string number = FromUtf8(std::to_string(n));
  return FormatMessageText(format, {number});
}

void ShowProgressCount(long n, std::u16string_view format) {
  const SetState& set = GetSetState();
  if (!set.switches[kSwitchTalk]) return;
  int interval = set.odometer > 0 ? set.odometer : 1;
  if (n == 1 || n % interval == 0) GetOutputDevices().ShowProgressLine(FormatCount(n, format), n == 1);
}

void ShowProgressFinal(long n, std::u16string_view format) {
  if (!GetSetState().switches[kSwitchTalk]) return;
  std::u16string text = FormatCount(n, format);
  // The progress line gives way to the count written as output.
  GetOutputDevices().ClearProgressLine();
  GetOutputDevices().SetStatusText(text);
  // A line of its own, started as every output line is.
  OutputText(u"\n" + text, 0);
}

void ClearProgress() {
  if (!GetSetState().switches[kSwitchTalk]) return;
  GetOutputDevices().ClearProgressLine();
  OutputText(u"", 19);
}

// Output flags mark a text shown at every step (the byte count of a file
// copy): a passing one.
void ShowProgressText(std::u16string_view text, unsigned flags) {
  if (!GetSetState().switches[kSwitchTalk]) return;
  GetOutputDevices().ShowProgressLine(text, flags != 0);
}

}  // namespace vorn
