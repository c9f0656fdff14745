// What the built-in functions DBERROR(), DBMESSAGE(), SQLERROR() and
// SQLMESSAGE() read of the data layer: the last database engine result, its
// message, and the last server error number and message. The data layer
// registers its implementation at start-up; until then no engine call has
// failed, so the answers are 0 and empty texts.
#pragma once
#include <cstdint>
#include <string>

namespace vorn {

struct IDataErrors {
  virtual ~IDataErrors() = default;
  virtual int32_t LastEngineError() = 0;                // DBERROR()
  virtual std::u16string EngineErrorText() = 0;         // DBMESSAGE()
  virtual int32_t LastNativeError() = 0;                // SQLERROR()
  virtual std::u16string LastEngineErrorMessage() = 0;  // SQLMESSAGE()
};

IDataErrors& DataErrors();
void RegisterDataErrors(IDataErrors* errors);  // null restores the default

}  // namespace vorn
