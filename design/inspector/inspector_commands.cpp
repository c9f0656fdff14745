// The inspector's commands (its context menu and tool bar) with their
// enable and check states, one row each.
#include <algorithm>
#include <iterator>

#include "app/frame_wiring.h"
#include "design/inspector/keeping_errors.h"
#include "design/inspector/property_inspector.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/errors.h"
#include "forms/core/form_interfaces.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

using Inspector = CPropertyInspector;

// The table pairs each command id with a function that acts on the inspector and one that answers
// whether the command is enabled and checked. CommandState only asks the second, while RunCommand
// and RunCommandShowingErrors ask it first and run the command only when it is enabled, so what is
// shown and what can run follow one rule. The commands 2096 to 2098 are passed on to the inspected
// object's custom property interface, and a change made there rebuilds the rows and marks the
// design surface modified.
struct CommandRow {
  UINT id;
  void (*run)(Inspector&);
  InspectorCommandState (*state)(Inspector&);
};

// The two expansion commands ask this with opposite flags: with one category open and the rest
// closed both calls answer false, so 4901 and 4902 are both enabled.
bool AllExpanded(Inspector& i, bool expanded) {
  for (int c = 0; c < kCategoryCount; ++c)
    if (i.CategoryExpanded(c) != expanded) return false;
  return true;
}

// The tool bars dialog, which the designers' dialogs fill into the frame's wiring.
void RunToolbarsDialogOver(Inspector& inspector) {
  // The command's state is enabled without looking at the wiring, so a dialog that was not filled
  // in shows up only here, as an error raised on running.
  auto run = TheFrameWiring().showToolbarsDialog;
  if (!run) RaiseNotAvailable(u"RunToolbarsDialog");
  run(GetAncestor(inspector.ListWindow(), GA_ROOT));
}

// The inspected object's custom properties (2096 to 2098), null when it
// keeps none.
IInspectCustomProperty* CustomPropertiesOf(Inspector& i) {
  return QueryAs<IInspectCustomProperty>(i.Object(), kIidInspectCustomProperty);
}

// An object without the interface disables all three commands. Edit hands the object even an empty
// name and lets it decide, while delete refuses an empty name before asking.
InspectorCommandState CustomPropertyState(Inspector& i, UINT id) {
  IInspectCustomProperty* custom = CustomPropertiesOf(i);
  if (!custom) return {false, false};
  const std::u16string name = i.GetCurrentPropertyName();
  if (id == 2096) return {custom->CanAddCustomProperty(), false};
  if (id == 2097) return {custom->CanEditCustomProperty(name), false};
  return {!name.empty() && custom->CanDeleteCustomProperty(name), false};
}

// clang-format off
const CommandRow kInspectorCommands[] = {
    // id    run                                                   state (enabled, checked)
    {2095, [](Inspector& i) { i.ResetRowToDefault(); },          [](Inspector& i) { return InspectorCommandState{i.CanResetRowToDefault(), false}; }},
    {2096, [](Inspector& i) { i.RunCustomPropertyCommand(2096); }, [](Inspector& i) { return CustomPropertyState(i, 2096); }},
    {2097, [](Inspector& i) { i.RunCustomPropertyCommand(2097); }, [](Inspector& i) { return CustomPropertyState(i, 2097); }},
    {2098, [](Inspector& i) { i.RunCustomPropertyCommand(2098); }, [](Inspector& i) { return CustomPropertyState(i, 2098); }},
    {2112, [](Inspector& i) { RunToolbarsDialogOver(i); },
                                                                   [](Inspector&) { return InspectorCommandState{true, false}; }},
    {4895, [](Inspector& i) { SetInspectorAlwaysOnTop(GetInspectorAlwaysOnTop() ? 0 : 1); i.ApplyAlwaysOnTop(); },
                                                                   [](Inspector& i) { return InspectorCommandState{i.IsMain(), i.IsMain() && GetInspectorAlwaysOnTop() != 0}; }},
    {4901, [](Inspector& i) { i.ExpandAll(true); },               [](Inspector& i) { return InspectorCommandState{i.CategoryView() && !AllExpanded(i, true), false}; }},
    {4902, [](Inspector& i) { i.ExpandAll(false); },              [](Inspector& i) { return InspectorCommandState{i.CategoryView() && !AllExpanded(i, false), false}; }},
    {4903, [](Inspector& i) { i.SetCategoryView(!i.CategoryView()); },
                                                                   [](Inspector& i) { return InspectorCommandState{true, i.CategoryView()}; }},
    {4904, [](Inspector& i) { i.SetCommonOnly(!i.CommonOnly()); }, [](Inspector& i) { return InspectorCommandState{true, i.CommonOnly()}; }},
    {4914, [](Inspector& i) { i.GoBack(); },                      [](Inspector& i) { return InspectorCommandState{i.CanGoBack(), false}; }},
    {4915, [](Inspector& i) { i.GoForward(); },                   [](Inspector& i) { return InspectorCommandState{i.CanGoForward(), false}; }},
};
// clang-format on

