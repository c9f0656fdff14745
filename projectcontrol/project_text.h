// The project control's edge between its 8-bit text (the system code page)
// and the host's UTF-16: interface strings, file and registry names.
#pragma once
#include <string>
#include <string_view>

namespace vorn::project {

std::u16string ToWide(std::string_view text);
// Characters the code page lacks become its default character.
std::string ToNarrow(std::u16string_view text);

}  // namespace vorn::project
