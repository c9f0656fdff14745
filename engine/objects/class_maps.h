// Member tables and class maps of the built-in classes. The members are
// data: one numbered table of property records that every subsystem appends
// its rows to (AddMemberRecords), and per class a descriptor listing its
// property records, method records and event numbers. The class registry
// turns a descriptor into a CDispatchMap on first use (ClassMapOf), which
// resolves an interned name to a member id and an id to its record. A
// record names an interface number and operation numbers of that interface;
// the interface's owner registers one small forwarding function per
// operation (RegisterInterfaceOperation), so one generic object
// (CAutoDispatch, auto_dispatch.h) serves every built-in class.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/interp/value.h"
#include "engine/objects/native_routines.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/supports.h"

namespace vorn {

// Value type codes of member records: how a value crosses between the value
// cell and the accessor (the text kinds also choose the inspector's editor).
enum MemberValueType : uint32_t {
  kMemberInteger = 1,
  kMemberLogical = 2,
  kMemberNumber = 3,
  kMemberObject = 4,
  kMemberString = 5,
  kMemberValue = 6,
  kMemberColor = 7,
  kMemberEnumeration = 8,
  kMemberImageReference = 9,
  kMemberMenuFile = 18,
  kMemberTemplate = 19,
  kMemberViewName = 20,
  kMemberFieldList = 21,
  kMemberDataSource = 22,
  kMemberName = 23,
  kMemberListName = 24,
  kMemberHelpFile = 26,
  kMemberIcon = 27,
  kMemberBitmap = 28,
  kMemberEditedValue = 29,
  kMemberShortcut = 30,
  kMemberPaperSize = 32,
  kMemberPaperSource = 33,
};

// Flags of member records that the object layer acts on; other bits are
// carried to the inspector untouched.
enum : uint32_t {
  kRecordReadOnly = 0x1,
  kRecordNeverSaved = 0x20,
  kRecordHasDefault = 0x200,
  kRecordHasBuilder = 0x400,
  kRecordConditional = 0x1000,
  kRecordSavedObject = 0x10000,
  kRecordCollectionNew = 0x1000000,  // a collection's elements are saved with their constructor lines
};

// What crosses between a value cell and an accessor: the field of the
// record's value type. Objects are lent, not referenced; value kinds fill
// or read the cell itself.
struct AccessorValue {
  int32_t integer = 0;  // integer, logical, enumeration and paper kinds
  double number = 0;
  std::u16string text;
  ISupports* object = nullptr;
  VarType* cell = nullptr;
};
// Operation n of an interface's table: the main accessor is called with a
// value and the set flag (0 reads into the value, 1 writes it); a builder is
// called with value->object the language object; a condition accessor with
// no value answers its 32-bit result.
using InterfaceOperation = intptr_t (*)(ISupports* iface, AccessorValue* value, int set);
void RegisterInterfaceOperation(int interfaceNumber, unsigned operation, InterfaceOperation entry);
InterfaceOperation FindInterfaceOperation(int interfaceNumber, unsigned operation);
// Error 258 "(interface:operation)" when nobody registered it.
intptr_t CallInterfaceOperation(int interfaceNumber, unsigned operation, ISupports* iface, AccessorValue* value,
                                int set);

struct MemberDefault {
  int32_t integer;     // integer, enumeration, paper kinds; logical 0 or 1
  double number;       // number kind
  const char16_t* text;  // text kinds (null: empty)
};

// One property record; record n describes member number n. Accessor slots
// hold operation numbers of the record's interface (-1 none).
struct MemberRecord {
  uint32_t number;
  const char16_t* name;
  uint32_t category;
  uint32_t valueType;
  uint32_t flags;
  uint32_t interfaceNumber;  // low 16 bits used
  int16_t accessor;          // slot 0, in every record
  MemberDefault defaultValue;  // slot 3
  uint32_t enumerationTexts;   // slot 4: resource id of the texts (value type 8)
  int16_t builder;             // slot 5 (flag 0x400)
  int16_t condition;           // slot 8 (flag 0x1000)
  int16_t extraAccessor;       // slot 11
};

constexpr MemberRecord Property(uint32_t number, const char16_t* name, uint32_t category, uint32_t valueType,
                                uint32_t flags, uint32_t interfaceNumber, int16_t accessor,
                                MemberDefault defaultValue = {0, 0, nullptr}, uint32_t enumerationTexts = 0,
                                int16_t builder = -1, int16_t condition = -1, int16_t extraAccessor = -1) {
  return {number, name, category, valueType, flags, interfaceNumber, accessor,
          defaultValue, enumerationTexts, builder, condition, extraAccessor};
}

// The numbered member table: rows are appended by their owners (each number
// once; a number given twice is a fault of the program and is refused).
// Each class's rows take consecutive numbers from the first number of its
// block; the blocks are listed here, in one place, so that they never overlap.
enum MemberRecordBlock : uint32_t {
  kStringRecords = 742,      // 2 rows
  kAssocArrayRecords = 744,  // 1 row
  kMathRecords = 745,        // 8 rows
  kDateRecords = 753,        // 7 rows
  kTimerRecords = 760,       // 2 rows
  kFileRecords = 762,        // 3 rows
  kObjectArrayRecords = 765, // 3 rows
  kSessionRecords = 768,     // 3 rows
  kDatabaseRecords = 771,    // 11 rows
  kSessionPlaceRecords = 782,  // 6 rows
  kDatabasePlaceRecords = 788, // 5 rows
  kParameterRecords = 793,   // 2 rows
  kApplicationRecords = 800, // 22 rows
  kFrameWindowRecords = 822, // 4 rows
  kUpdateSetRecords = 860,   // 8 rows
  kIndexRecords = 870,       // 12 rows: Index, DbfIndex, IndexField
  kRowsetRecords = 900,      // 30 rows
  kFieldRecords = 930,       // 18 rows
  kQueryRecords = 950,       // 13 rows
  kQueryPlaceRecords = 963,  // 6 rows
  kFieldMoreRecords = 969,   // 7 rows
  kTableDefRecords = 976,    // 12 rows
  kDataModuleRecords = 988,  // 14 rows: DataModule, DataModRef
  kControlBaseRecords = 1002, // 6 rows: the control base's common properties
  kControlAggregateRecords = 1008, // 27 rows: the properties every control's aggregate answers
  kContainerRecords = 1040,  // 1 row: the Container's own
  kControlDragRecords = 1044, // 2 rows: dragEffect and allowDrop of controls
  kLineRecords = 1060,       // 8 rows: the Line's own
  kTextLabelRecords = 1070,  // 4 rows: the TextLabel's own
  kEntryFieldRecords = 1080, // 12 rows: the EntryField's own and the base members it replaces
  kPrinterRecords = 1100,    // 14 rows
  kMenuRecords = 1130,       // 24 rows: Menu, Popup, MenuBar
  kFormRecords = 1200,       // 70 rows: Form and SubForm, with the records no descriptor lists
  kDesignerRecords = 1290,   // 7 rows
  kButtonRecords = 1300,     // 14 rows: PushButton, CheckBox and RadioButton
  kTextRecords = 1320,       // 10 rows: the Text's own
  kEditorRecords = 1340,     // 13 rows: the Editor's own and the base members it replaces
  kControlLinkRecords = 1360, // 2 rows: the control base's colorHighLight and dataLink
  kReportRecords = 1380,     // 48 rows: Report, PageTemplate, Group and Band
  kStreamRecords = 1430,     // 9 rows: StreamSource and StreamFrame
  kReportFontRecords = 1445, // 3 rows: the Report's scale font
  kScrollBarRecords = 1500,  // 5 rows: the ScrollBar's own
  kSliderRecords = 1510,     // 13 rows: the Slider's own
  kProgressRecords = 1530,   // 3 rows: the Progress's own
  kTabBoxRecords = 1540,     // 4 rows: the TabBox's own
  kNoteBookRecords = 1550,   // 10 rows: the NoteBook's own
  kShapeRecords = 1700,      // 9 rows: the Shape's own and the base members it repaints after
  kRectangleRecords = 1710,  // 2 rows: the Rectangle's own
  kPaintBoxRecords = 1715,   // 1 row: the PaintBox's own
  kImageRecords = 1720,      // 12 rows: the Image's own
  kSoundRecords = 1740,      // 4 rows: the Sound's own
  kTreeViewRecords = 1760,   // 16 rows: the TreeView's own
  kTreeItemRecords = 1780,   // 12 rows: the TreeItem's
  kTreeImageRecords = 1800,  // 7 rows: the TreeView's pictures and colours, the TreeItem's pictures
  kGridRecords = 1810,       // 60 rows: the Grid's own
  kGridColumnRecords = 1880, // 6 rows: the GridColumn's
  kToolBarRecords = 1890,    // 12 rows: the ToolBar's
  kToolButtonRecords = 1910, // 11 rows: the ToolButton's
  kListBoxRecords = 1930,    // 12 rows: the ListBox's own and the list members the ComboBox shares
  kComboBoxRecords = 1950,   // 12 rows: the ComboBox's own
  kReportViewerRecords = 1970, // 4 rows: the ReportViewer's own
  kCellEditorRecords = 1980, // 8 rows: the grid cell editors' colours and fonts
  kSpinBoxRecords = 1990,    // 6 rows: the SpinBox's own
  kDdeRecords = 2000,        // 4 rows: DDETopic's topic, DDELink's server, topic and TimeOut
  kBrowseRecords = 2010,     // 16 rows: the Browse's own
  kColumnEditorRecords = 2030, // 3 rows: a grid memo column's dropDownHeight, evalTags and wrap
  kOcxRecords = 2040,        // 4 rows: the ActiveX's own
  kOleControlRecords = 2045, // 4 rows: the OLE control's own
  kEnumRecords = 5100,       // 13 rows
};
void AddMemberRecords(const MemberRecord* rows, size_t count);
const MemberRecord* FindMemberRecord(uint32_t number);
constexpr uint32_t kRecordClassName = 0;
constexpr uint32_t kRecordBaseClassName = 1;

// The signature of a method: bits 0-14 the number of type codes (the result
// and one per fixed argument), 0x8000 further arguments may follow.
struct MethodSignature {
  uint32_t count;
  const uint32_t* types;  // the result type first, in EXTERN's codes
};

// One method record; a class's list ends with a record whose name length is 0.
struct MethodRecord {
  int16_t nameLength;  // -1 in every real record
  const char16_t* name;
  uint32_t interfaceNumber;
  NativeEntry entry;   // called with the interface the object answers
  const MethodSignature* signature;
  uint32_t kind;       // 1 in the Date class's methods
  uint16_t parameterTextId;
};

constexpr uint16_t kEndOfMembers = 0xFFFF;
constexpr int32_t kEndOfEvents = -1;

class CDispatchMap;

struct ClassDescriptor {
  const char16_t* className;
  const uint16_t* members;      // member numbers, ended by kEndOfMembers
  const MethodRecord* methods;  // null: no methods
  const int32_t* events;        // event numbers ended by -1
  CDispatchMap* cachedMap;      // null until the getter first runs
};

class CDispatchMap {
 public:
  explicit CDispatchMap(ClassDescriptor& descriptor);

