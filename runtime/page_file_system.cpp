/*
 * Reads files out of a paged, compressed archive that sits at the end of another file. Open works
 * backwards from the trailer to the entry table, end marker and page table, checks each against
 * the file size, and builds the entry list. Lookups by folded name then give an entry, whose
 * offset and size point into one decoded stream cut into fixed-size pages. Pages are decoded on
 * first use and kept until the archive is released. The page cache and one scratch buffer are
 * shared by all reads, and no lock is taken here.
 */
#include "runtime/page_file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cwctype>
#include <filesystem>
#include <new>

#include "engine/compiler/archive_format.h"
#include "engine/compiler/page_compressor.h"
#include "engine/compiler/version_text.h"
#include "host/os/icons.h"
#include "host/os/message_queue.h"
#include "host/os/paths.h"
#include "host/os/profile.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

// The largest compressed page the writer can make: every byte an escaped
// literal, after the five-byte head.
constexpr uint32_t kMaxCompressedPage = 2 * kArchivePageSize + 5;
// The longest folder an object path key gives.
constexpr DWORD kMaxObjectPathFolder = 260;

// Assembles a little-endian word byte by byte, so p needs no alignment: 01 02 00 00 gives 0x0201,
// or 513.
uint32_t ArchiveWord(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Table keys and looked-up names both pass through here, so a change to the folding affects both
// sides alike. Letters beyond ASCII follow the C library's current locale; surrogate halves stay
// as they are, since one half is not a character.
std::u16string FoldArchiveName(std::u16string_view name) {
  std::u16string folded(name);
  for (char16_t& c : folded) {
    if (c >= u'A' && c <= u'Z')
      c = static_cast<char16_t>(c + 32);
    else if (c >= 0x80 && (c < 0xD800 || c > 0xDFFF))
      c = static_cast<char16_t>(std::towlower(static_cast<wint_t>(c)));
  }
  return folded;
}

// A file-name part only: an archive name never leads a lookup elsewhere.
bool IsPlainFileName(std::u16string_view name) {
  return !name.empty() && name != u"." && name != u".." && name.find_first_of(u"\\/:") == name.npos &&
         name.find(u'\0') == name.npos;
}

}  // namespace

// After the head 'G' 'C' come three marker bytes, then literals and copies. A marker is followed
// by a length and a distance of one, two or three bytes, depending on which marker it is. For
// example, 'a' 'b' m1 4 2 writes "ab", then copies four bytes from two back, giving "ababab".
int DecodeArchivePage(const uint8_t* in, size_t n, uint8_t* out, size_t expected) {
  if (n < 2 || in[0] != 'G' || in[1] != 'C') return kPageNotCompressed;
  if (n < 5 || expected > kArchivePageSize) return kPageDamaged;
  const uint8_t m1 = in[2], m2 = in[3], m3 = in[4];
  size_t at = 5, put = 0;
  while (at < n) {
    const uint8_t b = in[at++];
    const size_t width = b == m1 ? 1 : b == m2 ? 2 : b == m3 ? 3 : 0;
    if (width == 0) {
      if (put >= expected) return kPageDamaged;
      out[put++] = b;
      continue;
    }
    if (at >= n) return kPageDamaged;
    const size_t length = in[at++];
    if (length == 0) {  // the marker byte itself
      if (put >= expected) return kPageDamaged;
      out[put++] = b;
      continue;
    }
    // Here at is never above n, so the subtraction cannot wrap.
    if (n - at < width) return kPageDamaged;
    size_t distance = 0;
    for (size_t k = 0; k < width; ++k) distance |= size_t(in[at + k]) << (8 * k);
    at += width;
    // A distance above put would read before the start of out. Since put never exceeds expected,
    // the room left is computed without wrapping.
    if (distance == 0 || distance > put || length > expected - put) return kPageDamaged;
    // Byte by byte: a distance below the length repeats what was just made.
    for (size_t k = 0; k < length; ++k) out[put + k] = out[put + k - distance];
    put += length;
  }
  // Input that ends early without breaking a rule is still damaged if it filled less than the
  // expected size.
  return put == expected ? kPageDecoded : kPageDamaged;
}

