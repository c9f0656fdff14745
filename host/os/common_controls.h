// The common controls of the window layer, under the class names callers
// compare: the tool bar "ToolbarWindow32", the status bar
// "msctls_statusbar32", tool tips "tooltips_class32", the progress bar
// "msctls_progress32", the up-down control "msctls_updown32", the trackbar
// "msctls_trackbar32" and the tab
// control "SysTabControl32", with image
// lists beside them. Each control keeps its state behind its first window
// long as the standard controls do (controls.h) and tells its parent what
// happened as WM_NOTIFY (an NMHDR first), a tool bar's click as WM_COMMAND.
// InitCommonControlsEx answers success; the "COMCTL32" pseudo-module
// (GetModuleHandle or LoadLibrary of "COMCTL32.DLL") exports the functions
// by name.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

// Registers the classes once (they are among the standard controls' classes).
void RegisterCommonControls();

struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  DWORD dwICC;
};
inline constexpr DWORD ICC_LISTVIEW_CLASSES = 0x1, ICC_TREEVIEW_CLASSES = 0x2, ICC_BAR_CLASSES = 0x4,
                       ICC_TAB_CLASSES = 0x8, ICC_UPDOWN_CLASS = 0x10, ICC_PROGRESS_CLASS = 0x20,
                       ICC_HOTKEY_CLASS = 0x40, ICC_ANIMATE_CLASS = 0x80, ICC_WIN95_CLASSES = 0xFF,
                       ICC_DATE_CLASSES = 0x100, ICC_USEREX_CLASSES = 0x200, ICC_COOL_CLASSES = 0x400;
// TRUE for a record of the right size (the classes are always there);
// FALSE with ERROR_INVALID_PARAMETER for a null record or another size.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);
void InitCommonControls();
// The functions of the "COMCTL32" pseudo-module.
std::vector<std::pair<const char*, void (*)()>> CommonControlsModuleFunctions();
// Its bitmap 401, the drive glyph strip: eight 16 x 16 glyphs side by side
// (3 removable, 4 fixed, 5 CD-ROM, 6 remote, 7 RAM disk; 0 to 2 empty) on
// the button-face grey, which a drawer floods with its own background at
// (0,0), (96,0) and (105,11). A packed 24-bit picture, as resources hold it.
inline constexpr unsigned kDriveGlyphStripId = 401;
std::string DriveGlyphStripBitmap();

// Styles every common control shares (placement in the parent).
inline constexpr DWORD CCS_TOP = 0x1, CCS_NOMOVEY = 0x2, CCS_BOTTOM = 0x3, CCS_NORESIZE = 0x4, CCS_NOPARENTALIGN = 0x8,
                       CCS_ADJUSTABLE = 0x20, CCS_NODIVIDER = 0x40;
inline constexpr UINT CCM_SETBKCOLOR = 0x2001;
inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF, CLR_DEFAULT = 0xFF000000;

// ---- image lists
struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;
inline constexpr UINT ILC_MASK = 0x1, ILC_COLOR = 0x0, ILC_COLORDDB = 0xFE, ILC_COLOR4 = 0x4, ILC_COLOR8 = 0x8,
                      ILC_COLOR16 = 0x10, ILC_COLOR24 = 0x18, ILC_COLOR32 = 0x20;
inline constexpr UINT ILD_NORMAL = 0x0, ILD_TRANSPARENT = 0x1, ILD_MASK = 0x10, ILD_IMAGE = 0x20;
inline constexpr UINT LR_CREATEDIBSECTION = 0x2000;

HIMAGELIST ImageList_Create(int width, int height, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* width, int* height);
// The bitmap is cut into images of the list's width (whole images only);
// `mask` (null: none) is black where the image shows. Answers the index of
// the first image added, -1 when nothing could be read.
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As ImageList_Add, the pixels of colour `maskColor` transparent.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
BOOL ImageList_Remove(HIMAGELIST list, int index);  // -1: all
// The icon's picture, scaled to the list's size, in place of image `index`
// (-1: added at the end), its transparent pixels masked. Answers the index,
// -1 for an icon that is none or an index outside the list.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
// Image `index` as a new icon of the list's size (the caller destroys it);
// null for an index outside the list.
HICON ImageList_GetIcon(HIMAGELIST list, int index, UINT flags);
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF color);
COLORREF ImageList_GetBkColor(HIMAGELIST list);
// ILD_TRANSPARENT (or a background of CLR_NONE) leaves the destination
// where the image is transparent; ILD_NORMAL fills there with the list's
// background colour. FALSE for an index outside the list.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC hdc, int x, int y, UINT style);
// A bitmap resource cut into images `width` wide (0: the bitmap's height);
// `maskColor` CLR_NONE for no transparency, CLR_DEFAULT for the colour of
// the picture's top left pixel. Null when the bitmap cannot be read.
HIMAGELIST ImageList_LoadImageW(HINSTANCE instance, LPCWSTR name, int width, int grow, COLORREF maskColor, UINT type,
                                UINT flags);
