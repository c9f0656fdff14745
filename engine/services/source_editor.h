// The engine's way to the environment's source editor, which the editor
// registers when the application frame runs: opening a file for MODIFY
// COMMAND and MODIFY FILE, and bringing the open editors up to date with
// settings changed while a program ran. Without one (the terminal front
// end), the outside editor of SET EDITOR is used.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

// Opens the file (made empty when it does not exist) in an editor window;
// false when it could not.
using SourceEditorOpener = bool (*)(const std::u16string& file, bool textFile);
void SetSourceEditorOpener(SourceEditorOpener opener);
SourceEditorOpener GetSourceEditorOpener();

// What the editor does to bring its open editors up to date.
using OpenEditorsRefresher = void (*)();
void SetOpenEditorsRefresher(OpenEditorsRefresher refresher);
// The editor settings changed: the execution loop refreshes the open
// editors when it ends.
void NoteEditorSettingsChanged();
// The loaded program files are processed first (RefreshLoadedPrograms),
// then the editor's refresher runs; the changed mark is cleared.
void RefreshOpenEditors();
// RefreshOpenEditors when the settings changed since the last refresh.
void RefreshOpenEditorsIfChanged();

// The environment's suspend loop: SUSPEND (and the error panel's suspend
// choice) runs it; it returns when RESUME ends it. Without one SUSPEND is
// not available.
using SuspendLoop = void (*)();
void SetSuspendLoop(SuspendLoop loop);
SuspendLoop GetSuspendLoop();

// The error panel's fix choice: the environment's editor opens the failing
// file at the error line and returns when that editor closes, with true
// when the user saved the file. Without one the choice is not offered.
using RuntimeErrorFixer = bool (*)(const std::u16string& file, uint32_t line);
void SetRuntimeErrorFixer(RuntimeErrorFixer fixer);
RuntimeErrorFixer GetRuntimeErrorFixer();

// A loaded program starts (its module name): the command window that runs
// the line shows its running state, its title naming the program.
using ProgramStartNotifier = void (*)(std::u16string_view programName);
void SetProgramStartNotifier(ProgramStartNotifier notifier);
void NotifyProgramStarting(std::u16string_view programName);

}  // namespace vorn
