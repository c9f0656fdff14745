// The text of a numeric field comes out as the C formatter writes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/engine/vxe_field.h"

namespace vorn::data {
namespace {

TEST(NumberFieldText, AsTheFormatterWritesIt) {
  const double values[] = {0,    1,     -1,    7,     42,    -42,        99999999, 100000000, -9999999, 123456789012345.0,
                           1.25, -0.5,  -0.0,  0.125, 1.005, 2.675,      0.5,      1.5,       2.5,      -2.5,
                           1e-7, 1e300, 3.14159265358979, 0.1 + 0.2, 999.995, 1234.5678};
  for (double v : values)
    for (int width : {1, 3, 8, 10, 20})
      for (int decimals : {0, 2, 5}) {
        char text[400];
        std::snprintf(text, sizeof text, "%*.*f", width, decimals, v);
        std::string expected = text;
        if (expected.size() > size_t(width)) expected = std::string(size_t(width), '*');
        EXPECT_EQ(NumberFieldText(v, width, decimals), expected) << v << " " << width << " " << decimals;
      }
}

}  // namespace
}  // namespace vorn::data
