/*
 * Keeps a Windows-style registry in memory and on disk for the Reg* calls. Built-in text and a
 * shipped defaults file build one pair of trees; the user's two files are applied to a copy of it,
 * and calls read and change that merged copy. A change runs under a process mutex and a lock on
 * the folder, then writes out just the difference between merged and default trees. Handles hold a
 * root and a key path rather than a node, so they outlive a reload that rebuilds the trees.
 * Current() has to run before the trees are used, since it loads them and notices files changed
 * elsewhere.
 */
#include "host/os/registry.h"

#include "host/os/file_bytes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "host/os/codepage.h"
#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/paths.h"
#include "host/os/printing.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// Limits that keep a damaged or hostile file from taking the process down.
constexpr size_t kMaxKeyName = 255;
// Name limits count UTF-16 units, without a terminator.
constexpr size_t kMaxValueName = 16383;
// 1 MiB for the data of one value. ParseHexBytes and RegSetValueExW both hold to it, so a value
// that could be set can be read back from its file.
constexpr size_t kMaxData = 1 << 20;
// Clone and Diff recurse once per key level, so the depth of a path also decides how much stack
// they use.
constexpr size_t kMaxDepth = 512;
// 64 MiB, the cap ReadFileBytes passes on for each registry file.
constexpr off_t kMaxFile = 64 << 20;

// One value of a key. The data is kept as raw bytes whatever the type; strings made by StringData
// are little-endian UTF-16 with their terminator counted in. An empty name is the key's default
// value, written as @ in the files.
struct RegValue {
  std::u16string name;
  DWORD type = REG_NONE;
  std::string data;
};

// A node of the tree, owning everything below it. The map key is the folded name, so lookups
// ignore case, while `name` keeps the spelling used when the key was made.
struct RegKey {
  std::u16string name;
  std::map<std::u16string, std::unique_ptr<RegKey>> subkeys;  // by folded name: the enumeration order
  std::vector<RegValue> values;                               // in the order they were made

  // A linear search that ignores case. The pointer goes into the vector, so adding or erasing a
  // value makes it invalid.
  RegValue* FindValue(std::u16string_view n) {
    for (RegValue& v : values)
      if (EqualNoCase(v.name, n)) return &v;
    return nullptr;
  }
  RegKey* Sub(std::u16string_view n) {
    auto it = subkeys.find(FoldText(n));
    return it == subkeys.end() ? nullptr : it->second.get();
  }
  // Finds or makes one child. An existing child keeps its first spelling: asking for "SOFTWARE"
  // after "Software" returns the same node, still named "Software".
  RegKey* MakeSub(std::u16string_view n) {
    auto& slot = subkeys[FoldText(n)];
    if (!slot) {
      slot = std::make_unique<RegKey>();
      slot->name = std::u16string(n);
    }
    return slot.get();
  }
  // A deep copy: changes to the merged tree must not reach the defaults, or Diff would find no
  // difference to write.
  std::unique_ptr<RegKey> Clone() const {
    auto copy = std::make_unique<RegKey>();
    copy->name = name;
    copy->values = values;
    for (const auto& [k, sub] : subkeys) copy->subkeys[k] = sub->Clone();
    return copy;
  }
};

// Indexes the tree, stamp and file name arrays, so the order here must match kFileNames and the
// root names in WriteRoot.
enum Root { kMachine = 0, kUser = 1, kRootCount = 2 };

// What identifies one state of a file. A missing file has exists false and zeros elsewhere, so a
// file that appears or vanishes compares unequal too. The inode tells a replaced file from the old
// one even when size and time agree.
struct Stamp {
  bool exists = false;
  ino_t ino = 0;
  off_t size = 0;
  int64_t mtimeNs = 0;
  bool operator==(const Stamp&) const = default;
};

// `defaults` is built once per load and then left alone as the base for Diff; `merged` is the view
// callers see. LoadMerged replaces the merged trees, so no RegKey pointer may be kept across a
// call to Current().
struct State {
  bool loaded = false;
  std::string folder;
  std::unique_ptr<RegKey> defaults[kRootCount];
  std::unique_ptr<RegKey> merged[kRootCount];
  Stamp stamps[kRootCount];
};

// Guards g_state, g_handles and g_nextHandle. It is recursive because the API functions hold it
// while they call Mutate, which takes it again.
std::recursive_mutex g_lock;
State g_state;

// What a handle stands for: a path that is walked anew on each use. If the key is deleted the walk
// finds nothing, and if it is made again under the same path the handle works again.
struct OpenKey {
  Root root;
  std::vector<std::u16string> path;
};
std::unordered_map<uint32_t, OpenKey> g_handles;
uint32_t g_nextHandle = 0x1000;

const char* const kFileNames[kRootCount] = {"machine.reg", "user.reg"};

std::u16string Widen(std::string_view utf8) { return Utf8ToUtf16(utf8); }

// The bytes of a REG_SZ value: low byte first, then two zero bytes as the terminator. "A" becomes
// 41 00 00 00, four bytes.
std::string StringData(std::u16string_view text) {
  std::string data;
  for (char16_t c : text) {
    data.push_back(static_cast<char>(c & 0xFF));
    data.push_back(static_cast<char>(c >> 8));
  }
  data.append(2, '\0');
  return data;
}

// ---- Text form

