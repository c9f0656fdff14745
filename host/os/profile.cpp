#include "host/os/profile.h"

#include "host/os/file_bytes.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <list>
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

constexpr off_t kLargestFile = 64 << 20;  // a larger "INI file" is not one

struct Line {
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::u16string text;   // the line as read or written
  std::u16string name;   // section name, or key
  std::u16string value;  // entry value, trimmed and unquoted
};

struct Document {
  std::vector<Line> lines;
  bool wide = false;  // UTF-16 with a byte-order mark
};

std::u16string Trim(std::u16string_view s) {
  const size_t a = s.find_first_not_of(u" \t\r\v\f");
  if (a == std::u16string_view::npos) return {};
  const size_t b = s.find_last_not_of(u" \t\r\v\f");
  return std::u16string(s.substr(a, b - a + 1));
}

std::u16string Unquote(std::u16string s) {
  if (s.size() >= 2 && (s[0] == u'"' || s[0] == u'\'') && s.back() == s[0]) return s.substr(1, s.size() - 2);
  return s;
}

Line ParseLine(std::u16string text) {
  Line line;
  const std::u16string t = Trim(text);
  line.text = std::move(text);
  if (t.empty() || t[0] == u';') return line;
  if (t[0] == u'[') {
    const size_t close = t.find(u']');
    line.kind = Line::kSection;
    line.name = Trim(std::u16string_view(t).substr(1, close == std::u16string::npos ? std::u16string::npos : close - 1));
    return line;
  }
  line.kind = Line::kEntry;
  const size_t eq = t.find(u'=');
  line.name = Trim(std::u16string_view(t).substr(0, eq));
  if (eq != std::u16string::npos) line.value = Unquote(Trim(std::u16string_view(t).substr(eq + 1)));
  if (line.name.empty() && eq != std::u16string::npos) line.kind = Line::kOther;  // "=value" names nothing
  return line;
}

Document Decode(const std::string& bytes) {
  Document doc;
  std::u16string text;
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
    doc.wide = true;
    for (size_t i = 2; i + 1 < bytes.size(); i += 2)
      text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) | (static_cast<unsigned char>(bytes[i + 1]) << 8)));
  } else if (!bytes.empty()) {
    const int n = MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    text.resize(static_cast<size_t>(n > 0 ? n : 0));
    if (n > 0) MultiByteToWideChar(CP_ACP, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
  }
  std::u16string clean;
  clean.reserve(text.size());
  for (char16_t c : text)
    if (c) clean.push_back(c);  // a stray zero would end every text after it
  size_t start = 0;
  while (start < clean.size()) {
    size_t end = clean.find(u'\n', start);
    if (end == std::u16string::npos) end = clean.size();
    std::u16string line = clean.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.pop_back();
    doc.lines.push_back(ParseLine(std::move(line)));
    start = end + 1;
  }
  return doc;
}

std::string Encode(const Document& doc) {
  std::u16string text;
  for (const Line& line : doc.lines) text += line.text + u"\r\n";
  std::string bytes;
  if (doc.wide) {
    bytes = "\xFF\xFE";
    for (char16_t c : text) {
      bytes.push_back(static_cast<char>(c & 0xFF));
      bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
  }
  if (text.empty()) return bytes;
  const int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  bytes.resize(static_cast<size_t>(n > 0 ? n : 0));
  if (n > 0) WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n, nullptr, nullptr);
  return bytes;
}

bool ReadWhole(const std::string& path, std::string& bytes) {
  return ReadFileCapped(path, static_cast<size_t>(kLargestFile), bytes);
}

Document Load(const std::string& path) {
  std::string bytes;
  if (path.empty() || !ReadWhole(path, bytes)) return {};
  return Decode(bytes);
}

// ---- the parsed files that reads are answered from ----
//
// A read looks the file up (stat) and parses it again only when it changed:
// one start-up reads hundreds of settings of one file. A file is taken as
// unchanged while its device, inode, size and modification and change times
// are those it had at its parse. A file changes its change time with every
// write, but only at the granularity of the file system's clock: a parse
// made within that granularity of the file's change time may miss a second
// change that leaves every stamp as it was, so such a parse serves only the
// read that made it.

struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  timespec modified{}, changed{};
  bool operator==(const FileStamp& o) const {
    return device == o.device && inode == o.inode && size == o.size && modified.tv_sec == o.modified.tv_sec &&
           modified.tv_nsec == o.modified.tv_nsec && changed.tv_sec == o.changed.tv_sec &&
           changed.tv_nsec == o.changed.tv_nsec;
  }
};

// More than any file system's timestamp step on this system.
constexpr int64_t kClockStepNs = 20'000'000;

int64_t Nanoseconds(const timespec& t) { return int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

// A parsed file with the lines of each section and key found at once: the
// first section of a name, and in it the first line of a key, win.
struct ParsedFile {
  Document doc;
  std::unordered_map<std::u16string, size_t> sections;  // folded name -> line
  std::unordered_map<std::u16string, size_t> keys;      // folded section, 0, folded key -> line
};

void AddBuiltInEntries(const std::string& path, Document& doc);

std::shared_ptr<const ParsedFile> Parse(const std::string& path) {
  auto parsed = std::make_shared<ParsedFile>();
  parsed->doc = Load(path);
  AddBuiltInEntries(path, parsed->doc);
  const std::vector<Line>& lines = parsed->doc.lines;
  std::u16string sectionKey;
  bool firstOfName = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].kind == Line::kSection) {
      sectionKey = FoldText(lines[i].name);
      firstOfName = parsed->sections.emplace(sectionKey, i).second;
      sectionKey += u'\0';
    } else if (lines[i].kind == Line::kEntry && firstOfName) {
      parsed->keys.emplace(sectionKey + FoldText(lines[i].name), i);
    }
  }
  return parsed;
}

struct CachedFile {
  std::string path;
  FileStamp stamp;
  std::shared_ptr<const ParsedFile> parsed;
};

std::mutex g_cacheLock;
std::list<CachedFile> g_cache;  // most recently read first
constexpr size_t kCachedFiles = 4;

// The parsed content of the file as it is now (a missing file parses empty).
std::shared_ptr<const ParsedFile> Current(const std::string& path) {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  struct stat st;
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return Parse(path);
  const FileStamp stamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
  std::lock_guard<std::mutex> guard(g_cacheLock);
  for (auto it = g_cache.begin(); it != g_cache.end(); ++it) {
    if (it->path != path) continue;
    if (it->stamp == stamp) {
      g_cache.splice(g_cache.begin(), g_cache, it);
      return it->parsed;
    }
    g_cache.erase(it);
    break;
  }
  std::shared_ptr<const ParsedFile> parsed = Parse(path);
  if (Nanoseconds(stamp.changed) < Nanoseconds(now) - kClockStepNs) {
    g_cache.push_front(CachedFile{path, stamp, parsed});
    if (g_cache.size() > kCachedFiles) g_cache.pop_back();
  }
  return parsed;
}

long FindSectionLine(const ParsedFile& file, std::u16string_view name) {
  const auto it = file.sections.find(FoldText(name));
  return it == file.sections.end() ? -1 : static_cast<long>(it->second);
}

long FindKeyLine(const ParsedFile& file, std::u16string_view section, std::u16string_view key) {
  std::u16string wanted = FoldText(section);
  wanted += u'\0';
  wanted += FoldText(key);
  const auto it = file.keys.find(wanted);
  return it == file.keys.end() ? -1 : static_cast<long>(it->second);
}

// Index of the first line of the first section named `name`, or -1.
long FindSection(const Document& doc, std::u16string_view name) {
  for (size_t i = 0; i < doc.lines.size(); ++i)
    if (doc.lines[i].kind == Line::kSection && EqualNoCase(doc.lines[i].name, name)) return static_cast<long>(i);
  return -1;
}

// One past the last line of the section that starts at `at`.
size_t SectionEnd(const Document& doc, size_t at) {
  size_t end = at + 1;
  while (end < doc.lines.size() && doc.lines[end].kind != Line::kSection) ++end;
  return end;
}

