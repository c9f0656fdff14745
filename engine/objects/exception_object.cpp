/*
 * Gives the language's exception object six built-in members on top of a property bag. Lookup by
 * name turns a built-in name into a member id in a small reserved range, and reads and writes test
 * for that range first, passing other ids to the bag. Four members live in fields, which native
 * code reaches through the same accessors that member writes use; the two class names are worked
 * out at each read.
 */
#include "engine/objects/exception_object.h"

#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_access.h"
#include "engine/objects/native_routines.h"

namespace vorn {

namespace {

// The members of the class, as Qel sees them.
enum Field : uint32_t { kCode, kMessage, kLineNo, kFilename, kClassName, kBaseClassName, kFieldCount };
constexpr uint32_t kFirstFieldId = 0x7F00;  // below the routine bit: plain properties
// name           field         // member id
const struct {
  const char16_t* name;
  // The id comes from this value, not from the row's position, so rows may be reordered but the
  // enumerators fix the ids.
  Field field;
} kFields[] = {
    {u"CODE",          kCode},           // 0x7F00
    {u"MESSAGE",       kMessage},        // 0x7F01
    {u"LINENO",        kLineNo},         // 0x7F02
    {u"FILENAME",      kFilename},       // 0x7F03
    {u"CLASSNAME",     kClassName},      // 0x7F04
    {u"BASECLASSNAME", kBaseClassName},  // 0x7F05
};

// With six fields the range is 0x7F00 to 0x7F05; 0x7F06 already belongs to the bag.
bool IsFieldId(uint32_t id) { return id >= kFirstFieldId && id < kFirstFieldId + kFieldCount; }

// Coercion changes a value in place, so it runs on a copy and the caller's value keeps its type. A
// null text gives an empty string.
std::u16string TextOf(const VarType& value) {
  CVar copy{};
  AssignValue(value, copy);
  ValueCoerceToString(copy);
  std::u16string text(copy.Text() ? copy.View() : std::u16string_view());
  copy.Clear();
  return text;
}

// The sign test must precede the cast: -1 would otherwise become 65535 and be looked up as a name.
std::u16string NameText(int32_t id) {
  const char16_t* text = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
  return text ? std::u16string(text) : std::u16string();
}

}  // namespace

CPellanException::CPellanException() { SetClass(ExceptionClassNameId()); }

ISupports* CPellanException::QueryInterface(int id) {
  // Both bases derive from ISupports, so the cast picks which one the caller gets.
  if (id == kIidException) return static_cast<IPellanException*>(this);
  return CBDispatchBag::QueryInterface(id);
}

bool CPellanException::FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) {
  if (!(flags & kMemberRoutineBit)) {
    if (const char16_t* text = NameTableText(nameId)) {
      const std::u16string_view name(text);
      // The comparison is exact, and a match hides any bag member of that name from this lookup.
      // LINENO, for example, gives 0x7F00 + 2 = 0x7F02.
      for (const auto& f : kFields)
        if (name == f.name) {
          *memberId = kFirstFieldId + f.field;
          return true;
        }
    }
  }
  return CBDispatchBag::FindMember(nameId, memberId, flags);
}

void CPellanException::GetMember(uint32_t memberId, VarType& out) {
  if (!IsFieldId(memberId)) return CBDispatchBag::GetMember(memberId, out);
  CVar value{};
  value.type = kTypeLogical;
  switch (static_cast<Field>(memberId - kFirstFieldId)) {
    case kCode: value.SetInt(code_); break;
    case kLineNo: value.SetInt(lineNo_); break;
    case kMessage: value.SetString(std::u16string_view(message_)); break;
    case kFilename: value.SetString(std::u16string_view(filename_)); break;
    case kClassName: value.SetString(std::u16string_view(NameText(ClassId()))); break;
    case kBaseClassName: {
      const int32_t parent = ParentClassOf(ClassId());
      // A class without a parent (negative id) reports its own name as its base.
      value.SetString(std::u16string_view(NameText(parent >= 0 ? parent : ClassId())));
      break;
    }
    default: break;
  }
  AssignValue(value, out);
  value.Clear();
}

void CPellanException::SetMember(uint32_t memberId, const VarType& value) {
  if (!IsFieldId(memberId)) return CBDispatchBag::SetMember(memberId, value);
  switch (static_cast<Field>(memberId - kFirstFieldId)) {
    case kCode: Code(ValueToLong(value), 1); break;
    case kLineNo: LineNo(ValueToLong(value), 1); break;
    case kMessage: Message(TextOf(value), 1); break;
    case kFilename: Filename(TextOf(value), 1); break;
    default: RaiseError(282);  // className and baseClassName are read-only
  }
}

int32_t CPellanException::Code(int32_t value, int set) {
  if (set) code_ = value;
  return code_;
}
int32_t CPellanException::LineNo(int32_t value, int set) {
  if (set) lineNo_ = value;
  return lineNo_;
}
const std::u16string& CPellanException::Message(std::u16string_view value, int set) {
  if (set) message_ = std::u16string(value);
  return message_;
}
const std::u16string& CPellanException::Filename(std::u16string_view value, int set) {
  if (set) filename_ = std::u16string(value);
  return filename_;
}

ISupports* NewException() { return static_cast<CBDispatchBag*>(new CPellanException())->Self(); }

uint16_t ExceptionClassNameId() { return InternNameString(u"EXCEPTION"); }

void NativeNewException(ISupports*, CVar& result, uint32_t, CVar* const*) {
  ISupports* object = NewException();
  result.SetObject(object);
  // Drops the creator's reference only after the result has taken the object; releasing first
  // could destroy it.
  object->Release();
}

}  // namespace vorn
