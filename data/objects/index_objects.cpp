/*
 * Implements the index description objects, exposes them to the language, and converts between key
 * expressions and field lists. RegisterIndexClasses ties the operation numbers in the property
 * rows to accessor functions, and NewDbIndexObject calls it before building anything. Each native
 * object sits inside a language object that keeps it alive; an index also holds an array for its
 * key fields. Property writes set flags on the index, which ChangeState later folds into one code.
 */
#include "data/objects/index_objects.h"

#include <iterator>

#include "data/objects/object_array.h"
#include "engine/compiler/lexer.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/alias_names.h"
#include "engine/interp/errors.h"
#include "engine/interp/routine_registry.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/property_bag.h"

namespace vorn::data {

namespace {

constexpr unsigned kErrorReadOnly = 282;

// The cast steps through CSupports because QueryInterface hands out exactly that base. CDbIndex
// has two bases, so starting the downcast from another one would give a wrong address.
CDbIndex* AsIndex(ISupports* iface) { return static_cast<CDbIndex*>(static_cast<CSupports*>(iface)); }
CDbIndexField* AsIndexField(ISupports* iface) {
  return static_cast<CDbIndexField*>(static_cast<CSupports*>(iface));
}

// ---- accessors: every write but `type` marks the index modified ----

intptr_t IndexParentAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsIndex(iface)->parent;
  return 0;
}
// Serves operation 1 and returns the array object. The property called "fields" is bound to
// operation 4 instead, so it reads and writes the text in fieldList.
intptr_t KeyFieldsAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsIndex(iface)->keyFields;
  return 0;
}

// One body serves all four text properties, the member being chosen at compile time. A write falls
// through to the read, so the value comes back as stored. Old and new text are not compared:
// assigning the same text still marks the index modified.
template <std::u16string CDbIndex::*member>
intptr_t IndexTextAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDbIndex* i = AsIndex(iface);
  if (set) {
    i->*member = value->text;
    i->modified = true;
  }
  value->text = i->*member;
  return 0;
}

// Any nonzero integer is stored as true and reads back as 1, so writing 5 returns 1.
template <bool CDbIndex::*member>
intptr_t IndexFlagAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDbIndex* i = AsIndex(iface);
  if (set) {
    i->*member = value->integer != 0;
    i->modified = true;
  }
  value->integer = i->*member ? 1 : 0;
  return 0;
}

intptr_t IndexTypeAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDbIndex* i = AsIndex(iface);
  if (set) i->type = value->integer;
  value->integer = i->type;
  return 0;
}

intptr_t FieldParentAccessor(ISupports* iface, AccessorValue* value, int) {
  value->object = AsIndexField(iface)->Parent();
  return 0;
}
intptr_t FieldNameAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDbIndexField* f = AsIndexField(iface);
  if (set) {
    // The lock is tested before the assignment, so a refused write leaves the old name in place.
    // It binds just these accessors; Assign changes a locked field without asking.
    if (f->locked) ThrowRuntimeError(kErrorReadOnly, u"fieldName");
    f->fieldName = value->text;
  }
  value->text = f->fieldName;
  return 0;
}
intptr_t FieldDescendingAccessor(ISupports* iface, AccessorValue* value, int set) {
  CDbIndexField* f = AsIndexField(iface);
  if (set) {
    if (f->locked) ThrowRuntimeError(kErrorReadOnly, u"descending");
    f->descending = value->integer != 0;
  }
  value->integer = f->descending ? 1 : 0;
  return 0;
}

