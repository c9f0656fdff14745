#include "design/dialogs/web_error_page.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/builtins/source_aliases.h"
#include "engine/objects/application_object.h"
#include "host/os/codepage.h"
#include "host/os/paths.h"
#include "platform/path_names.h"

namespace vorn {

namespace {

constexpr char16_t kCgiHeader[] = u"Content-type: text/html\n\n";

// The page without a template, lines ended by a line feed alone and none
// after the last.
constexpr char16_t kDefaultPage[] =
    u"Content-type: text/html\n"
    u"\n"
    u"<html>\n"
    u"<head>\n"
    u"   <title>Alert</title>\n"
    u"</head>\n"
    u"<body>\n"
    u"\n"
    u"<p><b><font size=\"6\">Program Alert</font></b></p>\n"
    u"\n"
    u"<hr align=\"center\" size=\"3\">\n"
    u"\n"
    u"%d\n"
    u"\n"
    u"<p>An error occurred in: %e</p>\n"
    u"\n"
    u"<p>Error Code: %c</p>\n"
    u"\n"
    u"<p>%m</p>\n"
    u"\n"
    u"<p>Source File: %s</p>\n"
    u"\n"
    u"<p>Routine: %p</p>\n"
    u"\n"
    u"<p>Line: %l</p>\n"
    u"\n"
    u"<hr align=\"center\" size=\"3\">\n"
    u"\n"
    u"</body>\n"
    u"</html>";

std::u16string PageDecimal(unsigned long long value) {
  const std::string digits = std::to_string(value);
  return std::u16string(digits.begin(), digits.end());
}

// The template's full name: an alias form through the source aliases (kept
// as it is when that fails), a rooted name as it stands, any other name in
// the home folder.
std::u16string TemplateName() {
  std::u16string name = CurrentErrorHtmFile();
  if (name.empty()) name = u"error.htm";
  if (name.size() > 1 && name[0] == u':' && name.find(u':', 1) != std::u16string::npos) {
    std::u16string resolved;
    if (ResolveSourceAlias(name, resolved)) name = resolved;
    return name;
  }
  // A name rooted at the current drive is not under the home folder either.
  if (PathHasRoot(name) || name[0] == u'\\' || name[0] == u'/') return name;
  return LoadedHomeFolder() + name;
}

// The template's text when the file opens and is not too long.
bool ReadTemplate(const std::u16string& name, std::u16string& text) {
  const std::string path = ResolveWindowsPath(name);
  if (path.empty()) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::vector<char> bytes;
  char chunk[4096];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    if (bytes.size() > kLargestErrorTemplate) return false;
  }
  text.assign(bytes.size(), u'\0');
  const int made = bytes.empty() ? 0
                                 : MultiByteToWideChar(GetACP(), 0, bytes.data(), static_cast<int>(bytes.size()),
                                                       text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(made > 0 ? made : 0));
  return true;
}

void ReplaceFirstPlaceholder(std::u16string& page, std::u16string_view placeholder, const std::u16string& value) {
  const size_t at = page.find(placeholder);
  if (at != std::u16string::npos) page.replace(at, placeholder.size(), value);
}

}  // namespace

std::u16string HtmlEscape(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char16_t c : text) switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      default: out += c;
    }
  return out;
}

std::u16string BuildWebErrorPage(const WebErrorDetails& details) {
  std::u16string page, body;
  if (ReadTemplate(TemplateName(), body)) page = kCgiHeader + body;
  else page = kDefaultPage;
  // One after the other, each at its first occurrence.
  ReplaceFirstPlaceholder(page, u"%d", HtmlEscape(details.dateTime));
  ReplaceFirstPlaceholder(page, u"%e", HtmlEscape(details.programName));
  ReplaceFirstPlaceholder(page, u"%s", HtmlEscape(details.sourceFile));
  ReplaceFirstPlaceholder(page, u"%p", HtmlEscape(details.routine));
  ReplaceFirstPlaceholder(page, u"%l", PageDecimal(details.line));
  ReplaceFirstPlaceholder(page, u"%m", HtmlEscape(details.message));
  ReplaceFirstPlaceholder(page, u"%c", PageDecimal(details.number));
  return page;
}

void ShowWebErrorPage(const WebErrorDetails& details) {
  const std::u16string page = BuildWebErrorPage(details);
  std::string bytes(page.size() * 2 + 1, '\0');
  const int made = page.empty() ? 0
                                : WideCharToMultiByte(GetACP(), 0, page.data(), static_cast<int>(page.size()),
                                                      bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr);
  bytes.resize(static_cast<size_t>(made > 0 ? made : 0));
  // Whatever the program wrote before goes first; the page in one write.
  std::fflush(stdout);
  if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size()) std::fflush(stdout);
}

void ShowWebErrorText(std::u16string_view message) {
  WebErrorDetails details;
  details.number = kWebErrorTextNumber;
  details.message = message;
  ShowWebErrorPage(details);
}

void RegisterWebErrorPage() { SetWebErrorPageWriter(&ShowWebErrorPage); }

}  // namespace vorn
