// CFileNameManager: the program-wide registry of the file names the system
// holds open (tables, their memo and index files, temporary and output
// files). Names are kept upper-cased with a use count; an open table
// registers its files and its close releases them, so that a second open can
// tell "in use" from other failures. Also the unique temporary names, the
// unique file made from a template, and the record that names a table.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "host/os/win_types.h"

namespace vorn {

class CFileNameManager {
 public:
  // The first reservation keeps the notify flag; a name reserved with it
  // is shown to the navigator when it comes and goes.
  void Reserve(std::u16string_view name, bool notify = false);
  void Release(std::u16string_view name);
  bool Holds(std::u16string_view name) const;
  bool IsReserved(std::u16string_view name) const { return Holds(name); }
  // Error 9 with the name when it is reserved.
  void CheckNotReserved(std::u16string_view name) const;

 private:
  struct Use {
    uint32_t count = 0;
    bool notify = false;
  };
  std::map<std::u16string, Use> uses_;
};

CFileNameManager& GetFileNameManager();

// A name for a temporary file in the folder (the temporary folder when
// empty), from the templates "ZQV2XXXXXX" and "ZQVXXXXXX" in turn: the six
// X become a letter or digit that makes the name new, the process id's
// lowest base-32 digit, ".", and its next three. It only names the file:
// whoever makes it creates it exclusively and takes a new name when that
// fails.
std::u16string TempFileName(std::u16string_view directory);
// Fills the six final X of the template's name as TempFileName does and
// creates the file exclusively for reading and writing; 0 and the open file
// in `file`, or the run-time error number of the failure.
unsigned CreateUniqueFile(std::u16string& templatePath, HANDLE* file);

// The record that names a table: its file, its database (empty for a plain
// file) and its type (1: native tables).
struct TableFileSpec {
  std::u16string fileName;
  std::u16string databaseName;
  int32_t tableType = 1;
  void* data = nullptr;
};
void InitTableFileSpec(TableFileSpec& spec);
void InitTableFileSpecOfType(TableFileSpec& spec, int32_t type);
// ":db:" + the file name (quoted when it needs to be), with the delimiter in
// place of the colons; the file name alone without a database.
std::u16string TableFileSpecToText(const TableFileSpec& spec, char16_t delimiter);

}  // namespace vorn
