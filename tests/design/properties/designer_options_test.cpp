// The form designer's properties, the tool bars dialog and the report
// designer's properties over the test frame, each read back through the
// settings store.
#include <string>
#include <vector>

#include "app/tool_bars.h"
#include "data/engine/data_objects.h"
#include "design/properties/catalog_dialogs.h"
#include "design/properties/db_admin_dialog.h"
#include "engine/builtins/set_state.h"
#include "design/properties/form_designer_properties.h"
#include "design/properties/menu_view_builders.h"
#include "design/properties/property_pages.h"
#include "design/properties/report_designer_properties.h"
#include "design/properties/size_notice.h"
#include "design/properties/toolbars_dialog.h"
#include "engine/builtins/settings_store.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

// Counters for the two callbacks that OpenedForms sets. SetUp clears them, since they are shared
// by the tests.
int repaints = 0, refits = 0;

struct DesignerOptionsTest : ReportingKitFixture<> {
  void SetUp() override {
    ReportingKitFixture::SetUp();
    repaints = refits = 0;
  }
  // Sends the click notification only and does not change the button's mark, so the radio tests
  // call CheckRadioButton first.
  void Click(int item) {
    SendMessageW(dialog, WM_COMMAND, MAKELPARAM(item, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, item)));
  }
  // Returns the first checked item, or 0 if none is. It relies on the radio buttons having
  // consecutive ids.
  int CheckedIn(int first, int last) {
    for (int item = first; item <= last; ++item)
      if (IsDlgButtonChecked(dialog, item) == BST_CHECKED) return item;
    return 0;
  }
};

struct OpenedForms {
  CFormsInspector d;
  explicit OpenedForms(CWnd* frame) : d(frame) {
    // All grid numbers below follow from this cell of 8 by 16: a factor of 1 is 8 pixels across
    // and 16 down.
    d.cellWidth = 8;
    d.cellHeight = 16;
    d.repaint = [] { ++repaints; };
    d.refit = [] { ++refits; };
  }
};

TEST_F(DesignerOptionsTest, TheGridOpensOnItsPresetOrOnFactorsThatReproduceIt) {
  struct Row {
    int oneCharacter, x, y, radio;
    const char16_t* factorX;
  };
  // In the first row the one-character setting wins over the stored 3 by 3. Otherwise the pixels
  // choose the radio: 12 by 12 is the three-quarter preset with 12 / 8 = 1.5 across, while 4 by 32
  // fits no preset and shows 4 / 8 = 0.5. A step of 200 would be a factor of 25 and is shown as 9,
  // the upper limit.
  for (const Row& row : {Row{1, 3, 3, kOneCharacterRadio, u" 2.000"}, Row{0, 8, 8, kHalfRadio, u" 1.000"},
                         Row{0, 12, 12, kThreeQuarterRadio, u" 1.500"}, Row{0, 16, 16, kOneCharacterRadio, u" 2.000"},
                         Row{0, 4, 32, kCustomRadio, u" 0.500"}, Row{0, 200, 8, kCustomRadio, u" 9.000"}}) {
    SetFormDesignerGridOneCharacter(row.oneCharacter);
    SetFormDesignerGridPixelUnits(SettingPair{row.x, row.y});
    OpenedForms forms(frame);
    ASSERT_TRUE(forms.d.CreateModeless(frame));
    dialog = forms.d.hwnd;
    EXPECT_EQ(CheckedIn(kHalfRadio, kCustomRadio), row.radio) << row.x << " " << row.y;
    EXPECT_EQ(Text(kFactorX), row.factorX) << row.x;
    // The factor can be edited only while the custom radio is chosen.
    EXPECT_EQ(IsWindowEnabled(GetDlgItem(dialog, kFactorX)) != 0, row.radio == kCustomRadio);
    forms.d.DestroyWindow();
  }
  // A preset counts two cell widths across and one cell height down, and drops the fraction: 0.75
  // * 14 = 10.5 gives 10, and 0.75 * 15 = 11.25 gives 11.
  EXPECT_EQ(GridStepOf(kThreeQuarterRadio, 7, 15, 0, 0).x, 10);
  EXPECT_EQ(GridStepOf(kThreeQuarterRadio, 7, 15, 0, 0).y, 11);
}

