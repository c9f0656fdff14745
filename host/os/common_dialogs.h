// The open, save, colour and font dialogs, as dialogs of the layer with
// the platform's item numbers, records and flags.
//   Open and save (file_dialog.cpp): the explorer style only. Items 1152
//   (file name), 1136 (file types), 1137 (look in) with a "ToolbarWindow32"
//   beside it, 1 and 2, 1040 (read-only, hidden with OFN_HIDEREADONLY),
//   1038 (help, with OFN_SHOWHELP); the files are a "SysListView32" inside
//   a "SHELLDLL_DefView" (1121). A hook and a DS_CONTROL template make a
//   child dialog of the caller's; it hears WM_INITDIALOG with the record
//   and the CDN_ notifications and asks with the CDM_ messages. Names the
//   user types are matched against the patterns by our own matcher; no name
//   reaches a shell.
//   Colour (color_font_dialogs.cpp): 48 basic and 16 custom colours and
//   the red, green and blue edits; the font dialog lists the faces of
//   fontconfig and the names the project's font file maps.
// Headless, the modal script answers: "file NAME" types the name into 1152
// and presses OK (so the dialog's checks and the hook's CDN_FILEOK run;
// several names are typed as "a.prg" "b.prg"), "color R,G,B", "font
// FACE,SIZE,STYLES", "dialog BUTTON ITEM=TEXT ..." and "cancel". Every
// dialog clears CommDlgExtendedError when it starts and sets it when it
// answers 0 for a fault; no dialog writes a caller's buffer past the size
// the caller gave.
#pragma once
#include "host/os/common_dialog_errors.h"
#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

// ---- open and save
using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct OPENFILENAMEW {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;  // with OFN_ENABLETEMPLATEHANDLE: the template itself
  LPCWSTR lpstrFilter;
  LPWSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPWSTR lpstrFile;
  DWORD nMaxFile;
  LPWSTR lpstrFileTitle;
  DWORD nMaxFileTitle;
  LPCWSTR lpstrInitialDir;
  LPCWSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCWSTR lpstrDefExt;
  LPARAM lCustData;
  LPOFNHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
  void* pvReserved;
  DWORD dwReserved;
  DWORD FlagsEx;
};
// The record without its last three fields, as older callers size it.
inline constexpr DWORD OPENFILENAME_SIZE_VERSION_400W = offsetof(OPENFILENAMEW, pvReserved);

inline constexpr DWORD OFN_READONLY = 0x1, OFN_OVERWRITEPROMPT = 0x2, OFN_HIDEREADONLY = 0x4, OFN_NOCHANGEDIR = 0x8,
                       OFN_SHOWHELP = 0x10, OFN_ENABLEHOOK = 0x20, OFN_ENABLETEMPLATE = 0x40,
                       OFN_ENABLETEMPLATEHANDLE = 0x80, OFN_NOVALIDATE = 0x100, OFN_ALLOWMULTISELECT = 0x200,
                       OFN_EXTENSIONDIFFERENT = 0x400, OFN_PATHMUSTEXIST = 0x800, OFN_FILEMUSTEXIST = 0x1000,
                       OFN_CREATEPROMPT = 0x2000, OFN_SHAREAWARE = 0x4000, OFN_NOREADONLYRETURN = 0x8000,
                       OFN_NOTESTFILECREATE = 0x10000, OFN_NONETWORKBUTTON = 0x20000, OFN_NOLONGNAMES = 0x40000,
                       OFN_EXPLORER = 0x80000, OFN_NODEREFERENCELINKS = 0x100000, OFN_LONGNAMES = 0x200000,
                       OFN_ENABLESIZING = 0x800000;

struct OFNOTIFYW {
  NMHDR hdr;
  OPENFILENAMEW* lpOFN;
  LPWSTR pszFile;
};
inline constexpr UINT CDN_FIRST = 0u - 601u, CDN_INITDONE = CDN_FIRST - 0, CDN_SELCHANGE = CDN_FIRST - 1,
                      CDN_FOLDERCHANGE = CDN_FIRST - 2, CDN_SHAREVIOLATION = CDN_FIRST - 3, CDN_HELP = CDN_FIRST - 4,
                      CDN_FILEOK = CDN_FIRST - 5, CDN_TYPECHANGE = CDN_FIRST - 6;
inline constexpr UINT CDM_GETSPEC = 0x0464, CDM_GETFILEPATH = 0x0465, CDM_GETFOLDERPATH = 0x0466,
                      CDM_GETFOLDERIDLIST = 0x0467, CDM_SETCONTROLTEXT = 0x0468, CDM_HIDECONTROL = 0x0469,
                      CDM_SETDEFEXT = 0x046A;
