#include "controls/simple/text_layout.h"

#include <algorithm>
#include <vector>

#include "host/os/gdi_text.h"

namespace vorn {

namespace {

int CountBlanks(std::u16string_view s) { return static_cast<int>(std::count(s.begin(), s.end(), u' ')); }

void AddLine(std::vector<TextLayoutLine>& lines, std::u16string_view text, int width) {
  lines.push_back({std::u16string(text), width, CountBlanks(text)});
}

// Breaks one paragraph (no line ends in it).
void LayOutParagraph(HDC dc, std::u16string_view para, int width, bool wrap, std::vector<TextLayoutLine>& lines,
                     std::vector<int>& extents) {
  const int n = static_cast<int>(para.size());
  extents.assign(static_cast<size_t>(n), 0);
  SIZE size{0, 0};
  if (n) ::vorn::GetTextExtentExPointW(dc, reinterpret_cast<LPCWSTR>(para.data()), n, -1, nullptr, extents.data(), &size);
  const auto extentBefore = [&](int k) { return k > 0 ? extents[static_cast<size_t>(k - 1)] : 0; };
  if (!wrap || width <= 0 || n == 0) {
    AddLine(lines, para, n ? extents.back() : 0);
    lines.back().endsParagraph = true;
    return;
  }
  int start = 0;
  while (start < n) {
    const int base = extentBefore(start);
    int end = start;
    while (end < n && extents[static_cast<size_t>(end)] - base <= width) ++end;
    if (end == n) {
      AddLine(lines, para.substr(static_cast<size_t>(start)), extents[static_cast<size_t>(n - 1)] - base);
      lines.back().endsParagraph = true;
      return;
    }
    // Back up to the last blank that fits; a word longer than the width
    // breaks where it overflows, one character at least.
    int cut = end;
    while (cut > start && para[static_cast<size_t>(cut)] != u' ') --cut;
    int next = cut;
    if (cut == start) {
      cut = std::max(end, start + 1);
      next = cut;
    } else {
      while (next < n && para[static_cast<size_t>(next)] == u' ') ++next;
    }
    int last = cut;
    while (last > start && para[static_cast<size_t>(last - 1)] == u' ') --last;
    AddLine(lines, para.substr(static_cast<size_t>(start), static_cast<size_t>(last - start)),
            extentBefore(last) - base);
    start = next;
  }
}

}  // namespace

std::vector<TextLayoutLine> LayOutText(HDC dc, std::u16string_view text, int width, bool wrap) {
  std::vector<TextLayoutLine> lines;
  if (text.empty()) return lines;
  std::vector<int> extents;
  size_t from = 0;
  while (true) {
    const size_t end = text.find_first_of(u"\r\n", from);
    LayOutParagraph(dc, text.substr(from, end == std::u16string_view::npos ? std::u16string_view::npos : end - from),
                    width, wrap, lines, extents);
    if (end == std::u16string_view::npos) break;
    from = end + (text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n' ? 2 : 1);
    if (from >= text.size()) break;
  }
  return lines;
}

int LineOffset(const TextLayoutLine& line, int layoutWidth, int horizontal) {
  const int spare = std::max(0, layoutWidth - line.width);
  return horizontal == 1 ? spare / 2 : horizontal == 2 ? spare : 0;
}

void DrawLayoutLine(HDC dc, int x, int y, const TextLayoutLine& line, int spread) {
  const auto* text = reinterpret_cast<LPCWSTR>(line.text.c_str());
  const int n = static_cast<int>(line.text.size());
  if (spread <= 0 || line.blanks == 0) {
    ::vorn::TextOutW(dc, x, y, text, n);
    return;
  }
  std::vector<int> extents(static_cast<size_t>(n)), advances(static_cast<size_t>(n));
  SIZE size{0, 0};
  ::vorn::GetTextExtentExPointW(dc, text, n, -1, nullptr, extents.data(), &size);
  int blank = 0;
  for (int k = 0; k < n; ++k) {
    advances[static_cast<size_t>(k)] = extents[static_cast<size_t>(k)] - (k ? extents[static_cast<size_t>(k - 1)] : 0);
    if (line.text[static_cast<size_t>(k)] != u' ') continue;
    // The first blanks take the units that do not divide evenly.
    advances[static_cast<size_t>(k)] += spread / line.blanks + (blank < spread % line.blanks ? 1 : 0);
    ++blank;
  }
  ::vorn::ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(n), advances.data());
}

}  // namespace vorn
