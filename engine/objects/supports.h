// The object base of every language object and most service objects: a query
// for an interface by its program-wide number, add a reference and release.
// Offers the interface numbers (the contract between all subsystems), the
// counted base CSupports and the uncounted CSupports1, and the interfaces
// that the interpreter and the object model call across units: the member
// container (2, IBDispatch), dynamic properties (21, IBDispatchBag), the
// built-in class object's IProperties (64), the notification sink (19), the
// inner index (57), arrays (3), parents (275), boxed values (180, 185).
// Every interface derives from ISupports, so a sub-object pointer converts
// back to the object's ISupports through QueryAs only, never by a cast.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

struct VarType;

// clang-format off
// Interface numbers. Each class's QueryInterface answers the numbers it
// supports; there is no central registry, only these numbers.
enum InterfaceId : int {
  //  name                          number     what answers it / what it is
  kIidEnumerator              =   1,  // member enumerator itself
  kIidMemberContainer         =   2,  // IBDispatch, the member container
  kIidArray                   =   3,  // IArrayInfo of arrays and collections
  kIidSelf                    =   4,  // windows: the window itself
  kIidEnumProps               =   6,  // IEnumProps of enumerators; element enumeration
  kIidSystemBar               =   7,  // status and speed bars
  kIidPendingRecord           =   8,  // objects holding a pending record
  kIidForm                    =  10,  // the object is a form
  kIidKeyboardProvider        =  11,  // keyboard map providers
  kIidKeyboardProviderOld     =  12,
  kIidEntryFieldProps         =  13,  // IEntryFieldProps
  kIidAppProps                =  14,  // IAppProps of the application object
  kIidEnumProps15             =  15,  // enumerators: IEnumProps again
  kIidEnumProps16             =  16,
  kIidFontProps               =  17,  // IFontProps; windows pass it to their font object
  kIidNotify                  =  19,  // INotify of the object's sink
  kIidDispatchBag             =  21,  // IBDispatchBag, dynamic properties
  kIidCWndProps               =  22,  // ICWndProps: the main frame as FrameWindow
  kIidButtonProps             =  23,  // IButtonProps
  kIidEventCheck              =  24,  // handed to an event's assignment check
  kIidControlAggregateProps   =  25,
  kIidControlState            =  26,
  kIidImageProps              =  27,  // IImageProps
  kIidBrowseProps             =  28,  // the Browse's own properties
  kIidFont                    =  30,  // IDbFont: operation 0 yields the font
  kIidListBoxProps            =  31,
  kIidComboBoxProps           =  32,
  kIidEditorProps             =  33,
  kIidInnerValue              =  34,  // the inner object's value (IBDispatch operation 17); a form: its data session
  kIidFormProps               =  36,
  kIidMenuProps               =  37,
  kIidMenuBarProps            =  38,
  kIidHandlerLookup           =  41,
  kIidTimerProps              =  42,  // ITimerProps of the Timer object
  kIidLineProps               =  43,
  kIidOleItemProps            =  35,  // IOleItemProps: the OLE control's own members
  kIidBoxProps                =  44,
  kIidClose                   =  45,
  kIidSourceFileObject        =  47,  // keeps its source file; named "form" in references
  kIidReportMain              =  47,  // a report's IReport (its program name is the source file)
  kIidPageTemplate            =  48,
  kIidRepContainerCore        =  49,
  kIidKeyField                =  50,
  kIidTextElement             =  51,  // ITextElement
  kIidTextProps               =  52,  // the Text control's own properties
  kIidWndPosition             =  53,  // a page template answers with itself
  kIidControl                 =  54,  // controls: the parent in the changed-flag walk
  kIidEnumUnion               =  55,  // IEnumUnion; empty reference-text part
  kIidCommandTarget           =  56,
  kIidIndex                   =  57,  // IIndex of an inner object: keyed member access
  kIidRunMode                 =  58,
  kIidGetFormObj              =  59,  // run-mode answers; the form of an owner
  kIidFinalStream             =  60,
  kIidFormWindow              =  61,  // with 10: a form window
  kIidKey                     =  62,  // IKey
  kIidQueryStream             =  63,
  kIidProperties              =  64,  // IProperties of built-in class objects
  kIidEnumFieldList           =  66,  // IEnumFieldList of a field enumerator
  kIidRoutineCheck            =  67,  // routine check of a handler list
  kIidProcedureManager        =  68,
  kIidDesignSurface           =  69,
  kIidStreamObject            =  70,
  kIidStreamInstance          =  71,
  kIidBag                     =  74,  // the CBDispatchBag itself
  kIidReportWindow            =  75,  // IReportWindow
  kIidBandBody                =  76,
  kIidBandObject              =  77,  // a band: the band object itself
  kIidReportGroup             =  78,
  kIidReportElement           =  79,  // the element container of a band or page template
  kIidReportObject            =  80,  // a report: the report object itself
  kIidStreamFrame             =  81,  // IStreamFrame
  kIidStreamSource            =  82,
  kIidStreamSourceInternal    =  83,
  kIidReportGroupObject       =  84,  // a group: the group object itself
  kIidWndPositionOwner        =  86,
  kIidAssociativeArray        =  89,  // IAssociativeArray
  kIidOle2AutoDispatch        =  90,  // IOle2AutoDispatch
  kIidShapeProps              =  92,
  kIidScrollBarProps          =  94,
  kIidPopupMenuProps          =  95,
  kIidTabBoxProps             =  97,
  kIidSizeNotify              =  98,
  kIidDatabase                = 100,
  kIidFormAggregateProps      = 102,
  kIidControlClipEdit         = 103,
  kIidTableStructure          = 104,
  kIidIntegrity               = 105,
  kIidFieldProps              = 108,  // a member object's field reference
  kIidName                    = 109,  // IName
  kIidPrimaryKey              = 112,
  kIidTableDriver             = 113,
  kIidConstraint              = 116,  // IConstraint of a database
  kIidDataDriver              = 114,
  kIidException               = 119,  // the language Exception object
  kIidPaintBoxProps           = 123,
  kIidFinalStreamLines        = 124,
  kIidDatabaseEngine          = 125,  // the engine object: start, stop, version
  kIidControlContainer        = 127,  // IControlContainer
  kIidSliderCtrlProps         = 128,
  kIidProgressCtrlProps       = 129,
  kIidNoteBookProps           = 131,
  kIidTreeViewProps           = 134,
  kIidTreeViewItemProps       = 135,
  kIidQueryProps              = 139,
  kIidRowSetProps             = 140,
  kIidReportGroupContainer    = 141,  // IReportGroupContainer of a report or stream source
  kIidRender                  = 142,
  kIidReport                  = 143,
  kIidReportDesign            = 143,  // a report's IReportDesign
  kIidField                   = 144,  // IField: field values of an engine cursor
  kIidRowSetLock              = 145,
  kIidTableClass              = 147,  // ITableClass of the engine table object
  kIidTableDef                = 146,
  kIidInternalIndex           = 148,
  kIidContainerBand           = 149,
  kIidObjectArray             = 150,  // elements named by key
  kIidRowSetActivate          = 151,
  kIidRightsCheck             = 153,
  kIidDatabaseProps           = 154,
  kIidRowSetNotify            = 157,
  kIidDbIndex                 = 160,
  kIidUpdateSet               = 161,
  kIidPrinter                 = 162,
  kIidDesignCompanion         = 163,  // ICompanionPositionObject of data components (engine/objects/companion.h)
  kIidSession                 = 164,
  kIidDbIndexField            = 168,
  kIidTableIndexes            = 169,
  kIidFileObject              = 176,  // IFileObject
  kIidInnerDate               = 180,  // IDateObject: the inner cell of a date object
  kIidControlRegister         = 183,
  kIidEnumStrings             = 184,
  kIidInnerString             = 185,  // IBasicStrObject: the inner cell of a string object
  kIidStringObject            = 186,  // IStringObject
  kIidHandlerAssigned         = 187,  // told when an event handler is assigned or cleared
  kIidMathClass               = 190,  // IMathClass
  kIidSetParent               = 193,
  kIidRenderHtmlImage         = 195,
  kIidDesignObject            = 198,
  kIidRowSetState             = 200,  // IRowSetState: a rowset's state as an object
  kIidParameter               = 201,
  kIidState                   = 202,  // IState: a data object's state saved and put back
  kIidHtmlForm                = 203,
  kIidQueryState              = 204,  // the saved state of a query
  kIidHtmlProps               = 205,
  kIidDbNotify                = 206,
  kIidDbNotifiee              = 207,
  kIidOcxControl              = 209,
  kIidEngineTable             = 213,
  kIidQueryNative             = 218,
  kIidCursorOrder             = 219,
  kIidLanguageDriver          = 221,
  kIidRowSetNotifiee          = 222,
  kIidDatabaseObject          = 223,  // creates data objects by kind name
  kIidDatabaseNames           = 224,
  kIidProcedureService        = 225,
  kIidLockTester              = 229,  // lock tester of a locked record or table
  kIidIndexKey                = 230,
  kIidRowSetNative            = 232,  // the engine cursor of a rowset
  kIidDatabaseLogin           = 238,
  kIidVxeSession              = 242,  // engine sessions of the engine object
  kIidDataModule              = 239,
  kIidDataModuleControl       = 241,
  kIidInspectCustomProperty   = 245,
  kIidControlList             = 247,
  kIidFindField               = 248,
  kIidGrid                    = 249,
  kIidGridProps               = 250,  // a grid's focus state in previews
  kIidGridSource              = 251,
  kIidRowSetStatus            = 253,  // IRowSetStatus: deleted mark, record number, refresh
  kIidFrameActivation         = 256,
  kIidToolBarProps            = 257,
  kIidToolButtonProps         = 258,
  kIidMemoEditor              = 260,
  kIidReportViewer            = 262,
  kIidDesignMode              = 264,
  kIidCellEdit                = 266,
  kIidRowsetCache             = 267,  // the rowset grid source's row cache
  kIidColumnProps             = 269,  // IColumnProps of a GridColumn object
  kIidVisualControlProps      = 270,
  kIidTableVersionList        = 272,  // the table levels of a data driver
  kIidTableVersion            = 273,  // the current table level of a data driver
  kIidGetParent               = 275,  // IGetParent
  kIidReferenceWalk           = 277,
  kIidFireEvents              = 278,  // run-mode answer for event handlers
  kIidFieldPalette            = 281,
  kIidLabelProps              = 283,  // ILabelProps
  kIidControlDragDrop         = 284,
  kIidDesigner                = 285,
  kIidSubFormList             = 286,
  kIidSubForm                 = 287,
  kIidGridFontProps           = 288,
  kIidHeadingFontProps        = 289,
  kIidGridControlFontProps    = 290,  // a cell editor's own fonts over the grid's
  kIidGridEditorButton        = 291,
  kIidColumnEditor            = 292,  // IColumnEditor: where a cell editor sends its keys
  kIidColumnEditorProps       = 293,
  kIidImageSource             = 296,  // IImageSource: an image's source text, for HTML pages
};
// clang-format on

