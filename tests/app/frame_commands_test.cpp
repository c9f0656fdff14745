// The main frame's own commands and messages as an application sees them:
// the open dialogs of commands 2025 and 2015 and the command each choice
// runs, the help commands, the deferred tasks of 4024, the web link's
// hand-over 4033 with its semaphore, the refresh timer while the
// application is active, and the list of subforms.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/language_file_dialog.h"
#include "app/tool_bars.h"
#include "report/printing/printer_list.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/engine/test_support.h"
#include "app/the_app.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/supports.h"
#include "engine/services/frame_window.h"
#include "engine/services/schedule.h"
#include "engine/services/workareas.h"
#include "host/os/characters.h"
#include "host/os/drag_drop.h"
#include "host/os/mdi.h"
#include "host/os/menus.h"
#include "host/os/nonclient.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/sync.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace vorn {
namespace {

// The lines the frame's commands run, instead of running them.
struct RecordingApp : CTheApp {
  RecordingApp() : CTheApp({}) {}
  std::vector<std::string> lines;
  void ExecuteCommandLine(std::u16string_view text) override { lines.push_back(Utf16ToUtf8(text)); }
};

struct FrameCommandsFixture : testing_frames::MainFrameFixture<RecordingApp> {
  // Running a file makes its folder current: the test's folder is current
  // meanwhile and the previous one comes back when it goes.
  testing::ScratchFolder folder{"frame-commands", testing::ScratchFolder::kEnter};
  void TearDown() override {
    KillFrameTimer();
    MainFrameFixture::TearDown();
  }
  // A file of the test folder, in the system's form.
  std::u16string File(const std::string& name) {
    std::ofstream(folder / name) << "? 1\n";
    return HostToWindowsPath((folder / name).string());
  }
};

// Work areas that count how often their set is made current again.
struct CountingWorkAreas final : IWorkAreas {
  int reactivated = 0;
  int SelectedWorkArea() override { return 1; }
  int WorkAreaCount() override { return 0; }
  int32_t DriverHandle(int) override { return 0; }
  int WorkAreaOfDriver(int32_t) override { return 0; }
  int AliasWorkArea(uint16_t) override { return 0; }
  VarType* CachedField(uint16_t, int32_t) override { return nullptr; }
  VarType* FieldListFind(uint16_t, int32_t) override { return nullptr; }
  void EvaluateFieldExpression(VarType&, CVar&) override {}
  void AssignField(VarType&, const VarType&) override {}
  void ReactivateWorkAreaSet() override { ++reactivated; }
};

TEST_F(FrameCommandsFixture, TheOpenDialogsChoiceRunsOrOpensForDesign) {
  CountingWorkAreas workAreas;
  RegisterWorkAreas(&workAreas);
  const std::u16string program = File("p.prg");
  // 2025: any file, run.
  PushModalAnswer(u"file " + program);
  frame->SendMessage(WM_COMMAND, 2025, 0);
  // 2015 without an active window: the main frame's template, a form run.
  PushModalAnswer(u"file " + File("f.wfm"));
  frame->SendMessage(WM_COMMAND, 2015, 0);
  // Cancelled: nothing runs.
  PushModalAnswer(u"cancel");
  frame->SendMessage(WM_COMMAND, 2025, 0);
  RegisterWorkAreas(nullptr);
  ASSERT_EQ(app.lines.size(), 2u);
  EXPECT_EQ(app.lines[0], "DO ('" + Utf16ToUtf8(program) + "')");
  EXPECT_EQ(app.lines[1].rfind("DO (", 0), 0u) << app.lines[1];
  EXPECT_EQ(workAreas.reactivated, 2) << "after each file action";
}

// A dropped file opens by its name; one that is not there is error 2 with
// its name and runs nothing.
TEST_F(FrameCommandsFixture, DroppedFilesOpenAndAMissingOneIsError2) {
  const std::u16string program = File("d.prg");
  const std::u16string missing = HostToWindowsPath((folder / "gone.prg").string());
  frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(DropFilesBlock({program}, {5, 5}, false)), 0);
  ASSERT_EQ(app.lines.size(), 1u);
  EXPECT_EQ(app.lines[0], "DO ('" + Utf16ToUtf8(program) + "')");
  try {
    frame->SendMessage(WM_DROPFILES, reinterpret_cast<WPARAM>(DropFilesBlock({missing}, {5, 5}, false)), 0);
    ADD_FAILURE() << "no error";
  } catch (const RuntimeError& error) {
    EXPECT_EQ(error.number, 2u);
    EXPECT_EQ(error.argument, missing);
  }
  EXPECT_EQ(app.lines.size(), 1u);
}

