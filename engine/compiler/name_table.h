// The program-wide name table: every identifier, member name and
// class-qualified name is interned once, upper-cased, and referred to by its
// 16-bit name id (the entry index). Each entry is also the name's slot in the
// memory-variable table (the variable bound to it, its procedure, the alias
// work area). Used by the compiler for every name it emits, by the loader, by
// the interpreter and by everyone who looks members up by name.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct CVar;
struct VarType;

// Entry kinds of the memory-variable table (the entry's flags byte).
enum : uint8_t {
  kVarOrdinary = 1,        // also: the cell is a temporary cell the variable owns
  kVarParamByValue = 2,
  kVarParamByReference = 4,
  kVarHidden = 8,          // hidden while passed by reference
  kVarSystem = 0x10,       // with bit 0: 17 for the system memory variables
};

struct NameEntry {
  char16_t* text;         // upper-cased, zero-terminated, in the name-text pool
  CVar* variable;         // the memory variable bound to the name, or null
  void* interpreterSlot;  // kept by the interpreter
  void* procedure;        // procedure or external function bound to the name
  int16_t aliasArea;      // work area whose alias is this name, -1 for none
  uint8_t flags;          // the entry's kind (the bits above)
  uint8_t marks;          // further per-name marks of the interpreter
  int16_t next;           // next entry in the bucket, or next free entry
};

// An entry not handed out holds nothing but its free link: no text and no
// variable, so that a look-up of a variable by id needs only the id's bound.
struct NameTable {
  NameEntry* entries = nullptr;
  int16_t thisId = -1, formId = -1, reportId = -1;
  int16_t* buckets = nullptr;  // 977 heads, -1 = empty
  int32_t areaBytes = 0x4000;  // bytes of account of the entry area
  int32_t capacity = 0;        // entries the area holds
  int16_t freeHead = -1;
  int32_t used = 0;            // entries handed out
};

constexpr int kNameBuckets = 977;
constexpr int kNameEntryBytes = 22;    // an entry's size of account
constexpr int kMaxFindLength = 110;    // longer texts are never found (nor interned whole)

extern NameTable NameTableStore;
inline NameTable& TheNameTable() { return NameTableStore; }
unsigned NameHash(const char16_t* upperText, size_t n);

// Sets the table up (at start-up and when the interpreter is reset, dropping
// every name). Error 107 when the area cannot be allocated.
void InitNameTable();
// Counts the set-ups: what a name id meant holds while it stays (ids are
// never handed out again otherwise).
extern uint32_t NameTableGenerationCount;
inline uint32_t NameTableGeneration() { return NameTableGenerationCount; }
// Interns n characters (upper-cased here). Errors 216 (over 32767 entries),
// 217 (no memory to grow), 150 (the text cannot be stored).
uint16_t NameTableIntern(const char16_t* text, size_t n);
uint16_t NameTableInternSz(const char16_t* text);
uint16_t InternNameString(std::u16string_view text);
// The same for a text already in upper case.
uint16_t NameTableInternExact(const char16_t* text);
// The id of a name, or -1 (nothing is added; texts over 110 characters: -1).
int NameTableFind(const char16_t* text);
int NameTableFind(std::u16string_view text);
// The stored text of an id (null for an id never handed out).
const char16_t* NameTableText(uint16_t id);
// The entry of an id, or null. Entries move when the table grows: never keep
// the pointer across an intern.
inline NameEntry* NameTableEntry(uint16_t id) {
  NameTable& t = NameTableStore;
  if (!t.entries || id >= t.capacity || !t.entries[id].text) return nullptr;
  return &t.entries[id];
}
int NameTableCount();
// The variable bound to a name as the entry holds it (no by-reference
// parameter followed): the interpreter's variable-cell resolver.
VarType* NameTableVariable(uint16_t id);
void GrowNameTable();

// Class-qualified names "CLASS::MEMBER" of two name ids.
uint16_t NameTableInternQualified(uint16_t classId, uint16_t memberId);
int NameTableFindQualified(uint16_t classId, uint16_t memberId);

// 1 when the text is a letter, "_" or "~" followed by letters, digits and "_".
int IsIdentifier(const char16_t* text);
// Makes an identifier out of any text, in place (see the name table's rules:
// lower case, camel case over blanks, "_" for other characters, 31 at most).
void TextToIdentifier(std::u16string& text);

}  // namespace vorn
