// CTzwPrintDialog: the print dialog every print command of the environment
// asks through, the framework's print dialog on the resource library's own
// templates (1050 print, 1051 setup); its own record offers print to file
// unless the caller hides it. A caption
// given titles it; OK keeps whether check box 1058 (the page range) was
// ticked; Help asks for context 578 (580 for the setup dialog), and the
// Setup button opens the setup dialog over the same record.
//
// AskOverPrinter runs it over the application's printer: the dialog starts
// on the printer, settings and copies that printer holds (a choice of
// CHOOSEPRINTER() or of the last print dialog), and what the user picks
// becomes that printer's (printer source 2, as a choice in its setup
// dialog). RegisterTzwPrintDialog makes it the dialog the Printer object
// and the report engine ask through.
#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/data_dialog_help.h"
#include "host/framework/print_dialog.h"

namespace vorn {

inline constexpr UINT kPrintTemplate = 1050, kPrintSetupTemplate = 1051;
inline constexpr int kPrintOptionCheckBox = 1058, kPrintHelpButton = 1038;
inline constexpr UINT kPrintHelpContext = 578, kPrintSetupHelpContext = 580;

class CTzwPrintDialog : public CPrintDialog {
 public:
  CTzwPrintDialog(bool setupOnly, DWORD flags, CWnd* parent, const std::u16string* caption = nullptr);
  // Over a record of the caller's (the setup dialog of a print dialog has
  // no caption); its blocks stay the caller's.
  explicit CTzwPrintDialog(PRINTDLGW& shared, const std::u16string* caption = nullptr);
  ~CTzwPrintDialog() override;

  bool OnInitDialog() override;
  void OnOK() override;
  UINT HelpContext(UINT) override {
    return DataDialogHelpContext(IsSetup() ? kPrintSetupHelpContext : kPrintHelpContext);
  }
  std::unique_ptr<CPrintDialog> AttachOnSetup() override;

  // The dialog over the application's printer (the setup with `setup`):
  // true on OK, the record then holding the chosen printer's blocks and,
  // with PD_RETURNDC, its context.
  bool AskOverPrinter(bool setup = false);
  // The record asks for the two templates of the resource library.
  static void UseOwnTemplates(PRINTDLGW& record);

  PRINTDLGW& record;
  bool optionChecked = false;  // check box 1058 when OK was pressed

 private:
  std::optional<std::u16string> caption_;
  bool ownsRecord_;
};

// The Printer object's and the report engine's print dialogs are this one.
void RegisterTzwPrintDialog();

}  // namespace vorn
