// The procedure manager of a designed form in the headless frame: its
// hidden editor's kind and interfaces, the text handed to the designer in
// a compiled temporary file and the designer's rewrite loaded back with
// the cursor on the same text, a text that does not compile, the method
// editor that shares the hidden text and runs the method commands, the
// method compiled alone with its error shown, and the designer dialogs'
// answers reaching the links of the form's events.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/document_templates.h"
#include "app/the_app.h"
#include "editor/method_commands.h"
#include "editor/procedure_manager.h"
#include "editor/scrivo_global.h"
#include "editor/source_editor.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/startup.h"
#include "engine/interp/value.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/file_streams.h"
#include "engine/objects/property_bag.h"
#include "engine/builtins/settings_store.h"
#include "platform/file_resolution.h"
#include "host/framework/doc_template.h"
#include "host/os/paths.h"
#include "host/os/window_tree.h"
#include "tests/editor/event_handler_name.h"
#include "tests/app/main_frame_fixture.h"

namespace vorn {
namespace {

struct ManagerApp : CTheApp {
  ManagerApp() : CTheApp({}) {}
};

struct ManagerComponent final : CSupports {};

struct TestSurface : IProcedureSurface {
  ISupports* object = nullptr;
  int modified = 0;
  std::u16string source;
  ISupports* DesignObject() override { return object; }
  void MarkDesignModified() override { ++modified; }
  std::u16string DesignFileName() override { return u"form1.wfm"; }
  bool WriteDesignSource(std::u16string& text) override {
    text = source;
    return true;
  }
};

// The dialogs answer as a user would: the button's onClick, the second
// of the listed links.
struct PickingDialogs : IProcedureDialogs {
  ISupports* pick = nullptr;
  std::u16string event = u"onClick";
  std::u16string caption;
  bool EditEventLink(ISupports*, ISupports*& outObject, std::u16string& outEvent, const std::u16string* c) override {
    caption = c != nullptr ? *c : u"(none)";
    outObject = pick;
    outEvent = event;
    return true;
  }
  std::vector<std::u16string> listed;
  bool ChooseLinksToUnlink(const std::vector<std::u16string>& names, std::vector<int>& flags,
                           const std::u16string&) override {
    listed = names;
    if (flags.size() > 1) flags[1] = 1;
    return true;
  }
};

std::u16string Wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

std::u16string Lines(const std::vector<std::string>& lines) {
  std::u16string text;
  for (size_t i = 0; i < lines.size(); ++i) text += (i ? u"\r\n" : u"") + Wide(lines[i]);
  return text;
}

std::string HostName(const std::u16string& name) { return ResolveWindowsPath(name); }

std::string ReadAll(const std::u16string& name) {
  std::ifstream in(HostName(name), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

const std::vector<std::string> kForm = {
    "** END HEADER -- Do not remove this line",
    "class Form1 of Form",
    "   this.PUSHBUTTON1 = new PushButton(this)",
    "",
    "   function alpha",
    "      x = 1",
    "      return",
    "",
    "   function beta",
    "      y = 2",
    "      return",
    "endclass",
};

struct ProcedureManagerTest : testing_frames::MainFrameFixture<ManagerApp> {
  std::unique_ptr<CEnvironmentTemplate> first;
  TestSurface surface;
  CAutoDispatch* form = nullptr;
  CAutoDispatch* button = nullptr;
  editor::CProcedureManager* manager = nullptr;
  std::filesystem::path temp;

  static void SetUpTestSuite() {
    InitInterpreter();
    InitCompiler();
  }
  void SetUp() override {
    InitSettingsFileName(u"");
    temp = std::filesystem::temp_directory_path() / ("vorn-procman-" + std::to_string(::getpid()));
    std::filesystem::create_directories(temp);
    SetTemporaryFolderName(Utf8ToUtf16(temp.string()));
    MainFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    editor::RegisterEditorWithApplication();
    first = CreateDocumentTemplates(app);
    frame->ShowWindow(SW_SHOW);
    form = Make(kClassForm);
    button = Make(kClassPushButton);
    SetObjectMember(form->Self(), button->Self(), NameTableInternSz(u"PUSHBUTTON1"));
    SetPropertyText(button->Self(), u"name", u"PUSHBUTTON1");
    surface.object = form->Self();
  }
  void TearDown() override {
    RegisterProcedureDialogs(nullptr);
    if (manager != nullptr) manager->Release();
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = dynamic_cast<CDocTemplate*>(target)) {
        std::vector<CDocument*> open = t->Documents();
        for (CDocument* doc : open) doc->OnCloseDocument();
      }
    DestroyDocumentTemplates(app);
    if (button != nullptr) button->Release();
    if (form != nullptr) form->Release();
    editor::DestroyScrivoGlobal();
    MainFrameFixture::TearDown();
    SetTemporaryFolderName(u"");
    std::filesystem::remove_all(temp);
  }
  static CAutoDispatch* Make(BuiltinClass number) {
    auto* inner = new ManagerComponent();
    CAutoDispatch* object = NewBuiltinObject(number, inner);
    inner->Release();
    return object;
  }
  editor::CProcedureManager& Manage(const std::vector<std::string>& lines, bool flag = true) {
    ISupports* made = CreateProcedureManager(&surface, flag);
    manager = static_cast<editor::CProcedureManager*>(QueryAs<IProcedureManager>(made, kIidProcedureCommands));
    EXPECT_NE(manager, nullptr);
    surface.source = Lines(lines);
    manager->SyncWithDesigner();
    return *manager;
  }
  static std::u16string LineText(editor::CScrivoView& view, int32_t line) {
    int16_t length = view.GetLineLength(line);
    if (length <= 0) return {};
    char16_t* chars = view.GetTextAt(line, length);
    std::u16string text = chars != nullptr ? chars : u"";
    delete[] chars;
    return text;
  }
  static std::u16string Handler(ISupports* object, const char16_t* event) {
    return testing_events::HandlerName(object, event);
  }
};

TEST_F(ProcedureManagerTest, TheHiddenEditorIsOfTheDesignersKindAndAnswersBothInterfaces) {
  for (bool flag : {true, false}) {
    ISupports* made = CreateProcedureManager(&surface, flag);
    ASSERT_NE(made, nullptr);
    auto* m = static_cast<editor::CProcedureManager*>(QueryAs<IProcedureManager>(made, kIidProcedureCommands));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->KindWord(), flag ? 0x100u + 0x8000u : 0x100u + 0x10000u);
    EXPECT_EQ(QueryAs<IProcedureDesign>(made, kIidProcedureManager), static_cast<IProcedureDesign*>(m));
    EXPECT_EQ(made->QueryInterface(69), nullptr);
    EXPECT_FALSE(IsWindowVisible(m->HiddenWindow()));
    EXPECT_EQ(GetParent(m->HiddenWindow()), frame->hwnd);
    EXPECT_FALSE(m->HasMethodEditor());
    made->Release();
  }
}

TEST_F(ProcedureManagerTest, TheDesignersRewriteComesBackWithTheCursorOnTheSameText) {
  editor::CProcedureManager& m = Manage(kForm);
  editor::CScrivoView& view = m.HiddenView();
  // The cursor in beta's body, three lines below the window's top.
  view.Position()->firstVisibleLine = 7;
  view.MoveTo(10, 7);
  std::u16string handed;
  ASSERT_TRUE(m.CompileToTempFile(&handed));
  EXPECT_EQ(ReadAll(handed).substr(0, 40), "** END HEADER -- Do not remove this line");
  EXPECT_TRUE(editor::HasDesignSnapshot(handed));
  // The designer writes two more property lines and hands the file back.
  std::vector<std::string> rewritten = kForm;
  rewritten.insert(rewritten.begin() + 3, {"   this.left = 2", "   this.top = 3"});
  const std::u16string written = Lines(rewritten);
  std::ofstream(HostName(handed), std::ios::binary) << std::string(written.begin(), written.end());
  ASSERT_TRUE(m.LoadDesignSource(handed, u"Form1"));
  EXPECT_EQ(view.Position()->cursorLine, 12);
  EXPECT_EQ(view.Position()->cursorColumn, 7);
  EXPECT_EQ(view.Position()->firstVisibleLine, 9);
  EXPECT_FALSE(editor::HasDesignSnapshot(handed));
  EXPECT_FALSE(view.IsModified());
  std::filesystem::remove(HostName(handed));
}

TEST_F(ProcedureManagerTest, ATextThatDoesNotCompileIsNotHandedOut) {
  std::vector<std::string> broken = kForm;
  broken[9] = "      y = (2";
  editor::CProcedureManager& m = Manage(broken);
  testing::internal::CaptureStderr();
  std::u16string handed = u"none";
  EXPECT_FALSE(m.CompileToTempFile(&handed));
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(handed, u"none");
  EXPECT_NE(log.find("Source Editor"), std::string::npos) << log;
  EXPECT_EQ(m.HiddenView().Position()->cursorLine, 10);
  // The second kind hands its text out as it is.
  m.Release();
  manager = nullptr;
  editor::CProcedureManager& uncompiled = Manage(broken, false);
  ASSERT_TRUE(uncompiled.CompileToTempFile(&handed));
  std::filesystem::remove(HostName(handed));
}

TEST_F(ProcedureManagerTest, TheMethodEditorSharesTheTextAndRunsTheCommands) {
  editor::CProcedureManager& m = Manage(kForm);
  // The cursor in the class's properties: the method goes before endclass.
  m.HiddenView().MoveTo(3, 1);
  ASSERT_TRUE(m.AddMethod());
  editor::CScrivoEditorView* shown = m.MethodEditor();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(IsWindowVisible(shown->Pane()->hwnd));
  // The method went before endclass in the shared text; the method
  // editor's cursor is on its body line.
  editor::CScrivoView& hidden = m.HiddenView();
  EXPECT_EQ(LineText(hidden, 13), u"   function Method");
  EXPECT_EQ(LineText(hidden, 16), u"endclass");
  EXPECT_EQ(shown->Pane()->View().Position()->cursorLine, 14);
  EXPECT_EQ(m.MethodEditor(), shown);
  EXPECT_TRUE(m.DesignChanged());
  // Typing in the method editor changes the designer's text.
  shown->Pane()->View().InsertText(u"z = 3");
  EXPECT_EQ(LineText(hidden, 14), u"      z = 3");
  // The command table of the method editor: 4351 deletes the method at
  // its cursor, the designed object's commands are on.
  editor::CMethodCommands& commands = *shown->Methods();
  EXPECT_TRUE(commands.Enabled(editor::kCmdNewEventHandler));
  EXPECT_FALSE(commands.Enabled(editor::kCmdUnlinkMethod));
  EXPECT_TRUE(commands.Run(editor::kCmdDeleteMethod));
  EXPECT_EQ(LineText(hidden, 13), u"endclass");
  EXPECT_EQ(LineText(hidden, 11), u"      return");
}

// Keys typed into the method editor (the cursor put on the new method's
// body by the command) change that line of the designer's text only.
TEST_F(ProcedureManagerTest, KeysTypedIntoANewMethodKeepItsLines) {
  editor::CProcedureManager& m = Manage(kForm);
  ASSERT_TRUE(m.AddMethod());
  editor::CScrivoEditorView* shown = m.MethodEditor();
  ASSERT_NE(shown, nullptr);
  SetFocus(shown->Pane()->hwnd);
  for (char16_t c : std::u16string(u"RETURN 6")) InjectChar(c);
  Pump();
  // The keys went into the body line of the shared text; the lines around
  // it stay as they were.
  editor::CScrivoView& hidden = m.HiddenView();
  EXPECT_EQ(LineText(hidden, 13), u"   function Method");
  EXPECT_EQ(LineText(hidden, 14), u"      RETURN 6");
  EXPECT_EQ(LineText(hidden, 15), u"      return");
  EXPECT_EQ(LineText(hidden, 16), u"endclass");
}

TEST_F(ProcedureManagerTest, TheLinkDialogsChoicesReachTheEvents) {
  PickingDialogs dialogs;
  dialogs.pick = button->Self();
  RegisterProcedureDialogs(&dialogs);
  editor::CProcedureManager& m = Manage(kForm);
  // A new event handler for the object and event the user picks.
  ASSERT_TRUE(m.NewEventHandler());
  EXPECT_EQ(dialogs.caption, u"(none)");
  EXPECT_EQ(Handler(button->Self(), u"onClick"), u"FORM1::PUSHBUTTON1_ONCLICK");
  // alpha linked to the form's and the button's onClick, then one unlinked.
  editor::CProcedureDesign& d = *m.MethodEditorDesign();
  d.View()->MoveTo(6, 1);
  dialogs.pick = form->Self();
  dialogs.event = u"onOpen";
  ASSERT_TRUE(m.LinkMethod());
  EXPECT_EQ(dialogs.caption, u"Events of the method alpha");
  EXPECT_EQ(Handler(form->Self(), u"onOpen"), u"FORM1::ALPHA");
  dialogs.pick = button->Self();
  dialogs.event = u"onClick";
  d.View()->MoveTo(6, 1);
  ASSERT_TRUE(m.LinkMethod());
  d.View()->MoveTo(6, 1);
  ASSERT_TRUE(m.UnlinkEvents());
  ASSERT_EQ(dialogs.listed.size(), 2u);
  // The second listed link, the button's, went; the form's stays.
  EXPECT_EQ(dialogs.listed, (std::vector<std::u16string>{u"form.onOpen", u"pushbutton1.onClick"}));
  EXPECT_EQ(Handler(form->Self(), u"onOpen"), u"FORM1::ALPHA");
  EXPECT_EQ(Handler(button->Self(), u"onClick"), u"");
  EXPECT_GE(surface.modified, 3);
}

TEST_F(ProcedureManagerTest, CompilingTheMethodAtTheCursorShowsItsErrorAtItsLine) {
  std::vector<std::string> text = kForm;
  text[9] = "      y = 2";
  text.insert(text.begin() + 10, "      y = (3");
  editor::CProcedureManager& m = Manage(text);
  ASSERT_TRUE(m.ShowMethodEditor(false));
  editor::CProcedureDesign& d = *m.MethodEditorDesign();
  d.View()->MoveTo(5, 4);
  EXPECT_TRUE(d.CompileCurrentMethod());
  d.View()->MoveTo(9, 4);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(d.CompileCurrentMethod());
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("Source Editor"), std::string::npos) << log;
  // The error's line is the method's third: the cursor is there.
  EXPECT_EQ(d.View()->Position()->cursorLine, 11);
  // Nothing of either compile is left in the temporary folder.
  EXPECT_TRUE(std::filesystem::is_empty(temp));
}

TEST_F(ProcedureManagerTest, AnEmbeddedEditorShowsTheFileWithoutHoldingIt) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vorn-embedded-" + std::to_string(::getpid()) + ".prg");
  std::ofstream(file, std::ios::binary) << "? 1\r\n? 2\r\n";
  HWND shown = editor::CreateEmbeddedSourceEditor(frame->hwnd, Utf8ToUtf16(file.string()));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(GetParent(shown), frame->hwnd);
  std::filesystem::remove(file);
  EXPECT_FALSE(std::filesystem::exists(file));
  DestroyWindow(shown);
}

}  // namespace
}  // namespace vorn
