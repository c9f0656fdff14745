// The language's String class: CStringObject holds one text and offers the
// JavaScript-style methods (0-based positions), the HTML wrapper methods and
// methods in the style of the classic string functions. A string value that
// a member is used on is boxed into one (value type 42, CVar::BoxString calls
// NewStringObjectFromCell); NEW String(...) reaches the native routine
// "String::String". RegisterStringClass is called once at start-up.
#pragma once
#include <cstdint>
#include <string_view>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"

namespace vorn {

// Interface 186: the classic-function methods. They carry no operations of
// their own on this interface; the class's method records name it.
struct IStringObject : ISupports {};

// Interface 185 is the inner value cell (the text the interpreter reads as
// the object's string value), interface 186 the methods above.
class CStringObject final : public CSupports, public IInnerValueCell, public IStringObject {
 public:
  CStringObject();

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  VarType* InnerCell() override { return &text_; }

  std::u16string_view Text() const { return text_.View(); }
  CVar& TextCell() { return text_; }
  // The text made the object's own buffer, for the byte operations that
  // change it in place (a shared buffer stays with its other holders).
  char16_t* OwnBuffer();

 private:
  ~CStringObject() override;
  CVar text_;  // always a string (type 36)
};

// A new String object (its language object, holding the caller's reference)
// whose text is a copy of the value converted to text (empty without one).
ISupports* NewStringObject(const VarType* value);

void RegisterStringClass();

// The native routine "String::String": at most one argument, whose text the
// new object holds; the result is a string object (value type 42).
void NativeNewString(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);

}  // namespace vorn
