// A source editor's own commands and its find and replace, on a view
// without a window through a site that records what the editor shows and
// runs: the question at the end of the text answered by the modal script,
// the messages after a wrap, backward searches in front of the block,
// Replace all and its undo steps, the read-only refusal, the remembered
// text; case changes, comments, the go-to-line variants, running the
// marked lines, help on a word and the keyboard macro's record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/editor_commands.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/keyboard_api.h"
#include "editor/named_commands.h"
#include "editor/scrivo_edit_window.h"
#include "editor/scrivo_global.h"
#include "app/clipboard_exchange.h"
#include "engine/services/number_prompt.h"
#include "host/os/clipboard.h"
#include "host/os/input.h"
#include "editor/scrivo_view.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/compiler_startup.h"
#include "engine/interp/startup.h"
#include "host/os/dialogs.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modal_answers.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"
#include "tests/editor/test_kernel_api.h"

namespace vorn::editor {
namespace {

// Stands between the commands under test and the view, noting each request instead of carrying it
// out. The view pointer is borrowed, so the view has to stay alive for as long as commands run
// through this site.
class RecordingSite : public SourceEditorSite {
 public:
  explicit RecordingSite(CScrivoView* view) : view_(view) {}
  CScrivoView* EditorView() override { return view_; }
  std::u16string Title() override { return u"t.prg"; }
  std::u16string FileName() override { return fileName; }
  uint32_t Kind() override { return 0x1000; }
  bool ReadOnly() override { return readOnly; }
  HWND Window() override { return nullptr; }
  bool SaveFile() override { return saves; }
  void RunCommand(std::u16string_view text) override { commands.emplace_back(text); }
  void RunFileAction(int action) override { actions.push_back(action); }
  void OpenFile(int kind, const std::u16string& path) override { opened.emplace_back(kind, path); }
  void ShowStatus(std::u16string_view text) override { status = text; }
  // Notes the text first and then lets the base class produce the result, so the caller still acts
  // on the scripted answer while a test can count the boxes and read their texts.
  int ShowMessage(HWND owner, std::u16string_view text, std::u16string_view caption, UINT style) override {
    messages.emplace_back(text);
    return SourceEditorSite::ShowMessage(owner, text, caption, style);
  }
  std::u16string fileName;
  // With saves left false SaveFile reports failure, so a test that expects a file to run has to
  // set it as well as a file name.
  bool readOnly = false, saves = false;
  std::vector<std::u16string> commands, messages;
  std::vector<int> actions;
  std::vector<std::pair<int, std::u16string>> opened;
  std::u16string status;

