// The runtime's reader of the application archive that BUILD appends to a
// built application (the layout is in engine/compiler/archive_format.h).
// `Open` checks the trailer, the entry table, the end marker and the page
// table against the file before anything is allocated by their counts; the
// pages are decompressed on first touch into a page cache kept until
// `Close`, so a file read twice costs a copy. A page that fails to decode
// fails on every later read too. Lookups go by the file-name part, any case.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/archive_files.h"
#include "host/os/user_types.h"

namespace vorn {

// Results of DecodeArchivePage.
enum : int {
  kPageDecoded = 0,
  kPageDamaged = 1,      // a token reaches before the page, past its end, or the page ends inside one
  kPageNotCompressed = 2 // the page does not begin with "GC"
};
// How often the web application's marker "Is   AWebApp" stands in the
// bytes, counting on 13 bytes after each place and stopping at the second.
int CountWebMarkers(const uint8_t* bytes, size_t n);
// The window of a built file the launcher's marker lies in.
inline constexpr uint64_t kWebMarkerWindowStart = 0x6200, kWebMarkerWindowSize = 0x7000;

// Decodes one compressed page into out[0, expected); every byte of it must
// be produced. `expected` is at most kArchivePageSize.
int DecodeArchivePage(const uint8_t* in, size_t n, uint8_t* out, size_t expected);

class CPageFileSystem final : public IArchiveFiles {
 public:
  struct Entry {
    std::u16string name;  // lower case, as stored
    std::u16string key;   // the name case-folded; empty for a name that is no file-name part
    uint32_t size = 0, offset = 0;
  };

  CPageFileSystem() = default;
  ~CPageFileSystem() override { Close(); }
  CPageFileSystem(const CPageFileSystem&) = delete;
  CPageFileSystem& operator=(const CPageFileSystem&) = delete;

  // The application file (a host path): its folder and name are the
  // application's from now on, whether or not an archive opens.
  void SetSource(const std::string& hostPath);
  // The launcher that started the runtime: told once, by NotifyLauncher or
  // at Close.
  void SetLauncher(HWND window) { launcher_ = window; }
  // 0: the archive at the end of the file (a host path) is open; 1: the
  // file cannot be read or holds no sound archive. The source becomes the
  // file. With `scanForWeb`, the launcher's window of the file (offsets
  // 0x6200 to 0xD1FF) is searched for the web application's marker.
  int Open(const std::string& hostPath, bool scanForWeb = false);
  // Whether the scan found the marker twice: a web application.
  bool WebMarked() const { return webMarked_; }
  // Tells the launcher when not yet told; safe to call twice.
  void Close();
  bool IsOpen() const { return fd_ >= 0; }
  // The application file's folder (Windows form, with its trailing
  // backslash) and its name without folder and extension.
  const std::u16string& ApplicationFolder() const { return applicationFolder_; }
  const std::u16string& AppName() const { return applicationName_; }
  const std::string& SourcePath() const { return sourcePath_; }

  const std::vector<Entry>& Entries() const { return entries_; }
  // The start-up program's entry; the icon's, null when there is none.
  const Entry& StartupEntry() const { return entries_[startup_]; }
  const Entry* IconEntry() const { return icon_ < 0 ? nullptr : &entries_[static_cast<size_t>(icon_)]; }
  // The entry of a file-name part (compared case-folded), null when none.
  const Entry* Find(std::u16string_view namePart) const;
  // Copies entry bytes [at, at + n) out of the pages (loading each once); the
  // bytes copied, 0 when a page they need is damaged.
  size_t ReadEntry(const Entry& entry, uint64_t at, void* into, size_t n);
  // The application's icon: the archived icon file's image nearest 32 x 32
  // pixels, its mask as large as the image; null without an icon entry or
  // when the file is damaged.
  HICON LoadArchiveIcon();
  // How many pages were decompressed so far.
  size_t LoadedPages() const;

  bool HasArchive() const override { return IsOpen(); }
  bool Holds(std::u16string_view namePart) override { return Find(namePart) != nullptr; }
  bool ReadWhole(std::u16string_view namePart, std::string& bytes) override;
  // Message 1126 (0, 0) posted to the launcher window, which is then forgotten.
  void NotifyLauncher() override;
  bool LauncherAlive() override;
  void CloseArchive() override { Close(); }
  std::u16string ApplicationName() override { return applicationName_; }
  // Application folder + name, then each [ObjectPath] objpath0 to objpath9
  // of the application's ".ini" (a missing key does not end the walk), the
  // name after one separator. A name that is no file-name part finds nothing.
  std::u16string LocateOnDisk(std::u16string_view namePart) override;

 private:
  struct Page {
    uint32_t position = 0, length = 0;
    std::unique_ptr<uint8_t[]> bytes;  // decoded, once touched
    bool failed = false;
  };
  void Release();
  bool ReadFileAt(uint64_t at, void* into, size_t n);
  bool ReadStream(uint64_t at, uint8_t* into, size_t n);
  const uint8_t* LoadPage(size_t index);

  int fd_ = -1;
  uint64_t fileSize_ = 0;
  uint64_t streamSize_ = 0;
  std::vector<Page> pages_;
  std::vector<Entry> entries_;
  bool sorted_ = false;
  size_t startup_ = 0;
  int64_t icon_ = -1;
  std::vector<uint8_t> compressed_;
  HWND launcher_ = nullptr;
  bool webMarked_ = false;
  std::string sourcePath_;
  std::u16string applicationFolder_, applicationName_;
};

// The message the launcher hears when the runtime has started the
// application or ends.
inline constexpr UINT kMsgLauncherNotice = 1126;

}  // namespace vorn
