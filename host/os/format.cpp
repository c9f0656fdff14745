/*
 * Formats typed arguments in the printf manner and builds Windows messages on top of that.
 * wvsprintfW walks the format and hands each conversion to Convert, which appends to the text and
 * moves the position on. FormatMessageW first finds its pattern, then turns each numbered insert
 * into a small format of its own and runs it through wvsprintfW with a single argument. wvsprintfW
 * is not told the size of its buffer, so callers must provide kFormatLimit characters, as both
 * callers here do.
 */
#include "host/os/format.h"

#include <cstdio>
#include <string>

#include "host/os/codepage.h"
#include "host/os/errors.h"
#include "host/os/global_memory.h"
#include "host/os/modules.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// Takes digits from the lowest up and puts each in front. The loop body runs once even for 0,
// which gives "0" and not an empty text.
std::u16string Digits(uint64_t v, unsigned base, bool upper) {
  const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  std::u16string s;
  do {
    s.insert(s.begin(), static_cast<char16_t>(digits[v % base]));
    v /= base;
  } while (v);
  return s;
}

// One conversion at `at` (just past "%"); appends to `out` and advances.
// Answers false when the conversion is incomplete.
bool Convert(std::u16string_view f, size_t& at, const FormatArg* arg, std::u16string& out) {
  bool left = false, zero = false, alternate = false;
  for (; at < f.size(); ++at) {
    if (f[at] == u'-') left = true;
    else if (f[at] == u'0') zero = true;
    else if (f[at] == u'#') alternate = true;
    else break;
  }
  // The flag loop has already taken leading zeros, so "%08x" arrives here with zero set and leaves
  // with width 8.
  size_t width = 0, precision = 0;
  bool hasPrecision = false;
  while (at < f.size() && f[at] >= u'0' && f[at] <= u'9') width = width * 10 + (f[at++] - u'0');
  if (at < f.size() && f[at] == u'.') {
    hasPrecision = true;
    ++at;
    while (at < f.size() && f[at] >= u'0' && f[at] <= u'9') precision = precision * 10 + (f[at++] - u'0');
  }
  if (width > kFormatLimit) width = kFormatLimit;
  bool narrow = false, wide = false, big = false;
  for (; at < f.size(); ++at) {
    // For I64, the two extra steps and the loop's own step pass over all three characters. Only
    // this prefix makes integer() keep 64 bits.
    if (f[at] == u'h') narrow = true;
    else if (f[at] == u'l') wide = true;
    else if (f[at] == u'I' && f.substr(at, 3) == u"I64") big = true, at += 2;
    else break;
  }
  // The format ended before a type letter. Nothing has been appended yet, so wvsprintfW stops with
  // the text before the "%".
  if (at >= f.size()) return false;
  const char16_t type = f[at++];
  std::u16string body;
  std::u16string sign;
  // A missing argument counts as 0 and a double loses its fraction. Without I64 only the low 32
  // bits remain.
  auto integer = [&]() -> uint64_t {
    if (!arg) return 0;
    uint64_t v = arg->kind == FormatArg::kDouble ? static_cast<uint64_t>(static_cast<int64_t>(arg->d)) : arg->u;
    return big ? v : v & 0xFFFFFFFFull;
  };
  switch (type) {
    case u'd':
    case u'i': {
      int64_t v = static_cast<int64_t>(integer());
      // Brings the sign back after the mask: 0xFFFFFFFF becomes -1.
      if (!big) v = static_cast<int32_t>(v);
      if (v < 0) sign = u"-";
      // Negating as unsigned keeps the most negative 64-bit value from overflowing.
      body = Digits(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v), 10, false);
      break;
    }
    case u'u':
      body = Digits(integer(), 10, false);
      break;
    case u'x':
    case u'X':
      body = Digits(integer(), 16, type == u'X');
      // The prefix goes into sign so that zero padding lands behind it: "%#06x" of 255 gives
      // "0x00ff". Zero gets no prefix.
      if (alternate && integer()) sign = type == u'X' ? u"0X" : u"0x";
      break;
    case u'c':
    case u'C':
      body = std::u16string(1, static_cast<char16_t>(arg ? integer() : 0));
      break;
    case u's':
    case u'S': {
      // The kind of the argument decides how the text is read, not the case of the letter. A
      // number or a missing argument leaves the body empty.
      if (arg && arg->kind == FormatArg::kWide) {
        body = arg->w ? arg->w : u"(null)";
      } else if (arg && arg->kind == FormatArg::kNarrow) {
        const std::string_view n = arg->n ? arg->n : "(null)";
        if (!n.empty()) {
          body.resize(n.size());
          // The body starts with one unit per byte and is then cut to the count converted; a
          // failed conversion leaves it empty.
          const int k = MultiByteToWideChar(CP_ACP, 0, n.data(), static_cast<int>(n.size()), body.data(),
                                            static_cast<int>(body.size()));
          body.resize(static_cast<size_t>(k > 0 ? k : 0));
        }
      }
      (void)narrow;
      (void)wide;
      if (hasPrecision && body.size() > precision) body.resize(precision);
      break;
    }
    default:
      out += type;  // not a conversion: the character stands
      return true;
  }
  // For numbers, precision is the least count of digits, the sign not included: "%.3d" of -5 gives
  // "-005".
  if (hasPrecision && type != u's' && type != u'S' && type != u'c' && type != u'C')
    while (body.size() < precision) body.insert(body.begin(), u'0');
  size_t length = sign.size() + body.size();
  if (length < width) {
    const size_t pad = width - length;
    // Left alignment wins over zeros. Zeros go between sign and digits, spaces before the sign:
    // -42 gives "-0042" with "%05d" and "  -42" with "%5d".
    if (left)
      body.append(pad, u' ');
    else if (zero && type != u's' && type != u'S')
      body.insert(0, pad, u'0');
    else
      sign.insert(0, pad, u' ');
  }
  out += sign + body;
  return true;
}

}  // namespace

