// Source files in editor windows of the headless frame: a file opens with
// its text, typing marks it modified, the save key writes it through the
// document (a new file renamed over the old), and a missing file is made.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/document_templates.h"
#include "app/frame_window.h"
#include "app/the_app.h"
#include "editor/editor_frame.h"
#include "editor/named_commands.h"
#include "editor/outline_tree.h"
#include "editor/scrivo_tab_ctrl.h"
#include "editor/scrivo_global.h"
#include "editor/source_editor.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/doc_template.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/requests.h"
#include "host/os/text.h"
#include "host/os/mdi.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"
#include "tests/app/main_frame_fixture.h"
#include "tests/run_tool.h"
#include "host/os/printing.h"
#include "host/os/paths.h"
#include "host/os/clipboard.h"
#include "host/os/drag_drop.h"

namespace vorn {
namespace {

struct EditorApp : CTheApp {
  EditorApp() : CTheApp({}) {}
};

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct SourceEditorTest : testing_frames::MainFrameFixture<EditorApp> {
  std::unique_ptr<CEnvironmentTemplate> first;
  std::filesystem::path folder;
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("vorn-editor-src-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    InitSettingsFileName(u"");
    MainFrameFixture::SetUp();
    if (HasFatalFailure()) return;
    editor::RegisterEditorWithApplication();
    first = CreateDocumentTemplates(app);
    frame->ShowWindow(SW_SHOW);
    SetActiveWindow(frame->hwnd);
  }
  void TearDown() override {
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = dynamic_cast<CDocTemplate*>(target)) {
        std::vector<CDocument*> open = t->Documents();
        for (CDocument* doc : open) doc->OnCloseDocument();
      }
    DestroyDocumentTemplates(app);
    editor::DestroyScrivoGlobal();
    MainFrameFixture::TearDown();
    std::filesystem::remove_all(folder);
  }
  editor::CScrivoEditorView* OpenedView() {
    for (CommandTarget* target : app.documentTemplates)
      if (auto* t = dynamic_cast<CDocTemplate*>(target))
        for (CDocument* doc : t->Documents())
          for (CView* v : doc->Views())
            if (auto* view = dynamic_cast<editor::CScrivoEditorView*>(v)) return view;
    return nullptr;
  }
};

TEST_F(SourceEditorTest, AFileOpensIsEditedAndSavedByTheSaveCommand) {
  const std::filesystem::path file = folder / "t.prg";
  std::ofstream(file, std::ios::binary) << "? 1\r\n? 2\n";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  Pump();
  editor::CScrivoEditorView* view = OpenedView();
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->Pane(), nullptr);
  EXPECT_EQ(view->FileBytes(), "? 1\r\n? 2\r\n");
  EXPECT_FALSE(view->GetDocument()->IsModified());
  SetFocus(view->Pane()->hwnd);
  InjectChar(u'x');
  Pump();
  EXPECT_TRUE(view->GetDocument()->IsModified());
  // The key map's SaveFile sends the save command to the focused editor.
  for (int i = 0; i < editor::kNamedCommandCount; ++i) {
    const editor::CommandEntry& c = editor::NamedEditorCommands()[i];
    if (std::string(c.name) != "SaveFile") continue;
    editor::MacroState state;
    c.callback(c.argument, &state);
  }
  Pump();
  EXPECT_EQ(ReadAll(file), "x? 1\r\n? 2\r\n");
  EXPECT_FALSE(view->GetDocument()->IsModified());
}

// Ctrl+G typed at the end of the text asks whether to go on from the
// start: No leaves the cursor where it was, Yes finds the earlier match.
TEST_F(SourceEditorTest, RepeatSearchKeyAsksAtTheEndOfTheText) {
  const std::filesystem::path file = folder / "find.prg";
  std::ofstream(file, std::ios::binary) << "x = 1\r\n? 2\r\n? 3\r\n";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  Pump();
  editor::CScrivoEditorView* view = OpenedView();
  ASSERT_NE(view, nullptr);
  SetFocus(view->Pane()->hwnd);
  Pump();
  editor::CScrivoView* text = view->EditorView();
  text->MoveTo(3, 1);
  view->Commands()->Search().SetSearchText(u"x");
  auto ctrlG = [&] {
    InjectKey(VK_CONTROL, true);
    InjectKey('G', true);
    InjectKey('G', false);
    InjectKey(VK_CONTROL, false);
    Pump();
  };
  ::testing::internal::CaptureStderr();
  PushModalAnswer(u"box 7");
  ctrlG();
  EXPECT_EQ(text->Position()->cursorLine, 3);
  PushModalAnswer(u"box 6");
  ctrlG();
  EXPECT_EQ(text->Position()->cursorLine, 1);
  const std::string said = ::testing::internal::GetCapturedStderr();
  const std::string question = Utf16ToUtf8(std::u16string(ResourceString(33232)));
  size_t asked = 0;
  for (size_t at = said.find(question); at != std::string::npos; at = said.find(question, at + 1)) ++asked;
  EXPECT_EQ(asked, 2u) << said;
  ClearModalAnswers();
}

TEST_F(SourceEditorTest, AMissingFileIsMadeEmpty) {
  const std::filesystem::path file = folder / "new.prg";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  Pump();
  EXPECT_TRUE(std::filesystem::exists(file));
  ASSERT_NE(OpenedView(), nullptr);
  EXPECT_EQ(OpenedView()->FileBytes(), "");
}

// A file that can neither be opened nor made (its folder does not exist)
// says why with the name, and nothing opens or is made.
TEST_F(SourceEditorTest, AFileThatCannotBeOpenedSaysWhy) {
  const std::filesystem::path file = folder / "nofolder" / "x.prg";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("x.prg: Invalid path"), std::string::npos) << said;
  EXPECT_NE(said.find(file.string()), std::string::npos) << said;
  EXPECT_EQ(OpenedView(), nullptr);
  EXPECT_FALSE(std::filesystem::exists(folder / "nofolder"));
}

