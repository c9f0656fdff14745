// The debugger's two resource libraries as compiled: the string table's
// identifiers against the debugger's list and the pending translations,
// the same identifiers in English and Italian, every resource of the
// Italian library in Italian, the menus' commands, the accelerator keys,
// the dialog templates, the pictures at their sizes and depths, the cursor
// and icon groups, the version block and the two key maps, which the key
// map loader takes.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "debugger/key_map.h"
#include "host/os/menus.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"
#include "host/os/user_types.h"

namespace vorn::debugger {
namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The numbers and ranges of an identifier file ("#" starts a comment).
std::set<UINT> IdFile(const std::string& path) {
  std::set<UINT> out;
  std::istringstream lines(FileText(path));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream items(line);
    for (std::string item; std::getline(items, item, ',');) {
      const unsigned long first = std::strtoul(item.c_str(), nullptr, 10);
      const size_t dash = item.find('-');
      const unsigned long last = dash == std::string::npos ? first : std::strtoul(item.c_str() + dash + 1, nullptr, 10);
      for (unsigned long id = first; id <= last; ++id) out.insert(static_cast<UINT>(id));
    }
  }
  return out;
}

struct Library {
  std::vector<ResourceEntry> entries;
  std::map<UINT, std::u16string> strings;
  const ResourceEntry* Find(WORD type, UINT name) const {
    const std::u16string t = u"#" + Utf8ToUtf16(std::to_string(type)), n = u"#" + Utf8ToUtf16(std::to_string(name));
    for (const ResourceEntry& e : entries)
      if (e.type == t && e.name == n) return &e;
    return nullptr;
  }
  const ResourceEntry* Binary(UINT name) const {
    for (const ResourceEntry& e : entries)
      if (e.type == u"BINARY" && e.name == u"#" + Utf8ToUtf16(std::to_string(name))) return &e;
    return nullptr;
  }
};

Library Read(const std::string& path) {
  Library library;
  const std::string bytes = FileText(path);
  auto entries = ReadResourceLibrary(bytes);
  if (!entries) ADD_FAILURE() << path << " is not a sound library";
  else library.entries = *entries;
  EXPECT_TRUE(ReadStringTables(library.entries, library.strings)) << path;
  return library;
}

unsigned Word(const std::string& bytes, size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// The command numbers of a menu template (version 0), pop-ups and
// separators left out.
std::set<UINT> MenuCommands(const std::string& bytes) {
  std::set<UINT> out;
  size_t at = 4;
  int depth = 1;
  while (depth > 0 && at + 2 <= bytes.size()) {
    const unsigned flags = Word(bytes, at);
    at += 2;
    unsigned id = 0;
    if (!(flags & MF_POPUP)) id = Word(bytes, at), at += 2;
    while (at + 2 <= bytes.size() && Word(bytes, at)) at += 2;
    at += 2;
    if (flags & MF_POPUP) ++depth;
    else if (id) out.insert(id);
    if (flags & MF_END) --depth;
  }
  return out;
}

// The debugger's own additions to the Part-numbered table: the status
// prompts of its menu commands that have none in the list.
const std::set<UINT> kOwnPrompts = {8006, 8071, 8107, 8144, 8146, 8147, 8151, 8162, 8165, 8182, 8183, 8185};

class DebuggerLibraries : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    english = new Library(Read(VORN_DEBUGGER_LIBRARY));
    italian = new Library(Read(VORN_DEBUGGER_ITALIAN_LIBRARY));
  }
  static void TearDownTestSuite() {
    delete english;
    delete italian;
  }
  static Library* english;
  static Library* italian;
};
Library* DebuggerLibraries::english = nullptr;
Library* DebuggerLibraries::italian = nullptr;