TEST_F(FrameCommandsFixture, NewOfTheActiveWindowsKindFollowsItsTemplate) {
  std::ofstream(folder / "VORN.INI") << "[Toolbars]\n";
  InitSettingsFileName((folder / "VORN.INI").u16string());
  std::unique_ptr<CEnvironmentTemplate> defaultTemplate = CreateDocumentTemplates(app);
  // SET DESIGN on: the dialog offers the two actions, preset to the template's default.
  int32_t& design = GetSetState().switches[kSetDesign];
  const int32_t designWas = std::exchange(design, 1);
  const struct {
    UINT templateId;
    const char* file;
    const char* command;  // the start of the command run
  } rows[] = {
      {1129, "q.prg", "MODIFY COMMAND ("},  // a program opens for design in the source editor
      {1126, "g.wfm", "DO ("},              // a running form's template runs
      // A name not of the dialog's type decides by its own kind: a program
      // opens for design, though the running form's template presets running.
      {1126, "r.prg", "MODIFY COMMAND ("},
  };
  for (const auto& row : rows) {
    CDocTemplate* docTemplate = nullptr;
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = static_cast<CDocTemplate*>(target); t->resourceId == row.templateId && !docTemplate) docTemplate = t;
    ASSERT_NE(docTemplate, nullptr) << row.templateId;
    ASSERT_NE(docTemplate->OpenDocumentFile(nullptr), nullptr);
    app.lines.clear();
    PushModalAnswer(u"file " + File(row.file));
    frame->SendMessage(WM_COMMAND, 2015, 0);
    ASSERT_EQ(app.lines.size(), 1u) << row.templateId;
    EXPECT_EQ(app.lines[0].rfind(row.command, 0), 0u) << app.lines[0];
    frame->MDIGetActive()->DestroyWindow();
  }
  design = designWas;
  frame->DestroyWindow();  // the windows go before the templates they show
  DestroyTemplateBars(app);
  DestroyDocumentTemplates(app);
  InitSettingsFileName(u"");
}

// The session's databases, as the look-in list asks for them.
struct CountingDatabases final : ILookInDatabases {
  int asked = 0;
  std::vector<std::u16string> DatabaseNames() override {
    ++asked;
    return {u"SHOP"};
  }
  bool TableNames(std::u16string_view, std::vector<std::u16string>& names) override {
    names = {u"customers"};
    return true;
  }
  bool TableExists(std::u16string_view, std::u16string_view) override { return true; }
};

// From a table viewer (template 1127) or the table designer (1122), New
// offers the session's databases in the dialog's look-in list, so that a
// table may be chosen; from a running form's window (1126) it does not.
TEST_F(FrameCommandsFixture, NewFromATableWindowOffersTheDatabases) {
  std::ofstream(folder / "VORN.INI") << "[Toolbars]\n";
  InitSettingsFileName((folder / "VORN.INI").u16string());
  std::unique_ptr<CEnvironmentTemplate> defaultTemplate = CreateDocumentTemplates(app);
  CountingDatabases databases;
  RegisterLookInDatabases(&databases);
  for (const auto& [templateId, offered] : {std::pair{1127u, true}, {1122u, true}, {1126u, false}}) {
    CDocTemplate* docTemplate = nullptr;
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = static_cast<CDocTemplate*>(target); t->resourceId == templateId && !docTemplate) docTemplate = t;
    ASSERT_NE(docTemplate, nullptr) << templateId;
    ASSERT_NE(docTemplate->OpenDocumentFile(nullptr), nullptr);
    databases.asked = 0;
    PushModalAnswer(u"cancel");
    frame->SendMessage(WM_COMMAND, 2015, 0);
    EXPECT_EQ(databases.asked > 0, offered) << templateId;
    frame->MDIGetActive()->DestroyWindow();
  }
  RegisterLookInDatabases(nullptr);
  frame->DestroyWindow();
  DestroyTemplateBars(app);
  DestroyDocumentTemplates(app);
  InitSettingsFileName(u"");
}

// A child that refuses to end.
class Refusing : public CWnd {
 public:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_QUERYENDSESSION) return 0;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Closing the frame stores its place, maximized state and status bar, and
