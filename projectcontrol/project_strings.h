// The project control's string table in its five languages (English, German,
// Spanish, Italian, Japanese) and the month names of its project-file date
// line. The language is the primary language of the user's locale, English
// when the table has none of it; tests may choose one.
#pragma once
#include <cstdint>
#include <string>

namespace vorn::project {

enum : unsigned {
  kStringTypeName = 100, kStringPageName = 101, kStringPageCaption = 102, kStringListView = 200,
  kStringFileGenerated = 201, kStringAlreadyExist = 202, kStringOnlyFileNames = 203, kStringFileName = 240,
  kStringExcludeFromBuild = 241, kStringIncludeInTarget = 242, kStringFolderName = 243,
  kStringFolderExtensions = 244, kStringFolderType = 245, kStringCustom = 246, kStringStandard = 247,
  kStringTrue = 250, kStringFalse = 251, kStringNotApplicable = 252,
};

// The languages of the table by their primary language id.
inline constexpr uint16_t kLangEnglish = 0x09, kLangGerman = 0x07, kLangSpanish = 0x0A, kLangItalian = 0x10,
                          kLangJapanese = 0x11;

// Text of `id` in the current language, UTF-16; empty for a number the table lacks.
std::u16string ProjectString(unsigned id);
// The full month name (1-12) in the current language.
std::u16string ProjectMonthName(int month);
// 0 goes back to the user's locale.
void SetProjectLanguage(uint16_t primaryLanguage);
uint16_t ProjectLanguage();

}  // namespace vorn::project
