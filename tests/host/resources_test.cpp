// The language resource library: its bytes as documented, libraries that
// are not sound refused, the built English library read through the module
// calls, and the resource compiler run on small scripts.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/dialogs.h"
#include "host/os/errors.h"
#include "host/os/gdi.h"
#include "host/os/icons.h"
#include "host/os/input.h"
#include "host/os/menus.h"
#include "host/os/modules.h"
#include "host/os/resource_library.h"
#include "host/os/text.h"

namespace vorn {
namespace {

// A folder of this process's own, removed at its end: suites running at
// once on one machine must not write over each other's scripts and libraries.
const std::string& Scratch() {
  // The folder is made on the first call and removed when the static is destroyed at normal
  // process exit. The member path is initialised before the constructor body runs, so
  // create_directories already has the full name.
  static const struct Folder {
    std::string path = ::testing::TempDir() + "vorn-resources-" + std::to_string(::getpid()) + "/";
    Folder() { std::filesystem::create_directories(path); }
    ~Folder() {
      std::error_code ignored;
      // The error_code overload reports a failed removal through ignored; a filesystem error
      // thrown out of a destructor would end the process.
      std::filesystem::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

// A file of the same name is replaced, which the tests use to give one script path new contents.
// The stream is a temporary closed at the end of its statement, so the bytes are written out
// before a caller opens the returned path.
std::string TempFile(const std::string& name, const std::string& bytes) {
  const std::string path = Scratch() + name;
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TEST(ResourceLibrary, TheBytesOfATwoEntryLibrary) {
  // A type or name written "#n" is stored as the number n, any other name as upper-case text. The
  // explicit length keeps the zero bytes, which a plain literal would lose from the first one on.
  const std::string bytes = WriteResourceLibrary({
      {u"#10", u"#157", 0x0409, std::string("ab\0\0", 4)},
      {u"#5", u"AboutBox", 0x0409, "xyz"},
  });
  // Each entry is five little-endian 32-bit fields: type, name, language, payload offset, payload
  // length. A 16-byte header and two 20-byte entries end at 56 (0x38), where the name starts. Its
  // 18 bytes and 2 of padding lead to 76 (0x4C) for "xyz", which is padded to 80 (0x50) for "ab",
  // and the file ends at 84 (0x54). The top bit of the name field marks an offset instead of a
  // number, and the length 3 of "xyz" leaves its padding out.
  const std::string expected =
      std::string("VORNRES1", 8) +
      std::string("\x02\x00\x00\x00", 4) +  // two entries
      std::string("\x54\x00\x00\x00", 4) +  // 84 bytes in all
      // dialog "ABOUTBOX" first (type 5 before 10); its name at offset 56
      std::string("\x05\x00\x00\x00" "\x38\x00\x00\x80" "\x09\x04\x00\x00" "\x4C\x00\x00\x00" "\x03\x00\x00\x00", 20) +
      std::string("\x0A\x00\x00\x00" "\x9D\x00\x00\x00" "\x09\x04\x00\x00" "\x50\x00\x00\x00" "\x04\x00\x00\x00", 20) +
      std::string("A\0B\0O\0U\0T\0B\0O\0X\0\0\0", 18) + std::string(2, '\0') +  // the name, to a 4-byte boundary
      std::string("xyz\0", 4) + std::string("ab\0\0", 4);
  EXPECT_EQ(bytes.size(), expected.size());
  EXPECT_EQ(bytes, expected);
  const auto back = ReadResourceLibrary(bytes);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 2u);
  // Entries come back in the file's sorted order, so the dialog that was passed second is first
  // here.
  EXPECT_EQ((*back)[0].name, u"ABOUTBOX");
  EXPECT_EQ((*back)[1].bytes, std::string("ab\0\0", 4));
}

TEST(ResourceLibrary, ALibraryThatIsNotSoundIsRefused) {
  // This library is 40 bytes: header 16, entry 20, payload 4. Each case overwrites one field: 8
  // and 12 are the entry count and file size, while 16 + 4, 16 + 12 and 16 + 16 are the entry's
  // name, payload offset and payload length. A count of 64, for instance, would need 16 + 64 * 20
  // = 1296 bytes for the directory alone.
  const std::string good = WriteResourceLibrary({{u"#10", u"#157", 0x0409, "abcd"}});
  struct Case {
    const char* what;
    size_t at;
    const char* bytes;  // four
  } cases[] = {
      {"a payload past the end", 16 + 16, "\xFF\x00\x00\x00"},
      {"a payload offset inside the directory", 16 + 12, "\x04\x00\x00\x00"},
      {"more entries than the file holds", 8, "\x40\x00\x00\x00"},
      {"a wrong file size", 12, "\x10\x00\x00\x00"},
      {"a name past the end", 16 + 4, "\x00\x01\x00\x80"},
  };
  for (const Case& c : cases) {
    std::string bad = good;
    // Four bytes replace four, so the file keeps its length and the changed field is the one thing
    // wrong with it.
    bad.replace(c.at, 4, std::string(c.bytes, 4));
    EXPECT_FALSE(ReadResourceLibrary(bad)) << c.what;
    const std::string path = TempFile("VORN_XX.DLL", bad);
    // Clearing the code first keeps the previous case's error from satisfying the check below.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(Utf8ToUtf16(path).c_str()), nullptr) << c.what;
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT) << c.what;
    std::remove(path.c_str());
  }
}

TEST(ResourceLibrary, TheEnglishLibraryIsReadThroughTheModuleCalls) {
  const std::u16string path = Utf8ToUtf16(VORN_LANGUAGE_LIBRARY);
  // A plain load and a data-file load must give the same answers, so the whole set of checks runs
  // once for each.
  for (DWORD flags : {0u, LOAD_LIBRARY_AS_DATAFILE}) {
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, flags);
    ASSERT_NE(module, nullptr) << flags;
    char16_t text[64];
    // The result counts characters without the terminating zero: "Open File" gives 9.
    EXPECT_EQ(LoadStringW(module, 20595, text, 64), 9);
    EXPECT_EQ(std::u16string(text), u"Open File");
    EXPECT_GT(LoadStringW(module, 10001, text, 64), 0);  // the run-time errors come along
    EXPECT_EQ(GetProcAddress(module, "DllMain"), nullptr) << "data only";

    HRSRC panel = FindResourceW(module, MAKEINTRESOURCEW(1160), MAKEINTRESOURCEW(RT_DIALOG));
    ASSERT_NE(panel, nullptr);
    const auto parsed = ParseDialogTemplate(LockResource(LoadResource(module, panel)), SizeofResource(module, panel));
    ASSERT_TRUE(parsed);
    std::vector<int> ids;
    for (const ItemTemplate& item : parsed->items) ids.push_back(item.id);
    // Each id is searched for by itself, so the order of the items and any further ones do not
    // matter.
    for (int id : {101, 102, 103, 104, 105, 106, 107, 5, 2, 108, 9})
      EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    // Names are stored in upper case, so this lower-case spelling is found only when the lookup
    // ignores case.
    EXPECT_NE(FindResourceW(module, u"aboutbox", MAKEINTRESOURCEW(RT_DIALOG)), nullptr);
    EXPECT_NE(FindResourceW(module, MAKEINTRESOURCEW(1100), MAKEINTRESOURCEW(RT_MENU)), nullptr);

    HMENU menu = LoadMenuW(module, MAKEINTRESOURCEW(1100));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION), 5);
    EXPECT_EQ(std::u16string(text), u"&File");
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 1), 2025u);
    DestroyMenu(menu);
    HACCEL keys = LoadAcceleratorsW(module, MAKEINTRESOURCEW(1100));
    ASSERT_NE(keys, nullptr);
    // Room for one entry is offered below, so just the first accelerator of the table is copied.
    ACCEL first{};
    CopyAcceleratorTableW(keys, &first, 1);
    EXPECT_EQ(first.cmd, 2015);
    EXPECT_EQ(first.fVirt, FVIRTKEY | FCONTROL);
    DestroyAcceleratorTable(keys);

