/*
 * Hands out printer contexts: an installed factory makes them when there is one, otherwise
 * CreateDCW opens a host printer and HostPrinterContext wraps its handle, forwarding the document
 * calls to GDI.
 */
#include "report/printing/printer_context.h"

#include <cstdint>
#include <cstring>

#include "host/os/gdi.h"

namespace vorn {

namespace {

// A printer of the host: its document calls, and raw bytes through the
// PASSTHROUGH escape where the printer takes it (the character printer).
class HostPrinterContext final : public PrinterContext {
 public:
  explicit HostPrinterContext(HDC dc) : dc_(dc) {}
  // The wrapper owns the context it was given and releases it here.
  ~HostPrinterContext() override { DeleteDC(dc_); }
  HDC Dc() override { return dc_; }
  int StartDoc(const char16_t* title, const char16_t* output) override {
    DOCINFOW info{};
    info.cbSize = sizeof info;
    info.lpszDocName = title;
    info.lpszOutput = output;
    return StartDocW(dc_, &info);
  }
  // The qualifier is needed: a plain StartPage would find this member, which takes no argument.
  int StartPage() override { return vorn::StartPage(dc_); }
  int EndPage() override { return vorn::EndPage(dc_); }
  int EndDoc() override { return vorn::EndDoc(dc_); }
  int AbortDoc() override { return vorn::AbortDoc(dc_); }
  bool Reset(const DEVMODEW& mode) override { return ResetDCW(dc_, &mode) != nullptr; }
  bool TakesRawBytes() override {
    const uint16_t asked = PASSTHROUGH;
    char input[2];
    // The query asks about another escape, whose number travels as two bytes of input.
    std::memcpy(input, &asked, 2);
    return Escape(dc_, QUERYESCSUPPORT, 2, input, nullptr) > 0;
  }
  // bytes: a 16-bit count, then the bytes.
  int PassThrough(const char* bytes, int count) override { return Escape(dc_, PASSTHROUGH, count, bytes, nullptr); }

 private:
  HDC dc_;
};

PrinterContextFactory& Factory() {
  static PrinterContextFactory factory;
  return factory;
}

}  // namespace

PrinterContextFactory SetPrinterContextFactory(PrinterContextFactory factory) {
  // The old factory is moved out before the new one goes in, so a caller can put it back later.
  PrinterContextFactory previous = std::move(Factory());
  Factory() = std::move(factory);
  return previous;
}

std::unique_ptr<PrinterContext> CreatePrinterContext(const std::u16string& driver, const std::u16string& device,
                                                     const char16_t* port) {
  // A factory's answer is final: its null is returned without trying the host.
  if (Factory()) return Factory()(driver, device, port);
  HDC dc = CreateDCW(driver.c_str(), device.c_str(), port, nullptr);
  if (!dc) return nullptr;
  return std::make_unique<HostPrinterContext>(dc);
}

}  // namespace vorn
