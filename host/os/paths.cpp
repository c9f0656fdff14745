/*
 * Translates names between the Windows drive-letter form and Linux paths, and finds existing
 * entries whatever their case. A Windows name first passes through WindowsToHostPath, which works
 * from the drive table and the current folder without looking the name up on disk. ResolveHostPath
 * then walks the result part by part and scans a folder only where the exact spelling is missing.
 * HostToWindowsPath goes the other way, choosing the longest drive folder that holds the path. The
 * drive table is shared by all threads under one lock and is filled from the environment at first
 * use, while kept folder listings belong to a single thread.
 */
#include "host/os/paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "host/os/text.h"

namespace vorn {
namespace {

// Guards the drive table and its loaded flag. It is not recursive, so code holding it must not
// call DriveFolder or CurrentDriveLetter, which take it themselves.
std::mutex g_lock;
// Indexed from A; an empty string means the drive is not mapped.
std::string g_drives[26];
bool g_drivesLoaded = false;

// Reads VORN_DRIVES once: "D=/mnt/d;E=/srv". C: is "/" unless it names C.
void LoadDrives() {
  // The caller must hold g_lock. The flag is set before the work, so an absent variable is not
  // looked up again either.
  if (g_drivesLoaded) return;
  g_drivesLoaded = true;
  g_drives['C' - 'A'] = "/";
  const char* env = std::getenv("VORN_DRIVES");
  if (!env) return;
  std::string_view list(env);
  while (!list.empty()) {
    const size_t cut = list.find(';');
    std::string_view item = list.substr(0, cut);
    list = cut == std::string_view::npos ? std::string_view() : list.substr(cut + 1);
    // The shortest entry accepted is "E=/". Relative folders and malformed entries are skipped
    // without an error, and a later entry for the same letter replaces an earlier one.
    if (item.size() >= 3 && item[1] == '=' && item[2] == '/') {
      const char letter = static_cast<char>(FoldChar(static_cast<char16_t>(item[0])));
      if (letter >= 'A' && letter <= 'Z') g_drives[letter - 'A'] = std::string(item.substr(2));
    }
  }
}

std::string HostCurrentFolder() {
  std::vector<char> buffer(4096);
  while (!getcwd(buffer.data(), buffer.size())) {
    // Only a buffer that is too small is worth another try. Any other failure, such as a current
    // folder that was deleted, falls back to the root.
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "/";
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

// Whether `path` is `folder` or lies below it.
bool IsBelow(std::string_view path, std::string_view folder) {
  // The root needs its own case because it ends in the separator that the test below expects after
  // the folder.
  if (folder == "/") return !path.empty() && path[0] == '/';
  if (path.substr(0, folder.size()) != folder) return false;
  // The next character must be a separator, otherwise "/mnt/data" would count as lying below
  // "/mnt/d".
  return path.size() == folder.size() || path[folder.size()] == '/';
}

std::string JoinPath(const std::string& folder, std::string_view part) {
  // An empty folder adds no separator, so a relative name does not turn into an absolute one.
  if (folder.empty()) return std::string(part);
  if (folder.back() == '/') return folder + std::string(part);
  return folder + "/" + std::string(part);
}

// Splits on either separator, drops empty and "." parts; ".." pops, never
// above the root of an absolute name.
std::vector<std::string> SplitNormal(std::string_view rest, bool absolute) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = rest.size();
    std::string_view part = rest.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      // "a\..\..\b" becomes "..\b" as parts of a relative name and just "b" in an absolute one. A
      // ".." already kept is never popped, so "..\.." stays two steps up.
      if (!parts.empty() && parts.back() != "..") {
        parts.pop_back();
        continue;
      }
      if (absolute) continue;
    }
    parts.emplace_back(part);
  }
  return parts;
}

std::string Assemble(const std::string& root, const std::vector<std::string>& parts) {
  std::string out = root;
  for (const std::string& part : parts) out = JoinPath(out, part);
  return out;
}

std::u16string FoldedName(std::string_view utf8) { return FoldText(Utf8ToUtf16(utf8)); }

bool IsAsciiName(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Case-blind equality of two names. No character beyond ASCII folds into
// ASCII, so an ASCII name matches only an ASCII name of its length, which
// is compared without converting either: a folder of thousands of names is
// scanned for every name that does not exist as written.
bool SameFoldedName(std::string_view entry, std::string_view part, bool asciiPart, const std::u16string& folded) {
  // `folded` is not looked at in this branch, so callers may leave it empty for an ASCII part.
  if (asciiPart) {
    if (entry.size() != part.size()) return false;
    for (size_t i = 0; i < part.size(); ++i) {
      const char a = entry[i], b = part[i];
      if (a != b && (a >= 'a' && a <= 'z' ? a - 32 : a) != (b >= 'a' && b <= 'z' ? b - 32 : b)) return false;
    }
    return true;
  }
  return !IsAsciiName(entry) && FoldedName(entry) == folded;
}

}  // namespace

bool SetDriveFolder(char16_t letter, std::string_view folder) {
  letter = FoldChar(letter);
  if (letter < u'A' || letter > u'Z' || (!folder.empty() && folder[0] != '/')) return false;
  std::lock_guard<std::mutex> guard(g_lock);
  // Loading first matters: a load after this call would overwrite the new mapping with the one
  // from the environment.
  LoadDrives();
  std::string f(folder);
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  // Stored without a final separator, which IsBelow needs for its test of the character after the
  // folder; the root alone keeps its "/".
  g_drives[letter - u'A'] = f;
  return true;
}

std::string DriveFolder(char16_t letter) {
  letter = FoldChar(letter);
  if (letter < u'A' || letter > u'Z') return {};
  std::lock_guard<std::mutex> guard(g_lock);
  LoadDrives();
  return g_drives[letter - u'A'];
}

DWORD GetLogicalDrives() {
  std::lock_guard<std::mutex> guard(g_lock);
  LoadDrives();
  DWORD mask = 0;
  for (int i = 0; i < 26; ++i)
    if (!g_drives[i].empty()) mask |= 1u << i;
  return mask;
}

char16_t CurrentDriveLetter() {
  // Read before the lock is taken, so other threads do not wait on a system call.
  const std::string cwd = HostCurrentFolder();
  std::lock_guard<std::mutex> guard(g_lock);
  LoadDrives();
  int best = -1;
  size_t bestLength = 0;
  for (int i = 0; i < 26; ++i) {
    const std::string& f = g_drives[i];
    if (f.empty() || !IsBelow(cwd, f)) continue;
    // The longest folder wins: with C: at "/" and D: at "/mnt/d", the current folder "/mnt/d/x" is
    // on D:. Two drives on the same folder give the earlier letter.
    if (best < 0 || f.size() > bestLength) best = i, bestLength = f.size();
  }
  return best < 0 ? 0 : static_cast<char16_t>(u'A' + best);
}

DWORD WindowsToHostPath(std::u16string_view name, std::string& out) {
  out.clear();
  if (name.empty()) return ERROR_PATH_NOT_FOUND;
  auto isSep = [](char16_t c) { return c == u'\\' || c == u'/'; };
  // The long-name prefix must go before the next test, which would take its two backslashes for a
  // network name.
  if (name.size() >= 4 && name.substr(0, 4) == u"\\\\?\\") name.remove_prefix(4);
  if (name.size() >= 2 && isSep(name[0]) && isSep(name[1])) return ERROR_BAD_NETPATH;
  char16_t drive = 0;
  if (name.size() >= 2 && name[1] == u':') {
    drive = FoldChar(name[0]);
    if (drive < u'A' || drive > u'Z') return ERROR_INVALID_NAME;
    name.remove_prefix(2);
  }
  // The drive's colon is already removed, so any colon left is an error. "*" and "?" pass, so
  // search patterns can be translated too.
  for (char16_t c : name)
    if (c < 0x20 || c == u'<' || c == u'>' || c == u'"' || c == u'|' || c == u':') return ERROR_INVALID_NAME;
  const std::string rest = Utf16ToUtf8(name);
  const bool rooted = !name.empty() && isSep(name[0]);
  if (drive) {
    const std::string folder = DriveFolder(drive);
    if (folder.empty()) return ERROR_PATH_NOT_FOUND;
    // There is one current folder for the process, not one per drive, so "D:name" with another
    // drive current starts at the folder of D:.
    if (!rooted && CurrentDriveLetter() == drive) {
      // "C:name" on the current drive: relative to the current folder.
      out = Assemble("", SplitNormal(rest, false));
      if (out.empty()) out = ".";
      return 0;
    }
    // With D: at "/mnt/d", "D:\a\..\..\b" gives "/mnt/d/b", because the second ".." has nothing
    // left to pop.
    out = Assemble(folder, SplitNormal(rest, true));
    return 0;
  }
  if (rooted) {
    const char16_t current = CurrentDriveLetter();
    // With no drive holding the current folder, a rooted name is a host path.
    const std::string folder = current ? DriveFolder(current) : "/";
    out = Assemble(folder, SplitNormal(rest, true));
    return 0;
  }
  out = Assemble("", SplitNormal(rest, false));
  // A name whose parts cancel out, like "a\..", means the current folder, and an empty result
  // would read as no name.
  if (out.empty()) out = ".";
  return 0;
}

std::u16string HostToWindowsPath(std::string_view hostPath) {
  std::u16string out;
  if (hostPath.empty() || hostPath[0] != '/') {
    out = Utf8ToUtf16(hostPath);
    for (char16_t& c : out)
      if (c == u'/') c = u'\\';
    return out;
  }
  int best = -1;
  size_t bestLength = 0;
  {
    std::lock_guard<std::mutex> guard(g_lock);
    LoadDrives();
    for (int i = 0; i < 26; ++i) {
      const std::string& f = g_drives[i];
      if (f.empty() || !IsBelow(hostPath, f)) continue;
      if (best < 0 || f.size() > bestLength) best = i, bestLength = f.size();
    }
    // The root's single "/" is also the separator that starts the rest, so nothing is cut off:
    // "/home/x" stays whole, while "/mnt/d/a" on D: leaves "/a".
    if (best >= 0 && g_drives[best] == "/") bestLength = 0;
  }
  if (best < 0) {
    // Outside every drive: the host path with Windows separators.
    out = Utf8ToUtf16(hostPath);
  } else {
    out = static_cast<char16_t>(u'A' + best);
    out += u':';
    std::u16string rest = Utf8ToUtf16(hostPath.substr(bestLength));
    // The drive's own folder leaves an empty rest and comes out as "D:\" rather than the bare
    // "D:", which would mean something else.
    if (rest.empty() || rest[0] != u'/') rest.insert(rest.begin(), u'/');
    out += rest;
  }
  for (char16_t& c : out)
    if (c == u'/') c = u'\\';
  return out;
}

// A folder's names as one case-blind lookup needs them: the ASCII names by
// their lower-case form (the first in reading order wins, as the scan finds
// it) and every name beyond ASCII for the folded comparison.
struct FolderListing {
  // Tells a folder that could not be opened from one that is empty.
  bool readable = false;
  std::unordered_map<std::string, std::string> ascii;
  std::vector<std::string> others;
};

struct ScopedFolderListings::Listings {
  std::unordered_map<std::string, FolderListing> folders;
};

namespace {

// The innermost scope of this thread, or null when lookups read the disk directly. Being per
// thread, it needs no lock.
thread_local ScopedFolderListings::Listings* t_listings = nullptr;

std::string AsciiLower(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
  return out;
}

const FolderListing& ListFolder(ScopedFolderListings::Listings& listings, const std::string& folder) {
  // A folder that could not be opened is remembered as well and not tried again in this scope. The
  // returned reference stays valid as more folders are added, since an unordered_map does not move
  // its elements.
  auto [it, added] = listings.folders.try_emplace(folder);
  FolderListing& listing = it->second;
  if (!added) return listing;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return listing;
  listing.readable = true;
  while (dirent* entry = readdir(dir)) {
    if (IsAsciiName(entry->d_name))
      listing.ascii.try_emplace(AsciiLower(entry->d_name), entry->d_name);
    else
      listing.others.emplace_back(entry->d_name);
  }
  closedir(dir);
  return listing;
}

// The name in `folder` matching `part` regardless of case: "" when there is
// none, nullopt when the folder cannot be read.
std::optional<std::string> FindFoldedEntry(const std::string& folder, std::string_view part) {
  const bool asciiPart = IsAsciiName(part);
  const std::u16string wanted = asciiPart ? std::u16string() : FoldedName(part);
  if (t_listings) {
    const FolderListing& listing = ListFolder(*t_listings, folder);
    if (!listing.readable) return std::nullopt;
    if (asciiPart) {
      auto it = listing.ascii.find(AsciiLower(part));
      return it == listing.ascii.end() ? std::string() : it->second;
    }
    for (const std::string& name : listing.others)
      if (SameFoldedName(name, part, false, wanted)) return name;
    return std::string();
  }
  DIR* dir = opendir(folder.c_str());
  if (!dir) return std::nullopt;
  std::string found;
  while (dirent* entry = readdir(dir)) {
    if (SameFoldedName(entry->d_name, part, asciiPart, wanted)) {
      found = entry->d_name;
      break;
    }
  }
  closedir(dir);
  return found;
}

}  // namespace

// A nested scope starts with no listings of its own and hides the outer one until it ends. Scopes
// must therefore end on the thread that opened them, in reverse order.
ScopedFolderListings::ScopedFolderListings() : listings_(new Listings), outer_(t_listings) {
  t_listings = listings_;
}

ScopedFolderListings::~ScopedFolderListings() {
  t_listings = outer_;
  delete listings_;
}

std::string ResolveHostPath(const std::string& path) {
  if (path.empty()) return {};
  struct stat st;
  // The common case costs one system call, and the path comes back exactly as given.
  if (stat(path.c_str(), &st) == 0) return path;
  std::string result = path[0] == '/' ? "/" : "";
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string_view part(path.data() + start, slash - start);
    start = slash + 1;
    if (part.empty()) continue;
    std::string candidate = JoinPath(result, part);
    // lstat accepts a link whose target is missing, because the name itself exists. A part found
    // as spelled is taken at once, without trying neighbours that differ only in case.
    if (part == "." || part == ".." || lstat(candidate.c_str(), &st) == 0) {
      result = candidate;
      continue;
    }
    const std::optional<std::string> found = FindFoldedEntry(result.empty() ? "." : result, part);
    // One part without a match ends the search. Otherwise "/Data/x.DBF" grows part by part into
    // "/data/X.dbf" if the disk spells it so.
    if (!found || found->empty()) return {};
    result = JoinPath(result, *found);
  }
  return result.empty() ? path : result;
}

