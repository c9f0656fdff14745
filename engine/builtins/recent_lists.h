// The recent-file and recent-project lists: the files last opened, each
// with the action it was opened with, most recent first, kept in the
// settings file (sections "RecentFiles" and "RecentProjects": key "0" the
// most recent, each value "path,action"; ListSize the length). Every opener
// offers its file through CMRUList::AddFile; the start-up load reads both
// lists and the end of the program writes them back. The File menu that
// shows them comes with the application frame.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorn {

struct CRecentItem {
  std::u16string path;
  int32_t action = 0;
  bool operator==(const CRecentItem&) const = default;
};

class CRecentList {
 public:
  virtual ~CRecentList() = default;
  virtual std::u16string_view SectionName() const = 0;
  virtual int ListSize() const = 0;
  // Writes the size, then drops the entries from the new size on.
  virtual void SetListSize(int size) = 0;

  // The entry goes to the front; one of the same path (case ignored) goes,
  // and so does the last one when the list is full. Nothing below size 1.
  void Add(std::u16string_view path, int32_t action);
  void RemoveFrom(size_t index);
  const std::vector<CRecentItem>& Items() const { return items_; }
  void Load();
  void Save() const;

 private:
  std::vector<CRecentItem> items_;
};

class CRecentFiles final : public CRecentList {
 public:
  std::u16string_view SectionName() const override { return u"RecentFiles"; }
  int ListSize() const override;
  void SetListSize(int size) override;
};

class CRecentProjects final : public CRecentList {
 public:
  std::u16string_view SectionName() const override { return u"RecentProjects"; }
  int ListSize() const override;
  void SetListSize(int size) override;
};

CRecentFiles& RecentFiles();
CRecentProjects& RecentProjects();

// The one entry point for offering an opened file.
class CMRUList {
 public:
  // Records nothing while suspended or while the interface is quiet, for an
  // empty name, a ".tmp" file, or a file that does not exist (a table of a
  // database, ":db:name", needs no file). A project (kind 0) opened with
  // action 4 goes to the projects.
  void AddFile(std::u16string_view path, int kind, int32_t action);
  int SetSuspended(int value);
  void Reset() { suspended_ = 0; }

 private:
  int suspended_ = 0;
};

CMRUList& RecentListManager();
void LoadRecentLists();
void SaveRecentLists();

}  // namespace vorn
