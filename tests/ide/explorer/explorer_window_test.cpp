// The built-in project explorer window in a main frame: a project opened by
// name shows in the window over the real project control, the window's
// title and the projects root, the question before a second project, a
// catalog's conversion question, and a window that cannot open without a
// registered control.
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "app/document_templates.h"
#include "app/the_app.h"
#include "engine/builtins/settings_store.h"
#include "engine/objects/file_names.h"
#include "engine/services/project_build.h"
#include "host/os/clock.h"
#include "host/os/controls.h"
#include "host/os/dialogs.h"
#include "host/os/paths.h"
#include "host/os/registry.h"
#include "host/os/snapshot.h"
#include "host/os/text.h"
#include "host/os/tree_view.h"
#include "host/os/window_tree.h"
#include "app/file_actions.h"
#include "host/os/com_dispatch.h"
#include "ide/explorer/control_hints.h"
#include "ide/explorer/html_window.h"
#include "ide/explorer/image_window.h"
#include "media/images/bitmap_file.h"
#include "ide/explorer/project_dialogs.h"
#include "ide/explorer/project_explorer_wnd.h"
#include "projectcontrol/project_install.h"
#include "resources/strings.h"
#include "tests/app/main_frame_fixture.h"

namespace vorn {
namespace {

struct ExplorerApp : CTheApp {
  ExplorerApp() : CTheApp({}) {}
};

// Each test gets its own temporary folder mounted as drive C, so C:\Work\Inv\Stock.prj in a call
// to the program and folder / "Work" / "Inv" / "Stock.prj" in a stream are the same file. The
// tests use both forms: drive paths for the code under test, host paths to prepare and check the
// files.
struct ExplorerWindowTest : testing_frames::MainFrameFixture<ExplorerApp> {
  // Keeps the result of CreateDocumentTemplates for the whole test. As a member it is released
  // only with the fixture object, after TearDown has run.
  std::unique_ptr<CEnvironmentTemplate> first;
  std::filesystem::path folder;
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the pattern must be a writable string,
    // and afterwards it holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "vorn_explorer_window-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    std::filesystem::create_directories(folder / "reg");
    std::filesystem::create_directories(folder / "Work" / "Inv");
    ASSERT_TRUE(SetDriveFolder(u'C', folder.string()));
    // The host's root as Z gives files outside the temporary folder a drive path too, which the C
    // mapping alone could not.
    ASSERT_TRUE(SetDriveFolder(u'Z', "/"));
    ::setenv("VORN_REGISTRY_DIR", (folder / "reg").c_str(), 1);
    // The variable changes first and the reset follows, here and in TearDown alike, so nothing
    // read from the earlier registry folder carries over.
    ResetRegistryForTests();
    // These entries go into the registry, so they have to come after the reset above and be
    // written again for each test.
    ASSERT_TRUE(project::InstallStandardFolders("Software\\Tazra\\VORN\\Series1"));
    // The settings path is a drive path: with C mapped as above it means VORN.INI inside the
    // temporary folder.
    InitSettingsFileName(u"C:\\VORN.INI");
    RegisterProjectExplorer();
    RegisterHtmlWindow();
    RegisterImageWindow();
    MainFrameFixture::SetUp();
    // A failed ASSERT in the base SetUp returns only from that function. Without this check the
    // templates would be made and a window shown for a frame that may not exist.
    if (HasFatalFailure()) return;
    first = CreateDocumentTemplates(app);
    ShowWindow(frameHandle, SW_SHOW);
  }
  void TearDown() override {
    // The frame goes first, while the app and its templates still exist. IsWindow covers a test
    // that has already closed the frame, leaving an old handle behind.
    if (frameHandle && IsWindow(frameHandle)) DestroyWindow(frameHandle);
    DestroyDocumentTemplates(app);
    // The openers are set by the two Register calls in SetUp and taken back here, so they do not
    // outlast the templates destroyed just before.
    RegisterHtmlWindowOpener(nullptr);
    RegisterImageWindowOpener(nullptr);
    MainFrameFixture::TearDown();
    InitSettingsFileName(u"");
    ::unsetenv("VORN_REGISTRY_DIR");
    ResetRegistryForTests();
    // C and Z are pointed away from the temporary folder before it is removed, so no drive is left
    // on a folder that is gone.
    SetDriveFolder(u'C', "/");
    SetDriveFolder(u'Z', "");
    std::filesystem::remove_all(folder);
  }
  // Loads the control's library and calls its registration entry, which writes to the test's own
  // registry. It is no part of SetUp because one test needs the control to be absent. The library
  // is not closed again, so its code stays mapped for the objects the test creates from it.
  void Register() {
    void* module = dlopen(VORN_PROJECTCONTROL, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(module, nullptr) << dlerror();
    auto doRegister = reinterpret_cast<HRESULT (*)()>(dlsym(module, "DllRegisterServer"));
    ASSERT_NE(doRegister, nullptr);
    ASSERT_EQ(doRegister(), S_OK);
  }
  // Writes a small project with an empty contents section into Work\Inv. The line ends are spelled
  // out and the stream is binary, so the bytes are the same on each host.
  void WriteProject(const std::string& name) {
    std::ofstream(folder / "Work" / "Inv" / name, std::ios::binary)
        << "x\r\n\r\n[Project]\r\nDefaultDir=.\r\n\r\n[Contents]\r\n";
  }
  // Reads the title from the frame around the document's first view. The document must have a
  // view, since front() of an empty list is undefined; a title is cut at 199 characters.
  std::u16string FrameTitle(CDocument* doc) {
    char16_t title[200] = {};
    CView* view = doc->Views().front();
    GetWindowTextW(view->GetParentFrame()->hwnd, title, 200);
    return title;
  }
};

// One project is opened, changed, kept after a Cancel and then replaced after a Yes. The steps
// build on each other: the file added in the middle is what makes the later question appear and
// what the saved file is searched for.
TEST_F(ExplorerWindowTest, AProjectOpensInTheWindowOverTheControl) {
  Register();
  WriteProject("Stock.prj");
  OpenProjectFile(u"C:\\Work\\Inv\\Stock.prj", true);
  Pump();
  CProjectExplorerDoc* doc = OpenExplorerDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetFileName(), u"C:\\Work\\Inv\\Stock.prj");
  EXPECT_EQ(doc->GetProjectLocation(), u"C:\\Work\\Inv\\");
  EXPECT_EQ(FrameTitle(doc), u"Stock.prj - Project Explorer");
  EXPECT_TRUE(GetFileNameManager().Holds(u"C:\\Work\\Inv\\Stock.prj"));
  // With the variable set, its value names a PNG file that receives a picture of the frame;
  // without it the test writes none.
  if (std::getenv("VORN_EXPLORER_PICTURE")) SaveWindowPng(frameHandle, std::getenv("VORN_EXPLORER_PICTURE"));
  // The folder above the project is the projects root.
  EXPECT_EQ(GetProjectRootLocation(), u"C:\\Work\\");
  // A file written by a designer joins the open project.
  AddFileToOpenProject(u"C:\\Work\\Inv\\Main.prg");
  // GetList fills the vector with full paths, although the project was opened by name and the file
  // sits in the project's own folder.
  std::vector<std::u16string> files;
  doc->GetList(ProjectMember::GetFileNames, files);
  EXPECT_EQ(files, std::vector<std::u16string>{u"C:\\Work\\Inv\\Main.prg"});

