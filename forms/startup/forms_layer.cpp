/*
 * Connects the forms and controls to the engine by filling in its hooks, factories and tables;
 * most of the work happens later, when the engine calls back. Control constructors come back
 * through FormControlServices, which turns the engine's ISupports pointers into containers and
 * panels and passes the request on. Raised errors, a data module's rowset and the font dialog come
 * back through the free functions. RegisterFormsLayer goes through its steps once, the shared
 * control members before the control modules. LoadBitmapButtonLibrary stands apart and is not
 * called from there.
 */
#include "forms/startup/forms_layer.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/document_templates.h"
#include "app/show_state.h"
#include "app/the_app.h"
#include "forms/core/control_drag.h"
#include "forms/core/control_members.h"
#include "forms/core/control_names.h"
#include "forms/core/container_control.h"
#include "forms/language/value_viewer.h"
#include "controls/edit/entry_dates.h"
#include "controls/edit/entry_field.h"
#include "controls/edit/spin_box_control.h"
#include "controls/editor/editor_control.h"
#include "controls/fonts/default_fonts.h"
#include "controls/fonts/font_object.h"
#include "controls/media/image.h"
#include "controls/media/paint_box.h"
#include "controls/media/rectangle.h"
#include "controls/media/shape.h"
#include "controls/media/sound_control.h"
#include "controls/simple/kind_controls.h"
#include "controls/simple/line.h"
#include "controls/simple/text.h"
#include "controls/simple/button_members.h"
#include "controls/simple/check_box.h"
#include "controls/simple/push_button.h"
#include "controls/simple/radio_button.h"
#include "controls/simple/progress.h"
#include "controls/simple/scroll_bar.h"
#include "controls/simple/slider.h"
#include "controls/simple/note_book.h"
#include "controls/simple/tab_box.h"
#include "controls/simple/text_label.h"
#include "media/extern/extern_functions.h"
#include "media/sound/sound_buffer.h"
#include "controls/toolbar/tool_bar.h"
#include "controls/combo/combo_box.h"
#include "controls/tree/tree_view.h"
#include "data/objects/data_module.h"
#include "engine/interp/errors.h"
#include "engine/interp/value_access.h"
#include "engine/objects/property_bag.h"
#include "engine/objects/window_objects.h"
#include "engine/services/app.h"
#include "engine/services/controls.h"
#include "forms/services/control_registry.h"
#include "forms/core/control_update.h"
#include "forms/menus/form_menu_services.h"
#include "forms/menus/menu_classes.h"
#include "forms/core/container_interface.h"
#include "forms/language/designer_class.h"
#include "forms/language/form_members.h"
#include "forms/testing/test_ui.h"
#include "forms/core/form_window_base.h"
#include "forms/core/form_view.h"
#include "forms/language/form_life.h"
#include "forms/core/window_classes.h"
#include "forms/core/window_lock_manager.h"

#include <cstdio>

#include "host/os/modules.h"

namespace vorn {

namespace {

// What the engine's control constructors ask of the forms: containers and
// names from here, the controls of the kinds built so far (others answer
// null: the constructor's error 343 with the class name).
class FormControlServices final : public IControlServices {
 public:
  ISupports* ParentContainerFromArg(const VarType& parent) override {
    // The leading `::vorn::` reaches the free function; without it the name would find this member
    // again and recurse without end.
    return ::vorn::ParentContainerFromArg(parent);
  }
  int32_t ControlNameIdFromArgs(std::u16string_view defaultName, uint32_t argc, const VarType* parent,
                                const VarType* name) override {
    return ::vorn::ControlNameIdFromArgs(defaultName, argc, parent, name);
  }
  bool ContainerAcceptsKind(ISupports* container, int kind) override {
    IControlContainer* c = ContainerOf(container);
    // An object for which ContainerOf finds no container accepts no kind: the answer is false, not
    // an error.
    return c && c->AcceptsKind(kind) != 0;
  }
  ISupports* CreateControl(int kind, ISupports* container, int32_t nameId) override {
    return CreateControlOfKind(kind, ContainerOf(container), nameId);
  }
  void ComputeControlNameId(ISupports* control) override { Panel(control)->GetNameId(); }
  ISupports* ControlLanguageObject(ISupports* control) override { return Panel(control)->GetLanguageObject(); }
  bool CanCreateControlWindow(ISupports* control) override { return Panel(control)->CanCreateWindow(); }
  // The window must exist before it can be displayed, so the create step comes first. Neither
  // step's outcome is reported back to the engine.
  void CreateAndShowControlWindow(ISupports* control) override {
    Panel(control)->CreateWindowStep();
    Panel(control)->DisplayStep();
  }
  void SetControlClassName(ISupports* control, std::u16string_view name) override {
    Panel(control)->registerClassName = name;
  }
  bool FindControlClassId(std::u16string_view className, int32_t& classId) override {
    return GetControlRegistry().FindIdByClassName(className, classId);
  }
  // `subForms` chooses which names are searched, those of the subforms or those of the controls,
  // never both in one call.
  bool ContainerHasControlNamed(ISupports* container, std::u16string_view name, bool subForms) override {
    IControlContainer* c = ContainerOf(container);
    return c && (subForms ? c->HasSubFormNamed(name) : c->HasControlNamed(name));
  }

