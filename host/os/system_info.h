// Facts about the system: the version record (the NT platform, id 2), the
// system metrics the layers ask before windows exist (SM_DBCSENABLED follows
// the host code page), the computer and user names, and the stand-ins for
// facilities that do not exist here (shell associations, network
// connections, version resources, sounds), which answer the failure their
// callers already handle.
#pragma once
#include <cstddef>

#include "host/os/win_types.h"

namespace vorn {

inline constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
inline constexpr int SM_CXSCREEN = 0;
inline constexpr int SM_CYSCREEN = 1;
inline constexpr int SM_DBCSENABLED = 42;
inline constexpr DWORD MAX_COMPUTERNAME_LENGTH = 15;

struct OSVERSIONINFOW {
  DWORD dwOSVersionInfoSize;
  DWORD dwMajorVersion;
  DWORD dwMinorVersion;
  DWORD dwBuildNumber;
  DWORD dwPlatformId;
  char16_t szCSDVersion[128];
};

BOOL GetVersionExW(OSVERSIONINFOW* info);
// The user's language follows the host code page: the language of a
// double-byte code page (932 Japanese 0x0411, 936 0x0804, 949 0x0412, 950
// 0x0404), else US English (0x0409). PRIMARYLANGID takes its low ten bits.
LANGID GetUserDefaultLangID();
inline constexpr WORD PRIMARYLANGID(LANGID id) { return static_cast<WORD>(id & 0x3FF); }
inline constexpr WORD LANG_JAPANESE = 0x11;
// The classic metrics (SM_ numbers in nonclient.h), the screen 1024 x 768,
// and the double-byte flag; 0 for the others.
int GetSystemMetrics(int index);
// The display's modes: the layer has one, the screen's size in 32 bits at
// 60 Hz, and does not change it. EnumDisplaySettingsW fills that mode for
// index 0, ENUM_CURRENT_SETTINGS and ENUM_REGISTRY_SETTINGS of the one
// device (null or "\\.\DISPLAY1"), FALSE past it; ChangeDisplaySettingsW
// answers DISP_CHANGE_SUCCESSFUL for a null mode or the mode there is and
// DISP_CHANGE_BADMODE for any other.
struct DEVMODEW {
  char16_t dmDeviceName[32];
  WORD dmSpecVersion, dmDriverVersion, dmSize, dmDriverExtra;
  DWORD dmFields;
  union {
    struct {  // a printer's
      short dmOrientation, dmPaperSize, dmPaperLength, dmPaperWidth, dmScale, dmCopies, dmDefaultSource,
          dmPrintQuality;
    };
    struct {  // the display's
      LONG dmPositionX, dmPositionY;
      DWORD dmDisplayOrientation, dmDisplayFixedOutput;
    };
  };
  short dmColor, dmDuplex, dmYResolution, dmTTOption, dmCollate;
  char16_t dmFormName[32];
  WORD dmLogPixels;
  DWORD dmBitsPerPel, dmPelsWidth, dmPelsHeight, dmDisplayFlags, dmDisplayFrequency;
  DWORD dmICMMethod, dmICMIntent, dmMediaType, dmDitherType, dmReserved1, dmReserved2, dmPanningWidth,
      dmPanningHeight;
};
static_assert(sizeof(DEVMODEW) == 220);
// A printer's record ends before the panning fields: 212 bytes (printing.h).
inline constexpr WORD kPrinterDevModeSize = 212;
static_assert(offsetof(DEVMODEW, dmFormName) == 102 && offsetof(DEVMODEW, dmPanningWidth) == kPrinterDevModeSize);
inline constexpr DWORD DM_BITSPERPEL = 0x40000, DM_PELSWIDTH = 0x80000, DM_PELSHEIGHT = 0x100000,
                       DM_DISPLAYFREQUENCY = 0x400000;
inline constexpr DWORD ENUM_CURRENT_SETTINGS = 0xFFFFFFFF, ENUM_REGISTRY_SETTINGS = 0xFFFFFFFE;
inline constexpr LONG DISP_CHANGE_SUCCESSFUL = 0, DISP_CHANGE_BADMODE = -2;
BOOL EnumDisplaySettingsW(const char16_t* device, DWORD index, DEVMODEW* mode);
LONG ChangeDisplaySettingsW(const DEVMODEW* mode, DWORD flags);

BOOL GetComputerNameW(char16_t* buffer, DWORD* size);
BOOL GetUserNameW(char16_t* buffer, DWORD* size);

// Shell: headless there are no associations (SE_ERR_NOASSOC, 31); on a
// display (VORN_UI=x11) "open" of a file or an address runs xdg-open on it.
inline constexpr UINT_PTR SE_ERR_NOASSOC = 31;
inline constexpr UINT_PTR SE_ERR_FNF = 2;
HINSTANCE ShellExecuteW(void* window, const char16_t* operation, const char16_t* file, const char16_t* parameters,
                        const char16_t* folder, int show);
HINSTANCE FindExecutableW(const char16_t* file, const char16_t* folder, char16_t* result);

// Network connections: there is no network provider (ERROR_NO_NETWORK).
DWORD WNetAddConnectionW(const char16_t* remote, const char16_t* password, const char16_t* local);
DWORD WNetCancelConnectionW(const char16_t* name, BOOL force);
DWORD WNetGetConnectionW(const char16_t* local, char16_t* remote, DWORD* size);
DWORD WNetGetUserW(const char16_t* name, char16_t* user, DWORD* size);

// Version resources: programs here carry none (ERROR_RESOURCE_DATA_NOT_FOUND).
DWORD GetFileVersionInfoSizeW(const char16_t* file, DWORD* handle);
BOOL GetFileVersionInfoW(const char16_t* file, DWORD handle, DWORD size, void* data);
BOOL VerQueryValueW(const void* block, const char16_t* subBlock, void** buffer, UINT* length);

// Named sounds and sound files: no device finds them; FALSE. A wave sound
// in memory plays through the player of sound.h.
BOOL PlaySoundW(const char16_t* sound, HMODULE module, DWORD flags);
BOOL sndPlaySoundW(const char16_t* sound, UINT flags);

}  // namespace vorn
