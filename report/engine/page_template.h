// CPageTemplate: the language's PageTemplate, the layout of one kind of
// printed page: paper size and four margins (kept in the report's metric
// and in twips), the page colour, the design grid, the next template, and
// the objects on the page in its element container. RenderPage renders one
// page of it on a page device: the page's start, background, each element
// with its events, outlines and hit rectangles, and the page's end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "data/objects/data_object_key.h"
#include "html/web/html.h"
#include "report/engine/page_element_cont.h"
#include "report/engine/twips_length.h"

namespace vorn {

class CHitRects;
class CReport;

// A default margin for a paper side: a quarter of it, truncated, at most
// 1080 twips.
int32_t DefaultMarginTwips(int32_t sideTwips);
// The design grid: a black pixel every 205 twips from the page's left and
// top, up to its right and bottom edges, within the clip rectangle.
void DrawDesignGrid(HDC dc, const RECT& page, const RECT& clip);

class CPageTemplate final : public CSupports {
 public:
  // A new template of the report, registered with it, with its language
  // object; its size is the application printer's paper.
  static CPageTemplate* Create(CReport* report, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  ISupports* LanguageObject() const { return object_; }
  CPageElementCont& Elements() { return elements_; }
  CReport* Report() const { return report_; }
  void CutLoose();

  // ---- properties (in the report's metric) ----
  double Height(double value, bool set);  // at most 61425 twips
  double Width(double value, bool set);
  // The four margins: negative values are stored as 0; a change of the top
  // or left margin keeps every element's position values.
  enum Side { kTop = 0, kLeft = 1, kBottom = 2, kRight = 3 };
  double Margin(Side side, double value, bool set);
  double MarginTwips(Side side);
  double HeightTwips();
  double WidthTwips();
  // Error 296 for an object that is no page template.
  ISupports* NextPageTemplate(ISupports* value, bool set);
  int32_t GridLineWidth(int32_t value, bool set);
  // A non-empty colour is checked as a colour pair first (its error, and
  // nothing stored, for a bad one).
  std::u16string ColorNormal(const std::u16string* value);
  // A background picture text (error 233 for a file that is no picture,
  // the one before kept); drawn over the page on screen and in HTML.
  std::u16string Background(const std::u16string* value);
  HBITMAP BackgroundImage() const { return image_; }
  // White for an empty colorNormal or "white" (any case); else the pair's
  // second colour; white when the pair does not parse.
  uint32_t PageColour();
  const RECT& PageRect() const { return pageRect_; }

  // Renders one page; output false lays it out on the information context
  // without output. 0 for a template without elements (no device page);
  // else the device's EndPage answer, or 1 without output.
  int RenderPage(IPageDevice& device, bool output, uint32_t flags, CHitRects* hitRects);

 private:
  // What the design source writer sorts the report's parts by.
  DataObjectKey key_{static_cast<CSupports*>(this)};
  explicit CPageTemplate(CReport* report);
  ~CPageTemplate() override;
  // The background as an image record of an HTML page (interface 195).
  struct HtmlImage final : IRenderHTMLImage {
    CPageTemplate* owner = nullptr;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    void RenderHTMLImage() override;
  };
  struct Container final : CPageElementCont {
    using CPageElementCont::CPageElementCont;
    bool AcceptsElementKind(int kind) override;
    ISupports* OwnerObject() override {
      return static_cast<CPageTemplate*>(static_cast<CSupports*>(HolderObject()))->LanguageObject();
    }
  };
  void PaintBackground(HDC dc, bool output);

  CReport* report_;
  ISupports* object_ = nullptr;
  Container elements_;
  ISupports* next_ = nullptr;  // a language object, counted
  TwipsLength height_, width_, margins_[4];
  int32_t gridLineWidth_ = 0;
  std::u16string colorNormal_ = u"white", background_;
  HBITMAP image_ = nullptr;
  HtmlImage htmlImage_;
  RECT pageRect_{};
  bool rectValid_ = false;
  std::vector<ISupports*> renderedResults_;
};

}  // namespace vorn
