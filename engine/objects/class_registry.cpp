#include "engine/objects/class_registry.h"

#include <utility>

#include "engine/compiler/name_table.h"
#include "engine/interp/text_utils.h"
#include "engine/objects/application_object.h"
#include "engine/objects/array_object.h"

namespace vorn {

const uint16_t kBaseClassMembers[] = {kRecordClassName, kRecordBaseClassName, kEndOfMembers};

namespace {

const uint16_t* const kBaseMembers = kBaseClassMembers;

// clang-format off
// The event numbers of each class, in list order.
const int32_t kNoEvents[] = {-1};
const int32_t kApplicationEvents[] = {49, -1};
const int32_t kDDELinkEvents[] = {48, -1};
const int32_t kDDETopicEvents[] = {54, 55, 56, 57, 58, -1};
const int32_t kEnumEvents[] = {1, -1};
const int32_t kFormEvents[] = {2, 3, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 47, 38, 60, 61, 42, 29, 30, 32, 33, 34, 35, 51, 52, 26, 104, -1};
const int32_t kPushButtonEvents[] = {2, 3, 38, 31, 106, 105, 28, 41, 51, 52, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kVBControlEvents[] = {51, 52, -1};
const int32_t kCheckBoxEvents[] = {2, 3, 38, 42, 31, 27, 28, 51, 52, 106, 105, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kListBoxEvents[] = {2, 3, 106, 105, 38, 46, 36, 31, 32, 33, 34, 35, 28, 51, 52, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kActiveXEvents[] = {31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kProgressEvents[] = {51, 52, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kTextEvents[] = {51, 52, 106, 105, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kSliderEvents[] = {2, 3, 38, 28, 51, 52, 42, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kTreeViewEvents[] = {2, 3, 38, 51, 52, 63, 62, 64, 65, 66, 67, 40, 31, 32, 33, 34, 35, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kToolBarEvents[] = {39, -1};
const int32_t kToolButtonEvents[] = {41, -1};
const int32_t kNoteBookEvents[] = {2, 3, 38, 51, 52, 45, 46, 31, 32, 33, 34, 35, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kTabBoxEvents[] = {2, 3, 38, 46, 28, 51, 52, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kPaintBoxEvents[] = {2, 3, 51, 52, 26, 25, 0, 22, 23, 24, 31, 32, 33, 34, 35, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kGridEvents[] = {4, 5, 51, 52, 0, 31, 32, 33, 34, 35, 46, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kColumnCheckBoxEvents[] = {6, 7, -1};
const int32_t kColumnComboBoxEvents[] = {6, 7, -1};
const int32_t kColumnEntryFieldEvents[] = {6, 7, 36, 27, -1};
const int32_t kColumnHeadingControlEvents[] = {8, 9, 10, 13, 14, 15, 16, 17, 18, -1};
const int32_t kColumnSpinBoxEvents[] = {6, 7, 27, -1};
const int32_t kColumnEditorEvents[] = {6, 7, 36, 27, -1};
const int32_t kComboBoxEvents[] = {2, 3, 38, 42, 28, 51, 52, 106, 105, 36, 37, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kEntryFieldEvents[] = {2, 3, 51, 52, 42, 106, 105, 38, 36, 37, 31, 27, 28, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kOLEEvents[] = {2, 3, 26, 42, 51, 52, 106, 105, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kSpinBoxEvents[] = {2, 3, 42, 38, 36, 37, 27, 28, 51, 52, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kText2Events[] = {51, 52, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kLineEvents[] = {51, 52, 106, 105, -1};
const int32_t kRectangleEvents[] = {51, 52, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kContainerEvents[] = {51, 52, 106, 105, 31, 32, 33, 34, 35, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kBrowseEvents[] = {4, 5, 38, 42, 28, 51, 52, 60, 61, 31, 32, 33, 34, 35, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kScrollBarEvents[] = {2, 3, 38, 42, 28, 51, 52, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kEditorEvents[] = {2, 3, 38, 31, 35, 42, 27, 28, 51, 52, 106, 105, 36, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kImageEvents[] = {51, 52, 106, 105, 31, 32, 33, 34, 35, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kShapeEvents[] = {51, 52, 106, 105, -1};
const int32_t kMenuBarEvents[] = {50, -1};
const int32_t kMenuEvents[] = {41, 38, -1};
const int32_t kPopupEvents[] = {50, -1};
const int32_t kTimerEvents[] = {53, -1};
const int32_t kQueryEvents[] = {69, 70, 72, 71, -1};
const int32_t kStoredProcEvents[] = {69, 70, 72, 71, -1};
const int32_t kRowsetEvents[] = {77, 73, 75, 76, 74, 80, 81, 86, 88, 89, 87, 90, 93, -1};
const int32_t kDbfFieldEvents[] = {98, 99, 100, 101, -1};
const int32_t kCnxFieldEvents[] = {98, 99, 100, 101, -1};
const int32_t kSqlFieldEvents[] = {98, 99, 100, 101, -1};
const int32_t kCalcFieldEvents[] = {100, 101, -1};
const int32_t kFieldEvents[] = {98, 99, 100, 101, -1};
const int32_t kSessionEvents[] = {102, -1};
const int32_t kReportEvents[] = {103, 52, -1};
const int32_t kBandEvents[] = {107, 108, -1};
const int32_t kStreamFrameEvents[] = {106, 105, -1};
const int32_t kReportViewerEvents[] = {31, 32, 33, 34, 35, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kTextLabelEvents[] = {51, 52, 31, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, -1};
const int32_t kDesignerEvents[] = {109, 46, 110, -1};

// The descriptors of classes 1 to 108 (the Array class's is the array unit's).
//   name                      members       methods  events        map      number
ClassDescriptor descriptors[kBuiltinClassCount - 1] = {
    {u"ObjectArray",            kBaseMembers, nullptr, kNoEvents, nullptr},  // 1
    {u"DatabaseArray",          kBaseMembers, nullptr, kNoEvents, nullptr},  // 2
    {u"FieldArray",             kBaseMembers, nullptr, kNoEvents, nullptr},  // 3
    {u"IndexArray",             kBaseMembers, nullptr, kNoEvents, nullptr},  // 4
    {u"ParamsArray",            kBaseMembers, nullptr, kNoEvents, nullptr},  // 5
    {u"ErrorArray",             kBaseMembers, nullptr, kNoEvents, nullptr},  // 6
    {u"Application",            kBaseMembers, nullptr, kApplicationEvents, nullptr},  // 7
    {u"DDELink",                kBaseMembers, nullptr, kDDELinkEvents, nullptr},  // 8
    {u"DDETopic",               kBaseMembers, nullptr, kDDETopicEvents, nullptr},  // 9
    {u"Enum",                   kBaseMembers, nullptr, kEnumEvents, nullptr},  // 10
    {u"FrameWindow",            kBaseMembers, nullptr, kNoEvents, nullptr},  // 11
    {u"Form",                   kBaseMembers, nullptr, kFormEvents, nullptr},  // 12
    {u"SubForm",                kBaseMembers, nullptr, kFormEvents, nullptr},  // 13
    {u"MenuDesigner",           kBaseMembers, nullptr, kNoEvents, nullptr},  // 14
    {u"PushButton",             kBaseMembers, nullptr, kPushButtonEvents, nullptr},  // 15
    {u"VBControl",              kBaseMembers, nullptr, kVBControlEvents, nullptr},  // 16
    {u"OleAutoClient",          kBaseMembers, nullptr, kNoEvents, nullptr},  // 17
    {u"NativeObject",           kBaseMembers, nullptr, kNoEvents, nullptr},  // 18
    {u"CheckBox",               kBaseMembers, nullptr, kCheckBoxEvents, nullptr},  // 19
    {u"RadioButton",            kBaseMembers, nullptr, kCheckBoxEvents, nullptr},  // 20
    {u"ListBox",                kBaseMembers, nullptr, kListBoxEvents, nullptr},  // 21
    {u"ActiveX",                kBaseMembers, nullptr, kActiveXEvents, nullptr},  // 22
    {u"Progress",               kBaseMembers, nullptr, kProgressEvents, nullptr},  // 23
    {u"Text",                   kBaseMembers, nullptr, kTextEvents, nullptr},  // 24
    {u"Slider",                 kBaseMembers, nullptr, kSliderEvents, nullptr},  // 25
    {u"TreeView",               kBaseMembers, nullptr, kTreeViewEvents, nullptr},  // 26
    {u"TreeItem",               kBaseMembers, nullptr, kNoEvents, nullptr},  // 27
    {u"ToolBar",                kBaseMembers, nullptr, kToolBarEvents, nullptr},  // 28
    {u"ToolButton",             kBaseMembers, nullptr, kToolButtonEvents, nullptr},  // 29
    {u"NoteBook",               kBaseMembers, nullptr, kNoteBookEvents, nullptr},  // 30
    {u"TabBox",                 kBaseMembers, nullptr, kTabBoxEvents, nullptr},  // 31
    {u"PaintBox",               kBaseMembers, nullptr, kPaintBoxEvents, nullptr},  // 32
    {u"Grid",                   kBaseMembers, nullptr, kGridEvents, nullptr},  // 33
    {u"GridColumn",             kBaseMembers, nullptr, kNoEvents, nullptr},  // 34
    {u"ColumnCheckBox",         kBaseMembers, nullptr, kColumnCheckBoxEvents, nullptr},  // 35
    {u"ColumnComboBox",         kBaseMembers, nullptr, kColumnComboBoxEvents, nullptr},  // 36
    {u"ColumnEntryField",       kBaseMembers, nullptr, kColumnEntryFieldEvents, nullptr},  // 37
    {u"ColumnHeadingControl",   kBaseMembers, nullptr, kColumnHeadingControlEvents, nullptr},  // 38
    {u"ColumnSpinBox",          kBaseMembers, nullptr, kColumnSpinBoxEvents, nullptr},  // 39
    {u"ColumnEditor",           kBaseMembers, nullptr, kColumnEditorEvents, nullptr},  // 40
    {u"ComboBox",               kBaseMembers, nullptr, kComboBoxEvents, nullptr},  // 41
    {u"EntryField",             kBaseMembers, nullptr, kEntryFieldEvents, nullptr},  // 42
    {u"OLE",                    kBaseMembers, nullptr, kOLEEvents, nullptr},  // 43
    {u"SpinBox",                kBaseMembers, nullptr, kSpinBoxEvents, nullptr},  // 44
    {u"Text",                   kBaseMembers, nullptr, kText2Events, nullptr},  // 45
    {u"Line",                   kBaseMembers, nullptr, kLineEvents, nullptr},  // 46
    {u"Rectangle",              kBaseMembers, nullptr, kRectangleEvents, nullptr},  // 47
    {u"Container",              kBaseMembers, nullptr, kContainerEvents, nullptr},  // 48
    {u"Browse",                 kBaseMembers, nullptr, kBrowseEvents, nullptr},  // 49
    {u"ScrollBar",              kBaseMembers, nullptr, kScrollBarEvents, nullptr},  // 50
    {u"Editor",                 kBaseMembers, nullptr, kEditorEvents, nullptr},  // 51
    {u"Image",                  kBaseMembers, nullptr, kImageEvents, nullptr},  // 52
    {u"Sound",                  kBaseMembers, nullptr, kNoEvents, nullptr},  // 53
    {u"Shape",                  kBaseMembers, nullptr, kShapeEvents, nullptr},  // 54
    {u"WindowContainer",        kBaseMembers, nullptr, kNoEvents, nullptr},  // 55
    {u"MenuBar",                kBaseMembers, nullptr, kMenuBarEvents, nullptr},  // 56
    {u"Menu",                   kBaseMembers, nullptr, kMenuEvents, nullptr},  // 57
    {u"Popup",                  kBaseMembers, nullptr, kPopupEvents, nullptr},  // 58
    {u"Timer",                  kBaseMembers, nullptr, kTimerEvents, nullptr},  // 59
    {u"AssocArray",             kBaseMembers, nullptr, kNoEvents, nullptr},  // 60
    {u"SourceAliasArray",       kBaseMembers, nullptr, kNoEvents, nullptr},  // 61
    {u"FieldPropEmpty",         kBaseMembers, nullptr, kNoEvents, nullptr},  // 62
    {u"FieldProp",              kBaseMembers, nullptr, kNoEvents, nullptr},  // 63
    {u"FieldPropVar",           kBaseMembers, nullptr, kNoEvents, nullptr},  // 64
    {u"FieldPropReq",           kBaseMembers, nullptr, kNoEvents, nullptr},  // 65
    {u"FieldPropReqMinVar",     kBaseMembers, nullptr, kNoEvents, nullptr},  // 66
    {u"FieldPropReqDef",        kBaseMembers, nullptr, kNoEvents, nullptr},  // 67
    {u"FieldPropReqDefVar",     kBaseMembers, nullptr, kNoEvents, nullptr},  // 68
    {u"Query",                  kBaseMembers, nullptr, kQueryEvents, nullptr},  // 69
    {u"StoredProc",             kBaseMembers, nullptr, kStoredProcEvents, nullptr},  // 70
    {u"Parameter",              kBaseMembers, nullptr, kNoEvents, nullptr},  // 71
    {u"Database",               kBaseMembers, nullptr, kNoEvents, nullptr},  // 72
    {u"ODBCDatabase",           kBaseMembers, nullptr, kNoEvents, nullptr},  // 73
    {u"DataModule",             kBaseMembers, nullptr, kNoEvents, nullptr},  // 74
    {u"DataModRef",             kBaseMembers, nullptr, kNoEvents, nullptr},  // 75
    {u"dataModules",            kBaseMembers, nullptr, kNoEvents, nullptr},  // 76
    {u"Rowset",                 kBaseMembers, nullptr, kRowsetEvents, nullptr},  // 77
    {u"DbfField",               kBaseMembers, nullptr, kDbfFieldEvents, nullptr},  // 78
    {u"LockField",              kBaseMembers, nullptr, kNoEvents, nullptr},  // 79
    {u"CnxField",               kBaseMembers, nullptr, kCnxFieldEvents, nullptr},  // 80
    {u"SqlField",               kBaseMembers, nullptr, kSqlFieldEvents, nullptr},  // 81
    {u"CalcField",              kBaseMembers, nullptr, kCalcFieldEvents, nullptr},  // 82
    {u"Field",                  kBaseMembers, nullptr, kFieldEvents, nullptr},  // 83
    {u"TableDef",               kBaseMembers, nullptr, kNoEvents, nullptr},  // 84
    {u"TableDefDesign",         kBaseMembers, nullptr, kNoEvents, nullptr},  // 85
    {u"Table",                  kBaseMembers, nullptr, kNoEvents, nullptr},  // 86
    {u"Index",                  kBaseMembers, nullptr, kNoEvents, nullptr},  // 87
    {u"DbfIndex",               kBaseMembers, nullptr, kNoEvents, nullptr},  // 88
    {u"IndexField",             kBaseMembers, nullptr, kNoEvents, nullptr},  // 89
    {u"UpdateSet",              kBaseMembers, nullptr, kNoEvents, nullptr},  // 90
    {u"Session",                kBaseMembers, nullptr, kSessionEvents, nullptr},  // 91
    {u"Date",                   kBaseMembers, nullptr, kNoEvents, nullptr},  // 92
    {u"File",                   kBaseMembers, nullptr, kNoEvents, nullptr},  // 93
    {u"Math",                   kBaseMembers, nullptr, kNoEvents, nullptr},  // 94
    {u"String",                 kBaseMembers, nullptr, kNoEvents, nullptr},  // 95
    {u"Exception",              kBaseMembers, nullptr, kNoEvents, nullptr},  // 96
    {u"DbException",            kBaseMembers, nullptr, kNoEvents, nullptr},  // 97
    {u"DbError",                kBaseMembers, nullptr, kNoEvents, nullptr},  // 98
    {u"Report",                 kBaseMembers, nullptr, kReportEvents, nullptr},  // 99
    {u"PageTemplate",           kBaseMembers, nullptr, kNoEvents, nullptr},  // 100
    {u"StreamSource",           kBaseMembers, nullptr, kNoEvents, nullptr},  // 101
    {u"Group",                  kBaseMembers, nullptr, kNoEvents, nullptr},  // 102
    {u"Band",                   kBaseMembers, nullptr, kBandEvents, nullptr},  // 103
    {u"StreamFrame",            kBaseMembers, nullptr, kStreamFrameEvents, nullptr},  // 104
    {u"Printer",                kBaseMembers, nullptr, kNoEvents, nullptr},  // 105
    {u"ReportViewer",           kBaseMembers, nullptr, kReportViewerEvents, nullptr},  // 106
    {u"TextLabel",              kBaseMembers, nullptr, kTextLabelEvents, nullptr},  // 107
    {u"Designer",               kBaseMembers, nullptr, kDesignerEvents, nullptr},  // 108
};
// clang-format on

ClassDescriptor& DescriptorOf(int32_t number) {
  return number == kClassArray ? ArrayClassDescriptor() : descriptors[number - 1];
}

template <int32_t N>
CDispatchMap* GetterOf() {
  return ClassMapOf(DescriptorOf(N));
}

template <int32_t... N>
std::vector<ClassMapGetter> AllGetters(std::integer_sequence<int32_t, N...>) {
  return {&GetterOf<N>...};
}

std::vector<ClassMapGetter>& Registry() {
  static std::vector<ClassMapGetter> registry;
  return registry;
}

ISupports* applicationComponent = nullptr;
ISupports* applicationObject = nullptr;

}  // namespace

void RegisterClassMaps() {
  if (!Registry().empty()) return;
  Registry() = AllGetters(std::make_integer_sequence<int32_t, kBuiltinClassCount>());
}

const std::vector<ClassMapGetter>& ClassRegistry() { return Registry(); }

void CollectClassMaps(std::vector<CDispatchMap*>& target) {
  target.clear();
  for (ClassMapGetter getter : Registry()) target.push_back(getter());
}

CDispatchMap* FindClassMapByName(std::u16string_view name) {
  std::vector<CDispatchMap*> maps;
  CollectClassMaps(maps);
  for (CDispatchMap* map : maps) {
    const char16_t* text = NameTableText(map->ClassNameId());
    if (text && EqualsAsciiNoCase(name, text)) return map;
  }
  return nullptr;
}

ClassDescriptor& BuiltinClassDescriptor(BuiltinClass number) { return DescriptorOf(number); }

CDispatchMap* BuiltinClassMap(BuiltinClass number) { return ClassMapOf(DescriptorOf(number)); }

void SetClassMembers(BuiltinClass number, const uint16_t* members, const MethodRecord* methods) {
  ClassDescriptor& descriptor = DescriptorOf(number);
  descriptor.members = members;
  descriptor.methods = methods;
  descriptor.cachedMap = nullptr;
}

CAutoDispatch* NewBuiltinObject(BuiltinClass number, ISupports* inner) {
  return NewClassObject(inner, BuiltinClassMap(number));
}

BuiltinClass ObjectArrayClassOfKind(int32_t kind) {
  switch (kind) {
    case 1: return kClassDatabaseArray;
    case 2: return kClassFieldArray;
    case 3: return kClassIndexArray;
    case 4: return kClassErrorArray;
    default: return kClassObjectArray;
  }
}

void SetApplicationComponent(ISupports* component) { applicationComponent = component; }

ISupports* GetApplicationObject() {
  if (!applicationObject) {
    const bool own = !applicationComponent;
    if (own) applicationComponent = NewApplicationComponent();
    // The creator's first reference is the static's own.
    applicationObject = NewBuiltinObject(kClassApplication, applicationComponent)->Self();
    if (own) applicationComponent->Release();  // the language object holds it now
  }
  applicationObject->AddRef();
  return applicationObject;
}

}  // namespace vorn
