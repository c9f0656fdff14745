#include "html/web/page_writer.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/interp/error_numbers.h"
#include "engine/interp/errors.h"
#include "host/os/files.h"
#include "host/os/paths.h"
#include "host/os/text.h"
#include "html/web/html.h"
#include "html/web/record_stream.h"
#include "media/images/jpeg_conversion.h"
#include "platform/file_kinds.h"
#include "platform/file_resolution.h"

namespace vorn {

namespace {

constexpr size_t kImageBlock = 16384;

// Reads one record; false at the end marker or when the stream ends. The
// bytes arrive in blocks, so a damaged length asks for no more memory than
// the file holds.
bool ReadRecord(std::istream& in, std::string& bytes) {
  int32_t length = 0;
  if (!in.read(reinterpret_cast<char*>(&length), 4) || length == -1) return false;
  bytes.clear();
  char block[4096];
  for (int64_t left = length; left > 0;) {
    const auto part = static_cast<std::streamsize>(std::min<int64_t>(left, sizeof block));
    if (!in.read(block, part)) return false;
    bytes.append(block, static_cast<size_t>(part));
    left -= part;
  }
  return true;
}

// A text record's text: its bytes up to the terminating zero.
std::string RecordText(const std::string& bytes) { return bytes.substr(0, bytes.find('\0')); }

// The page colour as the body's attribute wants it. The stream carries a
// colour as its six hexadecimal digits; an HTML colour value is "#RRGGBB",
// so the digits get their "#" here. Any other text (a colour name, one that
// already has its "#") is written as it stands.
std::string PageColour(const std::string& text) {
  const bool digits = text.size() == 6 && text.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
  return digits ? "#" + text : text;
}

class PageOut {
 public:
  explicit PageOut(const std::string& path) : cgi_(path.empty()) {
    if (!cgi_) file_.open(path, std::ios::binary | std::ios::trunc);
  }
  bool Opened() const { return cgi_ || file_.is_open(); }
  bool Cgi() const { return cgi_; }
  void Write(std::string_view bytes) {
    if (cgi_) {
      // The process's standard output, written as it is (no text mode); the
      // handle is the process's, so nothing here closes it. What the screen
      // wrote through stdio goes first.
      std::fflush(stdout);
      const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
      DWORD written = 0;
      if (out == INVALID_HANDLE_VALUE ||
          !WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
          written != bytes.size())
        ThrowRuntimeError(kErrorDiskFull);
      return;
    }
    file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file_) ThrowRuntimeError(kErrorDiskFull);
  }
  void Close() {
    if (cgi_) return;
    file_.close();
    if (file_.fail()) ThrowRuntimeError(kErrorDiskFull);
  }

 private:
  bool cgi_;
  std::ofstream file_;
};

void WritePage(std::istream& records, PageOut& out) {
  std::string record;
  ReadRecord(records, record);  // the page head's zero word
  ReadRecord(records, record);
  const std::string title = RecordText(record);
  if (out.Cgi()) std::fflush(stdout), out.Write("Content-type: text/html\r\n\n");
  out.Write("<html>\r\n<head>\r\n");
  // The title is text inside its element, never a format: a "<" or "&" in it
  // (a table's data, perhaps) is written as a reference, so that it neither
  // ends the element nor reads as one.
  out.Write("<title>\r\n");
  out.Write(EscapeHtmlAttribute(title));
  out.Write("\r\n</title>\r\n</head>\r\n");
  ReadRecord(records, record);
  ReadRecord(records, record);
  std::string body = "<body";
  if (ReadRecord(records, record) && record.size() > 1) body += " bgcolor=\"" + PageColour(RecordText(record)) + "\"";
  // The background is an image's file name, and a file name may hold a quote.
  if (ReadRecord(records, record) && record.size() > 1)
    body += " background=\"" + EscapeHtmlAttribute(RecordText(record)) + "\"";
  body += ">\r\n";
  out.Write(body);
  for (int i = 7; i <= 10; ++i) ReadRecord(records, record);
  out.Write("<form>");
  // A text record ends in its zero byte, which is no character of the page.
  while (ReadRecord(records, record)) {
    if (!record.empty() && record.back() == '\0') record.pop_back();
    out.Write(record);
  }
  out.Write("\r\n</form>");
  out.Write("\r\n</body>");
  out.Write("\r\n</html>");
}

void CopySpacerBeside(const std::string& outputFile, const std::string& programFolder) {
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path spacer = fs::path(programFolder) / "trans.gif";
  if (!fs::exists(spacer, error)) return;
  const fs::path target = fs::absolute(outputFile, error).parent_path() / "trans.gif";
  if (fs::equivalent(spacer, target, error)) return;
  fs::copy_file(spacer, target, fs::copy_options::overwrite_existing, error);
}

void WriteEmptyImage() {
  FlushHtmlRecord(false);
  WriteHtmlValue(1);
  WriteHtmlRaw("", 1);
}

// The file an image text names, or empty: only "filename" spelled out.
std::u16string ImageFileName(std::u16string_view text) {
  if (text.size() < 8) return {};
  for (size_t i = 0; i < 8; ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (c != u"filename"[i]) return {};
  }
  const size_t blank = text.find(u' ');
  if (blank == std::u16string_view::npos) return {};
  std::u16string_view name = text.substr(blank + 1);
  while (!name.empty() && name.front() == u' ') name.remove_prefix(1);
  if (name.size() >= 2 && name.front() == u'"' && name.back() == u'"') name = name.substr(1, name.size() - 2);
  return std::u16string(name);
}

}  // namespace

