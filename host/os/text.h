// UTF-16 text helpers of the host layer: UTF-8 at the Linux edge (file names,
// argv, environment), simple case folding for the case-insensitive lookups
// (files, INI keys, registry keys, atoms), and terminated-string lengths.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// The upper-case form used to compare names regardless of case (ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic).
char16_t FoldChar(char16_t c);
std::u16string FoldText(std::u16string_view text);
bool EqualNoCase(std::u16string_view a, std::u16string_view b);
// -1, 0 or 1 comparing the folded forms by code unit.
int CompareNoCase(std::u16string_view a, std::u16string_view b);

// Length of a terminated UTF-16 string (0 for null).
size_t WideLength(const char16_t* s);
// Copies `text` into `out` of `size` units, cut to size - 1 and terminated;
// answers the units copied (without the terminator).
size_t CopyTruncated(std::u16string_view text, char16_t* out, size_t size);

// The Windows rule of the path queries: when `size` holds the text and its
// terminator, copies both and answers the length; else answers the size
// needed, terminator included, and leaves the buffer alone.
uint32_t CopyOrNeed(std::u16string_view text, char16_t* buffer, uint32_t size);

}  // namespace vorn
