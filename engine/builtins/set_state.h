// The SET state: the ON/OFF switch array and the block of SET values that
// the interpreter, the compiler and the formatters read. One instance for
// the program, reached through GetSetState(); the SET commands (their
// run-time handlers in set_commands.*), the settings file and SET() read and
// write it. Switch n is switches[n] (engine/builtins/set_switches.h numbers
// them all: CENTURY, EXACT, FIELDS, HOURS and the rest live only there).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vorn {

// Switch numbers of the ON/OFF settings that code here reads.
enum SetSwitch : int {
  kSwitchDeleted = 6,
  kSwitchTalk = 17,
  kSwitchCoverage = 24,
  kSwitchDevelopment = 27,
  kSwitchEscape = 29,
  kSwitchPrinter = 35,
  kSwitchSpace = 36,
  kSwitchCount = 46,  // settings 0 to 45 (engine/builtins/set_switches.h numbers them all)
};

// SET DATE formats, by their format code.
enum DateFormat : int {
  kDateAmerican = 0,  // mm/dd/yy
  kDateAnsi = 1,      // yy.mm.dd
  kDateBritish = 2,   // dd/mm/yy
  kDateFrench = 3,    // dd/mm/yy
  kDateItalian = 4,   // dd-mm-yy
  kDateGerman = 5,    // dd.mm.yy
  kDateJapan = 6,     // yy/mm/dd
  kDateUsa = 7,       // mm-dd-yy
  kDateYmd = 8,       // yy/mm/dd
  kDateMdy = 9,       // mm/dd/yy
  kDateDmy = 10,      // dd/mm/yy
};

// The data-engine type of SET DBTYPE.
enum DbType : int { kDbTypeNone = 0, kDbTypeTazra = 1, kDbTypeCantrix = 2 };

// Text limits of the SET values (characters kept).
constexpr size_t kCurrencyLength = 9, kErrorTextLength = 33, kMessageLength = 132, kPathLength = 259,
                 kEditorTextLength = 259;

struct SetState {
  int32_t switches[kSwitchCount] = {};
  bool echo = true;        // cleared while commands run internal work
  int decimals = 2;
  char16_t point = u'.';
  char16_t separator = u',';
  double memoWidth = 50;
  int odometer = 100;  // the interval SET ODOMETER TO without a number restores
  int precision = 10;
  int dateFormat = kDateAmerican;
  char16_t dateSeparator = u'/';
  // SET EPOCH: the year, its two low digits and the century added to a
  // two-digit year (see SetEpochYear).
  int epoch = 1950;
  int epochLowDigits = 50;
  int epochCentury = 1900;
  std::u16string errorPrefix, errorSuffix;
  int bellFrequency = 512, bellDuration = 50;
  int blockSize = 1, indexBlockSize = 1, memoBlockSize = 8;  // 64-byte units
  std::u16string currency = u"$";
  int dbType = kDbTypeTazra;
  // NETWORK(): tables are shared with other users. Several processes of
  // several users reach the same files here, so a plain USE opens shared.
  bool network = true;
  std::u16string defaultFolder;  // empty: the start-up folder
  char16_t delimiterLeft = u':', delimiterRight = u':';
  std::u16string editorTexts[2];  // [1] the program editor, [0] the word processor
  std::u16string helpFile;
  bool helpFileByUser = false;
  int margin = 0;
  std::u16string message;
  std::u16string path;
  int refresh = 0;
  int reprocess = 0;
  // 2: a failed RLOCK(), LOCK() or FLOCK() raises 223 instead of answering false.
  int lockFailureMode = 0;
  int typeAhead = 100;  // stored as twice the number of keys
  int fepType = 0;
  // SET TOPIC: the topic text, the expression that gave it, and the work
  // area it was set in (-1 when no topic is set). The expression is kept
  // to give the topic anew when help is asked for: its code (the code
  // followed by its literal area, ended by the end of nested code) or, for
  // an expression given as text, that text again (topicCode empty).
  std::u16string topic, topicExpression, topicText;
  std::vector<uint8_t> topicCode;
  int topicWorkArea = -1;
};

// The settings a program starts with (switches the settings file leaves alone).
SetState InitialSetState();
inline SetState& GetSetState() {
  static SetState state = InitialSetState();
  return state;
}

// SET EPOCH's split: a year of three or four digits gives its last two digits
// and the digits before them times 100; one or two digits give the digits
// themselves and the century 100.
void SetEpochYear(int year);
// A two-digit year in the epoch's window.
int WindowedYear(int year);

}  // namespace vorn
