// The key-map engine over maps the writer builds: key codes, loading and
// refusing images, modes and prefix keys, macros calling commands through a
// recording dictionary, shortcuts and damaged images.
#include "editor/keymap/key_macro_engine.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/keymap/keymap_compiler.h"
#include "editor/keymap/keymap_image.h"

namespace vorn::editor::test {
namespace {

void* Allocate(int32_t size) { return std::malloc(size_t(size)); }
// The host interface passes the size first and the block second, the reverse of realloc.
void* Reallocate(int32_t size, void* block) { return std::realloc(block, size_t(size)); }
void Release(void* block) { std::free(block); }
// Ignores case, which is why the tests can select "editor" or look up "undo" and still reach
// "Editor" and "UnDo".
int Compare(const char* a, const char* b, int length) { return strncasecmp(a, b, size_t(length)); }

// The recording dictionary: each call logged with its arguments; the
// condition answered from a script of names that answer true.
std::vector<std::string> g_log;
// Names listed here make their command set the macro's condition; a query that is not listed
// leaves the condition as it was.
std::vector<std::string> g_true;
struct Named {
  std::string name;
};
// The dictionary entries keep pointers into these strings and Log uses the position as its
// argument, so the vector must not change while an engine uses the entries.
std::vector<Named> g_names;
// The argument count lies on top of the stack with the arguments below it. For stack 4, 1 and
// depth 2 the count is 1 and stack[0] is read, giving "IndentBlock 4". Depth 0 counts as no
// arguments.
void Log(uint32_t argument, MacroState* state) {
  std::string line = g_names[argument].name;
  int count = state->depth > 0 ? int(state->stack[state->depth - 1]) : 0;
  for (int i = count; i >= 1; --i) line += " " + std::to_string(state->stack[state->depth - 1 - i]);
  g_log.push_back(line);
  for (const auto& t : g_true)
    if (t == g_names[argument].name) state->condition = 1;
}

// The callback behind a bound key. With askOnly set it only answers that the key can be run;
// otherwise it interprets the binding's macro bytes on a fresh state, so nothing carries over from
// one key to the next.
int RunKey(int askOnly, void* data, uint32_t, KeyMacroEngine* engine) {
  if (askOnly) return 1;
  MacroState state;
  engine->RunMacro(static_cast<const uint8_t*>(data), &state);
  return 1;
}

struct ResourceSlot {
  std::vector<uint8_t> bytes;
  uint16_t id = 0;
};
ResourceSlot g_resource;
// Hands out a pointer into g_resource without copying, so the bytes stay valid only until the slot
// is assigned again. Another id reports failure and leaves the outputs untouched.
bool FindResource(void*, uint16_t id, const uint8_t** bytes, int32_t* size) {
  if (id != g_resource.id) return false;
  *bytes = g_resource.bytes.data();
  *size = int32_t(g_resource.bytes.size());
  return true;
}

// Codes combine bits with a key: kAltJ is 0x800000 + 0x200000 + 0x4A ('J'), kHome is 0x800000 +
// 0x80000 + 0x24. kShiftAlone has modifier bits but no key in its low part.
constexpr uint32_t kF1 = 0x800070, kHome = 0x880024, kLeft = 0x880025, kAltJ = 0xA0004A, kShiftAlone = 0xC00000;

class KeyMapTest : public ::testing::Test {
 protected:
  KeyMapTest() {
    // The log and the script are globals shared by the tests of this process, so each fixture
    // starts by emptying them.
    g_log.clear();
    g_true.clear();
    host.allocate = &Allocate;
    host.reallocate = &Reallocate;
    host.release = &Release;
    host.compareNames = &Compare;
    host.keyRunner = &RunKey;
    host.findResource = &FindResource;
    // The engine gets the address of host, so the callbacks are filled in beforehand and host has
    // to outlive the engine; the destructor destroys the engine while the member still exists.
    engine = INITKBDMAC(nullptr, &host, kKeyMacroEngineVersion);
    std::vector<CommandEntry> entries;
    g_names.clear();
    for (const char* n : {"CursorUp", "MoveToPrevPos", "LeftOfLine", "FixScreenPos", "InqValidBlock", "IndentBlock",
                          "LiteralChar", "MoveToMark", "HomeCursor", "HelpKeywordSearch"})
      g_names.push_back({n});
    // Runs only after g_names is complete: growing the vector could move the strings and leave the
    // c_str() pointers dangling.
    for (size_t i = 0; i < g_names.size(); ++i)
      entries.push_back(CommandEntry{-2, g_names[i].name.c_str(), int16_t(g_names[i].name.size()), &Log, uint32_t(i)});
    // Only the dictionary entry goes. The name stays in the sample map's F1 binding, which gives
    // the tests a macro that calls an undefined command.
    entries.pop_back();  // HelpKeywordSearch stays unknown
    engine->AddCommands(entries.data(), int(entries.size()));
    engine->PublishCommands();
  }
  ~KeyMapTest() override { engine->Destroy(); }
  // Builds the map the tests share: two modes that both bind F1 but to different commands, so a
  // test can tell which mode answered, plus two shortcuts.
  KeyMapSource Sample() {
    KeyMapSource map;
    KeyMapSource::Mode editor{"Editor", {}};
    editor.bindings.push_back({{kHome}, MacroBuilder(map).Call("MoveToPrevPos").Call("LeftOfLine").Call("FixScreenPos").End()});
    {
      // Assembles an if/else by hand: query, jump to the else part when the condition is not set,
      // IndentBlock, jump to the end, LiteralChar.
      MacroBuilder tab(map);
      tab.Call("InqValidBlock");
      // The target is not known yet, so Jump returns the place to fill in and Land later makes it
      // point to the current position.
      size_t skip = tab.Jump(kMacroJumpUnless);
      tab.Call("IndentBlock", {4});
      // Without this jump the branch that indents would run on into LiteralChar and insert a tab
      // as well.
      size_t done = tab.Jump(kMacroJump);
      tab.Land(skip);
      tab.Call("LiteralChar", {9});
      tab.Land(done);
      editor.bindings.push_back({{9}, tab.End()});
    }
    // Ten bindings share one first key and differ in the second: d = 7 gives the sequence kAltJ,
    // '7' and the call MoveToMark(7).
    for (int d = 0; d < 10; ++d)
      editor.bindings.push_back({{kAltJ, uint32_t('0' + d)}, MacroBuilder(map).Call("MoveToMark", {d}).End()});
    editor.bindings.push_back({{kF1}, MacroBuilder(map).Call("HelpKeywordSearch").End()});
    map.modes.push_back(editor);
    map.modes.push_back(KeyMapSource::Mode{"ProcEdit", {{{kF1}, MacroBuilder(map).Call("HomeCursor").End()}}});
    map.shortcuts.push_back({"UnDo", 0x10005A, 0});
    map.shortcuts.push_back({"Quit", 0xA00073, 0});
    return map;
  }
  // Stores the image under the given id but asks the engine for 966, so passing a different id
  // plays a missing resource. The copy in g_resource keeps the bytes alive during the load.
  int Load(const std::vector<uint8_t>& image, uint16_t id = 966) {
    g_resource = ResourceSlot{image, id};
    return engine->LoadMapFromResource(nullptr, 966);
  }
  KeyMapHost host;
  KeyMacroEngine* engine = nullptr;
};

TEST_F(KeyMapTest, KeyCodesAndEngineVersions) {
  EXPECT_EQ(KeyMacroEngine::MakeKeyCode(0, 65), 65u);
  // Modifiers are 1 for Shift, 2 for Ctrl and 4 for Alt. Any of them also brings in 0x800000: Ctrl
  // with 65 is 0x800000 + 0x100000 + 0x41. Without modifiers the code passes unchanged.
  EXPECT_EQ(KeyMacroEngine::MakeKeyCode(2, 65), 0x900041u);
  EXPECT_EQ(KeyMacroEngine::MakeKeyCode(4, 65), 0xA00041u);
  EXPECT_EQ(KeyMacroEngine::MakeKeyCode(1, 65), 0xC00041u);
  for (uint32_t version : {0x04030000u, 0x04020000u, 0x0402FFFFu}) {
    KeyMacroEngine* e = INITKBDMAC(nullptr, &host, version);
    ASSERT_NE(e, nullptr);
    e->Destroy();
  }
  EXPECT_EQ(INITKBDMAC(nullptr, &host, 0x04050000), nullptr);
  // The slots reach the same operations.
  EXPECT_EQ(engine->slots->makeKeyCode(4, 65), 0xA00041u);
  // No map is loaded at this point, so there is no mode to select and a lookup returns an entry
  // without a callback.
  EXPECT_EQ(engine->slots->selectMode(engine, "Editor"), nullptr);
  EXPECT_EQ(engine->slots->lookupKey(engine, 65).callback, nullptr);
}

TEST_F(KeyMapTest, MacrosCallCommandsByNameThroughTheDictionary) {
  ASSERT_EQ(Load(WriteKeyMap(Sample())), kMapLoaded);
  // SelectMode returns the name of the mode that was on top before; null here means there was
  // none.
  EXPECT_EQ(engine->SelectMode("editor"), nullptr);
  EXPECT_EQ(engine->HandleKey(kHome), 1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"MoveToPrevPos", "LeftOfLine", "FixScreenPos"}));
  g_log.clear();
  EXPECT_EQ(engine->HandleKey(9), 1);
  // The query is logged first and answers false, so the jump leads to the else branch.
  EXPECT_EQ(g_log, (std::vector<std::string>{"InqValidBlock", "LiteralChar 9"}));
  g_log.clear();
  g_true = {"InqValidBlock"};
  engine->HandleKey(9);
  EXPECT_EQ(g_log, (std::vector<std::string>{"InqValidBlock", "IndentBlock 4"}));
  // A name no dictionary defines does nothing; an unbound key is not handled.
  g_log.clear();
  // Handled means that the key is bound, not that its command exists: the result is 1 although
  // nothing gets logged.
  EXPECT_EQ(engine->HandleKey(kF1), 1);
  EXPECT_TRUE(g_log.empty());
  EXPECT_EQ(engine->HandleKey(kLeft), 0);
  // Another mode on top, and a name the map lacks changes nothing.
  EXPECT_STREQ(engine->SelectMode("ProcEdit"), "Editor");
  // Null is also the answer for an unknown mode, so the result alone cannot tell failure from a
  // first selection; the check of Top() does.
  EXPECT_EQ(engine->SelectMode("Nowhere"), nullptr);
  EXPECT_STREQ(engine->Top()->modeName, "ProcEdit");
  engine->HandleKey(kF1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"HomeCursor"}));
}

