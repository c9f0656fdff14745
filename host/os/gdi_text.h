// Fonts and text of the drawing layer: LOGFONT matched through fontconfig
// (the project's font file maps the faces programs name to the installed
// ones; tests pin it with FONTCONFIG_FILE), TEXTMETRIC from FreeType, the
// measuring calls with fit and positions, TextOut, ExtTextOut and DrawText.
// A negative height asks for the character height, a positive one for the
// cell height; GetTextFace answers the face that was asked for.
#pragma once
#include "host/os/gdi_types.h"

namespace vorn {

HFONT CreateFontIndirectW(const LOGFONTW* font);
// Adds the faces of a font file for this process alone (FR_PRIVATE, the
// only kind there is here): 1, or 0 when the file holds no font. A face of
// bitmap strikes only answers no outline bits (TMPF_VECTOR, TMPF_TRUETYPE).
inline constexpr DWORD FR_PRIVATE = 0x10;
int AddFontResourceExW(LPCWSTR file, DWORD flags, void* reserved);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW* metrics);
// The installed families (fontconfig's), one call each in name order, or
// only those named `face` (ignoring case); the procedure answers 0 to stop.
// A family's record has ANSI_CHARSET and FIXED_PITCH | FF_MODERN for a
// monospaced family, else VARIABLE_PITCH | FF_SWISS. Answers the last
// answer of the procedure (1 when nothing was enumerated).
inline constexpr DWORD TRUETYPE_FONTTYPE = 4;
using FONTENUMPROCW = int (*)(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM data);
int EnumFontsW(HDC hdc, LPCWSTR face, FONTENUMPROCW proc, LPARAM data);
// The same families and, beside them, the face names the project's font
// file maps to installed faces ("MS Sans Serif", "Arial", ...), in name
// order; `filter` names one face (empty: all) and a character set
// (DEFAULT_CHARSET or ANSI_CHARSET: all; any other: none). The record
// handed to the procedure is an ENUMLOGFONTEXW.
struct ENUMLOGFONTEXW {
  LOGFONTW elfLogFont;
  WCHAR elfFullName[64];
  WCHAR elfStyle[LF_FACESIZE];
  WCHAR elfScript[LF_FACESIZE];
};
int EnumFontFamiliesExW(HDC hdc, const LOGFONTW* filter, FONTENUMPROCW proc, LPARAM data, DWORD flags);
int GetTextFaceW(HDC hdc, int size, LPWSTR face);
BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR text, int count, SIZE* size);
// `fit`: how many characters fit in `maxExtent`; `dx`: the extent up to
// and with each character.
BOOL GetTextExtentExPointW(HDC hdc, LPCWSTR text, int count, int maxExtent, int* fit, int* dx, SIZE* size);
BOOL GetCharWidth32W(HDC hdc, UINT first, UINT last, int* widths);
UINT SetTextAlign(HDC hdc, UINT align);
UINT GetTextAlign(HDC hdc);
int SetTextCharacterExtra(HDC hdc, int extra);
// Text calls (drawing and measuring) spread `extra` logical units over the
// first `breaks` blanks of their text (the remainder to the first ones)
// until (0, 0) ends it.
BOOL SetTextJustification(HDC hdc, int extra, int breaks);
BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR text, int count);
BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT count, const int* dx);
// Lines, word breaks at blanks, "&" prefixes (DT_NOPREFIX draws them),
// alignment; DT_VCENTER and DT_BOTTOM act only with DT_SINGLELINE.
// DT_EDITCONTROL draws as a multi-line edit control does: a line after the
// first that would stand partly below the rectangle is not drawn.
// Answers the height of the text.
int DrawTextW(HDC hdc, LPCWSTR text, int count, RECT* rect, UINT format);
// DrawText with margins: null parameters draw as DrawTextW; else the text
// is drawn between the margins (tabs stay at eight average characters,
// iTabLength is not read) and uiLengthDrawn tells how many characters were
// taken.
struct DRAWTEXTPARAMS {
  UINT cbSize;
  int iTabLength;
  int iLeftMargin;
  int iRightMargin;
  UINT uiLengthDrawn;
};
int DrawTextExW(HDC hdc, LPWSTR text, int count, RECT* rect, UINT format, DRAWTEXTPARAMS* params);
// Grayed text: the output routine (null: TextOut of `data` as a text of
// `count` characters, measured when the size is 0) draws black on white into
// a monochrome memory context of `width` x `height` with the context's font;
// every other pixel of what it drew is then painted at (x, y) with `brush`.
// Answers what the routine answered.
using GRAYSTRINGPROC = BOOL (*)(HDC hdc, LPARAM data, int count);
BOOL GrayStringW(HDC hdc, HBRUSH brush, GRAYSTRINGPROC output, LPARAM data, int count, int x, int y, int width,
                 int height);

}  // namespace vorn
