#include "engine/services/source_editor.h"

namespace vorn {

namespace {
SourceEditorOpener g_sourceEditorOpener = nullptr;
}  // namespace

void SetSourceEditorOpener(SourceEditorOpener opener) { g_sourceEditorOpener = opener; }
SourceEditorOpener GetSourceEditorOpener() { return g_sourceEditorOpener; }

}  // namespace vorn
