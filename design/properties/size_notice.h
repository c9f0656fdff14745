// The notice after an executable was built (SET TALK ON): the file's name
// and its size in bytes with the number format's thousands separators.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// The notice's text for a file of `size` bytes.
std::u16string ExecutableSizeNoticeText(std::u16string_view file, uint64_t size);
void ShowExecutableSizeNotice(std::u16string_view file);

}  // namespace vorn
