/*
 * Creates the data components that are placed on a design surface and holds the process-wide slots
 * and drop formats that palettes and designers share. RegisterDataComponentRoutines hands the
 * control registry one routine per class, and each routine leads to CreateDataComponent. That
 * makes the object, enters it as a named member of its form, gives it a position and links it to
 * the sessions and databases the form already has, so the order in which components are placed
 * affects the links.
 */
#include "design/designer/place_item.h"

#include <string>
#include <vector>

#include "data/objects/data_module.h"
#include "data/objects/database_object.h"
#include "data/objects/query_object.h"
#include "data/objects/session_object.h"
#include "design/designer/companion.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/member_names.h"
#include "engine/objects/property_bag.h"
#include "forms/core/container_interface.h"
#include "forms/core/form_window_base.h"
#include "forms/core/metrics.h"
#include "platform/char_services.h"
#include "platform/uni_windows.h"

namespace vorn {

namespace {

// Returns a reference to the static pointer, so SetPaletteTools assigns through it and
// PaletteTools reads it; it is null until a palette sets it.
IPaletteTools*& ToolsSlot() {
  static IPaletteTools* tools = nullptr;
  return tools;
}

UINT RegisteredFormat(const char16_t* name) {
  return UniRegisterClipboardFormat(reinterpret_cast<LPCWSTR>(name));
}

}  // namespace

namespace {

// The form's data objects of a kind, in member order.
std::vector<ISupports*> FormMembers(ISupports* form, bool (*is)(ISupports*)) {
  // The parent link is left out, so an object above the form is not taken for one of its own
  // components.
  std::vector<ISupports*> found;
  VisitObjectMembers(form, [&](const std::u16string& name, ISupports* member) {
    if (!IsParentMemberName(name) && is(member)) found.push_back(member);
    return true;
  });
  return found;
}
bool IsSession(ISupports* o) { return o->QueryInterface(kIidSession) != nullptr; }
bool IsDatabase(ISupports* o) { return data::DatabaseOfObject(o) != nullptr; }

// A Query or StoredProc takes the form's first Session and, of its
// databases, the first of that session (with no session, the first one).
void BindToFormData(ISupports* query, ISupports* form) {
  const std::vector<ISupports*> sessions = FormMembers(form, IsSession);
  ISupports* session = sessions.empty() ? nullptr : sessions.front();
  if (session) SetObjectByName(query, u"session", session);
  // With sessions S1 and S2, and databases D1 on S2 and D2 on S1, the query gets S1; D1 is passed
  // over and D2 is taken. When no database belongs to the first session, the database property is
  // not set here, even if the form has others.
  for (ISupports* database : FormMembers(form, IsDatabase))
    if (!session || ObjectMember(database, u"session") == session) {
      SetObjectByName(query, u"database", database);
      break;
    }
}

}  // namespace

ISupports* CreateDataComponent(int32_t classId, IControlContainer* container, CDefWind* form, RECT rect) {
  // The container's own form object comes first and the form window's object is only the fallback;
  // with neither there is nothing to own the component, so none is made.
  ISupports* owner = container ? container->FormObjectOfContainer() : nullptr;
  if (!owner && form) owner = form->LanguageObject();
  if (!owner) return nullptr;
  CVar made = LogicalFalseCell();
  const char16_t* base = nullptr;
  switch (classId) {
    case kClassQuery: data::NativeNewQuery(nullptr, made, 0, nullptr); base = u"QUERY"; break;
    case kClassStoredProc: data::NativeNewStoredProc(nullptr, made, 0, nullptr); base = u"STOREDPROC"; break;
    case kClassDatabase: data::NativeNewDatabase(nullptr, made, 0, nullptr); base = u"DATABASE"; break;
    case kClassSession: data::NativeNewSession(nullptr, made, 0, nullptr); base = u"SESSION"; break;
    case kClassDataModRef: data::NativeNewDataModRef(nullptr, made, 0, nullptr); base = u"DATAMODREF"; break;
    default: return nullptr;
  }
  // A constructor that failed leaves something other than an object in the cell, which started as
  // logical false.
  ISupports* object = made.type == kTypeObject ? made.GetObject() : nullptr;
  if (!object) {
    made.Release();
    return nullptr;
  }
  // The object needs a reference of its own before the cell drops the one it holds.
  object->AddRef();
  made.Release();
  // QUERY1, QUERY2, ...: the first number no member (and no control) has.
  const std::u16string name = UniqueMemberName(owner, base);
  SetObjectMember(owner, object, NameTableIntern(name.data(), name.size()));
  SetObjectByName(object, u"parent", owner);
  const POINT at{rect.left, rect.top};
  // When ShowComponent reports false, the place is kept as the object's left and top instead,
  // converted from pixels to the form's metric. Without a form there is no metric to convert to,
  // and no position is written.
  if (!ShowComponent(object, container, &at) && form) {
    const int metric = form->Metric();
    SetNumberByName(object, u"left", form->ConvertX(kMetricPixels, metric, rect.left));
    SetNumberByName(object, u"top", form->ConvertY(kMetricPixels, metric, rect.top));
  }
  if (classId == kClassQuery || classId == kClassStoredProc) {
    BindToFormData(object, owner);
    // A Query becomes the form's rowset when it has none; a StoredProc never.
    if (classId == kClassQuery && !ObjectMember(owner, u"rowset"))
      if (ISupports* rowset = ObjectMember(object, u"rowset")) SetObjectByName(owner, u"rowset", rowset);
  } else if (classId == kClassDatabase) {
    // The first session is also the one BindToFormData picks, so a Query placed later finds this
    // database as a match. With no session on the form, the property is left as the constructor
    // made it.
    const std::vector<ISupports*> sessions = FormMembers(owner, IsSession);
    if (!sessions.empty()) SetObjectByName(object, u"session", sessions.front());
  }
  return object;
}

namespace {

// A data component's create routine: the component at the rectangle's
// corner, a member of the container's form object.
template <int32_t ClassId>
ISupports* CreateDataComponentRoutine(IControlContainer* container, const RECT& rect, const char16_t*) {
  // The class id comes from the template argument because the routine's parameters carry none; the
  // text parameter is ignored.
  return CreateDataComponent(ClassId, container, container ? container->FormWindow() : nullptr, rect);
}

}  // namespace

void RegisterDataComponentRoutines() {
  // The static's initializer runs once, so later calls do nothing and the registry must hold these
  // classes before the first one. A record that already has a create routine keeps it.
  static const bool done = [] {
    struct Routine {
      int32_t classId;
      ControlCreateRoutine create;
    };
    for (const Routine& r : {Routine{kClassQuery, CreateDataComponentRoutine<kClassQuery>},
                             Routine{kClassStoredProc, CreateDataComponentRoutine<kClassStoredProc>},
                             Routine{kClassDatabase, CreateDataComponentRoutine<kClassDatabase>},
                             Routine{kClassSession, CreateDataComponentRoutine<kClassSession>},
                             Routine{kClassDataModRef, CreateDataComponentRoutine<kClassDataModRef>}})
      if (CControlRegisterItem* record = GetControlRegistry().FindById(r.classId); record && !record->create)
        record->create = r.create;
    return true;
  }();
  (void)done;
}

void SetPaletteTools(IPaletteTools* tools) { ToolsSlot() = tools; }
IPaletteTools* PaletteTools() { return ToolsSlot(); }

namespace {
ReportDesignSourceFinder& ReportSourceSlot() {
  static ReportDesignSourceFinder finder = nullptr;
  return finder;
}
}  // namespace

void RegisterReportDesignSource(ReportDesignSourceFinder finder) { ReportSourceSlot() = finder; }
// Null both when no finder is registered and when the finder itself returns null.
ISupports* ActiveReportDesignSource() { return ReportSourceSlot() ? ReportSourceSlot()() : nullptr; }

// The system gives the same number for the same name, so the drag's source and its target agree on
// it without sharing a constant. The three designers use different names, which lets a drop target
// refuse another designer's controls by format alone, before any token is read.
UINT FormControlDropFormat() {
  static const UINT format = RegisteredFormat(u"CF_QUIVARDO_FORM_CONTROL");
  return format;
}
UINT ReportControlDropFormat() {
  static const UINT format = RegisteredFormat(u"CF_QUIVARDO_REPORT_CONTROL");
  return format;
}
UINT DataModuleControlDropFormat() {
  static const UINT format = RegisteredFormat(u"CF_QUIVARDO_DATA_MODULE_CONTROL");
  return format;
}

}  // namespace vorn
