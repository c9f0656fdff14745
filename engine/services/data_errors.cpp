/*
 * Starts with a stub that reports no error and returns to it when null is registered, so callers
 * of DataErrors() need no null check.
 */
#include "engine/services/data_errors.h"

namespace vorn {

namespace {
struct NoDataErrors final : IDataErrors {
  int32_t LastEngineError() override { return 0; }
  std::u16string EngineErrorText() override { return {}; }
  int32_t LastNativeError() override { return 0; }
  std::u16string LastEngineErrorMessage() override { return {}; }
};
NoDataErrors noErrors;
IDataErrors* current = &noErrors;
}  // namespace

IDataErrors& DataErrors() { return *current; }
void RegisterDataErrors(IDataErrors* errors) { current = errors ? errors : &noErrors; }

}  // namespace vorn