// A disabled image as the bars show it: its shape embossed, in the
// highlight colour one pixel down and right, the shadow colour over it.
BOOL DrawImageDisabled(HIMAGELIST list, int index, HDC hdc, int x, int y);

// ---- tool bar
inline constexpr const char16_t* TOOLBARCLASSNAMEW = u"ToolbarWindow32";
inline constexpr DWORD TBSTYLE_TOOLTIPS = 0x100, TBSTYLE_WRAPABLE = 0x200, TBSTYLE_ALTDRAG = 0x400,
                       TBSTYLE_FLAT = 0x800, TBSTYLE_LIST = 0x1000, TBSTYLE_TRANSPARENT = 0x8000;
inline constexpr BYTE TBSTYLE_BUTTON = 0x0, TBSTYLE_SEP = 0x1, TBSTYLE_CHECK = 0x2, TBSTYLE_GROUP = 0x4,
                      TBSTYLE_CHECKGROUP = 0x6, TBSTYLE_DROPDOWN = 0x8, TBSTYLE_AUTOSIZE = 0x10;
inline constexpr BYTE TBSTATE_CHECKED = 0x1, TBSTATE_PRESSED = 0x2, TBSTATE_ENABLED = 0x4, TBSTATE_HIDDEN = 0x8,
                      TBSTATE_INDETERMINATE = 0x10, TBSTATE_WRAP = 0x20;
inline constexpr UINT TB_ENABLEBUTTON = 0x0401, TB_CHECKBUTTON = 0x0402, TB_PRESSBUTTON = 0x0403,
                      TB_HIDEBUTTON = 0x0404, TB_INDETERMINATE = 0x0405, TB_ISBUTTONENABLED = 0x0409,
                      TB_ISBUTTONCHECKED = 0x040A, TB_ISBUTTONPRESSED = 0x040B, TB_ISBUTTONHIDDEN = 0x040C,
                      TB_ISBUTTONINDETERMINATE = 0x040D, TB_SETSTATE = 0x0411, TB_GETSTATE = 0x0412,
                      TB_ADDBITMAP = 0x0413, TB_DELETEBUTTON = 0x0416, TB_GETBUTTON = 0x0417, TB_BUTTONCOUNT = 0x0418,
                      TB_COMMANDTOINDEX = 0x0419, TB_GETITEMRECT = 0x041D, TB_BUTTONSTRUCTSIZE = 0x041E,
                      TB_SETBUTTONSIZE = 0x041F, TB_SETBITMAPSIZE = 0x0420, TB_AUTOSIZE = 0x0421,
                      TB_GETTOOLTIPS = 0x0423, TB_SETTOOLTIPS = 0x0424, TB_SETPARENT = 0x0425, TB_SETCMDID = 0x042A,
                      TB_CHANGEBITMAP = 0x042B, TB_GETBITMAP = 0x042C, TB_SETIMAGELIST = 0x0430,
                      TB_GETIMAGELIST = 0x0431, TB_GETRECT = 0x0433, TB_SETSTYLE = 0x0438, TB_GETSTYLE = 0x0439,
                      TB_GETBUTTONSIZE = 0x043A, TB_INSERTBUTTONW = 0x0443, TB_ADDBUTTONSW = 0x0444,
                      TB_GETHOTITEM = 0x0447, TB_SETHOTITEM = 0x0448, TB_ADDSTRINGW = 0x044D,
                      TB_GETBUTTONTEXTW = 0x044B;
struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  BYTE bReserved[6];
  DWORD_PTR dwData;
  intptr_t iString;
};
struct TBADDBITMAP {
  HINSTANCE hInst;
  UINT_PTR nID;  // with a null instance: an HBITMAP
};

