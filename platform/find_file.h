// Directory searches and small file services shared by the file functions,
// the resolver and the dialogs: CFindFile walks the entries that match a
// pattern and pass an attribute filter; the current entry's times; making a
// folder and deleting a file with their error answers; the short name and
// a window caption from a file's title.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/clock.h"
#include "host/os/files.h"

namespace vorn {

class CFindFile {
 public:
  CFindFile() = default;
  CFindFile(const CFindFile&) = delete;
  CFindFile& operator=(const CFindFile&) = delete;
  ~CFindFile() { Close(); }

  // Starts a search; the first entry that passes the filter becomes current.
  // With filter bit 0x80 an entry that is neither hidden, system nor a
  // folder passes; otherwise an entry whose attributes share a bit with the
  // filter. Answers true when nothing matches.
  bool First(std::u16string_view pattern, uint32_t filter);
  // True when no further entry passes (the search is then closed).
  bool Next();
  void Close();
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }

  const WIN32_FIND_DATAW& Data() const { return data_; }
  std::u16string Name() const { return data_.cFileName; }
  uint64_t Size() const { return (uint64_t(data_.nFileSizeHigh) << 32) | data_.nFileSizeLow; }
  // The entry's times in local time; false when a conversion fails.
  bool WriteTime(SYSTEMTIME& out) const;
  bool CreateTime(SYSTEMTIME& out) const;
  bool AccessTime(SYSTEMTIME& out) const;
  // The last-write time as local DOS date and time; true when the
  // conversion failed.
  bool DosWriteTime(uint16_t* date, uint16_t* time) const;

 private:
  bool Passes() const;

  HANDLE handle_ = INVALID_HANDLE_VALUE;
  WIN32_FIND_DATAW data_{};
  uint32_t filter_ = 0;
};

// A search with the filter 130 (normal and hidden files) finds the path.
bool FileExists(std::u16string_view path);
// 0 on success, else the system error number.
uint32_t CreateDirectoryOrError(std::u16string_view path);
// 0 on success, -1 otherwise.
int DeleteNamedFile(std::u16string_view path);
// The entry's short (8.3) name without folder when it has one, else the
// name as given; at most size - 1 characters.
std::u16string ShortFileName(std::u16string_view name, size_t size);
// "title - text": the title is the path's file-name part, its extension cut
// when the extension is registered with the system.
std::u16string FileTitleCaption(std::u16string_view text, std::u16string_view path);
// Whether a default value for the extension stands under HKEY_CLASSES_ROOT.
bool ExtensionIsRegistered(std::u16string_view path);
// The command line that opens the file by its extension's association
// ("%1" or the first "%l" standing for fileArgument, else the quoted file
// argument after a blank); false with an empty command when none is
// registered. Whoever runs it starts it as an argument vector, never
// through a shell.
bool GetShellOpenCommand(std::u16string_view path, std::u16string& command, std::u16string_view fileArgument);
// Whether a program is associated with the file.
bool HasExecutableAssociation(std::u16string_view path);

}  // namespace vorn