 private:
  CScrivoView* view_;
};

class EditorCommandsTest : public ::testing::Test {
 protected:
  // The order matters: the global object owns the host, the host needs its kernel before a view is
  // built on it, and site and commands are built on the view. The settings file carries the
  // process id, so test processes running side by side do not share one.
  void SetUp() override {
    settings = std::filesystem::temp_directory_path() / ("vorn-editor-commands-" + std::to_string(::getpid()) + ".ini");
    std::filesystem::remove(settings);
    ClearModalAnswers();
    global = std::make_unique<CScrivoGlobal>(nullptr);
    InitSettingsFileName(std::u16string(settings.u16string()));
    host = &global->Host();
    host->kernel = test::CreateTestKernelApi();
    view = std::make_unique<CScrivoView>(host, 0, true);
    global->ApplyEditorSettingsToWindow(*view);
    site = std::make_unique<RecordingSite>(view.get());
    commands = std::make_unique<CSourceEditorCommands>(*site);
    // These two texts are reached through free functions and outlive a fixture; uncleared, the
    // words of one test would turn up in the next.
    RememberedSearchText().clear();
    RememberedReplaceText().clear();
  }
  // Takes things down against the order of SetUp: the commands go before the view they work on,
  // and the view before the kernel. The host's pointer is set to null because the global object is
  // destroyed only later, with the fixture's members, and must not find a freed kernel.
  void TearDown() override {
    ClearModalAnswers();
    commands.reset();
    view.reset();
    DestroyEditKernelApi(host->kernel);
    host->kernel = nullptr;
    InitSettingsFileName(u"");
    std::filesystem::remove(settings);
  }
  // Inserts at the cursor and does not replace what is there. Clearing the undo stack afterwards
  // makes the given text the starting point, so Undo in a test takes back only what the test did.
  void Text(const char16_t* text) {
    IDEApi_InsertText(host->kernel->runCommands, view->Position(), text);
    IDEApi_ClearUndo(host->kernel->runCommands, view->Position());
  }
  // GetTextAt hands over an array that the caller frees, so the text is copied before the delete.
  // An empty line returns early without asking for text.
  std::u16string Line(int32_t n) {
    int16_t length = view->GetLineLength(n);
    if (length <= 0) return {};
    char16_t* t = view->GetTextAt(n, length);
    std::u16string s = t;
    delete[] t;
    return s;
  }
  // Joins the lines, counted from 1, with a bar between them: "x1\r\nx2" reads as "x1|x2". An
  // empty line shows as nothing between two bars.
  std::u16string All() {
    std::u16string s;
    for (int32_t n = 1; n <= view->Instance()->lineCount; ++n) s += (n > 1 ? u"|" : u"") + Line(n);
    return s;
  }
  // Takes the column before the line, the reverse of MoveTo. Columns count from 1 and the end
  // column lies behind the last marked character: Select(1, 1, 4, 1) on "abc hello" marks "abc".
  void Select(int16_t column1, int32_t line1, int16_t column2, int32_t line2, uint8_t type = 3) {
    BlockInfo b;
    b.begin = {column1, line1};
    b.end = {column2, line2};
    view->SelectRange(b, type);
  }
  int32_t CursorLine() { return view->Position()->cursorLine; }
  int CursorColumn() { return view->Position()->cursorColumn; }
  void Undo() { IDEApi_Undo(host->kernel->runCommands, view->Position()); }
  CEditorSearch& Search() { return commands->Search(); }

