// The formatted-text view (CFormatHtml): reads its host's "text" through the
// host's member container, keeps the text as paragraphs laid out by the
// model for a device context, and draws its lines: into a window's client
// area through one off-screen bitmap (directly when the bitmap cannot be
// made), or into a host's device context for printing and reports.
// Document coordinates put y = 0 at the top of the first line; the vertical
// margin is added only when drawing.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "host/os/gdi_types.h"
#include "html/text/html_text_settings.h"
#include "html/text/line_list.h"
#include "html/text/paragraph.h"

namespace vorn {

struct ISupports;

class CFormatHtml {
 public:
  // View flags (one byte).
  enum ViewFlag : uint8_t {
    kModified = 0x01, kWritingBack = 0x02, kSelection = 0x04, kPendingPair = 0x08,
    kMouseSelecting = 0x10, kLaidOut = 0x20, kRememberedX = 0x40, kResizedOnce = 0x80,
  };

  // The settings are the host's; they must outlive the view.
  explicit CFormatHtml(HtmlTextSettings& settings);
  ~CFormatHtml();
  CFormatHtml(const CFormatHtml&) = delete;
  CFormatHtml& operator=(const CFormatHtml&) = delete;

  // The host is the language object whose "text" the view shows; the view
  // holds a reference while it is set. Null disconnects.
  void SetHost(ISupports* host);
  ISupports* Host() const { return host_; }
  // The host's "text": empty when there is no host, no member container, no
  // such member or a value that is no text.
  std::u16string ReadHostText() const;
  // The host's text read into paragraphs; not laid out.
  void ReadFromHost();
  // The text read as the settings say (tags or plain lines); not laid out:
  // callers lay out and place the caret themselves.
  void SetText(std::u16string_view text);

  // The context's mapping for the settings: in logical-unit mode the
  // settings' units per inch against the device's, else pixels.
  void PrepareDC(HDC dc) const;
  // Every paragraph laid out on `dc` (prepared) at the settings' view
  // width, and the view's line list gathered.
  void FullLayout(HDC dc);

  // Paints the client area (pixels, `client` from 0, 0) on the window's
  // context: background, then every line that fits entirely above the
  // bottom margin, from the top line. Through one memory bitmap copied in
  // one transfer; directly when the bitmap cannot be made.
  void PaintLines(HDC dc, const RECT& client);
  void PaintLinesDirect(HDC dc, const RECT& client);
  // Lays the text out for `dc` and draws it into `rect` (the context's
  // logical units): lines from the rectangle's top plus the vertical
  // margin, each only when it fits above the bottom margin.
  void RenderToDevice(HDC dc, const RECT& rect);
  // One line with its runs and images, its top at `top` (logical units).
  void DrawLine(HDC dc, const CLineListEntry& line, int32_t left, int32_t top) const;

  const CLineList& Lines() const { return lines_; }
  const CParagraphList& Paragraphs() const { return paragraphs_; }
  uint8_t Flags() const { return flags_; }
  int32_t TopLine() const { return topLine_; }
  void SetTopLine(int32_t line) { topLine_ = line < 0 ? 0 : line; }
  // Whether the last paint had to draw directly.
  bool PaintedDirectly() const { return paintedDirectly_; }

 private:
  // Draws the lines from the top line into `height` (logical units below
  // `top`), stopping before the first that would extend past `bottom`.
  void RenderLines(HDC dc, int32_t left, int32_t top, int32_t bottom) const;
  void FillBackground(HDC dc, const RECT& rect) const;

  HtmlTextSettings& settings_;
  ISupports* host_ = nullptr;
  CParagraphList paragraphs_;
  CLineList lines_{false};
  uint8_t flags_ = 0;
  int32_t topLine_ = 0;
  int32_t horizontalOffset_ = 0;
  bool paintedDirectly_ = false;
};

}  // namespace vorn