  // A second project while the first has changes: Cancel keeps the first.
  WriteProject("Other.prj");
  // Answers are queued before the call, because the question runs its modal loop inside
  // OpenProjectFile and there is no later moment to answer it.
  PushModalAnswer(u"box 2");
  OpenProjectFile(u"C:\\Work\\Inv\\Other.prj", true);
  Pump();
  // The pointer is compared, not just the name: after Cancel it must be the same document, not the
  // first project opened anew. The ASSERT also protects the use of doc on the next line.
  ASSERT_EQ(OpenExplorerDocument(), doc);
  EXPECT_EQ(doc->GetFileName(), u"C:\\Work\\Inv\\Stock.prj");
  // Yes saves it and the other opens.
  PushModalAnswer(u"box 6");
  OpenProjectFile(u"C:\\Work\\Inv\\Other.prj", true);
  Pump();
  // The document is looked up again, since the old pointer belongs to the project that has just
  // been closed.
  doc = OpenExplorerDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetFileName(), u"C:\\Work\\Inv\\Other.prj");
  // The shown project's file is held in use; the one closed is let go.
  EXPECT_TRUE(GetFileNameManager().Holds(u"C:\\Work\\Inv\\OTHER.PRJ"));
  // Names are matched without regard to case: the check above asks for OTHER.PRJ and finds the
  // file opened as Other.prj.
  EXPECT_FALSE(GetFileNameManager().Holds(u"C:\\Work\\Inv\\Stock.prj"));
  // Main.prg was not in the file WriteProject made, so finding it here shows that Yes wrote the
  // change before the project closed.
  std::ifstream saved(folder / "Work" / "Inv" / "Stock.prj");
  std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("Main.prg"), std::string::npos) << text;
}