// clang-format off
enum : uint32_t {
  // "parent" and "descending" each occur on both the index and the index field. They need separate
  // record numbers because each pair is answered through different interfaces.
  kParentRecord = kIndexRecords, kIndexNameRecord, kFieldListRecord, kCaseSensitiveRecord, kDescendingRecord,
  kUniqueRecord, kExpressionRecord, kForExpressionRecord, kTypeRecord,
  kFieldParentRecord, kFieldNameRecord, kFieldDescendingRecord,
};
// The number after the interface is the operation, and it must agree with the registrations in
// RegisterIndexClasses. For example, "unique" carries 8, which is registered for the accessor on
// CDbIndex::unique; changing one side alone would bind the property to another member.
const MemberRecord kIndexRows[] = {
    //       number                name              cat  type                flags            interface         op
    Property(kParentRecord,        u"parent",        0,   kMemberObject,      kRecordReadOnly, kIidDbIndex,      0),
    Property(kIndexNameRecord,     u"indexName",     0,   kMemberString,      0,               kIidDbIndex,      5),
    Property(kFieldListRecord,     u"fields",        0,   kMemberString,      0,               kIidDbIndex,      4),
    Property(kCaseSensitiveRecord, u"caseSensitive", 0,   kMemberLogical,     0,               kIidDbIndex,      7, {1, 0, nullptr}),
    Property(kDescendingRecord,    u"descending",    0,   kMemberLogical,     0,               kIidDbIndex,      6),
    Property(kUniqueRecord,        u"unique",        0,   kMemberLogical,     0,               kIidDbIndex,      8),
    Property(kExpressionRecord,    u"expression",    0,   kMemberString,      0,               kIidDbIndex,      2),
    Property(kForExpressionRecord, u"forExpression", 0,   kMemberString,      0,               kIidDbIndex,      3),
    Property(kTypeRecord,          u"type",          0,   kMemberEnumeration, 0,               kIidDbIndex,      10, {0, 0, nullptr}, 131),
    Property(kFieldParentRecord,   u"parent",        0,   kMemberObject,      kRecordReadOnly, kIidDbIndexField, 0),
    Property(kFieldNameRecord,     u"fieldName",     0,   kMemberString,      0,               kIidDbIndexField, 1),
    Property(kFieldDescendingRecord, u"descending",  0,   kMemberLogical,     0,               kIidDbIndexField, 2),
};
const uint16_t kIndexMembers[] = {kRecordClassName, kRecordBaseClassName, kParentRecord, kIndexNameRecord,
                                  kFieldListRecord, kCaseSensitiveRecord, kDescendingRecord, kUniqueRecord,
                                  kEndOfMembers};
// Differs from the Index list by offering the expression, the condition and the type in place of
// the field list and case sensitivity. Both classes share the same native type, so the list alone
// decides which properties a script sees.
const uint16_t kDbfIndexMembers[] = {kRecordClassName, kRecordBaseClassName, kParentRecord, kIndexNameRecord,
                                     kExpressionRecord, kForExpressionRecord, kDescendingRecord, kTypeRecord,
                                     kUniqueRecord, kEndOfMembers};
const uint16_t kIndexFieldMembers[] = {kRecordClassName, kRecordBaseClassName, kFieldParentRecord, kFieldNameRecord,
                                       kFieldDescendingRecord, kEndOfMembers};
const MethodRecord kNoMethods[] = {{0, nullptr, 0, nullptr, nullptr, 0, 0}};
// clang-format on

ISupports* ParentArgument(uint32_t argc, CVar* const* args) {
  // A missing or non-object first argument gives a null parent, not an error, so the constructors
  // also work without arguments.
  return argc > 0 && args[0]->type == kTypeObject ? args[0]->GetObject() : nullptr;
}

// The language object of a native object of a class, with the caller's reference.
ISupports* LanguageObject(BuiltinClass cls, CSupports* inner) {
  // The wrapper must take hold of the inner object before the creation reference is dropped; the
  // other way round, the release could destroy it.
  CAutoDispatch* object = NewBuiltinObject(cls, inner);
  inner->Release();  // the language object holds it now
  return static_cast<CBDispatchBag*>(object)->Self();
}

