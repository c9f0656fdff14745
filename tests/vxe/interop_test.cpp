// Our tables read by outside DBF readers, and theirs read by us.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/vxe/vxe_fixture.h"

namespace vorn::vxe {
namespace {

using InteropTest = VxeTest;

bool HasModule(const char* module) {
  const std::string command = std::string("/usr/bin/python3 -c 'import ") + module + "' >/dev/null 2>&1";
  return std::system(command.c_str()) == 0;
}

std::string RunCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// The reader knows the 32-byte descriptors of levels 3 to 5 (not level 7's),
// reads level-4 memos in 512-byte blocks (our default), and takes the length
// word without its 8 header bytes, so it sees 8 padding zeros after each memo.
TEST_F(InteropTest, OutsideReaderReadsOurLevels) {
  if (!HasModule("dbfread")) GTEST_SKIP() << "python3-dbfread is not installed";
  for (int level : {3, 4}) {
    const std::string name = "x" + std::to_string(level);
    ASSERT_EQ(CreatePeople(name, level), kOk);
    CursorHandle c = Open(name, true);
    AppendPerson(c, "Ann", 12.5, 1990, true, "first memo");
    AppendPerson(c, "Bob", -3, 1985, false, "");
    AppendPerson(c, "Cy", 0, 2001, true, std::string(700, 'z'));
    ASSERT_EQ(SetToRecordNo(c, 2), kOk);
    ASSERT_EQ(Delete(c), kOk);
    ASSERT_EQ(CloseCursor(c), kOk);
    const std::string script =
        "import dbfread\n"
        "t = dbfread.DBF('" + Path(name + ".dbf") + "', load=True)\n"
        "print(t.date)\n"
        "for r in t.records: print(r['NAME'], r['AMOUNT'], r['BORN'], r['OK'], len((r['NOTES'] or '').rstrip(chr(0))), (r['NOTES'] or '')[:10])\n"
        "print('deleted', [r['NAME'] for r in t.deleted])\n";
    const std::string out = RunCommand("/usr/bin/python3 -c \"" + script + "\" 2>&1");
    EXPECT_EQ(out,
              "2024-03-09\n"
              "Ann 12.5 1990-07-14 True 10 first memo\n"
              "Cy 0.0 2001-07-14 True 700 zzzzzzzzzz\n"
              "deleted ['Bob']\n")
        << "level " << level;
  }
}

TEST_F(InteropTest, WeReadATableTheOutsideWriterMade) {
  if (!HasModule("dbf")) GTEST_SKIP() << "python3-dbf is not installed";
  const std::string script =
      "import dbf, datetime\n"
      "t = dbf.Table('" + Path("theirs.dbf") + "', 'name C(12); qty N(6,1); day D; flag L; note M', dbf_type='db3')\n"
      "t.open(dbf.READ_WRITE)\n"
      "t.append(('Widget', 4.5, datetime.date(2023, 12, 31), True, 'a memo'))\n"
      "t.append(('Gadget', -2, None, False, ''))\n"
      "t.close()\n";
  ASSERT_EQ(RunCommand("/usr/bin/python3 -c \"" + script + "\" 2>&1"), "");
  CursorHandle c = Open("theirs", false, true);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  EXPECT_EQ(p.fieldCount, 5);
  std::vector<uint8_t> rec(p.recordSize);
  std::vector<std::string> rows;
  while (GetNext(c, false, rec.data(), nullptr) == kOk) {
    std::string row;
    FieldValue v;
    bool blank;
    GetField(c, 1, rec.data(), v, blank);
    row += std::get<std::string>(v);
    GetField(c, 2, rec.data(), v, blank);
    row += " " + std::to_string(std::get<double>(v));
    GetField(c, 3, rec.data(), v, blank);
    if (blank) {
      row += " blank";
    } else {
      uint16_t m, d;
      int16_t y;
      DateDecode(std::get<EngineDate>(v), m, d, y);
      row += " " + std::to_string(y) + "-" + std::to_string(m) + "-" + std::to_string(d);
    }
    GetField(c, 4, rec.data(), v, blank);
    row += std::get<int16_t>(v) ? " T" : " F";
    if (OpenBlob(c, rec.data(), 5, 1) == kOk) {
      char text[32];
      uint32_t read = 0;
      GetBlob(c, rec.data(), 5, 0, sizeof text, text, read);
      row += " [" + std::string(text, read) + "]";
      FreeBlob(c, rec.data(), 5);
    }
    rows.push_back(row);
  }
  EXPECT_EQ(rows, (std::vector<std::string>{"Widget 4.500000 2023-12-31 T [a memo]", "Gadget -2.000000 blank F []"}));
  CloseCursor(c);
}

}  // namespace
}  // namespace vorn::vxe
