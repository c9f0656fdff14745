#include "design/testing/inspector_test_verbs.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "design/inspector/inspector_values.h"
#include "design/inspector/prop_list_box.h"
#include "design/inspector/property_inspector.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "forms/core/form_interfaces.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/snapshot.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

std::u16string TextArg(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}
ISupports* ObjectArg(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->type == kTypeObject ? args[i]->GetObject() : nullptr;
}
int IntArg(uint32_t argc, CVar* const* args, uint32_t i, int otherwise) {
  return argc > i && args[i]->Is(kFlagNumeric) ? static_cast<int>(args[i]->ToDouble()) : otherwise;
}

std::u16string HexText(unsigned value) {
  static const char16_t digits[] = u"0123456789ABCDEF";
  std::u16string text;
  do {
    text.insert(text.begin(), digits[value & 15]);
    value >>= 4;
  } while (value);
  return u"0x" + text;
}

// The list box a drop-down is filled into (made once, hidden).
HWND DropDownList() {
  static HWND list = nullptr;
  if (!list || !IsWindow(list))
    list = CreateWindowExW(0, u"LISTBOX", u"", WS_POPUP | LBS_HASSTRINGS, 0, 0, 100, 100, nullptr, nullptr, nullptr,
                           nullptr);
  return list;
}

std::u16string DropDownLines(HWND list) {
  std::u16string lines;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  const int selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::u16string text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), u'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
    const bool carries = SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) != 0;
    lines += (i == selected ? u"> " : u"  ") + text + (carries ? u" (object)" : u"") + u"\n";
  }
  return lines;
}

// The inspector's verbs (the verb is argument 0); each works on the
// inspector `inspect` used last, the main one before any:
//   "rows"                        the current page's rows in list order, a line each:
//                                 shape, blank, name, a tab, the value text
//   "row" (name, text)            makes the row current and commits the text as
//                                 typed; answers the row's new value text
//   "inspector" (object[, force]) the main inspector shows the object (SetObject's answer)
//   "inspectfor" (designer)       the main inspector follows a Designer's surface
//   "page" (n)                    switches the page
//   "rowflags" (name)             the row's edit flags, "0x..."
//   "rowvalue" (name)             the row's value text
//   "rowfacts" (name)             shape, kind, style, display-only, default, as text
//   "toggle" (name)               toggles a category header row
//   "categoryview" (on), "expandall" (on)
//   "typechange" (name, type)     changes the row's value type
//   "dropdown" (name, mode)       the drop-down list of the mode's bits, a line each
//   "choose" (name, entry)        the reference list's entry written into the row
//   "builder" (name)              runs the row's builder
//   "reset" (name)                command 2095 on the row (.F. when disabled)
//   "history"                     index/size and the class names of the entries
//   "back", "forward"             the history buttons
//   "historytip" (command)             the back (4914) or forward (4915) tip
//   "inspectorcommand" (id[, run]) runs the command when asked; its state after
//   "inspectorcaption"            the inspector's caption
//   "hideinspector"               hides the last inspector
//   "inspectors"                  how many extra inspectors exist
//   "editrow" (name)              makes the row current with the focus in its editor
//                                 (for "keys"); answers the editor's text
//   "editor"                      the current row's editor: its text in brackets,
//                                 "modified" or "clean", and the colour painted
//                                 at its right end as "r,g,b"
constexpr std::u16string_view kInspectorVerbs[] = {
    u"rows", u"row", u"inspector", u"inspectfor", u"page", u"rowflags", u"rowvalue", u"rowfacts", u"toggle",
    u"categoryview", u"expandall", u"typechange", u"dropdown", u"choose", u"builder", u"reset", u"history",
    u"back", u"forward", u"historytip", u"inspectorcaption", u"hideinspector", u"inspectors", u"inspectorcommand",
    u"editrow", u"editor"};

