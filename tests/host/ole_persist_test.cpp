// The memory stream a host hands a control's persistence interface, and
// the HIMETRIC conversions of a control's natural size.
#include <gtest/gtest.h>

#include "host/os/ole_persist.h"

namespace vorn {
namespace {

TEST(MemoryStreamTest, WritesReadsAndSeeksOverItsBytes) {
  auto* stream = new CMemoryStream("abc");
  char buffer[8] = {};
  ULONG done = 0;
  EXPECT_EQ(stream->Read(buffer, 2, &done), S_OK);
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(std::string(buffer, 2), "ab");
  // Writing past the end grows the bytes; a short read answers S_FALSE.
  EXPECT_EQ(stream->Write("XYZ", 3, &done), S_OK);
  EXPECT_EQ(stream->Bytes(), "abXYZ");
  EXPECT_EQ(stream->Read(buffer, 4, &done), S_FALSE);
  EXPECT_EQ(done, 0u);
  uint64_t at = 99;
  EXPECT_EQ(stream->Seek(-2, STREAM_SEEK_END, &at), S_OK);
  EXPECT_EQ(at, 3u);
  EXPECT_EQ(stream->Seek(-1, STREAM_SEEK_SET, nullptr), E_INVALIDARG);
  EXPECT_EQ(stream->SetSize(1), S_OK);
  EXPECT_EQ(stream->Bytes(), "a");
  IUnknown* unknown = nullptr;
  ASSERT_EQ(stream->QueryInterface(IID_IStream, reinterpret_cast<void**>(&unknown)), S_OK);
  EXPECT_EQ(unknown->Release(), 1u);
  EXPECT_EQ(stream->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&unknown)), E_NOINTERFACE);
  EXPECT_EQ(stream->Release(), 0u);
}

TEST(MemoryStreamTest, HimetricUnitsAndPixels) {
  EXPECT_EQ(HimetricToPixels(2540, 96), 96);
  EXPECT_EQ(HimetricToPixels(1270, 96), 48);
  EXPECT_EQ(PixelsToHimetric(96, 96), 2540);
  EXPECT_EQ(PixelsToHimetric(5, 0), 0);
}

}  // namespace
}  // namespace vorn
