#include <gtest/gtest.h>

#include "engine/interp/value_text.h"

namespace vorn {
namespace {

CVar Cell() {
  CVar c;
  c.flags = c.sysvar = c.reserved = 0;
  c.Init();
  return c;
}

TEST(ValueText, PlainValues) {
  CVar c = Cell();
  c.SetInt(12);
  EXPECT_EQ(ValueToText(c), u"        12");
  c.SetLogical(1);
  EXPECT_EQ(ValueToText(c), u"true");
  c.SetLogical(0);
  EXPECT_EQ(ValueToText(c), u"false");
  c.type = kTypeNullInteger;
  EXPECT_EQ(ValueToText(c), u"");
  c.type = kTypeNullObject;  // like every null kind, shown as nothing
  EXPECT_EQ(ValueToText(c), u"");
  c.SetString(u"abc");
  EXPECT_EQ(ValueToText(c), u"abc");
  c.Release();
}

TEST(ValueText, TypeLetters) {
  CVar c = Cell();
  struct Case { uint8_t type; const char16_t* letters; } cases[] = {
      {kTypeInteger, u"N"}, {kTypeNumber, u"N"}, {kTypeLogical, u"L"}, {kTypeDate, u"D"},
      {kTypeTime, u"T"}, {kTypeDateTime, u"DT"}, {kTypeNullCode, u"FP"}, {kTypeNull, u"U"},
      {kTypeNullBookmark, u"BM"}, {kTypeNullLogical, u"L"},
      // The null object has no value kind of its own: undefined, as the
      // untyped null is, not an object.
      {kTypeNullObject, u"U"}};
  for (auto [type, letters] : cases) {
    c.type = type;
    EXPECT_EQ(TypeLetter(c, true), letters) << int(type);
  }
  c.SetString(u"x");
  EXPECT_EQ(TypeLetter(c, true), u"C");
  c.Release();
}

}  // namespace
}  // namespace vorn
