// Name rules of the project control (project_paths.h).
#include "projectcontrol/project_paths.h"

namespace vorn::project {

namespace {

// Compares, splits and rebuilds names byte by byte in 8-bit text. SameText and UpperText share
// this case folding, so both agree on which names are equal. SplitAt serves paths and extension
// lists and returns at least one piece, which is why callers read piece 0 without a check.
// ResolvePath hands its absolute results to NormalizePath.
char UpperChar(char c) {
  // Where char is signed, accented letters are negative and would miss the range tests below.
  const auto u = static_cast<unsigned char>(c);
  if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
  // Latin letters of the Western code page: a grave .. y acute, not the division sign.
  if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);
  return c;
}

// The pieces between separators: a trailing separator adds none, an empty
// text gives one empty piece.
std::vector<std::string> SplitAt(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      // For "a;" the start equals the size after the last separator, so nothing is added; for an
      // empty text the list is still empty, so one empty piece is.
      if (start < text.size() || pieces.empty()) pieces.emplace_back(text.substr(start));
      return pieces;
    }
    pieces.emplace_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string JoinPath(const std::vector<std::string>& parts, size_t from) {
  std::string out;
  for (size_t i = from; i < parts.size(); ++i) {
    if (i > from) out += '\\';
    out += parts[i];
  }
  return out;
}

}  // namespace

std::string UpperText(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperChar(c);
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  // Folding maps one byte to one byte, so texts of different length cannot match.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  return true;
}

std::string TrimBlanks(std::string_view text) {
  size_t begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> SplitPath(std::string_view path) { return SplitAt(path, '\\'); }

std::string NormalizePath(std::string_view path) {
  const std::vector<std::string> parts = SplitPath(path);
  std::vector<std::string> kept;
  kept.push_back(parts[0]);
  for (size_t i = 1; i < parts.size(); ++i) {
    if (parts[i] == "..") {
      // A surplus ".." is dropped at the first component: "C:\..\a" becomes "C:\a".
      if (kept.size() > 1) kept.pop_back();
    } else {
      kept.push_back(parts[i]);
    }
  }
  return JoinPath(kept, 0);
}

std::string MakeRelativePath(std::string_view path, std::string_view base) {
  if (!path.empty() && path[0] == '.') return std::string(path);
  const std::vector<std::string> p = SplitPath(path), b = SplitPath(base);
  if (!SameText(p[0], b[0])) return std::string(path);
  size_t common = 1;
  while (common < p.size() && common < b.size() && SameText(p[common], b[common])) ++common;
  std::string out;
  // One step up for each base component past the shared ones: "C:\app\src\a.prg" against
  // "C:\app\forms\" shares 2 of 3, giving "..\src\a.prg".
  for (size_t i = common; i < b.size(); ++i) out += "..\\";
  return out + JoinPath(p, common);
}

std::string ResolvePath(std::string_view name, std::string_view base, bool absolute) {
  if (name.empty()) return {};
  // The prefix is compared as text and later joined without a separator, so base has to end in a
  // backslash. With "C:\app\", the title of "C:\app\src\a.prg" is "src\a.prg".
  const bool under = !base.empty() && name.size() >= base.size() && SameText(name.substr(0, base.size()), base);
  std::string result;
  if (!absolute) {
    if (under) {
      result = std::string(name.substr(base.size()));
    } else {
      const size_t slash = name.rfind('\\');
      result = std::string(slash == std::string_view::npos ? name : name.substr(slash + 1));
    }
  } else if (!under && (name.size() < 2 || name[1] != ':')) {
    result = std::string(base) + std::string(name);
  }
  // Still empty when an absolute name was already complete, or when the name equals base and
  // nothing is left below it; the name itself then stands.
  if (result.empty()) result = std::string(name);
  return absolute ? NormalizePath(result) : result;
}

std::vector<std::string> SplitExtensionList(std::string_view list) { return SplitAt(list, ';'); }

bool MatchesExtensions(std::string_view extension, std::string_view list) {
  if (list.empty()) return true;
  for (const std::string& piece : SplitExtensionList(list))
    if (SameText(piece, extension)) return true;
  return false;
}

std::string FileExtension(std::string_view storedName) {
  const size_t dot = storedName.rfind('.');
  if (dot == std::string_view::npos) return std::string(storedName);
  if (dot == 0) return {};
  return std::string(storedName.substr(dot + 1));
}

}  // namespace vorn::project
