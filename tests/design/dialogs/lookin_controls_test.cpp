// The look-in pair and the recent folders: the folders read from and
// written to the settings, typed and refused locations, the database-only
// list, the images of the drawn entries, and the table list of the chosen
// location. The folders live below the test's own temporary folder, mapped
// as drive T:.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "design/dialogs/lookin_controls.h"
#include "design/dialogs/recent_directories.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "engine/interp/folder_commands.h"
#include "engine/services/app.h"
#include "host/framework/dc.h"
#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/paths.h"
#include "resources/strings.h"
#include "tests/design/dialogs/kit_fixture.h"

namespace vorn::kit_tests {
namespace {

namespace fs = std::filesystem;
// SetUp registers a template under this number and Open builds the dialog from it, so the two must
// agree.
constexpr UINT kLookInDialog = 4930;

// Stands in for the database side of the controls. It offers the names a test puts in, and records
// what the controls ask for in `opened` and `resets`, so that a test can check the requests
// without a real database.
struct Databases : CTableAndSQLControls {
  std::vector<DatabaseName> names;
  std::vector<std::u16string> opened, tableNames;
  std::u16string active;
  int resets = 0;
  std::vector<DatabaseName> DatabaseNames() override { return names; }
  std::u16string DefaultDatabaseName() override { return {}; }
  // Opening succeeds for whatever name is given, so in these tests a chosen database is not
  // refused; refusals are tested with folders.
  bool OpenDatabase(const std::u16string& name, int) override {
    opened.push_back(name);
    return true;
  }
  void ResetDefaultDatabase() override { ++resets; }
  bool DatabaseIsActive(const std::u16string& name) override { return name == active; }
  // The made-up names are given for a database only. For a folder the base class answers, so those
  // tests list the real files below T:.
  std::vector<std::u16string> TableNames() override {
    if (SelectionIsDatabase()) return tableNames;
    return CTableAndSQLControls::TableNames();
  }
  bool DefaultDatabaseIsLocal() override { return true; }
};

// The error boxes' texts with the others.
struct RecordedErrors : RecordedMessages {
  void ErrorMessageBox(const ErrorReport& report) override { texts.emplace_back(report.message); }
};

// A test first fills the recent folders and the fields of `look`, then calls Open: attaching
// builds the list from them, and what is set later does not show by itself.
struct LookInTest : KitFixture {
  RecordedErrors reports;
  fs::path root;
  std::u16string before;
  std::unique_ptr<CDialog> d;
  Databases look;