// ---- status bar
inline constexpr const char16_t* STATUSCLASSNAMEW = u"msctls_statusbar32";
inline constexpr DWORD SBARS_SIZEGRIP = 0x100;
inline constexpr UINT SB_SETTEXTW = 0x040B, SB_GETTEXTW = 0x040D, SB_GETTEXTLENGTHW = 0x040C, SB_SETPARTS = 0x0404,
                      SB_GETPARTS = 0x0406, SB_GETBORDERS = 0x0407, SB_SETMINHEIGHT = 0x0408, SB_SIMPLE = 0x0409,
                      SB_GETRECT = 0x040A, SB_ISSIMPLE = 0x040E;
inline constexpr UINT SBT_NOBORDERS = 0x100, SBT_POPOUT = 0x200, SBT_RTLREADING = 0x400, SBT_OWNERDRAW = 0x1000;
inline constexpr int SB_SIMPLEID = 0xFF;  // the part of the simple mode's text
inline constexpr int kStatusBarMaxParts = 256;
HWND CreateStatusWindowW(LONG style, LPCWSTR text, HWND parent, UINT id);
// Draws `text` in `rect` as a status bar draws a part (SBT_ flags in
// `flags`): what follows a tab is centred, what follows a second tab is
// aligned right.
void DrawStatusTextW(HDC hdc, const RECT* rect, LPCWSTR text, UINT flags);

// ---- tool tips
inline constexpr const char16_t* TOOLTIPS_CLASSW = u"tooltips_class32";
inline constexpr DWORD TTS_ALWAYSTIP = 0x1, TTS_NOPREFIX = 0x2;
inline constexpr UINT TTF_IDISHWND = 0x1, TTF_CENTERTIP = 0x2, TTF_SUBCLASS = 0x10, TTF_TRACK = 0x20,
                      TTF_ABSOLUTE = 0x80, TTF_TRANSPARENT = 0x100;
inline constexpr UINT TTM_ACTIVATE = 0x0401, TTM_SETDELAYTIME = 0x0403, TTM_RELAYEVENT = 0x0407,
                      TTM_GETTOOLCOUNT = 0x040D, TTM_WINDOWFROMPOINT = 0x0410, TTM_GETDELAYTIME = 0x0415,
                      TTM_SETMAXTIPWIDTH = 0x0418, TTM_POP = 0x041C, TTM_ADDTOOLW = 0x0432, TTM_DELTOOLW = 0x0433,
                      TTM_NEWTOOLRECTW = 0x0434, TTM_GETTOOLINFOW = 0x0435, TTM_SETTOOLINFOW = 0x0436,
                      TTM_GETTEXTW = 0x0438, TTM_UPDATETIPTEXTW = 0x0439;
inline constexpr WPARAM TTDT_AUTOMATIC = 0, TTDT_RESHOW = 1, TTDT_AUTOPOP = 2, TTDT_INITIAL = 3;
inline constexpr UINT TTN_FIRST = 0u - 520u, TTN_GETDISPINFOW = TTN_FIRST - 10, TTN_SHOW = TTN_FIRST - 1,
                      TTN_POP = TTN_FIRST - 2, TTN_NEEDTEXTW = TTN_GETDISPINFOW;
// A tool's text asked for when it is needed.
inline LPWSTR const LPSTR_TEXTCALLBACKW = reinterpret_cast<LPWSTR>(static_cast<intptr_t>(-1));
struct TOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
};
struct NMTTDISPINFOW {
  NMHDR hdr;
  LPWSTR lpszText;
  WCHAR szText[80];
  HINSTANCE hinst;
  int uFlags;
  LPARAM lParam;
};
inline constexpr UINT kTipInitialDelay = 500;  // milliseconds of the host clock

// ---- progress bar
inline constexpr const char16_t* PROGRESS_CLASSW = u"msctls_progress32";
inline constexpr DWORD PBS_SMOOTH = 0x1, PBS_VERTICAL = 0x4;
inline constexpr UINT PBM_SETRANGE = 0x0401, PBM_SETPOS = 0x0402, PBM_DELTAPOS = 0x0403, PBM_SETSTEP = 0x0404,
                      PBM_STEPIT = 0x0405, PBM_SETRANGE32 = 0x0406, PBM_GETRANGE = 0x0407, PBM_GETPOS = 0x0408,
                      PBM_SETBARCOLOR = 0x0409, PBM_SETBKCOLOR = CCM_SETBKCOLOR;
