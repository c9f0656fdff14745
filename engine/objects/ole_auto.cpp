/*
 * Presents a COM automation server, held through its IDispatch, as a language object whose members
 * are found by name and read, set, called and listed. Attach takes a reference to the server; the
 * first listing, subscript or unknown name runs LoadMembers, which turns the server's type
 * information into a vector of member records. A member id is an index into that vector plus a
 * base, so FindMember yields an id and GetMember or SetMember turns it back into a record. Calls
 * go through one shared id and a remembered pending member, which CallMethod uses. The cursor
 * class walks the base object's members first and then the same vector.
 */
#include "engine/objects/ole_auto.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/array_object.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/ole_variant.h"
#include "engine/services/app.h"
#include "engine/services/memory_blocks.h"
#include "host/os/codepage.h"
#include "host/os/com_dispatch.h"
#include "host/os/input.h"
#include "host/os/locale_info.h"
#include "host/os/text.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

// clang-format off
// Member kinds, as the member enumeration answers them.
enum : uint16_t { kKindProperty = 6, kKindValueList = 8, kKindMethod = 12, kKindEvent = 13 };
// Member ids of server members.
constexpr uint32_t kServerBase = 0x30000, kServerLast = 0x3FFFF, kPendingMethodId = 0x3FFFF, kEventBit = 0x8000;
// Flag words of server members: always the server bit and "unchanged".
constexpr uint32_t kFlagServer = 0x400000, kFlagVariable = 0x100000, kFlagMethod = 0x8000,
                   kFlagNeverSaved = 0x20, kFlagReadOnly = 0x1, kFlagUnchanged = 0x80;
// clang-format on

constexpr size_t kMaxParameters = 128;

// The low 15 bits of such an id are the index into members_, and bit 0x8000 marks an event:
// 0x38005 is the event at index 5. kPendingMethodId lies in this range too, so code that decodes
// an index must deal with that id first.
bool IsServerId(uint32_t id) { return id >= kServerBase && id <= kServerLast; }

bool IsPointerType(VARTYPE type) { return type == VT_PTR || type == VT_SAFEARRAY || type == VT_CARRAY; }

// Takes over the BSTR and frees it, so the caller must not use it again. The length comes from
// SysStringLen, which keeps zeros inside the text; a null BSTR gives an empty string.
std::u16string TakeBstr(BSTR text) {
  std::u16string s = text ? std::u16string(text, SysStringLen(text)) : std::u16string();
  SysFreeString(text);
  return s;
}

// Narrow text of the value list: characters above 255 cannot be kept.
// One entry of a value list in the system's narrow code page, ended by a
// zero byte (a zero inside the text would end it early: it becomes "?").
void AppendNarrow(std::string& list, std::u16string_view textIn) {
  std::u16string text(textIn);
  for (char16_t& c : text)
    if (c == 0) c = u'?';
  // WideCharToMultiByte reports an error for a length of 0, so an empty entry skips it and
  // consists of its closing zero alone.
  if (!text.empty()) {
    const int n = static_cast<int>(text.size());
    // The first call only measures. The second must get the same code page, flags and default
    // character, or its output might not fit the bytes reserved here.
    const int bytes = WideCharToMultiByte(CP_ACP, 0, text.data(), n, nullptr, 0, "?", nullptr);
    if (bytes > 0) {
      const size_t at = list.size();
      list.resize(at + size_t(bytes));
      WideCharToMultiByte(CP_ACP, 0, text.data(), n, list.data() + at, bytes, "?", nullptr);
    }
  }
  list += '\0';
}

// "%d - %s" for each constant of an enumeration type; empty when the type is
// no enumeration or an entry cannot be read.
std::string EnumValueListOfType(ITypeInfo* type) {
  // Constants Red = 1 and Blue = 2 give "1 - Red", a zero, "2 - Blue", a zero, and one more zero
  // that ends the list. A list that was built therefore has at least two bytes, which is why
  // callers can take an empty string to mean that there is no value list.
  std::string list;
  TYPEATTR* attr = nullptr;
  if (!type || FAILED(type->GetTypeAttr(&attr))) return list;
  const bool enumeration = attr->typekind == TKIND_ENUM && attr->cVars > 0;
  // The count is copied because attr must not be read after ReleaseTypeAttr.
  const WORD count = attr->cVars;
  type->ReleaseTypeAttr(attr);
  if (!enumeration) return list;
  for (UINT i = 0; i < count; ++i) {
    VARDESC* var = nullptr;
    // One unreadable entry drops the whole list, not just itself, so a member never shows a
    // partial choice of values.
    if (FAILED(type->GetVarDesc(i, &var))) return {};
    BSTR name = nullptr;
    const HRESULT status = type->GetDocumentation(var->memid, &name, nullptr, nullptr, nullptr);
    VARIANT value;
    VariantInit(&value);
    // A constant that does not convert to a 32-bit integer is still listed, by its name without a
    // number. The conversion has to come before ReleaseVarDesc, because lpvarValue belongs to the
    // description.
    const bool numeric = var->varkind == VAR_CONST && var->lpvarValue &&
                         SUCCEEDED(VariantChangeType(&value, var->lpvarValue, 0, VT_I4));
    type->ReleaseVarDesc(var);
    if (FAILED(status)) return {};
    std::u16string text = TakeBstr(name).substr(0, 256);
    if (numeric) {
      const std::string number = std::to_string(value.lVal) + " - ";
      text = std::u16string(number.begin(), number.end()) + text;
    }
    AppendNarrow(list, text);
  }
  list += '\0';
  return list;
}

// The scalar types an argument may be passed by reference as.
bool IsByRefScalarType(VARTYPE type) {
  // The range up to VT_BSTR covers the integers, reals, currency, date and string, whose values
  // fit the 8 bytes of a slot. VT_DISPATCH, VT_VARIANT and VT_DECIMAL lie above it and are
  // refused.
  return type <= VT_BSTR || type == VT_ERROR || type == VT_BOOL || type == VT_UI1;
}

// The value a by-reference argument points to, as a VARIANT of its own
// (sharing what the slot holds).
VARIANT ByRefTarget(const VARIANT& argument, uint64_t slot) {
  // The result owns nothing of its own: clearing it frees what the slot holds, for instance a
  // BSTR. Only the final clean-up of CallMethod may do that, and it must do so once.
  VARIANT target;
  VariantInit(&target);
  target.vt = argument.vt & ~VT_BYREF;
  target.bytes = slot;
  return target;
}

// One member of the server. Its index in members_ is part of the ids given out, so records are
// appended or dropped all together, never removed or reordered singly. A handler above 0xFFFF is a
// counted memory block on which the record holds a reference.
struct OleMember {
  uint16_t nameId = 0;
  DISPID dispid = 0;
  uint16_t kind = kKindProperty;
  uint32_t flags = 0;
  bool described = false;
  FUNCDESC desc{};                   // copied whole; for a variable all zero but the member id
  std::vector<int32_t> pointedTypes;  // per parameter: the VARTYPE behind VT_PTR, else -1
  std::u16string name;                // the name the server gave
  uint64_t handler = 0;               // events: 0 none, a routine number, or a code block
  std::string valueList;              // kind 8
  int eventPosition = -1;             // events: the bit in the routine-changed set
};

// Documentation of a member from the type information that described it.
bool MemberDocumentation(ITypeInfo* info, const OleMember& m, std::u16string& name, std::u16string& documentation,
                         std::u16string& helpFile, DWORD& helpContext) {
  // A member known only because the server resolved its name has no description, so there is
  // nothing to ask for and the outputs stay untouched.
  if (!info || !m.described) return false;
  BSTR n = nullptr, d = nullptr, f = nullptr;
  DWORD context = 0;
  if (FAILED(info->GetDocumentation(m.dispid, &n, &d, &context, &f))) return false;
  name = TakeBstr(n);
  documentation = TakeBstr(d);
  helpFile = TakeBstr(f);
  helpContext = context;
  if (!m.name.empty()) name = m.name;  // the kept name ("onName" for a clash)
  return true;
}

