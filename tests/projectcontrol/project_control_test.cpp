// The project control as hosts drive it: made by its ProgID through the
// class registry, every member called by name. Members on a project, the
// selection sets through the views' input, entries and folders, viewers
// and the tabs, dropped files, and registration.
#include <dlfcn.h>

#include <functional>

#include "host/os/com.h"
#include "host/os/drag_drop.h"
#include "host/os/message_queue.h"
#include "host/os/ole_control.h"
#include "host/os/window_tree.h"
#include "host/os/profile.h"
#include "host/os/text.h"
#include "projectcontrol/project_view_input.h"
#include "tests/projectcontrol/project_control_fixture.h"

namespace vorn::project {
namespace {


TEST_F(ProjectControlTest, MembersWithoutAProject) {
  // The put succeeds but 7 is not kept: the property reads 1. It also comes back as a 16-bit
  // integer, although the put passes a 32-bit one.
  Put(u"ListViewType", 7);
  VARIANT type = Call(u"ListViewType");
  EXPECT_EQ(type.vt, VT_I2);
  EXPECT_EQ(type.iVal, 1);
  EXPECT_EQ(Text(u"RegistryRootKey"), "Software\\Tazra\\VORN\\Series1");
  EXPECT_EQ(Text(u"ProjectsRootLocation"), "\\My Projects\\");
  // No file name: nothing to save; no settings file: nothing to write.
  EXPECT_FALSE(Bool(u"SaveDocument"));
  // Closing succeeds with no project open, unlike saving, which needs a file name.
  EXPECT_TRUE(Bool(u"CloseDocument"));
  EXPECT_FALSE(Bool(u"AddFilesToProject"));
  EXPECT_EQ(List(u"GetFileNames"), std::vector<std::string>{});
  // The name put beforehand wins over the argument of NewDocument. The new project counts as
  // modified at once, yet no file appears on disk until it is saved.
  Put(u"FileName", u"C:\\Work\\Inv\\Stock.prj");
  EXPECT_TRUE(Bool(u"NewDocument", {u"C:\\Elsewhere\\Other.prj"}));
  EXPECT_EQ(Text(u"FileName"), "C:\\Work\\Inv\\Stock.prj");
  EXPECT_TRUE(Bool(u"IsModified"));
  EXPECT_FALSE(std::filesystem::exists(Host("C:\\Work\\Inv\\Stock.prj")));
  // An unknown name is the host's to skip.
  std::u16string unknown = u"NoSuchMember";
  // This asks the interface directly because the Id helper expects each name to be known.
  char16_t* names[] = {unknown.data()};
  DISPID id = 0;
  EXPECT_EQ(control_->GetIDsOfNames(IID_NULL, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
}

TEST_F(ProjectControlTest, NamesAndRolesOfFiles) {
  OpenStock("Main.prg,0,0\nForms\\Cust.wfm,1,1\nImages\\App.ICO,0,1\n..\\Lib\\Util.prg,0,0\nD:\\X\\A.prg,0,0\n");
  EXPECT_EQ(List(u"GetFileNames"),
            (std::vector<std::string>{"C:\\Work\\Inv\\Main.prg", "C:\\Work\\Inv\\Forms\\Cust.wfm",
                                      "C:\\Work\\Inv\\Images\\App.ICO", "C:\\Work\\Lib\\Util.prg", "D:\\X\\A.prg"}));
  // Two conditions keep a file in the build: its extension is in the exclude list "prg;wfm", and
  // its first flag is 0. Cust.wfm fails on its flag. App.ICO has flag 0 but fails on its
  // extension.
  EXPECT_EQ(List(u"GetBuildFileNames"),
            (std::vector<std::string>{"C:\\Work\\Inv\\Main.prg", "C:\\Work\\Lib\\Util.prg", "D:\\X\\A.prg"}));
  // Here the second flag decides: Cust.wfm and App.ICO carry 1. Being excluded from the build does
  // not take Cust.wfm off this list.
  EXPECT_EQ(List(u"GetFileNamesForTarget"),
            (std::vector<std::string>{"C:\\Work\\Inv\\Forms\\Cust.wfm", "C:\\Work\\Inv\\Images\\App.ICO"}));
  // The extension is compared without regard to case, since the file is written as .ICO.
  EXPECT_EQ(List(u"GetPossibleIconFileNames"), std::vector<std::string>{"C:\\Work\\Inv\\Images\\App.ICO"});
  // Only the "prg" files qualify, as that is the main extension OpenStock sets by default. The
  // title form drops the folder, even for files outside the location.
  EXPECT_EQ(List(u"GetPossibleMainFileNamesAsTitle"), (std::vector<std::string>{"Main.prg", "Util.prg", "A.prg"}));
  EXPECT_EQ(Text(u"BuildFileNameAsTitle"), "Stock.exe");
  // The main file is set by name only among the project's files.
  Put(u"MainProjectFileName", u"C:\\Work\\Inv\\Nothing.prg");
  EXPECT_EQ(Text(u"MainProjectFileName"), "");
  // The title is matched without regard to case, and the full name of the matching entry is what
  // the property then reads.
  Put(u"MainProjectFileNameAsTitle", u"util.prg");
  EXPECT_EQ(Text(u"MainProjectFileName"), "C:\\Work\\Lib\\Util.prg");
  EXPECT_TRUE(Bool(u"IsModified"));
  // Selected files: a file in a subfolder of the location by its relative
  // path, one elsewhere by its bare name.
  ASSERT_EQ(Input()->SelectTreeItem(u"Forms\\Cust.wfm"), S_OK) << Views();
  EXPECT_EQ(List(u"GetSelectedFileNamesAsTitle"), std::vector<std::string>{"Forms\\Cust.wfm"});
  EXPECT_TRUE(Bool(u"ExcludeFromBuildSelectedItems"));
  EXPECT_FALSE(Bool(u"CanIncludeInTargetSelectedItems"));  // it is excluded
  // A file is found in the tree by the name shown there. For A.prg, which lies on another drive,
  // that is the bare name.
  ASSERT_EQ(Input()->SelectTreeItem(u"A.prg"), S_OK);
  EXPECT_EQ(List(u"GetSelectedFileNamesAsTitle"), std::vector<std::string>{"A.prg"});
  EXPECT_TRUE(Bool(u"CanSetSelectedAsMainProjectFile"));
  // This moves the role from Util.prg to A.prg, so the check below reads the new state and not the
  // one set by title above.
  EXPECT_TRUE(Bool(u"MakeSelectedMainProjectFile"));
  EXPECT_TRUE(Bool(u"IsMainProjectFileSelectedItem"));
  // A folder selected and no list row: no selected files.
  ASSERT_EQ(Input()->SelectTreeItem(u"Programs"), S_OK);
  EXPECT_EQ(List(u"GetSelectedFileNames"), std::vector<std::string>{});
  EXPECT_FALSE(Bool(u"SelectedFolderIsCustom"));
  // The put itself returns S_OK, as the helper expects, but a standard folder stays standard.
  Put(u"SelectedFolderIsCustom", true);
  EXPECT_FALSE(Bool(u"SelectedFolderIsCustom"));
  EXPECT_EQ(Text(u"SelectedFolderExtensions"), "prg;pro");
}

TEST_F(ProjectControlTest, EntriesAndFolders) {
  OpenStock("", u"");
  // An empty list of main extensions makes the first file that is not
  // excluded the main file; its removal leaves none until the next one.
  Call(u"AddFileName", {u"C:\\Work\\Inv\\A.prg", true});
  EXPECT_EQ(Text(u"MainProjectFileName"), "C:\\Work\\Inv\\A.prg");
  // Message boxes are read from stderr in these tests, so the capture has to start before the
  // first refused add.
  testing::internal::CaptureStderr();
  Call(u"AddFileName", {u"C:\\Work\\Inv\\A.prg", true});
  // A bare name in another case still means the entry already there: it is resolved against the
  // location and compared without regard to case.
  Call(u"AddFileName", {u"a.PRG", false});
  const std::string boxes = testing::internal::GetCapturedStderr();
  EXPECT_NE(boxes.find("already exist in this project:"), std::string::npos) << boxes;
  // Equal first and last positions mean the name is not repeated in the output. The search is
  // case-sensitive, so the "a.PRG" of the second add is not counted.
  EXPECT_EQ(boxes.find("A.prg"), boxes.rfind("A.prg")) << boxes;
  EXPECT_EQ(List(u"GetFileNames").size(), 1u);
  // The added file is selected in the tree.
  EXPECT_EQ(List(u"GetSelectedFileNames"), std::vector<std::string>{"C:\\Work\\Inv\\A.prg"});
  // The deletion relies on the add having selected the file. It removes the entry that was the
  // main file, so the main file name becomes empty and does not go on naming a file that has left
  // the project.
  EXPECT_TRUE(Bool(u"DeleteSelectedItems"));
  EXPECT_EQ(Text(u"MainProjectFileName"), "");
  // Main.wfm is the first file added while there is no main file, so it takes the role. Main.wfo
  // comes after it and does not displace it.
  Call(u"AddFileName", {u"C:\\Work\\Inv\\Main.wfm", false});
  Call(u"AddFileName", {u"C:\\Work\\Inv\\Main.wfo", false});
  EXPECT_EQ(Text(u"MainProjectFileName"), "C:\\Work\\Inv\\Main.wfm");
  // A custom folder is written to the settings file and read back; the
  // forms folder with "wfm;WFO" collects both forms.
  Call(u"AddFolder", {u"Listings", u"lst;rpt"});
  EXPECT_TRUE(Bool(u"SaveDocument"));
  EXPECT_EQ(Text(u"SelectedFolderName"), "Project");
  EXPECT_TRUE(Bool(u"IsSelectedFolderRoot"));
  // Entry 1 is overwritten with a value that has a name and no extensions, and Count is raised to
  // 2 so that the entry lies within the count. No folder comes of it, while Listings, kept in
  // another entry, is still read.
  WritePrivateProfileStringW(u"ProjectCustomFolders", u"1", u"Skipped", u"C:\\vorn.ini");
  WritePrivateProfileStringW(u"ProjectCustomFolders", u"Count", u"2", u"C:\\vorn.ini");
  // Opening the project again is what reads the changed settings file, so the folder checks below
  // see the file and not the state left by AddFolder.
  ASSERT_TRUE(Bool(u"OpenDocument", {u"C:\\Work\\Inv\\Stock.prj"}));
  ASSERT_EQ(Input()->SelectTreeItem(u"Listings"), S_OK);
  const std::string views = Views();
  EXPECT_EQ(Text(u"SelectedFolderExtensions"), "lst;rpt") << views;
  EXPECT_TRUE(Bool(u"SelectedFolderIsCustom"));
  // In the description of the views a folder is indented by two spaces, its files by four, and the
  // asterisk marks the main file.
  EXPECT_NE(views.find("  Forms\n    *Main.wfm\n    Main.wfo\n"), std::string::npos) << views;
  EXPECT_EQ(views.find("Skipped"), std::string::npos) << views;
}

TEST_F(ProjectControlTest, NamesAreWrittenInTheCodePage) {
  OpenStock("");
  Call(u"AddFileName", {u"C:\\Work\\Inv\\Caf\u00E9.prg", false});
  // The interface carries the name as UTF-16, and List turns it into UTF-8, where the accented
  // letter takes two bytes.
  EXPECT_EQ(List(u"GetFileNames"), std::vector<std::string>{"C:\\Work\\Inv\\Caf\u00E9.prg"});
  EXPECT_TRUE(Bool(u"SaveDocument"));
  // In the project file the same letter is the single byte E9. The name is also written relative
  // to the location, with both flags 0.
  EXPECT_NE(Read("C:\\Work\\Inv\\Stock.prj").find("\r\nCaf\xE9.prg,0,0\r\n"), std::string::npos);
}

TEST_F(ProjectControlTest, ListViewDetails) {
  OpenStock("Main.prg,1,0\nForms\\Cust.wfm,0,1\nNotes.txt,0,0\n");
  // View type 3 is the one with columns, so the description below gives a row's values separated
  // by bars.
  Put(u"ListViewType", 3);
  ASSERT_EQ(Input()->SelectTreeItem(u"Programs"), S_OK);
  // Main.prg was opened with the flags 1 and 0, which the two columns show as True and False.
  EXPECT_NE(Views().find("list: 3 | File name | Exclude from build | Include in target\n  Main.prg | True | False\n"),
            std::string::npos)
      << Views();
  // A file no folder lists goes to the catch-all folder.
  ASSERT_EQ(Input()->SelectTreeItem(u"Other"), S_OK);
  // The txt extension is not in the exclude list "prg;wfm", so that column has no value to show.
  // The other column still shows the file's flag.
  EXPECT_NE(Views().find("  Notes.txt | Not applicable | False\n"), std::string::npos) << Views();
  // Folder rows in the root folder; a double click opens the folder.
  ASSERT_EQ(Input()->SelectTreeItem(u"Project"), S_OK);
  EXPECT_NE(Views().find("| Folder name | Folder extensions | Folder type\n  Forms | wfm;wfo | Standard\n"),
            std::string::npos)
      << Views();
  // SelectListRows takes a pointer to row numbers and a count, so a single row needs a variable to
  // point at.
  const int row = 0;
  Input()->SelectListRows(&row, 1);
  // The selected row decides the folder name here, although the tree still stands on the root
  // folder.
  EXPECT_EQ(Text(u"SelectedFolderName"), "Forms");
  EXPECT_TRUE(Bool(u"CanChangeListViewType"));
  // Row 0 is the Forms folder. After the double click the folder itself is open with no list row
  // selected, so the name stays the same and the list of selected files is empty.
  Input()->DoubleClickListRow(0);
  EXPECT_EQ(Text(u"SelectedFolderName"), "Forms");
  EXPECT_EQ(List(u"GetSelectedFileNames"), std::vector<std::string>{});
}

TEST_F(ProjectControlTest, DroppedFiles) {
  OpenStock("");
  testing::internal::CaptureStderr();
  // The names are separated by NULs and the list ends with two: the one written last and the
  // literal's own terminator. Of the four, the alias name, the name starting with ".\" and the
  // name with a bar are refused.
  Input()->DropFileNames(u":Sales:Customers\0C:\\Data\\Cust.dbf\0.\\x.prg\0C:\\a|b.prg\0");
  const std::string boxes = testing::internal::GetCapturedStderr();
  size_t refused = 0;
  // Each search starts one character past the last hit, so every box is counted once and the loop
  // ends when no further hit is found.
  for (size_t at = boxes.find("Cannot add that item"); at != std::string::npos;
       at = boxes.find("Cannot add that item", at + 1))
    ++refused;
  EXPECT_EQ(refused, 3u) << boxes;
  // A refused name does not stop the rest: Cust.dbf comes second in the list, after a refused one,
  // and is still added.
  EXPECT_EQ(List(u"GetFileNames"), std::vector<std::string>{"C:\\Data\\Cust.dbf"});
  // The folder is chosen by the dbf extension, and the > stands before the file just added.
  EXPECT_NE(Views().find("  Tables\n    >Cust.dbf\n"), std::string::npos) << Views();
}

LRESULT RecordDrops(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window procedure is a plain function with no access to the test object, so it leaves its
// results in these two variables. They keep their contents for the life of the process.
std::vector<std::u16string> dropped;
POINT droppedAt{};
LRESULT RecordDrops(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Everything but a file drop takes the default path, which also lets the windows be created and
  // destroyed normally.
  if (message != WM_DROPFILES) return DefWindowProcW(hwnd, message, wParam, lParam);
  const HDROP drop = reinterpret_cast<HDROP>(wParam);
  // The index 0xFFFFFFFF asks for the number of files and not for a name.
  for (UINT i = 0; i < DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0); ++i) {
    char16_t name[260];
    DragQueryFileW(drop, i, name, 260);
    dropped.push_back(name);
  }
  DragQueryPoint(drop, &droppedAt);
  // DragFinish frees the memory behind the handle, so it comes after the last query.
  DragFinish(drop);
  return 0;
}

TEST_F(ProjectControlTest, FilesDraggedOut) {
  OpenStock("Main.prg,0,0\nForms\\Cust.wfm,0,0\n");
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // Both windows use this class and procedure. They differ only in WS_EX_ACCEPTFILES and position,
  // so the different outcomes below come from that style.
  wc.lpfnWndProc = RecordDrops;
  wc.lpszClassName = u"ProjectDropTarget";
  RegisterClassExW(&wc);
  // This window covers 100 to 200 both ways and the other one 300 to 400 across. The points (150,
  // 150) and (150, 160) therefore fall in the first and (350, 150) in the second.
  HWND files = CreateWindowExW(WS_EX_ACCEPTFILES, u"ProjectDropTarget", u"", WS_POPUP | WS_VISIBLE, 100, 100, 100,
                               100, nullptr, nullptr, nullptr, nullptr);
  HWND plain = CreateWindowExW(0, u"ProjectDropTarget", u"", WS_POPUP | WS_VISIBLE, 300, 100, 100, 100, nullptr,
                               nullptr, nullptr, nullptr);
  // It starts as true so that the refusal below can only pass if the call really writes false.
  BOOL accepted = 1;
  // A folder is not dragged; a window that takes no files shows no-drop and gets nothing.
  EXPECT_EQ(Input()->DragTreeItemTo(u"Forms", 150, 150, &accepted), S_FALSE);
  ASSERT_EQ(Input()->SelectTreeItem(u"Forms\\Cust.wfm"), S_OK);
  // A refused drop is still a completed drag: the call returns S_OK, and only the flag tells the
  // outcome. S_FALSE is for an item that cannot be dragged at all.
  EXPECT_EQ(Input()->DragTreeItemTo(u"Forms\\Cust.wfm", 350, 150, &accepted), S_OK);
  EXPECT_FALSE(accepted);
  EXPECT_TRUE(dropped.empty());
  EXPECT_EQ(Input()->DragTreeItemTo(u"Forms\\Cust.wfm", 150, 160, &accepted), S_OK);
  EXPECT_TRUE(accepted);
  // The target gets the full name, although the project stores the file relative to its location.
  EXPECT_EQ(dropped, std::vector<std::u16string>{u"C:\\Work\\Inv\\Forms\\Cust.wfm"});
  EXPECT_EQ(droppedAt.x, 150);
  EXPECT_EQ(droppedAt.y, 160);
  DestroyWindow(files);
  DestroyWindow(plain);
}

TEST_F(ProjectControlTest, SettingsOfTheViews) {
  WritePrivateProfileStringW(u"ProjectExplorer", u"IconType", u"2", u"C:\\vorn.ini");
  WritePrivateProfileStringW(u"ProjectExplorer", u"SliderPosition", u"5", u"C:\\vorn.ini");
  WritePrivateProfileStringW(u"Install", u"Username", u"Ann", u"C:\\vorn.ini");
  // The entries are written first because putting the file name is what brings them in:
  // ListViewType already reads 2 on the next line, before any project is opened.
  Put(u"GlobalSettingsFileName", u"C:\\vorn.ini");
  VARIANT type = Call(u"ListViewType");
  EXPECT_EQ(type.iVal, 2);
  EXPECT_TRUE(Bool(u"NewDocument", {u""}));
  // The author of a new project is the Username entry of the settings file.
  EXPECT_EQ(Text(u"Author"), "Ann");
  // Closing writes the view settings back, so the two reads below look at the file after this
  // step. The slider position 5 comes back as 20, while the icon type 2 was acceptable and is
  // unchanged.
  EXPECT_TRUE(Bool(u"CloseDocument"));
  char16_t value[32];
  GetPrivateProfileStringW(u"ProjectExplorer", u"SliderPosition", u"", value, 32, u"C:\\vorn.ini");
  EXPECT_EQ(std::u16string(value), u"20");  // the smallest width
  GetPrivateProfileStringW(u"ProjectExplorer", u"IconType", u"", value, 32, u"C:\\vorn.ini");
  EXPECT_EQ(std::u16string(value), u"2");
}

// Adds registered viewers to the control test. The base SetUp has already made control_ when these
// keys are written, so the tests also rely on the viewers being read later than the control's
// creation.
class ProjectViewerTest : public ProjectControlTest {
 protected:
  void SetUp() override {
    ProjectControlTest::SetUp();
    // Two viewers for htm (orders 2 and 1), two for wfm; one ProgID that exists here.
    const struct {
      // The number at the start of the key gives the order of the tabs. The table lists "2 Page"
      // before "1 Source" on purpose, so that the order cannot come from the order of creation.
      const char16_t* key;
      const char16_t* text;
      const char16_t* extensions;
      const char16_t* progId;
    } viewers[] = {{u"2 Page", u"Page", u"htm", u"No.Such.Viewer"},
                   {u"1 Source", u"Source", u"htm;wfm", u"Vorn.TestAuto"},
                   {u"3 Design", u"Design", u"wfm", u"No.Such.Viewer"}};
    for (const auto& v : viewers) {
      HKEY key = nullptr;
      const std::u16string path = std::u16string(u"Software\\Tazra\\VORN\\Series1\\Project Viewers\\") + v.key;
      ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                                nullptr),
                ERROR_SUCCESS);
      const auto text = [&](const char16_t* name, const char16_t* value) {
        // The size is in bytes and includes the terminator: "Fill" has 4 characters, so (4 + 1) *
        // 2 = 10.
        RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                       static_cast<DWORD>((WideLength(value) + 1) * 2));
      };
      text(u"Text", v.text);
      text(u"Extensions", v.extensions);
      text(u"ProgId", v.progId);
      text(u"MethodName", u"Fill");
      RegCloseKey(key);
    }
    // The tests' automation server stands for a viewer control.
    const std::u16string server = HostToWindowsPath(VORN_TESTAUTO);
    const std::u16string clsid = u"{5A1D0C3E-7B2F-4E61-9C0A-3F8E2D4B6A11}";
    // COM goes from the ProgID to the CLSID and from there to InprocServer32, so both default
    // values are needed before Vorn.TestAuto can be made.
    ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, u"Vorn.TestAuto\\CLSID", REG_SZ, clsid.c_str(), 0), ERROR_SUCCESS);
    ASSERT_EQ(RegSetValueW(HKEY_CLASSES_ROOT, (u"CLSID\\" + clsid + u"\\InprocServer32").c_str(), REG_SZ,
                           server.c_str(), 0),
              ERROR_SUCCESS);
  }
};