TEST_F(KeyMapTest, APrefixKeyWaitsForItsSecondKey) {
  ASSERT_EQ(Load(WriteKeyMap(Sample())), kMapLoaded);
  engine->SelectMode("Editor");
  // Kept for comparison: a prefix key puts a table of its own on top, and the second key has to
  // bring exactly this one back.
  KeyTable* mode = engine->Top();
  engine->HandleKey(kAltJ);
  EXPECT_NE(engine->Top(), mode);
  engine->HandleKey('7');
  EXPECT_EQ(g_log, (std::vector<std::string>{"MoveToMark 7"}));
  EXPECT_EQ(engine->Top(), mode);
  // Shift alone keeps waiting; a letter leaves the prefix and calls nothing.
  g_log.clear();
  engine->HandleKey(kAltJ);
  EXPECT_EQ(engine->HandleKey(kShiftAlone), 1);
  EXPECT_NE(engine->Top(), mode);
  // The prefix swallows a second key it does not bind: the result is 1, so the letter is not
  // passed on as unhandled input.
  EXPECT_EQ(engine->HandleKey('q'), 1);
  EXPECT_EQ(engine->Top(), mode);
  EXPECT_TRUE(g_log.empty());
}

TEST_F(KeyMapTest, ShortcutsByNameAndById) {
  ASSERT_EQ(Load(WriteKeyMap(Sample())), kMapLoaded);
  // Starting second at 1 proves that the lookup writes the 0 for a shortcut without a second key.
  uint32_t key = 0, second = 1;
  ASSERT_TRUE(engine->FindShortcut("UnDo", &key, &second));
  EXPECT_EQ(key, 0x10005Au);
  EXPECT_EQ(second, 0u);
  EXPECT_FALSE(engine->FindShortcut("ReDo", &key, &second));
  // The ids are out of order, two share one command, and ReDo has no shortcut in the map, so it
  // must not get an id entry.
  KeyMacroEngine::IdName ids[] = {{40001, "UnDo"}, {40002, "Quit"}, {40003, "ReDo"}, {297, "Quit"}};
  engine->BuildIdShortcuts(ids, 4);
  ASSERT_TRUE(engine->FindIdShortcut(40002, &key, &second));
  EXPECT_EQ(key, 0xA00073u);
  ASSERT_TRUE(engine->FindIdShortcut(297, &key, &second));
  EXPECT_FALSE(engine->FindIdShortcut(40003, &key, &second));
  EXPECT_FALSE(engine->FindIdShortcut(1, &key, &second));
}

