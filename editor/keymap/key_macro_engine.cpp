#include "editor/keymap/key_macro_engine.h"

#include <cstring>
#include <new>
#include <utility>

#include "editor/keymap/keymap_image.h"

namespace vorn::editor {

namespace {

uint16_t Word(const uint8_t* image, int32_t at) { return static_cast<uint16_t>(image[at] | (image[at + 1] << 8)); }
uint32_t Long(const uint8_t* image, int32_t at) { return Word(image, at) | (uint32_t(Word(image, at + 2)) << 16); }

// Hashes n entries into themselves by their home slots: entries that can
// take their home slot are swapped there; the rest are chained behind it.
template <typename Entry, typename Home>
void HashIntoItself(Entry* e, int n, Home home) {
  if (n <= 0) return;
  for (int i = 0; i < n; ++i) e[i].chain = -2;
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (int i = 0; i < n; ++i) {
      if (e[i].chain != -2) continue;
      int h = static_cast<int>(home(e[i]) % unsigned(n));
      if (e[h].chain != -2) continue;
      std::swap(e[i], e[h]);
      e[h].chain = -1;
      swapped = true;
    }
  }
  std::vector<int> left;
  for (int i = 0; i < n; ++i)
    if (e[i].chain == -2) {
      e[i].chain = -1;
      left.push_back(i);
    }
  for (int i : left) {
    int h = static_cast<int>(home(e[i]) % unsigned(n));
    e[i].chain = e[h].chain;
    e[h].chain = static_cast<int16_t>(i);
  }
}

// The index of the entry that `match` accepts, following the chain from the
// home slot, or -1.
template <typename Entry, typename Match>
int FindHashed(const Entry* e, int n, unsigned home, Match match) {
  if (n <= 0) return -1;
  int i = static_cast<int>(home % unsigned(n));
  for (int steps = 0; i >= 0 && i < n && steps <= n; ++steps) {
    if (match(e[i])) return i;
    i = e[i].chain;
  }
  return -1;
}

unsigned KeyHome(uint32_t key) { return (key & 0xFF) + ((key >> 8) & 0xFF) + ((key >> 16) & 0xFF); }
unsigned NameHome(const char* name, int length) {
  unsigned sum = 0;
  for (int i = 0; i < length; ++i) sum += static_cast<uint8_t>(name[i]);
  return sum;
}
unsigned IdHome(uint16_t id) { return (id & 0xFF) + (id >> 8); }

int NotHandled(int, void*, uint32_t, KeyMacroEngine*) { return 0; }
int PushPrefix(int askOnly, void* data, uint32_t, KeyMacroEngine* engine) {
  if (!askOnly) engine->PushKeyTable(static_cast<KeyTable*>(data));
  return 1;
}
// An unbound key after a prefix leaves the prefix, unless it is a bare
// modifier; either way it is handled.
int LeavePrefix(int askOnly, void*, uint32_t key, KeyMacroEngine* engine) {
  if (!askOnly && (key & ~0xF00000u) != 0) engine->PopKeyTable();
  return 1;
}
int RunPrefixEntry(int askOnly, void* data, uint32_t key, KeyMacroEngine* engine) {
  if (askOnly) return 1;
  engine->PopKeyTable();
  return engine->host.keyRunner != nullptr ? engine->host.keyRunner(0, data, key, engine) : 1;
}
void DoNothing(uint32_t, MacroState*) {}

}  // namespace

template <typename T>
T* KeyMacroEngine::Alloc(int count) {
  void* p = host.allocate(static_cast<int32_t>(sizeof(T) * size_t(count > 0 ? count : 1)));
  if (p == nullptr) return nullptr;
  std::memset(p, 0, sizeof(T) * size_t(count > 0 ? count : 1));
  return static_cast<T*>(p);
}

void KeyMacroEngine::Init(const uint8_t* builtIn, const KeyMapHost& services) {
  host = services;
  builtIn_ = builtIn;
}

bool KeyMacroEngine::NamesEqual(const char* a, int aLength, const char* b, int bLength) const {
  if (aLength != bLength) return false;
  if (host.compareNames != nullptr) return host.compareNames(a, b, aLength) == 0;
  return std::memcmp(a, b, size_t(aLength)) == 0;
}

// ---- commands ----