TEST_F(DesignerOptionsTest, AFactorOutOfRangeIsRefusedAndTheGridRepaintsTheRulerRefits) {
  SetFormDesignerGridOneCharacter(0);
  // The ruler starts off, so checking its box further down is a real change.
  SetFormDesignerShowRuler(0);
  OpenedForms forms(frame);
  ASSERT_TRUE(forms.d.CreateModeless(frame));
  dialog = forms.d.hwnd;
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kFormDesignerApply)));
  CheckRadioButton(dialog, kHalfRadio, kCustomRadio, kCustomRadio);
  Click(kCustomRadio);
  SetDlgItemTextW(dialog, kFactorX, u"12");
  // 12 is above 9.0, so Apply reports it, returns false and does not repaint; the dialog stays
  // open for the next values.
  EXPECT_FALSE(forms.d.Apply());
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], u"The factor must lie between 0.1 and 9.0.");
  EXPECT_EQ(repaints, 0);
  SetDlgItemTextW(dialog, kFactorX, u"2.5");
  SetDlgItemTextW(dialog, kFactorY, u"0.5");
  ASSERT_TRUE(forms.d.Apply());
  // 2.5 * 8 = 20 across and 0.5 * 16 = 8 down.
  EXPECT_EQ(GetFormDesignerGridPixelUnits(), (SettingPair{20, 8}));
  EXPECT_EQ(GetFormDesignerGridOneCharacter(), 0);
  EXPECT_EQ(repaints, 1);
  EXPECT_EQ(refits, 0) << "only the grid changed";
  CheckItem(dialog, kRulerBox, 1);
  // The ruler is the only change since the last Apply, and it alone calls refit.
  ASSERT_TRUE(forms.d.Apply());
  EXPECT_EQ(refits, 1);
  EXPECT_EQ(GetFormDesignerShowRuler(), 1);
  // A preset writes its factors into the fields and disables them.
  CheckRadioButton(dialog, kHalfRadio, kCustomRadio, kOneCharacterRadio);
  Click(kOneCharacterRadio);
  EXPECT_EQ(Text(kFactorY), u" 1.000");
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kFactorX)));
  ASSERT_TRUE(forms.d.Apply());
  EXPECT_EQ(GetFormDesignerGridOneCharacter(), 1);
  // The one-character preset stores its pixels as well: two cell widths of 8 make 16, and one cell
  // height is 16.
  EXPECT_EQ(GetFormDesignerGridPixelUnits(), (SettingPair{16, 16}));
  forms.d.DestroyWindow();
}