TEST_F(KeyMapTest, RefusedAndDamagedImagesLeaveThePreviousMap) {
  ASSERT_EQ(Load(WriteKeyMap(Sample())), kMapLoaded);
  std::vector<uint8_t> image = WriteKeyMap(Sample());
  std::vector<uint8_t> old = image;
  // Bytes 2 and 3 hold the format version, low byte first; this turns it into 1.
  old[2] = 1;
  old[3] = 0;
  EXPECT_EQ(Load(old), kMapOldVersion);
  // Changes the slot directly, since Load would store an id of its own again; FindResource now
  // fails for 966.
  g_resource.id = 0;
  EXPECT_EQ(engine->LoadMapFromResource(nullptr, 966), kMapUnreadable);  // no such resource
  std::vector<uint8_t> longer = image;
  // The first two bytes hold the image size, low byte first. Claiming one byte more than is there
  // must be refused before anything is read past the end.
  longer[0] = static_cast<uint8_t>(longer.size() + 1);
  longer[1] = static_cast<uint8_t>((longer.size() + 1) >> 8);
  EXPECT_EQ(Load(longer), kMapUnreadable);
  std::vector<uint8_t> badNames = image;
  // Bytes 10 and 11 are the offset of the name table; 0xFFF0 lies far behind the end of this small
  // image.
  badNames[10] = 0xF0;
  badNames[11] = 0xFF;
  EXPECT_EQ(Load(badNames), kMapUnreadable);
  // The first map still answers.
  EXPECT_EQ(engine->SelectMode("Editor"), nullptr);
  engine->HandleKey(kHome);
  // SelectMode would return null for a missing map too, so the three logged calls are the real
  // proof that the first map survived.
  EXPECT_EQ(g_log.size(), 3u);
}

