/*
 * Presents the members of several objects as one list with a single cursor. AddObject walks each
 * object's own enumerator and files the accepted members by name id, each as a node that remembers
 * its object and its place in that enumerator. Reading, writing and builders take the element
 * under position_ and return to its nodes through Positioned. The first node of an element is the
 * reference: the others are compared with it, and a builder's changes are copied from it. A
 * CException from one object is absorbed while values are read or written, but any exception in
 * AddObject empties the union.
 */
#include "engine/objects/enum_union.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/interp/exceptions.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/run_context.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/notify.h"
#include "engine/objects/property_bag.h"
#include "engine/services/workareas.h"

namespace vorn {

namespace {

// Answered as the type when the objects' member types or values differ, when a value cannot be
// read, and when the cursor is on no element.
constexpr int32_t kDisagreeingType = 5;
// Choice strings are compared up to this many characters; two that differ only further on count as
// equal.
constexpr size_t kEnumTextCut = 80;

// The enumerator's reference is given back in Empty. The object is stored without taking a
// reference here, so it has to outlive its place in the union. props is another interface of the
// enumerator, is not released separately and is good only while the enumerator is held.
struct EnumObjInfo {
  ISupports* enumerator;  // counted
  ISupports* object;
  IEnumProps* props;
  uint32_t positionSize;
};

// One object's version of a member. The object is named by index because objects_ may move its
// entries as it grows.
struct EnumPropNode {
  size_t object;  // index into the objects
  uint16_t nameId;
  int32_t type;
  std::vector<uint8_t> position;
};

struct EnumPropElement {
  uint16_t nameId;
  std::vector<EnumPropNode> nodes;  // in object order; the first is the reference node
};


// Gives an empty text for a value that is not a character value or has no text, so callers need no
// check of their own.
std::u16string TextOf(const CVar& c) { return c.Is(kFlagCharacter) && c.Text() ? std::u16string(c.View()) : u""; }

// The value types must match first, so an integer 1 and a number 1.0 differ. Codeblocks compare by
// their text and objects by identity. A type not listed is unequal even to itself, which makes the
// union treat it as disagreeing or changed.
bool SameValue(const CVar& a, const CVar& b) {
  if (a.type != b.type) return false;
  switch (a.type) {
    case kTypeString: return TextOf(a) == TextOf(b);
    case kTypeLogical: return (a.Int() != 0) == (b.Int() != 0);
    case kTypeInteger: return a.Int() == b.Int();
    case kTypeNumber: return a.Num() == b.Num();
    case kTypeDate: return a.Int() == b.Int();
    case kTypeCodeblock: return CodeObjectText(a.GetCodeblock()) == CodeObjectText(b.GetCodeblock());
    case kTypeObject: return a.GetObject() == b.GetObject();
    default: return false;
  }
}

// Prepares text for strtol and strtod. A character outside ASCII becomes "?", which ends the
// number there.
std::string Narrow(const std::u16string& text) {
  std::string s;
  for (char16_t c : text) s.push_back(c < 128 ? static_cast<char>(c) : '?');
  return s;
}

// The value converted to a member type; false when the member is left alone.
bool ConvertForMember(int32_t type, const CVar& value, const CVar& current, CVar& out) {
  // A numeric value passes as it is, without rounding to an integer. Text is read up to the first
  // character that does not fit: "12abc" gives 12, and a text with no number at its start gives 0.
  auto asInteger = [&] {
    if (value.Is(kFlagNumeric)) out.Assign(value);
    else out.SetInt(static_cast<int32_t>(std::strtol(Narrow(TextOf(value)).c_str(), nullptr, 10)));
    return true;
  };
  auto asNumber = [&] {
    if (value.Is(kFlagNumeric)) out.Assign(value);
    else out.SetDouble(std::strtod(Narrow(TextOf(value)).c_str(), nullptr));
    return true;
  };
  auto asLogical = [&] {
    if (value.type == kTypeLogical) {
      out.Assign(value);
      return true;
    }
    // A "t" anywhere decides before an "f" is looked for: "true" and ".T." give true, "false" and
    // ".F." give false. A text with neither, such as "no", leaves the member alone, and so does a
    // number, whose text here is empty.
    const std::u16string text = TextOf(value);
    if (text.find_first_of(u"tT") != std::u16string::npos) out.SetLogical(1);
    else if (text.find_first_of(u"fF") != std::u16string::npos) out.SetLogical(0);
    else return false;
    return true;
  };
  // AddObject already keeps types 4, 11, 12 and 13 out. Members of types 0 and 31 can be in the
  // union and be read, but are not written through it.
  switch (type) {
    case 0: case 4: case 11: case 12: case 13: case 31:
      return false;
    case 1: case 8: case 32: case 33:
      return asInteger();
    case 3: case 25:
      return asNumber();
    case 2:
      return asLogical();
    case 6: case 22: case 29:
      // For these types, the dynamic one (6) among them, the value held now decides the
      // conversion. A member holding a string takes the new value unconverted.
      if (current.type == kTypeString) {
        out.Assign(value);
        return true;
      }
      if (current.type == kTypeLogical) return asLogical();
      if (current.Is(kFlagNumeric)) return asNumber();
      return false;
    default:
      if (type > 35) return false;
      out.Assign(value);
      return true;
  }
}

class CEnumUnion final : public CSupports, public IEnumProps, public IEnumUnion, public IBDispatch {
 public:
  ISupports* QueryInterface(int id) override {
    switch (id) {
      case kIidEnumerator: return static_cast<CSupports*>(this);
      case kIidMemberContainer: return static_cast<IBDispatch*>(this);
      case kIidEnumProps: case kIidEnumProps15: case kIidEnumProps16: return static_cast<IEnumProps*>(this);
      case kIidNotify:
        // The sink is made on the first request. Until then nobody can be listening, and
        // TellChange does nothing.
        if (!sinkObject_) {
          sinkObject_ = NewNotifySink(static_cast<CSupports*>(this));
          sink_ = QueryAs<INotify>(sinkObject_, kIidNotify);
        }
        return sink_;
      case kIidEnumUnion: return static_cast<IEnumUnion*>(this);
      // Passed on to the first object that has the current member, so the answer depends on where
      // the cursor stands and is null at the end.
      case kIidFinalStream: {
        const EnumPropElement* e = Current();
        return e && !e->nodes.empty() ? objects_[e->nodes[0].object].object->QueryInterface(id) : nullptr;
      }
      default: return nullptr;
    }
  }
  // ISupports is inherited along more than one path. These overrides bring all of them to the one
  // count kept by CSupports.
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  // ---- IEnumUnion ----
  void AddObject(ISupports* object) override;
  ISupports* GetObjectAt(size_t index) override { return index < objects_.size() ? objects_[index].object : nullptr; }
  bool IsSameSet(ISupports* object) override {
    auto* other = QueryAs<IEnumUnion>(object, kIidEnumUnion);
    if (!other) return false;
    for (size_t i = 0; i < objects_.size(); ++i)
      if (other->GetObjectAt(i) != objects_[i].object) return false;
    // The loop alone would also accept a longer union that begins with the same objects; a null at
    // this index rules that out.
    return other->GetObjectAt(objects_.size()) == nullptr;
  }