TEST_F(DesignerOptionsTest, ToolBarsStoreWhatChangedAndTurnTheAdjustValuesOver) {
  SetToolbarsComponentAlwaysOnTop(0);
  SetToolbarsComponentAlwaysOnTopAdjust(0);
  // Both draw modes are given values that the dialog cannot show, to see which ones OK stores in
  // their place.
  SetToolbarsComponentDrawMode(7);
  SetToolbarsFieldDrawMode(3);
  // The function returns a reference to shared state, so the test sets it back to true once the
  // three dialogs have run.
  FlatToolBarsAvailable() = false;
  // The queued text answers the modal dialog: 222+ checks item 222, 222- clears it, and 1 closes
  // with OK. It must be queued before the dialog runs.
  PushModalAnswer(u"dialog 1 222+");
  EXPECT_TRUE(RunToolbarsDialog(frameHandle));
  EXPECT_EQ(GetToolbarsComponentAlwaysOnTop(), 1);
  // The Adjust value flips when the always-on-top setting changes: 0 to 1 here, unchanged by the
  // plain OK, and back to 0 at the last change.
  EXPECT_EQ(GetToolbarsComponentAlwaysOnTopAdjust(), 1);
  EXPECT_EQ(GetToolbarsComponentDrawMode(), 0) << "7 showed as images";
  EXPECT_EQ(GetToolbarsFieldDrawMode(), 2) << "no flat buttons: 3 showed as 2";
  EXPECT_EQ(GetToolbarsFlatButtons(), 0);
  PushModalAnswer(u"dialog 1");
  EXPECT_TRUE(RunToolbarsDialog(frameHandle));
  EXPECT_EQ(GetToolbarsComponentAlwaysOnTopAdjust(), 1) << "no change: the Adjust value stays";
  PushModalAnswer(u"dialog 1 222-");
  EXPECT_TRUE(RunToolbarsDialog(frameHandle));
  EXPECT_EQ(GetToolbarsComponentAlwaysOnTop(), 0);
  EXPECT_EQ(GetToolbarsComponentAlwaysOnTopAdjust(), 0);
  FlatToolBarsAvailable() = true;
  // The list's checks are the bars' settings; Cancel stores nothing.
  SetToolbarsFormat(0);
  CToolbarsDialog d(frame);
  ASSERT_TRUE(d.CreateModeless(frame));
  dialog = d.hwnd;
  EXPECT_EQ(d.list.GetCount(), 9);
  EXPECT_EQ(d.list.GetCheck(0), 1);
  EXPECT_EQ(d.list.GetCheck(2), 0);
  // Entry 2 is unchecked because the format bar is set to 0. The toggle changes the list alone, so
  // after Cancel the setting is still 0.
  d.list.ToggleCheck(2);
  d.OnCancel();
  EXPECT_EQ(GetToolbarsFormat(), 0);
}

// Counts the calls the dialog makes on the designer: none for an OK without changes, one of each
// after an OK that changed something.
struct CountingDesigner : IReportDesignerView {
  int reloads = 0, updates = 0;
  void ReloadSettings() override { ++reloads; }
  void UpdateAllViews() override { ++updates; }
};

TEST_F(DesignerOptionsTest, ReportOptionsWriteOnlyWhatTheDesignerHas) {
  CountingDesigner designer;
  PushModalAnswer(u"dialog 1");
  EXPECT_TRUE(RunReportDesignPropsDialog(frame, &designer, false));
  EXPECT_TRUE(ReadSettingKeys(u"ReportDesigner").empty()) << "OK without a change writes nothing";
  EXPECT_EQ(designer.reloads, 0);
  // With true as the last argument the options belong to the label designer: the two changes go to
  // its own settings, and nothing is written under ReportDesigner.
  PushModalAnswer(u"dialog 1 203- 208+");
  EXPECT_TRUE(RunReportDesignPropsDialog(frame, &designer, true));
  EXPECT_EQ(GetLabelDesignerShowRuler(), 0);
  EXPECT_EQ(GetLabelDesignerAllControls(), 1);
  for (const char16_t* key : {u"ShowGrid", u"SnapTo", u"ShowShading"})
    EXPECT_EQ(ReadSettingString(u"ReportDesigner", key, u"none", 10), u"none") << "the label designer";
  EXPECT_TRUE(ReadSettingKeys(u"ReportDesigner").empty());
  // Two options changed, but the designer is told once per OK, not once per option.
  EXPECT_EQ(designer.reloads, 1);
  EXPECT_EQ(designer.updates, 1);
}

}  // namespace
}  // namespace vorn::kit_tests