long FindKey(const Document& doc, long section, std::u16string_view key) {
  if (section < 0) return -1;
  const size_t end = SectionEnd(doc, static_cast<size_t>(section));
  for (size_t i = static_cast<size_t>(section) + 1; i < end; ++i)
    if (doc.lines[i].kind == Line::kEntry && EqualNoCase(doc.lines[i].name, key)) return static_cast<long>(i);
  return -1;
}

// WIN.INI names the built-in printer, the default one, as the platform's
// does once a printer is installed: what the file does not hold of these
// entries reads as if it did (and is written with the file's next change).
void AddBuiltInEntries(const std::string& path, Document& doc) {
  if (path.empty() || path != ProfileHostPath(u"WIN.INI")) return;
  const std::u16string printer = kPdfPrinterName, driverAndPort = std::u16string(kPdfDriverName) + u"," + kPdfPortName;
  const std::u16string text = kTextPrinterName, textDriverAndPort = std::u16string(kTextDriverName) + u"," + kTextPortName;
  const struct {
    std::u16string section, key, value;
  } entries[] = {
      {u"windows", u"device", printer + u"," + driverAndPort},
      {u"devices", printer, driverAndPort},
      {u"devices", text, textDriverAndPort},
      {u"PrinterPorts", printer, driverAndPort + u",15,45"},
      {u"PrinterPorts", text, textDriverAndPort + u",15,45"},
  };
  for (const auto& e : entries) {
    long section = FindSection(doc, e.section);
    if (section < 0) {
      doc.lines.push_back(ParseLine(u"[" + e.section + u"]"));
      section = static_cast<long>(doc.lines.size()) - 1;
    }
    if (FindKey(doc, section, e.key) >= 0) continue;
    doc.lines.insert(doc.lines.begin() + static_cast<long>(SectionEnd(doc, static_cast<size_t>(section))),
                     ParseLine(e.key + u"=" + e.value));
  }
}

// Copies a list of names with the Windows truncation rule; answers the count
// without the closing terminator.
DWORD CopyList(const std::vector<std::u16string>& names, char16_t* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  if (size == 1) {
    buffer[0] = 0;
    return 0;
  }
  std::u16string list;
  for (const std::u16string& n : names) list += n + u'\0';
  if (list.size() + 1 <= size) {
    list.copy(buffer, list.size());
    buffer[list.size()] = 0;
    if (list.empty()) buffer[1] = 0;
    return static_cast<DWORD>(list.empty() ? 0 : list.size());
  }
  list.copy(buffer, size - 2);
  buffer[size - 2] = 0;
  buffer[size - 1] = 0;
  return size - 2;
}

std::mutex g_writeLock;

// Writes `bytes` as the new content of `path`: a temporary file in the same
// folder, flushed, then renamed over the old one, under an exclusive lock of
// the folder so that two writers never lose each other's change.
bool ReplaceFile(const std::string& target, const std::string& bytes) {
  const int e = ReplaceFileContents(target, bytes, false);
  if (e) SetLastErrorFromErrno(e);
  return e == 0;
}

// Runs `change` over the document of `path` and writes it back when it says so.
template <class Change>
BOOL Modify(const char16_t* file, Change change) {
  std::string path = ProfileHostPath(file);
  if (path.empty() || !HostFolderOfPathExists(path)) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return 0;
  }
  if (char* real = realpath(path.c_str(), nullptr)) {  // write through a link to its file
    path = real;
    std::free(real);
  }
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  std::lock_guard<std::mutex> guard(g_writeLock);
  const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) flock(dirFd, LOCK_EX);
  Document doc = Current(path)->doc;
  BOOL result = 1;
  if (change(doc)) result = ReplaceFile(path, Encode(doc)) ? 1 : 0;
  if (dirFd >= 0) {
    flock(dirFd, LOCK_UN);
    ::close(dirFd);
  }
  return result;
}

Line EntryLine(std::u16string_view key, std::u16string_view value) {
  return ParseLine(std::u16string(key) + u"=" + std::u16string(value));
}

}  // namespace