std::vector<std::u16string> SplitPath(std::u16string_view path) {
  // Empty parts are dropped, so leading, trailing and doubled backslashes do not matter: "\A\\B\"
  // gives A and B, and an empty text gives no parts at all.
  std::vector<std::u16string> parts;
  size_t start = 0;
  // `<=` lets the loop handle a start equal to the size, which adds nothing; the next start is
  // past the end and stops it.
  while (start <= path.size()) {
    size_t end = path.find(u'\\', start);
    if (end == std::u16string_view::npos) end = path.size();
    if (end > start) parts.emplace_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The root and key path of a file header "[HKEY_LOCAL_MACHINE\A\B]".
bool ParseKeyPath(std::u16string_view text, Root& root, std::vector<std::u16string>& path) {
  // Both the long and the short root names are accepted, in any case. `path` is set only on
  // success, but `root` may be written before a too long name makes the call fail.
  std::vector<std::u16string> parts = SplitPath(text);
  if (parts.empty() || parts.size() > kMaxDepth) return false;
  const std::u16string head = FoldText(parts[0]);
  parts.erase(parts.begin());
  if (head == u"HKEY_LOCAL_MACHINE" || head == u"HKLM") {
    root = kMachine;
  } else if (head == u"HKEY_CURRENT_USER" || head == u"HKCU") {
    root = kUser;
  } else if (head == u"HKEY_CLASSES_ROOT" || head == u"HKCR") {
    root = kMachine;
    // The classes root is no tree of its own but a branch of the machine root: "HKCR\.txt" becomes
    // Software\Classes\.txt there. Resolve maps the predefined handle the same way.
    parts.insert(parts.begin(), {u"Software", u"Classes"});
  } else {
    return false;
  }
  for (const std::u16string& p : parts)
    if (p.size() > kMaxKeyName) return false;
  path = std::move(parts);
  return true;
}

// A quoted text with \\ and \" escapes starting at `at`; advances past it.
bool ParseQuoted(std::u16string_view line, size_t& at, std::u16string& out) {
  if (at >= line.size() || line[at] != u'"') return false;
  out.clear();
  for (++at; at < line.size(); ++at) {
    char16_t c = line[at];
    if (c == u'\\' && at + 1 < line.size()) {
      c = line[++at];
      if (c == u'n') c = u'\n';
    } else if (c == u'"') {
      ++at;
      return true;
    }
    out += c;
  }
  return false;
}

// The value 0 to 15 of a hex digit in either case, or -1. Folding turns lower case into upper, so
// one letter range is enough.
int HexDigit(char16_t c) {
  c = FoldChar(c);
  return c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
}

// Reads pairs of digits separated by commas, with blanks allowed around them: "01, ff" gives two
// bytes. Empty text is a valid empty value and a trailing comma is accepted, but a single digit
// such as "1" fails.
bool ParseHexBytes(std::u16string_view text, std::string& out) {
  out.clear();
  size_t i = 0;
  for (;;) {
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    if (i >= text.size()) return true;
    if (i + 1 >= text.size()) return false;
    const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0 || out.size() >= kMaxData) return false;
    out.push_back(static_cast<char>(hi << 4 | lo));
    i += 2;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t')) ++i;
    if (i < text.size() && text[i] != u',') return false;
    // Steps over the comma. At the end of the text this goes one past it, which the `>=` test at
    // the top of the loop takes as the end.
    ++i;
  }
}

// The value part after "=": a quoted text, dword:, hex:, hex(n): or "-".
// Answers false for what cannot be read; `remove` for "-".
bool ParseData(std::u16string_view text, DWORD& type, std::string& data, bool& remove) {
  remove = false;
  if (text == u"-") {
    remove = true;
    return true;
  }
  if (!text.empty() && text[0] == u'"') {
    // Anything after the closing quote is ignored, since `at` is not looked at again.
    size_t at = 0;
    std::u16string s;
    if (!ParseQuoted(text, at, s) || s.size() * 2 > kMaxData) return false;
    type = REG_SZ;
    data = StringData(s);
    return true;
  }
  // The prefix up to and including the first colon, folded to upper case. Without a colon, npos +
  // 1 wraps to 0 and the prefix is empty, so it matches neither name below.
  const std::u16string lower = FoldText(text.substr(0, text.find(u':') + 1));
  if (lower == u"DWORD:") {
    // One to eight digits, so the shifts cannot push a digit out of 32 bits.
    const std::u16string_view digits = text.substr(6);
    if (digits.empty() || digits.size() > 8) return false;
    uint32_t v = 0;
    for (char16_t c : digits) {
      const int d = HexDigit(c);
      if (d < 0) return false;
      v = v << 4 | static_cast<uint32_t>(d);
    }
    type = REG_DWORD;
    data.assign(4, '\0');
    // Stored low byte first: dword:0000001f becomes 1f 00 00 00.
    for (int i = 0; i < 4; ++i) data[static_cast<size_t>(i)] = static_cast<char>(v >> (8 * i));
    return true;
  }
  if (lower == u"HEX:") {
    type = REG_BINARY;
    return ParseHexBytes(text.substr(4), data);
  }
  if (FoldText(text.substr(0, 4)) == u"HEX(") {
    // The type number starts at index 4, so a closing position from 5 to 12 means one to eight hex
    // digits. In "hex(2):41,00" it is 5, the type is 2 and the bytes start at index 7.
    const size_t close = text.find(u"):");
    if (close == std::u16string_view::npos || close < 5 || close > 12) return false;
    uint32_t t = 0;
    for (char16_t c : text.substr(4, close - 4)) {
      const int d = HexDigit(c);
      if (d < 0) return false;
      t = t << 4 | static_cast<uint32_t>(d);
    }
    type = t;
    return ParseHexBytes(text.substr(close + 2), data);
  }
  return false;
}

// Follows a path down from `node`; an empty path answers `node` itself. With `create` the missing
// keys are made on the way, otherwise the first missing one gives null.
RegKey* Walk(RegKey* node, const std::vector<std::u16string>& path, bool create) {
  for (const std::u16string& part : path) {
    if (!node) return nullptr;
    node = create ? node->MakeSub(part) : node->Sub(part);
  }
  return node;
}

// Removes a key with everything below it; a path that does not exist is no error. The root itself
// cannot be removed, so an empty path does nothing. RegDeleteKeyW refuses keys with children
// before it comes here, while a [-path] line in a file takes the whole branch.
void DeletePath(RegKey* rootNode, const std::vector<std::u16string>& path) {
  if (path.empty()) return;
  std::vector<std::u16string> parent(path.begin(), path.end() - 1);
  if (RegKey* p = Walk(rootNode, parent, false)) p->subkeys.erase(FoldText(path.back()));
}

// Applies one file's text to the trees: keys made or removed, values set or
// removed. Lines that cannot be read are passed over.
void ApplyText(const std::string& bytes, std::unique_ptr<RegKey>* trees) {
  // Splits the text into logical lines first, so that the parsing below sees a long hex list as
  // one line.
  std::u16string text = Widen(bytes);
  std::vector<std::u16string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(u'\n', start);
    if (end == std::u16string::npos) end = text.size();
    std::u16string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    // A line ending in "\" continues on the next one (long hex lists).
    if (!lines.empty() && !lines.back().empty() && lines.back().back() == u'\\') {
      // The backslash goes, and the leading blanks of the next line with it. If the added text
      // ends in a backslash too, the joined line does as well, and the line after it is also
      // joined.
      lines.back().pop_back();
      const size_t first = line.find_first_not_of(u" \t");
      lines.back() += first == std::u16string::npos ? u"" : line.substr(first);
    } else {
      lines.push_back(std::move(line));
    }
  }
  if (lines.empty()) return;
  const std::u16string header = lines[0];
  if (header != u"REGEDIT4" && header != u"Windows Registry Editor Version 5.00" &&
      header != u"\xFEFFREGEDIT4")
    return;  // not a registry file: nothing in it is trusted
  RegKey* current = nullptr;
  for (size_t i = 1; i < lines.size(); ++i) {
    std::u16string_view line = lines[i];
    while (!line.empty() && (line.front() == u' ' || line.front() == u'\t')) line.remove_prefix(1);
    if (line.empty() || line[0] == u';') continue;
    if (line[0] == u'[') {
      // Cleared before the header is parsed: if it is unreadable or removes a key, the value lines
      // below it are skipped instead of landing in the previous key.
      current = nullptr;
      // The last bracket closes the header, so a key name may contain "]".
      const size_t close = line.rfind(u']');
      if (close == std::u16string_view::npos) continue;
      const bool remove = line.size() > 1 && line[1] == u'-';
      Root root;
      std::vector<std::u16string> path;
      if (!ParseKeyPath(line.substr(remove ? 2 : 1, close - (remove ? 2 : 1)), root, path)) continue;
      // Lines apply in file order, so a key removed here can be made again by a later header and
      // starts empty.
      if (remove)
        DeletePath(trees[root].get(), path);
      else
        current = Walk(trees[root].get(), path, true);
      continue;
    }
    if (!current) continue;
    std::u16string name;
    size_t at = 0;
    // "@" leaves the name empty, which is how the default value is stored.
    if (line[0] == u'@') {
      at = 1;
    } else if (!ParseQuoted(line, at, name) || name.size() > kMaxValueName) {
      continue;
    }
    if (at >= line.size() || line[at] != u'=') continue;
    DWORD type = REG_NONE;
    std::string data;
    bool remove = false;
    if (!ParseData(line.substr(at + 1), type, data, remove)) continue;
    if (remove) {
      auto& values = current->values;
      for (size_t k = 0; k < values.size(); ++k)
        if (EqualNoCase(values[k].name, name)) {
          values.erase(values.begin() + static_cast<long>(k));
          break;
        }
      continue;
    }
    // A value set twice keeps its place and takes the later type and data. This is how user files
    // override defaults, and it keeps names unique within a key.
    if (RegValue* v = current->FindValue(name)) {
      v->type = type;
      v->data = std::move(data);
    } else {
      current->values.push_back(RegValue{name, type, std::move(data)});
    }
  }
}

