// What a host of formatted text holds of its view: IFormatHtml (one
// operation a slot), the search interface the find and replace dialogs
// drive (ISearchReplace), the host notice sink of the view (IHtmlNotifiee),
// the part of a control's language object the view calls while it edits
// (IInPlaceEditHost, interface 69) and NewFormatHtml. A view is made without
// a window; BeginEdit shows it in place over its host's window.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/objects/supports.h"
#include "host/os/gdi_types.h"
#include "host/os/user_types.h"

namespace vorn {

class CFormatHtml;
class CLineList;
struct CLineListEntry;
class HtmlTextSettings;
struct CVar;

// Interface 69 of a control's language object (its form answers for it):
// slot 3 is told once, with 1, that the in-place text changed; slot 6 that
// the editor grew its window to its text (new width and height, and the
// rectangle). The view relies on no answer.
struct IInPlaceEditHost : ISupports {
  virtual ISupports* SurfaceObject() = 0;                                             // 0, 1
  virtual std::u16string& FileNameBuffer() = 0;                                       // 2
  virtual void SetModified(bool modified) = 0;                                        // 3
  virtual ISupports* InspectedObject() = 0;                                           // 4
  virtual void SelectObject(ISupports* object, int flag) = 0;                         // 5
  virtual void ApplyAnchor(ISupports* control, int unused, SIZE newSize, RECT* rect) = 0;  // 6
};
inline constexpr int kIidInPlaceEditHost = 69;

// Property operations take (value, set flag) and answer the current value;
// a non-zero set flag assigns first.
class IFormatHtml {
 public:
  virtual void Destroy(int flags) = 0;                                                  // 0: bit 0 frees
  virtual void SetText(std::u16string_view text) = 0;                                   // 1
  virtual std::u16string FirstParagraphText() = 0;                                      // 2
  virtual CLineList& GetLineList() = 0;                                                 // 3
  virtual void LayOut(HDC dc, HtmlTextSettings* settings) = 0;                          // 4
  virtual int DrawLine(HDC dc, CLineListEntry* line, const RECT* rect) = 0;             // 5
  virtual int MeasureRun(HDC dc, int32_t start, int32_t count, SIZE* size) = 0;         // 6
  virtual bool DeviceToDocument(HDC dc, RECT* rect) = 0;                                // 7
  virtual bool DocumentToDevice(HDC dc, RECT* rect) = 0;                                // 8
  virtual int BeginEdit(ISupports* host, HWND parent, const RECT* rect, const POINT* point) = 0;  // 9
  virtual CFormatHtml* GetView() = 0;                                                   // 10
  virtual int IsModified() = 0;                                                         // 11
  virtual CFormatHtml* SetModified(int flag) = 0;                                       // 12
  virtual void MoveToStart() = 0;                                                       // 13
  virtual void InsertFile(std::u16string_view fileName) = 0;                            // 14
  virtual void SaveToFile(std::u16string_view fileName) = 0;                            // 15
  virtual int Wrap(int value, int set) = 0;                                             // 16
  virtual int FollowCaret(int value, int set) = 0;                                      // 17
  virtual int EvalTags(int value, int set) = 0;                                         // 18
  virtual int ScrollBar(int value, int set) = 0;                                        // 19
  virtual int LineNo(int value, int set) = 0;                                           // 20
  virtual int ColumnNo(int value, int set) = 0;                                         // 21
  virtual int ReadOnly(int value, int set) = 0;                                         // 22
  virtual int MarginHorizontal(int value, int set) = 0;                                 // 23
  virtual int MarginVertical(int value, int set) = 0;                                   // 24
  virtual void GetText(CVar& cell) = 0;                                                 // 25
  virtual int GetSelectedText(CVar& cell) = 0;                                          // 26
  virtual void EndEdit() = 0;                                                           // 27
  virtual int GetCaretColumn() = 0;                                                     // 28

 protected:
  ~IFormatHtml() = default;
};

// The search state the dialogs read and fill.
struct SearchState {
  enum : uint32_t { kSelectedMatch = 0x01, kNothingFound = 0x02, kBackwards = 0x04, kMatchCase = 0x08,
                    kWholeWords = 0x10 };
  uint32_t flags = 0;
  int32_t replaceCount = 0;
  char16_t findText[80] = {};
  char16_t replaceText[80] = {};
};

// Driven by the find and replace dialogs; the source editor's views answer
// it too.
class ISearchReplace {
 public:
  virtual int FindNext() = 0;                 // 0: with the not-found messages
  virtual int Replace(int all) = 0;           // 1
  virtual SearchState& SearchStateRecord() = 0;  // 2
  virtual int AtStart() = 0;                  // 3
  virtual int AtEnd() = 0;                    // 4
  virtual int NeedsCodePageConversion() = 0;  // 5
  virtual void CancelSelection() = 0;         // 6
  virtual std::u16string DialogTitle() = 0;   // 7

 protected:
  ~ISearchReplace() = default;
};

// The tag properties of the view's selected image, which the image tag
// dialog reads and sets. Without a selected image the gets answer empty or
// 0 and the sets do nothing, except that a source inserts a new image at
// the caret.
class IHtmlImgTagProps {
 public:
  virtual std::u16string ImageSource(std::u16string_view value, int set) = 0;  // 0
  virtual std::u16string ImageAlt(std::u16string_view value, int set) = 0;     // 1
  virtual int ImageWidth(int value, int set) = 0;                              // 2
  virtual int ImageHeight(int value, int set) = 0;                             // 3
  virtual int ImageBorder(int value, int set) = 0;                             // 4
  virtual int ImageHSpace(int value, int set) = 0;                             // 5
  virtual int ImageVSpace(int value, int set) = 0;                             // 6
  virtual int ImageAlign(int value, int set) = 0;                              // 7
  virtual void ApplyImageProps() = 0;                                          // 8

 protected:
  ~IHtmlImgTagProps() = default;
};

// The view's sink for the notices of its host object.
class IHtmlNotifiee {
 public:
  virtual void HostNotice(ISupports* sender, uint32_t kinds) = 0;  // 0

 protected:
  ~IHtmlNotifiee() = default;
};

// The dialogs the view opens for its commands, which the dialog kit
// registers at start-up; a command whose dialog is not registered raises
// 198 with the dialog's name.
struct FormatHtmlDialogs {
  // The image tag dialog over the view's selected image (or a new one).
  bool (*editImageTag)(HWND owner, IHtmlImgTagProps* tag) = nullptr;
  // The find dialog (`replace` false) or the replace dialog, driving the
  // view's search; modal.
  void (*findText)(HWND owner, ISearchReplace* target, bool replace) = nullptr;
};
FormatHtmlDialogs& RegisteredFormatHtmlDialogs();

// A view over `settings` (null: a record of the view's own), no window yet;
// the host destroys it with Destroy(1). Null when memory runs out.
IFormatHtml* NewFormatHtml(HtmlTextSettings* settings);
// A host's hold on its view: Destroy(1) when it lets go.
struct FormatHtmlDestroyer {
  void operator()(IFormatHtml* view) const {
    if (view) view->Destroy(1);
  }
};
using FormatHtmlPtr = std::unique_ptr<IFormatHtml, FormatHtmlDestroyer>;

}  // namespace vorn