std::string ProfileHostPath(const char16_t* file) {
  if (!file || !*file) return {};
  const std::u16string_view name(file);
  if (name.find_first_of(u"\\/:") == std::u16string_view::npos)
    return ResolveHostPathForCreate(WindowsFolderHostPath() + "/" + Utf16ToUtf8(name));
  return ResolveWindowsPathForCreate(name);
}

DWORD GetPrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                               char16_t* buffer, DWORD size, const char16_t* file) {
  if (!buffer || size == 0) return 0;
  const std::shared_ptr<const ParsedFile> parsed = Current(ProfileHostPath(file ? file : u"WIN.INI"));
  const Document& doc = parsed->doc;
  std::vector<std::u16string> names;
  if (!section) {
    for (const Line& line : doc.lines)
      if (line.kind == Line::kSection) names.push_back(line.name);
    return CopyList(names, buffer, size);
  }
  const long at = FindSectionLine(*parsed, section);
  if (!key) {
    if (at >= 0) {
      const size_t end = SectionEnd(doc, static_cast<size_t>(at));
      for (size_t i = static_cast<size_t>(at) + 1; i < end; ++i)
        if (doc.lines[i].kind == Line::kEntry) names.push_back(doc.lines[i].name);
    }
    return CopyList(names, buffer, size);
  }
  const long k = FindKeyLine(*parsed, section, key);
  std::u16string value;
  if (k >= 0) {
    value = doc.lines[static_cast<size_t>(k)].value;
  } else {
    value = defaultValue ? std::u16string(defaultValue) : std::u16string();
    while (!value.empty() && value.back() == u' ') value.pop_back();
    SetLastError(ERROR_FILE_NOT_FOUND);
  }
  return static_cast<DWORD>(CopyTruncated(value, buffer, size));
}

UINT GetPrivateProfileIntW(const char16_t* section, const char16_t* key, INT defaultValue, const char16_t* file) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  char16_t text[64];
  const char16_t kMissing[] = {0x1, 0};
  GetPrivateProfileStringW(section, key, kMissing, text, 64, file);
  if (text[0] == 0x1 && text[1] == 0) return static_cast<UINT>(defaultValue);
  const char16_t* p = text;
  while (*p == u' ' || *p == u'\t') ++p;
  bool negative = false;
  if (*p == u'-' || *p == u'+') negative = *p++ == u'-';
  uint64_t v = 0;
  if (p[0] == u'0' && (p[1] == u'x' || p[1] == u'X')) {
    for (p += 2;; ++p) {
      const char16_t c = FoldChar(*p);
      const int d = c >= u'0' && c <= u'9' ? c - u'0' : c >= u'A' && c <= u'F' ? c - u'A' + 10 : -1;
      if (d < 0) break;
      v = (v << 4 | static_cast<unsigned>(d)) & 0xFFFFFFFFull;
    }
  } else {
    for (; *p >= u'0' && *p <= u'9'; ++p) v = (v * 10 + static_cast<unsigned>(*p - u'0')) & 0xFFFFFFFFull;
  }
  return static_cast<UINT>(negative ? 0u - static_cast<UINT>(v) : static_cast<UINT>(v));
}

