// What a designer places: a registration record of the control registry
// (a built-in class, a data component) or one a palette made (a custom
// class, an ActiveX control, a field of a query or a work area); see
// forms/services/control_registry.h. The data components' create routines
// are the designers' own: RegisterDataComponentRoutines hands them to their
// records.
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

// The class ids of the data components and of field entries.
enum PlaceClassId : int32_t {
  kClassPointer = 0, kClassQuery = 48, kClassDatabase = 49, kClassSession = 50, kClassStoredProc = 51,
  kClassDataModRef = 54, kClassField = 69,
};

// A data component of the palette (Query, StoredProc, Database, Session,
// DataModRef): made as a uniquely named member of the container's form
// object (QUERY1, QUERY2, ...), shown by its companion with its top-left
// corner at the rectangle's (else placed there in the form's metric). A
// Query or StoredProc takes the form's first Session and that session's
// first Database (with no Session, the first Database); a Query becomes
// the form's rowset when the form has none; a Database takes the first
// Session. Null for another class id.
ISupports* CreateDataComponent(int32_t classId, IControlContainer* container, CDefWind* form, RECT rect);
// Gives the data components' records their create routines (once).
void RegisterDataComponentRoutines();

struct IPaletteTools {
  virtual ~IPaletteTools() = default;
  // The tool chosen on the component or field palette of the designer
  // kind, null for the pointer.
  virtual CControlRegisterItem* CurrentTool(int32_t designerKind) = 0;
  // A tool was used: the palette goes back to the pointer when its setting
  // says so.
  virtual void ToolPlaced(int32_t designerKind) = 0;
  // The entry a drag token names, null for a stale or foreign one.
  virtual CControlRegisterItem* ItemOfToken(uint32_t token) = 0;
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
