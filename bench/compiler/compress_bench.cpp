// The archive's page compressor over 1 MB of program-like text and over
// pages of many equal byte pairs with short matches (its slowest search),
// beside a plain copy of the same bytes in the same run.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/compiler/page_compressor.h"

namespace {

using Clock = std::chrono::steady_clock;
double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

void Run(const char* what, const std::vector<uint8_t>& data) {
  vorn::PageCompressor compressor;
  std::vector<uint8_t> out, copy(data.size());
  out.reserve(data.size() + data.size() / 8);
  const auto start = Clock::now();
  for (size_t at = 0; at < data.size(); at += vorn::kArchivePageSize)
    compressor.Compress(data.data() + at, std::min(vorn::kArchivePageSize, data.size() - at), out);
  const double compress = Seconds(start);
  const auto copyStart = Clock::now();
  for (int i = 0; i < 100; ++i) std::memcpy(copy.data(), data.data(), data.size());
  const double raw = Seconds(copyStart) / 100;
  const double mb = data.size() / 1e6;
  std::printf("%-28s %6.2f MB  compressed to %5.1f%%  %8.1f MB/s  (plain copy %8.1f MB/s)\n", what, mb,
              100.0 * out.size() / data.size(), mb / compress, mb / raw);
}

}  // namespace

int main() {
  std::string text;
  std::mt19937 random(1);
  const char* words[] = {"IF", "ENDIF", "DO WHILE", "ENDDO", "REPLACE", "WITH", "name", "total", "+", "=", "?",
                         "\"a text\"", "SKIP", "USE people", "x", "y", "1", "100", "RETURN", "LOCAL"};
  while (text.size() < 1 << 20) {
    text += words[random() % 20];
    text += random() % 6 ? " " : "\r\n";
  }
  Run("program text", std::vector<uint8_t>(text.begin(), text.begin() + (1 << 20)));
  std::vector<uint8_t> pairs(1 << 20);
  for (size_t i = 0; i < pairs.size(); ++i) pairs[i] = static_cast<uint8_t>(i % 2 ? random() % 3 : 0x20);
  Run("equal pairs, short matches", pairs);
  return 0;
}