// A member learnt from the type information.
OleMember DescribedMember(uint16_t nameId, DISPID dispid, uint16_t kind, uint32_t flags, std::u16string name,
                          std::string valueList) {
  // Apart from the member id the FUNCDESC stays zero, so such a member counts as having no
  // parameters until the caller copies a real description over it.
  OleMember m;
  m.nameId = nameId;
  m.dispid = dispid;
  m.kind = kind;
  m.flags = flags;
  m.described = true;
  m.desc.memid = dispid;
  m.name = std::move(name);
  m.valueList = std::move(valueList);
  return m;
}

class COle2AutoDispatch;

// The member cursor of an automation object: the class and program-defined
// members as the base cursor lists them, then the server's members.
class COle2DispatchEnum final : public CSupports, public IEnumProps {
 public:
  explicit COle2DispatchEnum(COle2AutoDispatch* object);

  // No reference is added for the caller, so a pointer got this way lives only as long as the
  // object it was asked from.
  ISupports* QueryInterface(int id) override {
    switch (id) {
      case kIidEnumerator: return static_cast<CSupports*>(this);
      case kIidEnumProps: case kIidEnumProps15: case kIidEnumProps16: return static_cast<IEnumProps*>(this);
      default: return nullptr;
    }
  }
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }

  // With no members in the base cursor the listing starts at server member 0 at once. The answer
  // is false only when neither part has a member.
  bool First() override {
    index_ = -1;
    const bool more = base_ && base_->First();
    if (!more || base_->AtEnd()) EnterServer(0);
    return !AtEnd();
  }
  // Stepping off the last base member leads straight to server member 0. With 2 base and 3 server
  // members, Skip(3) from the start ends on server index 1. Landing exactly on the end still
  // answers 1; 0 means that the end was reached with steps left over.
  int Skip(int32_t n) override {
    for (; n > 0; --n) {
      if (AtEnd()) return 0;
      if (index_ < 0) {
        base_->Skip(1);
        if (base_->AtEnd()) EnterServer(0);
      } else {
        ++index_;
      }
    }
    return 1;
  }
  // A saved position is 4 bytes of index_, lowest byte first, followed by the base cursor's own
  // position. GetPosition and SetPosition must keep to this layout; an index of -1 is stored as
  // four bytes 0xFF and comes back as -1.
  uint32_t PositionSize() override { return 4 + (base_ ? base_->PositionSize() : 0); }
  void GetPosition(uint8_t* out) override {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(uint32_t(index_) >> (8 * i));
    if (base_) base_->GetPosition(out + 4);
  }
  void SetPosition(const uint8_t* in) override {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(in[i]) << (8 * i);
    index_ = static_cast<int32_t>(v);
    // The base cursor is put back also when the position lies among the server members, because
    // its bytes are part of each saved position.
    if (base_) base_->SetPosition(in + 4);
  }
  bool AtEnd() override;
  // The server's members come last, so with 3 of them the cursor goes to index 2. Without any,
  // index_ becomes -1 and the base cursor looks for its own last member.
  bool Last() override {
    index_ = static_cast<int32_t>(MemberCount()) - 1;
    if (index_ < 0 && base_) return base_->Last();
    return index_ >= 0;
  }
  bool AtBeginning() override { return index_ < 0 && base_ && base_->AtBeginning(); }

  void GetCurrentValue(CVar& cell) override;
  void PutCurrentValue(const VarType& value) override;
  std::u16string CurrentName(size_t length) override {
    if (index_ < 0) return base_ ? base_->CurrentName(length) : std::u16string();
    const OleMember* m = Current();
    return m ? m->name.substr(0, length) : std::u16string();
  }
  int32_t CurrentType() override {
    if (index_ < 0) return base_ ? base_->CurrentType() : 0;
    const OleMember* m = Current();
    return m ? m->kind : 0;
  }
  const char* EnumString() override {
    if (index_ < 0) return base_ ? base_->EnumString() : nullptr;
    const OleMember* m = Current();
    // The literal has a zero of its own besides the implied one, so a reader that walks zero-ended
    // entries up to an empty one finds an empty list and stops.
    return m && !m->valueList.empty() ? m->valueList.c_str() : "\0";
  }
  int32_t StdProp() override { return index_ < 0 ? (base_ ? base_->StdProp() : 0) : 14; }
  uint32_t CurrentFlags() override {
    if (index_ < 0) return base_ ? base_->CurrentFlags() : 0;
    const OleMember* m = Current();
    return m ? m->flags : 0;
  }
  uint32_t CurrentWord() override { return index_ < 0 && base_ ? base_->CurrentWord() : 0; }
  uint32_t EventWord() override { return index_ < 0 ? (base_ ? base_->EventWord() : 0) : 4; }
  uint32_t MethodWord() override { return index_ < 0 ? (base_ ? base_->MethodWord() : 0) : 1; }
  std::u16string EnumClassNameText() override { return base_ ? base_->EnumClassNameText() : std::u16string(); }
  int32_t EnumClassNameId() override { return base_ ? base_->EnumClassNameId() : -1; }
  int IsStreamed() override;
  int IsChild() override { return index_ < 0 && base_ ? base_->IsChild() : 0; }
  intptr_t Builder(int mode) override { return index_ < 0 && base_ ? base_->Builder(mode) : 0; }
  intptr_t ExtraAccessor() override { return 0; }
  int HelpOnCurrent() override;
  std::u16string ParameterText(size_t length) override;
  std::u16string DefaultHandlerText(size_t length) override {
    return index_ < 0 && base_ ? base_->DefaultHandlerText(length) : std::u16string();
  }
  int32_t CurrentKey() override;
  int GetDefaultValue(CVar& cell) override { return index_ < 0 && base_ ? base_->GetDefaultValue(cell) : 0; }
  int CheckEventAssignment() override { return index_ < 0 && base_ ? base_->CheckEventAssignment() : 0; }

 private:
  ~COle2DispatchEnum() override;
  void EnterServer(int32_t index) { index_ = index; }
  size_t MemberCount() const;
  const OleMember* Current() const;

  // Holds a reference, taken in the constructor and given up in the destructor, so the member
  // vector outlives the cursor.
  COle2AutoDispatch* object_;
  ISupports* baseEnumerator_ = nullptr;
  // Borrowed from baseEnumerator_, which alone carries the reference, so this pointer is never
  // released.
  IEnumProps* base_ = nullptr;
  int32_t index_ = -1;  // -1 while the base cursor lists
};

// Owns one reference each to the dispatch pointer, the two type information pointers and the
// enumerator, all given up in Detach. References and pointers to member records hold only until
// the next AddMember or ResetMembers, since the vector may move its elements.
class COle2AutoDispatch final : public CAutoDispatch, public IOle2AutoDispatch {
 public:
  COle2AutoDispatch(CDispatchMap* map, IDispatch* dispatch, const CLSID& clsid)
      : CAutoDispatch(nullptr, map), locale_(GetUserDefaultLCID()) {
    Attach(dispatch, clsid);
  }

  ISupports* QueryInterface(int id) override {
    if (id == kIidOle2AutoDispatch) return static_cast<IOle2AutoDispatch*>(this);
    return CAutoDispatch::QueryInterface(id);
  }
  uint32_t AddRef() override { return CAutoDispatch::AddRef(); }
  uint32_t Release() override { return CAutoDispatch::Release(); }

