// A record stream captured in a temporary file: the channel is directed to
// the file, the test writes, and the bytes are read back record by record or
// assembled into a page the way the form's page writer does.
#pragma once
#include <sys/wait.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/os/errors.h"
#include "host/os/files.h"
#include "host/os/kernel_objects.h"
#include "html/web/html.h"
#include "html/web/output_channel.h"
#include "html/web/record_stream.h"

namespace vorn {

struct StreamRecord {
  int32_t length;
  std::string bytes;
};

// An image object that tells only its source text.
struct SourceImage final : IImageSource {
  explicit SourceImage(std::u16string s) : source(std::move(s)) {}
  ISupports* QueryInterface(int id) override { return id == kIidImageSource ? this : nullptr; }
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  std::u16string SourceText() override { return source; }
  std::u16string source;
};

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vorn-html-XXXXXX";
    folder_ = mkdtemp(pattern);
    path_ = folder_ + "/temp1";
    const std::u16string wide(path_.begin(), path_.end());
    file_ = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file_, INVALID_HANDLE_VALUE);
    SetOutputTarget(file_);
    SetHtmlImmediateMode(false);
    GetHtmlRenderer()->BeginHtmlPage();
  }
  void TearDown() override {
    FlushHtmlRecord(false);  // nothing is left pending for the next test
    RestoreOutputTarget();
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
    std::filesystem::remove_all(folder_);
  }
  // Everything written so far.
  std::string Bytes() {
    std::ifstream in(path_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static std::vector<StreamRecord> Records(const std::string& bytes) {
    std::vector<StreamRecord> records;
    for (size_t at = 0; at + 4 <= bytes.size();) {
      int32_t length = 0;
      for (int i = 0; i < 4; ++i) length |= int32_t(uint8_t(bytes[at + i])) << (8 * i);
      at += 4;
      const size_t n = length > 0 ? static_cast<size_t>(length) : 0;
      records.push_back({length, bytes.substr(at, n)});
      at += n;
    }
    return records;
  }
  // The page as the form's page writer makes it: the title (escaped) from
  // head record 1, the colour and background from records 4 and 5 when not empty, every
  // later record's text inside the form.
  static std::string Page(const std::string& bytes) {
    const std::vector<StreamRecord> records = Records(bytes);
    auto text = [](const StreamRecord& r) {
      std::string t = r.bytes;
      if (!t.empty() && t.back() == '\0') t.pop_back();
      return t;
    };
    std::string page = "<html>\n<head>\n";
    size_t i = 0;
    if (!records.empty() && records[0].length == 0 && records.size() >= 10) {
      page += "<title>" + EscapeHtmlAttribute(text(records[1])) + "</title>\n</head>\n<body";
      if (records[4].length > 1) page += " bgcolor=\"#" + text(records[4]) + "\"";
      if (records[5].length > 1) page += " background=\"" + EscapeHtmlAttribute(text(records[5])) + "\"";
      i = 10;
    } else {
      page += "<title></title>\n</head>\n<body";
    }
    page += ">\n<form>\n";
    for (; i < records.size() && records[i].length != -1; ++i) page += text(records[i]);
    return page + "\n</form>\n</body>\n</html>\n";
  }

  // A command's output (standard error too) and its exit code.
  static std::string Run(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    char chunk[512];
    for (size_t n; p && (n = fread(chunk, 1, sizeof chunk, p)) > 0;) out.append(chunk, n);
    if (p) out += "[exit " + std::to_string(WEXITSTATUS(pclose(p))) + "]";
    return out;
  }
  // A page file read by html5lib: `script` runs with the parser as `parser`
  // and the document as `doc`; what it prints and its exit code are the answer.
  std::string ReadPageWithHtml5lib(const std::string& page, const std::string& script) {
    const std::string file = folder_ + "/read.py";
    std::ofstream(file) << "import sys, html5lib\n"
                           "parser = html5lib.HTMLParser(namespaceHTMLElements=False)\n"
                           "doc = parser.parse(open(sys.argv[1], 'rb').read())\n"
                        << script;
    return Run("/usr/bin/python3 " + file + " " + page);
  }

  std::string folder_, path_;
  HANDLE file_ = INVALID_HANDLE_VALUE;
};

}  // namespace vorn
