// The print dialog on the resource library's templates (the Setup button's
// setup dialog over the same record, the help contexts of both, the check
// box kept after OK) and the printing box with its abort procedure.
#include <cstdlib>
#include <vector>

#include "app/print_dialog.h"
#include "app/print_dlg_box.h"
#include "engine/builtins/set_state.h"
#include "engine/services/program_kind.h"
#include "host/framework/exceptions.h"
#include "host/os/characters.h"
#include "host/os/global_memory.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

struct PrintDialogTest : KitFixture {
  std::vector<DWORD> HelpContexts() {
    std::vector<DWORD> out;
    for (const HelpCall& c : HelpCalls())
      if (c.command == HELP_CONTEXT) out.push_back(static_cast<DWORD>(c.data));
    return out;
  }
};

TEST_F(PrintDialogTest, TheOwnTemplatesTheirHelpAndTheCheckBox) {
  ClearHelpCalls();
  CTzwPrintDialog dialog(false, PD_HIDEPRINTTOFILE, frame);
  EXPECT_FALSE(dialog.record.Flags & PD_HIDEPRINTTOFILE) << "print to file is offered";
  dialog.record.nMinPage = 1;
  dialog.record.nMaxPage = 9;
  // Help, the page range typed (which ticks 1058), then Setup: the setup
  // dialog's Help and OK; then OK.
  PushModalAnswer(u"dialog 1 !1038 1152=2 1153=3 !1024");
  PushModalAnswer(u"dialog 1 !1038");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(HelpContexts(), (std::vector<DWORD>{578, 580}));
  EXPECT_TRUE(dialog.optionChecked);
  EXPECT_TRUE(dialog.record.Flags & PD_PAGENUMS);
  EXPECT_EQ(dialog.record.nFromPage, 2);
  EXPECT_EQ(dialog.record.nToPage, 3);
  EXPECT_FALSE(dialog.record.Flags & PD_PRINTSETUP) << "the record asks for the print dialog again";
  // Cancelled with the box ticked: the flag says what OK saw.
  CTzwPrintDialog other(false, 0, frame);
  PushModalAnswer(u"dialog 2 1058+");
  EXPECT_EQ(other.DoModal(), IDCANCEL);
  EXPECT_FALSE(other.optionChecked);
}

TEST_F(PrintDialogTest, TheSetupOnlyDialogHasTheSetupHelpAndItsOrientation) {
  ClearHelpCalls();
  // The callers' no-selection flag leaves the orientation buttons alone
  // (landscape shares the selection button's number).
  CTzwPrintDialog dialog(true, PD_NOSELECTION, frame);
  PushModalAnswer(u"dialog 1 !1038 1057+");
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(HelpContexts(), (std::vector<DWORD>{580}));
  ASSERT_NE(dialog.record.hDevMode, nullptr);
  const auto* mode = static_cast<const DEVMODEW*>(GlobalLock(dialog.record.hDevMode));
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  GlobalUnlock(dialog.record.hDevMode);
}

TEST_F(PrintDialogTest, AbortProcPumpsUntilThePrintingBoxIsCancelled) {
  Pump();
  auto waiting = [] {
    MSG msg;
    return PeekMessageW(&msg, nullptr, WM_USER + 5, WM_USER + 5, PM_NOREMOVE) != 0;
  };
  // Without a box the waiting messages are still dispatched.
  PostMessageW(frameHandle, WM_USER + 5, 0, 0);
  EXPECT_EQ(AbortProc(nullptr, 0), 1);
  EXPECT_FALSE(waiting());
  CPrintDlgBox box;
  ASSERT_TRUE(box.Create(frame, u"Job", nullptr));
  CPrintDlgBox second;
  EXPECT_THROW(second.Create(frame, u"Other", nullptr), CResourceException) << "one printing box at a time";
  PostMessageW(frameHandle, WM_USER + 5, 0, 0);
  EXPECT_EQ(AbortProc(nullptr, 0), 1);
  EXPECT_FALSE(waiting());
  // Cancel pressed: the next call answers 0 and takes nothing more.
  SendMessageW(box.hwnd, WM_COMMAND, IDCANCEL, 0);
  EXPECT_TRUE(box.cancelled());
  PostMessageW(frameHandle, WM_USER + 5, 0, 0);
  EXPECT_EQ(AbortProc(nullptr, 0), 0);
  EXPECT_TRUE(waiting());
}

// The print dialog that notes whether its Help button shows.
struct HelpNotingPrintDialog : CTzwPrintDialog {
  using CTzwPrintDialog::CTzwPrintDialog;
  bool OnInitDialog() override {
    const bool result = CTzwPrintDialog::OnInitDialog();
    HWND help = ::vorn::GetDlgItem(hwnd, kPrintHelpButton);
    helpShown = help && (GetWindowLongPtrW(help, GWL_STYLE) & WS_VISIBLE) != 0;
    return result;
  }
  bool helpShown = false;
};

// 0 when a built application's print dialog hides Help and asks no topic
// without a help file, and with one shows it and asks topic 1.
int CheckRuntimePrintHelp(PrintDialogTest& test) {
  SetRunningAsRuntime();
  int failures = 0;
  for (const bool withFile : {false, true}) {
    GetSetState().helpFile = withFile ? u"app.hlp" : u"";
    ClearHelpCalls();
    HelpNotingPrintDialog dialog(false, 0, test.frame);
    PushModalAnswer(u"dialog 2 !1038");
    dialog.DoModal();
    if (dialog.helpShown != withFile) ++failures;
    if (test.HelpContexts() != (withFile ? std::vector<DWORD>{1} : std::vector<DWORD>{})) ++failures;
  }
  return failures;
}

TEST_F(PrintDialogTest, ABuiltApplicationOffersPrintHelpOnlyWithAHelpFile) {
  EXPECT_EXIT(std::exit(CheckRuntimePrintHelp(*this)), ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vorn::kit_tests
