#include "design/testing/report_designer_verbs.h"

#include <string>

#include "app/mdi_child.h"
#include "design/palette/field_palette.h"
#include "design/palette/palette_bar.h"
#include "design/report/report_designer.h"
#include "engine/builtins/recent_lists.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/errors.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "forms/core/control_base.h"
#include "host/framework/command_target.h"
#include "host/os/message_queue.h"
#include "host/os/text.h"

namespace vorn {

namespace {

std::u16string ReportVerbText(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}

int ReportVerbNumber(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagNumeric) ? static_cast<int>(args[i]->ToDouble()) : 0;
}

std::u16string Numbers(std::initializer_list<long> values) {
  std::string text;
  for (long v : values) text += (text.empty() ? "" : " ") + std::to_string(v);
  return std::u16string(text.begin(), text.end());
}

std::u16string DesignObjectName(ISupports* object) {
  auto* c = object ? QueryAs<CPellanPanelObject>(object, kIidControl) : nullptr;
  const int32_t id = c ? c->GetNameId() : -1;
  const char16_t* name = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
  if (name) return name;
  CVar cell;
  cell.MakeEmpty();
  std::u16string text = u"?";
  if (object && GetMemberByName(object, u"name", cell) && cell.Is(kFlagCharacter)) text = std::u16string(cell.View());
  cell.Release();
  return text;
}

void SetObjectOrNull(CVar& result, ISupports* object) {
  if (object) result.SetObject(object);
  else result.SetFixedString(kTypeNull, 0);
}

}  // namespace