TEST_F(DebuggerLibraries, TheStringTableHoldsTheListedIdentifiersInBothLanguages) {
  const std::set<UINT> listed = IdFile(VORN_SOURCE_DIR "/resources/debugger_string_ids.txt");
  const std::set<UINT> pending = IdFile(VORN_SOURCE_DIR "/stepskin/strings_it_pending.txt");
  EXPECT_EQ(listed.size(), 1649u);
  std::set<UINT> italianIds, englishIds;
  for (const auto& [id, text] : italian->strings) italianIds.insert(id);
  for (const auto& [id, text] : english->strings) englishIds.insert(id);
  // Every Italian text has its English one; an English text the Italian
  // library lacks waits in the pending list (a text that arrived since).
  std::set<UINT> untranslated, unsourced;
  for (UINT id : englishIds)
    if (!italianIds.count(id) && !pending.count(id)) untranslated.insert(id);
  for (UINT id : italianIds)
    if (!englishIds.count(id)) unsourced.insert(id);
  EXPECT_TRUE(untranslated.empty()) << "English texts neither translated nor pending: " << ::testing::PrintToString(untranslated);
  EXPECT_TRUE(unsourced.empty()) << ::testing::PrintToString(unsourced);
  // Each listed identifier has its Italian text or waits in the pending
  // list, never both; beyond the list only the debugger's own prompts.
  // Two texts are empty in every language, and an empty string of a block
  // reads as none.
  std::set<UINT> covered = {30050, 31221}, extra, both;
  for (UINT id : italianIds) (listed.count(id) ? covered : extra).insert(id);
  for (UINT id : pending) {
    if (italianIds.count(id)) both.insert(id);
    covered.insert(id);
  }
  EXPECT_EQ(covered, listed);
  EXPECT_EQ(extra, kOwnPrompts);
  EXPECT_TRUE(both.empty()) << ::testing::PrintToString(both);
  // The rows the library's inventory gives as they stand.
  const std::map<UINT, std::u16string> told = {
      {2001, u"Tazra Vorn Debugger"},
      {2005, u"Stack chiamate"},
      {8051, u"Esegue un programma alla massima velocità\nEsegui"},
      {8053, u"Esegue il programma fino alla posizione del cursore"},
      {8106, u"Posiziona la finestra del sorgente al breakpoint selezionato\nVai al breakpoint"},
      {36017, u"Standard"},
      {36023, u"Attenzione"},
      {36401, u"Errore inizializzando TXW32.DLL."},
      {57344, u"Tazra Vorn Debugger"},
      {59393, u"Mostra o nasconde la Barra di stato\nCommuta Barra di stato"},
  };
  for (const auto& [id, text] : told) EXPECT_EQ(Utf16ToUtf8(italian->strings[id]), Utf16ToUtf8(text)) << id;
}

