// The Parameter class (CParameter): one parameter of a stored procedure, its
// `type` (0 input, 1 output, 2 input and output, 3 the result) and its
// `value` (any value, stored as given). The statement of a StoredProc binds
// the value and, after the call, writes what the procedure returned back
// into every parameter that is not input-only.
#pragma once
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn::data {

enum ParameterType : int32_t { kParamIn = 0, kParamOut = 1, kParamInOut = 2, kParamResult = 3 };

class CParameter final : public CSupports {
 public:
  CParameter();
  ISupports* QueryInterface(int id) override;
  std::u16string name;
  int32_t type = kParamIn;
  CVar value;  // the untyped null until given
  bool readBack = false;  // set: the call's result is not written back

 private:
  ~CParameter() override;
};

// A new Parameter's language object (the caller's reference) with a type
// and a starting value (copied).
ISupports* NewParameterObject(int32_t type, const CVar& value);
// The parameter behind a Parameter object, or null.
CParameter* ParameterOfObject(ISupports* object);
void RegisterParameterClass();
// NEW Parameter(): an input parameter holding the untyped null, for a
// program to put into a StoredProc's params.
void NativeNewParameter(ISupports*, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn::data
