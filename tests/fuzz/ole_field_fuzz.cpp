// Fuzz target for the objects kept in OLE fields: outside bytes are read as
// either layout, and what one reads is written back byte for byte (the
// object's bytes are never interpreted, so an unchanged object is the
// field as it was). A read that fails loads nothing.
// Built with clang's libFuzzer by tests/fuzz/build.sh.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "data/workarea/ole_field_layout.cpp"

using namespace vorn::data;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const OleLayout layout : {OleLayout::Tazra, OleLayout::Cantrix, OleLayout::None}) {
    std::optional<OleFieldObject> object;
    const int failure = ReadOleFieldObject(bytes, layout, object);
    if (failure != 0 && failure != 279 && failure != 280) std::abort();
    if (failure != 0 && object) std::abort();
    if (object && WriteOleFieldObject(*object, layout) != bytes) std::abort();
  }
  return 0;
}
