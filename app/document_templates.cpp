#include "app/document_templates.h"

#include "app/command_window.h"

#include "app/frame_window.h"
#include "app/mdi_child.h"
#include "app/placeholder_view.h"
#include "app/tool_bars.h"
#include "app/tool_container.h"
#include "engine/builtins/set_state.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/errors.h"
#include "engine/services/program_kind.h"
#include "host/framework/document.h"
#include "host/framework/mdi_frame_wnd.h"
#include "host/framework/view.h"
#include "host/framework/win_app.h"

namespace vorn {

namespace {

constexpr unsigned kErrorDesignOff = 197;
constexpr UINT kCommandWindowTemplate = 1102;

struct TemplateRow {
  UINT resourceId;
  UINT toolBarId;
  int buttons;
  const std::vector<UINT>* panes;
  bool toolContainer = false;  // the window holds a designer's bar
  bool form = false;           // the window is a form (its document the forms layer's)
  bool runtime = false;        // the runtime program has it too
  int designer = 0;            // the designer kind whose palettes it shows (1 form, 2 report, 4 data module)
  UINT classKey = 0;           // the key its classes are registered under (0: the resource)
};

// The document class of the templates whose windows are forms (the
// designers of forms and data modules, running forms and the file
// viewers), as the forms layer registers it.
const CRuntimeClass*& FormDocumentClass() {
  static const CRuntimeClass* documentClass = nullptr;
  return documentClass;
}


// The status-bar panes of the kinds of window; 0 is the message pane.
const std::vector<UINT> kMessagePane{0};
const std::vector<UINT> kCommandPanes{0, 30013, 30012, 30011, 30003};
const std::vector<UINT> kFormDesignPanes{0, 30004, 30006, 30007, 30001};
const std::vector<UINT> kReportDesignPanes{0, 30004, 30007, 30001};
const std::vector<UINT> kMenuDesignPanes{0, 30008};
const std::vector<UINT> kEditorPanes{0, 30009, 30003};
const std::vector<UINT> kTableDesignPanes{0, 30012, 30011, 30002};
const std::vector<UINT> kFormPanes{0, 30012, 30011, 30014};

// resource | tool bar | buttons | panes | tool container | form | runtime (the classes are placeholders until built; 1102 has its own)
const TemplateRow kTemplateRows[] = {
    {1100, 1000, 4, &kMessagePane, false, false, true},  // 1 the main frame's own, not registered
    {1102, 1001, 11, &kCommandPanes, false, false, true},  // 2 command window
    {1104, 1002, 15, &kMessagePane},        // 3 navigator
    {1106, 1003, 19, &kMessagePane},        // 4 project explorer
    {1108, 1010, 24, &kFormDesignPanes, false, true, false, 1},    // 5 form designer
    {1110, 1011, 13, &kReportDesignPanes, false, false, false, 2},  // 6 report designer
    {1110, 1011, 13, &kReportDesignPanes},  // 7 report group view
    {1110, 1011, 13, &kReportDesignPanes},  // 8 report page template view
    {1112, 1011, 13, &kReportDesignPanes, false, false, false, 2},  // 9 label designer
    {1114, 1012, 13, &kMenuDesignPanes},    // 10 menu designer
    {1116, 1013, 10, &kFormDesignPanes, false, true, false, 4},    // 11 data module designer
    {1118, 1014, 15, &kMessagePane},        // 12 SQL designer
    {1129, 1015, 19, &kEditorPanes},        // 13 source editor
    {1122, 1016, 17, &kTableDesignPanes},   // 14 table designer
    {1126, 1021, 28, &kFormPanes, false, true, true},          // 15 running form
    {1127, 1020, 31, &kFormPanes, false, true, true},          // 16 file viewer 1
    {1128, 1020, 31, &kFormPanes, false, true, true},          // 17 file viewer 2
    {1130, 1022, 12, &kMessagePane, false, true, true},        // 18 file viewer 4
    {1131, 1022, 12, &kMessagePane, false, true, true},        // 19 file viewer 5
    {1132, 1023, 7, &kMessagePane, false, true, true},         // 20 file viewer 3
    {1108, 1010, 24, &kEditorPanes},        // 21 source of a form
    {1110, 1011, 13, &kEditorPanes},        // 22 source of a report
    {1112, 1011, 13, &kEditorPanes},        // 23 source of labels
    {1114, 1012, 13, &kEditorPanes},        // 24 source of a menu
    {1116, 1013, 10, &kEditorPanes},        // 25 source of a data module
    {1118, 1014, 15, &kEditorPanes},        // 26 source of an SQL design
    {1132, 1023, 7, &kMessagePane},         // 27 HTML view
    {1108, 1010, 24, &kFormDesignPanes, true},    // 28 tool container of the form designer
    {1110, 1011, 13, &kReportDesignPanes, true},  // 29 tool container of the report designer
    {1112, 1011, 13, &kReportDesignPanes, true},  // 30 tool container of the label designer
    {1114, 1012, 13, &kMenuDesignPanes, true},    // 31 tool container of the menu designer
    {1116, 1013, 10, &kFormDesignPanes, true},    // 32 tool container of the data module designer
    {1118, 1014, 15, &kMessagePane, true},        // 33 tool container of the SQL designer
    {1122, 1016, 17, &kTableDesignPanes, true},   // 34 tool container of the table designer
    {1108, 1021, 28, &kFormPanes, false, true},          // 35 designer of a designer class
    {1108, 1021, 28, &kEditorPanes},        // 36 its source
    {1108, 1021, 28, &kFormPanes, true},          // 37 its tool container
    {1132, 1023, 7, &kMessagePane, false, false, false, 0, kImageWindowClasses},  // 38 image file window
};

void ShowTemplateBars(CMDIFrameWnd* frame, CEnvironmentTemplate* t) {
  if (!t) return;
  if (auto* main = dynamic_cast<CFrameWindow*>(frame))
    SetTemplateStatusPanes(&main->statusBar, t->panes.data(), static_cast<int>(t->panes.size()));
  ShowTemplateToolBars(t, true);
}

// The template of a child's document: a child activated before its view
// was made has it only through its first pane.
CEnvironmentTemplate* TemplateOfChild(CSystemMDIChildWnd* child) {
  CDocument* document = child->GetActiveDocument();
  if (!document)
    if (auto* pane = dynamic_cast<CView*>(child->GetDlgItem(static_cast<int>(AFX_IDW_PANE_FIRST))))
      document = pane->GetDocument();
  if (!document) return child->BarTemplate();
  return dynamic_cast<CEnvironmentTemplate*>(document->GetDocTemplate());
}

// The main frame's bars follow the active child: its template's panes and
// tool bars while it is active, the default template's once none is.
void SwitchTemplateBars(CSystemMDIChildWnd* child, bool activate, CWnd* activated) {
  CMDIFrameWnd* frame = child->GetMDIFrame();
  if (!activate) {
    CEnvironmentTemplate* leaving = CurrentBarTemplate();
    SaveTemplateToolBarStates(leaving);
    SaveTemplateBarPlacements(leaving);
  }
  if (activate) {
    // A window of no template (the output window) shows the frame's own bars;
    // a document's window whose view is still to come gets its own at idle.
    CEnvironmentTemplate* t = TemplateOfChild(child);
    ShowTemplateBars(frame, t ? t : DefaultBarTemplate());
  } else if (!activated) {
    ShowTemplateBars(frame, DefaultBarTemplate());
  }
}

void ShowTemplateContextMenu(bool atFocus, int x, int y) {
  if (atFocus)
    ShowActiveTemplatePopupMenuAt();
  else
    ShowActiveTemplatePopupMenu(x, y);
}

}  // namespace

void FollowActiveChildTemplate(CMDIFrameWnd* frame) {
  if (!frame || !frame->mdiClient) return;
  auto* child = dynamic_cast<CSystemMDIChildWnd*>(frame->MDIGetActive());
  CEnvironmentTemplate* t = child ? TemplateOfChild(child) : nullptr;
  if (t && t != CurrentBarTemplate()) ShowTemplateBars(frame, t);
}

CEnvironmentTemplate::CEnvironmentTemplate(UINT resourceId, UINT toolBarId, int toolBarButtons, std::vector<UINT> panes,
                                           const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                                           const CRuntimeClass* viewClass)
    : CMultiDocTemplate(resourceId, documentClass ? documentClass : VORN_RUNTIME_CLASS(CDocument),
                        frameClass ? frameClass : VORN_RUNTIME_CLASS(CSystemMDIChildWnd),
                        viewClass ? viewClass : VORN_RUNTIME_CLASS(CPlaceholderView)),
      toolBarId(toolBarId),
      toolBarButtons(toolBarButtons),
      panes(std::move(panes)) {
  CSystemMDIChildWnd::ActivationChanged() = SwitchTemplateBars;
  CSystemMDIChildWnd::ContextMenuShown() = ShowTemplateContextMenu;
  FillTemplateBars(*this);
}

CEnvironmentTemplate::~CEnvironmentTemplate() {
  if (CurrentBarTemplate() == this) CurrentBarTemplate() = nullptr;
  if (DefaultBarTemplate() == this) DefaultBarTemplate() = nullptr;
  DeleteBars();
}

void CEnvironmentTemplate::DeleteBars() {
  for (ISystemBar*& bar : bars)
    if (bar && bar->IsOwnedByTemplate()) {
      delete bar;
      bar = nullptr;
    }
}

namespace {
const CRuntimeClass*& SourceEditorDocumentClass() {
  static const CRuntimeClass* documentClass = nullptr;
  return documentClass;
}
const CRuntimeClass*& SourceEditorViewClass() {
  static const CRuntimeClass* viewClass = nullptr;
  return viewClass;
}
const CRuntimeClass*& SourceEditorFrameClass() {
  static const CRuntimeClass* frameClass = nullptr;
  return frameClass;
}
EditorTemplateMenuWriter g_editorTemplateMenuWriter = nullptr;
// The document, frame and view classes a kind's own template was given.
struct TemplateClasses {
  UINT resourceId;
  const CRuntimeClass* classes[3];
};
std::vector<TemplateClasses>& RegisteredTemplateClasses() {
  static std::vector<TemplateClasses> list;
  return list;
}
const TemplateClasses* ClassesOfTemplate(UINT resourceId) {
  for (const TemplateClasses& t : RegisteredTemplateClasses())
    if (t.resourceId == resourceId) return &t;
  return nullptr;
}
}  // namespace

std::unique_ptr<CEnvironmentTemplate> CreateDocumentTemplates(CWinApp& app) {
  std::unique_ptr<CEnvironmentTemplate> first;
  for (const TemplateRow& row : kTemplateRows) {
    if (RunningAsRuntime() && !row.runtime) continue;
    // The command window and the tool containers have their own classes; the
    // other kinds wait for theirs.
    const bool command = row.resourceId == kCommandWindowTemplate;
    // The editor templates are those with the editor's status panes.
    const bool editor = row.panes == &kEditorPanes && !row.toolContainer;
    // The kinds whose own classes were registered (the editor templates,
    // tool containers and form windows of the same resource keep theirs).
    const TemplateClasses* own =
        editor || row.toolContainer || row.form ? nullptr : ClassesOfTemplate(row.classKey ? row.classKey : row.resourceId);
    const CRuntimeClass* documentClass = command ? VORN_RUNTIME_CLASS(CDualPaneDoc)
                                         : row.toolContainer ? VORN_RUNTIME_CLASS(CToolContainerDoc)
                                         : row.form ? FormDocumentClass()
                                         : editor ? SourceEditorDocumentClass()
                                         : own ? own->classes[0] : nullptr;
    const CRuntimeClass* frameClass = command ? VORN_RUNTIME_CLASS(CDualPaneWnd)
                                      : row.toolContainer ? VORN_RUNTIME_CLASS(CToolContainerWnd)
                                      : editor ? SourceEditorFrameClass()
                                      : own ? own->classes[1] : nullptr;
    const CRuntimeClass* viewClass = command ? VORN_RUNTIME_CLASS(CDualPaneView)
                                     : row.toolContainer ? VORN_RUNTIME_CLASS(CToolContainerView)
                                     : editor ? SourceEditorViewClass()
                                     : own ? own->classes[2] : nullptr;
    auto made = std::make_unique<CEnvironmentTemplate>(row.resourceId, row.toolBarId, row.buttons, *row.panes,
                                                       documentClass, frameClass, viewClass);
    if (editor && g_editorTemplateMenuWriter) g_editorTemplateMenuWriter(*made);
    made->designerKind = row.designer;
    FillDesignerBars(*made);
    if (!first) {
      first = std::move(made);
      DefaultBarTemplate() = first.get();
    }
    else
      AddDocTemplate(app, made.release());
  }
  return first;
}

void RegisterFormDocumentClass(const CRuntimeClass* documentClass) { FormDocumentClass() = documentClass; }

void RegisterSourceEditorClasses(const CRuntimeClass* documentClass, const CRuntimeClass* viewClass,
                                 const CRuntimeClass* frameClass) {
  SourceEditorDocumentClass() = documentClass;
  SourceEditorViewClass() = viewClass;
  SourceEditorFrameClass() = frameClass;
}

void RegisterEditorTemplateMenuWriter(EditorTemplateMenuWriter writer) { g_editorTemplateMenuWriter = writer; }

void RegisterTemplateClasses(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                             const CRuntimeClass* viewClass) {
  for (TemplateClasses& t : RegisteredTemplateClasses())
    if (t.resourceId == resourceId) {
      t.classes[0] = documentClass;
      t.classes[1] = frameClass;
      t.classes[2] = viewClass;
      return;
    }
  RegisteredTemplateClasses().push_back({resourceId, {documentClass, frameClass, viewClass}});
}

void RegisterProjectExplorerClasses(const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                                    const CRuntimeClass* viewClass) {
  RegisterTemplateClasses(1106, documentClass, frameClass, viewClass);
}

bool OpenFileInTemplateOf(const CRuntimeClass* documentClass, const std::u16string& path) {
  CWinApp* app = CurrentWinApp();
  if (!app) return false;
  for (CommandTarget* target : app->documentTemplates)
    if (auto* t = dynamic_cast<CDocTemplate*>(target); t && t->documentClass == documentClass)
      return t->OpenDocumentFile(path.c_str(), true) != nullptr;
  return false;
}

void DestroyDocumentTemplates(CWinApp& app) {
  for (CommandTarget* target : app.documentTemplates) delete target;
  app.documentTemplates.clear();
}

namespace {
TableDesignerOpener& TableDesignerOpenerSlot() {
  static TableDesignerOpener opener = nullptr;
  return opener;
}
}  // namespace

void RegisterTableDesignerOpener(TableDesignerOpener opener) { TableDesignerOpenerSlot() = opener; }

void OpenTableStructureDesigner(const std::u16string& tableName) {
  if (!GetSetState().switches[kSetDesign]) RaiseError(kErrorDesignOff);
  if (!TableDesignerOpenerSlot()) RaiseNotAvailable(u"table designer");
  TableDesignerOpenerSlot()(tableName);
}

CEnvironmentTemplate* DesignerTemplateOf(UINT resourceId) {
  CWinApp* app = CurrentWinApp();
  if (!app) return nullptr;
  for (CommandTarget* target : app->documentTemplates)
    if (auto* t = dynamic_cast<CEnvironmentTemplate*>(target); t && t->resourceId == resourceId && t->designerKind)
      return t;
  return nullptr;
}

}  // namespace vorn
