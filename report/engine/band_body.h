// CBandBody: the language's Band, a horizontal strip of a stream frame
// printed once per row (a stream source's detail band) or before and after
// a group (its header and footer bands). RenderBand decides whether the
// band fits into what is left of the frame and whether it begins a new
// frame, fires preRender and onRender, shades it in design, and renders its
// elements through its element container.
#pragma once
#include <cstdint>
#include <string>

#include "data/objects/data_object_key.h"
#include "report/engine/page_element_cont.h"
#include "report/engine/twips_length.h"

namespace vorn {

class CHitRects;
class CReport;
class CReportGroup;

// The design shading of a band: header (a, 255, a), detail (255, a, a),
// footer (a, a, 255), other kinds black; a = 18 x level + 180 in 8 bits.
uint32_t BandShadingColour(int32_t kind, int32_t level);

class CBandBody final : public CSupports {
 public:
  enum Kind : int32_t { kHeader = 0, kDetail = 1, kFooter = 2 };
  // A band of the owner (a group, or a stream source when group is null),
  // with its language object.
  static CBandBody* Create(CReport* report, ISupports* ownerObject, CReportGroup* group, Kind kind);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CSupports::AddRef(); }
  uint32_t Release() override { return CSupports::Release(); }
  ISupports* LanguageObject() const { return object_; }
  CPageElementCont& Elements() { return elements_; }
  CReport* Report() const { return report_; }
  void CutLoose();
  Kind BandKind() const { return kind_; }
  // The band's key: 10000 detail, 0 header, 1 footer.
  int32_t Key() const { return kind_ == kDetail ? 10000 : kind_ == kHeader ? 0 : 1; }

  // ---- properties ----
  double Height(double value, bool set);  // negative values are stored as 0
  double HeightTwips() const { return height_.twips; }
  bool BeginNewFrame(bool value, bool set);
  bool Visible(bool value, bool set);
  int32_t Context() const { return context_; }
  bool FirstOnFrame() const { return firstOnFrame_; }
  double RenderOffset() const { return renderOffset_; }
  ISupports* StreamFrame() const { return streamFrame_; }
  // The group or stream source the band belongs to (none once cut loose).
  ISupports* Parent() const { return report_ ? ownerObject_ : nullptr; }

  // Renders the band into the frame's remaining rectangle (twips; its top
  // moves down by what the band took): 1 rendered (or invisible), 0 does
  // not fit (the schedule keeps it for the next frame), -1 a new frame
  // first (beginNewFrame) or the band was split and continues there.
  int RenderBand(HDC dc, RECT& rect, bool firstInFrame, uint32_t flags, CHitRects* hitRects,
                 const std::u16string* text, int32_t frameTop, ISupports* streamFrame);

 private:
  // What the design source writer sorts the report's parts by.
  DataObjectKey key_{static_cast<CSupports*>(this)};
  CBandBody(CReport* report, ISupports* ownerObject, CReportGroup* group, Kind kind);
  ~CBandBody() override;
  struct Container final : CPageElementCont {
    using CPageElementCont::CPageElementCont;
    bool AcceptsElementKind(int kind) override;
    ISupports* OwnerObject() override {
      return static_cast<CBandBody*>(static_cast<CSupports*>(HolderObject()))->LanguageObject();
    }
  };
  bool Fits(int32_t room);
  void Shade(HDC dc, const RECT& rect);

  CReport* report_;
  ISupports* ownerObject_;
  CReportGroup* group_;
  Kind kind_;
  ISupports* object_ = nullptr;
  Container elements_;
  TwipsLength height_;
  bool beginNewFrame_ = false, visible_ = true, firstOnFrame_ = true;
  int32_t context_ = 0;
  double renderOffset_ = 0;
  ISupports* streamFrame_ = nullptr;
};

}  // namespace vorn