namespace vorn::kit_tests {
namespace {

std::vector<std::u16string> ranCommands;
int choices = 0;

struct MenuViewTest : KitFixture {
  void SetUp() override {
    KitFixture::SetUp();
    ranCommands.clear();
    choices = 0;
    // The hooks stand in for running a command and for the file chooser, so the tests see the
    // command text and get a fixed file name for each kind.
    MenuOrViewHooks().runCommand = [](const std::u16string& command) { ranCommands.push_back(command); };
    MenuOrViewHooks().choose = [](HWND, bool menu, const std::u16string&) {
      ++choices;
      return std::u16string(menu ? u"main.mnu" : u"orders.dbf");
    };
  }
  void TearDown() override {
    // Assigning a default-constructed object drops both hooks, so that no later test runs into
    // them.
    MenuOrViewHooks() = MenuOrViewServices{};
    KitFixture::TearDown();
  }
};

TEST_F(MenuViewTest, AQueryFileGoesToTheChooserAtOnce) {
  // A name ending in .QBE, like the empty menu name below, skips the dialog, so no modal answer is
  // queued here.
  std::u16string text = u"SALES.QBE";
  EXPECT_TRUE(RunViewBuilder(frameHandle, text)) << "no dialog: no answer needed";
  EXPECT_EQ(text, u"orders.dbf");
  EXPECT_EQ(choices, 1);
  std::u16string empty;
  EXPECT_TRUE(RunMenuFileBuilder(frameHandle, empty));
  EXPECT_EQ(empty, u"main.mnu");
}

TEST_F(MenuViewTest, TheDesignerChoiceRunsItsCommandAndLeavesTheText) {
  // A six-letter table offers both choices; the designer runs MODIFY QUERY.
  PushModalAnswer(u"dialog 1 201+");
  std::u16string view = u"orders";
  // False means that the text was not replaced: the designer's command was run instead of choosing
  // a file.
  EXPECT_FALSE(RunViewBuilder(frameHandle, view));
  EXPECT_EQ(view, u"orders");
  PushModalAnswer(u"dialog 1 201+");
  std::u16string menu = u"my menus.mnu";
  EXPECT_FALSE(RunMenuFileBuilder(frameHandle, menu));
  // The name with a blank is put in quotes so that the command reads it as one name; orders needs
  // none.
  EXPECT_EQ(ranCommands, (std::vector<std::u16string>{u"MODIFY QUERY orders", u"MODIFY MENU \"my menus.mnu\""}));
  // A two-letter text: only the chooser.
  CMenuOrViewDialog d(frame, false, u"ab");
  ASSERT_TRUE(d.CreateModeless(frame));
  dialog = d.hwnd;
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kOpenDesignerRadio)));
  // With the designer radio disabled, OK goes to the chooser hook, which returns orders.dbf for a
  // view.
  d.OnOK();
  EXPECT_EQ(d.text, u"orders.dbf");
  d.DestroyWindow();
}

}  // namespace
}  // namespace vorn::kit_tests

namespace vorn::kit_tests {
namespace {

TEST_F(DesignerOptionsTest, TheNavigatorsOptionsAndTheFactsOfAFile) {
  EXPECT_EQ(CatalogFolderText(u"C:\\file.prg"), u"C:\\") << "a drive's root keeps its backslash";
  EXPECT_EQ(CatalogFolderText(u"C:\\DIR\\file.prg"), u"C:\\DIR");
  EXPECT_EQ(CatalogFolderText(u"file.prg"), u"");
  SetNavigatorSearchPath(0);
  // The dialog takes this variable by reference: it sets the check of item 12, and OnOK writes the
  // new choice back to it as well as to the settings.
  bool extensions = true;
  CCatalogPropertiesDialog options(frame, extensions);
  ASSERT_TRUE(options.CreateModeless(frame));
  dialog = options.hwnd;
  EXPECT_EQ(IsDlgButtonChecked(dialog, 12), static_cast<UINT>(BST_CHECKED));
  // Both boxes are turned to the opposite of their starting values, so each stored result differs
  // from what was there before.
  CheckItem(dialog, 10, 1);
  CheckItem(dialog, 12, 0);
  options.OnOK();
  EXPECT_FALSE(extensions);
  EXPECT_EQ(GetNavigatorShowFileExtensions(), 0);
  EXPECT_EQ(GetNavigatorSearchPath(), 1);
  struct Row {
    uint32_t attributes;
    const char16_t *readOnly, *archive;
  };
  // The attributes are bits: 0x01 is read only and 0x20 is archive, so 0x21 shows both texts and a
  // missing bit leaves its text empty.
  for (const Row& row : {Row{0x01, u"Read only", u""}, Row{0x20, u"", u"Archive"}, Row{0x21, u"Read only", u"Archive"}}) {
    NavigatorItemFacts facts;
    facts.path = u"C:\\DIR\\orders.dbf";
    facts.dateText = u"12/31/2026";
    facts.timeText = u"10:20:30";
    facts.sizeText = u"1,234";
    facts.attributes = row.attributes;
    CCatalogItemPropertiesDialog item(frame, facts);
    ASSERT_TRUE(item.CreateModeless(frame));
    dialog = item.hwnd;
    // The path is split at its last backslash into name and folder, and the date and time are
    // joined with one blank.
    EXPECT_EQ(Text(10), u"orders.dbf");
    EXPECT_EQ(Text(11), u"C:\\DIR");
    EXPECT_EQ(Text(16), u"12/31/2026 10:20:30");
    EXPECT_EQ(Text(17), u"1,234 bytes");
    EXPECT_EQ(Text(18), row.readOnly);
    EXPECT_EQ(Text(19), row.archive);
    item.DestroyWindow();
  }
}

}  // namespace
}  // namespace vorn::kit_tests

