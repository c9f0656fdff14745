// The template builder: the tabs and codes it offers (a spin box has no
// character tab), a code's description, a code put over the edit's
// selection, and the text OK gives back.
#include <string>

#include "design/builders/template_tool.h"
#include "host/os/common_controls.h"
#include "resources/strings.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

using TemplateBuilder = KitFixture;

std::u16string ListEntry(HWND list, int index) {
  char16_t text[64] = {};
  SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  return text;
}

TEST_F(TemplateBuilder, TheTabsOfferTheirCodesWithDescriptions) {
  struct Row {
    bool spinBox;
    int tabs;
    const char16_t* first;  // the second code of the first tab
    UINT help;
  } rows[] = {{false, 3, u"@!", 57}, {true, 2, u"@(", 59}};
  for (const Row& row : rows) {
    std::u16string text = u"@! XXX";
    CTemplateTool tool(text, true, row.spinBox, frame);
    ASSERT_TRUE(tool.CreateModeless(frame));
    EXPECT_EQ(SendDlgItemMessageW(tool.hwnd, kTemplateTabs, TCM_GETITEMCOUNT, 0, 0), row.tabs);
    HWND list = GetDlgItem(tool.hwnd, kTemplateCodes);
    EXPECT_EQ(ListEntry(list, 1), row.first);
    EXPECT_EQ(tool.HelpContext(0), row.help);
    char16_t caption[64] = {};
    GetWindowTextW(tool.hwnd, caption, 64);
    EXPECT_EQ(std::u16string(caption), ResourceString(31772));
    // "@R" shows both of its texts; it goes over the selection.
    SetDlgItemTextW(tool.hwnd, kTemplateText, u"XXX");
    SendDlgItemMessageW(tool.hwnd, kTemplateText, EM_SETSEL, 0, 1);
    if (!row.spinBox) {
      SendMessageW(list, LB_SETCURSEL, 7, 0);
      SendMessageW(tool.hwnd, WM_COMMAND, kTemplateCodes | (LBN_SELCHANGE << 16), reinterpret_cast<LPARAM>(list));
      char16_t description[256] = {};
      GetDlgItemTextW(tool.hwnd, kTemplateDescription, description, 256);
      EXPECT_EQ(std::u16string(description),
                std::u16string(ResourceString(31763)) + u"  " + std::u16string(ResourceString(31764)));
      SendMessageW(tool.hwnd, WM_COMMAND, kTemplateInsert, 0);
      char16_t edited[64] = {};
      GetDlgItemTextW(tool.hwnd, kTemplateText, edited, 64);
      EXPECT_EQ(std::u16string(edited), u"@RXX");
    }
    tool.DestroyWindow();
  }
}

TEST_F(TemplateBuilder, OKGivesTheWholeEditedText) {
  std::u16string text = u"@! XXX";
  PushModalAnswer(u"dialog 1 ?200=@! XXX 200=@R 999-999");
  ASSERT_TRUE(RunTemplateDialog(text, frameHandle, true, false));
  EXPECT_EQ(text, u"@R 999-999");
  PushModalAnswer(u"dialog 2 200=dropped");
  EXPECT_FALSE(RunTemplateDialog(text, frameHandle, true, false));
  EXPECT_EQ(text, u"@R 999-999");
}

}  // namespace
}  // namespace vorn::kit_tests