TEST_F(KeyMapTest, MacroCodeKeepsTheArgumentDepthAndEndsLoops) {
  // An opcode 4 + n pushes n, so this pushes 3, 4 and the count 2 and then calls. The call leaves
  // its arguments in place; the three drops take them off and bring the depth back to 1.
  const uint8_t code[] = {4 + 3, 4 + 4, 4 + 2, kMacroCall, 0, 0, kMacroDrop, kMacroDrop, kMacroDrop, kMacroEnd};
  MacroState state;
  state.stack[0] = 99;
  state.depth = 1;
  EXPECT_EQ(engine->RunMacro(code, &state), kMacroEnd);
  EXPECT_EQ(state.depth, 1);
  // A jump to itself ends at the step bound; pushes past the stack end the macro.
  const uint8_t loop[] = {kMacroJump, 0xFF, 0xFF};
  EXPECT_EQ(engine->RunMacro(loop, &state), kMacroEnd);
  // A hundred pushes exceed the stack. The macro has to stop with the depth at kCapacity and write
  // nothing behind the array.
  std::vector<uint8_t> pushes(100, 4 + 1);
  pushes.push_back(kMacroEnd);
  MacroState full;
  EXPECT_EQ(engine->RunMacro(pushes.data(), &full), kMacroEnd);
  EXPECT_EQ(full.depth, MacroState::kCapacity);
}

TEST_F(KeyMapTest, StreamLoadingChecksTheSize) {
  // The reader is passed as a plain function, so its lambda cannot capture; static variables are
  // reachable without a capture.
  static std::vector<uint8_t> stream;
  static size_t at;
  stream = WriteKeyMap(Sample());
  at = 0;
  auto reader = [](int32_t count, void* buffer, uint32_t) -> int32_t {
    // Limits the request to what is left, so at the end of the stream the reader returns a short
    // count, down to 0.
    size_t n = std::min(size_t(count), stream.size() - at);
    std::memcpy(buffer, stream.data() + at, n);
    at += n;
    return int32_t(n);
  };
  EXPECT_EQ(engine->LoadMapFromStream(reader, 0), kMapLoaded);
  // The header still names the full size, so the missing last byte shows up as a short read.
  stream.pop_back();
  at = 0;
  EXPECT_EQ(engine->LoadMapFromStream(reader, 0), kMapUnreadable);
}

