// Keys of the editor over the shipped key map: keys typed while a keyboard
// macro records are played back into the editor as one undo group, and
// the command window types the text of a function key (the marked block
// replaced, a ";" run as Enter, an empty slot left to the key map).
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "editor/command_wnd.h"
#include "editor/editor_commands.h"
#include "editor/keyboard_api.h"
#include "editor/keymap/keymap_compiler.h"
#include "editor/named_commands.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_view.h"
#include "engine/builtins/function_keys.h"
#include "engine/builtins/settings_store.h"
#include "host/framework/wnd.h"
#include "host/os/input.h"
#include "host/os/modules.h"
#include "resources/strings.h"

namespace vorn::editor {
namespace {

// The editor's global object over the shipped key map, started.
std::unique_ptr<CScrivoGlobal> StartedGlobal() {
  InitSettingsFileName(u"");
  std::string libraryName = VORN_LANGUAGE_LIBRARY;
  HMODULE library = LoadLibraryW(std::u16string(libraryName.begin(), libraryName.end()).c_str());
  if (library == nullptr) return nullptr;
  auto global = std::make_unique<CScrivoGlobal>(library);
  if (!global->Start()) return nullptr;
  return global;
}

class MacroSite : public SourceEditorSite {
 public:
  explicit MacroSite(CScrivoView* view) : view_(view) {}
  CScrivoView* EditorView() override { return view_; }
  std::u16string Title() override { return u"macro"; }
  std::u16string FileName() override { return {}; }
  uint32_t Kind() override { return 0x1000; }
  HWND Window() override { return nullptr; }
  void ShowStatus(std::u16string_view text) override { status = text; }
  std::u16string status;