// ---- the base ----

struct ISupports {
  virtual ISupports* QueryInterface(int id) = 0;  // null when the object lacks it
  virtual uint32_t AddRef() = 0;                  // the new count
  virtual uint32_t Release() = 0;                 // the new count; 0 after destruction

 protected:
  virtual ~ISupports() = default;
};

template <class I>
I* QueryAs(ISupports* object, int id) {
  return object ? static_cast<I*>(object->QueryInterface(id)) : nullptr;
}

// The counted base: a new object has the count 1, held by its creator; the
// last Release destroys it. The base query answers null for every number.
class CSupports : public ISupports {
 public:
  ISupports* QueryInterface(int) override { return nullptr; }
  uint32_t AddRef() override { return static_cast<uint32_t>(++refCount_); }
  uint32_t Release() override {
    const int32_t n = --refCount_;
    if (n == 0) Destroy(this);
    return static_cast<uint32_t>(n);
  }
  int32_t RefCount() const { return refCount_; }

 protected:
  ~CSupports() override = default;
  int32_t refCount_ = 1;

 private:
  // Deletes the object. Deletions nested deeper than a few hundred levels
  // (a long chain of objects each holding the next) wait for the outermost
  // one, so that the chain goes one by one instead of exhausting the stack.
  static void Destroy(CSupports* object);
};