TEST_F(DebuggerLibraries, EveryItalianResourceIsItalianAndTheInventoryIsThere) {
  for (const ResourceEntry& e : italian->entries)
    EXPECT_EQ(e.language, 1040) << Utf16ToUtf8(e.type) << " " << Utf16ToUtf8(e.name);
  for (const ResourceEntry& e : english->entries) EXPECT_EQ(e.language, 0x0409);
  for (const Library* library : {italian, english}) {
    for (UINT dialog : {1001, 1011, 1051, 1061, 1071, 1081, 1100, 30721})
      EXPECT_NE(library->Find(RT_DIALOG, dialog), nullptr) << dialog;
    // Cursor groups over 23 images, icon groups over 5.
    unsigned cursors = 0, icons = 0;
    std::vector<UINT> cursorGroups = {201, 30977};
    for (UINT id = 30979; id <= 30988; ++id) cursorGroups.push_back(id);
    for (UINT id : cursorGroups) {
      const ResourceEntry* group = library->Find(RT_GROUP_CURSOR, id);
      ASSERT_NE(group, nullptr) << id;
      cursors += Word(group->bytes, 4);
    }
    for (UINT id = 2001; id <= 2005; ++id) {
      const ResourceEntry* group = library->Find(RT_GROUP_ICON, id);
      ASSERT_NE(group, nullptr) << id;
      icons += Word(group->bytes, 4);
    }
    EXPECT_EQ(cursors, 23u);
    EXPECT_GE(icons, 5u);
    // The pictures: width, height, bits a pixel.
    const struct {
      UINT id;
      int width, height, bits;
    } kPictures[] = {{400, 1056, 15, 4}, {501, 352, 16, 4},  {1002, 46, 23, 4},   {1003, 280, 160, 8},
                     {1090, 255, 16, 4}, {2001, 15, 15, 4},  {2002, 115, 15, 4},  {26567, 70, 39, 4},
                     {30994, 12, 10, 4}, {30995, 39, 13, 4}, {30996, 33, 11, 4},
                     // The tool bar's seven pictures of 16 x 15.
                     {8001, 112, 15, 24}};
    for (const auto& p : kPictures) {
      const ResourceEntry* bitmap = library->Find(RT_BITMAP, p.id);
      ASSERT_NE(bitmap, nullptr) << p.id;
      int32_t width = 0, height = 0;
      std::memcpy(&width, bitmap->bytes.data() + 4, 4);
      std::memcpy(&height, bitmap->bytes.data() + 8, 4);
      EXPECT_EQ(width, p.width) << p.id;
      EXPECT_EQ(height, p.height) << p.id;
      EXPECT_EQ(static_cast<int>(Word(bitmap->bytes, 14)), p.bits) << p.id;
    }
    for (UINT id : {3150, 3151, 3152}) EXPECT_NE(library->Find(RT_BITMAP, id), nullptr) << id;
    // The version block: 2.2.1.0 as file and product version, and "2.21".
    const ResourceEntry* version = library->Find(RT_VERSION, 1);
    ASSERT_NE(version, nullptr);
    const std::string& v = version->bytes;
    const size_t fixed = v.find(std::string("\xBD\x04\xEF\xFE", 4));
    ASSERT_NE(fixed, std::string::npos);
    for (size_t at : {fixed + 8, fixed + 16}) {
      EXPECT_EQ(Word(v, at + 2), 2u);
      EXPECT_EQ(Word(v, at), 2u);
      EXPECT_EQ(Word(v, at + 6), 1u);
      EXPECT_EQ(Word(v, at + 4), 0u);
    }
    EXPECT_EQ(Word(v, 0), v.size());
    const std::u16string text = u"2.21";
    EXPECT_NE(v.find(std::string(reinterpret_cast<const char*>(text.data()), 8)), std::string::npos);
  }
}