bool IsWordChar(char16_t c) {
  // Everything from 0x80 up counts as a word character, so accented and non-Latin field names pass
  // without a character table.
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'_' || c >= 0x80;
}

std::u16string Trimmed(std::u16string_view s) {
  // Strips plain spaces only, not tabs. Text made of blanks alone becomes empty, which
  // ParseKeyFieldList treats as a failure.
  const size_t a = s.find_first_not_of(u' ');
  if (a == std::u16string_view::npos) return {};
  const size_t b = s.find_last_not_of(u' ');
  return std::u16string(s.substr(a, b - a + 1));
}

std::u16string Upper(std::u16string_view s) {
  std::u16string u(s);
  for (char16_t& c : u) {
    // Folds a to z alone, which is enough for comparing with the ASCII function names in
    // ParseKeyFieldList.
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  }
  return u;
}

}  // namespace

// ---- CDbIndex ----

CDbIndex::CDbIndex(ISupports* parentObject, int indexKind, bool made) : parent(parentObject), kind(indexKind), isNew(made) {}

CDbIndex::~CDbIndex() {
  // Gives back the reference that NewDbIndexObject stored. The parent was never counted, so it is
  // left alone.
  if (keyFields) keyFields->Release();
}

// Returns a pointer to the matching base and adds no reference for the caller.
ISupports* CDbIndex::QueryInterface(int id) {
  if (id == kIidName) return static_cast<IName*>(this);
  return id == kIidDbIndex ? static_cast<CSupports*>(this) : nullptr;
}

int CDbIndex::ChangeState() const {
  // The order of the tests matters. An index that is both new and deleted never reached the table,
  // so there is nothing to do; a new one that was edited is still just an addition; and a deletion
  // outranks a modification.
  if (isNew) return deleted ? 0 : 1;
  if (deleted) return 2;
  return modified ? 3 : 0;
}

// Not an exact inverse of ChangeState, because isNew is never cleared here. Setting 3 on a new
// index reads back as 1, and setting 2 on it reads back as 0. Other numbers are ignored.
void CDbIndex::SetChangeState(int state) {
  switch (state) {
    case 0: modified = deleted = false; break;
    case 1: isNew = true; deleted = false; break;
    case 2:
      deleted = true;
      if (!isNew) modified = true;
      break;
    case 3: modified = true; deleted = false; break;
    default: break;
  }
}

void CDbIndex::SetKeyData(const uint8_t* bytes, size_t length) {
  // The buffer grows to fit but does not shrink: storing 4 bytes over 10 replaces the first 4 and
  // leaves the size at 10.
  if (keyData_.size() < length) keyData_.resize(length);
  std::copy(bytes, bytes + length, keyData_.begin());
}

ISupports* CDbIndexField::QueryInterface(int id) {
  return id == kIidDbIndexField ? static_cast<CSupports*>(this) : nullptr;
}

void CDbIndexField::Assign(std::u16string_view name, bool isDescending, bool lock) {
  fieldName = std::u16string(name);
  descending = isDescending;
  locked = lock;
}

CDbIndex* DbIndexOf(ISupports* object) {
  // Null in gives null out, and so does an object that does not answer the index interface. No
  // reference is added here.
  ISupports* iface = object ? object->QueryInterface(kIidDbIndex) : nullptr;
  return iface ? AsIndex(iface) : nullptr;
}

// ---- key expressions ----

