// A control class's row in the control registry as the palette reads it:
// its page, kind, hint string 31836, the small image strip 400 at the
// kind's column, and its help number.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>

#include "forms/services/control_registry.h"
#include "host/os/text.h"

namespace vorn {

struct RegistryRowFacts {
  const char16_t* className;
  int32_t category, kind, bitmapColumn, helpId;
};

inline void ExpectRegistryRow(const RegistryRowFacts& r) {
  const ControlRegisterItem* row = FindControlRegisterItem(r.className);
  ASSERT_NE(row, nullptr) << Utf16ToUtf8(r.className);
  EXPECT_EQ(row->category, r.category);
  EXPECT_EQ(row->kind, r.kind);
  EXPECT_EQ(row->stringId, 31836);
  EXPECT_EQ(row->bitmapResource, 400);
  EXPECT_EQ(row->bitmapColumn, r.bitmapColumn);
  EXPECT_EQ(row->helpId, r.helpId);
}

}  // namespace vorn