// The uncounted base of objects with exactly one owner: AddRef does nothing,
// Release destroys at once; each derived class answers its own numbers.
class CSupports1 : public ISupports {
 public:
  uint32_t AddRef() override { return 0; }
  uint32_t Release() override {
    delete this;
    return 0;
  }

 protected:
  ~CSupports1() override = default;
};

// ---- interface 2: the member container ----

struct IMemberContainerOps;
// The three operations that value cells use (0, 2 and 3 of IBDispatch).
struct IMemberContainer : ISupports {
  // Operation 0 (GetIdOfName): the member id of a name id. flags 8: create a
  // dynamic property when absent; 0x8000: routine members only, never create.
  virtual bool FindMember(uint16_t nameId, uint32_t* memberId, uint32_t flags) = 0;
  virtual void GetMember(uint32_t memberId, VarType& out) = 0;             // operation 2, GetValue
  virtual void SetMember(uint32_t memberId, const VarType& value) = 0;     // operation 3, PutValue

  bool GetIdOfName(uint16_t nameId, uint32_t* memberId, uint32_t flags) {
    return FindMember(nameId, memberId, flags);
  }
  void GetValue(uint32_t memberId, VarType& out) { GetMember(memberId, out); }
  void PutValue(uint32_t memberId, const VarType& value) { SetMember(memberId, value); }
  // The container's further operations, or null: what a cross-cast finds,
  // answered without one by every container that has them (each element
  // access asks).
  virtual IMemberContainerOps* AsOps();
};