  bool FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) override;
  bool ElementMemberId(uint32_t count, const VarType* const* subscripts, uint32_t* memberId,
                       uint32_t flags) override;
  void GetMember(uint32_t memberId, VarType& out) override;
  void SetMember(uint32_t memberId, const VarType& value) override;
  ISupports* NewEnum() override {
    RequireLive();
    return static_cast<CSupports*>(new COle2DispatchEnum(this));
  }
  // Once this has run, the cursor's IsStreamed offers an event only if its bit is set. With flag 0
  // that means only events given a handler afterwards; with any other flag, each event that has a
  // handler.
  void ConstructorRefresh(int flag) override {
    // One bit per event member, every bit set to the flag.
    eventChanged_.assign(EventCount(), flag != 0);
    hasEventSet_ = true;
  }

  // IOle2AutoDispatch
  void CallMethod(CVar& result, uint32_t argc, CVar* const* args) override;
  // Detach runs first, so no member, handler or snapshot of the former server survives. The object
  // takes a reference of its own and the caller keeps theirs. A null dispatch is allowed: Invoke
  // then answers DISP_E_UNKNOWNINTERFACE.
  void Attach(IDispatch* dispatch, const CLSID& clsid) override {
    Detach();
    if (dispatch) dispatch->AddRef();
    dispatch_ = dispatch;
    clsid_ = clsid;
    FireChange(64);
  }
  // Looks the event up by the server's dispatch id rather than by name and then reads it like any
  // event member. An unknown id leaves the cell cleared.
  void GetEventHandler(DISPID id, CVar& out) override {
    out.Clear();
    for (size_t i = 0; i < members_.size(); ++i)
      if (members_[i].kind == kKindEvent && members_[i].dispid == id) {
        GetMember(kServerBase + kEventBit + uint32_t(i), out);
        return;
      }
  }
  int EventParamCount(DISPID id) override {
    for (const OleMember& m : members_)
      if (m.kind == kKindEvent && m.dispid == id && m.described) return ParamCount(m);
    return 0;
  }
  // Lends the pointer without adding a reference, so a VariantClear on the result would give up
  // the reference that this object holds.
  void AsVariant(VARIANT& out) override {
    VariantInit(&out);
    out.vt = VT_DISPATCH;
    out.pdispVal = dispatch_;
  }
  // COM passes arguments last to first, and the cells are filled first to last: of 3 arguments,
  // rgvarg[0] goes to cells[2]. The caller must provide at least cArgs cells. For an id that is no
  // described event the cells are left alone and the answer is false.
  bool EventArgsToCells(DISPID id, const DISPPARAMS& params, CVar* cells) override {
    for (const OleMember& m : members_)
      if (m.kind == kKindEvent && m.dispid == id && m.described) {
        const UINT n = params.cArgs;
        for (UINT k = 0; k < n; ++k) VariantToValue(params.rgvarg[k], cells[n - k - 1], clsid_);
        return true;
      }
    return false;
  }
  bool GetMemberDocumentation(uint32_t memberId, std::u16string& name, std::u16string& documentation,
                              std::u16string& helpFile, DWORD& helpContext) override {
    if (!IsServerId(memberId)) return false;
    const size_t index = memberId & 0x7FFF;
    if (index >= members_.size()) return false;
    const OleMember& m = members_[index];
    // Events come from the source interface and the other members from the dispatch interface. The
    // same dispatch id can mean different things in the two, so each is looked up in its own type
    // information.
    return MemberDocumentation(m.kind == kKindEvent ? sourceInfo_ : typeInfo_, m, name, documentation, helpFile,
                               helpContext);
  }
  void CacheValues() override;
  void WritePropertiesTo(ISupports* assocArray) override;
  void ReadPropertiesFrom(ISupports* assocArray) override;

  // What the member cursor reads.
  void LoadMembers();
  const std::vector<OleMember>& Members() const { return members_; }
  void ReadMember(size_t index, CVar& cell);
  void WriteMember(size_t index, const VarType& value) { SetMember(IdOf(index), value); }
  // Index 2 gives 0x30002 for a property or method and 0x38002 for an event. The index must be
  // valid, because the kind is read from the record.
  uint32_t IdOf(size_t index) const {
    return kServerBase + uint32_t(index) + (members_[index].kind == kKindEvent ? kEventBit : 0);
  }
  bool HasEventSet() const { return hasEventSet_; }
  // A position outside the set counts as unchanged. That covers the -1 of members that are no
  // events.
  bool EventChanged(int position) const {
    return position >= 0 && size_t(position) < eventChanged_.size() && eventChanged_[size_t(position)];
  }
  ITypeInfo* TypeInfo() const { return typeInfo_; }
  std::u16string ClassNameForMethods() { return ClassNameText(); }

 private:
  ~COle2AutoDispatch() override {
    // Detach releases COM objects and handler blocks, and references to this object may come and
    // go meanwhile. The raised count keeps such a pair from reaching zero a second time during
    // destruction.
    refCount_ = 10000;
    Detach();
  }

  // An argument at `position` of the pending method whose parameter points
  // to a scalar type goes by reference: changed to that type, its value
  // bytes moved into `slot`. Otherwise it stays as it is.
  void ConvertByRefArg(uint32_t position, VARIANT& argument, uint64_t& slot) const {
    // Works on the pending member, so CallMethod must have settled it first. The comparison with
    // pendingId_ below catches an index that no longer belongs to the id about to be called.
    if (pendingIndex_ < 0 || size_t(pendingIndex_) >= members_.size()) return;
    const OleMember& m = members_[size_t(pendingIndex_)];
    if (!m.described || m.dispid != pendingId_ || int(position) >= ParamCount(m) ||
        position >= m.pointedTypes.size())
      return;
    const int32_t type = m.pointedTypes[position];
    if (type < 0 || !IsByRefScalarType(VARTYPE(type))) return;
    VARIANT changed;
    VariantInit(&changed);
    // If the value does not convert, the argument is left untouched and goes by value. A real 3.0
    // for a pointer to VT_I4 becomes the integer 3 in the slot, with the type VT_BYREF | VT_I4.
    if (FAILED(VariantChangeType(&changed, &argument, 0, VARTYPE(type)))) return;
    VariantClear(&argument);
    // Whatever the converted value owns, such as a BSTR, now belongs to the slot, so the local
    // VARIANT is not cleared. The slot must stay in place until the call is over, because the
    // argument points into it.
    slot = changed.bytes;
    argument.vt = VARTYPE(VT_BYREF | type);
    argument.byref = &slot;
  }
  // Negative counts become 0 and large ones stop at 128, the same limit that AddFunctionMember
  // uses when it fills pointedTypes.
  static int ParamCount(const OleMember& m) {
    return m.desc.cParams < 0 ? 0 : std::min<int>(m.desc.cParams, int(kMaxParameters));
  }
  size_t EventCount() const {
    size_t n = 0;
    for (const OleMember& m : members_) n += m.kind == kKindEvent;
    return n;
  }
  void ResetMembers() {
    // The references on handler blocks must be given up while the records still exist; clearing
    // the vector alone would not release them.
    for (OleMember& m : members_)
      if (m.handler > 0xFFFF) MemBlockRelease(reinterpret_cast<void*>(m.handler));
    members_.clear();
    byName_.clear();
    eventChanged_.clear();
    hasEventSet_ = false;
  }
  void ClearCache() {
    for (auto& [id, cell] : cache_) cell.Release();
    cache_.clear();
  }
  static bool IsServerProperty(const OleMember& m) { return m.kind == kKindProperty || m.kind == kKindValueList; }
  // Each pointer is set to null after its release, so a second Detach, as when the object is
  // destroyed after an Attach, releases nothing twice. Clearing loaded_ lets the next server's
  // members be read.
  void Detach() {
    ResetMembers();
    ClearCache();
    if (sourceInfo_) sourceInfo_->Release();
    sourceInfo_ = nullptr;
    if (typeInfo_) typeInfo_->Release();
    if (enumerator_) enumerator_->Release();
    if (dispatch_) dispatch_->Release();
    typeInfo_ = nullptr;
    enumerator_ = nullptr;
    dispatch_ = nullptr;
    loaded_ = false;
    clsid_ = GUID_NULL;
  }
  int32_t Lookup(uint16_t nameId) const {
    auto it = byName_.find(nameId);
    return it == byName_.end() ? -1 : it->second;
  }
  // The index is noted before the record is appended, when the size still equals the place it will
  // get. Callers look the name up first, since a second record of the same name would take over
  // its entry in byName_.
  size_t AddMember(OleMember m) {
    byName_[m.nameId] = static_cast<int32_t>(members_.size());
    members_.push_back(std::move(m));
    return members_.size() - 1;
  }
  void AddFunctionMember(ITypeInfo* info, const FUNCDESC& desc);
  void AddVariableMember(ITypeInfo* info, const VARDESC& desc);
  void AddEventMembers(ITypeInfo* source);
  ITypeInfo* FindDefaultSourceInterface();
  void GetEnumVariant(DISPID id);
  // A member's name as the server documents it, through the locale's
  // translation (the name the language then knows it by).
  std::u16string DocumentedName(ITypeInfo* info, MEMBERID id) {
    // An empty result covers missing type information, a failed query and an unnamed member alike.
    // The loading code skips such members, and FindMember falls back on the name it was asked for.
    BSTR name = nullptr;
    if (!info || FAILED(info->GetDocumentation(id, &name, nullptr, nullptr, nullptr))) return {};
    return LocaleTranslateText(TakeBstr(name));
  }
  HRESULT Invoke(DISPID id, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception) {
    if (!dispatch_) return DISP_E_UNKNOWNINTERFACE;
    UINT argumentError = 0;
    return dispatch_->Invoke(id, IID_NULL, locale_, flags, params, result, exception, &argumentError);
  }
  // The code in wCode is looked at only for DISP_E_EXCEPTION, the status with which a server fills
  // in the exception record.
  static bool IsRetryableInvokeError(HRESULT status, const EXCEPINFO& exception) {
    return status == DISP_E_TYPEMISMATCH || (status == DISP_E_EXCEPTION && exception.wCode == 5007);
  }
  // A member refused as a read that runs as a plain method: a number 0.
  HRESULT InvokeAsPlainMethod(DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception) {
    // Calls pendingId_, so that must be set beforehand. The null result pointer tells the server
    // that no return value is wanted; the caller gets a real 0 in its place.
    const HRESULT status = Invoke(pendingId_, DISPATCH_METHOD, params, nullptr, exception);
    if (SUCCEEDED(status)) {
      VariantClear(result);
      result->vt = VT_R8;
      result->dblVal = 0;
    }
    return status;
  }
  // Tries up to three times: as a property get, as a plain method, and as a get again. The last
  // try makes the status and exception the caller sees those of the get, not those of the method
  // attempt.
  HRESULT InvokePropertyGet(const OleMember& m, VARIANT* result, EXCEPINFO* exception) {
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    HRESULT status = Invoke(m.dispid, DISPATCH_PROPERTYGET, &none, result, exception);
    if (FAILED(status) && IsRetryableInvokeError(status, *exception)) {
      VariantClear(result);
      ClearExcepInfo(exception);
      pendingId_ = m.dispid;
      status = InvokeAsPlainMethod(&none, result, exception);
      if (FAILED(status)) {
        VariantClear(result);
        ClearExcepInfo(exception);
        status = Invoke(m.dispid, DISPATCH_PROPERTYGET, &none, result, exception);
      }
    }
    return status;
  }
  void GetEnumItem(uint32_t position, CVar& cell);

  LCID locale_;
  IDispatch* dispatch_ = nullptr;
  CLSID clsid_{};
  IEnumVARIANT* enumerator_ = nullptr;
  ITypeInfo* typeInfo_ = nullptr;
  ITypeInfo* sourceInfo_ = nullptr;  // the default source interface's, which describes the events
  // Filled by CacheValues. GetMember answers from it only while the member still has
  // kFlagUnchanged, and ReadPropertiesFrom uses it to put changed properties back.
  std::unordered_map<uint32_t, CVar> cache_;  // member id -> the snapshot of a property's value
  bool loaded_ = false;
  std::vector<OleMember> members_;
  std::unordered_map<uint16_t, int32_t> byName_;
  std::vector<bool> eventChanged_;
  bool hasEventSet_ = false;
  // The member chosen by the latest FindMember made for a call. This pair, not the member id,
  // tells GetMember and CallMethod what to call.
  DISPID pendingId_ = 0x30000;
  int32_t pendingIndex_ = -1;
};

