// CToolColorDialog: a colour text of the language ("N/W*": a foreground, a
// background and a third colour separated by "/") built on the system
// colour dialog with the custom template 1054: the part texts in edits
// 101 to 103, the part being edited chosen by radios 112 to 114, a live
// sample (111) in the foreground and background colours, and the dialog's
// red, green and blue fields (706 to 708) tied to the part being edited.
// Buttons 107 to 109 give a part the colour the fields hold. Colour texts
// the parser refuses never stop the builder: black on white is shown.
// GETTZCOLOR(text) runs the builder from Qel.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/user_types.h"

namespace vorn {

inline constexpr unsigned kToolColorTemplate = 1054;
inline constexpr int kColorPartEdit = 101, kColorPartSet = 107, kColorSample = 111, kColorPartRadio = 112,
                     kColorNoBackground = 117;
inline constexpr unsigned kColorSampleText = 30066;

// The parts of a colour text: an empty text is "N/W*"; the text is cut to
// 30 characters, then split at its first two "/"; a part holds at most 31.
struct ColorParts {
  std::array<std::u16string, 3> part;
  int count = 1;  // 1 foreground only, 2 with the background, 3 with the third
};
ColorParts SplitColorText(std::u16string_view text);
// The parts written back: the foreground, "/" and the background when
// there is one, "/" and the third when there is one.
std::u16string JoinColorParts(const ColorParts& parts);

class CToolColorDialog {
 public:
  CToolColorDialog(std::u16string_view title, std::u16string_view text);
  // Runs the system dialog; true on OK with `parts` holding the result.
  bool Run(HWND owner);

  ColorParts parts;
  std::u16string title;
  int editing = 0;                     // 0 foreground, 1 background, 2 third
  std::array<uint32_t, 3> colors{};    // the parts as colour references
  bool initialised = false;
  bool fieldsBlocked = false;          // a field's own change is being read back
  bool loading = false;                // the fields are being written
  HWND hwnd = nullptr;

  UINT_PTR Hook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

 private:
  void Init();
  void SelectPart(int part);
  void LoadFields(int part);
  void ReadFields(int part, bool compare);
  void DrawSample(const void* drawItem) const;
};

// The colour builder over `text`; on OK `text` holds the new colour text.
// The work-area set of the current data session is current again after it.
bool RunColorPropertyDialog(std::u16string_view title, std::u16string& text, HWND owner);

// Registers GETTZCOLOR(text): checks the text as a colour pair (its error
// raised before any dialog), runs the builder over it upper-cased and
// answers the text after the dialog.
void RegisterColorBuilderRoutine();

}  // namespace vorn
