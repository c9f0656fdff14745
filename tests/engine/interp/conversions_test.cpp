/*
 * Checks how cells are read as integers, doubles, logicals, dates and times, and how they become
 * null, text or a value parsed from text. A test builds a bare cell or takes a field cell from the
 * fake layer, applies one conversion, then looks at the type tag and the value. The null flag and
 * the key expression mode are globals, so they are set just before the reads that depend on them.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "host/os/text.h"
#include "tests/engine/interp/fake_fields.h"

namespace vorn {
namespace {

CVar Cell() {
  CVar c;
  c.flags = c.sysvar = c.reserved = 0;
  c.Init();
  return c;
}

TEST(Conversions, ToLongTruncatesTowardZero) {
  CVar c = Cell();
  // Rounding down would turn -2.9 into -3; NaN has no integer value and must come out as 0.
  for (auto [value, expected] : {std::pair{2.9, 2}, {-2.9, -2}, {NAN, 0}}) {
    c.SetDouble(value);
    EXPECT_EQ(ValueToLong(c), expected) << value;
  }
}

TEST(Conversions, NullsSetTheFlagAndNeverFail) {
  struct Case {
    uint8_t type;
    int (*read)(const VarType&);
    int expected;
  } cases[] = {
      {kTypeNullInteger, [](const VarType& c) { return ValueToLong(c); }, 0},
      {kTypeNullNumber, [](const VarType& c) { return int(ValueToDouble(c)); }, 0},
      {kTypeNullLogical, [](const VarType& c) { return ValueToLogical(c); }, 0},
      {kTypeNullDate, [](const VarType& c) { return ValueToDayNumber(c); }, kBlankDate},
      {kTypeNullTime, [](const VarType& c) { return ValueToTime(c); }, kBlankTime},
      {kTypeNull, [](const VarType& c) { return ValueToLong(c); }, 0},
      {kTypeNull, [](const VarType& c) { return ValueToDayNumber(c); }, kBlankDate},
  };
  for (const Case& k : cases) {
    CVar c = Cell();
    // A typed null needs only its type tag, while the untyped one is copied from the shared null
    // value.
    if (k.type == kTypeNull) c.CopyValueFrom(SharedUntypedNull()); else c.type = k.type;
    // Without this reset the 1 left by the previous case would satisfy the flag check below.
    NullValueFlag = 0;
    EXPECT_EQ(k.read(c), k.expected) << int(k.type);
    EXPECT_EQ(NullValueFlag, 1u) << int(k.type);
  }
  int32_t dt[2];
  CVar n = Cell();
  n.type = kTypeNullDateTime;
  NullValueFlag = 0;
  ValueToDateTime(n, dt);
  EXPECT_EQ(dt[0], kBlankDate);
  EXPECT_EQ(dt[1], kBlankTime);
  EXPECT_EQ(NullValueFlag, 1u);
}

TEST(Conversions, WrongKindRaises163) {
  CVar s = Cell();
  s.SetString(u"x");
  try {
    ValueToLong(s);
    // Reached only if no error was raised; without it a silent conversion would pass.
    FAIL();
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 163);
    EXPECT_FALSE(e.argument.empty());
  }
  s.Release();
}

// At width 10, type 5 goes by the value: 99999999 stays an integer, 123456789 becomes a number.
// Type 21 goes by width and decimals, so 12 is a number at width 10 and an integer at width 8, and
// its nulls split the same way.
TEST(Conversions, NumericFieldsByWidthAndDecimals) {
  testing::FakeFieldLayer fields;
  struct Case { testing::FakeField field; uint8_t type; } cases[] = {
      {{5, 10, 0, false, 123456789}, kTypeNumber},
      {{5, 10, 0, false, 99999999}, kTypeInteger},
      {{21, 10, 0, false, 12}, kTypeNumber},
      {{21, 8, 0, false, 12}, kTypeInteger},
      {{21, 8, 2, false, 12.5}, kTypeNumber},
      {{21, 8, 0, true}, kTypeNullInteger},
      {{21, 10, 0, true}, kTypeNullNumber},
      // A binary floating field keeps its fraction whatever its cell's width.
      {{7, 8, 0, false, 12.5}, kTypeNumber},
      {{28, 8, 0, false, 12.5}, kTypeNumber},
  };
  for (const Case& k : cases) {
    VarType f = fields.Cell(k.field);
    FieldCellToValue(f);
    EXPECT_EQ(f.type, k.type) << k.field.width;
  }
}

TEST(Conversions, MakeNull) {
  testing::FakeFieldLayer fields;
  CVar s = Cell();
  s.SetString(u"keep");
  ValueMakeNull(s);
  EXPECT_EQ(s.type, kTypeNullString);
  EXPECT_EQ(s.View(), u"keep");
  s.Release();
  // The field has no text, so its width of 4 is what shows up as four blanks.
  VarType memo = fields.Cell({3, 4, 0});
  ValueMakeNull(memo);
  EXPECT_EQ(memo.type, kTypeNullString);
  EXPECT_EQ(AsCVar(&memo)->View(), u"    ");
  AsCVar(&memo)->Release();
  CVar i = Cell();
  i.SetInt(3);
  ValueMakeNull(i);
  EXPECT_EQ(i.type, kTypeNullInteger);
}

TEST(Conversions, FromTextLogicalAndTrim) {
  CVar model = Cell(), target = Cell();
  model.SetLogical(0);
  // The first letter decides, after leading blanks and the point of a
  // logical written as the language writes it.
  for (auto [text, expected] : {std::pair{u"T", 1}, {u"t", 1}, {u"F", 0}, {u"f", 0}, {u"y", 1}, {u"n", 0},
                                {u".T.", 1}, {u".F.", 0}, {u" .y.", 1}, {u"  Y", 1}, {u"yes", 1}, {u"no", 0},
                                {u".", 0}, {u"", 0}, {u"1", 0}}) {
    ValueFromText(text, target, model, false);
    EXPECT_EQ(target.Int(), expected) << Utf16ToUtf8(text);
  }
  // The model asks for an integer, yet nine digits widen to a number while 42 stays one. Blank
  // text becomes the integer null here, with the last argument true.
  model.SetInt(0);
  ValueFromText(u"   ", target, model, true);
  EXPECT_EQ(target.type, kTypeNullInteger);
  ValueFromText(u"123456789", target, model, false);
  EXPECT_EQ(target.type, kTypeNumber);
  ValueFromText(u"42", target, model, false);
  EXPECT_EQ(target.Int(), 42);
}

TEST(Conversions, KeyExpressionModeMemoLength) {
  testing::FakeFieldLayer fields;
  VarType memo = fields.Cell({3, 10, 0, false, 0, u"abc"});
  KeyExpressionMode = 2;
  EXPECT_EQ(ValueCharLength(memo), 254u);
  KeyExpressionMode = 1;
  EXPECT_THROW(ValueCharLength(memo), RuntimeError);
  // Mode 0 gives the real length of "abc", and setting it also leaves the global at 0 for later
  // tests.
  KeyExpressionMode = 0;
  EXPECT_EQ(ValueCharLength(memo), 3u);
}

TEST(Conversions, StringObjectCoercesToSharedText) {
  CVar s = Cell();
  s.SetString(u"boxed");
  s.BoxString();
  ASSERT_EQ(s.type, kTypeStringObject);
  ValueCoerceToString(s);
  EXPECT_EQ(s.type, kTypeString);
  EXPECT_EQ(s.View(), u"boxed");
  s.Release();
}

TEST(Conversions, NaNFromWords) {
  // The low word comes first. With all exponent bits set in the high word, a nonzero fraction is
  // NaN and a zero one is infinity.
  EXPECT_TRUE(IsNaNDouble(1, 0x7FF00000));
  EXPECT_FALSE(IsNaNDouble(0, 0x7FF00000));
}

}  // namespace
}  // namespace vorn
