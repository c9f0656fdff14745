/*
 * Converts text between the emulated code pages and UTF-16 with per-page tables that iconv fills
 * when a page is first converted. The conversions and the lead-byte queries first turn aliases
 * such as CP_ACP into a page number through ResolvePage, which reads the current ANSI page from
 * g_acp. The queries then need just the constant rows of kPages, while the conversions fetch a
 * Table from TableFor. g_tablesLock guards the map of tables; a finished table is read without it.
 * UTF-8 has no row and no table, so both conversions branch to the text helpers for it.
 */
#include "host/os/codepage.h"

#include <iconv.h>

#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/os/errors.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// leadRanges has room for three pairs and the ending 0, as page 1361 uses it. A first entry of 0
// marks a single-byte page.
struct PageRow {
  UINT codePage;
  const char* iconvName;
  UINT oemPage;
  // Lead-byte ranges of a double-byte page (pairs, inclusive), ended by 0.
  BYTE leadRanges[8];
};

// page, iconv name, OEM page, lead-byte ranges                       // row
constexpr PageRow kPages[] = {
    {1252, "CP1252", 437, {0}},                                        // 1
    {437, "CP437", 437, {0}},                                          // 2
    {850, "CP850", 850, {0}},                                          // 3
    {874, "CP874", 874, {0}},                                          // 4
    {932, "CP932", 932, {0x81, 0x9F, 0xE0, 0xFC, 0}},                  // 5
    {936, "CP936", 936, {0x81, 0xFE, 0}},                              // 6
    {949, "CP949", 949, {0x81, 0xFE, 0}},                              // 7
    {950, "CP950", 950, {0x81, 0xFE, 0}},                              // 8
    {1361, "CP1361", 1361, {0x84, 0xD3, 0xD8, 0xDE, 0xE0, 0xF9, 0}},   // 9
};

const PageRow* FindPage(UINT codePage) {
  for (const PageRow& row : kPages)
    if (row.codePage == codePage) return &row;
  return nullptr;
}

// Both directions of one page. A lead byte has 0 in single, and pairs stays empty for a
// single-byte page or when iconv cannot open the page, so test it before indexing.
struct Table {
  bool dbcs = false;
  bool lead[256] = {};
  char16_t single[256] = {};
  std::vector<char16_t> pairs;                  // (lead << 8 | trail) -> character, 0 when undefined
  std::unordered_map<char16_t, uint16_t> encode;  // character -> byte or byte pair
};

// Answers 0 for whatever does not give exactly one UTF-16 unit: rejected bytes, input left over,
// or a character that takes 4 bytes of output. The zero byte also decodes to 0, and BuildTable's
// fallback maps it to 0 again.
char16_t DecodeOne(iconv_t cd, const char* bytes, size_t n) {
  char in[2] = {bytes[0], n > 1 ? bytes[1] : '\0'};
  char out[8];
  char* ip = in;
  char* op = out;
  size_t inLeft = n, outLeft = sizeof out;
  // The call with null buffers puts the descriptor back in its initial state, so a sequence
  // rejected earlier cannot affect this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  if (iconv(cd, &ip, &inLeft, &op, &outLeft) == static_cast<size_t>(-1) || inLeft != 0) return 0;
  if (sizeof out - outLeft != 2) return 0;  // nothing, or beyond the basic plane
  // UTF-16LE gives the low byte first: output bytes 0xAC, 0x20 become 0x20AC.
  return static_cast<char16_t>(static_cast<unsigned char>(out[0]) | (static_cast<unsigned char>(out[1]) << 8));
}

