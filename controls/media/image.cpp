/*
 * Shows a picture taken from a file, a memo or binary field, or a bitmap resource, and lets the
 * user scroll, paste, save and replace it. A dataSource assignment describes the source in
 * reader_, LoadPicture turns that into viewer_, and painting, scrolling, animation, saving and web
 * output all work from viewer_. empty_ tells that no source is set; a source can be set while
 * viewer_ is still null, for its loading may fail or wait for the window. Source changes keep the
 * old state aside so that a failure can put it back. The placement and scrolling arithmetic stands
 * apart in free functions that need no window.
 */
#include "controls/media/image.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "app/file_choice.h"
#include "controls/media/media_files.h"
#include "controls/media/media_popup.h"
#include "controls/media/media_size.h"
#include "media/images/bitmap_file.h"
#include "media/images/image_view.h"
#include "media/images/jpeg_conversion.h"
#include "media/images/metafile_picture.h"
#include "media/images/raster_readers.h"
#include "controls/simple/member_accessors.h"
#include "data/engine/field_cells.h"
#include "data/engine/vxe_field.h"
#include "data/engine/vxe_rowset.h"
#include "data/objects/field_object.h"
#include "data/engine/data_objects.h"
#include "engine/builtins/settings_store.h"
#include "engine/builtins/source_aliases.h"
#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "engine/objects/class_maps.h"
#include "engine/objects/class_registry.h"
#include "engine/objects/window_objects.h"
#include "engine/services/archive_files.h"
#include "engine/services/previews.h"
#include "engine/services/program_kind.h"
#include "forms/core/container_interface.h"
#include "forms/core/control_aggregate.h"
#include "forms/core/control_drag.h"
#include "forms/core/control_members.h"
#include "forms/core/control_paint.h"
#include "forms/core/data_link.h"
#include "forms/core/form_window_base.h"
#include "forms/services/builders.h"
#include "forms/services/designer.h"
#include "host/framework/win_app.h"
#include "host/os/clipboard.h"
#include "host/os/drag_drop.h"
#include "host/os/files.h"
#include "host/os/dialogs.h"
#include "host/os/gdi.h"
#include "host/os/global_memory.h"
#include "host/os/input.h"
#include "host/os/kernel_objects.h"
#include "host/os/message_queue.h"
#include "host/os/nonclient.h"
#include "host/os/modules.h"
#include "host/os/system_info.h"
#include "host/os/window_tree.h"
#include "platform/char_services.h"
#include "platform/file_resolution.h"
#include "platform/path_names.h"
#include "platform/file_kinds.h"
#include "resources/strings.h"

namespace vorn {

namespace {

// Both timers run on the same window and are told apart by these ids in OnTimerMessage, so the two
// must differ.
constexpr UINT_PTR kAnimationTimer = 1, kCloseTimer = 2;
constexpr int kBmpFileKind = 42;
constexpr unsigned kImageNameFlags = 0x20190;
constexpr size_t kImageNameLimit = 400, kAliasLimit = 260;
constexpr unsigned kMemoKindText = 20135;  // "memo": what a field source must be
constexpr UINT kCommandPaste = 57637, kCommandForward = 2330, kCommandSave = 4342, kCommandOpen = 4343;
constexpr UINT kImageMenu = 1216;
constexpr unsigned kSaveImageTitle = 31584, kOpenImageTitle = 32195;
constexpr int kImageFileCategory = 14;
constexpr int32_t kNoFileKind = 97;
constexpr size_t kDroppedNameLimit = 260;
constexpr DWORD kMaxTempPath = 520;

FileKind FileKindOfFormat(int32_t format) { return ImageFormatToFileKind(format); }

// Web pages take these pictures only: BMP, ICO, JPEG and GIF.
bool FormatGoesToPages(int32_t format) {
  return format == kImageBmp || format == kImageIco || format == kImageJpg || format == kImageGif;
}

// A unique name in the folder for temporary files; empty when none is made.
std::u16string TemporaryFileName(const char16_t* prefix) {
  // With 0 as its number, GetTempFileNameW also creates the file, empty, to reserve the name.
  // Whoever gets a name from here therefore has a file to delete, even if nothing is written to
  // it.
  char16_t folder[kMaxTempPath] = {};
  char16_t name[kMaxTempPath] = {};
  if (!GetTempPathW(kMaxTempPath, folder) || !GetTempFileNameW(folder, prefix, 0, name)) return {};
  return name;
}

// An existing file is overwritten. A short write counts as a failure, and so does a size beyond 32
// bits: the cast cuts it, and the count written then differs from bytes.size(). A failed write
// leaves the file behind for the caller to delete.
bool WriteWholeFile(const std::u16string& name, const std::vector<uint8_t>& bytes) {
  HANDLE out = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool wrote =
      WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) && written == bytes.size();
  CloseHandle(out);
  return wrote;
}

// The picture redrawn for a page of a w by h control: stretched (0), cut
// at its size (1), centred on the background (2), scaled keeping its
// ratio (3, the smaller ratio wins, a tie counting as the height's), or
// as it is (4).
RgbImage RedrawnForPage(const RgbImage& picture, int32_t alignment, int w, int h, uint32_t background) {
  // At kAlignFitControl the control takes the picture's size, so there is nothing to redraw; a
  // value outside the list is treated the same way.
  if (alignment == kAlignFitControl || alignment < 0 || alignment > kAlignFitControl) return picture;
  const int pw = picture.width, ph = picture.height;
  int outW = w, outH = h;
  // Here the picture is cut but not padded: an 80 by 60 picture in a 100 by 50 control gives 80 by
  // 50.
  if (alignment == kAlignTopLeft) {
    outW = std::min(w, pw);
    outH = std::min(h, ph);
  } else if (alignment == kAlignKeepRatio) {
    // The ratios w/pw and h/ph are compared by cross multiplication, in 64 bits, so that nothing
    // is rounded. A 200 by 50 picture in a 100 by 100 control compares 5000 with 20000, so the
    // width decides and outH is 50 * 100 / 200 = 25. The lower limit of 1 keeps a very flat or
    // narrow picture from vanishing.
    if (static_cast<int64_t>(w) * ph < static_cast<int64_t>(h) * pw)
      outH = std::max(1, static_cast<int>(static_cast<int64_t>(ph) * w / pw));
    else
      outW = std::max(1, static_cast<int>(static_cast<int64_t>(pw) * h / ph));
  }
  RgbImage out;
  out.width = outW;
  out.height = outH;
  out.rgb.assign(static_cast<size_t>(outW) * outH * 3, 0);
  // The background is a COLORREF, with red in the low byte, so its bytes come out in the red,
  // green, blue order of the pixel data.
  const uint8_t fill[3] = {static_cast<uint8_t>(background & 0xFF), static_cast<uint8_t>((background >> 8) & 0xFF),
                           static_cast<uint8_t>((background >> 16) & 0xFF)};
  // The offset is negative for a picture larger than the control, which cuts it evenly on both
  // sides: width 80 in 50 gives -15, so column 0 shows picture column 15.
  const int offsetX = alignment == kAlignCentre ? (w - pw) / 2 : 0, offsetY = alignment == kAlignCentre ? (h - ph) / 2 : 0;
  for (int y = 0; y < outH; ++y)
    for (int x = 0; x < outW; ++x) {
      int sx = x, sy = y;
      if (alignment == kAlignStretch || alignment == kAlignKeepRatio) {
        // Nearest pixel, no smoothing. As x stays below outW, sx stays below pw: with pw 200 and
        // outW 100, the last column 99 takes column 198.
        sx = static_cast<int>(static_cast<int64_t>(x) * pw / outW);
        sy = static_cast<int>(static_cast<int64_t>(y) * ph / outH);
      } else if (alignment == kAlignCentre) {
        sx = x - offsetX;
        sy = y - offsetY;
      }
      uint8_t* to = &out.rgb[(static_cast<size_t>(y) * outW + x) * 3];
      // Only the centred alignment gets outside the picture here; the others compute a source
      // pixel within it.
      if (sx < 0 || sy < 0 || sx >= pw || sy >= ph) std::copy(fill, fill + 3, to);
      else std::copy_n(&picture.rgb[(static_cast<size_t>(sy) * pw + sx) * 3], 3, to);
    }
  return out;
}

bool PlayForever() { return GetImageViewerPlayForever() != 0; }

// Only the space character counts as a blank; tabs stay.
std::u16string Trimmed(std::u16string_view text) {
  const size_t first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return {};
  const size_t last = text.find_last_not_of(u' ');
  return std::u16string(text.substr(first, last - first + 1));
}

// Leading and trailing blanks off, the first word upper-cased and the
// blanks after it down to one.
std::u16string NormalizeKeywordText(std::u16string_view text) {
  // "  filename   my pic.bmp " becomes "FILENAME my pic.bmp". Blanks inside the part after the
  // keyword are kept, since they may belong to a file name.
  const std::u16string t = Trimmed(text);
  const size_t blank = t.find(u' ');
  if (blank == std::u16string::npos) return UpperText(t);
  const size_t rest = t.find_first_not_of(u' ', blank);
  return UpperText(t.substr(0, blank)) + u" " + t.substr(rest);
}

// One pair of quotes comes off, and only when both are there; a text that is a single quote mark
// is returned as it is.
std::u16string Unquoted(std::u16string_view text) {
  if (text.size() >= 2 && text.front() == u'"' && text.back() == u'"') return std::u16string(text.substr(1, text.size() - 2));
  return std::u16string(text);
}

}  // namespace

