// The two shipped key maps, compiled from their sources: each mode binds
// exactly the keys of its list, the shortcut tables have their sizes, and
// the telling bindings call what they should, through a recording dictionary.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "editor/keymap/key_macro_engine.h"
#include "editor/keymap/keymap_compiler.h"
#include "editor/keymap/keymap_image.h"

namespace vorn::editor::test {
namespace {

// One row is one mode of one map. The shortcut number belongs to the map and is therefore the same
// in its three rows; count repeats the length of keys so that a key lost from or added to the list
// by accident is noticed.
struct ShippedModeCase {
  const char* map;
  int shortcuts;
  const char* mode;
  int count;
  std::vector<std::string> keys;  // in the list's notation
};

// Adding, removing or rebinding to another key in a shipped source requires the same change here,
// both in the list and in its count. Changing only what a key calls does not affect this table.
const ShippedModeCase kShippedModes[] = {
    {"default", 22, "ProcEdit", 1,
     {
      "F1",
     }},
    {"default", 22, "ModiComm", 78,
     {
      "F1", "Ctrl+C", "Ctrl+Shift+C", "Ctrl+F", "Ctrl+Shift+F", "Ctrl+G", "Ctrl+Shift+G", "Ctrl+K", "Ctrl+O",
      "Ctrl+Shift+O", "Ctrl+P", "Ctrl+Shift+P", "Ctrl+R", "Ctrl+Shift+R", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+T",
      "Ctrl+Shift+T", "Ctrl+V", "Ctrl+W", "Ctrl+Shift+W", "Ctrl+X", "Ctrl+Shift+X", "Ctrl+Y", "Ctrl+Shift+Y",
      "Ctrl+Z", "Ctrl+Backspace", "Ctrl+Left", "Ctrl+Right", "Ctrl+PageDown", "Ctrl+PageUp", "Ctrl+End",
      "Ctrl+Home", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4", "Ctrl+F7", "Ctrl+F8", "Alt+F4", "Backspace", "Left", "Right",
      "Up", "Down", "PageUp", "PageDown", "End", "Home", "Enter", "Insert", "Delete", "Tab", "Space", "Shift+Tab",
      "Shift+Backspace", "Shift+Left", "Shift+Right", "Shift+Up", "Shift+Down", "Shift+PageUp", "Shift+PageDown",
      "Shift+End", "Shift+Home", "Shift+Space", "Shift+Enter", "Shift+Delete", "Ctrl+Shift+Left",
      "Ctrl+Shift+Right", "Ctrl+Shift+Home", "Ctrl+Shift+End", "Ctrl+Shift+PageUp", "Ctrl+Shift+PageDown", "Num*",
      "Num-", "Num+", "Num/", "Num.", "NumSeparator",
     }},
    {"default", 22, "Editor", 71,
     {
      "F1", "Esc", "Ctrl+C", "Ctrl+Shift+C", "Ctrl+F", "Ctrl+Shift+F", "Ctrl+G", "Ctrl+Shift+G", "Ctrl+K",
      "Ctrl+O", "Ctrl+Shift+O", "Ctrl+P", "Ctrl+Shift+P", "Ctrl+R", "Ctrl+Shift+R", "Ctrl+T", "Ctrl+Shift+T",
      "Ctrl+V", "Ctrl+X", "Ctrl+Shift+X", "Ctrl+Y", "Ctrl+Shift+Y", "Ctrl+Z", "Ctrl+Backspace", "Ctrl+Left",
      "Ctrl+Right", "Ctrl+PageDown", "Ctrl+PageUp", "Ctrl+End", "Ctrl+Home", "Ctrl+F4", "Alt+F4", "Backspace",
      "Left", "Right", "Up", "Down", "PageUp", "PageDown", "End", "Home", "Enter", "Insert", "Delete", "Tab",
      "Space", "Shift+Tab", "Shift+Backspace", "Shift+Left", "Shift+Right", "Shift+Up", "Shift+Down",
      "Shift+PageUp", "Shift+PageDown", "Shift+End", "Shift+Home", "Shift+Space", "Shift+Enter", "Shift+Delete",
      "Ctrl+Shift+Left", "Ctrl+Shift+Right", "Ctrl+Shift+Home", "Ctrl+Shift+End", "Ctrl+Shift+PageUp",
      "Ctrl+Shift+PageDown", "Num*", "Num-", "Num+", "Num/", "Num.", "NumSeparator",
     }},
    {"classic", 50, "ProcEdit", 1,
     {
      "F1",
     }},
    {"classic", 50, "ModiComm", 130,
     {
      "F1", "F5", "F6", "F7", "F8", "Shift+F5", "Ctrl+B", "Ctrl+Shift+B", "Ctrl+C", "Ctrl+Shift+C", "Ctrl+F",
      "Ctrl+Shift+F", "Ctrl+G", "Ctrl+Shift+G", "Ctrl+K", "Ctrl+Shift+K", "Ctrl+O", "Ctrl+Shift+O", "Ctrl+P",
      "Ctrl+Shift+P", "Ctrl+R", "Ctrl+Shift+R", "Ctrl+S", "Ctrl+Shift+S", "Ctrl+T", "Ctrl+Shift+T", "Ctrl+U",
      "Ctrl+Shift+U", "Ctrl+V", "Ctrl+X", "Ctrl+Shift+X", "Ctrl+Z", "Ctrl+F2", "Ctrl+F3", "Ctrl+F4",
      "Ctrl+Backspace", "Ctrl+Enter", "Ctrl+Left", "Ctrl+Right", "Ctrl+PageDown", "Ctrl+PageUp", "Ctrl+Home",
      "Ctrl+End", "Alt+A", "Alt+Shift+A", "Alt+B", "Alt+Shift+B", "Alt+C", "Alt+Shift+C", "Alt+D", "Alt+Shift+D",
      "Alt+G", "Alt+Shift+G", "Alt+I", "Alt+Shift+I", "Alt+J then '0'", "Alt+J then '1'", "Alt+J then '2'",
      "Alt+J then '3'", "Alt+J then '4'", "Alt+J then '5'", "Alt+J then '6'", "Alt+J then '7'", "Alt+J then '8'",
      "Alt+J then '9'", "Alt+Shift+J then '0'", "Alt+Shift+J then '1'", "Alt+Shift+J then '2'",
      "Alt+Shift+J then '3'", "Alt+Shift+J then '4'", "Alt+Shift+J then '5'", "Alt+Shift+J then '6'",
      "Alt+Shift+J then '7'", "Alt+Shift+J then '8'", "Alt+Shift+J then '9'", "Alt+K", "Alt+Shift+K", "Alt+L",
      "Alt+Shift+L", "Alt+M", "Alt+Shift+M", "Alt+N", "Alt+Shift+N", "Alt+Q", "Alt+Shift+Q", "Alt+S",
      "Alt+Shift+S", "Alt+U", "Alt+Shift+U", "Alt+W", "Alt+Shift+W", "Alt+X", "Alt+Shift+X", "Alt+0", "Alt+1",
      "Alt+2", "Alt+3", "Alt+4", "Alt+5", "Alt+6", "Alt+7", "Alt+8", "Alt+9", "Alt+Backspace", "Alt+Insert",
      "Alt+F4", "Delete", "PageDown", "PageUp", "Up", "Down", "Num*", "Home", "End", "Backspace", "Tab", "Left",
      "Right", "Enter", "Insert", "Num+", "Num-", "Space", "Shift+Num-", "Shift+Backspace", "Shift+End",
      "Shift+Home", "Shift+Tab", "Shift+Space", "NumSeparator",
     }},
    {"classic", 50, "Editor", 117,
     {
      "F1", "F5", "F6", "Shift+F5", "Ctrl+B", "Ctrl+Shift+B", "Ctrl+C", "Ctrl+Shift+C", "Ctrl+K", "Ctrl+Shift+K",
      "Ctrl+O", "Ctrl+Shift+O", "Ctrl+P", "Ctrl+Shift+P", "Ctrl+R", "Ctrl+Shift+R", "Ctrl+T", "Ctrl+Shift+T",
      "Ctrl+U", "Ctrl+Shift+U", "Ctrl+V", "Ctrl+X", "Ctrl+Shift+X", "Ctrl+Z", "Ctrl+F4", "Ctrl+Backspace",
      "Ctrl+Enter", "Ctrl+Left", "Ctrl+Right", "Ctrl+PageDown", "Ctrl+PageUp", "Ctrl+Home", "Ctrl+End", "Alt+A",
      "Alt+Shift+A", "Alt+B", "Alt+Shift+B", "Alt+C", "Alt+Shift+C", "Alt+D", "Alt+Shift+D", "Alt+I",
      "Alt+Shift+I", "Alt+J then '0'", "Alt+J then '1'", "Alt+J then '2'", "Alt+J then '3'", "Alt+J then '4'",
      "Alt+J then '5'", "Alt+J then '6'", "Alt+J then '7'", "Alt+J then '8'", "Alt+J then '9'",
      "Alt+Shift+J then '0'", "Alt+Shift+J then '1'", "Alt+Shift+J then '2'", "Alt+Shift+J then '3'",
      "Alt+Shift+J then '4'", "Alt+Shift+J then '5'", "Alt+Shift+J then '6'", "Alt+Shift+J then '7'",
      "Alt+Shift+J then '8'", "Alt+Shift+J then '9'", "Alt+K", "Alt+Shift+K", "Alt+L", "Alt+Shift+L", "Alt+M",
      "Alt+Shift+M", "Alt+N", "Alt+Shift+N", "Alt+Q", "Alt+Shift+Q", "Alt+S", "Alt+Shift+S", "Alt+U",
      "Alt+Shift+U", "Alt+X", "Alt+Shift+X", "Alt+0", "Alt+1", "Alt+2", "Alt+3", "Alt+4", "Alt+5", "Alt+6",
      "Alt+7", "Alt+8", "Alt+9", "Alt+Backspace", "Alt+Insert", "Alt+F4", "Esc", "Delete", "PageDown", "PageUp",
      "Up", "Down", "Num*", "Home", "End", "Backspace", "Tab", "Left", "Right", "Enter", "Insert", "Num+", "Num-",
      "Space", "Shift+Num-", "Shift+Backspace", "Shift+End", "Shift+Home", "Shift+Tab", "Shift+Space",
      "NumSeparator",
     }},
};

// Compiles the map source of the given name from the source directory. A compile error fails the
// test with name, line and message, but the empty image is still returned, so callers have to
// check the size before they read from it.
std::vector<uint8_t> CompileShipped(const std::string& name) {
  std::ifstream in(std::string(VORN_KEYMAP_SOURCES) + "/" + name + ".keymap");
  std::stringstream text;
  text << in.rdbuf();
  KeyMapCompileError error;
  std::vector<uint8_t> image = CompileKeyMap(text.str(), &error);
  EXPECT_FALSE(image.empty()) << name << ":" << error.line << ": " << error.message;
  return image;
}

// Reads a 16-bit number, low byte first: the bytes 03 00 give 3. There is no bounds check, so both
// at and at + 1 must lie inside the image.
uint16_t Word(const std::vector<uint8_t>& image, size_t at) { return uint16_t(image[at] | (image[at + 1] << 8)); }

std::vector<std::string> g_calls;
// Filled from the name table of the loaded map. The position of a name is the argument its
// dictionary entry passes to Record, and the entries point into these strings.
std::vector<std::string> g_commandNames;
// Queries named here answer true; the others leave the condition untouched, which sends a macro
// down its false branch.
std::set<std::string> g_trueQueries;
// Turns a command call into text. The count on top of the stack tells how many values lie below
// it, oldest first: stack 13, 1 gives "LiteralChar 13", while a call without arguments logs the
// bare name.
void Record(uint32_t argument, MacroState* state) {
  std::string line = g_commandNames[argument];
  int count = state->depth > 0 ? int(state->stack[state->depth - 1]) : 0;
  for (int i = count; i >= 1; --i) line += " " + std::to_string(state->stack[state->depth - 1 - i]);
  g_calls.push_back(line);
  if (g_trueQueries.count(g_commandNames[argument])) state->condition = 1;
}
// Besides running macros, this function serves as a mark: the test of the key lists compares
// callbacks with its address to tell a directly bound key from a prefix key.
int RunKey(int askOnly, void* data, uint32_t, KeyMacroEngine* engine) {
  if (askOnly) return 1;
  MacroState state;
  engine->RunMacro(static_cast<const uint8_t*>(data), &state);
  return 1;
}
std::vector<uint8_t> g_image;
// Ignores the id and returns whatever g_image holds, so the image wanted must be in place before
// the engine loads. The pointer is borrowed, not a copy.
bool FindImage(void*, uint16_t, const uint8_t** bytes, int32_t* size) {
  *bytes = g_image.data();
  *size = int32_t(g_image.size());
  return true;
}
// Command and mode names match without regard to case.
int CompareNames(const char* a, const char* b, int length) { return strncasecmp(a, b, size_t(length)); }

// An engine over a shipped map whose dictionary records every command the
// map's macros name.
struct ShippedEngine {
  // The steps depend on each other: the image comes first because the dictionary is made from its
  // names, and the commands are published before the map is loaded. The image and names are
  // globals, so a second engine made while this one lives would replace them under it.
  explicit ShippedEngine(const std::string& name) {
    g_image = CompileShipped(name);
    // Lambdas without captures convert to the plain function pointers the host structure takes.
    host.allocate = [](int32_t size) { return std::malloc(size_t(size)); };
    host.reallocate = [](int32_t size, void* block) { return std::realloc(block, size_t(size)); };
    host.release = &std::free;
    host.compareNames = &CompareNames;
    host.keyRunner = &RunKey;
    host.findResource = &FindImage;
    engine = INITKBDMAC(nullptr, &host, kKeyMacroEngineVersion);
    // Every name of the map's name table is a command of the dictionary.
    size_t names = Word(g_image, 10), count = Word(g_image, 12);
    g_commandNames.clear();
    // The table begins with one 16-bit offset per name, counted from the start of the table, and
    // each leads to a zero-terminated string. With the table at 100, name 2 has its offset at 104;
    // if that is 40, the text starts at 140.
    for (size_t i = 0; i < count; ++i)
      g_commandNames.push_back(reinterpret_cast<const char*>(g_image.data() + names + Word(g_image, names + 2 * i)));
    // Built in a second pass, after the last push_back into g_commandNames, because growing that
    // vector could move the strings whose c_str() is stored here.
    std::vector<CommandEntry> entries;
    for (size_t i = 0; i < g_commandNames.size(); ++i)
      entries.push_back(CommandEntry{-2, g_commandNames[i].c_str(), int16_t(g_commandNames[i].size()), &Record, uint32_t(i)});
    engine->AddCommands(entries.data(), int(entries.size()));
    engine->PublishCommands();
    // A gtest ASSERT cannot be used in a constructor, so a failed load is only recorded and the
    // test goes on.
    EXPECT_EQ(engine->LoadMapFromResource(nullptr, 966), kMapLoaded);
    // Both globals may hold leftovers of an earlier test, so the engine starts with an empty log
    // and no query answering true.
    g_calls.clear();
    g_trueQueries.clear();
  }
  ~ShippedEngine() { engine->Destroy(); }
  // Empties the log, plays the keys in order and returns what they called. The engine's state is
  // kept between calls, so a prefix key pressed in one call still waits in the next. What
  // HandleKey returns is dropped; tests that need it call the engine directly.
  std::vector<std::string> Press(std::vector<uint32_t> keys) {
    g_calls.clear();
    for (uint32_t k : keys) engine->HandleKey(k);
    return g_calls;
  }
  // The engine is created with the address of this member, so the object must stay where it is. A
  // copy would also destroy the same engine twice.
  KeyMapHost host;
  KeyMacroEngine* engine;
};

// Translates the list's notation with the compiler's own parser, so expected and bound keys are in
// the same codes. A name it cannot parse fails the test and gives 0.
uint32_t Key(const char* name) {
  uint32_t key = 0;
  EXPECT_TRUE(ParseKeyName(name, &key)) << name;
  return key;
}

TEST(ShippedKeyMaps, EachModeBindsExactlyTheKeysOfItsList) {
  for (const ShippedModeCase& c : kShippedModes) {
    SCOPED_TRACE(std::string(c.map) + " " + c.mode);
    std::vector<uint8_t> image = CompileShipped(c.map);
    // The header words read below reach up to byte 21, so a shorter image, above all the empty one
    // of a failed compilation, must stop the test here.
    ASSERT_GE(image.size(), 22u);
    // This is the version word; the engine turns down an image that has 1 here as too old.
    EXPECT_EQ(Word(image, 2), 3);
    EXPECT_EQ(Word(image, 4), 3);
    EXPECT_EQ(Word(image, 16), c.shortcuts);
    EXPECT_EQ(Word(image, 20), 0);
    // Guards the table itself, before the map is compared with it.
    ASSERT_EQ(int(c.keys.size()), c.count);
    // A binding is a sequence of one key, or of two with a prefix. Multisets ignore the order of
    // the bindings but keep duplicates, so a key bound twice in a mode is not lost.
    std::multiset<std::vector<uint32_t>> expected, bound;
    for (const std::string& k : c.keys) {
      // The separator is six characters long. In "Alt+J then '4'" it is found at 5, so the second
      // key starts at 11, and the sequence becomes 0xA0004A, 0x34.
      size_t then = k.find(" then ");
      if (then == std::string::npos)
        expected.insert({Key(k.c_str())});
      else
        expected.insert({Key(k.substr(0, then).c_str()), Key(k.substr(then + 6).c_str())});
    }
    ShippedEngine shipped(c.map);
    KeyTable* mode = nullptr;
    // Goes through the tables without selecting a mode, so no key has to be played; a name that is
    // not there leaves the pointer null for the check below.
    for (int m = 0; m < shipped.engine->ModeCount(); ++m)
      if (std::string(shipped.engine->ModeTable(m)->modeName) == c.mode) mode = shipped.engine->ModeTable(m);
    ASSERT_NE(mode, nullptr);
    for (int i = 0; i < mode->count; ++i) {
      const KeyEntry& e = mode->entries[i];
      // An entry with the macro runner as its callback is a complete binding of one key.
      if (e.callback == &RunKey) {
        bound.insert({e.key});
        continue;
      }
      // For the other entries data is the table of second keys, not macro code, which is why the
      // callback has to be tested before this cast. One level is enough, as the sequences in the
      // lists have at most two keys.
      auto* nested = static_cast<KeyTable*>(e.data);
      for (int j = 0; j < nested->count; ++j) bound.insert({e.key, nested->entries[j].key});
    }
    EXPECT_TRUE(bound == expected);
    // Adds the actual number to the output when the comparison above fails, since that one reports
    // only true or false.
    EXPECT_EQ(bound.size(), size_t(c.count));
  }
}

TEST(ShippedKeyMaps, TellingBindingsOfTheDefaultMap) {
  ShippedEngine shipped("default");
  KeyMacroEngine* e = shipped.engine;
  // Without a selected mode there would be no table on top to look the keys up in.
  e->SelectMode("Editor");
  EXPECT_EQ(shipped.Press({Key("Home")}), (std::vector<std::string>{"SetPrevPos", "LeftOfLine", "FixScreenPos"}));
  EXPECT_EQ(shipped.Press({Key("Ctrl+Home")}), (std::vector<std::string>{"SetPrevPos", "HomeCursor", "FixScreenPos"}));
  // The query itself appears in the log, so the branch taken can be seen from what follows it.
  EXPECT_EQ(shipped.Press({Key("Tab")}), (std::vector<std::string>{"InqValidBlock", "LiteralChar 9"}));
  g_trueQueries = {"InqValidBlock"};
  // The same key now takes the other branch. Here IndentBlock is called without an argument, so no
  // number follows the name.
  EXPECT_EQ(shipped.Press({Key("Tab")}), (std::vector<std::string>{"InqValidBlock", "IndentBlock"}));
  g_trueQueries.clear();
  // 13 is the carriage return character, and the 42 below is '*': keys like these insert text by
  // way of a command with the character as its argument.
  EXPECT_EQ(shipped.Press({Key("Enter")}), (std::vector<std::string>{"LiteralChar 13"}));
  EXPECT_EQ(shipped.Press({Key("Num*")}), (std::vector<std::string>{"LiteralChar 42"}));
  EXPECT_EQ(shipped.Press({Key("Shift+Down")}),
            (std::vector<std::string>{"ExtendBlockBeg", "CursorDown", "ExtendBlockEnd", "HighlightBlock", "FixScreenPos"}));
  // With the query false the macro goes on to the line commands; with it true, below, it ends
  // after the query, so that is the only entry in the log.
  EXPECT_EQ(shipped.Press({Key("Esc")}), (std::vector<std::string>{"InqCursorPastEOF", "RightOfLine", "SetTempEndPos",
                                                                   "LeftOfLine", "SetTempPos", "DeleteTempBlock"}));
  g_trueQueries = {"InqCursorPastEOF"};
  EXPECT_EQ(shipped.Press({Key("Esc")}), (std::vector<std::string>{"InqCursorPastEOF"}));
  g_trueQueries.clear();
  EXPECT_EQ(shipped.Press({Key("Ctrl+C")}), (std::vector<std::string>{"ClipCopy"}));
  // A separate binding, not a fallback: Ctrl+C is the control character 3, while Ctrl+Shift+C is
  // 0xD00043, and the map has to list both.
  EXPECT_EQ(shipped.Press({Key("Ctrl+Shift+C")}), (std::vector<std::string>{"ClipCopy"}));
  EXPECT_EQ(shipped.Press({Key("Ctrl+Z")}), (std::vector<std::string>{"UnDo", "CenterFixScreenPos"}));
  // The environment's commands by the names it registers them under.
  EXPECT_EQ(shipped.Press({Key("Ctrl+G")}), (std::vector<std::string>{"RepeatSearch"}));
  EXPECT_EQ(shipped.Press({Key("Ctrl+R")}), (std::vector<std::string>{"Replace"}));
  // Keys the mode does not bind are left to the host.
  EXPECT_EQ(e->HandleKey('a'), 0);
  uint32_t key, second;
  ASSERT_TRUE(e->FindShortcut("UnDo", &key, &second));
  EXPECT_EQ(key, Key("Ctrl+Z"));
  ASSERT_TRUE(e->FindShortcut("Quit", &key, &second));
  EXPECT_EQ(key, Key("Alt+F4"));
  // Joins the numeric ids of a caller to the map's shortcuts by command name: 57601 stands for
  // HelpKeywordSearch, which leads to F1.
  KeyMacroEngine::IdName ids[] = {{57600, "UnDo"}, {57601, "HelpKeywordSearch"}};
  e->BuildIdShortcuts(ids, 2);
  ASSERT_TRUE(e->FindIdShortcut(57601, &key, &second));
  EXPECT_EQ(key, Key("F1"));
}

TEST(ShippedKeyMaps, TheClassicMapsBookmarkPrefix) {
  ShippedEngine shipped("classic");
  KeyMacroEngine* e = shipped.engine;
  e->SelectMode("Editor");
  // Remembered so that the checks below can tell whether the prefix table or the mode is on top.
  KeyTable* mode = e->Top();
  // Both keys go in with one call; the first only opens the prefix and logs nothing, so the single
  // entry comes from the '4'.
  EXPECT_EQ(shipped.Press({Key("Alt+J"), '4'}), (std::vector<std::string>{"MoveToMark 4"}));
  EXPECT_EQ(e->Top(), mode);
  // The second code consists of modifier bits without a key. It must not use up the prefix, which
  // is still open when the next Press begins.
  EXPECT_TRUE(shipped.Press({Key("Alt+J"), kKeyVirtual | kKeyShift}).empty());
  EXPECT_NE(e->Top(), mode);
  // The prefix does not bind 'k': the key is dropped without a call, and the mode is on top again.
  EXPECT_TRUE(shipped.Press({'k'}).empty());
  EXPECT_EQ(e->Top(), mode);
  // Alt+3 sets a mark in one stroke, while Alt+J followed by '3' goes to it; the two bindings
  // share neither a code nor a table.
  EXPECT_EQ(shipped.Press({Key("Alt+3")}), (std::vector<std::string>{"SetMark 3"}));
  // The classic map uses the number pad's plus for copying, and Insert for pasting, so these keys
  // have to arrive as commands and not as typed characters.
  EXPECT_EQ(shipped.Press({Key("Num+")}), (std::vector<std::string>{"ClipCopy"}));
  EXPECT_EQ(shipped.Press({Key("Insert")}), (std::vector<std::string>{"ClipPaste"}));
}

}  // namespace
}  // namespace vorn::editor::test