// Fills the decoding side first, because encode is made by inverting it. When iconv lacks the
// page, each byte that is not a lead byte maps to the character of its own number.
std::unique_ptr<Table> BuildTable(const PageRow& row) {
  auto table = std::make_unique<Table>();
  for (int i = 0; row.leadRanges[i]; i += 2)
    for (int b = row.leadRanges[i]; b <= row.leadRanges[i + 1]; ++b) table->lead[b] = true;
  table->dbcs = row.leadRanges[0] != 0;
  iconv_t cd = iconv_open("UTF-16LE", row.iconvName);
  for (int b = 0; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    char16_t c = cd == reinterpret_cast<iconv_t>(-1) || table->lead[b] ? 0 : DecodeOne(cd, &byte, 1);
    // Bytes the page leaves undefined map to the character of the same
    // number, as the Windows tables do (1252's 0x81 is U+0081).
    if (c == 0 && !table->lead[b]) c = static_cast<char16_t>(b);
    table->single[b] = c;
  }
  if (table->dbcs && cd != reinterpret_cast<iconv_t>(-1)) {
    // One slot for every 16-bit code, so lead 0x81 with trail 0x40 is found directly at index
    // 0x8140.
    table->pairs.assign(65536, 0);
    for (int l = 0; l < 256; ++l) {
      if (!table->lead[l]) continue;
      for (int t = 0x40; t < 256; ++t) {
        const char bytes[2] = {static_cast<char>(l), static_cast<char>(t)};
        table->pairs[(l << 8) | t] = DecodeOne(cd, bytes, 2);
      }
    }
  }
  if (cd != reinterpret_cast<iconv_t>(-1)) iconv_close(cd);
  // Counting down lets a lower byte overwrite a higher one that decodes to the same character.
  for (int b = 255; b >= 0; --b)
    if (!table->lead[b]) table->encode[table->single[b]] = static_cast<uint16_t>(b);
  // A character with several byte forms encodes as the lowest of them; a
  // single byte beats a pair.
  for (size_t code = 0x8100; code < table->pairs.size(); ++code) {
    const char16_t c = table->pairs[code];
    if (c && !table->encode.count(c)) table->encode[c] = static_cast<uint16_t>(code);
  }
  return table;
}

// Entries are added but not removed, and each Table keeps its address inside its unique_ptr, so a
// pointer from TableFor outlives the lock.
std::mutex g_tablesLock;
std::map<UINT, std::unique_ptr<Table>> g_tables;

// Text that is not a number parses as 0, which has no row, and so falls back to 1252. Pages 437
// and 850 can be converted but not chosen as the ANSI page; SetHostCodePage keeps the same rule.
UINT InitialCodePage() {
  const char* env = std::getenv("VORN_CODEPAGE");
  if (env && *env) {
    const UINT cp = static_cast<UINT>(std::strtoul(env, nullptr, 10));
    if (FindPage(cp) && cp != 437 && cp != 850) return cp;
  }
  return 1252;
}

std::atomic<UINT> g_acp{InitialCodePage()};

// Unknown numbers pass through unchanged, so callers must still handle a page without a row.
UINT ResolvePage(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_THREAD_ACP:
    case CP_WINANSI:
      return GetACP();
    case CP_OEMCP:
      return GetOEMCP();
    case CP_MACCP:
      return GetACP();
    default:
      return codePage;
  }
}

// Expects a resolved page number and answers null for one without a row. The lock is held during
// the build, so threads asking at once share one table.
const Table* TableFor(UINT codePage) {
  const PageRow* row = FindPage(codePage);
  if (!row) return nullptr;
  std::lock_guard<std::mutex> guard(g_tablesLock);
  auto& slot = g_tables[codePage];
  if (!slot) slot = BuildTable(*row);
  return slot.get();
}

}  // namespace

UINT GetACP() { return g_acp.load(); }

UINT GetOEMCP() {
  const PageRow* row = FindPage(GetACP());
  return row ? row->oemPage : 437;
}

bool SetHostCodePage(UINT acp) {
  if (!FindPage(acp) || acp == 437 || acp == 850) return false;
  g_acp.store(acp);
  return true;
}

bool IsDoubleByteCodePage(UINT codePage) {
  const PageRow* row = FindPage(ResolvePage(codePage));
  return row && row->leadRanges[0] != 0;
}

// Tests the number as given, without ResolvePage: CP_ACP (0) has no row and answers 0.
BOOL IsValidCodePage(UINT codePage) { return FindPage(codePage) || codePage == CP_UTF8 ? 1 : 0; }