  std::filesystem::path settings;
  std::unique_ptr<CScrivoGlobal> global;
  EditorHost* host = nullptr;
  std::unique_ptr<CScrivoView> view;
  std::unique_ptr<RecordingSite> site;
  std::unique_ptr<CSourceEditorCommands> commands;
};

std::u16string Str(unsigned id) { return std::u16string(ResourceString(id)); }

TEST_F(EditorCommandsTest, FindNextAtTheEndAsksAndTheAnswerDecides) {
  Text(u"one x\r\ntwo\r\nthree");
  view->MoveTo(3, 1);
  Search().SetSearchText(u"x");
  PushModalAnswer(u"box 7");
  EXPECT_FALSE(Search().FindNext());
  ASSERT_EQ(site->messages.size(), 1u);
  // The question is made of two resource strings with two blanks between them.
  EXPECT_EQ(site->messages[0], Str(33231) + u"  " + Str(33232));
  EXPECT_EQ(CursorLine(), 3);
  EXPECT_EQ(CursorColumn(), 1);
  PushModalAnswer(u"box 6");
  EXPECT_TRUE(Search().FindNext());
  EXPECT_EQ(CursorLine(), 1);
  // The mask picks out one bit, since the options word may hold others at the same time.
  EXPECT_EQ(*Search().Options() & kFindKnown, kFindKnown);
  // Read back through the settings store and not from the search object, which shows that the text
  // was written out.
  EXPECT_EQ(ReadSettingString(u"ScrivoEditor", u"TempSearchString", u"", 80), u"x");
}

// One answer is scripted but two messages come: the question at the end, then the outcome of the
// search that went on from the top. Only the second text differs between the two halves.
TEST_F(EditorCommandsTest, ASecondFailureAfterTheWrapTellsWhetherTheTextWasEverFound) {
  Text(u"abc\r\ndef");
  view->MoveTo(2, 4);
  Search().SetSearchText(u"zz");
  PushModalAnswer(u"box 6");
  EXPECT_FALSE(Search().FindNext());
  ASSERT_EQ(site->messages.size(), 2u);
  EXPECT_EQ(site->messages[1], Str(33233));
  // Found once before: the second failure only says the end was reached.
  site->messages.clear();
  // A hit on any text counts as found before: "qq" itself never matches, yet its second message is
  // 33231 and not 33233. Finding "abc" shows no message, so both counted below belong to "qq".
  Search().SetSearchText(u"abc");
  EXPECT_TRUE(Search().FindNext());
  Search().SetSearchText(u"qq");
  PushModalAnswer(u"box 6");
  EXPECT_FALSE(Search().FindNext());
  ASSERT_EQ(site->messages.size(), 2u);
  EXPECT_EQ(site->messages[1], Str(33231));
  // The flag is down again after the search gave up, so it does not carry over into the next one.
  EXPECT_EQ(*Search().Options() & kFindContinued, 0);
}

// The x's stand at columns 1, 4 and 7, and the block covers "x3" with the cursor behind it at 9.
// Searching back from the cursor would hit column 7 inside the block; starting in front of the
// block gives 4.
TEST_F(EditorCommandsTest, BackwardSearchStartsInFrontOfTheBlock) {
  Text(u"x1 x2 x3");
  Select(7, 1, 9, 1);
  view->MoveTo(1, 9);
  // Marked once more after MoveTo, so that the block is certain to be there with the cursor at its
  // end.
  Select(7, 1, 9, 1);
  *Search().Options() |= kFindBackward;
  Search().SetSearchText(u"x");
  EXPECT_TRUE(Search().FindNext());
  EXPECT_EQ(CursorLine(), 1);
  EXPECT_EQ(EditKernel::From(view->Instance())->matchMark.begin.index, 4);
}

TEST_F(EditorCommandsTest, ReplaceAllReplacesEveryMatchAndUndoesOneAtATime) {
  Text(u"x1\r\nx2 x\r\nx3");
  view->MoveTo(2, 2);
  Search().SetSearchText(u"zz");
  Search().SetReplaceText(u"q");
  EXPECT_FALSE(Search().Replace(true));
  EXPECT_EQ(All(), u"x1|x2 x|x3");
  EXPECT_EQ(CursorLine(), 2);
  EXPECT_EQ(CursorColumn(), 2);

  // Without GroupUndo each replacement is its own undo step.
  view->Instance()->modes &= uint16_t(~kModeJoinSameClass);
  Search().SetSearchText(u"x");
  Search().SetReplaceText(u"yy");
  EXPECT_TRUE(Search().Replace(true));
  EXPECT_EQ(All(), u"yy1|yy2 yy|yy3");
  EXPECT_EQ(Search().Replacements(), 4);
  // Undo takes back the latest change first. That "x3" returns before the others shows that the
  // replacing ran from top to bottom.
  const char16_t* steps[] = {u"yy1|yy2 yy|x3", u"yy1|yy2 x|x3", u"yy1|x2 x|x3", u"x1|x2 x|x3"};
  for (const char16_t* expected : steps) {
    Undo();
    EXPECT_EQ(All(), expected);
  }
}

// The refusal takes one message and leaves the text alone. The second half gives 100 characters
// and gets 79 back, which with a closing null fill a field of 80.
TEST_F(EditorCommandsTest, ReadOnlyEditorsRefuseReplacingAndTextsFitTheirFields) {
  Text(u"x");
  site->readOnly = true;
  Search().SetSearchText(u"x");
  Search().SetReplaceText(u"y");
  EXPECT_FALSE(Search().Replace(false));
  EXPECT_EQ(All(), u"x");
  ASSERT_EQ(site->messages.size(), 1u);
  EXPECT_EQ(site->messages[0], Str(33260));
  Search().SetSearchText(std::u16string(100, u'a'));
  EXPECT_EQ(Search().SearchText().size(), 79u);
}

// The stand-in dialogs open with the word at the cursor and drive the
// search through their buttons.
TEST_F(EditorCommandsTest, FindAndReplaceDialogsDriveTheSearch) {
  Text(u"alpha beta\r\nbeta");
  // Column 2 lies inside "alpha", which is how that word comes to fill the search field.
  view->MoveTo(1, 2);
  Search().ShowFindDialog();
  HWND find = FindDialogWindow();
  ASSERT_NE(find, nullptr);
  EXPECT_TRUE(IsWindowVisible(find));
  char16_t text[80] = {};
  GetDlgItemTextW(find, kFindTextItem, text, 80);
  EXPECT_EQ(std::u16string(text), u"alpha");
  SetDlgItemTextW(find, kFindTextItem, u"beta");
  // SendMessageW returns only after the dialog has handled the button, so the result can be
  // checked on the next line.
  SendMessageW(find, WM_COMMAND, kFindNextItem, 0);
  EXPECT_EQ(CursorLine(), 1);
  // "alpha" takes columns 1 to 5 and the blank column 6, so the match begins at 7.
  EXPECT_EQ(EditKernel::From(view->Instance())->matchMark.begin.index, 7);
  Search().ShowReplaceDialog();
  HWND replace = ReplaceDialogWindow();
  ASSERT_NE(replace, nullptr);
  // Opening the replace dialog hides the find dialog, so the two are not on screen together.
  EXPECT_FALSE(IsWindowVisible(find));
  SetDlgItemTextW(replace, kFindTextItem, u"beta");
  SetDlgItemTextW(replace, kReplaceTextItem, u"gamma");
  SendMessageW(replace, WM_COMMAND, kReplaceAllItem, 0);
  EXPECT_EQ(All(), u"alpha gamma|gamma");
  SendMessageW(replace, WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(IsWindowVisible(replace));
}

// The editor's own commands are offered only where they can act.
TEST_F(EditorCommandsTest, OwnCommandsAreOfferedWhereTheyCanAct) {
  Text(u"abc\r\n\r\nx");
  auto enabled = [&](UINT id) { return commands->OwnCommandEnabled(id); };
  view->MoveTo(2, 1);
  EXPECT_FALSE(enabled(kCmdRunLine));  // an empty line
  view->MoveTo(1, 1);
  EXPECT_TRUE(enabled(kCmdRunLine));
  // Without a block the case commands and kCmdCommentNothing are off, while kCmdComment stays on.
  // Marking "abc" further down turns them on.
  for (UINT id : {kCmdUpperCase, kCmdLowerCase, kCmdCapitalise, kCmdCommentNothing}) EXPECT_FALSE(enabled(id)) << id;
  EXPECT_TRUE(enabled(kCmdComment));
  Select(1, 1, 4, 1);
  for (UINT id : {kCmdUpperCase, kCmdLowerCase, kCmdCapitalise, kCmdCommentNothing, kCmdRunLine})
    EXPECT_TRUE(enabled(id)) << id;
  // Find next once a search text is known; nothing to play before keys
  // were recorded.
  EXPECT_FALSE(enabled(kCmdFindNext));
  Search().SetSearchText(u"x");
  EXPECT_TRUE(Search().FindNext());
  EXPECT_TRUE(enabled(kCmdFindNext));
  // The recorder is reached through a static function and not through the fixture, so it is
  // cleared here to be sure that no keys are left in it.
  IDEKBDFrameAPIImpl* frame = IDEKBDFrameAPIImpl::Latest();
  ASSERT_NE(frame, nullptr);
  frame->ClearRecorded();
  EXPECT_FALSE(enabled(kCmdPlayMacro));
  EXPECT_TRUE(enabled(kCmdRecordMacro));
  // The macro's menu item says whether it starts or stops recording.
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kCmdRecordMacro, u"Record\tCtrl+Q");
  // Sends an update request through the commands, as a menu does for its items, and reads back the
  // text of the only item. The shortcut behind the tab has to survive the change of wording.
  auto itemText = [&] {
    CommandUpdate item;
    item.id = kCmdRecordMacro;
    item.menu = menu;
    item.DoUpdate(commands.get(), true);
    char16_t text[64] = {};
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    return std::u16string(text);
  };
  EXPECT_EQ(itemText(), Str(34276) + u"\tCtrl+Q");
  commands->ToggleRecording();
  EXPECT_EQ(itemText(), Str(34277) + u"\tCtrl+Q");
  // Recording has started but holds no key yet, so there is still nothing to play.
  EXPECT_FALSE(enabled(kCmdPlayMacro));
  commands->ToggleRecording();
  DestroyMenu(menu);
  // A read-only text offers none of the commands that change it.
  site->readOnly = true;
  for (UINT id : {kCmdReplace, kCmdUpperCase, kCmdComment, kCmdUncomment, kCmdRecordMacro}) EXPECT_FALSE(enabled(id)) << id;
  // Searching changes nothing in the text, so it stays on offer in a read-only editor.
  EXPECT_TRUE(enabled(kCmdFindNext));
}

TEST_F(EditorCommandsTest, CaseChanges) {
  Text(u"abc hello WORLD");
  // No block is marked, so the command changes nothing.
  commands->ConvertBlock(kCmdUpperCase);
  EXPECT_EQ(All(), u"abc hello WORLD");
  Select(1, 1, 4, 1);
  commands->ConvertBlock(kCmdUpperCase);
  EXPECT_EQ(All(), u"ABC hello WORLD");
  // Columns 5 to 15 hold "hello WORLD". Capitalise raises first letters and lowers the rest, so
  // "WORLD" becomes "World".
  Select(5, 1, 16, 1);
  commands->ConvertBlock(kCmdCapitalise);
  EXPECT_EQ(All(), u"ABC Hello World");
  Select(1, 1, 4, 1);
  commands->ConvertBlock(kCmdLowerCase);
  EXPECT_EQ(All(), u"abc Hello World");
  // Takes back only the last conversion; the two before it stay.
  Undo();
  EXPECT_EQ(All(), u"ABC Hello World");
}

TEST_F(EditorCommandsTest, CommentAndUncommentLines) {
  Text(u"a\r\nb\r\nc\r\nd");
  Select(1, 1, 2, 3);
  commands->CommentLines(true);
  EXPECT_EQ(All(), u"//a|//b|//c|d");
  LinePaintInfo block;
  ASSERT_EQ(host->kernel->getBlockForPaint(0, &block, view->Position()), 1);
  EXPECT_EQ(block.blockBeginLine, 1);
  EXPECT_EQ(block.blockBeginColumn, 1);
  EXPECT_EQ(block.blockEndLine, 3);
  // The block grows with the inserted marks: "//c" has three characters and the block is painted
  // up to column 3.
  EXPECT_EQ(block.blockEndColumn, 3);
  // A single Undo removes all three marks, so the command is one undo step.
  Undo();
  EXPECT_EQ(All(), u"a|b|c|d");
  // Adds no text; it is called to empty the undo stack.
  Text(u"");
  view->MoveTo(1, 1);
  IDEApi_InsertText(host->kernel->runCommands, view->Position(), u"//");
  // Only the first line carries the marks now. Uncommenting all four lines strips them there and
  // leaves "b", "c" and "d" untouched.
  Select(1, 1, 2, 4);
  commands->CommentLines(false);
  EXPECT_EQ(All(), u"a|b|c|d");
}

// The edit commands on an editor window (the clipboard is the window's):
// states by the block, the clipboard and the undo stack; a read-only
// editor refuses every change and still copies.
TEST_F(EditorCommandsTest, EditCommandsAndTheirStates) {
  // Window, site and commands are locals, so they are gone, the commands first, before TearDown
  // destroys the kernel that the window uses.
  CScrivoEditWindow window(host, u"Editor block type");
  global->ApplyEditorSettingsToWindow(window);
  RecordingSite windowSite(&window);
  CSourceEditorCommands edit(windowSite);
  IDEApi_InsertText(host->kernel->runCommands, window.Position(), u"one two\r\nthree");
  IDEApi_ClearUndo(host->kernel->runCommands, window.Position());
  // Does for this window what All does for the fixture's view. An empty line leaves the pointer
  // null, which delete[] accepts.
  auto text = [&] {
    std::u16string all;
    for (int32_t n = 1; n <= window.Instance()->lineCount; ++n) {
      int16_t length = window.GetLineLength(n);
      char16_t* t = length > 0 ? window.GetTextAt(n, length) : nullptr;
      all += (n > 1 ? u"|" : u"") + std::u16string(t != nullptr ? t : u"");
      delete[] t;
    }
    return all;
  };
  PutClipboardString(u"", 0);
  ASSERT_TRUE(OpenClipboard(nullptr));
  // Takes away whatever the clipboard held, or Paste would not be off below.
  EmptyClipboard();
  CloseClipboard();
  EXPECT_FALSE(edit.EditCommandEnabled(kCmdEditCopy));
  EXPECT_FALSE(edit.EditCommandEnabled(kCmdEditCut));
  EXPECT_FALSE(edit.EditCommandEnabled(kCmdEditPaste));  // nothing on the clipboard
  EXPECT_FALSE(edit.EditCommandEnabled(kCmdEditUndo));
  EXPECT_TRUE(edit.EditCommandEnabled(kCmdEditSelectAll));
  BlockInfo b;
  b.begin = {1, 1};
  b.end = {4, 1};
  window.SelectRange(b, 3);
  EXPECT_TRUE(edit.EditCommandEnabled(kCmdEditCut));
  edit.EditCommand(kCmdEditCut);
  EXPECT_EQ(text(), u" two|three");
  EXPECT_TRUE(edit.EditCommandEnabled(kCmdEditPaste));
  EXPECT_TRUE(edit.EditCommandEnabled(kCmdEditUndo));
  // "three" has five letters, so column 6 is behind its end and the pasted "one" joins on as
  // "threeone".
  window.MoveTo(2, 6);
  edit.EditCommand(kCmdEditPaste);
  EXPECT_EQ(text(), u" two|threeone");
  edit.EditCommand(kCmdEditUndo);
  EXPECT_EQ(text(), u" two|three");
  edit.EditCommand(kCmdEditRedo);
  EXPECT_EQ(text(), u" two|threeone");
  edit.EditCommand(kCmdEditSelectAll);
  edit.EditCommand(kCmdEditClear);
  EXPECT_EQ(text(), u"");
  edit.EditCommand(kCmdEditUndo);
  EXPECT_EQ(text(), u" two|threeone");
  // 2066 and 2067: the start of the text and behind its last character.
  HandlerCall call;
  call.message = WM_COMMAND;
  // Goes through OnCmdMsg with code 0, which runs the command. The last line, "threeone", has
  // eight characters, so the cursor ends at column 9.
  call.id = kCmdEndOfText;
  EXPECT_TRUE(edit.OnCmdMsg(kCmdEndOfText, 0, call));
  EXPECT_EQ(window.Position()->cursorLine, 2);
  EXPECT_EQ(window.Position()->cursorColumn, 9);

  windowSite.readOnly = true;
  // A block is marked again so that Cut is off because of the read-only state and not for lack of
  // a block.
  window.SelectRange(b, 3);
  EXPECT_TRUE(edit.EditCommandEnabled(kCmdEditCopy));
  // Each command is off and is then sent all the same: the text must not change and each attempt
  // adds one message, four in all.
  for (UINT id : {kCmdEditCut, kCmdEditClear, kCmdEditPaste, kCmdEditUndo}) {
    EXPECT_FALSE(edit.EditCommandEnabled(id));
    edit.EditCommand(id);
  }
  EXPECT_EQ(text(), u" two|threeone");
  EXPECT_EQ(windowSite.messages.size(), 4u);  // each refused change said so
}

// The file under the cursor: an include file found in the current folder
// opens through the file action (as kind 58); a word starting with "/"
// names no file, and the open dialog runs instead (answered cancel).
TEST_F(EditorCommandsTest, OpenTheFileUnderTheCursor) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vorn-cursor-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "inc.h") << "#define X 1\n";
  // The form with an error code does not throw when the current folder cannot be read; the
  // temporary folder then serves as the place to return to.
  std::error_code noFolder;
  std::filesystem::path before = std::filesystem::current_path(noFolder);
  if (noFolder) before = std::filesystem::temp_directory_path();
  // Changes the folder of the whole process, so the old one is set again at the end, before this
  // one is deleted.
  std::filesystem::current_path(folder);
  Text(u"#include \"inc.h\"\r\n// see /x.prg");
  // Column 12 is the "n" of "inc.h": the quote stands at 10 and the name begins at 11.
  view->MoveTo(1, 12);
  commands->OpenFileAtCursor();
  ASSERT_EQ(site->opened.size(), 1u);
  EXPECT_EQ(site->opened[0].first, 58);
  EXPECT_TRUE(site->opened[0].second.ends_with(u"inc.h"));
  // Column 9 is the "x" right behind the slash, so the word under the cursor is "/x.prg".
  view->MoveTo(2, 9);
  PushModalAnswer(u"cancel");
  commands->OpenFileAtCursor();
  EXPECT_EQ(site->opened.size(), 1u);
  EXPECT_FALSE(TakeModalAnswer(u"file").has_value());  // the dialog took the answer
  // Paging by command, as the keys do.
  std::u16string many;
  for (int i = 0; i < 200; ++i) many += u"x\r\n";
  view->MoveTo(1, 1);
  IDEApi_InsertText(host->kernel->runCommands, view->Position(), many.c_str());
  view->MoveTo(1, 1);
  // No window gives this view a height, so the test sets one for the page commands to work with.
  view->Position()->windowHeight = 10;
  HandlerCall call;
  call.id = kCmdPageDown;
  EXPECT_TRUE(commands->OnCmdMsg(kCmdPageDown, 0, call));
  EXPECT_GT(CursorLine(), 1);
  call.id = kCmdPageUp;
  EXPECT_TRUE(commands->OnCmdMsg(kCmdPageUp, 0, call));
  EXPECT_EQ(CursorLine(), 1);
  std::filesystem::current_path(before);
  std::filesystem::remove_all(folder);
}

