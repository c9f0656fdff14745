// Character and keyboard functions and the help stand-in (characters.h).
#include "host/os/characters.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>

#include "host/langdriver/langdriver.h"
#include "host/os/codepage.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// Tells a 16-bit value carried in a pointer from a real address; it must be asked before the
// pointer is read. Null counts as such a value too.
bool IsAtom(LPCWSTR p) { return reinterpret_cast<uintptr_t>(p) < 0x10000; }

// Shared by CharUpperW and CharLowerW. A real text is changed where it stands up to its
// terminator, so it must be writable; a carried character comes back as a pointer value that must
// not be read, 0x61 becoming 0x41 in upper case.
template <class Map>
LPWSTR MapInPlace(LPWSTR text, Map map) {
  if (!text) return nullptr;
  if (IsAtom(text)) {
    const auto c = static_cast<char16_t>(reinterpret_cast<uintptr_t>(text));
    return reinterpret_cast<LPWSTR>(static_cast<uintptr_t>(map(c)));
  }
  for (LPWSTR p = text; *p; ++p) *p = map(*p);
  return text;
}

const HKL kUsLayout = reinterpret_cast<HKL>(static_cast<uintptr_t>(0x04090409));

// Names of the keys that are not a character of their own, by virtual key.
struct KeyName {
  int vk;
  const char16_t* name;
};
// The order matters where a name occurs twice: VirtualKeyOfKeyName takes the first row, so
// "Shift", "Ctrl" and "Alt" give the general key and not the left one. GetKeyNameTextW searches by
// key, and each key has one row.
constexpr KeyName kKeyNames[] = {
    {VK_BACK, u"Backspace"}, {VK_TAB, u"Tab"},          {VK_RETURN, u"Enter"},    {VK_SHIFT, u"Shift"},
    {VK_CONTROL, u"Ctrl"},   {VK_MENU, u"Alt"},         {VK_PAUSE, u"Pause"},     {VK_CAPITAL, u"Caps Lock"},
    {VK_ESCAPE, u"Esc"},     {VK_SPACE, u"Space"},      {VK_PRIOR, u"Page Up"},   {VK_NEXT, u"Page Down"},
    {VK_END, u"End"},        {VK_HOME, u"Home"},        {VK_LEFT, u"Left"},       {VK_UP, u"Up"},
    {VK_RIGHT, u"Right"},    {VK_DOWN, u"Down"},        {VK_INSERT, u"Insert"},   {VK_DELETE, u"Delete"},
    {VK_NUMLOCK, u"Num Lock"}, {VK_SCROLL, u"Scroll Lock"}, {VK_MULTIPLY, u"Num *"}, {VK_ADD, u"Num +"},
    {VK_SUBTRACT, u"Num -"}, {VK_DECIMAL, u"Num Del"},  {VK_DIVIDE, u"Num /"},    {VK_LSHIFT, u"Shift"},
    {VK_RSHIFT, u"Right Shift"}, {VK_LCONTROL, u"Ctrl"}, {VK_RCONTROL, u"Right Ctrl"}, {VK_LMENU, u"Alt"},
    {VK_RMENU, u"Right Alt"},
};

std::mutex g_statusLock;
void (*g_statusSink)(const char16_t*) = nullptr;
std::u16string g_status;

// Keeps the text and then tells the sink; text must not be null, as it is assigned to a string.
void SetLayerStatusText(const char16_t* text) {
  void (*sink)(const char16_t*);
  {
    std::lock_guard<std::mutex> guard(g_statusLock);
    g_status = text;
    sink = g_statusSink;
  }
  // Called with the lock released, so that a sink may itself call LastLayerStatusText or
  // SetStatusTextSink; under the lock that would deadlock.
  if (sink) sink(text);
}

}  // namespace

// Searches only the table, so names that GetKeyNameTextW builds, such as "F10", "Num 5" or a
// letter, give 0.
int VirtualKeyOfKeyName(std::u16string_view name) {
  for (const KeyName& k : kKeyNames)
    if (CompareNoCase(k.name, name) == 0) return k.vk;
  return 0;
}

LPWSTR CharUpperW(LPWSTR text) { return MapInPlace(text, HostCharUpper); }
LPWSTR CharLowerW(LPWSTR text) { return MapInPlace(text, HostCharLower); }

// Goes by the count alone: a zero inside the buffer does not stop it, and no terminator is needed.
DWORD CharUpperBuffW(LPWSTR text, DWORD length) {
  if (!text) return 0;
  for (DWORD i = 0; i < length; ++i) text[i] = HostCharUpper(text[i]);
  return length;
}

