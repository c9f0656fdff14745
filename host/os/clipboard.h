// The clipboard of this process: one store that a window opens, empties
// (becoming its owner; the previous owner gets WM_DESTROYCLIPBOARD) and
// fills with global-memory blocks, or with a null handle that the owner
// renders when the format is read (WM_RENDERFORMAT; WM_RENDERALLFORMATS
// when the owner goes). CF_TEXT (the ANSI code page), CF_OEMTEXT (the OEM
// code page) and CF_UNICODETEXT are made from one another when read, as are
// CF_DIB and CF_BITMAP. Registered formats are numbered from 0xC000, one
// number per name regardless of case. The clipboard owns what it holds and
// frees it when emptied. Used by the frame and the editors (copy, paste and
// the paste command's state) and by the designers.
#pragma once
#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT CF_TEXT = 1, CF_BITMAP = 2, CF_OEMTEXT = 7, CF_DIB = 8, CF_UNICODETEXT = 13, CF_HDROP = 15,
                      CF_LOCALE = 16;
inline constexpr UINT WM_RENDERFORMAT = 0x0305, WM_RENDERALLFORMATS = 0x0306, WM_DESTROYCLIPBOARD = 0x0307;
inline constexpr DWORD ERROR_CLIPBOARD_NOT_OPEN = 1418;

BOOL OpenClipboard(HWND owner);  // fails while another window has it open
BOOL CloseClipboard();
BOOL EmptyClipboard();
// `data` is a global-memory block (an HBITMAP for CF_BITMAP), or null for a
// format the owner renders on demand. Answers `data`, or null on failure.
HANDLE SetClipboardData(UINT format, HANDLE data);
HANDLE GetClipboardData(UINT format);  // the block stays the clipboard's
BOOL IsClipboardFormatAvailable(UINT format);
UINT EnumClipboardFormats(UINT format);  // 0 starts; 0 ends (last error 0)
int CountClipboardFormats();
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
UINT RegisterClipboardFormatW(const char16_t* name);
int GetClipboardFormatNameW(UINT format, char16_t* buffer, int size);

// The window layer's call when a window goes (before its WM_DESTROY): an
// owner with formats still to render renders them all now.
void ClipboardWindowDestroyed(HWND hwnd);

}  // namespace vorn
