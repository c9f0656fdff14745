/*
 * Loads the user's stored SET values at start and puts them into the shared SetState.
 * LoadCommandSettings fixes the order; LoadNumeric and LoadText read an entry and parse its text,
 * then hand it to ApplyNumericCommandSetting or ApplyTextCommandSetting, which check the value
 * before they store it. A missing entry leaves the current value alone. The order matters where
 * two entries touch the same state: DATE also sets the date separator, so MARK has to follow it,
 * and restoring the current folder comes after DEFAULT.
 */
#include "engine/builtins/stored_settings.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>
#include <string>
#include <vector>

#include "engine/builtins/set_commands.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/folder_commands.h"
#include "engine/interp/output_files.h"
#include "engine/interp/procedure_files.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/objects/date_text.h"
#include "engine/services/keyboard.h"
#include "engine/services/output.h"
#include "engine/services/program_kind.h"
#include "host/os/clock.h"
#include "host/os/files.h"
#include "host/os/text.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

constexpr std::u16string_view kOnOffSection = u"OnOffCommandSettings", kValueSection = u"CommandSettings";
// The longer capacity fits the file and folder texts; its 259 characters and a terminator match
// what ApplyTextCommandSetting keeps of WP, EDITOR and PATH.
constexpr size_t kValueBuffer = 80, kLongValueBuffer = 260;

std::u16string Upper(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = static_cast<char16_t>(std::towupper(c));
  return out;
}

bool HasDigit(std::u16string_view text) {
  for (char16_t c : text)
    if (c >= u'0' && c <= u'9') return true;
  return false;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

// The decimal number at the start of the text (no digits: 0).
int LeadingNumber(std::u16string_view text) {
  // Reading stops at the first character that is not a digit, so "12abc" gives 12, and a text
  // without a leading number gives 0 and no failure.
  size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  // The index steps past either sign, while only a minus makes the number negative.
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) value = std::min(value * 10 + (text[i] - u'0'), 1000000000L);
  return static_cast<int>(negative ? -value : value);
}