TEST_F(KeyMapTest, KeyNamesInTheMapNotation) {
  struct Case {
    const char* name;
    uint32_t key;
  } cases[] = {
      {"F1", 0x800070},           {"Ctrl+C", 3},          {"Ctrl+Shift+C", 0xD00043}, {"Alt+J", 0xA0004A},
      {"'0'", '0'},               {"Home", 0x880024},     {"Ctrl+Shift+PageUp", 0xD80021},
      {"Num+", 0x80006B},         {"Shift+Num-", 0xC0006D}, {"Alt+F4", 0xA00073},   {"Esc", 0x80001B},
      {"Alt+0", 0xA00030},
  };
  for (const Case& c : cases) {
    // Ctrl with a letter becomes the control character ('C' 0x43 - 0x40 = 3), while Ctrl+Shift+C
    // keeps the letter and carries modifier bits, 0xD00043.
    uint32_t key = 0;
    ASSERT_TRUE(ParseKeyName(c.name, &key)) << c.name;
    EXPECT_EQ(key, c.key) << c.name;
  }
  uint32_t key;
  EXPECT_FALSE(ParseKeyName("Hyper+X", &key));
  EXPECT_FALSE(ParseKeyName("F99", &key));
}

// A map source compiled, loaded and run: calls with numbers, if and else
// over a query, a prefix key, shortcuts.
TEST_F(KeyMapTest, ACompiledSourceRunsItsBindings) {
  const char* source = R"(# a small map
mode Editor
Home : MoveToPrevPos; LeftOfLine; FixScreenPos
Tab : if InqValidBlock { IndentBlock(4) } else { LiteralChar(9) }
Alt+J then '3' : MoveToMark(3)
Ctrl+Home : if not InqValidBlock { HomeCursor; FixScreenPos }
shortcut UnDo Ctrl+Z
)";
  KeyMapCompileError error;
  // An empty image means the compilation failed; error then holds the line and the message.
  std::vector<uint8_t> image = CompileKeyMap(source, &error);
  ASSERT_FALSE(image.empty()) << error.line << ": " << error.message;
  ASSERT_EQ(Load(image), kMapLoaded);
  engine->SelectMode("Editor");
  engine->HandleKey(kHome);
  // The compiler turns Tab into the virtual code 0x800009, unlike the hand-built sample map, which
  // binds the plain character 9.
  engine->HandleKey(0x800009);
  g_true = {"InqValidBlock"};
  engine->HandleKey(0x800009);
  engine->HandleKey(0x980024);  // Ctrl+Home: a block is marked, nothing moves
  g_true.clear();
  engine->HandleKey(0x980024);
  engine->HandleKey(kAltJ);
  engine->HandleKey('3');
  // The log runs through all seven bindings played. A lone InqValidBlock in the middle is
  // Ctrl+Home with a marked block: the query ran but its body did not.
  EXPECT_EQ(g_log, (std::vector<std::string>{"MoveToPrevPos", "LeftOfLine", "FixScreenPos", "InqValidBlock",
                                             "LiteralChar 9", "InqValidBlock", "IndentBlock 4", "InqValidBlock",
                                             "InqValidBlock", "HomeCursor", "FixScreenPos", "MoveToMark 3"}));
  uint32_t key, second;
  ASSERT_TRUE(engine->FindShortcut("undo", &key, &second));
  // Ctrl+Z compiles to the control character 0x5A - 0x40 = 0x1A, not to the 0x10005A that the
  // hand-built map uses.
  EXPECT_EQ(key, 0x1Au);
  // Errors name their line.
  EXPECT_TRUE(CompileKeyMap("mode M\nHyper+X : Up\n", &error).empty());
  EXPECT_EQ(error.line, 2);
  // A binding needs a mode to belong to; before the first mode line it is an error. The next
  // source fails as well, its block being left open.
  EXPECT_TRUE(CompileKeyMap("Home : Up\n", &error).empty());
  EXPECT_TRUE(CompileKeyMap("mode M\nHome : if InqX { Up\n", &error).empty());
}

}  // namespace
}  // namespace vorn::editor::test