bool CPageFileSystem::ReadFileAt(uint64_t at, void* into, size_t n) {
  // Tested in two steps because at + n could wrap round and pass a single comparison.
  if (at > fileSize_ || n > fileSize_ - at) return false;
  auto* p = static_cast<uint8_t*>(into);
  size_t done = 0;
  while (done < n) {
    const ssize_t got = ::pread(fd_, p + done, n - done, static_cast<off_t>(at + done));
    if (got < 0 && errno == EINTR) continue;
    // Zero means the file now ends before the size measured in Open.
    if (got <= 0) return false;
    done += static_cast<size_t>(got);
  }
  return true;
}

// Runs before the file is opened, and Release leaves these fields alone, so LocateOnDisk still has
// its folder after a failed Open. A path ending in "app/Tool.exe" gives the name "Tool", cut to 79
// UTF-16 units.
void CPageFileSystem::SetSource(const std::string& hostPath) {
  sourcePath_ = hostPath;
  const std::filesystem::path path(hostPath);
  applicationFolder_ = HostToWindowsPath(path.parent_path().string());
  if (applicationFolder_.empty() || applicationFolder_.back() != u'\\') applicationFolder_ += u'\\';
  applicationName_ = Utf8ToUtf16(path.stem().string()).substr(0, 79);
}

void CPageFileSystem::NotifyLauncher() {
  if (!launcher_) return;
  const HWND window = launcher_;
  // Cleared before posting, so a second call sends nothing.
  launcher_ = nullptr;
  if (IsWindow(window)) PostMessageW(window, kMsgLauncherNotice, 0, 0);
}

// The application's own folder wins, then objpath0 to objpath9 of the settings file in that order.
// A missing or empty key is skipped and does not end the search. An empty result means not found.
std::u16string CPageFileSystem::LocateOnDisk(std::u16string_view namePart) {
  if (!IsPlainFileName(namePart) || applicationFolder_.empty()) return {};
  const std::u16string name(namePart);
  if (const std::u16string beside = applicationFolder_ + name; IsFileOnDisk(beside)) return beside;
  const std::u16string settings = applicationFolder_ + applicationName_ + u".ini";
  for (int i = 0; i <= 9; ++i) {
    const std::u16string key = u"objpath" + std::u16string(1, static_cast<char16_t>(u'0' + i));
    char16_t folder[kMaxObjectPathFolder + 1] = {};
    const DWORD n = GetPrivateProfileStringW(u"ObjectPath", key.c_str(), u"", folder, kMaxObjectPathFolder + 1,
                                             settings.c_str());
    if (n == 0) continue;
    std::u16string path(folder, n);
    if (path.back() != u'\\' && path.back() != u'/') path += u'\\';
    path += name;
    if (IsFileOnDisk(path)) return path;
  }
  return {};
}

// No launcher counts as alive, which is also the answer once NotifyLauncher has cleared the
// handle.
bool CPageFileSystem::LauncherAlive() { return !launcher_ || IsWindow(launcher_); }

// Stops at two, so the result is 0, 1 or 2. After a hit the scan moves 13 bytes, the 12 of the
// marker and the one after it.
int CountWebMarkers(const uint8_t* bytes, size_t n) {
  static constexpr char kMarker[] = "Is   AWebApp";
  constexpr size_t kLength = sizeof kMarker - 1;
  int found = 0;
  for (size_t at = 0; at + kLength <= n && found < 2;) {
    if (std::memcmp(bytes + at, kMarker, kLength) == 0) {
      ++found;
      at += 13;
    } else {
      ++at;
    }
  }
  return found;
}

