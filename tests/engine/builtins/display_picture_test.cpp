// The display formatter's own entry points beside TRANSFORM(): the picture
// splitter, the plain mode of the controls and the date and time templates.
#include "engine/builtins/display_picture.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/value.h"

namespace vorn {
namespace {

class DisplayPicture : public ::testing::Test {
 protected:
  void SetUp() override { saved = GetSetState(); }
  void TearDown() override { GetSetState() = saved; }
  SetState saved;
};

TEST_F(DisplayPicture, SplitPictureFunctionsCases) {
  struct Case {
    std::u16string picture, explicitCodes, functions, templ;
  } cases[] = {
      {u"999.99", u"", u"", u"999.99"},
      {u"@t", u"", u"T", u""},
      {u"@R (999)", u"", u"R", u"(999)"},            // "R " carries the insertion template
      {u"@R (999) 99", u"", u"R", u"(999) 99"},
      {u"@! 99", u"z", u"Z!", u"99"},                 // explicit codes come first
      {u"@!mYes,No", u"", u"!mYes,No", u""},         // "M": the rest is the choice list
      {u"@(  999", u"", u"(", u"999"},                // blanks after the codes are skipped
  };
  for (const Case& k : cases) {
    const PictureParts parts = SplitPictureFunctions(k.picture, k.explicitCodes);
    EXPECT_EQ(parts.functions, k.functions) << std::string(k.picture.begin(), k.picture.end());
    EXPECT_EQ(parts.picture, k.templ) << std::string(k.picture.begin(), k.picture.end());
  }
}

TEST_F(DisplayPicture, BothModesLayCharactersIntoTheTemplate) {
  CVar text;
  text.Init();
  text.SetString(u"ab");
  EXPECT_EQ(FormatValueWithTemplate(u"XXXXX", u"", kFormatTemplate, text), u"ab   ");
  EXPECT_EQ(FormatValueWithTemplate(u"XXXXX", u"", kFormatPlain, text), u"ab   ");
  EXPECT_EQ(FormatValueWithTemplate(u"", u"", kFormatPlain, text), u"ab");
  EXPECT_EQ(FormatValueWithTemplate(u"!!", u"", kFormatPlain, text), u"AB");
  text.Release();
}

TEST_F(DisplayPicture, DateAndTimeTemplatesFollowTheSettings) {
  SetState& set = GetSetState();
  set.switches[kSetHours] = 1;
  EXPECT_EQ(MakeDateTemplate(), u"99/99/99");
  EXPECT_EQ(MakeTimeTemplate(), u"99:99:99");
  EXPECT_EQ(MakeDateTimeTemplate(), u"99/99/99 99:99:99");
  set.switches[kSetCentury] = 1;
  set.dateFormat = kDateAnsi;
  set.dateSeparator = u'.';
  EXPECT_EQ(MakeDateTemplate(), u"9999.99.99");
  set.switches[kSetHours] = 0;
  EXPECT_EQ(MakeTimeTemplate().substr(0, 9), u"99:99:99 ");
}

}  // namespace
}  // namespace vorn
