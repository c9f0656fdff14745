#include "report/printing/printer_context.h"

#include "host/os/gdi.h"

namespace vorn {

namespace {

// A printer of the host: its document calls, and no raw bytes (the host's
// printers draw pages; none takes printer control codes).
class HostPrinterContext final : public PrinterContext {
 public:
  explicit HostPrinterContext(HDC dc) : dc_(dc) {}
  ~HostPrinterContext() override { DeleteDC(dc_); }
  HDC Dc() override { return dc_; }
  int StartDoc(const char16_t* title, const char16_t* output) override {
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title;
    info.lpszOutput = output;
    return StartDocW(dc_, &info);
  }
  int StartPage() override { return vorn::StartPage(dc_); }
  int EndPage() override { return vorn::EndPage(dc_); }
  int EndDoc() override { return vorn::EndDoc(dc_); }
  int AbortDoc() override { return vorn::AbortDoc(dc_); }
  bool Reset(const DEVMODEW& mode) override { return ResetDCW(dc_, &mode) != nullptr; }
  bool TakesRawBytes() override { return false; }
  int PassThrough(const char*, int) override { return -1; }

 private:
  HDC dc_;
};

PrinterContextFactory& Factory() {
  static PrinterContextFactory factory;
  return factory;
}

}  // namespace

PrinterContextFactory SetPrinterContextFactory(PrinterContextFactory factory) {
  PrinterContextFactory previous = std::move(Factory());
  Factory() = std::move(factory);
  return previous;
}

std::unique_ptr<PrinterContext> CreatePrinterContext(const std::u16string& driver, const std::u16string& device,
                                                     const char16_t* port) {
  if (Factory()) return Factory()(driver, device, port);
  HDC dc = CreateDCW(driver.c_str(), device.c_str(), port, nullptr);
  if (!dc) return nullptr;
  return std::make_unique<HostPrinterContext>(dc);
}

}  // namespace vorn
