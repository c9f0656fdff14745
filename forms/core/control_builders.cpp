/*
 * Runs the dialogs that edit a control's colour, image, template and data link, and writes the
 * choice back. A builder reads the member's present value into a local text or cell, hands it to a
 * dialog, and returns 0 before writing anything if the dialog is cancelled. Accepted values go
 * through SetMemberByName, so the object's own member sees the write. The colour and data link
 * builders ask KnowsMember first and fall back to a store callback or the control's link when the
 * object lacks the member.
 */
#include "forms/core/control_builders.h"

#include <string>
#include <vector>

#include "forms/core/control_colors.h"
#include "forms/core/data_link.h"
#include "forms/core/control_base.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/objects/member_enum.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "engine/services/workareas.h"
#include "forms/services/builders.h"
#include "forms/core/container_interface.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kColorDialogTitle = 30064;

// A null object, or one without a member container, answers false, which sends the callers down
// their fallback path.
bool KnowsMember(ISupports* object, std::u16string_view name) {
  IBDispatch* members = object ? GetMemberContainer(object) : nullptr;
  uint32_t id = 0;
  return members && members->FindMember(InternNameString(name), &id, 0);
}

// A negative driver handle counts as an area not in use; handle 0 already counts as used.
bool AnyWorkAreaInUse() {
  IWorkAreas& areas = WorkAreas();
  for (int i = 0; i < areas.WorkAreaCount(); ++i)
    if (areas.DriverHandle(i) >= 0) return true;
  return false;
}

}  // namespace

std::vector<ISupports*> FormQueriesOf(CPellanPanelObject* control) {
  std::vector<ISupports*> queries;
  IControlContainer* container = control->Container();
  ISupports* form = container ? container->FormObject() : nullptr;
  VisitObjectMembers(form, [&](const std::u16string&, ISupports* member) {
    IBDispatch* members = GetMemberContainer(member);
    // The class name is compared exactly, in capitals; members without a member container are
    // passed over.
    if (members && members->ClassNameText() == u"QUERY") queries.push_back(member);
    return true;
  });
  return queries;
}

int ColorBuilder(CPellanPanelObject* control, ISupports* object, bool highlight) {
  return MemberColorBuilder(object, highlight ? u"colorHighLight" : u"colorNormal", control->colorNormal,
                            [control, highlight](const std::u16string& text) {
                              // With highlight on, an object that lacks colorHighLight stores
                              // nothing here.
                              if (!highlight) SetColorNormal(*control, text);
                            });
}

int MemberColorBuilder(ISupports* object, const char16_t* member, std::u16string current,
                       const std::function<void(const std::u16string&)>& store) {
  std::u16string text = std::move(current);
  CVar cell{};
  cell.type = kTypeLogical;
  // The member's own text replaces `current` only when the read succeeds and gives characters; the
  // text is copied out before the cell is released.
  if (object && GetMemberByName(object, member, cell) && cell.Is(kFlagCharacter)) text = std::u16string(cell.View());
  cell.Release();
  if (!PropertyPickers().RunColorPropertyDialog(ResourceString(kColorDialogTitle), text, GetActiveWindow()))
    return 0;
  if (KnowsMember(object, member)) {
    CVar chosen{};
    chosen.SetString(text);
    SetMemberByName(object, member, chosen);
    chosen.Release();
  } else {
    store(text);
  }
  return 1;
}

int ImageBuilder(ISupports* object, const char16_t* member) {
  CVar current{};
  current.type = kTypeLogical;
  std::u16string text;
  if (GetMemberByName(object, member, current) && current.Is(kFlagCharacter)) text = std::u16string(current.View());
  current.Release();
  try {
    if (!RunNamedPropertyBuilder(u"RunImagePropertyDialog", kMemberIcon, text, object, GetActiveWindow())) return 0;
    CVar chosen{};
    chosen.SetString(text);
    // The guard frees the string on the normal way out and also when SetMemberByName raises.
    ReleaseCellOnExit release{chosen};
    SetMemberByName(object, member, chosen);
  } catch (const RuntimeError& error) {
    // The inspector drops a failing builder's error: it is shown here.
    ShowErrorText(error.number, error.argument);
    return 0;
  }
  MarkMemberSet(object, member);
  return 1;
}

int TemplateBuilder(ISupports* object) {
  const auto textOf = [object](const char16_t* name) {
    CVar cell{};
    cell.type = kTypeLogical;
    ReleaseCellOnExit release{cell};
    return GetMemberByName(object, name, cell) && cell.Is(kFlagCharacter) ? std::u16string(cell.View())
                                                                         : std::u16string();
  };
  const std::u16string codes = textOf(u"function"), picture = textOf(u"picture");
  // Function codes "!" with picture "999" give "@! 999"; without codes the dialog starts from
  // "999" alone.
  std::u16string chosen = codes.empty() ? picture : u"@" + codes + u" " + picture;
  if (!PropertyPickers().RunEntryTemplateTool(GetActiveWindow(), chosen, object)) return 0;
  // function is emptied before picture is written. In the other order, emptying it would wipe the
  // codes the picture write had just split off.
  for (const auto& [name, text] : {std::pair{u"function", std::u16string()}, std::pair{u"picture", chosen}}) {
    CVar cell{};
    cell.SetString(text);
    ReleaseCellOnExit release{cell};
    SetMemberByName(object, name, cell);
  }
  MarkMemberSet(object, u"function");
  MarkMemberSet(object, u"picture");
  return 1;
}

int DataLinkBuilder(CPellanPanelObject* control, ISupports* object) {
  CVar cell{};
  ReleaseCellOnExit release{cell};
  control->Link().Read(cell);
  const bool isText = cell.Is(kFlagCharacter);
  const std::vector<ISupports*> queries = FormQueriesOf(control);
  HWND owner = GetActiveWindow();
  // A link text "NAME" opens the field picker even when the form has queries. An empty link opens
  // it only without queries and with some work area in use; otherwise the object picker runs.
  if ((isText && cell.Len() > 0) || (queries.empty() && AnyWorkAreaInUse())) {
    std::u16string text = isText ? std::u16string(cell.View()) : std::u16string();
    if (!PropertyPickers().RunFieldPicker(owner, text, object)) return 0;
    cell.SetString(text);  // lets the value read go: a Release before it would free it twice
  } else {
    ISupports* picked = cell.type == kTypeObject ? cell.GetObject() : nullptr;
    // Accepting the dialog with no object picked counts as a cancel.
    if (!PropertyPickers().RunFieldObjectPicker(owner, queries, picked, object) || !picked) return 0;
    cell.SetObject(picked);  // the link still holds the object read
  }
  try {
    if (KnowsMember(object, u"dataLink")) SetMemberByName(object, u"dataLink", cell);
    else control->Link().Assign(cell);
  } catch (const RuntimeError&) {
    return 0;  // the control refused the choice and stays as it was
  }
  MarkMemberSet(object, u"dataLink");
  return 1;
}

}  // namespace vorn
