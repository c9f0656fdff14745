// The edit kernel's public face: the host services it is built over, the
// entry table (`KernelApi`) that `CreateEditKernelApi` builds from them, the
// per-view run context (`ViewPosition`), the language record that holds a
// colouring language's hooks and the record the painting entries fill.
// The kernel depends on nothing else: everything from outside arrives here.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vorn::editor {

// A place in a text: 0-based character index and 1-based line (0 = none).
struct KernelPosition {
  int16_t index = 0;
  int32_t line = 0;
};

inline int ComparePositions(const KernelPosition& a, const KernelPosition& b) {
  if (a.line != b.line) return a.line < b.line ? -1 : 1;
  if (a.index != b.index) return a.index < b.index ? -1 : 1;
  return 0;
}

// The host's callbacks. Sizes are 32-bit here: the native block table of a
// full list is larger than a 16-bit size could carry.
struct HostServices {
  void* (*allocate)(int32_t size) = nullptr;
  void (*release)(void* block) = nullptr;
  void (*move)(int32_t count, const void* source, void* destination) = nullptr;
  char16_t (*toUpper)(char16_t c) = nullptr;
  char16_t (*toLower)(char16_t c) = nullptr;
  int (*isUpper)(char16_t c) = nullptr;
  int (*isWordChar)(char16_t c) = nullptr;
  int (*isWhiteSpace)(char16_t c) = nullptr;
  // Nonzero once the person asked the running command to stop (the
  // interrupt key, Esc); long loops (a search) ask now and then and end
  // with error 16. Null: nothing stops them but their own bounds.
  int (*stopRequested)() = nullptr;
};

struct EditKernelState;

// The host's text callbacks. A reader fills up to `count` units of its buffer
// and answers how many it delivered (0 at the end, negative on failure); a
// writer takes `count` units and answers negative to stop. A unit is a 16-bit
// character under host flag 1 and a byte under host flag 0 (where a byte of
// 128 or more and the byte after it form one character, first byte low).
using TextReader = int32_t (*)(int32_t count, void* buffer, uint32_t user);
using TextWriter = int32_t (*)(int32_t count, const void* buffer, uint32_t user);

// A keyword of a `KeywordTable`: the link to the next entry of its hash
// chain (-1 ends it), its length (0 until the table is hashed) and its text,
// zero-terminated (upper case in a table without exact case).
struct KeywordEntry {
  int16_t link = -1;
  int16_t length = 0;
  const char16_t* keyword = nullptr;
};

// Keywords of one colour class, hashed in place: the home slot of a word is
// the 16-bit sum of its characters modulo the entry count.
struct KeywordTable {
  KeywordEntry* entries = nullptr;
  int16_t count = 0;
  int16_t shortest = 100;
  int16_t longest = 0;
  uint8_t exactCase = 0;  // 0: a word is upper-cased before it is looked up
  uint8_t colorClass = 0;
};

struct KernelApi;
struct LanguageRecord;

using LanguageClassifier = void (*)(uint8_t* classes, int16_t count, const char16_t* chars, uint8_t startState,
                                    LanguageRecord* record);
using LanguageEndState = uint8_t (*)(EditKernelState* kernel, int16_t length, const char16_t* chars,
                                     uint8_t startState);
using LanguageRelease = void (*)(LanguageRecord* record);

// A colouring language: its keyword tables and the host's hooks. The lexer
// hook (`lexLine`) computes the state at the end of a line from the state at
// its start; the classifier gives one colour class per character.
struct LanguageRecord {
  uint8_t id = 0;  // 0 = slot unused
  uint8_t tableCount = 0;
  KeywordTable* tables = nullptr;
  int (*lookup)(LanguageRecord* record, const char16_t* word, int16_t length) = nullptr;
  LanguageClassifier classify = nullptr;
  LanguageEndState lexLine = nullptr;
  LanguageRelease release = nullptr;
  KernelApi* api = nullptr;
};

// One visible row of a view: a line shift and the leftmost column to repaint
// (0 = clean).
struct RowRepaint {
  int32_t shift = 0;
  int16_t leftColumn = 0;
};

struct ViewPosition;

// The two measuring queries of the view that owns a `ViewPosition`, counted
// from its first visible column: how many columns of a line fit into a pixel
// width (with a pixel position: the 0-based column index there), and the
// pixel position of a column. Without them every column is one unit wide and
// the visible width counts columns.
struct ViewQueries {
  int16_t (*visibleColumns)(ViewPosition* view, int32_t line, int32_t pixelWidth) = nullptr;
  int32_t (*pixelOfColumn)(ViewPosition* view, int32_t line, int16_t column) = nullptr;
};

