/*
 * Ties a control's value to a table field, a memory variable or an object. Assign turns the
 * program's dataLink into one of two forms: a field object in field_, whose value is copied into
 * the control's own cell, or a reference or object kept in linkCell_ and resolved on each use. For
 * a field, Listen subscribes to its rowset, so that row moves come back through Reader::Notify
 * into ReadLinkedValue, and edits go out through AssignValue. Detach must undo a link before
 * another takes its place, because holder and rowset references are counted. A rowset given
 * through AttachRowset is kept apart from this link.
 */
#include "forms/core/data_link.h"

#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "forms/core/control_aggregate.h"
#include "forms/core/control_base.h"
#include "data/engine/engine_text.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/workarea/work_areas.h"
#include "data/workarea/fenwa_driver.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/conversions.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/interp/names.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/enum_props.h"
#include "engine/objects/property_bag.h"
#include "engine/services/workareas.h"
#include "forms/core/form_window_base.h"
#include "forms/services/form_face.h"

namespace vorn {

namespace {

constexpr unsigned kErrorNotReference = 63;
constexpr unsigned kErrorAliasNotFound = 178;
constexpr unsigned kErrorNotAField = 388;
constexpr size_t kFieldPropertyNameLength = 64;
constexpr unsigned kErrorNoFieldObject = 395;

// Words of a variable reference (type 46): word 0 the name id with the
// driver handle above it, word 2 the memory-variable byte.
void MakeReference(CVar& cell, uint16_t nameId, uint16_t driverHandle, bool memoryVariable) {
  cell.Release();
  cell.MakeEmpty();
  cell.type = kTypeVariableRef;
  // Name id 0x12 with driver handle 3 packs to 0x30012; Assign and DataLinkWorkArea take the
  // handle back with a shift by 16.
  cell.w[0] = nameId | (uint64_t(driverHandle) << 16);
  cell.w[2] = memoryVariable ? 1 : 0;
}
bool IsMemoryReference(const VarType& cell) { return cell.type == kTypeVariableRef && (cell.Word(2) & 0xFF); }
// Word 2 tells the two kinds apart: it is zero for a field and has its low byte set for a memory
// variable.
bool IsFieldReference(const VarType& cell) { return cell.type == kTypeVariableRef && !(cell.Word(2) & 0xFFFF); }

bool IsNameStart(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; }
bool IsNameChar(char16_t c) { return IsNameStart(c) || (c >= u'0' && c <= u'9'); }
bool IsName(std::u16string_view s) {
  if (s.empty() || !IsNameStart(s[0])) return false;
  for (char16_t c : s)
    if (!IsNameChar(c)) return false;
  return true;
}
std::u16string_view Trimmed(std::u16string_view s) {
  while (!s.empty() && (s.front() == u' ' || s.front() == u'\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == u' ' || s.back() == u'\t')) s.remove_suffix(1);
  return s;
}
bool IsMemoryAlias(std::u16string_view alias) { return alias == u"M" || alias == u"m" || data::EqualsNoCase(alias, u"MEMVAR"); }

data::CRowset* RowsetOf(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidRowSetProps) : nullptr;
  // The cast passes through CSupports, so the rowset has to answer this interface with its own
  // CSupports part.
  return iface ? static_cast<data::CRowset*>(static_cast<CSupports*>(iface)) : nullptr;
}

// The aggregate hears the link's rowset too: it commits and redraws.
ISupports* AggregateNotifiee(CPellanPanelObject& control) {
  CPellanPanelAg* aggregate = control.Aggregate();
  return aggregate ? aggregate->QueryInterface(kIidRowSetNotifiee) : nullptr;
}

// The working cell of a value that is released on every path.
struct Scratch : CVar {
  Scratch() : CVar{} { MakeEmpty(); }
  Scratch(const Scratch&) = delete;
  ~Scratch() { Release(); }
};

}  // namespace

ISupports* CDataLink::Reader::QueryInterface(int id) {
  return id == kIidRowSetNotifiee ? static_cast<data::IRowSetNotifiee*>(this) : nullptr;
}

bool CDataLink::Reader::Notify(ISupports*, int code, int, int) {
  // Only the after-phase codes move or change the row the control shows.
  if (code >= data::kNoticeOpened && code != data::kNoticeDetach && code != data::kNoticeClosed && owner->field_ &&
      !owner->writing_)
    owner->ReadLinkedValue();
  return true;
}

CDataLink::CDataLink(CPellanPanelObject& control) : control_(control) {
  linkCell_.MakeEmpty();
  // kTypeFree stands for no link; IsLinked looks only for a field, a variable reference or an
  // object.
  linkCell_.type = kTypeFree;
  reader_.owner = this;
}

CDataLink::~CDataLink() {
  // Both rowsets are told to forget reader_ here, since it is a part of this object and ends with
  // it.
  Detach();
  AttachRowset(nullptr, true);
  linkCell_.Release();
}

bool CDataLink::IsLinked() const {
  return field_ || linkCell_.type == kTypeVariableRef || linkCell_.type == kTypeObject;
}
// Narrower than IsLinked: a memory variable or an object is a link, but binds the control to no
// table.
bool CDataLink::IsBound() const { return field_ || IsFieldReference(linkCell_); }

uint16_t CDataLink::DataLinkWorkArea() const {
  uint16_t handle = data::kNoWorkArea;
  if (IsFieldReference(linkCell_)) handle = static_cast<uint16_t>(linkCell_.w[0] >> 16);
  else if (linkCell_.Is(kFlagsField)) handle = linkCell_.FieldDriver();
  if (handle == data::kNoWorkArea) return handle;
  // Only the handle is kept, and the driver is looked up on each call, so an area closed in the
  // meantime, or just closing, answers kNoWorkArea.
  data::CFenwaDriver* driver = data::DriverOfHandle(handle);
  return driver && driver->IsOpen() && !driver->Rowset().closing ? handle : data::kNoWorkArea;
}

// The form's aggregate, while the control's form has its language object.
IFormFace* FormAggregateOf(CPellanPanelObject& control) {
  CDefWind* form = control.FormWindow();
  return form ? FormFaceOf(form->LanguageObject()) : nullptr;
}

void CDataLink::Listen(data::CRowset* rowset, bool formToo) {
  if (!rowset) return;
  // The rowset and its language object are both referenced until StopListening, so neither can go
  // while the subscriptions stand.
  rowset->AddRef();
  linkRowset_ = rowset;
  if ((linkRowsetObject_ = rowset->dispatch)) linkRowsetObject_->AddRef();
  // The reader refreshes the control's copy before the aggregate redraws it.
  rowset->Advise(&reader_, false);
  if (ISupports* aggregate = AggregateNotifiee(control_)) rowset->Advise(aggregate, false);
  // A link named by text lets the form hear its rowset's moves as well.
  if (IFormFace* form = formToo ? FormAggregateOf(control_) : nullptr) {
    form->ListenTo(rowset);
    formHears_ = true;
  }
}

// The pointer comes by reference and is cleared at the end, which makes a second call do nothing.
void CDataLink::StopListening(data::CRowset*& rowset) {
  if (!rowset) return;
  rowset->Unadvise(&reader_);
  if (ISupports* aggregate = AggregateNotifiee(control_)) rowset->Unadvise(aggregate);
  // This comparison needs the rowset pointer still set: for the link's own rowset, the parameter
  // is linkRowset_ itself.
  if (formHears_ && rowset == linkRowset_) {
    if (IFormFace* form = FormAggregateOf(control_)) form->StopListeningTo(rowset);
    formHears_ = false;
  }
  rowset->Release();
  rowset = nullptr;
  if (ISupports* object = std::exchange(linkRowsetObject_, nullptr)) object->Release();
}

void CDataLink::Detach() {
  // The subscriptions end before the field is let go, so no rowset notice asks the reader for a
  // value of a field that is being released.
  StopListening(linkRowset_);
  if (field_) {
    // Cleared before the Release, so that whatever the release sets off already finds the control
    // without a field.
    field_ = nullptr;
    fieldHolder_->Release();
    fieldHolder_ = nullptr;
    fieldGivenAsObject_ = false;
    CVar& value = control_.ValueCell();
    // The type is noted before the cell is emptied: the control keeps the kind of value it had,
    // without the content of the former row.
    const uint8_t kind = value.type;
    value.Release();
    value.MakeEmpty();
    value.SetEmptyOfType(kind);
  }
}

// Finds the cursor's column of that name, case ignored, and answers a new field object, or null
// when the area is not open, has no open native cursor or no such column. The caller takes the
// object over; in a link, LinkField makes it the holder and Detach releases it.
data::CFieldProps* NewWorkAreaFieldProps(uint16_t driverHandle, uint16_t nameId) {
  data::CFenwaDriver* driver = data::DriverOfHandle(driverHandle);
  if (!driver || !driver->IsOpen()) return nullptr;
  data::CRowset& rowset = driver->Rowset();
  data::CVXERowSet* cursor = rowset.Native();
  if (!cursor || !cursor->IsOpen()) return nullptr;
  const std::u16string_view wanted = NameText(nameId);
  for (size_t i = 0; i < cursor->FieldCount(); ++i) {
    std::u16string name;
    // The cursor's column names are in the table's own character set and are widened by the
    // rowset's locale before the comparison.
    rowset.locale.ToWide(cursor->FieldDescAt(i).name, name);
    if (!data::EqualsNoCase(name, wanted)) continue;
    auto* field = new data::CFieldProps(data::kFieldOfCursor);
    data::DescribeCursorField(*field, rowset, i);
    return field;
  }
  return nullptr;
}

data::CFieldProps* CDataLink::FieldOfWorkArea(uint16_t driverHandle, uint16_t nameId) {
  return NewWorkAreaFieldProps(driverHandle, nameId);
}

// Answers false for a text that is no plain reference, so that Assign can try it as an expression.
// "Customer->Name" splits into alias and name, and "m.total" means a memory variable. In
// "form.box" the part before the dot is no memory alias, so the whole text counts as the name, and
// the dot makes IsName refuse it.
bool CDataLink::CompileReference(std::u16string_view text, CVar& cell) {
  std::u16string_view alias, name = text;
  if (size_t arrow = text.find(u"->"); arrow != std::u16string_view::npos) {
    alias = Trimmed(text.substr(0, arrow));
    name = Trimmed(text.substr(arrow + 2));
  } else if (size_t dot = text.find(u'.'); dot != std::u16string_view::npos && IsMemoryAlias(Trimmed(text.substr(0, dot)))) {
    alias = Trimmed(text.substr(0, dot));
    name = Trimmed(text.substr(dot + 1));
  }
  if (!IsName(name) || (!alias.empty() && !IsName(alias))) return false;
  const uint16_t nameId = InternNameString(name);
  if (!alias.empty() && IsMemoryAlias(alias)) {
    MakeReference(cell, nameId, data::kNoWorkArea, true);
    return true;
  }
  IWorkAreas& areas = WorkAreas();
  int32_t handle = -1;
  if (!alias.empty()) {
    const int area = areas.AliasWorkArea(InternNameString(alias));
    // A named alias is binding: an unknown area or a field it lacks raises an error, with no
    // fallback to a variable.
    if (area < 0) ThrowRuntimeError(kErrorAliasNotFound, AsciiUpperText(alias));
    handle = areas.DriverHandle(area);
    if (!FindFieldCell(nameId, handle)) ThrowRuntimeError(kErrorNotReference, text);
  } else if (const int32_t selected = areas.DriverHandle(areas.SelectedWorkArea());
             selected >= 0 && FindFieldCell(nameId, selected)) {
    handle = selected;  // a field of the selected area hides a variable of its name
  }
  // A bare name that is no field of the selected area ends here. The variable itself is not looked
  // up until LinkedValue resolves the reference.
  if (handle < 0) MakeReference(cell, nameId, data::kNoWorkArea, true);
  else MakeReference(cell, nameId, static_cast<uint16_t>(handle), false);
  return true;
}

// Everything that checks the new link runs before Detach, so a refused text or object leaves the
// old link as it was. An empty text or a null object gets through with a free cell and so just
// unlinks the control.
void CDataLink::Assign(const VarType& value) {
  if (value.Is(kFlagCharacter) || value.type == kTypeNullObject) {
    const std::u16string text = value.Is(kFlagCharacter) && value.type == kTypeString
                                    ? std::u16string(value.View())
                                    : value.Is(kFlagCharacter) ? ValueToText(value) : std::u16string();
    const std::u16string_view trimmed = Trimmed(text);
    Scratch cell;
    cell.type = kTypeFree;
    data::CFieldProps* field = nullptr;
    bool isSelf = false;
    if (!trimmed.empty()) {
      if (!CompileReference(trimmed, cell)) {
        // An expression giving an object (a member of a form, say).
        auto buffer = std::make_unique<uint8_t[]>(kNestedBufferSize);
        CVar* result = EvaluateExpressionText(trimmed, buffer.get());
        if (!result) ThrowRuntimeError(PendingErrorNumber() ? PendingErrorNumber() : kErrorNotReference, text);
        if (result->type != kTypeObject) ThrowRuntimeError(kErrorNotReference, text);
        // An owned copy is taken because the evaluation buffer ends with this block.
        cell.MakeOwnedCopy(*result);
        // Interface pointers are compared, not the language object: the expression may name the
        // very control being linked.
        isSelf = result->Ptr<ISupports>(0) && result->Ptr<ISupports>(0)->QueryInterface(kIidControl) ==
                                                  static_cast<ISupports*>(&control_);
      }
      // This may give null, when the area has no open native cursor, for example. The link then
      // stays a field reference in linkCell_: IsBound still answers true, but AssignValue raises
      // kErrorNoFieldObject.
      if (IsFieldReference(cell)) field = FieldOfWorkArea(static_cast<uint16_t>(cell.w[0] >> 16), static_cast<uint16_t>(cell.w[0]));
    }
    // Compiled: the old link ends and the new one takes its place.
    Detach();
    linkCell_.Release();
    linkCell_.MakeEmpty();
    linkCell_.type = kTypeFree;
    if (field) {
      // The text is kept as it was given, blanks included, since Read answers it back to the
      // program.
      text_ = text;
      LinkField(nullptr, field, false);
      return;
    }
    if (isSelf) {
      // A control is no data of its own: it stays unlinked.
      text_.clear();
    } else {
      linkCell_.MakeOwnedCopy(cell);
      text_ = text;
    }
    control_.SetModified(false);
    control_.UpdateDisplay();
    return;
  }
  if (value.type != kTypeObject) ThrowRuntimeError(kErrorTypeMismatch, u"CHARACTER");
  ISupports* object = value.Ptr<ISupports>(0);
  data::CFieldProps* field = data::FieldOfObject(object);
  if (!field) ThrowRuntimeError(kErrorNotAField);
  // Referenced before Detach, because the object may be the one already linked, and Detach gives
  // up the reference held for it.
  object->AddRef();
  Detach();
  linkCell_.Release();
  linkCell_.MakeEmpty();
  linkCell_.type = kTypeFree;
  text_.clear();
  LinkField(object, field, true);
}

namespace {

// The control's value of a Field's property, or nothing (false).
bool ConvertedFieldValue(const CVar& current, const CVar& given, CVar& out) {
  if (current.Is(kFlagCharacter)) {
    out.Assign(given);
    return true;
  }
  const std::u16string text = given.Is(kFlagCharacter) ? std::u16string(given.View()) : ValueToText(given);
  const std::u16string_view word = Trimmed(text);
  if (current.type == kTypeLogical) {
    if (EqualsAsciiNoCase(word, u".T.") || EqualsAsciiNoCase(word, u"true")) out.SetLogical(1);
    else if (EqualsAsciiNoCase(word, u".F.") || EqualsAsciiNoCase(word, u"false")) out.SetLogical(0);
    else return false;
    return true;
  }
  if (word.empty()) return false;
  auto buffer = std::make_unique<uint8_t[]>(kNestedBufferSize);
  CVar* result = EvaluateExpressionText(word, buffer.get());
  if (!result || PendingErrorNumber()) return false;
  const bool numbers = result->Is(kFlagNumeric) && current.Is(kFlagNumeric);
  const bool blocks = result->type == kTypeCodeblock && current.type == kTypeCodeblock;
  if (!numbers && !blocks) return false;
  out.Assign(*result);
  return true;
}

}  // namespace

// Hands the properties a program added to a field on to the control linked to it. Names the
// control lacks and values that do not convert are skipped without an error.
void CopyFieldProperties(ISupports* control, ISupports* field) {
  IBDispatch* fieldMembers = field ? GetMemberContainer(field) : nullptr;
  IBDispatch* controlMembers = control ? GetMemberContainer(control) : nullptr;
  if (!fieldMembers || !controlMembers) return;
  // The names and values first: the puts below may change the Field's list.
  std::vector<std::pair<std::u16string, CVar>> given;
  const CDispatchMap* fieldClass = BuiltinClassMap(kClassField);
  ISupports* enumerator = fieldMembers->NewEnum();
  if (auto* cursor = QueryAs<IEnumProps>(enumerator, kIidEnumProps)) {
    for (bool more = cursor->First(); more && !cursor->AtEnd(); cursor->Skip(1)) {
      if (cursor->CurrentType() != kEnumTypeDynamic && !(cursor->CurrentFlags() & kSlotCustom)) continue;
      // The Field's own properties (value, minimum, lookupRowset...) are
      // not the program's: copying value would begin an edit of the row.
      std::u16string name = cursor->CurrentName(kFieldPropertyNameLength);
      uint32_t classMember = 0;
      if (fieldClass && ClassMapLookup(fieldClass, InternNameString(name), &classMember)) continue;
      CVar value = LogicalFalseCell();
      cursor->GetCurrentValue(value);
      // The list takes the cell over, so it is not released here; ReleaseGiven does that once for
      // each entry, also when a put below raises an error.
      given.emplace_back(std::move(name), value);
    }
  }
  if (enumerator) enumerator->Release();
  struct ReleaseGiven {
    std::vector<std::pair<std::u16string, CVar>>& list;
    ~ReleaseGiven() {
      for (auto& entry : list) entry.second.Release();
    }
  } releaseGiven{given};
  auto* properties = QueryAs<IProperties>(control, kIidProperties);
  for (auto& [name, value] : given) {
    uint32_t id = 0;
    if (!controlMembers->FindMember(InternNameString(name), &id, 0)) continue;
    CVar current = LogicalFalseCell(), converted = LogicalFalseCell();
    ReleaseCellOnExit releaseCurrent{current}, releaseConverted{converted};
    controlMembers->GetMember(id, current);
    if (!ConvertedFieldValue(current, value, converted)) continue;
    controlMembers->SetMember(id, converted);
    // The property is marked as changed only after its put has succeeded.
    if (properties) properties->MarkMemberChanged(id, 0);
  }
}

// Takes over one reference: the one Assign added to a given object, or the one a new field object
// was made with. Value and properties are in place before Listen, so the first notice meets a
// fully linked control.
void CDataLink::LinkField(ISupports* object, data::CFieldProps* field, bool givenAsObject) {
  field_ = field;
  fieldHolder_ = object ? object : static_cast<CSupports*>(field);
  fieldGivenAsObject_ = givenAsObject;
  ReadLinkedValue();
  CopyFieldProperties(control_.LanguageObject(), fieldHolder_);
  Listen(field->rowset, !givenAsObject);
}

void CDataLink::Read(CVar& out) const {
  out.Release();
  out.MakeEmpty();
  // Only a field given as an object reads back as that object; one found by name reads back as its
  // text.
  if (field_ && fieldGivenAsObject_ && text_.empty()) out.SetObject(fieldHolder_);
  else out.SetString(text_);
}

ISupports* CDataLink::AttachRowset(ISupports* rowset, bool set) {
  if (!set) return attached_;
  // Tested before the former attachment is dropped, so an unsuitable object changes nothing.
  if (rowset && !rowset->QueryInterface(kIidFieldProps) && !RowsetOf(rowset)) ThrowRuntimeError(kErrorNotAField);
  if (attachedRowset_) {
    attachedRowset_->Unadvise(&reader_);
    if (ISupports* aggregate = AggregateNotifiee(control_)) attachedRowset_->Unadvise(aggregate);
    attachedRowset_->Release();
    attachedRowset_ = nullptr;
  }
  if (attached_) attached_->Release();
  attached_ = rowset;
  if (!rowset) return nullptr;
  rowset->AddRef();
  // An object that is no rowset itself is only held; nothing is subscribed for it.
  if (data::CRowset* r = RowsetOf(rowset)) {
    r->AddRef();
    attachedRowset_ = r;
    if (ISupports* aggregate = AggregateNotifiee(control_)) r->Advise(aggregate, false);
  }
  return attached_;
}

VarType* CDataLink::LinkedValue() {
  // The control's cell holds a copy of the field, so a write to this cell does not reach the row.
  // That is why AssignValue goes through field_->SetValue instead.
  if (field_) return &control_.ValueCell();
  if (linkCell_.type == kTypeObject) return &linkCell_;
  if (linkCell_.type == kTypeVariableRef) return ResolveVariableReference(linkCell_);
  return IsLinked() ? nullptr : &control_.ValueCell();
}

int CDataLink::AssignValue(const VarType& value) {
  if (!IsLinked()) {
    control_.ValueCell().Assign(value);
    return 1;
  }
  VarType* target = LinkedValue();
  // Answers 0, without an error, when the reference resolves to nothing or the target is a
  // calculated field.
  if (!target || target->type == kTypeCalculatedField) return 0;
  if (field_) {
    writing_ = true;
    Scratch copy;
    copy.MakeOwnedCopy(value);
    try {
      field_->SetValue(copy, true);
    } catch (const RuntimeError&) {
      // The flag has to be cleared before the error goes on, or the reader would ignore later
      // moves of the row.
      writing_ = false;
      throw;
    }
    writing_ = false;
    // Reads back what the field really holds now, which makes up for the notices passed over
    // during the write.
    ReadLinkedValue();
  } else if (linkCell_.type == kTypeObject || IsMemoryReference(linkCell_)) {
    // The qualifier picks the free function; the bare name would find this method.
    vorn::AssignValue(value, *target);
  } else {
    ThrowRuntimeError(kErrorNoFieldObject);
  }
  return 1;
}

int CDataLink::AssignValueFromText(std::u16string_view text) {
  if (!IsLinked()) return 1;
  // The present value serves as the model for the conversion: "12" becomes a number for a numeric
  // target and stays text for a character one.
  VarType* model = LinkedValue();
  if (!model) return 0;
  Scratch converted;
  ValueFromText(text, converted, *model, false);
  // A borrowed string still points into the caller's text, so it gets a buffer of its own before
  // it is stored.
  if (converted.type == kTypeString && converted.TextBorrowed()) converted.MakeOwnString();
  return AssignValue(converted);
}

void CDataLink::ReadLinkedValue() {
  if (!field_) return;
  control_.SetModified(false);
  CVar& value = control_.ValueCell();
  // The field is read into a cell of its own first, so an error in GetValue leaves the control's
  // value untouched.
  Scratch read;
  field_->GetValue(read, true);
  value.Assign(read);
  data::CRowset* rowset = field_->rowset;
  // Past the last row there is no value to show, so a check box is set to false whatever the field
  // gave.
  if (rowset && rowset->endOfSet && control_.Kind() == kKindCheckBox) {
    value.Release();
    value.MakeEmpty();
    value.SetLogical(0);
  }
}

}  // namespace vorn

namespace vorn {

CDataLink& CPellanPanelObject::Link() {
  if (!link_) link_ = std::make_unique<CDataLink>(*this);
  return *link_;
}

void CPellanPanelObject::WithLinkedField(const std::function<void(CVar& field)>& bind) {
  // Calling Link() makes the link object when there is none yet, so the control need not have been
  // linked before.
  if (!Link().Field()) return;
  CVar cell;
  cell.MakeEmpty();
  Link().Read(cell);
  struct ReleaseCell {
    CVar& c;
    ~ReleaseCell() { c.Release(); }
  } release{cell};
  // Read gives an object only for a field assigned as one; for a field linked by name, bind is not
  // called.
  if (cell.type == kTypeObject) bind(cell);
}

bool LinksMemoField(CPellanPanelObject& control) {
  // The field kinds of a memo and of a memo read as text.
  constexpr uint8_t kFieldKindMemo = 3, kFieldKindMemoText = 26;
  const data::CFieldProps* field = control.Link().Field();
  return field && (field->valueType == kFieldKindMemo || field->valueType == kFieldKindMemoText ||
                   (TypeFlags(field->valueType) & kFlagMemo));
}

void RefreshLinkedControls(CDefWind& window) {
  // One control's error does not keep the others from being refreshed: the first is kept, the loop
  // runs to its end, and only then is it raised again.
  std::exception_ptr first;
  for (int i = 0; i < window.ControlCount(); ++i) {
    CPellanPanelObject* c = window.ControlAt(i);
    if (!c || !c->WindowHandle() || !c->Link().IsLinked()) continue;
    try {
      c->Link().ReadLinkedValue();
      c->UpdateDisplay();
    } catch (const CException&) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

}  // namespace vorn
