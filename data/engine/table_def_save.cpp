#include "data/engine/table_def_save.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "data/engine/engine_text.h"
#include "data/engine/field_values.h"
#include "data/engine/server_table.h"
#include "data/engine/table_backups.h"
#include "data/engine/table_structure.h"
#include "data/engine/vxe_data_driver.h"
#include "data/objects/field_object.h"
#include "data/objects/index_objects.h"
#include "data/objects/table_def.h"
#include "engine/interp/errors.h"
#include "engine/objects/assoc_array.h"
#include "engine/objects/property_bag.h"
#include "vxe/dbf_format.h"
#include "vxe/cantrix_table.h"
#include "vxe/cursor.h"
#include "vxe/dbf_table.h"
#include "vxe/restructure.h"
#include "vxe/value_coding.h"
#include "vxe/result_codes.h"

namespace vorn::data {
namespace {

// The DBF type letter of a field's type text (a type name as a field
// shows it, or a letter), through the driver's list when it is no name.
char TypeLetterOf(CVXEDataDriver& driver, const std::u16string& type) {
  uint16_t native = DbfNativeTypeOfName(type);
  if (!native) native = driver.NativeTypeAt(static_cast<size_t>(driver.FieldTypeIndexOfName(type)));
  const vxe::DbfFieldType* t = vxe::DbfFieldTypeOfNative(native);
  return t ? t->letter : 'C';
}

std::string Narrow(std::u16string_view text) { return WideToCurrent(text); }

// A field's custom properties (its language object's custom text members).
std::vector<std::pair<std::u16string, std::u16string>> CustomTextsOf(const CFieldProps& f) {
  if (!f.dispatch) return {};
  return CustomPropertyTexts(f.dispatch);
}

}  // namespace

std::vector<std::u16string> KeyFieldNames(std::u16string_view list) {
  std::vector<std::u16string> names;
  std::u16string name;
  auto take = [&] {
    const size_t a = name.find_first_not_of(u' '), b = name.find_last_not_of(u' ');
    if (a != std::u16string::npos) names.push_back(name.substr(a, b - a + 1));
    name.clear();
  };
  for (char16_t ch : list) {
    if (ch == u';' || ch == u'+') take();
    else name += ch;
  }
  take();
  return names;
}

namespace {

// The tag of an index object: its key expression, or the key fields its
// field list names (joined into one key); refused as the language refuses
// an index definition (the error left in `refused`).
bool IndexOf(const CDbIndex& x, CTableDef& def, StructureIndex& s, TableDefSaveResult& refused) {
  constexpr size_t kExpressionRoom = 220;
  auto fail = [&](int error, std::u16string text = {}) {
    refused = {};
    refused.pendingError = error;
    refused.pendingText = std::move(text);
    return false;
  };
  s = {};
  s.indexName = Narrow(x.indexName);
  if (!x.expression.empty()) {
    if (x.expression.size() > kExpressionRoom) return fail(183);
    s.expression = Narrow(x.expression);
  } else {
    // "A;B" or "A+B": every name a field of the definition.
    std::vector<std::pair<std::string, char>> key;
    std::u16string unknown;
    for (const std::u16string& name : KeyFieldNames(x.fieldList)) {
      size_t at = 0;
      if (!def.FindField(name, at)) {
        if (unknown.empty()) unknown = name;
        continue;
      }
      const CFieldProps* f = def.FieldPropsAt(at);
      CVXEDataDriver* driver = def.DataDriver();
      key.emplace_back(Narrow(f->fieldName), driver ? TypeLetterOf(*driver, f->type) : 'C');
    }
    if (!unknown.empty()) return fail(40, unknown);
    if (key.empty()) return fail(174);
    s.expression = BuildKeyExpression(key);
  }
  if (x.forExpression.size() > kExpressionRoom) return fail(183);
  s.forExpression = Narrow(x.forExpression);
  if (s.indexName.empty() && !x.primary) return fail(166);
  s.descending = x.descending;
  s.unique = x.distinct ? 33 : (x.unique ? 1 : 0);
  s.primary = x.primary;
  return true;
}

// What the model's refusal leaves pending.
TableDefSaveResult Refused(const TableStructure& s, vxe::Result result) {
  TableDefSaveResult out;
  out.result = result ? result : s.FieldResult();
  out.pendingError = s.PendingError();
  out.pendingText = CurrentToWide(s.PendingErrorText());
  return out;
}

TableDefSaveResult Saved(TableStructure& s) {
  const vxe::Result r = s.Save();
  if (r != vxe::kOk) return Refused(s, r);
  TableDefSaveResult out;
  out.ok = true;
  return out;
}

// A value of a constraint property in the field's stored form; empty when
// it has none or the field cannot take it.
std::string StoredValue(const CVar& cell, char letter, int width, int decimals) {
  vxe::FieldValue value;
  if (cell.Is(kFlagCharacter)) {
    if (cell.View().empty()) return {};
    value = WideToCurrent(cell.View());
  } else if (cell.Is(kFlagNumeric)) {
    value = cell.ToDouble();
  } else if (cell.Is(kFlagDate)) {
    const int32_t day = cell.ToDate();
    if (day == kBlankDate) return {};
    value = vxe::EngineDate{day - vxe::kJulianDayOfEngineDay1 + 1};
  } else {
    return {};
  }
  vxe::FieldDesc desc;
  desc.name = "X";
  const vxe::DbfFieldType* t = vxe::FindDbfFieldType(letter);
  if (!t) return {};
  desc.type = t->nativeType;
  desc.units1 = static_cast<int16_t>(width);
  desc.units2 = static_cast<int16_t>(decimals);
  vxe::DbfField field;
  if (vxe::MakeDbfField(desc, 7, field) != vxe::kOk) {
    vxe::ClearErrorChain();
    return {};
  }
  std::string bytes(field.width, ' ');
  if (vxe::EncodeFieldValue(field, value, vxe::kTranslateLogical, reinterpret_cast<uint8_t*>(bytes.data())) !=
      vxe::kOk) {
    vxe::ClearErrorChain();
    return {};
  }
  return bytes;
}

// The validity checks of the definition's fields.
std::vector<vxe::FieldCheck> ChecksOf(CTableDef& def) {
  std::vector<vxe::FieldCheck> checks;
  CVXEDataDriver* driver = def.DataDriver();
  for (size_t i = 0, n = def.FieldCount(); i < n && driver; ++i) {
    const CFieldProps* f = def.FieldPropsAt(i);
    if (!f) continue;
    const char letter = TypeLetterOf(*driver, f->type);
    vxe::FieldCheck c;
    c.field = static_cast<uint16_t>(i + 1);
    c.required = f->required;
    c.minimum = StoredValue(f->minimum, letter, f->length, f->decimalLength);
    c.maximum = StoredValue(f->maximum, letter, f->length, f->decimalLength);
    c.defaultValue = StoredValue(f->defaultValue, letter, f->length, f->decimalLength);
    if (c.required || !c.minimum.empty() || !c.maximum.empty() || !c.defaultValue.empty()) checks.push_back(c);
  }
  // The table's constraints, in the order of their names.
  std::vector<std::u16string> names, texts;
  if (def.constraints && ListProperties(def.constraints, names, texts)) {
    std::vector<std::pair<std::u16string, std::u16string>> named;
    for (size_t i = 0; i < names.size(); ++i) named.emplace_back(names[i], texts[i]);
    std::sort(named.begin(), named.end());
    for (const auto& [name, text] : named) {
      vxe::FieldCheck c;
      c.constraint = Narrow(text);
      if (!c.constraint.empty()) checks.push_back(std::move(c));
    }
  }
  return checks;
}

// An index object of a .db table: its key fields by their numbers in the
// definition; refused as the language refuses such an index (no key
// expressions or conditions, a name unless it is the key or one ascending
// field).
bool CantrixIndexOf(const CDbIndex& x, CTableDef& def, vxe::IndexDesc& d, TableDefSaveResult& refused) {
  auto fail = [&](int error, std::u16string text = {}) {
    refused = {};
    refused.pendingError = error;
    refused.pendingText = std::move(text);
    return false;
  };
  if (!x.expression.empty() || !x.forExpression.empty()) return fail(236);
  d = vxe::IndexDesc{};
  for (const std::u16string& name : KeyFieldNames(x.fieldList)) {
    size_t at = 0;
    if (!def.FindField(name, at)) return fail(40, name);
    if (d.fieldCount < std::size(d.keyFields)) d.keyFields[d.fieldCount++] = static_cast<uint16_t>(at + 1);
  }
  if (d.fieldCount == 0) return fail(174);
  if (x.indexName.empty() && !x.primary && (d.fieldCount > 1 || x.descending)) return fail(166);
  d.fileName = Narrow(x.indexName);
  d.primary = x.primary ? 1 : 0;
  d.unique = x.distinct ? 33 : (x.unique ? 1 : 0);
  d.descending = x.descending ? 1 : 0;
  d.maintained = 1;
  return true;
}

// A .db table is rebuilt: every field of the definition with the format's
// own type (kept as it was when neither type nor width changed), the
// table's indexes following their fields, the index objects added, changed
// or dropped, and the key set again when it changed.
// A Field object's checks as a .db field's of the given native type, the
// values as the format's kinds: texts, numbers, short and long integers,
// dates; a value for another kind of field is not made here. False: the
// field has none.
bool CantrixCheckOf(const CFieldProps& f, uint16_t type, vxe::ValidityCheck& check) {
  auto valueOf = [&](const CVar& cell, vxe::FieldValue& out) {
    if (cell.Is(kFlagCharacter) && !cell.View().empty()) {
      out = Narrow(cell.View());
    } else if (cell.Is(kFlagDate) && cell.ToDate() != kBlankDate) {
      out = vxe::DateOfJulianDay(cell.ToDate());
    } else if (cell.Is(kFlagNumeric)) {
      const double v = cell.ToDouble();
      if (type == 0x105) out = static_cast<int16_t>(v);
      else if (type == 0x10B || type == 0x10F) out = static_cast<int32_t>(v);
      else if (type == 0x102 || type == 0x103) out = v;
      else RaiseNotAvailable(u"validity checks of this kind of .db field");
    } else {
      return false;
    }
    return true;
  };
  check.required = f.required;
  check.hasMin = valueOf(f.minimum, check.minimum);
  check.hasMax = valueOf(f.maximum, check.maximum);
  check.hasDefault = valueOf(f.defaultValue, check.defaultValue);
  return check.required || check.hasMin || check.hasMax || check.hasDefault;
}

// Two check values alike.
bool SameCheckValue(const vxe::FieldValue& a, const vxe::FieldValue& b) {
  if (a.index() != b.index()) return false;
  if (const auto* x = std::get_if<vxe::EngineDate>(&a)) return x->days == std::get<vxe::EngineDate>(b).days;
  if (const auto* x = std::get_if<vxe::EngineTimeStamp>(&a)) return x->ms == std::get<vxe::EngineTimeStamp>(b).ms;
  if (const auto* x = std::get_if<std::string>(&a)) return *x == std::get<std::string>(b);
  if (const auto* x = std::get_if<double>(&a)) return *x == std::get<double>(b);
  if (const auto* x = std::get_if<int16_t>(&a)) return *x == std::get<int16_t>(b);
  if (const auto* x = std::get_if<int32_t>(&a)) return *x == std::get<int32_t>(b);
  return true;
}

TableDefSaveResult RestructureCantrixFromDef(CTableDef& def, CVXEDataDriver& driver) {
  const vxe::DatabaseHandle db = def.Database()->handle;
  const std::string name = Narrow(def.loadedName.empty() ? def.tableName : def.loadedName);
  TableDefSaveResult out;
  std::vector<vxe::FieldDesc> loaded;
  std::vector<vxe::ValidityCheck> wasChecks;
  vxe::CursorProps props;
  {
    vxe::OpenTableArgs a;
    a.name = name;
    a.driverType = "CANTRIX";
    a.readOnly = true;
    a.translateMode = vxe::kTranslateNative;
    vxe::CursorHandle c = 0;
    if ((out.result = vxe::OpenTable(db, a, c)) != vxe::kOk) return out;
    out.result = vxe::GetFieldDescs(c, loaded);
    if (out.result == vxe::kOk) out.result = vxe::GetCursorProps(c, props);
    if (out.result == vxe::kOk) out.result = vxe::GetValidityChecks(c, wasChecks);
    const vxe::Result closed = vxe::CloseCursor(c);
    if (out.result == vxe::kOk) out.result = closed;
    if (out.result != vxe::kOk) return out;
  }
  vxe::RestructureDesc d;
  d.name = name;
  d.driverType = "CANTRIX";
  if (!def.loadedName.empty() && !EqualsNoCase(def.loadedName, def.tableName)) d.saveAs = Narrow(def.tableName);
  std::vector<vxe::ValidityCheck> checks;
  for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
    const CFieldProps* f = def.FieldPropsAt(i);
    if (!f) continue;
    vxe::RestructureField rf;
    rf.field.name = Narrow(f->fieldName);
    rf.field.type = driver.NativeTypeAt(static_cast<size_t>(driver.FieldTypeIndexOfName(f->type)));
    rf.field.units1 = static_cast<int16_t>(f->length);
    rf.field.units2 = static_cast<int16_t>(f->decimalLength);
    rf.operation = vxe::kFieldAdd;
    if (f->kind == kFieldOfCursor && f->index >= 0 && static_cast<size_t>(f->index) < loaded.size()) {
      const vxe::FieldDesc& was = loaded[static_cast<size_t>(f->index)];
      rf.formerNumber = static_cast<uint16_t>(f->index + 1);
      rf.operation = was.type == rf.field.type && was.units1 == rf.field.units1 ? vxe::kFieldKeep : vxe::kFieldModify;
    }
    // The field's checks as its Field object has them; those of a kind the
    // Field objects do not carry, and a picture, stay as the field had them.
    vxe::ValidityCheck check;
    check.field = static_cast<uint16_t>(d.fields.size() + 1);
    const vxe::ValidityCheck* was = nullptr;
    for (const vxe::ValidityCheck& w : wasChecks)
      if (rf.formerNumber != 0 && w.field == rf.formerNumber) was = &w;
    if (was) check.picture = was->picture;
    if (IsCantrixCheckKind(rf.field.type)) {
      CantrixCheckOf(*f, rf.field.type, check);
    } else {
      CantrixCheckOf(*f, rf.field.type, check);
      if (!check.hasMin && !check.hasMax && !check.hasDefault && was &&
          loaded[rf.formerNumber - 1u].type == rf.field.type) {
        check.hasMin = was->hasMin, check.minimum = was->minimum;
        check.hasMax = was->hasMax, check.maximum = was->maximum;
        check.hasDefault = was->hasDefault, check.defaultValue = was->defaultValue;
      }
    }
    // Default values cannot be given to a table that integrity rules tie to
    // others (those it had stay).
    if (props.refCount != 0 && check.hasDefault &&
        !(was && was->hasDefault && SameCheckValue(was->defaultValue, check.defaultValue)))
      ThrowRuntimeError(45);
    if (check.required || check.hasMin || check.hasMax || check.hasDefault || !check.picture.empty())
      checks.push_back(std::move(check));
    d.fields.push_back(std::move(rf));
  }
  d.cantrixChecks = std::move(checks);
  for (const CDbIndex* x : def.Indexes()) {
    const int state = x->ChangeState();
    vxe::RestructureIndex ri;
    if (state == kIndexNew || state == kIndexChanged) {
      if (!CantrixIndexOf(*x, def, ri.desc, out)) return out;
    }
    if (x->isNew && state != kIndexNew) continue;
    if (!x->isNew && state != kIndexUnchanged) {
      // A changed index goes under its old name and comes back as it is now.
      vxe::RestructureIndex drop;
      drop.operation = 4;
      drop.desc.fileName = Narrow(x->engineText);
      drop.desc.primary = x->primary ? 1 : 0;
      d.indexes.push_back(drop);
    }
    if (state == kIndexNew || state == kIndexChanged) {
      ri.operation = 1;
      d.indexes.push_back(std::move(ri));
    }
  }
  // The key: a changed one goes, and the definition's new one is made.
  if (def.keyChanged || def.keyDropped) {
    vxe::RestructureIndex drop;
    drop.operation = 4;
    drop.desc.primary = 1;
    d.indexes.push_back(drop);
    if (!def.keyFields.empty()) {
      vxe::RestructureIndex key;
      key.operation = 1;
      key.desc.primary = 1;
      key.desc.unique = 33;
      key.desc.maintained = 1;
      for (uint16_t number : def.keyFields)
        if (key.desc.fieldCount < std::size(key.desc.keyFields)) key.desc.keyFields[key.desc.fieldCount++] = number;
      d.indexes.push_back(key);
    }
  }
  vxe::RestructuredFiles made;
  if ((out.result = vxe::RestructureTable(db, d, made)) != vxe::kOk) return out;
  if (d.saveAs.empty()) {
    std::string path;
    bool exists = false, cantrix = false;
    out.result = vxe::ResolveTableName(db, name, "CANTRIX", path, exists, &cantrix);
    if (out.result == vxe::kOk) out.result = SwapInRebuiltCantrix(path, made);
    if (out.result != vxe::kOk) {
      vxe::DeleteCantrixTable(made.table);
      return out;
    }
  }
  out.ok = true;
  return out;
}

// A .db table made from a definition: its fields with the format's own
// types, then its key and new index objects made on it; an index it
// refuses takes the new table away again.
TableDefSaveResult CreateCantrixFromDef(CTableDef& def, CVXEDataDriver& driver) {
  const vxe::DatabaseHandle db = def.Database()->handle;
  TableDefSaveResult out;
  vxe::TableDesc t;
  t.name = Narrow(def.tableName);
  t.driverType = "CANTRIX";
  int autoFields = 0;
  for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
    const CFieldProps* f = def.FieldPropsAt(i);
    if (!f) continue;
    vxe::FieldDesc d;
    d.name = Narrow(f->fieldName);
    d.type = driver.NativeTypeAt(static_cast<size_t>(driver.FieldTypeIndexOfName(f->type)));
    vxe::ValidityCheck check;
    check.field = static_cast<uint16_t>(i + 1);
    if (CantrixCheckOf(*f, d.type, check)) t.validity.push_back(std::move(check));
    d.units1 = static_cast<int16_t>(f->length);
    d.units2 = static_cast<int16_t>(f->decimalLength);
    autoFields += d.type == 0x10F ? 1 : 0;
    t.fields.push_back(std::move(d));
  }
  if (autoFields >= 2) {
    out.pendingError = 122;
    return out;
  }
  std::vector<vxe::IndexDesc> indexes;
  if (!def.keyFields.empty()) {
    vxe::IndexDesc key;
    key.primary = 1;
    key.unique = 33;
    key.maintained = 1;
    for (uint16_t number : def.keyFields)
      if (key.fieldCount < std::size(key.keyFields)) key.keyFields[key.fieldCount++] = number;
    indexes.push_back(key);
  }
  for (const CDbIndex* x : def.Indexes()) {
    if (x->ChangeState() != kIndexNew) continue;
    vxe::IndexDesc d;
    if (!CantrixIndexOf(*x, def, d, out)) return out;
    indexes.push_back(d);
  }
  if ((out.result = vxe::CreateTable(db, true, t)) != vxe::kOk) return out;
  vxe::OpenTableArgs a;
  a.name = t.name;
  a.driverType = "CANTRIX";
  a.exclusive = true;
  vxe::CursorHandle c = 0;
  if ((out.result = vxe::OpenTable(db, a, c)) == vxe::kOk) {
    for (const vxe::IndexDesc& d : indexes)
      if ((out.result = vxe::AddIndex(db, c, d)) != vxe::kOk) break;
    const vxe::Result closed = vxe::CloseCursor(c);
    if (out.result == vxe::kOk) out.result = closed;
  }
  if (out.result != vxe::kOk) {
    (void)vxe::DeleteTable(db, t.name, "CANTRIX");
    return out;
  }
  out.ok = true;
  return out;
}