TEST_F(ProjectViewerTest, TabsPerViewerAndTheChoiceOfTheProcess) {
  OpenStock("Page.htm,0,0\nNotes.txt,0,0\nA.wfm,0,0\nB.wfm,0,0\n");
  ASSERT_EQ(Input()->SelectTreeItem(u"Page.htm"), S_OK);
  // Brackets mark the chosen tab. Without an earlier choice it is the first one, and Source comes
  // first by its number.
  EXPECT_NE(Views().find("tabs: [Source] Page\n"), std::string::npos) << Views();
  ASSERT_EQ(Input()->SelectTreeItem(u"Notes.txt"), S_OK);
  EXPECT_NE(Views().find("tabs:\n"), std::string::npos) << Views();
  ASSERT_EQ(Input()->SelectTreeItem(u"A.wfm"), S_OK);
  // Tabs count from 0, so for a wfm file with the tabs Source and Design this chooses Design.
  Input()->ChooseTab(1);
  // Every form opens on the second tab, in every control of the process.
  ASSERT_EQ(Input()->SelectTreeItem(u"B.wfm"), S_OK);
  EXPECT_NE(Views().find("tabs: Source [Design]\n"), std::string::npos) << Views();
  // The second control is made after the choice and was never told of it, so finding Design chosen
  // there shows that the choice is not kept in one control.
  IDispatch* second = Create();
  ASSERT_NE(second, nullptr);
  Put(u"GlobalSettingsFileName", u"C:\\vorn.ini", second);
  VARIANT opened = Call(u"OpenDocument", {u"C:\\Work\\Inv\\Stock.prj"}, second);
  EXPECT_EQ(opened.boolVal, VARIANT_TRUE);
  // Input works only on control_, so the second control is asked directly. This pointer holds its
  // own reference, released before the control itself.
  IProjectViewInput* input = nullptr;
  ASSERT_EQ(second->QueryInterface(IID_IProjectViewInput, reinterpret_cast<void**>(&input)), S_OK);
  ASSERT_EQ(input->SelectTreeItem(u"A.wfm"), S_OK);
  BSTR text = nullptr;
  input->DescribeViews(&text);
  EXPECT_NE(Utf16ToUtf8(std::u16string_view(text, SysStringLen(text))).find("tabs: Source [Design]\n"),
            std::string::npos);
  SysFreeString(text);
  input->Release();
  second->Release();
  ASSERT_EQ(Input()->SelectTreeItem(u"Project"), S_OK);
  EXPECT_NE(Views().find("tabs: [List View]\n"), std::string::npos) << Views();
  // Closing writes the chosen tab of each extension to the settings file, where wfm then has the
  // index 1.
  EXPECT_TRUE(Bool(u"CloseDocument"));
  char16_t value[32];
  GetPrivateProfileStringW(u"ProjectExtensions", u"wfm", u"", value, 32, u"C:\\vorn.ini");
  EXPECT_EQ(std::u16string(value), u"1");
}