// The inverse of ParseQuoted for backslashes and quotes, in UTF-8: C:\A becomes "C:\\A" with its
// quotes.
std::string Quote(std::u16string_view s) {
  std::u16string out = u"\"";
  for (char16_t c : s) {
    if (c == u'\\' || c == u'"') out += u'\\';
    out += c;
  }
  return Utf16ToUtf8(out + u"\"");
}

// Writes one value so that ParseData gets the same type and bytes back. The readable forms are
// used only when they lose nothing; the rest goes out as hex with its type number.
std::string ValueLine(const RegValue& v) {
  std::string line = v.name.empty() ? "@=" : Quote(v.name) + "=";
  // Quoted form needs whole UTF-16 units ending in a terminator, because StringData adds one again
  // on reading. Data of two zero bytes is written as "", but a string with no bytes at all becomes
  // an empty hex(1): list.
  if (v.type == REG_SZ && v.data.size() >= 2 && v.data.size() % 2 == 0) {
    std::u16string s;
    for (size_t i = 0; i + 1 < v.data.size(); i += 2)
      s.push_back(static_cast<char16_t>(static_cast<unsigned char>(v.data[i]) | (static_cast<unsigned char>(v.data[i + 1]) << 8)));
    bool plain = s.back() == 0;
    s.pop_back();
    for (char16_t c : s)
      if (c < 0x20 || (c >= 0xD800 && c <= 0xDFFF)) plain = false;
    if (plain) return line + Quote(s);
  }
  if (v.type == REG_DWORD && v.data.size() == 4) {
    uint32_t d = 0;
    // From the high byte down, undoing the order ParseData stores: bytes 78 56 34 12 print as
    // dword:12345678.
    for (int i = 3; i >= 0; --i) d = d << 8 | static_cast<unsigned char>(v.data[static_cast<size_t>(i)]);
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", d);
    return line + buf;
  }
  char buf[24];
  if (v.type == REG_BINARY)
    line += "hex:";
  else
    std::snprintf(buf, sizeof buf, "hex(%x):", v.type), line += buf;
  size_t column = line.size();
  for (size_t i = 0; i < v.data.size(); ++i) {
    std::snprintf(buf, sizeof buf, "%02x", static_cast<unsigned char>(v.data[i]));
    line += buf;
    column += 2;
    if (i + 1 < v.data.size()) {
      line += ",";
      ++column;
      // Breaks after a comma once the line has passed 76 columns. The backslash and the two blanks
      // are what ApplyText removes when it joins the lines.
      if (column > 76) {
        line += "\\\n  ";
        column = 2;
      }
    }
  }
  return line;
}

