// Handlers of the string built-in functions: search and substrings (AT(),
// ATC(), RAT(), RATC(), LEFT(), LEFTC(), RIGHT(), RIGHTC(), SUBSTR(),
// SUBSTRC(), STUFF(), STUFFC(), LIKE(), LIKEC(), LEN(), CLEN()), building and
// characters (LTRIM(), RTRIM(), CENTER(), SPACE(), REPLICATE(), UPPER(),
// LOWER(), PROPER(), ISALPHA(), ISLOWER(), ISUPPER(), ASC(), CHR(),
// SOUNDEX(), DIFFERENCE(), ANSI(), OEM(), TRANSFORM(), MLINE(), MEMLINES())
// and the double-byte and Japanese text functions (ISCHINA(), BTOW(), WTOB(),
// TOHIRA(), TOKATA(), TOROMAJI(), FEPMODE(), ATOC(), ATOCL()). The built-in
// function table calls them; case, classes and collation come from the
// locale's character services.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

void BuiltinAT();
void BuiltinATC();
void BuiltinRAT();
void BuiltinRATC();
void BuiltinLEFT();
void BuiltinLEFTC();
void BuiltinRIGHT();
void BuiltinRIGHTC();
void BuiltinSUBSTR();
void BuiltinSUBSTRC();
void BuiltinSTUFF();
void BuiltinSTUFFC();
void BuiltinLIKE();
void BuiltinLIKEC();
void BuiltinLEN();
void BuiltinCLEN();

void BuiltinLTRIM();
void BuiltinRTRIM();
void BuiltinCENTER();
void BuiltinSPACE();
void BuiltinREPLICATE();
void BuiltinUPPER();
void BuiltinLOWER();
void BuiltinPROPER();
void BuiltinISALPHA();
void BuiltinISLOWER();
void BuiltinISUPPER();
void BuiltinASC();
void BuiltinCHR();
void BuiltinSOUNDEX();
void BuiltinDIFFERENCE();
void BuiltinANSI();
void BuiltinOEM();
void BuiltinTRANSFORM();
void BuiltinMLINE();
void BuiltinMEMLINES();

void BuiltinISCHINA();
void BuiltinBTOW();
void BuiltinWTOB();
void BuiltinTOHIRA();
void BuiltinTOKATA();
void BuiltinTOROMAJI();
void BuiltinFEPMODE();
void BuiltinATOC();
void BuiltinATOCL();

// The search core of AT(), also the `$` operator's: the 1-based character
// index of occurrence n (occurrences may overlap), 0 when absent.
uint32_t FindOccurrence(std::u16string_view search, std::u16string_view target, uint32_t n);
// The same from the end (RAT()).
uint32_t FindOccurrenceFromEnd(std::u16string_view search, std::u16string_view target, uint32_t n);
// DIFFERENCE() of two sound codes: 0 to 4.
int SoundCodeDifference(std::u16string_view a, std::u16string_view b);
// Text cores shared with the String class. Trim blanks (and U+3000 on
// double-byte systems) at either end.
bool IsTrimBlank(char16_t c);
std::u16string TrimLeadingBlanks(std::u16string_view text);
std::u16string TrimTrailingBlanks(std::u16string_view text);
// PROPER(): the first character of every word upper-cased, the rest lower;
// words are separated by blanks and ASCII white space.
bool IsWordSeparator(char16_t c);
std::u16string ProperCaseText(std::u16string_view text);
// ASC() and CHR(): a character's code in the engine's narrow set (lead byte
// x 256 + trail byte for a double-byte character) and back; codes run to
// MaxNarrowCharCode (255, or 65535 on double-byte systems).
int32_t NarrowCharCode(char16_t c);
int32_t MaxNarrowCharCode();
char16_t CharOfNarrowCode(uint16_t code);

}  // namespace vorn
