// The SQL designer's verbs of the test routine: TESTUI("sqldesigner",
// what, ...) reads and drives the open SQL designer as its window and
// menu would be.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

// False for a verb it does not know.
bool SqlDesignerVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);

}  // namespace vorn
