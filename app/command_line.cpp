/*
 * Turns start-up text into settings and a first command. ParseStartupSwitches takes the switches
 * off the front of a line such as JoinCommandLine builds, and MakeStartupCommand decides whether
 * the rest is a file, a program with arguments or empty, in which case the configured command is
 * used. Words that go into Qel text pass through the quoting routines, which answer nothing when
 * no delimiter fits, so that the refusal can travel up to the result.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "host/os/paths.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }

void SkipBlanks(std::u16string_view line, size_t& at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
}

size_t NextBlank(std::u16string_view line, size_t at) {
  while (at < line.size() && !IsBlank(line[at])) ++at;
  return at;
}

// The decimal number at the start of the text; no digits give 0.
int LeadingNumber(std::u16string_view text) {
  // Stops at the first other character: "12ab" gives 12, and "-5" gives 0, as the minus sign is no
  // digit.
  long value = 0;
  for (char16_t c : text) {
    if (c < u'0' || c > u'9') break;
    value = value * 10 + (c - u'0');
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return static_cast<int>(value);
}

bool FolderExists(std::u16string_view folder) {
  std::string host;
  // A path that cannot be mapped is tried as it was written. The error code keeps is_directory
  // from throwing and makes a failure count as no folder.
  if (WindowsToHostPath(folder, host) != 0) host = Utf16ToUtf8(folder);
  std::error_code error;
  return std::filesystem::is_directory(ResolveHostPath(host), error);
}

}  // namespace

std::u16string FormatString(unsigned id, std::initializer_list<std::u16string_view> arguments) {
  const std::u16string_view format = ResourceString(id);
  std::u16string out;
  auto next = arguments.begin();
  // The loop walks the format and not the output, so a "%s" inside an argument stays as it is. A
  // placeholder without an argument vanishes, and surplus arguments are dropped.
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == u'%' && i + 1 < format.size() && format[i + 1] == u's') {
      if (next != arguments.end()) out += *next++;
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}


std::u16string ParseStartupSwitches(std::u16string_view line, StartupSwitches& switches) {
  switches.settingsFolder.clear();
  size_t at = 0;
  SkipBlanks(line, at);
  // Needs a character after the dash: a lone "-" at the end stays in the rest.
  while (at + 1 < line.size() && line[at] == u'-') {
    const char16_t letter = Upper(line[at + 1]);
    if (letter == u'C') {
      // The folder ends at the first blank, so it cannot hold one.
      const size_t end = NextBlank(line, at + 2);
      const std::u16string_view folder = line.substr(at + 2, end - at - 2);
      if (!folder.empty() && folder.size() <= kMaxSwitchFolder && FolderExists(folder)) {
        switches.settingsFolder = folder;
        if (folder.back() != u'\\' && folder.back() != u'/') switches.settingsFolder += u'\\';
      }
      at = end;
    } else if (letter == u'P') {
      const char16_t kind = at + 2 < line.size() ? Upper(line[at + 2]) : 0;
      if (kind == u'N' || kind == u'W' || kind == u'R') {
        const size_t end = NextBlank(line, at + 3);
        // Without digits the number is 0, so a bare -PW moves webAgent from its initial -1 to 0.
        // -PR takes the same path, but its number is not kept.
        const int number = LeadingNumber(line.substr(at + 3, end - at - 3));
        if (kind == u'N') switches.statusPipe = number;
        if (kind == u'W') switches.webAgent = number;
        if (kind == u'R') switches.sharedRenderer = true;
        at = end;
      } else {
        // Three characters are passed over; what follows begins the rest.
        at = std::min(at + 3, line.size());
      }
    } else if (letter == u'U') {
      at += 2;
    } else if (letter == u'X') {
      switches.crashProtection = false;
      // Two characters are consumed and no more: "-X-U" reads as two switches, while "-Xrun"
      // leaves "run" as the rest.
      at += 2;
    } else {
      break;
    }
    SkipBlanks(line, at);
  }
  return std::u16string(line.substr(at));
}

std::u16string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::u16string line;
  for (const std::string& argument : arguments) {
    if (!line.empty()) line += u' ';
    const std::u16string word = Utf8ToUtf16(argument);
    if (word.find(u' ') != std::u16string::npos)
      line += u'"' + word + u'"';
    else
      line += word;
  }
  return line;
}

std::optional<std::u16string> ParseCommandLineWords(std::u16string_view text, bool* refused) {
  if (refused) *refused = false;
  std::u16string list;
  bool found = false;
  size_t at = 0;
  for (;;) {
    SkipBlanks(text, at);
    if (at >= text.size()) break;
    const char16_t open = text[at];
    std::u16string word;
    // A delimiter opens a quoted word just in first place; inside a plain word it is an ordinary
    // character. So a "b c" d'e becomes "a","b c","d'e".
    if (open == u'"' || open == u'\'' || open == u'[') {
      const char16_t close = open == u'[' ? u']' : open;
      size_t end = text.find(close, at + 1);
      if (end == std::u16string_view::npos) {
        // Never closed: the word runs to the end, and is closed here so that
        // it cannot take in the text that follows it in the command.
        word = std::u16string(text.substr(at)) + close;
        at = text.size();
      } else {
        word = text.substr(at, end + 1 - at);
        at = end + 1;
      }
    } else {
      const size_t end = NextBlank(text, at);
      const std::u16string_view plain = text.substr(at, end - at);
      const std::optional<std::u16string> quoted = QuoteQelWord(plain);
      if (!quoted) {
        if (refused) *refused = true;
        return std::nullopt;
      }
      // Double quotes are preferred here, whereas QuoteQelWord tries ' first; its answer is used
      // for a word such as 5"x, which becomes '5"x'.
      word = plain.find(u'"') == std::u16string_view::npos ? u'"' + std::u16string(plain) + u'"' : *quoted;
      at = end;
    }
    if (found) list += u',';
    list += word;
    found = true;
  }
  if (!found) return std::nullopt;
  return list;
}

std::optional<std::u16string> QuoteQelWord(std::u16string_view word) {
  const std::u16string text(word);
  if (word.find(u'\'') == std::u16string_view::npos) return u'\'' + text + u'\'';
  if (word.find(u'"') == std::u16string_view::npos) return u'"' + text + u'"';
  if (word.find(u']') == std::u16string_view::npos) return u'[' + text + u']';
  return std::nullopt;
}

std::optional<std::u16string> QuoteNameIfNeeded(std::u16string_view name) {
  auto plain = [](char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'_' || c == u'-' || c == u'\\' || c == u'/' || c == u':';
  };
  // An empty name does not count as plain and comes back as a pair of single quotes.
  if (!name.empty() && std::all_of(name.begin(), name.end(), plain)) return std::u16string(name);
  return QuoteQelWord(name);
}

StartupCommand MakeStartupCommand(std::u16string_view rest, std::u16string_view commandSetting) {
  StartupCommand command;
  size_t first = 0;
  SkipBlanks(rest, first);
  size_t last = rest.size();
  while (last > first && IsBlank(rest[last - 1])) --last;
  const std::u16string_view line = rest.substr(first, last - first);
  if (line.empty()) {
    // The setting is cut to 260 characters and is taken as a command, not as a file.
    command.text = commandSetting.substr(0, std::min<size_t>(commandSetting.size(), 260));
    return command;
  }
  if (line.size() >= 2 && line.front() == u'"' && line.back() == u'"') {
    command.isFile = true;
    command.text = line.substr(1, line.size() - 2);
    return command;
  }
  const size_t blank = NextBlank(line, 0);
  // One word with a dot is a file, as in notes.txt; notes alone, or notes.txt with something after
  // it, is taken as a program.
  if (blank == line.size() && line.find(u'.') != std::u16string_view::npos) {
    command.isFile = true;
    command.text = line;
    return command;
  }
  // A program name and its arguments.
  const std::optional<std::u16string> program = QuoteQelWord(line.substr(0, blank));
  // No words while `refused` stays false means a program without arguments, which is why a refusal
  // is reported apart from the empty answer.
  bool refused = false;
  const std::optional<std::u16string> words = ParseCommandLineWords(line.substr(blank), &refused);
  if (!program || refused) {
    command.refused = true;
    return command;
  }
  command.text = words ? FormatString(35167, {*program, *words}) : FormatString(35160, {*program});
  return command;
}

}  // namespace vorn
