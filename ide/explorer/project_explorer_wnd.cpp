/*
 * Opens a project for the MODIFY and CREATE commands, shows it in an MDI child window and hands
 * its settings to builds. A command's file name is resolved, a catalog is converted into a
 * project, and then either the installed explorer form runs or the document template makes the
 * window. The view sets up the control as it is created, loads the verbs and the projects root at
 * its first update, and then has the control open the file. No pointer to the open project is kept
 * in a global: the services look it up through the application's templates.
 * RegisterProjectExplorer connects all of this to the commands and the build.
 */
#include "ide/explorer/project_explorer_wnd.h"

#include "ide/explorer/project_dialogs.h"
#include "ide/explorer/project_verbs.h"

#include <filesystem>

#include "app/command_line.h"
#include "app/document_templates.h"
#include "engine/builtins/recent_lists.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/dispatch.h"
#include "engine/interp/errors.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/folder_commands.h"
#include "engine/interp/frames.h"
#include "engine/interp/message_boxes.h"
#include "engine/interp/opcode_info.h"
#include "engine/interp/program_driver.h"
#include "engine/interp/run_context.h"
#include "engine/interp/stack.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value_text.h"
#include "engine/objects/dialog_checks.h"
#include "engine/services/navigator.h"
#include "engine/services/project_build.h"
#include "host/framework/win_app.h"
#include "host/os/files.h"
#include "host/os/menus.h"
#include "host/os/message_queue.h"
#include "host/os/modules.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "host/os/window_tree.h"
#include "platform/file_kinds.h"
#include "platform/find_file.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"
#include "resources/strings.h"