void KeyMacroEngine::AddCommands(const CommandEntry* entries, int count) {
  if (count <= 0) return;
  int needed = own_.count + count;
  if (needed > ownCapacity_) {
    int32_t bytes = static_cast<int32_t>(sizeof(CommandEntry) * size_t(needed));
    void* grown = own_.entries == nullptr ? host.allocate(bytes) : host.reallocate(bytes, own_.entries);
    if (grown == nullptr) return;
    own_.entries = static_cast<CommandEntry*>(grown);
    ownCapacity_ = needed;
  }
  for (int i = 0; i < count; ++i) {
    CommandEntry& e = own_.entries[own_.count + i];
    e = entries[i];
    e.chain = -2;
    // A length of 0 means "not measured yet": names are found by their length.
    if (e.nameLength == 0 && e.name != nullptr) e.nameLength = static_cast<int16_t>(std::strlen(e.name));
  }
  own_.count = static_cast<uint16_t>(needed);
}

void KeyMacroEngine::PublishCommands() {
  own_.defaultEntry = CommandEntry{-1, "", 0, &DoNothing, 0};
  HashIntoItself(own_.entries, own_.count, [](const CommandEntry& e) { return NameHome(e.name, e.nameLength); });
  if (published_) return;
  own_.next = chain_;
  chain_ = &own_;
  published_ = true;
}

const CommandEntry* KeyMacroEngine::FindCommand(const char* name, int length) {
  for (CommandDictionary* d = chain_; d != nullptr; d = d->next) {
    int i = FindHashed(d->entries, d->count, NameHome(name, length),
                       [&](const CommandEntry& e) { return NamesEqual(e.name, e.nameLength, name, length); });
    if (i >= 0) return &d->entries[i];
    if (d->defaultEntry.callback != nullptr || d->next == nullptr) {
      d->defaultEntry.name = name;
      d->defaultEntry.nameLength = static_cast<int16_t>(length);
      return &d->defaultEntry;
    }
  }
  return nullptr;
}

int KeyMacroEngine::RunMacro(const uint8_t* code, MacroState* state) {
  if (code == nullptr) return kMacroEnd;
  // Code inside the loaded map ends with the map; other code is the host's.
  const uint8_t* end = code + 0x10000;
  if (image_ != nullptr && code >= image_ && code < image_ + imageSize_) end = image_ + imageSize_;
  const uint8_t* begin = image_ != nullptr && code >= image_ && code < end ? codeArea_ : code;
  const uint8_t* pc = code;
  auto push = [&](intptr_t v) {
    if (state->depth >= MacroState::kCapacity) return false;
    state->stack[state->depth++] = v;
    return true;
  };
  for (int steps = 0; steps < kMacroStepBound; ++steps) {
    if (pc >= end) return kMacroEnd;
    uint8_t op = *pc++;
    switch (op) {
      case kMacroNop:
        break;
      case kMacroCall: {
        if (end - pc < 2) return kMacroEnd;
        uint16_t index = static_cast<uint16_t>(pc[0] | (pc[1] << 8));
        pc += 2;
        state->condition = 0;
        const char* name = index < nameCount_ && names_[index] != nullptr ? names_[index] : "";
        const CommandEntry* entry = FindCommand(name, static_cast<int>(std::strlen(name)));
        uint16_t depth = state->depth;
        if (entry != nullptr && entry->callback != nullptr) entry->callback(entry->argument, state);
        state->depth = depth;
        break;
      }
      case kMacroDrop:
        if (state->depth > 0) --state->depth;
        break;
      case kMacroPush: {
        if (end - pc < 4) return kMacroEnd;
        int32_t v = static_cast<int32_t>(pc[0] | (pc[1] << 8) | (pc[2] << 16) | (uint32_t(pc[3]) << 24));
        pc += 4;
        if (!push(v)) return kMacroEnd;
        break;
      }
      case kMacroPushText: {
        const uint8_t* text = pc;
        while (pc < end && *pc != 0) ++pc;
        if (pc >= end) return kMacroEnd;
        ++pc;
        if (!push(reinterpret_cast<intptr_t>(text))) return kMacroEnd;
        break;
      }
      case kMacroJumpUnless:
      case kMacroJumpIf:
      case kMacroJump: {
        if (end - pc < 2) return kMacroEnd;
        if (op == kMacroJumpUnless) state->condition = state->condition ? 0 : 1;
        int16_t offset = static_cast<int16_t>(pc[0] | (pc[1] << 8));
        if (op == kMacroJump || state->condition) {
          const uint8_t* target = pc + offset;
          if (target < begin || target >= end) return kMacroEnd;
          pc = target;
        } else {
          pc += 2;
        }
        break;
      }
      default:
        if (op >= kMacroPushSmall && op < kMacroPushSmall + 10) {
          if (!push(op - kMacroPushSmall)) return kMacroEnd;
          break;
        }
        return op;
    }
  }
  return kMacroEnd;  // a macro that loops ends at its step bound
}

