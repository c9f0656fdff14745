/*
 * Works in one pass: the file name is resolved, the bytes are read and parsed into conditions, and
 * these are joined into one filter text. The driver receives that text last, so an error in
 * reading, parsing or joining leaves the filter already set in place.
 */
#include "data/workarea/commands/query_filter_file.h"

#include <optional>

#include "data/workarea/commands/legacy_forms.h"
#include "data/workarea/fenwa_driver.h"
#include "data/workarea/work_areas.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/interp/legacy_files.h"
#include "engine/interp/scope_guard.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"

namespace vorn::data {

namespace {

constexpr size_t kFilterLimit = 1000;  // characters, its 0 included
// A condition file holds at most 7 conditions of at most 272 bytes.
constexpr size_t kConditionFileLimit = 2 + kMaxQueryConditions * 272;

}  // namespace

void SetFilterFromQueryFile(const std::u16string& text) {
  SetState& set = GetSetState();
  const int32_t fields = set.switches[kSetFields];
  // Puts the caller's SET FIELDS value back on every way out, the early return and the throws
  // included.
  ScopeExit restore([&] { GetSetState().switches[kSetFields] = fields; });
  set.switches[kSetFields] = 0;
  const std::optional<std::u16string> name = ResolveWildcardFileName(37, text, 16, 20592);
  // Without a name the command ends quietly and the current filter stays.
  if (!name || name->empty()) return;
  const std::string bytes = ReadLegacyFile(*name, kConditionFileLimit, 18);
  std::vector<QueryCondition> conditions;
  if (const unsigned error = ParseConditionFile(bytes, conditions)) ThrowRuntimeError(error, *name);
  CFenwaDriver& driver = GetTableDriver(CurrentWorkAreaSet().Selected());
  // Gives the type code of a field's cell, or -1 when the driver finds no such field.
  const auto kindOf = [&driver](std::u16string_view field) {
    const VarType* cell = driver.FieldCellByName(field);
    return cell ? static_cast<int>(cell->type) : -1;
  };
  std::u16string filter, field;
  if (const unsigned error = MakeConditionFilter(conditions, kindOf, kFilterLimit, filter, field))
    ThrowRuntimeError(error, field);
  driver.SetFilter(filter);
}

}  // namespace vorn::data