// a child that refuses keeps every window open.
TEST_F(FrameCommandsFixture, ClosingStoresThePlaceAndARefusalKeepsEverythingOpen) {
  std::ofstream(folder / "VORN.INI") << "[Desktop]\n";
  InitSettingsFileName((folder / "VORN.INI").u16string());
  frame->MoveWindow(10, 20, 600, 400);
  frame->ShowWindow(SW_SHOW);
  Refusing child;
  ASSERT_TRUE(child.CreateEx(0, nullptr, u"c", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, CWnd::FromHandle(frame->mdiClient), 1));
  frame->SendMessage(WM_CLOSE, 0, 0);
  EXPECT_TRUE(IsWindow(frame->hwnd) && IsWindow(child.hwnd));
  const SettingRect place = ReadSettingRect(u"Desktop", u"Position");
  EXPECT_EQ(place, (SettingRect{10, 20, 610, 420}));
  EXPECT_EQ(ReadSettingInt(u"Desktop", u"Maximized", 7), 0);
  EXPECT_EQ(ReadSettingInt(u"Desktop", u"StatusBar", 7), 1);
  child.DestroyWindow();
  InitSettingsFileName(u"");
}

// A recent-files list read at start-up shows its paths in the host's form
// and opens the entry chosen with its stored action.
TEST_F(FrameCommandsFixture, ARecentListLoadedAtStartUpShowsAndOpensItsEntries) {
  std::ofstream(folder / "VORN.INI") << "[RecentFiles]\n0=C:\\b.prg,4\n";
  InitSettingsFileName((folder / "VORN.INI").u16string());
  LoadRecentLists();
  HMENU file = GetSubMenu(frame->GetMenu(), 0);
  frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
  char16_t text[300] = {};
  GetMenuStringW(file, 5001, text, 300, MF_BYCOMMAND);
  EXPECT_EQ(Utf16ToUtf8(text), "&1 /b.prg");
  frame->SendMessage(WM_COMMAND, 5001, 0);
  EXPECT_EQ(app.lines, (std::vector<std::string>{"DO ('C:\\b.prg')"}));
  RecentFiles().RemoveFrom(0);
  InitSettingsFileName(u"");
}

// A child that counts the colour and palette messages it hears.
class PaletteChild : public CWnd {
 public:
  std::vector<UINT> heard;
  LRESULT answer = 0;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == 0x0015 || message == 0x030F || message == 0x0311) {
      heard.push_back(message);
      return answer;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

TEST_F(FrameCommandsFixture, ColourAndPaletteChangesReachTheChildren) {
  PaletteChild first, second;
  CWnd* client = CWnd::FromHandle(frame->mdiClient);
  ASSERT_TRUE(first.CreateEx(0, nullptr, u"a", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, client, 1));
  ASSERT_TRUE(second.CreateEx(0, nullptr, u"b", WS_CHILD | WS_VISIBLE, {0, 0, 50, 50}, client, 2));
  frame->SendMessage(0x0015, 0, 0);                                        // WM_SYSCOLORCHANGE
  frame->SendMessage(0x0311, reinterpret_cast<WPARAM>(frame->hwnd), 0);    // our own palette change
  frame->SendMessage(0x0311, 77, 0);                                       // another window's
  EXPECT_EQ(frame->SendMessage(0x030F, 0, 0), 0);                          // WM_QUERYNEWPALETTE
  second.answer = 5;
  EXPECT_EQ(frame->SendMessage(0x030F, 0, 0), 1) << "any child realizing a palette";
  for (PaletteChild* child : {&first, &second})
    EXPECT_EQ(child->heard, (std::vector<UINT>{0x0015, 0x0311, 0x030F, 0x030F}));
  first.DestroyWindow();
  second.DestroyWindow();
}

// A change of the host's settings reaches the output devices: the frame
// has the printer lists built again (the printers the host has here are
// fixed, so the call is what is seen).
int printerSettingsChanges = 0;
TEST_F(FrameCommandsFixture, ASettingsChangeBuildsThePrinterListsAgain) {
  void (*const wired)() = TheFrameWiring().printerSettingsChanged;
  EXPECT_EQ(wired, &PrinterSettingsChanged);
  TheFrameWiring().printerSettingsChanged = [] { ++printerSettingsChanges; };
  frame->SendMessage(0x001A, 0, reinterpret_cast<LPARAM>(u"devices"));  // WM_WININICHANGE
  TheFrameWiring().printerSettingsChanged = wired;
  EXPECT_EQ(printerSettingsChanges, 1);
}

// A web-server agent's frame is not restored; an environment's is.
TEST_F(FrameCommandsFixture, AnAgentsFrameIgnoresRestore) {
  for (int agent : {0, -1}) {
    app.switches.webAgent = agent;
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_EQ(IsZoomed(frame->hwnd) != 0, agent >= 0) << agent;
  }
}

// The SET dialog command runs SET as a typed line.
TEST_F(FrameCommandsFixture, TheSetCommandRunsSet) {
  frame->SendMessage(WM_COMMAND, 2201, 0);
  EXPECT_EQ(app.lines, (std::vector<std::string>{"SET"}));
}

TEST_F(FrameCommandsFixture, HelpCommandsNeedTheHelpFile) {
  HMENU help = GetSubMenu(frame->GetMenu(), 3);
  auto contentsGrey = [&] {
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(help), 3);
    return (GetMenuState(help, 2301, MF_BYCOMMAND) & MF_GRAYED) != 0;
  };
  app.helpFileInUse.clear();
  EXPECT_TRUE(contentsGrey());
  app.helpFileInUse = u"C:\\VORN_EN.HLP";
  EXPECT_FALSE(contentsGrey());
  const struct {
    UINT id, command;
  } rows[] = {{2301, HELP_FINDER}, {2304, HELP_CONTEXT}, {2316, HELP_HELPONHELP}};
  for (const auto& row : rows) {
    frame->SendMessage(WM_COMMAND, row.id, 0);
    EXPECT_EQ(LastHelpRequest().command, row.command) << row.id;
    EXPECT_EQ(LastHelpRequest().file, u"C:\\VORN_EN.HLP");
  }
}