// The operations that the value-access opcodes use beyond those three.
struct IMemberContainerOps : IMemberContainer {
  // Operation 1 (GetIdOfKey): the member id of an element; subscripts[0] is
  // the first one written. flags 8: create. False when there is none.
  virtual bool ElementMemberId(uint32_t count, const VarType* const* subscripts, uint32_t* memberId,
                               uint32_t flags) = 0;
  virtual ISupports* ContainingForm() = 0;                        // 6: state of the inner object (its form)
  virtual void SetClass(uint16_t classId) = 0;                    // 7: SetClassNameId
  virtual int32_t ClassId() = 0;                                  // 8: GetClassNameId, -1 when none
  virtual void TakeSourceFileName(std::u16string_view name) = 0;  // 11: AddSourceFile
  virtual uint8_t FrameObjectByte() = 0;                          // 13: EnterInsideMode -> previous
  virtual void ProtectMember(uint16_t nameId) = 0;                // 15: Protect
  virtual int32_t ActivateOwnWorkAreaSet() = 0;                   // 17: value of the inner object, -1 none
  virtual void ConstructorRefresh(int argument) = 0;              // 23: MarkBaseline

  bool GetIdOfKey(uint32_t count, const VarType* const* subscripts, uint32_t* memberId, uint32_t flags) {
    return ElementMemberId(count, subscripts, memberId, flags);
  }
  void SetClassNameId(uint16_t nameId) { SetClass(nameId); }
  int32_t GetClassNameId() { return ClassId(); }
  void AddSourceFile(std::u16string_view name) { TakeSourceFileName(name); }
  int EnterInsideMode() { return FrameObjectByte(); }
  void Protect(uint16_t nameId) { ProtectMember(nameId); }
  void MarkBaseline(int flag) { ConstructorRefresh(flag); }
  IMemberContainerOps* AsOps() override { return this; }
};
inline IMemberContainerOps* IMemberContainer::AsOps() { return dynamic_cast<IMemberContainerOps*>(this); }

