/*
 * Turns every row of VORN_SETTINGS into a table entry, an index and a getter/setter pair, and
 * carries typed values to and from the settings file. A getter looks in the cache slot of its row
 * first and calls the matching Read primitive when the slot is unread; a setter fills the slot,
 * then calls the matching Write primitive. All values pass as text through ReadSettingString and
 * WriteSettingString. The file name and the cache live in one shared state, so
 * InitSettingsFileName must run before the first access that should see the chosen file.
 */
#include "engine/builtins/settings_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/builtins/recent_lists.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/text_utils.h"
#include "engine/services/app.h"
#include "host/os/paths.h"
#include "host/os/profile.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

namespace {

enum class SettingType : uint8_t { Int, Text, Rect, Pair, Color };

// The values an integer setting takes: its row's two numbers, else all.
struct IntRange {
  int32_t low = INT32_MIN, high = INT32_MAX;
};
// The two overloads let ROW_INT pass on whatever follows the default: nothing gives the full
// range, two numbers give the bounds.
constexpr IntRange RangeOf() { return {}; }
constexpr IntRange RangeOf(int32_t low, int32_t high) { return {low, high}; }

// One row of the table; texts are read into a buffer of `textBuffer`
// characters, so they keep one character less.
struct SettingRow {
  const char16_t* section;
  const char16_t* key;
  SettingType type;
  int32_t intDefault;
  const char16_t* textDefault;
  // 0 in the rows that are not texts, where it is not used.
  uint16_t textBuffer;
  IntRange range;
};

constexpr uint16_t kTextBuffer = 150;
constexpr uint16_t kShortTextBuffer = 80;
constexpr unsigned kTextUnsafeSettingsFile = 20690;  // the warning for a settings file passed over

// clang-format off
#define ROW_INT(S, K, D, ...)   {u"" #S, u"" #K, SettingType::Int, D, u"", 0, RangeOf(__VA_ARGS__)},
// The u"" in front of #S and #K joins with the stringized name and makes it a char16_t literal.
#define ROW_TEXT(S, K)          {u"" #S, u"" #K, SettingType::Text, 0, u"", kTextBuffer, {}},
#define ROW_SHORT_TEXT(S, K, D) {u"" #S, u"" #K, SettingType::Text, 0, D, kShortTextBuffer, {}},
#define ROW_RECT(S, K)          {u"" #S, u"" #K, SettingType::Rect, 0, u"", 0, {}},
#define ROW_PAIR(S, K)          {u"" #S, u"" #K, SettingType::Pair, 0, u"", 0, {}},
#define ROW_COLOR(S, K)         {u"" #S, u"" #K, SettingType::Color, 0, u"", 0, {}},
// The row macros are passed by position, so their order must be that of the parameters of
// VORN_SETTINGS. For example INT(ErrorHandling, ErrorAction, 4, 0, 5) becomes a row with default 4
// and range 0 to 5.
constexpr SettingRow kRows[] = {VORN_SETTINGS(ROW_INT, ROW_TEXT, ROW_SHORT_TEXT, ROW_RECT, ROW_PAIR, ROW_COLOR)};
#undef ROW_INT
#undef ROW_TEXT
#undef ROW_SHORT_TEXT
#undef ROW_RECT
#undef ROW_PAIR
#undef ROW_COLOR

// Two forms because integer and short-text rows carry further arguments after the key, which the
// index drops. TEXT(Database, Name) gives kDatabaseName.
#define INDEX_2(S, K) k##S##K,
#define INDEX_3(S, K, ...) k##S##K,
// Expanded from the same list as kRows, so an enumerator is at once the row number and the cache
// position. Section and key run together in the name, so two rows whose joined names are equal
// would not compile.
enum SettingIndex : size_t {
  VORN_SETTINGS(INDEX_3, INDEX_2, INDEX_3, INDEX_2, INDEX_2, INDEX_2)
  kSettingCount
};
#undef INDEX_2
#undef INDEX_3
// clang-format on
static_assert(kSettingCount == std::size(kRows));

// Has a member for each kind of value; a row uses only the one its accessor works on. While `read`
// is false the other members mean nothing.
struct CachedSetting {
  bool read = false;
  int32_t number = 0;
  std::u16string text;
  SettingRect rect;
  SettingPair pair;
  SettingColor color;
};

struct SettingsState {
  // Empty means no file: reads then give defaults and writes answer false.
  std::u16string file;
  std::array<CachedSetting, kSettingCount> cache;
};

SettingsState& Store() {
  static SettingsState state;
  return state;
}

// The platform's read takes at most this many characters of a value.
constexpr size_t kReadLimit = 4096;

// A decimal number at the start of the text: blanks and tabs skipped, an
// optional sign, digits (none: 0); beyond 32 bits it stops at the limit.
int32_t LeadingNumber(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  int64_t value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10 + (text[i] - u'0');
    // Holding the value at 2147483648 keeps the 64-bit product from overflowing however many
    // digits follow, and still leaves room for the lowest negative number. "99999999999" ends as
    // 2147483647, "-99999999999" as -2147483648.
    if (value > int64_t(INT32_MAX) + 1) value = int64_t(INT32_MAX) + 1;
  }
  if (negative) value = -value;
  return static_cast<int32_t>(value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : value);
}

