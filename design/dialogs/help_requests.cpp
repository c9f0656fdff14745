/*
 * Turns the program's help requests into WinHelp calls on one help file and keeps that file's
 * names. A name that was set wins over the one built from the language, and the full name is
 * cached until it is forgotten or a new base name is set.
 */
#include "design/dialogs/help_requests.h"

#include "app/help_file.h"
#include "engine/services/app.h"
#include "host/os/characters.h"
#include "platform/uni_windows.h"

namespace vorn {

namespace {
std::u16string helpBaseName;  // set by start-up or a test; else from the language
std::u16string helpLanguageName;
std::u16string helpFullName;  // empty until first asked
}  // namespace

// The language name is built anew at each call, so a language change shows at once: a code "DEU"
// is cut to "DE" and gives VORN_DE.HLP, and a code under two characters counts as EN. The
// reference returned is to shared storage that a later call may rewrite.
const std::u16string& HelpFileBaseName() {
  if (!helpBaseName.empty()) return helpBaseName;
  std::u16string code = App().LanguageCode().substr(0, 2);
  if (code.size() < 2) code = u"EN";
  helpLanguageName = u"VORN_" + code + u".HLP";
  return helpLanguageName;
}

// An empty name brings back the name built from the language. The cached full name is dropped
// because it belongs to the old one.
void SetHelpFileBaseName(std::u16string_view name) {
  helpBaseName.assign(name);
  helpFullName.clear();
}

const std::u16string& HelpFileName() {
  if (helpFullName.empty()) helpFullName = vorn::HelpFileName(ProgramWindowsFolder(), HelpFileBaseName());
  return helpFullName;
}

void ForgetHelpFileName() { helpFullName.clear(); }

// IE takes the AL lookup if its test succeeds and the JK jump into the file otherwise. For the key
// Print the test reads AL(`Print',4,`IDH_SAMEKEY').
std::u16string KeyWordHelpMacro(std::u16string_view key, std::u16string_view file) {
  if (key.find_first_of(u"`'\"") != std::u16string_view::npos) return {};
  const std::u16string k(key), h(file);
  return u"FH();IE(AL(`" + k + u"',4,`IDH_SAMEKEY'),\"AL(`" + k + u"',3,`IDH_SAMEKEY')\",\"JK(`" + h + u"',`" + k +
         u"')\")";
}

int InvokeHelp(UINT command, ULONG_PTR data) {
  const std::u16string name = HelpFileBaseName();
  const char16_t* file = name.c_str();
  switch (command) {
    case kHelpQuit:
      UniWinHelp(nullptr, file, HELP_QUIT, 0);
      break;
    // These values are WinHelp's own command numbers and so pass through unchanged. HELP_FORCEFILE
    // goes first so that the engine shows the right file.
    case kHelpTopic:
    case kHelpContents:
    case kHelpOnHelp:
    case kHelpFinder:
      UniWinHelp(nullptr, file, HELP_FORCEFILE, 0);
      UniWinHelp(nullptr, file, command, data);
      break;
    case kHelpKeyWord: {
      const char16_t* key = reinterpret_cast<const char16_t*>(data);
      const std::u16string macro = KeyWordHelpMacro(key ? key : u"", name);
      // An empty macro means the key was refused, and then not even the file is opened.
      if (macro.empty()) break;
      UniWinHelp(nullptr, file, HELP_FORCEFILE, 0);
      UniWinHelp(nullptr, file, HELP_COMMAND, reinterpret_cast<ULONG_PTR>(macro.c_str()));
      break;
    }
    default:
      break;
  }
  return 1;
}

}  // namespace vorn
