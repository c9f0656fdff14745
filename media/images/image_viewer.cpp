/*
 * Turns a file, a field's blob, a memory block or a bitmap resource into a picture that can be
 * drawn. FromReader runs the needed order: OpenFile, Measure, DetectFormat, which offers the
 * source to Import format by format until one accepts it, and last the decoding. CImageViewer
 * keeps its data in layers: the encoded bytes_, the frames_ or metafile_ that Decode makes from
 * them, and the bitmaps_ that Draw makes from the frames. ReleaseDecoded drops the later layers
 * and the next Draw builds them again. The animation index frame_ runs one ahead of the frame
 * shown, which ShownFrame and FrameDelay rely on.
 */
#include "media/images/image_viewer.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "host/os/files.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/kernel_objects.h"
#include "media/images/bitmap_file.h"
#include "media/images/eps_picture.h"
#include "media/images/raster_readers.h"

namespace vorn {

namespace {

// Pictures are read whole: a file larger than this is no picture here.
constexpr int64_t kMaxPictureFileBytes = int64_t{512} << 20;
constexpr int kHalftoneStretch = 4;

bool DecodeIcon(const uint8_t* data, size_t size, RgbImage& image) {
  HICON icon = IconFromFileBytes(data, size, false, 0);
  if (!icon) return false;
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;
  const bool read = IconPicture(icon, &width, &height, nullptr, &pixels) && PictureSizeAllowed(width, height) &&
                    pixels.size() >= static_cast<size_t>(width) * height;
  if (read) {
    image.width = width;
    image.height = height;
    image.rgb.resize(static_cast<size_t>(width) * height * 3);
    for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
      // Composed over white where the icon is transparent.
      const uint32_t p = pixels[i], a = p >> 24;
      for (int c = 0; c < 3; ++c) {
        const uint32_t channel = (p >> (16 - 8 * c)) & 0xFF;
        // Weighted average with white. For channel 200 and alpha 128 this is (25600 + 32385) / 255
        // = 227; alpha 0 gives 255, and alpha 255 leaves the channel unchanged.
        image.rgb[i * 3 + c] = static_cast<uint8_t>((channel * a + 255 * (255 - a)) / 255);
      }
    }
  }
  DestroyIcon(icon);
  return read;
}

}  // namespace

bool DecodePicture(const uint8_t* data, size_t size, int32_t format, RgbImage& image,
                   std::vector<uint8_t>* transparent) {
  // Cleared first so that a list from an earlier picture does not survive a format that reports no
  // transparency; PNG and EPS are the two that are handed the list.
  if (transparent) transparent->clear();
  switch (format) {
    case kImageBmp:
    case kImageBmpResource: return DecodeBitmapFile(data, size, image);
    case kImagePng: return DecodePng(data, size, image, transparent);
    case kImageJpg: return DecodeJpeg(data, size, image);
    case kImageGif: return DecodeGif(data, size, 0xFFFFFF, image) == GifResult::kOk;
    case kImageIco: return DecodeIcon(data, size, image);
    case kImagePcx: return DecodePcx(data, size, image);
    case kImageXbm: return DecodeXbm(data, size, image);
    case kImageTif: return DecodeTiff(data, size, image);
    case kImageEps: return DecodeEps(data, size, image, transparent);
    case kImageWmf:
    case kImageEmf: {
      MetafilePicture metafile;
      return metafile.Read(data, size, format) && metafile.Render(image);
    }
    default: return false;  // detected, but no reader here yet
  }
}

// ---- the reader ----

namespace {
constexpr size_t kCopyChunk = 8192;
}  // namespace

CImageReader::~CImageReader() {
  CloseSource();
  // CloseBlob goes through the field pointer, so a field whose blob was opened must outlive the
  // reader, or be detached first with SetFieldSource or Reset.
  if (field_ && blobOpened_) field_->CloseBlob();
}

void CImageReader::SetFieldSource(IImageFieldSource* field) {
  CloseSource();
  if (field_ && blobOpened_) field_->CloseBlob();
  blobOpened_ = false;
  memory_.clear();
  memoryOpen_ = false;
  field_ = field;
  sourceIsField = field != nullptr;
  fromFile = false;
}

void CImageReader::SetMemory(std::vector<uint8_t> bytes) {
  CloseSource();
  memory_ = std::move(bytes);
  memoryOpen_ = true;
  fromFile = false;
}

