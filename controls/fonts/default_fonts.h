// The default font settings and the seven cached user-interface fonts.
//
// InitDefaultFonts fixes, once at start-up of every front end, the
// application and control faces and sizes (string resources, replaced by
// the [DefaultFonts] settings that parse), the printer face and the font
// character set; a first use of any of them runs it when no start-up did.
// GetStockUIFont hands out the shared fonts by kind 0 to 6 (callers select
// them, never delete them). The font text ("Arial, 10 bold underline") is
// read and written by ParseFontSpec and FormatFontSpec. Callers: the Font
// object, the frame, editors, designers and dialogs.
#pragma once
#include <string>
#include <string_view>

#include "host/framework/gdi_object.h"

namespace vorn {

struct DefaultFontSettings {
  std::u16string applicationFace;
  int applicationSize = 0;  // points
  std::u16string controlFace;
  int controlSize = 0;  // points
  // The face the default faces print in; empty (our screen faces are
  // outline faces every device has): they print as they show.
  std::u16string printerFace;
  // The default value of fontName: a copy of the control face, at most 80 characters.
  std::u16string defaultFace;
};

// Reads the resources and settings again (the cached fonts already made stay).
void InitDefaultFonts();
const DefaultFontSettings& DefaultFonts();
// The font character set: that of the screen's system font, else (double-
// byte systems) SHIFTJIS_CHARSET for code page 932, else DEFAULT_CHARSET.
// The screen is asked on the first call, so that a front end without
// windows never starts the font library.
BYTE FontCharSet();

inline constexpr int kStockUIFontCount = 7;
// The cached font of a kind 0 to 6, made on first request; null for any other kind.
CFont* GetStockUIFont(int kind);
// Deletes the cached fonts (program end; a test that changes the settings).
void FreeStockUIFonts();
// LOGPIXELSY of the screen, read once.
int ScreenLogPixelsY();

struct FontSpec {
  std::u16string face;
  double size = 0;  // points; -1 in FormatFontSpec: no size
  bool bold = false, italic = false, strikeout = false, underline = false;
};
// False when the text has no comma or nothing after it; the description is then
// the control face at the control size with every style off.
bool ParseFontSpec(std::u16string_view text, FontSpec* spec, bool withSize);
std::u16string FormatFontSpec(const FontSpec& spec);

// Fills in the character set and pitch of a record whose face the device
// (the screen when null) has; any other face keeps FF_SWISS.
void CheckFontOnDevice(HDC hdc, LOGFONTW* font);

// The language's font dialog, which the application frame registers: it
// shows the record (face, size, styles) and, when the user confirms, fills
// it and the chosen point size and answers true.
using FontDialogRunner = bool (*)(LOGFONTW* font, const char16_t* title, int* pointSize);
void SetFontDialogRunner(FontDialogRunner runner);
FontDialogRunner GetFontDialogRunner();

}  // namespace vorn
