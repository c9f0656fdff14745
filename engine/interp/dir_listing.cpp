/*
 * Prints a folder listing to the output devices and adds up file sizes on the way. ListDirectory
 * turns the pattern and folder into one search path, then takes one of two branches: tables, which
 * go through TableLine, or plain files, which are printed straight from the directory entry. For a
 * table the record count comes from the work area that has it open, or else from the header read
 * off disk. Both branches feed a running total and count to WriteDirectorySummary, which needs the
 * folder to begin with a drive or share before it can report disk space.
 */
#include "engine/interp/dir_listing.h"

#include <cmath>

#include "engine/builtins/file_functions.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/conversions.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "engine/services/output.h"
#include "engine/services/workareas.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "platform/char_services.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "platform/path_names.h"
#include "platform/uni_system.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kFileLine = 31645, kTableHeading = 31646, kTableLine = 31647, kTableLineNoCount = 31648;
constexpr unsigned kSummaryOne = 20546, kSummaryMany = 20545, kDiskTotal = 20547, kDiskFree = 20548;
constexpr unsigned kUnknownCountText = 19, kKnownCountText = 1;  // compiler message texts
constexpr uint32_t kNormalFiles = 0x80;
constexpr int32_t kCountUnknown = -1, kCountLocked = -2;
constexpr uint32_t kMaxKnownCount = 1000000000;

// The line break goes out before the text, so the last line printed stays open until later output
// ends it.
void NewLine(std::u16string_view text) { OutputText(u"\n" + std::u16string(text)); }

bool StartsWithRoot(std::u16string_view text) {
  // A drive letter and colon are enough, so "C:DATA" counts as rooted although it is relative to
  // the folder current on C:.
  return (text.size() >= 2 && text[1] == u':' && IsAlphaChar(text[0])) || IsUncPath(text);
}

template <class... Args>
std::u16string Formatted(unsigned id, Args&&... args) {
  const std::u16string format(ResourceString(id));
  std::u16string out(format.size() + 1024, u'\0');
  const int n = UniSprintf(out.data(), format.c_str(), std::forward<Args>(args)...);
  // A zero or negative result from the formatter gives an empty string, so the caller prints a
  // blank line.
  out.resize(n > 0 ? static_cast<size_t>(n) : 0);
  return out;
}

std::u16string WithSeparators(double value) {
  std::u16string digits;
  if (std::fabs(value) < 1e14) {
    // The cast drops any fraction: 1234.9 is shown as 1234, with its separator.
    digits = IntegerText(static_cast<int64_t>(value));
  } else {
    char text[40];
    std::snprintf(text, sizeof text, "%.14g", value);
    digits = FromUtf8(text);
    if (!digits.empty() && digits.back() == u'.') digits.pop_back();
  }
  InsertThousandsSeparators(digits);
  return digits;
}

std::u16string WriteDateText(const CFindFile& entry) {
  SYSTEMTIME t{};
  // An entry without a write time gets an empty date and still appears in the listing.
  if (!entry.WriteTime(t)) return {};
  return DateToText(DateToDayNumber(t.wYear, t.wMonth, t.wDay));
}

// The record count of a table header: -1 unknown, -2 locked; a kind-2
// header is a table whose count is not shown (answered as the unknown
// count's neighbour, `known` set).
int32_t HeaderRecordCount(const std::u16string& path, bool& known) {
  known = false;
  // Sharing both read and write lets the header be read while another program has the table open
  // for writing; only an opener that denies reading gives the sharing violation reported as
  // locked.
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_SHARING_VIOLATION ? kCountLocked : kCountUnknown;
  uint8_t header[33] = {};
  DWORD got = 0;
  const bool read = ReadFile(h, header, sizeof header, &got, nullptr);
  CloseHandle(h);
  // The file must hold at least one byte beyond the first 32; anything shorter is not taken for a
  // table.
  if (!read || got <= 32) return kCountUnknown;
  const int kind = header[0] & 7;
  if (kind == 2) {
    known = true;
    return kCountUnknown;
  }
  if (kind != 3) return kCountUnknown;
  // The count is stored low byte first in bytes 4 to 7: 10 27 00 00 (hex) gives 0x2710, or 10000
  // records.
  const uint32_t count = header[4] | (header[5] << 8) | (header[6] << 16) | (uint32_t(header[7]) << 24);
  // The limit also keeps the value within int32_t, so a large count can't turn negative and be
  // mistaken for one of the special codes.
  return count > kMaxKnownCount ? kCountUnknown : static_cast<int32_t>(count);
}

// The work area whose table is the file, -1 when none.
int OpenWorkAreaOf(const std::u16string& path) {
  IWorkAreas& areas = WorkAreas();
  for (int a = 0; a < areas.WorkAreaCount(); ++a) {
    if (areas.DriverHandle(a) < 0) continue;
    // Both sides are compared as full paths without regard to case, so a relative path in the
    // search matches only if the caller has made it full.
    std::u16string full;
    if (MakeFullPath(areas.WorkAreaText(a, AreaText::TableName, 0), full) && StrCompareNoCase(full, path)) return a;
  }
  return -1;
}

