#include "design/testing/sql_designer_verbs.h"

#include <string>

#include "data/objects/query_builder.h"
#include "data/engine/engine_text.h"
#include "design/sql/sql_designer.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

std::u16string SqlVerbText(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}

std::u16string WindowText(HWND window) {
  std::u16string text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, u'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Every shown window inside the view, in the order the tree walk meets
// them: "class id left top right bottom text" a line each, the rectangle
// in the view's client pixels (the points TESTUI("click", "active", x, y)
// takes).
std::u16string ShownWindows(HWND view) {
  struct Walk {
    HWND view;
    std::string lines;
  } walk{view, {}};
  EnumChildWindows(
      view,
      [](HWND child, LPARAM data) -> BOOL {
        auto* w = reinterpret_cast<Walk*>(data);
        if (!IsWindowVisible(child)) return kTrue;
        char16_t name[64] = {};
        GetClassNameW(child, name, 64);
        RECT r{};
        GetWindowRect(child, &r);
        POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
        for (POINT& c : corners) ScreenToClient(w->view, &c);
        w->lines += data::WideToCurrent(name) + " " + std::to_string(GetDlgCtrlID(child));
        for (int v : {corners[0].x, corners[0].y, corners[1].x, corners[1].y}) w->lines += " " + std::to_string(v);
        w->lines += " " + data::WideToCurrent(WindowText(child)) + "\n";
        return kTrue;
      },
      reinterpret_cast<LPARAM>(&walk));
  return data::CurrentToWide(walk.lines);
}

}  // namespace

// TESTUI("sqldesigner", what, ...) on the open SQL designer:
//   "open"               whether one is open
//   "library"            "loads frees" of the editor library so far
//   "title"              the frame's text
//   "sql"                the statement the editor answers
//   "modified"           the document's modified flag
//   "edits"              how many edit windows the editor registered
//   "load" (text)        the statement loaded into the editor; the statement it answers then
//   "edit" (text)        the first registered edit's text replaced, as typing it would
//   "focus"              the focus into the first registered edit (for "keys")
//   "file"               the query's file name
//   "database"           the query's database name ("" for the default one)
//   "command" (id)       a command of the view (then the document)
//   "close"              the frame closed as its close box does: .T. when it went
//   "windows"            the shown windows inside the view (ShownWindows)
bool SqlDesignerVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb != u"sqldesigner") return false;
  const std::u16string what = SqlVerbText(argc, args, 1);
  if (what == u"open") {
    result.SetLogical(CVisualSqlDoc::Current() != nullptr);
    return true;
  }
  if (what == u"library") {
    const QueryLibraryCounts& counts = QueryLibraryUse();
    result.SetString(data::CurrentToWide(std::to_string(counts.loads) + " " + std::to_string(counts.frees)));
    return true;
  }
  CVisualSqlDoc* doc = CVisualSqlDoc::Current();
  CVisualSqlView* view = doc ? doc->View() : nullptr;
  if (!doc || !view) RaiseErrorArg(198, u"no SQL designer");
  CWnd* frame = view->GetParentFrame();
  if (what == u"title") {
    result.SetString(frame ? WindowText(frame->hwnd) : std::u16string());
  } else if (what == u"sql") {
    result.SetString(doc->GetSqlText());
  } else if (what == u"modified") {
    result.SetLogical(doc->IsModified());
  } else if (what == u"edits") {
    result.SetInt(static_cast<int32_t>(view->Edits().size()));
  } else if (what == u"load") {
    doc->LoadSql(SqlVerbText(argc, args, 2));
    result.SetString(doc->GetSqlText());
  } else if (what == u"edit" || what == u"focus") {
    const bool any = !view->Edits().empty();
    if (any && what == u"edit") SetWindowTextW(view->Edits().front()->hwnd, SqlVerbText(argc, args, 2).c_str());
    if (any && what == u"focus") SetFocus(view->Edits().front()->hwnd);
    result.SetLogical(any);
  } else if (what == u"file") {
    result.SetString(doc->Builder() ? doc->Builder()->fileName : std::u16string());
  } else if (what == u"database") {
    result.SetString(doc->Builder() ? doc->Builder()->HeaderDatabaseName() : std::u16string());
  } else if (what == u"command") {
    const UINT id = argc > 2 && args[2]->Is(kFlagNumeric) ? static_cast<UINT>(args[2]->ToDouble()) : 0;
    SendMessageW(view->hwnd, WM_COMMAND, id, 0);
    result.SetLogical(true);
  } else if (what == u"windows") {
    result.SetString(ShownWindows(view->hwnd));
  } else if (what == u"close") {
    if (frame) SendMessageW(frame->hwnd, WM_CLOSE, 0, 0);
    result.SetLogical(CVisualSqlDoc::Current() == nullptr);
  } else {
    RaiseErrorArg(198, u"sqldesigner " + what);
  }
  return true;
}

}  // namespace vorn
