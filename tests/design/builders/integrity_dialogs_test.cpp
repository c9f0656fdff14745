// The referential integrity dialogs over .db tables of the test's folder:
// the key rows and the child candidates each pair of tables and index kind
// offers, the mapping and its checks, what OK asks of the engine for a new,
// an unchanged and a changed rule (an engine that refuses the new form gets
// the old one back), the rules list and its delete, and a database without
// rules.
#include <string>
#include <vector>

#include "data/engine/integrity.h"
#include "design/builders/integrity_dialogs.h"
#include "resources/strings.h"
#include "tests/design/builders/data_builders_fixture.h"
#include "vxe/cursor.h"
#include "vxe/session.h"

namespace vorn::kit_tests {
namespace {

using data::CIntegrityRule;
using data::IIntegrity;

// The database's integrity object with its adds and drops counted; it can
// refuse a number of adds.
struct CountingIntegrity final : IIntegrity {
  IIntegrity* real;
  int creates = 0, drops = 0, refusals = 0;
  explicit CountingIntegrity(IIntegrity* engine) : real(engine) {}
  ISupports* QueryInterface(int id) override { return real->QueryInterface(id); }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  bool ReadRules(std::vector<CIntegrityRule>& rules) override { return real->ReadRules(rules); }
  int SupportsRules() override { return real->SupportsRules(); }
  bool CreateRule(const CIntegrityRule& rule) override {
    ++creates;
    if (refusals > 0) {
      --refusals;
      ThrowRuntimeError(239, rule.name);
    }
    return real->CreateRule(rule);
  }
  bool DropRule(const CIntegrityRule& rule) override {
    ++drops;
    return real->DropRule(rule);
  }
  bool ReplaceRule(const CIntegrityRule& rule) override { return real->ReplaceRule(rule); }
  bool CandidateKeys(std::u16string_view t, std::vector<data::CIntegrityKey>& k) override { return real->CandidateKeys(t, k); }
  bool CandidateKeysOf(std::u16string_view t, std::vector<data::CIntegrityKey>& k) override {
    return real->CandidateKeysOf(t, k);
  }
  bool FieldNames(std::u16string_view t, std::vector<std::u16string>& n, std::vector<vxe::FieldDesc>& d) override {
    return real->FieldNames(t, n, d);
  }
  void RuleNames(std::vector<std::u16string>& names) override { real->RuleNames(names); }
  void Unused() override {}
  void SetTableType(std::u16string_view type) override { real->SetTableType(type); }
  int RuleCapabilities() override { return real->RuleCapabilities(); }
  bool IsCantrix() override { return real->IsCantrix(); }
  bool IsTazra() override { return real->IsTazra(); }
  bool CheckKey(std::u16string_view t, std::vector<std::u16string>& a, std::vector<std::u16string>& b, int f) override {
    return real->CheckKey(t, a, b, f);
  }
};

struct IntegrityDialogs : DataBuildersFixture {
  IIntegrity* engine = nullptr;
  void SetUp() override {
    DataBuildersFixture::SetUp();
    // pc.db: NAME (its primary key) and AGE; orders.db: ONO (its primary
    // key) and NAME; emp.db: NAME (its primary key) and BOSS, which refers
    // to it; loose.db: NAME without a key.
    Run(u"USE people");
    Run(u"COPY TO pc TYPE CANTRIX");
    Run(u"USE pc.db EXCLUSIVE");
    Run(u"INDEX ON name TAG p PRIMARY");
    Run(u"USE");
    MakeTable("orders.db", {Field("ONO", 0x105, 0), Field("NAME", 0x101, 10)});
    MakeTable("emp.db", {Field("NAME", 0x101, 10), Field("BOSS", 0x101, 10)});
    MakeTable("loose.db", {Field("NAME", 0x101, 10)});
    Run(u"USE orders.db EXCLUSIVE");
    Run(u"INDEX ON ono TAG o PRIMARY");
    Run(u"USE emp.db EXCLUSIVE");
    Run(u"INDEX ON name TAG e PRIMARY");
    Run(u"USE");
    engine = QueryAs<IIntegrity>(Database(), kIidIntegrity);
    ASSERT_NE(engine, nullptr);
    engine->SetTableType(u"CANTRIX");
    std::vector<CIntegrityRule> none;
    ASSERT_TRUE(engine->ReadRules(none));  // the tables the rule dialog offers
  }
  static vxe::FieldDesc Field(const char* name, uint16_t type, int16_t width) {
    vxe::FieldDesc f;
    f.name = name;
    f.type = type;
    f.units1 = width;
    return f;
  }
  void MakeTable(const char* leaf, std::vector<vxe::FieldDesc> fields) {
    vxe::TableDesc t;
    t.name = leaf;
    t.fields = std::move(fields);
    ASSERT_EQ(vxe::CreateTable(Database()->handle, false, t), 0);
  }
  void Choose(int combo, const char16_t* table) {
    SendDlgItemMessageW(dialog, combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(table));
    SendMessageW(dialog, WM_COMMAND, MAKELPARAM(combo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, combo)));
  }
  // A click on the index kinds' radio or on the map button.
  void Click(int item) {
    if (item != kRuleMap) CheckRadioButton(dialog, kRuleIndexed, kRuleNotIndexed, item);
    SendMessageW(dialog, WM_COMMAND, MAKELPARAM(item, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, item)));
  }
  std::vector<std::u16string> Entries(int list) {
    std::vector<std::u16string> out;
    HWND box = GetDlgItem(dialog, list);
    for (LRESULT n = 0; n < SendMessageW(box, LB_GETCOUNT, 0, 0); ++n) {
      char16_t text[256] = {};
      SendMessageW(box, LB_GETTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(text));
      out.emplace_back(text);
    }
    return out;
  }
  std::vector<CIntegrityRule> Rules() {
    std::vector<CIntegrityRule> rules;
    EXPECT_TRUE(engine->ReadRules(rules));
    return rules;
  }
};

