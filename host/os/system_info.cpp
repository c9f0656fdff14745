/*
 * Answers Win32 questions about the system with fixed values, host lookups or a plain failure.
 * Screen sizes come from an attached back end when it reports one and otherwise from a table for a
 * 1024 x 768 screen; the display-mode calls build on GetSystemMetrics, so they agree with it.
 * Computer and user names come from the host and share one copying rule. ShellExecuteW hands files
 * and addresses to the desktop's opener, while network connections, version resources and sounds
 * are reported as unavailable.
 */
#include "host/os/system_info.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "host/os/back_end.h"
#include "host/os/codepage.h"
#include "host/os/errors.h"
#include "host/os/nonclient.h"
#include "host/os/paths.h"
#include "host/os/text.h"

extern char** environ;

namespace vorn {
namespace {

// Copies a name the GetComputerName/GetUserName way: `size` holds the room
// in characters; on success it becomes the length (computer) or the length
// with the terminator (user).
BOOL CopyName(const std::u16string& name, char16_t* buffer, DWORD* size, bool countTerminator, DWORD tooSmall) {
  if (!size) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // The room must hold the terminator too. For "abc", a size of 3 fails and becomes 4, the room
  // needed; a size of 4 succeeds and becomes 3, or 4 when the terminator counts.
  if (!buffer || *size <= name.size()) {
    *size = static_cast<DWORD>(name.size() + 1);
    SetLastError(tooSmall);
    return 0;
  }
  CopyTruncated(name, buffer, *size);
  *size = static_cast<DWORD>(name.size() + (countTerminator ? 1 : 0));
  return 1;
}

}  // namespace

BOOL GetVersionExW(OSVERSIONINFOW* info) {
  // The caller must fill in the size beforehand. A longer record is accepted, but only the fields
  // of OSVERSIONINFOW are written.
  if (!info || info->dwOSVersionInfoSize < sizeof(OSVERSIONINFOW)) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  info->dwMajorVersion = 5;
  info->dwMinorVersion = 1;
  info->dwBuildNumber = 2600;
  info->dwPlatformId = VER_PLATFORM_WIN32_NT;
  CopyTruncated(u"", info->szCSDVersion, 128);
  return 1;
}

namespace {

// The classic metrics at 96 dots per inch on a 1024 x 768 headless screen.
struct MetricRow {
  int index, value;
};
// GetSystemMetrics searches this by index, and an index without a row gives 0. Indexes 16, 17 and
// 59 to 62 are worked out from the work area or the screen size before the search.
constexpr MetricRow kMetrics[] = {
    {0, 1024},   // SM_CXSCREEN
    {1, 768},    // SM_CYSCREEN
    {2, 16},     // SM_CXVSCROLL
    {3, 16},     // SM_CYHSCROLL
    {4, 19},     // SM_CYCAPTION
    {5, 1},      // SM_CXBORDER
    {6, 1},      // SM_CYBORDER
    {7, 3},      // SM_CXDLGFRAME
    {8, 3},      // SM_CYDLGFRAME
    {9, 16},     // SM_CYVTHUMB
    {10, 16},    // SM_CXHTHUMB
    {11, 32},    // SM_CXICON
    {12, 32},    // SM_CYICON
    {13, 32},    // SM_CXCURSOR
    {14, 32},    // SM_CYCURSOR
    {15, 19},    // SM_CYMENU
    {16, 1024},  // SM_CXFULLSCREEN
    {17, 749},   // SM_CYFULLSCREEN
    {19, 1},     // SM_MOUSEPRESENT
    {20, 16},    // SM_CYVSCROLL
    {21, 16},    // SM_CXHSCROLL
    {28, 112},   // SM_CXMIN
    {29, 27},    // SM_CYMIN
    {30, 18},    // SM_CXSIZE
    {31, 18},    // SM_CYSIZE
    {32, 4},     // SM_CXFRAME
    {33, 4},     // SM_CYFRAME
    {34, 112},   // SM_CXMINTRACK
    {35, 27},    // SM_CYMINTRACK
    {36, 4},     // SM_CXDOUBLECLK
    {37, 4},     // SM_CYDOUBLECLK
    {38, 75},    // SM_CXICONSPACING
    {39, 75},    // SM_CYICONSPACING
    {43, 3},     // SM_CMOUSEBUTTONS
    {45, 2},     // SM_CXEDGE
    {46, 2},     // SM_CYEDGE
    {49, 16},    // SM_CXSMICON
    {50, 16},    // SM_CYSMICON
    {51, 16},    // SM_CYSMCAPTION
    {52, 12},    // SM_CXSMSIZE
    {53, 15},    // SM_CYSMSIZE
    {54, 18},    // SM_CXMENUSIZE
    {55, 18},    // SM_CYMENUSIZE
    {57, 160},   // SM_CXMINIMIZED
    {58, 24},    // SM_CYMINIMIZED
    {59, 1032},  // SM_CXMAXTRACK
    {60, 776},   // SM_CYMAXTRACK
    {61, 1032},  // SM_CXMAXIMIZED
    {62, 776},   // SM_CYMAXIMIZED
    {71, 13},    // SM_CXMENUCHECK
    {72, 13},    // SM_CYMENUCHECK
};

}  // namespace

// Follows the active code page, so that language and text encoding agree. 0x0804 and 0x0404 share
// the primary language in their low ten bits and differ only in the sublanguage.
LANGID GetUserDefaultLangID() {
  switch (GetACP()) {
    case 932: return 0x0411;
    case 936: return 0x0804;
    case 949: return 0x0412;
    case 950: return 0x0404;
    default: return 0x0409;
  }
}

int GetSystemMetrics(int index) {
  if (index == SM_DBCSENABLED) return IsDoubleByteCodePage(CP_ACP) ? 1 : 0;
  // A display's own screen size, when a back end reports one.
  int width, height;
  // Without a reported size this falls through to the table rows for 0 and 1.
  if ((index == 0 || index == 1) && ScreenSizeOverride(&width, &height)) return index == 0 ? width : height;
  // Those that follow the screen and the part of it left to windows.
  if (index == 16 || index == 17 || (index >= 59 && index <= 62)) {
    const RECT work = WorkArea();
    // Index 32 is answered by the table and not by this branch, so the recursion ends there.
    const int frame = GetSystemMetrics(32);
    width = 1024;
    height = 768;
    ScreenSizeOverride(&width, &height);
    // With a work area of 1024 x 768, a frame of 4 and a caption of 19, index 17 gives 768 - 19 =
    // 749, 61 gives 1024 + 8 = 1032 and 62 gives 768 + 8 = 776.
    switch (index) {
      case 16: return work.right - work.left;
      case 17: return work.bottom - work.top - GetSystemMetrics(4);
      case 59: return width + 2 * frame;
      case 60: return height + 2 * frame;
      case 61: return work.right - work.left + 2 * frame;
      default: return work.bottom - work.top + 2 * frame;
    }
  }
  for (const MetricRow& row : kMetrics)
    if (row.index == index) return row.value;
  return 0;
}

BOOL EnumDisplaySettingsW(const char16_t* device, DWORD index, DEVMODEW* mode) {
  if (!mode) return kFalse;
  if (device && *device && !EqualNoCase(device, u"\\\\.\\DISPLAY1")) return kFalse;
  // There is a single mode, so index 1 already fails, which ends a caller's loop over the modes.
  if (index != 0 && index != ENUM_CURRENT_SETTINGS && index != ENUM_REGISTRY_SETTINGS) return kFalse;
  // A dmSize of 0 is taken as a full record, so the caller must have room for a whole DEVMODEW in
  // that case.
  const WORD size = mode->dmSize >= sizeof(DEVMODEW) || mode->dmSize == 0 ? sizeof(DEVMODEW) : mode->dmSize;
  DEVMODEW one{};
  const std::u16string name = u"\\\\.\\DISPLAY1";
  std::copy(name.begin(), name.end(), one.dmDeviceName);
  one.dmSpecVersion = 0x0401;
  one.dmSize = sizeof(DEVMODEW);
  one.dmFields = DM_BITSPERPEL | DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY;
  one.dmBitsPerPel = 32;
  one.dmPelsWidth = static_cast<DWORD>(GetSystemMetrics(SM_CXSCREEN));
  one.dmPelsHeight = static_cast<DWORD>(GetSystemMetrics(SM_CYSCREEN));
  one.dmDisplayFrequency = 60;
  // A caller's shorter, older record gets as much as it has room for.
  std::memcpy(mode, &one, size);
  // The copy has just put the full size into dmSize; a shorter record must get its own size back.
  mode->dmSize = size;
  return kTrue;
}

// Changes nothing: it only tells whether the wanted mode is the current one. Fields without their
// dmFields bit are ignored, so on a 1024 x 768 screen a request flagging only a width of 1024
// succeeds, and one for 800 is a bad mode.
LONG ChangeDisplaySettingsW(const DEVMODEW* mode, DWORD) {
  if (!mode) return DISP_CHANGE_SUCCESSFUL;
  DEVMODEW now{};
  EnumDisplaySettingsW(nullptr, ENUM_CURRENT_SETTINGS, &now);
  const bool same = (!(mode->dmFields & DM_BITSPERPEL) || mode->dmBitsPerPel == now.dmBitsPerPel) &&
                    (!(mode->dmFields & DM_PELSWIDTH) || mode->dmPelsWidth == now.dmPelsWidth) &&
                    (!(mode->dmFields & DM_PELSHEIGHT) || mode->dmPelsHeight == now.dmPelsHeight) &&
                    (!(mode->dmFields & DM_DISPLAYFREQUENCY) || mode->dmDisplayFrequency == now.dmDisplayFrequency);
  return same ? DISP_CHANGE_SUCCESSFUL : DISP_CHANGE_BADMODE;
}

BOOL GetComputerNameW(char16_t* buffer, DWORD* size) {
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  std::u16string name = FoldText(Utf8ToUtf16(host));
  // Only the first label of a full host name is kept: "alpha.lan" gives "alpha".
  const size_t dot = name.find(u'.');
  if (dot != std::u16string::npos) name.resize(dot);
  if (name.size() > MAX_COMPUTERNAME_LENGTH) name.resize(MAX_COMPUTERNAME_LENGTH);
  return CopyName(name, buffer, size, false, ERROR_BUFFER_OVERFLOW);
}

BOOL GetUserNameW(char16_t* buffer, DWORD* size) {
  std::string user;
  struct passwd pw;
  struct passwd* found = nullptr;
  char scratch[4096];
  // The strings of `pw` lie in `scratch`, so the name is copied out here. A user without an entry
  // gets the number of the effective user id as a name.
  if (getpwuid_r(geteuid(), &pw, scratch, sizeof scratch, &found) == 0 && found) user = found->pw_name;
  if (user.empty()) user = std::to_string(geteuid());
  return CopyName(Utf8ToUtf16(user), buffer, size, true, ERROR_INSUFFICIENT_BUFFER);
}

namespace {
// ShellExecute reports failure through the handle itself, as a value of 32 or less.
HINSTANCE ShellFailure(UINT_PTR code) {
  SetLastError(code == SE_ERR_FNF ? ERROR_FILE_NOT_FOUND : ERROR_NO_ASSOCIATION);
  return reinterpret_cast<HINSTANCE>(code);
}
}  // namespace

HINSTANCE ShellExecuteW(void*, const char16_t* operation, const char16_t* file, const char16_t*, const char16_t*,
                        int) {
  if (!file) return ShellFailure(SE_ERR_FNF);
  const std::u16string name = file;
  const bool address = name.find(u"://") != std::u16string::npos || name.rfind(u"mailto:", 0) == 0;
  const bool display = DisplayBackEndAttached();
  // An address goes to the opener as it stands, but only with a display; everything else must
  // resolve to a host path.
  std::string target = address && display ? Utf16ToUtf8(name) : ResolveWindowsPath(name);
  if (target.empty()) return ShellFailure(SE_ERR_FNF);
  const bool open = !operation || !*operation || EqualNoCase(operation, u"open");
  if (!display || !open) return ShellFailure(SE_ERR_NOASSOC);
  // The full path also keeps a name such as "-x" from being read as an option by the opener.
  if (!address && target[0] != '/') {
    char folder[4096];
    if (getcwd(folder, sizeof folder)) target = std::string(folder) + "/" + target;
  }
  // On a desktop its own opener shows the file, started from an argument
  // vector: no shell ever reads the name.
  std::string program = "xdg-open";
  char* argv[] = {program.data(), target.data(), nullptr};
  pid_t pid;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0)
    return ShellFailure(SE_ERR_NOASSOC);
  // The child must be waited for or it would stay a zombie; a thread of its own does that so the
  // caller need not wait. Success means only that the opener started.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return reinterpret_cast<HINSTANCE>(static_cast<uintptr_t>(42));
}