TEST_F(ProjectViewerTest, TheChosenViewerHasAWindowInTheContainer) {
  HWND host = CreateWindowExW(0, u"Static", u"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 300, nullptr, nullptr, nullptr,
                              nullptr);
  IOleObject* object = nullptr;
  ASSERT_EQ(control_->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&object)), S_OK);
  const RECT place{0, 0, 600, 300};
  // The in-place activation gives the control its windows inside the host window. It comes before
  // the search for the pane, which would otherwise find nothing.
  ASSERT_EQ(object->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, nullptr, 0, host, &place), S_OK);
  OpenStock("Page.htm,0,0\nA.wfm,0,0\n");
  // Searches the child windows depth first for the class name of the pane. It is a std::function
  // because a lambda has no name of its own by which to call itself.
  std::function<HWND(HWND)> container = [&](HWND parent) -> HWND {
    for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char16_t name[64] = {};
      GetClassNameW(child, name, 64);
      if (std::u16string_view(name) == u"VornProjectContainer") return child;
      if (HWND deeper = container(child)) return deeper;
    }
    return nullptr;
  };
  HWND pane = container(host);
  ASSERT_NE(pane, nullptr);
  ASSERT_EQ(Input()->SelectTreeItem(u"Page.htm"), S_OK);
  EXPECT_TRUE(IsWindowVisible(pane));
  HWND viewer = GetWindow(pane, GW_CHILD);
  ASSERT_NE(viewer, nullptr);
  RECT shown{}, area{};
  GetClientRect(viewer, &shown);
  GetClientRect(pane, &area);
  // A client rectangle starts at (0, 0), so equal right and bottom edges mean that the viewer
  // fills the pane.
  EXPECT_EQ(shown.right, area.right);
  EXPECT_EQ(shown.bottom, area.bottom);
  // The second tab's control cannot be made: it is skipped, and the first one's window goes.
  Input()->ChooseTab(1);
  // Page is registered with a ProgID that does not exist, so the pane is left with no child, and
  // the window of Source does not stay behind under the wrong tab.
  EXPECT_EQ(GetWindow(pane, GW_CHILD), nullptr);
  // Going back to the first tab puts a viewer window in the pane again, so the failed tab does no
  // lasting harm.
  Input()->ChooseTab(0);
  EXPECT_NE(GetWindow(pane, GW_CHILD), nullptr);
  // A folder chooses no viewer.
  ASSERT_EQ(Input()->SelectTreeItem(u"Project"), S_OK);
  EXPECT_FALSE(IsWindowVisible(pane));
  EXPECT_EQ(GetWindow(pane, GW_CHILD), nullptr);
  object->Release();
  DestroyWindow(host);
}

