// CPellanImage: the Image control (kind 16), one picture on a form. Its
// dataSource names where the picture comes from: "filename" and a file,
// "binary" or "memo" and a field of the form's table (or a Field object, or
// dataLink), "resource" and a bitmap of a library. The picture is placed
// by alignment (0 stretched, 1 at its size at the top left, 2 centred, 3
// scaled keeping its ratio, 4 at its size with the control fitted to it).
// The current Image of a running form shows a checkerboard focus mark; an
// empty one in the designer a black outline. In a field viewer it scrolls
// (alignment 1), animates, pastes a picture from the clipboard and takes a
// dropped file. A picture that cannot be opened or decoded never replaces
// the current one: the reader, the viewer and the dataSource text are put
// back before the error is raised.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/interp/value.h"
#include "engine/objects/clip_edit.h"
#include "forms/core/control_base.h"
#include "forms/core/control_module.h"
#include "forms/core/editor_interfaces.h"
#include "host/framework/command_target.h"
#include "host/framework/wnd.h"
#include "html/web/html.h"
#include "media/images/image_viewer.h"
#include "platform/file_kinds.h"

namespace vorn {

struct CTZWPrintInfo;

// Interface 27: the Image's properties by slot.
enum ImagePropsSlot : unsigned {
  kImageDataSourceSlot = 0, kImageAlignmentSlot = 1, kImageTransparentSlot = 2, kImageEnabledSlot = 3,
  kImageWebText1Slot = 4, kImageWebText2Slot = 5, kImageWebNumberSlot = 6, kImageWebText3Slot = 7,
  kImageValueSlot = 8,
  // In: the background colour (integer); out: the file's name (text) and
  // the temporary-file flag (integer); answers the file kind (97: none).
  kImageWebFileSlot = 10,
};

enum ImageAlignment : int32_t {
  kAlignStretch = 0, kAlignTopLeft = 1, kAlignCentre = 2, kAlignKeepRatio = 3, kAlignFitControl = 4,
};

// Where a picture of `picture` size lands in `box` by the alignment.
RECT ImageTargetRect(int32_t alignment, const RECT& box, SIZE picture);
// A picture's size on a printing context: its screen pixels made the
// context's logical units under MM_ANISOTROPIC, then scaled by the
// device's pixels per inch against the screen's (truncated), so that it
// prints as large as it shows.
SIZE PrintedPictureSize(HDC dc, SIZE picture);

// The scroll ranges of a picture in a client area: a bar narrows the other
// side, which may then need a bar of its own.
struct ImageScrollRanges {
  int horizontal = 0, vertical = 0;  // the largest origins, 0 for no bar
};
ImageScrollRanges ImageScrollRangesFor(SIZE picture, SIZE client, int verticalBarWidth, int horizontalBarHeight);
// The origin after a scroll code (SB_LINEUP ... SB_BOTTOM) on one axis.
int ImageScrollOrigin(int code, int origin, int position, int clientLength, int pictureLength);

class CPellanImage final : public CWnd,
                           public CPellanPanelObject,
                           public IControlClipEdit,
                           public IMemoEditor,
                           public IImageSource,
                           private IImageFieldSource {
  VORN_MESSAGE_MAP()

 public:
  explicit CPellanImage(IControlContainer* container, int32_t nameId = -1);

  ISupports* QueryInterface(int id) override;
  uint32_t AddRef() override { return CPellanPanelObject::AddRef(); }
  uint32_t Release() override { return CPellanPanelObject::Release(); }
  ISupports* GetLanguageObject() override;

  // ---- properties ----
  void DataSource(CVar& cell, bool set);
  int32_t Alignment(int32_t value, bool set);
  bool Enabled(bool value, bool set);
  bool Transparent(bool value, bool set);
  void ValueMember(CVar& cell, bool set);
  std::u16string webText1, webText2, webText3;
  int32_t webNumber = 0;

  // ---- what it shows ----
  bool HasPicture() const { return !empty_ && viewer_ != nullptr; }
  SIZE PictureSize() const { return viewer_ ? viewer_->PictureSize() : SIZE{0, 0}; }
  int32_t DetectedFormat() const { return detectedFormat_; }
  CImageViewer* Viewer() const { return viewer_.get(); }
  // The viewer of a caller's making becomes the current one (an animation).
  void SetViewer(std::unique_ptr<CImageViewer> viewer);
  // A file replaces the picture (a drop, a paste): the previous picture
  // stays when it cannot be opened or loaded (answers false).
  bool SetFileSource(std::u16string_view fullName);
  // Where the picture lands in the client area now.
  RECT TargetRect();
  // The picture into a file of the user's choosing (its own file type, or
  // written as BMP, JPEG, GIF or an X bitmap by the name's kind): error 1
  // with the name when it cannot be written (another kind, a GIF of more
  // than 256 colours, a folder not there).
  void SavePicture();
  void SavePictureAs(const std::u16string& name);
  // A picture file chosen in the open dialog: into the linked field for a
  // field source, else the file source.
  void OpenPictureFile();
  void OpenPicture(const std::u16string& name);

  // ---- web output: BMP, ICO, JPEG and GIF pictures only ----
  void WriteHtml() override;
  void WriteHtmlAt(int left, int top, int width, int height);
  std::u16string SourceText() override { return reader_.sourceIsField || reader_.sourceIsResource ? sourceText_ : FileSourceText(); }
  // Web output (IImageProps slot 10): the file kind of the picture a page
  // takes and its name; a picture redrawn at the control's size goes into
  // a new JPEG file the caller deletes (temporary set). 97: none.
  int32_t WebImageFile(std::u16string& name, bool& temporary, uint32_t background);

  // ---- the control base ----
  void SetDefaultSize() override;
  uint32_t ApplyBorderStyleBits() override;
  void CreateWindowIfNeeded() override;
  void UpdateDisplay() override;
  void DisplayStep() override { UpdateDisplay(); }
  void DrawContent(HDC dc, bool printing) override;
  // The picture placed by alignment in `box` and clipped to it (printed
  // from its corner, on screen from the scroll origin).
  void DrawPictureIn(HDC dc, const RECT& box, bool printing);
  SIZE ViewerNaturalSize() override { return PictureSize(); }
  // The window's scroll bars follow the picture (field viewer, alignment 1).
  void UpdateScrollBars();
  // Timer 1: the next frame after the current one's delay.
  void ScheduleAnimation();

  // ---- IControlClipEdit: only paste, while the clipboard holds a picture ----
  bool CanUndo() override { return false; }
  bool CanCut() override { return false; }
  bool CanCopy() override { return false; }
  bool CanPaste() override;
  bool CanClear() override { return false; }
  bool CanSelectAll() override { return false; }

  // ---- IMemoEditor, in a field viewer ----
  void SetMemoOwner(bool viewer, CPellanPanelObject* owner) override;
  int AcceptMemo() override;
  CWnd* OwnerFrame() override;
  int32_t MemoViewerKind() override { return 1; }
  bool MemoIsModified() override { return false; }
  int MemoSlot5() override { return 0; }
  int MemoNaturalSize(int32_t* width, int32_t* height) override;
  int MemoCanClose() override;
  void CloseOwnerFrame() override;
  // Slot 8 with a delay: the viewer closes after `seconds` (0: at once).
  void CloseAfter(int seconds);

  // ---- printing the viewer's own window (a page between the control
  // base's BeginPrint and EndPrint): the frame's title, the picture at the
  // client's size scaled to the device and centred in the page's band, then
  // the numbered footer ----
  void PrintThenFinish(HDC dc, CTZWPrintInfo& request);
  // In a report (the aggregate's render hook, given the render request):
  // the picture in the designed rectangle moved by the request's origin, a
  // field's picture read again for the row being rendered; with the HTML
  // flag written into the page at that place instead.
  static int RenderInReport(CWnd* window, void* argument);

 protected:
  ~CPellanImage() override;
  void PostNcDestroy() override {}

 private:
  // What a failed assignment puts back.
  struct Kept {
    std::u16string sourceName;
    bool sourceIsField, sourceIsResource, wasOpen, empty;
    int32_t format, readerWord, detected;
    std::u16string sourceText;
  };
  Kept Keep() const;
  void PutBack(const Kept& kept, std::unique_ptr<CImageViewer>& aside);
  void AssignSourceText(std::u16string_view text);
  void DataLinkOverride(const VarType& value);
  void SetFieldSource();
  // Opens the reader's source: a file, or the linked field.
  bool OpenSource();
  // ---- the linked field as the reader's source ----
  bool HasCurrentRecord() override;
  int64_t OpenBlob() override;
  int32_t BlobHeaderSize() override { return blobHeader_; }
  size_t ReadBlob(int64_t position, uint8_t* buffer, size_t count) override;
  void CloseBlob() override;
  std::string blob_;
  int32_t blobHeader_ = 0;
  // A new viewer from the reader's bytes; false when they do not decode.
  bool LoadPicture();
  void FitRectToPicture(RECT& r);
  void Repaint();
  void DrawFocusMark(HDC dc, const RECT& client);
  bool IsCurrentControl();
  // The field's bytes were replaced from here: the form's other controls
  // that show the same field read it again.
  void TellFormFieldChanged();
  void Paste();
  // The file source as a page names it: "FILENAME" and the full name.
  std::u16string FileSourceText() const { return u"FILENAME " + reader_.sourceName; }
  bool PictureFromClipboard(std::vector<uint8_t>& bmpFile);
  void OnUpdatePaste(CommandUpdate* update);
  void OnUpdateOpen(CommandUpdate* update);
  void OnUpdateSave(CommandUpdate* update);
  LRESULT OnRButtonUpMessage(WPARAM, LPARAM);

  LRESULT OnPaintMessage(WPARAM, LPARAM);
  LRESULT OnEraseBkgndMessage(WPARAM, LPARAM);
  LRESULT OnSizeMessage(WPARAM, LPARAM);
  LRESULT OnLButtonUpMessage(WPARAM, LPARAM);
  LRESULT OnScrollMessage(WPARAM, LPARAM);
  LRESULT OnHScrollMessage(WPARAM, LPARAM);
  LRESULT OnFocusMessage(WPARAM, LPARAM);
  LRESULT OnDropFilesMessage(WPARAM, LPARAM);
  LRESULT OnTimerMessage(WPARAM, LPARAM);
  void ForwardToParent();
  LRESULT OnGetDlgCodeMessage(WPARAM, LPARAM);
  void Scroll(bool vertical, int code, int position);

  CImageReader reader_;
  std::unique_ptr<CImageViewer> viewer_;
  bool empty_ = true;
  bool quiet_ = false;
  int32_t detectedFormat_ = kImageUnknown;
  int32_t alignment_ = kAlignStretch;
  bool enabled_ = false;
  bool transparent_ = false;
  bool readOnly_ = false;
  std::u16string sourceText_;
  CVar sourceObject_;
  CPellanPanelObject* viewerOwner_ = nullptr;
  int animationTimer_ = -1, closeTimer_ = -1;
  bool loop_ = true;
};

extern const ControlClassInfo kImageInfo;

// The kinds a picture is saved as, appended for a save dialog: ".gif",
// then (JPEG allowed) ".jpg", ".jpeg", ".jpe", then ".xbm" and ".bmp";
// the image category's preferred kind among the later ones goes first.
void AddSaveImageKinds(CFileTypeList& list, bool allowJpeg);
// IImageProps slot 10, the web picture file (image_output.cpp).
void RegisterImageOutputOperations();
struct ImageModule {
  static void Register();
};

}  // namespace vorn
