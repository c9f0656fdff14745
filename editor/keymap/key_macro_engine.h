// The key-map engine: loads a compiled key map (from a stream, a "BINARY"
// resource or the built-in image), keeps the stack of active key tables
// (the mode's table with prefix tables pushed on top), looks keys up, runs
// macros and resolves their command names through a chain of dictionaries
// that the host fills with its named commands. Everything from outside
// comes through the host table; a map is outside input and is checked
// against its size before anything of it is used.
#pragma once

#include <cstdint>

namespace vorn::editor {

class KeyMacroEngine;

// The argument stack and condition flag of a running macro (the caller's).
struct MacroState {
  uint8_t condition = 0;
  uint16_t depth = 0;
  static constexpr int kCapacity = 32;
  intptr_t stack[kCapacity] = {};
};

// A named command: callback(argument, state).
using CommandCallback = void (*)(uint32_t argument, MacroState* state);
struct CommandEntry {
  int16_t chain = -2;  // -2 not placed, -1 end of chain, else the next entry
  const char* name = nullptr;
  int16_t nameLength = 0;
  CommandCallback callback = nullptr;
  uint32_t argument = 0;
};

struct CommandDictionary {
  CommandDictionary* next = nullptr;
  uint16_t count = 0;
  CommandEntry defaultEntry;
  CommandEntry* entries = nullptr;
};

// A key binding's callback: (flag 0 run / nonzero only ask, data, key code,
// engine); nonzero when the key is handled.
using KeyCallback = int (*)(int askOnly, void* data, uint32_t key, KeyMacroEngine* engine);

struct KeyEntry {
  int16_t chain = -2;
  uint32_t key = 0;
  KeyCallback callback = nullptr;
  void* data = nullptr;
};

struct KeyTable {
  KeyTable* link = nullptr;  // the next table down the active stack
  const char* modeName = nullptr;
  uint8_t kind = 0;  // 0 mode table, 1 prefix table
  uint16_t count = 0;
  KeyEntry defaultEntry;
  KeyEntry* entries = nullptr;
  bool linked = false;
};

struct KeyMapHost {
  void* (*allocate)(int32_t size) = nullptr;
  void* (*reallocate)(int32_t size, void* block) = nullptr;
  void (*release)(void* block) = nullptr;
  int (*compareNames)(const char* a, const char* b, int length) = nullptr;  // 0 when equal
  KeyCallback keyRunner = nullptr;  // runs a macro (data: its code)
  // Finds and locks a "BINARY" resource of a module: its bytes and size, or false.
  bool (*findResource)(void* module, uint16_t id, const uint8_t** bytes, int32_t* size) = nullptr;
  void (*beep)() = nullptr;
};

// Stream reader: (count, buffer, user) -> bytes delivered, negative on failure.
using KeyMapReader = int32_t (*)(int32_t count, void* buffer, uint32_t user);

struct KeyBinding {
  KeyCallback callback = nullptr;
  void* data = nullptr;
};

// Load results.
enum : int { kMapLoaded = 0, kMapNoMemory = 1, kMapUnreadable = 2, kMapOldVersion = 3 };

inline constexpr uint32_t kKeyMacroEngineVersion = 0x04040200;

struct IdName {
  uint16_t id;
  const char* name;
};

// The engine's operations in their slot order, for hosts that reach the
// engine through its table.
struct KeyMacroSlots {
  void (*addCommands)(KeyMacroEngine*, const CommandEntry* entries, int count);                // 1
  void (*nothing)(KeyMacroEngine*);                                                             // 2
  void (*destroy)(KeyMacroEngine*);                                                             // 3
  void (*rehashKeyTable)(KeyMacroEngine*, KeyTable* table);                                     // 4
  void (*publishCommands)(KeyMacroEngine*);                                                     // 5
  int (*runMacro)(KeyMacroEngine*, const uint8_t* code, MacroState* state);                     // 6
  int (*loadMapFromStream)(KeyMacroEngine*, KeyMapReader reader, uint32_t user);                // 7
  int (*loadMapFromResource)(KeyMacroEngine*, void* module, uint16_t id);                       // 8
  int (*loadBuiltInMap)(KeyMacroEngine*);                                                       // 9
  bool (*findIdShortcut)(KeyMacroEngine*, uint16_t id, uint32_t* key, uint32_t* second);        // 10
  KeyBinding (*lookupKey)(KeyMacroEngine*, uint32_t key);                                       // 11
  uint32_t (*makeKeyCode)(int flags, uint32_t key);                                             // 12
  void (*popKeyTable)(KeyMacroEngine*);                                                         // 13
  void (*removeKeyTables)(KeyMacroEngine*, const char* modeName);                               // 14
  void (*pushKeyTable)(KeyMacroEngine*, KeyTable* table);                                       // 15
  const char* (*selectMode)(KeyMacroEngine*, const char* modeName);                             // 16
  void (*buildIdShortcuts)(KeyMacroEngine*, const IdName* list, int count);                     // 17
  void (*setModeDefault)(KeyMacroEngine*, void* data, KeyCallback callback, const char* mode);  // 18
  const uint8_t* (*findMacro)(KeyMacroEngine*, const char* name);                               // 19
  bool (*findShortcut)(KeyMacroEngine*, const char* name, uint32_t* key, uint32_t* second);     // 20
};
extern const KeyMacroSlots kKeyMacroSlots;

class KeyMacroEngine {
 public:
  uint32_t version = kKeyMacroEngineVersion;
  KeyMapHost host;
  const KeyMacroSlots* slots = &kKeyMacroSlots;