  // ---- moving ----
  bool First() override {
    position_ = elements_.empty() ? -1 : 0;
    return true;
  }
  int Skip(int32_t n) override {
    // The sum is made in 64 bits so that a large n cannot overflow. Leaving the list on either
    // side means the end: with 3 elements, Skip(2) from position 1 gives 3 and so -1. From -1 no
    // Skip leads back; First or SetPosition does.
    const int64_t next = int64_t(position_) + n;
    position_ = position_ < 0 || next < 0 || next >= int64_t(elements_.size()) ? -1 : int32_t(next);
    return 1;
  }
  uint32_t PositionSize() override { return 4; }
  void GetPosition(uint8_t* out) override {
    // Lowest byte first: position 258 is stored as 2, 1, 0, 0. The end, -1, is stored as four
    // bytes of 255 and SetPosition turns it back into -1.
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(static_cast<uint32_t>(position_) >> (8 * i));
  }
  void SetPosition(const uint8_t* in) override {
    const int32_t p = static_cast<int32_t>(uint32_t(in[0]) | uint32_t(in[1]) << 8 | uint32_t(in[2]) << 16 |
                                           uint32_t(in[3]) << 24);
    // A saved index that no longer fits, for instance after the union was emptied, becomes the end
    // and is never used to index elements_.
    position_ = p >= 0 && size_t(p) < elements_.size() ? p : -1;
  }
  bool AtEnd() override { return position_ == -1; }
  bool Last() override { return false; }
  bool AtBeginning() override { return false; }