// The items of the explorer-style dialog.
inline constexpr int kFileNameItem = 1152, kFileTypesItem = 1136, kLookInItem = 1137, kReadOnlyItem = 1040,
                     kHelpItem = 1038, kShellViewItem = 1121, kShellListItem = 1, kShellToolBarItem = 1088,
                     kFileNameLabel = 1090, kFileTypesLabel = 1089, kLookInLabel = 1091;
inline constexpr const char16_t* kShellViewClass = u"SHELLDLL_DefView";

BOOL GetOpenFileNameW(OPENFILENAMEW* record);
BOOL GetSaveFileNameW(OPENFILENAMEW* record);
// The name part of `file` into `buffer`: 0; the size needed (with the
// terminator) when `size` is too small; -1 for a name that holds
// wildcards or characters no name may hold, or ends in a separator.
short GetFileTitleW(LPCWSTR file, LPWSTR buffer, WORD size);

// ---- colour
using LPCCHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct CHOOSECOLORW {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;  // a module (CC_ENABLETEMPLATE) or the template (CC_ENABLETEMPLATEHANDLE)
  COLORREF rgbResult;
  COLORREF* lpCustColors;  // 16 colours
  DWORD Flags;
  LPARAM lCustData;
  LPCCHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
};
inline constexpr DWORD CC_RGBINIT = 0x1, CC_FULLOPEN = 0x2, CC_PREVENTFULLOPEN = 0x4, CC_SHOWHELP = 0x8,
                       CC_ENABLEHOOK = 0x10, CC_ENABLETEMPLATE = 0x20, CC_ENABLETEMPLATEHANDLE = 0x40,
                       CC_SOLIDCOLOR = 0x80, CC_ANYCOLOR = 0x100;
// The colour dialog's items.
inline constexpr int kColorLuminosity = 702, kColorHue = 703, kColorSaturation = 704, kColorLum = 705,
                     kColorRed = 706, kColorGreen = 707, kColorBlue = 708, kColorCurrent = 709, kColorAdd = 712,
                     kColorMix = 719, kColorBasic = 720, kColorCustom = 721;
BOOL ChooseColorW(CHOOSECOLORW* record);

// ---- font
using LPCFHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);
struct CHOOSEFONTW {
  DWORD lStructSize;
  HWND hwndOwner;
  HDC hDC;
  LOGFONTW* lpLogFont;
  INT iPointSize;  // tenths of a point
  DWORD Flags;
  COLORREF rgbColors;
  LPARAM lCustData;
  LPCFHOOKPROC lpfnHook;
  LPCWSTR lpTemplateName;
  HINSTANCE hInstance;
  LPWSTR lpszStyle;  // at least 32 characters with CF_USESTYLE
  WORD nFontType;
  WORD reserved;
  INT nSizeMin;
  INT nSizeMax;
};
inline constexpr DWORD CF_SCREENFONTS = 0x1, CF_PRINTERFONTS = 0x2, CF_BOTH = 0x3, CF_SHOWHELP = 0x4,
                       CF_ENABLEHOOK = 0x8, CF_ENABLETEMPLATE = 0x10, CF_ENABLETEMPLATEHANDLE = 0x20,
                       CF_INITTOLOGFONTSTRUCT = 0x40, CF_USESTYLE = 0x80, CF_EFFECTS = 0x100, CF_APPLY = 0x200,
                       CF_ANSIONLY = 0x400, CF_SCRIPTSONLY = 0x400, CF_NOVECTORFONTS = 0x800,
                       CF_NOSIMULATIONS = 0x1000, CF_LIMITSIZE = 0x2000, CF_FIXEDPITCHONLY = 0x4000,
                       CF_WYSIWYG = 0x8000, CF_FORCEFONTEXIST = 0x10000, CF_SCALABLEONLY = 0x20000,
                       CF_TTONLY = 0x40000, CF_NOFACESEL = 0x80000, CF_NOSTYLESEL = 0x100000,
                       CF_NOSIZESEL = 0x200000, CF_SELECTSCRIPT = 0x400000, CF_NOSCRIPTSEL = 0x800000,
                       CF_NOVERTFONTS = 0x1000000;
inline constexpr WORD BOLD_FONTTYPE = 0x100, ITALIC_FONTTYPE = 0x200, REGULAR_FONTTYPE = 0x400,
                      SCREEN_FONTTYPE = 0x2000, PRINTER_FONTTYPE = 0x4000, SIMULATED_FONTTYPE = 0x8000;
// The font dialog's items.
inline constexpr int kFontFace = 1136, kFontStyle = 1137, kFontSize = 1138, kFontStrikeOut = 1040,
                     kFontUnderline = 1041, kFontColorLabel = 1091, kFontColor = 1139, kFontSample = 1092,
                     kFontScriptLabel = 1094, kFontScript = 1140;
BOOL ChooseFontW(CHOOSEFONTW* record);

}  // namespace vorn
