// What the layers above give the data modules: the web session a request
// belongs to keeps shared modules of different sessions apart, and a loaded
// module's primary rowset is offered to the reference's container.
#include <fstream>

#include "data/objects/data_module.h"
#include "data/objects/query_object.h"
#include "engine/interp/nested_eval.h"
#include "vxe/config.h"
#include "data_fixture.h"

namespace vorn::data {
namespace {

intptr_t& CurrentWebSession() {
  static intptr_t session = 0;
  return session;
}

struct Offered {
  ISupports* container = nullptr;
  int count = 0;
};
Offered& Offers() {
  static Offered offered;
  return offered;
}

class DataModuleTest : public ProgramDataTest {
 protected:
  void SetUp() override {
    ProgramDataTest::SetUp();
    std::ofstream(Path("shop.dmd")) << "CLASS ShopModule OF DataModule\n"
                                       "   this.people = NEW Query()\n"
                                       "   this.people.sql = \"SELECT * FROM people\"\n"
                                       "   this.people.active = .T.\n"
                                       "ENDCLASS\n";
    WebOwnerContextSource() = [] { return CurrentWebSession(); };
    PrimaryRowsetReceiver() = [](ISupports* container, ISupports*) {
      Offers().container = container;
      ++Offers().count;
    };
  }
  void TearDown() override {
    WebOwnerContextSource() = nullptr;
    PrimaryRowsetReceiver() = nullptr;
    CurrentWebSession() = 0;
    Offers() = {};
    ProgramDataTest::TearDown();
  }
  // The object a program variable holds (a reference for the caller).
  ISupports* ObjectOf(const char16_t* variable) {
    std::vector<uint8_t> buffer(kNestedBufferSize);
    CVar* found = EvaluateExpressionText(variable, buffer.data());
    ISupports* object = found && found->type == kTypeObject ? found->GetObject() : nullptr;
    if (object) object->AddRef();
    if (found) found->Release();
    return object;
  }
  // A shared reference named `name`, loaded while `session` is current.
  void LoadShared(const char16_t* name, intptr_t session) {
    CurrentWebSession() = session;
    const std::u16string n(name);
    Run(n + u" = NEW DataModRef()");
    Run(n + u".filename = \"" + CurrentToWide(Path("shop.dmd")) + u"\"");
    Run(n + u".share = 1");
    Run(n + u".active = .T.");
  }
};

TEST_F(DataModuleTest, SharedModulesStayWithinTheirWebSession) {
  Start();
  LoadShared(u"a", 7);
  LoadShared(u"b", 7);
  LoadShared(u"c", 8);
  LoadShared(u"d", 0);
  EXPECT_EQ(Run(u"? a.ref == b.ref, a.ref == c.ref, c.ref == d.ref, a.ref == d.ref"), u"\ntrue false false false");
}

TEST_F(DataModuleTest, ThePrimaryRowsetIsOfferedToTheContainer) {
  Start();
  Run(u"o = NEW Object()");
  Run(u"m = NEW DataModRef(o, \"shop\")");
  Run(u"m.filename = \"" + CurrentToWide(Path("shop.dmd")) + u"\"");
  Run(u"m.active = .T.");
  EXPECT_EQ(Offers().count, 1);
  // Without a container there is no one to offer it to.
  Run(u"n = NEW DataModRef()");
  Run(u"n.filename = \"" + CurrentToWide(Path("shop.dmd")) + u"\"");
  Run(u"n.active = .T.");
  EXPECT_EQ(Offers().count, 1);
  EXPECT_EQ(Run(u"? m.ref.rowset.count(), n.ref.rowset.count()"), u"\n         3          3");
}

TEST_F(DataModuleTest, TheDesignerLoadsTheFilesFirstClassIntoAContainer) {
  Start();
  Run(u"o = NEW Object()");
  ISupports* container = ObjectOf(u"o");
  ASSERT_NE(container, nullptr);
  ISupports* module = LoadDataModuleFromFile(container, CurrentToWide(Path("shop.dmd")));
  ASSERT_NE(module, nullptr);
  EXPECT_EQ(Offers().count, 1);
  EXPECT_EQ(Offers().container, container);
  // The container holds it under the class's name, which is its name.
  EXPECT_EQ(Run(u"? o.shopmodule.name, o.shopmodule.people.rowset.count()"), u"\nshopmodule          3");
  ISupports* second = LoadDataModuleFromFile(container, CurrentToWide(Path("shop.dmd")));
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, module);  // unshared
  EXPECT_EQ(Run(u"? o.shopmodule1.name"), u"\nshopmodule1");
  // Without a container it is nobody's member.
  ISupports* alone = LoadDataModuleFromFile(nullptr, CurrentToWide(Path("shop.dmd")));
  ASSERT_NE(alone, nullptr);
  EXPECT_EQ(LoadDataModuleFromFile(nullptr, CurrentToWide(Path("nosuch.dmd"))), nullptr);
  for (ISupports* m : {module, second, alone}) m->Release();
  container->Release();
}

TEST_F(DataModuleTest, TheClassPickListHoldsTheFilesDataModuleClasses) {
  Start();
  std::ofstream(Path("two.dmd")) << "CLASS FirstModule OF DataModule\nENDCLASS\n"
                                    "CLASS Helper OF Object\nENDCLASS\n"
                                    "CLASS SecondModule OF FirstModule\nENDCLASS\n";
  Run(u"r = NEW DataModRef()");
  Run(u"r.filename = \"" + CurrentToWide(Path("two.dmd")) + u"\"");
  ISupports* reference = ObjectOf(u"r");
  ASSERT_NE(reference, nullptr);
  auto* picks = QueryAs<IEnumStrings>(reference, kIidEnumStrings);
  ASSERT_NE(picks, nullptr);
  EXPECT_EQ(picks->Count(u"share"), 0);
  ASSERT_EQ(picks->Count(u"datamodclass"), 2);
  std::vector<std::u16string> list;
  picks->Fill(list, u"dataModClass");
  EXPECT_EQ(list, (std::vector<std::u16string>{u"FirstModule", u"SecondModule"}));
  reference->Release();
}

TEST_F(DataModuleTest, TheDesignersRemoveDataObjectsAndNameNewOnes) {
  Start();
  Run(u"o = NEW Object()");
  Run(u"o.db1 = NEW Database()");
  Run(u"o.db1.databaseName = \"ONE\"");
  Run(u"o.db2 = NEW Database()");
  Run(u"o.db2.databaseName = \"TWO\"");
  Run(u"o.q1 = NEW Query()");
  Run(u"o.sp = NEW StoredProc()");
  Run(u"o.x = NEW Object()");
  Run(u"o.my_table = 1");
  ISupports* container = ObjectOf(u"o");
  ASSERT_NE(container, nullptr);
  EXPECT_EQ(MemberNameFromFileName(container, u" my table ", u"QUERY"), u"MY_TABLE1");
  EXPECT_EQ(MemberNameFromFileName(container, u"1st.dbf", u"QUERY"), u"_1ST_DBF");
  EXPECT_EQ(MemberNameFromFileName(container, std::u16string(80, u'a'), u"QUERY"), u"QUERY");
  // Databases go up to the one named (member order is the container's
  // enumeration order): one named nothing removes them all.
  RemoveDataObjects(container, u"nosuch");
  EXPECT_EQ(Run(u"? TYPE(\"o.db1\"), TYPE(\"o.db2\"), TYPE(\"o.q1\"), TYPE(\"o.sp\"), TYPE(\"o.x\")"),
            u"\nU U U U O");
  Run(u"o.db3 = NEW Database()");
  Run(u"o.db3.databaseName = \"THREE\"");
  Run(u"o.q2 = NEW Query()");
  RemoveDataObjects(container, u"three");
  EXPECT_EQ(Run(u"? TYPE(\"o.db3\"), TYPE(\"o.q2\")"), u"\nO U");
  container->Release();
}

TEST_F(DataModuleTest, TheExpertsMakeAQueryForATableOrAnSqlFileInAContainer) {
  Start();
  Run(u"o = NEW Object()");
  ISupports* container = ObjectOf(u"o");
  ASSERT_NE(container, nullptr);
  // A table file: a session of the container's own, a query named after
  // the table, opened live when it can be, its rowset offered.
  CreatedDataObjects made = CreateQueryOrStoredProc(container, CurrentToWide(Path("people.dbf")), 2);
  ASSERT_NE(made.query, nullptr);
  EXPECT_EQ(Offers().count, 1);
  EXPECT_EQ(Run(u"? o.session.className, o.people.rowset.count(), o.people.requestLive"), u"\nSESSION          3 true");
  // A second one for the same table keeps the session and takes a name of its own.
  CreatedDataObjects again = CreateQueryOrStoredProc(container, CurrentToWide(Path("people.dbf")), 1);
  EXPECT_EQ(Run(u"? TYPE(\"o.session1\"), o.people1.requestLive"), u"\nU false");
  // An SQL file: its statement.
  std::ofstream(Path("older.sql")) << "select * from \"" << Path("people.dbf") << "\" where age > 30\n";
  CreatedDataObjects sql = CreateQueryOrStoredProc(container, CurrentToWide(Path("older.sql")), 1);
  ASSERT_NE(sql.query, nullptr);
  EXPECT_EQ(QueryOfObject(sql.query)->Rowset().Native() != nullptr, true);
  EXPECT_EQ(Run(u"? o.older.rowset.count()"), u"\n         2");
  // A name that is neither a table nor an SQL file, with no database: nothing.
  CreatedDataObjects none = CreateQueryOrStoredProc(container, u"notes.txt", 0);
  EXPECT_EQ(none.query, nullptr);
  // A table of a named database, in a container without a session: the
  // query reads it in the Database made for it (not in the new session's
  // own default database).
  std::ofstream(Path("vxe.cfg")) << "[DATABASES/HERE/DB OPEN]\nPATH = " << Path("") << "\n";
  ASSERT_EQ(vxe::LoadConfiguration(Path("vxe.cfg")), 0);
  Run(u"p = NEW Object()");
  ISupports* other = ObjectOf(u"p");
  CreatedDataObjects named = CreateQueryOrStoredProc(other, u":here:people.dbf", 1);
  ASSERT_NE(named.query, nullptr);
  EXPECT_EQ(Run(u"? p.people.rowset.count(), p.people.database == p.here, p.here.session == p.session"),
            u"\n         3 true true");
  vxe::LoadConfiguration("");
  for (const CreatedDataObjects& m : {made, again, sql, none, named})
    for (ISupports* o : {m.database, m.query})
      if (o) o->Release();
  other->Release();
  container->Release();
}

}  // namespace
}  // namespace vorn::data