  void AddCommands(const CommandEntry* entries, int count);
  void Destroy();
  void RehashKeyTable(KeyTable* table);
  void PublishCommands();
  int RunMacro(const uint8_t* code, MacroState* state);
  int LoadMapFromStream(KeyMapReader reader, uint32_t user);
  int LoadMapFromResource(void* module, uint16_t id);
  int LoadBuiltInMap();
  bool FindIdShortcut(uint16_t id, uint32_t* key, uint32_t* second);
  KeyBinding LookupKey(uint32_t key);
  static uint32_t MakeKeyCode(int flags, uint32_t key);
  void PopKeyTable();
  void RemoveKeyTables(const char* modeName);
  void PushKeyTable(KeyTable* table);
  const char* SelectMode(const char* modeName);
  // Pairs of (command id, command name).
  using IdName = vorn::editor::IdName;
  void BuildIdShortcuts(const IdName* list, int count);
  void SetModeDefault(void* data, KeyCallback callback, const char* modeName);
  const uint8_t* FindMacro(const char* name);
  bool FindShortcut(const char* name, uint32_t* key, uint32_t* second);

  // Runs a key through the active tables (what the host's key handler does).
  int HandleKey(uint32_t key, bool askOnly = false);
  int ModeCount() const { return modeCount_; }
  KeyTable* ModeTable(int i) const { return modes_[i]; }
  KeyTable* Top() const { return top_; }

  // Limits for macros from outside: steps one macro may take.
  static constexpr int kMacroStepBound = 10000;

  // Internal: built by `INITKBDMAC`.
  void Init(const uint8_t* builtIn, const KeyMapHost& services);
  const uint8_t* builtIn_ = nullptr;

 private:
  struct Shortcut {
    const char* name;
    int16_t nameLength;
    uint32_t key, second;
  };
  struct NamedMacro {
    int16_t chain;
    const char* name;
    int16_t nameLength;
    const uint8_t* code;
  };
  struct IdShortcut {
    int16_t chain;
    uint16_t id;
    uint32_t key, second;
  };
  int Install(uint8_t* image, int32_t size, bool owned);
  void Unload();
  void FreeTable(KeyTable* table);
  KeyTable* BuildTable(const uint8_t* image, int32_t size, int32_t firstHeader, int& header, int headerCount,
                       const char* mode, uint8_t kind, int depth, bool& bad);
  const CommandEntry* FindCommand(const char* name, int length);
  bool IsMode(const KeyTable* table, const char* modeName) const;
  KeyTable* FindModeTable(const char* modeName) const;
  bool NamesEqual(const char* a, int aLength, const char* b, int bLength) const;
  template <typename T>
  T* Alloc(int count);
  void Free(void* p) {
    if (p != nullptr) host.release(p);
  }

  CommandDictionary own_;
  CommandDictionary* chain_ = nullptr;
  bool published_ = false;
  int ownCapacity_ = 0;
  KeyTable* top_ = nullptr;
  uint8_t* image_ = nullptr;
  bool imageOwned_ = false;
  int32_t imageSize_ = 0;
  int modeCount_ = 0;
  KeyTable** modes_ = nullptr;
  const char** names_ = nullptr;
  int nameCount_ = 0;
  Shortcut* shortcuts_ = nullptr;
  int shortcutCount_ = 0;
  IdShortcut* ids_ = nullptr;
  int idCount_ = 0;
  NamedMacro* macros_ = nullptr;
  int macroCount_ = 0;
  const uint8_t* codeArea_ = nullptr;
  int32_t codeSize_ = 0;
};

}  // namespace vorn::editor

// Creates the engine over a built-in map image and the host table; none when
// the version's upper 16 bits are not those of 0x04040200, 0x04030000 or
// 0x04020000 or the host cannot allocate it.
extern "C" vorn::editor::KeyMacroEngine* INITKBDMAC(const uint8_t* builtInMap, const vorn::editor::KeyMapHost* host,
                                                   uint32_t version);