// The tree window's item texts in pre-order, two blanks a level.
std::string TreeWindowText(HWND tree) {
  std::string out;
  // The lambda calls itself, which needs a named std::function captured by reference. Siblings are
  // walked by the loop and children by recursion, so depth is the item's level; a null item ends
  // the loop, and an empty tree gives an empty text.
  std::function<void(HTREEITEM, int)> walk = [&](HTREEITEM item, int depth) {
    for (; item;
         item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)))) {
      char16_t text[260] = {};
      TVITEMW record{};
      // Only the handle and the text are asked for. The control copies the text into the buffer
      // given, up to 260 characters with the closing null.
      record.mask = TVIF_HANDLE | TVIF_TEXT;
      record.hItem = item;
      record.pszText = text;
      record.cchTextMax = 260;
      SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&record));
      // An item at level 2 gets four blanks: Main.prg there becomes "    Main.prg" and a line end,
      // the form the test below looks for.
      out += std::string(static_cast<size_t>(depth) * 2, ' ') + Utf16ToUtf8(text) + "\n";
      walk(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item))),
           depth + 1);
    }
  };
  walk(reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_ROOT, 0)), 0);
  return out;
}

// Searches depth first: a child is checked, then everything below it, then its next sibling. The
// class name must match exactly, case included, and the first hit wins; nullptr means no window
// below parent has the class.
HWND FindChildOfClass(HWND parent, std::u16string_view className) {
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    char16_t name[64] = {};
    GetClassNameW(child, name, 64);
    if (name == className) return child;
    if (HWND deeper = FindChildOfClass(child, className)) return deeper;
  }
  return nullptr;
}

TEST_F(ExplorerWindowTest, StockOpensInTheControlsTreeAndSavesTheSameBytes) {
  Register();
  // The hand-written project of the control's round trip, with its date line.
  std::ifstream in(std::string(PROJECT_FIXTURES) + "/Stock.prj", std::ios::binary);
  // The bytes are kept as read, so the comparison at the end covers line ends, order and the date
  // line, not just the entries.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::ofstream(folder / "Work" / "Inv" / "Stock.prj", std::ios::binary) << bytes;
  UseTestClock(1000, 1772719620);
  // In a SYSTEMTIME the third field is the day of the week and the fourth the day of the month, so
  // the 4 and the 5 must not be swapped. Setting the time as local time keeps the result apart
  // from the machine's time zone.
  SYSTEMTIME pinned{2026, 3, 4, 5, 14, 7, 0, 0};
  SetLocalTime(&pinned);
  OpenProjectFile(u"C:\\Work\\Inv\\Stock.prj", true);
  Pump();
  CProjectExplorerDoc* doc = OpenExplorerDocument();
  ASSERT_NE(doc, nullptr);
  // The tree belongs to the control, and the test has no pointer to it, so it is searched for by
  // class below the main frame.
  HWND tree = FindChildOfClass(frameHandle, u"SysTreeView32");
  ASSERT_NE(tree, nullptr);
  const std::string shown = TreeWindowText(tree);
  // The leading blanks ask for files at level 2 or deeper, and a folder stays part of the text, as
  // in Forms\Main.wfm. Readme has no blanks in front, so it is found at whatever level it stands.
  for (const char* file : {"    Main.prg\n", "    Forms\\Main.wfm\n", "    Images\\Stock.ico\n", "    Util.prg\n",
                           "    A.prg\n", "Readme\n"})
    EXPECT_NE(shown.find(file), std::string::npos) << file << " in\n" << shown;
  if (std::getenv("VORN_EXPLORER_PICTURE")) SaveWindowPng(frameHandle, std::getenv("VORN_EXPLORER_PICTURE"));
  // The command is sent, not posted, so it has been handled on return; Pump then works off what it
  // left in the queue before the file is read.
  SendMessageW(doc->Views().front()->GetParentFrame()->hwnd, WM_COMMAND, 2026, 0);
  Pump();
  std::ifstream saved(folder / "Work" / "Inv" / "Stock.prj", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>()), bytes);
  // TearDown does not touch the clock, so the set time and the test clock are both taken back
  // here; otherwise later tests in the same process would run on them.
  ResetClockOffset();
  UseRealClock();
}

