// The Browse's field-list builder and the grids' lock and freeze dialogs,
// run through their launchers and answered by the modal script, over a
// table STOCK (NAME C10, QTY N5, PRICE N8.2, NOTES M) made in a scratch
// folder and a Browse on a form without a window: what `fields` becomes
// for each choice, the options dialog's enabling, checks and storing, and
// the columns the small grid dialogs offer.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "controls/lists/browse_control.h"
#include "controls/lists/grid_control.h"
#include "data/engine/data_layer.h"
#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_engine.h"
#include "design/builders/browse_builder.h"
#include "design/builders/component_types_dialog.h"
#include "design/builders/grid_columns_dialog.h"
#include "design/builders/label_types_dialog.h"
#include "design/experts/report_tool.h"
#include "engine/builtins/settings_store.h"
#include "design/builders/property_builders.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/startup.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/property_bag.h"
#include "forms/services/builders.h"
#include "forms/startup/forms_layer.h"
#include "grid/rowset_grid_source.h"
#include "report/engine/report_engine.h"
#include "resources/strings.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Error boxes land in both lists: the number in errors, the text in texts. A test that finds texts
// empty has therefore ruled out error boxes as well as plain messages.
struct BrowseBuilderMessages : RecordedMessages {
  std::vector<unsigned> errors;
  void ErrorMessageBox(const ErrorReport& report) override {
    errors.push_back(report.number);
    texts.emplace_back(report.message);
  }
};

struct BrowseBuilderTest : ReportingKitFixture<BrowseBuilderMessages> {
  std::string folder;

  // The derived FieldOptionsTest is a suite of its own and inherits this function, so in one
  // process the registrations run once for it and once for this suite. They must bear being
  // repeated.
  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
    RegisterFormsLayer();
    RegisterListControls();
    RegisterReportEngine();
  }
  void SetUp() override {
    ReportingKitFixture::SetUp();
    // mkdtemp writes the final name over the six X characters, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/browse_builder_XXXXXX";
    folder = mkdtemp(pattern);
    data::InitDataLayer();
    data::CDatabase* db = data::DefaultSession()->defaultDatabase;
    const std::u16string wide = data::CurrentToWide(folder);
    // The database is pointed at the scratch folder before CREATE TABLE runs, since stock is
    // created without a path. ASSERT leaves SetUp on failure, so no table is then made in another
    // folder.
    ASSERT_EQ(data::EngineSetDirectory(db->handle, &wide), 0);
    RegisterPropertyBuilders();
    Run(u"CREATE TABLE stock (name CHAR(10), qty NUMERIC(5,0), price NUMERIC(8,2), notes BLOB(10,1))");
    Run(u"USE stock");
    Run(u"f = NEW Form()");
    Run(u"f.b = NEW Browse(f)");
    Run(u"f.b.alias = \"stock\"");
  }
  // The order matters: the form and its Browse go before the tables they read, the tables before
  // the data layer, and the folder last, once the layer has let go of its files.
  void TearDown() override {
    RegisterPropertyPickers(nullptr);
    Run(u"RELEASE ALL");
    Run(u"CLOSE TABLES");
    data::ShutdownDataLayer();
    std::filesystem::remove_all(folder);
    ReportingKitFixture::TearDown();
  }
  // A failing line is reported with its text but does not stop the test, so the first failure
  // printed is the one to look at; later ones may just follow from it.
  static void Run(std::u16string_view line) {
    const unsigned error = RunCommandLineKeepingError(line);
    EXPECT_EQ(error, 0u) << Utf16ToUtf8(line);
  }
  // The integer value of an expression.
  static int Run2(const char16_t* expression) {
    std::vector<uint8_t> work(kNestedBufferSize);
    CVar* v = EvaluateExpressionText(expression, work.data());
    // An expression that gives no value answers -1, which the sizes and widths asked for here
    // cannot be. A fraction is cut off, not rounded.
    const int n = v ? static_cast<int>(v->ToDouble()) : -1;
    if (v) v->Release();
    return n;
  }
  // The value is released before its pointer is returned, so the result is borrowed. It stays good
  // as long as the program holds the object, as the form does with f.b; do not keep it past a
  // RELEASE.
  static ISupports* Object(const char16_t* expression) {
    std::vector<uint8_t> work(kNestedBufferSize);
    CVar* v = EvaluateExpressionText(expression, work.data());
    ISupports* object = v && v->type == kTypeObject ? v->GetObject() : nullptr;
    if (v) v->Release();
    return object;
  }
  std::u16string Fields() {
    CVar cell{};
    cell.MakeEmpty();
    GetMemberByName(Object(u"f.b"), u"fields", cell);
    // The text is copied out of the cell because View refers to the cell's own characters, which
    // must not be used after the Release below. A value that is not of character type reads as an
    // empty text.
    std::u16string text(cell.Is(kFlagCharacter) ? cell.View() : std::u16string_view());
    cell.Release();
    return text;
  }
  void SetFields(const std::u16string& text) {
    CVar cell{};
    cell.SetString(text);
    SetMemberByName(Object(u"f.b"), u"fields", cell);
    cell.Release();
  }
  // The cast to CPellanBrowse is unchecked: the query proves a control, not its class. It holds
  // because SetUp made f.b a Browse.
  CPellanBrowse* Browse() {
    return static_cast<CPellanBrowse*>(QueryAs<CPellanPanelObject>(Object(u"f.b"), kIidControl));
  }
  // Whether `fields` was marked changed (the mark is cleared).
  bool FieldsMarked() {
    ISupports* object = Object(u"f.b");
    uint32_t id = 0;
    // A member that is not found counts as unmarked, so a test expecting the mark fails instead of
    // passing by accident.
    if (!GetMemberContainer(object)->FindMember(InternNameString(u"fields"), &id, 0)) return false;
    // Storing 0 answers the earlier mark, so the question can be asked once per change: a second
    // call straight after the first is false.
    return QueryAs<IProperties>(object, kIidProperties)->MarkMemberChanged(id, 0) == 1;
  }
};

