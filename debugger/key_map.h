// The source editor's key maps in the debugger: maps of type "BINARY" in
// the debugger's resource library (966 the default one, 967 the classic
// one, the same maps in every language). The source editor loads its map
// itself when its first window opens; CDebuggerKeyMap reads a map of a
// library through the key-map engine, and KeyMapHeader tells the size and
// format words a map starts with.
#pragma once
#include <cstdint>

#include "editor/keymap/key_macro_engine.h"
#include "host/os/win_types.h"

namespace vorn::debugger {

// The size and format words of map `id` of the library; false when missing.
bool KeyMapHeader(HMODULE library, uint16_t id, uint32_t* size, uint32_t* format);

class CDebuggerKeyMap {
 public:
  CDebuggerKeyMap() = default;
  ~CDebuggerKeyMap();
  CDebuggerKeyMap(const CDebuggerKeyMap&) = delete;
  CDebuggerKeyMap& operator=(const CDebuggerKeyMap&) = delete;

  // Map `id` of the library; the loader's answer: 0 loaded, 1 no memory,
  // 2 missing or unreadable, 3 of a format before 2. A map that does not
  // load leaves the one loaded before.
  int Load(HMODULE library, uint16_t id);
  uint16_t LoadedId() const { return loaded_; }
  // The loaded map's size word and format number (0 without a map).
  uint32_t Size() const { return size_; }
  uint32_t Format() const { return format_; }

 private:
  editor::KeyMacroEngine* engine_ = nullptr;
  uint16_t loaded_ = 0;
  uint32_t size_ = 0, format_ = 0;
};

}  // namespace vorn::debugger
