/*
 * Connects the picker interfaces that other parts of the program call to the dialogs that do the
 * work. Most methods only forward, while RunNamedBuilder chooses a tool by its launcher's name and
 * reduces the outcome to one bool. Builders that edit text change the caller's string, whereas the
 * lock and freeze builders write the grid's member through the object themselves. The objects
 * registered at the end carry no data of their own and are handed over by address, so they have
 * static storage.
 */
#include "design/builders/property_builders.h"

#include <string>
#include <string_view>
#include <vector>

#include "controls/lists/grid_control.h"
#include "design/builders/browse_builder.h"
#include "design/builders/code_block_tool.h"
#include "design/builders/component_types_dialog.h"
#include "design/builders/grid_columns_dialog.h"
#include "design/builders/label_types_dialog.h"
#include "design/builders/color_tool.h"
#include "design/builders/data_source_tool.h"
#include "design/builders/image_tool.h"
#include "design/builders/field_object_picker.h"
#include "forms/core/control_base.h"
#include "design/builders/groups_aggregates_dialog.h"
#include "design/builders/integrity_dialogs.h"
#include "design/builders/query_params_dialog.h"
#include "design/builders/small_tools.h"
#include "design/builders/sql_property_dialog.h"
#include "design/builders/template_tool.h"
#include "design/designer/event_link_dialogs.h"
#include "design/inspector/keeping_errors.h"
#include "engine/services/designer.h"
#include "engine/services/procedure_design.h"
#include "host/os/window_tree.h"
#include "engine/interp/codeblock_text.h"
#include "engine/interp/errors.h"
#include "engine/interp/nested_eval.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "engine/services/app.h"
#include "forms/core/control_builders.h"
#include "forms/services/builders.h"
#include "grid/rowset_grid_source.h"