std::string ResolveHostPathForCreate(const std::string& path) {
  // An existing file under another case is reused, so creating "A.DBF" beside "a.dbf" does not
  // leave two files that Windows names cannot tell apart.
  std::string existing = ResolveHostPath(path);
  if (!existing.empty()) return existing;
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return path;
  const std::string folder = ResolveHostPath(slash == 0 ? "/" : path.substr(0, slash));
  if (folder.empty()) return path;
  return JoinPath(folder, std::string_view(path).substr(slash + 1));
}

std::u16string HostPathText(std::u16string_view name) {
  const bool drive = name.size() >= 2 && name[1] == u':';
  if (name.empty() || (drive && name.size() == 2)) return std::u16string(name);
  std::string host;
  if (WindowsToHostPath(name, host) != 0) return std::u16string(name);
  // Only absolute paths are matched against the disk; a relative name keeps the case it was given.
  if (host[0] == '/') host = ResolveHostPathForCreate(host);
  const char16_t last = name.back();
  // Splitting into parts dropped the final separator, so it is put back here.
  if ((last == u'\\' || last == u'/') && (host.empty() || host.back() != '/')) host += '/';
  return Utf8ToUtf16(host);
}

std::string ResolveWindowsPath(std::u16string_view name) {
  std::string host;
  if (WindowsToHostPath(name, host) != 0) return {};
  return ResolveHostPath(host);
}

std::string ResolveWindowsPathForCreate(std::u16string_view name) {
  std::string host;
  if (WindowsToHostPath(name, host) != 0) return {};
  return ResolveHostPathForCreate(host);
}

bool HostFolderOfPathExists(const std::string& path) {
  const size_t slash = path.rfind('/');
  // Without a separator the name lies in the current folder, which is taken to exist.
  if (slash == std::string::npos) return true;
  const std::string folder = ResolveHostPath(slash == 0 ? "/" : path.substr(0, slash));
  struct stat st;
  // A plain file standing where the folder should be counts as a missing folder.
  return !folder.empty() && stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DWORD MissingPathError(const std::string& path) {
  return HostFolderOfPathExists(path) ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

}  // namespace vorn
