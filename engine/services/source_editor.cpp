/*
 * Keeps the hooks through which the engine reaches the editor and the design tools, each null or
 * empty until its Register or Set function is called. Some getters hand the hook back for the
 * caller to test, while the other functions cover a missing one themselves by doing nothing,
 * answering null or false, or using a fallback object. DesignSourceLink rests on the manager
 * factory: it makes its manager when first asked for and releases it when the link goes.
 */
#include "engine/services/source_editor.h"

#include <algorithm>
#include <vector>

#include "engine/interp/procedure_files.h"
#include "engine/services/procedure_design.h"
#include "platform/file_kinds.h"

namespace vorn {

namespace {
SourceEditorOpener g_sourceEditorOpener = nullptr;
OpenEditorsRefresher g_openEditorsRefresher = nullptr;
bool g_editorSettingsChanged = false;
ProgramStartNotifier g_programStartNotifier = nullptr;
SuspendLoop g_suspendLoop = nullptr;
RuntimeErrorFixer g_errorFixer = nullptr;
ProcedureManagerFactory g_procedureManagerFactory = nullptr;
IProcedureDialogs* g_procedureDialogs = nullptr;
// One opener per design tool, tried in the order they were registered.
std::vector<EventHandlerOpener>& EventHandlerOpeners() {
  // Made on first use and never deleted, so a registration during another file's static
  // initialisation finds it ready and no destructor order at exit matters.
  static auto* openers = new std::vector<EventHandlerOpener>;
  return *openers;
}
}  // namespace

// The procedure managers and their dialogs (engine/services/procedure_design.h).
void RegisterProcedureManagerFactory(ProcedureManagerFactory factory) { g_procedureManagerFactory = factory; }

ISupports* CreateProcedureManager(IProcedureSurface* surface, bool methodEditor) {
  return g_procedureManagerFactory != nullptr ? g_procedureManagerFactory(surface, methodEditor) : nullptr;
}

void RegisterProcedureDialogs(IProcedureDialogs* dialogs) { g_procedureDialogs = dialogs; }

DesignSourceLink::~DesignSourceLink() {
  if (manager != nullptr) manager->Release();
}

// The argument counts only on the call that makes the manager; later calls get the same one
// whatever they pass. After a null from the factory the next call tries again.
IProcedureDesign* DesignSourceLink::Design(bool methodEditor) {
  if (manager == nullptr) manager = CreateProcedureManager(this, methodEditor);
  return MadeDesign();
}

IProcedureManager* DesignSourceLink::Commands() {
  Design();
  return manager != nullptr ? QueryAs<IProcedureManager>(manager, kIidProcedureCommands) : nullptr;
}

// Makes nothing, so TellRenamed on a link whose design was never asked for stays without effect.
IProcedureDesign* DesignSourceLink::MadeDesign() const {
  return manager != nullptr ? QueryAs<IProcedureDesign>(manager, kIidProcedureManager) : nullptr;
}

void DesignSourceLink::TellRenamed() const {
  if (IProcedureDesign* design = MadeDesign()) design->DesignRenamed();
}

void RegisterEventHandlerOpener(EventHandlerOpener opener) {
  std::vector<EventHandlerOpener>& openers = EventHandlerOpeners();
  // A repeated registration keeps the opener's first place, and null never enters the list, since
  // the walk calls entries unchecked.
  if (opener && std::find(openers.begin(), openers.end(), opener) == openers.end()) openers.push_back(opener);
}

bool OpenEventHandlerEditor(ISupports* object, std::u16string_view event, ISupports* surface) {
  if (object == nullptr) return false;
  for (EventHandlerOpener opener : EventHandlerOpeners())
    if (opener(object, event, surface)) return true;
  return false;
}

bool ShowEventHandler(IProcedureDesign* design, ISupports* object, std::u16string_view event) {
  // The editor has to show before the handler is edited; when it does not, the design gets no edit
  // request.
  if (design == nullptr || !design->ShowMethodEditor(false)) return false;
  design->EditEventHandler(object, event);
  return true;
}

CompiledDesignSource::CompiledDesignSource(IProcedureDesign* design) {
  // A failed compile may leave a name behind, so it is cleared: the destructor takes any non-empty
  // name as a file to remove.
  if (design != nullptr && !design->CompileToTempFile(&fileName_)) fileName_.clear();
}

CompiledDesignSource::~CompiledDesignSource() {
  if (!fileName_.empty()) RemoveTempFile(fileName_);
}

IProcedureDialogs& ProcedureDialogs() {
  static IProcedureDialogs cancelling;
  return g_procedureDialogs != nullptr ? *g_procedureDialogs : cancelling;
}

void SetSourceEditorOpener(SourceEditorOpener opener) { g_sourceEditorOpener = opener; }
SourceEditorOpener GetSourceEditorOpener() { return g_sourceEditorOpener; }

void SetOpenEditorsRefresher(OpenEditorsRefresher refresher) { g_openEditorsRefresher = refresher; }
void NoteEditorSettingsChanged() { g_editorSettingsChanged = true; }

void RefreshOpenEditors() {
  // Cleared before the work, so a change noted during the refresh marks the editors for another
  // one.
  g_editorSettingsChanged = false;
  RefreshLoadedPrograms();
  if (g_openEditorsRefresher) g_openEditorsRefresher();
}

void RefreshOpenEditorsIfChanged() {
  if (g_editorSettingsChanged) RefreshOpenEditors();
}

void SetSuspendLoop(SuspendLoop loop) { g_suspendLoop = loop; }
SuspendLoop GetSuspendLoop() { return g_suspendLoop; }

void SetRuntimeErrorFixer(RuntimeErrorFixer fixer) { g_errorFixer = fixer; }
RuntimeErrorFixer GetRuntimeErrorFixer() { return g_errorFixer; }

void SetProgramStartNotifier(ProgramStartNotifier notifier) { g_programStartNotifier = notifier; }
void NotifyProgramStarting(std::u16string_view programName) {
  if (g_programStartNotifier) g_programStartNotifier(programName);
}

}  // namespace vorn
