#include "design/properties/properties_dialogs.h"

#include "app/frame_wiring.h"
#include "design/designer/design_files.h"
#include "design/designer/form_designer.h"
#include "design/designer/stream_files.h"
#include "design/properties/catalog_dialogs.h"
#include "design/properties/custom_class_dialogs.h"
#include "design/properties/db_admin_dialog.h"
#include "design/properties/desktop_dialog.h"
#include "design/properties/editor_inspector.h"
#include "design/properties/form_designer_properties.h"
#include "design/properties/menu_view_builders.h"
#include "design/properties/size_notice.h"
#include "design/properties/toolbars_dialog.h"
#include "design/properties/zorder_dialog.h"
#include "engine/builtins/settings_store.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/objects/procedure_manager.h"
#include "engine/services/app.h"
#include "engine/services/designer.h"
#include "forms/core/control_base.h"
#include "forms/core/form_window.h"
#include "resources/strings.h"

namespace vorn {

namespace {

constexpr unsigned kOwnClassMessage = 32187;
constexpr UINT kDesignerPropertiesCommand = 2212, kSetUpCustomComponents = 2553, kSaveFormAsCustomClass = 2633,
               kBaseFormClass = 2634, kSaveSelectionAsCustomClass = 2551;

// The whole form saved as a custom class, into a class file or as a custom
// form file; a class file loaded afterwards feeds the palettes.
void SaveFormAsCustomClass(CDefFormWind* form, UINT) {
  if (!form || !form->LanguageObject()) return;
  CustomClassSaveNames names{GetFormDesignerLastCC(), GetFormDesignerLastCustomForm(),
                             form->DesignClassName().empty() ? std::u16string(u"CustomForm") : form->DesignClassName()};
  ISupports* object = form->LanguageObject();
  const int saved = RunSaveAsCustomClass(
      form->hwnd, DesignKind::kForm, names,
      [object](const std::u16string& className, const std::u16string& file, bool) {
        return WriteClassIntoFile(className, file, object, true);
      });
  if (saved == 2) SetFormDesignerLastCustomForm(names.customFile);
  if (saved == 1) SetFormDesignerLastCC(names.classFile);
}

// The selected controls saved as custom classes into a class file: one
// control as the class named in the dialog, several each as the class of
// its own name (the dialog then offers the names, not to be edited). With
// nothing selected the whole form is saved.
void SaveSelectionAsCustomClass(CDefFormWind* form, UINT command) {
  CFormDesigner* designer = form ? CFormDesigner::Of(form) : nullptr;
  std::vector<CPellanPanelObject*> selected;
  if (designer) designer->GetSelectedControls(selected);
  if (selected.empty()) {
    SaveFormAsCustomClass(form, command);
    return;
  }
  CustomClassSaveNames names{GetFormDesignerLastCC(), GetFormDesignerLastCustomForm(), designer->GetSelectionNames()};
  const int saved = RunSaveAsCustomClass(
      form->hwnd, DesignKind::kForm, names,
      [&selected](const std::u16string& className, const std::u16string& file, bool) {
        if (selected.size() == 1) return WriteClassIntoFile(className, file, selected.front()->GetLanguageObject(), true);
        bool written = false;
        for (CPellanPanelObject* control : selected) {
          const int32_t id = control->GetNameId();
          const char16_t* name = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
          if (name && *name && WriteClassIntoFile(name, file, control->GetLanguageObject(), true)) written = true;
        }
        return written;
      });
  if (saved == 2) SetFormDesignerLastCustomForm(names.customFile);
  if (saved == 1) SetFormDesignerLastCC(names.classFile);
}

// The base class of the design (and of new forms after it): the design
// window is made again as a class of the chosen one.
void ChooseBaseFormClass(CDefFormWind* form, UINT) {
  CSetBaseFormDialog dialog(CWnd::FromHandle(form ? form->hwnd : nullptr), DesignKind::kForm);
  dialog.fileName = GetFormDesignerBaseFormClassFileName();
  dialog.className = GetFormDesignerBaseFormClassName();
  if (dialog.DoModal() != IDOK || !form) return;
  // The form's own file or class is refused before anything is stored.
  if (DesignRestsOnItself(*form, dialog.fileName, dialog.className)) {
    App().MessageBox(ResourceString(kOwnClassMessage), u"Form Designer", kMbIconExclamation);
    return;
  }
  SetFormDesignerBaseFormClassFileName(dialog.fileName);
  SetFormDesignerBaseFormClassName(dialog.className);
  RebaseDesignWindow(form, dialog.fileName, dialog.className);
}

}  // namespace

void RegisterPropertiesDialogs() {
  RegisterControlOrderDialog();
  RegisterDesktopProperties();
  RegisterEditorPropertiesDialogs();
  RegisterDesignWindowCommand(kDesignerPropertiesCommand, kDesignerPropertiesCommand,
                              [](CDefFormWind* form, UINT) { RunFormDesignerPropertiesDialog(form ? form->hwnd : nullptr); });
  RegisterDesignWindowCommand(kSetUpCustomComponents, kSetUpCustomComponents,
                              [](CDefFormWind* form, UINT) { RunSetupCustomControlsDialog(form ? form->hwnd : nullptr); });
  RegisterDesignWindowCommand(kSaveFormAsCustomClass, kSaveFormAsCustomClass, SaveFormAsCustomClass);
  RegisterDesignWindowCommand(kSaveSelectionAsCustomClass, kSaveSelectionAsCustomClass, SaveSelectionAsCustomClass);
  RegisterDesignWindowCommand(kBaseFormClass, kBaseFormClass, ChooseBaseFormClass);
  RegisterDesignClassChooser(ChooseClassOfFile);
  RegisterMenuAndViewBuilders();
  RegisterCatalogDialogs();
  RegisterExecutableSizeNotice(ShowExecutableSizeNotice);
  TheFrameWiring().showToolbarsDialog = RunToolbarsDialog;
  TheFrameWiring().showDbAdminDialog = RunDbAdminDialog;
}

}  // namespace vorn
