// Help requests: the calls the help engine's stand-in records for each
// command, the key-word macro, the help file's full name from the registry,
// and the Help button of a dialog with and without a help context.
#include <string>

#include "design/dialogs/dialog_kit.h"
#include "design/dialogs/help_requests.h"
#include "design/dialogs/save_position_dialog.h"
#include "host/os/characters.h"
#include "host/os/registry.h"
#include "tests/design/dialogs/kit_fixture.h"
#include "tests/temp_registry.h"

namespace vorn::kit_tests {
namespace {

struct Call {
  UINT command;
  ULONG_PTR data;
};

// Flattens the recorded calls to command and data so that they compare by value. A HELP_COMMAND
// call carries the address of its macro text as data, which no test could predict, so 0 stands in
// for it.
std::vector<Call> Calls() {
  std::vector<Call> out;
  for (const HelpCall& c : HelpCalls()) out.push_back({c.command, c.command == HELP_COMMAND ? 0 : c.data});
  return out;
}

TEST(HelpRequests, EachCommandMakesItsCallsAndEveryRequestAnswersOne) {
  SetHelpFileBaseName(u"VORN_EN.HLP");
  struct Row {
    // The command and data go to InvokeHelp; calls is the exact sequence it must record. Command 2
    // drops the 77 it was given and sends 0, command 5 records nothing yet still answers 1, and
    // the others send HELP_FORCEFILE first, so 1 with 417 becomes {HELP_FORCEFILE, 0}, {1, 417}.
    UINT command;
    ULONG_PTR data;
    std::vector<Call> calls;
  } rows[] = {
      {2, 77, {{HELP_QUIT, 0}}},
      {5, 77, {}},
      {1, 417, {{HELP_FORCEFILE, 0}, {1, 417}}},
      {3, 0, {{HELP_FORCEFILE, 0}, {3, 0}}},
      {4, 0, {{HELP_FORCEFILE, 0}, {4, 0}}},
      {11, 0, {{HELP_FORCEFILE, 0}, {11, 0}}},
  };
  for (const Row& row : rows) {
    ClearHelpCalls();
    EXPECT_EQ(InvokeHelp(row.command, row.data), 1);
    const std::vector<Call> calls = Calls();
    // Stops here on a different count, since the loop below indexes both lists by the same i.
    ASSERT_EQ(calls.size(), row.calls.size()) << row.command;
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].command, row.calls[i].command) << row.command;
      EXPECT_EQ(calls[i].data, row.calls[i].data) << row.command;
    }
    for (const HelpCall& c : HelpCalls()) EXPECT_EQ(c.file, u"VORN_EN.HLP");
  }
  EXPECT_EQ(std::u16string(LastLayerStatusText()), u"help not available");
}

TEST(HelpRequests, AKeyWordIsLookedUpThroughTheMacroAndAQuoteInItAsksNothing) {
  SetHelpFileBaseName(u"VORN_EN.HLP");
  ClearHelpCalls();
  // The data argument is the address of the key word's text here, not a number.
  EXPECT_EQ(InvokeHelp(4100, reinterpret_cast<ULONG_PTR>(u"Orders")), 1);
  const std::vector<HelpCall> calls = HelpCalls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].command, HELP_FORCEFILE);
  EXPECT_EQ(calls[1].command, HELP_COMMAND);
  EXPECT_EQ(calls[1].text,
            u"FH();IE(AL(`Orders',4,`IDH_SAMEKEY'),\"AL(`Orders',3,`IDH_SAMEKEY')\",\"JK(`VORN_EN.HLP',`Orders')\")");
  // The macro puts the key word between ` and ' inside a string in double quotes, so any of these
  // three characters would end a string early. The request still answers 1 but records no call.
  for (const char16_t* key : {u"Or'ders", u"Or`ders", u"Or\"ders"}) {
    ClearHelpCalls();
    EXPECT_EQ(InvokeHelp(4100, reinterpret_cast<ULONG_PTR>(key)), 1);
    EXPECT_TRUE(HelpCalls().empty()) << Utf16ToUtf8(key);
  }
}

TEST(HelpRequests, TheFileNameTakesTheFolderOfATextValueOnly) {
  TempRegistry registry("vorn-kit-help");
  SetHelpFileBaseName(u"VORN_EN.HLP");
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Microsoft\\Windows\\Help", 0, nullptr, 0, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const std::u16string folder = u"C:\\HELP";
  // The size in bytes includes the terminator: the 7 characters of C:\HELP give 8 * 2 = 16.
  const auto bytes = [](const std::u16string& s) { return static_cast<DWORD>((s.size() + 1) * sizeof(char16_t)); };
  ASSERT_EQ(RegSetValueExW(key, u"VORN_EN.HLP", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                           bytes(folder)),
            ERROR_SUCCESS);
  // The name is held once it has been worked out, so it must be forgotten before a changed
  // registry value can show.
  ForgetHelpFileName();
  const std::u16string beside = HelpFileName();
  EXPECT_NE(beside, u"C:\\HELP\\VORN_EN.HLP");
  // 12 is the length of the backslash and the 11 characters of VORN_EN.HLP.
  EXPECT_EQ(beside.substr(beside.size() - 12), u"\\VORN_EN.HLP");
  ASSERT_EQ(RegSetValueExW(key, u"VORN_EN.HLP", 0, REG_SZ, reinterpret_cast<const BYTE*>(folder.c_str()),
                           bytes(folder)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  EXPECT_EQ(HelpFileName(), beside);  // kept
  ForgetHelpFileName();
  EXPECT_EQ(HelpFileName(), u"C:\\HELP\\VORN_EN.HLP");
  // Keeps the name built from this test's registry value from reaching later tests.
  ForgetHelpFileName();
}

class HelpedDialog : public CSavePositionDialog {
 public:
  // The kFieldsDialog template supplies the Help button, item 9, that the test presses.
  HelpedDialog(CWnd* parent, UINT context) : CSavePositionDialog(kFieldsDialog, parent, nullptr), context_(context) {}
  // Ignores the template id, so the test alone decides the context.
  UINT HelpContext(UINT) override { return context_; }

 private:
  UINT context_;
};

using HelpButtonTest = KitFixture;

TEST_F(HelpButtonTest, TheHelpButtonAsksForTheDialogsContextAndNothingForZero) {
  RegisterDialogKit();
  SetHelpFileBaseName(u"VORN_EN.HLP");
  for (UINT context : {575u, 0u}) {
    HelpedDialog d(frame, context);
    ASSERT_TRUE(d.CreateModeless(frame));
    ClearHelpCalls();
    // WM_COMMAND takes the item id in the low word and the notification in the high word, with the
    // button's handle as the last argument.
    d.SendMessage(WM_COMMAND, MAKELPARAM(9, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(d.hwnd, 9)));
    const std::vector<Call> calls = Calls();
    if (context) {
      ASSERT_EQ(calls.size(), 2u);
      EXPECT_EQ(calls[1].command, 1u);
      EXPECT_EQ(calls[1].data, 575u);
    } else {
      EXPECT_TRUE(calls.empty());
    }
    d.DestroyWindow();
  }
  SetHelpTopicRequest(nullptr);
}

}  // namespace
}  // namespace vorn::kit_tests