namespace vorn::kit_tests {
namespace {

TEST(ExecutableSizeNotice, TheSizeHasSeparatorsAndNoLeadingBlanks) {
  EXPECT_EQ(ExecutableSizeNoticeText(u"C:\\app\\stock.exe", 1234567), u"C:\\app\\stock.exe built, 1,234,567 bytes.");
  // Below a thousand there is no separator, and no padding may appear before the number.
  EXPECT_EQ(ExecutableSizeNoticeText(u"a.exe", 999), u"a.exe built, 999 bytes.");
}

}  // namespace
}  // namespace vorn::kit_tests

namespace vorn::kit_tests {
namespace {

TEST_F(DesignerOptionsTest, DatabaseAdministrationOffersTheTableTypesOfItsDatabase) {
  // The databases are given back with Release, not delete, after the dialogs that use them are
  // gone.
  auto* local = new data::CDatabase;
  local->kind = data::kKindStandard;
  auto* server = new data::CDatabase;
  server->kind = data::kKindOdbc;
  server->databaseName = u"SALES";
  server->driverName = u"SQLite3";
  // The second of the two types is made current, so index 1 shows that the dialog selects by this
  // setting and not simply the first entry. The setting is global and is put to kDbTypeTazra at
  // the end.
  GetSetState().dbType = kDbTypeCantrix;
  {
    CDbAdminDialog d(frame, local, true);
    ASSERT_TRUE(d.CreateModeless(frame));
    dialog = d.hwnd;
    EXPECT_EQ(SendDlgItemMessageW(dialog, kDbAdminTypes, CB_GETCOUNT, 0, 0), 2);
    EXPECT_EQ(SendDlgItemMessageW(dialog, kDbAdminTypes, CB_GETCURSEL, 0, 0), 1) << "the current type";
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, kDbAdminSecurity)));
    d.DestroyWindow();
  }
  {
    CDbAdminDialog d(frame, server, false);
    ASSERT_TRUE(d.CreateModeless(frame));
    dialog = d.hwnd;
    // An ODBC database offers a single type, so there is nothing to choose and the combo box is
    // disabled, along with the security and integrity buttons.
    EXPECT_EQ(SendDlgItemMessageW(dialog, kDbAdminTypes, CB_GETCOUNT, 0, 0), 1);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kDbAdminTypes)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kDbAdminSecurity)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kDbAdminIntegrity)));
    EXPECT_TRUE(Text(kDbAdminName).ends_with(u"SALES"));
    d.DestroyWindow();
  }
  // A null database is allowed: the dialog still opens, with the integrity button disabled.
  CDbAdminDialog none(frame, nullptr, false);
  ASSERT_TRUE(none.CreateModeless(frame));
  dialog = none.hwnd;
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, kDbAdminIntegrity)));
  none.DestroyWindow();
  GetSetState().dbType = kDbTypeTazra;
  local->Release();
  server->Release();
}

}  // namespace
}  // namespace vorn::kit_tests
