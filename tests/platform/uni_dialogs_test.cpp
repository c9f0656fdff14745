// The dialog wrappers of the text-API layer hand the caller's record, hook
// and custom data to the wide dialogs unchanged.
#include <gtest/gtest.h>

#include <string>

#include "host/os/dialogs.h"
#include "host/os/modal_answers.h"
#include "platform/uni_dialogs.h"

namespace vorn {
namespace {

// Set by Hook and read by the test after each dialog call.
LPARAM seenRecord = 0;
// WM_INITDIALOG carries the address of the record the dialog was opened with, which shows whether
// the wrapper passed the caller's own record or a copy. Answering 0 leaves the message to the
// dialog.
UINT_PTR Hook(HWND, UINT message, WPARAM, LPARAM lParam) {
  if (message == WM_INITDIALOG) seenRecord = lParam;
  return 0;
}

TEST(UniDialogs, TheCallersRecordReachesTheDialog) {
  ClearModalAnswers();
  char16_t file[MAX_PATH] = u"";
  OPENFILENAMEW open{sizeof open};
  open.lpstrFile = file;
  open.nMaxFile = MAX_PATH;
  open.Flags = OFN_EXPLORER | OFN_ENABLEHOOK | OFN_NOCHANGEDIR;
  open.lpfnHook = Hook;
  open.lCustData = 42;
  // The answer is queued before the modal call that uses it. A cancelled dialog returns FALSE, but
  // its hook has still run by then.
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(UniGetOpenFileName(&open));
  EXPECT_EQ(seenRecord, reinterpret_cast<LPARAM>(&open));
  EXPECT_EQ(open.lCustData, 42);
  // The same record is used again, so without this reset the address left by the first dialog
  // would satisfy the check.
  seenRecord = 0;
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(UniGetSaveFileName(&open));
  EXPECT_EQ(seenRecord, reinterpret_cast<LPARAM>(&open));

  COLORREF custom[16] = {};
  CHOOSECOLORW color{sizeof color};
  color.lpCustColors = custom;
  color.Flags = CC_ENABLEHOOK;
  color.lpfnHook = Hook;
  // No reset is needed here: the old value is the address of open, which differs from that of
  // color.
  PushModalAnswer(u"color 1,2,3");
  EXPECT_TRUE(UniChooseColor(&color));
  EXPECT_EQ(seenRecord, reinterpret_cast<LPARAM>(&color));
  EXPECT_EQ(color.rgbResult, RGB(1, 2, 3));

  LOGFONTW font{};
  CHOOSEFONTW choose{sizeof choose};
  choose.lpLogFont = &font;
  PushModalAnswer(u"font DejaVu Serif,9");
  EXPECT_TRUE(UniChooseFont(&choose));
  EXPECT_EQ(std::u16string(font.lfFaceName), u"DejaVu Serif");
  // iPointSize is in tenths of a point, so 9 points give 90.
  EXPECT_EQ(choose.iPointSize, 90);

  PRINTDLGW print{};
  print.lStructSize = sizeof print;
  print.Flags = PD_ENABLEPRINTHOOK | PD_NOSELECTION;
  print.lpfnPrintHook = Hook;
  print.nCopies = 1;
  print.lCustData = 7;
  seenRecord = 0;
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(UniPrintDlg(&print));
  EXPECT_EQ(seenRecord, reinterpret_cast<LPARAM>(&print));
  EXPECT_EQ(print.lCustData, 7);

  PAGESETUPDLGW setup{};
  setup.lStructSize = sizeof setup;
  setup.Flags = PSD_ENABLEPAGESETUPHOOK;
  setup.lpfnPageSetupHook = Hook;
  seenRecord = 0;
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(UniPageSetupDlg(&setup));
  EXPECT_EQ(seenRecord, reinterpret_cast<LPARAM>(&setup));

  char16_t title[8];
  // Zero means success; "a.prg" and its terminator take 6 of the 8 characters.
  EXPECT_EQ(UniGetFileTitle(u"C:\\x\\a.prg", title, 8), 0);
  EXPECT_EQ(std::u16string(title), u"a.prg");
  ClearModalAnswers();
}

}  // namespace
}  // namespace vorn
