// The debugger's source window over the source editor, with fixture files:
// lines longer than the editor's maximum raise it by 128 characters a try
// (silently), a line beyond the longest an editor line can be says so once
// and leaves the window empty, a read-only file is flagged, and a file
// another window shows already is a second view of that text (the disk is
// not read again, marks show in both); over the margin the mouse shows the
// library's cursor 201.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "debugger/debugger_settings.h"
#include "debugger/views/module_view.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "host/framework/frame_wnd.h"
#include "host/framework/win_app.h"
#include "host/os/clipboard.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"

namespace {

using namespace vorn;
using namespace vorn::debugger;

class DebuggerSourceView : public ::testing::Test {
 protected:
  void SetUp() override {
    base = "/tmp/vorndebug-view-" + std::to_string(getpid());
    settingsFile = base + ".ini";
    std::remove(settingsFile.c_str());
    InitSettingsFileName(Utf8ToUtf16(settingsFile));
    ForgetDebuggerSettings();
    library = LoadLibraryW(Utf8ToUtf16(VORN_DEBUGGER_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    SetCurrentResourceHandle(library);
    // The editor's key map comes from the debugger's library.
    ASSERT_NE(editor::CreateScrivoGlobal(library), nullptr);
    frame = new CFrameWnd;
    frame->deleteOnDestroy = true;
    frame->LoadFrame(9999);
    app.mainWindow = frame;
    frame->MoveWindow(0, 0, 640, 480);
  }
  void TearDown() override {
    frame->DestroyWindow();
    app.mainWindow = nullptr;
    for (const std::string& file : files) {
      chmod(file.c_str(), 0644);
      std::remove(file.c_str());
    }
    SetCurrentResourceHandle(nullptr);
    std::remove(settingsFile.c_str());
    InitSettingsFileName(u"");
    ForgetDebuggerSettings();
  }
  CDebuggerModuleView* NewView() {
    auto* view = new CDebuggerModuleView;
    view->deleteOnDestroy = true;
    view->Create(nullptr, u"", WS_CHILD | WS_VISIBLE, RECT{0, 0, 600, 400}, frame, 0xE900 + next++, nullptr);
    return view;
  }
  // A file of the lines; its name in the Windows form.
  std::u16string Fixture(const std::string& name, const std::string& text) {
    const std::string path = base + "-" + name;
    std::ofstream(path, std::ios::binary) << text;
    files.push_back(path);
    return Utf8ToUtf16("c:" + path);
  }
  static int MaxLineLength(CDebuggerModuleView* view) {
    return editor::EditKernel::From(view->Editor()->Instance())->maxLineLength;
  }

  CWinApp app{u"VORNDEBUG"};
  CFrameWnd* frame = nullptr;
  HINSTANCE library = nullptr;
  std::string base, settingsFile;
  std::vector<std::string> files;
  int next = 0;
};

TEST_F(DebuggerSourceView, LongLinesRaiseTheLimitUntilTheLongestEditorLine) {
  struct Case {
    int beyond;   // characters beyond the editor's maximum
    bool loads;
    int retries;
    int boxes;
  } cases[] = {{0, true, 0, 0}, {1, true, 1, 0}, {300, true, 3, 0}, {4097, false, -1, 1}};
  for (const Case& c : cases) {
    CDebuggerModuleView* view = NewView();
    const int maximum = MaxLineLength(view);
    const int length = c.beyond > 4096 ? c.beyond : maximum + c.beyond;
    const std::u16string file =
        Fixture("long" + std::to_string(c.beyond) + ".prg", "x = 1\r\n* " + std::string(length - 2, 'a') + "\r\n? x\r\n");
    testing::internal::CaptureStderr();
    EXPECT_EQ(view->LoadFile(file), c.loads) << c.beyond;
    const std::string said = testing::internal::GetCapturedStderr();
    int boxes = 0;
    for (size_t at = said.find("box: "); at != std::string::npos; at = said.find("box: ", at + 1)) ++boxes;
    EXPECT_EQ(boxes, c.boxes) << c.beyond << said;
    if (c.loads) {
      EXPECT_EQ(view->LoadRetries(), c.retries) << c.beyond;
      EXPECT_EQ(view->LineText(2).size(), static_cast<size_t>(length)) << c.beyond;
      EXPECT_EQ(view->LineText(3), u"? x");
    } else {
      EXPECT_NE(said.find("longer than 4096 characters"), std::string::npos) << said;
      EXPECT_EQ(view->LineCount(), 0);
    }
  }
}

TEST_F(DebuggerSourceView, AReadOnlyFileIsFlaggedAndNeverChanged) {
  const std::u16string writable = Fixture("rw.prg", "x = 1\r\n");
  const std::u16string locked = Fixture("ro.prg", "y = 2\r\n");
  chmod(files.back().c_str(), 0444);
  CDebuggerModuleView* one = NewView();
  ASSERT_TRUE(one->LoadFile(writable));
  EXPECT_EQ(one->EditorState(), CDebuggerModuleView::kStateLoaded | CDebuggerModuleView::kStateOpenedForReading);
  CDebuggerModuleView* two = NewView();
  ASSERT_TRUE(two->LoadFile(locked));
  EXPECT_EQ(two->EditorState(), CDebuggerModuleView::kStateLoaded | CDebuggerModuleView::kStateOpenedForReading |
                                    CDebuggerModuleView::kStateReadOnly);
  // Typed into, the text stays as the file has it.
  two->SetCaret(1, 1);
  SendMessageW(two->EditorWindow(), WM_CHAR, 'z', 0);
  EXPECT_EQ(two->LineText(1), u"y = 2");
}

TEST_F(DebuggerSourceView, AFileShownAlreadyIsASecondViewOfItsText) {
  const std::u16string file = Fixture("shared.prg", "* one\r\nx = 1\r\n? x\r\n");
  CDebuggerModuleView* first = NewView();
  ASSERT_TRUE(first->LoadFile(file));
  // Gone from the disk: the second window reads nothing.
  std::remove(files.back().c_str());
  CDebuggerModuleView* second = NewView();
  ASSERT_TRUE(second->LoadFile(file));
  EXPECT_EQ(second->Editor()->Instance(), first->Editor()->Instance());
  EXPECT_EQ(second->LineCount(), first->LineCount());
  EXPECT_EQ(second->LineText(2), u"x = 1");
  first->SetBreakpointMark(2, true);
  EXPECT_EQ(second->LineState(2), CDebuggerModuleView::kBreakpointLine);
  // Another file into the second window: the first keeps its own.
  ASSERT_TRUE(second->LoadFile(Fixture("next.prg", "y = 2\r\n")));
  EXPECT_EQ(second->LineText(1), u"y = 2");
  EXPECT_EQ(first->LineText(1), u"* one");
  EXPECT_NE(second->Editor()->Instance(), first->Editor()->Instance());
  // A file that is not there and no window shows is not made.
  CDebuggerModuleView* third = NewView();
  EXPECT_FALSE(third->LoadFile(Fixture("other.prg", "") + u"x"));
  EXPECT_EQ(third->LineCount(), 0);
}

TEST_F(DebuggerSourceView, TheMarginShowsTheLibrarysCursor) {
  CDebuggerModuleView* view = NewView();
  ASSERT_TRUE(view->LoadFile(Fixture("cursor.prg", "x = 1\r\n")));
  const HCURSOR arrow = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
  SendMessageW(view->EditorWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
  const HCURSOR margin = GetCursor();
  EXPECT_NE(margin, nullptr);
  EXPECT_NE(margin, arrow);
  SendMessageW(view->EditorWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(60, 5));
  EXPECT_EQ(GetCursor(), arrow);
  SendMessageW(view->EditorWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
  EXPECT_EQ(GetCursor(), margin);
}

TEST_F(DebuggerSourceView, TheFindCommandTakesTheLastSearchsChoices) {
  CDebuggerModuleView* first = NewView();
  ASSERT_TRUE(first->LoadFile(Fixture("one.prg", "x = 1\r\ny = x\r\n")));
  first->SetCaret(2, 5);
  first->StartFindCommand();
  EXPECT_EQ(first->search.text, u"x");
  EXPECT_EQ(first->search.flags, 96u | CDebuggerModuleView::kFound);
  // A backward search with match case in one window...
  first->search.flags |= CDebuggerModuleView::kBackward | CDebuggerModuleView::kMatchCase;
  ASSERT_TRUE(first->FindNext([](const std::u16string&, UINT) { return IDNO; }));
  EXPECT_EQ(first->CaretLine(), 1);
  // ...holds for the next Find command in another; a blank at the caret
  // gives an empty text.
  CDebuggerModuleView* second = NewView();
  ASSERT_TRUE(second->LoadFile(Fixture("two.prg", "a = 1\r\n")));
  second->SetCaret(1, 2);
  second->StartFindCommand();
  EXPECT_EQ(second->search.text, u"");
  EXPECT_EQ(second->search.flags,
            96u | CDebuggerModuleView::kBackward | CDebuggerModuleView::kMatchCase);
  // Put back for the windows after this test.
  first->search.flags = 96;
  ASSERT_TRUE(first->FindNext([](const std::u16string&, UINT) { return IDNO; }));
}

TEST_F(DebuggerSourceView, KeysMoveTheCaretThroughTheEditorsKeyMap) {
  CDebuggerModuleView* view = NewView();
  ASSERT_TRUE(view->LoadFile(Fixture("keys.prg", "x = 1\r\ny = 22\r\n? x\r\n")));
  SetFocus(view->EditorWindow());
  SendMessageW(view->EditorWindow(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(view->CaretLine(), 2);
  SendMessageW(view->EditorWindow(), WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(view->CaretColumn(), 7);
  // Nothing to copy until a text is selected (here by a search).
  EXPECT_FALSE(view->HasSelectionOrTip());
  view->SetCaret(1, 1);
  view->search.text = u"22";
  ASSERT_TRUE(view->FindNext([](const std::u16string&, UINT) { return IDNO; }));
  EXPECT_TRUE(view->HasSelectionOrTip());
  view->CopyToClipboard();
  ASSERT_TRUE(OpenClipboard(nullptr));
  const auto* copied = static_cast<const char16_t*>(GlobalLock(GetClipboardData(CF_UNICODETEXT)));
  EXPECT_EQ(std::u16string(copied ? copied : u""), u"22");
  CloseClipboard();
}

}  // namespace
