// One record of what a report rendering did, in order: the test elements'
// calls, the test device's page starts and ends, and what was drawn on the
// fixed-metric context in between (its record is taken before each line).
#pragma once
#include <sstream>
#include <string>
#include <vector>

#include "host/os/fixed_metric_dc.h"

namespace vorn::testing {

struct RenderLog {
  std::vector<std::string> lines;
  HDC dc = nullptr;  // a fixed-metric context whose drawing joins the record

  void Add(const std::string& line) {
    Flush();
    lines.push_back(line);
  }
  void Flush() {
    if (!dc) return;
    std::istringstream drawn(TakeFixedMetricRecord(dc));
    for (std::string l; std::getline(drawn, l);) lines.push_back(l);
  }
  // Everything so far, one line each, and the record emptied.
  std::string Take() {
    Flush();
    std::string all;
    for (const auto& l : lines) all += l + "\n";
    lines.clear();
    return all;
  }
};

}  // namespace vorn::testing
