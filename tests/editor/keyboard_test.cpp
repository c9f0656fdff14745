// Keys through the keyboard API and the shipped key map to the named
// commands: typing, the bound keys of the map, the key codes of key-down
// messages, repeat counts, recording, the popped-table retry, and the
// named commands' own rules.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "editor/api_registry.h"
#include "editor/kernel/edit_kernel.h"
#include "editor/keyboard_api.h"
#include "editor/named_commands.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_view.h"
#include "engine/builtins/settings_store.h"
#include "host/os/input.h"
#include "host/os/modules.h"

namespace vorn::editor {
namespace {

// Widens byte by byte, one char to one char16_t, so the text comes out right for ASCII input; a
// multi-byte UTF-8 character would be split into several units.
std::u16string KeyboardUtf16(const std::string& s) { return std::u16string(s.begin(), s.end()); }

class KeyboardTest : public ::testing::Test {
 protected:
  // The order matters: the global needs the loaded library, the view is built on the global's
  // host, and the child API is activated on a finished view. A failed ASSERT leaves SetUp early
  // and gtest skips the test body.
  void SetUp() override {
    InitSettingsFileName(u"");
    HMODULE library = LoadLibraryW(KeyboardUtf16(VORN_LANGUAGE_LIBRARY).c_str());
    ASSERT_NE(library, nullptr);
    global = std::make_unique<CScrivoGlobal>(library);
    ASSERT_TRUE(global->Start());
    view = std::make_unique<CScrivoView>(&global->Host(), 0, true);
    ASSERT_TRUE(view->Opened());
    global->ApplyEditorSettingsToWindow(*view);
    child.Init("Editor");
    child.Activate(view.get());
    SetCurrentEditor(view.get());
    frame = global->FrameApi();
    ASSERT_NE(frame, nullptr);
    // The keyboard state outlives a single test, so it is zeroed here; a modifier left down by an
    // earlier test would change the key codes computed in this one.
    BYTE none[256] = {};
    SetKeyboardState(none);
  }
  // Undoes SetUp backwards. The current-editor pointer and the child let go of the view before it
  // is destroyed, and the view goes before the global whose host it was given.
  void TearDown() override {
    SetCurrentEditor(nullptr);
    child.Deactivate();
    view.reset();
    global.reset();
  }
  // Modifier argument 0 leaves the character itself as the key code, so 'a' is played as 0x61.
  void Type(const std::u16string& text) {
    for (char16_t c : text) frame->PlayKey(KeyMacroEngine::MakeKeyCode(0, c), 0);
  }
  int Key(uint32_t code) { return frame->PlayKey(code, 0); }
  // Lines count from 1. GetTextAt hands over a new[] array that must be freed here; a null result
  // reads as an empty line.
  std::u16string Line(int32_t n) {
    char16_t* text = view->GetTextAt(n, view->GetLineLength(n));
    std::u16string s = text != nullptr ? text : u"";
    delete[] text;
    return s;
  }
  // Replaces the whole state instead of adding to it, so Hold({}) releases everything. The value
  // 0x80 is the high bit that marks a key as down.
  void Hold(std::initializer_list<int> keys) {
    BYTE state[256] = {};
    for (int k : keys) state[k] = 0x80;
    SetKeyboardState(state);
  }
  // An unknown name fails the test but still returns entry 0, because a reference has to refer to
  // something; the caller then goes on with that entry.
  const CommandEntry& Command(const char* name) {
    for (int i = 0; i < kNamedCommandCount; ++i)
      if (std::strcmp(NamedEditorCommands()[i].name, name) == 0) return NamedEditorCommands()[i];
    ADD_FAILURE() << name;
    return NamedEditorCommands()[0];
  }
  // Runs a command without the key map. The arguments go on the stack first and their count on
  // top: {10} gives stack 10, 1 and depth 2, the layout a command reads its arguments from.
  void Call(const char* name, std::initializer_list<intptr_t> arguments = {}) {
    MacroState state;
    for (intptr_t a : arguments) state.stack[state.depth++] = a;
    state.stack[state.depth++] = intptr_t(arguments.size());
    BeginKeystroke();
    const CommandEntry& c = Command(name);
    c.callback(c.argument, &state);
  }