int LevelOf(const CTableDef& def) {
  const int level = std::atoi(Narrow(def.version).c_str());
  return level > 0 ? level : 4;
}

}  // namespace

TableDefSaveResult CreateTableFromDef(CTableDef& def) {
  if (def.Database() && def.Database()->kind == kKindOdbc) return CreateServerTable(def);
  CVXEDataDriver* driver = def.DataDriver();
  if (!def.Database() || !driver) return {};
  if (EqualsNoCase(driver->DriverTypeName(), u"CANTRIX")) return CreateCantrixFromDef(def, *driver);
  TableStructure s(def.Database()->handle, Narrow(def.tableName), 0, LevelOf(def));
  for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
    const CFieldProps* f = def.FieldPropsAt(i);
    if (!f) continue;
    if (!s.AddField(Narrow(f->fieldName), TypeLetterOf(*driver, f->type), f->length, f->decimalLength))
      return Refused(s, 0);
  }
  if (LevelOf(def) == 7) {
    s.SetChecks(ChecksOf(def));
    // A field's lookupSQL and its custom properties are kept as its field
    // attributes.
    std::vector<FieldAttributes> attributes;
    for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
      const CFieldProps* f = def.FieldPropsAt(i);
      if (!f) continue;
      FieldAttributes a{Narrow(f->fieldName), {}};
      if (!f->lookupSql.empty()) a.properties.push_back({"lookupSQL", Narrow(f->lookupSql)});
      for (const auto& [name, text] : CustomTextsOf(*f)) a.properties.push_back({Narrow(name), Narrow(text)});
      if (!a.properties.empty()) attributes.push_back(std::move(a));
    }
    s.SetFieldAttributes(std::move(attributes));
  }
  std::vector<std::string> key;
  for (uint16_t n : def.keyFields)
    if (const CFieldProps* f = n >= 1 ? def.FieldPropsAt(n - 1u) : nullptr) key.push_back(Narrow(f->fieldName));
  s.SetPrimaryKey(key);
  for (const CDbIndex* x : def.Indexes()) {
    if (x->ChangeState() != kIndexNew) continue;
    StructureIndex tag;
    TableDefSaveResult refused;
    if (!IndexOf(*x, def, tag, refused)) return refused;
    s.Indexes().push_back(tag);
  }
  return Saved(s);
}