// Prints one table's line and returns its size for the caller's total. The folder must be empty or
// end in a separator or colon, because the name is appended to it directly.
double TableLine(const std::u16string& folder, const CFindFile& entry) {
  const std::u16string name = entry.Name();
  const std::u16string path = folder + name;
  const int64_t size = static_cast<int64_t>(entry.Size());
  int32_t count = kCountUnknown;
  bool known = false;
  std::u16string date;
  const int area = OpenWorkAreaOf(path);
  if (area >= 0) {
    // For an open table the count and date are asked of the work area, so the header on disk is
    // not read.
    count = WorkAreas().QueryWorkArea(area, AreaQuery::RecordCount);
    date = DateToText(WorkAreas().QueryWorkArea(area, AreaQuery::LastUpdate));
    known = true;
  } else {
    count = HeaderRecordCount(path, known);
    known = known || count >= 0;
    date = WriteDateText(entry);
  }
  if (count >= 0 && (area >= 0 || known)) {
    NewLine(Formatted(kTableLine, name.c_str(), count, date.c_str(), size, name.c_str()));
  } else {
    // Only a count that is unknown with `known` unset gets the first text. A locked file (-2) and
    // a kind-2 header (-1 with `known` set) both get the second.
    const std::u16string text(CompilerMessageText(count == kCountUnknown && !known ? kUnknownCountText : kKnownCountText));
    NewLine(Formatted(kTableLineNoCount, name.c_str(), text.c_str(), size, name.c_str()));
  }
  return static_cast<double>(size);
}

}  // namespace

std::u16string PackedDateText(uint16_t packed) {
  // For example 0x5A21 splits into year 45, month 1 and day 1, which is 1 January 2025.
  return DateToText(DateToDayNumber(1980 + (packed >> 9), (packed >> 5) & 15, packed & 31));
}

void WriteDirectorySummary(double total, long count, std::u16string_view folder) {
  // Zero files take the plural form as well.
  NewLine(Formatted(count == 1 ? kSummaryOne : kSummaryMany, WithSeparators(total).c_str(), count));
  if (!StartsWithRoot(folder)) return;
  std::u16string root(folder.substr(0, PathRootLength(folder)));
  // A bare "C:" means the current folder of that drive; the backslash makes it name the root.
  AddTrailingBackslash(root);
  double size = 0, free = 0;
  DiskSpaceOfPath(root, size, free);
  NewLine(Formatted(kDiskFree, WithSeparators(free).c_str()));
  NewLine(Formatted(kDiskTotal, WithSeparators(size).c_str()));
}

void ListDirectory(const std::u16string* pattern, std::u16string_view folderText, bool) {
  // Without a folder the listing is of the current one, on its drive: the
  // summary then tells the drive's free and total space.
  std::u16string folder = folderText.empty() ? GetCurrentDirectoryName() : std::u16string(folderText);
  // The tables' files show their size as it is, nothing the engine holds
  // reserved ahead of appends.
  WorkAreas().SettleTableFiles();
  std::u16string search;
  if (pattern) {
    std::u16string text = *pattern;
    std::u16string expanded;
    if (!text.empty() && text.front() == u':' && ResolveSourceAlias(text, expanded)) text = expanded;
    if (StartsWithRoot(text)) {
      search = text;
      // The summary must describe the drive that was searched, so a rooted pattern replaces the
      // folder: "D:\X\*.TXT" reports on D: even when the folder is on C:.
      folder = text;
    } else {
      // No backslash is put after a colon, so "C:" with "*.TXT" stays "C:*.TXT" and keeps meaning
      // the current folder of C:.
      if (!folder.empty() && !IsPathSeparator(folder.back()) && folder.back() != u':') folder += u'\\';
      search = folder + text;
    }
  }
  double total = 0;
  long count = 0;
  CFindFile entry;
  // The dot is looked for in the pattern as given, before alias expansion, and anywhere in it,
  // including its folder part.
  const bool tables = !pattern || pattern->find(u'.') == std::u16string::npos;
  if (tables) {
    NewLine(ResourceString(kTableHeading));
    std::u16string tableFolder;
    if (!pattern || pattern->empty() || pattern->back() == u':' || IsPathSeparator(pattern->back())) {
      // An alias may expand to a folder without a final separator, which has to be added before
      // the wildcard: "C:\DATA" becomes "C:\DATA\*".
      if (!search.empty() && !IsPathSeparator(search.back()) && search.back() != u':') search += u'\\';
      tableFolder = search;
      search += u"*";
    } else {
      // TableLine needs the folder apart from the name pattern: "C:\DATA\CU*" is cut to
      // "C:\DATA\".
      const size_t cut = search.find_last_of(u"\\/:");
      tableFolder = cut == std::u16string::npos ? std::u16string() : search.substr(0, cut + 1);
    }
    search += GetFileKindExtension(30);
    // First and Next answer true when there is nothing more, so a search without a match skips the
    // loop and the summary reports zero.
    for (bool done = entry.First(search, kNormalFiles); !done; done = entry.Next()) {
      total += TableLine(tableFolder, entry);
      ++count;
    }
  } else {
    for (bool done = entry.First(search, kNormalFiles); !done; done = entry.Next()) {
      const std::u16string name = entry.Name();
      const int64_t size = static_cast<int64_t>(entry.Size());
      NewLine(Formatted(kFileLine, name.c_str(), size, WriteDateText(entry).c_str(), name.c_str()));
      total += static_cast<double>(size);
      ++count;
    }
  }
  WriteDirectorySummary(total, count, folder);
}

}  // namespace vorn
