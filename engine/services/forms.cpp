/*
 * Holds the registered form services and constructors, and supplies the default reading of an
 * entered date. That default picks digits by position from the text, following the current date
 * settings, and does not check that they form a real date.
 */
#include "engine/services/forms.h"

#include <string>

#include "engine/builtins/set_state.h"
#include "engine/interp/errors.h"
#include "engine/builtins/set_switches.h"
#include "engine/objects/date_text.h"

namespace vorn {

namespace {

IFormServices* formServices = nullptr;

// A position beyond the text or any character but 0 to 9 counts as a blank, so short entries need
// no length check by the caller.
char DigitAt(std::u16string_view text, size_t at) {
  const char16_t c = at < text.size() ? text[at] : u' ';
  return c >= u'0' && c <= u'9' ? static_cast<char>(c) : ' ';
}

}  // namespace

bool IFormServices::EntryDateDigits(std::u16string_view text, char digits[8]) {
  const bool century = OnOffSettingIsOn(kSetCentury);
  const DateFormatRow& f = DateFormatInfo(GetSetState().dateFormat);
  const size_t yearAt = static_cast<size_t>(century ? f.yearC : f.year);
  const size_t monthAt = static_cast<size_t>(century ? f.monthC : f.month);
  const size_t dayAt = static_cast<size_t>(century ? f.dayC : f.day);
  for (int i = 0; i < 8; ++i) digits[i] = ' ';
  if (century) {
    for (size_t i = 0; i < 4; ++i) digits[i] = DigitAt(text, yearAt + i);
  } else {
    // A two-digit year goes to the last two year places. With month at 0, day at 3 and year at 6,
    // "03/15/24" gives two blanks and then 240315.
    digits[2] = DigitAt(text, yearAt);
    digits[3] = DigitAt(text, yearAt + 1);
  }
  digits[4] = DigitAt(text, monthAt);
  digits[5] = DigitAt(text, monthAt + 1);
  digits[6] = DigitAt(text, dayAt);
  digits[7] = DigitAt(text, dayAt + 1);
  // Separators are never copied, so an entry holding nothing but "/" marks is blank.
  const bool blank = std::string(digits, 8).find_first_not_of(' ') == std::string::npos;
  // Only a complete two-digit year is windowed: 2 and 4 make 24, and if WindowedYear answers 2024
  // the result is 20240315. A half-typed year keeps its blanks.
  if (!century && digits[2] != ' ' && digits[3] != ' ') {
    const int year = WindowedYear((digits[2] - '0') * 10 + (digits[3] - '0'));
    const std::string four = std::to_string(year);
    for (size_t i = 0; i < 4; ++i) digits[i] = four.size() == 4 ? four[i] : '0';
  }
  return blank;
}

IFormServices& FormServices() {
  // The base class is itself the default service, so callers get a usable object before any
  // registration.
  static IFormServices fallback;
  return formServices ? *formServices : fallback;
}

void SetFormServices(IFormServices* services) { formServices = services; }

FormConstructorEntries& FormConstructors() {
  static FormConstructorEntries entries;
  return entries;
}

void LanguageNewFormEntry(ISupports* self, CVar& result, uint32_t argc, CVar* const* args) {
  // Looked up on each call, so a constructor registered later takes effect without binding the
  // routine again.
  NativeEntry entry = FormConstructors().newForm;
  if (!entry) ThrowRuntimeError(343, u"FORM::FORM");
  entry(self, result, argc, args);
}

void LanguageNewSubFormEntry(ISupports* self, CVar& result, uint32_t argc, CVar* const* args) {
  NativeEntry entry = FormConstructors().newSubForm;
  if (!entry) ThrowRuntimeError(343, u"SUBFORM::SUBFORM");
  entry(self, result, argc, args);
}

}  // namespace vorn
