// Fuzz target for key maps, which come from resource libraries and streams:
// the input is loaded as a map image and every binding of every mode is run
// against a dictionary whose commands do nothing, prefix keys followed by
// every key their tables bind. Built with clang's libFuzzer by
// tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "editor/keymap/key_macro_engine.h"

using namespace vorn::editor;

namespace {

void* Allocate(int32_t size) { return std::malloc(size_t(size)); }
void* Reallocate(int32_t size, void* block) { return std::realloc(block, size_t(size)); }
void Release(void* block) { std::free(block); }
int Compare(const char* a, const char* b, int length) { return std::memcmp(a, b, size_t(length)); }
void Nothing(uint32_t, MacroState* state) { state->condition = static_cast<uint8_t>(state->depth & 1); }
int RunKey(int askOnly, void* data, uint32_t, KeyMacroEngine* engine) {
  if (askOnly) return 1;
  MacroState state;
  engine->RunMacro(static_cast<const uint8_t*>(data), &state);
  return 1;
}

const uint8_t* g_bytes;
int32_t g_size;
bool Find(void*, uint16_t, const uint8_t** bytes, int32_t* size) {
  *bytes = g_bytes;
  *size = g_size;
  return true;
}

// Every key of a table, run; a prefix key's table visited in turn.
void RunAll(KeyMacroEngine* engine, KeyTable* table, int depth) {
  std::vector<uint32_t> keys;
  for (int i = 0; i < table->count; ++i) keys.push_back(table->entries[i].key);
  for (uint32_t key : keys) {
    engine->PushKeyTable(table);
    engine->HandleKey(key);
    KeyTable* top = engine->Top();
    if (top != nullptr && top != table && depth < 8) RunAll(engine, top, depth + 1);
    while (engine->Top() != nullptr) engine->PopKeyTable();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2 || size > 65535) return 0;
  KeyMapHost host;
  host.allocate = &Allocate;
  host.reallocate = &Reallocate;
  host.release = &Release;
  host.compareNames = &Compare;
  host.keyRunner = &RunKey;
  host.findResource = &Find;
  KeyMacroEngine* engine = INITKBDMAC(nullptr, &host, kKeyMacroEngineVersion);
  CommandEntry names[] = {{-2, "CursorUp", 8, &Nothing, 0}, {-2, "InqValidBlock", 13, &Nothing, 1}};
  engine->AddCommands(names, 2);
  engine->PublishCommands();
  // A copy of exactly the input's size, so that reading past it is caught.
  std::vector<uint8_t> bytes(data, data + size);
  g_bytes = bytes.data();
  g_size = int32_t(bytes.size());
  if (engine->LoadMapFromResource(nullptr, 966) == kMapLoaded) {
    for (int m = 0; m < engine->ModeCount(); ++m) RunAll(engine, engine->ModeTable(m), 0);
    uint32_t key, second;
    engine->FindShortcut("UnDo", &key, &second);
    engine->FindMacro("x");
    engine->SelectMode("Editor");
    engine->RemoveKeyTables("Editor");
  }
  engine->Destroy();
  return 0;
}
