#include "data/engine/sql_run.h"

#include <string>

#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "vxe/sql.h"

namespace vorn::data {

void RunSqlText(vxe::DatabaseHandle db, std::u16string_view text, vxe::CursorHandle* answer, bool live) {
  if (answer) *answer = 0;
  std::string narrow;
  if (const Result r = WideToEngineForDatabase(db, text, narrow)) EngineCheck(r, true);
  vxe::StatementHandle statement = 0;
  if (const Result r = vxe::AllocStatement(db, vxe::kQueryLanguageSql, statement)) EngineCheck(r, true);
  struct Free {
    vxe::StatementHandle& h;
    ~Free() {
      if (h) vxe::FreeStatement(h);
    }
  } free{statement};
  Result r = live ? vxe::SetStatementProp(statement, vxe::kStmtAnswerKind, vxe::PropValue{1}) : 0;
  if (r == 0) r = vxe::Prepare(statement, narrow);
  if (r == 0) r = vxe::Execute(statement, answer);
  if (r) EngineCheck(r, true);
}

}  // namespace vorn::data