// ---- loading ----

KeyTable* KeyMacroEngine::BuildTable(const uint8_t* image, int32_t size, int32_t firstHeader, int& header,
                                     int headerCount, const char* mode, uint8_t kind, int depth, bool& bad) {
  if (header >= headerCount || depth > headerCount) {
    bad = true;
    return nullptr;
  }
  int32_t at = firstHeader + 4 * header++;
  int32_t entriesAt = firstHeader + Word(image, at);
  int count = Word(image, at + 2);
  if (entriesAt + 6 * int64_t(count) > size) {
    bad = true;
    return nullptr;
  }
  auto* table = Alloc<KeyTable>(1);
  KeyEntry* entries = Alloc<KeyEntry>(count);
  if (table == nullptr || entries == nullptr) {
    Free(table);
    Free(entries);
    return nullptr;
  }
  table->modeName = mode;
  table->kind = kind;
  table->count = static_cast<uint16_t>(count);
  table->entries = entries;
  table->defaultEntry.callback = kind == 0 ? &NotHandled : &LeavePrefix;
  for (int i = 0; i < count && !bad; ++i) {
    int32_t e = entriesAt + 6 * i;
    int32_t macro = int32_t(codeArea_ - image) + Word(image, e + 4);
    if (macro >= size) {
      bad = true;
      break;
    }
    entries[i].key = Long(image, e);
    if (image[macro] == kPrefixMacro) {
      KeyTable* nested = BuildTable(image, size, firstHeader, header, headerCount, mode, 1, depth + 1, bad);
      if (nested == nullptr) {
        bad = true;
        break;
      }
      entries[i].callback = &PushPrefix;
      entries[i].data = nested;
    } else {
      entries[i].callback = kind == 0 ? host.keyRunner : &RunPrefixEntry;
      entries[i].data = const_cast<uint8_t*>(image + macro);
    }
  }
  RehashKeyTable(table);
  if (bad) {
    FreeTable(table);
    return nullptr;
  }
  return table;
}

void KeyMacroEngine::FreeTable(KeyTable* table) {
  if (table == nullptr) return;
  for (int i = 0; i < table->count; ++i)
    if (table->entries[i].callback == &PushPrefix) FreeTable(static_cast<KeyTable*>(table->entries[i].data));
  Free(table->entries);
  Free(table);
}

void KeyMacroEngine::RehashKeyTable(KeyTable* table) {
  HashIntoItself(table->entries, table->count, [](const KeyEntry& e) { return KeyHome(e.key); });
}