TEST_F(ExplorerWindowTest, PickersFillTheFieldsBesideThem) {
  Register();
  // The dialog for a project without a name starts from the projects root, so the test sets it
  // instead of leaving it to an earlier run.
  SetProjectRootLocation(u"C:\\Work\\");
  std::filesystem::create_directories(folder / "Work" / "Picked");
  std::ofstream(folder / "Work" / "Picked" / "Shop.prj", std::ios::binary)
      << "x\r\n\r\n[Project]\r\nDefaultDir=.\r\n\r\n[Contents]\r\n";
  // The folder picker's folder gets its backslash; the file picker's file replaces the file.
  PushModalAnswer(u"dialog 1 !256 ?255=C:\\Work\\Picked\\ ?276=C:\\Work\\Picked\\ !277");
  PushModalAnswer(u"file C:\\Work\\Picked");
  PushModalAnswer(u"file C:\\Work\\Picked\\Shop.prj");
  // An empty name leads to the dialog instead of to a file.
  OpenProjectFile(u"", false);
  Pump();
  CProjectExplorerDoc* doc = OpenExplorerDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetFileName(), u"C:\\Work\\Picked\\Shop.prj");
  // The log and executable pickers of the project's properties.
  PushModalAnswer(u"dialog 1 !233 !241");
  // As above, the order of the answers follows the order of the presses: 233 takes the log file,
  // 241 the executable.
  PushModalAnswer(u"file C:\\Work\\Picked\\build.txt");
  PushModalAnswer(u"file C:\\Work\\Picked\\Shop.exe");
  EXPECT_TRUE(RunProjectDialog(frameHandle, doc));
  // The picks are read from the document after the dialog has closed, which shows that they were
  // stored in the project and not only shown in the fields.
  std::u16string text;
  doc->GetText(ProjectMember::LogFileName, text);
  EXPECT_EQ(text, u"C:\\Work\\Picked\\build.txt");
  doc->GetText(ProjectMember::BuildFileName, text);
  EXPECT_EQ(text, u"C:\\Work\\Picked\\Shop.exe");

  // Ending the session asks the explorer's frame about the changed project: Cancel keeps it.
  HWND explorer = doc->Views().front()->GetParentFrame()->hwnd;
  PushModalAnswer(u"box 2");
  // Zero is the answer that refuses the end of the session. No edit is needed before it: the two
  // file names set through the properties dialog have already changed the project.
  EXPECT_EQ(SendMessageW(explorer, WM_QUERYENDSESSION, 0, 0), 0);
  EXPECT_EQ(OpenExplorerDocument(), doc);
}

// Returning true for WM_INITDIALOG lets the system put the focus on the first control; zero for
// the rest leaves each message to the default handling.
intptr_t PlainDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG; }

