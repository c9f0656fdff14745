/*
 * Routes blob access through one replaceable implementation and converts text by the current
 * locale. Until a layer registers, calls reach a stub that raises error 198, except Close, which
 * does nothing.
 */
#include "engine/services/blob_fields.h"

#include "engine/interp/errors.h"
#include "platform/locale.h"

namespace vorn {

namespace {
// No work areas yet: blob access is not built.
struct NoBlobFields final : IBlobFields {
  bool NoCurrentRecord(VarType&) override { Fail(); }
  uint32_t Open(VarType&, int, uint32_t*) override { Fail(); }
  uint32_t Read(VarType&, uint32_t, uint32_t, void*) override { Fail(); }
  void Write(VarType&, uint32_t, uint32_t, const void*) override { Fail(); }
  uint32_t SetSize(VarType&, uint32_t) override { Fail(); }
  void PrepareRewrite(VarType&, int) override { Fail(); }
  // Nothing was opened that needs closing.
  void Close(VarType&) override {}
  // Being noreturn, it lets the overrides with a result end without a return statement.
  [[noreturn]] static void Fail() { ThrowRuntimeError(198, u"blob fields"); }
};
NoBlobFields noBlobFields;
IBlobFields* currentBlobFields = &noBlobFields;
}  // namespace

// Without a locale each char becomes one UTF-16 unit with no table, which leaves ASCII text
// unchanged.
std::u16string CurrentLocaleText(std::string_view bytes) {
  return CurrentLocale ? CurrentLocale->ToWide(bytes) : std::u16string(bytes.begin(), bytes.end());
}

std::string CurrentLocaleBytes(std::u16string_view text) {
  return CurrentLocale ? CurrentLocale->ToNarrow(text) : std::string(text.begin(), text.end());
}

std::u16string IBlobFields::TextOfBytes(VarType&, std::string_view bytes) { return CurrentLocaleText(bytes); }
std::string IBlobFields::BytesOfText(VarType&, std::u16string_view text) { return CurrentLocaleBytes(text); }

IBlobFields& GetBlobFields() { return *currentBlobFields; }
// Null selects the stub, so GetBlobFields always has an object to refer to.
void RegisterBlobFields(IBlobFields* fields) { currentBlobFields = fields ? fields : &noBlobFields; }

}  // namespace vorn
