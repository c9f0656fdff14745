// The application's command line: the switches in front (-C<folder>,
// -PN<n>, -PW<n>, -PR<n>, -U, -X, any case), the start-up command that the
// rest of the line makes (a file to open, or a program to run with its
// arguments), and the safe quoting of a word put into Qel text. Called by
// the application's start-up; the terminal front end reads its argv itself.
#pragma once
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

// What the switches set (the web application server's numbers, crash
// protection) and the settings folder they name.
struct StartupSwitches {
  std::u16string settingsFolder;  // -C: an existing folder, else empty
  bool crashProtection = true;    // -X turns it off
  int statusPipe = 0;             // -PN
  int webAgent = -1;              // -PW: any other value than -1 is agent mode
  bool sharedRenderer = false;    // -PR
};

// The longest folder a -C switch may name.
inline constexpr size_t kMaxSwitchFolder = 260;

// Reads the switches at the start of the line and answers the rest, from
// its first character that is not part of a switch. Never reads past the
// end of the line; a -C folder that is empty, too long or missing is passed
// over and ignored.
std::u16string ParseStartupSwitches(std::u16string_view line, StartupSwitches& switches);

// The command-line text of the framework: the arguments after the program
// name joined by blanks, one holding a blank between double quotes.
std::u16string JoinCommandLine(const std::vector<std::string>& arguments);

// The words of a program's arguments as a Qel argument list: a word opened
// by ", ' or [ runs to its closing delimiter (or the end) and keeps its
// delimiters; any other word runs to the next blank and is put between
// double quotes (one holding a double quote between delimiters it does not
// hold). Joined by ",". Nothing when there is no word; refused (nothing,
// `refused` set) when a plain word holds ', " and ], which no delimiter
// could keep from adding text to the command.
std::optional<std::u16string> ParseCommandLineWords(std::u16string_view text, bool* refused = nullptr);

// The word between delimiters it does not contain: ', then ", then [ ]
// (when it holds no "]"); nothing when it holds all three.
std::optional<std::u16string> QuoteQelWord(std::u16string_view word);
// A name as Qel text: plain while it is made of letters, digits and
// . _ - \ / : alone (nothing in it can add Qel to a command), else quoted
// by QuoteQelWord; nothing when it cannot be quoted.
std::optional<std::u16string> QuoteNameIfNeeded(std::u16string_view name);

// The resource text with each "%s" replaced by the next argument.
std::u16string FormatString(unsigned id, std::initializer_list<std::u16string_view> arguments);

// What the rest of the command line asks for first.
struct StartupCommand {
  std::u16string text;  // a file name, or a command
  bool isFile = false;
  bool refused = false; // a word could not be quoted safely: no command
};
// A rest in double quotes, or one word with a ".", names a file; otherwise
// the first word is a program, run with the rest as its arguments (string
// 35167, or 35160 without arguments). An empty rest takes `commandSetting`
// (the COMMAND setting), which may be empty too.
StartupCommand MakeStartupCommand(std::u16string_view rest, std::u16string_view commandSetting);

}  // namespace vorn