// Up to `count` numbers of a text value; answers how many fields it had.
size_t ReadNumbers(std::u16string_view text, int32_t* out, size_t count) {
  size_t fields = 0;
  // Entries of `out` past the last field are left as they were, so callers zero the array first. A
  // field without digits still counts, as 0: "7 x 9" gives 7, 0, 9 and the answer 3.
  while (fields < count && !text.empty()) {
    out[fields++] = LeadingNumber(text);
    text = SkipSettingField(text);
  }
  return fields;
}

// A string_view need not end in a null character, which the profile functions rely on; the copy
// supplies it.
std::u16string Terminated(std::u16string_view text) { return std::u16string(text); }

const char16_t* FileOrNull() {
  // The pointer leads into the shared state and is good only until the file name changes.
  const std::u16string& file = Store().file;
  return file.empty() ? nullptr : file.c_str();
}

std::u16string NumbersText(std::initializer_list<int32_t> numbers) {
  std::u16string text;
  for (int32_t n : numbers) {
    // The blank goes between numbers only: {10, -5, 0} becomes "10 -5 0", the form ReadNumbers
    // takes apart again.
    if (!text.empty()) text += u' ';
    const std::string digits = std::to_string(n);
    text.append(digits.begin(), digits.end());
  }
  return text;
}

const SettingRow& Row(size_t i) { return kRows[i]; }
CachedSetting& Cache(size_t i) { return Store().cache[i]; }
// A setting written is kept as written, also where no file takes it.
CachedSetting& Kept(size_t i) {
  CachedSetting& c = Cache(i);
  c.read = true;
  return c;
}

int32_t GetInt(size_t i) {
  CachedSetting& c = Cache(i);
  if (!c.read) {
    const SettingRow& row = Row(i);
    c.number = ReadSettingInt(row.section, row.key, row.intDefault);
    // A value outside the range is replaced by the default, not moved to the nearest bound: 9 for
    // ErrorAction (0 to 5, default 4) is read as 4.
    if (c.number < row.range.low || c.number > row.range.high) c.number = row.intDefault;
    c.read = true;
  }
  return c.number;
}
void SetInt(size_t i, int32_t value) {
  Kept(i).number = value;
  WriteSettingInt(Row(i).section, Row(i).key, value);
}

std::u16string GetText(size_t i) {
  CachedSetting& c = Cache(i);
  if (!c.read) {
    c.text = ReadSettingString(Row(i).section, Row(i).key, Row(i).textDefault, Row(i).textBuffer);
    c.read = true;
  }
  return c.text;
}
void SetText(size_t i, std::u16string_view value) {
  Kept(i).text = std::u16string(value);
  WriteSettingString(Row(i).section, Row(i).key, value);
}

SettingRect GetRect(size_t i) {
  CachedSetting& c = Cache(i);
  if (!c.read) {
    c.rect = ReadSettingRect(Row(i).section, Row(i).key);
    c.read = true;
  }
  return c.rect;
}
void SetRect(size_t i, const SettingRect& value) {
  Kept(i).rect = value;
  WriteSettingRect(Row(i).section, Row(i).key, value);
}

SettingPair GetPair(size_t i) {
  CachedSetting& c = Cache(i);
  if (!c.read) {
    c.pair = ReadSettingPair(Row(i).section, Row(i).key);
    // The form designer's grid is never 0 by 0: missing or both 0 is 7 by 11.
    if (i == kFormDesignerGridPixelUnits && c.pair == SettingPair{}) c.pair = {7, 11};
    c.read = true;
  }
  return c.pair;
}
void SetPair(size_t i, const SettingPair& value) {
  Kept(i).pair = value;
  WriteSettingPair(Row(i).section, Row(i).key, value);
}