TEST_F(ExplorerWindowTest, DialogControlsShowTheirHintsWhileTheyHaveTheFocus) {
  DialogTemplate t = ModalDialogFrame(u"Hints", 200, 80);
  // The number before the class name is the control's id: 250 for the edit, 222 for the combo box
  // and 300 for the button. The hints below are matched by these ids.
  t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 5, 5, 100, 12, 250, u"Edit", u"", {}});
  t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWN, 0, 5, 20, 100, 60, 222, u"ComboBox", u"", {}});
  t.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 5, 40, 50, 14, 300, u"Button", u"X", {}});
  const std::string bytes = BuildDialogTemplate(t);
  HWND dialog = CreateDialogIndirectParamW(nullptr, bytes.data(), frameHandle, PlainDialog, 0);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  // The table and the dialog differ in both directions: 999 names no control here and must do no
  // harm, and button 300 has no entry and so no hint.
  const ControlHint hints[] = {{250, 35300}, {222, 35275}, {999, 35301}};
  AttachControlHints(dialog, hints, std::size(hints));
  // Setting the focus to a window that already has it sends no focus message, so the focus must
  // leave 250 first or its hint would not show on the next line.
  SetFocus(GetDlgItem(dialog, 300));  // the dialog put the focus on its first control before
  SetFocus(GetDlgItem(dialog, 250));
  EXPECT_EQ(frame->statusBar.GetPaneText(0), std::u16string(ResourceString(35300)));
  // A drop-down combo box gives the focus to its child edit, while the table knows only the
  // combo's id 222, so the hint has to be found through the parent.
  SetFocus(GetWindow(GetDlgItem(dialog, 222), GW_CHILD));  // the combo box's edit
  EXPECT_EQ(frame->statusBar.GetPaneText(0), std::u16string(ResourceString(35275)));
  SetFocus(GetDlgItem(dialog, 300));  // no hint: the message goes
  EXPECT_EQ(frame->statusBar.GetPaneText(0), u"");
  // The dialog is modeless and nothing else closes it; it goes here while hints, which the test
  // owns, still exists.
  DestroyWindow(dialog);
}

TEST_F(ExplorerWindowTest, ANewProjectTakesItsFolderAndFileFromItsName) {
  Register();
  SetProjectRootLocation(u"C:\\Work\\");
  PushModalAnswer(u"dialog 1 250:books");
  OpenProjectFile(u"", false);
  Pump();
  CProjectExplorerDoc* doc = OpenExplorerDocument();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetFileName(), u"C:\\Work\\books\\books.prj");
  EXPECT_EQ(doc->GetProjectLocation(), u"C:\\Work\\books\\");
  // Looks at the host's disk: the folder did not exist before, so the dialog's OK must have made
  // it.
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Work" / "books"));
  EXPECT_EQ(FrameTitle(doc), u"books.prj - Project Explorer");
  // Cancelled: nothing opens and the open project stays.
  PushModalAnswer(u"box 7");
  // The two answers are used in turn: the No goes to the question about the open project, and this
  // one cancels the dialog for the new one.
  PushModalAnswer(u"dialog 2");
  OpenProjectFile(u"", false);
  Pump();
  EXPECT_EQ(OpenExplorerDocument(), nullptr);
  // The class itself remembers the cancel, as there is no document left to ask.
  EXPECT_TRUE(CProjectExplorerDoc::NewProjectCancelled());
}

TEST_F(ExplorerWindowTest, FolderAndFileDialogsGiveTheirValuesBack) {
  // An extension list is split at commas and semicolons; blanks and a leading "*." or "." go, and
  // empty or "*" entries are dropped. So "*.prg, .wfm" becomes "prg;wfm", while " *.* ; ." has
  // nothing left and becomes empty.
  struct Case {
    const char16_t* text;
    const char16_t* list;
  } cases[] = {{u"*.prg, .wfm", u"prg;wfm"}, {u" *.* ; .", u""}, {u"txt;;rpt", u"txt;rpt"}, {u"", u""}};
  for (const Case& c : cases) EXPECT_EQ(NormalizeExtensionList(c.text), c.list) << Utf16ToUtf8(c.text);
  std::u16string name, extensions;
  PushModalAnswer(u"dialog 1 270=Docs 271=*.txt, .doc");
  // name and extensions go in as the fields' start values and come back changed, the extensions
  // already normalised: "*.txt, .doc" returns as "txt;doc".
  EXPECT_TRUE(RunFolderPropertiesDialog(frameHandle, name, extensions, true, false, true));
  EXPECT_EQ(name, u"Docs");
  EXPECT_EQ(extensions, u"txt;doc");
  // Extensions that normalise to nothing keep OK from closing the dialog.
  name.clear();
  extensions.clear();
  PushModalAnswer(u"dialog 1 270=Docs 271=*.*");
  EXPECT_FALSE(RunFolderPropertiesDialog(frameHandle, name, extensions, true, false, true));
  // exclude starts as true and the script only presses 263, so false afterwards shows that the
  // press reached that box and that include was left alone.
  bool exclude = true, include = false;
  PushModalAnswer(u"dialog 1 !263");
  EXPECT_TRUE(RunFilePropertiesDialog(frameHandle, u"Main.prg", exclude, include, true, false));
  EXPECT_FALSE(exclude);
  EXPECT_FALSE(include);
}

