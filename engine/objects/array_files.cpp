// The Array operations that fill an array from outside: the directory
// listing of "dir" and "dirExt" (through the host's file search), the field
// list of "fields" (through the work-area service) and the names chosen in
// the file dialog of "getFile" (through the application frame).
#include <string>
#include <vector>

#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/objects/array_object.h"
#include "engine/objects/calendar.h"
#include "engine/objects/date_text.h"
#include "engine/services/app.h"
#include "engine/services/workareas.h"
#include "host/os/clock.h"
#include "host/os/files.h"
#include "platform/uni_system.h"

namespace vorn {

namespace {

constexpr size_t kMaxPatternLength = 254;
constexpr DWORD kAttributeVolume = 0x8;

// The text after its leading blanks, at most 254 characters.
std::u16string_view PatternText(std::u16string_view text) {
  while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
  return text.substr(0, kMaxPatternLength);
}

// One directory search: the entries of the pattern that pass the attribute
// filter. With the normal-file bit (0x80) an entry that is neither hidden,
// system nor a folder passes; any entry passes whose attributes share a bit
// with the filter.
std::vector<WIN32_FIND_DATAW> FindEntries(const std::u16string& pattern, DWORD filter) {
  std::vector<WIN32_FIND_DATAW> entries;
  WIN32_FIND_DATAW found{};
  HANDLE search = UniFindFirstFile(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    const DWORD a = found.dwFileAttributes;
    const bool normal = (filter & FILE_ATTRIBUTE_NORMAL) &&
                        !(a & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY));
    if (normal || (a & filter)) entries.push_back(found);
  } while (UniFindNextFile(search, &found));
  FindClose(search);
  return entries;
}

// A file time as local date and time; false when the search gave none.
bool LocalTime(const FILETIME& time, SYSTEMTIME& local) {
  if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0) return false;
  FILETIME localTime{};
  return FileTimeToLocalFileTime(&time, &localTime) && FileTimeToSystemTime(&localTime, &local);
}

void SetDateOf(CVar& cell, const FILETIME& time) {
  SYSTEMTIME t{};
  cell.SetDate(LocalTime(time, t) ? DateToDayNumber(t.wYear, t.wMonth, t.wDay) : kBlankDate);
}

// Hours, minutes and seconds, two digits each, joined by the time separator.
void SetTimeTextOf(CVar& cell, const FILETIME& time) {
  SYSTEMTIME t{};
  if (!LocalTime(time, t)) return cell.SetString(u"");
  const char16_t separator = GetTimeLocale().separator;
  std::u16string text;
  for (int part : {int(t.wHour), int(t.wMinute), int(t.wSecond)}) {
    if (!text.empty()) text += separator;
    text += char16_t(u'0' + part / 10);
    text += char16_t(u'0' + part % 10);
  }
  cell.SetString(std::u16string_view(text));
}

// Read-only, archive, system, hidden, directory: the letter or a full stop.
void SetAttributeTextOf(CVar& cell, DWORD a) {
  // clang-format off
  static const struct { DWORD bit; char16_t letter; } kLetters[] = {
      {FILE_ATTRIBUTE_READONLY,  u'R'},
      {FILE_ATTRIBUTE_ARCHIVE,   u'A'},
      {FILE_ATTRIBUTE_SYSTEM,    u'S'},
      {FILE_ATTRIBUTE_HIDDEN,    u'H'},
      {FILE_ATTRIBUTE_DIRECTORY, u'D'},
  };
  // clang-format on
  std::u16string text;
  for (const auto& l : kLetters) text += (a & l.bit) ? l.letter : u'.';
  cell.SetString(std::u16string_view(text));
}

}  // namespace

void CFixedArray::EnsureTable(int32_t rows, int32_t columns) {
  if (n_ == 2 && Rows() >= rows && Columns() >= columns) return;
  const int32_t sizes[2] = {columns, rows};
  Reshape(2, sizes);
}