    HRSRC choices = FindResourceW(module, MAKEINTRESOURCEW(157), MAKEINTRESOURCEW(RT_RCDATA));
    ASSERT_NE(choices, nullptr);
    const char* p = static_cast<const char*>(LockResource(LoadResource(module, choices)));
    int count = 0;
    // The resource is a run of zero-terminated strings that ends at an empty string or at the
    // resource's size. With "a\0bc\0\0" the offset goes 0, 2, 5 and stops there with a count of 2.
    for (size_t at = 0; at < SizeofResource(module, choices) && p[at]; at += std::strlen(p + at) + 1) ++count;
    EXPECT_EQ(count, 6);

    // The editor's two key maps: version-3 images whose size word is theirs.
    for (WORD map : {966, 967}) {
      HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(map), u"BINARY");
      ASSERT_NE(found, nullptr) << map;
      const auto* bytes = static_cast<const uint8_t*>(LockResource(LoadResource(module, found)));
      // This check is fatal and comes before the header bytes are read, so a short resource ends
      // the test instead of being read past its end.
      ASSERT_GE(SizeofResource(module, found), 22u);
      // The shift binds tighter than the or, so the words are read low byte first: 0x34, 0x12
      // gives 0x1234.
      EXPECT_EQ(bytes[0] | bytes[1] << 8, int(SizeofResource(module, found)));
      EXPECT_EQ(bytes[2] | bytes[3] << 8, 3);
    }
    EXPECT_TRUE(FreeLibrary(module));
  }
}

