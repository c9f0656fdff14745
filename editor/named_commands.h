// The development environment's named editor commands that the key maps
// call: most run a short kernel command list on the current editor, some
// send a window command to the focused window or the main frame, some do
// nothing here. Also the default handler of the modes "Editor" and
// "ModiComm" that types the characters no binding takes, and the state of
// one key (its undo step) and of a playing keyboard macro (its undo group).
#pragma once

#include <cstdint>

#include "editor/keymap/key_macro_engine.h"

namespace vorn::editor {

class CScrivoView;
struct EditKernelState;

inline constexpr int kNamedCommandCount = 197;

// The commands' dictionary entries (names and handlers).
const CommandEntry* NamedEditorCommands();
// Appends them to the engine's dictionary, publishes them, loads the
// built-in map and sets the default handler of the two modes.
void RegisterNamedCommands(KeyMacroEngine* engine);
// The default handler of "Editor" and "ModiComm" (again after a new map).
void SetModeDefaults(KeyMacroEngine* engine);
// Types a key without a binding: a character key (no virtual key, Alt or
// Ctrl bit; above 31; Shift ignored). 1 when handled.
int TypeUnboundKey(int askOnly, void* data, uint32_t key, KeyMacroEngine* engine);

// The editor the keys go to (the one whose keyboard child is active).
void SetCurrentEditor(CScrivoView* editor);
CScrivoView* CurrentEditor();

// What one key and a playing macro carry between their commands.
struct KeyState {
  bool undoStepBegun = false;  // the key's first command began an undo step
  bool macroPlaying = false;
  bool undoGroupOpen = false;  // opened while the macro plays
};
KeyState& CurrentKeyState();
// A new key: its undo step is still to begin.
void BeginKeystroke();
// The end of a played macro: its undo group closes.
void EndMacroPlayback();

// Runs a list on the current editor: an undo group while a macro plays, the
// key's undo step first. 0 without an editor, else the run's status.
uint16_t RunOnCurrentEditor(const uint8_t* list);

// Where the window commands of the focus, frame and editor families go.
// `post` is 1 for posted messages; the default sends them to the focused
// window (focus), the main window (frame), or the editor's own window.
struct WindowCommandSink {
  void (*toFocus)(uint32_t message, uint32_t id) = nullptr;
  void (*toMainWindow)(uint32_t message, uint32_t id, bool post) = nullptr;
  void (*toEditor)(uint32_t message, uint32_t id, bool post) = nullptr;
};
void SetWindowCommandSink(const WindowCommandSink& sink);

// Gives an instance the source editor's bracket pairs for MatchPair:
// { }, [ ], < >, ( ) nested; ' ' and " " not nested; /* */.
void InstallBracketTable(EditKernelState* instance);

// The process-wide flags some commands flip.
bool EditorInsertFlag();
bool AppendNextCut();
// The find record's options that ToggleCaseSensitive and ToggleRegExp flip.
struct FindFlags {
  uint8_t matchCase = 0;
  uint8_t regularExpression = 0;
};
FindFlags& EditorFindFlags();
// The host's indent size for IndentBlock and OutdentBlock.
void SetEditorIndentSize(int size);

}  // namespace vorn::editor