namespace vorn {
namespace {

constexpr unsigned kExplorerTitle = 35241, kConvertCaption = 35251, kConvertQuestion = 35252,
                   kConverterMissing = 35253, kUserProjectsFolder = 33722;
constexpr FileKind kProjectKind = 0, kCatalogKind = 69;
constexpr unsigned kProjectCreateBit = 0x4000;
// The name's resolution and, for a name with wildcards or none, the file
// dialog's title: opening (16848, "Open File") or creating (18912, "Save File As").
constexpr unsigned kProjectOpenFlags = 0x41D0, kProjectCreateFlags = 0x49E0;
constexpr unsigned kProjectOpenTitle = 20595, kProjectCreateTitle = 20601;
constexpr const char16_t* kRegistryRoot = u"Software\\Tazra\\VORN\\Series1";

// A catalog is converted into a project by the system's converter; false
// ends the opening (declined, no converter, a failure, no project made).
bool ConvertCatalog(std::u16string& path) {
  // Only the answer 2 goes on; any other answer ends the conversion before a command is run.
  if (AskYesNo(ResourceString(kConvertCaption), ResourceString(kConvertQuestion), {}, true) != 2)
    return false;
  const std::u16string converter = LoadedHomeFolder() + u"BIN\\CAT2PRJ.PRG";
  if (!FileExists(converter)) {
    AppMessageBox(FormatString(kConverterMissing, {converter}), u"", MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // Both names go into the command as quoted words, so neither can add
  // text to it.
  const std::optional<std::u16string> program = QuoteQelWord(converter), catalog = QuoteQelWord(path);
  if (!program || !catalog) return false;
  try {
    // The converter runs as an ordinary DO command, so its errors can arrive here as exceptions.
    // One derived from std::exception counts as a failed conversion and does not reach the command
    // that asked for the project.
    RunCommandLine(u"DO " + *program + u" WITH " + *catalog);
  } catch (const std::exception&) {
    return false;
  }
  // Success is judged by the file: the converter has to leave its project beside the catalog,
  // under the same base name with the project extension. The path is changed even when the answer
  // is false, so a caller must not go on using it as the catalog's name.
  ChangeExtensionToKind(path, kProjectKind);
  return FileExists(path);
}

// The explorer form of the ProjExp alias: its compiled form first.
std::u16string FindExplorerForm() {
  for (const char16_t* candidate : {u":ProjExp:ProjExp.wfo", u":ProjExp:ProjExp.wfm"}) {
    std::u16string expanded;
    // A name the alias lookup cannot expand is tried as it stands, and FileExists decides in both
    // cases.
    if (!ResolveSourceAlias(candidate, expanded)) expanded = candidate;
    if (FileExists(expanded)) return expanded;
  }
  return {};
}

void OpModifyProject() {
  // The instruction's flag word tells creating from modifying, and the stack top holds the name,
  // with kTypeFree for none. The name is turned into text before VmDrop gives up its place on the
  // stack.
  const unsigned bits = OperandWord(1);
  const bool noName = Regs.sp->type == kTypeFree;
  const std::u16string name = noName ? std::u16string() : TrimBlanks(ValueToText(*Regs.sp));
  VmDrop();
  const bool create = (bits & kProjectCreateBit) != 0;
  std::u16string path;
  if (!name.empty()) {
    const std::optional<std::u16string> file =
        ResolveWildcardFileName(kProjectKind, name, create ? kProjectCreateFlags : kProjectOpenFlags,
                                create ? kProjectCreateTitle : kProjectOpenTitle);
    if (!file) {
      // Both ways out set the restart point to this instruction's address plus its length, which
      // is the next instruction, so a restart does not take up the command again.
      Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
      return;
    }
    path = *file;
  }
  // Creating switches the conversion off, so a catalog's name is converted only when modifying. A
  // command without a name passes an empty path, which leads to a new project.
  OpenProjectFile(path, !create);
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
}

// MODIFY CATALOG and CREATE CATALOG: the catalog (".cat" when the name has
// no extension) is converted into a project and opened in the explorer;
// only the development environment with its frame has one.
void OpOpenCatalog() {
  CWinApp* app = CurrentWinApp();
  if (!app || !app->mainWindow) RaiseError(197);
  const bool noName = Regs.sp->type == kTypeFree;
  std::u16string name = noName ? std::u16string() : TrimBlanks(ValueToText(*Regs.sp));
  VmDrop();
  std::u16string path;
  if (!name.empty()) {
    const std::optional<std::u16string> file =
        ResolveWildcardFileName(kCatalogKind, name, kProjectOpenFlags, kProjectOpenTitle);
    if (!file) {
      Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
      return;
    }
    path = *file;
  }
  // The resolved file's own kind decides about the conversion: a file that is not a catalog is
  // opened as it is.
  OpenProjectFile(path, true);
  Interp().restartPoint = Regs.pc + OpcodeInfoTable[*Regs.pc].length;
}

}  // namespace

VORN_IMPLEMENT_DYNCREATE(CProjectExplorerDoc, CDocument)
VORN_IMPLEMENT_DYNCREATE(CProjectExplorerWnd, CSystemMDIChildWnd)
VORN_IMPLEMENT_DYNCREATE(CProjectExplorerView, CView)

// ---- the frame

const MessageMapEntry CProjectExplorerWnd::messageEntries[] = {
    VORN_MESSAGE(WM_CLOSE, CProjectExplorerWnd::OnCloseExplorer),
    VORN_MESSAGE(WM_QUERYENDSESSION, CProjectExplorerWnd::OnQueryEndSessionExplorer),
};
const MessageMap CProjectExplorerWnd::messageMap{"CProjectExplorerWnd", &CSystemMDIChildWnd::messageMap,
                                                 CProjectExplorerWnd::messageEntries};

bool CProjectExplorerWnd::PreCreateWindow(CREATESTRUCTW& create) {
  create.style |= WS_CLIPCHILDREN;
  const SettingRect place = GetProjectExplorerPosition();
  // A stored place counts only when it has both width and height; otherwise the values already in
  // create stay. The setting holds edges while the window wants a size: left 40 and right 640 give
  // cx 600.
  if (place.right > place.left && place.bottom > place.top) {
    create.x = place.left;
    create.y = place.top;
    create.cx = place.right - place.left;
    create.cy = place.bottom - place.top;
  }
  return CSystemMDIChildWnd::PreCreateWindow(create);
}

// The question goes to the first child window, the view, which asks the
// document; a frame without a child has nothing to keep.
LRESULT CProjectExplorerWnd::OnQueryEndSessionExplorer(WPARAM wParam, LPARAM lParam) {
  HWND child = vorn::GetWindow(hwnd, GW_CHILD);
  return child ? SendMessageW(child, WM_QUERYENDSESSION, wParam, lParam) : kTrue;
}

LRESULT CProjectExplorerWnd::OnCloseExplorer(WPARAM, LPARAM) {
  if (explorerView) SetActiveView(explorerView);
  // The position is kept for the next window.
  if (!IsZoomed(hwnd) && !IsIconic(hwnd)) {
    // A maximized or minimized window does not show its normal rectangle, so closing one leaves
    // the stored place as it was. The place is read before Default, which can destroy the window.
    const RECT place = PlaceInParent(hwnd);
    SetProjectExplorerPosition(SettingRect{place.left, place.top, place.right, place.bottom});
  }
  return Default();
}

// ---- the view

const MessageMapEntry CProjectExplorerView::messageEntries[] = {
    VORN_MESSAGE(WM_CREATE, CProjectExplorerView::OnCreateExplorer),
    VORN_MESSAGE(WM_QUERYENDSESSION, CProjectExplorerView::OnQueryEndSessionExplorer),
    VORN_MESSAGE(WM_CONTEXTMENU, CProjectExplorerView::OnContextMenuExplorer),
    VORN_COMMAND(2330, CProjectExplorerView::OnContextMenuKey),
};
const MessageMap CProjectExplorerView::messageMap{"CProjectExplorerView", &CActiveXView::messageMap,
                                                  CProjectExplorerView::messageEntries};

// Null when the view has no document yet or one of another class; the callers test for it.
CProjectExplorerDoc* CProjectExplorerView::ExplorerDoc() const {
  return dynamic_cast<CProjectExplorerDoc*>(GetDocument());
}

LRESULT CProjectExplorerView::OnCreateExplorer(WPARAM wParam, LPARAM lParam) {
  // An answer of -1 to WM_CREATE makes the window's creation fail, so the settings are written
  // only after the control was made. The frame then gets its pointer to this view, which
  // OnCloseExplorer uses to activate it.
  if (OnCreateControl(wParam, lParam) == -1) return -1;
  InitControlSettings();
  if (auto* frame = dynamic_cast<CProjectExplorerWnd*>(CWnd::FromHandlePermanent(vorn::GetParent(hwnd))))
    frame->explorerView = this;
  return 0;
}

void CProjectExplorerView::InitControlSettings() {
  // The document is not attached yet: the control is written directly.
  auto put = [this](const char16_t* member, std::u16string_view text) {
    // A control without the member is passed over silently. The string belongs to v, and
    // VariantClear frees it after the property was put.
    const DISPID id = DispIdOfName(control_, member);
    if (id == DISPID_UNKNOWN) return;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    PutDispatchProperty(control_, id, v, nullptr);
    VariantClear(&v);
  };
  put(u"RegistryRootKey", kRegistryRoot);
  put(u"GlobalSettingsFileName", SettingsFileName());
}

void CProjectExplorerView::OnInitialUpdate() {
  OnViewInitialUpdate();
  SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) & ~static_cast<LONG>(WS_EX_CLIENTEDGE));
  if (CProjectExplorerDoc* doc = ExplorerDoc()) {
    // The verbs and the projects root go in before OnUpdate, because that call makes the control
    // open or create the project.
    doc->LoadProjectVerbs();
    doc->SetText(ProjectMember::ProjectsRootLocation, GetProjectsRootFolder());
  }
  OnUpdate(nullptr, 0, nullptr);
}

// Brings the control to the document's path and then follows the control: the location and file
// name are read back from it and drive the current directory, the recent list, the hold on the
// file and the caption. An empty path calls NewDocument instead of OpenDocument. When the call
// does not answer true, none of the later steps happen.
void CProjectExplorerView::OnUpdate(CView*, LPARAM, CommandTarget*) {
  CProjectExplorerDoc* doc = ExplorerDoc();
  if (!doc) return;
  if (!doc->CallWithText(doc->GetPathName().empty() ? ProjectMember::NewDocument : ProjectMember::OpenDocument,
                         doc->GetPathName()))
    return;
  // A new project gets its file and folder only after NewDocument succeeded, and before the two
  // readings below, which would otherwise miss them.
  if (!doc->NewProjectFile().empty()) {
    doc->SetText(ProjectMember::FileName, doc->NewProjectFile());
    doc->SetPathName(doc->NewProjectFile());
    doc->SetText(ProjectMember::ProjectLocation, doc->NewProjectFolder());
  }
  const std::u16string location = doc->GetProjectLocation();
  // Zero lets the default directory and the navigator follow the project. The projects root is
  // recorded whatever the directory change answered, as long as there is a location.
  if (!location.empty() && ChangeCurrentDirectory(location) == 0) {
    SetDefaultDirectory(location);
    RefreshNavigator();
  }
  if (!location.empty()) SetProjectRootLocation(ProjectsRootOf(location));
  const std::u16string file = doc->GetFileName();
  if (!file.empty()) RecentListManager().AddFile(file, 0, 4);
  doc->ReserveProjectFile(file);
  if (CWnd* frame = GetParentFrame())
    SetWindowTextW(frame->hwnd, MakeFileCaption(ResourceString(kExplorerTitle), file).c_str());
}

LRESULT CProjectExplorerView::OnQueryEndSessionExplorer(WPARAM, LPARAM) {
  CDocument* doc = GetDocument();
  // A false from SaveModified becomes 0, which tells Windows not to end the session; a view
  // without a document agrees to it.
  return doc ? doc->SaveModified() : kTrue;
}

LRESULT CProjectExplorerView::OnContextMenuExplorer(WPARAM, LPARAM lParam) {
  CProjectExplorerDoc* doc = ExplorerDoc();
  HMENU menu = LoadMenuW(CurrentResourceHandle(), MAKEINTRESOURCEW(1213));
  HMENU popup = menu ? GetSubMenu(menu, 0) : nullptr;
  if (!doc || !popup) {
    if (menu) DestroyMenu(menu);
    return 0;
  }
  std::vector<std::u16string> files;
  doc->GetList(ProjectMember::GetSelectedFileNames, files);
  // Each verb goes in at position 0 and pushes the earlier ones down, so the last one inserted
  // ends on top. Commands without a name are left out.
  for (const std::u16string& file : files)
    for (UINT command : ProjectVerbs().GetCommandsForFile(file)) {
      const std::u16string name = ProjectVerbs().GetName(command);
      if (!name.empty()) InsertMenuW(popup, 0, MF_BYPOSITION | MF_STRING, command, name.c_str());
    }
  // Each half is read as a signed 16-bit number, because a screen left of or above the primary one
  // has negative coordinates: 0xFFF6 becomes -10, not 65526.
  const POINT at{static_cast<int16_t>(lParam & 0xFFFF), static_cast<int16_t>((lParam >> 16) & 0xFFFF)};
  CWinApp* app = CurrentWinApp();
  HWND main = app && app->mainWindow ? app->mainWindow->hwnd : hwnd;
  // With TPM_RETURNCMD the call returns the chosen command's number instead of posting it, and 0
  // when the menu is closed without a choice. The number outlives the menu, so the menu is
  // destroyed before the command runs.
  const UINT chosen =
      static_cast<UINT>(TrackPopupMenu(popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x, at.y, 0, main, nullptr));
  DestroyMenu(menu);
  if (chosen) SendMessageW(main, WM_COMMAND, chosen, 0);
  return 0;
}

void CProjectExplorerView::OnContextMenuKey() {
  HWND focus = vorn::GetFocus();
  RECT area{};
  vorn::GetWindowRect(focus ? focus : hwnd, &area);
  // The menu opens at the window's centre: edges 100 and 300 give x 200. The point is packed as in
  // a mouse-made WM_CONTEXTMENU, so one handler serves both.
  const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
  SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(x, y));
}

