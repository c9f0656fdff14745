// What the output device tests share: a file's bytes, a scratch folder
// that is gone when the test ends, and a device that records what it gets.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "report/output/cell_print_driver.h"

namespace vorn::testing {

// Binary mode keeps line ends and the \x1a mark as they are on disk. A file that cannot be opened
// gives an empty string, the same as an empty file.
inline std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the file or replaces all it held. The unnamed stream is closed at the end of the
// statement, so the bytes can be read by the next one.
inline void PutBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class TestFolder {
 public:
  TestFolder() {
    char pattern[] = "/tmp/vorn-output-XXXXXX";
    // mkdtemp fills in the X's in place, which is why the pattern is a writable array and is
    // copied to path_ only afterwards.
    if (mkdtemp(pattern)) path_ = pattern;
  }
  ~TestFolder() {
    // With an error code remove_all reports a failed deletion instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // A copy would delete the same folder a second time, possibly while the other object still uses
  // it.
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A device that records the texts it is given with their colour pairs.
class RecordingDevice final : public CellPrintDriver {
 public:
  void Open() override {}
  void Close(int) override {}
  int GetKind() override { return kDeviceKindFile; }
  int IsReady() override { return 1; }
  char16_t* GetName(char16_t* b, int n) override { return CopyToDeviceBuffer(u"REC", b, n); }
  char16_t* GetDeviceText(char16_t* b, int n) override { return CopyToDeviceBuffer(u"REC", b, n); }
  int PutChar(char16_t, uint32_t, const OutputAttributes&) override { return 1; }
  // The log narrows each character to one byte, so it suits plain ASCII text. A null attributes
  // pointer is logged as pair=-1, which tells it apart from default attributes, logged as
  // pair=65535.
  int PutText(const char16_t* text, int count, uint32_t flags, const OutputAttributes* attributes) override {
    log += "text " + std::string(text, text + count) + " flags=" + std::to_string(flags) +
           " pair=" + std::to_string(attributes ? attributes->colourPair : -1) + "\n";
    column_ += count;
    // With unitsPerCharacter left at 0 the units stay 0 whatever is written.
    units += count * unitsPerCharacter;
    return 1;
  }
  // Column units for the layout in units: unitsPerCharacter a character.
  int GetColumnUnits() override { return units; }
  // Moves the units alone; column_ keeps its value, whereas SetColumn sets both.
  int SetColumnUnits(int to) override {
    units = to;
    return Log(("units " + std::to_string(to)).c_str());
  }
  int WriteRaw(const char*, int) override { return 1; }
  int PutCode(int) override { return 1; }
  int CarriageReturn() override { return Log("cr"); }
  int NewLine() override { return Log("newline"); }
  int LineFeed() override { return Log("lf"); }
  int EjectPage() override { return Log("eject"); }
  int SetColumn(double column) override {
    column_ = column;
    units = static_cast<int>(column) * unitsPerCharacter;
    return Log(("column " + std::to_string(static_cast<int>(column))).c_str());
  }
  int SetDeviceName(const char16_t*) override { return 1; }
  void BeginCopies() override {}
  int EndCopies(int) override { return 1; }
  void CancelCopies() override {}
  std::string log;
  int units = 0, unitsPerCharacter = 0;

 private:
  int Log(const char* what) {
    log += what;
    log += '\n';
    return 1;
  }
  int RowStep() override { return NewLine(); }
};

}  // namespace vorn::testing