bool InspectorVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (std::find(std::begin(kInspectorVerbs), std::end(kInspectorVerbs), verb) == std::end(kInspectorVerbs))
    return false;
  CPropertyInspector* inspector = LastInspector();
  auto rowOf = [&](uint32_t i) { return inspector->FindListRow(TextArg(argc, args, i)); };
  if (verb == u"rows") {
    std::u16string lines;
    const int count = inspector->ListCount();
    for (int i = 0; i < count; ++i) {
      std::u16string name, value;
      const int shape = inspector->GetRowName(i, name);
      inspector->GetRowValueText(i, value);
      lines += std::u16string(1, static_cast<char16_t>(u'0' + shape)) + u" " + name + u"\t" + value + u"\n";
    }
    result.SetString(lines);
  } else if (verb == u"row") {
    const int index = rowOf(1);
    inspector->TypeIntoRow(index, TextArg(argc, args, 2));
    const int again = inspector->FindListRow(TextArg(argc, args, 1));
    std::u16string text;
    inspector->GetRowValueText(again, text);
    result.SetString(text);
  } else if (verb == u"inspector") {
    inspector = GetPropertyInspector();
    result.SetInt(inspector->SetObject(ObjectArg(argc, args, 1), argc > 2 && args[2]->ToLogical(), false));
  } else if (verb == u"inspectfor") {
    ISupports* designer = ObjectArg(argc, args, 1);
    IDesignSurface* surface = nullptr;
    if (designer) {
      CVar inner = LogicalFalseCell();
      ReleaseCellOnExit guard{inner};
      surface = QueryAs<IDesignSurface>(designer, kIidDesignSurface);
    }
    GetPropertyInspector()->SetOwnerSurface(surface);
    result.SetLogical(surface != nullptr);
  } else if (verb == u"page") {
    inspector->SelectPage(IntArg(argc, args, 1, 0));
    result.SetInt(inspector->Page());
  } else if (verb == u"rowflags") {
    result.SetString(HexText(inspector->GetRowEditFlags(rowOf(1))));
  } else if (verb == u"rowvalue") {
    std::u16string text;
    inspector->GetRowValueText(rowOf(1), text);
    result.SetString(text);
  } else if (verb == u"rowfacts") {
    const int index = rowOf(1);
    std::u16string name;
    const int shape = inspector->GetRowName(index, name);
    const PropValuePair* row = inspector->ListRow(index);
    std::u16string text = u"shape " + IntegerText(int64_t(shape)) + u" kind " +
                          IntegerText(int64_t(row ? row->kind : -1)) + u" displayonly " +
                          IntegerText(int64_t(inspector->IsRowDisplayOnly(index))) + u" default " +
                          IntegerText(int64_t(inspector->IsRowValueDefault(index))) + u" datetime " +
                          IntegerText(int64_t(inspector->IsRowDateTime(index)));
    result.SetString(text);
  } else if (verb == u"toggle") {
    inspector->ToggleCategory(rowOf(1));
    result.SetInt(inspector->ListCount());
  } else if (verb == u"categoryview") {
    inspector->SetCategoryView(argc > 1 && args[1]->ToLogical());
    result.SetInt(inspector->ListCount());
  } else if (verb == u"expandall") {
    inspector->ExpandAll(argc > 1 && args[1]->ToLogical());
    result.SetInt(inspector->ListCount());
  } else if (verb == u"typechange") {
    const int index = rowOf(1);
    inspector->SetCurrentRow(index);
    inspector->ChangeRowValueType(TextArg(argc, args, 2), u"");
    std::u16string text;
    inspector->GetRowValueText(inspector->FindListRow(TextArg(argc, args, 1)), text);
    result.SetString(text);
  } else if (verb == u"dropdown") {
    inspector->SetCurrentRow(rowOf(1));
    int defaultIndex = -1;
    HWND list = DropDownList();
    inspector->FillReferenceDropDown(list, static_cast<uint16_t>(IntArg(argc, args, 2, 0)), u"", nullptr,
                                     &defaultIndex);
    result.SetString(DropDownLines(list));
  } else if (verb == u"choose") {
    inspector->SetCurrentRow(rowOf(1));
    HWND list = DropDownList();
    inspector->FillReferenceDropDown(list, kEditReferenceList, u"", nullptr, nullptr);
    const std::u16string entry = TextArg(argc, args, 2);
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      std::u16string text(static_cast<size_t>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0)), u'\0');
      SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
      if (text == entry) SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
    result.SetLogical(inspector->CommitReferenceChoice(list) != 0);
  } else if (verb == u"builder") {
    const int index = rowOf(1);
    inspector->SetCurrentRow(index);
    result.SetLogical(inspector->RunRowBuilder(inspector->GetRowEditFlags(index)) != 0);
  } else if (verb == u"reset") {
    inspector->SetCurrentRow(rowOf(1));
    result.SetLogical(inspector->CanResetRowToDefault() && inspector->ResetRowToDefault());
  } else if (verb == u"history") {
    std::u16string text = IntegerText(int64_t(inspector->HistoryIndex())) + u"/" +
                          IntegerText(int64_t(inspector->HistorySize()));
    for (size_t i = 0; i < inspector->HistorySize(); ++i) {
      IBDispatch* members = GetMemberContainer(inspector->HistoryAt(i));
      CVar name = LogicalFalseCell();
      ReleaseCellOnExit guard{name};
      GetMemberByName(inspector->HistoryAt(i), u"name", name);
      text += u" " + (name.Is(kFlagCharacter) ? std::u16string(name.View()) : members ? members->ClassNameText() : u"?");
    }
    result.SetString(text);
  } else if (verb == u"back" || verb == u"forward") {
    if (verb == u"back") inspector->GoBack();
    else inspector->GoForward();
    result.SetInt(inspector->HistoryIndex());
  } else if (verb == u"historytip") {
    result.SetString(inspector->HistoryTip(IntArg(argc, args, 1, 4914)));
  } else if (verb == u"inspectorcommand") {
    const UINT id = static_cast<UINT>(IntArg(argc, args, 1, 0));
    const bool run = argc > 2 && args[2]->ToLogical();
    const bool ran = run && inspector->RunCommand(id);
    const InspectorCommandState state = inspector->CommandState(id);
    result.SetString(std::u16string(ran ? u"ran " : u"") + (state.enabled ? u"enabled" : u"disabled") +
                     (state.checked ? u" checked" : u""));
  } else if (verb == u"inspectorcaption") {
    result.SetString(inspector->Caption());
  } else if (verb == u"hideinspector") {
    inspector->Show(false);
    result.SetLogical(1);
  } else if (verb == u"editrow" || verb == u"editor") {
    CPropListBox* list = inspector->PropertyList();
    if (verb == u"editrow") {
      inspector->SetCurrentRow(rowOf(1));
      if (list) list->FocusEditor(true);
    }
    MSG owed;
    while (PeekMessageW(&owed, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE)) DispatchMessageW(&owed);
    const std::u16string text = list && list->EditorVisible() ? list->EditorText() : u"";
    if (verb == u"editrow") {
      result.SetString(text);
    } else {
      HWND editor = list && list->EditorVisible() ? list->EditorWindow() : nullptr;
      COLORREF colour = CLR_INVALID;
      if (editor) {
        UpdateWindow(editor);
        RECT place{}, frame{};
        GetWindowRect(editor, &place);
        HWND root = GetAncestor(editor, GA_ROOT);
        GetWindowRect(root, &frame);
        colour = WindowPixel(root, place.right - 1 - frame.left, (place.top + place.bottom) / 2 - frame.top);
      }
      result.SetString(u"[" + text + u"] " + (list && list->IsModified() ? u"modified " : u"clean ") +
                       IntegerText(int64_t(colour & 0xFF)) + u"," + IntegerText(int64_t((colour >> 8) & 0xFF)) + u"," +
                       IntegerText(int64_t((colour >> 16) & 0xFF)));
    }
  } else if (verb == u"inspectors") {
    result.SetInt(static_cast<int32_t>(ExtraInspectorCount()));
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool RunInspectorTestVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  return InspectorVerb(verb, argc, args, result);
}

}  // namespace vorn