// ---- loading the members from the type information ----

void COle2AutoDispatch::LoadMembers() {
  if (loaded_ || !dispatch_) return;
  // Set before anything can fail, so a server without usable type information is asked once, not
  // at each unknown name. Only Detach clears it again.
  loaded_ = true;
  UINT count = 0;
  if (FAILED(dispatch_->GetTypeInfoCount(&count)) || count == 0) return;
  ITypeInfo* info = nullptr;
  if (FAILED(dispatch_->GetTypeInfo(0, locale_, &info)) || !info) return;
  TYPEATTR* attr = nullptr;
  if (FAILED(info->GetTypeAttr(&attr))) {
    info->Release();
    return;
  }
  // A coclass describes no members itself, so its first implemented interface takes its place. The
  // attributes have to be released through the type information they came from, before info is
  // replaced.
  if (attr->typekind == TKIND_COCLASS) {
    HREFTYPE ref = 0;
    ITypeInfo* dispatchInfo = nullptr;
    info->ReleaseTypeAttr(attr);
    attr = nullptr;
    if (FAILED(info->GetRefTypeOfImplType(0, &ref)) || FAILED(info->GetRefTypeInfo(ref, &dispatchInfo)) ||
        FAILED(dispatchInfo->GetTypeAttr(&attr))) {
      if (dispatchInfo) dispatchInfo->Release();
      info->Release();
      return;
    }
    info->Release();
    info = dispatchInfo;
  }
  // Names learnt one by one before now are learnt again, described.
  ResetMembers();
  // The reference held by info passes to typeInfo_, which is why this method does not release it
  // at the end. Until this point a failure leaves the names learnt one by one in place.
  typeInfo_ = info;
  // The order decides name clashes: functions come first, a variable with a name already taken is
  // dropped, and an event with such a name is renamed.
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* desc = nullptr;
    if (FAILED(info->GetFuncDesc(i, &desc))) continue;
    AddFunctionMember(info, *desc);
    info->ReleaseFuncDesc(desc);
  }
  for (UINT i = 0; i < attr->cVars; ++i) {
    VARDESC* desc = nullptr;
    if (FAILED(info->GetVarDesc(i, &desc))) continue;
    AddVariableMember(info, *desc);
    info->ReleaseVarDesc(desc);
  }
  if (ITypeInfo* source = FindDefaultSourceInterface()) {
    AddEventMembers(source);
    if (sourceInfo_) sourceInfo_->Release();
    // FindDefaultSourceInterface hands over a reference, which sourceInfo_ keeps until Detach.
    sourceInfo_ = source;  // kept for the events' documentation
  }
  // IPerPropertyBrowsing is not offered by the servers of this layer.
  info->ReleaseTypeAttr(attr);
  FireChange(8);
}

void COle2AutoDispatch::AddFunctionMember(ITypeInfo* info, const FUNCDESC& descIn) {
  // A shallow copy: its parameter pointer still refers to the caller's FUNCDESC and is good only
  // until that is released.
  FUNCDESC desc = descIn;
  std::u16string name = DocumentedName(info, desc.memid);
  // The enumerator function becomes no member; its result makes the object subscriptable. This
  // test must precede the next one, which would drop the name for its leading underscore.
  if (desc.memid == DISPID_NEWENUM || EqualNoCase(name, u"_NewEnum")) {
    GetEnumVariant(desc.memid);
    return;
  }
  if (desc.wFuncFlags == FUNCFLAG_FRESTRICTED || name.empty() || name[0] == u'_') return;
  INVOKEKIND invoke = desc.invkind;
  const int params = desc.cParams;
  // A property that needs arguments cannot be read or set as a plain value, so it is treated as a
  // method. A put with an index and a value has 2 required parameters, more than the 1 for the
  // value itself, and becomes a method; a get with a single parameter stays a property.
  if ((invoke == INVOKE_PROPERTYGET && params > 1 && desc.cParamsOpt < params) ||
      (invoke == INVOKE_PROPERTYPUT && params - desc.cParamsOpt > 1))
    invoke = INVOKE_FUNC;
  uint16_t kind = kKindProperty;
  uint32_t flags = kFlagServer | kFlagUnchanged;
  std::string list;
  if (invoke == INVOKE_FUNC) {
    kind = kKindMethod;
    flags |= kFlagMethod | kFlagNeverSaved;
  } else if (invoke == INVOKE_PROPERTYGET) {
    // A get alone is read-only for now. If a put of the same name follows, its flags replace these
    // further down.
    flags |= kFlagNeverSaved | kFlagReadOnly;
  } else {
    // Reached by puts, by value or by reference. The first parameter is the value being set, so
    // its type decides whether the member is read-only or has a value list.
    const TYPEDESC* type = params > 0 && desc.lprgelemdescParam ? &desc.lprgelemdescParam[0].tdesc : nullptr;
    flags |= kFlagNeverSaved;
    if (type && IsPointerType(type->vt)) flags |= kFlagReadOnly;
    if (type && type->vt == VT_USERDEFINED) {
      ITypeInfo* user = nullptr;
      if (SUCCEEDED(info->GetRefTypeInfo(type->hreftype, &user))) {
        list = EnumValueListOfType(user);
        user->Release();
        if (!list.empty()) kind = kKindValueList;
      }
    }
  }
  const uint16_t nameId = InternNameString(name);
  const int32_t known = Lookup(nameId);
  if (known >= 0) {
    // Only a put alters a known property, and it changes flags, kind and list but not the kept
    // description. A get that comes after its put changes nothing, so the member stays writable.
    OleMember& m = members_[size_t(known)];
    // A get followed by a put becomes writable.
    if (invoke == INVOKE_PROPERTYPUT && m.kind == kKindProperty) {
      m.flags = flags;
      m.kind = kind;
      m.valueList = std::move(list);
    }
    return;
  }
  OleMember m = DescribedMember(nameId, desc.memid, kind, flags, std::move(name), std::move(list));
  m.desc = desc;
  const int count = std::min<int>(std::max(params, 0), int(kMaxParameters));
  // The types behind pointers are noted now, while the parameter descriptions can still be read.
  // Only one level is followed: a pointer to VT_I4 gives 3, a plain VT_I4 gives -1.
  for (int i = 0; i < count; ++i) {
    const TYPEDESC& t = desc.lprgelemdescParam[i].tdesc;
    m.pointedTypes.push_back(t.vt == VT_PTR && t.lptdesc ? int32_t(t.lptdesc->vt) : -1);
  }
  m.desc.lprgelemdescParam = nullptr;  // not kept beyond the type information's life
  AddMember(std::move(m));
}