// One table of what is chosen and what `fields` becomes.
TEST_F(BrowseBuilderTest, WhatIsChosenIsWhatTheFieldsBecome) {
  // The variable has to exist before the rows run. A typed heading that names a character variable
  // stays an expression, cTitle, while Name, which names none, is quoted as a title.
  Run(u"cTitle = \"Title\"");
  // The fields after STOCK->NAME in the default order, with the leading comma, for the rows that
  // alter the first entry alone.
  const std::u16string rest = u",STOCK->QTY,STOCK->PRICE,STOCK->NOTES";
  // In the answers, number@text selects a list row, !number presses a button, number=text types
  // and number+ checks. List 2031 holds the chosen fields and 2030 the others. In the exchange
  // row, 2034 takes NAME out, leaving QTY, PRICE, NOTES; with QTY selected, 2032 puts NAME back
  // behind it, giving QTY, NAME, PRICE, NOTES.
  struct Row {
    const char* what;
    std::u16string fields;                // before
    // Two answers are needed where the first presses 308: the options dialog opens while the
    // builder is still running and takes the next answer in the queue.
    std::vector<std::u16string> answers;  // the builder's, then the options dialog's
    // Entries are joined by commas and options follow a backslash, even where the old list used a
    // slash: name /H='N' comes back as NAME\H='N'. A missing lower limit leaves its comma, \B=,10,
    // and a required mark without a limit is dropped, which leaves the list as it was.
    std::u16string written;
  } rows[] = {
      {"every field, nothing changed", u"", {u"dialog 1"}, u""},
      {"two fields exchanged", u"",
       {u"dialog 1 2031@STOCK->NAME !2034 2031@STOCK->QTY 2030@STOCK->NAME !2032"},
       u"STOCK->QTY,STOCK->NAME,STOCK->PRICE,STOCK->NOTES"},
      {"a heading typed as a word", u"", {u"dialog 1 2031@STOCK->NAME !308", u"dialog 1 200=Name"},
       u"STOCK->NAME\\H=\"Name\"" + rest},
      {"a heading naming a character variable", u"", {u"dialog 1 !308", u"dialog 1 200=cTitle"},
       u"STOCK->NAME\\H=cTitle" + rest},
      {"a heading holding both quotes", u"", {u"dialog 1 !308", u"dialog 1 200=a\"b'c"},
       u"STOCK->NAME\\H=[a\"b'c]" + rest},
      {"only an upper limit", u"", {u"dialog 1 2031@STOCK->QTY !308", u"dialog 1 219=10"},
       u"STOCK->NAME,STOCK->QTY\\B=,10,STOCK->PRICE,STOCK->NOTES"},
      {"both limits, required", u"", {u"dialog 1 2031@STOCK->QTY !308", u"dialog 1 216=1 219=10 221+"},
       u"STOCK->NAME,STOCK->QTY\\B=1,10\\F,STOCK->PRICE,STOCK->NOTES"},
      {"required without a limit", u"", {u"dialog 1 2031@STOCK->QTY !308", u"dialog 1 221+"}, u""},
      {"a width", u"", {u"dialog 1 !308", u"dialog 1 201=10"}, u"STOCK->NAME\\10" + rest},
      {"removed and added back keeps its options", u"name /H='N', qty",
       {u"dialog 1 2031@NAME !2034 2031@QTY 2030@NAME !2032"}, u"QTY,NAME\\H='N'"},
      {"the chosen name is not offered again", u"qty",
       {u"dialog 1 !2033"}, u"QTY,STOCK->NAME,STOCK->PRICE,STOCK->NOTES"},
      {"reset gives the default list", u"qty /R", {u"dialog 1 !346"}, u""},
  };
  for (const Row& row : rows) {
    SetFields(row.fields);
    // Called for its side effect: it clears a mark left by the setting above, so that the check
    // below sees the builder's own.
    FieldsMarked();
    for (const std::u16string& answer : row.answers) PushModalAnswer(answer);
    EXPECT_EQ(RunBrowseInspect(frameHandle, Object(u"f.b")), 1);
    EXPECT_EQ(Fields(), row.written) << row.what;
    EXPECT_TRUE(FieldsMarked()) << row.what;
    // An answer still queued would mean that a dialog did not open. Taking it here also keeps it
    // from the next row.
    EXPECT_FALSE(TakeModalAnswer(u"dialog")) << row.what;
  }
  EXPECT_TRUE(reports.texts.empty()) << Utf16ToUtf8(reports.texts.empty() ? u"" : reports.texts[0]);
}

