// The binary companion file of a designed form or component file: the design
// writers name it before writing a design and close it afterwards, and any
// item that cannot be written as source text goes here, found again by the
// offset that PositionText reported before it. The file is made only when
// the first item is written, with a 56-byte header.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace vorn {

struct IFormBinaryOutputStream {
  virtual ~IFormBinaryOutputStream() = default;
  // Closes an open file; the name serves the next file.
  virtual void SetFileName(std::u16string_view name) = 0;
  virtual void Close() = 0;
  virtual void WriteBytes(const void* bytes, uint32_t count) = 0;
  virtual void WriteLong(int32_t value) = 0;
  // The name, a blank and the current offset; held until the next call.
  virtual const std::u16string& PositionText() = 0;
};

class CFormBinaryOutputStream : public IFormBinaryOutputStream {
 public:
  static constexpr uint32_t kHeaderSize = 56;
  ~CFormBinaryOutputStream() override;
  void SetFileName(std::u16string_view name) override;
  void Close() override;
  void WriteBytes(const void* bytes, uint32_t count) override;
  void WriteLong(int32_t value) override;
  const std::u16string& PositionText() override;

 private:
  void OpenIfNeeded();

  int fd_ = -1;
  int openError_ = 0;  // why the open failed; the next write reports it
  bool open_ = false;
  uint64_t offset_ = 0;
  std::u16string name_;
  std::u16string positionText_;
};

// The one writer, made on first use.
IFormBinaryOutputStream& TheFormBinaryOutputStream();

}  // namespace vorn
