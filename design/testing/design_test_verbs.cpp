#include "design/testing/design_test_verbs.h"

#include <string>
#include <vector>

#include "design/designer/companion.h"
#include "design/designer/design_files.h"
#include "design/designer/stream_files.h"
#include "design/designer/stream_object.h"
#include "design/testing/sql_designer_verbs.h"
#include "design/testing/table_designer_verbs.h"
#include "design/testing/report_package_verbs.h"
#include "design/testing/report_designer_verbs.h"
#include "design/testing/form_builder_verbs.h"
#include "design/testing/format_bar_verbs.h"
#include "design/menu/menu_designer.h"
#include "design/testing/inspector_dialog_verbs.h"
#include "design/testing/inspector_test_verbs.h"
#include "design/testing/palette_verbs.h"
#include "engine/interp/value.h"
#include "forms/core/form_window.h"
#include "forms/testing/test_ui.h"
#include "host/os/characters.h"
#include "host/os/window_tree.h"
#include "design/designer/form_designer.h"
#include "engine/compiler/name_table.h"
#include "forms/core/control_base.h"
#include "forms/language/form_object.h"
#include "forms/services/designer.h"
#include "host/os/clipboard.h"
#include "host/os/gdi.h"
#include "host/os/gdi_text.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/snapshot.h"
#include "platform/char_services.h"

