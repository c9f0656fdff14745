// The texts of a query: the one-table form that opens a table directly, and
// the parameter scan that turns ":name" into "?" without moving the text.
// The row protocol of a rowset without an engine cursor, heard by a
// notifiee.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/engine/data_objects.h"
#include "data/objects/query_object.h"

namespace vorn::data {
namespace {

TEST(QueryText, OnlyAWholeTableSelectOfOneNameOpensDirectly) {
  struct Case {
    const char16_t* text;
    bool direct;
    const char16_t* table;
  };
  const Case cases[] = {
      {u"select * from people", true, u"people"},
      {u"  SELECT   *\n FROM  people.dbf  ", true, u"people.dbf"},
      {u"select *from people", true, u"people"},
      {u"select * from \"my table\"", true, u"my table"},
      {u"select * from people where age > 30", false, u""},
      {u"select name from people", false, u""},
      {u"select * from people, crew", false, u""},
      {u"select * from", false, u""},
      {u"select * frompeople", false, u""},
  };
  for (const Case& c : cases) {
    std::u16string table;
    EXPECT_EQ(ScanSqlParams(c.text, table), c.direct) << std::string(c.text, c.text + std::u16string_view(c.text).size());
    if (c.direct) {
      EXPECT_EQ(table, c.table);
    }
  }
}

TEST(QueryText, ParametersBecomeQuestionMarksAndTheTextKeepsItsLength) {
  std::u16string text = u"select * from t where a = :p and b = 'x:y' and c = :\"two words\" and d = : q";
  const std::u16string before = text;
  std::vector<std::u16string> names;
  ASSERT_TRUE(ScanQueryParameters(text, names));
  EXPECT_EQ(names, (std::vector<std::u16string>{u"p", u"two words", u"q"}));
  EXPECT_EQ(text.size(), before.size());
  EXPECT_EQ(text, u"select * from t where a = ?  and b = 'x:y' and c = ?            and d = ?  ");
}

TEST(QueryText, TheFormsOfAParameterName) {
  struct Case {
    const char16_t* text;
    std::vector<std::u16string> names;
  };
  const Case cases[] = {
      {u"a = :alias->field", {u"alias->field"}},
      {u"a = :obj.member[1].x", {u"obj.member[1].x"}},
      {u"a = :~x", {u"~x"}},
      {u"a = :p:", {}},               // a colon right after the name
      {u"a = :obj.", {}},             // a member part without a letter
      {u"a = :x[1", {}},              // an unclosed subscript
      {u"a = :\"\" and b = :q", {u"q"}},  // an empty quoted name is none; the scan goes on
      {u"a = [x:y] and b = ':z'", {}},
      {u"a = :-1", {}},
      {u"select n::text from c", {}},  // a server's cast
      {u"select n::int, :p from c where d = :q::date", {u"p", u"q"}},
  };
  for (const Case& c : cases) {
    std::u16string text = c.text;
    std::vector<std::u16string> names;
    EXPECT_EQ(ScanQueryParameters(text, names), !c.names.empty());
    EXPECT_EQ(names, c.names);
    EXPECT_EQ(text.size(), std::u16string_view(c.text).size());
  }
}

// A notifiee that records what it hears and may refuse one code.
struct Listener final : CSupports, IRowSetNotifiee {
  ISupports* QueryInterface(int id) override {
    return id == kIidRowSetNotifiee ? static_cast<IRowSetNotifiee*>(this) : nullptr;
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  bool Notify(ISupports*, int code, int, int) override {
    heard.push_back(code);
    return code != refuse;
  }
  std::vector<int> heard;
  int refuse = -1;
};

TEST(RowsetProtocol, WithoutACursorEveryMoveIsAcceptedAndHeard) {
  auto* rowset = new CRowset();
  auto* listener = new Listener();
  rowset->Advise(static_cast<CSupports*>(listener), false);
  EXPECT_FALSE(rowset->Next(1));  // closed
  rowset->Activate(0);
  EXPECT_EQ(rowset->state, kStateBrowse);
  EXPECT_TRUE(rowset->First());
  EXPECT_TRUE(rowset->Next(3));
  EXPECT_EQ(listener->heard, (std::vector<int>{0, 15, 6, 21, 6, 21}));
  // A veto in the can-phase stops the move.
  listener->refuse = kActionNavigate;
  EXPECT_FALSE(rowset->Next(1));
  listener->refuse = -1;
  // Held back: only the last code; refreshControls sends it once, then 27.
  listener->heard.clear();
  rowset->notifyControls = false;
  rowset->Next(1);
  rowset->Next(1);
  rowset->Last();
  EXPECT_TRUE(listener->heard.empty());
  rowset->RefreshControls();
  rowset->RefreshControls();
  EXPECT_EQ(listener->heard, (std::vector<int>{21, 27}));
  // 28 is never held back.
  listener->heard.clear();
  rowset->NotifyLinkedControls(kNoticeDetach, 0, 0);
  EXPECT_EQ(listener->heard, (std::vector<int>{28}));
  rowset->Unadvise(static_cast<CSupports*>(listener));
  rowset->Release();
  listener->Release();
}

// A detail's navigateByMaster tells its master, whose state stays on while
// any detail still asks for it; the master's notifiees hear 30 each time.
TEST(RowsetProtocol, TheMastersDetailNavigationState) {
  auto* master = new CRowset();
  auto* first = new CRowset();
  auto* second = new CRowset();
  auto* listener = new Listener();
  master->Advise(static_cast<CSupports*>(listener), false);
  first->SetMasterRowset(master);
  second->SetMasterRowset(master);
  EXPECT_EQ(master->DetailNavigationState(false, false), 0);
  first->SetNavigateByMaster(true);
  second->SetNavigateByMaster(true);
  EXPECT_EQ(master->DetailNavigationState(false, false), 1);
  // Without masterFields the switch drops the detail's link.
  EXPECT_EQ(first->MasterRowset(), nullptr);
  EXPECT_EQ(master->DetailNavigationState(true, true), 1);
  first->SetMasterRowset(master);
  first->masterFields = u"NAME";  // kept for the cursors to apply
  second->masterFields = u"NAME";
  second->SetMasterRowset(master);
  first->navigateByMaster = false;
  EXPECT_EQ(master->DetailNavigationState(false, true), 1);  // second still asks
  second->SetNavigateByMaster(false);
  EXPECT_EQ(master->DetailNavigationState(false, false), 0);
  EXPECT_EQ(second->MasterRowset(), master);
  EXPECT_EQ(std::count(listener->heard.begin(), listener->heard.end(), kNoticeDetailNavigation), 5);
  first->SetMasterRowset(nullptr);
  second->SetMasterRowset(nullptr);
  master->Unadvise(static_cast<CSupports*>(listener));
  first->Release();
  second->Release();
  master->Release();
  listener->Release();
}

}  // namespace
}  // namespace vorn::data