// Checks every offset and count of the image against its size, then builds
// the new tables; only a complete build replaces the loaded map.
int KeyMacroEngine::Install(uint8_t* image, int32_t size, bool owned) {
  auto release = [&](int result) {
    if (owned) Free(image);
    return result;
  };
  if (size < kKeyMapHeaderV2) return release(kMapUnreadable);
  uint16_t version = Word(image, 2);
  if (version < 2) return release(kMapOldVersion);
  bool v3 = version >= 3;
  int32_t modeTable = v3 ? kKeyMapHeaderV3 : kKeyMapHeaderV2;
  if (size < modeTable) return release(kMapUnreadable);
  int modes = Word(image, 4), nameCount = Word(image, 12), shortcutCount = Word(image, 16);
  int32_t code = Word(image, 6), names = Word(image, 10), shortcuts = Word(image, 14);
  int32_t macros = v3 ? Word(image, 18) : 0;
  int macroCount = v3 ? Word(image, 20) : 0;
  if (modeTable + 4 * int64_t(modes) > size || code >= size || names + 2 * int64_t(nameCount) > size ||
      shortcuts + 10 * int64_t(shortcutCount) > size || macros + 4 * int64_t(macroCount) > size)
    return release(kMapUnreadable);
  for (int i = 0; i < nameCount; ++i) {
    int32_t at = Word(image, names + 2 * i);
    if (at == 0) continue;
    int32_t p = names + at;
    while (p < size && image[p] != 0) ++p;
    if (p >= size) return release(kMapUnreadable);
  }
  auto nameOk = [&](int index) { return index < nameCount && Word(image, names + 2 * index) != 0; };
  for (int i = 0; i < shortcutCount; ++i)
    if (!nameOk(Word(image, shortcuts + 10 * i))) return release(kMapUnreadable);
  for (int i = 0; i < macroCount; ++i)
    if (!nameOk(Word(image, macros + 4 * i)) || code + Word(image, macros + 4 * i + 2) >= size)
      return release(kMapUnreadable);
  for (int m = 0; m < modes; ++m)
    if (!nameOk(Word(image, modeTable + 4 * m))) return release(kMapUnreadable);

  // The new map's parts, built aside.
  const uint8_t* savedCode = codeArea_;
  codeArea_ = image + code;
  bool failed = false, bad = false;
  auto** newNames = Alloc<const char*>(nameCount);
  auto** newModes = Alloc<KeyTable*>(modes);
  auto* newShortcuts = Alloc<Shortcut>(shortcutCount);
  auto* newMacros = Alloc<NamedMacro>(macroCount);
  failed = newNames == nullptr || newModes == nullptr || newShortcuts == nullptr || newMacros == nullptr;
  if (!failed) {
    for (int i = 0; i < nameCount; ++i) {
      int32_t at = Word(image, names + 2 * i);
      newNames[i] = at != 0 ? reinterpret_cast<const char*>(image + names + at) : nullptr;
    }
    for (int m = 0; m < modes && !failed && !bad; ++m) {
      int32_t firstHeader = modeTable + Word(image, modeTable + 4 * m + 2);
      int headerCount = 0;
      while (firstHeader + 4 * (headerCount + 1) <= size &&
             (Word(image, firstHeader + 4 * headerCount) != 0 || Word(image, firstHeader + 4 * headerCount + 2) != 0))
        ++headerCount;
      int header = 0;
      newModes[m] = BuildTable(image, size, firstHeader, header, headerCount, newNames[Word(image, modeTable + 4 * m)],
                               0, 0, bad);
      if (newModes[m] == nullptr && !bad) failed = true;
    }
    for (int i = 0; i < shortcutCount; ++i) {
      int32_t at = shortcuts + 10 * i;
      const char* name = newNames[Word(image, at)];
      newShortcuts[i] = Shortcut{name, static_cast<int16_t>(std::strlen(name)), Long(image, at + 2), Long(image, at + 6)};
    }
    for (int i = 0; i < macroCount; ++i) {
      const char* name = newNames[Word(image, macros + 4 * i)];
      newMacros[i] = NamedMacro{-2, name, static_cast<int16_t>(std::strlen(name)), image + code + Word(image, macros + 4 * i + 2)};
    }
    HashIntoItself(newMacros, macroCount, [](const NamedMacro& e) { return NameHome(e.name, e.nameLength); });
  }
  if (failed || bad) {
    if (newModes != nullptr)
      for (int m = 0; m < modes; ++m) FreeTable(newModes[m]);
    Free(newNames);
    Free(newModes);
    Free(newShortcuts);
    Free(newMacros);
    codeArea_ = savedCode;
    return release(failed ? kMapNoMemory : kMapUnreadable);
  }
  Unload();
  image_ = image;
  imageOwned_ = owned;
  imageSize_ = size;
  codeArea_ = image + code;
  codeSize_ = size - code;
  names_ = newNames;
  nameCount_ = nameCount;
  modes_ = newModes;
  modeCount_ = modes;
  shortcuts_ = newShortcuts;
  shortcutCount_ = shortcutCount;
  macros_ = newMacros;
  macroCount_ = macroCount;
  return kMapLoaded;
}

void KeyMacroEngine::Unload() {
  while (top_ != nullptr) PopKeyTable();
  for (int m = 0; m < modeCount_; ++m) FreeTable(modes_[m]);
  Free(modes_);
  Free(names_);
  Free(shortcuts_);
  Free(macros_);
  if (imageOwned_) Free(image_);
  modes_ = nullptr;
  names_ = nullptr;
  shortcuts_ = nullptr;
  macros_ = nullptr;
  image_ = nullptr;
  imageOwned_ = false;
  imageSize_ = modeCount_ = nameCount_ = shortcutCount_ = macroCount_ = 0;
  codeArea_ = nullptr;
  codeSize_ = 0;
}