// Leaves the name out: callers have already matched it without regard to case, so a different
// spelling alone is not a change.
bool SameValue(const RegValue& a, const RegValue& b) { return a.type == b.type && a.data == b.data; }

// The text that turns `base` into `now`: new and changed values, removed
// values as "name"=-, removed keys as [-path].
void Diff(const RegKey* base, const RegKey& now, const std::string& path, std::string& out) {
  std::string lines;
  for (const RegValue& v : now.values) {
    const RegValue* old = nullptr;
    if (base)
      for (const RegValue& b : base->values)
        if (EqualNoCase(b.name, v.name)) old = &b;
    // A value equal to its default is left out of the file, so a later change of that default
    // still reaches the user.
    if (!old || !SameValue(*old, v)) lines += ValueLine(v) + "\n";
  }
  if (base)
    for (const RegValue& b : base->values) {
      bool kept = false;
      for (const RegValue& v : now.values) kept = kept || EqualNoCase(b.name, v.name);
      if (!kept) lines += (b.name.empty() ? std::string("@") : Quote(b.name)) + "=-\n";
    }
  // A key missing from the base gets its header even without values, or an empty new key would be
  // lost. For a key the base has, the header appears only when there are lines to put under it.
  if (!base || !lines.empty()) out += "\n[" + path + "]\n" + lines;
  for (const auto& [key, sub] : now.subkeys) {
    const RegKey* old = nullptr;
    if (base) {
      auto it = base->subkeys.find(key);
      if (it != base->subkeys.end()) old = it->second.get();
    }
    // A new key passes a null base down, so its whole branch is written out.
    Diff(old, *sub, path + "\\" + Utf16ToUtf8(sub->name), out);
  }
  if (base)
    for (const auto& [key, sub] : base->subkeys)
      if (!now.subkeys.count(key)) out += "\n[-" + path + "\\" + Utf16ToUtf8(sub->name) + "]\n";
}

// ---- Files

std::string ProgramFolder() {
  char buffer[4096];
  // readlink adds no terminator, so the string is built from the returned length.
  const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return {};
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.rfind('/'));
}

Stamp StampOf(const std::string& path) {
  struct stat st;
  Stamp s;
  if (stat(path.c_str(), &st) != 0) return s;
  s.exists = true;
  s.ino = st.st_ino;
  s.size = st.st_size;
  s.mtimeNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return s;
}

// False means there is nothing to apply; callers then go on with the trees they have.
bool ReadFileBytes(const std::string& path, std::string& bytes) {
  return ReadFileCapped(path, static_cast<size_t>(kMaxFile), bytes);
}

// The built-in defaults in the same text form as the files, so ApplyText is the one way into the
// trees. Paths and printer names go through Quote because their backslashes must be doubled.
std::string SeedText() {
  const std::string program = Utf16ToUtf8(HostToWindowsPath(ProgramFolder()));
  auto quoted = [](const std::string& s) { return Quote(Utf8ToUtf16(s)); };
  return "REGEDIT4\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Tazra\\VORN\\Series1]\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Classes]\n"
         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QUENMARK\\DATABASE ENGINE]\n"
         "\"DLLPATH\"=" + quoted(program) + "\n"
         "[HKEY_LOCAL_MACHINE\\Software\\Quenmark\\Txw32]\n"
         "\"TXAPIPATH\"=" + quoted(program) + "\n"
         "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Nls\\Codepage]\n"
         "\"ACP\"=\"" + std::to_string(GetACP()) + "\"\n"
         "\"OEMCP\"=\"" + std::to_string(GetOEMCP()) + "\"\n"
         // The built-in printer is the default one.
         "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Print\\Printers]\n"
         "\"Default\"=" + Quote(kPdfPrinterName) + "\n"
         "[HKEY_LOCAL_MACHINE\\System\\CurrentControlSet\\Control\\Print\\Printers\\PDF]\n"
         "\"Name\"=" + Quote(kPdfPrinterName) + "\n"
         "\"Port\"=" + Quote(kPdfPortName) + "\n"
         "\"Printer Driver\"=" + Quote(kPdfDriverName) + "\n"
         "[HKEY_CURRENT_USER\\Software\\Tazra\\VORN\\Series1]\n";
}