// ---- placement arithmetic ----

RECT ImageTargetRect(int32_t alignment, const RECT& box, SIZE picture) {
  // kAlignFitControl takes the default branch: the control has been given the picture's size, so
  // the top left corner is all it needs. A picture with a zero side would have no ratio, so
  // kAlignKeepRatio then fills the box.
  switch (alignment) {
    case kAlignStretch: return box;
    case kAlignCentre: return PlacedCentered(box, picture);
    case kAlignKeepRatio: return picture.cx > 0 && picture.cy > 0 ? PlacedKeepAspect(box, picture) : box;
    // At its size at the top left: also any alignment not in the list.
    default: return PlacedTopLeft(box, picture);
  }
}

// Turns a size in screen pixels into the units of dc in two steps: first from device to logical
// units if the mapping mode scales, then from the screen's resolution to the device's. A 96 pixel
// side on a 96 dpi screen becomes 600 on a 600 dpi printer; with a window extent of 1000 over a
// viewport extent of 2000 it is halved first and ends as 300.
SIZE PrintedPictureSize(HDC dc, SIZE size) {
  if (::vorn::GetMapMode(dc) == MM_ANISOTROPIC) {
    SIZE window{}, viewport{};
    ::vorn::GetWindowExtEx(dc, &window);
    ::vorn::GetViewportExtEx(dc, &viewport);
    // A zero viewport extent would divide by zero below, so such a mapping is left out of the sum.
    if (viewport.cx && viewport.cy) {
      size.cx = static_cast<LONG>(int64_t{size.cx} * std::abs(window.cx) / std::abs(viewport.cx));
      size.cy = static_cast<LONG>(int64_t{size.cy} * std::abs(window.cy) / std::abs(viewport.cy));
    }
  }
  HDC screen = ::vorn::GetDC(nullptr);
  const int screenX = ::vorn::GetDeviceCaps(screen, LOGPIXELSX), screenY = ::vorn::GetDeviceCaps(screen, LOGPIXELSY);
  ::vorn::ReleaseDC(nullptr, screen);
  const int deviceX = ::vorn::GetDeviceCaps(dc, LOGPIXELSX), deviceY = ::vorn::GetDeviceCaps(dc, LOGPIXELSY);
  if (deviceX != screenX && screenX > 0 && screenY > 0) {
    size.cx = static_cast<LONG>(int64_t{size.cx} * deviceX / screenX);
    size.cy = static_cast<LONG>(int64_t{size.cy} * deviceY / screenY);
  }
  return size;
}

// v is the width of a vertical bar and s the height of a horizontal one; u and t are what the bars
// leave of the client. One bar can call for the other: a 300 by 195 picture in a 200 by 200 client
// with bars of 17 needs the horizontal bar, which leaves a height of 183, less than 195, so the
// vertical bar comes too. The ranges are then 300 - 183 = 117 and 195 - 183 = 12.
ImageScrollRanges ImageScrollRangesFor(SIZE picture, SIZE client, int v, int s) {
  const int W = picture.cx, H = picture.cy, w = client.cx, h = client.cy;
  int u = w, t = h;
  if (W > w && H > h) {
    u = w - v;
    t = h - s;
  } else if (W > w) {
    t = h - s;
    u = H > h - s ? w - v : w;
  } else if (H > h) {
    u = w - v;
    t = W > w - v ? h - s : h;
  }
  return {std::max(0, W - u), std::max(0, H - t)};
}

// Serves both directions, since the left and right scroll codes have the same values as the up and
// down ones. The cases may overshoot because the clamp brings the result back: with a picture of
// 500 and a client of 200, SB_BOTTOM asks for 500 and gets 300. A code not listed, such as
// SB_ENDSCROLL, leaves the origin where it is.
int ImageScrollOrigin(int code, int origin, int position, int clientLength, int pictureLength) {
  int next = origin;
  switch (code) {
    case SB_LINEUP: next = origin - clientLength / 10; break;
    case SB_LINEDOWN: next = origin + clientLength / 10; break;
    case SB_PAGEUP: next = origin - clientLength; break;
    case SB_PAGEDOWN: next = origin + clientLength; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: next = position; break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = pictureLength; break;
    default: return origin;
  }
  return std::clamp(next, 0, std::max(0, pictureLength - clientLength));
}

// ---- the control ----

const MessageMapEntry CPellanImage::messageEntries[] = {
    VORN_MESSAGE(WM_PAINT, CPellanImage::OnPaintMessage),
    VORN_MESSAGE(WM_ERASEBKGND, CPellanImage::OnEraseBkgndMessage),
    VORN_MESSAGE(WM_SIZE, CPellanImage::OnSizeMessage),
    VORN_MESSAGE(WM_LBUTTONUP, CPellanImage::OnLButtonUpMessage),
    VORN_MESSAGE(WM_VSCROLL, CPellanImage::OnScrollMessage),
    VORN_MESSAGE(WM_HSCROLL, CPellanImage::OnHScrollMessage),
    VORN_MESSAGE(WM_SETFOCUS, CPellanImage::OnFocusMessage),
    VORN_MESSAGE(WM_KILLFOCUS, CPellanImage::OnFocusMessage),
    VORN_MESSAGE(WM_DROPFILES, CPellanImage::OnDropFilesMessage),
    VORN_MESSAGE(WM_TIMER, CPellanImage::OnTimerMessage),
    VORN_MESSAGE(WM_RBUTTONUP, CPellanImage::OnRButtonUpMessage),
    VORN_COMMAND(kCommandPaste, CPellanImage::Paste),
    VORN_COMMAND(kCommandSave, CPellanImage::SavePicture),
    VORN_COMMAND(kCommandOpen, CPellanImage::OpenPictureFile),
    VORN_UPDATE(kCommandPaste, CPellanImage::OnUpdatePaste),
    VORN_UPDATE(kCommandOpen, CPellanImage::OnUpdateOpen),
    VORN_UPDATE(kCommandSave, CPellanImage::OnUpdateSave),
    VORN_COMMAND(kCommandForward, CPellanImage::ForwardToParent),
    VORN_MESSAGE(WM_GETDLGCODE, CPellanImage::OnGetDlgCodeMessage),
};
const MessageMap CPellanImage::messageMap{"CPellanImage", &CWnd::messageMap, CPellanImage::messageEntries};

const ControlClassInfo kImageInfo = {
    u"Image", u"IMAGE::IMAGE", kKindImage,
    [](IControlContainer* container, int32_t nameId) -> CPellanPanelObject* {
      return new CPellanImage(container, nameId);
    },
    u"BImage", WS_CHILD | WS_CLIPSIBLINGS,
};

CPellanImage::CPellanImage(IControlContainer* container, int32_t nameId) : CPellanPanelObject(container, this) {
  // Logical false in sourceObject_ stands for "no object"; the places that clear it put this value
  // back, and DataSource tests for an object type before handing it out.
  sourceObject_.MakeEmpty();
  sourceObject_.SetLogical(false);
  ConstructControl(this, container, nameId, kImageInfo);
  Aggregate()->SetRenderHook(&CPellanImage::RenderInReport);
  SetText(u"");
  webText3 = std::u16string(ResourceString(20070));
  SetDefaultSize();
}

// The timers are stopped while hwnd still exists, since they are known by window and id. A timer
// field of -1 means that timer is not running.
CPellanImage::~CPellanImage() {
  if (hwnd) {
    if (animationTimer_ >= 0) ::vorn::KillTimer(hwnd, kAnimationTimer);
    if (closeTimer_ >= 0) ::vorn::KillTimer(hwnd, kCloseTimer);
    DestroyWindow();
  }
  sourceObject_.Release();
  if (LanguageObject()) SetWndObject(this, nullptr);
}

// The memo editor interface is offered only while the control works as a field viewer, so a caller
// can use this query to tell whether it may treat the control as one. The four answers made here
// add no reference.
ISupports* CPellanImage::QueryInterface(int id) {
  if (id == kIidImageProps) return static_cast<CPellanPanelObject*>(this);
  if (id == kIidControlClipEdit) return static_cast<IControlClipEdit*>(this);
  if (id == kIidMemoEditor && IsViewerControl()) return static_cast<IMemoEditor*>(this);
  if (id == kIidImageSource) return static_cast<IImageSource*>(this);
  return CPellanPanelObject::QueryInterface(id);
}

ISupports* CPellanImage::GetLanguageObject() { return MakeLanguageObject(kClassImage); }