TEST_F(ExplorerWindowTest, ProjectPropertiesWriteTheControl) {
  Register();
  WriteProject("Stock.prj");
  OpenProjectFile(u"C:\\Work\\Inv\\Stock.prj", true);
  Pump();
  CProjectExplorerDoc* doc = OpenExplorerDocument();
  ASSERT_NE(doc, nullptr);
  // Two files are needed, because the first program added becomes the main file by itself.
  // Choosing the second one below is then a visible change.
  AddFileToOpenProject(u"C:\\Work\\Inv\\Main.prg");
  AddFileToOpenProject(u"C:\\Work\\Inv\\Other.prg");
  // The @ step picks a list entry by its text and the = steps fill fields. The text for 223
  // contains a blank, "-x 1", and ends only where the next step, 230=, begins.
  PushModalAnswer(u"dialog 1 222@Other.prg 224=Ann 223=-x 1 230=DEBUG");
  EXPECT_TRUE(RunProjectDialog(frameHandle, doc));
  std::u16string text;
  doc->GetText(ProjectMember::MainProjectFileName, text);
  // The list offers the short name Other.prg, but the project gives back the full path.
  EXPECT_EQ(text, u"C:\\Work\\Inv\\Other.prg");
  doc->GetText(ProjectMember::Author, text);
  EXPECT_EQ(text, u"Ann");
  // The parameter text "-x 1" is split at the blank into two arguments.
  EXPECT_EQ(doc->ParseParameters(), (std::vector<std::u16string>{u"-x", u"1"}));
  doc->GetText(ProjectMember::Defines, text);
  EXPECT_EQ(text, u"DEBUG");
  // The none entry clears the main file.
  PushModalAnswer(u"dialog 1 222#0");
  EXPECT_TRUE(RunProjectDialog(frameHandle, doc));
  doc->GetText(ProjectMember::MainProjectFileName, text);
  EXPECT_EQ(text, u"");
}

TEST_F(ExplorerWindowTest, TheContextMenuSendsItsCommandToTheProject) {
  Register();
  WriteProject("Stock.prj");
  OpenProjectFile(u"C:\\Work\\Inv\\Stock.prj", true);
  Pump();
  CProjectExplorerDoc* doc = OpenExplorerDocument();
  ASSERT_NE(doc, nullptr);
  // Adding the file also makes it the main file, which the ASSERT below requires before the menu
  // is tried; on an empty main file the last check would prove nothing.
  AddFileToOpenProject(u"C:\\Work\\Inv\\Main.prg");
  std::u16string main;
  doc->GetText(ProjectMember::MainProjectFileName, main);
  ASSERT_EQ(main, u"C:\\Work\\Inv\\Main.prg");
  // "Set as Main File" of the selected main file takes it back.
  PushModalAnswer(u"menu 2502");
  // The command goes to the view, which opens the context menu; the menu takes 2502 from the queue
  // as the user's choice. That choice switches the main file on or off, so on the current main
  // file it clears it.
  SendMessageW(doc->Views().front()->hwnd, WM_COMMAND, 2330, 0);
  Pump();
  doc->GetText(ProjectMember::MainProjectFileName, main);
  EXPECT_EQ(main, u"");
}