DWORD CharLowerBuffW(LPWSTR text, DWORD length) {
  if (!text) return 0;
  for (DWORD i = 0; i < length; ++i) text[i] = HostCharLower(text[i]);
  return length;
}

// A surrogate pair is one character.
LPWSTR CharNextW(LPCWSTR at) {
  // At the terminator the pointer stays where it is, so a loop must test for the end itself. Past
  // this check at[1] can be read, being at worst the terminator.
  if (!at || !*at) return const_cast<LPWSTR>(at);
  const bool pair = at[0] >= 0xD800 && at[0] < 0xDC00 && at[1] >= 0xDC00 && at[1] < 0xE000;
  return const_cast<LPWSTR>(at + (pair ? 2 : 1));
}

LPWSTR CharPrevW(LPCWSTR start, LPCWSTR at) {
  if (!start || !at || at <= start) return const_cast<LPWSTR>(start);
  // The distance is tested first, so that at[-2] is not read before the start of the text.
  const bool pair = at - start >= 2 && at[-1] >= 0xDC00 && at[-1] < 0xE000 && at[-2] >= 0xD800 && at[-2] < 0xDC00;
  return const_cast<LPWSTR>(at - (pair ? 2 : 1));
}

BOOL IsCharAlphaW(WCHAR c) { return HostIsCharAlpha(c) ? kTrue : kFalse; }
BOOL IsCharAlphaNumericW(WCHAR c) { return HostIsCharAlphaNumeric(c) ? kTrue : kFalse; }
BOOL IsCharUpperW(WCHAR c) { return HostIsCharUpper(c) ? kTrue : kFalse; }
BOOL IsCharLowerW(WCHAR c) { return HostIsCharLower(c) ? kTrue : kFalse; }

// The target needs room for two bytes for each character and one more for the terminator.
BOOL CharToOemW(LPCWSTR source, char* target) {
  if (!source || !target) return kFalse;
  const int n = static_cast<int>(WideLength(source));
  const int bytes = WideCharToMultiByte(CP_OEMCP, 0, source, n, target, n * 2 + 1, nullptr, nullptr);
  // A conversion given an explicit length writes no terminator, so it is added here; a failed one
  // leaves an empty string, and the answer is still true.
  target[bytes > 0 ? bytes : 0] = 0;
  return kTrue;
}

BOOL OemToCharW(const char* source, LPWSTR target) {
  if (!source || !target) return kFalse;
  const int n = static_cast<int>(std::char_traits<char>::length(source));
  // A byte gives at most one wide character, so n + 1 leaves room for the terminator.
  const int chars = MultiByteToWideChar(CP_OEMCP, 0, source, n, target, n + 1);
  target[chars > 0 ? chars : 0] = 0;
  return kTrue;
}

// Unlike CharToOemW this works by count: zeros inside are converted like other characters, and no
// terminator is added.
BOOL CharToOemBuffW(LPCWSTR source, char* target, DWORD length) {
  if (!source || !target) return kFalse;
  WideCharToMultiByte(CP_OEMCP, 0, source, static_cast<int>(length), target, static_cast<int>(length), nullptr,
                      nullptr);
  return kTrue;
}

BOOL OemToCharBuffW(const char* source, LPWSTR target, DWORD length) {
  if (!source || !target) return kFalse;
  MultiByteToWideChar(CP_OEMCP, 0, source, static_cast<int>(length), target, static_cast<int>(length));
  return kTrue;
}

BOOL GetKeyboardLayoutNameW(LPWSTR name) {
  if (!name) return kFalse;
  CopyTruncated(u"00000409", name, 9);
  return kTrue;
}

HKL LoadKeyboardLayoutW(LPCWSTR name, UINT) {
  // The IsAtom test must come before the comparison, which would read the name as text.
  return name && !IsAtom(name) && EqualNoCase(name, u"00000409") ? kUsLayout : nullptr;
}

HKL GetKeyboardLayout(DWORD) { return kUsLayout; }

// A null layout means the one there is; a foreign handle gets -1, the answer for a character no
// key types.
SHORT VkKeyScanExW(WCHAR ch, HKL layout) { return layout && layout != kUsLayout ? -1 : VkKeyScanW(ch); }

UINT MapVirtualKeyExW(UINT code, UINT mapType, HKL layout) {
  return layout && layout != kUsLayout ? 0 : MapVirtualKeyW(code, mapType);
}