// The file made empty goes again when the editor closes without writing;
// an empty file that existed stays.
TEST_F(SourceEditorTest, AFileMadeEmptyGoesWhenItsEditorClosesUnwritten) {
  const std::filesystem::path made = folder / "made.prg", existing = folder / "empty.prg";
  std::ofstream(existing, std::ios::binary).flush();
  for (const auto& file : {made, existing}) {
    ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
    Pump();
    ASSERT_NE(OpenedView(), nullptr);
    OpenedView()->GetDocument()->OnCloseDocument();
    Pump();
  }
  EXPECT_FALSE(std::filesystem::exists(made));
  EXPECT_TRUE(std::filesystem::exists(existing));
}

// A long line raises the editor's line limit in steps of 128; one longer
// than 4096 characters does not load, and the editor closes again.
TEST_F(SourceEditorTest, LongLinesRaiseTheLimitUpTo4096) {
  const std::filesystem::path wide = folder / "wide.prg", tooWide = folder / "toowide.prg";
  std::ofstream(wide, std::ios::binary) << "x = 1\r\n" << std::string(1100, 'a') << "\r\n";
  std::ofstream(tooWide, std::ios::binary) << std::string(5000, 'b') << "\r\n";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(wide.string())));
  Pump();
  editor::CScrivoEditorView* view = OpenedView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(editor::EditKernel::From(view->Pane()->View().Instance())->maxLineLength, 1152);
  EXPECT_EQ(view->Pane()->View().GetLineLength(2), 1100);
  view->GetDocument()->OnCloseDocument();
  Pump();
  PushModalAnswer(u"box 1");
  EXPECT_FALSE(editor::OpenSourceEditor(Utf8ToUtf16(tooWide.string())));
  Pump();
  EXPECT_EQ(OpenedView(), nullptr);
  ClearModalAnswers();
}

// Save As writes the text under the chosen name; Insert File puts a file's
// text at the cursor; Write Block writes the marked block, or the whole
// text without one.
TEST_F(SourceEditorTest, SaveAsInsertFileAndWriteBlock) {
  const std::filesystem::path file = folder / "a.prg", other = folder / "b.prg", part = folder / "part.txt",
                              block = folder / "block.txt", whole = folder / "whole.txt";
  std::ofstream(file, std::ios::binary) << "one\r\ntwo\r\n";
  std::ofstream(part, std::ios::binary) << "in";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  Pump();
  editor::CScrivoEditorView* view = OpenedView();
  ASSERT_NE(view, nullptr);
  editor::CScrivoEditWindow& edit = view->Pane()->View();
  PushModalAnswer(u"file " + Utf8ToUtf16(part.string()));
  edit.MoveTo(2, 1);
  view->InsertFile();
  EXPECT_EQ(view->FileBytes(), "one\r\nintwo\r\n");
  PushModalAnswer(u"file " + Utf8ToUtf16(other.string()));
  ASSERT_TRUE(view->SaveAs());
  EXPECT_EQ(ReadAll(other), "one\r\nintwo\r\n");
  EXPECT_EQ(ReadAll(file), "one\r\ntwo\r\n");
  EXPECT_TRUE(view->GetDocument()->GetPathName().ends_with(u"b.prg"));
  PushModalAnswer(u"file " + Utf8ToUtf16(whole.string()));
  view->WriteBlockToFile();
  EXPECT_EQ(ReadAll(whole), "one\r\nintwo\r\n");
  editor::BlockInfo b;
  b.begin = {1, 2};
  b.end = {3, 2};
  edit.SelectRange(b, 3);
  PushModalAnswer(u"file " + Utf8ToUtf16(block.string()));
  view->WriteBlockToFile();
  EXPECT_EQ(ReadAll(block), "in");
  ClearModalAnswers();
}

// A file an open editor shows: that editor comes back, its cursor kept,
// and no second document opens.
TEST_F(SourceEditorTest, OpeningAnOpenFileActivatesItsEditor) {
  const std::filesystem::path a = folder / "a.prg", b = folder / "b.prg";
  std::ofstream(a, std::ios::binary) << "one\r\ntwo\r\n";
  std::ofstream(b, std::ios::binary) << "other\r\n";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(a.string())));
  Pump();
  editor::CScrivoEditorView* first = OpenedView();
  ASSERT_NE(first, nullptr);
  first->Pane()->View().MoveTo(2, 3);
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(b.string())));
  Pump();
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(a.string())));
  Pump();
  size_t documents = 0;
  for (CommandTarget* target : app.documentTemplates)
    if (auto* t = dynamic_cast<CDocTemplate*>(target)) documents += t->Documents().size();
  EXPECT_EQ(documents, 2u);
  EXPECT_EQ(GetFocus(), first->Pane()->hwnd);
  EXPECT_EQ(first->Pane()->View().Position()->cursorLine, 2);
  EXPECT_EQ(first->Pane()->View().Position()->cursorColumn, 3);
}

// F9 saves the file and closes its editor.
TEST_F(SourceEditorTest, F9SavesAndCloses) {
  const std::filesystem::path file = folder / "f.prg";
  std::ofstream(file, std::ios::binary) << "a\r\n";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  Pump();
  ASSERT_NE(OpenedView(), nullptr);
  SetFocus(OpenedView()->Pane()->hwnd);
  InjectChar(u'z');
  InjectKey(VK_F1 + 8, true);
  InjectKey(VK_F1 + 8, false);
  Pump();
  EXPECT_EQ(ReadAll(file), "za\r\n");
  EXPECT_EQ(OpenedView(), nullptr);
}

