// DEFINE COLOR's table of named colours: new names take the output colour
// table's entries from 18 on, a name defined again keeps its entry.
#include "engine/interp/short_commands.h"

#include <gtest/gtest.h>

#include "engine/services/output.h"

namespace vorn {
namespace {

TEST(DefineColor, NewNamesTakeTheNextEntriesAndANameKeepsItsOwn) {
  const uint16_t sky = 4001, sea = 4002;
  EXPECT_EQ(DefineColor(sky, 135, 206, 235), 18);
  EXPECT_EQ(OutputColorTable().colors[18], 135u | 206u << 8 | 235u << 16);
  EXPECT_EQ(DefineColor(sea, 0, 0, 128), 19);
  EXPECT_EQ(DefineColor(sky, 1, 2, 3), 18);
  EXPECT_EQ(OutputColorTable().colors[18], 0x030201u);
  EXPECT_EQ(OutputColorTable().nextFree, 20);
  int index = -1;
  EXPECT_TRUE(DefinedColorLookup(sea, index));
  EXPECT_EQ(index, 19);
  EXPECT_FALSE(DefinedColorLookup(4003, index));
}

}  // namespace
}  // namespace vorn
