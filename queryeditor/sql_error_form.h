// The "Incomplete SQL" dialog: shown when a text cannot be shown as tables
// and rows; it tells the message and offers to edit the text as it is or
// (when a valid text was ever loaded) to revert to the last valid one.
#pragma once
#include <string>

#include "host/os/user_types.h"

namespace vorn::queryeditor {

constexpr int kSQLErrorContinue = 0, kSQLErrorEdit = 1, kSQLErrorRevert = 2;
// Its controls.
constexpr WORD kSQLErrorEditButton = 101, kSQLErrorRevertButton = 102, kSQLErrorEditLabel = 103,
               kSQLErrorRevertLabel = 104, kSQLErrorMessageBox = 105;

class TSQLErrorForm {
 public:
  bool RevertAllowed = false;
  std::string Message;
  int Choice = kSQLErrorContinue;
  // The modal run; Choice tells what the user chose.
  intptr_t ShowModal(HWND owner);  // the run's result, -1 when it could not be made

 private:
  static intptr_t DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
};

}  // namespace vorn::queryeditor