  // Declared before the view so that, even without TearDown, reverse destruction removes the view
  // first.
  std::unique_ptr<CScrivoGlobal> global;
  std::unique_ptr<CScrivoView> view;
  IDEKBDChildAPIImpl child;
  IDEKBDFrameAPIImpl* frame = nullptr;
};

constexpr uint32_t kVirtual = 0x800000, kNav = 0x80000;

TEST_F(KeyboardTest, TypedAndBoundKeysReachTheEditor) {
  // With joining left on, neighbouring typed letters could share one undo step, and the two UnDo
  // calls below would take back more than one key each.
  view->Instance()->modes = uint16_t(view->Instance()->modes & ~kModeJoinSameClass);  // no grouped undo
  Type(u"abc");
  EXPECT_EQ(Line(1), u"abc");
  EXPECT_EQ(Key(kVirtual | 0x08), 1);  // Backspace
  EXPECT_EQ(Line(1), u"ab");
  EXPECT_EQ(Key(kVirtual | kNav | 0x24), 1);  // Home
  EXPECT_EQ(view->Position()->cursorColumn, 1);
  Type(u"x");
  EXPECT_EQ(Line(1), u"xab");
  Key(kVirtual | 0x0D);  // Enter: LiteralChar(13)
  Type(u"Q");
  EXPECT_EQ(Line(1), u"x");
  EXPECT_EQ(Line(2), u"Qab");
  // Every key is an undo step of its own.
  Call("UnDo");
  // The first UnDo removes the Q, the second removes the line break and joins "x" and "ab" again.
  EXPECT_EQ(Line(2), u"ab");
  Call("UnDo");
  EXPECT_EQ(Line(1), u"xab");
  // A Shift bit still types; Ctrl and codes above 0x7FFFFF do not.
  EXPECT_EQ(TypeUnboundKey(0, nullptr, 0x400000 | 'Z', nullptr), 1);
  EXPECT_EQ(TypeUnboundKey(0, nullptr, 0x100000 | 'Z', nullptr), 0);
  EXPECT_EQ(TypeUnboundKey(0, nullptr, 0x1000000 | 'Z', nullptr), 0);
  EXPECT_EQ(TypeUnboundKey(0, nullptr, 31, nullptr), 0);
  EXPECT_NE(Line(1).find(u'Z'), std::u16string::npos);
}

TEST_F(KeyboardTest, KeyDownMessagesBecomeKeyCodes) {
  struct Case {
    const char* name;
    // KeyCodeOf gets no modifier argument, so the modifiers of a case have to be put into the
    // keyboard state before the call.
    std::initializer_list<int> held;
    uint32_t vk;
    uint32_t expected;
  } cases[] = {
      {"Shift alone", {VK_SHIFT}, VK_SHIFT, 0xC00000},
      {"Ctrl alone", {VK_CONTROL}, VK_CONTROL, 0x900000},
      {"Alt alone", {VK_MENU}, VK_MENU, 0xA00000},
      {"a navigation key", {}, VK_PRIOR, kVirtual | kNav | VK_PRIOR},
      {"Ctrl+Shift+Home", {VK_CONTROL, VK_SHIFT}, 0x24, kVirtual | kNav | 0x100000 | 0x400000 | 0x24},
      {"Escape", {VK_SHIFT}, VK_ESCAPE, 27},
      {"Ctrl+[ by its OEM key", {VK_CONTROL}, 219, '[' | 0x900000},
      {"Ctrl+Alt+A is a virtual key", {VK_CONTROL, VK_MENU}, 'A', 'A' + 0xA00000 + 0x100000},
      {"a function key", {}, VK_F1 + 1, kVirtual | (VK_F1 + 1)},
      {"a letter", {}, 'Q', 'q'},
      {"Caps Lock", {}, VK_CAPITAL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hold(c.held);
    // The codes are sums of bits: Ctrl+Shift+Home is 0x800000 + 0x400000 + 0x100000 + 0x80000 +
    // 0x24 = 0xD80024. A modifier pressed alone has no key in the low bits, and Caps Lock yields
    // 0.
    EXPECT_EQ(frame->KeyCodeOf(true, c.vk, WM_KEYDOWN), c.expected);
  }
  Hold({});
}

TEST_F(KeyboardTest, RepeatCountsRecordingAndPoppedTables) {
  Type(u"abcdef");
  Key(kVirtual | kNav | 0x24);  // Home
  // The third argument is the repeat count: from column 1, three steps right end in column 4.
  frame->TranslateKey(true, 0, 3, 0x27, WM_KEYDOWN);  // Right, repeated three times
  EXPECT_EQ(view->Position()->cursorColumn, 4);

  frame->SetRecording(true);
  // Plays one key more than the recorder holds; the count checked below stays at the limit, and
  // stopping the recording does not reset it.
  for (int i = 0; i < kRecordedKeyLimit + 1; ++i) Key(kVirtual | kNav | 0x27);
  frame->SetRecording(false);
  EXPECT_EQ(frame->RecordedCount(), kRecordedKeyLimit);

  // A key the top table does not bind is found below it.
  KeyMacroEngine* map = TheKeyMap();
  KeyTable* editorTable = map->Top();
  map->SelectMode("ProcEdit");
  ASSERT_NE(map->Top(), editorTable);
  // The two leading arguments are the high and low parts of the code. ProcEdit does not bind Home,
  // so the key is answered by the Editor table beneath, and the checks below show ProcEdit back on
  // top, still linked to it.
  EXPECT_EQ(child.TranslateKey(0x88, 0x24, 0, 0), 1);  // Home (0x880024), played
  EXPECT_EQ(view->Position()->cursorColumn, 1);
  EXPECT_NE(map->Top(), editorTable);
  EXPECT_EQ(map->Top()->link, editorTable);
}

TEST_F(KeyboardTest, NamedCommandsAndTheirRules) {
  // A set drops duplicates, so equal sizes prove the names unique. Command() returns the first
  // match and would hide a second entry of the same name.
  std::set<std::string> names;
  for (int i = 0; i < kNamedCommandCount; ++i) names.insert(NamedEditorCommands()[i].name);
  EXPECT_EQ(names.size(), size_t(kNamedCommandCount));
  EXPECT_EQ(Command("PageDown").argument, 72u);
  EXPECT_EQ(Command("PageScreenDown").argument, 72u);
  EXPECT_EQ(Command("PaintScreen").argument, 8u);
  EXPECT_EQ(Command("FullPaintScreen").argument, 8u);
  EXPECT_EQ(Command("PageScreenDown").callback, Command("PageDown").callback);

  Type(u"(ab");
  InstallBracketTable(view->Instance());
  // The beep counter runs on through the process, so only the difference from this reading counts.
  UINT beeps = MessageBeepCount();
  Key(kVirtual | kNav | 0x24);
  Call("MatchPairForward");  // "(" without its partner
  EXPECT_EQ(MessageBeepCount(), beeps + 1);
  EXPECT_EQ(view->Position()->cursorColumn, 1);
  // SetMark with 10 does nothing; with 3 it marks.
  Call("SetMark", {10});
  EXPECT_EQ(EditKernel::From(view->Instance())->bookmarks[0], 0);
  // A none-family command changes nothing.
  Call("CompileFile");
  EXPECT_EQ(Line(1), u"(ab");
  // LiteralChar 9 with smart tabs indents instead of inserting a tab.
  view->Instance()->optionWord |= 0x1000;
  // The cursor goes behind the text first, so the indent and the later tab are both added at the
  // end of the line.
  Key(kVirtual | kNav | 0x23);  // End
  Call("LiteralChar", {9});
  EXPECT_EQ(Line(1).find(u'\t'), std::u16string::npos);
  view->Instance()->optionWord &= ~0x1000u;
  Call("LiteralChar", {9});
  EXPECT_NE(Line(1).find(u'\t'), std::u16string::npos);
}

TEST(KeyboardProviders, InterfacesByVersion) {
  RegisterKeyboardProviders();
  IDEAPI& api = TheIdeApi();
  // The high half of the version decides for the child interface: 0x0102 is refused, while 0x0101
  // is accepted with an arbitrary low half.
  EXPECT_EQ(api.GetApi(nullptr, 0x01020000, kApiKeyboardChild), nullptr);
  void* child = api.GetApi(nullptr, 0x0101ABCD, kApiKeyboardChild);
  EXPECT_NE(child, nullptr);
  api.ReleaseApi(child, kApiKeyboardChild);
  void* frame = api.GetApi(nullptr, kFrameApiVersion, kApiKeyboardFrame);
  EXPECT_NE(frame, nullptr);
  api.ReleaseApi(frame, kApiKeyboardFrame);
}

}  // namespace
}  // namespace vorn::editor
