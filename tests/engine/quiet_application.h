// An application frame that is up and started and shows nothing: the error
// dialog cancels, a message box answers Cancel, the interrupt check has
// nothing to do, Shutdown throws to the caller. A test overrides the method
// it is about (for example InterruptCheck, to count the polls).
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/interp/exceptions.h"
#include "engine/services/app.h"

namespace vorn::testing {

struct QuietApplication : IApplicationServices {
  bool Ready() override { return true; }
  bool StartupFinished() override { return true; }
  int ErrorAction() override { return 4; }  // a message box, which shows nothing; no log file
  std::u16string ExeName() override { return u"vorn"; }
  std::u16string ErrorLogFile() override { return {}; }
  uint32_t ErrorLogMaxSizeKb() override { return 0; }
  ErrorChoice ErrorDialog(const ErrorReport&) override { return ErrorChoice::Cancel; }
  void ErrorMessageBox(const ErrorReport&) override {}
  int MessageBox(std::u16string_view, std::u16string_view, unsigned) override { return 2; }
  void InterruptCheck() override {}
  bool ChecksOnlyWaitingInput() override { return true; }  // it checks nothing at all
  [[noreturn]] void Shutdown() override { throw CEndApplicationException(0); }
  void CompileStatusText(std::u16string_view) override {}
};

}  // namespace vorn::testing