// An absent entry is read again on the next call.
std::optional<SettingColor> GetColor(size_t i) {
  CachedSetting& c = Cache(i);
  if (!c.read) {
    const std::optional<SettingColor> entry = ReadSettingColorEntry(Row(i).section, Row(i).key);
    // Leaves before `read` is set, so that an entry added to the file later is still found.
    if (!entry) return std::nullopt;
    c.color = *entry;
    c.read = true;
  }
  return c.color;
}
void SetColor(size_t i, const SettingColor& value) {
  Kept(i).color = value;
  WriteSettingColorEntry(Row(i).section, Row(i).key, value);
}

}  // namespace

// ---- the file ----

namespace {

// Whether the user who runs this owns the file or folder and nobody else may
// write it.
bool OwnedAndPrivate(const std::string& path) {
  struct stat st;
  // A path that stat cannot reach counts as not owned. Mode 0644 passes; 0664 fails on the group's
  // write bit.
  return ::stat(path.c_str(), &st) == 0 && st.st_uid == ::getuid() && (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// A settings file runs code (the procedure files and the library it names)
// and writes files (the alternate file): the one of the current folder is
// taken only in the form a configuration file that can run code must have,
// it and its folder the user's own and writable by nobody else. Another is
// passed over with a warning that names it.
bool SafeFolderSettings(const std::filesystem::path& file) {
  // The folder is tested as well as the file, since whoever can write a folder can put another
  // file in its place.
  if (OwnedAndPrivate(file.string()) && OwnedAndPrivate(file.parent_path().string())) return true;
  WriteMessageLine(FormatMessageText(ResourceString(kTextUnsafeSettingsFile), {Utf8ToUtf16(file.string())}));
  return false;
}

}  // namespace

std::u16string ChooseSettingsFile(std::u16string_view commandLineFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path file;
  const std::string found = commandLineFolder.empty() ? ResolveHostPath("VORN.INI") : std::string();
  // SafeFolderSettings needs the absolute form: a bare "VORN.INI" has an empty parent path, and
  // the test of its folder would fail. `here` stays empty when a folder was given or no file was
  // found.
  const fs::path here = found.empty() ? fs::path() : fs::absolute(fs::path(found), error).lexically_normal();
  if (!commandLineFolder.empty()) {
    // The ownership test is not applied to a folder given on the command line, and the file need
    // not exist yet.
    file = fs::absolute(fs::path(Utf16ToUtf8(commandLineFolder)), error) / "VORN.INI";
  } else if (!here.empty() && SafeFolderSettings(here)) {
    file = here;
  } else {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const char* home = std::getenv("HOME");
    // Either variable counts only when it starts with '/'; an unset, empty or relative one is
    // passed over. With HOME=/home/u and no XDG_CONFIG_HOME the folder is /home/u/.config/vorn.
    const fs::path folder = config && *config == '/' ? fs::path(config) / "vorn"
                            : fs::path(home && *home == '/' ? home : "/tmp") / ".config" / "vorn";
    // With the error_code form a failure does not throw, and the path is returned all the same.
    fs::create_directories(folder, error);
    file = folder / "VORN.INI";
  }
  return HostToWindowsPath(file.lexically_normal().string());
}

void InitSettingsFileName(std::u16string_view path) {
  SettingsState& s = Store();
  s.file = std::u16string(path);
  // Without this the getters would go on answering with values of the file used before, or with
  // defaults cached before there was a file.
  for (CachedSetting& c : s.cache) c = CachedSetting{};
}

// A reference to the live name: it shows the new name after the next InitSettingsFileName.
const std::u16string& SettingsFileName() { return Store().file; }

// ---- primitives ----

int32_t ReadSettingInt(std::u16string_view section, std::u16string_view key, int32_t defaultValue) {
  if (!FileOrNull()) return defaultValue;
  // The platform's reading (blanks, a sign, decimal digits or "0x" and hex
  // digits; none: 0), except that it wraps beyond 32 bits where this gives
  // the default.
  constexpr char16_t kMissing[] = {0x1, 0};
  // The one-character default, U+0001, tells a missing key from an empty value: the first gives
  // defaultValue, the second gives 0.
  const std::u16string text = ReadSettingString(section, key, kMissing, 64);
  if (text == kMissing) return defaultValue;
  size_t i = 0;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) negative = text[i++] == u'-';
  const bool hex = i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X');
  if (hex) i += 2;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char16_t c = text[i];
    int digit = c >= u'0' && c <= u'9' ? c - u'0' : -1;
    if (hex && digit < 0) digit = c >= u'a' && c <= u'f' ? c - u'a' + 10 : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
    if (digit < 0) break;
    value = value * (hex ? 16 : 10) + digit;
    // Tested after each digit, so the 64-bit value cannot overflow. The decimal limit is one above
    // INT32_MAX to let "-2147483648" through; the same digits without the minus are turned away at
    // the end.
    if (value > (hex ? int64_t(UINT32_MAX) : int64_t(INT32_MAX) + 1)) return defaultValue;
  }
  // Hex digits give a 32-bit pattern, not a magnitude: "0xFFFFFFFF" is -1 and "-0x10" is -16. The
  // subtraction is done unsigned, where wrapping is well defined.
  if (hex) return static_cast<int32_t>(static_cast<uint32_t>(negative ? 0 - uint64_t(value) : uint64_t(value)));
  if (negative) value = -value;
  return value > INT32_MAX ? defaultValue : static_cast<int32_t>(value);
}

