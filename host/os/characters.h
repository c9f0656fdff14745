// Character and keyboard functions of the window layer: case mapping in
// place over the system's case tables (CharUpper, CharLower and their Buff
// forms; a pointer below 0x10000 maps the one character it carries),
// stepping through text (CharNext, CharPrev), character classes, the one
// keyboard layout "00000409" and key names from the US key map, the OEM
// conversions, and the help stand-in: WinHelp answers FALSE and puts "help
// not available" where the upper layer shows status text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "host/os/input.h"
#include "host/os/user_types.h"

namespace vorn {

LPWSTR CharUpperW(LPWSTR text);
LPWSTR CharLowerW(LPWSTR text);
DWORD CharUpperBuffW(LPWSTR text, DWORD length);
DWORD CharLowerBuffW(LPWSTR text, DWORD length);
LPWSTR CharNextW(LPCWSTR at);
LPWSTR CharPrevW(LPCWSTR start, LPCWSTR at);
BOOL IsCharAlphaW(WCHAR c);
BOOL IsCharAlphaNumericW(WCHAR c);
BOOL IsCharUpperW(WCHAR c);
BOOL IsCharLowerW(WCHAR c);
// Wide to the OEM code page and back (the narrow side is bytes).
BOOL CharToOemW(LPCWSTR source, char* target);
BOOL OemToCharW(const char* source, LPWSTR target);
BOOL CharToOemBuffW(LPCWSTR source, char* target, DWORD length);
BOOL OemToCharBuffW(const char* source, LPWSTR target, DWORD length);

using HKL = void*;
// The US layout is the only one: its name, and LoadKeyboardLayout of it.
BOOL GetKeyboardLayoutNameW(LPWSTR name);  // 9 characters with the terminator
HKL LoadKeyboardLayoutW(LPCWSTR name, UINT flags);  // null for any other layout
HKL GetKeyboardLayout(DWORD thread);
SHORT VkKeyScanExW(WCHAR ch, HKL layout);
UINT MapVirtualKeyExW(UINT code, UINT mapType, HKL layout);
// The name of the key in a key message's lParam (scan code in bits 16-23,
// the extended bit 24): "A", "Enter", "F10", "Num Lock" ...
int GetKeyNameTextW(LONG lParam, LPWSTR buffer, int size);
// The virtual key of a key name of GetKeyNameText ("Enter", "Tab", "Esc",
// "Page Up" ...), case ignored; 0 for none.
int VirtualKeyOfKeyName(std::u16string_view name);

inline constexpr UINT HELP_CONTEXT = 0x1, HELP_QUIT = 0x2, HELP_INDEX = 0x3, HELP_HELPONHELP = 0x4, HELP_FORCEFILE = 0x9,
                      HELP_SETINDEX = 0x5, HELP_CONTEXTPOPUP = 0x8, HELP_FINDER = 0xB, HELP_KEY = 0x101,
                      HELP_COMMAND = 0x102, HELP_PARTIALKEY = 0x105, HELP_MULTIKEY = 0x201,
                      HELP_SETWINPOS = 0x203;
// There is no help engine: FALSE, with the status text said.
BOOL WinHelpW(HWND hwnd, LPCWSTR helpFile, UINT command, ULONG_PTR data);
// What the last help request asked for (the key word of the key commands),
// for the tests of its callers.
struct HelpRequest {
  std::u16string file;
  UINT command = 0;
  std::u16string key;
  ULONG_PTR context = 0;  // the topic of HELP_CONTEXT
};
HelpRequest LastHelpRequest();
// Every call of the help stand-in in order (the command and its data word,
// a text's address as given), for the tests of the help requests; cleared
// by ClearHelpCalls.
struct HelpCall {
  UINT command = 0;
  ULONG_PTR data = 0;
  std::u16string file, text;  // text: what data points at for HELP_COMMAND and the key commands
};
std::vector<HelpCall> HelpCalls();
void ClearHelpCalls();
// Where the status text goes (the application registers its status bar);
// without a sink it is only kept. The last text given.
void SetStatusTextSink(void (*sink)(const char16_t* text));
const char16_t* LastLayerStatusText();

}  // namespace vorn

namespace vorn {
// One of the few narrow functions the layer offers: the class name in the
// ANSI code page, cut to size - 1 bytes and terminated; answers the bytes.
int GetClassNameA(HWND hwnd, char* buffer, int size);
}  // namespace vorn