// Closing a modified text: Cancel keeps it, Yes saves, No discards.
TEST_F(SourceEditorTest, ClosingAModifiedTextAsks) {
  const std::filesystem::path file = folder / "c.prg";
  std::ofstream(file, std::ios::binary) << "old\r\n";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  Pump();
  editor::CScrivoEditorView* view = OpenedView();
  ASSERT_NE(view, nullptr);
  SetFocus(view->Pane()->hwnd);
  InjectChar(u'n');
  Pump();
  CDocument* doc = view->GetDocument();
  ASSERT_TRUE(doc->IsModified());
  PushModalAnswer(u"box 2");
  EXPECT_FALSE(doc->SaveModified());
  EXPECT_EQ(ReadAll(file), "old\r\n");
  PushModalAnswer(u"box 7");
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_EQ(ReadAll(file), "old\r\n");
  PushModalAnswer(u"box 6");
  EXPECT_TRUE(doc->SaveModified());
  EXPECT_EQ(ReadAll(file), "nold\r\n");
  ClearModalAnswers();
}

// What an input method composed reaches the editor as the characters the
// window layer hands on (the X11 back end commits a composition so): they
// go into the text as typed, also those outside the ANSI code page.
TEST_F(SourceEditorTest, ComposedCharactersAreTypedIntoTheText) {
  const std::filesystem::path file = folder / "composed.prg";
  std::ofstream(file, std::ios::binary) << "\r\n";
  ASSERT_TRUE(editor::OpenSourceEditor(Utf8ToUtf16(file.string())));
  Pump();
  editor::CScrivoEditorView* view = OpenedView();
  ASSERT_NE(view, nullptr);
  SetFocus(view->Pane()->hwnd);
  for (char16_t c : std::u16string(u"\u65E5\u672C\u00E9")) InjectChar(c);
  Pump();
  char16_t* line = view->Pane()->View().GetTextAt(1, 3);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(std::u16string(line), u"\u65E5\u672C\u00E9");
  delete[] line;
}

// ---- editor frames ----

struct EditorFrameTest : SourceEditorTest {
  void SetUp() override {
    SourceEditorTest::SetUp();
    SetScrivoEditorTabbedWindow(1);
    SetScrivoEditorSliderPosition(0);
    SetEditorPosition(SettingRect{10, 10, 410, 310});
  }
  std::u16string Make(const char* name, const std::string& text = "x\r\n") {
    std::ofstream(folder / name, std::ios::binary) << text;
    return Utf8ToUtf16((folder / name).string());
  }
  static std::vector<std::u16string> TabTexts(editor::CEditor* frame) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < frame->TabCount(); ++i) texts.push_back(frame->TabStrip()->ItemText(i));
    return texts;
  }
  static RECT Placement(editor::CEditor* frame) {
    WINDOWPLACEMENT p{};
    GetWindowPlacement(frame->hwnd, &p);
    return p.rcNormalPosition;
  }
};

// Files share the frame a tab each; closing the active tab of three shows
// the one that takes its place, a tab before the active one moves it back
// by one, and the last tab takes the frame along, its place stored.
TEST_F(EditorFrameTest, TabsOpenActivateAndClose) {
  for (const char* name : {"a.prg", "b.prg", "c.prg"}) ASSERT_NE(editor::OpenSourceEditor(Make(name), 0, 0), nullptr);
  Pump();
  std::vector<editor::CEditor*> frames = editor::EditorFrames();
  ASSERT_EQ(frames.size(), 1u);
  editor::CEditor* frame = frames[0];
  ASSERT_TRUE(frame->HasTabStrip());
  EXPECT_EQ(TabTexts(frame), (std::vector<std::u16string>{u"a.prg", u"b.prg", u"c.prg"}));
  EXPECT_EQ(frame->ActiveTab(), 2);
  EXPECT_EQ(frame->GetWindowText(), u"c.prg - Source Editor");
  EXPECT_EQ(frame->GetActiveView(), frame->GetView(2));
  frame->ActivateTab(1);
  ASSERT_TRUE(frame->CloseTab(1));  // the active one: c takes its place
  EXPECT_EQ(TabTexts(frame), (std::vector<std::u16string>{u"a.prg", u"c.prg"}));
  EXPECT_EQ(frame->ActiveTab(), 1);
  EXPECT_EQ(frame->GetWindowText(), u"c.prg - Source Editor");
  ASSERT_TRUE(frame->CloseTab(0));  // before the active one
  EXPECT_EQ(frame->ActiveTab(), 0);
  EXPECT_EQ(frame->GetView(0)->FileName(), Make("c.prg"));
  vorn::MoveWindow(frame->hwnd, 40, 30, 300, 200, kTrue);
  ASSERT_TRUE(frame->CloseTab(0));
  Pump();
  EXPECT_TRUE(editor::EditorFrames().empty());
  EXPECT_EQ(OpenedView(), nullptr);
  EXPECT_EQ(GetEditorPosition(), (SettingRect{40, 30, 340, 230}));
}

// A modified text asked about on closing its tab: Cancel keeps the tab.
TEST_F(EditorFrameTest, ACancelledQuestionKeepsTheTab) {
  ASSERT_NE(editor::OpenSourceEditor(Make("a.prg"), 0, 0), nullptr);
  editor::CScrivoEditorView* b = editor::OpenSourceEditor(Make("b.prg"), 0, 0);
  ASSERT_NE(b, nullptr);
  b->GetDocument()->SetModifiedFlag(true);
  editor::CEditor* frame = editor::EditorFrames().at(0);
  PushModalAnswer(u"box 2");
  SendMessageW(frame->hwnd, WM_CLOSE, 0, 0);
  EXPECT_EQ(frame->TabCount(), 2);
  PushModalAnswer(u"box 7");
  SendMessageW(frame->hwnd, WM_CLOSE, 0, 0);  // b discarded, then a
  Pump();
  EXPECT_TRUE(editor::EditorFrames().empty());
  EXPECT_EQ(ReadAll(folder / "b.prg"), "x\r\n");
  ClearModalAnswers();
}