// `count` numbers separated by commas; after the last one's start the text
// holds exactly one run without blanks. False when it does not.
bool ReadNumbers(std::u16string_view text, int count, int numbers[2]) {
  // For "512,2" and a count of 2, the first number is 512, the comma at 3 moves the start to 4,
  // and the second is 2.
  size_t at = 0;
  for (int k = 0; k < count; ++k) {
    if (k > 0) {
      const size_t comma = text.find(u',', at);
      if (comma == std::u16string_view::npos) return false;
      at = comma + 1;
    }
    numbers[k] = LeadingNumber(text.substr(at));
  }
  // Only the shape of the tail is checked here: "50" and " 50 " pass, "50 60" and an empty tail do
  // not. Whether the number suits its setting is left to the range checks.
  size_t i = at;
  while (i < text.size() && IsBlank(text[i])) ++i;
  const size_t start = i;
  while (i < text.size() && !IsBlank(text[i])) ++i;
  if (i == start) return false;
  while (i < text.size() && IsBlank(text[i])) ++i;
  return i == text.size();
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// Errors while applying stay out of the start-up.
template <class Apply>
void Quietly(Apply&& apply) {
  // Swallows every C++ exception, so the loaders after this one still run. Whatever the call had
  // changed before it threw stays changed.
  try {
    apply();
  } catch (...) {
  }
}

void LoadOnOffSettings() {
  for (int n = 0; n < kOnOffSettingCount; ++n) {
    const std::u16string_view key = OnOffSettingKeyword(n);
    // A number without a keyword has no entry to look up.
    if (key.empty()) continue;
    // A built application is never designed or debugged from its settings.
    if (RunningAsRuntime() && (n == kSetDesign || n == kSetDevelopment || n == kSetEcho || n == kSetStep)) continue;
    // A missing entry reads as empty, matches none of the words below and leaves the switch as it
    // is; so does a misspelt word.
    const std::u16string value = Upper(ReadSettingString(kOnOffSection, key, u"", kValueBuffer));
    if (n == kSetCurrency) {
      if (value == u"LEFT") ApplyOnOffSetting(n, 1);
      if (value == u"RIGHT") ApplyOnOffSetting(n, 0);
    } else {
      if (value == u"ON") ApplyOnOffSetting(n, 1);
      if (value == u"OFF") ApplyOnOffSetting(n, 0);
    }
  }
}

void LoadNumeric(std::u16string_view key, int count) {
  const std::u16string text = ReadSettingString(kValueSection, key, u"", kValueBuffer);
  if (text.empty()) return;
  // Settings with one number leave the second at 0, which ApplyNumericCommandSetting looks at for
  // BELL only.
  int numbers[2] = {0, 0};
  if (!ReadNumbers(text, count, numbers)) return;
  Quietly([&] { ApplyNumericCommandSetting(key, numbers[0], numbers[1]); });
}

void LoadText(std::u16string_view key, size_t buffer = kValueBuffer) {
  std::u16string text = ReadSettingString(kValueSection, key, u"", buffer);
  if (text.empty()) return;
  std::u16string second;
  // The length test keeps a lone quote mark as the currency symbol itself, where otherwise it
  // would count as both the opening and the closing quote.
  if (key == u"CURRENCY" && text.size() >= 2 && text.front() == u'"' && text.back() == u'"')
    text = text.substr(1, text.size() - 2);
  // The first comma splits the two texts, and only the blanks after it are dropped: "*** , ***"
  // gives "*** " with its trailing blank and "***".
  if (key == u"ERROR") {
    const size_t comma = text.find(u',');
    if (comma != std::u16string::npos) {
      size_t from = comma + 1;
      while (from < text.size() && text[from] == u' ') ++from;
      second = text.substr(from);
      text.resize(comma);
    }
  }
  // Tested again because the steps above can empty the text: a currency of two quote marks, or an
  // ERROR entry that starts with its comma, is skipped.
  if (text.empty()) return;
  Quietly([&] { ApplyTextCommandSetting(key, text, second); });
}

// The system procedure file, SET PROCEDURE (every open procedure file is
// closed first) and SET LIBRARY from the settings file: quietly, TALK off.
void LoadProgramFile(std::u16string_view key) {
  const std::u16string name = ReadSettingString(kValueSection, key, u"", kLongValueBuffer);
  if (name.empty()) return;
  SetState& set = GetSetState();
  const int talk = set.switches[kSetTalk];
  set.switches[kSetTalk] = 0;
  Quietly([&] {
    if (key == u"LIBRARY") {
      SetLibraryFile(name);
    } else if (key == u"SysProc") {
      SetSystemProcedureFile(name);
    } else {
      CloseProcedureFiles(true);
      OpenProcedureFile(name, false, false);
    }
  });
  // Outside the quiet call, so TALK comes back even when opening the file threw.
  GetSetState().switches[kSetTalk] = talk;
}

// [Environment] Temp, else the variable TEMP, when it names a folder.
void LoadTempFolderSetting() {
  std::u16string folder = ReadSettingString(u"Environment", u"Temp", u"", kLongValueBuffer + 1);
  if (folder.empty()) {
    const char* variable = std::getenv("TEMP");
    if (variable) folder = FromUtf8(variable);
  }
  // With neither the entry nor the variable the temporary folder is left as it was.
  if (!folder.empty()) SetTemporaryFolderName(folder);
}

// The current folder of the recent-folders list (keys "0" to "9" of
// [Directories], "Current" the index): a folder repeated (ignoring case) is
// dropped and, when its key is not past the index, the index moves back one;
// without folders the process's own counts, an index outside the list is 0.
// It becomes the current folder (one that cannot be entered leaves the
// process's own) and then the default folder, as CD makes it. A layer that
// keeps the recent folders itself reads them instead.
void RestoreCurrentFolder() {
  const RecentFolderHooks& recent = RegisteredRecentFolders();
  if (recent.loadStartupFolder) {
    std::u16string folder;
    // When the hook throws, the folder stays empty and the process keeps its current one.
    Quietly([&] { folder = recent.loadStartupFolder(); });
    if (!folder.empty()) SetCurrentDirectoryW(folder.c_str());
    // Asked of the process and not taken from the stored name, so the default folder agrees with
    // the current one even when the change above failed.
    SetDefaultDirectory(CurrentDirectoryText());
    if (recent.restoreDatabase) Quietly(recent.restoreDatabase);
    return;
  }
  std::vector<std::u16string> folders;
  int current = ReadSettingInt(u"Directories", u"Current", 0);
  for (int n = 0; n < 10; ++n) {
    const std::u16string folder =
        ReadSettingString(u"Directories", FromUtf8(std::to_string(n)), u"", kLongValueBuffer);
    if (folder.empty()) continue;
    const bool repeated = std::any_of(folders.begin(), folders.end(),
                                      [&](const std::u16string& known) { return EqualNoCase(known, folder); });
    if (!repeated) {
      // For example, with "0" = C:\A, "1" = c:\a, "2" = C:\B and the index 2, the repeat at 1
      // moves the index to 1, which is where C:\B stands in the shortened list.
      folders.push_back(folder);
    } else if (n <= current && current != 0) {
      --current;
    }
  }
  // A negative index or one past the end falls back to the first folder.
  if (!folders.empty() && current >= 0 && static_cast<size_t>(current) < folders.size())
    SetCurrentDirectoryW(folders[static_cast<size_t>(current)].c_str());
  else if (!folders.empty())
    SetCurrentDirectoryW(folders.front().c_str());
  SetDefaultDirectory(CurrentDirectoryText());
}

// ALTERNATE: the alternate file, made anew when the desktop's log-file
// setting says so, else written on at its end.
void LoadAlternateFile() {
  const std::u16string name = ReadSettingString(kValueSection, u"ALTERNATE", u"", kLongValueBuffer);
  if (name.empty()) return;
  // A missing entry counts as 1, and any other number means that the file is continued.
  const bool overwrite = ReadSettingInt(u"Desktop", u"LogFileOverwrite", 1) == 1;
  Quietly([&] { OpenAlternateFile(name, !overwrite); });
}

// TIME: hours, minutes and seconds, each a run of digits, separated by one
// other character; the clock is set as SET TIME sets it.
bool ApplyStoredTime(std::u16string_view text) {
  // "9:05:00" gives 9, 5 and 0.
  int parts[3] = {0, 0, 0};
  size_t at = 0;
  for (int n = 0; n < 3; ++n) {
    if (n > 0) {
      if (at >= text.size()) return false;
      // The separator may be any character. It cannot be a digit, because the check at the end of
      // each round refuses a run that goes on.
      ++at;  // the separator
    }
    const size_t start = at;
    // At most four digits are taken, so a part stays below 10000 and cannot overflow; a fifth
    // digit makes the next test fail.
    while (at < text.size() && text[at] >= u'0' && text[at] <= u'9' && at - start < 4)
      parts[n] = parts[n] * 10 + (text[at++] - u'0');
    if (at == start || (at < text.size() && text[at] >= u'0' && text[at] <= u'9')) return false;
  }
  if (at != text.size() || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return false;
  SYSTEMTIME wanted;
  // Starts from the present local time so that the date is kept and only the time of day is
  // replaced.
  GetLocalTime(&wanted);
  wanted.wHour = static_cast<WORD>(parts[0]);
  wanted.wMinute = static_cast<WORD>(parts[1]);
  wanted.wSecond = static_cast<WORD>(parts[2]);
  wanted.wMilliseconds = 0;
  // Windows refuses this to a process without the right to change the system time; the caller then
  // gets false.
  return SetLocalTime(&wanted) != 0;
}

}  // namespace

// Each branch tests its range before it writes, which is how a refused value leaves the state
// untouched. Keywords are compared exactly, so callers must pass them in capitals.
bool ApplyNumericCommandSetting(std::u16string_view keyword, int first, int second) {
  SetState& set = GetSetState();
  if (keyword == u"BELL") {
    if (!InRange(first, 37, 32767) || !InRange(second, 1, 2000)) return false;
    set.bellFrequency = first;
    set.bellDuration = second;
  } else if (keyword == u"BLOCKSIZE") {
    if (!InRange(first, 1, 63)) return false;
    set.blockSize = first;
  } else if (keyword == u"DECIMALS") {
    if (!InRange(first, 0, 18)) return false;
    set.decimals = first;
  } else if (keyword == u"EPOCH") {
    if (!InRange(first, 0, 9900)) return false;
    SetEpochYear(first);
  } else if (keyword == u"IBLOCK") {
    if (!InRange(first, 1, 63)) return false;
    set.indexBlockSize = first;
  } else if (keyword == u"MARGIN") {
    if (!InRange(first, 0, 254)) return false;
    set.margin = first;
    // The margin is also shown in a system variable, whose cell may not exist; both have to change
    // together.
    if (CVar* shown = SystemVarCell(kSysPLOffset)) shown->SetInt(first);
  } else if (keyword == u"MBLOCK") {
    if (!InRange(first, 1, 511)) return false;
    set.memoBlockSize = first;
  } else if (keyword == u"MEMOWIDTH") {
    if (!InRange(first, 8, 255)) return false;
    set.memoWidth = first;
  } else if (keyword == u"ODOMETER") {
    if (!InRange(first, 1, 32767)) return false;
    set.odometer = first;
  } else if (keyword == u"PRECISION") {
    if (!InRange(first, 10, 20)) return false;
    set.precision = first;
  } else if (keyword == u"REFRESH") {
    if (!InRange(first, 0, 3600)) return false;
    set.refresh = first;
  } else if (keyword == u"REPROCESS") {
    if (!InRange(first, -1, 32000)) return false;
    set.reprocess = first;
  } else if (keyword == u"TYPEAHEAD") {
    if (!InRange(first, 0, 1600)) return false;
    // A stored 50 sets the limit to 51 and typeAhead to 101, so code that needs the entered number
    // back has to compute (101 - 1) / 2.
    SetTypeAheadLimit(static_cast<size_t>(first) + 1);
    set.typeAhead = 2 * first + 1;
  } else {
    return false;
  }
  return true;
}

// Long texts are cut to the limit of their setting and still accepted. False is kept for an
// unknown keyword or a value that cannot be used, such as a currency symbol that contains a digit.
bool ApplyTextCommandSetting(std::u16string_view keyword, std::u16string_view first, std::u16string_view second) {
  SetState& set = GetSetState();
  if (keyword == u"CURRENCY") {
    if (first.empty() || HasDigit(first)) return false;
    set.currency = std::u16string(first.substr(0, 9));
  } else if (keyword == u"DATE") {
    const std::u16string word = Upper(first);
    for (int code = kDateAmerican; code <= kDateDmy; ++code) {
      const DateFormatRow& row = DateFormatInfo(code);
      // A row that reports another code than the one asked for is passed over, so the range of
      // codes may have gaps.
      if (row.code != code || word != row.keyword) continue;
      set.dateFormat = code;
      // A date format brings its own separator and replaces the one in force, so a MARK applied
      // earlier would be lost.
      set.dateSeparator = row.separator;
      return true;
    }
    return false;
  } else if (keyword == u"DBTYPE") {
    const std::u16string word = Upper(first);
    if (word == u"TAZRA" || word == u"LOCAL")
      set.dbType = kDbTypeTazra;
    else if (word == u"CANTRIX")
      set.dbType = kDbTypeCantrix;
    else
      return false;
  } else if (keyword == u"DEFAULT") {
    if (first.empty()) return false;
    // Only the first character counts: "D:\data" selects drive D.
    ApplyDefaultDrive(std::u16string(first.substr(0, 1)));
  } else if (keyword == u"DELIMITERS") {
    if (first.empty()) return false;
    if (first == u"DEFAULT") {
      set.delimiterLeft = set.delimiterRight = u':';
    } else {
      // Two characters are the left and right delimiter, as in "[]"; a single one serves as both.
      // The word DEFAULT is recognised in capitals only.
      set.delimiterLeft = first[0];
      set.delimiterRight = first.size() > 1 ? first[1] : first[0];
    }
  } else if (keyword == u"ERROR") {
    set.errorPrefix = std::u16string(first.substr(0, 33));
    set.errorSuffix = std::u16string(second.substr(0, 33));
  } else if (keyword == u"MARK") {
    if (first.empty()) return false;
    set.dateSeparator = first[0];
  } else if (keyword == u"MESSAGE") {
    set.message = std::u16string(first.substr(0, 132));
  } else if (keyword == u"POINT" || keyword == u"SEPARATOR") {
    // A digit is refused as decimal point or separator, since it could not be told from the number
    // around it.
    if (first.empty() || IsDigit(first[0])) return false;
    (keyword == u"POINT" ? set.point : set.separator) = first[0];
  } else if (keyword == u"TIME") {
    if (!ApplyStoredTime(first)) return false;
  } else if (keyword == u"WP" || keyword == u"EDITOR") {
    set.editorTexts[keyword == u"WP" ? 0 : 1] = std::u16string(first.substr(0, 259));
  } else if (keyword == u"PATH") {
    set.path = std::u16string(first.substr(0, 259));
  } else {
    return false;
  }
  return true;
}

namespace {

// Network=OFF: a single-user installation. NETWORK() answers false and a
// plain USE opens its table exclusively; ON (or no entry) keeps the shared
// default.
void LoadNetworkSetting() {
  const std::u16string text = Upper(ReadSettingString(kValueSection, u"Network", u"", kValueBuffer));
  if (text == u"OFF") GetSetState().network = false;
  if (text == u"ON") GetSetState().network = true;
}

}  // namespace

void LoadCommandSettings() {
  LoadTempFolderSetting();
  // A section without keys is skipped whole, which saves a read for each setting.
  if (!ReadSettingKeys(kOnOffSection).empty()) LoadOnOffSettings();
  if (!ReadSettingKeys(kValueSection).empty()) {
    LoadNetworkSetting();
    LoadNumeric(u"BELL", 2);
    LoadNumeric(u"BLOCKSIZE", 1);
    LoadText(u"CURRENCY");
    LoadText(u"DATE");
    LoadText(u"DBTYPE");
    LoadNumeric(u"DECIMALS", 1);
    LoadText(u"DEFAULT");
    LoadText(u"DELIMITERS");
    LoadNumeric(u"EPOCH", 1);
    LoadText(u"WP", kLongValueBuffer);
    LoadText(u"ERROR");
    LoadNumeric(u"IBLOCK", 1);
    LoadNumeric(u"MARGIN", 1);
    LoadText(u"MARK");
    LoadNumeric(u"MBLOCK", 1);
    LoadNumeric(u"MEMOWIDTH", 1);
    LoadText(u"MESSAGE");
    LoadNumeric(u"ODOMETER", 1);
    LoadText(u"POINT");
    LoadNumeric(u"PRECISION", 1);
    LoadNumeric(u"REFRESH", 1);
    LoadNumeric(u"REPROCESS", 1);
    LoadText(u"SEPARATOR");
    LoadText(u"TIME");
    LoadNumeric(u"TYPEAHEAD", 1);
    // The program files come after the plain values, so the user's settings are already in force
    // when they are opened.
    LoadProgramFile(u"SysProc");
    LoadProgramFile(u"PROCEDURE");
    LoadProgramFile(u"LIBRARY");
  }
  // This replaces the default folder that DEFAULT may have set. The program files above are opened
  // before this change and the alternate file after it, so moving this call can change the folder
  // in force when they are opened.
  RestoreCurrentFolder();
  LoadText(u"PATH", kLongValueBuffer);
  LoadText(u"EDITOR", kLongValueBuffer);
  LoadAlternateFile();
}

}  // namespace vorn