BOOL IsDBCSLeadByteEx(UINT codePage, BYTE byte) {
  const PageRow* row = FindPage(ResolvePage(codePage));
  if (!row) return 0;
  for (int i = 0; row->leadRanges[i]; i += 2)
    if (byte >= row->leadRanges[i] && byte <= row->leadRanges[i + 1]) return 1;
  return 0;
}

BOOL IsDBCSLeadByte(BYTE byte) { return IsDBCSLeadByteEx(CP_ACP, byte); }

// The whole result is built in out before dst is looked at, so a size query and the real call
// agree on the count, and a target that is too small stays untouched.
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* src, int srcBytes, char16_t* dst, int dstChars) {
  if (!src || dstChars < 0 || (dstChars > 0 && !dst) || srcBytes == 0 || srcBytes < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int n = srcBytes == -1 ? static_cast<int>(std::char_traits<char>::length(src)) + 1 : srcBytes;
  const bool strict = (flags & MB_ERR_INVALID_CHARS) != 0;
  const auto* s = reinterpret_cast<const unsigned char*>(src);
  std::u16string out;
  out.reserve(n);
  if (ResolvePage(codePage) == CP_UTF8) {
    const std::string_view bytes(src, n);
    out = Utf8ToUtf16(bytes);
    if (strict && out.find(u'\xFFFD') != std::u16string::npos && bytes.find("\xEF\xBF\xBD") == std::string_view::npos) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  } else {
    const Table* table = TableFor(ResolvePage(codePage));
    if (!table) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    for (int i = 0; i < n; ++i) {
      const unsigned char b = s[i];
      if (!table->lead[b]) {
        out.push_back(table->single[b]);
        continue;
      }
      const char16_t c = i + 1 < n && !table->pairs.empty() ? table->pairs[(b << 8) | s[i + 1]] : 0;
      if (c == 0) {
        if (strict) {
          SetLastError(ERROR_NO_UNICODE_TRANSLATION);
          return 0;
        }
        out.push_back(u'?');  // a lead byte without a valid trail byte
        // A zero after a lead byte is left for the next pass, so a terminator survives: in page
        // 932, 0x81 0x00 gives '?' and then U+0000. Another bad trail byte is swallowed with its
        // lead.
        if (i + 1 < n && s[i + 1] == 0) continue;
        if (i + 1 < n) ++i;
        continue;
      }
      out.push_back(c);
      ++i;
    }
  }
  const int count = static_cast<int>(out.size());
  if (dstChars == 0) return count;
  if (count > dstChars) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  out.copy(dst, count);
  return count;
}

// Outside UTF-8 each UTF-16 unit is looked up alone, so a surrogate pair has no entry for either
// half and yields two default characters.
int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, const char16_t* src, int srcChars, char* dst, int dstBytes,
                        const char* defaultChar, BOOL* usedDefault) {
  if (!src || dstBytes < 0 || (dstBytes > 0 && !dst) || srcChars == 0 || srcChars < -1) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const int n = srcChars == -1 ? static_cast<int>(std::char_traits<char16_t>::length(src)) + 1 : srcChars;
  std::string out;
  out.reserve(n);
  bool used = false;
  const UINT page = ResolvePage(codePage);
  if (page == CP_UTF8) {
    if (defaultChar || usedDefault) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    out = Utf16ToUtf8(std::u16string_view(src, n));
  } else {
    const Table* table = TableFor(page);
    if (!table) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
    for (int i = 0; i < n; ++i) {
      auto it = table->encode.find(src[i]);
      if (it == table->encode.end()) {
        used = true;
        out.push_back(defaultChar ? *defaultChar : '?');
        continue;
      }
      // Codes above 0xFF are byte pairs and go out lead byte first: 0x8140 becomes 0x81, 0x40.
      if (it->second > 0xFF) out.push_back(static_cast<char>(it->second >> 8));
      out.push_back(static_cast<char>(it->second & 0xFF));
    }
  }
  if (usedDefault) *usedDefault = used ? 1 : 0;
  const int count = static_cast<int>(out.size());
  if (dstBytes == 0) return count;
  if (count > dstBytes) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  out.copy(dst, count);
  return count;
}

}  // namespace vorn