// The whole of interface 2: every class with a member container implements
// it, the property bag first, built-in class objects by overriding.
struct IBDispatch : IMemberContainerOps {
  virtual ISupports* NewEnum() = 0;                          // 4: a member enumerator, or null
  virtual void ReleaseObject() = 0;                          // 5
  virtual int32_t GetClassNameId2() = 0;                     // 9: the built-in class behind the object
  virtual void Reserved10(int) {}                            // 10: NEW finishes an object with 2
  virtual void ReleaseSourceFiles() = 0;                     // 12
  virtual void SetInsideMode(int on) = 0;                    // 14
  virtual const std::u16string* LastSourceFile() = 0;        // 16: null when none
  virtual void Reserved18() {}                               // 18
  virtual void NotifyChanged() = 0;                          // 19
  virtual void NotifyRefresh() = 0;                          // 20
  virtual std::u16string ClassNameText() = 0;                // 21
  virtual std::u16string ClassNameText2() = 0;               // 22
  virtual int HasEventHandler(int eventNumber) = 0;          // 24
  virtual int IsReleased() = 0;                              // 25
};

// ---- interface 21: dynamic properties (only the id's low 15 bits count) ----

struct IBDispatchBag : ISupports {
  virtual void StoreDynamicValue(uint32_t id, const VarType& value) = 0;  // 0: no protection checks
  virtual void ClearDynamicValue(uint32_t id) = 0;                        // 1
  virtual uint32_t GetDynamicFlags(uint32_t id) = 0;                      // 2
  virtual void SetDynamicFlags(uint32_t id, uint32_t flags) = 0;          // 3
  virtual uint32_t GetDynamicWord(uint32_t id) = 0;                       // 4
  virtual void SetDynamicWord(uint32_t id, uint32_t word) = 0;            // 5
  // 6: marks the first slot holding exactly this object changed (when it was
  // unchanged since the baseline); answers the number of slots.
  virtual uint32_t FindDynamicSlotOfObject(ISupports* object) = 0;
};

// ---- interface 64: per-instance state of built-in class objects ----

struct IProperties : ISupports {
  virtual int SetMemberChanged(uint32_t memberNumber, int on) = 0;  // 0 -> previous
  virtual int MarkMemberChanged(uint32_t memberId, int on) = 0;     // 1 -> previous
  virtual int IsMemberChanged(uint32_t memberNumber) = 0;           // 2
  virtual int RoutineKind(uint32_t memberId) = 0;                   // 3: 3 overridden, 2 method, 0 other
  // 4: puts an overridden method back to the class default: kind 3 and the
  // default binding; otherwise the kind and no change.
  virtual int RestoreMethod(uint32_t memberId, uint64_t* binding) = 0;
};

// ---- interface 57: keyed member access of an inner object ----

struct IIndex : ISupports {
  virtual bool IndexIdOfKey(uint32_t count, const VarType* const* keys, uint32_t* innerId, uint32_t flags) = 0;  // 0
  virtual void IndexPutValue(uint32_t innerId, const VarType& value) = 0;  // 1
  virtual void IndexGetValue(uint32_t innerId, VarType& out) = 0;          // 2
};

// ---- interface 109: the name of a named object ----

// Items of the object arrays answer it; the name is the item's key there.
struct IName : ISupports {
  virtual std::u16string NameText() = 0;  // 0
};

// ---- interface 245: custom properties an inspector adds, edits and removes ----