// Returns 0 on success and 1 on failure. Any earlier archive is released first, without a notice
// to the launcher, and each failure path leaves the object closed.
int CPageFileSystem::Open(const std::string& hostPath, bool scanForWeb) {
  Release();
  SetSource(hostPath);
  fd_ = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return 1;
  NoteArchiveDescriptor(fd_);
  struct stat st{};
  if (fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    Release();
    return 1;
  }
  fileSize_ = static_cast<uint64_t>(st.st_size);
  auto damaged = [this] {
    Release();
    return 1;
  };
  // The trailer.
  uint8_t trailer[kArchiveTrailerSize];
  // The size test comes first because the subtraction in the read would wrap on a shorter file.
  if (fileSize_ < kArchiveTrailerSize + kArchiveMarkerSize ||
      !ReadFileAt(fileSize_ - kArchiveTrailerSize, trailer, sizeof trailer))
    return damaged();
  // Two version characters, each in its own 16 bits: '1' and '0' would give 0x00300031.
  const uint32_t version = uint32_t(kProgramVersionText[0]) | uint32_t(kProgramVersionText[1]) << 16;
  if (ArchiveWord(trailer) != kArchiveTrailerMagic || ArchiveWord(trailer + 24) != version) return damaged();
  // The web application's marker, in the launcher at the front of the file.
  if (scanForWeb && fileSize_ > kWebMarkerWindowStart) {
    std::vector<uint8_t> window(static_cast<size_t>(std::min(kWebMarkerWindowSize, fileSize_ - kWebMarkerWindowStart)));
    // A failed read here leaves the flag false and does not fail Open.
    if (ReadFileAt(kWebMarkerWindowStart, window.data(), window.size()))
      webMarked_ = CountWebMarkers(window.data(), window.size()) >= 2;
  }
  const int32_t nameSize = static_cast<int32_t>(ArchiveWord(trailer + 4));
  const int32_t nameOffset = static_cast<int32_t>(ArchiveWord(trailer + 8));
  const int32_t count = static_cast<int32_t>(ArchiveWord(trailer + 12));
  const int32_t startup = static_cast<int32_t>(ArchiveWord(trailer + 16));
  const int32_t icon = static_cast<int32_t>(ArchiveWord(trailer + 20));
  // An icon of -1 means none, while the startup entry must exist.
  if (nameSize < 0 || nameOffset < 0 || count <= 0 || startup < 0 || startup >= count || icon < -1 || icon >= count)
    return damaged();
  // The entry table and the end marker before it.
  const uint64_t tableBytes = uint64_t(count) * kArchiveEntrySize;
  if (tableBytes + kArchiveTrailerSize + kArchiveMarkerSize > fileSize_) return damaged();
  const uint64_t markerAt = fileSize_ - kArchiveTrailerSize - tableBytes - kArchiveMarkerSize;
  uint8_t marker[kArchiveMarkerSize];
  if (!ReadFileAt(markerAt, marker, sizeof marker) || ArchiveWord(marker) != kArchivePageMagic) return damaged();
  const uint64_t blockLength = ArchiveWord(marker + 4);
  // The block length covers header and end marker, hence the lower bound; the upper bound keeps
  // headerAt from wrapping below zero.
  if (blockLength < 2 * kArchiveMarkerSize || blockLength > markerAt + kArchiveMarkerSize) return damaged();
  // The page-block header (its magic is not tested) and the page table.
  const uint64_t headerAt = markerAt + kArchiveMarkerSize - blockLength;
  uint8_t header[kArchiveMarkerSize];
  if (!ReadFileAt(headerAt, header, sizeof header)) return damaged();
  const int32_t pageCount = static_cast<int32_t>(ArchiveWord(header + 4));
  // A negative count is raised to zero here, as it would turn into a huge unsigned number before
  // the next line rejects it.
  const uint64_t pagesAt = headerAt + kArchiveMarkerSize + uint64_t(std::max(pageCount, 0)) * kArchivePageRecordSize;
  if (pageCount < 0 || pagesAt > markerAt) return damaged();
  // The name table is the tail of the decoded stream, so its end is the stream's end.
  streamSize_ = uint64_t(nameOffset) + uint64_t(nameSize);
  // Rounds up: one byte more than a full page needs two pages. This match lets ReadStream index
  // pages_ after checking stream bounds alone.
  if (uint64_t(pageCount) != (streamSize_ + kArchivePageSize - 1) / kArchivePageSize) return damaged();
  std::vector<uint8_t> records(size_t(pageCount) * kArchivePageRecordSize);
  if (!ReadFileAt(headerAt + kArchiveMarkerSize, records.data(), records.size())) return damaged();
  pages_.resize(size_t(pageCount));
  // Gaps are allowed, overlaps are not: after a page at 1000 of length 200, the next may start at
  // 1200 or 1250 but not 1199.
  uint64_t pageEnd = pagesAt;
  for (size_t i = 0; i < pages_.size(); ++i) {
    Page& page = pages_[i];
    page.position = ArchiveWord(&records[8 * i]);
    page.length = ArchiveWord(&records[8 * i + 4]);
    // One page after another between the table and the end marker.
    if (page.position < pageEnd || page.length < 5 || page.length > kMaxCompressedPage ||
        uint64_t(page.position) + page.length > markerAt)
      return damaged();
    pageEnd = uint64_t(page.position) + page.length;
  }
  // The entries.
  std::vector<uint8_t> table(static_cast<size_t>(tableBytes));
  if (!ReadFileAt(markerAt + kArchiveMarkerSize, table.data(), table.size())) return damaged();
  // The name table, read out of the pages as they decode.
  std::string names(static_cast<size_t>(nameSize), '\0');
  // ReadStream works at this point because the descriptor, both sizes and pages_ are already set;
  // keep this after them.
  if (nameSize > 0 && !ReadStream(uint64_t(nameOffset), reinterpret_cast<uint8_t*>(names.data()), names.size()))
    return damaged();
  entries_.resize(size_t(count));
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    const uint32_t nameAt = ArchiveWord(&table[12 * i]);
    e.size = ArchiveWord(&table[12 * i + 4]);
    e.offset = ArchiveWord(&table[12 * i + 8]);
    if (nameAt >= names.size() || uint64_t(e.offset) + e.size > streamSize_) return damaged();
    const size_t end = names.find('\0', nameAt);
    if (end == names.npos) return damaged();
    LocaleNarrowToWide(e.name, std::string_view(names).substr(nameAt, end - nameAt));
    // An entry with any other name keeps an empty key. It stays in the list, so the startup and
    // icon indexes still fit, but Find cannot reach it.
    if (IsPlainFileName(e.name)) e.key = FoldArchiveName(e.name);
  }
  if (entries_[size_t(startup)].key.empty()) return damaged();
  startup_ = size_t(startup);
  icon_ = icon;
  // Binary search only over a table in this reader's own order.
  sorted_ = std::adjacent_find(entries_.begin(), entries_.end(),
                               [](const Entry& a, const Entry& b) { return !(a.key < b.key); }) == entries_.end();
  return 0;
}

