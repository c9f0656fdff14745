// Colouring an editor: the language its kind and file name call for goes
// into its kernel (none while the colouring option is off), and the view's
// font metrics follow.
#pragma once

#include <cstdint>
#include <string_view>

namespace vorn::editor {

class CScrivoView;

// The language into the view's kernel (SetSyntaxMode, EndList) and the
// view's font metrics again.
void SetColouringLanguage(CScrivoView& view, uint8_t language);
// The mode chosen (before the option switch); the caller keeps it.
uint8_t SelectColouringMode(CScrivoView& view, uint32_t kind, std::u16string_view fileName);
// Chooses it again as it was last chosen (after the colouring setting
// changed); nothing for a view whose language was never chosen.
void ReselectColouringMode(CScrivoView& view);

}  // namespace vorn::editor
