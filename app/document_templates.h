// The environment's document templates: one for every kind of window (the
// command window, the navigator, the designers, the source editor, running
// forms, previews), each with its resource set, its classes, its tool bar
// (its bitmap and button count, and the bar set made from them) and its status-bar panes. CreateDocumentTemplates makes the 37 in
// their order and registers every one but the first, which it answers.
// The classes of parts not built yet are placeholders that make an empty
// child window.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "host/framework/doc_template.h"

namespace vorn {

class CWinApp;
class ISystemBar;

class CEnvironmentTemplate : public CMultiDocTemplate {
 public:
  // Without classes, placeholders that make an empty child window.
  CEnvironmentTemplate(UINT resourceId, UINT toolBarId, int toolBarButtons, std::vector<UINT> panes,
                       const CRuntimeClass* documentClass = nullptr, const CRuntimeClass* frameClass = nullptr,
                       const CRuntimeClass* viewClass = nullptr);
  const UINT toolBarId;      // 0: the template shows the designer set of its resource
  const int toolBarButtons;
  const std::vector<UINT> panes;  // status-bar pane ids; 0 the message pane
  // The bar slots (the standard, alignment and format tool bars, the
  // palettes and the inspector); the bars the template owns go with it.
  ISystemBar* bars[7] = {};
  // The designer whose palettes the template's window shows (1 form, 2
  // report, 4 data module; 0 none): the designers' layer fills slots 3 and 4.
  int designerKind = 0;
  ~CEnvironmentTemplate() override;
  void DeleteBars();
};

// The 37 templates made, 36 registered with the application; the first
// (resource 1100, not registered) is answered, owned by the caller.
std::unique_ptr<CEnvironmentTemplate> CreateDocumentTemplates(CWinApp& app);
// The document class of the form entries (the form and data module
// designers, running forms, the file viewers), which the forms layer gives
// at start-up; templates made before keep their placeholders.
void RegisterFormDocumentClass(const CRuntimeClass* documentClass);
// The source editor's document, view and frame classes for the editor templates
// (the source editor and the sources of designed objects), which the editor
// gives at start-up; until then those templates show placeholders.
void RegisterSourceEditorClasses(const CRuntimeClass* documentClass, const CRuntimeClass* viewClass,
                                 const CRuntimeClass* frameClass = nullptr);
// What the editor does to an editor template once it has loaded its menu and
// accelerators (the key-map style's shortcuts written into the menu); given
// with the classes, run for every editor template made afterwards.
using EditorTemplateMenuWriter = void (*)(CEnvironmentTemplate& editorTemplate);
void RegisterEditorTemplateMenuWriter(EditorTemplateMenuWriter writer);
// The classes of a kind's own template (1104 the navigator, 1106 the
// project explorer, 1118 the SQL designer, 1132 the web browser window),
// which its layer gives at start-up; until then the template shows a
// placeholder. The editor templates, tool containers and form windows of
// the same resource keep their classes.
void RegisterTemplateClasses(UINT resourceId, const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                             const CRuntimeClass* viewClass);
inline constexpr UINT kNavigatorTemplate = 1104, kSqlDesignerTemplate = 1118;
// The image file window's template shares the web browser window's
// resources (1132) and bars; its classes are registered under this key.
inline constexpr UINT kImageWindowClasses = 0x10000 + 1132;
// Opens the file in the application's template of that document class:
// false without an application or such a template, or when it opened nothing.
bool OpenFileInTemplateOf(const CRuntimeClass* documentClass, const std::u16string& path);
// The project explorer's classes for its template (1106).
void RegisterProjectExplorerClasses(const CRuntimeClass* documentClass, const CRuntimeClass* frameClass,
                                    const CRuntimeClass* viewClass);
// The bars of the active child's template when they are not shown yet: a
// child activated before its document was known (a form opened by a
// program) gets its panes and tool bars at the frame's next idle update.
class CMDIFrameWnd;
void FollowActiveChildTemplate(CMDIFrameWnd* frame);
// The registered template of a resource that shows a designer's bars
// (the report designer's 1110, the label designer's 1112), or null.
CEnvironmentTemplate* DesignerTemplateOf(UINT resourceId);
// Deletes the registered templates and empties the application's list.
void DestroyDocumentTemplates(CWinApp& app);

// The table designer for a table of the viewer form: error 197 while SET
// DESIGN is OFF; until the design tools give their opener, error 198 with
// its name.
void OpenTableStructureDesigner(const std::u16string& tableName);
using TableDesignerOpener = void (*)(std::u16string_view tableName);
void RegisterTableDesignerOpener(TableDesignerOpener opener);

}  // namespace vorn