 private:
  // The cast checks nothing at run time: the pointer must be the ISupports base of a
  // CPellanPanelObject, and not null, since the methods above use the result at once.
  static CPellanPanelObject* Panel(ISupports* control) { return static_cast<CPellanPanelObject*>(control); }
};

// The control modules, in the order of their registry rows: each adds its
// language constructor to the built-in routines and its row to the
// control registry.
void (*const kControlModules[])() = {
    ContainerModule::Register,    // Container
    TextLabelModule::Register,    // TextLabel
    TextModule::Register,         // Text
    LineModule::Register,         // Line
    EntryFieldModule::Register,   // EntryField
    SpinBoxModule::Register,      // SpinBox
    RegisterButtonMembers,        // the three button classes' members
    PushButtonModule::Register,   // PushButton
    CheckBoxModule::Register,     // CheckBox
    RadioButtonModule::Register,  // RadioButton
    EditorModule::Register,       // Editor
    ShapeModule::Register,        // Shape
    RectangleModule::Register,    // Rectangle
    PaintBoxModule::Register,     // PaintBox
    ImageModule::Register,        // Image
    SoundModule::Register,        // Sound
    ScrollBarModule::Register,    // VScrollBar, HScrollBar
    SliderModule::Register,       // Slider
    ProgressModule::Register,     // Progress
    TabBoxModule::Register,       // TabBox
    NoteBookModule::Register,     // NoteBook
    TreeViewModule::Register,     // TreeView, TreeItem
    ToolBarModule::Register,      // ToolBar, ToolButton
    RegisterComboBoxClass,        // ComboBox
};

// An error can leave a block before the call that would end its control update, so the lock is
// reset here; otherwise the deferral could outlast the block.
void AfterError(unsigned) {
  ControlUpdateAfterError();
  ResetControlUpdateLock();
}

// A form that has no primary rowset of its own takes the one of a data
// module it loads (through a DataModRef it holds); one it has stays.
void OfferRowsetToForm(ISupports* container, ISupports* rowset) {
  // Only an object that answers the form interface takes the offer; for another container, or a
  // null on either side, nothing happens.
  if (!container || !rowset || !container->QueryInterface(kIidFormAggregateProps)) return;
  CVar current = LogicalFalseCell();
  ReleaseCellOnExit guard{current};
  // Only a non-null object counts as a rowset of the form's own. A failed read, a value of another
  // type and a null object all go on to the assignment below.
  if (GetMemberByName(container, u"rowset", current) && current.type == kTypeObject && current.GetObject()) return;
  CVar given;
  given.MakeEmpty();
  given.SetObject(rowset);
  ReleaseCellOnExit givenGuard{given};
  SetMemberByName(container, u"rowset", given);
}

}  // namespace

bool LoadBitmapButtonLibrary() {
  // The static is initialised on the first call only, so the load is tried once and the message
  // printed at most once. Later calls repeat the first answer, even if the library has appeared
  // since.
  static const bool loaded = [] {
    if (LoadLibraryW(u"STEPSKIN.DLL")) return true;
    std::fprintf(stderr, "STEPSKIN.DLL is not beside the program: push buttons are standard buttons\n");
    return false;
  }();
  return loaded;
}

namespace {

// The controls' font builders: the language's font dialog (the frame's;
// without a frame it answers cancel), its choice as a font record and a
// point size.
bool ControlFontDialog(LOGFONTW* font, const char16_t* title, int* pointSize) {
  const std::u16string caption = title ? title : u"";
  FontChoice choice;
  // A null title goes on as a null caption, not as an empty one. On cancel nothing has been
  // written yet, so the caller's font and point size keep their values.
  if (!App().ChooseFontDialog(title ? &caption : nullptr, choice)) return false;
  // The whole array is zeroed first and at most its size less one is copied, so the name always
  // ends in a zero and no old characters remain behind a shorter one. With the 32 places of a
  // LOGFONTW, a face name of 40 characters is cut to 31.
  std::fill(std::begin(font->lfFaceName), std::end(font->lfFaceName), u'\0');
  std::copy_n(choice.face.begin(), std::min(choice.face.size(), std::size(font->lfFaceName) - 1), font->lfFaceName);
  // The height, character set and other fields of the record stay as the caller had them; the size
  // goes back separately, in points.
  font->lfWeight = choice.weight;
  font->lfItalic = choice.italic ? 1 : 0;
  font->lfUnderline = choice.underline ? 1 : 0;
  font->lfStrikeOut = choice.strikeOut ? 1 : 0;
  *pointSize = choice.pointSize;
  return true;
}

}  // namespace

void RegisterFormsLayer() {
  // Static because its address is handed to the engine, which calls through it long after this
  // function has returned.
  static FormControlServices services;
  static bool done = false;
  if (done) return;
  // Set before the registrations, not after them, so that a call arriving from inside one of them
  // returns at once instead of registering everything twice.
  done = true;
  RegisterControlServices(&services);
  InstallWindowLocks();
  RegisterExternStatements();
  RegisterSoundStatements();
  data::PrimaryRowsetReceiver() = OfferRowsetToForm;
  // These two belong together: what the first begins the second ends, and AfterError below covers
  // the case where an error comes between them.
  ValueAccess().controlUpdateBegun = BeginControlUpdate;
  ValueAccess().controlUpdateEnded = EndControlUpdate;
  ErrorHooks().errorRaised = AfterError;
  ErrorHooks().beforeErrorPanel = CancelControlDrag;
  SetFontDialogRunner(ControlFontDialog);
  // The last of the three callbacks sets a stock font by its kind; an object that does not answer
  // the font interface is left alone.
  SetWndFontFactory(NewFontObject, RealizedFontHandle, [](ISupports* font, int kind) {
    if (auto* face = QueryAs<IDbFont>(font, kIidFont)) face->SetStockFont(kind);
  });
  RegisterControlWindowClasses();
  RegisterValueViewers();
  SetEntryMemoViewer([](CPellanEntry& field) { OpenValueViewer(field, false); });
  RegisterFormDocumentClass(VORN_RUNTIME_CLASS(CTazraFormDoc));
  SetEndOfLoopAction(EndAllFormWindows);
  // Counts only the form objects that have a window now: with three places, one null and one whose
  // `hwnd` is not set, the answer is 1. OpenWindowCount alone would say 3.
  SetOpenFormWindowCounter([] {
    int open = 0;
    for (int i = 0; i < CDefWind::OpenWindowCount(); ++i)
      if (CDefWind* w = CDefWind::OpenWindowAt(i); w && w->hwnd) ++open;
    return open;
  });
  RegisterControlBaseMembers();
  RegisterEntryDates();
  // Runs the table from top to bottom, so the order of its entries is the order of the registry
  // rows; a new control class needs an entry there.
  for (void (*registerModule)() : kControlModules) registerModule();
  RegisterFormClasses();
  RegisterFormLife();
  // Called in every run, but it adds the TESTUI routine only when the environment variable
  // VORN_TEST_UI is exactly "1".
  RegisterTestUiRoutine();
  // The menus of forms and of the frame.
  RegisterMenuClasses();
  RegisterFormMenus();
  // Designs made in code.
  RegisterDesignerClass();
}

}  // namespace vorn
