// The small prompts of the environment, registered at start-up:
//   CMoreDialog      the pause of a listing that filled the output window
//                    (1070, its place kept under "More"): OK goes on,
//                    Cancel or closing ends the listing (the program goes
//                    on); no pause while the environment's windows are
//                    hidden for running forms;
//   CMoreMessageBox  a message box with a Help button (1071), sized to its
//                    text; one at a time;
//   CBinaryType      what an empty binary field is to hold (1118);
//   CTextDialog      one line of text edited in place (1301).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "app/data_dialog_help.h"
#include "design/dialogs/msg_buttons.h"
#include "design/dialogs/save_position_dialog.h"
#include "host/framework/standard_controls.h"

namespace vorn {

inline constexpr UINT kMoreTemplate = 1070, kMoreMessageBoxTemplate = 1071, kBinaryTypeTemplate = 1118,
                      kTextDialogTemplate = 1301;
inline constexpr int kMoreBoxIcon = 65535, kMoreBoxText = 204, kMoreBoxHelp = 205;
inline constexpr int kBinaryImage = 202, kBinarySound = 203, kTextDialogEdit = 2301;
// The text item is never narrower than this; the dialog is its bottom + 50
// high, its right edge + 10 wide; the buttons stand 15 above the bottom.
inline constexpr int kMoreBoxMinTextWidth = 225, kMoreBoxBelowText = 50, kMoreBoxRightOfText = 10,
                     kMoreBoxButtonsAboveBottom = 15;

class CMoreDialog : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CMoreDialog(CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  bool stillOpen = false;
};

// The pause: true to go on with the listing.
bool ShowMorePrompt();

class CMoreMessageBox : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CMoreMessageBox(CWnd* parent, std::u16string_view text, std::u16string_view caption, UINT style,
                  std::u16string_view helpFile, uint32_t helpContext);
  bool OnInitDialog() override;
  UINT HelpContext(UINT) override { return 0; }

  std::u16string text, caption, helpFile;
  UINT style;
  uint32_t helpContext;
  int textWidth = 0;  // measured
  HICON icon = nullptr;

 private:
  void OnHelpButton();
  void Layout();
};

// The box's answer, 0 at once while another such box shows.
intptr_t ShowMoreMessageBox(HWND parent, std::u16string_view text, std::u16string_view caption, UINT style,
                            std::u16string_view helpFile, uint32_t helpContext);

class CBinaryType : public CSavePositionDialog {
  VORN_MESSAGE_MAP()

 public:
  explicit CBinaryType(CWnd* parent);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return DataDialogHelpContext(741); }
  CMsgButton imageRadio, soundRadio;

 private:
  void OnChoice(UINT id);
};

// 1 an image, 2 a sound, 0 when cancelled; the focus goes back where it was.
int AskBinaryType(HWND parent);

class CTextDialog : public CDialog {
  VORN_MESSAGE_MAP()

 public:
  CTextDialog(CWnd* parent, std::u16string* text, int maximumLength);
  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override { return 1560; }
  std::u16string* target;
  int maximumLength;
};

void RegisterPromptDialogs();

}  // namespace vorn