// The first variable that holds an absolute path wins; relative and empty ones are passed over.
// With only HOME=/home/u set, the folder is /home/u/.config/vorn.
std::string FolderSetting() {
  const char* env = std::getenv("VORN_REGISTRY_DIR");
  if (env && *env == '/') return env;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && *config == '/') return std::string(config) + "/vorn";
  const char* home = std::getenv("HOME");
  return std::string(home && *home == '/' ? home : "/tmp") + "/.config/vorn";
}

// Rebuilds both merged trees from the defaults and then applies each user file. A file that cannot
// be read leaves its root at the defaults.
void LoadMerged(State& s) {
  for (int r = 0; r < kRootCount; ++r) s.merged[r] = s.defaults[r]->Clone();
  for (int r = 0; r < kRootCount; ++r) {
    const std::string path = s.folder + "/" + kFileNames[r];
    // The stamp is taken before the read. If the file changes in between, the stored stamp is the
    // older one and the next Current() loads again; the other way round the change would be
    // missed.
    s.stamps[r] = StampOf(path);
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) continue;
    // Each user file speaks for its own root only.
    std::unique_ptr<RegKey> scratch[kRootCount];
    // ApplyText needs a tree for both roots. The one this file does not own is an empty throwaway,
    // so machine keys found in the user file are dropped with it.
    scratch[0] = r == kMachine ? std::move(s.merged[kMachine]) : std::make_unique<RegKey>();
    scratch[1] = r == kUser ? std::move(s.merged[kUser]) : std::make_unique<RegKey>();
    ApplyText(bytes, scratch);
    s.merged[r] = std::move(scratch[r]);
  }
}

// Loads on first use, and again when another process changed a file.
State& Current() {
  State& s = g_state;
  if (!s.loaded) {
    // The folder is chosen once per load; later changes to the environment count only after
    // ResetRegistryForTests.
    s.loaded = true;
    s.folder = FolderSetting();
    for (auto& d : s.defaults) d = std::make_unique<RegKey>();
    ApplyText(SeedText(), s.defaults);
    std::string shipped;
    // Applied over the built-in text, so the shipped file can replace or remove what that sets.
    if (ReadFileBytes(ProgramFolder() + "/vorn-defaults.reg", shipped)) ApplyText(shipped, s.defaults);
    LoadMerged(s);
    return s;
  }
  for (int r = 0; r < kRootCount; ++r)
    if (!(StampOf(s.folder + "/" + kFileNames[r]) == s.stamps[r])) {
      LoadMerged(s);
      break;
    }
  return s;
}

