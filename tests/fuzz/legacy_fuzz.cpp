// Fuzz target for the legacy definition readers: binary label files, report
// files, query condition files and view files, the filter text made of the
// conditions read, and a view written again from what was read. Built with
// clang's libFuzzer by tests/fuzz/build.sh.
//
// Input: one byte choosing the reader (its value modulo 7: 0 and 3 label,
// 1 and 4 report, 2 and 5 conditions, 6 view; 3 and 4 lay the rest over a
// file of the exact size, so that the checks past the size are reached),
// then the file's bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/interp/legacy_files.h"

using namespace vorn;

namespace {

int KindOf(std::u16string_view field) {
  if (field.empty()) return -1;
  static const int kinds[] = {21, 22, 23, 24, 25, 26};
  return kinds[field[0] % 6];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const int choice = data[0] % 7;
  std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  switch (choice) {
    case 0:
    case 3: {
      if (choice == 3) bytes.resize(kLabelFileSize, '\0');
      LabelFileDefinition label;
      if (ParseLabelFile(bytes, label) == 0 && label.lines.size() != static_cast<size_t>(label.height))
        __builtin_trap();
      break;
    }
    case 1:
    case 4: {
      if (choice == 4) bytes.resize(kReportFileSize, '\0');
      ReportFileDefinition report;
      if (ParseReportFile(bytes, report) == 0 && report.columns.size() > kReportMaxColumns) __builtin_trap();
      break;
    }
    case 6: {
      ViewFile view, again;
      if (ParseViewFile(bytes, view) != 0) break;
      // What was read is written and read back the same.
      if (ParseViewFile(ViewFileBytes(view), again) != 0 || again.areas.size() != view.areas.size() ||
          again.relations.size() != view.relations.size() || again.fields != view.fields)
        __builtin_trap();
      break;
    }
    default: {
      std::vector<QueryCondition> conditions;
      if (ParseConditionFile(bytes, conditions) != 0) break;
      std::u16string text, name;
      if (MakeConditionFilter(conditions, KindOf, 1000, text, name) == 0 && text.size() >= 1000) __builtin_trap();
      break;
    }
  }
  return 0;
}
