// The archive's page compressor: the exact bytes of two pages, and pages of
// many kinds restored byte for byte by a reader written from the format.
#include "engine/compiler/page_compressor.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace vorn {
namespace {

std::vector<uint8_t> Decompress(const std::vector<uint8_t>& page) {
  std::vector<uint8_t> out;
  EXPECT_GE(page.size(), 5u);
  if (page.size() < 5 || page[0] != 'G' || page[1] != 'C') return out;
  const uint8_t m[3] = {page[2], page[3], page[4]};
  for (size_t i = 5; i < page.size();) {
    const uint8_t b = page[i];
    const int width = b == m[0] ? 1 : b == m[1] ? 2 : b == m[2] ? 3 : 0;
    if (width == 0) {
      out.push_back(b);
      ++i;
      continue;
    }
    if (page[i + 1] == 0) {
      out.push_back(b);
      i += 2;
      continue;
    }
    const size_t length = page[i + 1];
    size_t d = 0;
    for (int k = width - 1; k >= 0; --k) d = d * 256 + page[i + 2 + k];
    EXPECT_TRUE(d > 0 && d <= out.size());
    if (d == 0 || d > out.size()) return out;
    for (size_t k = 0; k < length; ++k) out.push_back(out[out.size() - d]);
    i += 2 + width;
  }
  return out;
}

std::vector<uint8_t> Compressed(const std::vector<uint8_t>& data) {
  PageCompressor c;
  std::vector<uint8_t> out;
  c.Compress(data.data(), data.size(), out);
  return out;
}

TEST(PageCompressor, AnEqualPageIsOneLiteralAndCopiesAtDistanceOne) {
  const std::vector<uint8_t> out = Compressed(std::vector<uint8_t>(16384, 0x41));
  std::vector<uint8_t> expected = {'G', 'C', 1, 2, 3, 0x41};
  for (int i = 0; i < 64; ++i) expected.insert(expected.end(), {1, 0xFF, 1});
  expected.insert(expected.end(), {1, 0x3F, 1});
  EXPECT_EQ(out, expected);
}

TEST(PageCompressor, MarkerValuesAreEscapedAsLiterals) {
  std::vector<uint8_t> data;
  for (int v = 1; v <= 255; ++v) data.push_back(static_cast<uint8_t>(v));
  const std::vector<uint8_t> out = Compressed(data);
  std::vector<uint8_t> expected = {'G', 'C', 1, 2, 3, 1, 0, 2, 0, 3, 0};
  for (int v = 4; v <= 255; ++v) expected.push_back(static_cast<uint8_t>(v));
  ASSERT_EQ(out.size(), 263u);
  EXPECT_EQ(out, expected);
}

TEST(PageCompressor, PagesOfEveryKindComeBackByteForByte) {
  std::mt19937 random(7);
  std::vector<std::vector<uint8_t>> pages;
  std::string source;
  while (source.size() < 16384) source += "IF x > 10\r\n   ? \"more than ten\", x\r\nELSE\r\n   x = x + 1\r\nENDIF\r\n";
  pages.emplace_back(source.begin(), source.begin() + 16384);
  std::vector<uint8_t> noise(16384), pairs(16384), compiled(9000);
  for (uint8_t& b : noise) b = static_cast<uint8_t>(random());
  for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = static_cast<uint8_t>(i % 2 ? random() % 4 : 0xAB);
  for (size_t i = 0; i < compiled.size(); ++i) compiled[i] = static_cast<uint8_t>(i % 7 == 0 ? random() : i / 64);
  pages.push_back(noise);
  pages.push_back(pairs);
  pages.push_back(compiled);
  pages.push_back({});
  pages.push_back({0});
  for (const auto& page : pages) {
    const std::vector<uint8_t> out = Compressed(page);
    EXPECT_EQ(Decompress(out), page) << page.size();
  }
  EXPECT_LT(Compressed(pages[0]).size(), 1000u);  // repeated text shrinks
}

}  // namespace
}  // namespace vorn