// Makes each missing folder on the path, readable by the owner alone. For "/a/b" it makes "/a" and
// then "/a/b"; starting at 1 skips the root slash. Folders already there are fine. After false,
// errno tells the caller why.
bool EnsureFolder(const std::string& folder) {
  for (size_t at = 1; at <= folder.size(); ++at) {
    if (at != folder.size() && folder[at] != '/') continue;
    if (::mkdir(folder.substr(0, at).c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// Writes the whole file for one root anew from the difference to the defaults; the other root's
// file is not touched.
LONG WriteRoot(State& s, Root root) {
  static const char* const kRootNames[kRootCount] = {"HKEY_LOCAL_MACHINE", "HKEY_CURRENT_USER"};
  std::string text = "REGEDIT4\n";
  Diff(s.defaults[root].get(), *s.merged[root], kRootNames[root], text);
  if (!EnsureFolder(s.folder)) return static_cast<LONG>(ErrorFromErrno(errno));
  const std::string target = s.folder + "/" + kFileNames[root];
  if (const int e = ReplaceFileContents(target, text, true)) return static_cast<LONG>(ErrorFromErrno(e));
  // Remembers our own write, so that the next Current() does not take it for another process's
  // change and reload.
  s.stamps[root] = StampOf(target);
  return ERROR_SUCCESS;
}

// Runs a change under the folder lock, on a fresh view, and writes the root
// back when the change says it changed something.
template <class Change>
LONG Mutate(Root root, Change change) {
  // The mutex keeps out threads of this process, the flock below other processes. `change` gets
  // the state as argument and has to look up its nodes itself, because the Current() calls here
  // may have rebuilt the trees.
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  State& s = Current();
  EnsureFolder(s.folder);
  // The lock sits on the folder rather than on a registry file, so it does not depend on a file
  // that may be missing or replaced. O_CLOEXEC keeps a program started meanwhile from inheriting
  // the descriptor and with it the lock.
  const int dirFd = ::open(s.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) flock(dirFd, LOCK_EX);
  Current();  // another writer may have finished while we waited
  bool changed = false;
  LONG result = change(s, changed);
  // A change that fails or finds nothing to do does not touch the file.
  if (result == ERROR_SUCCESS && changed) result = WriteRoot(s, root);
  if (dirFd >= 0) {
    flock(dirFd, LOCK_UN);
    ::close(dirFd);
  }
  return result;
}

// ---- Handles

bool Resolve(HKEY key, OpenKey& out) {
  // Three predefined values map to fixed places; everything else must be in the handle table.
  // Callers hold g_lock, as the table has no lock of its own.
  const auto value = reinterpret_cast<uintptr_t>(key);
  if (value == 0x80000000u) {
    out = OpenKey{kMachine, {u"Software", u"Classes"}};
    return true;
  }
  if (value == 0x80000001u) {
    out = OpenKey{kUser, {}};
    return true;
  }
  if (value == 0x80000002u) {
    out = OpenKey{kMachine, {}};
    return true;
  }
  // The range test comes first, so that a wider value is not cut down to 32 bits and taken for
  // another handle.
  auto it = value <= 0xFFFFFFFFu ? g_handles.find(static_cast<uint32_t>(value)) : g_handles.end();
  if (it == g_handles.end()) return false;
  out = it->second;
  return true;
}

// Hands out multiples of 4, the first being 0x1004, and skips those still open after wrapping
// round. The numbers stay below 0x80000000, so they never meet a predefined key.
HKEY NewHandle(OpenKey key) {
  do {
    g_nextHandle += 4;
    if (g_nextHandle >= 0x7FFFFFF0) g_nextHandle = 0x1004;
  } while (g_handles.count(g_nextHandle));
  g_handles[g_nextHandle] = std::move(key);
  return reinterpret_cast<HKEY>(static_cast<uintptr_t>(g_nextHandle));
}

bool IsPredefined(HKEY key) {
  const auto value = reinterpret_cast<uintptr_t>(key);
  return value >= 0x80000000u && value <= 0x80000006u;
}

// The node behind an open key, null when it was deleted since.
RegKey* NodeOf(State& s, const OpenKey& key) { return Walk(s.merged[key.root].get(), key.path, false); }

// `key` and `subKey` joined; false for a subkey path no key may have.
bool Join(const OpenKey& key, const char16_t* subKey, OpenKey& out) {
  out = key;
  // A null subkey means the key itself; an empty one ends the same way, since it splits into no
  // parts.
  if (!subKey) return true;
  for (std::u16string& part : SplitPath(subKey)) {
    if (part.size() > kMaxKeyName) return false;
    out.path.push_back(std::move(part));
  }
  return out.path.size() <= kMaxDepth;
}

// The size counts UTF-16 units: on entry it must include room for the terminator, on success it
// comes back without it. "Run" needs 4 and answers 3. When the buffer is too small the size is
// left as it was.
LONG CopyName(std::u16string_view name, char16_t* buffer, DWORD* size) {
  if (!size) return ERROR_INVALID_PARAMETER;
  if (!buffer || *size <= name.size()) {
    if (buffer && *size) buffer[0] = 0;
    return ERROR_MORE_DATA;
  }
  name.copy(buffer, name.size());
  buffer[name.size()] = 0;
  *size = static_cast<DWORD>(name.size());
  return ERROR_SUCCESS;
}

// Here the size counts bytes. A null `data` asks for the size alone and succeeds; a buffer that is
// too small gets ERROR_MORE_DATA and the size needed. The type is filled in either way.
LONG CopyData(const RegValue& v, DWORD* type, BYTE* data, DWORD* size) {
  if (type) *type = v.type;
  if (!size) return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
  const auto needed = static_cast<DWORD>(v.data.size());
  if (data && *size < needed) {
    *size = needed;
    return ERROR_MORE_DATA;
  }
  if (data) v.data.copy(reinterpret_cast<char*>(data), v.data.size());
  *size = needed;
  return ERROR_SUCCESS;
}

}  // namespace

// The options and the access mask are not used. A base key deleted since it was opened gives
// ERROR_KEY_DELETED, a missing target ERROR_FILE_NOT_FOUND.
LONG RegOpenKeyExW(HKEY key, const char16_t* subKey, DWORD, DWORD, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey base, target;
  if (!Resolve(key, base)) return ERROR_INVALID_HANDLE;
  if (!Join(base, subKey, target)) return ERROR_BADKEY;
  State& s = Current();
  if (!NodeOf(s, base)) return ERROR_KEY_DELETED;
  if (!NodeOf(s, target)) return ERROR_FILE_NOT_FOUND;
  *result = NewHandle(std::move(target));
  return ERROR_SUCCESS;
}

LONG RegOpenKeyW(HKEY key, const char16_t* subKey, HKEY* result) {
  // A predefined key without a subkey is answered as it is, with no table entry; RegCloseKey
  // accepts it and does nothing.
  if (result && (!subKey || !*subKey) && IsPredefined(key)) {
    *result = key;
    return ERROR_SUCCESS;
  }
  return RegOpenKeyExW(key, subKey, 0, KEY_ALL_ACCESS, result);
}

// Makes every missing key along the path, not just the last. The reserved, class, options, access
// and security arguments are not used. A key that already exists is opened and no file is written.
LONG RegCreateKeyExW(HKEY key, const char16_t* subKey, DWORD, char16_t*, DWORD, DWORD, void*, HKEY* result,
                     DWORD* disposition) {
  if (!result) return ERROR_INVALID_PARAMETER;
  *result = nullptr;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey base, target;
  if (!Resolve(key, base)) return ERROR_INVALID_HANDLE;
  if (!Join(base, subKey, target)) return ERROR_BADKEY;
  bool existed = false;
  const LONG rc = Mutate(target.root, [&](State& s, bool& changed) -> LONG {
    // Checked inside the change, on the view read under the folder lock, so another process's
    // deletion of the base key is seen.
    if (!NodeOf(s, base)) return ERROR_KEY_DELETED;
    existed = NodeOf(s, target) != nullptr;
    if (!existed) {
      Walk(s.merged[target.root].get(), target.path, true);
      changed = true;
    }
    return ERROR_SUCCESS;
  });
  if (rc != ERROR_SUCCESS) return rc;
  if (disposition) *disposition = existed ? REG_OPENED_EXISTING_KEY : REG_CREATED_NEW_KEY;
  *result = NewHandle(std::move(target));
  return ERROR_SUCCESS;
}

LONG RegCreateKeyW(HKEY key, const char16_t* subKey, HKEY* result) {
  return RegCreateKeyExW(key, subKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, result, nullptr);
}

LONG RegCloseKey(HKEY key) {
  if (IsPredefined(key)) return ERROR_SUCCESS;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  const auto value = reinterpret_cast<uintptr_t>(key);
  if (value > 0xFFFFFFFFu || !g_handles.erase(static_cast<uint32_t>(value))) return ERROR_INVALID_HANDLE;
  return ERROR_SUCCESS;
}

// Deletes a single key, and only one without subkeys. A null subkey is refused, but an empty one
// names the open key itself. Open handles to the key stay in the table and answer
// ERROR_KEY_DELETED from then on.
LONG RegDeleteKeyW(HKEY key, const char16_t* subKey) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey base, target;
  if (!Resolve(key, base)) return ERROR_INVALID_HANDLE;
  if (!subKey || !Join(base, subKey, target)) return ERROR_INVALID_PARAMETER;
  // An empty path is a root, which has no parent to be erased from.
  if (target.path.empty()) return ERROR_ACCESS_DENIED;
  return Mutate(target.root, [&](State& s, bool& changed) -> LONG {
    RegKey* node = NodeOf(s, target);
    if (!node) return ERROR_FILE_NOT_FOUND;
    if (!node->subkeys.empty()) return ERROR_ACCESS_DENIED;
    DeletePath(s.merged[target.root].get(), target.path);
    changed = true;
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueW(HKEY key, const char16_t* name) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey open;
  if (!Resolve(key, open)) return ERROR_INVALID_HANDLE;
  // A null name means the default value, as in the query and set calls.
  const std::u16string_view n = name ? name : u"";
  return Mutate(open.root, [&](State& s, bool& changed) -> LONG {
    RegKey* node = NodeOf(s, open);
    if (!node) return ERROR_KEY_DELETED;
    for (size_t i = 0; i < node->values.size(); ++i)
      if (EqualNoCase(node->values[i].name, n)) {
        node->values.erase(node->values.begin() + static_cast<long>(i));
        changed = true;
        return ERROR_SUCCESS;
      }
    return ERROR_FILE_NOT_FOUND;
  });
}

LONG RegQueryValueExW(HKEY key, const char16_t* name, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey open;
  if (!Resolve(key, open)) return ERROR_INVALID_HANDLE;
  State& s = Current();
  RegKey* node = NodeOf(s, open);
  if (!node) return ERROR_KEY_DELETED;
  const RegValue* v = node->FindValue(name ? name : u"");
  if (!v) return ERROR_FILE_NOT_FOUND;
  return CopyData(*v, type, data, size);
}

// The bytes are stored as given, whatever the type: no terminator is added and no length checked
// against the type. Null data is accepted only with size 0. The file is written even when the
// value stays the same.
LONG RegSetValueExW(HKEY key, const char16_t* name, DWORD, DWORD type, const BYTE* data, DWORD size) {
  if ((!data && size) || size > kMaxData) return ERROR_INVALID_PARAMETER;
  const std::u16string n = name ? name : u"";
  if (n.size() > kMaxValueName) return ERROR_INVALID_PARAMETER;
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey open;
  if (!Resolve(key, open)) return ERROR_INVALID_HANDLE;
  const std::string bytes(reinterpret_cast<const char*>(data), data ? size : 0);
  return Mutate(open.root, [&](State& s, bool& changed) -> LONG {
    RegKey* node = NodeOf(s, open);
    if (!node) return ERROR_KEY_DELETED;
    if (RegValue* v = node->FindValue(n)) {
      v->type = type;
      v->data = bytes;
    } else {
      node->values.push_back(RegValue{n, type, bytes});
    }
    changed = true;
    return ERROR_SUCCESS;
  });
}

// Reads the default value of a key or of a subkey opened just for this call. The size is in bytes,
// with the terminator counted.
LONG RegQueryValueW(HKEY key, const char16_t* subKey, char16_t* data, LONG* size) {
  HKEY sub = nullptr;
  LONG rc = subKey && *subKey ? RegOpenKeyExW(key, subKey, 0, KEY_READ, &sub) : ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) return rc;
  HKEY target = sub ? sub : key;
  DWORD type = 0;
  DWORD bytes = size ? static_cast<DWORD>(*size) : 0;
  rc = RegQueryValueExW(target, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(data), size ? &bytes : nullptr);
  if (rc == ERROR_FILE_NOT_FOUND) {
    // A key without a default value answers the empty text.
    rc = ERROR_SUCCESS;
    if (size && data && *size >= 2) data[0] = 0;
    // The empty text still takes one terminator, two bytes.
    bytes = 2;
  }
  if (size) *size = static_cast<LONG>(bytes);
  if (sub) RegCloseKey(sub);
  return rc;
}

// The length argument is not used: the text runs to its terminator, and StringData adds that to
// the stored bytes. A missing subkey is made first.
LONG RegSetValueW(HKEY key, const char16_t* subKey, DWORD type, const char16_t* data, DWORD) {
  if (type != REG_SZ || !data) return ERROR_INVALID_PARAMETER;
  HKEY sub = nullptr;
  LONG rc = subKey && *subKey ? RegCreateKeyW(key, subKey, &sub) : ERROR_SUCCESS;
  if (rc != ERROR_SUCCESS) return rc;
  const std::string bytes = StringData(data);
  rc = RegSetValueExW(sub ? sub : key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(bytes.data()),
                      static_cast<DWORD>(bytes.size()));
  if (sub) RegCloseKey(sub);
  return rc;
}

// The index counts in folded name order, so adding or deleting a key shifts the ones after it.
// Keys have no class and no write time here, so these come back empty and zero.
LONG RegEnumKeyExW(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD*, char16_t* keyClass,
                   DWORD* classSize, FILETIME* lastWrite) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey open;
  if (!Resolve(key, open)) return ERROR_INVALID_HANDLE;
  State& s = Current();
  RegKey* node = NodeOf(s, open);
  if (!node) return ERROR_KEY_DELETED;
  if (index >= node->subkeys.size()) return ERROR_NO_MORE_ITEMS;
  auto it = node->subkeys.begin();
  std::advance(it, index);
  if (keyClass && classSize && *classSize) keyClass[0] = 0;
  if (classSize) *classSize = 0;
  if (lastWrite) *lastWrite = FILETIME{0, 0};
  return CopyName(it->second->name, name, nameSize);
}

LONG RegEnumKeyW(HKEY key, DWORD index, char16_t* name, DWORD size) {
  DWORD n = size;
  return RegEnumKeyExW(key, index, name, &n, nullptr, nullptr, nullptr, nullptr);
}

// The index follows the order the values were made in, and a deletion moves later ones down. The
// name is copied first: if it does not fit, type, data and data size are left untouched.
LONG RegEnumValueW(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD*, DWORD* type, BYTE* data,
                   DWORD* dataSize) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey open;
  if (!Resolve(key, open)) return ERROR_INVALID_HANDLE;
  State& s = Current();
  RegKey* node = NodeOf(s, open);
  if (!node) return ERROR_KEY_DELETED;
  if (index >= node->values.size()) return ERROR_NO_MORE_ITEMS;
  const RegValue& v = node->values[index];
  const LONG rc = CopyName(v.name, name, nameSize);
  if (rc != ERROR_SUCCESS) return rc;
  return CopyData(v, type, data, dataSize);
}

// Tells a caller how big its buffers must be for the enumeration calls. Name lengths are in UTF-16
// units without the terminator, so a buffer needs one more; the data length is in bytes. Each
// output may be null.
LONG RegQueryInfoKeyW(HKEY key, char16_t* keyClass, DWORD* classSize, DWORD*, DWORD* subKeys, DWORD* maxSubKeyLength,
                      DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength, DWORD* maxValueLength,
                      DWORD* securityDescriptor, FILETIME* lastWrite) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey open;
  if (!Resolve(key, open)) return ERROR_INVALID_HANDLE;
  State& s = Current();
  RegKey* node = NodeOf(s, open);
  if (!node) return ERROR_KEY_DELETED;
  DWORD longestKey = 0, longestName = 0, longestData = 0;
  for (const auto& [k, sub] : node->subkeys) longestKey = std::max<DWORD>(longestKey, static_cast<DWORD>(sub->name.size()));
  for (const RegValue& v : node->values) {
    longestName = std::max<DWORD>(longestName, static_cast<DWORD>(v.name.size()));
    longestData = std::max<DWORD>(longestData, static_cast<DWORD>(v.data.size()));
  }
  if (keyClass && classSize && *classSize) keyClass[0] = 0;
  if (classSize) *classSize = 0;
  if (subKeys) *subKeys = static_cast<DWORD>(node->subkeys.size());
  if (maxSubKeyLength) *maxSubKeyLength = longestKey;
  if (maxClassLength) *maxClassLength = 0;
  if (values) *values = static_cast<DWORD>(node->values.size());
  if (maxValueNameLength) *maxValueNameLength = longestName;
  if (maxValueLength) *maxValueLength = longestData;
  if (securityDescriptor) *securityDescriptor = 0;
  if (lastWrite) *lastWrite = FILETIME{0, 0};
  return ERROR_SUCCESS;
}

