// The colour and font dialogs: the script's answers through the dialog's
// own items, the template from the language library, the record coming
// back as the caller gave it where nothing was chosen, the font families
// with the project's mapped names, and the records each dialog refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/os/common_dialogs.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/gdi_text.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

std::vector<UINT> hooked;
LPARAM initParam = 0;
bool hiddenColorItems = false;

// Returns 0 so that the dialog goes on with its own handling of the message. The lParam of
// WM_INITDIALOG is the address of the caller's CHOOSEFONTW, kept so that the test can compare it.
UINT_PTR FontHook(HWND hwnd, UINT message, WPARAM, LPARAM lParam) {
  hooked.push_back(message);
  if (message == WM_INITDIALOG) {
    initParam = lParam;
    // As the language's font dialog does: no script choice, no colour.
    for (int id : {kFontColorLabel, kFontColor, kFontScriptLabel, kFontScript}) ShowWindow(GetDlgItem(hwnd, id), SW_HIDE);
    hiddenColorItems = !IsWindowVisible(GetDlgItem(hwnd, kFontColor));
  }
  return 0;
}

// The scripted answers outlive a single dialog call, so they are cleared on both sides of a test;
// an answer left over from one test would otherwise drive the first dialog of the next.
class ChooseDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearModalAnswers();
    hooked.clear();
    initParam = 0;
  }
  void TearDown() override { ClearModalAnswers(); }
};

TEST_F(ChooseDialogTest, ColourFromTheScriptKeepsTheCustomColours) {
  HMODULE library = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(library, nullptr);
  COLORREF custom[16];
  for (int k = 0; k < 16; ++k) custom[k] = RGB(k, 2 * k, 3 * k);
  CHOOSECOLORW c{sizeof c};
  // CHOOSECOLORW declares hInstance as an HWND, hence the cast. With CC_ENABLETEMPLATE it names
  // the module in which lpTemplateName is looked up.
  c.hInstance = reinterpret_cast<HWND>(library);
  c.lpTemplateName = MAKEINTRESOURCEW(1053);
  c.lpCustColors = custom;
  c.Flags = CC_FULLOPEN | CC_ENABLETEMPLATE;
  // The answer is queued before the call because ChooseColorW is modal and returns once the dialog
  // has closed.
  PushModalAnswer(u"color 0,0,255");
  ASSERT_TRUE(ChooseColorW(&c));
  // A COLORREF holds red in the low byte and blue in the third, so 0,0,255 reads as 0x00FF0000.
  EXPECT_EQ(c.rgbResult, 0x00FF0000u);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(custom[k], RGB(k, 2 * k, 3 * k));

  // The dialog's own template, the colour started from the record, OK by button.
  c = CHOOSECOLORW{sizeof c};
  c.lpCustColors = custom;
  // CC_RGBINIT starts the dialog from rgbResult, so a plain OK hands 10, 20, 30 back.
  c.Flags = CC_RGBINIT;
  c.rgbResult = RGB(10, 20, 30);
  PushModalAnswer(u"dialog 1");
  ASSERT_TRUE(ChooseColorW(&c));
  EXPECT_EQ(c.rgbResult, RGB(10, 20, 30));
  PushModalAnswer(u"dialog 1 706=200 707=100 708=50");
  ASSERT_TRUE(ChooseColorW(&c));
  EXPECT_EQ(c.rgbResult, RGB(200, 100, 50)) << "typed into the red, green and blue items";
  PushModalAnswer(u"cancel");
  // The 7 marks the field: a cancel must leave it alone. The error of 0 checked below is what
  // tells a cancel from a failed call, since both return FALSE.
  c.rgbResult = 7;
  EXPECT_FALSE(ChooseColorW(&c));
  EXPECT_EQ(c.rgbResult, 7u);
  EXPECT_EQ(CommDlgExtendedError(), 0u);
}