TEST_F(BrowseBuilderTest, CancelKeepsTheListAndStillMarksItChanged) {
  SetFields(u"qty");
  FieldsMarked();
  // Button 2033 adds the remaining fields before the dialog is cancelled with 2, so finding qty
  // alone afterwards shows that the edits were dropped and not merely that none were made.
  PushModalAnswer(u"dialog 2 !2033");
  EXPECT_EQ(RunBrowseInspect(frameHandle, Object(u"f.b")), 1);
  EXPECT_EQ(Fields(), u"qty");
  EXPECT_TRUE(FieldsMarked());
  // Nothing chosen: OK is refused with 31661 and the dialog stays.
  PushModalAnswer(u"dialog 1 !2035");
  RunBrowseInspect(frameHandle, Object(u"f.b"));
  // Button 2035 has emptied the chosen list, yet the old text stands: a refused OK writes nothing.
  EXPECT_EQ(Fields(), u"qty");
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], ResourceString(kBrowseNothingChosen));
}

TEST_F(BrowseBuilderTest, WithoutATableNothingOpens) {
  // This Browse gets no alias, unlike f.b, so the builder has no table to list fields from. It
  // still answers 1, as it does after OK and Cancel, so the result does not tell whether a dialog
  // was shown.
  Run(u"f.c = NEW Browse(f)");
  PushModalAnswer(u"dialog 1");
  EXPECT_EQ(RunBrowseInspect(frameHandle, Object(u"f.c")), 1);
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], ResourceString(kBrowseNoAliasMessage));
  EXPECT_TRUE(TakeModalAnswer(u"dialog")) << "no dialog took the answer";
  // An alias of no open table ends it the same way.
  Run(u"f.c.alias = \"other\"");
  EXPECT_EQ(RunBrowseInspect(frameHandle, Object(u"f.c")), 1);
  EXPECT_EQ(reports.texts.size(), 2u);
}

// A list that no longer reads (its calculated column's variable is gone)
// raises the parser's error before anything opens; the member's builder
// shows it.
TEST_F(BrowseBuilderTest, AListTheParserRefusesOpensNothing) {
  // The variable must exist while the list is set and be gone when the builder reads it again.
  // Setting the list after the RELEASE would test the setter's handling and not the builder's.
  Run(u"PUBLIC nRate");
  Run(u"nRate = 2");
  SetFields(u"twice = qty * nRate");
  Run(u"RELEASE nRate");
  PushModalAnswer(u"dialog 1");
  unsigned error = 0;
  try {
    RunBrowseInspect(frameHandle, Object(u"f.b"));
  } catch (const RuntimeError& e) {
    error = e.number;
  }
  // Checked first because the number is compared with the reported one below; two zeros would
  // agree without an error having happened.
  EXPECT_NE(error, 0u);
  std::u16string unused;
  // The same failure by the other route: called directly the builder throws, called by name the
  // error is caught, shown and turned into false. Both calls face the one queued answer, and
  // finding it afterwards clears both of having opened a dialog.
  EXPECT_FALSE(RunNamedPropertyBuilder(u"RunBrowseInspect", 0, unused, Object(u"f.b"), frameHandle));
  ASSERT_EQ(reports.errors.size(), 1u);
  EXPECT_EQ(reports.errors[0], error);
  EXPECT_TRUE(TakeModalAnswer(u"dialog")) << "no dialog opened";
  EXPECT_EQ(Fields(), u"twice = qty * nRate");
}

TEST_F(BrowseBuilderTest, TheFieldsBuilderSlotRunsTheBuilder) {
  const MemberRecord* record = nullptr;
  // The record is found by its name within twenty numbers of the Browse's first, so the test does
  // not depend on the position of fields among them.
  for (uint32_t number = kBrowseRecords; number < kBrowseRecords + 20 && !record; ++number)
    if (const MemberRecord* r = FindMemberRecord(number); r && std::u16string_view(r->name) == u"fields") record = r;
  ASSERT_NE(record, nullptr);
  // The builder number is used below as an operation of the Browse's interface; it means something
  // only when this flag is set, hence ASSERT and not EXPECT.
  ASSERT_TRUE(record->flags & kRecordHasBuilder);
  AccessorValue value;
  value.object = Object(u"f.b");
  PushModalAnswer(u"dialog 1 2031@STOCK->NOTES !2034");
  // This is the call by number: the operation runs on the object's kIidBrowseProps interface,
  // while the object itself travels in the accessor value. Removing NOTES in the dialog leaves the
  // other three in their order.
  EXPECT_EQ(CallInterfaceOperation(kIidBrowseProps, static_cast<unsigned>(record->builder),
                                   QueryAs<ISupports>(value.object, kIidBrowseProps), &value, 0),
            1);
  EXPECT_EQ(Fields(), u"STOCK->NAME,STOCK->QTY,STOCK->PRICE");
}