bool CImageReader::OpenFile(std::u16string_view path) {
  sourceName = std::u16string(path);
  // Drops the block because OpenFile() returns early while memoryOpen_ is set, and the named file
  // would then not be opened.
  memory_.clear();
  memoryOpen_ = false;
  return OpenFile();
}

bool CImageReader::OpenFile() {
  if (sourceIsField || sourceIsResource || memoryOpen_) return true;
  CloseSource();
  HANDLE file = CreateFileW(sourceName.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  file_ = file;
  fromFile = true;
  return true;
}

bool CImageReader::Measure() {
  dataLength = dataStart = 0;
  if (sourceIsField) {
    if (field_ && field_->HasCurrentRecord()) {
      // Measuring again reopens the blob, so the one from the last call is closed first and opens
      // and closes stay paired.
      if (blobOpened_) field_->CloseBlob();
      dataLength = field_->OpenBlob();
      blobOpened_ = true;
    }
  } else if (memoryOpen_) {
    dataLength = static_cast<int64_t>(memory_.size());
  } else if (!sourceIsResource && file_) {
    int64_t size = 0;
    if (GetFileSizeEx(file_, &size) && size > 0) dataLength = size;
  }
  if (dataLength > 0 && sourceIsField) {
    // A blob of 1000 bytes with an 8-byte header gives dataStart 8 and dataLength 992. A header
    // longer than the blob is cut to it: 5 bytes with a header of 8 give dataStart 5 and length 0.
    // field_ is not null here, since a field source gets a positive length only from OpenBlob.
    const int64_t header = std::max<int32_t>(field_->BlobHeaderSize(), 0);
    dataStart = std::min(header, dataLength);
    dataLength -= dataStart;
  }
  if (dataLength < 0) dataLength = 0;
  return true;
}

size_t CImageReader::ReadAt(int64_t offset, void* buffer, size_t count) {
  if (offset < 0 || !buffer || count == 0 || sourceIsResource) return 0;
  // Callers count from the picture's first byte; dataStart moves that past the blob's header, so
  // Measure must have run.
  const int64_t at = offset + dataStart;
  if (sourceIsField) {
    if (!field_ || !field_->HasCurrentRecord()) return 0;
    return field_->ReadBlob(at, static_cast<uint8_t*>(buffer), count);
  }
  if (memoryOpen_) {
    if (at >= static_cast<int64_t>(memory_.size())) return 0;
    const size_t n = std::min(count, memory_.size() - static_cast<size_t>(at));
    std::memcpy(buffer, memory_.data() + at, n);
    return n;
  }
  if (!file_ || !SetFilePointerEx(file_, at, nullptr, FILE_BEGIN)) return 0;
  size_t done = 0;
  while (done < count) {
    // The host reads at most a DWORD's worth at a time.
    const DWORD want = static_cast<DWORD>(std::min<size_t>(count - done, 1u << 30));
    DWORD got = 0;
    // A short read goes round again. Success with 0 bytes is the end of the file, and without that
    // test the loop would not end.
    if (!ReadFile(file_, static_cast<uint8_t*>(buffer) + done, want, &got, nullptr) || got == 0) break;
    done += got;
  }
  return done;
}

bool CImageReader::ReadAll(std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (dataLength <= 0 || dataLength > kMaxPictureFileBytes) return false;
  bytes.resize(static_cast<size_t>(dataLength));
  // All or nothing: a file that shrank after Measure gives fewer bytes and is refused, so no
  // decoder gets a cut-off buffer from here.
  if (ReadAt(0, bytes.data(), bytes.size()) != bytes.size()) {
    bytes.clear();
    return false;
  }
  return true;
}

bool CImageReader::CloseSource() {
  if (!file_) return false;
  CloseHandle(file_);
  file_ = nullptr;
  return true;
}

std::unique_ptr<CImageReader> CImageReader::CopyToTempFile(int64_t offset, int64_t count) {
  std::vector<uint8_t> chunk(kCopyChunk);
  char16_t folder[MAX_PATH + 1] = {};
  char16_t name[MAX_PATH + 1] = {};
  // GetTempFileNameW with 0 creates the empty file itself, so each failure after this point has to
  // delete it.
  if (!GetTempPathW(MAX_PATH, folder) || !GetTempFileNameW(folder, u"img", 0, name)) return nullptr;
  // The name is made unique by creating the file; it is written anew.
  HANDLE out = CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (out == INVALID_HANDLE_VALUE) {
    DeleteFileW(name);
    return nullptr;
  }
  bool copied = true;
  for (;;) {
    // Reads a full chunk and keeps what count still asks for. With count 10000 the pieces are 8192
    // and 1808; with 16384 they are two of 8192, and a third round with nothing ends the loop. A
    // source shorter than count ends the copy early and still counts as success.
    const size_t got = count > 0 ? ReadAt(offset, chunk.data(), kCopyChunk) : 0;
    const size_t take = static_cast<size_t>(std::min<int64_t>(static_cast<int64_t>(got), std::max<int64_t>(count, 0)));
    DWORD written = 0;
    if (take > 0 && (!WriteFile(out, chunk.data(), static_cast<DWORD>(take), &written, nullptr) || written != take)) {
      copied = false;
      break;
    }
    offset += static_cast<int64_t>(take);
    count -= static_cast<int64_t>(take);
    // A short piece is the source's end (or the count's).
    if (take < kCopyChunk) break;
  }
  // Opened without sharing, the file cannot be deleted until this handle is closed.
  CloseHandle(out);
  if (!copied) {
    DeleteFileW(name);
    return nullptr;
  }
  // The new reader carries just the name and does not delete the file when destroyed; that is left
  // to the caller.
  auto reader = std::make_unique<CImageReader>();
  reader->sourceName = name;
  return reader;
}

int CImageReader::DetectFormat(int32_t& given, std::unique_ptr<CImageViewer>* importer) {
  if (given == kImageUnknown) given = format;
  const int32_t first = given;
  std::unique_ptr<CImageViewer> found = NewImageImporter(*this, first);
  if (!found) {
    given = kImageUnknown;
    // The lowest number that accepts the source wins, so the numbering decides between formats
    // whose checks overlap. The first choice is skipped, having already been refused.
    for (int32_t f = kImagePcx; f <= kImagePng && !found; ++f) {
      if (f == first) continue;
      found = NewImageImporter(*this, f);
      if (found) given = format = f;
    }
  }
  const bool accepted = found != nullptr;
  if (importer) *importer = std::move(found);
  return accepted ? 0 : 1;
}

void CImageReader::Reset() {
  CloseSource();
  if (field_ && blobOpened_) field_->CloseBlob();
  field_ = nullptr;
  blobOpened_ = false;
  memory_.clear();
  memory_.shrink_to_fit();
  memoryOpen_ = false;
  sourceName.clear();
  sourceIsField = sourceIsResource = fromFile = quiet = false;
  format = kImageUnknown;
  readerWord = 0;
  module = nullptr;
  dataLength = dataStart = 0;
}

std::unique_ptr<CImageViewer> NewImageImporter(CImageReader& reader, int32_t format) {
  if (format < kImagePcx || format > kImagePng) return nullptr;
  return CImageViewer::Import(reader, format);
}

int CreateImageImporter(int32_t format, CImageReader& reader, std::unique_ptr<CImageViewer>& importer) {
  importer = NewImageImporter(reader, format);
  return importer ? 0 : 1;
}

// ---- the viewer ----

std::unique_ptr<CImageViewer> CImageViewer::FromBytes(std::vector<uint8_t> bytes) {
  CImageReader reader;
  reader.SetMemory(std::move(bytes));
  return FromReader(reader);
}

std::unique_ptr<CImageViewer> CImageViewer::FromReader(CImageReader& reader) {
  std::unique_ptr<CImageViewer> viewer;
  int32_t format = kImageUnknown;
  if (reader.OpenFile() && reader.Measure()) reader.DetectFormat(format, &viewer);
  // Closing before the decoding works because Import has copied the whole source into bytes_ or,
  // for a resource, already made the frames. viewer is still null when no format was accepted, so
  // DetectFormat's result needs no test.
  reader.CloseSource();
  if (viewer && viewer->ReadImage() != 0) viewer.reset();
  return viewer;
}

std::unique_ptr<CImageViewer> CImageViewer::Import(CImageReader& reader, int32_t format) {
  if (format == kImageBmpResource) return ImportBitmapResource(reader);
  uint8_t head[kImageHeaderBytes];
  // dataLength is a public field, and a negative value would turn into a huge count; the max stops
  // it at 0. A source shorter than the buffer is judged by the bytes that came.
  const size_t got = reader.ReadAt(0, head, std::min<int64_t>(sizeof head, std::max<int64_t>(reader.dataLength, 0)));
  if (!ImageHeaderAccepted(format, head, got)) return nullptr;
  auto viewer = std::make_unique<CImageViewer>();
  if (!reader.ReadAll(viewer->bytes_)) return nullptr;
  viewer->format_ = format;
  return viewer;
}

std::unique_ptr<CImageViewer> CImageViewer::ImportBitmapResource(CImageReader& reader) {
  // A bitmap of the reader's module by its name, or "#" and its number.
  if (!reader.sourceIsResource || !reader.module || reader.sourceName.empty()) return nullptr;
  const std::u16string& id = reader.sourceName;
  const std::u16string digits = id[0] == u'#' ? id.substr(1) : std::u16string();
  const bool numeric = !digits.empty() && digits.size() <= 5 &&
                       digits.find_first_not_of(u"0123456789") == std::u16string::npos;
  // "#123" loads resource number 123; "#12a" and "#123456" are looked up as names. The limit of 5
  // digits also keeps stoi from overflowing.
  LPCWSTR name = numeric ? MAKEINTRESOURCEW(std::stoi(std::string(digits.begin(), digits.end())))
                         : reinterpret_cast<LPCWSTR>(id.c_str());
  auto* bitmap = static_cast<HBITMAP>(LoadImageW(reader.module, name, IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR));
  if (!bitmap) return nullptr;
  std::vector<PictureFrame> frames(1);
  const bool read = RgbImageFromBitmap(bitmap, frames[0].picture);
  DeleteObject(bitmap);
  return read ? FromFrames(std::move(frames), kImageBmpResource) : nullptr;
}

std::unique_ptr<CImageViewer> CImageViewer::FromFrames(std::vector<PictureFrame> frames, int32_t format) {
  if (frames.empty()) return nullptr;
  auto viewer = std::make_unique<CImageViewer>();
  viewer->format_ = format;
  viewer->frames_ = std::move(frames);
  viewer->frameCount_ = static_cast<int32_t>(viewer->frames_.size());
  viewer->size_ = {viewer->frames_[0].picture.width, viewer->frames_[0].picture.height};
  for (const PictureFrame& f : viewer->frames_) viewer->seeThrough_ = viewer->seeThrough_ || !f.transparent.empty();
  return viewer;
}

bool CImageViewer::Decode() {
  if (IsDecoded()) return true;
  if (format_ == kImageGif) {
    // An animation: every frame with its delay, on white where transparent.
    std::vector<GifFrame> frames;
    if (DecodeGifFrames(bytes_.data(), bytes_.size(), 0xFFFFFF, frames) != GifResult::kOk) return false;
    seeThrough_ = false;
    for (GifFrame& f : frames) {
      seeThrough_ = seeThrough_ || !f.transparent.empty();
      frames_.push_back({std::move(f.picture), f.delayMs, std::move(f.transparent)});
    }
    size_ = {frames_[0].picture.width, frames_[0].picture.height};
    frameCount_ = static_cast<int32_t>(frames_.size());
    // The index is kept through a release so that an animation goes on where it was. An index
    // equal to the count is valid, as it marks the end of a pass; one beyond it goes back to 0.
    if (frame_ > frameCount_) frame_ = 0;
    return true;
  }
  PictureFrame frame;
  // An EPS file without a preview shows its text picture: a metafile on a
  // see-through background.
  std::vector<uint8_t> text;
  const bool epsText = format_ == kImageEps && EpsTextMetafile(bytes_.data(), bytes_.size(), text);
  if (format_ == kImageWmf || format_ == kImageEmf || epsText) {
    // Played when drawn; its pixels are rendered when first asked for.
    auto metafile = std::make_unique<MetafilePicture>();
    const bool read = epsText ? metafile->Read(text.data(), text.size(), kImageWmf)
                              : metafile->Read(bytes_.data(), bytes_.size(), format_);
    if (!read) return false;
    metafile_ = std::move(metafile);
    // The frame gets the size but no pixels. It is stored all the same, because a non-empty
    // frames_ is what IsDecoded tests; Draw plays metafile_ and CurrentPicture renders it.
    frame.picture.width = metafile_->Size().cx;
    frame.picture.height = metafile_->Size().cy;
  } else if (!DecodePicture(bytes_.data(), bytes_.size(), format_, frame.picture, &frame.transparent)) {
    return false;
  }
  seeThrough_ = epsText || !frame.transparent.empty();
  size_ = {frame.picture.width, frame.picture.height};
  frames_.push_back(std::move(frame));
  frameCount_ = 1;
  frame_ = 0;
  return true;
}

CImageViewer::~CImageViewer() { ReleaseBitmaps(); }

void CImageViewer::ReleaseBitmaps() {
  for (FrameBitmaps& b : bitmaps_)
    for (HBITMAP h : {b.picture, b.mask, b.cutOut})
      if (h) DeleteObject(h);
  bitmaps_.clear();
}

void CImageViewer::ReleaseDecoded() {
  // Frames made by a caller cannot be made again: they stay.
  if (bytes_.empty()) return;
  ReleaseBitmaps();
  frames_.clear();
  frames_.shrink_to_fit();
  metafile_.reset();
  metafilePage_ = RgbImage();
}

int32_t CImageViewer::ShownFrame() const {
  if (frames_.empty()) return 0;
  const int32_t shown = frame_ - 1;
  // With 3 frames the indexes 0, 1, 2, 3 show frames 0, 0, 1, 2; an index set past the end shows
  // the last frame.
  return shown <= 0 ? 0 : std::min(shown, frameCount_ - 1);
}

std::vector<int32_t> CImageViewer::DelayList() const {
  std::vector<int32_t> list;
  if (!IsAnimated()) return list;
  list.reserve(frames_.size() + 1);
  for (const PictureFrame& f : frames_) list.push_back(f.delayMs / 10);
  // Frames of 100, 200 and 300 ms give 30, 10, 20, 30: the last delay goes in front, as the last
  // frame is the one seen before frame 0 returns.
  list.insert(list.begin(), list.back());
  return list;
}

int32_t CImageViewer::FrameDelay() const {
  if (!IsAnimated() || frame_ >= frameCount_) return 0;
  // The frame before the index (the last one before frame 0) sets the wait.
  const size_t before = frame_ == 0 ? frames_.size() - 1 : static_cast<size_t>(frame_) - 1;
  const int32_t hundredths = (frames_[before].delayMs / 10) & 0xFF;
  // A delay of 100 ms waits 150 ms, or 250 ms at index 0. A delay of 0 waits 1000 ms. 3000 ms is
  // 300 hundredths, whose low 8 bits are 44, so the wait is 490 ms.
  return (hundredths ? hundredths * 10 : 950) + 50 + (frame_ == 0 ? 100 : 0);
}

void CImageViewer::DrawNextFrame() {
  // Stops at frameCount_, where the last frame shows and FrameDelay returns 0; going on from there
  // takes SetFrameIndex(0).
  if (IsAnimated() && frame_ < frameCount_) ++frame_;
}

const std::vector<uint8_t>& CImageViewer::CurrentTransparency() const {
  static const std::vector<uint8_t> none;
  if (frames_.empty()) return none;
  return frames_[static_cast<size_t>(ShownFrame())].transparent;
}

const RgbImage* CImageViewer::CurrentPicture() const {
  if (frames_.empty()) return nullptr;
  if (metafile_) {
    // On a white page at its natural size (none when that cannot be made).
    if (metafilePage_.rgb.empty() && !metafile_->Render(metafilePage_)) return nullptr;
    return &metafilePage_;
  }
  return &frames_[static_cast<size_t>(ShownFrame())].picture;
}

namespace {

// A bitmap of the drawing layer from rows of RGB, each pixel first given to
// `colour` (its index, its red-green-blue bytes) to change.
template <typename Colour>
HBITMAP BitmapOfRows(HDC dc, const RgbImage& picture, Colour colour) {
  // Top-down rows of blue, green and red, each padded to 4 bytes.
  const size_t stride = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t{3};
  // 5 pixels take 15 bytes and a stride of 16; 4 pixels take 12 and need no padding. Padding bytes
  // stay 0 from the vector.
  std::vector<uint8_t> bgr(stride * static_cast<size_t>(picture.height));
  for (int y = 0; y < picture.height; ++y) {
    const uint8_t* from = picture.rgb.data() + static_cast<size_t>(y) * picture.width * 3;
    uint8_t* to = bgr.data() + stride * static_cast<size_t>(y);
    for (int x = 0; x < picture.width; ++x) {
      uint8_t rgb[3] = {from[x * 3], from[x * 3 + 1], from[x * 3 + 2]};
      colour(static_cast<size_t>(y) * picture.width + x, rgb);
      to[x * 3] = rgb[2];
      to[x * 3 + 1] = rgb[1];
      to[x * 3 + 2] = rgb[0];
    }
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  // CBM_INIT copies the pixels into the new bitmap, so bgr may go on return. The caller owns the
  // handle; ReleaseBitmaps deletes those kept in bitmaps_.
  return CreateDIBitmap(dc, &info.bmiHeader, CBM_INIT, bgr.data(), &info, DIB_RGB_COLORS, bgr.size());
}

void Blit(HDC dc, const RECT& target, HDC memory, HBITMAP bitmap, SIZE size, DWORD rop) {
  HGDIOBJ old = SelectObject(memory, bitmap);
  const int w = target.right - target.left, h = target.bottom - target.top;
  if (w == size.cx && h == size.cy) {
    BitBlt(dc, target.left, target.top, w, h, memory, 0, 0, rop);
  } else {
    SetStretchBltMode(dc, kHalftoneStretch);
    StretchBlt(dc, target.left, target.top, w, h, memory, 0, 0, size.cx, size.cy, rop);
  }
  // A bitmap can be selected into one device context at a time, so the old one is put back to free
  // it for later draws and for DeleteObject.
  SelectObject(memory, old);
}

}  // namespace

void CImageViewer::Draw(HDC dc, const RECT& target) {
  // A PostScript printer prints an EPS picture's own PostScript.
  if (format_ == kImageEps && PassEpsToPostScript(dc, target, bytes_.data(), bytes_.size())) return;
  // Returns at once when frames exist and makes them again after ReleaseDecoded, so callers may
  // draw in either state.
  if (!Decode()) return;
  if (metafile_) {
    metafile_->Play(dc, target);
    return;
  }
  // A printer gets an animation's first picture, a screen the frame shown.
  const bool printing = GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER;
  const size_t index = printing ? 0 : static_cast<size_t>(ShownFrame());
  const RgbImage* picture = &frames_[index].picture;
  if (picture->width <= 0 || picture->height <= 0) return;
  // bitmaps_ runs parallel to frames_. The sizes differ on the first draw and after a release;
  // each slot then starts with null handles and is filled when its own frame is first drawn.
  if (bitmaps_.size() != frames_.size()) {
    ReleaseBitmaps();
    bitmaps_.assign(frames_.size(), FrameBitmaps{});
  }
  FrameBitmaps& made = bitmaps_[index];
  const std::vector<uint8_t>& transparent = frames_[index].transparent;
  if (!made.picture) {
    made.picture = BitmapOfRows(dc, *picture, [](size_t, uint8_t*) {});
    if (!made.picture) return;
  }
  // On paper the picture lies on the page's white; on screen transparent
  // pixels keep what is under them: the destination is cut out with the
  // mask, then the picture, black there, is added.
  const bool cutOut = !transparent.empty() && !printing;
  if (cutOut && !made.mask) {
    made.mask = BitmapOfRows(dc, *picture, [&](size_t at, uint8_t* rgb) {
      const uint8_t v = transparent[at] ? 255 : 0;
      rgb[0] = rgb[1] = rgb[2] = v;
    });
    made.cutOut = BitmapOfRows(dc, *picture, [&](size_t at, uint8_t* rgb) {
      if (transparent[at]) rgb[0] = rgb[1] = rgb[2] = 0;
    });
  }
  HDC memory = CreateCompatibleDC(dc);
  const SIZE size{picture->width, picture->height};
  if (cutOut && made.mask && made.cutOut) {
    // Take a destination byte 0x40 and a picture byte 0x90. Where transparent, AND 0xFF keeps 0x40
    // and OR 0 leaves it; where opaque, AND 0 clears it and OR 0x90 puts the picture there. The
    // mask therefore has to go first. Without both bitmaps the plain copy below covers the whole
    // rectangle.
    Blit(dc, target, memory, made.mask, size, SRCAND);
    Blit(dc, target, memory, made.cutOut, size, SRCPAINT);
  } else {
    Blit(dc, target, memory, made.picture, size, SRCCOPY);
  }
  DeleteDC(memory);
}

}  // namespace vorn