struct PBRANGE {
  int iLow, iHigh;
};

// ---- up-down control
// Two arrow halves (side by side with UDS_HORZ) over a 16-bit range; each
// step moves the position by one (the range may run downwards), stopping
// at the ends unless UDS_WRAP, and tells the parent first as UDN_DELTAPOS
// (a non-zero answer refuses the step), then as WM_VSCROLL (WM_HSCROLL
// with UDS_HORZ) with SB_THUMBPOSITION and the new position in the high
// word and the control in lParam; SB_ENDSCROLL follows when the button is
// let go. A half held down steps again after a first delay, then at a
// steady rate. With UDS_ARROWKEYS the Up and Down keys step while the
// control has the focus.
inline constexpr const char16_t* UPDOWN_CLASSW = u"msctls_updown32";
inline constexpr DWORD UDS_WRAP = 0x1, UDS_SETBUDDYINT = 0x2, UDS_ALIGNRIGHT = 0x4, UDS_ALIGNLEFT = 0x8,
                       UDS_AUTOBUDDY = 0x10, UDS_ARROWKEYS = 0x20, UDS_HORZ = 0x40, UDS_NOTHOUSANDS = 0x80;
// UDM_SETRANGE takes MAKELPARAM(upper, lower); UDM_GETRANGE answers the same.
inline constexpr UINT UDM_SETRANGE = 0x0465, UDM_GETRANGE = 0x0466, UDM_SETPOS = 0x0467, UDM_GETPOS = 0x0468,
                      UDM_SETRANGE32 = 0x046F, UDM_GETRANGE32 = 0x0470, UDM_SETPOS32 = 0x0471,
                      UDM_GETPOS32 = 0x0472;
inline constexpr int UDN_DELTAPOS = -722;
struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  int iDelta;
};
// The repeat delays of a half held down (milliseconds of the host clock).
inline constexpr UINT kUpDownFirstRepeat = 400, kUpDownRepeat = 100;

// ---- trackbar
inline constexpr const char16_t* TRACKBAR_CLASSW = u"msctls_trackbar32";
inline constexpr DWORD TBS_AUTOTICKS = 0x1, TBS_VERT = 0x2, TBS_HORZ = 0x0, TBS_TOP = 0x4, TBS_LEFT = 0x4,
                       TBS_BOTTOM = 0x0, TBS_RIGHT = 0x0, TBS_BOTH = 0x8, TBS_NOTICKS = 0x10,
                       TBS_ENABLESELRANGE = 0x20;
inline constexpr UINT TBM_GETPOS = 0x0400, TBM_GETRANGEMIN = 0x0401, TBM_GETRANGEMAX = 0x0402, TBM_GETTIC = 0x0403,
                      TBM_SETTIC = 0x0404, TBM_SETPOS = 0x0405, TBM_SETRANGE = 0x0406, TBM_SETRANGEMIN = 0x0407,
                      TBM_SETRANGEMAX = 0x0408, TBM_CLEARTICS = 0x0409, TBM_SETSEL = 0x040A,
                      TBM_SETSELSTART = 0x040B, TBM_SETSELEND = 0x040C, TBM_GETTICPOS = 0x040F,
                      TBM_GETNUMTICS = 0x0410, TBM_GETSELSTART = 0x0411, TBM_GETSELEND = 0x0412,
                      TBM_CLEARSEL = 0x0413, TBM_SETTICFREQ = 0x0414, TBM_SETPAGESIZE = 0x0415,
                      TBM_GETPAGESIZE = 0x0416, TBM_SETLINESIZE = 0x0417, TBM_GETLINESIZE = 0x0418,
                      TBM_GETTHUMBRECT = 0x0419, TBM_GETCHANNELRECT = 0x041A;
// The codes of the WM_HSCROLL (WM_VSCROLL with TBS_VERT) the bar sends its
// parent: the low word of wParam, the position in the high word.
inline constexpr WORD TB_LINEUP = 0, TB_LINEDOWN = 1, TB_PAGEUP = 2, TB_PAGEDOWN = 3, TB_THUMBPOSITION = 4,
                      TB_THUMBTRACK = 5, TB_TOP = 6, TB_BOTTOM = 7, TB_ENDTRACK = 8;