// Untitled texts take the smallest number free in their frame.
TEST_F(EditorFrameTest, UntitledTextsAreNumbered) {
  for (int i = 0; i < 3; ++i) ASSERT_NE(editor::OpenSourceEditor(u"", 0, 0), nullptr);
  editor::CEditor* frame = editor::EditorFrames().at(0);
  EXPECT_EQ(TabTexts(frame), (std::vector<std::u16string>{u"Untitled1:prg", u"Untitled2:prg", u"Untitled3:prg"}));
  ASSERT_TRUE(frame->CloseTab(0));
  ASSERT_NE(editor::OpenSourceEditor(u"", 0, 0), nullptr);
  EXPECT_EQ(TabTexts(frame), (std::vector<std::u16string>{u"Untitled2:prg", u"Untitled3:prg", u"Untitled1:prg"}));
  EXPECT_EQ(frame->GetWindowText(), u"Untitled - Source Editor");
}

// Without tabbed windows each file gets a frame of its own, and a frame
// opened at the corner of another moves a quarter inch down and right; a
// frame correcting an error is its own, untabbed, with the title prefix.
TEST_F(EditorFrameTest, OwnFramesCascadeAndTheFixFrame) {
  SetScrivoEditorTabbedWindow(0);
  ASSERT_NE(editor::OpenSourceEditor(Make("a.prg"), 0, 0), nullptr);
  ASSERT_NE(editor::OpenSourceEditor(Make("b.prg"), 0, 0), nullptr);
  std::vector<editor::CEditor*> frames = editor::EditorFrames();
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_FALSE(frames[0]->HasTabStrip());
  RECT first = Placement(frames[1]), second = Placement(frames[0]);
  EXPECT_EQ(first.left, 10);
  EXPECT_EQ(first.top, 10);
  EXPECT_EQ(second.left, 34);
  EXPECT_EQ(second.top, 34);
  SetScrivoEditorTabbedWindow(1);
  editor::CScrivoEditorView* fix = editor::OpenSourceEditor(Make("f.prg"), 0, editor::kFixModeFlag);
  ASSERT_NE(fix, nullptr);
  auto* fixFrame = dynamic_cast<editor::CEditor*>(fix->GetParentFrame());
  ASSERT_NE(fixFrame, nullptr);
  EXPECT_TRUE(fixFrame->FixMode());
  EXPECT_FALSE(fixFrame->HasTabStrip());
  EXPECT_EQ(fixFrame->GetWindowText(), u"Correcting: f.prg - Source Editor");
  EXPECT_EQ(Placement(fixFrame).left, 58);
  // No file joins a frame that corrects an error.
  ASSERT_NE(editor::OpenSourceEditor(Make("g.prg"), 0, 0), nullptr);
  EXPECT_EQ(fixFrame->TabCount(), 1);
}

// Correcting an error in a file an editor shows opens a frame of its own
// with a second view of the same text: typing in either shows in both,
// neither runs the file meanwhile, the frame closes without a question
// while the other view keeps the text, and one save writes what both show.
TEST_F(EditorFrameTest, ASecondViewOfOneText) {
  const std::u16string file = Make("two.prg", "? 1\r\n? 2\r\n");
  editor::CScrivoEditorView* first = editor::OpenSourceEditor(file, 0, 0);
  ASSERT_NE(first, nullptr);
  editor::CScrivoEditorView* second = editor::OpenSourceEditor(file, 2, editor::kFixModeFlag);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second, first);
  EXPECT_EQ(second->GetDocument(), first->GetDocument());
  auto* fixFrame = dynamic_cast<editor::CEditor*>(second->GetParentFrame());
  ASSERT_NE(fixFrame, nullptr);
  EXPECT_TRUE(fixFrame->FixMode());
  EXPECT_NE(fixFrame, first->GetParentFrame());
  EXPECT_EQ(second->Pane()->View().Position()->cursorLine, 2);
  EXPECT_EQ(first->Pane()->View().Position()->cursorLine, 1);
  // The program waits for the correction: no editor of the file runs it.
  EXPECT_TRUE(first->FileBeingCorrected());
  SetFocus(second->Pane()->hwnd);
  InjectChar(u'a');
  Pump();
  SetFocus(first->Pane()->hwnd);
  InjectChar(u'b');
  Pump();
  EXPECT_EQ(first->FileBytes(), "b? 1\r\na? 2\r\n");
  EXPECT_EQ(second->FileBytes(), first->FileBytes());
  EXPECT_TRUE(first->GetDocument()->IsModified());
  SendMessageW(fixFrame->hwnd, WM_CLOSE, 0, 0);  // no answer queued: no question may come
  Pump();
  EXPECT_EQ(editor::EditorFrames().size(), 1u);
  ASSERT_EQ(OpenedView(), first);
  EXPECT_FALSE(first->FileBeingCorrected());
  InjectChar(u'c');
  Pump();
  ASSERT_TRUE(first->GetDocument()->DoFileSave());
  EXPECT_EQ(ReadAll(folder / "two.prg"), "bc? 1\r\na? 2\r\n");
}

// A file read-only on disk opens read-only: typed keys change nothing, the
// commands that would change it are disabled, and one sent anyway is
// refused with string 33260.
TEST_F(EditorFrameTest, AReadOnlyFileRefusesChanges) {
  const auto Press = [](int key) {
    InjectKey(key, true);
    InjectKey(key, false);
  };
  const std::u16string file = Make("ro.prg", "keep\r\nthis\r\n");
  std::filesystem::permissions(folder / "ro.prg", std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  editor::CScrivoEditorView* view = editor::OpenSourceEditor(file, 0, 0);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(view->ReadOnly());
  SetFocus(view->Pane()->hwnd);
  InjectChar(u'x');
  Press(VK_RETURN);
  Press(VK_DELETE);
  Pump();
  view->Pane()->View().MoveTo(2, 5);
  Press(VK_BACK);
  Press(VK_RETURN);
  InjectChar(u'y');
  Pump();
  EXPECT_EQ(view->FileBytes(), "keep\r\nthis\r\n");
  EXPECT_FALSE(view->GetDocument()->IsModified());
  struct Update : CommandUpdate {
    bool enabled = true;
    void Enable(bool on) override { enabled = on; }
  };
  for (UINT command : {2018u, 2020u, 2055u, 57637u}) {
    Update update;
    update.id = command;
    HandlerCall call;
    call.id = command;
    call.update = &update;
    EXPECT_TRUE(view->OnCmdMsg(command, kUpdateCommandCode, call)) << command;
    EXPECT_FALSE(update.enabled) << command;
  }
  ::testing::internal::CaptureStderr();
  SendMessageW(view->hwnd, WM_COMMAND, 57637, 0);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("The text is read-only and cannot be changed."), std::string::npos) << said;
  EXPECT_EQ(view->FileBytes(), "keep\r\nthis\r\n");
}

