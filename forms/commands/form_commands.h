// The commands that the frame's menus, tool bars and status bar send to the
// active form window, in one table: what each does while the form runs and
// while it is designed, and the rule that enables (checks, relabels) its
// item while the frame is idle. A running form sends the edit commands on to
// its focused control, moves its rowset (or the current work area without
// one), locates, filters and orders it by the focused field, creating the
// index after asking; the designer's commands and the data dialogs answer
// disabled through the stand-ins of forms/services until those exist.
// CDefFormWind's command routing asks this table before its base classes.
#pragma once
#include <string>

#include "host/framework/command_target.h"

namespace vorn {

class CDefFormWind;

// Ids and limits that the form window's keys and the table share.
inline constexpr UINT kCommandPreviousRecord = 3170, kCommandNextRecord = 3171;
inline constexpr UINT kCommandRunForm = 2561, kCommandDesignForm = 2562;
inline constexpr int kLastFormPage = 255;

// Whether the table has a row for the id.
bool IsFormCommand(UINT id);
// Runs the row of the id in the form's mode; false when there is none.
bool RunFormCommand(CDefFormWind& form, UINT id);
// Runs the row's update handler (a row without one leaves the item
// enabled); false when there is no row.
bool UpdateFormCommand(CDefFormWind& form, UINT id, CommandUpdate& update);

// The system's three registered clipboard formats, registered in this
// order on first use: "Tazra", "Data Records", "Forms Object".
UINT FormsObjectClipboardFormat();

// An update target that remembers what the handlers did with it (for the
// test routine and the unit tests): Enable, SetCheck, SetRadio, SetText.
class RecordedCommandUpdate : public CommandUpdate {
 public:
  void Enable(bool on = true) override;
  void SetCheck(int check = 1) override;
  void SetRadio(bool on = true) override;
  void SetText(const std::u16string& text) override;
  // "enabled" or "disabled", then " checked"/" unchecked", " radio"/" not
  // radio" and the text in quotes when they were set.
  std::u16string Describe() const;

  bool enabled = true;
  int check = -1;
  int radio = -1;
  bool textSet = false;
  std::u16string text;
};

}  // namespace vorn