TEST_F(BrowseBuilderTest, TheTextWritesEachOptionInItsPlace) {
  // The item sets an option of nearly every kind at once, so one comparison fixes the whole order.
  // The name is given with stray blanks, which the text drops, also those around the arrow.
  BrowseFieldItem item;
  item.name = u" stock -> total ";
  item.expression = u"qty * price";
  item.heading = u"\"T\"";
  item.width = 8;
  item.picture = u"\"999\"";
  item.readOnly = true;
  item.when = u".T.";
  item.valid = u"qty > 0";
  item.errorMessage = u"\"no\"";
  item.validRequired = true;
  item.rangeLow = u"1";
  item.rangeRequired = true;
  item.color = u"\"W+/B\"";
  std::u16string text;
  FormatFieldEntry(item, text, false);
  // \F appears twice with different meanings by place: after \V and \E it makes the valid
  // condition required, after \B the range. Moving either would change what the list says when it
  // is read back.
  EXPECT_EQ(text, u"stock->total = qty * price\\H=\"T\"\\8\\P=\"999\"\\R\\W=.T.\\V=qty > 0\\E=\"no\"\\F\\B=1\\F\\C=\"W+/B\"");
  text.clear();
  FormatFieldEntry(item, text, true);
  EXPECT_EQ(text.rfind(u"\\H=", 0), 0u) << "the options alone";
  // The error message alone keeps a list the default one; any order differs.
  std::vector<BrowseFieldItem> entries(2);
  entries[0].name = u"STOCK->NAME";
  entries[0].errorMessage = u"\"x\"";
  entries[1].name = u"STOCK->QTY";
  // The first entry carries an error message but no valid condition, and the list still counts as
  // the default one. The names must agree place by place, as the swapped order below shows.
  EXPECT_TRUE(IsDefaultFieldList(entries, {u"STOCK->NAME", u"STOCK->QTY"}));
  EXPECT_FALSE(IsDefaultFieldList(entries, {u"STOCK->QTY", u"STOCK->NAME"}));
  EXPECT_EQ(WithoutDelimiters(u"\"Name\""), u"Name");
  // The delimiters come off only as a matching pair: this text opens with a double quote and ends
  // with a single one, so it stays whole.
  EXPECT_EQ(WithoutDelimiters(u"\"Name'"), u"\"Name'");
  EXPECT_EQ(WithoutDelimiters(u"x"), u"x");
}

// The options dialog opened over one record, as the Properties button opens it.
struct FieldOptionsTest : BrowseBuilderTest {
  // OK writes its results into entry, so entry must outlive the open dialog. Tests end with Close,
  // which drops the dialog while entry still exists.
  std::unique_ptr<CFieldProperties> options;
  BrowseFieldItem entry;
  void Open(const std::u16string& name, const std::u16string& expression = u"") {
    entry = BrowseFieldItem{};
    entry.name = name;
    entry.expression = expression;
    // Entries built by hand have no value type from a parsed list, so a calculated one is declared
    // numeric here. A plain field's type is left at its default.
    if (!expression.empty()) entry.valueType = kTypeNumber;
    options = std::make_unique<CFieldProperties>(entry, u"STOCK", 0, false, frame);
    // ASSERT in a helper returns from the helper alone: the calling test goes on, with dialog not
    // set to a new window.
    ASSERT_TRUE(options->CreateModeless(frame));
    dialog = options->hwnd;
  }
  void Close() {
    // OK may have closed the window already, so the handle is tested first. The window is
    // destroyed before the object that serves it.
    if (options && options->hwnd) DestroyWindow(options->hwnd);
    options.reset();
  }
  bool Enabled(int item) { return IsWindowEnabled(GetDlgItem(dialog, item)) != 0; }
};

TEST_F(FieldOptionsTest, TheItemsFollowTheFieldKind) {
  Open(u"STOCK->NOTES");
  for (int item : {kFpPictureLabel, kFpPicture, kFpPictureBuilder, kFpLow, kFpHigh, kFpRangeRequired})
    EXPECT_FALSE(Enabled(item)) << "memo " << item;
  Close();
  Open(u"TOTAL", u"qty * price");
  // A calculated column cannot be written to, so read-only is shown checked and, by the loop
  // below, is itself disabled along with the conditions and the range.
  EXPECT_EQ(IsDlgButtonChecked(dialog, kFpReadOnly), BST_CHECKED);
  for (int item : {kFpReadOnly, kFpWhen, kFpValid, kFpMessage, kFpValidRequired, kFpLow})
    EXPECT_FALSE(Enabled(item)) << "calculated " << item;
  Close();
  Open(u"STOCK->QTY");
  EXPECT_TRUE(Enabled(kFpLow));
  EXPECT_FALSE(Enabled(kFpMessage));
  // Setting the text is enough to make the dialog enable its items again; no OK or change of focus
  // is needed. The message and its required mark depend on the valid text, the range's required
  // mark on a limit, and clearing the text disables the message again.
  SetDlgItemTextW(dialog, kFpValid, u"qty > 0");
  EXPECT_TRUE(Enabled(kFpMessage));
  EXPECT_TRUE(Enabled(kFpValidRequired));
  EXPECT_FALSE(Enabled(kFpRangeRequired));
  SetDlgItemTextW(dialog, kFpHigh, u"5");
  EXPECT_TRUE(Enabled(kFpRangeRequired));
  SetDlgItemTextW(dialog, kFpValid, u"");
  EXPECT_FALSE(Enabled(kFpMessage));
  Close();
}

