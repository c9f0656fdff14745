// Fuzz target for texts that come from outside (files) into the edit
// kernel: the bytes are loaded through a reader in the 16-bit or the narrow
// form, in chunks of a size the input chooses, written back with the stored
// line ends and loaded again; the second load must give the same lines.
// Built with clang's libFuzzer by tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "editor/kernel/edit_kernel.h"
#include "tests/fuzz/editor_fuzz_host.h"

using namespace vorn::editor;

namespace {

struct Source {
  std::string units;  // bytes, or 16-bit characters two bytes each
  size_t position = 0;
  size_t chunk = 1;
  bool narrow = true;
};
Source g_source;
std::string g_written;

int32_t Read(int32_t count, void* buffer, uint32_t) {
  size_t unit = g_source.narrow ? 1 : 2;
  size_t left = (g_source.units.size() - g_source.position) / unit;
  size_t n = std::min({size_t(count), g_source.chunk, left});
  std::memcpy(buffer, g_source.units.data() + g_source.position, n * unit);
  g_source.position += n * unit;
  return int32_t(n);
}

int32_t Write(int32_t count, const void* buffer, uint32_t) {
  g_written.append(static_cast<const char*>(buffer), size_t(count) * (g_source.narrow ? 1 : 2));
  return 0;
}


void Put(std::vector<uint8_t>& list, const void* p, size_t n) {
  list.insert(list.end(), static_cast<const uint8_t*>(p), static_cast<const uint8_t*>(p) + n);
}

// Runs one list of a single command with a reader or writer operand.
void RunStream(ViewPosition& view, uint8_t opcode, void* callback) {
  std::vector<uint8_t> list{opcode, 0};
  Put(list, &callback, sizeof callback);
  uint32_t user = 0;
  Put(list, &user, 4);
  if (opcode == 5) list.push_back(1);  // keep the line ends
  list.push_back(35);                  // EndList
  list.push_back(0);
  view.kernel != nullptr ? (void)EditKernel::RunCommands(list.data(), &view) : (void)0;
}

std::vector<std::u16string> Lines(EditKernel* k) {
  std::vector<std::u16string> lines;
  for (int32_t n = 1; n <= k->docLines.GetLineCount(); ++n) {
    LineRecordRef r = k->docLines.GetLine(n);
    lines.emplace_back(r.Chars(), size_t(r.Length()));
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  bool narrow = (data[0] & 1) != 0;
  size_t chunk = size_t(data[0] >> 1) + 1;
  g_source = Source{std::string(reinterpret_cast<const char*>(data + 1), size - 1), 0, chunk, narrow};
  KernelApi* api = fuzz::CreateFuzzApi(narrow ? 0 : 1);
  api->maxLineLength = 64;  // short lines, so that cutting is exercised
  ViewPosition view;
  RowRepaint rows[20] = {};
  view.windowHeight = 20;
  view.rows = rows;
  if (api->create(0, &view, api) != 1) abort();
  EditKernel* k = EditKernel::From(view.kernel);
  RunStream(view, 4, reinterpret_cast<void*>(&Read));
  std::vector<std::u16string> first = Lines(k);
  g_written.clear();
  RunStream(view, 5, reinterpret_cast<void*>(&Write));
  g_source = Source{g_written, 0, 4096, narrow};
  RunStream(view, 4, reinterpret_cast<void*>(&Read));
  if (Lines(k) != first) abort();
  EditKernel::Destroy(k);
  DestroyEditKernelApi(api);
  return 0;
}
