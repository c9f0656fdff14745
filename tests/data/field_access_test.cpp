// Reading fields of the current record: Tazra text straight from the record
// buffer, numbers parsed from it, the blank and sample values.
#include "data/engine/vxe_field.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "data_fixture.h"

namespace vorn::data {
namespace {

class FieldAccessTest : public DataLayerTest {
 protected:
  void OpenPeople(const char16_t* name = u"people.dbf") {
    rowset_ = new CRowset();
    cursor_ = static_cast<CVXERowSet*>(QueryAs<CSupports>(VxeEngine()->CreateObject(u"Rowset"), kIidRowSetNative));
    OpenTableIntoRowset(*rowset_, *cursor_, *Database(), name, false, false);
  }
  void TearDown() override {
    if (cursor_) cursor_->Release();
    if (rowset_) rowset_->Release();
    KeyProbeMode() = 0;
    DataLayerTest::TearDown();
  }
  CRowset* rowset_ = nullptr;
  CVXERowSet* cursor_ = nullptr;
};

TEST_F(FieldAccessTest, TazraFieldsReadFromTheRecord) {
  Start();
  OpenPeople();
  CVXEField& fields = cursor_->Fields();
  VarType name = cursor_->FieldCellOf(0), age = cursor_->FieldCellOf(1);
  std::u16string text;
  EXPECT_EQ(fields.ReadText(name, text, 0, 10, 6), 10u);
  EXPECT_EQ(text, u"ANN       ");
  EXPECT_EQ(fields.ReadText(name, text, 1, 2, 6), 2u);
  EXPECT_EQ(text, u"NN");
  EXPECT_EQ(fields.AsNumber(age), 31);
  EXPECT_EQ(fields.AsInteger(age), 31);
  EXPECT_FALSE(fields.IsBlank(age));
  cursor_->Move(1);  // positions only; the read fetches BOB
  EXPECT_EQ(fields.AsInteger(age), 42);

  // A damaged number reads as the blank value; a character field whose
  // first byte is 0 reads as blanks.
  uint8_t* record = cursor_->RecordBuffer();
  std::memcpy(record + FieldCell::Offset(age), "1x2", 3);
  EXPECT_EQ(fields.AsNumber(age), 0);
  // Number texts as the record holds them, a table of cases.
  const struct {
    const char* text;
    double value;
  } numbers[] = {{" 42", 42}, {"-1.", -1}, {".5 ", 0.5}, {"+7 ", 7}, {"1e2", 100},
                 {"   ", 0},  {"4 2", 0},  {"--1", 0},  {"1..", 0}};
  for (const auto& n : numbers) {
    std::memcpy(record + FieldCell::Offset(age), n.text, 3);
    EXPECT_EQ(fields.AsNumber(age), n.value) << n.text;
  }
  std::memcpy(record + FieldCell::Offset(age), "1x2", 3);
  record[FieldCell::Offset(name)] = 0;
  EXPECT_EQ(fields.ReadText(name, text, 0, 10, 6), 10u);
  EXPECT_EQ(text, u"          ");

  // While a key expression is probed every number answers 10.
  KeyProbeMode() = 1;
  EXPECT_EQ(fields.AsNumber(age), 10);
  KeyProbeMode() = 0;

  // At the end of the set numbers are 0; this table keeps no nulls.
  cursor_->Navigate(CVXERowSet::kLast, 0);
  cursor_->Move(1);
  ASSERT_TRUE(rowset_->endOfSet);
  EXPECT_EQ(fields.AsNumber(age), 0);
  EXPECT_FALSE(age.FieldIsNull());
  EXPECT_TRUE(fields.IsBlank(age));
}

// A wider numeric field: the text as the table lays it out is read the
// short way, any other text as before.
TEST_F(FieldAccessTest, NumbersOfAFieldWithDecimals) {
  Start();
  MakeTable("wide.dbf", 4, {TableField("AMOUNT", vxe::kNativeNumeric, 12, 2)});
  OpenPeople(u"wide.dbf");
  cursor_->BeginAppend();
  VarType amount = cursor_->FieldCellOf(0);
  uint8_t* record = cursor_->RecordBuffer();
  const struct {
    const char* text;
    double value;
  } numbers[] = {{"     1234.50", 1234.5},   {"    -1234.50", -1234.5},      {"         .05", 0.05},
                 {"    +1234.50", 1234.5},   {"      1234.5", 1234.5},       {"  1234.50   ", 1234.5},
                 {"123456789.12", 123456789.12}, {"1234567890.1", 1234567890.1}, {"     12a4.50", 0},
                 {"     1234.5x", 0},        {"    - 234.50", 0},            {"            ", 0}};
  for (const auto& n : numbers) {
    std::memcpy(record + FieldCell::Offset(amount), n.text, 12);
    EXPECT_EQ(cursor_->Fields().AsNumber(amount), n.value) << n.text;
  }
}

// The short way of reading a field's own layout answers what the general
// reading answers, to the bit, for texts made of the bytes a number field
// holds (and a few it should not: the bytes next to the digits, high
// bytes, the stars of a number too wide for its field), at every width and
// number of places.
TEST(NumberFieldValue, TheShortWayReadsAsTheGeneralOne) {
  std::mt19937 random(7);
  const char alphabet[] = "0123456789 -.+x*/:\x80\xFA\xFF\0";
  char text[24];
  for (int width = 1; width <= 20; ++width) {
    for (int decimals = 0; decimals < width && decimals <= 15; ++decimals) {
      for (int round = 0; round < 2000; ++round) {
        // Mostly laid out as the table writes it, sometimes any bytes.
        const int digits = static_cast<int>(random() % (width + 1));
        for (int i = 0; i < width; ++i) text[i] = ' ';
        for (int i = width - digits; i < width; ++i) text[i] = static_cast<char>('0' + random() % 10);
        if (decimals) text[width - decimals - 1] = '.';
        if (random() % 3 == 0 && width > digits) {
          // A sign just before the digits, or one blank further off when there is room.
          const int at = width - digits - 1 - (width - digits >= 2 ? static_cast<int>(random() % 2) : 0);
          text[at] = '-';
        }
        if (random() % 4 == 0) text[random() % width] = alphabet[random() % (sizeof alphabet - 1)];
        if (random() % 16 == 0) text[random() % width] = alphabet[random() % (sizeof alphabet - 1)];
        const double general = NumberTextValue(text, static_cast<uint16_t>(width));
        const double laidOut = NumberFieldValue(text, static_cast<uint16_t>(width), decimals);
        ASSERT_EQ(std::memcmp(&general, &laidOut, sizeof general), 0)
            << std::string(text, static_cast<size_t>(width)) << " " << decimals << ": " << general << " " << laidOut;
      }
    }
  }
  EXPECT_EQ(NumberFieldValue("     1234.50", 12, 2), 1234.5);
  EXPECT_EQ(NumberFieldValue("   -1234.567", 12, 3), -1234.567);
  // Signs, blanks, digits past what a double holds exactly, stars.
  const struct {
    const char* text;
    int decimals;
    double value;
  } cases[] = {{"       -0.00", 2, -0.0},        {"-12345678.50", 2, -12345678.5},    {"12345678.1234567", 7, 12345678.1234567},
               {"1234567812345678", 0, 1234567812345678.0}, {"123456789012345678", 0, 123456789012345678.0},
               {"   -   12.50", 2, 0},          {"************", 2, 0},              {"       12 34", 0, 0},
               {"-       1234", 0, 0},          {"        -.50", 2, -0.5},           {"     12345.6789", 4, 12345.6789}};
  for (const auto& c : cases) {
    const uint16_t width = static_cast<uint16_t>(std::strlen(c.text));
    const double value = NumberFieldValue(c.text, width, c.decimals), general = NumberTextValue(c.text, width);
    EXPECT_EQ(value, c.value) << c.text;
    EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    EXPECT_EQ(std::memcmp(&value, &general, sizeof value), 0) << c.text;
  }
}

TEST_F(FieldAccessTest, ANumberAtTheEndOfALevel7TableIsNull) {
  Start();
  MakeTable("kept.dbf", 7, {TableField("AMOUNT", vxe::kNativeNumeric, 6)});
  OpenPeople(u"kept.dbf");
  ASSERT_TRUE(rowset_->endOfSet);
  VarType amount = cursor_->FieldCellOf(0);
  EXPECT_EQ(cursor_->Fields().AsNumber(amount), 0);
  EXPECT_TRUE(amount.FieldIsNull());
}

}  // namespace
}  // namespace vorn::data
