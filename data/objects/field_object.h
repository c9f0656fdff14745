// The Field object (CFieldProps): a field of a rowset's engine cursor (kind
// 0, class DbfField over the engine's own tables), a calculated field (kind
// 1, CalcField) and a free-standing field (kind 2, Field). It holds the
// field's description (name, type texts, length, decimals, readOnly), its
// value cell, the rowset whose row it reads and writes, its lookup and its
// events (canChange, onChange, beforeGetValue, onGotValue). Reading `value`
// of a rowset field converts the cursor's current field; writing it goes
// through the cursor's field access. BuildRowsetFields makes (or, after a
// re-query of the same structure, keeps) the Field objects of an open
// rowset's `fields` array. RegisterFieldClasses runs at data-layer start-up.
#pragma once
#include <cstdint>
#include <string>

#include "engine/interp/value.h"
#include "engine/objects/supports.h"
#include "vxe/types.h"

namespace vorn::data {

class CRowset;

// Kind 5 stands for a work-area field reference (a calculated SET FIELDS
// item): its value is the work area's evaluation of the reference.
enum FieldKind : int32_t { kFieldOfCursor = 0, kFieldCalculated = 1, kFieldFree = 2, kFieldWorkAreaRef = 5 };

class CFieldProps final : public CSupports, public IName, public IInspectCustomProperty {
 public:
  explicit CFieldProps(int32_t kind);
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  // IName: the field's name (a field array files it under that name).
  std::u16string NameText() override { return fieldName; }
  // IInspectCustomProperty: a table definition's field whose table keeps
  // field attributes takes custom text properties (saved with the table as
  // its attributes).
  std::u16string AddCommandText() override;
  std::u16string EditCommandText() override;
  std::u16string DeleteCommandText() override;
  bool CanAddCustomProperty() override { return structureField && customPropertiesAllowed; }
  bool CanDeleteCustomProperty(std::u16string_view name) override;
  bool CanEditCustomProperty(std::u16string_view name) override { return CanDeleteCustomProperty(name); }
  bool AddCustomProperty(HWND parent) override;
  void DeleteCustomProperty(std::u16string_view name) override;
  bool EditCustomProperty(HWND parent, std::u16string_view name) override;
  // The language object, made on first use with the class of the kind.
  ISupports* GetDispatch();

  // `value` with or without the events.
  void GetValue(CVar& out, bool fireEvents);
  void SetValue(const CVar& value, bool fireEvents);
  // Raises the error of a field write that answered `r` (0: none).
  void RaiseFieldWriteResult(uint32_t r, const std::u16string& argument) const;
  void AttachRowset(CRowset* rowset, int index);
  // Stores the lookup's SQL text and opens its query over the field's
  // database (a memo or binary field refuses it with 397); empty drops it.
  void SetLookupSql(std::u16string_view text);
  void DropLookup();
  // The lookup over a rowset's language object (null drops it); `own` marks
  // a rowset opened for lookupSQL.
  void AttachLookup(ISupports* rowsetObject, ISupports* query);
  // The field of the open lookup rowset whose values are shown (its second
  // field, its only one when it has one), null without an open lookup.
  CFieldProps* LookupDisplayField() const;

  int32_t kind;
  std::u16string fieldName;
  std::u16string type, logicalType, logicalSubType;
  int32_t length = 0, decimalLength = 0, precision = 0, scale = 0;
  bool readOnly = false, required = false;
  CVar value;             // kinds 1 and 2: the value itself
  CVar minimum, maximum, defaultValue;
  VarType reference{};    // kind 5: the work-area field reference
  uint8_t valueType = kTypeNull;  // the cursor field's kind (kind 0)
  CRowset* rowset = nullptr;  // not counted: the rowset detaches its fields
  int index = -1;             // the field's 0-based position in the cursor
  std::u16string lookupSql;
  ISupports* lookupRowset = nullptr;  // the lookup rowset's language object (counted)
  ISupports* lookupQuery = nullptr;   // the query made for lookupSQL (counted)
  ISupports* dispatch = nullptr;      // not counted
  // A field of a table definition (the table designer's), and whether its
  // table keeps field attributes (a level-7 table).
  bool structureField = false, customPropertiesAllowed = false;

 private:
  ~CFieldProps() override;
  bool ReadToDisplay(CVar& value);
  void WriteToStored(CVar& value);
};

// The Field object behind a language object, or null.
CFieldProps* FieldOfObject(ISupports* object);
// The engine's logical type code of a Field's logicalType name (0 for a
// name it does not know).
uint16_t LogicalTypeCodeOfName(std::u16string_view name);

// Makes the Field objects of an open rowset, reusing those of its `fields`
// array when the structure is the same (names and value kinds), keeping
// calculated and free-standing fields the program added. A level-7 table's
// validity checks fill required, minimum, maximum and default, and a
// field's lookupSQL attribute opens its lookup (with `openLookups`; else
// only its text is kept). Answers whether a field of the table carries
// attributes.
bool BuildRowsetFields(CRowset& rowset, bool openLookups = true);
// Fills a Field of the rowset's open cursor from its field i: attached,
// named, typed, its width, decimals and read-only flag.
void DescribeCursorField(CFieldProps& field, CRowset& rowset, size_t i);
// The rowset's Field objects forget it (before it goes).
void DetachRowsetFields(CRowset& rowset);

// The Field object (kind 5, class Field) of a calculated work-area field
// reference (type 47) over its table's work area (found by the reference's
// driver handle at every read, so that it outlives a closed area): named
// like the reference, `length` the display width of its value (10 for a
// memo), `decimalLength` SET DECIMALS for a number. A reference of another
// type raises 395, one whose table is not open 34. The caller's reference.
ISupports* FieldRefRowsetValue(const VarType& reference, std::u16string_view name);

class EngineLocale;
// A validity-check value the engine decoded (text, number, integer, date)
// into a value cell, texts through the table's locale; any other kind
// leaves the cell empty. What the cell held is released.
void CheckValueToCell(const EngineLocale& locale, const vxe::FieldValue& value, CVar& cell);

void NativeNewField(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void NativeNewCalcField(ISupports* target, CVar& result, uint32_t argc, CVar* const* args);
void RegisterFieldClasses();

}  // namespace vorn::data
