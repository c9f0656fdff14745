// The language's colour and font dialogs over the common ones: an optional
// caption, centred over their parent, the colour dialog's layout from the
// language resource library (template 1053) and its sixteen custom colours
// kept in the settings file (section CustomColors, key Colors: decimal
// numbers joined by ","). A font dialog asked without a caption shows the
// caption of the last call that gave one.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/workarea/data_sessions.h"
#include "engine/services/app.h"
#include "host/os/user_types.h"

namespace vorn {

// The custom colours; read once at start, written after every colour dialog.
std::array<uint32_t, 16>& CustomColors();
// Reads a Colors text: each "," piece that is a number from 0 to 16777215
// fills the next entry (at most 16); other pieces are skipped, the entries
// not reached keep their values.
void ReadCustomColors(std::u16string_view text);
std::u16string CustomColorsText();
void LoadCustomColors();   // from the settings file
void StoreCustomColors();  // to the settings file

// The current data session's work-area set stays in use while a font or
// colour dialog runs (what its messages run cannot discard it) and is current again
// afterwards, however the dialog ends.
class WorkAreaSetHold {
 public:
  WorkAreaSetHold() : slot_(data::CurrentSessionSlot()) { data::AddRefWorkAreaSet(slot_); }
  ~WorkAreaSetHold() {
    data::ReleaseWorkAreaSet(slot_, false);
    data::ReactivateWorkAreaSet();
  }
  WorkAreaSetHold(const WorkAreaSetHold&) = delete;
  WorkAreaSetHold& operator=(const WorkAreaSetHold&) = delete;

 private:
  const int slot_;
};

// True with the colour (red in the low byte) when the user chose one.
bool ChooseColorDialog(const std::u16string* caption, uint32_t& color, HWND parent);
bool ChooseFontDialog(const std::u16string* caption, FontChoice& font, HWND parent);

}  // namespace vorn