namespace vorn {

namespace {

// A row's code block text ("{|a| ...}") as a cell; an empty or unreadable
// text opens the tool on an empty block.
CVar CodeblockCellOf(std::u16string_view text) {
  CVar cell = LogicalFalseCell();
  const std::u16string trimmed = TrimBlanks(text);
  // Only text that opens with a brace is evaluated: `x+1` gives the logical false cell without
  // being run.
  if (trimmed.empty() || trimmed[0] != u'{') return cell;
  std::vector<uint8_t> buffer(kNestedBufferSize);
  if (CVar* value = EvaluateExpressionText(trimmed, buffer.data())) {
    // Text with a brace may still yield another type; that result is dropped and the cell stays
    // false.
    if (value->type == kTypeCodeblock) AssignValue(*value, cell);
    // Cleared whether it was copied or not, while the buffer given to the evaluation still lives.
    value->Clear();
  }
  return cell;
}

// The text becomes a cell, the tool edits the cell, and the cell is written out as text again.
// When the tool is cancelled `text` is left as it came, even if it could not be read as a block.
bool RunCodeBlockOverText(std::u16string& text, ISupports* object, HWND owner) {
  CVar cell = CodeblockCellOf(text);
  ReleaseCellOnExit guard{cell};
  if (!RunCodeBlockTool(object, cell, owner)) return false;
  text = CodeblockText(cell);
  return true;
}

// The Grid (or Browse) a builder's object is.
CPellanGrid* GridOfObject(ISupports* object) {
  // The kind is checked before the cast because static_cast verifies nothing. A null object, one
  // without the control interface or one of another kind gives null, which the callers turn into a
  // plain false.
  auto* control = object ? QueryAs<CPellanPanelObject>(object, kIidControl) : nullptr;
  if (!control || (control->Kind() != kKindGrid && control->Kind() != kKindBrowse)) return nullptr;
  return static_cast<CPellanGrid*>(control);
}

// The new value of a member written through the object (the designer
// records it), then marked set.
void AssignBuiltMember(ISupports* object, const char16_t* name, CVar& value) {
  // Takes over `value`: the guard releases it on return, so a caller must not release it again or
  // use it afterwards.
  ReleaseCellOnExit release{value};
  SetMemberByName(object, name, value);
  MarkMemberSet(object, name);
}

// The count goes from the grid into the dialog and comes back through the member; nothing is
// written unless the dialog confirms.
bool RunLockColumnsOverGrid(ISupports* object, HWND owner) {
  CPellanGrid* grid = GridOfObject(object);
  if (!grid) return false;
  int32_t count = grid->LockedColumns(0, false);
  if (!RunLockColumnsDialog(owner, grid->Source(), count)) return false;
  CVar value{};
  value.SetInt(count);
  AssignBuiltMember(object, u"lockedColumns", value);
  return true;
}

// Follows the same path as the lock builder with a column name in place of a count, so cancelling
// leaves the member unwritten and unmarked.
bool RunFreezeColumnOverGrid(ISupports* object, HWND owner) {
  CPellanGrid* grid = GridOfObject(object);
  if (!grid) return false;
  std::u16string name = grid->FrozenColumn(u"", false);
  if (!RunFreezeColumnDialog(owner, grid->Source(), name)) return false;
  CVar value{};
  value.SetString(name);
  AssignBuiltMember(object, u"frozenColumn", value);
  return true;
}

// A builder run whose run-time error is shown (and answers false).
template <class F>
bool ShowingErrors(F run) {
  // `confirmed` is set from inside the lambda and starts false, so a run that fails before
  // answering can't count as confirmed.
  std::u16string argument;
  bool confirmed = false;
  if (const unsigned error = RunKeepingError([&] { confirmed = run(); }, &argument)) {
    ShowErrorText(error, argument);
    return false;
  }
  return confirmed;
}

struct DesignBuilders final : IPropertyPickers {
  bool RunColorPropertyDialog(std::u16string_view title, std::u16string& text, HWND owner) override {
    // The vorn:: qualifier is needed: the bare name would find this method, whose parameters
    // match, and call it without end.
    return vorn::RunColorPropertyDialog(title, text, owner);
  }
  bool RunFieldPicker(HWND owner, std::u16string& text, ISupports* object) override {
    return vorn::RunFieldPicker(owner, text, object, 0);
  }
  bool RunFieldObjectPicker(HWND owner, const std::vector<ISupports*>& queries, ISupports*& picked,
                            ISupports* forControl) override {
    // Without a control there is no field kind to ask for, so 0 is passed.
    return vorn::RunFieldObjectPicker(owner, queries, picked, forControl ? FieldKindForControl(forControl) : 0);
  }
  bool RunEntryTemplateTool(HWND owner, std::u16string& text, ISupports* object) override {
    return RunTemplateDialog(text, owner, true, IsSpinBoxObject(object));
  }
  bool RunEdDataSourceDialog(HWND owner, VarType& value, ISupports* object) override {
    return vorn::RunEdDataSourceDialog(owner, value, object);
  }
  bool RunNamedBuilder(std::u16string_view launcher, int kind, std::u16string& text, ISupports* object,
                       HWND owner) override {
    // Launchers are compared as exact text, upper and lower case included. Builders that are given
    // `text` return their result in it; the others leave it alone and work on the object or the
    // kind.
    if (launcher == u"RunStringEditTool") return RunStringEditTool(owner, text, object);
    if (launcher == u"RunCodeBlockTool") return RunCodeBlockOverText(text, object, owner);
    if (launcher == u"RunShortcutTool") return RunShortcutTool(owner, text, object);
    if (launcher == u"RunPaperSizeTool") return RunPaperSizeTool(owner, text, object);
    if (launcher == u"RunPaperSourceTool") return RunPaperSourceTool(owner, text, object);
    // A member's builder slot answers 0 for an error, so the field list's
    // own error is shown here.
    if (launcher == u"RunBrowseInspect") return ShowingErrors([&] { return RunBrowseInspect(owner, object) != 0; });
    if (launcher == u"RunLockColumnsDialog") return RunLockColumnsOverGrid(object, owner);
    if (launcher == u"RunFreezeColumnDialog") return RunFreezeColumnOverGrid(object, owner);
    if (launcher == u"CFieldsDialog") return RunGridColumnsBuilder(owner, object);
    if (launcher == u"RunComponentTypesDialog") return RunComponentTypesDialog(owner, kind);
    if (launcher == u"RunAliasPicker") return RunAliasPicker(owner, object);
    // The picture builders: a button's bitmap, an icon, an object's picture
    // (an Image's dataSource also from a binary field).
    if (launcher == u"RunImageTool") return RunImageTool(owner, text, object, kImageButton);
    if (launcher == u"RunImagePropertyDialog") return RunImageTool(owner, text, object, kImageIcon);
    if (launcher == u"RunImageToolForVar")
      return RunImageTool(owner, text, object,
                          object && object->QueryInterface(kIidImageProps) ? kImageDataSource : kImagePicture);
    // The report designer's label types: the report object is the object.
    if (launcher == u"RunLabelTypesDialog") return RunLabelTypesDialog(owner, object) != 0;
    if (launcher == u"RunDataSourceDialog") {
      // A list's dataSource text; the dataLink of a single-field control is a field.
      auto* control = object ? QueryAs<CPellanPanelObject>(object, kIidControl) : nullptr;
      // This `kind` hides the parameter of the same name and is the control's own. A null object,
      // or one without the control interface, becomes kKindNone and so ends at the field picker.
      const int kind = control ? control->Kind() : kKindNone;
      if (kind == kKindListBox || kind == kKindComboBox || kind == kKindNoteBook)
        return RunDataSourceDialog(owner, text, object);
      return vorn::RunFieldPicker(owner, text, object, 0);
    }
    // Reached by a launcher that matches none of the names above, a differently cased one
    // included; it ends in a raised error and not in a quiet false.
    RaiseNotAvailable(launcher);
  }
};

DesignBuilders builders;

struct DataObjectDialogs final : IDataDesignDialogs {
  bool RunSqlPropertyDialog(std::u16string& text, ISupports* dataObject, HWND owner) override {
    // The called name has SQL in capitals and so differs from this method's; the next method
    // shares its name with the dialog function and needs the qualifier.
    return RunSQLPropertyDialog(text, dataObject, owner);
  }
  bool RunQueryParamsDialog(HWND owner, ISupports* params, ISupports* query, bool valuesMode) override {
    return vorn::RunQueryParamsDialog(owner, params, query, valuesMode);
  }
  void RunIntegrityRulesDialog(HWND owner, std::u16string_view tableType) override { RunRIDialog(owner, tableType); }
};

DataObjectDialogs dataDialogs;

// The source editor's method commands run the designers' event link
// dialogs and the code-block builder.
struct MethodCommandDialogs final : IProcedureDialogs {
  bool EditEventLink(ISupports* object, ISupports*& outObject, std::u16string& outEvent,
                     const std::u16string* caption) override {
    // The dialog answers with a button id, so whatever is not IDOK counts as cancelled.
    return vorn::EditEventLink(object, outObject, outEvent, caption) == IDOK;
  }
  bool ChooseLinksToUnlink(const std::vector<std::u16string>& names, std::vector<int>& flags,
                           const std::u16string& caption) override {
    return UnlinkEvents(names, flags, caption) == IDOK;
  }
  bool EditCodeBlock(ISupports* object, CVar& value) override {
    // The interface passes no owner, so the thread's active window is taken, which is null when
    // the thread has none.
    return RunCodeBlockTool(object, value, GetActiveWindow());
  }
};

MethodCommandDialogs methodDialogs;

// The label designer's label types: the report's stock chosen and laid out.
bool RunLabelTypesForReport(const ReportDialogContext& context) {
  return RunLabelTypesDialog(context.owner, context.report) != 0;
}

}  // namespace

void RegisterPropertyBuilders() {
  RegisterPropertyPickers(&builders);
  RegisterDataDesignDialogs(&dataDialogs);
  RegisterProcedureDialogs(&methodDialogs);
  // Report dialogs are registered as functions taking a ReportDialogContext, each under its own
  // key; that is why the label dialog goes through the small adapter above.
  RegisterReportDesignDialog(kGroupsAndAggregatesDialog, RunGroupsAndAggregatesDialog);
  RegisterReportDesignDialog(kLabelTypesDialog, RunLabelTypesForReport);
  RegisterColorBuilderRoutine();
}

}  // namespace vorn