const CommandRow* FindCommand(UINT id) {
  // The pointer returned leads into the constant table, so it stays valid; null means the id is no
  // command of the inspector.
  auto row = std::find_if(std::begin(kInspectorCommands), std::end(kInspectorCommands),
                          [id](const CommandRow& r) { return r.id == id; });
  return row == std::end(kInspectorCommands) ? nullptr : row;
}

}  // namespace

void CPropertyInspector::RunCustomPropertyCommand(UINT id) {
  IInspectCustomProperty* custom = CustomPropertiesOf(*this);
  if (!custom) return;
  const std::u16string name = GetCurrentPropertyName();
  const HWND owner = GetAncestor(ListWindow(), GA_ROOT);
  // Deleting answers nothing and so counts as a change; add and edit can answer false, which
  // leaves the rows and the modified mark alone.
  bool changed = true;
  if (id == 2096) changed = custom->AddCustomProperty(owner);
  else if (id == 2097) changed = custom->EditCustomProperty(owner, name);
  else custom->DeleteCustomProperty(name);
  if (!changed) return;
  RebuildRows();
  if (surface_) surface_->SetModified(true);
}

std::u16string CPropertyInspector::CustomPropertyCommandText(UINT id) {
  // The id range is checked before the object is queried, so a foreign id gives the same empty
  // text as an object without custom properties.
  IInspectCustomProperty* custom = id >= 2096 && id <= 2098 ? CustomPropertiesOf(*this) : nullptr;
  if (!custom) return {};
  return id == 2096 ? custom->AddCommandText() : id == 2097 ? custom->EditCommandText() : custom->DeleteCommandText();
}

InspectorCommandState CPropertyInspector::CommandState(UINT id) {
  const CommandRow* row = FindCommand(id);
  return row ? row->state(*this) : InspectorCommandState{false, false};
}

// False covers both an unknown id and a disabled command. An error raised by the command passes on
// to the caller.
bool CPropertyInspector::RunCommand(UINT id) {
  const CommandRow* row = FindCommand(id);
  if (!row || !row->state(*this).enabled) return false;
  row->run(*this);
  return true;
}

// The answer tells whether the id belongs to the table, not whether anything ran: 2095 on a row
// already at its default answers true and does nothing.
bool CPropertyInspector::RunCommandShowingErrors(UINT id) {
  const CommandRow* row = FindCommand(id);
  if (!row) return false;
  if (!row->state(*this).enabled) return true;  // the inspector's, though disabled now
  std::u16string argument;
  if (const unsigned error = RunKeepingError([&] { row->run(*this); }, &argument)) ShowError(error, argument);
  return true;
}

void CPropertyInspector::SetCommonOnly(bool on) {
  // The setting is stored before the early return, so the main inspector writes it even when its
  // own flag already matches.
  if (isMain_) SetInspectorCommon(on ? 1 : 0);
  if (on == commonOnly_) return;
  commonOnly_ = on;
  RebuildRows();  // the toggle is kept and shown; it filters no member (every member counts as common)
}

}  // namespace vorn