void COle2AutoDispatch::AddVariableMember(ITypeInfo* info, const VARDESC& desc) {
  if (desc.varkind != VAR_PERINSTANCE && desc.varkind != VAR_STATIC && desc.varkind != VAR_CONST &&
      desc.varkind != VAR_DISPATCH)
    return;
  std::u16string name = DocumentedName(info, desc.memid);
  if (name.empty() || name[0] == u'_') return;
  uint32_t flags = kFlagServer | kFlagUnchanged | kFlagVariable | kFlagNeverSaved;
  uint16_t kind = kKindProperty;
  std::string list;
  const TYPEDESC& type = desc.elemdescVar.tdesc;
  // Tested before the enumeration case, so a constant is read-only and never gets a value list,
  // even when its type is an enumeration.
  if (desc.varkind == VAR_CONST || IsPointerType(type.vt)) {
    flags |= kFlagReadOnly;
  } else if (type.vt == VT_USERDEFINED) {
    ITypeInfo* user = nullptr;
    if (SUCCEEDED(info->GetRefTypeInfo(type.hreftype, &user))) {
      list = EnumValueListOfType(user);
      user->Release();
    }
    if (!list.empty()) kind = kKindValueList;
    else if (desc.wVarFlags & VARFLAG_FREADONLY) flags |= kFlagReadOnly;
  } else if (desc.wVarFlags & VARFLAG_FREADONLY) {
    flags |= kFlagReadOnly;
  }
  const uint16_t nameId = InternNameString(name);
  if (Lookup(nameId) >= 0) return;
  AddMember(DescribedMember(nameId, desc.memid, kind, flags, std::move(name), std::move(list)));
}

// Finds the interface through which the server sends its events, or null if it does not tell. The
// caller owns the reference returned.
ITypeInfo* COle2AutoDispatch::FindDefaultSourceInterface() {
  IProvideClassInfo* provider = nullptr;
  if (FAILED(dispatch_->QueryInterface(IID_IProvideClassInfo, reinterpret_cast<void**>(&provider))) || !provider)
    return nullptr;
  ITypeInfo* coclass = nullptr;
  const HRESULT status = provider->GetClassInfo(&coclass);
  provider->Release();
  if (FAILED(status) || !coclass) return nullptr;
  ITypeInfo* source = nullptr;
  TYPEATTR* attr = nullptr;
  if (SUCCEEDED(coclass->GetTypeAttr(&attr))) {
    for (UINT i = 0; i < attr->cImplTypes && !source; ++i) {
      INT flags = 0;
      HREFTYPE ref = 0;
      if (SUCCEEDED(coclass->GetImplTypeFlags(i, &flags)) &&
          (flags & (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE)) == (IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE) &&
          SUCCEEDED(coclass->GetRefTypeOfImplType(i, &ref)))
        coclass->GetRefTypeInfo(ref, &source);
    }
    coclass->ReleaseTypeAttr(attr);
  }
  coclass->Release();
  return source;
}

void COle2AutoDispatch::AddEventMembers(ITypeInfo* source) {
  TYPEATTR* attr = nullptr;
  if (FAILED(source->GetTypeAttr(&attr))) return;
  int position = 0;
  for (UINT i = 0; i < attr->cFuncs; ++i) {
    FUNCDESC* desc = nullptr;
    if (FAILED(source->GetFuncDesc(i, &desc))) continue;
    std::u16string name = DocumentedName(source, desc->memid);
    if (name.empty()) {
      source->ReleaseFuncDesc(desc);
      continue;
    }
    uint16_t nameId = InternNameString(name);
    int32_t known = Lookup(nameId);
    // If the server has both a method and an event Click, the event becomes onClick, so both can
    // be reached by name. An event whose final name is already known is left out.
    if (known >= 0 && members_[size_t(known)].kind != kKindEvent) {
      name = u"on" + name;
      nameId = InternNameString(name);
      known = Lookup(nameId);
    }
    if (known < 0) {
      OleMember m = DescribedMember(nameId, desc->memid, kKindEvent, kFlagServer | kFlagUnchanged | kFlagNeverSaved,
                                    std::move(name), {});
      m.desc = *desc;
      m.desc.lprgelemdescParam = nullptr;
      // Counted up only for events really added, so positions run from 0 without gaps and match
      // the bits of eventChanged_, which has one per event member.
      m.eventPosition = position++;
      AddMember(std::move(m));
    }
    source->ReleaseFuncDesc(desc);
  }
  source->ReleaseTypeAttr(attr);
}

void COle2AutoDispatch::GetEnumVariant(DISPID id) {
  DISPPARAMS none{nullptr, nullptr, 0, 0};
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO exception{};
  // Both call kinds are given because servers declare the enumerator either as a method or as a
  // property.
  if (SUCCEEDED(Invoke(id, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &none, &result, &exception)) &&
      result.vt == VT_UNKNOWN && result.punkVal) {
    IEnumVARIANT* items = nullptr;
    if (SUCCEEDED(result.punkVal->QueryInterface(IID_IEnumVARIANT, reinterpret_cast<void**>(&items))) && items) {
      if (enumerator_) enumerator_->Release();
      enumerator_ = items;
    }
  }
  // QueryInterface gave enumerator_ a reference of its own, so clearing the result does not end
  // the enumerator's life.
  VariantClear(&result);
  ClearExcepInfo(&exception);
}

// ---- member operations ----

bool COle2AutoDispatch::FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) {
  // A name is sought among the members already known, then in the class map, then in the freshly
  // loaded type information, then by asking the server, and last in the property bag of the base
  // class.
  RequireLive();
  int32_t index = Lookup(nameId);
  if (index < 0) {
    if (ClassMapLookup(Map(), nameId, memberId)) return true;
    // The first unknown name loads every member the server describes, so
    // that events ("on" names) are found by name too.
    if (!loaded_) {
      LoadMembers();
      index = Lookup(nameId);
    }
  }
  if (index < 0) {
    const char16_t* text = NameTableText(nameId);
    std::u16string name = text ? text : u"";
    DISPID dispid = DISPID_UNKNOWN;
    HRESULT status = DISP_E_UNKNOWNINTERFACE;
    if (dispatch_) {
      char16_t* names[] = {name.data()};
      status = dispatch_->GetIDsOfNames(IID_NULL, names, 1, locale_, &dispid);
    }
    if (FAILED(status)) return CBDispatchBag::FindMember(nameId, memberId, flags);
    OleMember m;
    m.nameId = nameId;
    m.dispid = dispid;
    // Without a description the kind follows from the first use: a name that is called becomes a
    // method, any other a property. The record stays undescribed, so its arguments are never
    // converted for passing by reference.
    m.kind = (flags & kMemberRoutineBit) ? kKindMethod : kKindProperty;
    m.flags = kFlagServer | kFlagUnchanged | kFlagNeverSaved;
    std::u16string documented = DocumentedName(typeInfo_, dispid);
    m.name = documented.empty() ? name : documented;
    index = static_cast<int32_t>(AddMember(std::move(m)));
  }
  const OleMember& m = members_[size_t(index)];
  if ((flags & kMemberRoutineBit) && m.kind != kKindEvent) {
    // Every call gets the same member id, and the member itself is remembered here. GetMember must
    // therefore follow before another name is looked up for a call. Events keep their own id,
    // since reading one yields its handler.
    pendingId_ = m.dispid;
    pendingIndex_ = index;
    *memberId = kPendingMethodId;
  } else {
    *memberId = IdOf(size_t(index));
  }
  return true;
}