  void SetUp() override {
    KitFixture::SetUp();
    // `reports` collects the error boxes until TearDown registers null; it is a member so that it
    // outlives the registration.
    RegisterApplicationServices(&reports);
    // The settings file by its drive, as the current folder moves to T:.
    InitSettingsFileName(HostToWindowsPath(settings.string()));
    // The recent folders and the remembered start-up folder outlive a test, so they are cleared
    // here and again in TearDown.
    ForgetRecentDirectories();
    // The process id keeps test processes that run side by side out of each other's folders; the
    // removal below clears what an earlier run with the same id may have left.
    root = fs::temp_directory_path() / ("vorn-lookin-" + std::to_string(getpid()));
    fs::remove_all(root);
    for (const char* f : {"A", "B", "NEW", "TABLES"}) fs::create_directories(root / f);
    for (const char* f : {"TABLES/q1.sql", "TABLES/q2.sql", "TABLES/customer.dbf"}) std::ofstream(root / f) << "x";
    // The drive has to be mapped before the current folder can move to T:\A further down.
    SetDriveFolder(u'T', root.string());
    char16_t cwd[512] = {};
    GetCurrentDirectoryW(512, cwd);
    // The current folder belongs to the whole process, so it is kept here for TearDown to put
    // back.
    before = cwd;
    SetCurrentDirectoryW(u"T:\\A");
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT;
    t.cx = 220;
    t.cy = 140;
    t.pointSize = 8;
    t.face = u"MS Shell Dlg";
    t.title = u"Look in";
    // The ids are the ones the controls look for: 2025 the location box, 2026 browse, 2020 the
    // table list, 2011 and 2010 Back and Next. The box is owner-drawn but has CBS_HASSTRINGS, so
    // it stores the texts itself and CB_GETLBTEXT gives them back to Entries.
    t.items = {KitItem(u"ComboBox", u"", 2025,
                       WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | CBS_AUTOHSCROLL,
                       4, 4, 150, 80),
               KitItem(u"Button", u"...", 2026, WS_TABSTOP, 158, 4, 20, 14),
               KitItem(u"ListBox", u"", 2020, WS_TABSTOP | WS_BORDER | LBS_NOTIFY, 4, 24, 150, 80),
               KitItem(u"Button", u"< &Back", 2011, WS_TABSTOP, 4, 120, 50, 14),
               KitItem(u"Button", u"&Next >", 2010, WS_TABSTOP, 60, 120, 50, 14),
               KitItem(u"Button", u"Cancel", IDCANCEL, WS_TABSTOP, 116, 120, 50, 14)};
    RegisterResource(library, MAKEINTRESOURCEW(RT_DIALOG), MAKEINTRESOURCEW(kLookInDialog), BuildDialogTemplate(t));
  }
  // An ASSERT that fails here leaves Open but not the calling test, which then goes on with a
  // dialog that is not there or not attached.
  void Open() {
    d = std::make_unique<CDialog>(kLookInDialog, frame);
    ASSERT_TRUE(d->CreateModeless(frame));
    dialog = d->hwnd;
    ASSERT_TRUE(look.Attach(d.get()));
  }
  // The order counts: the controls let go before their window is destroyed, and the window goes
  // before its object. The current folder leaves T: before the drive is unmapped and the folders
  // below it are removed.
  void TearDown() override {
    look.Detach();
    if (d && d->hwnd) d->DestroyWindow();
    d.reset();
    SetCurrentDirectoryW(before.c_str());
    SetDriveFolder(u'T', "");
    fs::remove_all(root);
    ForgetRecentDirectories();
    RegisterApplicationServices(nullptr);
    KitFixture::TearDown();
  }
  std::vector<std::u16string> Entries() {
    std::vector<std::u16string> out;
    for (int i = 0; i < look.combo.GetCount(); ++i) {
      const auto n = look.combo.SendMessage(CB_GETLBTEXTLEN, static_cast<WPARAM>(i));
      // CB_GETLBTEXTLEN does not count the closing null, but CB_GETLBTEXT writes it. "T:\A" gives
      // 4, so the buffer takes 5 characters and is cut back to 4 afterwards.
      std::u16string text(static_cast<size_t>(n) + 1, u'\0');
      look.combo.SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      text.resize(static_cast<size_t>(n));
      out.push_back(text);
    }
    return out;
  }
  std::u16string Selected() {
    std::u16string text;
    look.GetSelectedText(text);
    return text;
  }
};

// Four stored folders become two, since entry 1 repeats entry 0 and entry 3 repeats entry 2. The
// stored index 2 counts the repeat before it, so it moves back to 1, which is C:\B; the repeat
// after it changes nothing.
TEST_F(LookInTest, LoadingDropsRepeatsAndMovesTheIndexBackFromTheFirstLoadOn) {
  WriteSettingString(u"Directories", u"0", u"C:\\A");
  WriteSettingString(u"Directories", u"1", u"c:\\a");
  WriteSettingString(u"Directories", u"2", u"C:\\B");
  WriteSettingString(u"Directories", u"3", u"c:/b/");  // the same folder spelt another way
  SetDirectoriesCurrent(2);
  EXPECT_EQ(LoadRecentDirectories(), u"C:\\B");
  EXPECT_EQ(RecentDirectories(), (std::vector<std::u16string>{u"C:\\A", u"C:\\B"}));
  SetDirectoriesCurrent(0);
  EXPECT_EQ(LoadRecentDirectories(), u"C:\\B") << "the start-up folder is fixed by the first load";
  // Forgetting also drops the fixed start-up folder, so the next load reads the index again. As 7
  // lies past the list, the first folder is answered.
  ForgetRecentDirectories();
  SetDirectoriesCurrent(7);  // past the list
  EXPECT_EQ(LoadRecentDirectories(), u"C:\\A");
}

TEST_F(LookInTest, TheTenMostRecentAreShownSortedAndSavedOldestFirst) {
  const std::vector<std::u16string> twelve = {u"T:\\L", u"T:\\K", u"T:\\J", u"T:\\I", u"T:\\H", u"T:\\G",
                                              u"T:\\F", u"T:\\E", u"T:\\D", u"T:\\C", u"T:\\B", u"T:\\A"};
  for (const auto& f : twelve) AddToRecentDirectories(f);
  AddToRecentDirectories(u"t:\\k");  // a repeat moves to the end in its new form
  const std::vector<std::u16string> shown = ShownRecentDirectories();
  EXPECT_EQ(shown, (std::vector<std::u16string>{u"T:\\A", u"T:\\B", u"T:\\C", u"T:\\D", u"T:\\E", u"T:\\F",
                                                u"T:\\G", u"T:\\H", u"T:\\I", u"t:\\k"}));
  SaveRecentDirectories();
  EXPECT_EQ(ReadSettingString(u"Directories", u"0", u"", 260), u"T:\\I");
  EXPECT_EQ(ReadSettingString(u"Directories", u"8", u"", 260), u"T:\\A");
  EXPECT_EQ(ReadSettingString(u"Directories", u"9", u"", 260), u"t:\\k");
  // Current is an index into the saved order, not the sorted one: T:\A is shown first but saved
  // under 8.
  EXPECT_EQ(ReadSettingInt(u"Directories", u"Current", 99), 8) << "T:\\A is the current folder";
  // This folder is not among the recent ones, so no index fits and -1 is written.
  SetCurrentDirectoryW(u"T:\\TABLES");
  SaveRecentDirectories();
  EXPECT_EQ(ReadSettingInt(u"Directories", u"Current", 99), -1);
}

TEST_F(LookInTest, ATypedFolderJoinsTheListAndAMissingOneIsReported) {
  AddToRecentDirectories(u"T:\\A");
  AddToRecentDirectories(u"T:\\B");
  Open();
  EXPECT_EQ(Selected(), u"T:\\A") << "the current folder is selected";
  // The blanks around the text and the closing backslash are dropped before the folder is used, so
  // the entry, the current folder and the recent list agree on T:\NEW.
  EXPECT_TRUE(look.SelectLocation(d.get(), true, u"  T:\\NEW\\ "));
  EXPECT_EQ(Selected(), u"T:\\NEW");
  EXPECT_EQ(Entries(), (std::vector<std::u16string>{u"T:\\A", u"T:\\B", u"T:\\NEW"}));
  EXPECT_EQ(CurrentDirectoryText(), u"T:\\NEW");
  EXPECT_EQ(RecentDirectories().back(), u"T:\\NEW");

  // The counter runs on, so the test compares it with its value just before the refused location.
  // After the refusal the earlier folder must still be both current and selected.
  const UINT beeps = MessageBeepCount();
  EXPECT_FALSE(look.SelectLocation(d.get(), true, u"T:\\NOWHERE"));
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  ASSERT_EQ(reports.texts.size(), 1u);
  EXPECT_EQ(reports.texts[0], ErrorMessageText(210, u"T:\\NOWHERE"));
  EXPECT_EQ(CurrentDirectoryText(), u"T:\\NEW");
  EXPECT_EQ(Selected(), u"T:\\NEW");
  EXPECT_TRUE(GetFocus() == look.combo.hwnd || IsChild(look.combo.hwnd, GetFocus())) << "the combo box or its edit";
}

TEST_F(LookInTest, AFolderThatWentWhileTheDialogWasOpenIsNotTriedAgainAndAgain) {
  AddToRecentDirectories(u"T:\\A");
  AddToRecentDirectories(u"T:\\B");
  Open();
  look.combo.SetCurSel(1);
  EXPECT_TRUE(look.OnSelectionChanged());
  // B is the last good choice and A the next one, and both are now gone. Choosing A fails, the
  // step back to B fails too, and there it must end: nothing selected and two reports, not an
  // endless exchange between the two.
  fs::remove(root / "B");
  fs::remove(root / "A");
  look.combo.SetCurSel(0);
  EXPECT_FALSE(look.OnSelectionChanged());
  EXPECT_EQ(look.combo.GetCurSel(), -1);
  EXPECT_EQ(reports.texts.size(), 2u) << "the chosen folder and the last good one";
}

TEST_F(LookInTest, ADatabaseOnlyListStartsWithNoDatabase) {
  // Has to be cleared before Open, as it decides what the list is filled with and whether the
  // browse button is taken over.
  look.listFolders = false;
  look.names = {{u"SALES", 1}, {u"Dsn", 2}};
  Open();
  EXPECT_EQ(Entries(), (std::vector<std::u16string>{std::u16string(ResourceString(kNoDatabaseEntry)), u"SALES",
                                                    u"Dsn"}));
  EXPECT_EQ(look.combo.GetCurSel(), 0);
  // The item data carries the number given with the name, here the 2 of Dsn. The entry for no
  // database reads as an empty text, not as its caption.
  EXPECT_EQ(look.combo.SendMessage(CB_GETITEMDATA, 2), 2);
  EXPECT_EQ(Selected(), u"");
  EXPECT_EQ(GetDlgItem(dialog, 2026) == look.browse.hwnd, false) << "no browse button";
  look.combo.SetCurSel(1);
  EXPECT_TRUE(look.OnSelectionChanged());
  EXPECT_EQ(look.opened, (std::vector<std::u16string>{u"SALES"}));
  look.combo.SetCurSel(0);
  EXPECT_TRUE(look.OnSelectionChanged());
  EXPECT_EQ(look.resets, 1) << "no database makes the default one current again";
  EXPECT_EQ(look.opened.size(), 1u);
}

// The colour at the middle of an entry's image, drawn into a memory picture.
COLORREF ImagePixel(Databases& look, int index, int x, int y) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP picture = CreateCompatibleBitmap(screen, 200, 20);
  HGDIOBJ old = SelectObject(dc, picture);
  // The fields not set below stay zero, so the entry is drawn neither selected nor focused and its
  // background is the plain window colour the tests compare with.
  DRAWITEMSTRUCT item{};
  item.CtlType = ODT_COMBOBOX;
  item.CtlID = 2025;
  item.itemID = static_cast<UINT>(index);
  item.itemAction = ODA_DRAWENTIRE;
  item.hwndItem = look.combo.hwnd;
  item.hDC = dc;
  // The height is the box's own, so the image lands where it would in the real list; the test
  // works out `top` from the same height.
  item.rcItem = RECT{0, 0, 200, static_cast<int>(look.combo.SendMessage(CB_GETITEMHEIGHT, 0))};
  item.itemData = static_cast<ULONG_PTR>(look.combo.SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
  look.DrawItem(item);
  const COLORREF c = GetPixel(dc, x, y);
  // A bitmap cannot be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(dc, old);
  DeleteObject(picture);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return c;
}

TEST_F(LookInTest, TheCurrentFolderAndAnActiveDatabaseShowTheirOpenImages) {
  AddToRecentDirectories(u"T:\\A");
  AddToRecentDirectories(u"T:\\B");
  look.names = {{u"SALES", 1}, {u"ARCHIVE", 1}};
  look.active = u"SALES";
  Open();
  // The image is taken as 15 rows high and centred in the entry: a height of 19 would give a top
  // of 2. The entries are the two folders and then the two databases, and T:\A is open because
  // SetUp made it the current folder.
  const int top = (static_cast<int>(look.combo.SendMessage(CB_GETITEMHEIGHT, 0)) - 15) / 2;
  // Row 9 of the images: the open folder's pale front from x 8 on, the closed
  // folder yellow all along; the open database's green mark at x 10 to 14.
  EXPECT_EQ(ImagePixel(look, 0, 5 + 10, top + 9), RGB(255, 255, 192)) << "T:\\A, current: open";
  EXPECT_EQ(ImagePixel(look, 1, 5 + 10, top + 9), RGB(255, 224, 96)) << "T:\\B: closed";
  EXPECT_EQ(ImagePixel(look, 2, 5 + 12, top + 11), RGB(0, 160, 0)) << "SALES, active";
  EXPECT_EQ(ImagePixel(look, 3, 5 + 9, top + 11), RGB(200, 200, 200)) << "ARCHIVE";
  EXPECT_EQ(ImagePixel(look, 3, 5 + 12, top + 11), GetSysColor(COLOR_WINDOW)) << "no mark";
  EXPECT_EQ(ImagePixel(look, 1, 5 + 3, top + 1), GetSysColor(COLOR_WINDOW)) << "the mask colour shows through";
}

TEST_F(LookInTest, TheTableListOfAFolderStartsWithItsQueriesInFullPaths) {
  AddToRecentDirectories(u"T:\\TABLES");
  look.names = {{u"SALES", 1}};
  look.tableNames = {u"customer", u"orders"};
  // Must come before Open, which selects the entry of the current folder and fills the table list
  // from it.
  SetCurrentDirectoryW(u"T:\\TABLES");
  Open();
  // Reads the list box anew at each call, so the same lambda serves before and after the change of
  // location.
  const auto names = [&] {
    std::vector<std::u16string> out;
    for (int i = 0; i < look.tables.GetCount(); ++i) out.push_back(look.tables.GetText(i));
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::u16string>{u"q1.sql", u"q2.sql", u"customer.dbf"}));
  std::u16string table;
  ASSERT_TRUE(look.GetSelectedTable(table));
  EXPECT_EQ(table, u"T:\\TABLES\\q1.sql");
  EXPECT_EQ(LOWORD(d->SendMessage(DM_GETDEFID)), 2010u);
  // Entry 1 is SALES, after the one folder. Its tables are plain names, and QuerySource puts the
  // database in front between colons; a folder's tables came as full paths instead.
  look.combo.SetCurSel(1);
  EXPECT_TRUE(look.OnLocationChanged(d.get()));
  EXPECT_EQ(names(), look.tableNames);
  ASSERT_TRUE(look.GetSelectedTable(table));
  EXPECT_EQ(table, u"customer");
  EXPECT_EQ(look.QuerySource(table), u":SALES:customer");
  // With no table selected there is nothing to go on with: Next is disabled and the default moves
  // from 2010 to browse, 2026.
  look.tables.SetCurSel(-1);
  look.UpdateDefaultButton(d.get());
  EXPECT_EQ(LOWORD(d->SendMessage(DM_GETDEFID)), 2026u);
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, 2010)));
}

}  // namespace
}  // namespace vorn::kit_tests