int KeyMacroEngine::LoadMapFromStream(KeyMapReader reader, uint32_t user) {
  uint8_t head[2];
  if (reader(2, head, user) != 2) return kMapUnreadable;
  int32_t size = head[0] | (head[1] << 8);
  if (size < kKeyMapHeaderV2) return kMapUnreadable;
  auto* image = static_cast<uint8_t*>(host.allocate(size));
  if (image == nullptr) return kMapNoMemory;
  std::memcpy(image, head, 2);
  for (int32_t have = 2; have < size;) {
    int32_t got = reader(size - have, image + have, user);
    if (got <= 0 || got > size - have) {
      Free(image);
      return kMapUnreadable;
    }
    have += got;
  }
  return Install(image, size, true);
}

int KeyMacroEngine::LoadMapFromResource(void* module, uint16_t id) {
  const uint8_t* bytes = nullptr;
  int32_t available = 0;
  if (host.findResource == nullptr || !host.findResource(module, id, &bytes, &available) || bytes == nullptr ||
      available < 2)
    return kMapUnreadable;
  int32_t size = Word(bytes, 0);
  if (size > available || size < kKeyMapHeaderV2) return kMapUnreadable;
  auto* image = static_cast<uint8_t*>(host.allocate(size));
  if (image == nullptr) return kMapNoMemory;
  std::memcpy(image, bytes, size_t(size));
  return Install(image, size, true);
}

int KeyMacroEngine::LoadBuiltInMap() {
  Unload();
  if (builtIn_ == nullptr) return kMapUnreadable;
  return Install(const_cast<uint8_t*>(builtIn_), Word(builtIn_, 0), false);
}

void KeyMacroEngine::Destroy() {
  Unload();
  Free(own_.entries);
  Free(ids_);
  host.release(this);
}

// ---- keys ----

uint32_t KeyMacroEngine::MakeKeyCode(int flags, uint32_t key) {
  if (flags == 0) return key;
  key |= kKeyVirtual;
  if (flags & 2) key |= kKeyCtrl;
  if (flags & 4) key |= kKeyAlt;
  if (flags & 1) key |= kKeyShift;
  return key;
}

KeyBinding KeyMacroEngine::LookupKey(uint32_t key) {
  for (KeyTable* t = top_; t != nullptr; t = t->link) {
    int i = FindHashed(t->entries, t->count, KeyHome(key), [&](const KeyEntry& e) { return e.key == key; });
    if (i >= 0) return KeyBinding{t->entries[i].callback, t->entries[i].data};
    if (t->defaultEntry.callback != nullptr || t->link == nullptr) {
      t->defaultEntry.key = key;
      return KeyBinding{t->defaultEntry.callback, t->defaultEntry.data};
    }
  }
  return KeyBinding{};
}

int KeyMacroEngine::HandleKey(uint32_t key, bool askOnly) {
  KeyBinding b = LookupKey(key);
  if (b.callback == nullptr) return 0;
  return b.callback(askOnly ? 1 : 0, b.data, key, this);
}

void KeyMacroEngine::PopKeyTable() {
  KeyTable* t = top_;
  if (t == nullptr) return;
  top_ = t->link;
  t->link = nullptr;
  t->linked = false;
}

void KeyMacroEngine::PushKeyTable(KeyTable* table) {
  if (table == nullptr || table->linked || table == top_) return;
  table->link = top_;
  top_ = table;
  table->linked = true;
}

void KeyMacroEngine::RemoveKeyTables(const char* modeName) {
  KeyTable** at = &top_;
  // A stack that walks further than this is damaged: beep once and stop.
  for (int steps = 0; *at != nullptr; ++steps) {
    if (steps > 100) {
      if (host.beep != nullptr) host.beep();
      return;
    }
    KeyTable* t = *at;
    if (IsMode(t, modeName)) {
      *at = t->link;
      t->link = nullptr;
      t->linked = false;
    } else {
      at = &t->link;
    }
  }
}

bool KeyMacroEngine::IsMode(const KeyTable* table, const char* modeName) const {
  return table->modeName != nullptr && NamesEqual(table->modeName, int(std::strlen(table->modeName)), modeName,
                                                  int(std::strlen(modeName)));
}

KeyTable* KeyMacroEngine::FindModeTable(const char* modeName) const {
  for (int m = 0; m < modeCount_; ++m)
    if (IsMode(modes_[m], modeName)) return modes_[m];
  return nullptr;
}

const char* KeyMacroEngine::SelectMode(const char* modeName) {
  KeyTable* t = FindModeTable(modeName);
  if (t == nullptr) return nullptr;
  const char* previous = top_ != nullptr ? top_->modeName : nullptr;
  PushKeyTable(t);
  return previous;
}

void KeyMacroEngine::SetModeDefault(void* data, KeyCallback callback, const char* modeName) {
  if (KeyTable* t = FindModeTable(modeName)) {
    t->defaultEntry.callback = callback;
    t->defaultEntry.data = data;
  }
}