namespace vorn {

namespace {

std::u16string TextAt(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}
ISupports* ObjectAt(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->type == kTypeObject ? args[i]->GetObject() : nullptr;
}
bool LogicalAt(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->type == kTypeLogical && args[i]->Int() != 0;
}

CPellanPanelObject* ControlOf(ISupports* object) {
  return object ? QueryAs<CPellanPanelObject>(object, kIidControl) : nullptr;
}

std::u16string SelectedNames(ISupports* formObject) {
  CFormObject* form = formObject ? FormObjectOf(formObject) : nullptr;
  CFormDesigner* designer = form ? CFormDesigner::Of(form->FormWindow()) : nullptr;
  std::u16string names;
  if (!designer) return names;
  std::vector<CPellanPanelObject*> selected;
  designer->GetSelectedControls(selected);
  for (CPellanPanelObject* c : selected) {
    const int32_t id = c->GetNameId();
    const char16_t* name = id >= 0 ? NameTableText(static_cast<uint16_t>(id)) : nullptr;
    names += (names.empty() ? u"" : u" ") + std::u16string(name ? name : u"?");
  }
  return names;
}

std::u16string CopiedSource(uint32_t argc, CVar* const* args) {
  CPellanPanelObject* first = ControlOf(ObjectAt(argc, args, 1));
  if (!first) return {};
  first->PutSourceHeaderOnClipboard();
  for (uint32_t i = 1; i < argc; ++i)
    if (CPellanPanelObject* c = ControlOf(ObjectAt(argc, args, i))) c->CopyToClipboardAsSource();
  std::u16string text;
  if (OpenClipboard(nullptr)) {
    if (HANDLE block = GetClipboardData(CF_TEXT))
      if (const char* bytes = static_cast<const char*>(GlobalLock(block))) {
        LocaleNarrowToWide(text, bytes);
        GlobalUnlock(block);
      }
    CloseClipboard();
  }
  return text;
}

// The design tools' verbs (the verb is argument 0):
//   "designed"                          the object of the active design window, or .NULL.
//   "source" (object, class [, custom]) the writer's text of the object (WriteObjectSource)
//   "writeclass" (object, class, file, ask)  WriteClassIntoFile: .T. when written
//   "menufile", "reportfile" (object, file)  a complete menu or report file
//   "reportclass" (file)                the class name of a report file
//   "runsource" (text, object)          ExecuteStreamedSource
//   "tabledesigner" (what, ...)         the table designer (table_designer_verbs.h)
//   "selected" (form)                   the names of the selected controls, in the design walk
//   "hold" (key, down)                  SHIFT or CTRL pressed (.T.) or let go, for the next mouse verbs
//   "undotext" (form)                   the design window's undo item text
//   "copysource" (control, ...)         the source header and each control copied to the
//                                       clipboard as source: the clipboard's text
// and, on the active menu designer:
//   "caption"                           its title
//   "cmdstate" (id)                     "enabled" or "disabled" (a command it does not know: "none")
//   "pane" (id)                         the text its update handler gives a status pane
//   "menuroot"                          the root menu object, or .NULL.
//   "menusource"                        the text a save would write
//   "menucurrent"                       the current item's MENU object, or .NULL.
//   "menurect"                          its rectangle in the MDI client: "left top right bottom"
//   "menuscroll"                        its scroll offsets and the drawing's size: "x y width height"
//   "menueditor"                        its in-place editor: "width text-width W-width"
//   "hidden" (object)                   the members the inspector leaves out, of
//                                       text, shortCut, checked, separator and parent
//   "menucommand" (id)                  the command run by the designer itself (.F.: none of that id)
//   "menuselect" (object)               the object chosen as the inspector's object list chooses it
//   "helprequest"                       the last help request: "command data"
bool MenuDesignerVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  CMenuDesigner* designer = CMenuDesigner::Active();
  auto id = [&] { return argc > 1 ? static_cast<UINT>(args[1]->ToLong()) : 0u; };
  if (verb == u"caption") {
    HWND active = nullptr;
    if (designer) active = designer->hwnd;
    result.SetString(active ? designer->GetWindowText() : std::u16string());
  } else if (verb == u"cmdstate") {
    bool handled = false;
    const bool enabled = designer && designer->CommandEnabled(id(), &handled);
    result.SetString(!handled ? u"none" : enabled ? u"enabled" : u"disabled");
  } else if (verb == u"pane") {
    struct Probe final : CommandUpdate {
      std::u16string text;
      void SetText(const std::u16string& value) override { text = value; }
    } probe;
    probe.id = id();
    if (designer) probe.DoUpdate(designer, false);
    result.SetString(probe.text);
  } else if (verb == u"menucommand") {
    result.SetLogical(designer && designer->RunCommand(id()));
  } else if (verb == u"menuselect") {
    if (designer && argc > 1 && args[1]->type == kTypeObject) designer->SelectObject(args[1]->GetObject(), 0);
    result.SetLogical(designer != nullptr);
  } else if (verb == u"helprequest") {
    const HelpRequest request = LastHelpRequest();
    const std::string text = std::to_string(request.command) + " " + std::to_string(request.context);
    result.SetString(std::u16string(text.begin(), text.end()));
  } else if (verb == u"menuroot") {
    if (ISupports* root = designer ? designer->Design().RootObject() : nullptr)
      result.SetObject(root);
    else
      result.SetFixedString(kTypeNull, 0);
  } else if (verb == u"menusource") {
    result.SetString(designer ? designer->Design().SourceText() : std::u16string());
  } else if (verb == u"menuscroll") {
    std::string text;
    if (designer) {
      const SIZE extent = designer->Extent();
      text = std::to_string(designer->ScrollX()) + " " + std::to_string(designer->ScrollY()) + " " +
             std::to_string(extent.cx) + " " + std::to_string(extent.cy);
    }
    result.SetString(std::u16string(text.begin(), text.end()));
  } else if (verb == u"menurect") {
    std::string text;
    if (designer && designer->hwnd) {
      RECT r;
      designer->GetWindowRect(&r);
      if (HWND client = GetParent(designer->hwnd)) MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&r), 2);
      text = std::to_string(r.left) + " " + std::to_string(r.top) + " " + std::to_string(r.right) + " " +
             std::to_string(r.bottom);
    }
    result.SetString(std::u16string(text.begin(), text.end()));
  } else if (verb == u"menueditor") {
    std::string text;
    if (designer && designer->Editor().hwnd) {
      CAutoExpandEdit& editor = designer->Editor();
      RECT r;
      editor.GetWindowRect(&r);
      HDC dc = GetDC(editor.hwnd);
      HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(editor.SendMessage(WM_GETFONT)));
      SIZE letter{};
      GetTextExtentPoint32W(dc, u"W", 1, &letter);
      SelectObject(dc, old);
      ReleaseDC(editor.hwnd, dc);
      text = std::to_string(r.right - r.left) + " " + std::to_string(editor.textWidth) + " " + std::to_string(letter.cx);
    }
    result.SetString(std::u16string(text.begin(), text.end()));
  } else if (verb == u"menucurrent") {
    CMenuItem* current = designer ? designer->Design().Current() : nullptr;
    if (ISupports* object = current ? current->Object() : nullptr)
      result.SetObject(object);
    else
      result.SetFixedString(kTypeNull, 0);
  } else if (verb == u"hidden") {
    std::u16string names;
    ISupports* object = argc > 1 && args[1]->type == kTypeObject ? args[1]->GetObject() : nullptr;
    for (const char16_t* name : {u"text", u"shortCut", u"checked", u"separator", u"parent"})
      if (object && MenuMemberHidden(object, name)) names += (names.empty() ? u"" : u" ") + std::u16string(name);
    result.SetString(names);
  } else {
    return false;
  }
  return true;
}