using Texts = std::vector<std::u16string>;

TEST_F(IntegrityDialogs, TheKeyRowsAndCandidatesFollowTheTablesAndTheIndexKind) {
  struct Row {
    const char16_t* parent;
    const char16_t* child;
    int indexKind;
    Texts keys, candidates;
  } rows[] = {
      // A parent without a primary key has no key rows, and OK is off.
      {u"loose.db", u"orders.db", kRuleNotIndexed, {}, {}},
      // Only fields of the key's type and size; indexed ones or the others.
      {u"pc.db", u"orders.db", kRuleNotIndexed, {u"NAME"}, {u"NAME"}},
      {u"pc.db", u"orders.db", kRuleIndexed, {u"NAME"}, {}},
      {u"emp.db", u"emp.db", kRuleIndexed, {u"NAME"}, {u"NAME"}},
      {u"emp.db", u"emp.db", kRuleNotIndexed, {u"NAME"}, {u"BOSS"}},
      // A child without a primary key offers nothing.
      {u"pc.db", u"loose.db", kRuleNotIndexed, {u"NAME"}, {}},
  };
  for (const Row& row : rows) {
    CRIDialog edit(engine, nullptr, true, frame);
    ASSERT_TRUE(edit.CreateModeless(frame));
    dialog = edit.hwnd;
    Choose(kRuleParent, row.parent);
    Choose(kRuleChild, row.child);
    Click(row.indexKind);
    const std::string label = Utf16ToUtf8(row.parent) + " " + Utf16ToUtf8(row.child) + " " + std::to_string(row.indexKind);
    EXPECT_EQ(Entries(kRuleKeys), row.keys) << label;
    EXPECT_EQ(Entries(kRuleCandidates), row.candidates) << label;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0, !row.keys.empty()) << label;
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, kRuleMap)) != 0, !row.candidates.empty()) << label;
    edit.DestroyWindow();
  }
}

TEST_F(IntegrityDialogs, AMappingIsClearedByTheOtherIndexKindAndCannotPointAtItself) {
  CRIDialog edit(engine, nullptr, true, frame);
  ASSERT_TRUE(edit.CreateModeless(frame));
  dialog = edit.hwnd;
  Choose(kRuleParent, u"emp.db");
  Choose(kRuleChild, u"emp.db");
  EXPECT_EQ(Text(kRuleName), u"empemp");
  // Each item says what it is for while it has the focus.
  for (const auto& [item, message] : {std::pair{kRuleParent, 33540u}, std::pair{kRuleChild, 33542u},
                                      std::pair{kRuleName, 33550u}, std::pair{kRuleUpdateCascade, 33549u},
                                      std::pair{kRuleNotIndexed, 33547u}}) {
    SetFocus(GetDlgItem(dialog, item));
    EXPECT_EQ(StatusText(), ResourceString(message)) << item;
  }
  Click(kRuleIndexed);
  Click(kRuleMap);
  EXPECT_EQ(Entries(kRuleKeys), Texts{u"NAME\tNAME"});
  // NAME onto itself in one table: refused, and the dialog stays.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], ResourceString(33554));
  EXPECT_EQ(edit.made, nullptr);
  Click(kRuleNotIndexed);
  EXPECT_EQ(Entries(kRuleKeys), Texts{u"NAME"});
  EXPECT_EQ(edit.rows[0].mapped, -1);
  // An unmapped key row is named.
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[1], ResourceString(33551));
  Click(kRuleMap);
  EXPECT_EQ(Entries(kRuleKeys), Texts{u"NAME\tBOSS"});
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_NE(edit.made, nullptr);
  EXPECT_EQ(edit.made->firstFields, Texts{u"BOSS"});
  EXPECT_EQ(edit.made->secondFields, Texts{u"NAME"});
  EXPECT_EQ(Rules().size(), 1u);
}