// The status pane shows the cursor's line and column.
TEST_F(EditorCommandsTest, CursorPaneShowsLineAndColumn) {
  Text(u"first\r\nsecond line");
  view->MoveTo(2, 4);
  // Catches the text that the handler would otherwise put on a pane. The code kUpdateCommandCode
  // asks for the state, where code 0 runs a command.
  struct TextUpdate : CommandUpdate {
    void SetText(const std::u16string& t) override { text = t; }
    std::u16string text;
  } update;
  update.id = kPaneCursorPosition;
  HandlerCall call;
  call.update = &update;
  call.id = kPaneCursorPosition;
  EXPECT_TRUE(commands->OnCmdMsg(kPaneCursorPosition, kUpdateCommandCode, call));
  EXPECT_EQ(update.text, u"Line 2, Col 4");
}

// Bracket match: the state asks without moving; the command moves to the
// partner or beeps once.
TEST_F(EditorCommandsTest, BracketMatchCommands) {
  // The matching below relies on the bracket table installed here.
  InstallBracketTable(view->Instance());
  Text(u"x = (a[1] + b)");
  view->MoveTo(1, 5);
  EXPECT_TRUE(commands->MatchBracket(true, false));
  EXPECT_EQ(CursorColumn(), 5);
  EXPECT_TRUE(commands->MatchBracket(true, true));
  // The opening bracket is at column 5 and its partner at 14; the inner pair at 7 and 9 is passed
  // over.
  EXPECT_EQ(CursorColumn(), 14);
  view->MoveTo(1, 1);
  // The counter is not reset between tests, so beeps are measured from its value here.
  int beeps = MessageBeepCount();
  EXPECT_FALSE(commands->MatchBracket(true, false));
  EXPECT_EQ(MessageBeepCount(), beeps);
  EXPECT_FALSE(commands->MatchBracket(false, true));
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
}