bool DesignVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb == u"designed") {
    CDefFormWind* window = ActiveDesignWindow();
    if (ISupports* object = window ? window->LanguageObject() : nullptr)
      result.SetObject(object);
    else
      result.SetFixedString(kTypeNull, 0);
  } else if (verb == u"companion") {
    // A data component's companion: its caption, size, the icon's and the
    // caption's offsets, its control kind and design rectangle's corner
    // (empty when it has none); with a point, the colour drawn there.
    std::u16string text;
    auto* c = dynamic_cast<CPellanCompanion*>(ControlOfObject(ObjectAt(argc, args, 1)));
    if (c && argc >= 4 && c->hwnd) {
      UpdateWindow(c->hwnd);
      HWND root = GetAncestor(c->hwnd, GA_ROOT);
      POINT at{args[2]->ToLong(), args[3]->ToLong()};
      ClientToScreen(c->hwnd, &at);
      RECT frame{};
      GetWindowRect(root, &frame);
      const COLORREF colour = WindowPixel(root, at.x - frame.left, at.y - frame.top);
      const std::string rgb = std::to_string(GetRValue(colour)) + "," + std::to_string(GetGValue(colour)) + "," +
                              std::to_string(GetBValue(colour));
      text.assign(rgb.begin(), rgb.end());
    } else if (c) {
      const RECT r = c->GetDesignRect();
      text = c->Caption();
      for (long n : {static_cast<long>(c->Width()), static_cast<long>(c->Height()), static_cast<long>(c->IconX()),
                     static_cast<long>(c->CaptionX()), static_cast<long>(c->Kind()), static_cast<long>(r.left),
                     static_cast<long>(r.top)}) {
        const std::string digits = std::to_string(n);
        text += u" " + std::u16string(digits.begin(), digits.end());
      }
    }
    result.SetString(text);
  } else if (verb == u"source") {
    MemoryTextStream stream;
    if (ISupports* object = ObjectAt(argc, args, 1))
      WriteObjectSource(object, stream, TextAt(argc, args, 2), LogicalAt(argc, args, 3));
    result.SetString(stream.Text());
  } else if (verb == u"writeclass") {
    ISupports* object = ObjectAt(argc, args, 1);
    result.SetLogical(object && WriteClassIntoFile(TextAt(argc, args, 2), TextAt(argc, args, 3), object,
                                                   LogicalAt(argc, args, 4)));
  } else if (verb == u"menufile" || verb == u"reportfile") {
    ISupports* object = ObjectAt(argc, args, 1);
    if (object) {
      if (verb == u"menufile")
        WriteMenuSourceFile(object, TextAt(argc, args, 2));
      else
        WriteReportSourceFile(object, TextAt(argc, args, 2));
    }
    result.SetLogical(object != nullptr);
  } else if (verb == u"reportclass") {
    result.SetString(ReportClassName(TextAt(argc, args, 1)));
  } else if (verb == u"runsource") {
    ISupports* object = ObjectAt(argc, args, 2);
    if (object) ExecuteStreamedSource(TextAt(argc, args, 1), object);
    result.SetLogical(object != nullptr);
  } else if (verb == u"selected") {
    result.SetString(SelectedNames(ObjectAt(argc, args, 1)));
  } else if (verb == u"hold") {
    const std::u16string key = TextAt(argc, args, 1);
    InjectKey(key == u"CTRL" ? VK_CONTROL : VK_SHIFT, LogicalAt(argc, args, 2));
  } else if (verb == u"undotext") {
    ISupports* object = ObjectAt(argc, args, 1);
    CFormObject* form = object ? FormObjectOf(object) : nullptr;
    result.SetString(form ? Designer().UndoText(form->FormWindow()) : std::u16string());
  } else if (verb == u"copysource") {
    result.SetString(CopiedSource(argc, args));
  } else {
    return RunInspectorTestVerb(verb, argc, args, result) || RunInspectorDialogVerb(verb, argc, args, result) ||
           TableDesignerVerb(verb, argc, args, result) ||
           MenuDesignerVerb(verb, argc, args, result) || ReportPackageVerb(verb, argc, args, result) ||
           SqlDesignerVerb(verb, argc, args, result) || ReportDesignerVerb(verb, argc, args, result) ||
           PaletteVerb(verb, argc, args, result) || FormatBarVerb(verb, argc, args, result) ||
           FormBuilderVerb(verb, argc, args, result);
  }
  return true;
}

}  // namespace

void RegisterDesignTestVerbs() { SetTestUiVerbHook(DesignVerb); }

}  // namespace vorn