TEST_F(FieldOptionsTest, ChecksKeepTheFocusWithTheirMessage) {
  Open(u"STOCK->NAME");
  // A lower limit without an upper one: 31660, the focus on 216.
  SetDlgItemTextW(dialog, kFpLow, u"\"a\"");
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], ResourceString(kRangeWithoutUpperLimit));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kFpLow));
  EXPECT_TRUE(IsWindow(dialog));
  // The lone lower limit is taken away so that its complaint cannot mix with the next case.
  SetDlgItemTextW(dialog, kFpLow, u"");
  // An error message that is no character expression and cannot be quoted.
  reports.texts.clear();
  // The message item is disabled until there is a valid condition, so this has to be filled in
  // before the focus can go there.
  SetDlgItemTextW(dialog, kFpValid, u"qty > 0");
  SetFocus(GetDlgItem(dialog, kFpMessage));
  SetDlgItemTextW(dialog, kFpMessage, u"a\"b'c[d");
  // Leaving the item is what starts the check. The text holds a double quote, a single quote and
  // an opening bracket, so none of the three delimiters can enclose it, whereas a"b'c could still
  // be written as [a"b'c].
  SetFocus(GetDlgItem(dialog, kFpHeading));
  // The messages queued by the change of focus have to run before the box and the returned focus
  // are looked at.
  Pump();
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], ResourceString(kCannotQuoteMessage));
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kFpMessage));
  EXPECT_EQ(StatusText(), ResourceString(31677)) << "the focused item's status text";
  Close();
  // Colours.
  for (const char16_t* text : {u"W+/B", u"X", u"", u"R/W"}) EXPECT_TRUE(IsColorPairText(text)) << Utf16ToUtf8(text);
  for (const char16_t* text : {u"W+/NOSUCH", u"NOSUCH"}) EXPECT_FALSE(IsColorPairText(text)) << Utf16ToUtf8(text);
  // A when that is no logical expression keeps the evaluator's message.
  Open(u"STOCK->QTY");
  // qty + 1 reads without error but gives a number, so the refusal is about the type of the result
  // and not the syntax.
  SetDlgItemTextW(dialog, kFpWhen, u"qty + 1");
  reports.texts.clear();
  SendMessageW(dialog, WM_COMMAND, IDOK, 0);
  EXPECT_EQ(reports.errors.back(), 163u);
  EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kFpWhen));
  Close();
}

TEST_F(FieldOptionsTest, OKStoresTheValuesQuotedAsTheyNeed) {
  struct Row {
    int item;
    const char16_t* typed;
    // A pointer to member lets one loop read whichever text of the entry the row is about.
    std::u16string BrowseFieldItem::*member;
    const char16_t* stored;
  } rows[] = {
      {kFpHeading, u"a\"b'[c", &BrowseFieldItem::heading, u"a\"b'[c"},  // cannot be quoted: as typed
      {kFpHeading, u"NAME", &BrowseFieldItem::heading, u"\"NAME\""},      // a field is a title
      {kFpPicture, u"!!!", &BrowseFieldItem::picture, u"\"!!!\""},
      {kFpColors, u"W+/B", &BrowseFieldItem::color, u"\"W+/B\""},
      {kFpLow, u"a", &BrowseFieldItem::rangeLow, u"\"a\""},
  };
  for (const Row& row : rows) {
    Open(u"STOCK->NAME");
    SetDlgItemTextW(dialog, row.item, row.typed);
    // A lower limit alone would be refused at OK, so the row for it gets an upper one. That one is
    // typed with its quotes, the lower without, and the quotes are added when it is stored.
    if (row.item == kFpLow) SetDlgItemTextW(dialog, kFpHigh, u"\"z\"");
    SendMessageW(dialog, WM_COMMAND, IDOK, 0);
    EXPECT_EQ(entry.*row.member, row.stored) << Utf16ToUtf8(row.typed);
    Close();
  }
  // A heading that cannot be quoted is stored as typed without a message, unlike the error message
  // text, which is refused for the same reason.
  EXPECT_TRUE(reports.texts.empty());
}