TEST_F(EditorCommandsTest, GoToLineVariants) {
  Text(u"1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n   seven\r\n8");
  view->MoveTo(2, 1);
  commands->GoToLine(0, false);
  EXPECT_EQ(CursorLine(), 2);
  commands->GoToLine(99, false);
  EXPECT_EQ(CursorLine(), 8);
  commands->GoToLine(7, false);
  EXPECT_EQ(CursorLine(), 7);
  EXPECT_EQ(CursorColumn(), 4);
  commands->TopOfText();
  EXPECT_EQ(CursorLine(), 1);
  // The number prompt starts at the cursor's line within the line count.
  static NumberQuestion asked;
  // The runner captures nothing and so writes to a static. It copies the question before setting
  // 5, so asked keeps the value the prompt opened with: 1, where TopOfText had put the cursor.
  SetNumberPromptRunner([](NumberQuestion& question) {
    asked = question;
    question.value = 5;
    return true;
  });
  commands->GoToLineDialog();
  // Takes the runner out again, or it would go on answering later prompts with 5.
  SetNumberPromptRunner(nullptr);
  EXPECT_EQ(asked.caption, u"Go to Line");
  EXPECT_EQ(asked.prompt, u"Line number:");
  EXPECT_EQ(asked.minimum, 1);
  EXPECT_EQ(asked.maximum, 8);
  EXPECT_EQ(asked.value, 1);
  EXPECT_EQ(CursorLine(), 5);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(EditorCommandsTest, RunTheMarkedLinesAndTheFile) {
  Text(u"? 1\r\n? 2\r\nx");
  Select(1, 1, 4, 2);
  view->MoveTo(1, 2);
  Select(1, 1, 4, 2);
  commands->RunLine();
  ASSERT_EQ(site->commands.size(), 1u);
  // The marked lines go out as one command, with the break between them and none at the end.
  EXPECT_EQ(site->commands[0], u"? 1\r\n? 2");
  view->MoveTo(3, 1);
  commands->RunLine();
  EXPECT_EQ(site->commands.back(), u"x");
  // Untitled or not saved: nothing runs.
  commands->RunFile(kCmdFileAction11);
  EXPECT_TRUE(site->actions.empty());
  site->fileName = u"/tmp/none.txt";
  site->saves = true;
  commands->RunFile(kCmdFileAction11);
  EXPECT_EQ(site->actions, std::vector<int>{11});
}

// Run (2452): the saved file is compiled, then run by the file action 4.
TEST_F(EditorCommandsTest, RunFileCompilesTheSavedFileAndRunsIt) {
  std::filesystem::path source = std::filesystem::temp_directory_path() / ("vorn-run-" + std::to_string(::getpid()) + ".prg");
  std::filesystem::path compiled = source;
  compiled.replace_extension(".pro");
  std::ofstream(source) << "? 1\n";
  // Removed beforehand, so that its existence later proves that this run compiled the source.
  std::filesystem::remove(compiled);
  site->fileName = source.u16string();
  site->saves = true;
  InitInterpreter();
  InitCompiler();
  commands->RunFile(kCmdRunFile);
  EXPECT_EQ(site->actions, std::vector<int>{4});
  EXPECT_TRUE(std::filesystem::exists(compiled));
  // A compile error was reported: the run still goes on (and shows it).
  std::ofstream(source) << "nosuchverb here\n";
  site->actions.clear();
  commands->RunFile(kCmdRunFile);
  EXPECT_EQ(site->actions, std::vector<int>{4});
  std::filesystem::remove(source);
  std::filesystem::remove(compiled);
}

TEST_F(EditorCommandsTest, HelpOnAWordShowsTheContext) {
  Text(std::u16string(65, u'w').c_str());
  // Column 66 is behind the last of the 65 letters, so the whole word is marked.
  Select(1, 1, 66, 1);
  commands->HelpOnWord();
  EXPECT_EQ(site->status, u"Help context 337");
}

TEST_F(EditorCommandsTest, KeyboardMacroRecordKeepsItsFirstKeys) {
  IDEKBDFrameAPIImpl* frame = IDEKBDFrameAPIImpl::Latest();
  ASSERT_NE(frame, nullptr);
  // Puts the recorder into a known state, stopped and empty, since it may hold keys from before.
  frame->SetRecording(false);
  frame->ClearRecorded();
  commands->PlayMacro();
  EXPECT_EQ(site->status, Str(34275));
  commands->ToggleRecording();
  EXPECT_EQ(site->status, Str(34270));
  PushKeystrokes(std::u16string(600, u'k'));
  // Of the 600 keys sent, those past the limit are dropped; the record neither grows nor starts
  // over.
  EXPECT_EQ(frame->RecordedCount(), kRecordedKeyLimit);
  // Playing during a recording is refused with its own message, 34274, not the 34275 shown when
  // nothing was recorded.
  commands->PlayMacro();
  EXPECT_EQ(site->status, Str(34274));
  commands->ToggleRecording();
  EXPECT_EQ(site->status, Str(34271));
  PushKeystrokes(u"more");
  EXPECT_EQ(frame->RecordedCount(), kRecordedKeyLimit);
  frame->ClearRecorded();
}

}  // namespace
}  // namespace vorn::editor