// A 32-bit icon image of w x h: header, colour rows (bottom first), mask rows.
std::string IconImage(int w, int h, uint32_t argb) {
  // The height is doubled because an icon image's header counts the colour rows and the mask rows
  // together.
  BITMAPINFOHEADER head{sizeof(BITMAPINFOHEADER), w, 2 * h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::string out(reinterpret_cast<const char*>(&head), sizeof head);
  for (int i = 0; i < w * h; ++i) out.append(reinterpret_cast<const char*>(&argb), 4);
  // Mask rows hold one bit a pixel and are padded to 32 bits. A 4 x 4 image has ((4 + 31) / 32) *
  // 4 * 4 = 16 mask bytes, so with 40 of header and 64 of colour it takes 120.
  out.append(static_cast<size_t>(((w + 31) / 32) * 4 * h), '\0');
  return out;
}

TEST(Icons, TheFramesIconAndTheSystemsIcons) {
  HMODULE module = LoadLibraryW(Utf8ToUtf16(VORN_LANGUAGE_LIBRARY).c_str());
  ASSERT_NE(module, nullptr);
  for (HICON icon : {LoadIconW(module, MAKEINTRESOURCEW(1100)),
                     static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(1100), IMAGE_ICON, 0, 0, 0))}) {
    ASSERT_NE(icon, nullptr);
    int w = 0, h = 0;
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(IconPicture(icon, &w, &h, nullptr, &pixels));
    EXPECT_EQ(w, 32);  // the image nearest 32 x 32 of the two
    EXPECT_EQ(pixels[0] >> 24, 0u) << "a rounded corner is transparent";
    // Row 16, column 2, as alpha, red, green, blue. Drawn at (4, 4), this pixel lands on (6, 20),
    // which is read back below.
    EXPECT_EQ(pixels[16 * 32 + 2], 0xFF1E4A9Cu);
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // The bitmap is made from the screen's DC because a new memory DC holds a monochrome bitmap,
    // and one compatible with it would have no colours.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 40);
    ReleaseDC(nullptr, screen);
    SelectObject(dc, bitmap);
    RECT all{0, 0, 40, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ASSERT_TRUE(DrawIcon(dc, 4, 4, icon));
    // The corner pixel has zero alpha, so the white laid down before the drawing must still show.
    EXPECT_EQ(GetPixel(dc, 4, 4), RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(dc, 6, 20), RGB(0x1E, 0x4A, 0x9C));
    // The DC goes first: the bitmap is still selected into it, and GDI does not delete a selected
    // bitmap.
    DeleteDC(dc);
    DeleteObject(bitmap);
    DestroyIcon(icon);
  }
  int w = 0;
  // A null module asks for one of the system's own icons, and outputs that are not wanted are
  // passed as null.
  EXPECT_TRUE(IconPicture(LoadIconW(nullptr, MAKEINTRESOURCEW(IDI_QUESTION)), &w, nullptr, nullptr, nullptr));
  EXPECT_EQ(w, 32);
  EXPECT_EQ(LoadIconW(module, MAKEINTRESOURCEW(4242)), nullptr);
  FreeLibrary(module);
}

