/*
 * Enumerates the members of a language object: built-in class members first, in the order events,
 * methods, properties, and then the members of its name map. CBDispatchBagEnum joins two cursors
 * into one walk and turns the current position into a name, type, flags, value or save decision.
 * The Enum class's records and operations expose that cursor to programs. The walkers at the end
 * open such an enumerator on an object, step it until AtEnd and release it, to build reference
 * texts, find member paths and list event handlers. Cursors refer to the bag's own maps, so the
 * enumerator holds a reference to the bag.
 */
#include "engine/objects/member_enum.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/events.h"
#include "platform/char_services.h"
#include "resources/strings.h"

namespace vorn {

// ---- shared operations of the cursor interfaces ----

void ITable1::PositionValue(CVar& cell, bool set) {
  // A position passes through the language as a string with one character per position byte, so a
  // 5-byte position becomes 5 characters. Some may be zero characters, which is why lengths are
  // explicit throughout.
  const uint32_t size = PositionSize();
  std::u16string bytes(size, u'\0');
  if (set) {
    // A cell that is not a string counts as empty text. Bytes the text does not supply stay 0 and
    // surplus characters are ignored, so SetPosition is given exactly PositionSize() bytes.
    const std::u16string_view text =
        cell.type == kTypeString && cell.Text() ? cell.View() : std::u16string_view();
    std::vector<uint8_t> position(size, 0);
    for (uint32_t i = 0; i < size && i < text.size(); ++i) position[i] = static_cast<uint8_t>(text[i]);
    SetPosition(position.data());
    return;
  }
  std::vector<uint8_t> position(size, 0);
  GetPosition(position.data());
  for (uint32_t i = 0; i < size; ++i) bytes[i] = position[i];
  cell.SetString(std::u16string_view(bytes));
}

namespace {

constexpr size_t kSharedNameLength = 255;

// Cuts the text to 255 characters; the closing zero may therefore land at index 255, which needs
// room for 256. NameText and ParametersText both return text through here, so callers should copy
// the result at once, as EnumName does.
const char16_t* InSharedBuffer(const std::u16string& text) {
  char16_t* buffer = SharedTextBuffer(kSharedNameLength);
  const size_t n = std::min(text.size(), kSharedNameLength);
  std::copy_n(text.data(), n, buffer);
  buffer[n] = 0;
  return buffer;
}

}  // namespace

const char16_t* IEnumProps::NameText() { return InSharedBuffer(CurrentName(kSharedNameLength)); }
const char16_t* IEnumProps::ParametersText() { return InSharedBuffer(ParameterText(kSharedNameLength)); }

namespace {


std::u16string Cut(std::u16string text, size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

// Only A to Z change; accented and other letters stay as they are.
std::u16string Lower(std::u16string text) {
  for (char16_t& c : text)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return text;
}

// Cursors live inside their enumerator; the counting of the base is not theirs.
template <class I>
struct EmbeddedCursor : I {
  ISupports* QueryInterface(int) override { return nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
};

// Writes the lowest byte first whatever the machine's byte order: 258 becomes 02 01 00 00 and -1
// becomes four FF bytes. GetInt is the exact reverse, so -1 survives as the end mark of a saved
// position.
void PutInt(uint8_t* out, int32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
}
int32_t GetInt(const uint8_t* in) {
  return static_cast<int32_t>(uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 | uint32_t(in[3]) << 24);
}

// ---- the cursor over a bag's name map: buckets 0 to 16, each from its head ----
// Position (5 bytes): the entry index (-1 at end), the before-first flag.
class TableFromMap final : public EmbeddedCursor<IEnumInternal> {
 public:
  // Keeps a reference, not a copy: the map has to outlive the cursor.
  explicit TableFromMap(const MemberNameMap& map) : map_(map) {}

  bool First() override {
    beforeFirst_ = false;
    entry_ = FirstEntry();
    return entry_ >= 0;
  }
  // Searches the buckets from the highest down and takes the end of the first chain that is not
  // empty; an empty map leaves entry_ at -1.
  bool Last() override {
    beforeFirst_ = false;
    entry_ = -1;
    for (int32_t b = MemberNameMap::kBuckets - 1; b >= 0 && entry_ < 0; --b) entry_ = LastOfBucket(uint32_t(b));
    return entry_ >= 0;
  }
  // Answers 1 when all steps were made, which does not mean that an entry is current. With the
  // cursor on the last entry, Skip(1) moves to the end and answers 1, while Skip(2) meets the end
  // before its second step and answers 0. Callers test AtEnd to know whether there is a member.
  int Skip(int32_t n) override {
    beforeFirst_ = false;
    if (n == 0) return 0;
    if (n > 0) {
      for (int32_t i = 0; i < n; ++i) {
        if (entry_ < 0) return 0;
        entry_ = NextEntry(entry_);
      }
      return 1;
    }
    for (int32_t i = 0; i < -n; ++i) {
      // Stepping back from the first entry, or from the end, places the cursor on the first entry
      // with the before-first flag set and answers 0. The current entry stays readable while
      // AtBeginning is true.
      const int32_t previous = entry_ < 0 ? -1 : PreviousEntry(entry_);
      if (previous < 0) {
        entry_ = FirstEntry();
        beforeFirst_ = true;
        return 0;
      }
      entry_ = previous;
    }
    return 1;
  }
  uint32_t PositionSize() override { return 5; }
  void GetPosition(uint8_t* out) override {
    PutInt(out, entry_);
    out[4] = beforeFirst_ ? 1 : 0;
  }
  // An index the map does not have becomes the end position, so a position saved from another
  // state of the map cannot index past its entries.
  void SetPosition(const uint8_t* in) override {
    const int32_t entry = GetInt(in);
    entry_ = entry >= 0 && size_t(entry) < map_.Count() ? entry : -1;
    beforeFirst_ = in[4] != 0;
  }
  bool AtEnd() override { return entry_ < 0 || size_t(entry_) >= map_.Count(); }
  bool AtBeginning() override { return beforeFirst_; }
  // Leaves both outputs untouched at the end; callers that use them afterwards set them to 0
  // beforehand.
  bool GetCurrent(int32_t* key, uint32_t* memberId) override {
    if (AtEnd()) return false;
    *key = map_.At(entry_).key;
    *memberId = map_.At(entry_).value;
    return true;
  }

 private:
  int32_t FirstEntry() const {
    for (uint32_t b = 0; b < MemberNameMap::kBuckets; ++b)
      if (map_.Head(b) >= 0) return map_.Head(b);
    return -1;
  }
  // An empty bucket gives its negative head back, which Last relies on to go on to the next lower
  // bucket.
  int32_t LastOfBucket(uint32_t b) const {
    int32_t e = map_.Head(b);
    while (e >= 0 && map_.At(e).next >= 0) e = map_.At(e).next;
    return e;
  }
  // Follows the chain, then takes the head of the next bucket that has one. With entries a and b
  // chained in bucket 2 and c in bucket 5, the walk is a, b, c, whatever the order of their
  // indexes.
  int32_t NextEntry(int32_t e) const {
    if (map_.At(e).next >= 0) return map_.At(e).next;
    for (uint32_t b = MemberNameMap::BucketOf(map_.At(e).key) + 1; b < MemberNameMap::kBuckets; ++b)
      if (map_.Head(b) >= 0) return map_.Head(b);
    return -1;
  }
  // The chains link forward only, so the predecessor is found by walking the bucket from its head.
  // When e is itself the head nothing links to it, and the answer is the last entry of the nearest
  // lower bucket that is not empty.
  int32_t PreviousEntry(int32_t e) const {
    const uint32_t bucket = MemberNameMap::BucketOf(map_.At(e).key);
    for (int32_t p = map_.Head(bucket); p >= 0; p = map_.At(p).next)
      if (map_.At(p).next == e) return p;
    for (int32_t b = int32_t(bucket) - 1; b >= 0; --b)
      if (map_.Head(uint32_t(b)) >= 0) return LastOfBucket(uint32_t(b));
    return -1;
  }

  const MemberNameMap& map_;
  bool beforeFirst_ = false;
  int32_t entry_ = -1;
};

// ---- the cursor over a class map: events, then methods, then properties ----
// Position (5 bytes): the position, the before-first flag.
class TableFromAutoMap final : public EmbeddedCursor<IEnumInternal> {
 public:
  explicit TableFromAutoMap(const CDispatchMap& map) : map_(map) {}

  // Also the end position: position_ runs from 0 to Total() inclusive, and only smaller values
  // stand on a name.
  int32_t Total() const { return static_cast<int32_t>(map_.NamesByPosition().size()); }
  int32_t Position() const { return position_; }

  bool First() override {
    beforeFirst_ = false;
    position_ = 0;
    return position_ < Total();
  }
  // The lower limit of 0 matters for a class map without names, where Total() - 1 would be -1; the
  // position is then 0, which is the end as well.
  bool Last() override {
    beforeFirst_ = false;
    position_ = std::max(0, Total() - 1);
    return position_ < Total();
  }
  // Unlike the name-map cursor, this one answers 1 only when it lands on a name. With 3 names and
  // position 1, Skip(5) gives 6, is held at 3 and answers 0; Skip(1) gives 2 and answers 1.
  int Skip(int32_t n) override {
    beforeFirst_ = false;
    if (n == 0) return 0;
    position_ += n;
    if (position_ < 0) {
      position_ = 0;
      beforeFirst_ = true;
      return 0;
    }
    if (position_ > Total()) position_ = Total();
    return position_ < Total() ? 1 : 0;
  }
  uint32_t PositionSize() override { return 5; }
  void GetPosition(uint8_t* out) override {
    PutInt(out, position_);
    out[4] = beforeFirst_ ? 1 : 0;
  }
  // Clamping keeps the end position Total() valid and turns a negative or too large saved position
  // into the nearest permitted one.
  void SetPosition(const uint8_t* in) override {
    position_ = std::clamp(GetInt(in), 0, Total());
    beforeFirst_ = in[4] != 0;
  }
  bool AtEnd() override { return position_ >= Total(); }
  bool AtBeginning() override { return beforeFirst_; }
  // The name id at the position gives the key, and the lookup in the same class map gives the
  // member id. The key is already written when the lookup fails, so only a true answer makes both
  // outputs usable.
  bool GetCurrent(int32_t* key, uint32_t* memberId) override {
    if (AtEnd()) return false;
    const uint16_t nameId = map_.NamesByPosition()[size_t(position_)];
    *key = NameKey(nameId);
    return ClassMapLookup(&map_, nameId, memberId);
  }

 private:
  const CDispatchMap& map_;
  bool beforeFirst_ = false;
  int32_t position_ = 0;
};

// ---- two cursors one after the other ----
// Position: the in-first flag, then the first and the second cursor's.
class TableFrom2Tables final : public EmbeddedCursor<IEnumInternal> {
 public:
  TableFrom2Tables(IEnumInternal& first, IEnumInternal& second) : first_(first), second_(second) {}

  bool InFirst() const { return inFirst_; }
  IEnumInternal& Current() { return inFirst_ ? first_ : second_; }

  // Both cursors are rewound, because a later crossing or saved position depends on the second one
  // too. Without entries in the first, the walk begins in the second.
  bool First() override {
    inFirst_ = true;
    first_.First();
    second_.First();
    if (first_.AtEnd()) inFirst_ = false;
    return !AtEnd();
  }
  // The last entry belongs to the second cursor if it has any; the first is positioned only when
  // the second is empty.
  bool Last() override {
    second_.Last();
    inFirst_ = second_.AtEnd();
    if (inFirst_) first_.Last();
    return !AtEnd();
  }
  // Moves one step at a time so that the border between the cursors can be crossed in the middle
  // of a longer skip. The answer is that of the last step alone.
  int Skip(int32_t n) override {
    int answer = 0;
    if (n == 0) return Current().Skip(0);
    for (int32_t step = n > 0 ? 1 : -1, i = 0; i != n; i += step) {
      if (step > 0) {
        if (inFirst_) {
          // The step that leaves the first cursor keeps that cursor's answer. With two class names
          // and one dynamic member, Skip(1) from the second name answers 0 although the dynamic
          // member is now current, so the walks in this code test AtEnd and ignore the answer.
          answer = first_.Skip(1);
          if (first_.AtEnd()) {
            second_.First();
            inFirst_ = false;
          }
        } else {
          answer = second_.Skip(1);
        }
      } else if (!inFirst_) {
        answer = second_.Skip(-1);
        // An answer of 0 means that the second cursor was already on its first entry. First()
        // clears the before-first flag this attempt set, and the walk continues on the last entry
        // of the first cursor.
        if (answer == 0) {
          second_.First();
          inFirst_ = true;
          answer = first_.Last() ? 1 : 0;
        }
      } else {
        answer = first_.Skip(-1);
      }
    }
    return answer;
  }
  uint32_t PositionSize() override { return 1 + first_.PositionSize() + second_.PositionSize(); }
  // With two 5-byte cursors this makes 11 bytes: the flag at 0, the first cursor at 1 to 5 and the
  // second at 6 to 10. SetPosition must read the same layout, and both halves are saved whichever
  // cursor is current.
  void GetPosition(uint8_t* out) override {
    out[0] = inFirst_ ? 1 : 0;
    first_.GetPosition(out + 1);
    second_.GetPosition(out + 1 + first_.PositionSize());
  }
  void SetPosition(const uint8_t* in) override {
    inFirst_ = in[0] != 0;
    first_.SetPosition(in + 1);
    second_.SetPosition(in + 1 + first_.PositionSize());
  }
  bool AtEnd() override { return inFirst_ ? first_.AtEnd() : second_.AtEnd(); }
  // The start of the second cursor is not the beginning of the walk, since a step back from there
  // leads into the first.
  bool AtBeginning() override { return inFirst_ && first_.AtBeginning(); }
  bool GetCurrent(int32_t* key, uint32_t* memberId) override { return Current().GetCurrent(key, memberId); }

 private:
  IEnumInternal& first_;
  IEnumInternal& second_;
  bool inFirst_ = true;
};

// ---- the enumerator ----

// A class member at the cursor: its kind, index within the kind and id.
struct ClassMember {
  enum Kind { Event, Method, Property } kind;
  uint32_t index;     // event index, method index, property position (0-based)
  uint32_t memberId;  // as the class map gives it for the name
};

// The enumerator of a plain bag (the name-map cursor) and of a built-in
// class object (the class cursor joined with the name-map cursor).
class CBDispatchBagEnum final : public CSupports, public IEnumProps {
 public:
  // The kind of bag settles the walk for the enumerator's whole life: a CAutoDispatch gets the
  // joined cursors, other bags only the name map. The counted reference taken here keeps the maps
  // behind the cursors alive until the destructor.
  explicit CBDispatchBagEnum(CBDispatchBag* bag) : bag_(bag), mapCursor_(bag->NameMap()) {
    bag_->AddRef();
    auto_ = dynamic_cast<CAutoDispatch*>(bag);
    if (auto_) {
      classCursor_ = std::make_unique<TableFromAutoMap>(*auto_->Map());
      join_ = std::make_unique<TableFrom2Tables>(*classCursor_, mapCursor_);
      current_ = join_.get();
    } else {
      current_ = &mapCursor_;
    }
    // A new enumerator stands on the first member already, or at the end when there is none.
    current_->First();
  }

  // The pointers are returned without adding a reference. Asking for the member container has a
  // side effect the first time: it creates the Enum object and changes who owns this enumerator.
  ISupports* QueryInterface(int id) override {
    switch (id) {
      case kIidEnumerator:
        return static_cast<CSupports*>(this);
      case kIidMemberContainer:
        return EnumObject();
      case kIidEnumProps: case kIidEnumProps15: case kIidEnumProps16:
        return static_cast<IEnumProps*>(this);
      case kIidNotify:
        return bag_->QueryInterface(kIidNotify);
      default:
        return nullptr;
    }
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  // ITable1, ITable2
  bool First() override { return current_->First(); }
  int Skip(int32_t n) override { return current_->Skip(n); }
  uint32_t PositionSize() override { return current_->PositionSize(); }
  void GetPosition(uint8_t* out) override { current_->GetPosition(out); }
  void SetPosition(const uint8_t* in) override { current_->SetPosition(in); }
  bool AtEnd() override { return current_->AtEnd(); }
  bool Last() override { return current_->Last(); }
  bool AtBeginning() override { return current_->AtBeginning(); }

  // IEnumProps
  void GetCurrentValue(CVar& cell) override {
    uint32_t id = 0;
    if (!CurrentId(&id)) {
      cell.Clear();
      return;
    }
    // At the end the cell was cleared instead, so a caller never sees the value of the member it
    // left.
    ReadMemberInside(bag_, id, cell);
  }
  void PutCurrentValue(const VarType& value) override {
    // A write at the end position is ignored without an error.
    uint32_t id = 0;
    if (!CurrentId(&id)) return;
    // The mark comes before the write, so it also remains when SetMember raises an error.
    MarkChangedInParent(bag_->Self());
    bag_->SetMember(id, value);
  }
  std::u16string CurrentName(size_t length) override {
    int32_t key = 0;
    uint32_t id = 0;
    if (!current_->GetCurrent(&key, &id)) return {};
    ClassMember member{};
    if (OnClassMember(member)) return Cut(ClassMemberName(member), length);
    return Cut(DynamicName(key), length);
  }
  // Dynamic members, events and methods have codes of their own; a class property answers with the
  // value type of its record.
  int32_t CurrentType() override {
    ClassMember member{};
    if (!OnClassMember(member)) return kEnumTypeDynamic;
    if (member.kind == ClassMember::Event) return kEnumTypeEvent;
    if (member.kind == ClassMember::Method) return kEnumTypeMethod;
    return static_cast<int32_t>(Record(member)->valueType);
  }
  // Null unless the cursor is on a class property whose record names enumeration texts; callers
  // have to expect null, as EnumEnumString does.
  const char* EnumString() override {
    ClassMember member{};
    if (!OnClassMember(member) || member.kind != ClassMember::Property) return nullptr;
    const uint32_t texts = Record(member)->enumerationTexts;
    return texts ? LoadResourceText(texts) : nullptr;
  }
  int32_t StdProp() override {
    ClassMember member{};
    if (OnClassMember(member))
      return member.kind == ClassMember::Property ? static_cast<int32_t>(Record(member)->category) : 0;
    return (DynamicFlags() & kSlotAssigned) ? 11 : 0;
  }
  // For a class property the record's fixed flags are combined with the state of this object: 0x1
  // is added for a read-only attribute, and 0x2 for a hidden attribute or a protected member. A
  // record with flags 0 that is both read-only and protected gives 0x3. Events and methods give
  // 0x2 or 0, and dynamic members their slot flags unchanged.
  uint32_t CurrentFlags() override {
    ClassMember member{};
    if (!OnClassMember(member)) return DynamicFlags();
    const bool isProtected = auto_->IsMemberProtected(member.memberId);
    if (member.kind != ClassMember::Property) return isProtected ? 0x2 : 0;
    uint32_t flags = Record(member)->flags;
    if (isProtected) flags |= 0x2;
    const uint32_t word = auto_->GetDynamicWord(member.memberId);
    if (word & kAttrReadOnly) flags |= 0x1;
    if (word & kAttrHidden) flags |= 0x2;  // not listed
    return flags;
  }
  // Events and methods of the class give 0; only class properties and dynamic members have their
  // attribute word read.
  uint32_t CurrentWord() override {
    uint32_t id = 0;
    if (!CurrentId(&id)) return 0;
    ClassMember member{};
    if (OnClassMember(member)) return member.kind == ClassMember::Property ? auto_->GetDynamicWord(id) : 0;
    return bag_->GetDynamicWord(id);
  }
  uint32_t EventWord() override {
    ClassMember member{};
    if (!OnClassMember(member) || member.kind != ClassMember::Event) return 0;
    return EventTableRecord(EventNumber(member)).flags;
  }
  uint32_t MethodWord() override {
    ClassMember member{};
    if (!OnClassMember(member) || member.kind != ClassMember::Method) return 0;
    return auto_->Map()->Method(member.index).kind;
  }
  std::u16string EnumClassNameText() override { return bag_->ClassNameText(); }
  int32_t EnumClassNameId() override { return bag_->ClassId(); }
  int IsStreamed() override;
  // There are two ways to count as a child: a class property recorded as a saved object that holds
  // an object now, or a child slot mark that is not cancelled by the cleared mark. The first way
  // reads the value, so it is tried only when the flag allows it.
  int IsChild() override {
    ClassMember member{};
    const uint32_t flags = CurrentFlags();
    if (OnClassMember(member) && (flags & kRecordSavedObject) && ValueIsObject()) return 1;
    return (flags & kSlotChild) && !(flags & kSlotCleared) ? 1 : 0;
  }
  intptr_t Builder(int mode) override;
  // Finds the operation by the property's interface and operation number and calls it with a null
  // value in get mode. A negative number or an unregistered operation gives 0.
  intptr_t ExtraAccessor() override {
    ClassMember member{};
    if (!OnClassMember(member) || member.kind != ClassMember::Property) return 0;
    const MemberRecord* record = Record(member);
    if (record->extraAccessor < 0) return 0;
    const uint32_t iface = auto_->Map()->PropertyInterface(member.index);
    InterfaceOperation entry = FindInterfaceOperation(static_cast<int>(iface), unsigned(record->extraAccessor));
    return entry ? entry(auto_->QueryInterface(static_cast<int>(iface)), nullptr, 0) : 0;
  }
  std::u16string ParameterText(size_t length) override {
    ClassMember member{};
    if (!OnClassMember(member)) return {};
    if (member.kind == ClassMember::Event)
      return Cut(std::u16string(ResourceString(EventTableRecord(EventNumber(member)).parameterTextId)), length);
    if (member.kind != ClassMember::Method) return {};
    const MethodRecord& method = auto_->Map()->Method(member.index);
    if (method.parameterTextId) return Cut(std::u16string(ResourceString(method.parameterTextId)), length);
    // The low 15 bits count the signature's entries, the first of which is not a parameter. A
    // count of 3 gives "param1,param2"; the signature of skip, 1 with 0x8000 set, gives an empty
    // text. A method without a signature is treated as count 1.
    const uint32_t count = method.signature ? (method.signature->count & 0x7FFF) : 1;
    std::u16string text;
    // The test count > 1 comes first because count - 1 is unsigned: a count of 0 would wrap round
    // to a huge limit.
    for (uint32_t i = 1; count > 1 && i <= count - 1; ++i) text += (i > 1 ? u",param" : u"param") + IntegerText(int32_t(i));
    return Cut(text, length);
  }
  std::u16string DefaultHandlerText(size_t length) override {
    ClassMember member{};
    if (!OnClassMember(member) || member.kind != ClassMember::Event) return {};
    const EventRecord& record = EventTableRecord(EventNumber(member));
    // Only an event whose first signature entry is logical gets a default return statement; others
    // give an empty text.
    if (record.signature->types[0] != kEventArgLogical) return {};
    return Cut(record.defaultResult ? u"return true" : u"return false", length);
  }
  int32_t CurrentKey() override {
    int32_t key = 0;
    uint32_t id = 0;
    return current_->GetCurrent(&key, &id) ? key : 0;
  }
  int GetDefaultValue(CVar& cell) override;
  // The answer is inverted: 1 means that assignment is not allowed, and 0 covers both an allowed
  // event and a member that is no event. ListEventHandlerNames skips an event when this is not 0.
  int CheckEventAssignment() override {
    ClassMember member{};
    if (!OnClassMember(member) || member.kind != ClassMember::Event) return 0;
    return EventAssignmentAllowed(EventNumber(member), auto_->QueryInterface(kIidEventCheck)) ? 0 : 1;
  }

 private:
  ~CBDispatchBagEnum() override {
    // The Enum object, when made, held this enumerator; it is gone by now.
    enumObject_ = nullptr;
    // Self() has to be fetched before bag_ is cleared. The release gives back the reference taken
    // in the constructor.
    ISupports* bag = bag_->Self();
    bag_ = nullptr;
    ReleaseQueued(bag);
  }

  // The Enum object over this enumerator; making it hands the creator's
  // reference over to it.
  ISupports* EnumObject() {
    // Made once and then reused. Release follows NewBuiltinObject because a sole reference given
    // up first would destroy this enumerator while it is being handed over. enumObject_ itself is
    // not counted.
    if (!enumObject_) {
      CAutoDispatch* object = NewBuiltinObject(kClassEnum, static_cast<CSupports*>(this));
      enumObject_ = object;
      CSupports::Release();
    }
    return static_cast<IBDispatch*>(enumObject_);
  }

  bool CurrentId(uint32_t* id) {
    int32_t key = 0;
    return current_->GetCurrent(&key, id);
  }
  // Most queries ask this first. It is false for a plain bag, among the dynamic members and at the
  // end; testing auto_ first is needed because join_ and classCursor_ exist only with it. After a
  // true answer auto_ may be used freely.
  bool OnClassMember(ClassMember& member) {
    if (!auto_ || !join_->InFirst() || classCursor_->AtEnd()) return false;
    const CDispatchMap& map = *auto_->Map();
    const uint32_t position = uint32_t(classCursor_->Position());
    const uint32_t events = map.EventCount(), methods = map.MethodCount();
    int32_t key = 0;
    member.memberId = 0;
    classCursor_->GetCurrent(&key, &member.memberId);
    // The position is split by the counts of the class map. With 2 events and 3 methods, position
    // 1 is event 1, position 4 is method 2 and position 5 is property 0.
    if (position < events) {
      member.kind = ClassMember::Event;
      member.index = position;
    } else if (position < events + methods) {
      member.kind = ClassMember::Method;
      member.index = position - events;
    } else {
      member.kind = ClassMember::Property;
      member.index = position - events - methods;
    }
    return true;
  }
  // Valid for properties only, because the index of an event or method counts within a different
  // group.
  const MemberRecord* Record(const ClassMember& member) const {
    return auto_->Map()->PropertyRecord(member.index);
  }
  // Turns the event's index within this class into its number in the event table shared by
  // EventTableRecord and EventAssignmentAllowed.
  int32_t EventNumber(const ClassMember& member) const { return auto_->Map()->EventNumber(member.index); }
  std::u16string ClassMemberName(const ClassMember& member) const {
    switch (member.kind) {
      case ClassMember::Event: return EventTableRecord(EventNumber(member)).name;
      case ClassMember::Method: return auto_->Map()->Method(member.index).name;
      default: return Record(member)->name;
    }
  }
  std::u16string DynamicName(int32_t key) const {
    // Keys fall into three groups: these two values have no name, the range up to 0x1FFFF holds
    // array indexes, and the rest refer to the name table by their low 16 bits. At the top of the
    // index range, 0x1FFFF reads "[65535]".
    if (key == -1 || key == 0xFFFF) return {};
    if (key >= int32_t(kMemberKeyBit) && key <= 0x1FFFF) return u"[" + IntegerText(key & 0xFFFF) + u"]";
    const char16_t* text = NameTableText(static_cast<uint16_t>(key));
    // A negative key may be a name or an index, and the name table decides. For -5 the table is
    // asked for 0xFFFB; if it has no text there, the name becomes "[-5]".
    if (key >= 0 || text) return text ? text : u"";
    return u"[" + IntegerText(static_cast<int16_t>(key)) + u"]";  // a negative index
  }
  uint32_t DynamicFlags() {
    uint32_t id = 0;
    return CurrentId(&id) ? bag_->GetDynamicFlags(id) : 0;
  }
  // Reads the real value, as the flags alone cannot tell whether an object is present; the guard
  // releases the cell on each way out.
  bool ValueIsObject() {
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    GetCurrentValue(value);
    return value.type == kTypeObject;
  }
  // The rule of plain bags, and of dynamic members.
  int BaseStreamRule(uint32_t flags) const {
    // Needs the child mark without the cleared mark. If the bag has a baseline, a member still
    // marked unchanged is left out; without a baseline such members are all saved.
    if ((flags & kSlotCleared) || !(flags & kSlotChild)) return 0;
    if (bag_->HasBaseline()) return (flags & kSlotUnchanged) ? 0 : 1;
    return 1;
  }

  // Holds a counted reference from construction until the destructor hands it to ReleaseQueued.
  CBDispatchBag* bag_;
  // The same object as bag_ when it is a built-in class object, else null; the class cursor and
  // the join exist exactly when this is set.
  CAutoDispatch* auto_ = nullptr;
  // The join refers to this cursor and to the class cursor, so both are declared before it and
  // destroyed after it.
  TableFromMap mapCursor_;
  std::unique_ptr<TableFromAutoMap> classCursor_;
  std::unique_ptr<TableFrom2Tables> join_;
  // Points to the join or to mapCursor_, both owned here; it is set once in the constructor.
  IEnumInternal* current_;
  CAutoDispatch* enumObject_ = nullptr;
};

// Whether any member of the object has its unchanged mark (0x80) clear.
bool AnyMemberChanged(ISupports* object) {
  // An object without a member container, or without members, counts as unchanged. The walk stops
  // at the first changed member.
  IBDispatch* container = GetMemberContainer(object);
  ISupports* enumerator = container ? container->NewEnum() : nullptr;
  auto* cursor = QueryAs<IEnumProps>(enumerator, kIidEnumProps);
  bool changed = false;
  if (cursor)
    for (bool more = cursor->First(); more && !cursor->AtEnd() && !changed; cursor->Skip(1))
      changed = !(cursor->CurrentFlags() & kSlotUnchanged);
  if (enumerator) enumerator->Release();
  return changed;
}

// The rules are tried in order and the first that decides wins, so moving one changes what is
// saved. A position without a member is never saved.
int CBDispatchBagEnum::IsStreamed() {
  uint32_t id = 0;
  if (!CurrentId(&id)) return 0;
  ClassMember member{};
  const bool onClass = OnClassMember(member);
  const uint32_t flags = CurrentFlags();
  // Placed before the test for plain bags, so it holds for both kinds of bag and overrides each
  // later exclusion.
  if ((flags & kRecordSavedObject) && ValueIsObject()) return 1;  // rule 1
  if (!auto_) return BaseStreamRule(flags);
  if (onClass && member.kind == ClassMember::Property) {  // rule 2
    const MemberRecord* record = Record(member);
    // The condition operation can only refuse: 0 ends the decision, while any other answer, or no
    // registered operation, lets the later rules decide.
    if ((record->flags & kRecordConditional) && record->condition >= 0) {
      const uint32_t iface = auto_->Map()->PropertyInterface(member.index);
      InterfaceOperation entry = FindInterfaceOperation(static_cast<int>(iface), unsigned(record->condition));
      if (entry && !entry(auto_->QueryInterface(static_cast<int>(iface)), nullptr, 0)) return 0;
    }
  }
  if (!onClass) {  // rule 3
    // Dynamic members must be children. One that the base rule leaves out as unchanged is still
    // saved when it holds an object with a changed member of its own, since that inner change
    // would otherwise be lost.
    if (!(flags & kSlotChild)) return 0;
    if (BaseStreamRule(flags)) return 1;
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    GetCurrentValue(value);
    return value.type == kTypeObject && GetMemberContainer(value.GetObject()) && AnyMemberChanged(value.GetObject());
  }
  // From here on the cursor is on a class member. A record or an attribute that excludes saving
  // comes before the changed sets, so a change does not bring such a member back.
  if ((flags & kRecordNeverSaved) || (CurrentWord() & kAttrNotSaved)) return 0;  // rule 4
  const uint32_t methods = auto_->Map()->MethodCount();
  if (member.kind == ClassMember::Method) {  // rule 5
    // Where the object keeps a set of changed routines, a method outside it is not saved; being in
    // the set is not sufficient, as the tests below still apply.
    if (auto_->HasRoutineChangedSet() && !auto_->IsRoutineChanged(member.index)) return 0;
    if (flags & kRecordConditional) return 1;
    return auto_->RoutineKind(member.memberId) == 3 ? 1 : 0;
  }
  if (member.kind == ClassMember::Event) {  // rule 6
    // Methods and events share one set, with the events after the methods: with 3 methods, event 2
    // is entry 5.
    if (auto_->HasRoutineChangedSet() && !auto_->IsRoutineChanged(methods + member.index)) return 0;
    if (flags & kRecordConditional) return 1;
    CVar value = LogicalFalseCell();
    ReleaseCellOnExit guard{value};
    GetCurrentValue(value);
    return value.type != kTypeNullCode ? 1 : 0;
  }
  const MemberRecord* record = Record(member);  // rule 7
  // If the object keeps a set of changed properties, that set alone answers and defaults are not
  // compared. Otherwise a conditional property, having passed rule 2, is saved, one with a default
  // only when it differs, and one without a default in each case.
  if (auto_->HasPropertyChangedSet()) return auto_->IsMemberChanged(record->number);
  if (record->flags & kRecordConditional) return 1;
  if (record->flags & kRecordHasDefault) return auto_->PropertyDiffersFromDefault(member.memberId) ? 1 : 0;
  return 1;
}

intptr_t CBDispatchBagEnum::Builder(int mode) {
  ClassMember member{};
  if (!OnClassMember(member) || member.kind != ClassMember::Property) return 0;
  const MemberRecord* record = Record(member);
  // Mode 0 only asks whether the property has a builder; mode 1 runs it on the object. Other
  // modes, and members that are not class properties, give 0.
  if (mode == 0) return (record->flags & kRecordHasBuilder) ? 1 : 0;
  if (mode != 1 || record->builder < 0) return 0;
  const uint32_t iface = auto_->Map()->PropertyInterface(member.index);
  AccessorValue value;
  value.object = auto_->Self();
  // A failing builder's error goes on to the caller (the inspector shows
  // it and keeps the row): caught here, a missing dialog looked like a
  // cancel.
  return CallInterfaceOperation(static_cast<int>(iface), unsigned(record->builder),
                                auto_->QueryInterface(static_cast<int>(iface)), &value, 0);
}

// The answer is 1 when the cell was filled and 0 when there is no default to give, as for methods,
// dynamic members and records without the default flag. An event's default is the null object.
int CBDispatchBagEnum::GetDefaultValue(CVar& cell) {
  ClassMember member{};
  if (!OnClassMember(member) || member.kind == ClassMember::Method) return 0;
  if (member.kind == ClassMember::Event) {
    cell.SetFixedString(kTypeNullObject, 0);
    return 1;
  }
  const MemberRecord* record = Record(member);
  if (!(record->flags & kRecordHasDefault)) return 0;
  const MemberDefault& d = record->defaultValue;
  switch (record->valueType) {
    case kMemberInteger: case kMemberEnumeration: case kMemberPaperSize: case kMemberPaperSource:
      cell.SetInt(d.integer);
      return 1;
    case kMemberNumber:
      cell.SetDouble(d.number);
      return 1;
    case kMemberLogical:
      cell.SetLogical(d.integer);
      return 1;
    case kMemberObject:
      cell.SetFixedString(kTypeNullObject, 0);
      return 1;
    case kMemberValue: case kMemberDataSource: case kMemberEditedValue:
      // These properties can hold several types, so the type the cell has on entry selects which
      // default is copied: an integer cell gets d.integer, a character cell d.text. Callers
      // therefore pass a cell of the type they want; a cell of any other type is left alone and
      // gives 0.
      if (cell.type == kTypeLogical) cell.SetLogical(d.integer);
      else if (cell.Is(kFlagCharacter)) cell.SetString(d.text);
      else if (cell.type == kTypeNumber) cell.SetDouble(d.number);
      else if (cell.type == kTypeInteger) cell.SetInt(d.integer);
      else return 0;
      return 1;
    // The remaining value types use the text default.
    default:
      cell.SetString(d.text);
      return 1;
  }
}

// ---- the Enum class ----

IEnumProps* AsCursor(ISupports* iface) { return static_cast<IEnumProps*>(iface); }

// The cursor is reached by a static cast, so iface must be the pointer given for kIidEnumProps; a
// pointer to the CSupports base would be misread. Of these accessors only position and value heed
// the set argument, and without a cell they do nothing.
intptr_t EnumPosition(ISupports* iface, AccessorValue* v, int set) {
  if (v->cell) AsCursor(iface)->PositionValue(*AsCVar(v->cell), set != 0);
  return 0;
}
intptr_t EnumEot(ISupports* iface, AccessorValue* v, int) {
  v->integer = AsCursor(iface)->IsAtEnd();
  return 0;
}
intptr_t EnumBot(ISupports* iface, AccessorValue* v, int) {
  v->integer = AsCursor(iface)->IsAtBeginning();
  return 0;
}
intptr_t EnumValue(ISupports* iface, AccessorValue* v, int set) {
  if (v->cell) AsCursor(iface)->Value(*AsCVar(v->cell), set != 0);
  return 0;
}
// The assignment copies the text out of the shared buffer before another name can replace it.
intptr_t EnumName(ISupports* iface, AccessorValue* v, int) {
  v->text = AsCursor(iface)->NameText();
  return 0;
}
intptr_t EnumType(ISupports* iface, AccessorValue* v, int) {
  v->integer = AsCursor(iface)->Type();
  return 0;
}
intptr_t EnumStdProp(ISupports* iface, AccessorValue* v, int) {
  v->integer = AsCursor(iface)->StdPropOf();
  return 0;
}
intptr_t EnumFlags(ISupports* iface, AccessorValue* v, int) {
  v->integer = static_cast<int32_t>(AsCursor(iface)->Flags());
  return 0;
}
intptr_t EnumClassName(ISupports* iface, AccessorValue* v, int) {
  v->text = AsCursor(iface)->ClassName();
  return 0;
}
intptr_t EnumStream(ISupports* iface, AccessorValue* v, int) {
  v->integer = AsCursor(iface)->Stream();
  return 0;
}
intptr_t EnumChild(ISupports* iface, AccessorValue* v, int) {
  v->integer = AsCursor(iface)->Child();
  return 0;
}
intptr_t EnumParameters(ISupports* iface, AccessorValue* v, int) {
  v->text = AsCursor(iface)->ParametersText();
  return 0;
}
intptr_t EnumEnumString(ISupports* iface, AccessorValue* v, int) {
  const char* texts = AsCursor(iface)->EnumStringOf();
  v->text.clear();
  // The bytes are widened one by one. Going through unsigned char keeps a byte such as 0xE9 at
  // 0x00E9; as a signed char it would become 0xFFE9. A null pointer leaves the text empty.
  for (; texts && *texts; ++texts) v->text.push_back(static_cast<unsigned char>(*texts));
  return 0;
}

void EnumGoTop(ISupports* iface, CVar& result, uint32_t, CVar* const*) { result.SetLogical(AsCursor(iface)->First()); }
// Without an argument it moves one member forward; a negative count moves back.
void EnumSkip(ISupports* iface, CVar& result, uint32_t argc, CVar* const* args) {
  result.SetLogical(AsCursor(iface)->Skip(argc > 0 ? args[0]->ToLong() : 1));
}
void EnumGoBottom(ISupports* iface, CVar& result, uint32_t, CVar* const*) {
  result.SetLogical(AsCursor(iface)->Last());
}

// clang-format off
// Member numbers of the Enum class's own records.
const MemberRecord kEnumRows[] = {
    //       number            name            cat type            flags interface      op
    Property(kEnumRecords + 0,  u"position",   0,  kMemberValue,   0,    kIidEnumProps, 7),
    Property(kEnumRecords + 1,  u"eot",        0,  kMemberLogical, 0x1,  kIidEnumProps, 6),
    Property(kEnumRecords + 2,  u"bot",        0,  kMemberLogical, 0x1,  kIidEnumProps, 10),
    Property(kEnumRecords + 3,  u"value",      0,  kMemberValue,   0,    kIidEnumProps, 33),
    Property(kEnumRecords + 4,  u"name",       0,  kMemberString,  0x1,  kIidEnumProps, 34),
    Property(kEnumRecords + 5,  u"type",       0,  kMemberInteger, 0x1,  kIidEnumProps, 35),
    Property(kEnumRecords + 6,  u"flags",      0,  kMemberInteger, 0x1,  kIidEnumProps, 37),
    Property(kEnumRecords + 7,  u"stdProp",    0,  kMemberInteger, 0x1,  kIidEnumProps, 36),
    Property(kEnumRecords + 8,  u"className",  0,  kMemberString,  0x1,  kIidEnumProps, 38),
    Property(kEnumRecords + 9,  u"child",      0,  kMemberLogical, 0x1,  kIidEnumProps, 40),
    Property(kEnumRecords + 10, u"stream",     0,  kMemberLogical, 0x1,  kIidEnumProps, 39),
    Property(kEnumRecords + 11, u"enumString", 0,  kMemberString,  0x1,  kIidEnumProps, 42),
    Property(kEnumRecords + 12, u"parameters", 0,  kMemberString,  0x1,  kIidEnumProps, 41),
};
// The numbers have to match those in kEnumRows, and kEndOfMembers closes the list, so new members
// go before it.
const uint16_t kEnumMembers[] = {
    kRecordClassName, kRecordBaseClassName,
    kEnumRecords + 0, kEnumRecords + 1, kEnumRecords + 2, kEnumRecords + 3, kEnumRecords + 4,
    kEnumRecords + 5, kEnumRecords + 6, kEnumRecords + 7, kEnumRecords + 8, kEnumRecords + 9,
    kEnumRecords + 10, kEnumRecords + 11, kEnumRecords + 12, kEndOfMembers};
// The first entry is the logical result; the second is the integer count of skip, which
// kNoArguments leaves outside its count.
const uint32_t kLogicalResult[] = {kTypeLogical, kTypeInteger};
const MethodSignature kNoArguments = {1, kLogicalResult};
const MethodSignature kOptionalCount = {1 | 0x8000, kLogicalResult};
// The row with a null name ends the table.
const MethodRecord kEnumMethods[] = {
    //  name           interface      entry         signature        kind text
    {-1, u"goTop",     kIidEnumProps, EnumGoTop,    &kNoArguments,   0,   0},  // 0
    {-1, u"skip",      kIidEnumProps, EnumSkip,     &kOptionalCount, 0,   0},  // 1
    {-1, u"goBottom",  kIidEnumProps, EnumGoBottom, &kNoArguments,   0,   0},  // 8
    {0, nullptr, 0, nullptr, nullptr, 0, 0},
};
struct EnumOperation {
  unsigned operation;
  InterfaceOperation entry;
};
// Each number must equal the operation column of the matching row in kEnumRows: the row for
// position names operation 7, which is EnumPosition here. A row without a partner in this table
// would have no accessor registered by RegisterEnumClass.
const EnumOperation kEnumOperations[] = {
    {7, EnumPosition}, {6, EnumEot}, {10, EnumBot}, {33, EnumValue}, {34, EnumName}, {35, EnumType},
    {36, EnumStdProp}, {37, EnumFlags}, {38, EnumClassName}, {39, EnumStream}, {40, EnumChild},
    {41, EnumParameters}, {42, EnumEnumString},
};
// clang-format on

// ---- walkers ----

std::u16string TextOf(const CVar& cell) { return cell.type == kTypeString && cell.Text() ? std::u16string(cell.View()) : u""; }

bool Answers(ISupports* object, int id) { return object && object->QueryInterface(id) != nullptr; }

// A member that is absent, fails to read or holds no object gives null, so climbing code needs no
// error handling. The returned pointer carries no reference of its own.
ISupports* ObjectMember(ISupports* object, std::u16string_view name) {
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  try {
    if (!ReadMemberInsideByName(object, name, value)) return nullptr;
  } catch (const RuntimeError&) {
    return nullptr;
  }
  return value.type == kTypeObject ? value.GetObject() : nullptr;  // the parent keeps it alive
}

// A data module that has a parent object is treated as an ordinary member on the way up; other
// forms end the climb.
bool IsTopForm(ISupports* object) {
  return Answers(object, kIidForm) && !(Answers(object, kIidDataModule) && ObjectMember(object, u"parent"));
}

std::u16string NamePart(ISupports* object) {
  if (Answers(object, kIidForm) || Answers(object, kIidSourceFileObject)) return u"form";
  if (Answers(object, kIidEnumUnion) || Answers(object, kIidReferenceWalk)) return {};
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  // The flag is shared and may still be set by an earlier read, so it is cleared first; afterwards
  // it tells whether this read touched a protected member. A read that fails otherwise gives an
  // empty name.
  ProtectedTouched() = false;
  try {
    ReadMemberInsideByName(object, u"name", value);
  } catch (const RuntimeError&) {
    value.Clear();
  }
  if (ProtectedTouched()) return u"(name protected)";
  return Lower(TextOf(value));
}

ISupports* NextUp(ISupports* object) {
  auto* getParent = QueryAs<IGetParent>(object, kIidGetParent);
  return getParent ? getParent->GetParent() : nullptr;
}

// Depth-first search below start, never entering an object twice.
bool FindPathBelow(ISupports* start, ISupports* target, std::u16string& text, std::set<ISupports*>& seen) {
  // The seen set ends cycles, such as members that refer back to their container. The start is not
  // compared with the target; only members below it are.
  if (!start || !seen.insert(start).second) return false;
  bool found = false;
  VisitObjectMembers(start, [&](const std::u16string& name, ISupports* member) {
    std::u16string below;
    if (member == target || FindPathBelow(member, target, below, seen)) {
      // The path is put together on the way back: if member A holds the target as B, the inner
      // call gives "b" and this one "a.b". The text is written only on success.
      text = Lower(name) + (below.empty() ? u"" : u"." + below);
      found = true;
    }
    return !found;
  });
  return found;
}

void CollectBelow(ISupports* object, std::vector<std::u16string>& names, std::vector<ISupports*>& objects,
                  std::set<ISupports*>& seen) {
  if (!object || !seen.insert(object).second) return;
  // The object comes before its children, and both lists grow together, so equal indexes belong to
  // the same object.
  names.push_back(ObjectReferenceText(object, nullptr));
  objects.push_back(object);
  IBDispatch* container = GetMemberContainer(object);
  ISupports* enumerator = container ? container->NewEnum() : nullptr;
  auto* cursor = QueryAs<IEnumProps>(enumerator, kIidEnumProps);
  std::vector<ISupports*> children;
  if (cursor)
    for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
      if (!cursor->IsChild()) continue;
      CVar value = LogicalFalseCell();
      ReleaseCellOnExit guard{value};
      cursor->GetCurrentValue(value);
      // Children are gathered first and visited once the walk is finished; the pointers are not
      // counted, so the objects must stay alive through their parents.
      if (value.type == kTypeObject) children.push_back(value.GetObject());
    }
  for (ISupports* child : children) CollectBelow(child, names, objects, seen);
  if (enumerator) enumerator->Release();
}

}  // namespace

bool IsParentMemberName(std::u16string_view name) { return LowerText(name) == u"parent"; }

void VisitObjectMembers(ISupports* object, const std::function<bool(const std::u16string&, ISupports*)>& visit) {
  IBDispatch* container = object ? GetMemberContainer(object) : nullptr;
  ISupports* enumerator = container ? container->NewEnum() : nullptr;
  auto* cursor = QueryAs<IEnumProps>(enumerator, kIidEnumProps);
  if (cursor) {
    for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
      const std::u16string name = cursor->CurrentName(kSharedNameLength);
      // Only assigned members are visited, with "ref" as the one exception. The test comes before
      // the read, so the values of other members are not fetched.
      if (!(cursor->CurrentFlags() & kSlotAssigned) && Lower(name) != u"ref") continue;
      CVar value = LogicalFalseCell();
      ReleaseCellOnExit guard{value};
      // A member whose value raises an error is passed over and the walk goes on with the next
      // one.
      try {
        cursor->GetCurrentValue(value);
      } catch (const RuntimeError&) {
        continue;
      }
      // The visitor stops the walk by answering false; members that hold no object are not shown
      // to it. The object is only sure to live during the call.
      if (value.type == kTypeObject && !visit(name, value.GetObject())) break;
    }
  }
  if (enumerator) enumerator->Release();
}

// The caller owns the new enumerator and releases it, unless it asks for the member container,
// which passes that reference on.
ISupports* NewMemberEnumerator(CBDispatchBag* bag) { return static_cast<CSupports*>(new CBDispatchBagEnum(bag)); }

void RegisterEnumClass() {
  static bool registered = false;
  if (registered) return;
  // Later calls do nothing, so records and operations are registered once.
  registered = true;
  AddMemberRecords(kEnumRows, std::size(kEnumRows));
  for (const EnumOperation& op : kEnumOperations) RegisterInterfaceOperation(kIidEnumProps, op.operation, op.entry);
  SetClassMembers(kClassEnum, kEnumMembers, kEnumMethods);
}

std::u16string ObjectReferenceText(ISupports* object, ISupports* relativeTo) {
  std::u16string text;
  ISupports* top = nullptr;
  std::set<ISupports*> seen;
  // Climbs from the object towards its top form and puts each name in front of the text. The seen
  // set ends the loop if the parents form a circle.
  for (ISupports* current = object; current && seen.insert(current).second;) {
    const std::u16string part = NamePart(current);
    if (text.empty()) {
      text = part;
    } else if (Answers(current, kIidObjectArray)) {
      // An element of an object array is written with its name as a subscript, and only the first
      // part moves into the brackets: "button1.font" below an array named "elements" becomes
      // elements["button1"].font.
      const size_t dot = text.find(u'.');
      const std::u16string first = text.substr(0, dot);
      text = part + u"[\"" + first + u"\"]" + (dot == std::u16string::npos ? u"" : text.substr(dot));
    } else {
      text = part + u"." + text;
    }
    if (IsTopForm(current)) {
      top = current;
      break;
    }
    // These objects are climbed through IGetParent directly, without trying their parent member
    // first.
    if (Answers(current, kIidReferenceWalk) ||
        ((Answers(current, kIidColumnProps) || Answers(current, kIidCellEdit)) && Answers(current, kIidGetParent))) {
      current = NextUp(current);
      continue;
    }
    if (ISupports* parent = ObjectMember(current, u"parent")) {
      // With relativeTo the climb stops just below the top form and remembers it. For button1 on a
      // form the text is then "button1"; without relativeTo the form is entered too and gives
      // "form.button1".
      if (relativeTo && IsTopForm(parent)) {
        top = parent;
        break;
      }
      current = parent;
      continue;
    }
    current = NextUp(current);
  }
  if (!relativeTo) return text;
  // Up from relativeTo to the top of its own chain.
  uint32_t steps = 0;
  ISupports* relativeTop = relativeTo;
  // Starts with relativeTo itself, so a chain of parents that leads back to it ends as well.
  std::set<ISupports*> climbed{relativeTo};
  while (ISupports* parent = ObjectMember(relativeTop, u"parent")) {
    if (!climbed.insert(parent).second) break;
    relativeTop = parent;
    ++steps;
  }
  // An object below its top needs "form." to get there. From another button on the same form the
  // result is "form.button1"; from the form itself, with no steps, it is "button1".
  const std::u16string prefix = steps >= 1 ? u"form." : u"";
  if (relativeTop == top || relativeTo == top) return prefix + text;
  std::u16string path;
  // When the tops differ, the other top is looked for among the members below relativeTop and its
  // path is inserted: a path "data1" and a text "query1" give "form.data1.query1" for an object
  // below its form. If none is found, the text is returned without a prefix.
  if (top && FindMemberPath(relativeTop, top, path)) return prefix + path + u"." + text;
  return text;
}

void CollectObjectNames(ISupports* object, std::vector<std::u16string>& names, std::vector<ISupports*>& objects) {
  std::set<ISupports*> seen;
  CollectBelow(object, names, objects, seen);
}

namespace {

// A routine handler is a method when the object's form (the object itself
// when it has none) answers the routine's name, its class prefix dropped,
// with that same routine; else the routine lies outside the form's class.
int RoutineHandlerKind(ISupports* object, const CVar& handler) {
  // The low 16 bits of the routine value select its name. Without a name there is nothing to look
  // up, and the routine counts as missing.
  const uint32_t routine = handler.GetFunctionPointer();
  const char16_t* text = NameTableText(static_cast<uint16_t>(routine));
  if (!text) return kHandlerMissingRoutine;
  std::u16string_view name(text);
  // Drops everything up to the last colon, so "MyForm::OK_onClick" is looked up as "OK_onClick".
  if (const size_t colon = name.rfind(u':'); colon != std::u16string_view::npos) name = name.substr(colon + 1);
  try {
    CVar form = LogicalFalseCell();
    ReleaseCellOnExit formGuard{form};
    // The cell and its guard live to the end of the block, so the form stays held while its member
    // is read.
    ISupports* holder = GetMemberByName(object, u"form", form) && form.type == kTypeObject ? form.GetObject() : object;
    CVar member = LogicalFalseCell();
    ReleaseCellOnExit memberGuard{member};
    // An equal name is not sufficient: the form may have another routine under it, so the routine
    // values must agree too. Errors from either read lead to the missing answer.
    if (GetMemberByName(holder, name, member) && member.type == kTypeFunctionPointer &&
        member.GetFunctionPointer() == routine)
      return kHandlerRoutine;
  } catch (const RuntimeError&) {
  }
  return kHandlerMissingRoutine;
}

}  // namespace

void ListEventHandlerNames(ISupports* object, std::vector<std::u16string>& names, std::vector<int>* kinds) {
  IBDispatch* container = GetMemberContainer(object);
  ISupports* enumerator = container ? container->NewEnum() : nullptr;
  auto* cursor = QueryAs<IEnumProps>(enumerator, kIidEnumProps);
  if (cursor)
    for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
      // Events that may not be assigned on this object are left out of both lists.
      if (cursor->CurrentType() != kEnumTypeEvent || cursor->CheckEventAssignment()) continue;
      names.push_back(cursor->CurrentName(33));
      // Without a kinds list the handler values are not read at all. With one, each name gets one
      // kind, so equal indexes belong together.
      if (!kinds) continue;
      CVar value = LogicalFalseCell();
      ReleaseCellOnExit guard{value};
      cursor->GetCurrentValue(value);
      kinds->push_back(value.type == kTypeCodeblock         ? kHandlerCodeblock
                       : value.type == kTypeFunctionPointer ? RoutineHandlerKind(object, value)
                                                            : kHandlerNone);
    }
  if (enumerator) enumerator->Release();
}

// On failure the text keeps what the caller put there. Each search starts with a fresh seen set.
bool FindMemberPath(ISupports* start, ISupports* target, std::u16string& text) {
  std::set<ISupports*> seen;
  return FindPathBelow(start, target, text, seen);
}

}  // namespace vorn