BOOL WritePrivateProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value,
                                const char16_t* file) {
  if (!section) {
    if (!key && !value) {  // "flush the cache": writes are never held, parsed files are forgotten
      std::lock_guard<std::mutex> guard(g_cacheLock);
      g_cache.clear();
      return 1;
    }
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string sectionName = Trim(section);
  return Modify(file ? file : u"WIN.INI", [&](Document& doc) {
    long at = FindSection(doc, sectionName);
    if (!key) {
      bool changed = false;
      while (at >= 0) {  // every section of that name goes
        const size_t end = SectionEnd(doc, static_cast<size_t>(at));
        doc.lines.erase(doc.lines.begin() + at, doc.lines.begin() + static_cast<long>(end));
        changed = true;
        at = FindSection(doc, sectionName);
      }
      return changed;
    }
    const std::u16string keyName = Trim(key);
    const long k = FindKey(doc, at, keyName);
    if (!value) {
      if (k < 0) return false;
      doc.lines.erase(doc.lines.begin() + k);
      return true;
    }
    if (k >= 0) {
      // The key keeps the spelling it has in the file; the same line again
      // leaves the file as it is.
      Line line = EntryLine(doc.lines[static_cast<size_t>(k)].name, value);
      if (line.text == doc.lines[static_cast<size_t>(k)].text) return false;
      doc.lines[static_cast<size_t>(k)] = std::move(line);
      return true;
    }
    if (at < 0) {
      Line head = ParseLine(u"[" + sectionName + u"]");
      doc.lines.push_back(head);
      doc.lines.push_back(EntryLine(keyName, value));
      return true;
    }
    size_t insert = SectionEnd(doc, static_cast<size_t>(at));
    while (insert > static_cast<size_t>(at) + 1 && Trim(doc.lines[insert - 1].text).empty()) --insert;
    doc.lines.insert(doc.lines.begin() + static_cast<long>(insert), EntryLine(keyName, value));
    return true;
  });
}

DWORD GetPrivateProfileSectionW(const char16_t* section, char16_t* buffer, DWORD size, const char16_t* file) {
  if (!buffer || size == 0 || !section) return 0;
  const std::shared_ptr<const ParsedFile> parsed = Current(ProfileHostPath(file ? file : u"WIN.INI"));
  const Document& doc = parsed->doc;
  std::vector<std::u16string> lines;
  const long at = FindSectionLine(*parsed, section);
  if (at >= 0) {
    const size_t end = SectionEnd(doc, static_cast<size_t>(at));
    for (size_t i = static_cast<size_t>(at) + 1; i < end; ++i)
      if (doc.lines[i].kind == Line::kEntry) lines.push_back(Trim(doc.lines[i].text));
  }
  return CopyList(lines, buffer, size);
}

BOOL WritePrivateProfileSectionW(const char16_t* section, const char16_t* lines, const char16_t* file) {
  if (!section) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::u16string sectionName = Trim(section);
  std::vector<Line> entries;
  for (const char16_t* p = lines; p && *p;) {
    const size_t n = WideLength(p);
    entries.push_back(ParseLine(std::u16string(p, n)));
    p += n + 1;
  }
  return Modify(file ? file : u"WIN.INI", [&](Document& doc) {
    long at = FindSection(doc, sectionName);
    if (!lines) {
      if (at < 0) return false;
      doc.lines.erase(doc.lines.begin() + at, doc.lines.begin() + static_cast<long>(SectionEnd(doc, static_cast<size_t>(at))));
      return true;
    }
    if (at < 0) {
      doc.lines.push_back(ParseLine(u"[" + sectionName + u"]"));
      at = static_cast<long>(doc.lines.size() - 1);
    } else {
      const size_t end = SectionEnd(doc, static_cast<size_t>(at));
      doc.lines.erase(doc.lines.begin() + at + 1, doc.lines.begin() + static_cast<long>(end));
    }
    doc.lines.insert(doc.lines.begin() + at + 1, entries.begin(), entries.end());
    return true;
  });
}

DWORD GetPrivateProfileSectionNamesW(char16_t* buffer, DWORD size, const char16_t* file) {
  return GetPrivateProfileStringW(nullptr, nullptr, nullptr, buffer, size, file);
}

DWORD GetProfileStringW(const char16_t* section, const char16_t* key, const char16_t* defaultValue, char16_t* buffer,
                        DWORD size) {
  return GetPrivateProfileStringW(section, key, defaultValue, buffer, size, u"WIN.INI");
}

UINT GetProfileIntW(const char16_t* section, const char16_t* key, INT defaultValue) {
  return GetPrivateProfileIntW(section, key, defaultValue, u"WIN.INI");
}

BOOL WriteProfileStringW(const char16_t* section, const char16_t* key, const char16_t* value) {
  return WritePrivateProfileStringW(section, key, value, u"WIN.INI");
}

DWORD GetProfileSectionW(const char16_t* section, char16_t* buffer, DWORD size) {
  return GetPrivateProfileSectionW(section, buffer, size, u"WIN.INI");
}

BOOL WriteProfileSectionW(const char16_t* section, const char16_t* lines) {
  return WritePrivateProfileSectionW(section, lines, u"WIN.INI");
}

}  // namespace vorn