TEST_F(BrowseBuilderTest, TheGridDialogsOfferTheColumnsBoundToFields) {
  Run(u"f.g = NEW Grid(f)");
  CPellanBrowse* browse = Browse();
  ASSERT_NE(browse, nullptr);
  SetFields(u"name, qty, price");
  // The form has no window, so the binding that makes the columns from the list is asked for
  // directly, before the source is read.
  browse->Bind();
  IGridSource* columns = browse->Source();
  ASSERT_NE(columns, nullptr);
  EXPECT_EQ(BoundColumnFieldNames(columns), (std::vector<std::u16string>{u"NAME", u"QTY", u"PRICE"}));
  // The lock dialog's spin runs from 0 to the bound columns.
  int32_t count = 1;
  PushModalAnswer(u"dialog 1 ?320=1 320=3");
  // The script's ?320=1 checks that the spin starts at the count passed in; 320=3 then sets the
  // highest value the three columns allow, and OK stores it in count.
  EXPECT_TRUE(RunLockColumnsDialog(frameHandle, columns, count));
  EXPECT_EQ(count, 3);
  PushModalAnswer(u"dialog 1 320=4");
  EXPECT_FALSE(RunLockColumnsDialog(frameHandle, columns, count)) << "4 is past the columns: refused, then cancelled";
  // The refused 4 has not reached the caller's count, which keeps the 3 of the run before.
  EXPECT_EQ(count, 3);
  // The freeze dialog: none first, the current name chosen.
  std::u16string name;
  PushModalAnswer(u"dialog 1");
  EXPECT_TRUE(RunFreezeColumnDialog(frameHandle, columns, name));
  EXPECT_EQ(name, u"");
  name = u"qty";
  PushModalAnswer(u"dialog 1");
  EXPECT_TRUE(RunFreezeColumnDialog(frameHandle, columns, name));
  // The current name is matched without regard to case, and what comes back is the column's own
  // spelling: qty in, QTY out.
  EXPECT_EQ(name, u"QTY");
  PushModalAnswer(u"dialog 1 330@PRICE");
  EXPECT_TRUE(RunFreezeColumnDialog(frameHandle, columns, name));
  EXPECT_EQ(name, u"PRICE");
}

// A column list that writes down what is done to it.
struct RecordingColumns final : GridColumnList {
  // Plain pointers without a reference count, since the matching test fills the list with made-up
  // addresses.
  std::vector<ISupports*> fields;
  std::vector<std::string> operations;
  int Count() override { return static_cast<int>(fields.size()); }
  ISupports* FieldAt(int index) override { return fields[static_cast<size_t>(index)]; }
  void Insert(int index, ISupports* field) override {
    fields.insert(fields.begin() + index, field);
    operations.push_back("insert " + std::to_string(index));
  }
  // The target counts positions after the column has been taken out: moving 0 to 2 in A, B, C
  // first leaves B, C and then gives B, C, A.
  void Move(int from, int to) override {
    ISupports* field = fields[static_cast<size_t>(from)];
    fields.erase(fields.begin() + from);
    fields.insert(fields.begin() + to, field);
    operations.push_back("move " + std::to_string(from) + " " + std::to_string(to));
  }
  void Remove(int index) override {
    fields.erase(fields.begin() + index);
    operations.push_back("remove " + std::to_string(index));
  }
};

TEST(GridColumnMatching, OnlyTheRowsThatDifferCauseOperations) {
  // Four candidate fields A to D and a column of no candidate, X.
  ISupports* f[5];
  // The addresses are distinct and not null but point at no object, so the matching may compare
  // these fields and hand them on, but must not call them.
  for (int i = 0; i < 5; ++i) f[i] = reinterpret_cast<ISupports*>(static_cast<uintptr_t>(0x1000 + 16 * i));
  ISupports *a = f[0], *b = f[1], *c = f[2], *d = f[3], *x = f[4];
  struct Row {
    const char* what;
    // chosen gives the wanted order and unchosen the candidates whose columns must go. A column
    // found in neither, such as X, is kept and ends up behind the chosen ones.
    std::vector<ISupports*> columns, chosen, unchosen, after;
    // Removals come first, then the places are settled from the left. In the last row X, A, B, C
    // loses B, leaving X, A, C; C moves to 0, giving C, X, A; D is inserted at 1, giving C, D, X,
    // A; A moves from 3 to 2, giving C, D, A, X.
    std::vector<std::string> operations;
  } rows[] = {
      {"nothing changed", {a, b, c}, {a, b, c}, {d}, {a, b, c}, {}},
      {"a new order only moves", {a, b, c}, {c, a, b}, {d}, {c, a, b}, {"move 2 0"}},
      {"reversed", {a, b, c, d}, {d, c, b, a}, {}, {d, c, b, a}, {"move 3 0", "move 3 1", "move 3 2"}},
      {"a field without column inserts one", {a, b, c}, {a, d, b, c}, {}, {a, d, b, c}, {"insert 1"}},
      {"a field no longer chosen loses its column", {a, b, c}, {a, c}, {b, d}, {a, c}, {"remove 1"}},
      {"a column of no candidate stays", {a, x, b}, {b, a}, {c}, {b, a, x}, {"move 2 0"}},
      {"all at once", {x, a, b, c}, {c, d, a}, {b}, {c, d, a, x}, {"remove 2", "move 2 0", "insert 1", "move 3 2"}},
  };
  for (const Row& row : rows) {
    RecordingColumns columns;
    columns.fields = row.columns;
    MatchGridColumns(row.chosen, row.unchosen, columns);
    EXPECT_EQ(columns.fields, row.after) << row.what;
    // The final order alone could also be reached by rebuilding the columns; comparing the
    // operations proves that columns already in place were left untouched.
    EXPECT_EQ(columns.operations, row.operations) << row.what;
  }
}

