// The product's help file: the name the loaded language gives the pattern
// "VORN_??.HLP" among the help files the registry lists, and the full name
// of that file (the registry's folder for it, else the program folder).
#pragma once
#include <string>
#include <string_view>

namespace vorn {

inline constexpr char16_t kHelpFilePattern[] = u"VORN_??.HLP";

// While `pattern` holds "??": the help file of language `code` ("??" for
// any) listed under the registry's Help key whose folder holds it becomes
// the pattern. True when one was found.
bool FindLanguageHelpFile(std::u16string& pattern, std::u16string_view code);

// The program's folder in the Windows form, with its trailing separator.
std::u16string ProgramWindowsFolder();

// The full name of help file `name`: the folder of its Help value when that
// is a text, else `programFolder` (with its trailing separator).
std::u16string HelpFileName(std::u16string_view programFolder, std::u16string_view name);

}  // namespace vorn