  // ---- members ----
  void GetCurrentValue(CVar& cell) override;
  void PutCurrentValue(const VarType& value) override;
  std::u16string CurrentName(size_t length) override {
    const EnumPropElement* e = Current();
    if (!e || e->nodes.empty()) return {};
    return Positioned(e->nodes[0])->CurrentName(length);
  }
  int32_t CurrentType() override;
  const char* EnumString() override;
  int32_t StdProp() override {
    const EnumPropElement* e = Current();
    if (!e) return 0;
    int32_t previous = 0;
    for (size_t i = 0; i < e->nodes.size(); ++i) {
      const int32_t answer = Positioned(e->nodes[i])->StdProp();
      // Objects must agree: 7 and 7 give 7, while 7 and 9 give 0. Zeros at the start are passed
      // over, so 0 and 7 give 7.
      if (i > 0 && previous != 0 && answer != previous) return 0;
      previous = answer;
    }
    return previous;
  }
  uint32_t CurrentFlags() override { return 0; }
  uint32_t CurrentWord() override { return 0; }
  uint32_t EventWord() override { return 0; }
  uint32_t MethodWord() override { return 0; }
  std::u16string EnumClassNameText() override { return {}; }
  int32_t EnumClassNameId() override { return 0; }
  int IsStreamed() override { return 0; }
  int IsChild() override { return 0; }
  intptr_t Builder(int mode) override;
  intptr_t ExtraAccessor() override { return 0; }
  std::u16string ParameterText(size_t) override { return {}; }
  std::u16string DefaultHandlerText(size_t) override { return {}; }
  int32_t CurrentKey() override { return 0; }
  int GetDefaultValue(CVar&) override { return 0; }
  int CheckEventAssignment() override { return 0; }

  // ---- IBDispatch: only so that the union passes for an object ----
  bool FindMember(uint16_t, uint32_t*, uint32_t) override { return false; }
  void GetMember(uint32_t, VarType&) override {}
  void SetMember(uint32_t, const VarType&) override {}
  bool ElementMemberId(uint32_t, const VarType* const*, uint32_t*, uint32_t) override { return false; }
  ISupports* ContainingForm() override { return nullptr; }
  void SetClass(uint16_t) override {}
  int32_t ClassId() override { return 0; }
  void TakeSourceFileName(std::u16string_view) override {}
  uint8_t FrameObjectByte() override { return 0; }
  void ProtectMember(uint16_t) override {}
  int32_t ActivateOwnWorkAreaSet() override { return 0; }
  void ConstructorRefresh(int) override {}
  // The union is its own enumerator. The caller gets a counted reference to the same object, so
  // moving it moves the union's one cursor.
  ISupports* NewEnum() override {
    AddRef();
    return static_cast<CSupports*>(this);
  }
  void ReleaseObject() override {}
  int32_t GetClassNameId2() override { return 0; }
  void ReleaseSourceFiles() override {}
  void SetInsideMode(int) override {}
  const std::u16string* LastSourceFile() override { return nullptr; }
  void NotifyChanged() override {}
  void NotifyRefresh() override {}
  std::u16string ClassNameText() override { return {}; }
  std::u16string ClassNameText2() override { return {}; }
  int HasEventHandler(int) override { return 0; }
  int IsReleased() override { return 0; }

 private:
  ~CEnumUnion() override {
    // Listeners are told while the objects' enumerators are still held; only then are the sink and
    // the enumerators let go.
    if (sink_) sink_->FireRelease();
    if (sinkObject_) sinkObject_->Release();
    Empty();
  }
  // The elements and the objects have to go together, because the nodes hold indexes into
  // objects_.
  void Empty() {
    elements_.clear();
    for (EnumObjInfo& info : objects_) info.enumerator->Release();
    objects_.clear();
    position_ = -1;
  }
  const EnumPropElement* Current() const {
    return position_ >= 0 && size_t(position_) < elements_.size() ? &elements_[size_t(position_)] : nullptr;
  }
  // Moves the object's only enumerator to the node's member. The returned pointer stands there
  // just until the next call for the same object, so use it at once and do not keep it.
  IEnumProps* Positioned(const EnumPropNode& node) {
    IEnumProps* props = objects_[node.object].props;
    props->SetPosition(node.position.data());
    return props;
  }
  // The element's common value; false (an empty string) when they differ.
  bool CommonValue(const EnumPropElement& e, CVar& out);
  void TellChange() {
    if (sink_) sink_->FireChange(0);
  }

