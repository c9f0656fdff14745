// IFormFace: a form's aggregate (interface 102) as the form core and the
// controls see it, the few Form properties they read and the rowsets the
// form hears. The Form object's aggregate answers it; a language object
// that is no Form (a data module, a report) answers null to 102, and a form
// window without a Form object has no face.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"

namespace vorn {

namespace data {
class CRowset;
}

struct IFormFace : ISupports {
  // popupMenu: the Popup object (null: none); set replaces it (null clears).
  virtual ISupports* PopupMenuObject() const = 0;
  virtual ISupports* PopupMenu(ISupports* value, bool set) = 0;
  // useTablePopup: a right click or a context-menu key goes on to a
  // table's own popup.
  virtual bool UsesTablePopup() const = 0;
  // showSpeedTip: the form's controls show their tool tips.
  virtual bool ShowsSpeedTips() const = 0;
  // The background image read from `background` (null: none); the
  // aggregate keeps it.
  virtual HBITMAP BackgroundBitmap() const = 0;
  virtual std::u16string HelpFile(std::u16string_view value, bool set) = 0;
  virtual std::u16string HelpId(std::u16string_view value, bool set) = 0;
  // The HTML page texts: linkColor, vlinkColor, bodyTag, headTag.
  virtual std::u16string& HtmlText(int which) = 0;
  // The rowsets the form hears, counted (a control's dataLink names one).
  virtual void ListenTo(data::CRowset* rowset) = 0;
  virtual void StopListeningTo(data::CRowset* rowset) = 0;
  // The form's text (its caption) as a print title uses it.
  virtual std::u16string CaptionText() = 0;
  virtual std::u16string StatusMessage() = 0;
  // moveable: the form's frame may be dragged.
  virtual bool Moveable() = 0;
  // Whether the form's events fire; a minimized form reports its size
  // while they are off.
  virtual bool& EventsEnabled() = 0;
};

// The face a language object answers (null: none).
inline IFormFace* FormFaceOf(ISupports* languageObject) {
  return QueryAs<IFormFace>(languageObject, kIidFormAggregateProps);
}

}  // namespace vorn
