// The table converter library: one table written as a worksheet file for
// COPY TO ... TYPE WJ2/WJ3. The library is loaded by name and its export
// `DbiExFileConvert` (C linkage, by name) is called with the table's name,
// the target file's name (host paths, zero-terminated; the target's buffer
// is only read) and a flag (0: the first worksheet version, else the
// second); it answers the engine's result code, 0 on success. A target
// that cannot be written answers the file error and leaves no file (an
// existing one stays as it was).
#pragma once
#include <cstdint>

namespace vorn::tableconvert {

uint32_t ConvertTableToWorksheet(const char* tableName, const char* targetName, uint32_t flag);

}  // namespace vorn::tableconvert

extern "C" uint32_t DbiExFileConvert(const char* tableName, const char* targetName, uint32_t flag);