// ---- tab control
inline constexpr const char16_t* WC_TABCONTROLW = u"SysTabControl32";
// TCS_FORCEICONLEFT and TCS_FORCELABELLEFT place the image (and the label)
// at the left edge of a fixed-width tab, which otherwise centres both.
inline constexpr DWORD TCS_FORCEICONLEFT = 0x0010, TCS_FORCELABELLEFT = 0x0020, TCS_BUTTONS = 0x0100,
                       TCS_MULTILINE = 0x0200, TCS_FIXEDWIDTH = 0x0400, TCS_RAGGEDRIGHT = 0x0800,
                       TCS_FOCUSONBUTTONDOWN = 0x1000, TCS_FOCUSNEVER = 0x8000;
inline constexpr UINT TCM_GETIMAGELIST = 0x1302, TCM_SETIMAGELIST = 0x1303, TCM_GETITEMCOUNT = 0x1304,
                      TCM_DELETEITEM = 0x1308, TCM_DELETEALLITEMS = 0x1309, TCM_GETITEMRECT = 0x130A,
                      TCM_GETCURSEL = 0x130B, TCM_SETCURSEL = 0x130C, TCM_HITTEST = 0x130D, TCM_ADJUSTRECT = 0x1328,
                      TCM_SETITEMSIZE = 0x1329, TCM_SETPADDING = 0x132B,
                      TCM_GETROWCOUNT = 0x132C, TCM_GETCURFOCUS = 0x132F, TCM_SETCURFOCUS = 0x1330,
                      TCM_GETITEMW = 0x133C, TCM_SETITEMW = 0x133D, TCM_INSERTITEMW = 0x133E;
inline constexpr UINT TCIF_TEXT = 0x1, TCIF_IMAGE = 0x2, TCIF_PARAM = 0x8, TCIF_STATE = 0x10;
inline constexpr UINT TCHT_NOWHERE = 0x1, TCHT_ONITEMICON = 0x2, TCHT_ONITEMLABEL = 0x4, TCHT_ONITEM = 0x6;
inline constexpr UINT TCN_FIRST = 0u - 550u, TCN_KEYDOWN = TCN_FIRST, TCN_SELCHANGE = TCN_FIRST - 1,
                      TCN_SELCHANGING = TCN_FIRST - 2;
struct TCITEMW {
  UINT mask;
  DWORD dwState, dwStateMask;
  LPWSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};

// ---- property sheets
// A sheet is a dialog of the layer's own: a tab control (id 0x3020) over
// the pages, made lazily as DS_CONTROL child dialogs from their templates
// when first shown, and the buttons OK, Cancel and Apply (0x3021); a
// wizard (PSH_WIZARD) hides the tabs and offers Back, Next or Finish and
// Cancel instead, its pages hearing PSN_WIZBACK, PSN_WIZNEXT (-1 through
// DWLP_MSGRESULT stays) and PSN_WIZFINISH (nonzero stays). PSM_ADDPAGE
// and PSM_REMOVEPAGE add and take away pages while the sheet is open. Pages
// hear PSN_SETACTIVE, PSN_KILLACTIVE (TRUE through DWLP_MSGRESULT keeps the
// sheet on the page), PSN_APPLY and PSN_RESET as WM_NOTIFY with a PSHNOTIFY;
// only pages that were made hear them. Headless, the modal script answers
// the sheet as a dialog ("dialog 1" is OK).
struct PROPSHEETPAGEW;
using LPFNPSPCALLBACKW = UINT (*)(HWND, UINT, PROPSHEETPAGEW*);
struct PROPSHEETPAGEW {
  DWORD dwSize;
  DWORD dwFlags;
  HINSTANCE hInstance;
  const void* pszTemplate;  // a name (or MAKEINTRESOURCE), or the template itself with PSP_DLGINDIRECT
  HICON hIcon;
  LPCWSTR pszTitle;
  intptr_t (*pfnDlgProc)(HWND, UINT, WPARAM, LPARAM);
  LPARAM lParam;
  LPFNPSPCALLBACKW pfnCallback;
  UINT* pcRefParent;
  LPCWSTR pszHeaderTitle, pszHeaderSubTitle;
};
struct HPROPSHEETPAGE__;
using HPROPSHEETPAGE = HPROPSHEETPAGE__*;
using PFNPROPSHEETCALLBACK = int (*)(HWND, UINT, LPARAM);
struct PROPSHEETHEADERW {
  DWORD dwSize;
  DWORD dwFlags;
  HWND hwndParent;
  HINSTANCE hInstance;
  HICON hIcon;
  LPCWSTR pszCaption;
  UINT nPages;
  UINT nStartPage;
  const PROPSHEETPAGEW* ppsp;    // PSH_PROPSHEETPAGE
  const HPROPSHEETPAGE* phpage;  // otherwise
  PFNPROPSHEETCALLBACK pfnCallback;
};
struct PSHNOTIFY {
  NMHDR hdr;
  LPARAM lParam;
};
inline constexpr DWORD PSP_DEFAULT = 0x0, PSP_DLGINDIRECT = 0x1, PSP_USETITLE = 0x8, PSP_HASHELP = 0x20,
                       PSP_USECALLBACK = 0x80;
