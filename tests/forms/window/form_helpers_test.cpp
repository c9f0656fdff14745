// The shared form helpers: the bell rings once per call, and a text's width
// follows its characters and its font.
#include <gtest/gtest.h>

#include "forms/core/form_helpers.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/input.h"
#include "tests/forms/form_fixture.h"

namespace vorn {
namespace {

using FormHelpersTest = FormFixture;

TEST_F(FormHelpersTest, TheBellRingsOncePerCall) {
  const UINT before = MessageBeepCount();
  SoundBell();
  SoundBell();
  EXPECT_EQ(MessageBeepCount(), before + 2);
}

TEST_F(FormHelpersTest, ATextsWidthFollowsItsCharactersAndItsFont) {
  EXPECT_EQ(GetTextWidthInFont(nullptr, u""), 0);
  const int narrow = GetTextWidthInFont(nullptr, u"iii");
  const int wide = GetTextWidthInFont(nullptr, u"WWW");
  EXPECT_GT(narrow, 0);
  EXPECT_GT(wide, narrow);
  LOGFONTW large{};
  large.lfHeight = -40;
  HFONT font = CreateFontIndirectW(&large);
  EXPECT_GT(GetTextWidthInFont(font, u"WWW"), wide);
  DeleteObject(font);
}

}  // namespace
}  // namespace vorn
