// The printer device context of the printer device: the drawing context and
// the document calls on it (document, pages, reset with new settings, raw
// bytes passed through). The real one is a printer context of the host
// (CreateDCW); tests install a factory of their own to print on a context
// with fixed metrics and see every document call in order.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "host/os/printing.h"

namespace vorn {

class PrinterContext {
 public:
  virtual ~PrinterContext() = default;
  virtual HDC Dc() = 0;
  // The system document, named title, into output (null: the printer's port).
  virtual int StartDoc(const char16_t* title, const char16_t* output) = 0;
  virtual int StartPage() = 0;
  virtual int EndPage() = 0;
  virtual int EndDoc() = 0;
  virtual int AbortDoc() = 0;
  // Takes the fields of the record that its dmFields names; false when the
  // context refuses (a page is started).
  virtual bool Reset(const DEVMODEW& mode) = 0;
  // Whether the printer takes raw bytes (PASSTHROUGH), and sending them:
  // the answer is > 0 on success.
  virtual bool TakesRawBytes() = 0;
  virtual int PassThrough(const char* bytes, int count) = 0;
};

// Makes the context of a printer (driver, device, port: null for none);
// null when the printer cannot be opened.
using PrinterContextFactory = std::function<std::unique_ptr<PrinterContext>(
    const std::u16string& driver, const std::u16string& device, const char16_t* port)>;
// Installs a factory (null: the host's printers) and answers the previous one.
PrinterContextFactory SetPrinterContextFactory(PrinterContextFactory factory);
std::unique_ptr<PrinterContext> CreatePrinterContext(const std::u16string& driver, const std::u16string& device,
                                                     const char16_t* port);

}  // namespace vorn
