// Japanese text services: the named width and kana translations of the
// current language driver, the romanization of kana, the comparison functions
// handed to the database engine for Japanese index keys, and the input-method
// object. The built-in functions BTOW(), WTOB(), TOHIRA(), TOKATA() and
// TOROMAJI(), the String class and the entry fields call them. There is no
// input method on this platform: CIME stays inert (every operation does
// nothing and answers 0), and FEPMODE() only remembers its number.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// Translates by the current driver's translation of that name; a name the
// driver lacks leaves the text unchanged.
std::u16string TranslateJapaneseText(std::u16string_view source, const char* translationName);
std::u16string ToHalfWidthText(std::u16string_view source);   // "tohwc"
std::u16string ToFullWidthText(std::u16string_view source);   // "tofwc"
std::u16string ToHiraganaText(std::u16string_view source);    // "tohiragana"
std::u16string ToKatakanaText(std::u16string_view source);    // "tokatakana"

// The driver's two text modes (2 the driver's own, 1 the other) and the
// conversions between them, each from a source into a destination of the
// same count of characters (a character whose translation is not one
// character stays as it is). The project's drivers keep mode 1 from start to
// exit; the editor window compares the mode with the one it was made in.
int LocaleTextMode();
struct LocaleTextConversionPair {
  void (*toMode2)(const char16_t* source, char16_t* destination, int count);
  void (*fromMode2)(const char16_t* source, char16_t* destination, int count);
};
LocaleTextConversionPair LocaleTextConversions();

// Each run of kana replaced by its romanization.
std::u16string ToRomajiText(std::u16string_view source);
// Romanizes Shift-JIS text (upper-case romaji; other characters copied).
std::string RomanizeShiftJis(std::string_view text);

// Japanese index sort types 1 to 5.
int32_t OpenJapaneseDriverLocale(int sortType);
int IntlAsianSort1(void* context, const char* left, const char* right, int length);
int IntlAsianSort2(void* context, const char* left, const char* right, int length);
int IntlAsianSort3(void* context, const char* left, const char* right, int length);
int IntlAsianSort4(void* context, const char* left, const char* right, int length);
int IntlAsianSort5(void* context, const char* left, const char* right, int length);
// The compare function of sort type 1 to 5 once its locale opens; null for
// another type or a locale that does not open.
using AsianSortFn = int (*)(void* context, const char* left, const char* right, int length);
AsianSortFn AsianSortOfType(int sortType);
int IntlGetTrueStrLen(const char* text, int count);

// The input-method object (one per process).
struct CIME {
  uint32_t inputMode = 0;       // the remembered mode
  void* module = nullptr;       // null: input-method support is off
};
void CreateIme();
void DestroyIme();
CIME* Ime();

using WindowHandle = void*;
void ImeOpen(WindowHandle window);
void ImeClose(WindowHandle window);
int ImeEnable(WindowHandle window, int flag);
int ImeGetOpenStatus(WindowHandle window);
int ImeGetInputMode(WindowHandle window);
void ImeSetInputMode(WindowHandle window, int mode);
uint32_t ImeRememberedMode();
void ImeRememberInputMode(uint32_t mode);
std::u16string ImeGetResultString(WindowHandle window);
std::u16string ImeGetResultReadingString(WindowHandle window);
void ImeSetCompositionWindow(WindowHandle window, int x, int y);

}  // namespace vorn