// ---- services

std::u16string GetProjectsRootFolder() {
  std::u16string root = GetProjectRootLocation();
  if (root.empty()) root = LoadedHomeFolder() + std::u16string(ResourceString(kUserProjectsFolder));
  return root;
}

std::u16string ProjectsRootOf(std::u16string_view projectLocation) {
  std::u16string root(projectLocation);
  while (!root.empty() && (root.back() == u'\\' || root.back() == u'/')) root.pop_back();
  // "C:\Work\Shop\" has lost its last backslash here; the one found is at index 7, so the result
  // is "C:\Work\". For "C:\Shop" it is at index 2, part of the drive's root, and the folder itself
  // stays: "C:\Shop\".
  const size_t slash = root.find_last_of(u"\\");
  if (slash != std::u16string::npos && slash > 2) root.resize(slash);
  return root + u"\\";
}

CDocTemplate* ProjectExplorerTemplate() {
  CWinApp* app = CurrentWinApp();
  if (!app) return nullptr;
  // Both the resource number and the document class must match; the first such template is taken.
  for (CommandTarget* target : app->documentTemplates)
    if (auto* t = dynamic_cast<CDocTemplate*>(target);
        t && t->resourceId == kProjectExplorerTemplate && t->documentClass == VORN_RUNTIME_CLASS(CProjectExplorerDoc))
      return t;
  return nullptr;
}