LONG RegFlushKey(HKEY key) {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  OpenKey open;
  return Resolve(key, open) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;  // every change is on disk already
}

// Only the local machine can be reached, named by null or an empty text. The predefined key is
// handed back unchanged.
LONG RegConnectRegistryW(const char16_t* machine, HKEY key, HKEY* result) {
  if (!result) return ERROR_INVALID_PARAMETER;
  if (machine && *machine) return ERROR_BAD_NETPATH;
  if (!IsPredefined(key)) return ERROR_INVALID_HANDLE;
  *result = key;
  return ERROR_SUCCESS;
}

// These four answer the same error whatever they are given, without looking at the key.
LONG RegSaveKeyW(HKEY, const char16_t*, void*) { return ERROR_CALL_NOT_IMPLEMENTED; }
LONG RegRestoreKeyW(HKEY, const char16_t*, DWORD) { return ERROR_CALL_NOT_IMPLEMENTED; }
LONG RegReplaceKeyW(HKEY, const char16_t*, const char16_t*, const char16_t*) { return ERROR_CALL_NOT_IMPLEMENTED; }
LONG RegUnLoadKeyW(HKEY, const char16_t*) { return ERROR_CALL_NOT_IMPLEMENTED; }

// Goes through Current(), so asking for the folder also loads the registry on first use.
std::string RegistryFolder() {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  return Current().folder;
}

// Drops the trees, stamps and folder, so the next call reads the environment and files again. Open
// handles stay in the table and are looked up by path in the new trees.
void ResetRegistryForTests() {
  std::lock_guard<std::recursive_mutex> guard(g_lock);
  g_state = State{};
}

}  // namespace vorn