// The session's end asks each modified text once: No discards it, Yes
// saves it, and the close that follows asks nothing more. A frame
// correcting an error saves its modified text when it closes, unasked.
TEST_F(EditorFrameTest, EndingTheSessionAndClosingAFixFrameAskOnce) {
  for (const char* name : {"a.prg", "b.prg"}) {
    editor::CScrivoEditorView* view = editor::OpenSourceEditor(Make(name), 0, 0);
    ASSERT_NE(view, nullptr);
    SetFocus(view->Pane()->hwnd);
    InjectChar(u'm');
    Pump();
  }
  PushModalAnswer(u"box 7");
  PushModalAnswer(u"box 6");
  ::testing::internal::CaptureStdout();
  EXPECT_TRUE(CloseMdiChildren(frame, false, false, false));
  Pump();
  std::string said = ::testing::internal::GetCapturedStdout();
  ClearModalAnswers();
  size_t asked = 0;
  for (size_t at = said.find("Save changes"); at != std::string::npos; at = said.find("Save changes", at + 1)) ++asked;
  EXPECT_EQ(asked, 2u) << said;
  EXPECT_TRUE(editor::EditorFrames().empty());
  EXPECT_EQ(ReadAll(folder / "a.prg"), "x\r\n");
  EXPECT_EQ(ReadAll(folder / "b.prg"), "mx\r\n");
  editor::CScrivoEditorView* fix = editor::OpenSourceEditor(Make("f.prg"), 1, editor::kFixModeFlag);
  ASSERT_NE(fix, nullptr);
  SetFocus(fix->Pane()->hwnd);
  InjectChar(u'z');
  Pump();
  ::testing::internal::CaptureStdout();
  SendMessageW(fix->GetParentFrame()->hwnd, WM_CLOSE, 0, 0);
  Pump();
  said = ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(said.find("Save changes"), std::string::npos) << said;
  EXPECT_TRUE(editor::EditorFrames().empty());
  EXPECT_EQ(ReadAll(folder / "f.prg"), "zx\r\n");
}

