#include "engine/builtins/set_switches.h"

#include "engine/compiler/token_table.h"

namespace vorn {

// clang-format off
const int16_t OnOffSettingTokens[kOnOffSettingCount] = {
  // token   keyword             n
     52,  // AUTOSAVE            0
     91,  // CARRY               1
    105,  // CENTURY             2
    141,  // CONFIRM             3
    164,  // CUAENTER            4
    169,  // CURRENCY            5
    206,  // DELETED             6
    209,  // DELIMITERS          7
    261,  // ENCRYPTION          8
    284,  // EXACT               9
    287,  // EXCLUSIVE           10
    316,  // FIELDS              11
    395,  // HOURS               12
    455,  // LDCONVERT           13
    477,  // LOCK                14
    523,  // NEAR                15
    677,  // SAFETY              16
    752,  // TALK                17
    788,  // UNIQUE              18
    695,  // SET                 19
     23,  // ALTERNATE           20
     61,  // BELL                21
     94,  // CATALOG             22
    143,  // CONSOLE             23
    153,  // COVERAGE            24
    173,  // CURSOR              25
    213,  // DESIGN              26
    215,  // DEVELOPMENT         27
    250,  // ECHO                28
    283,  // ESCAPE              29
    308,  // FEED                30
    356,  // FULLPATH            31
    386,  // HEADINGS            32
    389,  // HELP                33
    454,  // LDCHECK             34
    604,  // PRINTER             35
    712,  // SPACE               36
    728,  // STEP                37
    766,  // TITLE               38
    417,  // INTDEBUG            39
    190,  // DBCSSTR             40
    453,  // LDAUTOCHANGE        41
    452,  // LD19AS13            42
    456,  // LDNOCHANGE          43
     49,  // AUTONULLFIELDS      44
     20,  // ALIAS               45
};
// clang-format on

// The settings' other names that SET() accepts.
constexpr int16_t kTokenKanjiStr = 444;

// The few switch names of the SET state are the same numbers.
static_assert(int(kSetTalk) == int(kSwitchTalk) && int(kSetCoverage) == int(kSwitchCoverage) &&
              int(kSetEscape) == int(kSwitchEscape) && int(kSetPrinter) == int(kSwitchPrinter) &&
              int(kSetSpace) == int(kSwitchSpace));

std::u16string_view OnOffSettingKeyword(int n) {
  if (n < 0 || n >= kOnOffSettingCount) return {};
  return TokenTable[OnOffSettingTokens[n]].name;
}

int OnOffSettingOfKeyword(std::u16string_view word, bool acceptAliases) {
  for (int n = 0; n < kOnOffSettingCount; ++n)
    if (word == TokenTable[OnOffSettingTokens[n]].name) return n;
  if (acceptAliases && word == TokenTable[kTokenKanjiStr].name) return kSetDbcsStr;
  return -1;
}

}  // namespace vorn
