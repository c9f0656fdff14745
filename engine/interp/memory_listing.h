// DISPLAY MEMORY and LIST MEMORY: the user memory variables (the private
// and hidden ones with the routine that owns them, then the public ones,
// arrays with their elements) with a count and a size summary, then the
// system memory variables. The interpreter's start-up calls
// RegisterMemoryListingHandler.
#pragma once
#include <cstdint>
#include <functional>

namespace vorn {

struct CVar;

void RegisterMemoryListingHandler();

// What the listing reads of the interpreter (defined beside the data):
// walks the PRIVATE-save stack from the newest save, visit(name, the saved
// cell or null, false) for a save and (-1, null, true) for a routine
// level's mark (frames.cpp); the cells of the temporary-cell blocks
// allocated so far, 500 a block (value.cpp).
void ForEachPrivateSave(const std::function<void(int32_t, const CVar*, bool)>& visit);
uint32_t TempCellPoolTotal();

}  // namespace vorn
