/*
 * Checks Soundex with a language driver made for the test, which replaces the global CurrentLocale
 * during the calls; the saved locale is put back before the driver is deleted.
 */
#include <gtest/gtest.h>

#include "engine/interp/soundex.h"
#include "platform/locale.h"

namespace vorn {
namespace {

TEST(Soundex, DigitsFromTheLanguageDriver) {
  // The soundex digits are the language driver's.
  CLocale* driver = nullptr;
  ASSERT_EQ(CreateLocale(&driver, u"TZWINUS0"), 0);
  CLocale* const saved = CurrentLocale;
  CurrentLocale = driver;
  EXPECT_EQ(Soundex(u"TABLE"), u"T140");
  EXPECT_EQ(Soundex(u""), u"0000");
  EXPECT_EQ(Soundex(u"  robert"), u"R163");
  // Leading blanks are skipped, but a leading digit gives 0000, the same as an empty text.
  EXPECT_EQ(Soundex(u"1abc"), u"0000");
  CurrentLocale = saved;
  delete driver;
}

}  // namespace
}  // namespace vorn
