// The language's Exception object: what a CATCH clause receives for a
// run-time error (code, message, line and file of the error) and what a
// program makes with NEW Exception() and raises with THROW. The object is a
// property bag (so programs may add members) whose class is "EXCEPTION" and
// which answers interface 119 for its four fields. The TRY run time creates
// and fills it; NEW Exception() reaches it through the native routine
// "Exception::Exception" of the built-in routine registry.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/property_bag.h"
#include "engine/objects/supports.h"

namespace vorn {

// Interface 119. Every accessor stores the value first when `set` is non-zero
// and answers the current value.
struct IPellanException : ISupports {
  virtual int32_t Code(int32_t value, int set) = 0;
  virtual int32_t LineNo(int32_t value, int set) = 0;
  virtual const std::u16string& Message(std::u16string_view value, int set) = 0;
  virtual const std::u16string& Filename(std::u16string_view value, int set) = 0;
};

class CPellanException final : public CBDispatchBag, public IPellanException {
 public:
  CPellanException();

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CBDispatchBag::AddRef(); }
  uint32_t Release() override { return CBDispatchBag::Release(); }

  bool FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) override;
  void GetMember(uint32_t memberId, VarType& out) override;
  void SetMember(uint32_t memberId, const VarType& value) override;

  int32_t Code(int32_t value, int set) override;
  int32_t LineNo(int32_t value, int set) override;
  const std::u16string& Message(std::u16string_view value, int set) override;
  const std::u16string& Filename(std::u16string_view value, int set) override;

 private:
  ~CPellanException() override = default;
  int32_t code_ = 0;
  int32_t lineNo_ = 0;
  std::u16string message_;
  std::u16string filename_;
};

// A new Exception object (fields empty, code and lineNo 0) holding its
// creator's reference; the ISupports of the language object.
ISupports* NewException();
// The name id of "EXCEPTION".
uint16_t ExceptionClassNameId();
// Adds the native routine "Exception::Exception" (before the object model
// binds the routine table).
// The routine "Exception::Exception" (NEW Exception()) of the built-in
// routine registry.
void NativeNewException(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