// Register is not called in this test, and the fixture starts with a fresh registry, so the
// control stays absent throughout.
TEST_F(ExplorerWindowTest, RootsCatalogsAndAMissingControl) {
  struct Root {
    const char16_t* location;
    const char16_t* root;
  } roots[] = {{u"C:\\Work\\Inv\\", u"C:\\Work\\"}, {u"C:\\Inv\\", u"C:\\Inv\\"}, {u"C:\\Inv", u"C:\\Inv\\"}};
  for (const Root& r : roots) EXPECT_EQ(ProjectsRootOf(r.location), r.root) << Utf16ToUtf8(r.location);

  // A catalog asks for its conversion; No opens nothing.
  std::ofstream(folder / "Work" / "Inv" / "OLD.CAT") << "x";
  PushModalAnswer(u"box 7");
  OpenProjectFile(u"C:\\Work\\Inv\\OLD.CAT", true);
  // TakeModalAnswer returns a queued answer if one is left. An empty result means that the
  // question was really asked, not that the catalog was passed over in silence.
  EXPECT_FALSE(TakeModalAnswer(u"box").has_value()) << "the question took the answer";
  EXPECT_EQ(OpenExplorerDocument(), nullptr);

  // Without a registered control the window does not open.
  WriteProject("Stock.prj");
  // The file exists and is well formed, so the missing control is the only reason left for no
  // document.
  OpenProjectFile(u"C:\\Work\\Inv\\Stock.prj", false);
  Pump();
  EXPECT_EQ(OpenExplorerDocument(), nullptr);
}

// A web browser control of the test's own: it keeps the pages it was sent to.
class FakeBrowser : public CSingleInterface<IDispatch, IID_IDispatch> {
 public:
  // The pages are static because the class factory creates the browser and the test never holds a
  // pointer to it. They outlive each instance, so the test clears them before use.
  static inline std::vector<std::u16string> pages;
  HRESULT GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  // Only the first name is looked up, and Navigate is the one method known. Other names fail with
  // DISP_E_UNKNOWNNAME, as a caller through IDispatch expects.
  HRESULT GetIDsOfNames(REFIID, char16_t** names, UINT, LCID, DISPID* ids) override {
    *ids = std::u16string_view(names[0]) == u"Navigate" ? 1 : DISPID_UNKNOWN;
    return *ids == 1 ? S_OK : DISP_E_UNKNOWNNAME;
  }
  // The method's id is not looked at, since there is only one. What is checked is the form of the
  // call: exactly one argument, and that a BSTR.
  HRESULT Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
    if (params->cArgs != 1 || params->rgvarg[0].vt != VT_BSTR) return DISP_E_BADPARAMCOUNT;
    // The string is copied into the list, because the argument belongs to the caller and may be
    // freed after the call.
    pages.emplace_back(params->rgvarg[0].bstrVal);
    return S_OK;  // declared without a result
  }
};

