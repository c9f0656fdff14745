/*
 * Connects the key-map engine to the C heap and to "BINARY" resources through a table of
 * callbacks. Load creates the engine on first use and lets it fetch the map through FindMap;
 * KeyMapHeader uses the same lookup without an engine.
 */
#include "debugger/key_map.h"

#include <cstdlib>
#include <cstring>

#include "host/os/modules.h"

namespace vorn::debugger {

namespace {

void* Allocate(int32_t size) { return std::malloc(static_cast<size_t>(size)); }
void* Reallocate(int32_t size, void* block) { return std::realloc(block, static_cast<size_t>(size)); }
void Release(void* block) { std::free(block); }
int CompareNames(const char* a, const char* b, int length) { return std::strncmp(a, b, static_cast<size_t>(length)); }

// The "BINARY" resource `id` of the library, locked.
bool FindMap(void* module, uint16_t id, const uint8_t** bytes, int32_t* size) {
  const auto library = static_cast<HMODULE>(module);
  HRSRC found = FindResourceW(library, MAKEINTRESOURCEW(id), u"BINARY");
  HGLOBAL loaded = found ? LoadResource(library, found) : nullptr;
  *bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  *size = found ? static_cast<int32_t>(SizeofResource(library, found)) : 0;
  // The bytes belong to the loaded module, so callers read them and never free them.
  return *bytes != nullptr;
}

const editor::KeyMapHost& Host() {
  // The engine receives this table's address; a function static keeps it valid until the program
  // ends.
  static const editor::KeyMapHost host = [] {
    editor::KeyMapHost h;
    h.allocate = Allocate;
    h.reallocate = Reallocate;
    h.release = Release;
    h.compareNames = CompareNames;
    h.findResource = FindMap;
    return h;
  }();
  return host;
}

}  // namespace

CDebuggerKeyMap::~CDebuggerKeyMap() {
  if (engine_) engine_->Destroy();
}

int CDebuggerKeyMap::Load(HMODULE library, uint16_t id) {
  if (!engine_) engine_ = INITKBDMAC(nullptr, &Host(), editor::kKeyMacroEngineVersion);
  if (!engine_) return editor::kMapNoMemory;
  const int result = engine_->LoadMapFromResource(library, id);
  // Returning here leaves loaded_, size_ and format_ describing the earlier map.
  if (result != editor::kMapLoaded) return result;
  loaded_ = id;
  KeyMapHeader(library, id, &size_, &format_);
  return result;
}

bool KeyMapHeader(HMODULE library, uint16_t id, uint32_t* size, uint32_t* format) {
  const uint8_t* bytes = nullptr;
  int32_t length = 0;
  // Both words are little-endian: the bytes 34 12 02 00 (hex) give size 0x1234 and format 2.
  const bool found = FindMap(library, id, &bytes, &length) && length >= 4;
  *size = found ? static_cast<uint32_t>(bytes[0] | bytes[1] << 8) : 0;
  *format = found ? static_cast<uint32_t>(bytes[2] | bytes[3] << 8) : 0;
  return found;
}

}  // namespace vorn::debugger