  const ClassDescriptor& Descriptor() const { return *descriptor_; }
  uint16_t PropertyCount() const { return propertyCount_; }
  uint16_t MethodCount() const { return methodCount_; }
  uint16_t EventCount() const { return eventCount_; }
  uint16_t ClassNameId() const { return classNameId_; }
  const MemberNameMap& NameMap() const { return nameMap_; }
  // E + M + P name ids: events, then methods, then properties.
  const std::vector<uint16_t>& NamesByPosition() const { return namesByPosition_; }
  uint32_t MethodBinding(uint32_t method) const { return methodBindings_[method]; }
  int32_t EventNumber(uint32_t event) const { return descriptor_->events[event]; }
  const MethodRecord& Method(uint32_t method) const { return descriptor_->methods[method]; }
  const MemberRecord* PropertyRecord(uint32_t position) const;  // 0-based
  uint32_t PropertyInterface(uint32_t position) const { return interfaces_[interfacePosition_[position]]; }
  // Whether the map still matches the name table (names are rebuilt after
  // the name table was reset).
  bool Current() const;

 private:
  ClassDescriptor* descriptor_;
  MemberNameMap nameMap_;
  uint16_t propertyCount_ = 0, methodCount_ = 0, eventCount_ = 0;
  std::vector<uint32_t> methodBindings_;
  uint16_t classNameId_ = 0;
  std::vector<uint16_t> interfacePosition_;
  std::vector<uint32_t> interfaces_;
  std::vector<uint16_t> namesByPosition_;
  std::u16string classNameUpper_;
};

// Makes a class map and appends it to the program-wide list (never freed).
CDispatchMap* NewClassMap(ClassDescriptor& descriptor);
// The descriptor's map, made on first use and kept.
CDispatchMap* ClassMapOf(ClassDescriptor& descriptor);
bool ClassMapLookup(const CDispatchMap* map, uint16_t nameId, uint32_t* memberId);
const MemberRecord* LookupClassMember(const CDispatchMap* map, uint32_t memberId, uint32_t* interfaceNumber);
// E + M words: the M method bindings first, the rest 0.
void CopyMethodBindings(const CDispatchMap* map, std::vector<uint64_t>& out);
// 1-based position of member number n in the class's member list, -1 when absent.
int32_t PropertyPosition(const CDispatchMap* map, uint32_t memberNumber);
// Every class map made so far, in order of making.
const std::vector<std::unique_ptr<CDispatchMap>>& ClassMapList();

// The name id of event number n (the events unit supplies the names).
using EventNameIdSource = uint16_t (*)(int32_t eventNumber);
void SetEventNameIdSource(EventNameIdSource source);
uint16_t EventNameId(int32_t eventNumber);

// Enumeration texts: a resource is a sequence of zero-terminated narrow
// texts ended by an empty one. Without a resource, 149 is "0 - Normal" and
// 150 "0 - Large Icon"; other ids answer null.
void RegisterTextResource(uint32_t id, std::string texts);
const char* LoadResourceText(uint32_t id);
void ReleaseResourceText();
uint32_t EnumerationTextCount(uint32_t id);

// The shared buffer accessors may answer text in: at least count characters.
char16_t* SharedTextBuffer(size_t count);
void ReleaseSharedTextBuffer();

// Converts between a cell and an accessor value by a record's value type:
// reading (accessor result into the cell) and writing (with the range check
// of enumerations, error 192, and 163 for a non-object given to an object).
void AccessorValueToCell(const MemberRecord& record, AccessorValue& value, CVar& cell);
void CellToAccessorValue(const MemberRecord& record, const VarType& cell, AccessorValue& value);

}  // namespace vorn
