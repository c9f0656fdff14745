/*
 * Keeps one program-wide set of tables that ties member numbers, interface operations, class maps
 * and enumeration texts together. Subsystems first add their property records and register an
 * accessor function under an interface and operation number; a class map is then built from a
 * descriptor, giving its names ids that lead back to the records. To read a property, the accessor
 * found through its record fills an AccessorValue, which AccessorValueToCell turns into a cell; a
 * write runs the other way through CellToAccessorValue. The records a class lists must be in the
 * table before its map is built, and the tables have no lock.
 */
#include "engine/objects/class_maps.h"

#include <map>
#include <string>
#include <unordered_map>

#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"

namespace vorn {

namespace {

// ---- forwarding functions of interface 2 ----

IBDispatch* AsDispatch(ISupports* iface) { return static_cast<IBDispatch*>(iface); }

// Ignores the set flag: the rows of both class name properties carry flags 0x21, which include
// kRecordReadOnly.
intptr_t ClassNameAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = AsDispatch(iface)->ClassNameText();
  return 0;
}
intptr_t BaseClassNameAccessor(ISupports* iface, AccessorValue* value, int) {
  value->text = AsDispatch(iface)->ClassNameText2();
  return 0;
}

// clang-format off
// The rows of the member table that every class shares, and the records of
// arrays, whose accessors their class registers.
const MemberRecord kBaseMemberRows[] = {
    //       number  name               cat  type            flags  interface            op
    Property(0,      u"className",      3,   kMemberString,  0x21,  kIidMemberContainer, 21),  // 0
    Property(1,      u"baseClassName",  3,   kMemberString,  0x21,  kIidMemberContainer, 22),  // 1
    Property(2,      u"size",           0,   kMemberInteger, 0,     kIidArray,           20),  // 2
    Property(3,      u"dimensions",     0,   kMemberInteger, 0x1,   kIidArray,           21),  // 3
};
// clang-format on

struct Tables {
  // Indexed by member number, with null in the gaps between blocks. The rows stay with their
  // owners.
  std::vector<const MemberRecord*> records;
  // Holds the pairs where the interface or the operation number is 1024 or more.
  std::unordered_map<uint64_t, InterfaceOperation> operations;
  // The same for the usual small numbers, by interface and operation: every
  // member access finds its accessor here.
  std::vector<std::vector<InterfaceOperation>> smallOperations;
  // Maps are held by pointer, so the addresses handed out stay valid when the list grows.
  std::vector<std::unique_ptr<CDispatchMap>> maps;
  std::map<uint32_t, std::string> resources;
  EventNameIdSource eventNames = nullptr;
  std::u16string sharedText;
  bool sharedTextInUse = false;
  Tables() {
    for (const MemberRecord& r : kBaseMemberRows) {
      if (records.size() <= r.number) records.resize(r.number + 1, nullptr);
      records[r.number] = &r;
    }
    // Calls the member function directly: RegisterInterfaceOperation would enter T() again while
    // its static object is still being constructed.
    Register(kIidMemberContainer, 21, ClassNameAccessor);
    Register(kIidMemberContainer, 22, BaseClassNameAccessor);
  }
  static constexpr unsigned kSmall = 1024;
  // A second registration of the same pair replaces the first. Register and Find must split small
  // and large numbers by the same test, or an entry would be stored in one table and sought in the
  // other.
  void Register(uint16_t interfaceNumber, unsigned operation, InterfaceOperation entry) {
    if (interfaceNumber < kSmall && operation < kSmall) {
      if (smallOperations.size() <= interfaceNumber) smallOperations.resize(interfaceNumber + 1u);
      std::vector<InterfaceOperation>& row = smallOperations[interfaceNumber];
      if (row.size() <= operation) row.resize(operation + 1u, nullptr);
      row[operation] = entry;
      return;
    }
    // The interface number fills the upper 32 bits and the operation the lower 32, so different
    // pairs never share a key.
    operations[uint64_t(interfaceNumber) << 32 | operation] = entry;
  }
  InterfaceOperation Find(uint16_t interfaceNumber, unsigned operation) const {
    if (interfaceNumber < kSmall && operation < kSmall) {
      if (interfaceNumber >= smallOperations.size()) return nullptr;
      const std::vector<InterfaceOperation>& row = smallOperations[interfaceNumber];
      return operation < row.size() ? row[operation] : nullptr;
    }
    auto it = operations.find(uint64_t(interfaceNumber) << 32 | operation);
    return it == operations.end() ? nullptr : it->second;
  }
};

// Built on the first call, so units may register from their own static initialisers in any order.
Tables& T() {
  static Tables tables;
  return tables;
}

// Both conversions use this list. A text kind left out of it would fall to their default branch
// and cross as an integer.
bool IsTextKind(uint32_t type) {
  switch (type) {
    case kMemberString: case kMemberColor: case kMemberImageReference: case kMemberMenuFile:
    case kMemberTemplate: case kMemberViewName: case kMemberFieldList: case kMemberName:
    case kMemberListName: case kMemberHelpFile: case kMemberIcon: case kMemberBitmap:
    case kMemberShortcut:
      return true;
    default:
      return false;
  }
}

bool IsValueKind(uint32_t type) {
  return type == kMemberValue || type == kMemberDataSource || type == kMemberEditedValue;
}

}  // namespace