bool WriteSettingInt(std::u16string_view section, std::u16string_view key, int32_t value) {
  return WriteSettingString(section, key, NumbersText({value}));
}

std::u16string ReadSettingString(std::u16string_view section, std::u16string_view key,
                                 std::u16string_view defaultValue, size_t capacity) {
  // Must come first: capacity - 1 below would wrap round for 0.
  if (capacity == 0) return {};
  std::u16string value(defaultValue);
  if (FileOrNull()) {
    const std::u16string s = Terminated(section), k = Terminated(key), d = Terminated(defaultValue);
    std::u16string buffer(kReadLimit, u'\0');
    const DWORD n = GetPrivateProfileStringW(s.c_str(), k.c_str(), d.c_str(), buffer.data(),
                                             static_cast<DWORD>(buffer.size()), FileOrNull());
    value.assign(buffer.data(), n);
  }
  // Cuts the default as well as a value from the file: a capacity of 150 leaves at most 149
  // characters.
  if (value.size() > capacity - 1) value.resize(capacity - 1);
  return value;
}

bool WriteSettingString(std::u16string_view section, std::u16string_view key, std::u16string_view value) {
  if (!FileOrNull()) return false;
  std::u16string line;
  for (char16_t c : value)
    if (c != u'\r' && c != u'\n') line += c;
  const std::u16string s = Terminated(section), k = Terminated(key);
  // An empty text still writes the key, with nothing after it; only a null pointer, as in
  // RemoveSetting, deletes the entry.
  return WritePrivateProfileStringW(s.c_str(), k.c_str(), line.c_str(), FileOrNull()) != 0;
}

bool RemoveSetting(std::u16string_view section, std::u16string_view key) {
  if (!FileOrNull()) return false;
  const std::u16string s = Terminated(section), k = Terminated(key);
  // The null value tells the profile function to delete the key.
  return WritePrivateProfileStringW(s.c_str(), k.c_str(), nullptr, FileOrNull()) != 0;
}

std::vector<std::u16string> ReadSettingKeys(std::u16string_view section) {
  std::vector<std::u16string> keys;
  if (!FileOrNull()) return keys;
  const std::u16string s = Terminated(section);
  // A list that filled the buffer was cut: read again with more room.
  std::u16string buffer(1024, u'\0');
  DWORD n = 0;
  for (;;) {
    // A null key asks for the names of all keys, each ended by a null character, with one more
    // after the last.
    n = GetPrivateProfileStringW(s.c_str(), nullptr, u"", buffer.data(), static_cast<DWORD>(buffer.size() - 1),
                                 FileOrNull());
    // A cut list is reported as the size passed less 2. With the first buffer 1023 is passed, so
    // 1021 means cut, and 1021 is also buffer.size() - 3; anything smaller is complete.
    if (n < buffer.size() - 3) break;
    buffer.assign(buffer.size() + 1024, u'\0');
  }
  for (size_t start = 0; start < n;) {
    const size_t end = buffer.find(u'\0', start);
    // An empty name is the end mark of the list.
    if (end == start || end == std::u16string::npos) break;
    keys.emplace_back(buffer, start, end - start);
    start = end + 1;
  }
  return keys;
}

// The result is a view into the caller's text and lives no longer than it. "10  20 30" gives "20
// 30", and "30" gives an empty view.
std::u16string_view SkipSettingField(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] != u'\0' && text[i] != u' ' && text[i] != u'\t') ++i;
  while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
  return text.substr(i);
}