// A line opens with the line half a window below the top, never above line 1.
TEST_F(EditorFrameTest, OpeningAtALine) {
  std::string text;
  for (int i = 1; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  const std::u16string file = Make("long.prg", text);
  for (int32_t line : {3, 100}) {
    editor::CScrivoEditorView* view = editor::OpenSourceEditor(file, line, 0);
    ASSERT_NE(view, nullptr);
    editor::CScrivoEditWindow& edit = view->Pane()->View();
    const int32_t rows = edit.Position()->windowHeight;
    ASSERT_GT(rows, 4);
    EXPECT_EQ(edit.Position()->cursorLine, line);
    EXPECT_EQ(edit.Position()->firstVisibleLine, std::max<int32_t>(1, line - rows / 2)) << line;
    view->GetDocument()->OnCloseDocument();
    Pump();
  }
}

// A save whose writing fails (the file size limit, which binds root too)
// says so with 20511 and the name and leaves the old file as it was; a
// saved file joins the recent files; Save of an untitled text asks its name.
TEST_F(EditorFrameTest, SavesThatFailAndSavesThatWork) {
  const std::u16string file = Make("keep.prg", "old\r\n");
  editor::CScrivoEditorView* view = editor::OpenSourceEditor(file, 0, 0);
  ASSERT_NE(view, nullptr);
  // Longer than the limit; the limit leaves room for what the test logs.
  for (int i = 0; i < 64; ++i) view->Pane()->View().InsertText(u"a line that takes the text past the file size limit\r\n");
  view->GetDocument()->SetModifiedFlag(true);
  rlimit before{};
  getrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{2048, before.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  ::testing::internal::CaptureStderr();
  const bool saved = view->GetDocument()->DoFileSave();
  const std::string said = ::testing::internal::GetCapturedStderr();
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(saved);
  EXPECT_NE(said.find(Utf16ToUtf8(file) + " could not be saved."), std::string::npos) << said;
  EXPECT_EQ(ReadAll(folder / "keep.prg"), "old\r\n");
  EXPECT_TRUE(view->GetDocument()->IsModified());
  ASSERT_TRUE(view->GetDocument()->DoFileSave());
  ASSERT_FALSE(RecentFiles().Items().empty());
  EXPECT_EQ(RecentFiles().Items().front().path, file);
  editor::CScrivoEditorView* untitled = editor::OpenSourceEditor(u"", 0, 0);
  ASSERT_NE(untitled, nullptr);
  SetFocus(untitled->Pane()->hwnd);
  InjectChar(u'q');
  Pump();
  PushModalAnswer(u"file " + Utf8ToUtf16((folder / "named.prg").string()));
  SendMessageW(untitled->hwnd, WM_COMMAND, 2018, 0);
  EXPECT_EQ(ReadAll(folder / "named.prg"), "q");
  EXPECT_EQ(untitled->GetParentFrame()->GetWindowText(), u"named.prg - Source Editor");
  ClearModalAnswers();
}

// The outline pane, as wide as "SliderPosition", lists the text's
// procedures; a double click on one moves the editor to its line. Command
// 2084 closes the pane and opens it again.
TEST_F(EditorFrameTest, TheOutlinePaneNavigatesAndToggles) {
  SetScrivoEditorSliderPosition(120);
  editor::CScrivoEditorView* view =
      editor::OpenSourceEditor(Make("o.prg", "PROCEDURE Alpha\r\n? 1\r\nPROCEDURE Beta\r\n? 2\r\n"), 0, 0);
  ASSERT_NE(view, nullptr);
  Pump();
  editor::CEditor* frame = editor::EditorFrames().at(0);
  RECT pane{};
  GetWindowRect(frame->TreePane(), &pane);
  EXPECT_EQ(pane.right - pane.left, 120);
  ASSERT_NE(frame->Outline(), nullptr);
  HTREEITEM beta = nullptr;
  for (HTREEITEM item : frame->Outline()->Children(frame->Outline()->Root()))
    if (frame->Outline()->TextOf(item) == u"Beta") beta = item;
  ASSERT_NE(beta, nullptr);
  SendMessageW(frame->TreePane(), TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(beta));
  NMHDR click{frame->TreePane(), AFX_IDW_PANE_FIRST + 1, NM_DBLCLK};
  SendMessageW(frame->hwnd, WM_NOTIFY, click.idFrom, reinterpret_cast<LPARAM>(&click));
  Pump();
  EXPECT_EQ(view->Pane()->View().Position()->cursorLine, 3);
  EXPECT_EQ(GetFocus(), view->Pane()->hwnd);
  SendMessageW(frame->hwnd, WM_COMMAND, editor::kCommandToggleOutline, 0);
  EXPECT_EQ(GetScrivoEditorSliderPosition(), 0);
  EXPECT_FALSE(IsWindowVisible(frame->TreePane()));
  SendMessageW(frame->hwnd, WM_COMMAND, editor::kCommandToggleOutline, 0);
  EXPECT_GE(GetScrivoEditorSliderPosition(), 120);  // the remembered width, or the sample's
  EXPECT_TRUE(IsWindowVisible(frame->TreePane()));

  // At idle a changed text is outlined again and the node of the cursor
  // line becomes the selection.
  view->Pane()->View().MoveTo(5, 1);
  view->Pane()->View().InsertText(u"PROCEDURE Gamma\r\n? 3\r\n");
  view->Pane()->View().MoveTo(6, 1);
  SendMessageW(frame->hwnd, WM_IDLEUPDATECMDUI, 1, 0);
  HTREEITEM gamma = nullptr;
  for (HTREEITEM item : frame->Outline()->Children(frame->Outline()->Root()))
    if (frame->Outline()->TextOf(item) == u"Gamma") gamma = item;
  ASSERT_NE(gamma, nullptr);
  EXPECT_EQ(reinterpret_cast<HTREEITEM>(SendMessageW(frame->TreePane(), TVM_GETNEXTITEM, TVGN_CARET, 0)), gamma);
  view->Pane()->View().MoveTo(2, 1);
  SendMessageW(frame->hwnd, WM_IDLEUPDATECMDUI, 1, 0);
  EXPECT_EQ(frame->Outline()->TextOf(reinterpret_cast<HTREEITEM>(
                SendMessageW(frame->TreePane(), TVM_GETNEXTITEM, TVGN_CARET, 0))),
            u"Alpha");
}

// The outline pane and the editor sit in a static splitter: dragging its
// bar sets the pane's width (stored in "SliderPosition"), the editor
// beside it; a drag narrower than the least width closes the pane.
TEST_F(EditorFrameTest, TheSplitterBarSetsTheOutlineWidth) {
  SetScrivoEditorSliderPosition(120);
  ASSERT_NE(editor::OpenSourceEditor(Make("s.prg"), 0, 0), nullptr);
  Pump();
  editor::CEditor* frame = editor::EditorFrames().at(0);
  ASSERT_NE(frame->Splitter(), nullptr);
  EXPECT_EQ(GetParent(frame->TreePane()), frame->Splitter()->hwnd);
  const auto DragBar = [&](int by) {
    RECT bar{};
    ASSERT_TRUE(frame->Splitter()->BarRect(bar));
    POINT from{bar.left + 2, 40};
    ClientToScreen(frame->Splitter()->hwnd, &from);
    StartNewClick();
    InjectMouseMove(from.x, from.y);
    InjectMouseButton(0, true, from.x, from.y);
    Pump();
    InjectMouseMove(from.x + by, from.y);
    InjectMouseButton(0, false, from.x + by, from.y);
    Pump();
  };
  DragBar(40);
  EXPECT_EQ(GetScrivoEditorSliderPosition(), 160);
  RECT tree{}, strip{};
  GetWindowRect(frame->TreePane(), &tree);
  GetWindowRect(frame->TabStrip()->hwnd, &strip);
  EXPECT_EQ(tree.right - tree.left, 160);
  EXPECT_EQ(strip.left - tree.left, 160 + CSplitterWnd::kBarWidth);
  DragBar(-150);
  EXPECT_EQ(GetScrivoEditorSliderPosition(), 0);
  EXPECT_FALSE(IsWindowVisible(frame->TreePane()));
  GetWindowRect(frame->TabStrip()->hwnd, &strip);
  RECT client{};
  GetWindowRect(frame->Splitter()->hwnd, &client);
  EXPECT_EQ(strip.left, client.left);
}

// ---- dragging text ----

struct TextDragTest : EditorFrameTest {
  void SetUp() override {
    EditorFrameTest::SetUp();
    SetScrivoEditorTabbedWindow(0);
  }
  // The screen point just right of the left edge of a column's cell.
  static POINT CellPoint(editor::CScrivoEditorView* view, int32_t line, int column) {
    editor::CScrivoEditWindow& edit = view->Pane()->View();
    POINT at{edit.LeftMargin() + (column - 1 - edit.LeftColumn()) * edit.CellWidth() + 1,
             (line - 1 - edit.TopLine()) * edit.LineHeight() + edit.LineHeight() / 2};
    ClientToScreen(view->Pane()->hwnd, &at);
    return at;
  }
  static void MarkStream(editor::CScrivoEditorView* view, int32_t line, int from, int to) {
    editor::BlockInfo b;
    b.begin = {int16_t(from), line};
    b.end = {int16_t(to), line};
    view->Pane()->View().SelectRange(b, 3);
  }
  // Pressed at `from` (the press taken, so that the editor holds the
  // mouse), moved out of the drag rectangle to `to` and let go there.
  void Drag(int button, POINT from, POINT to) {
    StartNewClick();  // a press, never the second of a double click
    InjectMouseMove(from.x, from.y);
    InjectMouseButton(button, true, from.x, from.y);
    Pump();
    InjectMouseMove(to.x, to.y);
    InjectMouseButton(button, false, to.x, to.y);
  }
};

// The cases of one text: a right press let go without moving changes
// nothing; a right drag answered "copy" keeps the block and inserts the
// copy at the drop; a left drag dropped inside the block is refused; a
// left drag elsewhere moves the block.
TEST_F(TextDragTest, WithinOneText) {
  editor::CScrivoEditorView* view = editor::OpenSourceEditor(Make("d.prg", "abc def\r\n"), 0, 0);
  ASSERT_NE(view, nullptr);
  Pump();
  SetFocus(view->Pane()->hwnd);
  MarkStream(view, 1, 1, 4);  // "abc"
  const POINT inBlock = CellPoint(view, 1, 2), end = CellPoint(view, 1, 8);
  StartNewClick();
  InjectMouseMove(inBlock.x, inBlock.y);
  InjectMouseButton(1, true, inBlock.x, inBlock.y);
  InjectMouseButton(1, false, inBlock.x, inBlock.y);
  Pump();
  ClearModalAnswers();
  EXPECT_EQ(view->FileBytes(), "abc def\r\n");
  MarkStream(view, 1, 1, 4);
  PushModalAnswer(u"menu 4562");
  Drag(1, inBlock, end);
  Pump();
  EXPECT_EQ(view->FileBytes(), "abc defabc\r\n");
  MarkStream(view, 1, 1, 4);
  Drag(0, inBlock, CellPoint(view, 1, 3));
  Pump();
  EXPECT_EQ(view->FileBytes(), "abc defabc\r\n");
  MarkStream(view, 1, 1, 4);
  Drag(0, inBlock, CellPoint(view, 1, 8));
  Pump();
  EXPECT_EQ(view->FileBytes(), " defabcabc\r\n");
  ClearModalAnswers();
}

// Near an editor's bottom edge a drag scrolls the text; a move between
// two views of one text is a move within that text (the block goes once).
TEST_F(TextDragTest, DragScrollAndSecondViews) {
  std::string text = "abc\r\n";
  for (int i = 2; i <= 200; ++i) text += "line " + std::to_string(i) + "\r\n";
  const std::u16string file = Make("long.prg", text);
  editor::CScrivoEditorView* view = editor::OpenSourceEditor(file, 0, 0);
  ASSERT_NE(view, nullptr);
  Pump();
  SetFocus(view->Pane()->hwnd);
  MarkStream(view, 1, 1, 4);
  RECT pane{};
  GetClientRect(view->Pane()->hwnd, &pane);
  POINT bottom{40, pane.bottom - 4};
  ClientToScreen(view->Pane()->hwnd, &bottom);
  Drag(0, CellPoint(view, 1, 2), bottom);
  Pump();
  EXPECT_EQ(view->Pane()->View().TopLine(), 1);
  EXPECT_EQ(view->FileBytes().substr(0, 2), "\r\n");  // the block left line 1
  EXPECT_NE(view->FileBytes().find("abc"), std::string::npos);
  editor::CScrivoEditorView* second = editor::OpenSourceEditor(file, 150, editor::kFixModeFlag);
  ASSERT_NE(second, nullptr);
  vorn::MoveWindow(view->GetParentFrame()->hwnd, 0, 0, 300, 200, kTrue);
  vorn::MoveWindow(second->GetParentFrame()->hwnd, 310, 0, 300, 200, kTrue);
  Pump();
  dynamic_cast<editor::CEditor*>(view->GetParentFrame())->ActivateView(view);
  view->Pane()->View().MoveTo(2, 1);
  Pump();
  MarkStream(view, 2, 1, 5);  // "line"
  const int32_t at = second->Pane()->View().TopLine() + 3;
  Drag(0, CellPoint(view, 2, 2), CellPoint(second, at, 1));
  Pump();
  const std::string bytes = view->FileBytes();
  EXPECT_EQ(bytes, second->FileBytes());
  EXPECT_EQ(bytes.find("line 2\r\n"), std::string::npos);
  EXPECT_NE(bytes.find(" 2\r\n"), std::string::npos);
  size_t count = 0;
  for (size_t i = bytes.find("line"); i != std::string::npos; i = bytes.find("line", i + 1)) ++count;
  EXPECT_EQ(count, 199u);  // moved, neither lost nor doubled
}

// A move into another editor deletes the block in its source; a ".txt"
// file dropped on an editor is inserted at the cursor.
TEST_F(TextDragTest, BetweenEditorsAndDroppedTextFiles) {
  editor::CScrivoEditorView* source = editor::OpenSourceEditor(Make("s.prg", "one two\r\n"), 0, 0);
  ASSERT_NE(source, nullptr);
  editor::CScrivoEditorView* target = editor::OpenSourceEditor(Make("t.prg", "x\r\n"), 0, 0);
  ASSERT_NE(target, nullptr);
  // Side by side: the target frame to the right of the source.
  vorn::MoveWindow(source->GetParentFrame()->hwnd, 0, 0, 300, 200, kTrue);
  vorn::MoveWindow(target->GetParentFrame()->hwnd, 310, 0, 300, 200, kTrue);
  Pump();
  dynamic_cast<editor::CEditor*>(source->GetParentFrame())->ActivateView(source);
  Pump();
  MarkStream(source, 1, 5, 8);  // "two"
  Drag(0, CellPoint(source, 1, 6), CellPoint(target, 1, 2));
  Pump();
  EXPECT_EQ(source->FileBytes(), "one \r\n");
  EXPECT_EQ(target->FileBytes(), "xtwo\r\n");
  std::ofstream(folder / "notes.txt", std::ios::binary) << "note";
  target->Pane()->View().MoveTo(1, 1);
  RECT r{};
  GetWindowRect(target->Pane()->hwnd, &r);
  ASSERT_NE(InjectDropFiles({(r.left + r.right) / 2, (r.top + r.bottom) / 2}, {Make("notes.txt", "note")}), nullptr);
  Pump();
  EXPECT_EQ(target->FileBytes(), "notextwo\r\n");
}

// A block dragged onto a target that takes files only is handed over as a
// file: the drop asks for CF_HDROP and finds one name, of a file that holds
// the block's text; once the drag has ended the file is gone.
struct FilesOnlyTarget final : IDropTarget {
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  HRESULT DragEnter(IDataObject*, DWORD, POINTL, DWORD* effect) override {
    *effect &= DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT DragOver(DWORD, POINTL, DWORD* effect) override {
    *effect &= DROPEFFECT_COPY;
    return S_OK;
  }
  HRESULT DragLeave() override { return S_OK; }
  HRESULT Drop(IDataObject* data, DWORD, POINTL, DWORD* effect) override {
    dropped = true;
    FORMATETC request{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
    STGMEDIUM medium{};
    if (data->GetData(&request, &medium) == S_OK && medium.hGlobal) {
      if (auto names = DropFileNames(static_cast<HDROP>(medium.hGlobal)); names && names->size() == 1) {
        name = Utf16ToUtf8(names->front());
        std::ifstream in(ResolveWindowsPath(names->front()), std::ios::binary);
        content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
      }
      ReleaseStgMedium(&medium);
    }
    *effect = DROPEFFECT_COPY;
    return S_OK;
  }
  std::string name, content;
  bool dropped = false;
};

TEST_F(TextDragTest, ATargetTakingFilesGetsTheBlockAsATemporaryFile) {
  editor::CScrivoEditorView* source = editor::OpenSourceEditor(Make("h.prg", "keep this text\r\n"), 0, 0);
  ASSERT_NE(source, nullptr);
  vorn::MoveWindow(source->GetParentFrame()->hwnd, 0, 0, 300, 200, kTrue);
  Pump();
  CWnd outside;
  // Above the main frame, as another program's window would be.
  ASSERT_TRUE(outside.CreateEx(WS_EX_TOPMOST, nullptr, u"files only", WS_POPUP | WS_VISIBLE, RECT{700, 300, 900, 500},
                               nullptr, 0));
  FilesOnlyTarget target;
  ASSERT_EQ(RegisterDragDrop(outside.hwnd, &target), S_OK);
  SetFocus(source->Pane()->hwnd);
  MarkStream(source, 1, 6, 10);  // "this"
  Drag(0, CellPoint(source, 1, 7), POINT{800, 400});
  Pump();
  RevokeDragDrop(outside.hwnd);
  outside.DestroyWindow();
  EXPECT_TRUE(target.dropped);
  EXPECT_EQ(target.content, "this");
  ASSERT_FALSE(target.name.empty());
  EXPECT_FALSE(std::filesystem::exists(ResolveWindowsPathForCreate(Utf8ToUtf16(target.name)))) << target.name;
  EXPECT_EQ(source->FileBytes(), "keep this text\r\n") << "a copy leaves the block";
}

// Printed from its frame (command 2030) an editor's text goes through the
// frame's print loop: as many pages as the layout's lines per page give,
// each with the frame's title on top and the page text and number below.
TEST_F(EditorFrameTest, TheFramePrintsItsEditorsTextPageByPage) {
  if (!testing_tools::HaveTool("pdftotext") || !testing_tools::HaveTool("pdfinfo")) GTEST_SKIP() << "no poppler tools";
  setenv("VORN_WINDOWS_DIR", (folder / "windows").c_str(), 1);
  std::string text;
  for (int n = 1; n <= 130; ++n) text += "line " + std::to_string(n) + "\r\n";
  editor::CScrivoEditorView* view = editor::OpenSourceEditor(Make("printed.prg", text), 0, 0);
  ASSERT_NE(view, nullptr);
  Pump();
  PushModalAnswer(u"dialog 1");
  SendMessageW(view->GetParentFrame()->hwnd, WM_COMMAND, 2030, 0);
  ClearModalAnswers();
  std::filesystem::path pdf;
  for (const auto& entry : std::filesystem::directory_iterator(PrintSpoolFolder()))
    if (entry.path().extension() == ".pdf") pdf = entry.path();
  ASSERT_FALSE(pdf.empty());
  const std::string info = testing_tools::RunTool("pdfinfo '" + pdf.string() + "'");
  const std::string printed = testing_tools::RunTool("pdftotext -layout '" + pdf.string() + "' -");
  unsetenv("VORN_WINDOWS_DIR");
  std::vector<std::string> pages(1);
  for (char c : printed) {
    if (c == '\f') pages.emplace_back();
    else pages.back() += c;
  }
  if (pages.back().empty()) pages.pop_back();
  ASSERT_GT(pages.size(), 1u);
  const size_t field = info.find("Pages:");
  ASSERT_NE(field, std::string::npos) << info;
  EXPECT_EQ(std::stoi(info.substr(field + 6)), int(pages.size())) << info;
  const std::string footer(ResourceString(31560).begin(), ResourceString(31560).end());
  for (size_t p = 0; p < pages.size(); ++p) {
    EXPECT_NE(pages[p].find("printed.prg - Source Editor"), std::string::npos) << p;
    EXPECT_NE(pages[p].find(footer + std::to_string(p + 1) + " "), std::string::npos) << p;
  }
  EXPECT_NE(pages.front().find("line 1\n"), std::string::npos);
  EXPECT_NE(pages.back().find("line 130"), std::string::npos);
}

}  // namespace
}  // namespace vorn
