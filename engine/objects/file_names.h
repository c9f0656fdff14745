// CFileNameManager: the program-wide registry of the file names the system
// holds open (tables, their memo and index files). Names are kept upper-cased
// with a use count; an open table registers its files and its close releases
// them, so that a second open can tell "in use" from other failures.
#pragma once
#include <cstdint>
#include <map>
#include <string>

namespace vorn {

class CFileNameManager {
 public:
  void Reserve(std::u16string_view name);
  void Release(std::u16string_view name);
  bool Holds(std::u16string_view name) const;

 private:
  std::map<std::u16string, uint32_t> uses_;
};

CFileNameManager& GetFileNameManager();

}  // namespace vorn