// Derived from the plain fixture and not from ProjectControlTest, whose SetUp would already have
// registered the module.
class ProjectRegistrationTest : public ProjectFixture {
 protected:
  static bool ClassKey(const std::u16string& path) {
    HKEY key = nullptr;
    // Opening never creates the key, so asking about a key cannot change the answer of a later
    // check.
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
  }
};

TEST_F(ProjectRegistrationTest, RegistersOnceAndUnregistersAll) {
  Entry doRegister = ModuleEntry("DllRegisterServer"), doUnregister = ModuleEntry("DllUnregisterServer");
  ASSERT_TRUE(doRegister && doUnregister);
  // One key for each kind of entry: the server path of the control, a second class, the type
  // library and the ProgID. The first one is used again at the end.
  const std::u16string keys[] = {u"CLSID\\{C7CF3BD7-473E-11D6-9F15-00E0987286A7}\\InprocServer32",
                                 u"CLSID\\{C7CF3BD8-473E-11D6-9F15-00E0987286A7}",
                                 u"TypeLib\\{C7CF3BD4-473E-11D6-9F15-00E0987286A7}\\1.0",
                                 u"TazraVornProj.ProjectControl.1\\CLSID"};
  EXPECT_EQ(doRegister(), S_OK);
  const std::string once = Read("C:\\reg\\machine.reg");
  EXPECT_EQ(doRegister(), S_OK);
  // The whole registry file is compared, so a second registration may neither add nor change an
  // entry.
  EXPECT_EQ(Read("C:\\reg\\machine.reg"), once);
  for (const auto& key : keys) EXPECT_TRUE(ClassKey(key)) << Utf16ToUtf8(key);
  EXPECT_NE(once.find("\"131473\""), std::string::npos);  // the control's flags
  EXPECT_EQ(doUnregister(), S_OK);
  for (const auto& key : keys) EXPECT_FALSE(ClassKey(key)) << Utf16ToUtf8(key);
  // A registry that refuses the type library's entries gets no class either.
  std::filesystem::remove(Host("C:\\reg\\machine.reg"));
  // A directory now stands where the registry file belongs, and it is not empty, so the file can
  // neither be written nor put in its place. The old file has to go first, since it has the same
  // name.
  std::filesystem::create_directories(Host("C:\\reg\\machine.reg\\x"));
  // The reset follows the swap, so the next registration starts from what is on disk now.
  ResetRegistryForTests();
  // HRESULT is signed and a failure code has its top bit set, so it is cast before the comparison
  // with an unsigned constant.
  EXPECT_EQ(static_cast<uint32_t>(doRegister()), 0x80040200u);
  EXPECT_FALSE(ClassKey(keys[0]));
}

}  // namespace
}  // namespace vorn::project