void CPellanImage::SetDefaultSize() { pixelRect_ = MediaDefaultRect(pixelRect_, Container()); }

uint32_t CPellanImage::ApplyBorderStyleBits() {
  const uint32_t answer = CPellanPanelObject::ApplyBorderStyleBits();
  // The default border of an Image is a sunken client edge.
  if (Aggregate()->BorderStyle() == 0) exStyle |= WS_EX_CLIENTEDGE;
  return answer;
}

// ---- dataSource ----

CPellanImage::Kept CPellanImage::Keep() const {
  // The viewer is not part of the copy because its unique_ptr can have one owner: the caller moves
  // it into a local of its own next to this call, and hands both to PutBack on failure.
  return {reader_.sourceName, reader_.sourceIsField, reader_.sourceIsResource, reader_.IsOpen(), empty_,
          reader_.format,     reader_.readerWord,    detectedFormat_,          sourceText_};
}

// Reset wipes the reader first, so a field source has to be attached again afterwards. A file is
// not reopened here; AssignSourceText does that if it was open. aside is left empty, which the
// error handling there relies on.
void CPellanImage::PutBack(const Kept& kept, std::unique_ptr<CImageViewer>& aside) {
  reader_.Reset();
  reader_.sourceName = kept.sourceName;
  reader_.sourceIsField = kept.sourceIsField;
  reader_.sourceIsResource = kept.sourceIsResource;
  reader_.format = kept.format;
  reader_.readerWord = kept.readerWord;
  if (kept.sourceIsField) reader_.SetFieldSource(this);
  detectedFormat_ = kept.detected;
  empty_ = kept.empty;
  sourceText_ = kept.sourceText;
  viewer_ = std::move(aside);
}

// Whether setting or reading, the cell ends up holding the current dataSource. A value that is
// neither object nor string is taken as an empty text and so clears the picture.
void CPellanImage::DataSource(CVar& cell, bool set) {
  if (set) {
    if (cell.type == kTypeObject) {
      DataLinkOverride(cell);
    } else {
      AssignSourceText(cell.type == kTypeString ? cell.View() : std::u16string_view());
    }
  }
  cell.Release();
  cell.MakeEmpty();
  // The text wins over the object: DataLinkOverride with a string leaves both filled in, and such
  // a source should read back as the text it was given.
  if (sourceText_.empty() && sourceObject_.type == kTypeObject && sourceObject_.GetObject())
    cell.SetObject(sourceObject_.GetObject());
  else
    cell.SetString(sourceText_);
}