TEST_F(BrowseBuilderTest, TheColumnsDialogMatchesTheGridToTheChosenFields) {
  Run(u"f.q = NEW Query()");
  Run(u"f.q.sql = \"select * from stock\"");
  // The query is made active before the grid is linked and the columns are added, because both
  // need its rowset and the fields in it.
  Run(u"f.q.active = .T.");
  Run(u"f.g = NEW Grid(f)");
  Run(u"f.g.dataLink = f.q.rowset");
  auto* grid = static_cast<CPellanGrid*>(QueryAs<CPellanPanelObject>(Object(u"f.g"), kIidControl));
  ASSERT_NE(grid, nullptr);
  ASSERT_NE(grid->Source(), nullptr);
  // The columns its window would make of the rowset's fields.
  for (const char16_t* name : {u"NAME", u"QTY", u"PRICE", u"NOTES"})
    grid->AddColumnForField(Object((u"f.q.rowset.fields[\"" + std::u16string(name) + u"\"]").c_str()), 0, name);
  ASSERT_EQ(BoundColumnFieldNames(grid->Source()), (std::vector<std::u16string>{u"NAME", u"QTY", u"PRICE", u"NOTES"}));
  // The chosen list shows the grid's columns; two go, one moves.
  PushModalAnswer(u"dialog 1 2031@Q.NOTES !2034 2031@Q.QTY !2034 2031@Q.NAME !2034 2031@Q.PRICE 2030@Q.NAME !2032");
  std::u16string unused;
  EXPECT_TRUE(RunNamedPropertyBuilder(u"CFieldsDialog", 0, unused, Object(u"f.g"), frameHandle));
  // Taking out NOTES, QTY and NAME leaves PRICE; NAME is then added behind it. The grid follows
  // that order, so NAME's column ends up second although it began first.
  EXPECT_EQ(BoundColumnFieldNames(grid->Source()), (std::vector<std::u16string>{u"PRICE", u"NAME"}));
  EXPECT_EQ(Run2(u"f.g.columns.size"), 2);
  EXPECT_TRUE(reports.texts.empty());
}

TEST_F(BrowseBuilderTest, TheComponentTypesDialogStoresEachPair) {
  int refreshed = 0;
  static int* counter = nullptr;
  // The callback passed below captures nothing and so reaches the local count through this static
  // pointer, which is set anew on each run.
  counter = &refreshed;
  RegisterFieldPaletteRefresh([] { ++*counter; });
  // Mode 1 reads the tables' keys: memo, binary and OLE start on their second button.
  CComponentTypesDialog tables(1, frame);
  ASSERT_TRUE(tables.CreateModeless(frame));
  // The buttons come in pairs with an even first number. Below 1106 the even one is checked, so
  // 1100 is and 1101 is not; from 1106 on it is the odd one, so 1107 is and 1106 is not.
  for (int item = 1100; item <= 1111; ++item)
    EXPECT_EQ(IsDlgButtonChecked(tables.hwnd, item) == BST_CHECKED, item % 2 == (item >= 1106 ? 1 : 0)) << item;
  EXPECT_EQ(GetWindowTextLengthW(tables.hwnd) > 0, true);
  DestroyWindow(tables.hwnd);
  // The defaults: the first button of every pair, but memo, binary and OLE for tables.
  SetComponentTypesComponentTypeNumericForTables(1);
  PushModalAnswer(u"dialog 1 !1120");
  EXPECT_TRUE(RunComponentTypesDialog(frameHandle, 1));
  // The numeric choice was set to 1 beforehand, so the 0 shows that button 1120 really restored
  // the default and OK stored it.
  EXPECT_EQ(GetComponentTypesComponentTypeNumericForTables(), 0);
  EXPECT_EQ(GetComponentTypesComponentTypeMemoForTables(), 1);
  EXPECT_EQ(refreshed, 0) << "the tables' choices leave the palettes";
  // Forms: what is checked is stored, and the palettes are rebuilt.
  PushModalAnswer(u"dialog 1 !1101 !1107");
  EXPECT_TRUE(RunComponentTypesDialog(frameHandle, 0));
  EXPECT_EQ(GetComponentTypesComponentTypeNumeric(), 1);
  EXPECT_EQ(GetComponentTypesComponentTypeMemo(), 1);
  // Date was not touched in the dialog; its 0 shows that storing the pairs does not disturb their
  // neighbours.
  EXPECT_EQ(GetComponentTypesComponentTypeDate(), 0);
  EXPECT_EQ(refreshed, 1);
  PushModalAnswer(u"dialog 1 !1120");
  std::u16string unused;
  EXPECT_TRUE(RunNamedPropertyBuilder(u"RunComponentTypesDialog", 0, unused, nullptr, frameHandle));
  EXPECT_EQ(GetComponentTypesComponentTypeMemo(), 0) << "the forms' defaults are all first buttons";
  EXPECT_EQ(refreshed, 2);
  // The callback writes to a local of this test, so it must be taken out before the function
  // returns.
  RegisterFieldPaletteRefresh(nullptr);
}