TEST_F(IntegrityDialogs, OKAsksTheEngineOnlyForANewOrAChangedRule) {
  CountingIntegrity counting(engine);
  {
    CRIDialog edit(&counting, nullptr, true, frame);
    ASSERT_TRUE(edit.CreateModeless(frame));
    dialog = edit.hwnd;
    Choose(kRuleParent, u"pc.db");
    Choose(kRuleChild, u"orders.db");
    Click(kRuleMap);
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    ASSERT_NE(edit.made, nullptr) << (Shown().empty() ? "" : Utf16ToUtf8(Shown()[0]));
  }
  EXPECT_EQ(counting.creates, 1);
  std::vector<CIntegrityRule> rules = Rules();
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(RuleLine(rules[0]), rules[0].name + u"\tPC.DB\torders.db");
  EXPECT_EQ(rules[0].actions, 0);
  struct Step {
    int clicked;  // 0: nothing changed
    int refusals;
    int creates, drops;
    int actions;  // of the rule the engine then holds
    bool shown;
  } steps[] = {
      {0, 0, 1, 0, 0, false},
      {kRuleUpdateCascade, 0, 2, 1, 2, false},
      // The changed form refused: the old one goes back, and the dialog stays.
      {kRuleUpdateRestrict, 1, 4, 2, 2, true},
  };
  for (const Step& step : steps) {
    CIntegrityRule& held = rules[0];
    counting.refusals = step.refusals;
    const size_t before = Shown().size();
    CRIDialog edit(&counting, &held, true, frame);
    ASSERT_TRUE(edit.CreateModeless(frame));
    dialog = edit.hwnd;
    EXPECT_EQ(Entries(kRuleKeys), Texts{u"NAME\tNAME"});
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kRuleName)));
    if (step.clicked) {
      CheckRadioButton(dialog, kRuleUpdateRestrict, kRuleUpdateCascade, step.clicked);
      SendMessageW(dialog, WM_COMMAND, MAKELPARAM(step.clicked, BN_CLICKED), 0);
    }
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(counting.creates, step.creates) << step.clicked;
    EXPECT_EQ(counting.drops, step.drops) << step.clicked;
    EXPECT_EQ(Shown().size() > before, step.shown) << step.clicked;
    if (step.shown) {
      EXPECT_EQ(Shown().back(), ResourceString(33552));
    }
    EXPECT_FALSE(edit.lost);
    edit.DestroyWindow();
    rules = Rules();
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].actions, step.actions) << step.clicked;
  }
}

TEST_F(IntegrityDialogs, TheRulesAreListedAndDeletedAfterTheQuestion) {
  CIntegrityRule rule;
  rule.name = u"BYNAME";
  rule.firstTable = u"orders.db";
  rule.secondTable = u"PC.DB";
  rule.firstFields = {u"NAME"};
  rule.secondFields = {u"NAME"};
  ASSERT_TRUE(engine->CreateRule(rule));
  {
    CPreRIDialog rulesList(engine, true, frame);
    ASSERT_TRUE(rulesList.CreateModeless(frame));
    dialog = rulesList.hwnd;
    EXPECT_EQ(Entries(kRulesList), Texts{u"BYNAME\tPC.DB\torders.db"});
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kRulesModify)));
    rulesList.DestroyWindow();
  }
  // No: the rule stays; Yes: it is dropped, and the list has none.
  PushModalAnswer(u"dialog 2 !216");
  PushModalAnswer(u"box 7");
  RunRIDialog(frameHandle, u"CANTRIX");
  EXPECT_EQ(Rules().size(), 1u);
  PushModalAnswer(u"dialog 2 !216");
  PushModalAnswer(u"box 6");
  RunRIDialog(frameHandle, u"CANTRIX");
  EXPECT_TRUE(Rules().empty());
  ASSERT_EQ(Shown().size(), 2u);
  EXPECT_EQ(Shown()[0], ResourceString(33545));
  CPreRIDialog empty(engine, true, frame);
  ASSERT_TRUE(empty.CreateModeless(frame));
  dialog = empty.hwnd;
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kRulesModify)));
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kRulesDelete)));
  empty.DestroyWindow();
}

TEST_F(IntegrityDialogs, ADatabaseWithoutRulesIsNamed) {
  auto* server = new data::CDatabase;
  server->kind = data::kKindOdbc;
  server->databaseName = u"SALES";
  data::IntegrityMaker maker = data::RegisteredIntegrityMaker();
  data::RegisteredIntegrityMaker() = nullptr;
  data::CDbSession* session = data::DefaultSession();
  session->currentDatabase = server;
  RunRIDialog(frameHandle, u"CANTRIX");
  session->currentDatabase = nullptr;
  data::RegisteredIntegrityMaker() = maker;
  server->Release();
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0], u"The database SALES keeps no referential integrity rules.");
}

}  // namespace
}  // namespace vorn::kit_tests