TEST(Icons, AnImageThatIsNotSoundIsRefused) {
  const std::string good = IconImage(4, 4, 0xFF00FF00);
  std::string huge = good;
  // The width is the little-endian field at offset 4, so 00 10 00 00 reads as 0x1000 while the
  // data still holds 4 columns.
  huge[4] = '\x00';
  huge[5] = '\x10';  // 4096 wide
  std::string depth = good;
  depth[14] = 7;  // 7 bits a pixel
  // The first two are cut short: one lacks the last mask byte, the other ends inside the 40-byte
  // header.
  for (const std::string& bad : {good.substr(0, good.size() - 1), good.substr(0, 20), huge, depth})
    EXPECT_EQ(CreateIconFromResourceEx(reinterpret_cast<const BYTE*>(bad.data()), static_cast<DWORD>(bad.size()), 1,
                                       0x30000, 0, 0, 0),
              nullptr);
  // The unchanged image must load, which shows that the refusals above come from the changes made
  // to it.
  EXPECT_NE(CreateIconFromResourceEx(reinterpret_cast<const BYTE*>(good.data()), static_cast<DWORD>(good.size()), 1,
                                     0x30000, 0, 0, 0),
            nullptr);
}

// An icon (type 1) or cursor (type 2) file of the given images; `extra`
// is the third and fourth word of each entry (planes and bits, or the hot spot).
std::string IconFile(WORD type, const std::vector<std::pair<int, std::string>>& images, DWORD extra = 0) {
  auto put16 = [](std::string& out, unsigned v) { out += static_cast<char>(v & 0xFF), out += static_cast<char>(v >> 8); };
  auto put32 = [&](std::string& out, size_t v) { put16(out, v & 0xFFFF), put16(out, static_cast<unsigned>(v >> 16)); };
  std::string out;
  put16(out, 0), put16(out, type), put16(out, static_cast<unsigned>(images.size()));
  // Image data starts after the 6-byte header and one 16-byte entry per image, and each entry's
  // offset is the running sum of the sizes before it. Two images of 120 and 328 bytes start at 38
  // and 158.
  size_t at = 6 + 16 * images.size();
  for (const auto& [width, bits] : images) {
    // The width is written as the height too, so the images given must be square.
    out += static_cast<char>(width), out += static_cast<char>(width), out += '\0', out += '\0';
    // The low word of extra goes out first: 3 | 1 << 16 becomes the words 3 and 1, a hot spot at x
    // 3, y 1.
    put32(out, extra), put32(out, bits.size()), put32(out, at);
    at += bits.size();
  }
  for (const auto& image : images) out += image.second;
  return out;
}

