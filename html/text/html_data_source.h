// CHtmlDataSource: the text a formatted-text view hands over by drag and
// drop: as wide text and as text of the system's code page (the views
// prefer the wide one, which keeps what the code page cannot hold), and,
// rendered only on request and never while a drag is on, as a file drop:
// the narrow text written into a scrap file of the user's temporary folder
// (made exclusively, never over another file), whose name a DROPFILES
// block of narrow names carries. A drag that ends without effect deletes
// the file again (DeleteScrapFile).
#pragma once
#include <string>

#include "host/os/drag_drop.h"

namespace vorn {

class CHtmlDataSource final : public IDataObject {
 public:
  explicit CHtmlDataSource(std::u16string text) : text_(std::move(text)) {}
  ULONG AddRef() override { return ++refs_; }
  ULONG Release() override { return --refs_; }  // lives on its owner's stack
  HRESULT QueryGetData(const FORMATETC* format) override;
  HRESULT GetData(const FORMATETC* format, STGMEDIUM* medium) override;
  // The scrap file written for a file drop (empty before one).
  const std::u16string& ScrapFileName() const { return scrapFile_; }
  void DeleteScrapFile();

 private:
  // The scrap file once: true when it is on the disk.
  bool WriteScrapFile();

  std::u16string text_;
  std::u16string scrapFile_;
  ULONG refs_ = 1;
};

}  // namespace vorn
