// The runtime program's command line: the switches in front of the
// application's name (-C<folder>, -PN<n>, -PW<n>, -PR<n>, -U, -W, -X in
// either case, the launcher's -h@ with eight hexadecimal digits in lower
// case only), the application's name (whole between quotes), and where the
// start-up program's arguments begin. The scan stops at a "-" with any
// other letter, which is left for the arguments.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct RuntimeSwitches {
  std::u16string settingsFolder;  // -C: an existing folder, with its trailing backslash
  int pipeNumber = 0;             // -PN
  int windowMode = -1;            // -PW: any other value fixes the main window
  int pageRequest = -1;           // -PR (the shared renderer is made)
  bool sharedRenderer = false;
  bool crashTrapping = true;      // -X turns it off
  bool web = false;               // -W
  bool hasLauncher = false;       // -h@
  uint32_t launcher = 0;
  bool programNamed = false;
  std::u16string programName;     // at most 260 characters
};

// The longest folder or program name the command line gives.
inline constexpr size_t kMaxRuntimeName = 260;

// The eight characters after "-h@" as the launcher writes them: each
// character c adds (c + 7 x [c is a digit] - 55) mod 256 to the value times
// 16; digits and A-F give their hexadecimal values, other letters do not.
uint32_t ParseLauncherHandle(std::u16string_view eight);

// Reads the switches and the program name from the line; answers the
// offset where the program's arguments begin.
size_t ParseRuntimeStartupSwitches(std::u16string_view line, RuntimeSwitches& switches);

// A command line made of separate words (the process's argv after the
// program): the line the words make (a word holding a blank between double
// quotes), and the words that begin at `offset` of that line (the first cut
// when the offset falls inside it), so that the start-up program gets its
// arguments as they were given.
struct CommandWords {
  std::u16string line;
  std::vector<size_t> starts, ends;  // each word's place in the line
  std::vector<std::u16string> words;
  explicit CommandWords(const std::vector<std::u16string>& arguments);
  std::vector<std::u16string> From(size_t offset) const;
};

}  // namespace vorn