int GetKeyNameTextW(LONG lParam, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Moves the extended bit down beside the scan code: an lParam of 0x011D0000 gives 0x1D with
  // 0x100 added, 0x11D.
  const UINT scan = ((static_cast<UINT>(lParam) >> 16) & 0xFF) | (((static_cast<UINT>(lParam) >> 24) & 1) << 8);
  const UINT vk = MapVirtualKeyW(scan, MAPVK_VSC_TO_VK_EX);
  std::u16string name;
  // The numbers run on from VK_F1 (0x70): 0x79 gives "F10", and the last, 0x87, gives "F24".
  if (vk >= static_cast<UINT>(VK_F1) && vk <= 0x87) {
    name = u"F" + Utf8ToUtf16(std::to_string(vk - VK_F1 + 1));
  } else if (vk >= static_cast<UINT>(VK_NUMPAD0) && vk <= static_cast<UINT>(VK_NUMPAD0 + 9)) {
    name = u"Num " + std::u16string(1, static_cast<char16_t>(u'0' + vk - VK_NUMPAD0));
  } else {
    for (const KeyName& k : kKeyNames)
      if (static_cast<UINT>(k.vk) == vk) name = k.name;
    // Keys without a row are named by the character they type, in upper case. If there is none,
    // the name stays empty and an empty text is copied.
    if (name.empty() && vk) {
      const UINT c = MapVirtualKeyW(vk, MAPVK_VK_TO_CHAR);
      if (c) name = std::u16string(1, HostCharUpper(static_cast<char16_t>(c)));
    }
  }
  return static_cast<int>(CopyTruncated(name, buffer, static_cast<size_t>(size)));
}

namespace {
HelpRequest lastHelpRequest;
std::mutex helpCallsLock;
std::vector<HelpCall> helpCalls;
}  // namespace

BOOL WinHelpW(HWND, LPCWSTR helpFile, UINT command, ULONG_PTR data) {
  lastHelpRequest.file = helpFile ? helpFile : u"";
  lastHelpRequest.command = command;
  // Only for these commands is data read as the address of a text, which must then be terminated;
  // for the others it is just a number.
  const bool keyed = command == HELP_KEY || command == HELP_PARTIALKEY || command == HELP_COMMAND;
  lastHelpRequest.key = keyed && data ? reinterpret_cast<const char16_t*>(data) : u"";
  lastHelpRequest.context = command == HELP_CONTEXT ? data : 0;
  {
    std::lock_guard<std::mutex> guard(helpCallsLock);
    // The raw data word is kept beside a copy of the text, so the copy can still be read after the
    // caller's string is gone. The list grows until ClearHelpCalls.
    helpCalls.push_back({command, data, lastHelpRequest.file, lastHelpRequest.key});
  }
  SetLayerStatusText(u"help not available");
  return kFalse;
}

HelpRequest LastHelpRequest() { return lastHelpRequest; }

std::vector<HelpCall> HelpCalls() {
  std::lock_guard<std::mutex> guard(helpCallsLock);
  return helpCalls;
}

void ClearHelpCalls() {
  std::lock_guard<std::mutex> guard(helpCallsLock);
  helpCalls.clear();
}

// Null takes the sink away. A new sink is not given the text already kept, and a call under way
// may still reach the old one.
void SetStatusTextSink(void (*sink)(const char16_t* text)) {
  std::lock_guard<std::mutex> guard(g_statusLock);
  g_statusSink = sink;
}

const char16_t* LastLayerStatusText() {
  std::lock_guard<std::mutex> guard(g_statusLock);
  return g_status.c_str();
}

}  // namespace vorn

#include "host/os/window_tree.h"

namespace vorn {

int GetClassNameA(HWND hwnd, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  char16_t wide[257];
  const int n = GetClassNameW(hwnd, wide, 257);
  // The whole name is converted here first, because WideCharToMultiByte fails on a buffer that is
  // too small instead of cutting the text.
  std::string narrow(static_cast<size_t>(n) * 2 + 1, '\0');
  const int bytes = n > 0 ? WideCharToMultiByte(CP_ACP, 0, wide, n, narrow.data(), static_cast<int>(narrow.size()),
                                                nullptr, nullptr)
                          : 0;
  // One byte is left for the terminator: "Button" with a size of 5 gives "Butt" and the answer 4,
  // and an unanswered class name gives an empty string and 0.
  const int kept = std::max(0, std::min(bytes, size - 1));
  std::copy_n(narrow.data(), kept, buffer);
  buffer[kept] = 0;
  return kept;
}

}  // namespace vorn
