#include "runtime/runtime_command_line.h"

#include <algorithm>
#include <filesystem>

#include "host/os/paths.h"
#include "host/os/text.h"

namespace vorn {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

size_t SkipBlanks(std::u16string_view line, size_t at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  return at;
}

size_t NextBlank(std::u16string_view line, size_t at) {
  while (at < line.size() && !IsBlank(line[at])) ++at;
  return at;
}

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

bool FolderExists(std::u16string_view folder) {
  std::string host;
  if (WindowsToHostPath(folder, host) != 0) host = Utf16ToUtf8(folder);
  std::error_code error;
  return std::filesystem::is_directory(ResolveHostPath(host), error);
}

// A leading sign and decimal digits as a C long reads them, kept in an int.
int LeadingLong(std::u16string_view text) {
  size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == u'+' || text[at] == u'-')) negative = text[at++] == u'-';
  long long value = 0;
  for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at)
    value = std::min<long long>(value * 10 + (text[at] - u'0'), 0x80000000LL);
  if (negative) value = -value;
  return static_cast<int>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

uint32_t ParseLauncherHandle(std::u16string_view eight) {
  uint32_t value = 0;
  for (size_t i = 0; i < 8 && i < eight.size(); ++i) {
    const char16_t c = eight[i];
    const unsigned digit = (c >= u'0' && c <= u'9') ? 7u : 0u;
    value = value * 16 + ((static_cast<unsigned>(c) + digit - 55u) & 0xFFu);
  }
  return value;
}

size_t ParseRuntimeStartupSwitches(std::u16string_view line, RuntimeSwitches& switches) {
  switches.settingsFolder.clear();
  size_t at = SkipBlanks(line, 0);
  while (at + 1 < line.size() && line[at] == u'-') {
    const char16_t raw = line[at + 1];
    const char16_t letter = raw == u'h' ? raw : Upper(raw);
    if (letter == u'C') {
      // The folder follows the letter; a blank after it leaves it empty.
      const size_t end = NextBlank(line, at + 2);
      const std::u16string_view folder = line.substr(at + 2, std::min(end - at - 2, kMaxRuntimeName));
      if (!folder.empty() && FolderExists(folder)) {
        switches.settingsFolder = folder;
        if (folder.back() != u'\\' && folder.back() != u'/') switches.settingsFolder += u'\\';
      }
      at = end;
    } else if (letter == u'P') {
      const char16_t kind = at + 2 < line.size() ? Upper(line[at + 2]) : 0;
      if (kind == u'N' || kind == u'R' || kind == u'W') {
        const size_t end = NextBlank(line, at + 3);
        const int number = LeadingLong(line.substr(at + 3, end - at - 3));
        if (kind == u'N') switches.pipeNumber = number;
        if (kind == u'W') switches.windowMode = number;
        if (kind == u'R') {
          switches.pageRequest = number;
          switches.sharedRenderer = true;
        }
        at = end;
      } else {
        at = std::min(at + 3, line.size());
      }
    } else if (letter == u'U') {
      at += 2;
    } else if (letter == u'W') {
      switches.web = true;
      at = std::min(at + 3, line.size());
    } else if (letter == u'X') {
      switches.crashTrapping = false;
      at += 2;
    } else if (letter == u'h') {
      if (at + 2 < line.size() && line[at + 2] == u'@') {
        switches.launcher = ParseLauncherHandle(line.substr(at + 3, 8));
        switches.hasLauncher = true;
        at = std::min(at + 11, line.size());
      } else {
        at += 2;
      }
    } else {
      break;  // the "-" begins the program's part
    }
    at = SkipBlanks(line, at);
  }
  if (switches.hasLauncher || at >= line.size() || line[at] == u'-') return at;
  // The program's name: between quotes that close, else up to a blank.
  size_t end;
  std::u16string_view name;
  const char16_t open = line[at];
  const size_t close = open == u'"' || open == u'\'' ? line.find(open, at + 1) : std::u16string_view::npos;
  if (close != std::u16string_view::npos) {
    name = line.substr(at + 1, close - at - 1);
    end = close + 1;
  } else {
    end = NextBlank(line, at);
    name = line.substr(at, end - at);
  }
  switches.programNamed = true;
  switches.programName = name.substr(0, kMaxRuntimeName);
  return end;
}

CommandWords::CommandWords(const std::vector<std::u16string>& arguments) : words(arguments) {
  for (const std::u16string& word : words) {
    if (!line.empty()) line += u' ';
    const bool quote = word.find_first_of(u" \t") != std::u16string::npos || word.empty();
    starts.push_back(line.size());
    line += quote ? u'"' + word + u'"' : word;
    ends.push_back(line.size());
  }
}

std::vector<std::u16string> CommandWords::From(size_t offset) const {
  std::vector<std::u16string> rest;
  for (size_t i = 0; i < words.size(); ++i) {
    if (ends[i] <= offset) continue;
    if (starts[i] >= offset) {
      rest.push_back(words[i]);
      continue;
    }
    // The offset falls inside this word: its rest is the first argument.
    rest.push_back(line.substr(offset, ends[i] - offset));
  }
  return rest;
}

}  // namespace vorn
