// The dialog manager: dialogs built from templates (the platform's
// in-memory layout, from resources or the caller; counts, lengths and
// offsets are checked before anything is built), dialog units from the
// template's font, DS_CENTER, DS_MODALFRAME and DS_CONTROL child dialogs,
// WM_INITDIALOG and its focus rule, keyboard navigation (IsDialogMessage),
// DefDlgProc with DWLP_MSGRESULT, and the modal loop: it disables the
// owner, sends it WM_ENTERIDLE (MSGF_DIALOGBOX) whenever the queue is
// empty, and enables and activates it again at the end. Headless, once
// WM_ENTERIDLE has brought no input, the loop takes "dialog BUTTON
// ITEM=TEXT ..." from the modal script (item texts set, then the button's
// WM_COMMAND, so the dialog's own checks run); without one the dialog is
// cancelled. With VORN_SNAPSHOTS naming a folder, each modal dialog is
// saved there as PNG just before it is answered.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "host/os/user_types.h"

namespace vorn {

using DLGPROC = intptr_t (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr UINT WM_INITDIALOG = 0x0110, WM_NEXTDLGCTL = 0x0028, WM_GETDLGCODE = 0x0087,
                      WM_SETFONT = 0x0030, WM_GETFONT = 0x0031, WM_CTLCOLORMSGBOX = 0x0132,
                      WM_CTLCOLOREDIT = 0x0133, WM_CTLCOLORLISTBOX = 0x0134, WM_CTLCOLORBTN = 0x0135,
                      WM_CTLCOLORDLG = 0x0136, WM_CTLCOLORSCROLLBAR = 0x0137, WM_CTLCOLORSTATIC = 0x0138;
inline constexpr UINT DM_GETDEFID = 0x0400, DM_SETDEFID = 0x0401;
inline constexpr WORD DC_HASDEFID = 0x534B;
inline constexpr int DWLP_MSGRESULT = 0, DWLP_DLGPROC = 8, DWLP_USER = 16;
inline constexpr DWORD DS_ABSALIGN = 0x01, DS_SETFONT = 0x40, DS_MODALFRAME = 0x80, DS_CONTROL = 0x400,
                       DS_CENTER = 0x800, DS_3DLOOK = 0x4;
inline constexpr DWORD WS_EX_CONTROLPARENT = 0x00010000;
inline constexpr LRESULT DLGC_WANTARROWS = 0x1, DLGC_WANTTAB = 0x2, DLGC_WANTALLKEYS = 0x4, DLGC_WANTMESSAGE = 0x4,
                         DLGC_HASSETSEL = 0x8, DLGC_DEFPUSHBUTTON = 0x10, DLGC_UNDEFPUSHBUTTON = 0x20,
                         DLGC_RADIOBUTTON = 0x40, DLGC_WANTCHARS = 0x80, DLGC_STATIC = 0x100, DLGC_BUTTON = 0x2000;
inline constexpr UINT BM_GETCHECK = 0x00F0, BM_SETCHECK = 0x00F1, BM_SETSTYLE = 0x00F4, BM_CLICK = 0x00F5;
inline constexpr WPARAM BST_UNCHECKED = 0, BST_CHECKED = 1;
inline constexpr DWORD BS_PUSHBUTTON = 0x0, BS_DEFPUSHBUTTON = 0x1;
inline constexpr WORD BN_CLICKED = 0;

// The mnemonic a window's text marks ("&N" gives 'N', folded as FoldChar
// folds; "&&" is a plain "&"), 0 for none.
char16_t WindowMnemonic(HWND h);

// A dialog template as its parts; BuildDialogTemplate writes the
// platform's in-memory layout of it (class names as texts).
struct ItemTemplate {
  DWORD style = 0, exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  WORD id = 0;
  std::u16string className, title;
  std::vector<BYTE> creation;
};

struct DialogTemplate {
  DWORD style = 0, exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;
  std::u16string menu, className, title, face;
  WORD menuOrdinal = 0;
  WORD pointSize = 0;
  std::vector<ItemTemplate> items;
};

// A small modal dialog of the system's own: a popup with a caption and a
// system menu in a modal frame, in the 8-point dialog font, of that size in
// dialog units; and its OK (the default) and Cancel buttons side by side,
// 50 by 14 each, from (x, y).
DialogTemplate ModalDialogFrame(std::u16string_view title, short cx, short cy);
void AddOkCancelButtons(DialogTemplate& t, short x, short y);

std::optional<DialogTemplate> ParseDialogTemplate(const void* data, size_t size);
std::string BuildDialogTemplate(const DialogTemplate& dialogTemplate);

HWND CreateDialogIndirectParamW(HINSTANCE instance, const void* dialogTemplate, HWND parent, DLGPROC proc,
                                LPARAM param);
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
// A template in memory whose size is known: refused when it runs past it.
HWND CreateDialogFromTemplate(HINSTANCE instance, const void* dialogTemplate, size_t size, HWND parent,
                              DLGPROC proc, LPARAM param);
// The modal run: the EndDialog result, or -1 when the dialog cannot be made.
intptr_t DialogBoxIndirectParamW(HINSTANCE instance, const void* dialogTemplate, HWND parent, DLGPROC proc,
                                 LPARAM param);
intptr_t DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, intptr_t result);
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
BOOL IsDialogMessageW(HWND dialog, MSG* msg);

BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
HWND NextDlgCtrl(HWND dialog, BOOL previous);  // moves the focus to the next tab stop
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int size);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

// The modal loop of the layer's own modal windows (the message box): runs
// until EndDialog; `answer` is called when the script must answer, after
// the snapshot named by `kind`.
intptr_t RunModalDialog(HWND dialog, HWND owner, void (*answer)(HWND dialog), const char* kind);
// Saves the dialog as "<VORN_SNAPSHOTS>/<kind>-<n>.png" when the folder is
// set; a folder that takes no picture is named once on standard error with
// the reason, and the modal run goes on.
void SnapshotModal(HWND dialog, const char* kind);
// What a script's "dialog BUTTON ITEM=TEXT ..." does, from the text after
// "dialog": the item texts set, then the button pressed.
void AnswerDialog(HWND dialog, const std::u16string& answer);
// The answer as the modal log shows it: the text for an ES_PASSWORD edit
// as one "*" per character.
std::u16string MaskedAnswer(HWND dialog, const std::u16string& answer);

}  // namespace vorn
