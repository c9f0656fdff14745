/*
 * Opens the property and event dialogs with texts and flags taken from a test's operands, then
 * packs what came back into one line of text for the test to compare. Lists travel as one string
 * with "|" between items, and flags as the bits of one number. Most dialog verbs start their
 * answer with the dialog's outcome and add the edited values only when it was accepted.
 * "eventglyphs" differs: it creates its dialog modeless, works the list boxes by message and
 * destroys it again.
 */
#include "design/testing/inspector_dialog_verbs.h"

#include <string>
#include <vector>

#include "design/designer/event_link_dialogs.h"
#include "design/dialogs/dialog_items.h"
#include "design/inspector/list_dialogs.h"
#include "engine/interp/text_utils.h"
#include "engine/interp/value.h"
#include "engine/objects/property_bag.h"
#include "engine/services/designer.h"
#include "host/os/characters.h"
#include "host/os/controls.h"
#include "host/os/message_queue.h"
#include "host/os/window_tree.h"

namespace vorn {

namespace {

std::u16string Text(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagCharacter) ? std::u16string(args[i]->View()) : std::u16string();
}
// Callers test single bits: 3 sets the first two flags and leaves the third clear.
int Flags(uint32_t argc, CVar* const* args, uint32_t i) {
  return argc > i && args[i]->Is(kFlagNumeric) ? static_cast<int>(args[i]->ToDouble()) : 0;
}

// Empty text means no items, not one empty item. Inner and trailing empties are kept, so "a||b"
// gives three parts and "a|" two; names and values thus stay paired by position.
std::vector<std::u16string> Split(const std::u16string& text) {
  std::vector<std::u16string> parts;
  if (text.empty()) return parts;
  size_t from = 0;
  for (size_t at; (at = text.find(u'|', from)) != std::u16string::npos; from = at + 1)
    parts.push_back(text.substr(from, at - from));
  parts.push_back(text.substr(from));
  return parts;
}

std::u16string NameOf(ISupports* object) {
  if (!object) return u"(none)";
  CVar name = LogicalFalseCell();
  // Releases the cell on either outcome below; the returned string is its own copy, made before
  // the guard runs.
  ReleaseCellOnExit guard{name};
  return GetMemberByName(object, u"name", name) && name.Is(kFlagCharacter) ? std::u16string(name.View()) : u"?";
}

// The calling thread's active window, or null when it has none.
HWND Owner() { return GetActiveWindow(); }

}  // namespace

bool RunInspectorDialogVerb(std::u16string_view verb, uint32_t argc, CVar* const* args, CVar& result) {
  if (verb == u"namevalue") {
    std::u16string name = Text(argc, args, 1), value = Text(argc, args, 2);
    const int flags = Flags(argc, args, 3);
    const bool ok = EditNameValue(Owner(), name, value, 30115, 1540, flags & 1, flags & 2);
    // Accepted, "Width" and "10" come back as "1 Width=10"; otherwise the answer is "0" without
    // the texts.
    result.SetString(ok ? u"1 " + name + u"=" + value : u"0");
  } else if (verb == u"namesvalues") {
    std::vector<std::u16string> names = Split(Text(argc, args, 1)), values = Split(Text(argc, args, 2));
    const int flags = Flags(argc, args, 3);
    const bool ok = RunNamesValuesDialog(Owner(), names, values, 30113, 30114, 1530, 1535, flags & 1, flags & 2,
                                         flags & 4);
    std::u16string text = ok ? u"1" : u"0";
    // Names lead and may outnumber the values: names "a", "b" with the one value "1" give "1
    // a=1|b=".
    if (ok)
      for (size_t i = 0; i < names.size(); ++i)
        text += std::u16string(i ? u"|" : u" ") + names[i] + u"=" + (i < values.size() ? values[i] : u"");
    result.SetString(text);
  } else if (verb == u"namechoices") {
    std::u16string text;
    for (const std::u16string& name : CustomPropertyNameChoices()) text += (text.empty() ? u"" : u" ") + name;
    result.SetString(text);
  } else if (verb == u"eventlink") {
    ISupports* object = argc > 1 && args[1]->type == kTypeObject ? args[1]->GetObject() : nullptr;
    const std::u16string caption = Text(argc, args, 2);
    ISupports* chosen = nullptr;
    std::u16string event;
    // The caption is passed only when the operand is there, so an empty caption given on purpose
    // differs from none.
    const intptr_t answer = EditEventLink(object, chosen, event, argc > 2 ? &caption : nullptr);
    // The object and event are added only for IDOK, as in "1 cmdSave Click"; any other outcome
    // gives the bare number.
    result.SetString(IntegerText(static_cast<long long>(answer)) +
                     (answer == IDOK ? u" " + NameOf(chosen) + u" " + event : u""));
  } else if (verb == u"eventglyphs") {
    // The edit dialog made modeless: the objects it lists, then the events
    // of entry n with their glyph numbers.
    ISupports* object = argc > 1 && args[1]->type == kTypeObject ? args[1]->GetObject() : nullptr;
    ISupports* chosen = nullptr;
    std::u16string event;
    CEventEditDialog dialog(object, chosen, event, nullptr);
    // The verb is still known when the dialog can't be created, hence true with an empty answer.
    if (!dialog.CreateModeless(nullptr)) {
      result.SetString(u"");
      return true;
    }
    HWND objects = GetDlgItem(dialog.hwnd, kEventObjectList), events = GetDlgItem(dialog.hwnd, kEventNameList);
    std::u16string text;
    for (int i = 0, n = static_cast<int>(SendMessageW(objects, LB_GETCOUNT, 0, 0)); i < n; ++i)
      text += (i ? u" " : u"") + ListBoxItemText(objects, i);
    // The entry counts from 0, and a missing operand selects the first one.
    SendMessageW(objects, LB_SETCURSEL, static_cast<WPARAM>(Flags(argc, args, 2)), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so the dialog is told by hand; without this the event
    // list wouldn't follow the new selection. It must come before the events are counted below.
    SendMessageW(dialog.hwnd, WM_COMMAND, MAKELPARAM(kEventObjectList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(objects));
    for (int i = 0, n = static_cast<int>(SendMessageW(events, LB_GETCOUNT, 0, 0)); i < n; ++i) {
      const LRESULT glyph = SendMessageW(events, LB_GETITEMDATA, static_cast<WPARAM>(i), 0);
      // Events with item data 0 are left out. Each other one gets its own line after the line of
      // objects.
      if (glyph) text += u"\n" + ListBoxItemText(events, i) + u" " + IntegerText(static_cast<long long>(glyph));
    }
    dialog.DestroyWindow();
    result.SetString(text);
  } else if (verb == u"unlinkevents") {
    const std::vector<std::u16string> names = Split(Text(argc, args, 1));
    // One flag per name, all starting at 0, so the digits of the answer line up with the names: of
    // three names with only the second flagged, the digits are "010".
    std::vector<int> flags(names.size(), 0);
    const intptr_t answer = UnlinkEvents(names, flags, Text(argc, args, 2));
    std::u16string text = IntegerText(static_cast<long long>(answer)) + u" ";
    for (int flag : flags) text += flag ? u'1' : u'0';
    result.SetString(text);
  } else if (verb == u"lasthelp") {
    result.SetInt(static_cast<int32_t>(LastHelpRequest().context));
  } else {
    // Tells the caller that the verb isn't one of these; the result is left as it was.
    return false;
  }
  return true;
}

}  // namespace vorn