TEST_F(FrameCommandsFixture, Message4024RunsEveryQueuedTask) {
  testing::CountingSchedule schedule;
  RegisterNotifier(&schedule);
  frame->SendMessage(4024, 0, 0);
  RegisterNotifier(nullptr);
  EXPECT_EQ(schedule.runAll, 1);
}

std::u16string lastRequest;
void TakeRequest(std::u16string_view request) { lastRequest = request; }

// The sender of 4033 waits on its semaphore: it is released once, also
// when nothing here can take the request.
TEST_F(FrameCommandsFixture, AWebRequestReleasesItsSemaphoreOnEveryWayOut) {
  HANDLE semaphore = CreateSemaphoreW(nullptr, 0, 5, nullptr);
  const std::u16string request = u"GET /index.htm";
  RegisteredWebRequestOperation() = TakeRequest;
  frame->SendMessage(4033, reinterpret_cast<WPARAM>(semaphore), reinterpret_cast<LPARAM>(&request));
  EXPECT_EQ(lastRequest, request);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  EXPECT_NE(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0) << "released once";
  RegisteredWebRequestOperation() = nullptr;
  EXPECT_THROW(frame->SendMessage(4033, reinterpret_cast<WPARAM>(semaphore), reinterpret_cast<LPARAM>(&request)),
               CException);
  EXPECT_EQ(WaitForSingleObject(semaphore, 0), WAIT_OBJECT_0);
  CloseHandle(semaphore);
}

TEST_F(FrameCommandsFixture, TheRefreshTimerCountsWhileTheApplicationIsActive) {
  const int saved = GetSetState().refresh;
  const struct {
    int refresh, step;
  } rows[] = {{2, 2}, {90, 1}};
  for (const auto& row : rows) {
    GetSetState().refresh = row.refresh;
    RefreshTimer().elapsed = 0;
    frame->SendMessage(WM_ACTIVATEAPP, 1, 0);
    EXPECT_NE(RefreshTimer().id, 0u) << row.refresh;
    EXPECT_EQ(RefreshTimer().step, row.step) << row.refresh;
    frame->SendMessage(WM_TIMER, RefreshTimer().id, 0);
    frame->SendMessage(WM_TIMER, RefreshTimer().id, 0);
    EXPECT_EQ(RefreshTimer().elapsed, 2 * row.step);
    frame->SendMessage(WM_ACTIVATEAPP, 0, 0);
    EXPECT_EQ(RefreshTimer().id, 0u) << "stopped while another application is active";
  }
  GetSetState().refresh = 0;
  frame->SendMessage(WM_ACTIVATEAPP, 1, 0);
  EXPECT_EQ(RefreshTimer().id, 0u) << "no interval, no timer";
  GetSetState().refresh = saved;
}

TEST_F(FrameCommandsFixture, TheSubformListCountsItemsFromOneAndRemovesEveryEqualEntry) {
  ISubFormList* list = RegisteredFrameWindow()->SubForms();
  ASSERT_EQ(list, &frame->subForms);
  int a = 0, b = 0;
  auto* first = reinterpret_cast<ISupports*>(&a);
  auto* second = reinterpret_cast<ISupports*>(&b);
  list->Append(first);
  list->Append(second);
  list->Append(first);
  EXPECT_EQ(list->Count(), 3);
  EXPECT_EQ(list->Item(2), second);
  EXPECT_EQ(list->Item(0), nullptr);
  EXPECT_EQ(list->Item(4), nullptr);
  list->Remove(first);
  EXPECT_EQ(list->Count(), 1);
  EXPECT_EQ(list->Item(1), second);
}

}  // namespace
}  // namespace vorn
