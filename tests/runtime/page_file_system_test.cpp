// The archive reader: hand-made pages for the decoder, and archives that the
// real builder wrote for the directory and the lookups.
#include "runtime/page_file_system.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/compiler/executable_builder.h"
#include "engine/compiler/page_compressor.h"
#include "host/os/icons.h"
#include "host/os/text.h"

namespace vorn {
namespace {

using Bytes = std::vector<uint8_t>;

struct DecodeCase {
  const char* what;
  Bytes page;
  size_t expected;
  int result;
  Bytes out;  // when decoded
};

TEST(ArchivePageDecoder, TokensAndDamage) {
  const Bytes aaa(255, 'a');
  const std::vector<DecodeCase> cases = {
      {"escaped markers", {'G', 'C', 1, 2, 3, 'q', 1, 0, 2, 0, 3, 0}, 4, kPageDecoded, {'q', 1, 2, 3}},
      {"near copy of 255 at distance 1", {'G', 'C', 1, 2, 3, 'a', 1, 254, 1}, 255, kPageDecoded, aaa},
      {"middle copy", {'G', 'C', 1, 2, 3, 'x', 'y', 'z', 2, 6, 3, 0}, 9, kPageDecoded,
       {'x', 'y', 'z', 'x', 'y', 'z', 'x', 'y', 'z'}},
      {"far copy", {'G', 'C', 1, 2, 3, 'k', 3, 4, 1, 0, 0}, 5, kPageDecoded, {'k', 'k', 'k', 'k', 'k'}},
      {"distance before the page", {'G', 'C', 1, 2, 3, 'a', 1, 4, 2}, 5, kPageDamaged, {}},
      {"distance 0", {'G', 'C', 1, 2, 3, 'a', 1, 4, 0}, 5, kPageDamaged, {}},
      {"copy past the expected size", {'G', 'C', 1, 2, 3, 'a', 1, 200, 1}, 100, kPageDamaged, {}},
      {"literal past the expected size", {'G', 'C', 1, 2, 3, 'a', 'b'}, 1, kPageDamaged, {}},
      {"ends inside a token", {'G', 'C', 1, 2, 3, 'a', 2, 4, 1}, 5, kPageDamaged, {}},
      {"ends after a marker", {'G', 'C', 1, 2, 3, 'a', 1}, 5, kPageDamaged, {}},
      {"decodes short of its size", {'G', 'C', 1, 2, 3, 'a'}, 2, kPageDamaged, {}},
      {"head cut short", {'G', 'C', 1}, 0, kPageDamaged, {}},
      {"not GC", {'G', 'X', 1, 2, 3, 'a'}, 1, kPageNotCompressed, {}},
  };
  for (const DecodeCase& c : cases) {
    // The output buffer is the page's own size, guarded on both sides.
    Bytes out(kArchivePageSize + 64, 0xEE);
    EXPECT_EQ(c.result, DecodeArchivePage(c.page.data(), c.page.size(), out.data() + 32, c.expected)) << c.what;
    const Bytes guard(32, 0xEE);
    EXPECT_EQ(guard, Bytes(out.begin(), out.begin() + 32)) << c.what;
    EXPECT_EQ(Bytes(out.size() - 32 - c.expected, 0xEE), Bytes(out.begin() + 32 + c.expected, out.end())) << c.what;
    if (c.result == kPageDecoded) {
      EXPECT_EQ(c.out, Bytes(out.begin() + 32, out.begin() + 32 + c.expected)) << c.what;
    }
  }
}

TEST(ArchivePageDecoder, RestoresWhatTheCompressorWrote) {
  std::mt19937 random(7);
  for (int kind = 0; kind < 4; ++kind) {
    Bytes data(kArchivePageSize - kind * 1000);
    for (size_t i = 0; i < data.size(); ++i)
      data[i] = static_cast<uint8_t>(kind == 0 ? random() : kind == 1 ? i % 7 : kind == 2 ? (random() % 3) : 255);
    PageCompressor compressor;
    Bytes page;
    compressor.Compress(data.data(), data.size(), page);
    Bytes out(kArchivePageSize);
    ASSERT_EQ(kPageDecoded, DecodeArchivePage(page.data(), page.size(), out.data(), data.size())) << kind;
    out.resize(data.size());
    EXPECT_EQ(data, out) << kind;
  }
}

class ArchiveReader : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("archive_reader_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string Write(const std::string& name, const Bytes& bytes) {
    const std::string path = (dir_ / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }
  // An application file of the given files: a few stub bytes, then the
  // archive the builder appends.
  // With `iconFirst` the first file is the application's icon.
  std::string Build(const std::vector<std::pair<std::string, Bytes>>& files, bool iconFirst = false) {
    std::vector<std::u16string> names;
    for (const auto& [name, bytes] : files) names.push_back(Utf8ToUtf16(Write(name, bytes)));
    const std::string exe = Write("app.exe", Bytes(100, '#'));
    AppendArchive(Utf8ToUtf16(exe), names, iconFirst);
    return exe;
  }
  static Bytes Program(size_t size, uint8_t seed) {
    Bytes b(size);
    for (size_t i = 0; i < size; ++i) b[i] = static_cast<uint8_t>(i * seed + i / 97);
    b[0] = 0x3A, b[1] = 0x16, b[2] = 171, b[3] = 0;
    return b;
  }
  std::filesystem::path dir_;
};

TEST_F(ArchiveReader, FindsEntriesByTheirNamePartInAnyCase) {
  const Bytes main = Program(300, 3), data = Program(40000, 5);
  const std::string exe = Build({{"Main.pro", main}, {"data.txt", data}});
  CPageFileSystem archive;
  ASSERT_EQ(0, archive.Open(exe));
  EXPECT_EQ(u"main.pro", archive.StartupEntry().name);
  EXPECT_EQ(nullptr, archive.IconEntry());
  // The engine's lookups go by the file-name part of what they are given.
  RegisterArchiveFiles(&archive);
  for (const char16_t* name : {u"MAIN.PRO", u"Main.pro", u":mydb:main.pro", u"C:\\app\\main.pro"})
    EXPECT_TRUE(ArchiveHolds(name)) << Utf16ToUtf8(name);
  EXPECT_FALSE(ArchiveHolds(u"C:\\app\\"));
  RegisterArchiveFiles(nullptr);
  for (const char16_t* name : {u"main", u"..", u"", u"main.pro/"}) EXPECT_EQ(nullptr, archive.Find(name));
  // A file across page boundaries reads whole, its pages loaded on the first read.
  std::string bytes;
  ASSERT_TRUE(archive.ReadWhole(u"data.txt", bytes));
  EXPECT_EQ(std::string(data.begin(), data.end()), bytes);
  const size_t loaded = archive.LoadedPages();
  EXPECT_EQ(3u, loaded);
  ASSERT_TRUE(archive.ReadWhole(u"DATA.TXT", bytes));
  EXPECT_EQ(loaded, archive.LoadedPages());
  // Reads past the end give nothing.
  const CPageFileSystem::Entry& e = *archive.Find(u"data.txt");
  char byte = 0;
  EXPECT_EQ(0u, archive.ReadEntry(e, e.size, &byte, 1));
  EXPECT_EQ(1u, archive.ReadEntry(e, e.size - 1, &byte, 5));
  archive.Close();
  archive.Close();
  EXPECT_FALSE(archive.IsOpen());
}

// Names the builder's order and a case-folded order place differently
// ("_" sorts after capitals, before small letters) are found either way.
TEST_F(ArchiveReader, NamesWithUnderscoresAndDigitsAreFound) {
  const std::string exe =
      Build({{"start.pro", Program(50, 1)}, {"a_b.txt", Program(10, 2)}, {"a1.txt", Program(10, 3)},
             {"aB.txt", Program(10, 4)}, {"ab.txt", Program(10, 5)}});
  CPageFileSystem archive;
  ASSERT_EQ(0, archive.Open(exe));
  for (const char16_t* name : {u"START.PRO", u"A_B.TXT", u"a1.txt", u"AB.TXT"}) {
    std::string bytes;
    EXPECT_TRUE(archive.ReadWhole(name, bytes)) << Utf16ToUtf8(name);
  }
}

// Every byte changed or cut anywhere gives 0 or 1 from Open, and whatever
// opens reads every entry without going outside it.
TEST_F(ArchiveReader, DamagedFilesOpenAsDamagedOrReadSafely) {
  const std::string exe = Build({{"main.pro", Program(20000, 7)}, {"b.txt", Program(300, 9)}});
  std::ifstream in(exe, std::ios::binary);
  const Bytes good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::mt19937 random(11);
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    Bytes bad = good;
    if (round % 3 == 0) {
      bad.resize(random() % bad.size());
    } else {
      // The directory at the end is hit most often, the pages too.
      const size_t at = round % 3 == 1 ? bad.size() - 1 - random() % 120 : 100 + random() % (bad.size() - 100);
      bad[at] = static_cast<uint8_t>(random());
    }
    const std::string path = Write("bad.exe", bad);
    CPageFileSystem archive;
    const int result = archive.Open(path);
    ASSERT_TRUE(result == 0 || result == 1);
    if (result == 1) {
      ++refused;
      continue;
    }
    for (const CPageFileSystem::Entry& e : archive.Entries()) {
      std::string bytes;
      if (archive.ReadWhole(e.name, bytes)) {
        EXPECT_EQ(e.size, bytes.size());
      }
    }
  }
  EXPECT_GT(refused, 50);
}

// An icon file of one image, 24 bits a pixel: red where `opaque`
// says so, the AND mask set (transparent) elsewhere.
Bytes IconFile(int size, bool (*opaque)(int x, int y)) {
  const size_t colorRow = static_cast<size_t>(size) * 3, colorStride = (colorRow + 3) / 4 * 4;
  const size_t maskStride = (static_cast<size_t>(size) + 31) / 32 * 4;
  const size_t image = 40 + colorStride * size + maskStride * size;
  Bytes b;
  auto put16 = [&b](unsigned v) { b.push_back(v & 255), b.push_back(v >> 8 & 255); };
  auto put32 = [&](uint32_t v) { put16(v & 0xFFFF), put16(v >> 16); };
  put16(0), put16(1), put16(1);
  b.push_back(static_cast<uint8_t>(size)), b.push_back(static_cast<uint8_t>(size)), b.push_back(0), b.push_back(0);
  put16(1), put16(24), put32(static_cast<uint32_t>(image)), put32(22);
  put32(40), put32(static_cast<uint32_t>(size)), put32(static_cast<uint32_t>(2 * size)), put16(1), put16(24);
  for (int i = 0; i < 6; ++i) put32(0);
  for (int y = size - 1; y >= 0; --y) {  // bottom-up
    for (int x = 0; x < size; ++x) b.push_back(0), b.push_back(0), b.push_back(opaque(x, y) ? 255 : 0);
    b.resize(b.size() + colorStride - colorRow, 0);
  }
  for (int y = size - 1; y >= 0; --y) {
    Bytes row(maskStride, 0);
    for (int x = 0; x < size; ++x)
      if (!opaque(x, y)) row[static_cast<size_t>(x / 8)] |= static_cast<uint8_t>(0x80 >> (x % 8));
    b.insert(b.end(), row.begin(), row.end());
  }
  return b;
}

// The frame's icon of a built application comes from its archived icon
// file, its transparent areas kept; a larger icon keeps its whole mask.
TEST_F(ArchiveReader, IconFromTheArchivedIconFile) {
  for (int size : {32, 48}) {
    auto leftHalf = [](int x, int) { return x < 16; };
    const std::string exe = Build({{"app.ico", IconFile(size, leftHalf)}, {"main.pro", Program(300, 3)}}, true);
    CPageFileSystem archive;
    ASSERT_EQ(0, archive.Open(exe));
    ASSERT_NE(nullptr, archive.IconEntry()) << size;
    const HICON icon = archive.LoadArchiveIcon();
    ASSERT_NE(nullptr, icon) << size;
    int width = 0, height = 0;
    POINT hot{};
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(IconPicture(icon, &width, &height, &hot, &pixels));
    EXPECT_EQ(size, width);
    EXPECT_EQ(size, height);
    EXPECT_EQ(0xFFFF0000u, pixels[0]) << size;  // top left: opaque red
    EXPECT_EQ(0u, pixels[static_cast<size_t>(size) - 1] >> 24) << size;  // top right: transparent
    EXPECT_EQ(0u, pixels.back() >> 24) << size;  // bottom right, the mask's last row
    DestroyIcon(icon);
  }
  // Without an icon entry there is none.
  CPageFileSystem plain;
  ASSERT_EQ(0, plain.Open(Build({{"main.pro", Program(300, 3)}})));
  EXPECT_EQ(nullptr, plain.LoadArchiveIcon());
}

}  // namespace
}  // namespace vorn
