/*
 * Works out a language from kind and file name, records the choice on the view, then runs a
 * patched command list in its kernel; reselecting replays the recorded choice.
 */
#include "editor/source_colouring.h"

#include "editor/colouring/languages.h"
#include "editor/command_lists.h"
#include "editor/scrivo_global.h"
#include "editor/scrivo_view.h"

namespace vorn::editor {

namespace {
VORN_LIST_TEMPLATE(SetSyntaxModeList, .Add("SetSyntaxMode").Add("EndList"))
}  // namespace

void SetColouringLanguage(CScrivoView& view, uint8_t language) {
  if (view.Instance() == nullptr) return;
  PatchedList list(SetSyntaxModeList());
  list.Set<uint8_t>(0, 0, language);
  view.Run(list.Data());
  view.RefreshFontMetrics();
}

uint8_t SelectColouringMode(CScrivoView& view, uint32_t kind, std::u16string_view fileName) {
  uint8_t mode = ColouringModeForFile(kind, fileName);
  // Noted before the kernel check, so a view without a kernel can still reselect later.
  view.NoteColouringChoice(kind, fileName);
  EditKernelState* k = view.Instance();
  if (k == nullptr) return mode;
  SetColouringLanguage(view, (k->optionWord & kOptionAutoColors) ? mode : uint8_t(kLanguageNone));
  return mode;
}

void ReselectColouringMode(CScrivoView& view) {
  if (!view.ColouringChosen()) return;
  // An own copy, because SelectColouringMode hands the name back to this view's
  // NoteColouringChoice.
  const std::u16string file = view.ColouringFile();
  SelectColouringMode(view, view.ColouringKind(), file);
}

}  // namespace vorn::editor
