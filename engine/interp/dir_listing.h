// The DIR listing (also DISPLAY FILES): the tables of a folder with their
// record counts, dates and sizes, or the files that match a pattern, then
// the total and the drive's free and total space. The listing commands call
// it; the default database's own table listing comes with the database
// layer, so a folder of files is what is listed.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// `pattern` null lists the tables (.dbf) of the folder; a pattern without
// "." lists the tables it names, one with "." the files. A pattern that
// begins with a drive or a network root stands for itself; any other
// follows `folder` (the current folder when empty).
void ListDirectory(const std::u16string* pattern, std::u16string_view folder, bool paging);
// The total line ("1,234,567 bytes in 1 file") and, for a folder on a drive
// or share, its free and total space.
void WriteDirectorySummary(double total, long count, std::u16string_view folder);
// A DOS-packed date (day bits 0-4, month 5-8, year - 1980 9-15) in the
// SET DATE form.
std::u16string PackedDateText(uint16_t packed);

}  // namespace vorn
