// The operands of BROWSE, EDIT and CHANGE as the compiler writes them and
// the browse command decodes them: each form of the statement reaches the
// forms layer's opener with its layout and the options that take effect,
// and every operand is off the value stack by then, whatever clauses it
// carried.
#include <string>
#include <vector>

#include "data_fixture.h"
#include "engine/interp/stack.h"
#include "engine/services/browse_form.h"

namespace vorn::data {
namespace {

struct OpenedBrowse {
  BrowseFormRequest request;
  const VarType* stackTop = nullptr;
  int opened = 0;
};
OpenedBrowse& Opened() {
  static OpenedBrowse opened;
  return opened;
}
void RecordBrowse(const BrowseFormRequest& request) {
  Opened().request = request;
  Opened().stackTop = Regs.sp;
  ++Opened().opened;
}

class BrowseDecodingTest : public ProgramDataTest {
 protected:
  void SetUp() override {
    ProgramDataTest::SetUp();
    Start();
    SetBrowseFormOpener(RecordBrowse);
    Run(u"USE people");
  }
  void TearDown() override {
    Run(u"CLOSE ALL");
    SetBrowseFormOpener(nullptr);
    ProgramDataTest::TearDown();
  }
  // The request the command made, and the stack top it left.
  OpenedBrowse Decode(std::u16string_view command) {
    Opened() = {};
    try {
      Run(command);
    } catch (const RuntimeError& e) {
      ADD_FAILURE() << "error " << e.number;
    }
    return Opened();
  }
};

TEST_F(BrowseDecodingTest, EachFormGivesItsLayoutAndOnlyTheOptionsThatTakeEffect) {
  struct Case {
    const char16_t* command;
    int32_t layout;
    bool noAppend, noDelete, noEdit;
    const char16_t* statement;
  };
  const Case cases[] = {
      {u"BROWSE", kBrowseLayoutGrid, false, false, false, u"BROWSE"},
      {u"EDIT", kBrowseLayoutForm, false, false, false, u"CHANGE/EDIT"},
      {u"EDIT COLUMNAR", kBrowseLayoutColumnar, false, false, false, u"CHANGE/EDIT"},
      {u"CHANGE", kBrowseLayoutForm, false, false, false, u"CHANGE/EDIT"},
      {u"BROWSE NOAPPEND", kBrowseLayoutGrid, true, false, false, u"BROWSE"},
      {u"BROWSE NODELETE", kBrowseLayoutGrid, false, true, false, u"BROWSE"},
      {u"EDIT NOEDIT", kBrowseLayoutForm, false, false, true, u"CHANGE/EDIT"},
      {u"BROWSE NOMODIFY", kBrowseLayoutGrid, false, false, true, u"BROWSE"},
      // The options without effect reach nothing.
      {u"BROWSE COMPRESS NOCLEAR NOFOLLOW NOMENU NORMAL NOTOGGLE NOWAIT", kBrowseLayoutGrid, false, false, false,
       u"BROWSE"},
      {u"EDIT COLUMNAR NOAPPEND NODELETE NOEDIT", kBrowseLayoutColumnar, true, true, true, u"CHANGE/EDIT"},
  };
  const VarType* plainTop = Decode(u"BROWSE").stackTop;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command, c.command + std::char_traits<char16_t>::length(c.command)));
    const OpenedBrowse opened = Decode(c.command);
    ASSERT_EQ(opened.opened, 1);
    EXPECT_EQ(opened.request.layout, c.layout);
    EXPECT_EQ(opened.request.statement, c.statement);
    EXPECT_EQ(opened.request.noAppend, c.noAppend);
    EXPECT_EQ(opened.request.noDelete, c.noDelete);
    EXPECT_EQ(opened.request.noEdit, c.noEdit);
    EXPECT_FALSE(opened.request.append);
    EXPECT_TRUE(opened.request.fieldList.empty());
    EXPECT_EQ(opened.stackTop, plainTop);
  }
}

TEST_F(BrowseDecodingTest, ClausesWithoutEffectAreTakenOffTheStackAndTheFieldListPassesAsWritten) {
  const OpenedBrowse plain = Decode(u"BROWSE");
  const OpenedBrowse clauses = Decode(u"BROWSE REST FREEZE name LOCK 2 WIDTH 10 TITLE \"x\" FOR age > 1 WHILE .T.");
  ASSERT_EQ(clauses.opened, 1);
  EXPECT_EQ(clauses.request.layout, plain.request.layout);
  EXPECT_FALSE(clauses.request.noAppend || clauses.request.noDelete || clauses.request.noEdit);
  EXPECT_EQ(clauses.stackTop, plain.stackTop);
  const OpenedBrowse fields = Decode(u"BROWSE FIELDS name /R, twice = age * 2 /H = \"Twice\" WHILE .T. NOAPPEND");
  ASSERT_EQ(fields.opened, 1);
  EXPECT_EQ(fields.request.fieldList, u"name /R, twice = age * 2 /H = \"Twice\"");
  EXPECT_TRUE(fields.request.noAppend);
  EXPECT_EQ(fields.stackTop, plain.stackTop);
  // APPEND: the columnar layout on a new record.
  const OpenedBrowse append = Decode(u"APPEND");
  ASSERT_EQ(append.opened, 1);
  EXPECT_EQ(append.request.layout, kBrowseLayoutColumnar);
  EXPECT_TRUE(append.request.append);
}

}  // namespace
}  // namespace vorn::data