TEST(Icons, PictureFilesAreReadByPathAndCheckedAgainstTheirSize) {
  auto load = [](const std::string& path, UINT type, int width = 0) {
    return LoadImageW(nullptr, Utf8ToUtf16(path).c_str(), type, width, width, LR_LOADFROMFILE);
  };
  const std::string ico = IconFile(1, {{4, IconImage(4, 4, 0xFFFF0000)}, {8, IconImage(8, 8, 0xFF00FF00)}});
  int w = 0;
  std::vector<uint32_t> pixels;
  ASSERT_TRUE(IconPicture(static_cast<HICON>(load(TempFile("two.ico", ico), IMAGE_ICON)), &w, nullptr, nullptr, &pixels));
  EXPECT_EQ(w, 8) << "the image nearest 32 wide";
  EXPECT_EQ(pixels[0], 0xFF00FF00u);
  ASSERT_TRUE(IconPicture(static_cast<HICON>(load(TempFile("two.ico", ico), IMAGE_ICON, 4)), &w, nullptr, nullptr, &pixels));
  EXPECT_EQ(w, 4) << "the image nearest the width asked for";
  EXPECT_EQ(pixels[0], 0xFFFF0000u);
  POINT hot{};
  const std::string cur = IconFile(2, {{4, IconImage(4, 4, 0xFF0000FF)}}, 3 | 1 << 16);
  ASSERT_TRUE(IconPicture(static_cast<HICON>(load(TempFile("one.cur", cur), IMAGE_CURSOR)), nullptr, nullptr, &hot, nullptr));
  EXPECT_EQ(hot.x, 3);
  EXPECT_EQ(hot.y, 1);

  // A 2 x 1 picture of 24 bits whose rows start 4 bytes after its header.
  BITMAPINFOHEADER head{sizeof(BITMAPINFOHEADER), 2, 1, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
  // The rows start at 14 + 40 + 4 = 58. One row is 2 * 3 = 6 bytes padded to 8, so the file is 66
  // bytes long.
  const DWORD rowsAt = 14 + sizeof head + 4, fileSize = rowsAt + 8;
  std::string bmp = "BM";
  bmp.append(reinterpret_cast<const char*>(&fileSize), 4).append(4, '\0').append(reinterpret_cast<const char*>(&rowsAt), 4);
  // The four filler bytes catch a reader that ignores the row offset: it would take 0x77 for each
  // colour of the first pixel and give grey, not red.
  bmp.append(reinterpret_cast<const char*>(&head), sizeof head).append(4, '\x77');
  bmp += std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);  // red, blue, padding
  HBITMAP bitmap = static_cast<HBITMAP>(load(TempFile("two.bmp", bmp), IMAGE_BITMAP));
  ASSERT_NE(bitmap, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 255));
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);

  std::string rowsPast = bmp;
  // Byte 10 is the low byte of the row offset, which moves from 58 to 127 in a file of 66 bytes.
  rowsPast[10] = '\x7F';  // rows after the end of the file
  std::string entryPast = ico;
  entryPast[6 + 16 + 12] = '\x7F';  // the chosen image after the end of the file
  struct Bad {
    const char* what;
    std::string bytes;
    UINT type;
  } bads[] = {{"short.bmp", bmp.substr(0, bmp.size() - 3), IMAGE_BITMAP},
              {"past.bmp", rowsPast, IMAGE_BITMAP},
              {"head.bmp", bmp.substr(0, 10), IMAGE_BITMAP},
              {"past.ico", entryPast, IMAGE_ICON},
              {"short.ico", ico.substr(0, 6 + 16), IMAGE_ICON},
              {"cursor.ico", cur, IMAGE_ICON}};
  for (const Bad& bad : bads) {
    SCOPED_TRACE(bad.what);
    SetLastError(0);
    EXPECT_EQ(load(TempFile(bad.what, bad.bytes), bad.type), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_DATA);
  }
  EXPECT_EQ(load(Scratch() + "none.bmp", IMAGE_BITMAP), nullptr);
  // The loop above left ERROR_INVALID_DATA behind, so this code must come from the failed open
  // itself.
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
  // A resource number stands where the path pointer belongs, and it must be turned down before it
  // is read as text.
  EXPECT_EQ(LoadImageW(nullptr, MAKEINTRESOURCEW(5), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Runs the compiler through the shell and returns its exit code, or -1 when it did not exit by
// itself, as after a signal. The error stream goes to a log that each run truncates, and errors is
// replaced with its whole text.
int Compile(const std::string& script, const std::string& output, std::string* errors) {
  const std::string log = Scratch() + "compiler.log";
  const std::string command = std::string(VORN_RESOURCE_COMPILER) + " '" + script + "' '" + output + "' 2> '" + log + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(log);
  errors->assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ResourceCompiler, ScriptsWithPicturesAndScriptsWithFaults) {
  // A 2 x 1 picture of 24 bits beside the script.
  std::string bmp = std::string("BM", 2) + std::string("\x3E\x00\x00\x00", 4) + std::string(4, '\0') +
                    std::string("\x36\x00\x00\x00", 4) + std::string("\x28\x00\x00\x00", 4) +
                    std::string("\x02\x00\x00\x00\x01\x00\x00\x00\x01\x00\x18\x00", 12) + std::string(24, '\0') +
                    std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00", 8);
  // The script names the picture without a folder, so it is put beside the script, where the
  // compiler looks for it.
  TempFile("logo.bmp", bmp);
  const std::string script = TempFile("small.rsc", "# a picture\nbitmap 1030 logo.bmp\n");
  const std::string output = Scratch() + "SMALL.DLL";
  std::string errors;
  ASSERT_EQ(Compile(script, output, &errors), 0) << errors;
  HMODULE module = LoadLibraryW(Utf8ToUtf16(output).c_str());
  ASSERT_NE(module, nullptr);
  HBITMAP picture = LoadBitmapW(module, MAKEINTRESOURCEW(1030));
  ASSERT_NE(picture, nullptr);
  BITMAP b{};
  GetObjectW(picture, sizeof b, &b);
  EXPECT_EQ(b.bmWidth, 2);
  DeleteObject(picture);
  FreeLibrary(module);

  // A cursor of one 2 x 2 image whose hot spot is (1, 0).
  const std::string image = IconImage(2, 2, 0xFF000000);
  std::string cur = std::string("\0\0\2\0\1\0", 6) + std::string("\2\2\0\0\1\0\0\0", 8);
  // The entry ends with the image's size, 40 + 16 + 8 = 64 bytes, and its offset, 6 + 16 = 22,
  // right after the directory.
  const uint32_t sizes[2] = {static_cast<uint32_t>(image.size()), 22};
  cur.append(reinterpret_cast<const char*>(sizes), 8);
  TempFile("hand.cur", cur + image);
  // The same file is rewritten, so the path in script stays valid for the next run.
  TempFile("small.rsc", "cursor 5 hand.cur\n");
  ASSERT_EQ(Compile(script, output, &errors), 0) << errors;
  module = LoadLibraryW(Utf8ToUtf16(output).c_str());
  ASSERT_NE(module, nullptr);
  POINT hot{};
  EXPECT_TRUE(IconPicture(LoadCursorW(module, MAKEINTRESOURCEW(5)), nullptr, nullptr, &hot, nullptr));
  EXPECT_EQ(hot.x, 1);
  EXPECT_EQ(hot.y, 0);
  FreeLibrary(module);

  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"icon 1 hand.cur\n", "small.rsc:1: hand.cur is not an ICO file"},
      {"menu 1\n  item \"&New\" x\nend\n", "small.rsc:2: a number was expected: x"},
      {"dialog 1 0,0,10,10\n", "small.rsc:1: the script ends inside a block"},
      {"popup \"x\"\n", "small.rsc:1: unknown statement popup"},
      {"accelerators 1\n  key F13 1\nend\n", "small.rsc:2: unknown key F13"},
      {"bitmap 1 logo.bmp\nlanguage 1040\n", "small.rsc:2: the language comes before the resources"},
      {"include none.rsc\n", "small.rsc:1: cannot read none.rsc"},
      {"version 2.2 \"2.2\"\n", "small.rsc:1: A.B.C.D was expected: 2.2"},
      {"catalogue ids ids.txt\n", "small.rsc:1: ids.txt: not an identifier or range: 9-x"},
  };
  TempFile("ids.txt", "# a list\n1, 9-x\n");
  for (const Case& c : cases) {
    TempFile("small.rsc", c.script);
    // The pictures written earlier are still in the folder, so each script fails for the reason
    // listed and not for a missing file.
    EXPECT_EQ(Compile(script, output + ".bad", &errors), 1) << c.script;
    // The message is searched for as a part of the output, so whatever the compiler prints around
    // it does not matter.
    EXPECT_NE(errors.find(c.error), std::string::npos) << errors;
  }

  // A language for every resource, strings from an included file (whose
  // files are found beside it) and the catalogue's texts of listed numbers.
  TempFile("ids.txt", "10001, 20000-20001\n");
  TempFile("more.rsc", "string 7 \"sette\"\nbitmap 1030 logo.bmp\n");
  TempFile("small.rsc", "language 1040\ncatalogue ids ids.txt\ninclude more.rsc\nversion 2.2.1.0 \"2.21\"\n");
  ASSERT_EQ(Compile(script, output, &errors), 0) << errors;
  std::ifstream in(output, std::ios::binary);
  // The extra parentheses make this a string; without them the line would declare a function.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto entries = ReadResourceLibrary(bytes);
  ASSERT_TRUE(entries);
  std::map<UINT, std::u16string> strings;
  ASSERT_TRUE(ReadStringTables(*entries, strings));
  std::vector<UINT> ids;
  // The map yields its keys in ascending order, so the list can be compared without sorting.
  for (const auto& [id, text] : strings) ids.push_back(id);
  // 7 comes through the included script, and the range 20000-20001 takes in both of its ends.
  EXPECT_EQ(ids, (std::vector<UINT>{7, 10001, 20000, 20001}));
  EXPECT_EQ(strings[7], u"sette");
  EXPECT_FALSE(strings[10001].empty());  // the catalogue's own text
  bool version = false;
  for (const ResourceEntry& e : *entries) {
    EXPECT_EQ(e.language, 1040) << Utf16ToUtf8(e.type);
    // 16 is the number of the version resource type, RT_VERSION.
    version = version || e.type == u"#16";
  }
  EXPECT_TRUE(version);
}

}  // namespace
}  // namespace vorn