// The per-view record shared by the kernel and the view that owns it.
struct ViewPosition {
  ViewPosition* nextView = nullptr;
  EditKernelState* kernel = nullptr;
  int16_t cursorColumn = 1;
  int32_t cursorLine = 1;
  int16_t firstVisibleColumn = 1;
  int32_t firstVisibleLine = 1;
  int32_t windowHeight = 0;
  int16_t visibleWidth = 0;
  uint8_t fixedPitch = 1;
  uint8_t preferredXValid = 0;
  int32_t preferredX = 0;
  int32_t paintedTopLine = 0;
  RowRepaint* rows = nullptr;  // windowHeight entries, or none
  const ViewQueries* queries = nullptr;
  int32_t pixelOffset = 0;  // horizontal pixel offset added to pixel positions
};

// A run of one colour class up to an end column.
struct PaintRun {
  uint8_t highlight = 0;  // 0 plain, 1 block, 2 match mark
  uint8_t colorClass = 0;
  int16_t endColumn = 0;
};

struct LinePaintInfo {
  // Block part (GetBlockForPaint).
  int32_t value = 0;
  uint8_t language = 0;
  uint8_t blockShown = 0;
  int16_t blockBeginColumn = 0;
  int32_t blockBeginLine = 0;
  int16_t blockEndColumn = 0;
  int32_t blockEndLine = 0;
  // Line part (GetLineForPaint).
  char16_t* text = nullptr;
  int16_t textCapacity = 0;
  PaintRun* runs = nullptr;
  int16_t runCapacity = 0;
  int16_t runCount = 0;
  int16_t length = 0;
  uint16_t lineFlags = 0;
  const char16_t* chars = nullptr;
  int16_t columns = 0;
};

inline constexpr uint32_t kKernelApiVersion = 0x010A1400;
inline constexpr int kFixedLanguageSlots = 8;

struct KernelApi {
  uint32_t version = kKernelApiVersion;
  uint16_t one = 1;
  int (*create)(int16_t blockSize, ViewPosition* view, KernelApi* api) = nullptr;
  uint16_t (*runCommands)(const uint8_t* list, ViewPosition* view) = nullptr;
  int (*destroy)(EditKernelState* kernel) = nullptr;
  int (*getBlockForPaint)(int32_t value, LinePaintInfo* info, ViewPosition* view) = nullptr;
  int (*getLineForPaint)(LinePaintInfo* info, int32_t line, ViewPosition* view) = nullptr;
  LanguageRecord* (*defineLanguage)(LanguageRelease release, LanguageEndState endState,
                                    LanguageClassifier classify, KeywordTable* tables, uint8_t tableCount,
                                    uint8_t id, KernelApi* api) = nullptr;
  int (*isLanguageDefined)(uint8_t id, KernelApi* api) = nullptr;
  int (*newLanguageId)(KernelApi* api) = nullptr;
  int (*enumLanguages)(void* user, int (*visitor)(void* user, LanguageRecord* record), KernelApi* api) = nullptr;
  void (*nothing)(void*, void*) = nullptr;
  uint16_t (*checkCommandList)(const uint8_t* list, ViewPosition* view) = nullptr;
  // 1 with the tables built (not yet hashed), 0 when memory ran out.
  int (*loadKeywordFile)(KeywordTable** tables, uint8_t* tableCount, uint8_t exactCase, const uint8_t* classes,
                         const char* const* sectionNames, int sectionCount, uint32_t readerUser,
                         TextReader reader, KernelApi* api) = nullptr;
  void (*freeKeywordTables)(uint8_t tableCount, KeywordTable* tables, KernelApi* api) = nullptr;
  LanguageRecord* (*findLanguage)(KernelApi* api, uint8_t id) = nullptr;
  int (*lookupKeyword)(LanguageRecord* record, const char16_t* word, int16_t length) = nullptr;
  HostServices host;
  uint8_t hostFlag = 1;
  uint8_t languageSlotCount = kFixedLanguageSlots;
  LanguageRecord languages[kFixedLanguageSlots] = {};
  struct LanguageNode* moreLanguages = nullptr;  // ids from 8, newest first
  uint16_t nextLanguageId = 8;
  // The engine's maximum line length L for kernels created from now on (1 to 4096).
  int16_t maxLineLength = 4096;
};

// Builds the entry table through the host's allocator; nothing when the
// version's upper 16 bits differ or the allocation fails.
KernelApi* CreateEditKernelApi(uint8_t hostFlag, int (*isWhiteSpace)(char16_t),
                               int (*isWordChar)(char16_t), int (*isUpper)(char16_t),
                               char16_t (*toLower)(char16_t), char16_t (*toUpper)(char16_t),
                               void (*move)(int32_t, const void*, void*), void (*release)(void*),
                               void* (*allocate)(int32_t), uint32_t version);
// Releases a table made by CreateEditKernelApi.
void DestroyEditKernelApi(KernelApi* api);

}  // namespace vorn::editor
