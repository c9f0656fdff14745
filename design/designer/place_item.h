// What a designer places: a CPlaceItem is one entry of a palette (a class
// of the control registry, a data component, a field of a query or a work
// area). It names its class, says whether a container takes it and makes
// the control at a rectangle of the container (pixels; right and bottom 0
// ask for the default size), possibly with a second object such as the text
// label of a field's control. CRegistryPlaceItem stands for one row of the
// control registry; CreateRegistryControl is the registry's create step,
// which first wraps the control in a new Container when the parent does not
// take its class.
//
// The palettes sit above the design surface: they register an IPaletteTools
// with SetPaletteTools, through which the surface asks for the tool chosen
// for a window's kind, hands back a drag token to its entry, and says when a
// tool was used.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/supports.h"
#include "forms/services/control_registry.h"
#include "host/os/user_types.h"

namespace vorn {

class CDefWind;
struct IControlContainer;

// Designer kinds (bits of a designer mask).
enum DesignerKind : int32_t { kDesignerForm = 1, kDesignerReport = 2, kDesignerDataModule = 4 };

// The class ids of the data components and of field entries.
enum PlaceClassId : int32_t {
  kClassPointer = 0, kClassQuery = 48, kClassDatabase = 49, kClassSession = 50, kClassStoredProc = 51,
  kClassDataModRef = 54, kClassField = 69,
};

class CPlaceItem {
 public:
  virtual ~CPlaceItem() = default;
  virtual std::u16string ClassName() const = 0;
  // The class name with every "_" a blank, trimmed.
  virtual std::u16string DisplayName() const;
  virtual int32_t ClassId() const = 0;
  // The help number of the class, -1 for none.
  virtual int32_t HelpId() const { return -1; }
  // The container takes the class, or the entry may go anywhere; classes
  // 37 to 45 also when free kinds are allowed.
  virtual bool CanPlaceOn(IControlContainer* container, bool allowFreeKinds) const;
  // The new object, referenced once for the caller, or null. The container
  // may be replaced (a Container made around the control); `second`, when
  // given, receives a second object made with it (counted too), or null.
  virtual ISupports* CreateControl(IControlContainer*& container, CDefWind* form, RECT rect, ISupports** second) = 0;
  // A field entry of a query: the field's name and the query's member name
  // (a report places such a field as a text that reads its value); false
  // for every other entry.
  virtual bool FieldSource(std::u16string& /*field*/, std::u16string& /*query*/) const { return false; }

  int32_t page = -1;   // palette page: a string number, -k - 2 a named page, -1 none
  int32_t order = -1;  // position in its palette's list
  bool placeAnywhere = false;
};

// The registry's create step for a row: the Container wrap, then the row's
// create routine with the rectangle and the name (null: the class's name
// stem). Null when the row has no routine.
ISupports* CreateRegistryControl(const ControlRegisterItem& row, IControlContainer*& container, RECT rect,
                                 const char16_t* nameBase);
// "PushButton" -> "Pushbutton": the stem of a class's component names.
std::u16string ClassNameStem(std::u16string_view className);

class CRegistryPlaceItem final : public CPlaceItem {
 public:
  CRegistryPlaceItem(const ControlRegisterItem* row, std::u16string_view className, int32_t classId, int32_t helpId)
      : row_(row), className_(className), classId_(classId), helpId_(helpId) {}
  std::u16string ClassName() const override { return className_; }
  int32_t ClassId() const override { return classId_; }
  int32_t HelpId() const override { return helpId_; }
  ISupports* CreateControl(IControlContainer*& container, CDefWind* form, RECT rect, ISupports** second) override;
  const ControlRegisterItem* Row() const { return row_; }

 private:
  const ControlRegisterItem* row_;  // null: the Pointer, or a data component
  std::u16string className_;
  int32_t classId_, helpId_;
};

// A data component of the palette (Query, StoredProc, Database, Session,
// DataModRef): made as a member of the container's object, at the
// rectangle's top left in the form's metric.
ISupports* CreateDataComponent(int32_t classId, IControlContainer* container, CDefWind* form, RECT rect);

struct IPaletteTools {
  virtual ~IPaletteTools() = default;
  // The tool chosen on the component or field palette of the designer
  // kind, null for the pointer.
  virtual CPlaceItem* CurrentTool(int32_t designerKind) = 0;
  // A tool was used: the palette goes back to the pointer when its setting
  // says so.
  virtual void ToolPlaced(int32_t designerKind) = 0;
  // The entry a drag token names, null for a stale or foreign one.
  virtual CPlaceItem* ItemOfToken(uint32_t token) = 0;
  // The cursor of the tool chosen on the palette pressed last when that
  // palette serves the designer kind; null for the pointer or none.
  virtual HCURSOR ToolCursor(int32_t /*designerKind*/) { return nullptr; }
};
void SetPaletteTools(IPaletteTools* tools);
IPaletteTools* PaletteTools();

// The report whose queries the report field palette lists: the report
// designers register who answers (the active designer's report, null when
// none is open).
using ReportDesignSourceFinder = ISupports* (*)();
void RegisterReportDesignSource(ReportDesignSourceFinder finder);
ISupports* ActiveReportDesignSource();

// The drop formats of palette drags, registered by name on first use; each
// carries a 4-byte token.
UINT FormControlDropFormat();
UINT ReportControlDropFormat();
UINT DataModuleControlDropFormat();

}  // namespace vorn