bool COle2AutoDispatch::ElementMemberId(uint32_t count, const VarType* const* subscripts, uint32_t* memberId,
                                        uint32_t flags) {
  RequireLive();
  // The enumerator is found only while members load, so loading must come before the test for it;
  // otherwise the first subscript would miss it.
  LoadMembers();
  if (!enumerator_) return CAutoDispatch::ElementMemberId(count, subscripts, memberId, flags);
  if (count == 0) return false;
  // The key as a 16-bit integer, sign-extended: -1 is position 0x1FFFFFFF.
  const int32_t key = AsCVar(subscripts[0])->ToInt();
  *memberId = (uint32_t(key) & 0xFFFF) | kMemberInnerMark | ((uint32_t(key) >> 16) << 19);
  return true;
}

// Positions count from 0 and each read starts again with Reset, so it does not depend on earlier
// reads, but its cost grows with the position. The results are compared with S_OK because Skip and
// Next report running out with S_FALSE, which FAILED would let pass.
void COle2AutoDispatch::GetEnumItem(uint32_t position, CVar& cell) {
  VARIANT item;
  VariantInit(&item);
  ULONG fetched = 0;
  if (!enumerator_ || enumerator_->Reset() != S_OK || (position > 0 && enumerator_->Skip(position) != S_OK) ||
      enumerator_->Next(1, &item, &fetched) != S_OK) {
    VariantClear(&item);
    ThrowRuntimeError(193);
  }
  MoveVariantToValue(item, cell, clsid_);
}

void COle2AutoDispatch::ReadMember(size_t index, CVar& cell) { GetMember(IdOf(index), cell); }

void COle2AutoDispatch::GetMember(uint32_t memberId, VarType& out) {
  RequireLive();
  CVar& cell = *AsCVar(&out);
  if (enumerator_ && IsInnerMemberId(memberId)) {
    // Undoes the packing in ElementMemberId: 16 low bits, and 13 more from bit 19 upwards.
    // Subscript 65538 (0x10002) was stored as 2 with a 1 at bit 19 and comes back as 0x10002.
    GetEnumItem((memberId & 0xFFFF) | (((memberId >> 19) & 0x1FFF) << 16), cell);
    return;
  }
  // Must be tested before the server range below, where this id would be taken for the event at
  // index 0x7FFF.
  if (memberId == kPendingMethodId) {
    // Bound once; again when the name table was made anew.
    static uint16_t routine = 0;
    const CExternFunction* bound = routine ? FindExternFunction(routine) : nullptr;
    if (!bound || bound->name != u"AUTOMATION::METHOD") {
      static const uint32_t types[] = {5};
      routine = BindExternDeclaration(
          u"AUTOMATION::METHOD", true, kNativeInterfaceRoutine,
          [](ISupports* target, CVar& result, uint32_t argc, CVar* const* args) {
            // The cast is right only for the pointer that QueryInterface answers for
            // kIidOle2AutoDispatch, the interface named in this binding.
            static_cast<IOle2AutoDispatch*>(target)->CallMethod(result, argc, args);
          },
          0, types, kIidOle2AutoDispatch, 0);
      // CallMethod writes values back into its arguments, for scalars and arrays passed by
      // reference.
      SetExternWritesArguments(routine);
    }
    // The index travels with the function pointer as index + 1 and returns as the last argument of
    // CallMethod, so a stored method still calls its own member after other names have been looked
    // up. 0 stands for no member.
    cell.SetFunctionPointer(routine, uint32_t(pendingIndex_ + 1), Self());
    return;
  }
  if (!IsServerId(memberId)) {
    CAutoDispatch::GetMember(memberId, out);
    return;
  }
  const size_t index = memberId & 0x7FFF;
  if (index >= members_.size()) ThrowRuntimeError(167);
  const OleMember& m = members_[index];
  if (m.kind == kKindEvent) {
    cell.Clear();
    if (m.handler) cell.SetRoutine(m.handler, Self());
    return;
  }
  // A successful SetMember clears the flag, so from then on the value comes from the server and
  // not from the snapshot.
  if (m.flags & kFlagUnchanged) {
    auto cached = cache_.find(memberId);
    if (cached != cache_.end()) {
      AssignValue(cached->second, cell);
      return;
    }
  }
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO exception{};
  const HRESULT status = InvokePropertyGet(m, &result, &exception);
  if (FAILED(status)) {
    // A failing read gives the untyped null (0 for a member with a value list).
    VariantClear(&result);
    ClearExcepInfo(&exception);
    if (m.kind == kKindValueList) {
      cell.SetInt(0);
    } else {
      cell.Release();
      cell.CopyValueFrom(SharedUntypedNull());
      cell.flags = 0;
    }
    return;
  }
  ClearExcepInfo(&exception);
  MoveVariantToValue(result, cell, clsid_);
}

void COle2AutoDispatch::SetMember(uint32_t memberId, const VarType& valueIn) {
  RequireLive();
  // The items of an enumerator can be read but not assigned.
  if (enumerator_ && IsInnerMemberId(memberId)) ThrowRuntimeError(282);
  if (!IsServerId(memberId)) {
    CAutoDispatch::SetMember(memberId, valueIn);
    return;
  }
  const size_t index = memberId & 0x7FFF;
  if (index >= members_.size()) ThrowRuntimeError(167);
  OleMember& m = members_[index];
  const CVar& value = *AsCVar(&valueIn);
  if (m.kind == kKindEvent) {
    // False and null remove the handler, while true names no routine and is refused.
    if (value.type == kTypeLogical && value.Int()) ThrowRuntimeError(192);
    uint64_t handler = 0;
    if (!(value.type == kTypeLogical || value.type == kTypeNull || value.type == kTypeNullCode)) {
      handler = value.RoutineOf();  // 163 for any other kind
      // The new block is counted before the old one is released. Assigning the same block again
      // would otherwise free it while it is still needed.
      if (handler > 0xFFFF) MemBlockAddRef(reinterpret_cast<void*>(handler));
      if (hasEventSet_ && m.eventPosition >= 0 && size_t(m.eventPosition) < eventChanged_.size())
        eventChanged_[size_t(m.eventPosition)] = true;
    }
    if (m.handler > 0xFFFF) MemBlockRelease(reinterpret_cast<void*>(m.handler));
    m.handler = handler;
  } else {
    VARIANT argument;
    VariantInit(&argument);
    ValueToVariant(value, argument, false);
    // COM requires the new value of a property put to be passed as an argument named
    // DISPID_PROPERTYPUT.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{&argument, &named, 1, 1};
    EXCEPINFO exception{};
    const HRESULT status = Invoke(m.dispid, DISPATCH_PROPERTYPUT, &params, nullptr, &exception);
    // Cleared before the status is examined, because RaiseOleError may leave by an exception.
    VariantClear(&argument);
    RaiseOleError(status, &exception, clsid_);
    m.flags &= ~kFlagUnchanged;
  }
  FireChange(0);
}