// ---- interface operations ----

void RegisterInterfaceOperation(int interfaceNumber, unsigned operation, InterfaceOperation entry) {
  // Register and find both cut the interface number to its low 16 bits, as the class map does with
  // a record's number.
  T().Register(static_cast<uint16_t>(interfaceNumber), operation, entry);
}

InterfaceOperation FindInterfaceOperation(int interfaceNumber, unsigned operation) {
  return T().Find(static_cast<uint16_t>(interfaceNumber), operation);
}

intptr_t CallInterfaceOperation(int interfaceNumber, unsigned operation, ISupports* iface, AccessorValue* value,
                                int set) {
  InterfaceOperation entry = FindInterfaceOperation(interfaceNumber, operation);
  // A null interface raises the same error as a missing operation, so accessors called from here
  // need no null test. Interface 5 with operation 21 gives the text "(5:21)".
  if (!entry || !iface) ThrowRuntimeError(258, u"(" + IntegerText(static_cast<uint32_t>(interfaceNumber)) + u":" + IntegerText(operation) + u")");
  return entry(iface, value, set);
}

// ---- the member table ----

void AddMemberRecords(const MemberRecord* rows, size_t count) {
  // The table keeps pointers, so the rows must live as long as the program uses them.
  auto& records = T().records;
  for (size_t i = 0; i < count; ++i) {
    const MemberRecord& r = rows[i];
    if (records.size() <= r.number) records.resize(r.number + 1, nullptr);
    // Adding the very same row again is harmless; another row under a taken number raises error
    // 145. Rows of the batch before the clash stay in the table.
    if (records[r.number] && records[r.number] != &r) ThrowRuntimeError(145, r.name ? r.name : u"");
    records[r.number] = &r;
  }
}

const MemberRecord* FindMemberRecord(uint32_t number) {
  const auto& records = T().records;
  return number < records.size() ? records[number] : nullptr;
}

// ---- event names ----

void SetEventNameIdSource(EventNameIdSource source) { T().eventNames = source; }

// Without a source, event 7 gets the name EVENT7.
uint16_t EventNameId(int32_t eventNumber) {
  if (T().eventNames) return T().eventNames(eventNumber);
  return InternNameString(u"EVENT" + IntegerText(static_cast<uint32_t>(eventNumber)));
}

// ---- class maps ----

CDispatchMap::CDispatchMap(ClassDescriptor& descriptor) : descriptor_(&descriptor) {
  // Events and methods first: their name ids fill the first E + M positions.
  while (descriptor.events && descriptor.events[eventCount_] != kEndOfEvents) ++eventCount_;
  while (descriptor.methods && descriptor.methods[methodCount_].nameLength != 0) ++methodCount_;
  // With 2 events and 3 methods, the methods take positions 2 to 4 and the properties are appended
  // from 5.
  namesByPosition_.assign(size_t(eventCount_) + methodCount_, 0);

  for (const uint16_t* m = descriptor.members; m && *m != kEndOfMembers; ++m) {
    const MemberRecord* record = FindMemberRecord(*m);
    // A number without a record raises error 289, so every subsystem must add its rows before the
    // first use of a class that lists them.
    if (!record) ThrowRuntimeError(289, IntegerText(*m));
    const uint32_t iface = record->interfaceNumber & 0xFFFF;
    // Each distinct interface is stored once and a property keeps its position in that list.
    size_t at = 0;
    while (at < interfaces_.size() && interfaces_[at] != iface) ++at;
    if (at == interfaces_.size()) interfaces_.push_back(iface);
    interfacePosition_.push_back(static_cast<uint16_t>(at));
    const uint16_t nameId = InternNameString(record->name);
    ++propertyCount_;
    // Property ids start at 1, as the count is raised first; LookupClassMember takes the 1 off
    // again.
    nameMap_.SetAt(NameKey(nameId), propertyCount_);
    namesByPosition_.push_back(nameId);
  }

  const std::u16string className = descriptor.className;
  for (uint16_t i = 0; i < methodCount_; ++i) {
    const MethodRecord& method = descriptor.methods[i];
    const MethodSignature* sig = method.signature;
    // The count includes the result type: 0x8003 means a result, two fixed arguments and possibly
    // more. No signature counts as a result alone, and a count of 0 is kept from wrapping below
    // zero.
    const uint32_t count = sig ? (sig->count & 0x7FFF) : 1;
    const bool variadic = sig && (sig->count & 0x8000);
    // The qualified name is what lets Class::method references find it.
    methodBindings_.push_back(BindExternDeclaration(className + u"::" + method.name, variadic,
                                                    kNativeInterfaceRoutine, method.entry,
                                                    static_cast<uint16_t>(count > 0 ? count - 1 : 0),
                                                    sig ? sig->types : nullptr,
                                                    static_cast<int>(method.interfaceNumber), variadic ? 0x8000 : 0));
    const uint16_t nameId = InternNameString(method.name);
    nameMap_.SetAt(NameKey(nameId), kMemberRoutineBit | i);
    namesByPosition_[size_t(eventCount_) + i] = nameId;
  }
  for (uint16_t i = 0; i < eventCount_; ++i) {
    const uint16_t nameId = EventNameId(descriptor.events[i]);
    // Routine numbers run methods first, then events, the reverse of the name positions. With 3
    // methods, event 0 has routine number 3 but position 0. CopyMethodBindings lays out its words
    // in the same order.
    nameMap_.SetAt(NameKey(nameId), kMemberRoutineBit | (methodCount_ + i));
    namesByPosition_[i] = nameId;
  }
  classNameId_ = InternNameString(className);
  classNameUpper_ = AsciiUpperText(className);
  SetBaseClass(classNameId_, -1);
}

