#include "design/testing/table_designer_verbs.h"

#include <string>

#include "data/engine/engine_text.h"
#include "data/engine/vxe_data_driver.h"
#include "data/objects/index_objects.h"
#include "data/objects/table_def.h"
#include "data/objects/table_structure_object.h"
#include "design/table/field_grid.h"
#include "design/table/table_designer.h"
#include "design/table/table_designer_wnd.h"
#include "engine/builtins/recent_lists.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/preview_windows.h"
#include "host/os/characters.h"
#include "host/os/controls.h"
#include "host/os/input.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

void PumpTableDesignerMessages() {
  MSG message{};
  while (::vorn::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::vorn::TranslateMessage(&message);
    ::vorn::DispatchMessageW(&message);
  }
}

std::u16string TableVerbText(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}
int TableVerbNumber(uint32_t argc, CVar* const* args, uint32_t i, int otherwise = 0) {
  return argc > i && args[i]->Is(kFlagNumeric) ? static_cast<int>(args[i]->ToDouble()) : otherwise;
}

}  // namespace

// TESTUI("tabledesigner", what, ...) on the most recent table designer:
//   "open"                  how many are open
//   "title", "status"       the frame's title, the status pane's text
//   "rows"                  the field count
//   "cell" (row, kind)      the text of a cell (kinds 0 number to 5 index)
//   "canenter" (kind, row [, drawing])  CanEnterCell
//   "current"               "row,kind" of the current cell ("table" in table mode)
//   "place" (row, kind)     the current cell
//   "type" (text)           characters typed into the editor; the editor's text
//   "editor"                the editor's text
//   "clear"                 the editor emptied
//   "tab", "backtab", "up", "down", "enter"  the keys: .F. when refused
//   "choose" (type letter or name)  the type combo's choice by its first letter
//   "index" (0, 1, 2)       the index combo's choice
//   "move" (from, to)       a row dragged from one row to another
//   "indexes"               the index objects: "name key state [deleted] [primary]; ..."
//                           and "key FIELD ..." when a key field list is set
//   "command" (id)          a view command: .F. when refused or disabled
//   "enabled" (id)          whether the command is enabled
//   "close"                 closing the frame: .F. when it stays
//   "rect"                  the window's rectangle in the MDI client: "left top right bottom"
//   "columns"               each column position's "kind:left:width", by position
//   "recent"                the most recent file of the recent files: "path,action"
//   "checked" (id)          whether the frame's update checks the command
//   "help"                  the topic of the last help request
//   "resize" (width, height)  the frame's new size; the list's height afterwards
//   "dropped"               whether the type or index combo's list is open
//   "preview" (file)        a file preview in a window of its own (made once):
//                           the class of the window that now lives in it; an
//                           empty name closes the preview's window
//   "dragframe"             the drag frame's rectangle in the list: "left top right bottom", "" none
//   "select" (row)          the inspector chooses the row's field object (-1:
//                           the structure); the current cell afterwards
bool TableDesignerVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb != u"tabledesigner") return false;
  const std::u16string what = TableVerbText(argc, args, 1);
  if (what == u"open") {
    result.SetInt(static_cast<int32_t>(CTableDesignerDoc::OpenDesigners().size()));
    return true;
  }
  if (what == u"preview") {
    static HWND target = nullptr;
    const std::u16string file = TableVerbText(argc, args, 2);
    if (file.empty()) {
      if (target) ::vorn::DestroyWindow(target);
      target = nullptr;
      PumpTableDesignerMessages();
      result.SetLogical(true);
      return true;
    }
    if (!target)
      target = ::vorn::CreateWindowExW(0, u"STATIC", u"", WS_POPUP, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
    HWND shown = OpenSourceViewer(target, file);
    std::u16string name(64, u'\0');
    name.resize(static_cast<size_t>(shown ? ::vorn::GetClassNameW(shown, name.data(), 64) : 0));
    result.SetString(shown && ::vorn::GetParent(shown) == target ? name : u"none");
    return true;
  }
  CTableDesignerDoc* doc = CTableDesignerDoc::Active();
  if (!doc || !doc->Structure()) RaiseErrorArg(198, u"no table designer");
  CFieldGrid& grid = doc->Grid();
  data::CTableStructure& s = *doc->Structure();
  if (what == u"title") result.SetString(doc->Title());
  else if (what == u"status") result.SetString(doc->StatusText());
  else if (what == u"rows") result.SetInt(s.FieldCount());
  else if (what == u"cell") result.SetString(CellText(s, TableVerbNumber(argc, args, 3), TableVerbNumber(argc, args, 2)));
  else if (what == u"canenter")
    result.SetLogical(CanEnterCell(s, doc->State(), TableVerbNumber(argc, args, 2), TableVerbNumber(argc, args, 3),
                                   argc > 4 && args[4]->type == kTypeLogical && args[4]->Int() != 0));
  else if (what == u"current")
    result.SetString(grid.TableMode() ? std::u16string(u"table")
                                      : data::CurrentToWide(std::to_string(grid.Row()) + "," + std::to_string(grid.Column())));
  else if (what == u"place") {
    grid.Place(TableVerbNumber(argc, args, 2), TableVerbNumber(argc, args, 3, kGridName));
    result.SetLogical(true);
  } else if (what == u"type") {
    grid.Type(TableVerbText(argc, args, 2));
    result.SetString(grid.EditorText());
  } else if (what == u"editor") result.SetString(grid.EditorText());
  else if (what == u"clear") {
    grid.ClearEditor();
    result.SetLogical(true);
  } else if (what == u"tab" || what == u"enter") result.SetLogical(grid.Tab(false));
  else if (what == u"backtab") result.SetLogical(grid.Tab(true));
  else if (what == u"up") result.SetLogical(grid.Up());
  else if (what == u"down") result.SetLogical(grid.Down());
  else if (what == u"choose") {
    const std::u16string text = data::UpperWide(TableVerbText(argc, args, 2));
    int chosen = -1;
    for (int type : s.AvailableTypes()) {
      const std::u16string name = data::UpperWide(s.DataDriver()->FieldTypeName(static_cast<size_t>(type), false));
      if (!text.empty() && name.compare(0, text.size(), text) == 0) {
        chosen = type;
        break;
      }
    }
    result.SetLogical(chosen >= 0 && grid.ChooseType(chosen));
  } else if (what == u"index") result.SetLogical(grid.ChooseIndex(TableVerbNumber(argc, args, 2)));
  else if (what == u"move") {
    // A row drag: the field goes one row at a time and stays current.
    const int from = TableVerbNumber(argc, args, 2), to = TableVerbNumber(argc, args, 3);
    bool moved = grid.Commit();
    for (int at = from; moved && at != to; at += to > at ? 1 : -1) moved = s.MoveField(at, to > at ? at + 1 : at - 1);
    if (moved) grid.Place(to, grid.Column());
    result.SetLogical(moved);
  } else if (what == u"indexes") {
    // Every index of the collection: "name key state", deleted ones too.
    std::u16string text;
    for (data::CDbIndex* x : s.Definition().Indexes()) {
      if (!text.empty()) text += u"; ";
      const std::u16string key = x->expression.empty() ? x->fieldList : x->expression;
      text += x->indexName + u" " + key + u" " + data::CurrentToWide(std::to_string(x->ChangeState()));
      if (x->deleted) text += u" deleted";
      if (x->primary) text += u" primary";
    }
    std::vector<std::u16string> key;
    if (s.Definition().GetKeyFields(key)) {
      text += text.empty() ? u"key" : u"; key";
      for (const std::u16string& k : key) text += u" " + k;
    }
    result.SetString(text);
  } else if (what == u"command") result.SetLogical(doc->RunCommand(TableVerbNumber(argc, args, 2)));
  else if (what == u"enabled") result.SetLogical(doc->CommandEnabled(TableVerbNumber(argc, args, 2)));
  else if (what == u"close") result.SetLogical(doc->Close());
  else if (what == u"rect") {
    std::string text;
    if (CTableDesignerWnd* window = doc->Window()) {
      const RECT r = PlaceInParent(window->hwnd);
      text = std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
             std::to_string(r.bottom);
    }
    result.SetString(data::CurrentToWide(text));
  } else if (what == u"columns") {
    std::string text;
    if (CTableDesignerWnd* window = doc->Window()) {
      CTableDesignerView& view = window->View();
      for (int p = 0; p < view.ColumnCount(); ++p)
        text += (p ? " " : "") + std::to_string(view.KindAt(p)) + ":" + std::to_string(view.ColumnLeft(p)) + ":" +
                std::to_string(view.ColumnWidth(p));
    }
    result.SetString(data::CurrentToWide(text));
  } else if (what == u"recent") {
    const auto& items = RecentFiles().Items();
    result.SetString(items.empty() ? std::u16string()
                                   : items.front().path + u"," + data::CurrentToWide(std::to_string(items.front().action)));
  }
  else if (what == u"checked") {
    struct Probe final : CommandUpdate {
      int check = 0;
      void SetCheck(int value) override { check = value; }
    } probe;
    probe.id = static_cast<UINT>(TableVerbNumber(argc, args, 2));
    if (CTableDesignerWnd* window = doc->Window()) probe.DoUpdate(window, false);
    result.SetLogical(probe.check != 0);
  } else if (what == u"resize") {
    int height = 0;
    if (CTableDesignerWnd* window = doc->Window()) {
      window->SetWindowPos(nullptr, 0, 0, TableVerbNumber(argc, args, 2), TableVerbNumber(argc, args, 3),
                           SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      RECT r{};
      window->View().List().GetWindowRect(&r);
      height = static_cast<int>(r.bottom - r.top);
    }
    result.SetInt(height);
  } else if (what == u"dropped") {
    bool open = false;
    if (CTableDesignerWnd* window = doc->Window())
      for (int id : {17, 18})
        if (HWND combo = ::vorn::GetDlgItem(window->View().List().hwnd, id))
          open = open || ::vorn::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != 0;
    result.SetLogical(open);
  } else if (what == u"dragframe") {
    std::string text;
    CTableDesignerWnd* window = doc->Window();
    if (CHighLights* frame = window ? window->View().List().DragFrame() : nullptr) {
      const RECT r = PlaceInParent(frame->hwnd);
      text = std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
             std::to_string(r.bottom);
    }
    result.SetString(data::CurrentToWide(text));
  } else if (what == u"help") result.SetInt(static_cast<int32_t>(LastHelpRequest().context));
  else if (what == u"select") {
    const int row = TableVerbNumber(argc, args, 2, -1);
    ISupports* object = row >= 0 ? s.FieldObject(row) : static_cast<data::ITableStructure*>(&s);
    if (CTableDesignerWnd* window = doc->Window()) window->SelectObject(object, 0);
    else doc->SelectInspected(object);
    result.SetString(grid.TableMode() ? std::u16string(u"table")
                                      : data::CurrentToWide(std::to_string(grid.Row()) + "," + std::to_string(grid.Column())));
  }
  else RaiseErrorArg(198, what);
  // The window shows what the verb changed (unless the designer went).
  for (const auto& open : CTableDesignerDoc::OpenDesigners())
    if (open.get() == doc) doc->Changed();
  return true;
}

}  // namespace vorn
