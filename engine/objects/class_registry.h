// The class registry of the 109 built-in classes: one descriptor per class
// (name, member list, methods, event numbers), a getter that builds the
// class map on first use, a factory that wraps an implementing object in
// the class's language object, and the registry through which tools (the
// designers' property lists) enumerate every class or find one by name.
// Also the single "Application" object. Subsystems that implement a class
// give its members with SetClassMembers before its map is first built.
// RegisterClassMaps runs once from the interpreter's start-up list.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/objects/auto_dispatch.h"
#include "engine/objects/class_maps.h"

namespace vorn {

// Class numbers: the index of each class in the registry.
enum BuiltinClass : int32_t {
  kClassArray = 0,
  kClassObjectArray = 1,
  kClassDatabaseArray = 2,
  kClassFieldArray = 3,
  kClassIndexArray = 4,
  kClassParamsArray = 5,
  kClassErrorArray = 6,
  kClassApplication = 7,
  kClassDDELink = 8,
  kClassDDETopic = 9,
  kClassEnum = 10,
  kClassFrameWindow = 11,
  kClassForm = 12,
  kClassSubForm = 13,
  kClassMenuDesigner = 14,
  kClassPushButton = 15,
  kClassVBControl = 16,
  kClassOleAutoClient = 17,
  kClassNativeObject = 18,
  kClassCheckBox = 19,
  kClassRadioButton = 20,
  kClassListBox = 21,
  kClassActiveX = 22,
  kClassProgress = 23,
  kClassText = 24,
  kClassSlider = 25,
  kClassTreeView = 26,
  kClassTreeItem = 27,
  kClassToolBar = 28,
  kClassToolButton = 29,
  kClassNoteBook = 30,
  kClassTabBox = 31,
  kClassPaintBox = 32,
  kClassGrid = 33,
  kClassGridColumn = 34,
  kClassColumnCheckBox = 35,
  kClassColumnComboBox = 36,
  kClassColumnEntryField = 37,
  kClassColumnHeadingControl = 38,
  kClassColumnSpinBox = 39,
  kClassColumnEditor = 40,
  kClassComboBox = 41,
  kClassEntryField = 42,
  kClassOLE = 43,
  kClassSpinBox = 44,
  kClassText2 = 45,
  kClassLine = 46,
  kClassRectangle = 47,
  kClassContainer = 48,
  kClassBrowse = 49,
  kClassScrollBar = 50,
  kClassEditor = 51,
  kClassImage = 52,
  kClassSound = 53,
  kClassShape = 54,
  kClassWindowContainer = 55,
  kClassMenuBar = 56,
  kClassMenu = 57,
  kClassPopup = 58,
  kClassTimer = 59,
  kClassAssocArray = 60,
  kClassSourceAliasArray = 61,
  kClassFieldPropEmpty = 62,
  kClassFieldProp = 63,
  kClassFieldPropVar = 64,
  kClassFieldPropReq = 65,
  kClassFieldPropReqMinVar = 66,
  kClassFieldPropReqDef = 67,
  kClassFieldPropReqDefVar = 68,
  kClassQuery = 69,
  kClassStoredProc = 70,
  kClassParameter = 71,
  kClassDatabase = 72,
  kClassODBCDatabase = 73,
  kClassDataModule = 74,
  kClassDataModRef = 75,
  kClassDataModules = 76,
  kClassRowset = 77,
  kClassDbfField = 78,
  kClassLockField = 79,
  kClassCnxField = 80,
  kClassSqlField = 81,
  kClassCalcField = 82,
  kClassField = 83,
  kClassTableDef = 84,
  kClassTableDefDesign = 85,
  kClassTable = 86,
  kClassIndex = 87,
  kClassDbfIndex = 88,
  kClassIndexField = 89,
  kClassUpdateSet = 90,
  kClassSession = 91,
  kClassDate = 92,
  kClassFile = 93,
  kClassMath = 94,
  kClassString = 95,
  kClassException = 96,
  kClassDbException = 97,
  kClassDbError = 98,
  kClassReport = 99,
  kClassPageTemplate = 100,
  kClassStreamSource = 101,
  kClassGroup = 102,
  kClassBand = 103,
  kClassStreamFrame = 104,
  kClassPrinter = 105,
  kClassReportViewer = 106,
  kClassTextLabel = 107,
  kClassDesigner = 108,
  kBuiltinClassCount = 109,
};

using ClassMapGetter = CDispatchMap* (*)();

// Builds the registry (109 getters in class-number order); again is a no-op.
void RegisterClassMaps();
// The registry's getters, in registration order.
const std::vector<ClassMapGetter>& ClassRegistry();
// Empties target and appends each registered getter's map, in order.
void CollectClassMaps(std::vector<CDispatchMap*>& target);
// The first class in registration order whose name equals the text, case
// ignored; null when none.
CDispatchMap* FindClassMapByName(std::u16string_view name);

ClassDescriptor& BuiltinClassDescriptor(BuiltinClass number);
CDispatchMap* BuiltinClassMap(BuiltinClass number);
// The class's members from now on (a map built before is made anew when
// next asked for); members end with kEndOfMembers, methods with a record
// whose name length is 0 (null: none).
void SetClassMembers(BuiltinClass number, const uint16_t* members, const MethodRecord* methods);

// The factory of a class: a new language object over the implementing
// object, holding its creator's first reference. The implementing object
// keeps the pointer uncounted and gives up one reference of its own.
CAutoDispatch* NewBuiltinObject(BuiltinClass number, ISupports* inner);

// The class of an object array of a kind: 1 databases, 2 fields, 3 indexes,
// 4 errors, any other kind the plain ObjectArray.
BuiltinClass ObjectArrayClassOfKind(int32_t kind);

// The "Application" object with one reference for the caller; made on the
// first call over the application component (SetApplicationComponent, or
// a component of its own until the application frame gives one).
ISupports* GetApplicationObject();
void SetApplicationComponent(ISupports* component);

// The class members every descriptor starts with: className, baseClassName.
extern const uint16_t kBaseClassMembers[];

}  // namespace vorn