CProjectExplorerDoc* OpenExplorerDocument() {
  CDocTemplate* t = ProjectExplorerTemplate();
  if (!t) return nullptr;
  // The pointer is good only while that document stays open, so ask again after anything that may
  // close it.
  for (CDocument* d : t->Documents())
    if (auto* doc = dynamic_cast<CProjectExplorerDoc*>(d)) return doc;
  return nullptr;
}

namespace {

// The control is registered at its first use from the library beside the
// program, as an installation would have done.
void RegisterProjectControlOnce() {
  // The test is the registry entry and not a flag, so a registration from an earlier run counts
  // too. Failures are not reported here.
  CLSID id{};
  if (SUCCEEDED(CLSIDFromProgID(kProjectControlProgId, &id))) return;
  HMODULE library = LoadLibraryW(u"VORNPRJ.DLL");
  if (!library) return;
  if (auto doRegister = reinterpret_cast<HRESULT (*)()>(GetProcAddress(library, "DllRegisterServer"))) doRegister();
}

}  // namespace

CDocument* OpenProjectInExplorer(const std::u16string& path) {
  CDocTemplate* t = ProjectExplorerTemplate();
  if (!t) RaiseNotAvailable(u"project explorer");
  RegisterProjectControlOnce();
  // Cleared before the opening, so that a flag found set afterwards belongs to this one.
  CProjectExplorerDoc::ClearNewProjectCancelled();
  if (CProjectExplorerDoc* open = OpenExplorerDocument()) {
    // The question comes while the answer can still keep the project. After a refusal the old
    // document is returned, so a result that is not null does not prove that the given path was
    // opened.
    if (!open->SaveModified()) return open;
    t->CloseAllDocuments();
  }
  return t->OpenDocumentFile(path.empty() ? nullptr : path.c_str(), true);
}

