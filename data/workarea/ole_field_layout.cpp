/*
 * Takes the bytes of an OLE field apart into an OleFieldObject and puts them together again, in
 * either of two layouts. ReadOleFieldObject clears the result and hands the bytes to the reader of
 * the layout; WriteOleFieldObject is the reverse. A return of 0 does not promise an object: empty
 * or unrecognised bytes also give 0, with the optional left empty, so callers must test both.
 */
#include "data/workarea/ole_field_layout.h"

#include "data/workarea/little_endian.h"

namespace vorn::data {

namespace {

constexpr uint16_t kTazraSignature = 0x1C15;
constexpr size_t kTazraHeaderSize = 20, kTrailerSize = 4;
constexpr size_t kCantrixHeaderSize = 8, kCantrixBlockSize = 242;
constexpr uint16_t kCantrixVersion = 512;
constexpr int kDamaged = 279, kOtherVersion = 280;


// A wrong signature, a short field or an object type outside 1 to 3 counts as no object and gives
// 0. Only a recognised header whose sizes disagree gives kDamaged.
int ReadTazra(std::string_view b, std::optional<OleFieldObject>& object) {
  if (b.size() < kTazraHeaderSize || LeWord(b, 0) != kTazraSignature) return 0;
  OleFieldObject o;
  o.objectType = LeLong(b, 4);
  if (o.objectType < 1 || o.objectType > 3) return 0;
  const size_t header = LeWord(b, 2), nameSize = LeWord(b, 8), classSize = LeWord(b, 10);
  // Every size is checked against the field before anything is taken.
  if (header != kTazraHeaderSize + nameSize + classSize || LeWord(b, 12) != kTazraHeaderSize ||
      LeWord(b, 14) != kTazraHeaderSize + nameSize || header + kTrailerSize > b.size())
    return kDamaged;
  o.nameBytes = std::string(b.substr(kTazraHeaderSize, nameSize));
  o.classBytes = std::string(b.substr(kTazraHeaderSize + nameSize, classSize));
  o.extentWords[0] = LeWord(b, 16);
  o.extentWords[1] = LeWord(b, 18);
  // The data lies between header and trailer: of 1041 bytes with a header of 37, 1041 - 4 - 37 =
  // 1000 are data.
  o.data = std::string(b.substr(header, b.size() - kTrailerSize - header));
  o.trailer = LeLong(b, b.size() - kTrailerSize);
  object = std::move(o);
  return 0;
}

int ReadCantrix(std::string_view b, std::optional<OleFieldObject>& object) {
  if (b.size() < kCantrixHeaderSize || LeWord(b, 0) != 1) return kDamaged;
  if (LeWord(b, 2) != kCantrixVersion) return kOtherVersion;
  if (b.size() < kCantrixHeaderSize + kCantrixBlockSize || LeWord(b, kCantrixHeaderSize) != 1) return kDamaged;
  // The stored length covers the block and the data but not the eight bytes in front: 1242 for a
  // field of 1250 bytes.
  if (LeLong(b, 4) != b.size() - kCantrixHeaderSize) return kDamaged;
  OleFieldObject o;
  o.block = std::string(b.substr(kCantrixHeaderSize, kCantrixBlockSize));
  o.data = std::string(b.substr(kCantrixHeaderSize + kCantrixBlockSize));
  object = std::move(o);
  return 0;
}

}  // namespace

std::string OleFieldObject::TypeName() const {
  // Without a zero byte end is npos, and substr returns all of the bytes.
  const size_t end = classBytes.find('\0');
  return classBytes.substr(0, end);
}

int ReadOleFieldObject(std::string_view bytes, OleLayout layout, std::optional<OleFieldObject>& object) {
  object.reset();
  if (bytes.empty()) return 0;
  switch (layout) {
    case OleLayout::Tazra: return ReadTazra(bytes, object);
    case OleLayout::Cantrix: return ReadCantrix(bytes, object);
    default: return 0;
  }
}

std::string WriteOleFieldObject(const OleFieldObject& o, OleLayout layout) {
  std::string out;
  if (layout == OleLayout::Tazra) {
    const size_t nameSize = o.nameBytes.size(), classSize = o.classBytes.size();
    PutLeWord(out, kTazraSignature);
    PutLeWord(out, static_cast<uint16_t>(kTazraHeaderSize + nameSize + classSize));
    PutLeLong(out, o.objectType);
    PutLeWord(out, static_cast<uint16_t>(nameSize));
    PutLeWord(out, static_cast<uint16_t>(classSize));
    PutLeWord(out, static_cast<uint16_t>(kTazraHeaderSize));
    PutLeWord(out, static_cast<uint16_t>(kTazraHeaderSize + nameSize));
    PutLeWord(out, o.extentWords[0]);
    PutLeWord(out, o.extentWords[1]);
    out += o.nameBytes;
    out += o.classBytes;
    out += o.data;
    PutLeLong(out, o.trailer);
  } else if (layout == OleLayout::Cantrix) {
    PutLeWord(out, 1);
    PutLeWord(out, kCantrixVersion);
    PutLeLong(out, static_cast<uint32_t>(kCantrixBlockSize + o.data.size()));
    std::string block = o.block;
    // An object read from the Tazra layout has no block taken from its field. The substitute is
    // zero but for a leading word of 1, which ReadCantrix requires.
    if (block.size() != kCantrixBlockSize) {
      block.assign(kCantrixBlockSize, '\0');
      block[0] = 1;
    }
    out += block;
    out += o.data;
  }
  return out;
}

}  // namespace vorn::data