void COle2AutoDispatch::CallMethod(CVar& result, uint32_t argc, CVar* const* args) {
  RequireLive();
  // The last argument is the number that GetMember put into the function pointer: 5 selects the
  // member at index 4, and 3 arguments become 2. A number outside the members leaves the pending
  // member as it was, but is still removed.
  if (argc > 0 && args[argc - 1]->type == kTypeInteger) {
    const int32_t index = args[argc - 1]->Int() - 1;
    if (index >= 0 && size_t(index) < members_.size()) {
      pendingId_ = members_[size_t(index)].dispid;
      pendingIndex_ = index;
    }
    --argc;
  }
  result.SetLogical(0);
  // The arguments last to first; arrays go by reference, so that the server
  // may hand back other elements.
  std::vector<VARIANT> variants(argc);
  // The VARIANTs will point into these slots, so both vectors get their full size here and must
  // not grow before the call is over.
  std::vector<SAFEARRAY*> arraySlots(argc, nullptr);
  std::vector<uint64_t> valueSlots(argc, 0);  // the value bytes of a scalar passed by reference
  for (VARIANT& v : variants) VariantInit(&v);
  auto clearAll = [&] {
    for (uint32_t i = 0; i < argc; ++i) {
      VARIANT& v = variants[argc - 1 - i];
      // VariantClear frees nothing behind a VT_BYREF value, so the array in the slot, which the
      // server may have replaced, is destroyed by hand. The next branch does the same for a scalar
      // by clearing a VARIANT without the flag.
      if ((v.vt & VT_BYREF) && (v.vt & VT_ARRAY)) {
        SafeArrayDestroy(arraySlots[i]);
        arraySlots[i] = nullptr;
        VariantInit(&v);
      } else if (v.vt & VT_BYREF) {
        VARIANT held = ByRefTarget(v, valueSlots[i]);
        VariantClear(&held);
        VariantInit(&v);
      } else {
        VariantClear(&v);
      }
    }
  };
  VARIANT answer;
  VariantInit(&answer);
  EXCEPINFO exception{};
  HRESULT status = S_OK;
  try {
    for (uint32_t i = 0; i < argc; ++i) {
      // COM wants the last argument first: of 3 arguments, args[0] goes to variants[2]. The slots
      // and ConvertByRefArg keep counting from the first argument.
      VARIANT& v = variants[argc - 1 - i];
      ValueToVariant(*args[i], v, false);
      ConvertByRefArg(i, v, valueSlots[i]);
      // Arrays of the element types listed go by reference to their slot; any other array is
      // passed by value and brings nothing back.
      if ((v.vt & VT_ARRAY) && !(v.vt & VT_BYREF)) {
        const VARTYPE element = v.vt & VT_TYPEMASK;
        if (element == VT_I2 || element == VT_I4 || element == VT_R8 || element == VT_BSTR ||
            element == VT_DISPATCH || element == VT_BOOL || element == VT_UI1) {
          arraySlots[i] = v.parray;
          v.vt |= VT_BYREF;
          v.pparray = &arraySlots[i];
        }
      }
    }
    DISPPARAMS params{variants.empty() ? nullptr : variants.data(), nullptr, argc, 0};
    // Both kinds are allowed because a name used with arguments may be a method or a property with
    // parameters.
    status = Invoke(pendingId_, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &answer, &exception);
    if (FAILED(status) && IsRetryableInvokeError(status, exception)) {
      VariantClear(&answer);
      ClearExcepInfo(&exception);
      status = InvokeAsPlainMethod(&params, &answer, &exception);
      if (FAILED(status)) {
        VariantClear(&answer);
        ClearExcepInfo(&exception);
        // The plain method attempt failed as well, so the original request is repeated and its
        // error is the one reported.
        status = Invoke(pendingId_, DISPATCH_METHOD | DISPATCH_PROPERTYGET, &params, &answer, &exception);
      }
    }
    // A scalar passed by reference takes what the server left in it, also
    // after a failed call.
    for (uint32_t i = 0; i < argc; ++i) {
      const VARIANT& v = variants[argc - 1 - i];
      if ((v.vt & VT_BYREF) && !(v.vt & VT_ARRAY) && IsByRefScalarType(v.vt & ~VT_BYREF))
        VariantToValue(ByRefTarget(v, valueSlots[i]), *args[i], clsid_);
    }
    if (SUCCEEDED(status)) {
      // An array argument takes the elements the server handed back.
      for (uint32_t i = 0; i < argc; ++i) {
        const VARIANT& v = variants[argc - 1 - i];
        CFixedArray* array = ArrayOf(*args[i]);
        // The slot is checked too, because a server may hand back no array at all; the argument
        // then keeps its elements.
        if ((v.vt & VT_BYREF) && (v.vt & VT_ARRAY) && array && arraySlots[i]) {
          VARIANT back;
          VariantInit(&back);
          back.vt = v.vt & ~VT_BYREF;
          back.parray = arraySlots[i];
          SafeArrayToArrayObject(back, *args[i], array, clsid_);
        }
      }
    }
  } catch (...) {
    // Conversion can raise an error half-way. Each VARIANT was initialised before the try, so the
    // clean-up also works for arguments not reached yet.
    clearAll();
    VariantClear(&answer);
    ClearExcepInfo(&exception);
    throw;
  }
  // Outside the try block, so the arguments must be freed before RaiseOleError can throw.
  clearAll();
  if (FAILED(status)) VariantClear(&answer);
  RaiseOleError(status, &exception, clsid_);
  MoveVariantToValue(answer, result, clsid_);
}

// ---- the value snapshot and property lists ----

void COle2AutoDispatch::CacheValues() {
  RequireLive();
  LoadMembers();
  // The old snapshot has to go before the reads: GetMember would answer from it for unchanged
  // members, and nothing new would be fetched.
  ClearCache();
  for (size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].kind != kKindProperty) continue;
    CVar cell{};
    cell.SetLogical(0);
    try {
      GetMember(IdOf(i), cell);
    } catch (...) {
      cell.Release();
      throw;
    }
    // The map takes over the cell, so it is not released here; ClearCache does that.
    cache_.emplace(IdOf(i), cell);
  }
}

void COle2AutoDispatch::WritePropertiesTo(ISupports* assocArray) {
  RequireLive();
  CAssociativeArray* list = AssocArrayOf(assocArray);
  if (!list) ThrowRuntimeError(163);
  for (size_t i = 0; i < members_.size(); ++i) {
    OleMember& m = members_[i];
    // Only properties set successfully since they were last marked unchanged are written, so the
    // list holds the differences and not the server's whole state.
    if (!IsServerProperty(m) || (m.flags & kFlagUnchanged)) continue;
    CVar value{};
    value.SetLogical(0);
    try {
      GetMember(IdOf(i), value);
    } catch (const CException&) {
      // A property that cannot be read is not written again.
      value.Release();
      m.flags |= kFlagUnchanged;
      continue;
    }
    // The entry whose key collates equal to the name is replaced.
    CVar key{};
    key.SetString(std::u16string_view(m.name));
    const VarType* keys[] = {&key};
    uint32_t slot = 0;
    try {
      list->IndexIdOfKey(1, keys, &slot, 8);
      list->IndexPutValue(slot, value);
    } catch (...) {
      key.Release();
      value.Release();
      throw;
    }
    key.Release();
    value.Release();
  }
}

void COle2AutoDispatch::ReadPropertiesFrom(ISupports* assocArray) {
  RequireLive();
  CAssociativeArray* list = AssocArrayOf(assocArray);
  if (!list) ThrowRuntimeError(163);
  // Works in three steps: changed properties with a snapshot go back to it, all members are marked
  // unchanged, and the entries of the list are assigned. Setting clears the mark, so the marking
  // must stand between the other two, or properties merely put back would count as changed.
  for (size_t i = 0; i < members_.size(); ++i) {
    if (members_[i].kind == kKindEvent || (members_[i].flags & kFlagUnchanged)) continue;
    auto cached = cache_.find(IdOf(i));
    if (cached != cache_.end()) SetMember(IdOf(i), cached->second);
  }
  for (OleMember& m : members_) m.flags |= kFlagUnchanged;
  CVar key{};
  list->FirstKey(key);
  // The walk ends at the first key that is not a string, which includes the state after the last
  // key.
  while (key.type == kTypeString) {
    const std::u16string text(key.View());
    uint32_t memberId = 0;
    // FindMember may append a member, so the bounds and the kind are checked after it. Flags of 0
    // ask for a value, which keeps the shared id for calls from coming back.
    if (FindMember(InternNameString(text), &memberId, 0) && IsServerId(memberId) &&
        (memberId & 0x7FFF) < members_.size() && members_[memberId & 0x7FFF].kind != kKindEvent) {
      CVar keyCell{};
      keyCell.SetString(std::u16string_view(text));
      const VarType* keys[] = {&keyCell};
      uint32_t slot = 0;
      CVar value{};
      value.SetLogical(0);
      try {
        if (list->IndexIdOfKey(1, keys, &slot, 0)) {
          list->IndexGetValue(slot, value);
          SetMember(memberId, value);
        }
      } catch (...) {
        keyCell.Release();
        value.Release();
        key.Release();
        throw;
      }
      keyCell.Release();
      value.Release();
    }
    CVar next{};
    // The next key is found from the text of the current one, which is why the text was copied
    // before the key is released. The new cell then passes to key, which the loop's end releases.
    list->NextKey(next, &text);
    key.Release();
    key = next;
  }
  key.Release();
}

