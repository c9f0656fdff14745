// A control class's record in the control registry as the palette reads
// it: its designers, class id, page 31836, the small image strip 400 at the
// class's column, its help number, and the create routine its module gave.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "forms/services/control_registry.h"
#include "host/os/text.h"

namespace vorn {

struct RegistryRowFacts {
  const char16_t* className;
  int32_t designerMask, classId, smallX, helpId;
};

inline void ExpectRegistryRow(const RegistryRowFacts& r) {
  const CControlRegisterItem* row = FindControlRegisterItem(r.className);
  ASSERT_NE(row, nullptr) << Utf16ToUtf8(r.className);
  EXPECT_EQ(row->designerMask, r.designerMask);
  EXPECT_EQ(row->classId, r.classId);
  EXPECT_EQ(row->page, 31836);
  EXPECT_EQ(row->smallBitmapId, 400);
  EXPECT_EQ(row->smallX, r.smallX);
  EXPECT_EQ(row->helpId, r.helpId);
  EXPECT_NE(row->create, nullptr);
}

}  // namespace vorn
