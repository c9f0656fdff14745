// The memo and BLOB transforms over their request protocol: a stand-in for
// the engine carries out each request on a source and a destination value.
#include "data/workarea/blob_transforms.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace vorn::data {
namespace {

using namespace std::string_literals;

struct Engine {
  std::string source, destination;
  std::array<uint8_t, 256>* table = nullptr;
  uint16_t subtype = 0;
  bool ended = false;
  uint32_t lastState = 0;

  // Negotiates, begins, runs the steps and ends; answers the negotiation.
  int Convert(uint16_t from, uint16_t to) {
    BlobTransformContext c;
    BlobTransformRecord r;
    r.sourceKind = from;
    r.destinationKind = to;
    r.request = kTransformNegotiate;
    const int answer = BlobXFormHandler(19, c, r);
    if (answer != 4) {
      destination = source;
      return answer;
    }
    r.request = kTransformBegin;
    EXPECT_EQ(BlobXFormHandler(19, c, r), 1);
    for (int steps = 0; steps < 100000; ++steps) {
      lastState = r.state;
      if (r.transform(19, c, r) != 1) break;
      Carry(r);
    }
    r.request = kTransformEnd;
    EXPECT_EQ(BlobXFormHandler(19, c, r), 1);
    return answer;
  }

  void Carry(BlobTransformRecord& r) {
    const auto at = [&] { return std::min<size_t>(static_cast<size_t>(std::max(r.offset, 0)), source.size()); };
    switch (r.request) {
      case kRequestRead: {
        const size_t n = std::min<size_t>(r.length, source.size() - at());
        std::memcpy(r.buffer, source.data() + at(), n);
        r.length = static_cast<uint32_t>(n);
        r.offset += static_cast<int32_t>(n);
        break;
      }
      case kRequestWrite:
      case kRequestEnd: {
        const std::string bytes(reinterpret_cast<const char*>(r.buffer), r.length);
        if (r.secondCount == kWriteAtOffset) {
          destination.resize(std::max(destination.size(), size_t(r.offset) + bytes.size()));
          destination.replace(size_t(r.offset), bytes.size(), bytes);
        } else {
          destination += bytes;
        }
        ended = ended || r.request == kRequestEnd;
        break;
      }
      case kRequestCopy: {
        const size_t n = r.length == kRestOfValue ? source.size() - at() : std::min<size_t>(r.length, source.size() - at());
        destination += source.substr(at(), n);
        break;
      }
      case kRequestSize: r.offset = static_cast<int32_t>(source.size()); break;
      case kRequestTranslation:
        r.length = table ? 256 : 0;
        if (table) std::memcpy(r.buffer, table->data(), 256);
        break;
      case kRequestPresentation:
        r.buffer[0] = static_cast<uint8_t>(subtype);
        r.buffer[1] = static_cast<uint8_t>(subtype >> 8);
        break;
      default: ADD_FAILURE() << "request " << r.request;
    }
  }
};

std::string Formatted(const std::string& text, const std::string& after = {}) {
  std::string header(8, '\0');
  header[0] = 1;
  const uint32_t n = static_cast<uint32_t>(text.size());
  for (int i = 0; i < 4; ++i) header[4 + i] = static_cast<char>(n >> (8 * i));
  return header + text + after;
}

TEST(BlobTransforms, LineBreaksHeadersAndPairsThatCopyUnchanged) {
  const std::string a4095(4095, 'a');
  struct Case {
    uint16_t from, to;
    std::string source, expected;
    int negotiated;
  } cases[] = {
      // Lone LFs become CR LF, pairs stay, also where a buffer ends between them.
      {kCantrixMemo, kTazraMemo, "a\nb\r\nc\n", "a\r\nb\r\nc\r\n", 4},
      {kCantrixMemo, kTazraMemo, a4095 + "\nb", a4095 + "\r\nb", 4},
      {kCantrixMemo, kTazraMemo, a4095 + "\r\nb", a4095 + "\r\nb", 4},
      // A formatted memo's text ends at NUL or end-of-file; CR LF becomes LF.
      {kCantrixFormattedMemo, kCantrixMemo, Formatted("x\r\ny\0junk"s, "more"), "x\ny", 4},
      {kCantrixFormattedMemo, kCantrixMemo, Formatted("x\x1Ay"), "x", 4},
      // CR LF becomes LF, soft returns go, tab, 20, 21, form feed stay, and
      // any other control character ends the text.
      {kTazraMemo, kCantrixMemo, "a\r\nb\x8D\nc\td\x14\x15\x0C" "e\x01zz", "a\nbc\td\x14\x15\x0C" "e", 4},
      {kTazraMemo, kCantrixMemo, a4095 + "\r\nb", a4095 + "\nb", 4},
      // Into a formatted memo: the header 1, 0, the text's length first (a
      // Tazra memo keeps its CR LF pairs there).
      {kCantrixMemo, kCantrixFormattedMemo, "ab\ncd", Formatted("ab\r\ncd"), 4},
      {kTazraMemo, kCantrixFormattedMemo, "ab\r\ncd", Formatted("ab\r\ncd"), 4},
      // A pair the table does not list is copied unchanged by the engine.
      {kCantrixMemo, kCantrixGraphic, "a\nb", "a\nb", 2},
      {kTazraMemo, kTazraMemo, "a\nb", "a\nb", 2},
      // A Tazra OLE object into a memo: all but its 8-byte header.
      {kTazraOle, kTazraMemo, std::string("12345678") + "rest\n", "rest\n", 4},
  };
  for (const Case& c : cases) {
    Engine e;
    e.source = c.source;
    EXPECT_EQ(e.Convert(c.from, c.to), c.negotiated) << c.from << " -> " << c.to;
    EXPECT_EQ(e.destination, c.expected) << c.from << " -> " << c.to << ": " << c.source.substr(0, 20);
  }
}

TEST(BlobTransforms, TheTranslationTableAndOtherDriversKinds) {
  std::array<uint8_t, 256> upper;
  for (int i = 0; i < 256; ++i) upper[i] = static_cast<uint8_t>(i >= 'a' && i <= 'z' ? i - 32 : i);
  Engine e;
  e.table = &upper;
  e.source = "ab\r\ncd";
  EXPECT_EQ(e.Convert(kTazraMemo, kCantrixMemo), 4);
  EXPECT_EQ(e.destination, "AB\nCD");

  // A memo to another driver's kind: subtype 22 copies in translated blocks,
  // any other the value as it is.
  Engine text;
  text.table = &upper;
  text.subtype = 22;
  text.source = std::string(5000, 'q');
  text.Convert(kTazraMemo, 1000);
  EXPECT_EQ(text.destination, std::string(5000, 'Q'));
  Engine raw;
  raw.table = &upper;
  raw.source = "bytes\n";
  raw.Convert(kTazraMemo, 1000);
  EXPECT_EQ(raw.destination, "bytes\n");
}

TEST(BlobTransforms, AnOleDirectoryOfThreeEntriesIsNotConverted) {
  Engine e;
  std::string value = {3, 0, 0, 2};  // three entries, then the directory's word 512
  value += std::string(3 * 6, '\x01');
  e.source = value;
  EXPECT_EQ(e.Convert(kCantrixOle, kTazraOle), 4);
  EXPECT_EQ(e.lastState, 26u);
  EXPECT_EQ(e.destination, "");
  // A formatted memo whose header has no entries is not converted either.
  Engine bad;
  bad.source = std::string(8, '\0') + "text";
  bad.Convert(kCantrixFormattedMemo, kCantrixMemo);
  EXPECT_EQ(bad.destination, "");
}

TEST(BlobTransforms, Checksums) {
  const uint8_t even[] = {0x01, 0x02, 0x10, 0x20};
  EXPECT_EQ(MemoChecksum(even, 4), (0x11 ^ 0x22));
  const uint8_t odd[] = {0x05, 0x01, 0x02};
  EXPECT_EQ(MemoChecksum(odd, 3), (0x05 ^ 0x01) ^ 0x02);
}

}  // namespace
}  // namespace vorn::data
