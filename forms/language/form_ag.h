// CFormAg: the form aggregate. It holds the Form properties that are not
// window geometry or state (topMost, clientEdge, autoSize, autoCenter,
// metric, rowset, icon, background, pageno, mdi, showTaskBarButton,
// hWndParent, help, popupMenu...), the form's link to a rowset (whose
// notices fire canNavigate, onNavigate, onAppend and onChange), the HTML
// page values and the tool bars attached to the form, and the methods
// beginAppend, abandonRecord, saveRecord, isRecordChanged, pageCount,
// setFocus, print and refresh. Accessors take (value, set) and answer the
// stored value; a refused assignment keeps what was stored.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "data/engine/data_objects.h"
#include "engine/objects/supports.h"
#include "forms/services/form_face.h"
#include "host/os/gdi_types.h"
#include "html/web/html.h"

namespace vorn {

class CFormObject;

class CFormAg final : public IFormFace {
 public:
  explicit CFormAg(CFormObject* owner);
  ~CFormAg();
  CFormAg(const CFormAg&) = delete;
  CFormAg& operator=(const CFormAg&) = delete;

  // 102 itself, 205 and 222; null for other ids.
  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override;
  uint32_t Release() override;

  // ---- the property bits ----
  enum : uint8_t {
    kTopMost = 0x01, kAutoSize = 0x02, kShowSpeedTip = 0x04, kClientEdge = 0x08, kAutoCenter = 0x10,
    kContextHelp = 0x20, kServerEcho = 0x40, kAutoCharset = 0x80,
  };
  enum : uint8_t { kSmallTitle = 0x01, kRefreshAlways = 0x02, kInDesign = 0x04, kUseTablePopup = 0x08 };
  bool BitA(uint8_t bit) const { return bitsA_ & bit; }
  bool BitB(uint8_t bit) const { return bitsB_ & bit; }
  // The flags only stored (window creation reads them).
  bool StoreBitA(uint8_t bit, bool on, bool set);
  // The open form's tool tips follow it.
  bool ShowSpeedTip(bool on, bool set);
  bool StoreBitB(uint8_t bit, bool on, bool set);

  // ---- accessors of interface 102 ----
  int32_t HWnd();
  int32_t HWndClient();
  bool TopMost(bool value, bool set);
  bool ClientEdge(bool value, bool set);
  bool ContextHelp(bool value, bool set);  // 142 while running with a window
  bool SmallTitle(bool value, bool set);   // 142 while running with a window
  int32_t Metric(int32_t value, bool set);  // 142 while running with a window
  ISupports* Rowset(ISupports* value, bool set);  // 60 for an object that is no rowset
  std::u16string HelpFile(std::u16string_view value, bool set) override;  // 7 for a missing file
  std::u16string HelpId(std::u16string_view value, bool set) override;
  int32_t PageNo(int32_t value, bool set);  // 192 outside 0..255 while running
  bool Mdi(bool value, bool set);
  bool ShowTaskBarButton(bool value, bool set);
  int32_t HWndParent(int32_t value, bool set);  // 262 on an MDI form, 142, 134
  bool Enabled(bool value, bool set);
  ISupports* PopupMenu(ISupports* value, bool set) override;  // 143 for no popup
  bool Maximize(bool value, bool set);
  bool Minimize(bool value, bool set);
  std::u16string Icon(std::u16string_view value, bool set);
  std::u16string Background(std::u16string_view value, bool set);
  int32_t GridLineWidth(int32_t value, bool set);
  int32_t Locale() const { return locale_; }
  std::u16string FileViewerInfo(std::u16string_view value, bool set);
  // virtualRoot: on a running form a new root applies at once.
  std::u16string VirtualRoot(std::u16string_view value, bool set);
  // The web form's folder becomes the work areas' and the default
  // database's: virtualRoot, else the folder of the form's file (the
  // current folder when that has none), made a full name without a final
  // separator. A folder that is not there raises 210 and changes nothing.
  void ApplyVirtualRoot();
  ISupports* Elements();  // the window's array, made again (lent)
  std::u16string& HtmlText(int which) override { return htmlTexts_[which]; }  // linkColor, vlinkColor, bodyTag, headTag

  // ---- methods ----
  bool BeginAppend();
  bool AbandonRecord();
  bool SaveRecord();
  bool IsRecordChanged();
  int32_t PageCount();
  // print([prompt]): the form window prints its pages; false when nothing was printed.
  bool Print(bool prompt);
  bool SetFocus();
  bool Refresh();

  // ---- the rowset's notices ----
  bool Notify(ISupports* sender, int code, int count);
  // The rowsets the form hears, counted: its own rowset and those its
  // controls' dataLinks name, so that one link ending leaves the others'
  // (and the form's own) notices coming.
  void ListenTo(data::CRowset* rowset) override;
  void StopListeningTo(data::CRowset* rowset) override;

  // The icon of the form window: kept until replaced.
  HICON IconHandle() const;
  HBITMAP BackgroundImage() const { return background_; }
  ISupports* PopupMenuObject() const override { return popupMenu_; }
  bool UsesTablePopup() const override { return BitB(kUseTablePopup); }
  bool ShowsSpeedTips() const override { return BitA(kShowSpeedTip); }
  HBITMAP BackgroundBitmap() const override { return background_; }
  std::u16string CaptionText() override;
  std::u16string StatusMessage() override;
  bool Moveable() override;
  bool& EventsEnabled() override;

 private:
  struct Notifiee final : data::IRowSetNotifiee {
    CFormAg* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    bool Notify(ISupports* sender, int code, int a, int) override { return owner->Notify(sender, code, a); }
  };
  struct HtmlProps final : ISupports {
    CFormAg* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
  };
  // 195: the background image on a web page as an image record, the
  // virtual root applied first; transparent pixels take colorNormal's
  // background.
  struct HtmlImage final : IRenderHTMLImage {
    CFormAg* owner;
    ISupports* QueryInterface(int id) override { return owner->QueryInterface(id); }
    uint32_t AddRef() override { return owner->AddRef(); }
    uint32_t Release() override { return owner->Release(); }
    void RenderHTMLImage() override;
  };
  void Unregister();
  void RefuseWhileRunningWithWindow() const;
  bool Running() const;
  HWND Handle() const;

  CFormObject* owner_;
  Notifiee notifiee_;
  HtmlProps htmlProps_;
  HtmlImage htmlImage_;
  uint8_t bitsA_ = kShowSpeedTip | kClientEdge;
  uint8_t bitsB_ = kRefreshAlways;
  ISupports* popupMenu_ = nullptr;
  std::u16string iconText_;
  int32_t metric_ = 0;
  int32_t gridLineWidth_ = 0;
  std::u16string backgroundText_;
  HBITMAP background_ = nullptr;
  // Counted: the form's registration with its rowset must end before the
  // rowset does, whichever of the form and the rowset's query the end of a
  // program releases first.
  ISupports* rowset_ = nullptr;
  std::map<data::CRowset*, int> heard_;  // rowset -> the registrations that want it
  std::u16string virtualRoot_;
  int32_t locale_ = 0;
  std::u16string htmlTexts_[4];
};


}  // namespace vorn
