// Help requests: every request for online help ends in InvokeHelp, which
// drives the help engine (through the text-API layer's UniWinHelp) on the
// product's help file, passed by its bare name: a topic (1), the quit (2),
// the contents (3), help on help (4), the finder (11) or a key-word lookup
// (4100) written as a help macro. It answers 1 whatever happens. The help
// engine's stand-in answers FALSE and says "help not available" itself.
// HelpFileName answers the file's full name for code that needs the file.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT kHelpTopic = 1, kHelpQuit = 2, kHelpContents = 3, kHelpOnHelp = 4, kHelpFinder = 11,
                      kHelpKeyWord = 4100;

int InvokeHelp(UINT command, ULONG_PTR data);
// The macro of the key-word lookup for key word `key` in help file `file`;
// empty for a key word holding a grave accent, an apostrophe or a double
// quote, which would end the macro's texts early (no request is made).
std::u16string KeyWordHelpMacro(std::u16string_view key, std::u16string_view file);

// The help file's bare name: "VORN_??.HLP" with the user interface's
// language code (the application's), unless a name was set.
const std::u16string& HelpFileBaseName();
void SetHelpFileBaseName(std::u16string_view name);
// The full name, kept after the first call: the folder of the registry's
// REG_SZ value of that name under HKEY_LOCAL_MACHINE's Help key, else the
// program's folder, then the name.
const std::u16string& HelpFileName();
void ForgetHelpFileName();  // the next call looks again (tests, a new language)

}  // namespace vorn