TableDefSaveResult RestructureTableFromDef(CTableDef& def) {
  if (def.Database() && def.Database()->kind == kKindOdbc) return AlterServerTable(def);
  CVXEDataDriver* driver = def.DataDriver();
  if (!def.Database() || !driver) return {};
  if (EqualsNoCase(driver->DriverTypeName(), u"CANTRIX")) return RestructureCantrixFromDef(def, *driver);
  TableStructure s(def.Database()->handle, Narrow(def.loadedName.empty() ? def.tableName : def.loadedName), 1);
  if (const vxe::Result r = s.Load()) return Refused(s, r);
  // A level-7 table's checks, lookupSQL and custom attributes are the
  // definition's as they are now: every name loaded or held now is given
  // anew (a name no field keeps any more goes).
  if (s.Level() == 7) {
    s.SetChecks(ChecksOf(def));
    std::vector<std::string> names{"lookupSQL"};
    auto note = [&names](const std::string& name) {
      if (std::none_of(names.begin(), names.end(), [&](const std::string& n) { return EqualsNoCase(n, name); }))
        names.push_back(name);
    };
    for (const std::u16string& name : def.loadedAttributeNames) note(Narrow(name));
    std::vector<vxe::CustomProperty> given;
    for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
      const CFieldProps* f = def.FieldPropsAt(i);
      if (!f) continue;
      const auto number = static_cast<uint16_t>(i + 1);
      if (!f->lookupSql.empty()) given.push_back({number, 1, "lookupSQL", Narrow(f->lookupSql)});
      for (const auto& [name, text] : CustomTextsOf(*f)) {
        note(Narrow(name));
        given.push_back({number, 1, Narrow(name), Narrow(text)});
      }
    }
    std::vector<vxe::CustomProperty> changed;
    for (const std::string& name : names) changed.push_back({0, 1, name, {}});
    changed.insert(changed.end(), given.begin(), given.end());
    s.SetChangedAttributes(std::move(changed));
  }
  // Renamed: the changed table is made under the new name, the old one stays.
  if (!def.loadedName.empty() && !EqualsNoCase(def.loadedName, def.tableName)) s.SetSaveAs(Narrow(def.tableName));
  s.SetConversion(def.conversionMark);
  // The loaded fields by number: those the definition no longer has go.
  std::vector<uint16_t> kept;
  for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
    const CFieldProps* f = def.FieldPropsAt(i);
    if (f && f->kind == kFieldOfCursor && f->index >= 0) kept.push_back(static_cast<uint16_t>(f->index + 1));
  }
  for (size_t k = s.FieldCount(); k-- > 0;)
    if (std::find(kept.begin(), kept.end(), s.Field(k).formerNumber) == kept.end()) s.DeleteField(k);
  // Every field of the definition, in its order: a loaded one changed in
  // place, a new one added.
  for (size_t i = 0, n = def.FieldCount(); i < n; ++i) {
    const CFieldProps* f = def.FieldPropsAt(i);
    if (!f) continue;
    const std::string name = Narrow(f->fieldName);
    const char letter = TypeLetterOf(*driver, f->type);
    size_t at = s.FieldCount();
    if (f->kind == kFieldOfCursor && f->index >= 0) {
      for (size_t k = 0; k < s.FieldCount(); ++k)
        if (s.Field(k).formerNumber == f->index + 1) at = k;
    }
    if (at < s.FieldCount()) {
      if (s.Field(at).name != name && !s.RenameField(at, name)) return Refused(s, 0);
      if (s.Field(at).type != letter) s.SetFieldType(at, letter);
      if (s.Field(at).width != f->length) s.SetFieldWidth(at, f->length);
      if (s.Field(at).decimals != f->decimalLength) s.SetFieldDecimals(at, f->decimalLength);
    } else {
      if (!s.AddField(name, letter, f->length, f->decimalLength)) return Refused(s, 0);
      at = s.FieldCount() - 1;
    }
    s.MoveField(at, std::min(i, s.FieldCount() - 1));
  }
  // The index objects: new ones added, changed ones rebuilt, deleted ones dropped.
  for (const CDbIndex* x : def.Indexes()) {
    const int state = x->ChangeState();
    StructureIndex tag;
    TableDefSaveResult refused;
    if ((state == kIndexNew || state == kIndexChanged) && !IndexOf(*x, def, tag, refused)) return refused;
    if (x->isNew) {
      if (state == kIndexNew) s.Indexes().push_back(tag);
      continue;
    }
    for (StructureIndex& loaded : s.Indexes()) {
      if (!EqualsNoCase(CurrentToWide(loaded.loadedName), x->engineText)) continue;
      if (state == kIndexRemoved) {
        loaded.state = kIndexRemoved;
      } else if (state == kIndexChanged) {
        StructureIndex changed = tag;
        changed.state = kIndexChanged;
        changed.loadedName = loaded.loadedName;
        changed.loadedExpression = loaded.loadedExpression;
        changed.loadedFor = loaded.loadedFor;
        loaded = changed;
      }
    }
  }
  return Saved(s);
}

}  // namespace vorn::data
