// Values as engine field and key buffers.
#include "data/engine/field_values.h"

#include "data_fixture.h"
#include "engine/interp/value.h"

namespace vorn::data {
namespace {

using Bytes = std::vector<uint8_t>;

// ValueToEngineField takes the width in length and may change it, so the returned bytes show the
// length it really gave.
Bytes Key(const CVar& value, uint16_t type, uint16_t width, bool pad = false) {
  uint8_t buffer[64] = {};
  uint16_t length = width;
  ValueToEngineField(value, buffer, pad, length, type, nullptr);
  return Bytes(buffer, buffer + length);
}

CVar Int(int32_t n) {
  CVar v{};
  v.InitLogicalRaw(0);
  v.SetInt(n);
  return v;
}

TEST(FieldValuesTest, KeyBuffersOfNumbersDatesAndTexts) {
  // The sign bit is flipped and the high byte comes first, so comparing bytes sorts like comparing
  // numbers: -1 gives 7F FF FF FF, which stands before 80 00 00 01 for 1.
  EXPECT_EQ(Key(Int(-1), kKeyLong, 4), (Bytes{0x7F, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Key(Int(1), kKeyLong, 4), (Bytes{0x80, 0x00, 0x00, 0x01}));
  CVar blank{};
  blank.InitLogicalRaw(0);
  blank.SetDate(kBlankDate);
  Bytes asDouble = Key(blank, kKeyNumber, 8);
  double d = 0;
  ASSERT_EQ(asDouble.size(), 8u);
  std::memcpy(&d, asDouble.data(), 8);
  EXPECT_EQ(d, 1.0e100);
  EXPECT_EQ(Key(blank, kKeyTimeStamp, 8), Bytes(8, 0));

  CVar text{};
  text.InitLogicalRaw(0);
  text.SetString(u"ABCDEFGHIJK");  // one longer than the key
  // All eleven bytes come back for a width of 10, so a buffer needs room beyond the key width.
  EXPECT_EQ(Key(text, kKeyCharacter, 10), Bytes({'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K'}));
  text.SetString(u"ABC   ");
  EXPECT_EQ(Key(text, kKeyCharacter, 3, true), Bytes({'A', 'B', 'C'}));
  text.SetString(u"AB");
  EXPECT_EQ(Key(text, kKeyCharacter, 4, true), Bytes({'A', 'B', ' ', ' '}));
  // Without padding the length shrinks from 4 to the 2 characters of the text.
  EXPECT_EQ(Key(text, kKeyCharacter, 4, false), Bytes({'A', 'B'}));
  text.Clear();
}

TEST(FieldValuesTest, ALogicalValueFitsNoFieldType) {
  CVar logical{};
  logical.InitLogicalRaw(1);
  for (uint16_t type : {kKeyCharacter, kKeyLong, kKeyTimeStamp, kKeyDouble, kKeyNumber, kKeyBcd}) {
    // A conversion that does not raise leaves 0 here and fails the check for that type.
    unsigned raised = 0;
    try {
      Key(logical, type, 8);
    } catch (const RuntimeError& e) {
      raised = e.number;
    }
    EXPECT_EQ(raised, 163u) << type;
  }
}

TEST(FieldValuesTest, BlobDescriptorsAndTypeNames) {
  vxe::FieldDesc memo;
  memo.type = 515;
  EXPECT_TRUE(IsBlobFieldDesc(&memo));
  memo.type = 513;
  EXPECT_FALSE(IsBlobFieldDesc(&memo));
  EXPECT_FALSE(IsBlobFieldDesc(nullptr));
  EXPECT_EQ(EngineFieldTypeName(memo, false), u"Character");
  memo.type = 0x999;
  memo.name = "ODD";
  // A type without a known name falls back to the descriptor's own name.
  EXPECT_EQ(EngineFieldTypeName(memo, false), u"ODD");
}

}  // namespace
}  // namespace vorn::data