void ParseKeyFieldList(std::u16string_view text, std::vector<int>& numbers, std::vector<std::u16string>& names,
                       int& caseFlag, const KeyFieldFinder& finder) {
  // The result is all or nothing: any failure empties both lists again. It does not reset
  // caseFlag, so the flag has meaning only when the lists are not empty.
  numbers.clear();
  names.clear();
  caseFlag = 0;
  auto fail = [&] {
    numbers.clear();
    names.clear();
  };
  // At least 1, so that cutting an overlong plain name cannot make it empty.
  const size_t maxName = static_cast<size_t>(std::max(1, MaxIdentifierLength()));
  size_t at = 0;
  const size_t n = text.size();
  auto skipBlanks = [&] {
    while (at < n && text[at] == u' ') ++at;
  };
  // Each turn reads one item and the "+" after it. For "A+UPPER(B)" the first turn finds no "("
  // after A and takes the plain branch; the second sees UPPER and "(", takes B, sets caseFlag to 1
  // and returns at the end of the text with names A and B.
  for (;;) {
    skipBlanks();
    // A word, then perhaps "(": a call of UPPER, DTOS or STR around a name.
    size_t wordEnd = at;
    while (wordEnd < n && IsWordChar(text[wordEnd])) ++wordEnd;
    // Looks past blanks without moving `at`, so "UPPER (B)" is still a call while "Last Name"
    // remains a plain name with a blank inside.
    size_t afterWord = wordEnd;
    while (afterWord < n && text[afterWord] == u' ') ++afterWord;
    std::u16string name;
    if (wordEnd > at && afterWord < n && text[afterWord] == u'(') {
      const std::u16string function = Upper(text.substr(at, wordEnd - at));
      if (function != u"UPPER" && function != u"DTOS" && function != u"STR") return fail();
      at = afterWord + 1;
      // Stopping at "+" as well as ")" makes a sum inside a call fail: "UPPER(A+B)" yields A, and
      // the next turn meets the ")" after B in the plain branch, which rejects it.
      const size_t end = text.find_first_of(u")+", at);
      name = Trimmed(text.substr(at, end == std::u16string_view::npos ? std::u16string_view::npos : end - at));
      at = end == std::u16string_view::npos ? n : end;
      if (at < n && text[at] == u')') ++at;
      if (function == u"UPPER") caseFlag = 1;
    } else {
      // A plain name: a run of words (quoted names too), blanks inside.
      const size_t start = at;
      while (at < n && text[at] != u'+') {
        const char16_t c = text[at];
        if (c == u'"' || c == u'\'') {
          // Jumping to the closing quote lets a quoted name contain "+" or other signs. A quote
          // without a partner fails.
          const size_t close = text.find(c, at + 1);
          if (close == std::u16string_view::npos) return fail();
          at = close + 1;
        } else if (IsWordChar(c) || c == u' ') {
          ++at;
        } else {
          // Any other sign means a real computation, as in "PRICE*2", which cannot be given as a
          // list of fields.
          return fail();
        }
      }
      name = Trimmed(text.substr(start, at - start));
      // The outer quotes go before the lookup, so the finder and the output list get the bare
      // name.
      if (name.size() >= 2 && (name.front() == u'"' || name.front() == u'\'') && name.back() == name.front()) {
        name = name.substr(1, name.size() - 2);
      }
      if (name.size() > maxName) name.resize(maxName);
      caseFlag = 0;
    }
    // Catches empty text, a trailing "+" as in "A+", and a call with nothing in it.
    if (name.empty()) return fail();
    // Field numbers start at 1, so 0 can mean not found. A finder without a number function
    // therefore fails on every name.
    const int number = finder.number ? finder.number(name) : 0;
    if (number <= 0) return fail();
    numbers.push_back(number);
    names.push_back(name);
    skipBlanks();
    if (at >= n) return;
    if (text[at] != u'+') return fail();
    ++at;
  }
}

std::u16string BuildKeyExpression(const std::vector<std::u16string>& names, const KeyFieldFinder& finder) {
  // A single field is returned exactly as given, with no DTOS or STR around it whatever its type,
  // and without normalizing.
  if (names.size() == 1) return names[0];
  std::u16string out;
  for (const std::u16string& given : names) {
    std::u16string name = given;
    NormalizeFieldReference(name);
    // The type is asked for with the name as given, since `name` may have been changed by the
    // normalizing. Without a type function all fields count as character. Names A, B and C of
    // types C, D and N give "A+DTOS(B)+STR(C)" if normalizing leaves them as they are.
    const char16_t type = finder.type ? finder.type(given) : u'C';
    if (!out.empty()) out += u'+';
    if (type == u'D') out += u"DTOS(" + name + u")";
    else if (type == u'N') out += u"STR(" + name + u")";
    else out += name;
  }
  return out;
}