inline constexpr DWORD PSH_DEFAULT = 0x0, PSH_PROPTITLE = 0x1, PSH_USEHICON = 0x2, PSH_PROPSHEETPAGE = 0x8,
                       PSH_WIZARD = 0x20, PSH_USEPSTARTPAGE = 0x40, PSH_NOAPPLYNOW = 0x80, PSH_USECALLBACK = 0x100,
                       PSH_HASHELP = 0x200, PSH_MODELESS = 0x400;
inline constexpr UINT PSN_FIRST = 0u - 200u, PSN_SETACTIVE = PSN_FIRST - 0, PSN_KILLACTIVE = PSN_FIRST - 1,
                      PSN_APPLY = PSN_FIRST - 2, PSN_RESET = PSN_FIRST - 3, PSN_HELP = PSN_FIRST - 5,
                      PSN_WIZBACK = PSN_FIRST - 6, PSN_WIZNEXT = PSN_FIRST - 7, PSN_WIZFINISH = PSN_FIRST - 8,
                      PSN_QUERYCANCEL = PSN_FIRST - 9;
inline constexpr LRESULT PSNRET_NOERROR = 0, PSNRET_INVALID = 1, PSNRET_INVALID_NOCHANGEPAGE = 2;
inline constexpr UINT PSM_SETCURSEL = 0x0465, PSM_REMOVEPAGE = 0x0466, PSM_ADDPAGE = 0x0467, PSM_CHANGED = 0x0468,
                      PSM_CANCELTOCLOSE = 0x046B, PSM_UNCHANGED = 0x046D, PSM_APPLY = 0x046E,
                      PSM_SETWIZBUTTONS = 0x0470, PSM_PRESSBUTTON = 0x0471, PSM_SETCURSELID = 0x0472,
                      PSM_GETTABCONTROL = 0x0474, PSM_GETCURRENTPAGEHWND = 0x0476, PSM_SETTITLEW = 0x0478,
                      PSM_SETFINISHTEXTW = 0x0479;
inline constexpr WPARAM PSBTN_BACK = 0, PSBTN_NEXT = 1, PSBTN_FINISH = 2, PSBTN_OK = 3, PSBTN_APPLYNOW = 4,
                        PSBTN_CANCEL = 5;
// PSM_SETWIZBUTTONS: which of a wizard's Back, Next and Finish are offered.
inline constexpr LPARAM PSWIZB_BACK = 0x1, PSWIZB_NEXT = 0x2, PSWIZB_FINISH = 0x4, PSWIZB_DISABLEDFINISH = 0x8;
// The header's callback hears PSCB_INITIALIZED once the sheet's window and
// first page are there.
inline constexpr UINT PSCB_INITIALIZED = 1, PSCB_PRECREATE = 2;
inline constexpr int kSheetTabId = 0x3020, kSheetApplyId = 0x3021, kSheetBackId = 0x3023, kSheetNextId = 0x3024,
                     kSheetFinishId = 0x3025;
// Modal: 1 after OK, 0 after Cancel; modeless (PSH_MODELESS): the sheet's
// window. -1 for a header without pages, or when no page could be made
// (a page whose template cannot be made is left out with one line on
// standard error, and the sheet opens with the others).
intptr_t PropertySheetW(const PROPSHEETHEADERW* header);
HPROPSHEETPAGE CreatePropertySheetPageW(const PROPSHEETPAGEW* page);
BOOL DestroyPropertySheetPage(HPROPSHEETPAGE page);

// WM_NOTIFY from `control` to its parent with the code in `header` (whose
// first three fields are filled in); answers the parent's answer.
LRESULT SendNotify(HWND control, NMHDR* header, UINT code);

}  // namespace vorn