void OpenProjectFile(const std::u16string& given, bool convert) {
  std::u16string path = given;
  if (!path.empty() && convert && FileKindOfName(path) == kCatalogKind && !ConvertCatalog(path))
    return;
  // A name without a file becomes an empty path and so a new project. The conversion comes first
  // because it changes path to the project's name, which is the one to test here.
  if (!path.empty() && !FileExists(path)) path.clear();
  const std::u16string form = FindExplorerForm();
  if (!form.empty()) {
    // Both names as quoted words: a quote in a file name cannot change the command.
    const std::optional<std::u16string> program = QuoteQelWord(form), argument = QuoteQelWord(path);
    if (!program || !argument) ThrowRuntimeError(kErrorInvalidFile, path);
    RunCommandLine(u"DO " + *program + u" WITH " + *argument);
    return;
  }
  OpenProjectInExplorer(path);
}


namespace {

// A file just written joins the open project, when the explorer has one.
void AddToOpenExplorerProject(std::u16string_view file) {
  if (CProjectExplorerDoc* doc = OpenExplorerDocument()) doc->AddFileName(file, false, true);
}

// What BUILD FROM a project file takes: the open project, or the one
// opened for the build and closed again.
bool ReadOpenProjectForBuild(const std::u16string& project, ProjectBuildInfo& out) {
  CProjectExplorerDoc* doc = OpenExplorerDocument();
  bool opened = false;
  if (!doc) {
    CDocTemplate* t = ProjectExplorerTemplate();
    if (!t) return false;
    RegisterProjectControlOnce();
    doc = dynamic_cast<CProjectExplorerDoc*>(t->OpenDocumentFile(project.c_str(), true));
    if (!doc) return false;
    opened = true;
    // Only a project opened for this build is compiled here; if that fails, it is closed again and
    // the build gets false.
    if (!doc->CompileOutOfDateFiles()) {
      t->CloseAllDocuments();
      return false;
    }
  }
  doc->GetText(ProjectMember::BuildFileName, out.executable);
  doc->GetText(ProjectMember::IconFileName, out.icon);
  doc->GetText(ProjectMember::BmpFileName, out.splash);
  out.files = doc->GetTargetFileNames();
  int32_t web = 0;
  doc->GetNumber(ProjectMember::WebApplication, web);
  out.web = web != 0;
  // All values were copied into out before this, since closing ends the document behind doc. A
  // project that was open before the call stays open.
  if (opened)
    if (CDocTemplate* t = ProjectExplorerTemplate()) t->CloseAllDocuments();
  return true;
}

}  // namespace

void RegisterProjectExplorer() {
  RegisterProjectBuildReader(ReadOpenProjectForBuild);
  RegisterOpenProjectAdder(AddToOpenExplorerProject);
  CProjectExplorerDoc::SetNewProjectDialog([](std::u16string& file, std::u16string& folder) {
    // The main window is looked up when the dialog is asked for, not at registration, so the
    // dialog gets the window of that moment or none.
    CWinApp* app = CurrentWinApp();
    return RunNewProjectDialog(app && app->mainWindow ? app->mainWindow->hwnd : nullptr, file, folder);
  });
  RegisterProjectExplorerClasses(VORN_RUNTIME_CLASS(CProjectExplorerDoc), VORN_RUNTIME_CLASS(CProjectExplorerWnd),
                                 VORN_RUNTIME_CLASS(CProjectExplorerView));
  RegisterOpcodeHandler(OP_MODIFY_PROJECT, OpModifyProject);
  RegisterOpcodeHandler(OP_MODIFY_CATALOG, OpOpenCatalog);
}

}  // namespace vorn