SettingRect ReadSettingRect(std::u16string_view section, std::u16string_view key) {
  int32_t n[4] = {};
  // The temporary string lives until the end of this statement, long enough for the views
  // ReadNumbers takes of it. A short value such as "10 20" gives left 10, top 20 and zeros for the
  // rest.
  ReadNumbers(ReadSettingString(section, key, u"0 0 0 0", kReadLimit), n, 4);
  return {n[0], n[1], n[2], n[3]};
}

bool WriteSettingRect(std::u16string_view section, std::u16string_view key, const SettingRect& r) {
  return WriteSettingString(section, key, NumbersText({r.left, r.top, r.right, r.bottom}));
}

SettingPair ReadSettingPair(std::u16string_view section, std::u16string_view key) {
  int32_t n[2] = {};
  ReadNumbers(ReadSettingString(section, key, u"0 0", kReadLimit), n, 2);
  return {n[0], n[1]};
}

bool WriteSettingPair(std::u16string_view section, std::u16string_view key, const SettingPair& p) {
  return WriteSettingString(section, key, NumbersText({p.first, p.second}));
}

std::optional<SettingColor> ReadSettingColorEntry(std::u16string_view section, std::u16string_view key) {
  int32_t n[7] = {};
  // The default "0" is a single field, so a missing key also comes out as absent. Fields after the
  // seventh are not looked at.
  if (ReadNumbers(ReadSettingString(section, key, u"0", kReadLimit), n, 7) < 7) return std::nullopt;
  SettingColor c;
  // Only the low eight bits are kept: 300 becomes 44, -1 becomes 255.
  for (int i = 0; i < 3; ++i) c.style[i] = static_cast<uint8_t>(n[i] & 0xFF);
  c.text = n[3];
  c.background = n[4];
  c.flags[0] = static_cast<uint8_t>(n[5] & 0xFF);
  c.flags[1] = static_cast<uint8_t>(n[6] & 0xFF);
  return c;
}

bool WriteSettingColorEntry(std::u16string_view section, std::u16string_view key, const SettingColor& c) {
  // The order of the seven numbers must match the indexes in ReadSettingColorEntry. The bytes
  // widen to int32_t, so they are written as numbers and not as characters.
  return WriteSettingString(section, key,
                            NumbersText({c.style[0], c.style[1], c.style[2], c.text, c.background, c.flags[0],
                                         c.flags[1]}));
}

// ---- accessors ----

#define VORN_SETTING_INT(S, K, ...)                    \
  int32_t Get##S##K() { return GetInt(k##S##K); }      \
  void Set##S##K(int32_t value) { SetInt(k##S##K, value); }
#define VORN_SETTING_TEXT(S, K)                          \
  std::u16string Get##S##K() { return GetText(k##S##K); } \
  void Set##S##K(std::u16string_view value) { SetText(k##S##K, value); }
// The default is dropped here because GetText takes it from the row in kRows.
#define VORN_SETTING_SHORT_TEXT(S, K, D) VORN_SETTING_TEXT(S, K)
#define VORN_SETTING_RECT(S, K)                        \
  SettingRect Get##S##K() { return GetRect(k##S##K); } \
  void Set##S##K(const SettingRect& value) { SetRect(k##S##K, value); }
#define VORN_SETTING_PAIR(S, K)                        \
  SettingPair Get##S##K() { return GetPair(k##S##K); } \
  void Set##S##K(const SettingPair& value) { SetPair(k##S##K, value); }
#define VORN_SETTING_COLOR(S, K)                                     \
  std::optional<SettingColor> Get##S##K() { return GetColor(k##S##K); } \
  void Set##S##K(const SettingColor& value) { SetColor(k##S##K, value); }
// Defines the functions that settings_store.h declares from the same list. Each kind of row gets
// the getter and setter of its own type, so a slot is filled and read through the same member:
// TEXT(Database, Name) makes GetDatabaseName, which calls GetText(kDatabaseName).
VORN_SETTINGS(VORN_SETTING_INT, VORN_SETTING_TEXT, VORN_SETTING_SHORT_TEXT, VORN_SETTING_RECT, VORN_SETTING_PAIR,
              VORN_SETTING_COLOR)

size_t SettingCount() { return kSettingCount; }

// ---- start ----

void ReadAllSettings(std::u16string_view homeFolder) {
  // The reset comes before the load, so the lists start from a clean state and not from entries of
  // an earlier call.
  RecentListManager().Reset();
  LoadRecentLists();
  LoadSourceAliases(homeFolder);
}

// Saves the lists; despite the name, nothing is released in this function itself.
void FreeRecentFileList() { SaveRecentLists(); }

}  // namespace vorn
