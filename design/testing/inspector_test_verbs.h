// The property inspector's verbs of the test routine TESTUI ("rows", "row"
// and the inspector's pages, categories, history, drop-downs and builders);
// the design tools' verb hook hands the verbs it does not know to them.
#pragma once
#include <cstdint>
#include <string_view>

namespace vorn {

struct CVar;

// False when the verb is not one of the inspector's.
bool RunInspectorTestVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result);

}  // namespace vorn