// TESTUI("reportdesigner", what, ...) on the active report designer:
//   "open"                     whether one is active
//   "caption"                  its window text
//   "report"                   the designed report object
//   "file", "class"            its file name; the class name a save writes
//   "modified"                 its modified flag
//   "renders"                  how many times the page was rendered
//   "page"                     the page shown
//   "selected"                 the names of the selected objects, in selection order
//   "first"                    the first selected object, or .NULL.
//   "select" (object, ...)     exactly these objects selected (none: nothing)
//   "rect" (object)            its layout rectangle in twips: "left top right bottom"
//   "view" (object)            its rectangle in view pixels
//   "place" (class, x, y [, x2, y2])  a new object of the class at the view point
//                              (a Line along the drag to x2, y2): the object
//   "group" (x, y)             a new group of the stream source under the view point
//   "field" (name, query, x, y)  the query's field dropped at the view point
//   "heading" (object)         the heading of a field, or .NULL.
//   "refresh"                  the page rendered again
//   "tool" (class)             the report control palette's tool of the class armed,
//                              else the report field palette's field of that name
//   "window"                   the window's rectangle in the MDI client
//   "pane" (id)                the text the status pane gets
//   "enabled" (id)             whether the command is enabled
//   "undos"                    the undo stack's entries
//   "columns"                  the group pane's columns: "level:top-bottom" each
//   "groupwidth" [(pixels)]    the group pane's width (set first when given)
//   "source"                   the text a save would write
//   "scroll" (x, y)            the view scrolled to pixels; "x y" of the view after
//   "rulers"                   "shown x y" (the page's offset in the view), then the
//                              labels the horizontal ruler painted last
//   "droptoken" (token, x, y)  a palette drag's token dropped at the view point:
//                              whether something was placed
//   "dragover" (token, x, y)   the drag of a token over the view point: whether it
//                              may drop there (a stale token takes the line away)
//   "feedback"                 the drag's line in view pixels: "left top right bottom",
//                              "" for none
//   "editing"                  the name of the object typed in place, "" for none
//   "recent"                   the newest recent file's name and action ("" for none)
//   "token" (class)            the report palette's drag token of the class, else of
//                              the report field palette's field of that name (0: none)
//   "splitter" (x, x2)         the splitter's bar taken at the window's x and let go
//                              at x2: the group pane's width after
//   "groupclick" (x, y)        a click at the group pane's point
//   "rebase" (file, class)     the report made an object of a class resting on
//                              that class of the file (none: the built-in Report)
bool ReportDesignerVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb != u"reportdesigner") return false;
  const std::u16string what = ReportVerbText(argc, args, 1);
  CReportDesigner* designer = CReportDesigner::Active();
  if (what == u"open") {
    result.SetLogical(designer != nullptr);
    return true;
  }
  if (!designer) RaiseErrorArg(198, u"no report designer");
  CReportDesignerView& view = designer->View();
  view.RenderIfNeeded();
  if (what == u"caption") {
    result.SetString(designer->GetWindowText());
  } else if (what == u"report") {
    SetObjectOrNull(result, designer->ReportObject());
  } else if (what == u"file") {
    result.SetString(designer->FileName());
  } else if (what == u"class") {
    result.SetString(designer->MakeDefaultClassName());
  } else if (what == u"modified") {
    result.SetLogical(designer->IsModified());
  } else if (what == u"renders") {
    result.SetInt(view.RenderCount());
  } else if (what == u"page") {
    result.SetInt(view.PageNumber());
  } else if (what == u"selected") {
    std::u16string names;
    for (ISupports* object : view.Selection()) names += (names.empty() ? u"" : u" ") + DesignObjectName(object);
    result.SetString(names);
  } else if (what == u"first") {
    SetObjectOrNull(result, view.Selection().empty() ? nullptr : view.Selection().front());
  } else if (what == u"select") {
    view.ClearSelection();
    std::vector<ISupports*> chosen;
    for (uint32_t i = 2; i < argc; ++i)
      if (args[i]->type == kTypeObject) chosen.push_back(args[i]->GetObject());
    if (!chosen.empty()) view.SelectOnly(chosen[0]);
    for (size_t i = 1; i < chosen.size(); ++i) const_cast<std::vector<ISupports*>&>(view.Selection()).push_back(chosen[i]);
    designer->SelectionChanged();
    result.SetLogical(true);
  } else if (what == u"rect" || what == u"view") {
    ISupports* object = argc > 2 && args[2]->type == kTypeObject ? args[2]->GetObject() : nullptr;
    RECT r{};
    if (what == u"rect") view.LayoutRect(object, r);
    else r = view.ObjectRect(object);
    result.SetString(Numbers({r.left, r.top, r.right, r.bottom}));
  } else if (what == u"place") {
    const POINT at{ReportVerbNumber(argc, args, 3), ReportVerbNumber(argc, args, 4)};
    const POINT to{ReportVerbNumber(argc, args, 5), ReportVerbNumber(argc, args, 6)};
    SetObjectOrNull(result, view.PlaceObject(ReportVerbText(argc, args, 2), at, argc > 6 ? &to : nullptr));
  } else if (what == u"group") {
    const POINT at{ReportVerbNumber(argc, args, 2), ReportVerbNumber(argc, args, 3)};
    SetObjectOrNull(result, view.PlaceGroup(at));
  } else if (what == u"field") {
    const POINT at{ReportVerbNumber(argc, args, 4), ReportVerbNumber(argc, args, 5)};
    SetObjectOrNull(result, view.PlaceField(ReportVerbText(argc, args, 2), ReportVerbText(argc, args, 3), at));
  } else if (what == u"heading") {
    SetObjectOrNull(result, view.HeadingOf(argc > 2 && args[2]->type == kTypeObject ? args[2]->GetObject() : nullptr));
  } else if (what == u"refresh") {
    view.Refresh();
    view.RenderIfNeeded();
    result.SetLogical(true);
  } else if (what == u"recent") {
    // The newest recent file: its name part and its action.
    const auto& items = RecentFiles().Items();
    std::u16string text;
    if (!items.empty()) {
      const std::u16string& path = items.front().path;
      const size_t cut = path.find_last_of(u"\\/");
      text = (cut == std::u16string::npos ? path : path.substr(cut + 1)) + u"," +
             Utf8ToUtf16(std::to_string(items.front().action));
    }
    result.SetString(text);
  } else if (what == u"tool") {
    // A tool of the report control palette armed, as pressing its button
    // does, else a field of the report field palette.
    const std::u16string name = ReportVerbText(argc, args, 2);
    bool pressed = GetReportControlPalette().PressTool(name);
    if (!pressed) {
      GetReportFieldPalette().SetSource(designer->ReportObject());
      pressed = GetReportFieldPalette().PressTool(name);
    }
    result.SetLogical(pressed ? 1 : 0);
  } else if (what == u"window") {
    RECT r = PlaceInParent(designer->hwnd);
    result.SetString(Numbers({r.left, r.top, r.right, r.bottom}));
  } else if (what == u"pane") {
    result.SetString(designer->StatusText(static_cast<UINT>(ReportVerbNumber(argc, args, 2))));
  } else if (what == u"enabled") {
    bool handled = false;
    result.SetLogical(designer->CommandEnabled(static_cast<UINT>(ReportVerbNumber(argc, args, 2)), &handled));
  } else if (what == u"undos") {
    result.SetInt(static_cast<int32_t>(designer->UndoStack().Count()));
  } else if (what == u"columns") {
    std::u16string text;
    for (const CReportGroupView::Column& c : designer->GroupView().Columns()) {
      const std::string one = std::to_string(c.level) + ":" + std::to_string(c.top) + "-" + std::to_string(c.bottom);
      text += (text.empty() ? u"" : u" ") + std::u16string(one.begin(), one.end());
    }
    result.SetString(text);
  } else if (what == u"groupwidth") {
    if (argc > 2) designer->SetGroupPaneWidth(ReportVerbNumber(argc, args, 2));
    result.SetInt(designer->GroupPaneWidth());
  } else if (what == u"source") {
    result.SetString(designer->SourceText());
  } else if (what == u"scroll") {
    view.ScrollTo(ReportVerbNumber(argc, args, 2), ReportVerbNumber(argc, args, 3));
    result.SetString(Numbers({view.ScrollX(), view.ScrollY()}));
  } else if (what == u"rulers") {
    const POINT off = view.RulerOffset();
    std::u16string text = view.RulersShown() ? u"shown " : u"hidden ";
    text += Numbers({off.x, off.y});
    text += u" | " + view.Rulers().Horizontal().LastLabels();
    result.SetString(text);
  } else if (what == u"droptoken") {
    const POINT at{ReportVerbNumber(argc, args, 3), ReportVerbNumber(argc, args, 4)};
    const uint32_t token = argc > 2 && args[2]->Is(kFlagNumeric) ? static_cast<uint32_t>(args[2]->ToDouble()) : 0;
    result.SetLogical(view.DropPaletteToken(token, at));
  } else if (what == u"dragover") {
    const POINT at{ReportVerbNumber(argc, args, 3), ReportVerbNumber(argc, args, 4)};
    const uint32_t token = argc > 2 && args[2]->Is(kFlagNumeric) ? static_cast<uint32_t>(args[2]->ToDouble()) : 0;
    result.SetLogical(view.DragOverToken(token, at));
  } else if (what == u"feedback") {
    const RECT r = view.FeedbackRect();
    const bool none = !(r.left | r.top | r.right | r.bottom);
    result.SetString(none ? std::u16string() : Numbers({r.left, r.top, r.right, r.bottom}));
  } else if (what == u"editing") {
    result.SetString(view.InPlaceObject() ? DesignObjectName(view.InPlaceObject()) : std::u16string());
  } else if (what == u"token") {
    CPaletteBar* palette = &GetReportControlPalette();
    CControlRegisterItem* item = palette->List().FindByName(ReportVerbText(argc, args, 2));
    if (!item) {
      GetReportFieldPalette().SetSource(designer->ReportObject());
      palette = &GetReportFieldPalette();
      item = palette->List().FindByName(ReportVerbText(argc, args, 2));
    }
    result.SetDouble(item ? static_cast<double>(palette->TokenOf(item)) : 0.0);
  } else if (what == u"splitter") {
    const int y = 40;
    ::vorn::SendMessageW(designer->hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(ReportVerbNumber(argc, args, 2), y));
    ::vorn::SendMessageW(designer->hwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(ReportVerbNumber(argc, args, 3), y));
    ::vorn::SendMessageW(designer->hwnd, WM_LBUTTONUP, 0, MAKELPARAM(ReportVerbNumber(argc, args, 3), y));
    result.SetInt(designer->GroupPaneWidth());
  } else if (what == u"groupclick") {
    const LPARAM at = MAKELPARAM(ReportVerbNumber(argc, args, 2), ReportVerbNumber(argc, args, 3));
    if (designer->GroupView().hwnd) ::vorn::SendMessageW(designer->GroupView().hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
    SetObjectOrNull(result, designer->InspectedObject());
  } else if (what == u"rebase") {
    designer->SetBaseClass(ReportVerbText(argc, args, 2), ReportVerbText(argc, args, 3));
    SetObjectOrNull(result, designer->ReportObject());
  } else {
    RaiseErrorArg(198, u"reportdesigner " + what);
  }
  return true;
}

}  // namespace vorn
