/*
 * Holds the design of a local database table while it is edited, checks requested changes against
 * the table type's data driver, and saves the result by creating or restructuring the table. The
 * field values live in the table definition, while states_ keeps one entry per field at the same
 * position, with its type position and, for loaded fields, the values it was loaded with. Insert,
 * delete and move must therefore change both lists alike. A refused change goes through Refuse,
 * which stores a code and text and returns false; an accepted one usually ends in Changed, which
 * marks the design modified and clears the last refusal. WillLoseData compares the fields with
 * their loaded values, and SaveStructure hands the whole definition to the engine in one step.
 */
#include "data/objects/table_structure_object.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "data/engine/data_objects.h"
#include "data/engine/engine_text.h"
#include "data/engine/error_mapping.h"
#include "data/engine/table_def_save.h"
#include "data/engine/table_structure.h"
#include "data/engine/vxe_data_driver.h"
#include "data/objects/field_object.h"
#include "data/objects/index_objects.h"
#include "data/objects/object_array.h"
#include "data/objects/table_def.h"
#include "engine/interp/errors.h"
#include "engine/interp/text_utils.h"
#include "platform/char_services.h"
#include "resources/strings.h"
#include "vxe/dbf_table.h"
#include "vxe/result_codes.h"

namespace vorn::data {
namespace {

// Compared with the low byte of a driver's logical type code, so callers mask with 0xFF first.
constexpr int kLogicalCharacter = 1;
constexpr int kLogicalLockInfo = 16;  // the lock field's kind

bool IsAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The characters of a field name a driver does not take.
std::u16string CharactersRefused(std::u16string_view name, bool blanksAllowed) {
  std::u16string refused;
  for (char16_t c : name) {
    // Code units from 0x80 up pass here; SetFieldName still measures the name in its converted
    // form.
    const bool ok = IsAsciiLetter(c) || IsAsciiDigit(c) || c == u'_' || c >= 0x80 || (blanksAllowed && c == u' ');
    // Each refused character is listed once, in order of first appearance: "a-b-c#" gives "-#".
    if (!ok && refused.find(c) == std::u16string::npos) refused += c;
  }
  return refused;
}

std::u16string StructureNumberText(int n) {
  std::u16string text;
  for (char c : std::to_string(n)) text += static_cast<char16_t>(c);
  return text;
}

// A capital first letter and the rest in small letters (ASCII letters only).
std::u16string CapitalFirst(std::u16string name) {
  // "CUST_ID" becomes "Cust_id"; digits, underscores and non-ASCII letters stay as they are.
  for (size_t i = 0; i < name.size(); ++i) {
    char16_t& c = name[i];
    if (i == 0 && c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
    else if (i > 0 && c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  }
  return name;
}

// The index objects whose key is the field alone (deleted ones too).
std::vector<CDbIndex*> IndexesOnField(CTableDef& def, size_t i) { return def.IndexesOfField(i); }

}  // namespace

// With a mode other than 1 nothing is loaded and the structure starts with no fields, so the
// caller adds them through InsertField or AppendField.
CTableStructure* CTableStructure::New(const TableFileSpec& spec, CDatabase* database, int mode) {
  auto* s = new CTableStructure();
  try {
    s->spec_ = spec;
    // defObject_ holds the reference; def_ is a plain pointer to the definition behind it and is
    // valid just as long as defObject_ is held.
    s->defObject_ = NewTableDefObject(nullptr, false);
    s->def_ = TableDefOf(s->defObject_);
    if (database) s->def_->SetDatabase(database);
    s->def_->SetTableType(spec.tableType == 2 ? u"CANTRIX" : u"TAZRA");
    s->def_->SetTableName(spec.fileName);
    if (mode == 1) {
      s->def_->Load();
      s->existing_ = true;
      // The loaded definition decides the table type from here on, whatever type the caller's spec
      // named.
      s->spec_.tableType = EqualsNoCase(s->def_->tableType, u"CANTRIX") ? 2 : 1;
      for (size_t i = 0, n = s->def_->FieldCount(); i < n; ++i) {
        FieldState f;
        f.isNew = false;
        // Type names are turned into driver positions after Load, when the definition knows its
        // real table type and so its driver.
        f.typePosition = s->TypePositionOfText(s->def_->FieldPropsAt(i)->type);
        // The loaded type, width and decimals are the baseline WillLoseData compares with; later
        // edits leave them alone.
        f.loadedType = f.typePosition;
        f.loadedWidth = s->def_->FieldPropsAt(i)->length;
        f.loadedDecimals = s->def_->FieldPropsAt(i)->decimalLength;
        s->states_.push_back(f);
      }
      // A table whose file may not be written is shown, not changed; so is
      // one marked read-only (no write permission for anyone), which a
      // user who could write it anyway (the superuser) should not change
      // by accident either.
      std::string path;
      bool exists = false;
      CDatabase* db = s->def_->Database();
      struct stat status {};
      // Two tests are needed because access answers for the current user: for a file with mode
      // 0444 it succeeds for the superuser, but 0444 & 0222 is 0, so the state still becomes 3.
      // Without a database the test is skipped and the state stays 0.
      if (db && vxe::ResolveTableName(db->handle, WideToCurrent(spec.fileName), "", path, exists, nullptr) == 0 &&
          exists &&
          (access(path.c_str(), W_OK) != 0 || (stat(path.c_str(), &status) == 0 && (status.st_mode & 0222) == 0)))
        s->designState_ = 3;
      // The lookup was just a question, so whatever it left in the error chain must not turn up in
      // a later error report.
      vxe::ClearErrorChain();
    }
  } catch (...) {
    // A failed load gives up the half-built object here, and the destructor then releases the
    // definition; the caller gets the exception and no pointer.
    s->Release();
    throw;
  }
  return s;
}

CTableStructure::~CTableStructure() {
  // Null when construction failed before the definition object was made.
  if (defObject_) defObject_->Release();
}

ISupports* CTableStructure::QueryInterface(int id) {
  switch (id) {
    // The cast picks the ITableStructure base among the two bases; TableStructureOf casts back
    // down the same way, so the two must stay matched. No reference is added.
    case kIidTableStructure: return static_cast<ITableStructure*>(this);
    case kIidTableDef:
    case kIidPrimaryKey:
    case kIidFindField:
    case kIidIndexKey:
    // These interfaces belong to the definition, so the query is passed on to it.
    case kIidDataDriver: return def_ ? def_->QueryInterface(id) : nullptr;
    default: return nullptr;
  }
}

CTableStructure* TableStructureOf(ISupports* object) {
  ISupports* iface = object ? object->QueryInterface(kIidTableStructure) : nullptr;
  // The downcast relies on CTableStructure being the class that answers for this interface id.
  return iface ? static_cast<CTableStructure*>(static_cast<ITableStructure*>(iface)) : nullptr;
}

bool CTableStructure::ValidPosition(int position) const {
  // Since states_ runs in step with the definition, a position valid here is also valid for
  // FieldPropsAt.
  return position >= 0 && static_cast<size_t>(position) < states_.size();
}

// Returns false so that callers can refuse and leave in one statement. Without a text the previous
// error text is replaced by an empty one, and the modified flag is not touched.
bool CTableStructure::Refuse(int code, std::u16string text) {
  lastError_ = code;
  errorText_ = std::move(text);
  return false;
}

// Clears the last refusal as well, so code that wants to report an error after a change must call
// Refuse last.
void CTableStructure::Changed() {
  modified_ = true;
  lastError_ = 0;
  errorText_.clear();
}

CVXEDataDriver* CTableStructure::DataDriver() { return def_->DataDriver(); }
CDatabase* CTableStructure::TableDatabase() { return def_->Database(); }
EngineLocale* CTableStructure::TableLocale() {
  CVXEDataDriver* driver = DataDriver();
  return driver ? &driver->Locale() : nullptr;
}

// Looks the file up again on each call; a failed lookup and a missing file both give an empty
// path.
std::u16string CTableStructure::ExistingTablePath() {
  CDatabase* db = TableDatabase();
  if (!db || spec_.fileName.empty()) return {};
  std::string path;
  bool exists = false, cantrix = false;
  const vxe::Result r = vxe::ResolveTableName(db->handle, WideToCurrent(spec_.fileName),
                                              spec_.tableType == 2 ? "CANTRIX" : "", path, exists, &cantrix);
  vxe::ClearErrorChain();
  return r == 0 && exists ? CurrentToWide(path) : std::u16string();
}

int CTableStructure::TableType() const { return spec_.tableType == 2 ? 2 : 1; }

void CTableStructure::SetTableTypeName(std::u16string_view name) {
  def_->SetTableType(name);
  // Read back from the definition rather than from the argument, so spec_ agrees with what the
  // definition holds.
  spec_.tableType = EqualsNoCase(def_->tableType, u"CANTRIX") ? 2 : 1;
}

std::u16string CTableStructure::TableTypeName() const { return def_->tableType; }

int CTableStructure::DecimalAllowance() const {
  return def_->DataDriver() && EqualsNoCase(def_->DataDriver()->DriverTypeName(), u"TAZRA") ? 2 : 0;
}

int CTableStructure::FieldCount() { return static_cast<int>(states_.size()); }

std::u16string CTableStructure::TableName() { return spec_.fileName; }

// Exact type names are tried first, then the driver's own name lookup. A name that neither knows
// gives position 0, so the result can be used as a type position without a check.
int CTableStructure::TypePositionOfText(const std::u16string& type) {
  CVXEDataDriver* driver = DataDriver();
  if (!driver) return 0;
  for (size_t i = 0, n = driver->FieldTypeCount(); i < n; ++i)
    if (EqualsNoCase(driver->FieldTypeName(i, false), type)) return static_cast<int>(i);
  try {
    return driver->FieldTypeIndexOfName(type);
  } catch (const RuntimeError&) {
    return 0;
  }
}

std::u16string CTableStructure::UnusedFieldName() {
  std::u16string base(ResourceString(34001));
  if (base.empty()) base = u"FIELD";
  CVXEDataDriver* driver = DataDriver();
  // The maximum is raised to at least 1 before the cast, since a negative length would turn into a
  // huge unsigned limit.
  const size_t limit = driver ? static_cast<size_t>(std::max(driver->MaxFieldNameLength(), 1)) : 10;
  for (int n = 1;; ++n) {
    const std::u16string digits = StructureNumberText(n);
    // The base is cut so that the digits fit: with a limit of 10, "LONGFIELDNAME" gives
    // "LONGFIELD1" for 1 and "LONGFIEL10" for 10. The loop ends at the first number whose name is
    // not taken.
    std::u16string name = base.substr(0, limit > digits.size() ? limit - digits.size() : 0) + digits;
    size_t at = 0;
    if (!def_->FindField(name, at)) return name;
  }
}

bool CTableStructure::InsertNewField(size_t position) {
  CVXEDataDriver* driver = DataDriver();
  if (!driver) return Refuse(kRefusedOther);
  if (states_.size() >= static_cast<size_t>(driver->MaxFieldCount()))
    return Refuse(kRefusedFull, ErrorMessageText(36, {}));
  // The driver's first character type, width 10.
  int type = 0;
  for (size_t i = 0, n = driver->FieldTypeCount(); i < n; ++i)
    if ((driver->LogicalTypeAt(i) & 0xFF) == kLogicalCharacter && driver->IsCreatable(i)) {
      type = static_cast<int>(i);
      break;
    }
  auto* f = new CFieldProps(kFieldFree);
  f->fieldName = UnusedFieldName();
  f->type = driver->FieldTypeName(static_cast<size_t>(type), false);
  f->length = driver->IsFixedWidth(static_cast<size_t>(type)) ? driver->DefaultWidth(static_cast<size_t>(type)) : 10;
  f->decimalLength = 0;
  ISupports* object = f->GetDispatch();
  position = std::min(position, states_.size());
  // A blank field changes nothing until it is named: a blank last row is
  // never saved.
  const bool wasModified = def_->modified;
  def_->InsertField(position, object);
  def_->modified = wasModified;
  // The field lives on in the definition; this gives up the local reference.
  object->Release();
  FieldState state;
  state.isNew = state.blank = true;
  state.typePosition = type;
  // Inserted at the same clamped position as in the definition, which keeps the two lists in step.
  states_.insert(states_.begin() + static_cast<std::ptrdiff_t>(position), state);
  // The refusal is cleared by hand because Changed would also mark the design modified, which a
  // blank row must not do.
  lastError_ = 0;
  errorText_.clear();
  return true;
}

bool CTableStructure::InsertField(int position) {
  // Positions out of range are moved to the nearest end: -5 inserts at the front, and one past the
  // count appends.
  return InsertNewField(static_cast<size_t>(std::clamp(position, 0, FieldCount())));
}

bool CTableStructure::AppendField() { return InsertNewField(states_.size()); }

// Appends a blank field and then fills it through the normal setters, so the driver's rules apply
// to copied fields too. If the name or type cannot be taken, the row is removed again.
bool CTableStructure::AppendFieldFromObject(ISupports* field) {
  CFieldProps* from = FieldOfObject(field);
  if (!from || !AppendField()) return false;
  const int at = FieldCount() - 1;
  CVXEDataDriver* driver = DataDriver();
  std::u16string name = from->fieldName;
  // Names of one table type go into the other as it keeps them: a Cantrix
  // table's with a capital first letter, a Tazra table's in capitals.
  if (driver && !driver->Has(CVXEDataDriver::kMixedCaseNames)) name = UpperWide(name);
  else name = CapitalFirst(name);
  if (!SetFieldName(at, name)) {
    // The field is still blank here, so DeleteField returns without calling Changed and the
    // refusal set by SetFieldName stays readable.
    DeleteField(at);
    return false;
  }
  // A field of another table type takes the type of the same logical kind
  // (an engine refusal of an unknown type name would reach the user).
  int type = -1;
  // The same type name wins; otherwise the first creatable type of the same logical kind is taken.
  // A logical code of 0 matches nothing and skips the second search.
  for (size_t i = 0, n = driver ? driver->FieldTypeCount() : 0; i < n && type < 0; ++i)
    if (EqualsNoCase(driver->FieldTypeName(i, false), from->type) && driver->IsCreatable(i)) type = static_cast<int>(i);
  const uint16_t logical = LogicalTypeCodeOfName(from->logicalType);
  for (size_t i = 0, n = driver ? driver->FieldTypeCount() : 0; i < n && type < 0 && logical; ++i)
    if ((driver->LogicalTypeAt(i) & 0xFF) == logical && driver->IsCreatable(i)) type = static_cast<int>(i);
  if (driver && type < 0) {
    DeleteField(at);
    // Must follow DeleteField: the field has a name by now, so deleting it runs Changed, which
    // would wipe this error.
    return Refuse(kRefusedOther, ErrorMessageText(26, from->fieldName));
  }
  if (!driver) type = 0;
  SetFieldType(at, type);
  if (driver && !driver->IsFixedWidth(static_cast<size_t>(type))) {
    // Width goes first because the decimal limit is computed from it. On a Tazra table a source
    // field of width 8 with 9 decimals ends with at most 6.
    SetFieldWidth(at, std::clamp(from->length, MinWidthOf(at), MaxWidthOf(at)));
    SetFieldDecimals(at, std::clamp(from->decimalLength, 0, MaxDecimalsOf(at)));
  }
  states_[static_cast<size_t>(at)].blank = false;
  return true;
}

// The checks run in a fixed order: empty, duplicate, refused characters, length. The first that
// fails sets the error code, and nothing in the field or its indexes changes before all have
// passed.
bool CTableStructure::SetFieldName(int position, std::u16string_view text) {
  if (!ValidPosition(position)) return Refuse(kRefusedOther);
  CVXEDataDriver* driver = DataDriver();
  const std::u16string name = TrimBlanks(text);
  CFieldProps* f = def_->FieldPropsAt(static_cast<size_t>(position));
  refusedChars_.clear();
  if (name.empty()) return Refuse(kRefusedOther);
  for (size_t i = 0, n = states_.size(); i < n; ++i) {
    // The field's own name is skipped, so changing just its letter case is not taken for a
    // duplicate.
    if (static_cast<int>(i) == position) continue;
    if (EqualsNoCase(def_->FieldPropsAt(i)->fieldName, name)) {
      // The interpreter's last error is set too, so a duplicate name can also be read from there.
      Errors().lastReported = 28;
      Errors().sharedArgument = name;
      return Refuse(kRefusedDuplicateName, ErrorMessageText(28, name));
    }
  }
  const bool blanks = driver && driver->Has(CVXEDataDriver::kBlankNames);
  refusedChars_ = CharactersRefused(name, blanks);
  // A first character that is legal elsewhere, such as a digit, is refused in first place and put
  // at the front of the list: "1st#" gives "1#". The name is known not to be empty here.
  if (driver && driver->Has(CVXEDataDriver::kLeadingLetter) && !IsAsciiLetter(name[0]) && name[0] < 0x80 &&
      refusedChars_.find(name[0]) == std::u16string::npos)
    refusedChars_.insert(refusedChars_.begin(), name[0]);
  if (!refusedChars_.empty()) return Refuse(kRefusedNameCharacters);
  // The length is measured in the converted text, as the driver's limit applies to that and not to
  // UTF-16 units.
  if (driver && WideToCurrent(name).size() > static_cast<size_t>(driver->MaxFieldNameLength()))
    return Refuse(kRefusedNameTooLong);
  const std::u16string old = f->fieldName;
  if (old != name) {
    // The indexes made in this design follow the new name; the loaded ones
    // follow it when the table is rebuilt.
    for (CDbIndex* index : def_->Indexes()) {
      if (!index->isNew) continue;
      std::string expression = WideToCurrent(index->expression), list = WideToCurrent(index->fieldList);
      const std::string from = WideToCurrent(old), to = WideToCurrent(name);
      if (RenameInExpression(expression, from, to)) index->expression = CurrentToWide(expression);
      if (RenameInExpression(list, from, to)) index->fieldList = CurrentToWide(list);
      // An index named after the field is renamed with it; one with a name of its own keeps it.
      if (EqualsNoCase(index->indexName, old)) index->indexName = name;
    }
    f->fieldName = name;
    def_->modified = true;
  }
  // Giving a name ends the blank state even when it equals the generated one, so from now on
  // deleting the field counts as a change.
  states_[static_cast<size_t>(position)].blank = false;
  Changed();
  return true;
}

bool CTableStructure::SetFieldType(int position, int typePosition) {
  CVXEDataDriver* driver = DataDriver();
  if (!ValidPosition(position) || !driver || typePosition < 0 ||
      static_cast<size_t>(typePosition) >= driver->FieldTypeCount() || !driver->IsCreatable(static_cast<size_t>(typePosition)))
    return Refuse(kRefusedOther, ErrorMessageText(26, {}));
  FieldState& state = states_[static_cast<size_t>(position)];
  if (state.typePosition == typePosition) return true;
  CFieldProps* f = def_->FieldPropsAt(static_cast<size_t>(position));
  const size_t from = static_cast<size_t>(state.typePosition), to = static_cast<size_t>(typePosition);
  // The new width depends on whether the old type was fixed in width, so both positions are taken
  // before state.typePosition is overwritten.
  f->length = WidthAfterTypeChange(f->length, driver->IsFixedWidth(from), driver->DefaultWidth(to), driver->MaxWidth(to),
                                   driver->IsFixedWidth(to));
  f->type = driver->FieldTypeName(to, false);
  state.typePosition = typePosition;
  if (driver->MaxDecimals(to) == 0 || driver->IsFixedWidth(to)) f->decimalLength = 0;
  // MaxDecimalsOf reads the field's current type and width, so both must already be the new ones.
  f->decimalLength = std::clamp(f->decimalLength, 0, std::max(MaxDecimalsOf(position), 0));
  // An index cannot stay on a type that does not allow one. Mode 0 is accepted for such types,
  // because the driver's index test applies to modes 1 and 2.
  if (!driver->IsIndexable(to)) SetFieldIndex(position, 0);
  def_->modified = true;
  Changed();
  return true;
}

int CTableStructure::MinWidthOf(int position) {
  CVXEDataDriver* driver = DataDriver();
  if (!ValidPosition(position) || !driver) return 0;
  const size_t type = static_cast<size_t>(states_[static_cast<size_t>(position)].typePosition);
  const int decimals = def_->FieldPropsAt(static_cast<size_t>(position))->decimalLength;
  // Decimals set the lower limit: 4 decimals on a Tazra numeric type need a width of 6, two more
  // for point and sign.
  if (decimals > 0) return decimals + (driver->MaxDecimals(type) > 0 ? DecimalAllowance() : 0);
  return driver->MinWidth(type);
}

int CTableStructure::MaxWidthOf(int position) {
  CVXEDataDriver* driver = DataDriver();
  if (!ValidPosition(position) || !driver) return 0;
  return driver->MaxWidth(static_cast<size_t>(states_[static_cast<size_t>(position)].typePosition));
}

int CTableStructure::MaxDecimalsOf(int position) {
  CVXEDataDriver* driver = DataDriver();
  if (!ValidPosition(position) || !driver) return 0;
  const size_t type = static_cast<size_t>(states_[static_cast<size_t>(position)].typePosition);
  if (driver->MaxDecimals(type) == 0) return 0;
  // With the Tazra allowance of 2, width 10 leaves up to 8 decimals, further capped by the type's
  // own maximum; width 1 gives -1, which becomes 0.
  const int byWidth = def_->FieldPropsAt(static_cast<size_t>(position))->length - DecimalAllowance();
  return std::max(0, std::min(byWidth, static_cast<int>(driver->MaxDecimals(type))));
}

bool CTableStructure::SetFieldWidth(int position, int width) {
  if (!ValidPosition(position)) return Refuse(kRefusedOther);
  // The minimum depends on the current decimals. To narrow a Tazra field with 4 decimals below 6,
  // lower the decimals first.
  if (width < MinWidthOf(position) || width > MaxWidthOf(position)) return Refuse(kRefusedOther);
  CFieldProps* f = def_->FieldPropsAt(static_cast<size_t>(position));
  if (f->length != width) {
    f->length = width;
    def_->modified = true;
  }
  Changed();
  return true;
}

bool CTableStructure::SetFieldDecimals(int position, int decimals) {
  if (!ValidPosition(position)) return Refuse(kRefusedOther);
  // The mirror of the width rule: the limit comes from the current width, so widen the field
  // before raising its decimals past it.
  if (decimals < 0 || decimals > MaxDecimalsOf(position)) return Refuse(kRefusedOther);
  CFieldProps* f = def_->FieldPropsAt(static_cast<size_t>(position));
  if (f->decimalLength != decimals) {
    f->decimalLength = decimals;
    def_->modified = true;
  }
  Changed();
  return true;
}

bool CTableStructure::DeleteField(int position) {
  if (!ValidPosition(position)) return Refuse(kRefusedOther);
  // Indexes are found by field position, so they must be marked before RemoveField shifts the
  // positions. They are marked as removed, not erased from the list.
  for (CDbIndex* index : IndexesOnField(*def_, static_cast<size_t>(position)))
    if (!index->deleted) index->SetChangeState(kIndexRemoved);
  const FieldState gone = states_[static_cast<size_t>(position)];
  // Stays set for the rest of the design: adding a field of the same name again does not bring the
  // old values back.
  if (!gone.isNew) lostData_ = true;
  const bool wasModified = def_->modified;
  def_->RemoveField(static_cast<size_t>(position));
  states_.erase(states_.begin() + position);
  // Dropping a row that was never filled in leaves no trace: the definition's flag is put back and
  // Changed is not called, so the last refusal survives.
  if (gone.isNew && gone.blank) {
    def_->modified = wasModified;
    return true;
  }
  def_->modified = true;
  Changed();
  return true;
}

void CTableStructure::DeleteAllFields() {
  // Goes from the last field to the first, so the positions still to come do not shift: three
  // fields go as 2, 1, 0.
  for (int i = FieldCount(); i-- > 0;) DeleteField(i);
}

bool CTableStructure::MoveField(int from, int to) {
  if (!ValidPosition(from) || !ValidPosition(to)) return Refuse(kRefusedOther);
  if (from == to) return true;
  def_->MoveField(static_cast<size_t>(from), static_cast<size_t>(to));
  const FieldState moved = states_[static_cast<size_t>(from)];
  states_.erase(states_.begin() + from);
  // The target is the position in the finished list. Moving A from 0 to 2 in A B C D leaves B C D,
  // and inserting at 2 gives B C A D.
  states_.insert(states_.begin() + to, moved);
  Changed();
  return true;
}

int CTableStructure::FieldIndex(int position) {
  if (!ValidPosition(position)) return 0;
  // A primary index is not reported here, so a field whose one index is the primary key gives 0.
  for (CDbIndex* index : IndexesOnField(*def_, static_cast<size_t>(position)))
    if (!index->deleted && !index->primary) return index->descending ? 2 : 1;
  return 0;
}

bool CTableStructure::SetFieldIndex(int position, int mode) {
  if (!ValidPosition(position) || mode < 0 || mode > 2) return Refuse(kRefusedOther);
  CVXEDataDriver* driver = DataDriver();
  const size_t type = static_cast<size_t>(states_[static_cast<size_t>(position)].typePosition);
  if (mode != 0 && (!driver || !driver->IsIndexable(type))) return Refuse(kRefusedOther);
  // The driver cannot be null at this point, since the test above has already refused mode 2
  // without one.
  if (mode == 2 && !driver->Has(CVXEDataDriver::kDescendingIndexes)) return Refuse(kRefusedOther);
  if (FieldIndex(position) == mode) return true;
  std::vector<CDbIndex*> indexes = IndexesOnField(*def_, static_cast<size_t>(position));
  // Primary indexes are taken out of the list, so no mode given here can remove or reorder the
  // primary key.
  std::erase_if(indexes, [](CDbIndex* x) { return x->primary; });
  if (mode == 0) {
    for (CDbIndex* index : indexes)
      if (!index->deleted) index->SetChangeState(kIndexRemoved);
  } else if (!indexes.empty()) {
    // The field's index (a deleted one comes back) in the new order.
    CDbIndex* index = indexes.front();
    index->descending = mode == 2;
    // An index made in this design is still to be created and stays new; a loaded one is marked as
    // changed.
    index->SetChangeState(index->isNew ? kIndexNew : kIndexChanged);
  } else {
    // Depending on the driver, the key is stored as an expression holding the field name or as a
    // field list with one entry.
    const bool expressions = driver->Has(CVXEDataDriver::kExpressionIndexes);
    ISupports* object = NewDbIndexObject(def_->indexes, expressions ? 1 : 0, true);
    CDbIndex* index = DbIndexOf(object);
    const std::u16string name = def_->FieldPropsAt(static_cast<size_t>(position))->fieldName;
    index->indexName = name;
    if (expressions) index->expression = name;
    else SetIndexKeyFields(*index, {name});
    index->descending = mode == 2;
    index->SetChangeState(kIndexNew);
    CVar cell{};
    cell.SetObject(object);
    ObjectArrayOf(def_->indexes)->Add(cell);
    // The index lives on through the definition's array; the cell and the creating reference are
    // both given up here.
    cell.Release();
    object->Release();
  }
  def_->modified = true;
  Changed();
  return true;
}

// Takes over the file and database names but not the table type, which is changed through
// SetTableTypeName.
void CTableStructure::SetTableSpec(const TableFileSpec& spec) {
  spec_.fileName = spec.fileName;
  spec_.databaseName = spec.databaseName;
  def_->SetTableName(spec.fileName);
}

// Two flags count: modified_ for changes made through this object, and the definition's own for
// changes made to it directly.
bool CTableStructure::IsModified() { return modified_ || def_->IsModified(); }

bool CTableStructure::IsBlankNewField(int position) {
  return ValidPosition(position) && states_[static_cast<size_t>(position)].blank;
}

bool CTableStructure::IsNewField(int position) {
  return ValidPosition(position) && states_[static_cast<size_t>(position)].isNew;
}

bool CTableStructure::IsKindLocked(int position) {
  CVXEDataDriver* driver = DataDriver();
  if (!ValidPosition(position) || !driver) return false;
  const size_t type = static_cast<size_t>(states_[static_cast<size_t>(position)].typePosition);
  // Either the logical kind in the low byte or the native type code is enough to lock the field.
  if ((driver->LogicalTypeAt(type) & 0xFF) == kLogicalLockInfo || driver->NativeTypeAt(type) == vxe::kNativeLockInfo)
    return true;
  // The change-detection field a table was converted with is the lock
  // field too, whatever type it was written with.
  return !states_[static_cast<size_t>(position)].isNew && driver->IsTazra() &&
         EqualsNoCase(def_->FieldPropsAt(static_cast<size_t>(position))->fieldName, u"_TAZRALOCK");
}

bool CTableStructure::WillLoseData() {
  if (!existing_) return false;
  if (lostData_ || !def_->RemovedFields().empty()) return true;
  for (size_t i = 0; i < states_.size(); ++i) {
    const FieldState& s = states_[i];
    if (s.isNew) continue;
    const CFieldProps* f = def_->FieldPropsAt(i);
    // Compares with the loaded state, so a change that was undone does not count. For a field
    // loaded with width 10 and 2 decimals, 12 and 2 lose nothing, while 8 and 2 or 12 and 1 do.
    if (s.typePosition != s.loadedType || f->length < s.loadedWidth || f->decimalLength < s.loadedDecimals) return true;
  }
  return false;
}

std::u16string CTableStructure::FieldName(int position) {
  return ValidPosition(position) ? def_->FieldPropsAt(static_cast<size_t>(position))->fieldName : std::u16string();
}

std::u16string CTableStructure::FieldTypeName(int position, bool withLetter) {
  CVXEDataDriver* driver = DataDriver();
  if (!ValidPosition(position) || !driver) return {};
  return driver->FieldTypeName(static_cast<size_t>(states_[static_cast<size_t>(position)].typePosition), withLetter);
}

int CTableStructure::FieldTypePosition(int position) {
  // -1 marks a bad position, because 0 is a real type position.
  return ValidPosition(position) ? states_[static_cast<size_t>(position)].typePosition : -1;
}

int CTableStructure::FieldWidth(int position) {
  return ValidPosition(position) ? def_->FieldPropsAt(static_cast<size_t>(position))->length : 0;
}

int CTableStructure::FieldDecimals(int position) {
  return ValidPosition(position) ? def_->FieldPropsAt(static_cast<size_t>(position))->decimalLength : 0;
}

ISupports* CTableStructure::FieldObject(int position) {
  if (!ValidPosition(position)) return nullptr;
  // A designed field takes custom properties where the table keeps field
  // attributes: a DBF table of level 7 (as the definition's level is now).
  if (CFieldProps* f = def_->FieldPropsAt(static_cast<size_t>(position))) {
    // Set on each request, since the table type and level may have changed since the object was
    // last handed out.
    f->structureField = true;
    f->customPropertiesAllowed = TableType() == 1 && std::atoi(WideToCurrent(def_->version).c_str()) == 7;
  }
  return def_->FieldObjectAt(static_cast<size_t>(position));
}

bool CTableStructure::UsesPrimaryKeys() {
  CVXEDataDriver* driver = DataDriver();
  return driver && driver->Has(CVXEDataDriver::kPrimaryKeys);
}

bool CTableStructure::HasPrimaryKey() {
  if (!def_->keyFields.empty()) return true;
  for (CDbIndex* index : def_->Indexes())
    if (index->primary && !index->deleted) return true;
  return false;
}

std::vector<int> CTableStructure::AvailableTypes() {
  std::vector<int> types;
  CVXEDataDriver* driver = DataDriver();
  for (size_t i = 0, n = driver ? driver->FieldTypeCount() : 0; i < n; ++i)
    if (driver->IsCreatable(i) && !EqualsNoCase(driver->FieldTypeName(i, false), u"TAZRALOCK"))
      types.push_back(static_cast<int>(i));
  return types;
}

// The argument is not used. Failures arrive in three ways: a thrown runtime error, a pending
// interpreter error, or an engine result code. All end in Refuse, and the design keeps its
// modified flag.
bool CTableStructure::SaveStructure(int) {
  if (spec_.fileName.empty()) return Refuse(kRefusedOther, ErrorMessageText(2, {}));
  TableDefSaveResult saved;
  try {
    saved = existing_ ? RestructureTableFromDef(*def_) : CreateTableFromDef(*def_);
  } catch (const RuntimeError&) {
    return Refuse(kRefusedOther, ErrorMessageText(Errors().lastReported, Errors().sharedArgument));
  }
  if (!saved.ok) {
    // A pending error already carries its number and text, so it goes before the engine's result
    // code.
    if (saved.pendingError) return Refuse(kRefusedOther, ErrorMessageText(saved.pendingError, saved.pendingText));
    // The code is mapped before the error chain is cleared; a code with no mapped number is
    // reported as error 2.
    const MappedError mapped = MapEngineCode(static_cast<uint16_t>(saved.result));
    vxe::ClearErrorChain();
    return Refuse(kRefusedOther, ErrorMessageText(mapped.number ? mapped.number : 2, mapped.text));
  }
  modified_ = false;
  // Tested first because calling an empty std::function throws.
  if (designer_) designer_();
  return true;
}

void CTableStructure::NoteChangedElsewhere() {
  def_->modified = true;
  Changed();
  if (designer_) designer_();
}

// The type, the indexes and both modified flags stay as they are, and a bad position is ignored.
// The caller is expected to apply the wanted values afterwards through the setters.
void CTableStructure::RestoreFieldValues(int position, std::u16string_view name, int width, int decimals) {
  if (!ValidPosition(position)) return;
  CFieldProps* f = def_->FieldPropsAt(static_cast<size_t>(position));
  f->fieldName = std::u16string(name);
  f->length = width;
  f->decimalLength = decimals;
}

}  // namespace vorn::data