// An object whose custom (text) properties the inspector's commands 2096
// (add), 2097 (edit) and 2098 (delete) work on: slots 0 to 2 give the
// commands' texts, 3 enables adding, 4 and 5 tell whether a name is one of
// its custom properties; 6 to 8 carry the commands out (6 and 8 through the
// name-and-value dialog, false when it was cancelled).
struct IInspectCustomProperty : ISupports {
  virtual std::u16string AddCommandText() = 0;                          // 0
  virtual std::u16string EditCommandText() = 0;                         // 1
  virtual std::u16string DeleteCommandText() = 0;                       // 2
  virtual bool CanAddCustomProperty() = 0;                              // 3
  virtual bool CanDeleteCustomProperty(std::u16string_view name) = 0;   // 4
  virtual bool CanEditCustomProperty(std::u16string_view name) = 0;     // 5
  virtual bool AddCustomProperty(HWND parent) = 0;                      // 6
  virtual void DeleteCustomProperty(std::u16string_view name) = 0;      // 7
  virtual bool EditCustomProperty(HWND parent, std::u16string_view name) = 0;  // 8
};

// ---- interface 19: the notification sink ----

// A subscriber's callback: (user data, sender, code).
using NotifyCallback = uint32_t (*)(uintptr_t userData, ISupports* sender, uint32_t code);

struct INotify : ISupports {
  virtual uint32_t Advise(uint32_t flags, NotifyCallback callback, uint32_t word1, uint32_t word2,
                          uintptr_t userData) = 0;
  virtual void Unadvise(uint32_t cookie) = 0;
  virtual void EnableSink(uint32_t cookie, int on) = 0;
  virtual bool IsEmpty() = 0;
  virtual void FireChange(uint32_t code) = 0;
  virtual void FireRelease() = 0;
  virtual void SetSender(ISupports* sender) = 0;
  virtual void SetSinkData(uint32_t cookie, uintptr_t userData) = 0;
  // A watched value cell: 1 it was assigned, 2 the temporary cell was freed.
  virtual void Notify(int) {}
};

// ---- other interfaces that cross units ----

// 180, 185: the inner value cell of a boxed date or string.
struct IInnerValueCell : ISupports {
  virtual VarType* InnerCell() = 0;
};

// 229: the lock tester of a locked record or table: 0 when the lock is free.
struct ILockTester : ISupports {
  virtual int Test(int value) = 0;
};

// 3: arrays and collections, as far as the interpreter uses them.
struct IArrayInfo : ISupports {
  virtual void AppendValue(const VarType& value) = 0;  // operation 34: one value at the end
};

// 275: the object's parent (the WITH object is told to it through 21).
struct IGetParent : ISupports {
  virtual ISupports* GetParent() = 0;  // operation 0
};

// 47: an object that keeps the source file it came from.
struct ISourceFileObject : ISupports {
  virtual void SetSourceFile(std::u16string_view name, int flag) = 0;  // operation 25
};

// 34: the inner object's value behind IBDispatch operation 17.
struct IInnerValue : ISupports {
  virtual int32_t InnerValue() = 0;  // operation 0
};

// 59: an inner object's form and its run-mode answer for event handlers.
struct IGetFormObj : ISupports {
  virtual ISupports* GetFormObject() = 0;  // operation 0
  virtual int RunMode() = 0;               // operation 1: true while handlers may run
};

// 278: whether the inner object fires events now.
struct IFireEvents : ISupports {
  virtual int CanFireEvents() = 0;  // operation 0
};

// 187: told when an event handler is assigned or cleared.
struct IHandlerAssigned : ISupports {
  virtual void HandlerAssigned(uint32_t memberId, int hasHandler) = 0;  // operation 0
};

// Releases an object through the program-wide queue, so that releases never
// nest: releases caused while the queue drains are appended to it.
void ReleaseQueued(ISupports* object);

}  // namespace vorn