  std::vector<EnumObjInfo> objects_;
  std::vector<EnumPropElement> elements_;
  int32_t position_ = -1;
  ISupports* sinkObject_ = nullptr;
  INotify* sink_ = nullptr;
  std::string enumText_;
};

void CEnumUnion::AddObject(ISupports* object) {
  try {
    IBDispatch* container = GetMemberContainer(object);
    ISupports* enumerator = container ? container->NewEnum() : nullptr;
    // An object without an enumerator, or one whose enumerator lacks IEnumProps, is left out
    // without an error.
    if (!enumerator) return;
    auto* props = QueryAs<IEnumProps>(enumerator, kIidEnumProps);
    if (!props) {
      enumerator->Release();
      return;
    }
    // From here on Empty releases the enumerator, so an exception during the walk below does not
    // leak it.
    objects_.push_back({enumerator, object, props, props->PositionSize()});
    const size_t index = objects_.size() - 1;
    for (props->First(); !props->AtEnd(); props->Skip(1)) {
      const int32_t type = props->CurrentType();
      // Methods (12), events (13), types 4 and 11, and members with any of the flag bits 0x13 get
      // no element.
      if (type == 4 || type == 11 || type == 12 || type == 13 || (props->CurrentFlags() & 0x13)) continue;
      EnumPropNode node{index, static_cast<uint16_t>(props->CurrentKey()), type,
                        std::vector<uint8_t>(objects_[index].positionSize)};
      props->GetPosition(node.position.data());
      EnumPropElement* element = nullptr;
      for (EnumPropElement& e : elements_)
        if (e.nameId == node.nameId) element = &e;
      // A name new to the union gets an element even if earlier objects lack it, so the list holds
      // every accepted name, not just the shared ones. The pointer into elements_ stays good
      // because nothing is added before the node is stored.
      if (!element) {
        elements_.push_back({node.nameId, {}});
        element = &elements_.back();
      }
      element->nodes.push_back(std::move(node));
    }
  } catch (...) {
    Empty();
    throw;
  }
}

// Fills out with the reference value before comparing, so after a false caused by a difference it
// still holds that value, and the caller must replace or ignore it. An element with one node
// agrees without any comparison.
bool CEnumUnion::CommonValue(const EnumPropElement& e, CVar& out) {
  if (e.nodes.empty()) return false;
  try {
    Positioned(e.nodes[0])->GetCurrentValue(out);
  } catch (const CException&) {
    out.Clear();
    return false;
  }
  for (size_t i = 1; i < e.nodes.size(); ++i) {
    if (e.nodes[i].type != e.nodes[0].type) return false;
    CVar other = LogicalFalseCell();
    ReleaseCellOnExit guard{other};
    try {
      Positioned(e.nodes[i])->GetCurrentValue(other);
    } catch (const CException&) {
      return false;
    }
    if (!SameValue(out, other)) return false;
  }
  return true;
}

void CEnumUnion::GetCurrentValue(CVar& cell) {
  const EnumPropElement* e = Current();
  cell.Clear();
  if (!e) return;
  if (!CommonValue(*e, cell)) cell.SetString(std::u16string_view());
}

int32_t CEnumUnion::CurrentType() {
  const EnumPropElement* e = Current();
  if (!e || e->nodes.empty()) return kDisagreeingType;
  CVar value = LogicalFalseCell();
  ReleaseCellOnExit guard{value};
  // Finding the type means reading the value from the objects, since equal member types with
  // different values also count as disagreeing.
  return CommonValue(*e, value) ? e->nodes[0].type : kDisagreeingType;
}

void CEnumUnion::PutCurrentValue(const VarType& valueIn) {
  const EnumPropElement* e = Current();
  if (!e) return;
  const CVar& value = *AsCVar(&valueIn);
  for (const EnumPropNode& node : e->nodes) {
    IEnumProps* props = Positioned(node);
    CVar current = LogicalFalseCell(), converted = LogicalFalseCell();
    ReleaseCellOnExit g1{current}, g2{converted};
    try {
      // The old value is read because some member types are converted according to what they hold
      // now.
      props->GetCurrentValue(current);
      if (ConvertForMember(node.type, value, current, converted)) props->PutCurrentValue(converted);
    } catch (const CException&) {
      // One object refusing the value does not keep the others from it.
    }
  }
  // Sent once after all objects were tried, even if none took the value.
  TellChange();
}

const char* CEnumUnion::EnumString() {
  const EnumPropElement* e = Current();
  if (!e) return nullptr;
  std::string buffer;
  const char* last = nullptr;
  for (size_t i = 0; i < e->nodes.size(); ++i) {
    const char* text = Positioned(e->nodes[i])->EnumString();
    std::string copy;
    // A single zero separates the choices and two in a row end the list, so the zeros between
    // choices are copied too: a, 0, b, 0, 0 gives a, 0, b. A null text gives an empty copy.
    for (const char* p = text; p && (*p || p[1]) && copy.size() < kEnumTextCut; ++p) copy.push_back(*p);
    // Objects without a string are passed over as long as none has had one. Once a string is
    // known, a later object without one counts as a difference.
    if (i > 0 && !buffer.empty() && copy != buffer) {
      enumText_.clear();
      // An empty string rather than null tells a disagreement from having no choices. It points
      // into a member so that it outlasts the call.
      return enumText_.c_str();
    }
    buffer = std::move(copy);
    last = text;
  }
  return last;
}

intptr_t CEnumUnion::Builder(int mode) {
  const EnumPropElement* e = Current();
  if (!e || e->nodes.empty()) return 0;
  // Mode 0 asks the objects in turn and stops at the first 0, so the answer is nonzero only if
  // each of them gives one; it is then the last object's.
  if (mode == 0) {
    intptr_t answer = 0;
    for (const EnumPropNode& node : e->nodes)
      if (!(answer = Positioned(node)->Builder(0))) break;
    return answer;
  }
  if (mode != 1) return 0;
  const int32_t saved = position_;
  // The reference values before the builder runs.
  std::vector<CVar> before(elements_.size(), LogicalFalseCell());
  // These cells need an explicit Release, and the destructor gives it on the exception path as
  // well.
  struct ReleaseAll {
    std::vector<CVar>& cells;
    ~ReleaseAll() {
      for (CVar& c : cells) c.Release();
    }
  } releaseBefore{before};
  // All elements are recorded, not just the current one, because a builder may change other
  // members too.
  for (size_t i = 0; i < elements_.size(); ++i)
    if (!elements_[i].nodes.empty()) {
      try {
        Positioned(elements_[i].nodes[0])->GetCurrentValue(before[i]);
      } catch (const CException&) {
        before[i].Clear();
      }
    }
  intptr_t answer = 0;
  try {
    // The builder runs on the first object that has the current member, and on no other.
    answer = Positioned(elements_[size_t(saved)].nodes[0])->Builder(1);
  } catch (...) {
    // The work area set is reactivated on the failing path as well as the normal one, before the
    // exception passes on.
    WorkAreas().ReactivateWorkAreaSet();
    throw;
  }
  WorkAreas().ReactivateWorkAreaSet();
  // With any other answer nothing is copied to the other objects and no change is reported.
  if (answer == 1) {
    for (size_t i = 0; i < elements_.size(); ++i) {
      const EnumPropElement& element = elements_[i];
      if (element.nodes.size() < 2) continue;
      CVar now = LogicalFalseCell();
      ReleaseCellOnExit guard{now};
      try {
        Positioned(element.nodes[0])->GetCurrentValue(now);
      } catch (const CException&) {
        continue;
      }
      // Members the builder left alone are skipped, which preserves the differences between
      // objects. With widths 10 and 20 and a builder that changes only the height, the second
      // object keeps its 20.
      if (SameValue(now, before[i])) continue;
      for (size_t n = 1; n < element.nodes.size(); ++n) {
        RunContextScope quiet;
        quiet->Set(RunFlag::ExprEval);
        try {
          // The value goes over as it is, without ConvertForMember, unlike a write through
          // PutCurrentValue.
          Positioned(element.nodes[n])->PutCurrentValue(now);
        } catch (const CException&) {
          // An object that refuses the builder's result keeps its own value.
        }
      }
    }
    TellChange();
  }
  // The cursor returns to the member whose builder was run, wherever it was moved meanwhile.
  position_ = saved;
  return answer;
}

}  // namespace

ISupports* NewEnumUnion() { return static_cast<CSupports*>(new CEnumUnion()); }

}  // namespace vorn