const MemberRecord* CDispatchMap::PropertyRecord(uint32_t position) const {
  // Unchecked: the position must be below PropertyCount().
  return FindMemberRecord(descriptor_->members[position]);
}

bool CDispatchMap::Current() const {
  // After a reset the id may be unknown or belong to another name, so the text itself is compared,
  // in upper case.
  const char16_t* text = NameTableText(classNameId_);
  return text && classNameUpper_ == text;
}

CDispatchMap* NewClassMap(ClassDescriptor& descriptor) {
  T().maps.push_back(std::make_unique<CDispatchMap>(descriptor));
  return T().maps.back().get();
}

CDispatchMap* ClassMapOf(ClassDescriptor& descriptor) {
  // An outdated map is replaced but stays in the list, so ClassMapList can hold several maps of
  // one descriptor. If building throws, cachedMap is unchanged and the next call tries again.
  if (!descriptor.cachedMap || !descriptor.cachedMap->Current()) descriptor.cachedMap = NewClassMap(descriptor);
  return descriptor.cachedMap;
}

const std::vector<std::unique_ptr<CDispatchMap>>& ClassMapList() { return T().maps; }

bool ClassMapLookup(const CDispatchMap* map, uint16_t nameId, uint32_t* memberId) {
  return map->NameMap().Lookup(NameKey(nameId), memberId);
}

const MemberRecord* LookupClassMember(const CDispatchMap* map, uint32_t memberId, uint32_t* interfaceNumber) {
  // Id 1 is position 0. Id 0 wraps to the largest unsigned number and fails the range test below.
  const uint32_t position = (memberId & 0x7FFF) - 1;
  if (position >= map->PropertyCount()) return nullptr;
  if (interfaceNumber) *interfaceNumber = map->PropertyInterface(position);
  return map->PropertyRecord(position);
}

void CopyMethodBindings(const CDispatchMap* map, std::vector<uint64_t>& out) {
  // Sized for the events too, whose words stay 0 after the method bindings.
  out.assign(size_t(map->EventCount()) + map->MethodCount(), 0);
  for (uint32_t i = 0; i < map->MethodCount(); ++i) out[i] = map->MethodBinding(i);
}

int32_t PropertyPosition(const CDispatchMap* map, uint32_t memberNumber) {
  // The result equals the property's member id in the map, since both count the list from 1.
  const uint16_t* members = map->Descriptor().members;
  for (int32_t i = 0; members && members[i] != kEndOfMembers; ++i)
    if (members[i] == memberNumber) return i + 1;
  return -1;
}

// ---- resources ----

void RegisterTextResource(uint32_t id, std::string texts) {
  // Closes the last text if needed, then adds the empty text that ends the list. Without it
  // EnumerationTextCount would run past the end.
  if (texts.empty() || texts.back() != '\0') texts.push_back('\0');
  texts.push_back('\0');
  T().resources[id] = std::move(texts);
}