TEST_F(BrowseBuilderTest, TheLabelTypesDialogShowsTheStocksAndLaysOutTheChosenOne) {
  SetLabelTablesFolder(Utf8ToUtf16(folder));
  // The columns carry the sizes of a label stock. The last one goes with the unit: 3 in the rows
  // with paper of 8.5 by 11 inches, 4 in the row of 21 by 29.7 centimetres.
  Run(u"CREATE TABLE \"labels.db\" (Description CHAR(30), TopMargin NUMERIC(8, 3), BottomMargin NUMERIC(8, 3), "
      u"LeftMargin NUMERIC(8, 3), RightMargin NUMERIC(8, 3), LabelWidth NUMERIC(8, 3), LabelHeight NUMERIC(8, 3), "
      u"HorizontalGap NUMERIC(8, 3), VerticalGap NUMERIC(8, 3), PaperWidth NUMERIC(8, 3), PaperHeight NUMERIC(8, 3), "
      u"Metric NUMERIC(2))");
  Run(u"INSERT INTO \"labels.db\" VALUES (\"Address 2 x 5\", 0.5, 0.5, 0.5, 0.5, 2.625, 2, 0.125, 0, 8.5, 11, 3)");
  Run(u"INSERT INTO \"labels.db\" VALUES (\"A4 2 x 4\", 1, 1, 1, 1, 9.5, 5.7, 0, 0, 21, 29.7, 4)");
  Run(u"INSERT INTO \"labels.db\" VALUES (\"\", 0.5, 0.5, 0.5, 0.5, 4, 1, 0, 0, 8.5, 11, 3)");
  Run(u"r = NEW Report()");
  ISupports* report = Object(u"r");
  ASSERT_NE(report, nullptr);
  // The skeleton is made first because laying out a stock sets sizes on the report's page
  // template, read below as PageTemplate1.
  CreateReportSkeleton(report);
  // A stored type at or past the count selects row 1; a stock without a name is no row.
  SetLabelDesignerLabelType(2);
  {
    CLabelTypesDialog labels(report, frame);
    ASSERT_TRUE(labels.CreateModeless(frame));
    // Three rows were inserted but the third has an empty description, so two are offered, at 0
    // and 1. The stored 2 equals that count and falls back to 1.
    EXPECT_EQ(SendDlgItemMessageW(labels.hwnd, kLabelTypeCombo, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendDlgItemMessageW(labels.hwnd, kLabelTypeCombo, CB_GETCURSEL, 0, 0), 1);
    char16_t text[32] = {};
    GetDlgItemTextW(labels.hwnd, kLabelValueFirst + 4, text, 32);  // the label width, 9.5 cm
    // One buffer serves both texts: the value was read to its start, and the unit goes to the
    // second half, from character 16.
    GetDlgItemTextW(labels.hwnd, kLabelUnitFirst + 4, text + 16, 16);
    const bool inches = std::u16string(text + 16) == ResourceString(33652);
    // The dialog shows sizes in its own unit, not the row's. With inches, 9.5 / 2.54 gives 3.74;
    // with centimetres the value stands. A leading blank fills both to five characters.
    EXPECT_EQ(std::u16string(text), inches ? u" 3.74" : u" 9.50");
    EXPECT_EQ(GetWindowLongW(labels.hwnd, GWL_STYLE) & WS_CHILD, 0) << "a dialog of its own";
    DestroyWindow(labels.hwnd);
  }
  // OK lays out the chosen stock and keeps its row.
  PushModalAnswer(u"dialog 1 2330@Address 2 x 5");
  EXPECT_EQ(RunLabelTypesDialog(frameHandle, report), 1);
  EXPECT_EQ(GetLabelDesignerLabelType(), 0);
  // The first stock's paper is 8.5 inches wide, and at 1440 twips to the inch that is 12240.
  EXPECT_EQ(Run2(u"r.PageTemplate1.width"), 12240);
  // Cancel answers 0; without the table 34458 is shown.
  PushModalAnswer(u"dialog 2");
  EXPECT_EQ(RunLabelTypesDialog(frameHandle, report), 0);
  EXPECT_TRUE(reports.texts.empty());
  // A folder that does not exist stands for a missing table; the dialog function then answers 0,
  // as it does for Cancel, and the message is what tells the two apart.
  SetLabelTablesFolder(Utf8ToUtf16(folder + "/none"));
  EXPECT_EQ(RunLabelTypesDialog(frameHandle, report), 0);
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], ResourceString(kNoLabelTypeTable));
  std::u16string unused;
  PushModalAnswer(u"dialog 2");
  EXPECT_FALSE(RunNamedPropertyBuilder(u"RunLabelTypesDialog", 0, unused, report, frameHandle));
  // The folder is a setting shared by the whole process, so it is reset before the scratch folder
  // is deleted and other tests run.
  SetLabelTablesFolder(u"");
  Run(u"r.release()");
}

}  // namespace
}  // namespace vorn::kit_tests