 private:
  CScrivoView* view_;
};

TEST(MacroPlaybackTest, RecordedKeysPlayBackAsOneUndoGroup) {
  auto global = StartedGlobal();
  ASSERT_NE(global, nullptr);
  auto view = std::make_unique<CScrivoView>(&global->Host(), 0, true);
  global->ApplyEditorSettingsToWindow(*view);
  IDEKBDChildAPIImpl child;
  child.Init("Editor");
  child.Activate(view.get());
  SetCurrentEditor(view.get());
  BYTE none[256] = {};
  SetKeyboardState(none);
  IDEKBDFrameAPIImpl* frame = global->FrameApi();
  ASSERT_NE(frame, nullptr);
  MacroSite site(view.get());
  CSourceEditorCommands commands(site);
  auto line = [&] {
    int16_t n = view->GetLineLength(1);
    char16_t* t = n > 0 ? view->GetTextAt(1, n) : nullptr;
    std::u16string s = t != nullptr ? t : u"";
    delete[] t;
    return s;
  };
  commands.ToggleRecording();
  for (char16_t c : std::u16string(u"abc")) frame->PlayKey(KeyMacroEngine::MakeKeyCode(0, c), 0);
  commands.ToggleRecording();
  EXPECT_EQ(frame->RecordedCount(), 3);
  EXPECT_EQ(line(), u"abc");
  commands.PlayMacro();
  EXPECT_EQ(line(), u"abcabc");
  EXPECT_EQ(site.status, std::u16string(ResourceString(34273)));
  IDEApi_Undo(global->Host().kernel->runCommands, view->Position());
  EXPECT_EQ(line(), u"abc");
  frame->ClearRecorded();
  SetCurrentEditor(nullptr);
  child.Deactivate();
  view.reset();
  global.reset();
}

// Ctrl+T of the shipped map deletes from the cursor to the end of its word.
TEST(ShippedMapKeysTest, CtrlTDeletesTheWordRightOfTheCursor) {
  auto global = StartedGlobal();
  ASSERT_NE(global, nullptr);
  auto view = std::make_unique<CScrivoView>(&global->Host(), 0, true);
  global->ApplyEditorSettingsToWindow(*view);
  IDEKBDChildAPIImpl child;
  child.Init("Editor");
  child.Activate(view.get());
  SetCurrentEditor(view.get());
  view->InsertText(u"one two three");
  view->MoveTo(1, 5);
  uint32_t key = 0;
  ASSERT_TRUE(ParseKeyName("Ctrl+T", &key));
  global->KeyMap()->HandleKey(key);
  int16_t n = view->GetLineLength(1);
  char16_t* text = n > 0 ? view->GetTextAt(1, n) : nullptr;
  EXPECT_EQ(std::u16string(text != nullptr ? text : u""), u"one  three");
  delete[] text;
  SetCurrentEditor(nullptr);
  child.Deactivate();
  view.reset();
  global.reset();
}

// Every command a shipped map calls is one of the environment's named
// commands (names compared without regard to case), but for the three the
// maps name and the environment lacks, which reach the default entry.
TEST(ShippedMapKeysTest, EveryCalledNameIsANamedCommand) {
  std::string libraryName = VORN_LANGUAGE_LIBRARY;
  HMODULE library = LoadLibraryW(std::u16string(libraryName.begin(), libraryName.end()).c_str());
  ASSERT_NE(library, nullptr);
  std::set<std::string> known;
  for (int i = 0; i < kNamedCommandCount; ++i) {
    std::string name = NamedEditorCommands()[i].name;
    for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
    known.insert(name);
  }
  for (int id : {966, 967}) {
    SCOPED_TRACE(id);
    HRSRC found = FindResourceW(library, MAKEINTRESOURCEW(id), u"BINARY");
    ASSERT_NE(found, nullptr);
    const auto* image = static_cast<const uint8_t*>(LockResource(LoadResource(library, found)));
    auto word = [&](size_t at) { return size_t(image[at] | (image[at + 1] << 8)); };
    // The calls of the code area's macros, one after the other.
    std::set<size_t> called;
    for (size_t at = word(6), end = word(6) + word(8); at < end;) {
      // Opcodes: 1 call (name index), 14 push (32 bits), 15 push text,
      // 16-18 jumps (16 bits), 0-13 and the prefix mark 0xFF alone.
      uint8_t op = image[at++];
      if (op == 1) called.insert(word(at));
      if (op == 1 || (op >= 16 && op <= 18)) at += 2;
      else if (op == 14) at += 4;
      else if (op == 15) at += std::strlen(reinterpret_cast<const char*>(image + at)) + 1;
      else ASSERT_TRUE(op <= 13 || op == 0xFF) << int(op);
    }
    std::set<std::string> missing;
    for (size_t i : called) {
      const size_t names = word(10);
      std::string name = reinterpret_cast<const char*>(image + names + word(names + 2 * i));
      std::string folded = name;
      for (char& c : folded) c = char(std::tolower(static_cast<unsigned char>(c)));
      if (known.count(folded) == 0) missing.insert(name);
    }
    std::set<std::string> expected = {"HelpKeywordSearch"};
    if (id == 967) expected.insert("BufferList");
    EXPECT_EQ(missing, expected);
  }
}

std::vector<std::u16string> g_functionKeyLines;
void RecordFunctionKeyLine(std::u16string_view line) { g_functionKeyLines.emplace_back(line); }

TEST(FunctionKeyTest, TheCommandWindowTypesAndRunsTheKeysText) {
  auto global = StartedGlobal();
  ASSERT_NE(global, nullptr);
  auto frame = std::make_unique<CWnd>();
  ASSERT_TRUE(frame->CreateEx(0, nullptr, u"frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0));
  {
    CCommandWnd pane(*global);
    ASSERT_TRUE(pane.Create(frame.get(), WS_CHILD | WS_VISIBLE, 1, RECT{0, 0, 300, 200}));
    CCommandWnd::SetRunner(&RecordFunctionKeyLine);
    BYTE none[256] = {};
    SetKeyboardState(none);
    g_functionKeyLines.clear();
    SetFunctionKeyText(1, u"? 7;");
    ClearFunctionKeyText(2);
    EXPECT_TRUE(pane.TypeFunctionKey(VK_F1 + 1));
    EXPECT_EQ(g_functionKeyLines, std::vector<std::u16string>{u"? 7"});
    EXPECT_FALSE(pane.TypeFunctionKey(VK_F1 + 2));
    EXPECT_FALSE(pane.TypeFunctionKey(VK_F1));
    SetFunctionKeyText(1, u"dir");
    EXPECT_TRUE(pane.TypeFunctionKey(VK_F1 + 1));
    EXPECT_EQ(pane.LineText(pane.LineCount()), u"dir");
    EXPECT_EQ(g_functionKeyLines.size(), 1u);
    CCommandWnd::SetRunner(nullptr);
    ClearFunctionKeyText(1);
    pane.DestroyWindow();
  }
  frame->DestroyWindow();
}

}  // namespace
}  // namespace vorn::editor
