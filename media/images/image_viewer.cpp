#include "media/images/image_viewer.h"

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

bool CImageReader::OpenFile(std::u16string_view path) {
  CloseSource();
  const std::u16string name(path);
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  int64_t size = 0;
  bool read = GetFileSizeEx(file, &size) && size >= 0 && size <= kMaxPictureFileBytes;
  std::vector<uint8_t> bytes(read ? static_cast<size_t>(size) : 0);
  if (read && size > 0) {
    DWORD got = 0;
    read = ReadFile(file, bytes.data(), static_cast<DWORD>(size), &got, nullptr) && got == static_cast<DWORD>(size);
  }
  CloseHandle(file);
  if (!read) return false;
  bytes_ = std::move(bytes);
  open_ = true;
  fromFile = true;
  return true;
}

void CImageReader::OpenBytes(std::vector<uint8_t> bytes) {
  bytes_ = std::move(bytes);
  open_ = true;
  fromFile = false;
}

void CImageReader::CloseSource() {
  bytes_.clear();
  bytes_.shrink_to_fit();
  open_ = false;
}

void CImageReader::Reset() {
  CloseSource();
  sourceName.clear();
  sourceIsField = sourceIsResource = fromFile = false;
  format = kImageUnknown;
  readerWord = 0;
}

// ---- the viewer ----

std::unique_ptr<CImageViewer> CImageViewer::FromBytes(std::vector<uint8_t> bytes) {
  auto viewer = std::make_unique<CImageViewer>();
  viewer->format_ = DetectImageFormat(bytes.data(), bytes.size());
  viewer->bytes_ = std::move(bytes);
  if (!viewer->Decode()) return nullptr;
  return viewer;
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
    if (frame_ >= frameCount_) frame_ = 0;
    return true;
  }
  PictureFrame frame;
  if (format_ == kImageWmf || format_ == kImageEmf) {
    // Played when drawn; its pixels are rendered when first asked for.
    auto metafile = std::make_unique<MetafilePicture>();
    if (!metafile->Read(bytes_.data(), bytes_.size(), format_)) return false;
    metafile_ = std::move(metafile);
    frame.picture.width = metafile_->Size().cx;
    frame.picture.height = metafile_->Size().cy;
  } else if (!DecodePicture(bytes_.data(), bytes_.size(), format_, frame.picture, &frame.transparent)) {
    return false;
  }
  seeThrough_ = !frame.transparent.empty();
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

int32_t CImageViewer::FrameDelay() const {
  if (frames_.empty()) return 0;
  return frames_[static_cast<size_t>(frame_) % frames_.size()].delayMs;
}

int32_t CImageViewer::TimerDelay() const {
  const int32_t hundredths = (FrameDelay() / 10) & 0xFF;
  return (hundredths ? hundredths * 10 : 950) + 50 + (frame_ == 0 ? 100 : 0);
}

void CImageViewer::AdvanceFrame() {
  if (frameCount_ <= 1) return;
  if (frame_ + 1 >= frameCount_) {
    passEnded_ = true;
    return;
  }
  ++frame_;
}

const std::vector<uint8_t>& CImageViewer::CurrentTransparency() const {
  static const std::vector<uint8_t> none;
  if (frames_.empty()) return none;
  return frames_[static_cast<size_t>(frame_) % frames_.size()].transparent;
}

const RgbImage* CImageViewer::CurrentPicture() const {
  if (frames_.empty()) return nullptr;
  if (metafile_) {
    // On a white page at its natural size (none when that cannot be made).
    if (metafilePage_.rgb.empty() && !metafile_->Render(metafilePage_)) return nullptr;
    return &metafilePage_;
  }
  return &frames_[static_cast<size_t>(frame_) % frames_.size()].picture;
}

namespace {

// A bitmap of the drawing layer from rows of RGB, each pixel first given to
// `colour` (its index, its red-green-blue bytes) to change.
template <typename Colour>
HBITMAP BitmapOfRows(HDC dc, const RgbImage& picture, Colour colour) {
  // Top-down rows of blue, green and red, each padded to 4 bytes.
  const size_t stride = (static_cast<size_t>(picture.width) * 3 + 3) & ~size_t{3};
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
  SelectObject(memory, old);
}

}  // namespace

void CImageViewer::Draw(HDC dc, const RECT& target) {
  if (!Decode()) return;
  if (metafile_) {
    metafile_->Play(dc, target);
    return;
  }
  const RgbImage* picture = CurrentPicture();
  if (!picture || picture->width <= 0 || picture->height <= 0) return;
  const size_t index = static_cast<size_t>(frame_) % frames_.size();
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
  const bool cutOut = !transparent.empty() && GetDeviceCaps(dc, TECHNOLOGY) != DT_RASPRINTER;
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
    Blit(dc, target, memory, made.mask, size, SRCAND);
    Blit(dc, target, memory, made.cutOut, size, SRCPAINT);
  } else {
    Blit(dc, target, memory, made.picture, size, SRCCOPY);
  }
  DeleteDC(memory);
}

}  // namespace vorn
