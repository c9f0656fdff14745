// The table designer's verbs of the test routine: TESTUI("tabledesigner",
// what, ...) drives the most recent table designer as its grid and
// commands would be driven from the keyboard and the menu.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

// False for a verb it does not know.
bool TableDesignerVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);

}  // namespace vorn