void CPageFileSystem::Close() {
  // Release does not notify, so the notice has to be sent here.
  NotifyLauncher();
  Release();
}

void CPageFileSystem::Release() {
  if (fd_ >= 0) {
    // Withdrawn before the close, since the system may hand the same number to the next file
    // opened.
    NoteArchiveDescriptor(-1);
    ::close(fd_);
  }
  fd_ = -1;
  fileSize_ = streamSize_ = 0;
  pages_.clear();
  entries_.clear();
  compressed_.clear();
  sorted_ = false;
  webMarked_ = false;
  startup_ = 0;
  icon_ = -1;
}

// The pointer leads into entries_ and is valid until Release.
const CPageFileSystem::Entry* CPageFileSystem::Find(std::u16string_view namePart) const {
  if (!IsPlainFileName(namePart)) return nullptr;
  const std::u16string key = FoldArchiveName(namePart);
  // Duplicate keys, or two empty ones, make sorted_ false. The scan below then returns the first
  // match.
  if (sorted_) {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), key,
                               [](const Entry& e, const std::u16string& k) { return e.key < k; });
    return it != entries_.end() && it->key == key ? &*it : nullptr;
  }
  for (const Entry& e : entries_)
    if (!e.key.empty() && e.key == key) return &e;
  return nullptr;
}

