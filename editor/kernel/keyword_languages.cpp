/*
 * Registers colouring languages and finds the colour class of a word in their keyword tables.
 * Defining a language fills its record, installs the lookup function and hashes the tables in
 * place; a lookup then goes from the word's home slot along the links. Tables can also be built
 * from a text, which yields unhashed entries that DefineLanguage hashes later. Nodes, tables and
 * keyword text come from the host's allocator and go back through its release.
 */
#include "editor/kernel/keyword_languages.h"

#include <new>
#include <string>
#include <vector>

namespace vorn::editor {

namespace {

constexpr int kNoKeyword = 3;
constexpr int kKeywordLineLimit = 64;
constexpr int kReadChunk = 4096;

// Sums the characters in 16 bits and takes the remainder, so count must not be zero. Order does
// not matter: "do" (100 + 111 = 211) and "if" (105 + 102 = 207) both land in slot 3 of a 4-entry
// table.
int HomeSlot(const char16_t* word, int length, int count, char16_t (*upper)(char16_t)) {
  uint16_t sum = 0;
  for (int i = 0; i < length; ++i) sum = static_cast<uint16_t>(sum + (upper ? upper(word[i]) : word[i]));
  return sum % count;
}

int KeywordLength(const char16_t* keyword) {
  int n = 0;
  while (keyword[n] != 0) ++n;
  return n;
}

// Coalesced chaining inside the entry array: entries that can take their
// home slot are swapped into it first, the rest are linked at the front of
// the chain that starts at their home slot.
void HashTable(KeywordTable& t) {
  // These limits reject every word length, so a table without usable keywords is skipped by
  // LookupKeyword before its entries are touched.
  t.shortest = 100;
  t.longest = 0;
  if (t.count <= 0 || t.entries == nullptr) return;
  KeywordEntry* e = t.entries;
  for (int i = 0; i < t.count; ++i) {
    // A length of 0 marks an entry not yet placed. Each swap seats one keyword for good and brings
    // another unplaced entry to i, so the loop ends. Entries that already have a length are passed
    // over, so hashing a table again keeps its chains.
    while (e[i].length == 0 && e[i].keyword != nullptr) {
      int length = KeywordLength(e[i].keyword);
      if (length == 0) break;  // an empty keyword is never found: it stays out of every chain
      int home = HomeSlot(e[i].keyword, length, t.count, nullptr);
      if (e[home].length != 0 || home == i) {
        if (home == i) e[i].length = static_cast<int16_t>(length);
        break;
      }
      e[i].length = static_cast<int16_t>(length);
      std::swap(e[i], e[home]);
    }
  }
  for (int i = 0; i < t.count; ++i) {
    if (e[i].length != 0 || e[i].keyword == nullptr) continue;
    int length = KeywordLength(e[i].keyword);
    if (length == 0) continue;
    int home = HomeSlot(e[i].keyword, length, t.count, nullptr);
    e[i].length = static_cast<int16_t>(length);
    // The first pass left this entry unplaced because its home slot was taken, so the chain head
    // exists. The new link goes in right behind it.
    e[i].link = e[home].link;
    e[home].link = static_cast<int16_t>(i);
  }
  for (int i = 0; i < t.count; ++i) {
    if (e[i].keyword == nullptr || e[i].length == 0) continue;
    t.shortest = std::min(t.shortest, e[i].length);
    t.longest = std::max(t.longest, e[i].length);
  }
}

}  // namespace

namespace Engine {

// A fixed slot is returned even when no language is defined in it; callers tell by a record id of
// 0.
LanguageRecord* FindLanguage(KernelApi* api, uint8_t id) {
  if (id < kFixedLanguageSlots) return &api->languages[id];
  for (LanguageNode* n = api->moreLanguages; n != nullptr; n = n->next)
    if (n->record.id == id) return &n->record;
  return nullptr;
}

LanguageRecord* DefineLanguage(LanguageRelease release, LanguageEndState endState, LanguageClassifier classify,
                               KeywordTable* tables, uint8_t tableCount, uint8_t id, KernelApi* api) {
  if (id == 0) return nullptr;
  LanguageRecord* record = FindLanguage(api, id);
  // The old owner is told before the record is overwritten, because its release callback is lost
  // afterwards. The record itself is reused, so pointers to it stay valid across a redefinition.
  if (record != nullptr && record->id != 0 && record->release != nullptr) record->release(record);
  if (record == nullptr) {
    void* memory = api->host.allocate(sizeof(LanguageNode));
    if (memory == nullptr) return nullptr;
    auto* node = new (memory) LanguageNode{api->moreLanguages, LanguageRecord{}};
    api->moreLanguages = node;
    record = &node->record;
  }
  *record = LanguageRecord{id, tableCount, tables, &LookupKeyword, classify, endState, release, api};
  for (int i = 0; i < tableCount; ++i) HashTable(tables[i]);
  return record;
}

// Answers the id itself when defined. Id 0 counts as defined although DefineLanguage refuses it.
int IsLanguageDefined(uint8_t id, KernelApi* api) {
  if (id == 0) return 1;
  LanguageRecord* record = FindLanguage(api, id);
  return record != nullptr ? record->id : 0;
}

int NewLanguageId(KernelApi* api) {
  if (api->nextLanguageId > 255) return 0;  // ids are 8-bit: none left
  return api->nextLanguageId++;
}

// The first non-zero answer of the visitor ends the walk and is returned.
int EnumLanguages(void* user, int (*visitor)(void* user, LanguageRecord* record), KernelApi* api) {
  for (int id = 1; id < kFixedLanguageSlots; ++id)
    if (api->languages[id].id != 0)
      if (int stop = visitor(user, &api->languages[id])) return stop;
  for (LanguageNode* n = api->moreLanguages; n != nullptr; n = n->next)
    if (n->record.id != 0)
      if (int stop = visitor(user, &n->record)) return stop;
  return 0;
}

// Tables are tried in order, so a word present in two of them gets the class of the earlier one.
int LookupKeyword(LanguageRecord* record, const char16_t* word, int16_t length) {
  char16_t (*upper)(char16_t) = record->api != nullptr ? record->api->host.toUpper : nullptr;
  for (int i = 0; i < record->tableCount; ++i) {
    const KeywordTable& t = record->tables[i];
    if (t.count <= 0 || length < t.shortest || length > t.longest) continue;
    // Only the word is folded, never the stored keyword, so keywords of a table without exactCase
    // must already be in upper case to match.
    char16_t (*fold)(char16_t) = t.exactCase ? nullptr : upper;
    for (int slot = HomeSlot(word, length, t.count, fold); slot >= 0; slot = t.entries[slot].link) {
      const KeywordEntry& e = t.entries[slot];
      if (e.length != length) continue;
      int c = 0;
      while (c < length && (fold ? fold(word[c]) : word[c]) == e.keyword[c]) ++c;
      if (c == length) return t.colorClass;
    }
  }
  return kNoKeyword;
}

int LoadKeywordFile(KeywordTable** tablesOut, uint8_t* tableCountOut, uint8_t exactCase, const uint8_t* classes,
                    const char* const* sectionNames, int sectionCount, uint32_t readerUser, TextReader reader,
                    KernelApi* api) {
  *tablesOut = nullptr;
  *tableCountOut = 0;
  // Read the lines: leading blanks and line ends skipped, at most 64 characters each.
  std::vector<std::string> lines;
  std::string line;
  // Kept outside the read loop together with the line, so a line that spans two chunks is joined.
  // Blanks are dropped only before the first character; inner and trailing ones stay and count
  // when a section name is compared.
  bool atStart = true;
  auto finish = [&] {
    if (!line.empty()) lines.push_back(line);
    line.clear();
    atStart = true;
  };
  char buffer[kReadChunk];
  for (;;) {
    int32_t got = reader(kReadChunk, buffer, readerUser);
    if (got <= 0) break;
    got = std::min<int32_t>(got, kReadChunk);
    for (int32_t i = 0; i < got; ++i) {
      char c = buffer[i];
      if (c == '\r' || c == '\n') {
        finish();
      } else if (atStart && (c == ' ' || c == '\t')) {
        continue;
      } else {
        atStart = false;
        if (line.size() < kKeywordLineLimit) line.push_back(c);
      }
    }
  }
  // Takes in a last line that has no line end.
  finish();
  // Sections and their keywords; lines before the first section are ignored.
  struct Section {
    uint8_t colorClass;
    // These point into lines, which must not change from here on.
    std::vector<const std::string*> words;
    int characters = 0;
  };
  std::vector<Section> sections;
  for (const std::string& l : lines) {
    int match = -1;
    for (int s = 0; s < sectionCount && match < 0; ++s)
      if (l == sectionNames[s]) match = s;
    if (match >= 0) {
      sections.push_back(Section{classes[match], {}, 0});
    } else if (!sections.empty()) {
      sections.back().words.push_back(&l);
      sections.back().characters += int(l.size()) + 1;
    }
  }
  // A text without sections is a success with no tables; 0 is returned only when memory runs out.
  if (sections.empty()) return 1;
  auto* tables = static_cast<KeywordTable*>(api->host.allocate(int32_t(sizeof(KeywordTable) * sections.size())));
  if (tables == nullptr) return 0;
  for (size_t s = 0; s < sections.size(); ++s) new (&tables[s]) KeywordTable{};
  uint8_t built = 0;
  for (const Section& section : sections) {
    KeywordTable& t = tables[built];
    int count = int(section.words.size());
    // One entry more than the keywords: it holds the text area, for release.
    auto* entries = static_cast<KeywordEntry*>(api->host.allocate(int32_t(sizeof(KeywordEntry) * (count + 1))));
    auto* text = static_cast<char16_t*>(api->host.allocate(2 * std::max(section.characters, 1)));
    if (entries == nullptr || text == nullptr) {
      if (entries != nullptr) api->host.release(entries);
      if (text != nullptr) api->host.release(text);
      // Only the tables finished so far own entries and text, so built is passed rather than the
      // number of sections.
      FreeKeywordTables(built, tables, api);
      return 0;
    }
    // Lies at index count, outside the range HashTable swaps, so the start of the text area stays
    // findable.
    entries[count] = KeywordEntry{-1, 0, text};
    for (int w = 0; w < count; ++w) {
      entries[w] = KeywordEntry{-1, 0, text};
      // The unsigned type widens bytes above 127 to 128..255 instead of to negative values.
      for (unsigned char c : *section.words[w]) *text++ = c;
      *text++ = 0;
    }
    t = KeywordTable{entries, static_cast<int16_t>(count), 100, 0, exactCase, section.colorClass};
    ++built;
  }
  *tablesOut = tables;
  *tableCountOut = built;
  return 1;
}

void FreeKeywordTables(uint8_t tableCount, KeywordTable* tables, KernelApi* api) {
  if (tables == nullptr) return;
  for (int i = 0; i < tableCount; ++i) {
    KeywordTable& t = tables[i];
    if (t.entries == nullptr) continue;
    // The text goes first, since its address is held in the entries released next.
    api->host.release(const_cast<char16_t*>(t.entries[t.count].keyword));
    api->host.release(t.entries);
  }
  api->host.release(tables);
}

void ReleaseLanguageChain(KernelApi* api) {
  for (LanguageNode* n = api->moreLanguages; n != nullptr;) {
    // Read before the node is released. The records' own release callbacks are not run here.
    LanguageNode* next = n->next;
    api->host.release(n);
    n = next;
  }
  api->moreLanguages = nullptr;
}

}  // namespace Engine

}  // namespace vorn::editor