TEST_F(DebuggerLibraries, MenusCarryTheirCommandsAndTheFrameItsKeys) {
  const std::map<UINT, std::set<UINT>> kMenus = {
      {2001, {8001, 57616, 8005, 8151, 2301, 8162, 8163, 8164, 57668, 8165}},
      {2002, {8001, 57616, 8005, 57634, 8023, 8024, 8021, 8007, 8006, 8183, 8142, 8143, 8144, 8146, 8147,
              8051, 8052, 8056, 8057, 8058, 8053, 8105, 8104, 8107, 8141, 8080, 8082, 8086, 8083, 8084,
              8071, 8182, 8151, 57650, 57652, 57651, 57649, 2301, 8162, 8163, 8164, 57668, 8165}},
      {2022, {8023, 8024, 8021, 8007, 8006, 8105, 8185}},
      {2023, {8081, 8082, 8083, 8084, 8086}},
      {2025, {8182}},
      {2026, {8191, 8071}},
      {2027, {8183}},
  };
  for (const Library* library : {italian, english})
    for (const auto& [id, commands] : kMenus) {
      const ResourceEntry* menu = library->Find(RT_MENU, id);
      ASSERT_NE(menu, nullptr) << id;
      EXPECT_EQ(MenuCommands(menu->bytes), commands) << id;
    }
  // key, modifiers (FCONTROL, FSHIFT, FALT), command
  const struct {
    WORD key;
    BYTE modifiers;
    WORD command;
  } kKeys[] = {
      {'A', FCONTROL, 8081},     {'B', FCONTROL, 8105},     {'F', FCONTROL, 8023},     {'G', FCONTROL, 8021},
      {'L', FCONTROL, 8183},     {'K', FCONTROL, 8024},     {'O', FCONTROL, 8001},     {'P', FCONTROL, 8026},
      {'W', FCONTROL, 8080},     {'Z', FCONTROL, 57643},    {'X', FCONTROL, 57635},    {'C', FCONTROL, 57634},
      {'V', FCONTROL, 57637},    {VK_BACK, FALT, 57643},    {VK_DELETE, FSHIFT, 57635}, {VK_INSERT, FCONTROL, 57634},
      {VK_INSERT, FSHIFT, 57637}, {VK_F1, 0, 2301},         {VK_F1, FSHIFT, 8162},     {VK_F4, 0, 8053},
      {VK_F1 + 7, 0, 8056},      {VK_F1 + 6, 0, 8057},      {VK_F1 + 8, 0, 8051},          {VK_F10, FSHIFT, 2330},
  };
  const ResourceEntry* table = italian->Find(RT_ACCELERATOR, 2001);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->bytes.size(), sizeof kKeys / sizeof kKeys[0] * 8);
  for (size_t i = 0; i < sizeof kKeys / sizeof kKeys[0]; ++i) {
    const std::string& b = table->bytes;
    EXPECT_EQ(Word(b, 8 * i) & 0x7F, static_cast<unsigned>(FVIRTKEY | kKeys[i].modifiers)) << i;
    EXPECT_EQ(Word(b, 8 * i + 2), kKeys[i].key) << i;
    EXPECT_EQ(Word(b, 8 * i + 4), kKeys[i].command) << i;
  }
  // The English table: the same keys, and Shift+F8 for Step Out.
  const ResourceEntry* englishTable = english->Find(RT_ACCELERATOR, 2001);
  ASSERT_NE(englishTable, nullptr);
  EXPECT_EQ(englishTable->bytes.substr(0, table->bytes.size() - 8), table->bytes.substr(0, table->bytes.size() - 8));
  EXPECT_EQ(englishTable->bytes.size(), table->bytes.size() + 8);
}

// The key maps: their size word is their length, their format 3; the
// loader copies them whole from the library.
TEST_F(DebuggerLibraries, TheKeyMapsAreWholeAndLoad) {
  for (UINT id : {966, 967}) {
    const ResourceEntry* english966 = english->Binary(id);
    const ResourceEntry* map = italian->Binary(id);
    ASSERT_NE(map, nullptr) << id;
    ASSERT_NE(english966, nullptr) << id;
    EXPECT_EQ(map->bytes, english966->bytes) << id;
    EXPECT_EQ(Word(map->bytes, 0), map->bytes.size()) << id;
    EXPECT_EQ(Word(map->bytes, 2), 3u) << id;
  }
  HMODULE module = LoadLibraryW(Utf8ToUtf16(VORN_DEBUGGER_ITALIAN_LIBRARY).c_str());
  ASSERT_NE(module, nullptr);
  {
    CDebuggerKeyMap keyMap;
    EXPECT_EQ(keyMap.Load(module, 967), editor::kMapLoaded);
    EXPECT_EQ(keyMap.Load(module, 966), editor::kMapLoaded);
    EXPECT_EQ(keyMap.Load(module, 968), editor::kMapUnreadable);
    EXPECT_EQ(keyMap.LoadedId(), 966);
    EXPECT_EQ(keyMap.Size(), italian->Binary(966)->bytes.size());
    EXPECT_EQ(keyMap.Format(), 3u);
  }
  FreeLibrary(module);
}

}  // namespace
}  // namespace vorn::debugger