std::string ProgramFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string(".") : self.parent_path().string();
}

void FormPageToHtml(const std::string& recordFile, const std::string& outputFile, const std::string& programFolder) {
  std::ifstream records(recordFile, std::ios::binary);
  if (!records) ThrowRuntimeError(kErrorFileMissing, Utf8ToUtf16(recordFile));
  PageOut out(outputFile);
  if (!out.Opened()) ThrowRuntimeError(kErrorDiskFull, Utf8ToUtf16(outputFile));
  try {
    WritePage(records, out);
    out.Close();
  } catch (...) {
    // A page cut short is no page: the file goes, the error goes on.
    if (!out.Cgi()) {
      std::error_code error;
      std::filesystem::remove(outputFile, error);
    }
    throw;
  }
  if (!out.Cgi()) CopySpacerBeside(outputFile, programFolder);
}

void WriteImageToHtml(std::u16string_view imageText, int32_t colour) {
  std::u16string name = ImageFileName(imageText);
  if (!name.empty() && name.front() == u':') {
    std::u16string expanded;
    if (FileResolver().resolveSourceAlias && FileResolver().resolveSourceAlias(name, expanded)) name = expanded;
  }
  if (name.empty()) return WriteEmptyImage();
  const FileKind kind = FileKindOfName(name);
  const std::string path = ResolveWindowsPath(name);
  std::ifstream file(path, std::ios::binary);
  if (path.empty() || !file) return WriteEmptyImage();
  // Read whole before the count is written, so that the count is the number
  // of bytes that follow even when the file changes meanwhile.
  std::vector<uint8_t> bytes;
  char block[kImageBlock];
  while (file.read(block, sizeof block) || file.gcount() > 0) {
    bytes.insert(bytes.end(), block, block + file.gcount());
    if (!file) break;
  }
  // JPEG and XBM files go as they are; other pictures are converted to JPEG
  // in memory (no file is left behind), and one that cannot be is no image.
  if (kind < 45 || kind > 48) {
    std::vector<uint8_t> jpeg;
    if (ConvertImageToJpeg(bytes.data(), bytes.size(), colour, jpeg) != JpegConversion::kOk) return WriteEmptyImage();
    bytes = std::move(jpeg);
  }
  FlushHtmlRecord(false);
  const std::string_view type = kind == 48 ? std::string_view("xbm", 4) : std::string_view("jpeg", 5);
  WriteHtmlValue(static_cast<int32_t>(type.size()));
  WriteHtmlRaw(type.data(), static_cast<uint32_t>(type.size()));
  WriteHtmlValue(static_cast<int32_t>(bytes.size()));
  WriteHtmlRaw(bytes.data(), static_cast<uint32_t>(bytes.size()));
}

}  // namespace vorn
