// Engine results as language errors: the mapping table, the composed
// message, the kept last result, and the DbException of the error chain.
#include "data/engine/error_mapping.h"

#include "data_fixture.h"
#include "engine/interp/value.h"
#include "data/objects/db_exception.h"
#include "engine/objects/property_bag.h"

namespace vorn::data {
namespace {

using ErrorMappingTest = DataLayerTest;

std::u16string Wide(const std::string& s) { return CurrentToWide(s); }

TEST_F(ErrorMappingTest, CodesMapToErrorNumbersAndTexts) {
  Start();
  const std::u16string message = Wide(vxe::ErrorMessage(0x2101));
  std::u16string cut = message;
  if (!cut.empty() && cut.back() == u'.') cut.pop_back();
  // The length brings message, context and the 3 joining characters to exactly 127: a message of
  // 40 characters gets a context of 84. The arithmetic is unsigned, so a message longer than 124
  // characters would wrap the count.
  const std::string longContext(127 - message.size() - 3, 'x');
  struct Case {
    uint16_t code;
    int contextKind;
    std::string context;
    unsigned number;
    std::u16string text;
  } cases[] = {
      {0x250D, 0, "", 222, u""},
      {0x2729, vxe::kContextTable, "CUST", 108, u"CUST"},
      {0x2729, 0, "", 108, u""},
      {0x280D, vxe::kContextTable, "CUST", 110, u""},
      // a file named in the system's drive form reads as this machine writes it
      {0x2729, vxe::kContextTable, "C:\\data\\cust.dbf", 108, u"/data/cust.dbf"},
      {vxe::kDiskFull, vxe::kContextIndex, "C:\\data\\cust.mdx", 29, u"/data/cust.mdx"},
      {vxe::kInvalidFileName, vxe::kContextFile, "C:\\data\\cust.dbt", 185, u"/data/cust.dbt"},
      {vxe::kIndexMismatch, vxe::kContextIndex, "C:\\data\\cust.mdx", 337, u"/data/cust.mdx"},
      {0x271E, vxe::kContextTable, "CUST", 239, Wide(vxe::ErrorMessage(0x271E))},
      {0x2101, vxe::kContextTable, "people.dbf", 239, cut + u":  people.dbf"},
      {0x2101, vxe::kContextIndex, "NAMES", 239, cut + u":  NAMES"},
      {0x2101, 0, "", 239, message},
      // message + context + 3 reaching 127: the message alone, with its "."
      {0x2101, vxe::kContextTable, longContext, 239, message},
  };
  for (const Case& c : cases) {
    // Fail records the context, which the code alone does not carry, so it comes before the
    // mapping. It runs once per case: MapEngineError and the raising EngineCheck below must both
    // get the same number and text from that one failure.
    vxe::Fail(c.code, c.contextKind, c.context);
    MapEngineError(c.code, false);
    EXPECT_EQ(Errors().current, c.number) << std::hex << c.code << " " << c.context;
    EXPECT_EQ(Errors().sharedArgument, c.text) << std::hex << c.code << " " << c.context;
    std::u16string raised;
    EXPECT_EQ(RaisedError([&] { EngineCheck(c.code, true); }, &raised), c.number);
    EXPECT_EQ(raised, c.text);
  }
}

TEST_F(ErrorMappingTest, CallbackCodeRaisesThePendingErrorUnchanged) {
  Start();
  Errors().current = 163;
  Errors().sharedArgument = u"from a filter";
  std::u16string raised;
  // No Fail goes before this code. The number and text set above must come out as they are, where
  // mapping it like the codes in the table would overwrite both.
  EXPECT_EQ(RaisedError([] { EngineCheck(0x0001, true); }, &raised), 163u);
  EXPECT_EQ(raised, u"from a filter");
}

TEST_F(ErrorMappingTest, SuccessKeepsTheLastFailureAndOnlyMappingZeroClearsIt) {
  Start();
  vxe::Fail(0x2729, vxe::kContextTable, "CUST");
  MapEngineError(0x2729, false);
  EXPECT_EQ(LastEngineError(), 0x2729);
  EXPECT_FALSE(EngineErrorText().empty());
  // A success returns 0 even with raising asked for and leaves 0x2729 in place, so the failure can
  // still be read after later calls that worked.
  EXPECT_EQ(EngineCheck(0, true), 0);
  EXPECT_EQ(LastEngineError(), 0x2729);
  MapEngineError(0, false);
  EXPECT_EQ(LastEngineError(), 0);
  EXPECT_EQ(LastNativeError(), 0);
  EXPECT_EQ(LastEngineErrorMessage(), u"");
  EXPECT_EQ(EngineErrorText(), u"");
}

// The "errors" array of a DbException: one DbError per distinct chain entry.
std::vector<ISupports*> ErrorsOf(ISupports* exception) {
  std::vector<ISupports*> out;
  CObjectArray* array = ExceptionErrors(exception);
  // ASSERT_NE cannot be used in a function that returns a value, so a null array is reported here
  // and the guard below turns it into an empty list.
  EXPECT_NE(array, nullptr);
  if (array)
    for (int32_t i = 0; i < array->Size(); ++i) out.push_back(array->ItemAt(i));
  return out;
}

std::u16string TextMember(ISupports* object, std::u16string_view name) {
  CVar cell{};
  cell.InitLogicalRaw(0);
  GetMemberByName(object, name, cell);
  // The characters are copied before Clear because a view does not own them. A member of another
  // type gives "?", which keeps it apart from a text that is really empty, such as the second
  // entry's context.
  std::u16string text = cell.type == kTypeString ? std::u16string(cell.View()) : u"?";
  cell.Clear();
  return text;
}

int32_t IntMember(ISupports* object, std::u16string_view name) {
  CVar cell{};
  cell.InitLogicalRaw(0);
  GetMemberByName(object, name, cell);
  return cell.type == kTypeInteger ? cell.Int() : -1;
}

TEST_F(ErrorMappingTest, DbExceptionHoldsOneErrorPerDistinctChainEntry) {
  Start();
  vxe::Fail(0x2101, vxe::kContextTable, "people.dbf");
  ISupports* one = CreateDatabaseExceptionObject(0x2101);
  std::vector<ISupports*> errors = ErrorsOf(one);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(TextMember(errors[0], u"name"), u"0");
  EXPECT_EQ(IntMember(errors[0], u"code"), 0x2101);
  EXPECT_EQ(IntMember(errors[0], u"nativeCode"), 0);
  EXPECT_EQ(TextMember(errors[0], u"context"), u"people.dbf");
  EXPECT_EQ(TextMember(errors[0], u"message"), Wide(vxe::ErrorMessage(0x2101)));
  one->Release();

  // A second entry that repeats the first adds nothing; a different one does.
  vxe::Fail(0x2101, vxe::kContextTable, "people.dbf");
  // This entry repeats code, native code and message but is given no context, and it still counts
  // as a repeat of the first.
  vxe::AddErrorEntry(0x2101, 0, vxe::ErrorMessage(0x2101));
  ISupports* repeated = CreateDatabaseExceptionObject(0x2101);
  EXPECT_EQ(ErrorsOf(repeated).size(), 1u);
  repeated->Release();
  vxe::Fail(0x2101, vxe::kContextTable, "people.dbf");
  vxe::AddErrorEntry(0x2102, 5, "cause");
  ISupports* two = CreateDatabaseExceptionObject(0x2101);
  errors = ErrorsOf(two);
  ASSERT_EQ(errors.size(), 2u);
  // An entry's name is its zero-based position as text, so FindByName below reaches the second
  // entry as "1".
  EXPECT_EQ(TextMember(errors[1], u"name"), u"1");
  EXPECT_EQ(IntMember(errors[1], u"code"), 0x2102);
  EXPECT_EQ(IntMember(errors[1], u"nativeCode"), 5);
  EXPECT_EQ(TextMember(errors[1], u"context"), u"");
  EXPECT_TRUE(ExceptionErrors(two)->FindByName(u"1", nullptr, nullptr));
  two->Release();

  // The engine's end-of-chain code ends the list before it.
  vxe::Fail(0x2101, vxe::kContextTable, "people.dbf");
  vxe::AddErrorEntry(vxe::kEndOfChain, 0, "end");
  vxe::AddErrorEntry(0x2102, 5, "cause");
  ISupports* cut = CreateDatabaseExceptionObject(0x2101);
  // 0x2102 stands behind the end code and is not listed. The count of 1 also relies on Fail
  // starting a new chain, or the 0x2102 entry of the block before would make it two.
  EXPECT_EQ(ErrorsOf(cut).size(), 1u);
  cut->Release();
}

}  // namespace
}  // namespace vorn::data