// The index must be below pages_.size(). The returned bytes stay in place until Release.
const uint8_t* CPageFileSystem::LoadPage(size_t index) {
  Page& page = pages_[index];
  if (page.bytes) return page.bytes.get();
  if (page.failed) return nullptr;
  // The last page may be short: a stream 100 bytes longer than one page expects 100 from page 1.
  const size_t expected =
      static_cast<size_t>(std::min<uint64_t>(kArchivePageSize, streamSize_ - uint64_t(index) * kArchivePageSize));
  compressed_.resize(page.length);
  std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[kArchivePageSize]);
  if (!bytes || !ReadFileAt(page.position, compressed_.data(), page.length) ||
      DecodeArchivePage(compressed_.data(), page.length, bytes.get(), expected) != kPageDecoded) {
    // Remembered until Release, so later reads of this page fail at once, whether the cause was
    // damage, a read error or lack of memory.
    page.failed = true;
    return nullptr;
  }
  page.bytes = std::move(bytes);
  return page.bytes.get();
}

// A read may span pages: with page size P, 20 bytes at 2P - 5 take 5 from page 1 and 15 from page
// 2. On failure, into may already hold the earlier parts.
bool CPageFileSystem::ReadStream(uint64_t at, uint8_t* into, size_t n) {
  if (at > streamSize_ || n > streamSize_ - at) return false;
  while (n > 0) {
    const size_t index = static_cast<size_t>(at / kArchivePageSize);
    const size_t within = static_cast<size_t>(at % kArchivePageSize);
    const uint8_t* page = LoadPage(index);
    if (!page) return false;
    const size_t part = std::min(n, kArchivePageSize - within);
    std::memcpy(into, page + within, part);
    into += part;
    at += part;
    n -= part;
  }
  return true;
}

// Clips at the entry's end: 50 bytes asked at 90 of a 100-byte entry give 10. Zero means the end
// was reached, nothing was asked for, or a page failed; a partial count is not given for a failed
// page.
size_t CPageFileSystem::ReadEntry(const Entry& entry, uint64_t at, void* into, size_t n) {
  if (at >= entry.size) return 0;
  n = static_cast<size_t>(std::min<uint64_t>(n, entry.size - at));
  return ReadStream(uint64_t(entry.offset) + at, static_cast<uint8_t*>(into), n) ? n : 0;
}

size_t CPageFileSystem::LoadedPages() const {
  return static_cast<size_t>(
      std::count_if(pages_.begin(), pages_.end(), [](const Page& p) { return p.bytes != nullptr; }));
}

HICON CPageFileSystem::LoadArchiveIcon() {
  const Entry* icon = IconEntry();
  std::string bytes;
  // Goes by name, so an icon entry with an empty key yields no icon.
  if (!icon || !ReadWhole(icon->name, bytes)) return nullptr;
  return IconFromFileBytes(reinterpret_cast<const BYTE*>(bytes.data()), bytes.size(), false, 32);
}

bool CPageFileSystem::ReadWhole(std::u16string_view namePart, std::string& bytes) {
  const Entry* e = Find(namePart);
  if (!e) return false;
  // Every page the file needs decodes before its size is allocated: a
  // damaged entry never claims memory its pages do not hold.
  if (e->size > 0)
    for (uint64_t p = e->offset / kArchivePageSize; p <= (uint64_t(e->offset) + e->size - 1) / kArchivePageSize; ++p)
      if (!LoadPage(static_cast<size_t>(p))) return false;
  // The pages are now cached, so the copy below needs no more file reads. An empty entry succeeds
  // with an empty string; on the failures above, bytes is left unchanged.
  bytes.assign(e->size, '\0');
  return e->size == 0 || ReadEntry(*e, 0, bytes.data(), bytes.size()) == bytes.size();
}

}  // namespace vorn
