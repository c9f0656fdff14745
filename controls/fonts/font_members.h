// The font members of every class whose objects show a window's Font
// object on their interface 17: fontName, fontSize, fontBold, fontItalic,
// fontStrikeout and fontUnderline (the common records 28 to 35), with the
// font dialog as the builder of fontName and IsFontNameStored as its
// stored-test. The interface's operations are registered once here, so the
// scale fonts of forms (the same slots) read and write through them too.
// Callers: the control base and the Form's member table, before a class map
// that lists these records is first built.
#pragma once
#include <cstdint>

namespace vorn {

enum FontMemberRecord : uint16_t {
  kFontNameRecord = 28,
  kFontSizeRecord = 29,
  kFontBoldRecord = 30,
  kFontItalicRecord = 33,
  kFontStrikeoutRecord = 34,
  kFontUnderlineRecord = 35,
};

void RegisterFontMembers();

}  // namespace vorn