// An HTML file opens in the web browser window when a browser control is
// installed; without one a notice, given once, says it opens as text.
TEST_F(ExplorerWindowTest, AnHtmlFileOpensInTheBrowserWindowOrAsText) {
  constexpr FileKind kHtm = 27;
  const std::u16string page = u"C:\\Work\\Inv\\index.htm";
  // Both output streams are captured, so the count below does not depend on which of them gets the
  // notice.
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  // Two rounds: the text command must come back each time, but the notice only with the first.
  for (int i = 0; i < 2; ++i) {
    const FileActionCommand built = BuildFileActionCommand(frameHandle, kHtm, kActionRun, page);
    EXPECT_EQ(built.command, u"MODIFY COMMAND ('C:\\Work\\Inv\\index.htm')");
    EXPECT_TRUE(built.runCommand);
  }
  const std::string told = testing::internal::GetCapturedStderr() + testing::internal::GetCapturedStdout();
  size_t notices = 0;
  // The search goes on one character after each hit; starting again at the hit itself would find
  // the same notice for ever.
  for (size_t at = told.find("No web browser control"); at != std::string::npos;
       at = told.find("No web browser control", at + 1))
    ++notices;
  EXPECT_EQ(notices, 1u) << told;

  const CLSID id{0x7e57b40, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0x42}};
  RegisterStaticClass(id, [](REFCLSID, REFIID iid, void** out) -> HRESULT {
    // The factory starts with one reference owned here. QueryInterface adds one for the caller
    // when it succeeds, and Release then drops ours, so after a failure the factory is freed.
    IClassFactory* factory = NewTableClassFactory([]() -> IUnknown* { return new FakeBrowser; });
    const HRESULT status = factory->QueryInterface(iid, out);
    factory->Release();
    return status;
  });
  const std::u16string clsid = GuidText(id);
  // This entry leads from the program name Shell.Explorer.1 to the test's class. It is written
  // only now, because the first half of the test needs a machine without a browser control.
  ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, u"Shell.Explorer.1\\CLSID", REG_SZ, clsid.c_str(), 0), ERROR_SUCCESS);
  FakeBrowser::pages.clear();
  const FileActionCommand built = BuildFileActionCommand(frameHandle, kHtm, kActionRun, page);
  Pump();
  // Both flags are false because the window has been opened by the call itself: the caller has
  // neither a command nor a shell action left to run.
  EXPECT_FALSE(built.runCommand);
  EXPECT_FALSE(built.useShell);
  // Comparing whole lists also proves that the page was loaded only once.
  EXPECT_EQ(FakeBrowser::pages, std::vector<std::u16string>{page});
  CDocument* shown = nullptr;
  // The list holds command targets of several kinds, so each is cast and the template then chosen
  // by its resource id; an entry of another kind gives null and is skipped.
  for (CommandTarget* target : app.documentTemplates)
    if (auto* t = dynamic_cast<CDocTemplate*>(target); t && t->resourceId == kHtmlWindowTemplate)
      for (CDocument* d : t->Documents()) shown = d;
  // A cast of null gives null, so this one check covers both no document found and a document of
  // the wrong class.
  ASSERT_NE(dynamic_cast<CHTMLDoc*>(shown), nullptr);
  EXPECT_EQ(shown->GetPathName(), page);
  EXPECT_EQ(FrameTitle(shown), u"index.htm - HTML");
}

TEST_F(ExplorerWindowTest, APictureFileOpensInTheImageWindowTitledWithItsName) {
  RgbImage picture;
  picture.width = 3;
  picture.height = 2;
  // Three pixels by two rows at three bytes each make 18 bytes, all black before the first one is
  // set.
  picture.rgb.assign(18, 0);
  picture.rgb[0] = 255;  // the top-left pixel red
  const std::vector<uint8_t> bmp = EncodeBitmapFile(picture);
  std::ofstream(folder / "Work" / "Inv" / "pic.bmp", std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  // The extension sends this file to the image window, but its content is no picture.
  std::ofstream(folder / "Work" / "Inv" / "words.png", std::ios::binary) << "no picture";
  // Runs the file's action as the navigator would, with the kind taken from its name, and then
  // finds the document by path. The path matters for the second call, when the window of the first
  // picture is still open. Null means that no image window opened for the path.
  auto shown = [&](const std::u16string& path) -> CImageFileView* {
    RunFileAction(frameHandle, FileKindOfName(path), kActionRun, path);
    Pump();
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = dynamic_cast<CDocTemplate*>(target))
        for (CDocument* d : t->Documents())
          if (dynamic_cast<CImageDoc*>(d) && d->GetPathName() == path) return dynamic_cast<CImageFileView*>(d->Views().front());
    return nullptr;
  };
  CImageFileView* view = shown(u"C:\\Work\\Inv\\pic.bmp");
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Picture(), nullptr);
  EXPECT_EQ(view->Picture()->PictureSize().cx, 3);
  // An image window's title is the bare file name, without the suffix that the project and HTML
  // windows add.
  EXPECT_EQ(FrameTitle(view->GetDocument()), u"pic.bmp");
  // The colour is read back from the window, so the picture must really be painted. Bitmap files
  // usually keep rows bottom up and blue first: a flipped row would show black here and swapped
  // colours would show blue.
  HDC dc = GetDC(view->hwnd);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  ReleaseDC(view->hwnd, dc);
  // A file no reader takes: the window stays empty.
  CImageFileView* empty = shown(u"C:\\Work\\Inv\\words.png");
  ASSERT_NE(empty, nullptr);
  // The view exists but has no picture, so code using Picture() has to expect null.
  EXPECT_EQ(empty->Picture(), nullptr);
}

}  // namespace
}  // namespace vorn