// Tells a missing file from one that exists, but never names a program: `result` is left empty in
// both cases.
HINSTANCE FindExecutableW(const char16_t* file, const char16_t*, char16_t* result) {
  if (result) result[0] = 0;
  if (!file || ResolveWindowsPath(file).empty()) return reinterpret_cast<HINSTANCE>(SE_ERR_FNF);
  return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
}

DWORD WNetAddConnectionW(const char16_t*, const char16_t*, const char16_t*) { return ERROR_NO_NETWORK; }
DWORD WNetCancelConnectionW(const char16_t*, BOOL) { return ERROR_NO_NETWORK; }
DWORD WNetGetConnectionW(const char16_t*, char16_t* remote, DWORD* size) {
  if (remote && size && *size) remote[0] = 0;
  return ERROR_NO_NETWORK;
}
DWORD WNetGetUserW(const char16_t*, char16_t* user, DWORD* size) {
  // Only the error for a short buffer is translated; the room needed is already in *size.
  return GetUserNameW(user, size) ? ERROR_SUCCESS : GetLastError() == ERROR_INSUFFICIENT_BUFFER ? ERROR_MORE_DATA : GetLastError();
}

DWORD GetFileVersionInfoSizeW(const char16_t*, DWORD* handle) {
  if (handle) *handle = 0;
  SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return 0;
}

BOOL GetFileVersionInfoW(const char16_t*, DWORD, DWORD, void*) {
  SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
  return 0;
}

// Clears both outputs, so a caller that ignores the failure does not read an old pointer or
// length.
BOOL VerQueryValueW(const void*, const char16_t*, void** buffer, UINT* length) {
  if (buffer) *buffer = nullptr;
  if (length) *length = 0;
  return 0;
}

BOOL PlaySoundW(const char16_t*, HMODULE, DWORD) { return 0; }

}  // namespace vorn
