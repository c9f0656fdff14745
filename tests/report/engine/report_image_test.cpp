// An Image on a report's page: the report engine's render draws its
// picture at the designed place moved by the page's origin (the fixed-metric
// context records where the picture went), and a field's picture is read
// again for each render.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "controls/media/image.h"
#include "host/os/text.h"
#include "media/images/bitmap_file.h"
#include "report/engine/page_template.h"
#include "report/engine/report.h"
#include "forms/services/object_faces.h"
#include "tests/forms/form_fixture.h"
#include "tests/report/test_device.h"

namespace vorn {
namespace {

using testing::RenderLog;
using testing::TestPageDevice;

struct ReportImageTest : FormFixture {
  void SetUp() override {
    FormFixture::SetUp();
    report = CReport::Create();
  }
  void TearDown() override {
    report->LanguageObject()->Release();
    FormFixture::TearDown();
  }
  CReport* report = nullptr;
};

TEST_F(ReportImageTest, AnImageOnAPageDrawsItsPictureAtItsDesignedPlace) {
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("report-image-" + std::to_string(getpid()) + ".bmp");
  RgbImage red;
  red.width = 8;
  red.height = 4;
  red.rgb.assign(8 * 4 * 3, 0);
  for (size_t i = 0; i < red.rgb.size(); i += 3) red.rgb[i] = 255;
  const std::vector<uint8_t> bytes = EncodeBitmapFile(red);
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  CPageTemplate* page = CPageTemplate::Create(report);
  auto* image = new CPellanImage(&page->Elements());
  image->Left(100, true);
  image->Top(200, true);
  image->Width(1600, true);
  image->Height(800, true);
  ASSERT_TRUE(image->SetFileSource(Utf8ToUtf16(file.string())));
  RenderLog log;
  {
    TestPageDevice device(&log);
    page->RenderPage(device, true, 0, nullptr);
    // At the page's corner (1080, 1080) moved by the designed place,
    // stretched over the whole rectangle (alignment 0).
    EXPECT_EQ(log.Take(), "StartPage\npicture 1180,1280,2780,2080\nEndPage\n");
    // Centred (alignment 2): the picture at its size in the rectangle's
    // middle, as large on paper as on the screen (8 x 4 pixels at 96 a
    // inch are 120 x 60 of the page's 1440).
    image->Alignment(2, true);
    page->RenderPage(device, true, 0, nullptr);
    EXPECT_EQ(log.Take(), "StartPage\npicture 1920,1650,2040,1710\nEndPage\n");
  }
  page->Elements().RemoveAt(0);
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace vorn