// The old viewer waits in aside until the new source has proved good. The text is a keyword, which
// may be abbreviated, and its argument; an empty text clears the source and returns early, before
// the common ending.
void CPellanImage::AssignSourceText(std::u16string_view text) {
  const Kept kept = Keep();
  std::unique_ptr<CImageViewer> aside = std::move(viewer_);
  reader_.Reset();
  try {
    const std::u16string normal = NormalizeKeywordText(text);
    if (normal.empty()) {
      empty_ = true;
      sourceText_.clear();
      sourceObject_.Release();
      sourceObject_.MakeEmpty();
      sourceObject_.SetLogical(false);
      aside.reset();
      Repaint();
      return;
    }
    const size_t blank = normal.find(u' ');
    const std::u16string keyword = normal.substr(0, blank);
    const std::u16string rest = blank == std::u16string::npos ? std::u16string() : normal.substr(blank + 1);
    if (MatchesKeywordAbbrev(keyword, u"FILENAME")) {
      // The quotes come off before the alias is expanded, and the expanded name is then searched
      // for. A name that the search cannot find is kept as given, so that the error raised below
      // can show it.
      std::u16string name = Unquoted(Trimmed(rest));
      std::u16string expanded;
      if (ResolveSourceAlias(name, expanded, kAliasLimit)) name = expanded;
      std::u16string full = ResolveFileName(kBmpFileKind, name, kImageNameFlags);
      if (full.empty()) full = name;
      if (full.size() > kImageNameLimit) full.resize(kImageNameLimit);
      reader_.sourceName = full;
      reader_.sourceIsField = reader_.sourceIsResource = false;
      quiet_ = true;
      // Two errors tell two cases apart: the file could not be opened, or it opened but held no
      // picture that can be read.
      if (!OpenSource()) ThrowRuntimeError(kErrorFileAccess, full);
      if (!LoadPicture()) ThrowRuntimeError(kErrorTypeNotSupported, full);
      std::u16string shown;
      // The stored text names the file found, not the name as typed: as an alias path where there
      // is one, otherwise as the full path run through QuotePath.
      if (!ToSourceAliasPath(full, shown, kAliasLimit)) shown = QuotePath(full);
      sourceText_ = u"FILENAME " + shown;
    } else if (MatchesKeywordAbbrev(keyword, u"BINARY") || MatchesKeywordAbbrev(keyword, u"MEMO")) {
      CVar name;
      name.MakeEmpty();
      name.SetString(rest);
      // DataLinkOverride can throw, so the cell is released by a destructor rather than by a line
      // after the call.
      struct ReleaseName {
        CVar& c;
        ~ReleaseName() { c.Release(); }
      } releaseName{name};
      aside.reset();
      DataLinkOverride(name);
      // This replaces the "BINARY ..." text that DataLinkOverride has just stored, so a source
      // given as MEMO reads back with the keyword it was given.
      sourceText_ = normal;
    } else if (MatchesKeywordAbbrev(keyword, u"RESOURCE")) {
      // The argument is an id and, after a blank, an optional library. "RESOURCE #120 pics" loads
      // bitmap number 120 from pics.dll, the extension being added because the name has no dot.
      const std::u16string spec = Trimmed(rest);
      const size_t gap = spec.find(u' ');
      const std::u16string id = spec.substr(0, gap);
      std::u16string library = gap == std::u16string::npos ? std::u16string() : Unquoted(Trimmed(spec.substr(gap)));
      // Without a library, the language library the program runs with.
      HMODULE module = CurrentResourceHandle();
      if (!module) module = GetModuleHandleW(nullptr);
      bool loaded = false;
      if (!library.empty()) {
        if (library.find(u'.') == std::u16string::npos) library += u".dll";
        // Loaded as a data file, the library gives its resources without its code being run.
        module = LoadLibraryExW(library.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        if (!module) ThrowRuntimeError(kErrorFileMissing, library);
        loaded = true;
      }
      // "#" and decimal digits name a numeric resource.
      const std::u16string digits = !id.empty() && id[0] == u'#' ? id.substr(1) : id;
      // The "#" may be left out: "120" also counts as a number. An id with a character other than
      // a digit after the optional "#" is looked up by name.
      const bool numeric = !digits.empty() && digits.find_first_not_of(u"0123456789") == std::u16string::npos;
      LPCWSTR resource = numeric ? MAKEINTRESOURCEW(std::stoi(std::string(digits.begin(), digits.end())))
                                 : reinterpret_cast<LPCWSTR>(id.c_str());
      // Without LR_SHARED the bitmap is a copy of its own, so the library can be freed on the next
      // line. Both are let go before the error below is thrown, which keeps a failed read from
      // leaking them.
      auto* bitmap = static_cast<HBITMAP>(LoadImageW(module, resource, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
      if (loaded) FreeLibrary(module);
      RgbImage picture;
      const bool read = bitmap && RgbImageFromBitmap(bitmap, picture);
      if (bitmap) DeleteObject(bitmap);
      if (!read) ThrowRuntimeError(kErrorResourceMissing, id);
      std::vector<PictureFrame> frames(1);
      frames[0].picture = std::move(picture);
      // The picture is complete in the viewer here, with no bytes behind reader_. That is why
      // OpenSource has nothing to do for a resource, and why UpdateDisplay must find this viewer
      // in place and not load again.
      viewer_ = CImageViewer::FromFrames(std::move(frames), kImageBmpResource);
      reader_.sourceName = normal;
      reader_.sourceIsField = false;
      reader_.sourceIsResource = true;
      detectedFormat_ = kImageBmpResource;
      sourceText_ = normal;
    } else {
      PutBack(kept, aside);
      ThrowRuntimeError(kErrorUnallowedPhrase, keyword);
    }
  } catch (const RuntimeError&) {
    // The unknown keyword branch has already put the state back when it throws. aside is empty by
    // then, and a second PutBack would replace a restored viewer_ with nothing; the three tests
    // recognise that case.
    if (aside || !viewer_ || reader_.sourceName != kept.sourceName) PutBack(kept, aside);
    // PutBack restores the reader's settings but leaves it closed, so a source that was open
    // before is opened again before the error travels on.
    if (kept.wasOpen) OpenSource();
    throw;
  }
  // Common ending of the three keyword branches: the source is a text now, so an object from an
  // earlier assignment is dropped. Otherwise a stale field could still be held here.
  sourceObject_.Release();
  sourceObject_.MakeEmpty();
  sourceObject_.SetLogical(false);
  empty_ = false;
  aside.reset();
  if (hwnd && viewer_) {
    // In the designer the control is resized as soon as a picture is chosen. In a running form the
    // fitting is left to CreateWindowIfNeeded, so a new picture does not change the control's size
    // here.
    if (alignment_ == kAlignFitControl && !FormIsRunning()) {
      RECT r = pixelRect_;
      FitRectToPicture(r);
      pixelRect_ = r;
      MoveWindowToPixelRect();
    }
    UpdateScrollBars();
  }
  Repaint();
}

void CPellanImage::DataLinkOverride(const VarType& value) {
  // Links the control to a field and shows it, in this order: assign the link, check that it
  // bound, check that the field can hold a picture, then load. The old picture is dropped at the
  // start, so a failure leaves the control without one.
  viewer_.reset();
  const bool emptyText = value.type == kTypeString && value.Len() == 0;
  if (emptyText) {
    sourceObject_.Release();
    sourceObject_.MakeEmpty();
    sourceObject_.SetLogical(false);
    empty_ = true;
  }
  Link().Assign(value);
  if (value.type != kTypeObject) {
    // A text that names no field must not stay in the link, so the link is emptied before the
    // error is thrown.
    if (!emptyText && !Link().IsBound()) {
      CVar none;
      none.MakeEmpty();
      none.SetString(std::u16string_view());
      Link().Assign(none);
      empty_ = true;
      ThrowRuntimeError(kErrorTypeMismatch, ResourceString(kMemoKindText));
    }
    // Cleared in advance for a value that is not an object: if the link has no field, the return
    // below leaves the control properly empty. With a field, the lines further down fill these in
    // again.
    sourceObject_.Release();
    sourceObject_.MakeEmpty();
    sourceObject_.SetLogical(false);
    empty_ = true;
    Repaint();
  }
  data::CFieldProps* field = Link().Field();
  if (!field) return;
  data::CVXERowSet* cursor = field->rowset ? field->rowset->Native() : nullptr;
  // The index is tested against the field count before the cell is fetched, and the blob test
  // rejects ordinary fields such as numbers or short texts. Without an open rowset the answer is
  // also no.
  const bool memoKind = cursor && field->index >= 0 && static_cast<size_t>(field->index) < cursor->FieldCount() &&
                        data::FieldCell::BlobKind(cursor->FieldCellOf(static_cast<size_t>(field->index))) != data::kBlobNone;
  // The link did bind, but to a field that cannot hold a picture, so it is undone in full before
  // the error: object, empty mark and link.
  if (!memoKind) {
    sourceObject_.Release();
    sourceObject_.MakeEmpty();
    sourceObject_.SetLogical(false);
    empty_ = true;
    CVar none;
    none.MakeEmpty();
    none.SetString(std::u16string_view());
    Link().Assign(none);
    ThrowRuntimeError(kErrorTypeMismatch, ResourceString(kMemoKindText));
  }
  sourceObject_.Release();
  sourceObject_.MakeEmpty();
  // The object the program gave reads back as itself.
  if (value.type == kTypeObject && AsCVar(&value)->GetObject()) sourceObject_.SetObject(AsCVar(&value)->GetObject());
  else sourceObject_.SetObject(static_cast<CSupports*>(field));
  SetFieldSource();
  // A text is stored under the keyword BINARY whether the field is a memo or a binary one. For an
  // object the text is emptied, since DataSource returns the object only while there is no text.
  if (value.type == kTypeString && value.Len() > 0) sourceText_ = u"BINARY " + std::u16string(value.View());
  else if (value.type == kTypeObject) sourceText_.clear();
}

void CPellanImage::SetFieldSource() {
  // empty_ has to be false before UpdateDisplay, which returns at once otherwise. A field has no
  // file name, so the resource word for a memo stands in as the source name.
  reader_.sourceIsField = true;
  reader_.sourceIsResource = false;
  empty_ = false;
  reader_.sourceName = std::u16string(ResourceString(kMemoKindText));
  OpenSource();
  UpdateDisplay();
}

bool CPellanImage::OpenSource() {
  // A resource was turned into a viewer when it was assigned, so there is nothing to open. For a
  // field the reader gets this control as its source of bytes, and success here does not yet mean
  // that the field holds a picture.
  if (reader_.sourceIsResource) return true;
  if (reader_.sourceIsField) {
    reader_.SetFieldSource(this);
    return true;
  }
  // A built application's picture may come from its archive or folders.
  return reader_.OpenFile(RunningAsRuntime() ? RuntimeReadPath(reader_.sourceName) : reader_.sourceName);
}

bool CPellanImage::HasCurrentRecord() {
  // Checks the whole chain from link to rowset to field index, as OpenBlob then follows the same
  // pointers without testing them. A rowset that stands past its last record has no current
  // record.
  data::CFieldProps* field = Link().Field();
  data::CVXERowSet* cursor = field && field->rowset ? field->rowset->Native() : nullptr;
  return cursor && field->index >= 0 && static_cast<size_t>(field->index) < cursor->FieldCount() &&
         !field->rowset->endOfSet;
}

// Copies the field's bytes into blob_ and returns their number, header included; blobHeader_ tells
// how many of them come before the picture. No record or a blank field gives 0. The copy means
// later reads do not depend on the rowset staying on this record.
int64_t CPellanImage::OpenBlob() {
  blob_.clear();
  blobHeader_ = 0;
  if (!HasCurrentRecord()) return 0;
  data::CFieldProps* field = Link().Field();
  data::CVXERowSet* cursor = field->rowset->Native();
  VarType& cell = cursor->FieldCellOf(static_cast<size_t>(field->index));
  if (cursor->Fields().IsBlank(cell)) return 0;
  blob_ = cursor->Fields().ReadMemoBytes(cell);
  // A binary field's picture follows its 8-byte header, whose length
  // never reaches past what the field holds.
  if (data::FieldCell::BlobKind(cell) == data::kBlobBinary && blob_.size() >= 8 &&
      static_cast<uint8_t>(blob_[0]) == 1 && blob_[1] == 0) {
    // The length is stored low byte first: 10 00 00 00 in hexadecimal declares 16 bytes, so a
    // field of 100 bytes is cut to 8 + 16 = 24. A declared length beyond the field's end is held
    // to what is there.
    const uint32_t declared = static_cast<uint8_t>(blob_[4]) | static_cast<uint8_t>(blob_[5]) << 8 |
                              static_cast<uint8_t>(blob_[6]) << 16 |
                              static_cast<uint32_t>(static_cast<uint8_t>(blob_[7])) << 24;
    blobHeader_ = 8;
    blob_.resize(8 + std::min<size_t>(declared, blob_.size() - 8));
  }
  return static_cast<int64_t>(blob_.size());
}

size_t CPellanImage::ReadBlob(int64_t position, uint8_t* buffer, size_t count) {
  // Positions count from the start of blob_, header included. A read across the end gives what is
  // left, so 64 bytes asked for at position 90 of 100 return 10, and a position outside the data
  // gives 0.
  if (position < 0 || static_cast<uint64_t>(position) >= blob_.size()) return 0;
  const size_t n = std::min(count, blob_.size() - static_cast<size_t>(position));
  std::memcpy(buffer, blob_.data() + position, n);
  return n;
}

void CPellanImage::CloseBlob() {
  blob_.clear();
  // clear alone would keep the memory, which for a large picture is worth giving back.
  blob_.shrink_to_fit();
  blobHeader_ = 0;
}

bool CPellanImage::LoadPicture() {
  // The old viewer goes first, so after a failure there is none. A caller that wants to keep the
  // old picture has to move it aside before calling.
  viewer_.reset();
  // Detection tries the format of the last picture first.
  viewer_ = CImageViewer::FromReader(reader_);
  if (!viewer_) return false;
  detectedFormat_ = viewer_->Format();
  reader_.format = detectedFormat_;
  return true;
}

bool CPellanImage::SetFileSource(std::u16string_view fullName) {
  // Shows another file without changing sourceText_, so dataSource still reads back what was
  // assigned. Failure is reported by the return value, not by an error, and the former picture is
  // back by then.
  const Kept kept = Keep();
  std::unique_ptr<CImageViewer> aside = std::move(viewer_);
  const bool wasField = reader_.sourceIsField;
  reader_.Reset();
  reader_.sourceName = std::u16string(fullName);
  if (!OpenSource() || !LoadPicture()) {
    PutBack(kept, aside);
    Repaint();
    return false;
  }
  reader_.sourceIsField = wasField;
  empty_ = false;
  Repaint();
  return true;
}

void CPellanImage::SetViewer(std::unique_ptr<CImageViewer> viewer) {
  // Takes ownership, and null is allowed: the picture goes, and ScheduleAnimation then stops a
  // running timer. A null viewer leaves empty_ as it was.
  viewer_ = std::move(viewer);
  if (viewer_) {
    empty_ = false;
    detectedFormat_ = viewer_->Format();
  }
  if (hwnd) ScheduleAnimation();
  Repaint();
}

// ---- the other properties ----

int32_t CPellanImage::Alignment(int32_t value, bool set) {
  if (set && value != alignment_) {
    // The value is stored without a range check; ImageTargetRect places the picture at the top
    // left for a number it does not know.
    alignment_ = value;
    if (hwnd) RecreateWindow();
  }
  return alignment_;
}

bool CPellanImage::Enabled(bool value, bool set) {
  if (set && value != enabled_) {
    enabled_ = value;
    // A disabled Image is also left out of the tab order. The window is made anew because the
    // changed style is one it is created with.
    style = enabled_ ? (style | WS_TABSTOP) : (style & ~WS_TABSTOP);
    if (hwnd) RecreateWindow();
  }
  return enabled_;
}

bool CPellanImage::Transparent(bool value, bool set) {
  if (set && value != transparent_) {
    transparent_ = value;
    exStyle = transparent_ ? WS_EX_TRANSPARENT : 0;
    if (hwnd) RecreateWindow();
  }
  return transparent_;
}

void CPellanImage::ValueMember(CVar& cell, bool set) {
  // A field viewer hands its picture over as a value: the text of a
  // dataSource, or a Field. A viewer that shows its owner's field already
  // (its memo owner) keeps it: the value then is the field's bytes.
  const bool showsOwnersField = viewerOwner_ && reader_.sourceIsField;
  // Setting takes effect for a text or an object only. With a number, for instance, the picture
  // stays and the cell comes back holding the current dataSource.
  if (set && !showsOwnersField && (cell.type == kTypeString || cell.type == kTypeObject)) DataSource(cell, true);
  else DataSource(cell, false);
}

// ---- window life ----

void CPellanImage::FitRectToPicture(RECT& r) {
  if (!viewer_) return;
  const SIZE size = viewer_->PictureSize();
  IControlContainer* c = Container();
  CWnd* client = c ? c->ContainerWindow() : nullptr;
  const uint32_t anchor = Anchor(0, false);
  // An anchored control keeps the full length of its side, and the picture gives only the
  // thickness. With kAnchorBottom in a 400 by 300 client, a 120 by 50 picture gives the rectangle
  // 0, 250, 400, 300. The range test relies on the four sides having neighbouring values. Without
  // such an anchor the top left corner stays and the other two edges move.
  if (anchor >= kAnchorBottom && anchor <= kAnchorRight && client && client->hwnd) {
    RECT area{};
    ::vorn::GetClientRect(client->hwnd, &area);
    switch (anchor) {
      case kAnchorBottom: area.top = area.bottom - size.cy; break;
      case kAnchorTop: area.bottom = area.top + size.cy; break;
      case kAnchorLeft: area.right = area.left + size.cx; break;
      default: area.left = area.right - size.cx; break;
    }
    r = area;
    return;
  }
  r.right = r.left + size.cx;
  r.bottom = r.top + size.cy;
}

void CPellanImage::CreateWindowIfNeeded() {
  if (hwnd) return;
  if (transparent_) exStyle |= WS_EX_TRANSPARENT;
  // Fitted before the window exists, so that it is created at its final size. This has no effect
  // if the picture has not been loaded yet.
  if (alignment_ == kAlignFitControl) FitRectToPicture(pixelRect_);
  CPellanPanelObject::CreateWindowIfNeeded();
  if (!hwnd) return;
  // An Image that allows drops takes them whatever else it is set to.
  ::vorn::DragAcceptFiles(hwnd, (enabled_ && !readOnly_) || ControlAllowsDrop(*this));
  // A source assigned before there was a window is opened and displayed here. Viewer mode is off
  // during the display, so UpdateScrollBars takes the branch without bars, and the mode is put
  // back afterwards.
  if (!empty_) {
    OpenSource();
    const bool viewerMode = IsViewerControl();
    SetViewerControl(false);
    UpdateDisplay();
    SetViewerControl(viewerMode);
  }
}

void CPellanImage::UpdateDisplay() {
  if (empty_) return;
  // A field is read again at each call, because its record or contents may have changed; a file or
  // resource is loaded only while there is no viewer. The reload works without a window, and the
  // rest needs one.
  if (!viewer_ || reader_.sourceIsField) {
    if (reader_.sourceIsField) OpenSource();
    if (!LoadPicture()) viewer_.reset();
    Repaint();
  }
  if (!hwnd || !viewer_) return;
  UpdateScrollBars();
  ScheduleAnimation();
  ::vorn::InvalidateRect(hwnd, nullptr, 1);
  ::vorn::UpdateWindow(hwnd);
}

void CPellanImage::Repaint() {
  if (hwnd) ::vorn::InvalidateRect(hwnd, nullptr, 1);
}

RECT CPellanImage::TargetRect() {
  RECT client{};
  if (hwnd) ::vorn::GetClientRect(hwnd, &client);
  // Without a window the client is an empty rectangle. The scroll origin counts at kAlignTopLeft
  // alone, as the other alignments do not scroll.
  RECT target = ImageTargetRect(alignment_, client, PictureSize());
  if (viewer_ && alignment_ == kAlignTopLeft)
    ::vorn::OffsetRect(&target, -viewer_->scrollOrigin.x, -viewer_->scrollOrigin.y);
  return target;
}

// ---- painting ----

bool CPellanImage::IsCurrentControl() {
  // Only an enabled Image takes the focus, so only it can be current.
  return hwnd && enabled_ && ::vorn::GetFocus() == hwnd;
}

LRESULT CPellanImage::OnPaintMessage(WPARAM, LPARAM) {
  PAINTSTRUCT paint{};
  HDC dc = ::vorn::BeginPaint(hwnd, &paint);
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  IControlContainer* c = Container();
  // With no picture, or one with a transparent colour, the background has to lie under the whole
  // client; an opaque picture covers its own part.
  const bool opaque = viewer_ && !viewer_->HasTransparentColor();
  if (c) {
    if (!opaque) {
      c->PaintChildBackground(this, dc);
    } else {
      // Only outside the picture, so that the picture does not flicker.
      const RECT target = TargetRect();
      // The exclusion must be undone before DrawContent, or the picture would be clipped out of
      // its own place.
      const int saved = ::vorn::SaveDC(dc);
      ::vorn::ExcludeClipRect(dc, target.left, target.top, target.right, target.bottom);
      c->PaintChildBackground(this, dc);
      ::vorn::RestoreDC(dc, saved);
    }
  }
  DrawContent(dc, false);
  ::vorn::EndPaint(hwnd, &paint);
  return 0;
}

void CPellanImage::DrawContent(HDC dc, bool printing) {
  RECT box{};
  // A window draws into its client area, while printing uses the control's size, since a printed
  // control need not have a window.
  if (!printing && hwnd) ::vorn::GetClientRect(hwnd, &box);
  else box = Paint().GetSizeInPixels();
  if (HasPicture()) {
    DrawPictureIn(dc, box, printing);
  } else if (!printing && !FormIsRunning() && Aggregate()->BorderStyle() == 0) {
    // The outline of an empty Image in the designer.
    HGDIOBJ oldBrush = ::vorn::SelectObject(dc, ::vorn::GetStockObject(NULL_BRUSH));
    HGDIOBJ oldPen = ::vorn::SelectObject(dc, ::vorn::GetStockObject(BLACK_PEN));
    ::vorn::Rectangle(dc, box.left, box.top, box.right, box.bottom);
    ::vorn::SelectObject(dc, oldPen);
    ::vorn::SelectObject(dc, oldBrush);
  }
  if (!printing && FormIsRunning() && !IsViewerControl() && IsCurrentControl()) DrawFocusMark(dc, box);
}

void CPellanImage::DrawPictureIn(HDC dc, const RECT& box, bool printing) {
  if (!HasPicture()) return;
  // Decoding is put off until the picture is first drawn, so loading a control that is not shown
  // costs less.
  if (!viewer_->IsDecoded() && !viewer_->Decode()) {
    // What cannot be decoded shows the form's background colour.
    HBRUSH brush = ::vorn::CreateSolidBrush(0xFFFFFF);
    ::vorn::FillRect(dc, &box, brush);
    ::vorn::DeleteObject(brush);
    return;
  }
  RECT target = ImageTargetRect(alignment_, box, printing ? PrintedPictureSize(dc, PictureSize()) : PictureSize());
  // Printed pictures start at their corner, whatever the window scrolled to.
  if (!printing && alignment_ == kAlignTopLeft)
    ::vorn::OffsetRect(&target, -viewer_->scrollOrigin.x, -viewer_->scrollOrigin.y);
  // At its own size a picture can be larger than the box. The clip keeps it inside, which matters
  // most on a printed page, where no window border would stop it.
  const int saved = ::vorn::SaveDC(dc);
  ::vorn::IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
  viewer_->Draw(dc, target);
  ::vorn::RestoreDC(dc, saved);
}

void CPellanImage::DrawFocusMark(HDC dc, const RECT& client) {
  // Every other pixel, in an 8 by 8 checkerboard, in the highlight colour.
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  // The start column alternates with the row: 0, 2, 4 on the first line and 1, 3, 5 on the second.
  // Half of the pixels still show the picture beneath.
  for (int y = client.top; y < client.bottom; ++y)
    for (int x = client.left + ((y - client.top) & 1); x < client.right; x += 2) ::vorn::SetPixel(dc, x, y, highlight);
}

// Answering 1 says that the background is done, so Windows does not erase it. OnPaintMessage
// paints it, and erasing first would make the picture flicker.
LRESULT CPellanImage::OnEraseBkgndMessage(WPARAM, LPARAM) { return 1; }

LRESULT CPellanImage::OnSizeMessage(WPARAM, LPARAM) {
  UpdateScrollBars();
  Repaint();
  return Default();
}

LRESULT CPellanImage::OnLButtonUpMessage(WPARAM, LPARAM) {
  const LRESULT answer = Default();
  // A click plays an animation again from its first frame, also one that had stopped after its
  // last.
  if (viewer_ && viewer_->IsAnimated()) {
    viewer_->SetFrameIndex(0);
    ScheduleAnimation();
  }
  if (enabled_) ::vorn::SetFocus(hwnd);
  return answer;
}

LRESULT CPellanImage::OnFocusMessage(WPARAM, LPARAM) {
  const LRESULT answer = Default();
  // The focus mark depends on who has the focus, so both gaining and losing it need a repaint.
  Repaint();
  return answer;
}

// 0 asks for no keys, so Tab and the arrows stay with the dialog handling and move between
// controls.
LRESULT CPellanImage::OnGetDlgCodeMessage(WPARAM, LPARAM) { return 0; }

// ---- scrolling (a field viewer at alignment 1) ----

void CPellanImage::UpdateScrollBars() {
  if (!hwnd) return;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  ImageScrollRanges ranges;
  // An empty client, as of a minimised window, is kept out, since it would give meaningless ranges
  // and bars.
  if (IsViewerControl() && alignment_ == kAlignTopLeft && viewer_ && client.right > 0 && client.bottom > 0) {
    // The client as it is without bars.
    const LONG_PTR own = GetWindowLongW(hwnd, GWL_STYLE);
    const int v = GetSystemMetrics(SM_CXVSCROLL), s = GetSystemMetrics(SM_CYHSCROLL);
    // The client rectangle leaves out bars that are showing, so their sizes are added back: 183
    // with a bar of 17 gives 200 again. Otherwise the result would depend on the bars it sets, and
    // the size messages they cause could switch them on and off.
    SIZE whole{client.right + ((own & WS_VSCROLL) ? v : 0), client.bottom + ((own & WS_HSCROLL) ? s : 0)};
    ranges = ImageScrollRangesFor(viewer_->PictureSize(), whole, v, s);
    // A smaller picture or a larger window shortens the range, so an old origin may lie beyond it
    // and is pulled back.
    viewer_->scrollOrigin.x = std::clamp<LONG>(viewer_->scrollOrigin.x, 0, ranges.horizontal);
    viewer_->scrollOrigin.y = std::clamp<LONG>(viewer_->scrollOrigin.y, 0, ranges.vertical);
  } else if (viewer_) {
    viewer_->scrollOrigin = {0, 0};
  }
  // A range from 0 to 0 makes Windows hide that bar, so these calls also remove bars no longer
  // needed.
  const POINT origin = viewer_ ? viewer_->scrollOrigin : POINT{0, 0};
  ::vorn::SetScrollRange(hwnd, SB_HORZ, 0, ranges.horizontal, 1);
  ::vorn::SetScrollPos(hwnd, SB_HORZ, origin.x, 1);
  ::vorn::SetScrollRange(hwnd, SB_VERT, 0, ranges.vertical, 1);
  ::vorn::SetScrollPos(hwnd, SB_VERT, origin.y, 1);
  Repaint();
}

void CPellanImage::Scroll(bool vertical, int code, int position) {
  if (!viewer_ || !hwnd) return;
  RECT client{};
  ::vorn::GetClientRect(hwnd, &client);
  const SIZE picture = viewer_->PictureSize();
  LONG& origin = vertical ? viewer_->scrollOrigin.y : viewer_->scrollOrigin.x;
  const int next = ImageScrollOrigin(code, origin, position, vertical ? client.bottom : client.right,
                                     vertical ? picture.cy : picture.cx);
  if (next == origin) return;
  // The contents move against the origin: going down from 0 to 20 gives -20, which shifts the
  // pixels up. Only the strip uncovered is then invalidated and painted.
  const int delta = origin - next;
  origin = next;
  ::vorn::ScrollWindowEx(hwnd, vertical ? 0 : delta, vertical ? delta : 0, nullptr, nullptr, nullptr, nullptr,
                         SW_INVALIDATE);
  ::vorn::SetScrollPos(hwnd, vertical ? SB_VERT : SB_HORZ, next, 1);
}

LRESULT CPellanImage::OnScrollMessage(WPARAM wParam, LPARAM) {
  // The message carries the thumb position in 16 signed bits, so dragging reaches 32767 at most.
  Scroll(true, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
  return 0;
}

LRESULT CPellanImage::OnHScrollMessage(WPARAM wParam, LPARAM) {
  Scroll(false, LOWORD(wParam), static_cast<int16_t>(HIWORD(wParam)));
  return 0;
}

// ---- animation and the close timer ----

void CPellanImage::ScheduleAnimation() {
  if (!hwnd) return;
  if (animationTimer_ >= 0) ::vorn::KillTimer(hwnd, kAnimationTimer);
  animationTimer_ = -1;
  if (!viewer_ || !viewer_->IsAnimated()) return;
  if (viewer_->PassEnded()) {
    // The last frame has shown: again from the first, or the end.
    if (!loop_) return;
    viewer_->SetFrameIndex(0);
  }
  animationTimer_ =
      static_cast<int>(::vorn::SetTimer(hwnd, kAnimationTimer, static_cast<UINT>(viewer_->FrameDelay()), nullptr));
}

LRESULT CPellanImage::OnTimerMessage(WPARAM wParam, LPARAM) {
  // The close timer is a one-shot: it is ended before the frame is asked to close, so a slow close
  // does not bring a second request.
  if (wParam == kCloseTimer) {
    ::vorn::KillTimer(hwnd, kCloseTimer);
    closeTimer_ = -1;
    CloseOwnerFrame();
    return 0;
  }
  if (wParam != kAnimationTimer) return Default();
  ::vorn::KillTimer(hwnd, kAnimationTimer);
  animationTimer_ = -1;
  // The picture may have been taken away since the timer was set.
  if (!viewer_) return 0;
  viewer_->DrawNextFrame();
  Repaint();
  // In a field viewer one pass only, unless the setting plays for ever.
  loop_ = PlayForever() || !IsViewerControl();
  ScheduleAnimation();
  return 0;
}

// ---- clipboard, files, commands ----

bool CPellanImage::CanPaste() {
  // These are the three formats that PictureFromClipboard can read; the two lists have to stay in
  // step, or Paste would be offered and do nothing.
  return IsClipboardFormatAvailable(CF_DIB) || IsClipboardFormatAvailable(CF_BITMAP) ||
         IsClipboardFormatAvailable(CF_METAFILEPICT);
}

// The clipboard's picture as a file's bytes, in this order: a DIB as a BMP
// file, a metafile picture as a placeable metafile, a bitmap as a BMP file.
bool CPellanImage::PictureFromClipboard(std::vector<uint8_t>& bmpFile) {
  if (!OpenClipboard(hwnd)) return false;
  // The clipboard has to be closed on every way out, since other programs cannot open it until
  // then.
  struct CloseAtEnd {
    ~CloseAtEnd() { CloseClipboard(); }
  } close;
  if (HANDLE data = IsClipboardFormatAvailable(CF_DIB) ? GetClipboardData(CF_DIB) : nullptr) {
    const size_t size = GlobalSize(data);
    const auto* bytes = static_cast<const uint8_t*>(GlobalLock(data));
    // A block smaller than the bitmap header cannot be a DIB. The lock is taken back before
    // leaving, as the data belongs to the clipboard.
    if (!bytes || size < sizeof(BITMAPINFOHEADER)) {
      if (bytes) GlobalUnlock(data);
      return false;
    }
    // A DIB is a BMP file without its 14-byte file header. Of that header the signature and the
    // total length are filled in, and the other eight bytes stay 0.
    bmpFile.assign(14, 0);
    const uint32_t total = static_cast<uint32_t>(size + 14);
    bmpFile[0] = 'B';
    bmpFile[1] = 'M';
    // Low byte first: a DIB of 1064 bytes makes a total of 1078, hexadecimal 436, stored as 36 04
    // 00 00.
    for (int i = 0; i < 4; ++i) bmpFile[2 + i] = static_cast<uint8_t>(total >> (8 * i));
    bmpFile.insert(bmpFile.end(), bytes, bytes + size);
    GlobalUnlock(data);
    return true;
  }
  if (HANDLE data = IsClipboardFormatAvailable(CF_METAFILEPICT) ? GetClipboardData(CF_METAFILEPICT) : nullptr) {
    // A metafile picture becomes a placeable metafile file's bytes.
    const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(data));
    // The size is checked before the structure is read. An undersized block leaves bmpFile as it
    // came, which Paste passes in empty, so the answer is false.
    if (picture && GlobalSize(data) >= sizeof(METAFILEPICT)) bmpFile = ClipboardMetafileBytes(*picture);
    if (picture) GlobalUnlock(data);
    return !bmpFile.empty();
  }
  // The bitmap stays the clipboard's property, so it is converted here but not deleted.
  if (auto bitmap = static_cast<HBITMAP>(IsClipboardFormatAvailable(CF_BITMAP) ? GetClipboardData(CF_BITMAP) : nullptr)) {
    RgbImage picture;
    if (!RgbImageFromBitmap(bitmap, picture)) return false;
    bmpFile = EncodeBitmapFile(picture);
    return true;
  }
  return false;
}

void CPellanImage::Paste() {
  if (readOnly_) return;
  std::vector<uint8_t> file;
  if (!PictureFromClipboard(file)) return;
  // The picture goes through a file of a unique name in the folder for
  // temporary files, removed whatever the load gives.
  const std::u16string name = TemporaryFileName(u"img");
  if (name.empty()) return;
  struct RemoveFile {
    const std::u16string& path;
    ~RemoveFile() { DeleteFileW(path.c_str()); }
  } remove{name};
  // remove is set up before the write, so the file goes even if writing fails; TemporaryFileName
  // has created it already.
  if (!WriteWholeFile(name, file)) return;
  const bool fieldSource = reader_.sourceIsField;
  // With a field source the picture is stored in the field and read back from there, so the record
  // changes. Otherwise only the picture shown changes.
  if (fieldSource) {
    if (LoadFileIntoLinkedField(*this, name)) UpdateDisplay();
  } else {
    SetFileSource(name);
  }
  UpdateScrollBars();
}

// ---- the context menu, saving and opening ----

LRESULT CPellanImage::OnRButtonUpMessage(WPARAM, LPARAM) {
  if (!enabled_) return 0;
  ::vorn::SetFocus(hwnd);
  RunControlPopupMenu(*this, kImageMenu);
  return 0;
}

void CPellanImage::OnUpdatePaste(CommandUpdate* update) { update->Enable(!readOnly_ && CanPaste()); }
void CPellanImage::OnUpdateOpen(CommandUpdate* update) { update->Enable(!readOnly_); }
// Finding out whether saving is possible may decode the picture here; a picture that cannot be
// decoded leaves the command disabled.
void CPellanImage::OnUpdateSave(CommandUpdate* update) { update->Enable(viewer_ && (viewer_->IsDecoded() || viewer_->Decode())); }

void CPellanImage::SavePicture() {
  if (!viewer_ || !(viewer_->IsDecoded() || viewer_->Decode())) return;
  CFileTypeList kinds;
  AddSaveImageKinds(kinds, viewer_->AllowsJpegSave());
  const std::u16string name = ChooseFileOfKinds(hwnd, std::u16string(ResourceString(kSaveImageTitle)), kinds, true);
  if (!name.empty()) SavePictureAs(name);
}

void AddSaveImageKinds(CFileTypeList& list, bool allowJpeg) {
  // Starts from the kinds already in the list. With an empty list, no JPEG and 42 as the preferred
  // kind, 44 comes first, 48 is added behind it and 42 is put in front: 42, 44, 48. If the
  // preferred kind is not among those added after 44, the order stays as built.
  std::vector<uint16_t> kinds = list.Kinds();
  kinds.push_back(44);  // GIF, always first of these
  std::vector<uint16_t> after;
  if (allowJpeg) after = {45, 46, 47};
  after.push_back(48);
  after.push_back(42);
  // The image category's preferred kind goes to the front.
  const FileKind preferred = PreferredFileKindOfCategory(kImageFileCategory);
  for (uint16_t kind : after) {
    if (kind == preferred) kinds.insert(kinds.begin(), kind);
    else kinds.push_back(kind);
  }
  // The list is built again from the start because the preferred kind may have moved to its front.
  list = CFileTypeList();
  for (uint16_t kind : kinds) list.Add(kind);
}

void CPellanImage::SavePictureAs(const std::u16string& name) {
  // Any kind the viewer cannot write is error 1 with the name.
  if (viewer_ && !viewer_->SaveAs(name, FileKindOfName(name))) ThrowRuntimeError(kErrorCannotCreate, name);
}

void CPellanImage::OpenPictureFile() {
  if (readOnly_) return;
  const CFileTypeList kinds(kImageFileCategory);
  const std::u16string name = ChooseFileOfKinds(hwnd, std::u16string(ResourceString(kOpenImageTitle)), kinds, false);
  if (!name.empty()) OpenPicture(name);
}

void CPellanImage::OpenPicture(const std::u16string& name) {
  if (reader_.sourceIsField) {
    // The field takes the file; the picture is the field's again.
    if (!LoadFileIntoLinkedField(*this, name)) return;
    empty_ = false;
    UpdateDisplay();
    // Only a field source has changed the form's data; a file merely shown has not.
    TellFormFieldChanged();
  } else if (!SetFileSource(name)) {
    return;
  }
  UpdateScrollBars();
  Repaint();
}

LRESULT CPellanImage::OnDropFilesMessage(WPARAM wParam, LPARAM) {
  auto drop = reinterpret_cast<HDROP>(wParam);
  // A running form hands the drop on, handle included, so DragFinish is not called on this path.
  // The rest handles a drop in the designer.
  if (FormIsRunning() && hwnd) {
    ControlOnDropFiles(*this, drop);
    return 0;
  }
  // The index 0xFFFFFFFF asks for the number of files. Only a single file is accepted; with
  // several, the length stays 0 and the error below is raised.
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFFu, nullptr, 0);
  const UINT length = count == 1 ? DragQueryFileW(drop, 0, nullptr, 0) : 0;
  std::u16string name(length, u'\0');
  // The call needs room for a closing null, which falls on the string's own terminator and so
  // within its buffer. A copied length other than the one announced counts as unreadable.
  const bool read = count == 1 && length > 0 && length <= kDroppedNameLimit &&
                    DragQueryFileW(drop, 0, name.data(), length + 1) == length;
  // The handle is released before the test, so the error does not leak it.
  DragFinish(drop);
  if (!read) ThrowRuntimeError(kErrorDropUnreadable);
  SetFileSource(name);
  UpdateDisplay();
  UpdateScrollBars();
  if (hwnd) ::vorn::SetFocus(hwnd);
  return 0;
}

void CPellanImage::ForwardToParent() {
  if (CWnd* parent = GetParent()) ::vorn::SendMessageW(parent->hwnd, WM_COMMAND, kCommandForward, 0);
}

// ---- IMemoEditor ----

void CPellanImage::SetMemoOwner(bool, CPellanPanelObject* owner) {
  viewerOwner_ = owner;
  // The viewer shows the field its owner is linked to.
  if (owner) owner->WithLinkedField([&](CVar& field) { DataLinkOverride(field); });
  if (hwnd) ::vorn::DragAcceptFiles(hwnd, !readOnly_);
}

int CPellanImage::AcceptMemo() {
  // For a field source UpdateDisplay reads the bytes again, so the viewer then shows the field's
  // present contents.
  UpdateDisplay();
  UpdateScrollBars();
  return 1;
}

CWnd* CPellanImage::OwnerFrame() { return FormWindow(); }

int CPellanImage::MemoNaturalSize(int32_t* width, int32_t* height) {
  SIZE size = PictureSize();
  // Without a picture the default control size is reported, measured from an origin of 0, 0 so
  // that right and bottom are the width and height. Either pointer may be null.
  if (size.cx <= 0 || size.cy <= 0) {
    const RECT r = MediaDefaultRect({0, 0, 0, 0}, Container());
    size = {r.right, r.bottom};
  }
  if (width) *width = size.cx;
  if (height) *height = size.cy;
  return 1;
}

int CPellanImage::MemoCanClose() {
  Repaint();
  return 1;
}

void CPellanImage::CloseOwnerFrame() {
  // Posted, not sent: closing the frame may destroy this control, and the method that asked for
  // it, such as the timer handler, has to return first.
  if (CWnd* frame = OwnerFrame(); frame && frame->hwnd) ::vorn::PostMessageW(frame->hwnd, WM_CLOSE, 0, 0);
}

// Zero or less closes at once; 5 sets a timer of 5000 ms. While a close is pending, a further
// positive call changes nothing, and without a window no timer is set.
void CPellanImage::CloseAfter(int seconds) {
  if (seconds <= 0) {
    CloseOwnerFrame();
    return;
  }
  if (hwnd && closeTimer_ < 0)
    closeTimer_ = static_cast<int>(::vorn::SetTimer(hwnd, kCloseTimer, static_cast<UINT>(seconds) * 1000, nullptr));
}

// ---- web output ----

void CPellanImage::WriteHtml() {
  if (empty_ || !viewer_ || !FormatGoesToPages(detectedFormat_)) return;
  if (hwnd) ::vorn::UpdateWindow(hwnd);
  RECT r = pixelRect_;
  // A fitted control is written at the picture's size, since pixelRect_ may still hold the size
  // from before the picture was loaded.
  if (alignment_ == kAlignFitControl) {
    const SIZE size = PictureSize();
    r.right = r.left + size.cx;
    r.bottom = r.top + size.cy;
  }
  WriteHtmlAt(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

void CPellanImage::WriteHtmlAt(int left, int top, int width, int height) {
  // The same tests as in WriteHtml, because this method can be called directly with a place of the
  // caller's choosing.
  if (empty_ || !viewer_ || !FormatGoesToPages(detectedFormat_)) return;
  // AddImage takes top before left, the other way round from this method's own parameters.
  GetHtmlRenderer()->AddImage(top, left, width, height, reader_.sourceName, sourceText_, 0, {}, {}, webText1, webText2,
                              webNumber, 0, LanguageObject(), 0);
}

int32_t CPellanImage::WebImageFile(std::u16string& name, bool& temporary, uint32_t background) {
  name.clear();
  temporary = false;
  // Returns the kind of file a page can use, or kNoFileKind. temporary becomes true only for a
  // file made here, which is then the caller's to delete.
  if (empty_ || !viewer_) return kNoFileKind;
  const int32_t format = reader_.format ? reader_.format : detectedFormat_;
  const bool kept = format == kImageJpg || format == kImageXbm || format == kImageGif;
  // Decoded first, so that the questions about animation and transparency below are put to a
  // decoded picture.
  if (kept && format == kImageGif && !viewer_->IsDecoded()) viewer_->Decode();
  bool redraw = !kept;
  // Below kAlignFitControl the picture has to be redrawn to show the alignment. A GIF that is
  // animated or transparent is left as it is, since a JPEG would lose both. A BMP is redrawn at
  // every alignment, as it is not among the kept formats.
  if (kept && alignment_ < kAlignFitControl)
    redraw = format != kImageGif || (!viewer_->IsAnimated() && !viewer_->HasTransparentColor());
  if (!redraw && !reader_.sourceIsResource) {
    // For a field the name stays empty while a kind is still returned: there is no file, and the
    // bytes are in the field.
    if (!reader_.sourceIsField) name = reader_.sourceName;
    return FileKindOfFormat(format);
  }
  if (!viewer_->IsDecoded() && !viewer_->Decode()) return kNoFileKind;
  const RgbImage* picture = viewer_->CurrentPicture();
  if (!picture || picture->width <= 0 || picture->height <= 0) return kNoFileKind;
  // The picture as the control shows it, on a canvas of the control's size
  // where the alignment asks for one.
  const int w = std::max<int>(1, pixelRect_.right - pixelRect_.left), h = std::max<int>(1, pixelRect_.bottom - pixelRect_.top);
  RgbImage drawn = RedrawnForPage(*picture, alignment_, w, h, background);
  std::vector<uint8_t> jpeg;
  if (!EncodeJpeg(drawn, kConvertedJpegQuality, jpeg)) return kNoFileKind;
  const std::u16string file = TemporaryFileName(u"web");
  if (file.empty()) return kNoFileKind;
  // The file exists even when the write fails, since making its name created it, so it is deleted
  // here.
  if (!WriteWholeFile(file, jpeg)) {
    DeleteFileW(file.c_str());
    return kNoFileKind;
  }
  name = file;
  temporary = true;
  return FileKindOfFormat(kImageJpg);
}

// ---- language members ----

namespace {

// The dataSource builder: the picture builder over the current text (a
// binary field's text too), its choice assigned as a program would.
constexpr int16_t kImageDataSourceBuilder = 20;
intptr_t ImageDataSourceBuilder(ISupports*, AccessorValue* value, int) {
  ISupports* object = value ? value->object : nullptr;
  if (!object) return 0;
  // The text starts out empty and is filled only when dataSource reads as characters, so a Field
  // object opens the builder with no text.
  CVar current = LogicalFalseCell();
  std::u16string text;
  if (GetMemberByName(object, u"dataSource", current) && current.Is(kFlagCharacter)) text = std::u16string(current.View());
  current.Release();
  // Giving up in the builder returns 0 before anything is assigned, so the old dataSource stays
  // untouched.
  if (!RunNamedPropertyBuilder(u"RunImageToolForVar", 9, text, object, nullptr)) return 0;
  CVar chosen = LogicalFalseCell();
  chosen.SetString(text);
  // Released by a destructor, because the assignment below runs the dataSource code, which throws
  // for a file that cannot be read.
  ReleaseCellOnExit release{chosen};
  SetMemberByName(object, u"dataSource", chosen);
  MarkMemberSet(object, u"dataSource");
  return 1;
}

// clang-format off
enum : uint16_t {
  // The numbers run on from kImageRecords in this order, so an entry put in the middle would shift
  // the ones after it.
  kImageDataSourceRecord = kImageRecords, kImageAlignmentRecord, kImageTransparentRecord, kImageEnabledRecord,
  kImageValueRecord,
};
// Each row ties a member name to a slot of the image interface. The operation behind the slot
// comes from ImageModule::Register, so a new row needs a registration there and, to be listed for
// the class, an entry in kImageMembers.
const MemberRecord kImageRows[] = {
    //       number                   name            cat type               flags interface       op
    Property(kImageDataSourceRecord,  u"dataSource",  0,  kMemberValue,      kRecordHasBuilder, kIidImageProps, kImageDataSourceSlot, {0, 0, nullptr}, 0, kImageDataSourceBuilder),
    Property(kImageAlignmentRecord,   u"alignment",   0,  kMemberInteger,    0,    kIidImageProps, kImageAlignmentSlot),
    Property(kImageTransparentRecord, u"transparent", 0,  kMemberLogical,    0,    kIidImageProps, kImageTransparentSlot),
    Property(kImageEnabledRecord,     u"enabled",     0,  kMemberLogical,    0,    kIidImageProps, kImageEnabledSlot),
    Property(kImageValueRecord,       u"value",       0,  kMemberValue,      kRecordNeverSaved, kIidImageProps, kImageValueSlot),
};
// The Image's members in the order of its class descriptor; value last,
// the field viewer's way to hand the picture over.
const uint16_t kImageMembers[] = {
    kRecordClassName, kRecordBaseClassName, kHwndRecord, kVisibleRecord, kPrintableRecord, kHeightRecord,
    kLeftRecord, kTopRecord, kWidthRecord, kParentRecord, kMetricRecord, kFormRecord, kBeforeRecord, kIdRecord,
    kImageDataSourceRecord, kImageAlignmentRecord, kNameRecord, kMousePointerRecord, kPageNoRecord,
    kBorderStyleRecord, kImageEnabledRecord, kAnchorRecord, kDragEffectRecord, kAllowDropRecord, kSpeedTipRecord,
    kImageValueRecord, kEndOfMembers,
};
// clang-format on

}  // namespace

// Runs once; the flag is set before the work, so a repeated call returns at once. It adds the
// member rows, ties the slots they name to methods of CPellanImage, and then registers the class
// with its member list and its one method.
void ImageModule::Register() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  RegisterControlBaseMembers();
  AddMemberRecords(kImageRows, std::size(kImageRows));
  RegisterInterfaceOperation(kIidImageProps, kImageDataSourceSlot, CellMemberAccessor<&CPellanImage::DataSource>);
  RegisterInterfaceOperation(kIidImageProps, kImageDataSourceBuilder, ImageDataSourceBuilder);
  RegisterInterfaceOperation(kIidImageProps, kImageAlignmentSlot, IntegerAccessor<CPellanImage, &CPellanImage::Alignment>);
  RegisterInterfaceOperation(kIidImageProps, kImageTransparentSlot, LogicalMemberAccessor<&CPellanImage::Transparent>);
  RegisterInterfaceOperation(kIidImageProps, kImageEnabledSlot, LogicalMemberAccessor<&CPellanImage::Enabled>);
  RegisterInterfaceOperation(kIidImageProps, kImageValueSlot, CellMemberAccessor<&CPellanImage::ValueMember>);
  RegisterImageOutputOperations();
  // Image files previewed in someone else's window show in an image view.
  RegisterImageViewerPreview(CreateEmbeddedImageView);
  // The answer for "release" is dereferenced unchecked, so the aggregate must have it. The array
  // is static because its address is handed on, and the zero record ends it.
  static const MethodRecord methods[] = {*FindAggregateMethod(u"release"), {0, nullptr, 0, nullptr, nullptr, 0, 0}};
  SetClassMembers(kClassImage, kImageMembers, methods);
  ControlModule<kImageInfo>::Register();
}

}  // namespace vorn
