/*
 * Puts together the texts and button sets of the program's questions and turns the button ids that
 * come back into the small codes the callers test. The questions go to App().MessageBox,
 * ConfirmOverwrite by way of ConfirmCommand. AppMessageBox alone has a branch for web
 * applications, and AskRetryLocked opens no box but polls the lock under a status text.
 */
#include "engine/interp/message_boxes.h"

#include <chrono>
#include <string>
#include <thread>

#include "engine/interp/text_utils.h"
#include "engine/objects/supports.h"
#include "engine/services/app.h"
#include "engine/services/output.h"
#include "engine/services/program_kind.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Leaves out the folder: C:\data\a.dbf becomes "a.dbf", quotes included. A path without a slash is
// kept whole.
std::u16string QuotedDisplayName(std::u16string_view path) {
  size_t slash = path.find_last_of(u"/\\");
  std::u16string_view name = slash == path.npos ? path : path.substr(slash + 1);
  return u"\"" + std::u16string(name) + u"\"";
}

}  // namespace

int AppMessageBox(std::u16string_view text, std::u16string_view caption, unsigned type, std::u16string_view details,
                  uint32_t) {
  // A web application has nobody to ask: the text goes to the page, and
  // the answer is the Cancel a box without a person gives.
  if (RunningAsWebApplication()) {
    WebErrorDetails page;
    // The page gets only the text; caption, type and details are not passed on in this mode.
    page.number = kWebErrorTextNumber;
    page.message = text;
    App().ShowWebErrorPage(page);
    return kIdCancel;
  }
  if (details.empty()) return App().MessageBox(text, caption, type);
  return App().MessageBox(std::u16string(text) + u"\n\n" + std::u16string(details), caption, type);
}

int AskYesNo(std::u16string_view caption, std::u16string_view text, std::u16string_view extra, bool firstDefault) {
  std::u16string question(text);
  if (!extra.empty()) question += u" " + std::u16string(extra);
  // Without firstDefault the second button, No, is the one Enter presses.
  unsigned type = kMbYesNo | kMbIconQuestion | (firstDefault ? 0u : unsigned(kMbDefButton2));
  int answer = App().MessageBox(question, caption, type);
  return answer == kIdYes ? 2 : answer == kIdNo ? 3 : -1;
}

bool ConfirmCommand(std::u16string_view caption, std::u16string_view text) {
  // No is the default button, and any answer other than Yes counts as a refusal.
  return App().MessageBox(text, caption, kMbYesNo | kMbIconQuestion | kMbDefButton2 | kMbCancelsCommand) == kIdYes;
}

bool ConfirmOverwrite(std::u16string_view path, int flag) {
  std::u16string name = QuotedDisplayName(path);
  std::u16string text = FormatMessageText(ResourceString(flag ? 20533 : 20534), {name});
  return ConfirmCommand(ResourceString(20535), text);
}

int AskSaveChanges(std::u16string_view path, std::u16string_view titlePart, bool okCancel) {
  std::u16string text = FormatMessageText(ResourceString(20574), {QuotedDisplayName(path)});
  std::u16string caption = std::u16string(ResourceString(20575)) + u" - " + std::u16string(titlePart);
  unsigned type = (okCancel ? kMbOkCancel : kMbYesNoCancel) | kMbIconQuestion;
  int answer = App().MessageBox(text, caption, type);
  // Yes and OK share a code because okCancel decides which of the two the box offers. Cancel must
  // not fall together with No: it ends up as 255.
  if (answer == kIdYes || answer == kIdOk) return 2;
  if (answer == kIdNo) return 3;
  return 255;
}

bool AskRetryLocked(int, int recordSwitch, int recordNumber, std::u16string_view table, std::u16string_view holder,
                    int testValue, ISupports* lock) {
  const std::u16string who = holder.empty() ? std::u16string(ResourceString(32215)) : std::u16string(holder);
  const std::u16string tableText(table), record = FromUtf8(std::to_string(recordNumber));
  const std::u16string text = recordSwitch == 0 ? FormatMessageText(ResourceString(20505), {tableText, who})
                              : recordNumber != 0 ? FormatMessageText(ResourceString(20504), {record, tableText, who})
                                                  : FormatMessageText(ResourceString(20503), {who});
  auto* tester = QueryAs<ILockTester>(lock, kIidLockTester);
  // Without a window to press Cancel in, the wait polls the lock for a while
  // and then gives up as Cancel would.
  for (int round = 0; round < 40; ++round) {
    // When the object yields no tester there is nothing to wait for, and the answer is true at
    // once.
    if (!tester || tester->Test(testValue) == 0) return true;
    // Set on the first failed test only, so a free lock leaves the status text alone.
    if (round == 0) GetOutputDevices().SetStatusText(text);
    // 40 rounds of 50 milliseconds make about two seconds before the wait gives up.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace vorn