// ---- construction ----

ISupports* NewDbIndexObject(ISupports* parent, int kind, bool isNew) {
  RegisterIndexClasses();
  auto* inner = new CDbIndex(parent, kind, isNew);
  ISupports* self = LanguageObject(kind == 1 ? kClassDbfIndex : kClassIndex, inner);
  // This comes last because the array needs the language object as its owner, and that exists only
  // after wrapping. The returned reference is kept and released by the destructor.
  inner->keyFields = NewObjectArray(self, NameTableInternSz(u"fields"), 0);
  return self;
}

void NativeNewIndex(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  ISupports* self = NewDbIndexObject(ParentArgument(argc, args), 0, true);
  // The result cell takes its own hold, after which the creation reference can go.
  result.SetObject(self);
  self->Release();
}

void NativeNewDbfIndex(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  ISupports* self = NewDbIndexObject(ParentArgument(argc, args), 1, true);
  result.SetObject(self);
  self->Release();
}

void NativeNewIndexField(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  RegisterIndexClasses();
  ISupports* self = LanguageObject(kClassIndexField, new CDbIndexField(ParentArgument(argc, args)));
  result.SetObject(self);
  self->Release();
}

void RegisterIndexClasses() {
  static bool registered = false;
  if (registered) return;
  // Set before the work starts, so a nested or later call returns at once and nothing is
  // registered twice.
  registered = true;
  AddMemberRecords(kIndexRows, std::size(kIndexRows));
  RegisterInterfaceOperation(kIidDbIndex, 0, IndexParentAccessor);
  RegisterInterfaceOperation(kIidDbIndex, 1, KeyFieldsAccessor);
  RegisterInterfaceOperation(kIidDbIndex, 2, IndexTextAccessor<&CDbIndex::expression>);
  RegisterInterfaceOperation(kIidDbIndex, 3, IndexTextAccessor<&CDbIndex::forExpression>);
  RegisterInterfaceOperation(kIidDbIndex, 4, IndexTextAccessor<&CDbIndex::fieldList>);
  RegisterInterfaceOperation(kIidDbIndex, 5, IndexTextAccessor<&CDbIndex::indexName>);
  RegisterInterfaceOperation(kIidDbIndex, 6, IndexFlagAccessor<&CDbIndex::descending>);
  RegisterInterfaceOperation(kIidDbIndex, 7, IndexFlagAccessor<&CDbIndex::caseSensitive>);
  RegisterInterfaceOperation(kIidDbIndex, 8, IndexFlagAccessor<&CDbIndex::unique>);
  // Operations 1 and 9 have no row in kIndexRows, so the key field array and `distinct` are
  // reachable by operation number but not as named properties of that table.
  RegisterInterfaceOperation(kIidDbIndex, 9, IndexFlagAccessor<&CDbIndex::distinct>);
  RegisterInterfaceOperation(kIidDbIndex, 10, IndexTypeAccessor);
  RegisterInterfaceOperation(kIidDbIndexField, 0, FieldParentAccessor);
  RegisterInterfaceOperation(kIidDbIndexField, 1, FieldNameAccessor);
  RegisterInterfaceOperation(kIidDbIndexField, 2, FieldDescendingAccessor);
  SetClassMembers(kClassIndex, kIndexMembers, kNoMethods);
  SetClassMembers(kClassDbfIndex, kDbfIndexMembers, kNoMethods);
  SetClassMembers(kClassIndexField, kIndexFieldMembers, kNoMethods);
}

}  // namespace vorn::data
