/*
 * Answers locale questions from fixed United States English data, whatever LCID is passed.
 * GetLocaleInfoW looks up a text by number and GetDateFormatW builds one from a picture; both hand
 * it over through Reply, which holds the buffer rules. The comparisons meet in CompareStringW,
 * while character types and case mapping rest on FoldChar and its inverse LowerChar. Failures
 * return 0 and set the last error.
 */
#include "host/os/locale_info.h"

#include <string>

#include "host/os/clock.h"
#include "host/os/codepage.h"
#include "host/os/errors.h"
#include "host/os/text.h"

namespace vorn {
namespace {

struct FactRow {
  DWORD type;
  const char16_t* text;
};

// Monday comes first to match the order of the LOCALE_SDAYNAME numbers; SYSTEMTIME counts from
// Sunday, so GetDateFormatW shifts its weekday.
const char16_t* const kDays[7] = {u"Monday", u"Tuesday", u"Wednesday", u"Thursday", u"Friday", u"Saturday", u"Sunday"};
const char16_t* const kMonths[12] = {u"January", u"February", u"March",     u"April",   u"May",      u"June",
                                     u"July",    u"August",   u"September", u"October", u"November", u"December"};

// type, text                                     // row
constexpr FactRow kFacts[] = {
    {LOCALE_ILANGUAGE, u"0409"},                  // 1
    {LOCALE_SLANGUAGE, u"English (United States)"},  // 2
    {LOCALE_SABBREVLANGNAME, u"ENU"},             // 3
    {LOCALE_SCOUNTRY, u"United States"},          // 4
    {LOCALE_SDECIMAL, u"."},                      // 5
    {LOCALE_STHOUSAND, u","},                     // 6
    {LOCALE_IDIGITS, u"2"},                       // 7
    {LOCALE_SCURRENCY, u"$"},                     // 8
    {LOCALE_ICURRDIGITS, u"2"},                   // 9
    {LOCALE_ICURRENCY, u"0"},                     // 10
    {LOCALE_SDATE, u"/"},                         // 11
    {LOCALE_STIME, u":"},                         // 12
    {LOCALE_SSHORTDATE, u"M/d/yyyy"},             // 13
    {LOCALE_SLONGDATE, u"dddd, MMMM dd, yyyy"},   // 14
    {LOCALE_IDATE, u"0"},                         // 15
    {LOCALE_ITIME, u"0"},                         // 16
    {LOCALE_ICENTURY, u"1"},                      // 17
    {LOCALE_ITLZERO, u"0"},                       // 18
    {LOCALE_S1159, u"AM"},                        // 19
    {LOCALE_S2359, u"PM"},                        // 20
    {LOCALE_SENGLANGUAGE, u"English"},            // 21
    {LOCALE_ICOUNTRY, u"1"},                      // 22 the country code
    {LOCALE_IMEASURE, u"1"},                      // 23 inches (0 metric)
};

// Sizes count the terminator: "AM" needs 3. A size of 0 asks for that number and writes nothing,
// so the buffer may be null then; a short buffer is left untouched.
int Reply(const std::u16string& text, char16_t* buffer, int size) {
  const int needed = static_cast<int>(text.size()) + 1;
  if (size == 0) return needed;
  if (!buffer || size < needed) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  text.copy(buffer, text.size());
  // u16string::copy writes no terminator, so it is added here; the check above left room for it.
  buffer[text.size()] = 0;
  return needed;
}

// A negative count means the text runs up to its terminator; otherwise exactly that many
// characters are taken, embedded zeros included.
std::u16string_view Counted(const char16_t* s, int count) {
  return count < 0 ? std::u16string_view(s) : std::u16string_view(s, static_cast<size_t>(count));
}

// Pads with zeros but never cuts: 7 at width 2 gives "07", 12 at width 1 stays "12".
std::u16string Number(unsigned v, int width) {
  std::u16string s = Utf8ToUtf16(std::to_string(v));
  while (static_cast<int>(s.size()) < width) s.insert(s.begin(), u'0');
  return s;
}

// The lower-case partner of an upper-case letter (the inverse of FoldChar).
char16_t LowerChar(char16_t c) {
  if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
  // In these Latin-1, Greek and Cyrillic ranges the lower-case letter lies 32 higher. 0xD7 is the
  // multiplication sign and 0x3A2 is unassigned, so both are left alone.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
    return static_cast<char16_t>(c + 32);
  // This Cyrillic block lies 80 below its partners: 0x401 becomes 0x451.
  if (c >= 0x400 && c <= 0x40F) return static_cast<char16_t>(c + 80);
  if (c == 0x178) return 0xFF;
  // Letters here mostly come in neighbouring pairs, upper case first. The step to c + 1 is taken
  // when c folds to itself and its neighbour folds to c, so a lower-case or unpaired character
  // passes through unchanged.
  if (c >= 0x100 && c < 0x17F && FoldChar(c) == c && FoldChar(static_cast<char16_t>(c + 1)) == c)
    return static_cast<char16_t>(c + 1);
  return c;
}

}  // namespace

LCID GetUserDefaultLCID() { return 0x409; }
LCID GetSystemDefaultLCID() { return 0x409; }

int GetLocaleInfoW(LCID, DWORD type, char16_t* buffer, int size) {
  type &= ~0x40000000u;  // LOCALE_NOUSEROVERRIDE and LOCALE_RETURN_NUMBER are not told apart
  std::u16string text;
  if (type == LOCALE_IDEFAULTCODEPAGE) {
    text = Utf8ToUtf16(std::to_string(GetOEMCP()));
  } else if (type == LOCALE_IDEFAULTANSICODEPAGE) {
    text = Utf8ToUtf16(std::to_string(GetACP()));
  } else if (type >= LOCALE_SDAYNAME1 && type < LOCALE_SDAYNAME1 + 7) {
    text = kDays[type - LOCALE_SDAYNAME1];
  } else if (type >= LOCALE_SABBREVDAYNAME1 && type < LOCALE_SABBREVDAYNAME1 + 7) {
    // The English short names are the first three letters, so "Wednesday" gives "Wed" and no
    // second table is needed.
    text = std::u16string(kDays[type - LOCALE_SABBREVDAYNAME1]).substr(0, 3);
  } else if (type >= LOCALE_SMONTHNAME1 && type < LOCALE_SMONTHNAME1 + 12) {
    text = kMonths[type - LOCALE_SMONTHNAME1];
  } else if (type >= LOCALE_SABBREVMONTHNAME1 && type < LOCALE_SABBREVMONTHNAME1 + 12) {
    text = std::u16string(kMonths[type - LOCALE_SABBREVMONTHNAME1]).substr(0, 3);
  } else {
    bool found = false;
    for (const FactRow& row : kFacts)
      if (row.type == type) text = row.text, found = true;
    // An unknown number must fail here, since an empty text would otherwise be reported as a valid
    // answer of length 1.
    if (!found) {
      SetLastError(ERROR_INVALID_FLAGS);
      return 0;
    }
  }
  return Reply(text, buffer, size);
}

int CompareStringW(LCID, DWORD flags, const char16_t* a, int countA, const char16_t* b, int countB) {
  if (!a || !b) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string_view x = Counted(a, countA), y = Counted(b, countB);
  int order;
  if (flags & NORM_IGNORECASE) {
    order = CompareNoCase(x, y);
  } else {
    order = x.compare(y);
    // compare promises just a sign, so the value is cut to -1, 0 or 1 before 2 is added.
    order = order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  // Shifts -1, 0, 1 to CSTR_LESS_THAN, CSTR_EQUAL and CSTR_GREATER_THAN, which keeps 0 free to
  // mean failure.
  return order + 2;
}

int lstrcmpW(const char16_t* a, const char16_t* b) {
  // A null string compares as an empty one, so CompareStringW cannot fail on it, and taking off 2
  // restores the usual negative, zero or positive result.
  return CompareStringW(LOCALE_USER_DEFAULT, 0, a ? a : u"", -1, b ? b : u"", -1) - 2;
}

int lstrcmpiW(const char16_t* a, const char16_t* b) {
  return CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a ? a : u"", -1, b ? b : u"", -1) - 2;
}

BOOL GetStringTypeW(DWORD infoType, const char16_t* text, int count, WORD* types) {
  if (!text || !types || infoType != CT_CTYPE1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string_view s = Counted(text, count);
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    WORD t = 0;
    // Case is found by trying the mappings: an upper-case letter folds to itself but has a
    // different lower-case partner. A digit is unchanged by both and gets neither bit.
    const bool upper = FoldChar(c) == c && LowerChar(c) != c;
    const bool lower = FoldChar(c) != c;
    if (upper) t |= C1_UPPER | C1_ALPHA;
    if (lower) t |= C1_LOWER | C1_ALPHA;
    if (c >= u'0' && c <= u'9') t |= C1_DIGIT | C1_XDIGIT;
    if ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')) t |= C1_XDIGIT;
    if (c == u' ' || (c >= 9 && c <= 13) || c == 0xA0) t |= C1_SPACE;
    if (c == u' ' || c == u'\t' || c == 0xA0) t |= C1_BLANK;
    if (c < 0x20 || (c >= 0x7F && c < 0xA0)) t |= C1_CNTRL;
    // Reads the letter and digit bits set above, so it has to come after them; in ASCII, what is
    // visible and neither letter nor digit counts as punctuation.
    if ((c > 0x20 && c < 0x7F && !(t & (C1_ALPHA | C1_DIGIT))) || (c > 0xA0 && c < 0xC0) || c == 0xD7 || c == 0xF7)
      t |= C1_PUNCT;
    if (c >= 0x100 && !(t & C1_ALPHA) && c != 0x3000) t |= C1_ALPHA;  // beyond Latin-1: letters of other scripts
    types[i] = t;
  }
  return 1;
}

BOOL GetStringTypeExW(LCID, DWORD infoType, const char16_t* text, int count, WORD* types) {
  return GetStringTypeW(infoType, text, count, types);
}

int LCMapStringW(LCID, DWORD flags, const char16_t* src, int count, char16_t* dst, int size) {
  if (!src) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Works on a copy, so dst may be the same buffer as src.
  std::u16string s(Counted(src, count));
  // With a negative count the terminator is part of the result: "Abc" gives 4 and ends in zero.
  // With a count of 3 it gives 3 and no terminator is written.
  if (count < 0) s.push_back(0);
  for (char16_t& c : s) {
    // With both flags set the lower-case step runs last and decides the result.
    if (flags & LCMAP_UPPERCASE) c = FoldChar(c);
    if (flags & LCMAP_LOWERCASE) c = LowerChar(c);
  }
  if (size == 0) return static_cast<int>(s.size());
  if (!dst || size < static_cast<int>(s.size())) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  s.copy(dst, s.size());
  return static_cast<int>(s.size());
}

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, const char16_t* format, char16_t* buffer, int size) {
  SYSTEMTIME now;
  if (!date) {
    GetLocalTime(&now);
    date = &now;
  }
  // The month indexes kMonths below, so a value outside 1 to 12 has to stop here.
  if (date->wMonth < 1 || date->wMonth > 12) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string_view f = format                     ? std::u16string_view(format)
                                 : (flags & DATE_LONGDATE) ? std::u16string_view(u"dddd, MMMM dd, yyyy")
                                                           : std::u16string_view(u"M/d/yyyy");
  std::u16string out;
  for (size_t i = 0; i < f.size();) {
    const char16_t c = f[i];
    size_t run = 1;
    while (i + run < f.size() && f[i + run] == c) ++run;
    // Quoted text is copied without its quotes, and a missing closing quote takes the rest of the
    // picture. For 5 March, "d 'of' MMMM" gives "5 of March".
    if (c == u'\'') {
      const size_t close = f.find(u'\'', i + 1);
      out += f.substr(i + 1, (close == std::u16string_view::npos ? f.size() : close) - i - 1);
      i = close == std::u16string_view::npos ? f.size() : close + 1;
      continue;
    }
    // SYSTEMTIME has Sunday as 0: (0 + 6) % 7 = 6 picks Sunday, the last name, and Monday's 1
    // picks index 0.
    const unsigned weekday = (date->wDayOfWeek + 6) % 7;  // Monday first in the names
    if (c == u'd') {
      out += run <= 2 ? Number(date->wDay, static_cast<int>(run)) : run == 3 ? std::u16string(kDays[weekday]).substr(0, 3) : kDays[weekday];
    } else if (c == u'M') {
      out += run <= 2 ? Number(date->wMonth, static_cast<int>(run))
             : run == 3 ? std::u16string(kMonths[date->wMonth - 1]).substr(0, 3) : kMonths[date->wMonth - 1];
    } else if (c == u'y') {
      // For 2007, y gives "7", yy gives "07", and three or more give "2007".
      out += run <= 2 ? Number(date->wYear % 100, run == 1 ? 1 : 2) : Number(date->wYear, 4);
    } else {
      out.append(run, c);
    }
    i += run;
  }
  return Reply(out, buffer, size);
}

}  // namespace vorn