// ---- shortcuts and named macros ----

bool KeyMacroEngine::FindShortcut(const char* name, uint32_t* key, uint32_t* second) {
  int length = static_cast<int>(std::strlen(name));
  for (int i = 0; i < shortcutCount_; ++i) {
    if (!NamesEqual(shortcuts_[i].name, shortcuts_[i].nameLength, name, length)) continue;
    *key = shortcuts_[i].key;
    *second = shortcuts_[i].second;
    return true;
  }
  return false;
}

void KeyMacroEngine::BuildIdShortcuts(const IdName* list, int count) {
  Free(ids_);
  ids_ = nullptr;
  idCount_ = 0;
  if (count <= 0) return;
  ids_ = Alloc<IdShortcut>(count);
  if (ids_ == nullptr) return;
  for (int i = 0; i < count; ++i) {
    uint32_t key = 0, second = 0;
    if (list[i].name != nullptr) FindShortcut(list[i].name, &key, &second);
    ids_[i] = IdShortcut{-2, list[i].id, key, second};
  }
  idCount_ = count;
  HashIntoItself(ids_, idCount_, [](const IdShortcut& e) { return IdHome(e.id); });
}

bool KeyMacroEngine::FindIdShortcut(uint16_t id, uint32_t* key, uint32_t* second) {
  int i = FindHashed(ids_, idCount_, IdHome(id), [&](const IdShortcut& e) { return e.id == id; });
  if (i < 0 || ids_[i].key == 0) return false;
  *key = ids_[i].key;
  *second = ids_[i].second;
  return true;
}

const uint8_t* KeyMacroEngine::FindMacro(const char* name) {
  int length = static_cast<int>(std::strlen(name));
  int i = FindHashed(macros_, macroCount_, NameHome(name, length),
                     [&](const NamedMacro& e) { return NamesEqual(e.name, e.nameLength, name, length); });
  return i >= 0 ? macros_[i].code : nullptr;
}

using E = KeyMacroEngine;
const KeyMacroSlots kKeyMacroSlots = {
    [](E* e, const CommandEntry* entries, int count) { e->AddCommands(entries, count); },
    [](E*) {},
    [](E* e) { e->Destroy(); },
    [](E* e, KeyTable* table) { e->RehashKeyTable(table); },
    [](E* e) { e->PublishCommands(); },
    [](E* e, const uint8_t* code, MacroState* state) { return e->RunMacro(code, state); },
    [](E* e, KeyMapReader reader, uint32_t user) { return e->LoadMapFromStream(reader, user); },
    [](E* e, void* module, uint16_t id) { return e->LoadMapFromResource(module, id); },
    [](E* e) { return e->LoadBuiltInMap(); },
    [](E* e, uint16_t id, uint32_t* key, uint32_t* second) { return e->FindIdShortcut(id, key, second); },
    [](E* e, uint32_t key) { return e->LookupKey(key); },
    &KeyMacroEngine::MakeKeyCode,
    [](E* e) { e->PopKeyTable(); },
    [](E* e, const char* mode) { e->RemoveKeyTables(mode); },
    [](E* e, KeyTable* table) { e->PushKeyTable(table); },
    [](E* e, const char* mode) { return e->SelectMode(mode); },
    [](E* e, const IdName* list, int count) { e->BuildIdShortcuts(list, count); },
    [](E* e, void* data, KeyCallback callback, const char* mode) { e->SetModeDefault(data, callback, mode); },
    [](E* e, const char* name) { return e->FindMacro(name); },
    [](E* e, const char* name, uint32_t* key, uint32_t* second) { return e->FindShortcut(name, key, second); },
};

}  // namespace vorn::editor

extern "C" vorn::editor::KeyMacroEngine* INITKBDMAC(const uint8_t* builtInMap, const vorn::editor::KeyMapHost* host,
                                                   uint32_t version) {
  using vorn::editor::KeyMacroEngine;
  uint32_t upper = version >> 16;
  if (host == nullptr || host->allocate == nullptr ||
      (upper != (0x04040200u >> 16) && upper != (0x04030000u >> 16) && upper != (0x04020000u >> 16)))
    return nullptr;
  void* memory = host->allocate(sizeof(KeyMacroEngine));
  if (memory == nullptr) return nullptr;
  auto* engine = new (memory) KeyMacroEngine;
  engine->Init(builtInMap, *host);
  return engine;
}
