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
#include <string>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

inline constexpr UINT CF_TEXT = 1, CF_BITMAP = 2, CF_METAFILEPICT = 3, CF_OEMTEXT = 7, CF_DIB = 8,
                      CF_UNICODETEXT = 13, CF_HDROP = 15,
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

// ---- The desktop's clipboard behind this one (a display back end's
// selection). The desktop names formats by target: "UTF8_STRING" for
// CF_UNICODETEXT (every text format is made from it), "image/png" for
// CF_DIB (CF_BITMAP too), "text/uri-list" for CF_HDROP and
// "application/x-vorn-NAME" for the registered format NAME (its bytes as
// they stand). Content from the desktop is data: a block is made from its
// bytes only when they are sound.
UINT ClipboardFormatOfTarget(const std::string& target);  // 0: none of ours
std::string ClipboardTargetOfFormat(UINT format);         // "": not carried
bool ClipboardBlockToBytes(UINT format, HANDLE block, std::string* bytes);
HANDLE ClipboardBytesToBlock(UINT format, const std::string& bytes);  // null: not sound

struct DesktopClipboard {
  void (*claim)() = nullptr;            // this process's content is the desktop's now
  bool (*othersHold)() = nullptr;       // another program holds the desktop's clipboard
  // Ask that program (waiting a bounded time); false when it gave no answer.
  bool (*targets)(std::vector<std::string>* targets) = nullptr;
  bool (*fetch)(const std::string& target, std::string* bytes) = nullptr;
};
// While set, OpenClipboard and IsClipboardFormatAvailable take the content
// of another program that holds the desktop's clipboard (its bytes fetched
// when a format is read), and EmptyClipboard claims the desktop's for this
// process. Null: the clipboard is this process's alone.
void SetDesktopClipboard(const DesktopClipboard* desktop);
// The back end's side: the targets this process offers, a target's bytes
// (rendered or made as GetClipboardData would), and the call when another
// program took the desktop's clipboard (the content goes, its owner is told
// with WM_DESTROYCLIPBOARD).
std::vector<std::string> ClipboardDesktopTargets();
bool ClipboardDesktopBytes(const std::string& target, std::string* bytes);
void ClipboardTakenByDesktop();

// The window layer's call when a window goes (before its WM_DESTROY): an
// owner with formats still to render renders them all now.
void ClipboardWindowDestroyed(HWND hwnd);

}  // namespace vorn