// ---- the member cursor ----

COle2DispatchEnum::COle2DispatchEnum(COle2AutoDispatch* object) : object_(object) {
  object_->AddRef();
  // Loading precedes First, which needs the member count to tell whether the listing is empty.
  object_->LoadMembers();
  // The qualified name is essential: the virtual NewEnum would create another cursor of this
  // class, whose constructor would do the same without end.
  baseEnumerator_ = object_->CAutoDispatch::NewEnum();
  base_ = QueryAs<IEnumProps>(baseEnumerator_, kIidEnumProps);
  First();
}

COle2DispatchEnum::~COle2DispatchEnum() {
  // The base cursor goes first, while the object it was made from is still held.
  if (baseEnumerator_) baseEnumerator_->Release();
  ISupports* self = object_->Self();
  object_ = nullptr;
  ReleaseQueued(self);
}

size_t COle2DispatchEnum::MemberCount() const { return object_->Members().size(); }

const OleMember* COle2DispatchEnum::Current() const {
  // The pointer is good only until the object's members change, so it is fetched anew for each
  // operation.
  return index_ >= 0 && size_t(index_) < MemberCount() ? &object_->Members()[size_t(index_)] : nullptr;
}

bool COle2DispatchEnum::AtEnd() {
  // A base cursor at its end is not the end of the listing while server members remain.
  if (index_ < 0) return base_ ? base_->AtEnd() && MemberCount() == 0 : MemberCount() == 0;
  return size_t(index_) >= MemberCount();
}

int32_t COle2DispatchEnum::CurrentKey() {
  if (index_ < 0) return base_ ? base_->CurrentKey() : 0;
  const OleMember* m = Current();
  return m ? NameKey(m->nameId) : 0;
}

void COle2DispatchEnum::GetCurrentValue(CVar& cell) {
  if (index_ < 0) {
    if (base_) base_->GetCurrentValue(cell);
    return;
  }
  const OleMember* m = Current();
  if (!m) {
    cell.Clear();
    return;
  }
  // A method is shown as text and not read, since reading it would invoke it on the server. Method
  // Clear of a class Sheet gives "Sheet::Clear".
  if (m->flags & kFlagMethod) {
    cell.SetString(object_->ClassNameForMethods() + u"::" + m->name);
    return;
  }
  object_->ReadMember(size_t(index_), cell);
}

void COle2DispatchEnum::PutCurrentValue(const VarType& value) {
  if (index_ < 0) {
    if (base_) base_->PutCurrentValue(value);
    return;
  }
  if (Current()) object_->WriteMember(size_t(index_), value);
}

int COle2DispatchEnum::IsStreamed() {
  if (index_ < 0) return base_ ? base_->IsStreamed() : 0;
  const OleMember* m = Current();
  if (!m) return 0;
  if (m->kind == kKindEvent) {
    // Before an event set exists, each event with a handler is saved; afterwards only those whose
    // bit is set. A removed handler is never saved, whatever its bit says.
    if (object_->HasEventSet() && !object_->EventChanged(m->eventPosition)) return 0;
    return m->handler != 0;
  }
  // The members created in this code all carry kFlagNeverSaved, so the values of server properties
  // are not streamed.
  return (m->flags & kFlagNeverSaved) ? 0 : 1;
}

int COle2DispatchEnum::HelpOnCurrent() {
  if (index_ < 0) return base_ ? base_->HelpOnCurrent() : 0;
  std::u16string name, text, file;
  DWORD context = 0;
  if (Current() && object_->GetMemberDocumentation(object_->IdOf(size_t(index_)), name, text, file, context) &&
      !text.empty()) {
    App().MessageBox(text, name, kMbOk | kMbIconInformation);
    return 1;
  }
  // There is no help engine to open a help file with: only the beep.
  MessageBeep(0);
  return 0;
}

std::u16string COle2DispatchEnum::ParameterText(size_t length) {
  if (index_ < 0) return base_ ? base_->ParameterText(length) : std::u16string();
  const OleMember* m = Current();
  ITypeInfo* info = object_->TypeInfo();
  if (!m || !m->described || !info || m->kind == kKindEvent) return {};
  // One place more than the parameter limit, because GetNames puts the function's own name first.
  BSTR names[kMaxParameters + 1] = {};
  UINT count = 0;
  if (FAILED(info->GetNames(m->dispid, names, kMaxParameters + 1, &count))) return {};
  std::u16string text;
  for (UINT i = 0; i < count; ++i) {
    // Taken before the first entry is skipped, so that the function's name is freed too. An
    // unnamed third parameter is shown as "p3".
    std::u16string name = TakeBstr(names[i]);
    if (i == 0) continue;  // the function's own name
    if (i > 1) text += u", ";
    if (name.empty()) {
      const std::string number = "p" + std::to_string(i);
      name.assign(number.begin(), number.end());
    }
    text += name;
  }
  return text.substr(0, length);
}

}  // namespace

// The object takes its own reference to dispatch, so the caller still has to release theirs. Null
// gives no object here, while NewNativeObject accepts it and makes an object without a server, to
// which Attach can give one later.
ISupports* NewOleAutoObject(IDispatch* dispatch, const CLSID& clsid) {
  if (!dispatch) return nullptr;
  auto* object = new COle2AutoDispatch(BuiltinClassMap(kClassOleAutoClient), dispatch, clsid);
  return object->Self();
}

ISupports* NewNativeObject(IDispatch* dispatch, const CLSID& clsid) {
  auto* object = new COle2AutoDispatch(BuiltinClassMap(kClassNativeObject), dispatch, clsid);
  return object->Self();
}

ISupports* CreateOleAutoObjectFromClsid(const CLSID& clsid) {
  IUnknown* unknown = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(&unknown))) ||
      !unknown)
    ThrowRuntimeError(370);
  // Brings the server's object into its running state before it is asked for IDispatch.
  if (FAILED(OleRun(unknown))) {
    unknown->Release();
    ThrowRuntimeError(370);
  }
  IDispatch* dispatch = nullptr;
  if (FAILED(unknown->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch))) || !dispatch) {
    unknown->Release();
    // Error 370 means that the server could not be created or started, 369 that it runs but offers
    // no automation interface.
    ThrowRuntimeError(369);
  }
  unknown->Release();
  ISupports* object = nullptr;
  try {
    object = NewOleAutoObject(dispatch, clsid);
  } catch (...) {
    dispatch->Release();
    throw;
  }
  // The new object holds its own reference by now, so the one from QueryInterface is given up
  // here, as it is on the error path above.
  dispatch->Release();
  return object;
}

void NativeNewOleAutoClient(ISupports*, CVar& result, uint32_t argc, CVar* const* args) {
  if (argc < 1) ThrowRuntimeError(58, u"1");
  const CVar& argument = *args[0];
  if (!argument.Is(kFlagCharacter)) RaiseKindMismatch(kKindCharacter);
  const std::u16string progId(argument.View());
  CLSID clsid{};
  if (FAILED(CLSIDFromProgID(progId.c_str(), &clsid)) || clsid == GUID_NULL) ThrowRuntimeError(371, progId);
  ISupports* object = CreateOleAutoObjectFromClsid(clsid);
  result.SetObject(object);
  // The result holds the object by now, so the reference that came from creating it is given up.
  object->Release();
}

}  // namespace vorn
