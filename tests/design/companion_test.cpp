// The companion of a data component: its caption from the component's
// name and its control kind from its icon.
#include "design/designer/companion.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(Companion, CaptionIsTheNameCutAfterTenCharacters) {
  struct Case {
    const char16_t* name;
    const char16_t* caption;
  };
  for (const Case& c : {Case{u"", u"Unknown"}, Case{u"Q", u"Q"}, Case{u"ABCDEFGHIJ", u"ABCDEFGHIJ"},
                        Case{u"ABCDEFGHIJK", u"ABCDEFGHIJ..."}, Case{u"CUSTOMERSQUERY", u"CUSTOMERSQ..."}})
    EXPECT_EQ(CPellanCompanion::CaptionOf(c.name), c.caption);
}

TEST(Companion, KindFollowsTheIcon) {
  struct Case {
    int32_t bitmap, kind;
  };
  for (const Case& c : {Case{1070, 48}, Case{1071, 49}, Case{1072, 50}, Case{1073, 51}, Case{1074, 54}, Case{400, 69}})
    EXPECT_EQ(CPellanCompanion::KindOfBitmap(c.bitmap), c.kind) << c.bitmap;
}

}  // namespace
}  // namespace vorn
