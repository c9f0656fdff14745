#include "data/engine/reindex.h"

#include "engine/interp/errors.h"

namespace vorn::data {

CReindex::CReindex(ITableDriver& driver, bool) : driver_(driver) {
  if (driver_.IndexCount() == 0) return;
  RaiseErrorArg(198, u"(index)");
}

void CReindex::Rebuild() { removed_ = 0; }

}  // namespace vorn::data
