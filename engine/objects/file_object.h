// The language's File class: CFileObject owns at most one open file of the
// low-level file layer (engine/services/low_files.h) and offers reading and
// writing of bytes and lines, positioning, and queries about any file by
// name (dates, times, size, short name, existence) with rename, copy and
// delete. NEW File() reaches it through the native routine "File::File".
#pragma once
#include <cstdint>
#include <string>

#include "engine/objects/supports.h"

namespace vorn {

struct CVar;

// Interface 176; its operations are the class's methods and properties.
struct IFileObject : ISupports {};

class CFileObject final : public CSupports, public IFileObject {
 public:
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  int32_t handle = -1;  // the low-level handle, -1 when no file is open
  std::u16string path;  // the open file's full name; empty for the standard handles

  // Closes the open file, if any, quietly.
  void CloseQuietly();

 private:
  ~CFileObject() override;
};

void NativeNewFile(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void RegisterFileClass();

}  // namespace vorn