int32_t CFixedArray::FillDirectory(std::u16string_view patternText, std::u16string_view attributeText,
                                   bool extended) {
  const std::u16string_view given = PatternText(patternText);
  std::u16string pattern(given.empty() ? u"*.*" : given);
  DWORD mask = FILE_ATTRIBUTE_NORMAL;
  bool volume = false;
  const std::u16string_view attributes = PatternText(attributeText);
  for (char16_t c : attributes) {
    switch (c) {
      case u'D': case u'd': mask |= FILE_ATTRIBUTE_DIRECTORY; break;
      case u'H': case u'h': mask |= FILE_ATTRIBUTE_HIDDEN; break;
      case u'S': case u's': mask |= FILE_ATTRIBUTE_SYSTEM; break;
      case u'V': case u'v': volume = true; break;
      default: break;
    }
  }
  if (volume) {
    mask = kAttributeVolume;
    const char16_t drive = given.empty() ? 0 : given[0];
    const bool letter = (drive >= u'A' && drive <= u'Z') || (drive >= u'a' && drive <= u'z');
    pattern = letter ? std::u16string(1, drive) + u":*.*" : u"*.*";
  }
  std::vector<WIN32_FIND_DATAW> entries = FindEntries(pattern, mask);
  if (given.empty() && !attributes.empty()) std::erase_if(entries, [&](const WIN32_FIND_DATAW& e) {
    return (e.dwFileAttributes & mask) == 0;
  });

  if (volume) {
    // The label goes into the first element; an array without elements gets one.
    if (count_ == 0) SetSize(1);
    cells_[0].SetString(entries.empty() ? u"" : entries[0].cFileName);
    return entries.empty() ? 1 : static_cast<int32_t>(entries.size());
  }
  if (entries.empty()) return 0;
  const int32_t rows = static_cast<int32_t>(entries.size()), columns = extended ? 9 : 5;
  EnsureTable(rows, columns);
  const int32_t width = Columns();
  for (int32_t r = 0; r < rows; ++r) {
    const WIN32_FIND_DATAW& e = entries[size_t(r)];
    CVar* row = cells_ + int64_t(r) * width;
    row[0].SetString(e.cFileName);
    SetIntegerOrNumber(row[1], double(uint64_t(e.nFileSizeHigh) << 32 | e.nFileSizeLow));
    SetDateOf(row[2], e.ftLastWriteTime);
    SetTimeTextOf(row[3], e.ftLastWriteTime);
    SetAttributeTextOf(row[4], e.dwFileAttributes);
    if (!extended) continue;
    row[5].SetString(e.cAlternateFileName[0] ? e.cAlternateFileName : e.cFileName);
    SetDateOf(row[6], e.ftCreationTime);
    SetTimeTextOf(row[7], e.ftCreationTime);
    SetDateOf(row[8], e.ftLastAccessTime);
  }
  return rows;
}

int32_t CFixedArray::FillFields() {
  IWorkAreas& areas = WorkAreas();
  const int selected = areas.SelectedWorkArea();
  if (areas.DriverHandle(selected) < 0) {
    RaiseErrorNumber34(selected);
    return 0;
  }
  std::vector<TableFieldDescription> fields;
  for (TableFieldDescription field; areas.CurrentTableField(static_cast<int>(fields.size()), field);)
    fields.push_back(field);
  if (fields.empty()) return 0;
  const int32_t rows = static_cast<int32_t>(fields.size());
  EnsureTable(rows, 4);
  const int32_t width = Columns();
  for (int32_t r = 0; r < rows; ++r) {
    const TableFieldDescription& f = fields[size_t(r)];
    CVar* row = cells_ + int64_t(r) * width;
    row[0].SetString(std::u16string_view(f.name));
    row[1].SetString(std::u16string_view(&f.type, 1));
    row[2].SetInt(f.type == u'L' ? 1 : f.length);
    row[3].SetInt(f.decimals);
  }
  return rows;
}

int32_t CFixedArray::GetFile(std::u16string_view pattern, std::u16string_view title, bool mustExist,
                             std::u16string_view fileTypes) {
  const int32_t none = 0;
  Reshape(1, &none);
  FileDialogRequest request;
  request.pattern = pattern;
  request.title = title;
  request.fileTypes = fileTypes;
  request.options = mustExist ? 0 : 4;
  request.multiple = true;
  FileDialogAnswer answer;
  if (!App().GetFileDialogFull(request, answer) || answer.names.empty()) return 0;
  const int32_t n = static_cast<int32_t>(answer.names.size());
  Reshape(1, &n);
  for (int32_t i = 0; i < n; ++i) cells_[i].SetString(std::u16string_view(answer.NameAt(size_t(i))));
  return n;
}

}  // namespace vorn