int wvsprintfW(char16_t* out, const char16_t* format, std::span<const FormatArg> args) {
  if (!out || !format) return 0;
  const std::u16string_view f(format);
  std::u16string text;
  size_t next = 0;
  for (size_t i = 0; i < f.size() && text.size() < kFormatLimit;) {
    if (f[i] != u'%') {
      text += f[i++];
      continue;
    }
    ++i;
    if (i < f.size() && f[i] == u'%') {
      text += u'%';
      ++i;
      continue;
    }
    const FormatArg* arg = next < args.size() ? &args[next] : nullptr;
    const size_t before = i;
    if (!Convert(f, i, arg, text)) break;
    // A conversion that consumed a type letter used an argument.
    if (i > before) {
      const char16_t t = f[i - 1];
      if (std::u16string_view(u"diuxXcCsS").find(t) != std::u16string_view::npos) ++next;
    }
  }
  // Leaves room for the terminator, so at most kFormatLimit characters are written in all.
  if (text.size() > kFormatLimit - 1) text.resize(kFormatLimit - 1);
  text.copy(out, text.size());
  out[text.size()] = 0;
  return static_cast<int>(text.size());
}

DWORD FormatMessageW(DWORD flags, const void* source, DWORD messageId, DWORD, char16_t* buffer, DWORD size,
                     std::span<const FormatArg> args) {
  std::u16string pattern;
  if (flags & FORMAT_MESSAGE_FROM_STRING) {
    if (!source) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    pattern = static_cast<const char16_t*>(source);
  } else if (flags & FORMAT_MESSAGE_FROM_HMODULE) {
    const char16_t* text = nullptr;
    // With size 0, LoadStringW stores a pointer to the resource text instead of copying it; the
    // returned length marks its end.
    const int n = LoadStringW(static_cast<HMODULE>(const_cast<void*>(source)), messageId,
                              reinterpret_cast<char16_t*>(&text), 0);
    if (n > 0 && text) pattern.assign(text, static_cast<size_t>(n));
  }
  // The system text is a fallback, used when the module gave no string.
  if (pattern.empty() && (flags & FORMAT_MESSAGE_FROM_SYSTEM)) {
    const std::u16string_view text = SystemErrorText(messageId);
    if (!text.empty()) pattern = std::u16string(text) + u"\r\n";
  }
  if (pattern.empty() && !(flags & FORMAT_MESSAGE_FROM_STRING)) {
    SetLastError(ERROR_MR_MID_NOT_FOUND);
    return 0;
  }
  std::u16string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (c != u'%' || i + 1 >= pattern.size()) {
      out += c;
      continue;
    }
    const char16_t d = pattern[++i];
    // Both characters pass through, so "%1" and "%n" stay as written for a later expansion.
    if (flags & FORMAT_MESSAGE_IGNORE_INSERTS) {
      out += u'%';
      out += d;
      continue;
    }
    if (d == u'0') break;  // ends the message without a line break
    if (d == u'n') {
      out += u"\r\n";
      continue;
    }
    if (d < u'1' || d > u'9') {
      out += d;  // %% %. %! and the like
      continue;
    }
    size_t number = static_cast<size_t>(d - u'0');
    // At most two digits are read: "%123" is insert 12 followed by the text "3".
    if (i + 1 < pattern.size() && pattern[i + 1] >= u'0' && pattern[i + 1] <= u'9')
      number = number * 10 + static_cast<size_t>(pattern[++i] - u'0');
    std::u16string spec = u"%s";
    if (i + 1 < pattern.size() && pattern[i + 1] == u'!') {
      // "%1!04x!" formats the first argument with "%04x". Without a closing "!" the insert stays
      // "%s" and the "!" is ordinary text.
      const size_t close = pattern.find(u'!', i + 2);
      if (close != std::u16string::npos) {
        spec = u"%" + pattern.substr(i + 2, close - i - 2);
        i = close;
      }
    }
    // Inserts count from 1; one beyond the arguments fails the whole call before the buffer is
    // touched.
    if (number > args.size()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    char16_t piece[kFormatLimit];
    wvsprintfW(piece, spec.c_str(), args.subspan(number - 1, 1));
    out += piece;
  }
  if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
    if (!buffer) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    // Here size is the least number of characters to allocate, and buffer really points to the
    // caller's pointer. The caller owns the block and releases it with LocalFree.
    const size_t room = std::max<size_t>(size, out.size() + 1);
    auto* block = static_cast<char16_t*>(LocalAlloc(LMEM_FIXED, room * sizeof(char16_t)));
    if (!block) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return 0;
    }
    out.copy(block, out.size());
    block[out.size()] = 0;
    *reinterpret_cast<char16_t**>(buffer) = block;
    return static_cast<DWORD>(out.size());
  }
  // The size must cover the terminator too: a message of 5 characters needs 6.
  if (!buffer || size <= out.size()) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  out.copy(buffer, out.size());
  buffer[out.size()] = 0;
  return static_cast<DWORD>(out.size());
}

std::u16string FormatToText(std::u16string_view format, std::initializer_list<FormatArg> args) {
  // The copy supplies the terminating null that wvsprintfW reads up to, which a view need not
  // have.
  const std::u16string f(format);
  char16_t out[kFormatLimit];
  const int n = wvsprintfW(out, f.c_str(), std::span<const FormatArg>(args.begin(), args.size()));
  return std::u16string(out, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace vorn
