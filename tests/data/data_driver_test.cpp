// The engine data driver: table levels, field types by code, name and
// letter, value buffers and the checks of default texts.
#include "data/engine/vxe_data_driver.h"

#include "data_fixture.h"
#include "engine/interp/value.h"

namespace vorn::data {
namespace {

// Each test takes its driver from the engine object, so Start() has to run before Driver(): both
// the engine and the default database that Attach is given come from the started layer. The caller
// owns the driver and calls Release before the fixture shuts the layer down.
class DataDriverTest : public DataLayerTest {
 protected:
  CVXEDataDriver* Driver(int level) {
    ISupports* object = VxeEngine()->CreateObject(u"DataDriver");
    auto* driver = static_cast<CVXEDataDriver*>(QueryAs<CSupports>(object, kIidDataDriver));
    driver->Attach(u"TAZRA", Database(), 1);
    driver->SetAllowsLowerLevel(true);
    // The level travels as text: 5 becomes "5", widened character by character, which is enough
    // for digits.
    const std::string text = std::to_string(level);
    driver->SetLevelText(std::u16string(text.begin(), text.end()));
    return driver;
  }
};

TEST_F(DataDriverTest, BelowLevel7TheNewNumericTypesAnswerTheNumericType) {
  Start();
  CVXEDataDriver* driver = Driver(5);
  EXPECT_EQ(driver->LevelText(), u"5");
  EXPECT_FALSE(driver->IsLevel7());
  // FieldTypeIndexOfCode gives a position in the driver's type list and NativeTypeAt turns a
  // position back into a code. At level 5 the codes 526, 523 and 525 land on the position of 514;
  // at level 7, 526 leads back to itself.
  const int numeric = driver->FieldTypeIndexOfCode(514);
  EXPECT_EQ(driver->NativeTypeAt(static_cast<size_t>(numeric)), 514);
  for (uint16_t code : {526, 523, 525}) EXPECT_EQ(driver->FieldTypeIndexOfCode(code), numeric) << code;
  driver->Release();
  driver = Driver(7);
  EXPECT_TRUE(driver->IsLevel7());
  EXPECT_EQ(driver->NativeTypeAt(static_cast<size_t>(driver->FieldTypeIndexOfCode(526))), 526);
  // The lock-information type stands last.
  EXPECT_EQ(driver->NativeTypeAt(driver->FieldTypeCount() - 1), 519);
  EXPECT_EQ(driver->ListLevels(), (std::vector<std::u16string>{u"3", u"4", u"5", u"7"}));
  driver->Release();
}

TEST_F(DataDriverTest, FieldTypesByName) {
  Start();
  // The flag picks between two code families: N is 514 with true and 7 with false, G is 520 or 3.
  // The lower-case n shows that case does not matter, and an unlisted letter raises error 26.
  EXPECT_EQ(CVXEDataDriver::FieldTypeCodeOfLetter(u'N', true), 514);
  EXPECT_EQ(CVXEDataDriver::FieldTypeCodeOfLetter(u'n', false), 7);
  EXPECT_EQ(CVXEDataDriver::FieldTypeCodeOfLetter(u'G', true), 520);
  EXPECT_EQ(CVXEDataDriver::FieldTypeCodeOfLetter(u'G', false), 3);
  EXPECT_EQ(RaisedError([] { CVXEDataDriver::FieldTypeCodeOfLetter(u'X', true); }), 26u);
  CVXEDataDriver* driver = Driver(4);
  // One lookup takes a single letter or a whole word, in either case, and both kinds raise error
  // 26 when unmatched.
  EXPECT_EQ(driver->NativeTypeAt(static_cast<size_t>(driver->FieldTypeIndexOfName(u"N"))), 514);
  EXPECT_EQ(driver->NativeTypeAt(static_cast<size_t>(driver->FieldTypeIndexOfName(u"character"))), 513);
  EXPECT_EQ(RaisedError([&] { driver->FieldTypeIndexOfName(u"X"); }), 26u);
  EXPECT_EQ(RaisedError([&] { driver->FieldTypeIndexOfName(u"Nonsense"); }), 26u);
  driver->Release();
}

TEST_F(DataDriverTest, LimitsOfEveryLevel) {
  Start();
  for (int level : {3, 4, 5, 7}) {
    CVXEDataDriver* driver = Driver(level);
    EXPECT_LE(driver->MaxFieldNameLength(), 31) << level;
    EXPECT_GT(driver->MaxFieldCount(), 0) << level;
    driver->Release();
  }
}

TEST_F(DataDriverTest, SixteenBitFieldsOverflowAt65535) {
  Start();
  CVXEDataDriver* driver = Driver(7);
  uint8_t buffer[8] = {};
  CVar n{};
  n.InitLogicalRaw(0);
  n.SetInt(65535);
  // 65535 is refused while its neighbour 65534 passes; for type 12 the refused value is -32768,
  // the lowest a signed sixteen-bit number can hold.
  EXPECT_FALSE(driver->ValueToEngineBuffer(n, 2, 5, buffer));
  n.SetInt(65534);
  EXPECT_TRUE(driver->ValueToEngineBuffer(n, 2, 5, buffer));
  n.SetInt(-32768);
  EXPECT_FALSE(driver->ValueToEngineBuffer(n, 2, 12, buffer));
  driver->Release();
}

TEST_F(DataDriverTest, ValuesGoIntoEngineBuffersAndBack) {
  Start();
  CVXEDataDriver* driver = Driver(7);
  // Writes the value into a zeroed buffer, reads it back as the same type and compares. Differs
  // answers 0 for equal cells, and out is cleared only after the comparison because it may hold a
  // string.
  auto roundTrip = [&](const CVar& in, uint16_t type) {
    uint8_t buffer[64] = {};
    EXPECT_TRUE(driver->ValueToEngineBuffer(in, 20, type, buffer));
    CVar out{};
    out.InitLogicalRaw(0);
    driver->EngineBufferToValue(buffer, out, type, 0);
    const bool same = CVar::Differs(in, out) == 0;
    out.Clear();
    return same;
  };
  CVar v{};
  v.InitLogicalRaw(0);
  v.SetInt(-1234);
  EXPECT_TRUE(roundTrip(v, 5));
  EXPECT_TRUE(roundTrip(v, 6));
  v.SetDate(2460000);
  EXPECT_TRUE(roundTrip(v, 2));
  v.SetString(u"Ann");
  EXPECT_TRUE(roundTrip(v, 1));
  v.SetLogical(1);
  EXPECT_TRUE(roundTrip(v, 4));
  v.Clear();
  CVar blank{};
  blank.InitLogicalRaw(0);
  uint8_t none[8] = {};
  // With 2 as the last argument instead of 0, the cell becomes an empty date: still of date type,
  // holding 2147483646, one below the largest 32-bit integer.
  driver->EngineBufferToValue(none, blank, 2, 2);
  EXPECT_EQ(blank.type, kTypeDate);
  EXPECT_EQ(blank.Int(), 2147483646);
  driver->Release();
}

TEST_F(DataDriverTest, DefaultTexts) {
  Start();
  CVXEDataDriver* driver = Driver(7);
  std::u16string message;
  // NOW passes for types 2, 10 and 11, TODAY for type 2 only, both in any case; type 1 takes free
  // text.
  struct Case {
    const char16_t* text;
    uint16_t type;
    bool ok;
  } cases[] = {
      {u"today", 2, true},  {u"NOW", 2, true},   {u"NOW", 10, true},
      {u"TODAY", 10, false}, {u"now", 11, true}, {u"TODAY", 11, false}, {u"anything", 1, true},
  };
  // A failure prints the type alone, and 2, 10 and 11 each occur twice in the table.
  for (const Case& c : cases)
    EXPECT_EQ(driver->CheckValueText(c.text, c.type, message), c.ok) << c.type;
  driver->Release();
}

}  // namespace
}  // namespace vorn::data
