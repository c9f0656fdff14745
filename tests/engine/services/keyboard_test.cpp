// The type-ahead queue's room: a limit of n keys makes room for 2n + 8
// records, two a key; a queue of up to 200 records never shrinks, a larger
// one keeps its oldest keys when it does.
#include "engine/services/keyboard.h"

#include <gtest/gtest.h>

#include "engine/builtins/set_state.h"

namespace vorn {
namespace {

TEST(TypeAheadQueue, ResizingKeepsTheOldestKeysAndNeverShrinksBelowTheStart) {
  SetState& set = GetSetState();
  const int savedLimit = set.typeAhead;
  FlushTypeAhead();
  set.typeAhead = 2 * 1600;
  // The start room of 200 records holds 100 keys.
  for (int key = 1; key <= 150; ++key) PutKey(key);
  EXPECT_FALSE(PeekKey(101).has_value());
  FlushTypeAhead();
  SetTypeAheadLimit(1600);
  for (int key = 1; key <= 150; ++key) EXPECT_TRUE(PutKey(key));
  // 2 * 50 + 8 records: the 54 oldest keys stay.
  SetTypeAheadLimit(50);
  EXPECT_EQ(PeekKey(1), 1);
  EXPECT_EQ(PeekKey(54), 54);
  EXPECT_FALSE(PeekKey(55).has_value());
  EXPECT_FALSE(PutKey(999));
  // At 108 records (no more than 200) it does not shrink again.
  SetTypeAheadLimit(10);
  EXPECT_EQ(PeekKey(54), 54);
  SetTypeAheadLimit(96);  // back to the start's 200 records
  FlushTypeAhead();
  set.typeAhead = savedLimit;
}

}  // namespace
}  // namespace vorn