const char* LoadResourceText(uint32_t id) {
  // The zero that C++ adds to each literal serves as the empty text that ends the list.
  static const char kNormal[] = "0 - Normal\0";
  static const char kLargeIcon[] = "0 - Large Icon\0";
  static const char kUpdateWhere[] = "0\0" "1\0" "2\0";
  static const char kIsolationLevel[] = "0\0" "1\0" "2\0";
  static const char kShare[] = "0\0" "1\0";
  static const char kParameterType[] = "0\0" "1\0" "2\0" "3\0";
  static const char kIndexType[] = "0\0" "1\0";
  // A registered resource takes precedence over the built-in texts. The pointer is lent, and
  // registering the id again may invalidate it.
  auto it = T().resources.find(id);
  if (it != T().resources.end()) return it->second.c_str();
  if (id == 149) return kNormal;
  if (id == 150) return kLargeIcon;
  if (id == 129) return kUpdateWhere;  // Query.updateWhere
  if (id == 139) return kIsolationLevel;  // Database.isolationLevel: the engine's levels 1-3
  if (id == 143) return kShare;           // Database.share: 0 own connection, 1 shared
  if (id == 140) return kParameterType;   // Parameter.type: input, output, both, result
  if (id == 131) return kIndexType;       // DbfIndex.type: 0 a production tag, 1 a single-index file
  return nullptr;
}

// Nothing to free, since the texts belong to the table or are static.
void ReleaseResourceText() {}

uint32_t EnumerationTextCount(uint32_t id) {
  const char* p = LoadResourceText(id);
  uint32_t n = 0;
  // Steps from text to text until the empty one: id 129 with its built-in texts gives 3, an
  // unknown id gives 0.
  for (; p && *p; p += std::char_traits<char>::length(p) + 1) ++n;
  return n;
}

// There is one buffer for all callers, with room for a closing zero. A later, larger request may
// move it, so use the pointer before asking again.
char16_t* SharedTextBuffer(size_t count) {
  Tables& t = T();
  if (t.sharedText.size() < count + 1) t.sharedText.resize(count + 1);
  t.sharedTextInUse = true;
  return t.sharedText.data();
}

void ReleaseSharedTextBuffer() { T().sharedTextInUse = false; }

// ---- value conversion ----

void AccessorValueToCell(const MemberRecord& record, AccessorValue& value, CVar& cell) {
  const uint32_t type = record.valueType;
  if (IsTextKind(type)) {
    cell.SetString(std::u16string_view(value.text));
    return;
  }
  switch (type) {
    case kMemberLogical:
      cell.SetLogical(value.integer);
      return;
    case kMemberNumber:
      cell.SetDouble(value.number);
      return;
    case kMemberObject:
      if (value.object) {
        // If the cell does not end up holding an object, it falls through to the null object
        // below.
        cell.SetObject(value.object);
        if (cell.type == kTypeObject) return;
      }
      cell.SetFixedString(kTypeNullObject, 0);
      return;
    default:
      if (IsValueKind(type)) return;  // the accessor filled the cell
      // Integers, enumerations and paper kinds arrive here.
      cell.SetInt(value.integer);
      return;
  }
}

void CellToAccessorValue(const MemberRecord& record, const VarType& cellIn, AccessorValue& value) {
  const CVar& cell = *AsCVar(&cellIn);
  const uint32_t type = record.valueType;
  if (IsValueKind(type)) {
    // The accessor works on the caller's own cell, which must outlive the call.
    value.cell = const_cast<VarType*>(&cellIn);
    return;
  }
  if (IsTextKind(type)) {
    if (cell.type == kTypeString || cell.type == kTypeNullString) {
      value.text.assign(cell.Text() ? cell.View() : std::u16string_view());
    } else {
      // Converts a copy, so that writing a number to a text property leaves the caller's cell as
      // it was.
      CVar copy{};
      copy.type = kTypeLogical;
      copy.Assign(cell);
      try {
        ValueCoerceToString(copy);
        value.text.assign(copy.View());
      } catch (const CException&) {
        // The copy must be released on the error path too, before the exception goes on.
        copy.Release();
        throw;
      }
      copy.Release();
    }
    return;
  }
  switch (type) {
    case kMemberLogical:
      value.integer = cell.ToLogical();
      return;
    case kMemberNumber:
      value.number = cell.ToDouble();
      return;
    case kMemberObject:
      // A null, false or an empty string clears the object property.
      if (cell.Is(kFlagNullKind) || (cell.type == kTypeLogical && !cell.Int()) ||
          (cell.type == kTypeString && cell.Len() == 0)) {
        value.object = nullptr;
        return;
      }
      value.object = cell.GetObject();
      return;
    case kMemberEnumeration: {
      const double d = cell.ToDouble();
      const uint32_t count = EnumerationTextCount(record.enumerationTexts);
      // With 3 texts the range is 0 to 2, so 2.5 is refused. The negated test also refuses NaN,
      // and subtracting as a double makes the bound -1 when there are no texts, which refuses
      // every value.
      if (!(d >= 0) || d > double(count) - 1) ThrowRuntimeError(192);
      value.integer = cell.ToLong();
      return;
    }
    default:
      value.integer = cell.ToLong();
      return;
  }
}

}  // namespace vorn