TEST_F(ChooseDialogTest, FontFromTheRecordAndFromTheScript) {
  LOGFONTW font{};
  font.lfHeight = -16;
  font.lfWeight = 700;
  font.lfItalic = 1;
  font.lfCharSet = ANSI_CHARSET;
  font.lfPitchAndFamily = 0x22;
  std::u16string face = u"MS Sans Serif";
  std::copy(face.begin(), face.end(), font.lfFaceName);
  // The record was zeroed before it was filled, so the characters after the face name are defined
  // and the whole struct can be compared with memcmp.
  const LOGFONTW given = font;
  CHOOSEFONTW f{sizeof f};
  f.lpLogFont = &font;
  f.Flags = CF_SCREENFONTS | CF_PRINTERFONTS | CF_SHOWHELP | CF_EFFECTS | CF_FORCEFONTEXIST | CF_NOSCRIPTSEL |
            CF_INITTOLOGFONTSTRUCT | CF_ENABLEHOOK;
  f.lpfnHook = FontHook;
  f.lCustData = 99;
  PushModalAnswer(u"dialog 1");
  ASSERT_TRUE(ChooseFontW(&f));
  EXPECT_EQ(std::memcmp(&font, &given, sizeof font), 0) << "the same font record";
  // The size is in tenths of a point: 16 pixels at 96 dots per inch are 16 * 72 / 96 = 12 points,
  // so 120.
  EXPECT_EQ(f.iPointSize, 120);
  EXPECT_EQ(initParam, reinterpret_cast<LPARAM>(&f));
  EXPECT_TRUE(hiddenColorItems);
  EXPECT_EQ(f.lCustData, 99);

  PushModalAnswer(u"font DejaVu Sans,12,BI");
  ASSERT_TRUE(ChooseFontW(&f));
  EXPECT_EQ(std::u16string(font.lfFaceName), u"DejaVu Sans");
  // The way back from points: 12 * 96 / 72 = 16, negative because it measures the character height
  // without the internal leading.
  EXPECT_EQ(font.lfHeight, -16);
  EXPECT_EQ(font.lfWeight, 700);
  EXPECT_EQ(font.lfItalic, 1);
  EXPECT_EQ(f.nFontType & (BOLD_FONTTYPE | ITALIC_FONTTYPE), BOLD_FONTTYPE | ITALIC_FONTTYPE);

  // A face that is not there keeps the dialog open for the next answer.
  PushModalAnswer(u"font No Such Face,10");
  PushModalAnswer(u"font Courier New,10,U");
  // One call uses up both answers: CF_FORCEFONTEXIST rejects the unknown face, and the second
  // answer then closes the same dialog.
  ASSERT_TRUE(ChooseFontW(&f));
  EXPECT_EQ(std::u16string(font.lfFaceName), u"Courier New");
  // 10 points are 13.33 pixels at 96 dots per inch, rounded to 13. The answer names just U, so the
  // bold weight from the previous choice falls back to 400.
  EXPECT_EQ(font.lfHeight, -13);
  EXPECT_EQ(font.lfWeight, 400);
  EXPECT_EQ(font.lfUnderline, 1);
  EXPECT_EQ(f.iPointSize, 100);

  const LOGFONTW before = font;
  PushModalAnswer(u"cancel");
  EXPECT_FALSE(ChooseFontW(&f));
  EXPECT_EQ(std::memcmp(&font, &before, sizeof font), 0);
}

TEST_F(ChooseDialogTest, FamiliesIncludeTheMappedNames) {
  std::vector<std::u16string> names;
  LOGFONTW all{};
  all.lfCharSet = DEFAULT_CHARSET;
  // The lambda captures nothing so that it can convert to the plain callback pointer; the vector
  // travels through the LPARAM instead. Returning 1 continues the enumeration, where 0 would stop
  // it after the first family.
  auto collect = [](const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data) {
    reinterpret_cast<std::vector<std::u16string>*>(data)->emplace_back(font->lfFaceName);
    return 1;
  };
  EnumFontFamiliesExW(nullptr, &all, collect, reinterpret_cast<LPARAM>(&names), 0);
  for (const char16_t* face : {u"DejaVu Sans", u"MS Sans Serif", u"Courier New"})
    EXPECT_NE(std::find(names.begin(), names.end(), face), names.end()) << Utf16ToUtf8(face);
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

  names.clear();
  std::u16string one = u"courier new";
  // The copy brings no terminator, but the rest of lfFaceName is still zero from the
  // initialisation. The lower-case request must match regardless of case and report the name in
  // its listed spelling.
  std::copy(one.begin(), one.end(), all.lfFaceName);
  EnumFontFamiliesExW(nullptr, &all, collect, reinterpret_cast<LPARAM>(&names), 0);
  EXPECT_EQ(names, std::vector<std::u16string>{u"Courier New"});
}

TEST_F(ChooseDialogTest, BadRecordsShowNothing) {
  COLORREF custom[16] = {};
  // A size 4 bytes short must be refused. The records that follow have the right size and are then
  // corrected step by step, so a different check answers each time.
  CHOOSECOLORW c{sizeof c - 4};
  c.lpCustColors = custom;
  EXPECT_FALSE(ChooseColorW(&c));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  c = CHOOSECOLORW{sizeof c};
  EXPECT_FALSE(ChooseColorW(&c));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION) << "no custom colours";
  c.lpCustColors = custom;
  // The custom colours are present now, so the refusal comes from asking for a template without
  // naming one.
  c.Flags = CC_ENABLETEMPLATE;
  EXPECT_FALSE(ChooseColorW(&c));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_NOTEMPLATE);

  CHOOSEFONTW f{sizeof f + 8};
  EXPECT_FALSE(ChooseFontW(&f));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
  f = CHOOSEFONTW{sizeof f};
  f.Flags = CF_INITTOLOGFONTSTRUCT;
  EXPECT_FALSE(ChooseFontW(&f));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
  LOGFONTW font{};
  f.lpLogFont = &font;
  f.Flags = CF_LIMITSIZE;
  // A minimum of 20 above a maximum of 10 leaves no size to choose.
  f.nSizeMin = 20;
  f.nSizeMax = 10;
  EXPECT_FALSE(ChooseFontW(&f));
  EXPECT_EQ(CommDlgExtendedError(), CFERR_MAXLESSTHANMIN);
  // Assigning the flags drops CF_LIMITSIZE, so the reversed sizes still in the record no longer
  // matter and the failed lookup of template 4711 is what gets reported.
  f.Flags = CF_ENABLETEMPLATE;
  f.lpTemplateName = MAKEINTRESOURCEW(4711);
  EXPECT_FALSE(ChooseFontW(&f));
  EXPECT_EQ(CommDlgExtendedError(), CDERR_FINDRESFAILURE);
}

}  // namespace
}  // namespace vorn
