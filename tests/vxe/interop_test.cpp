// Our tables read by outside DBF readers, and theirs read by us.
#include <gtest/gtest.h>

#include <cstdio>

#include "tests/vxe/vxe_fixture.h"

namespace vorn::vxe {
namespace {

class InteropTest : public VxeTest {
 protected:
  // Three records (the second deleted) with character, numeric, date, logical
  // and memo fields, written by us at `level`.
  void WritePeople(const std::string& name, int level) {
    ASSERT_EQ(CreatePeople(name, level), kOk);
    CursorHandle c = Open(name, true);
    AppendPerson(c, "Ann", 12.5, 1990, true, "first memo");
    AppendPerson(c, "Bob", -3, 1985, false, "");
    AppendPerson(c, "Cy", 0, 2001, true, std::string(700, 'z'));
    ASSERT_EQ(SetToRecordNo(c, 2), kOk);
    ASSERT_EQ(Delete(c), kOk);
    ASSERT_EQ(CloseCursor(c), kOk);
  }
};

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

// python3-dbfread knows the 32-byte descriptors of levels 3 to 5, not level
// 7's 48-byte ones (it fails on our level-7 tables); it reads level-4 memos
// in 512-byte blocks (our default) and takes the length word without its 8
// header bytes, so it sees 8 padding zeros after each memo.
// python3-dbf opens level 3 only: it refuses the version bytes 0x8B (level 4
// with memo) and 0x8C (level 7). Level 7 is checked against golden bytes in
// the DBF table tests and below.
TEST_F(InteropTest, OutsideReadersReadOurLevels) {
  struct Reader {
    const char* module;
    int level;
    const char* script;  // %s: the table's path
    const char* expected;
  } readers[] = {
      {"dbfread", 3,
       "import dbfread\n"
       "t = dbfread.DBF('%s', load=True)\n"
       "print(t.date)\n"
       "for r in t.records: print(r['NAME'], r['AMOUNT'], r['BORN'], r['OK'], len((r['NOTES'] or '').rstrip(chr(0))), "
       "(r['NOTES'] or '')[:10])\n"
       "print('deleted', [r['NAME'] for r in t.deleted])\n",
       "2024-03-09\n"
       "Ann 12.5 1990-07-14 True 10 first memo\n"
       "Cy 0.0 2001-07-14 True 700 zzzzzzzzzz\n"
       "deleted ['Bob']\n"},
      {"dbfread", 4, nullptr, nullptr},  // the same script and answer as level 3
      {"dbf", 3,
       "import dbf\n"
       "t = dbf.Table('%s')\n"
       "t.open(dbf.READ_ONLY)\n"
       "print(t.last_update, t.codepage)\n"
       "for r in t: print(dbf.is_deleted(r), r.name.strip(), r.amount, r.born, r.ok, len(r.notes), r.notes[:10])\n"
       "t.close()\n",
       "2024-03-09 cp1252 (Windows ANSI)\n"
       "False Ann 12.5 1990-07-14 True 10 first memo\n"
       "True Bob -3.0 1985-07-14 False 0 \n"
       "False Cy 0.0 2001-07-14 True 700 zzzzzzzzzz\n"},
  };
  const Reader* last = nullptr;
  for (const Reader& reader : readers) {
    const Reader& r = reader.script ? reader : *last;
    last = &r;
    if (!HasModule(reader.module)) {
      ADD_FAILURE() << "python3-" << reader.module << " is not installed (scripts/setup.sh installs it)";
      continue;
    }
    const std::string name = std::string(reader.module) + std::to_string(reader.level);
    WritePeople(name, reader.level);
    char script[2048];
    std::snprintf(script, sizeof script, r.script, Path(name + ".dbf").c_str());
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"" + std::string(script) + "\" 2>&1"), r.expected)
        << reader.module << " level " << reader.level;
  }
}

// The level-7 table no outside reader here opens: its memo file byte by byte.
TEST_F(InteropTest, Level7MemoGoldenBytes) {
  WritePeople("seven", 7);
  const std::vector<uint8_t> m = Bytes("seven.dbt");
  // header block (512 bytes): next free block 4, the table's name, block size 512
  ASSERT_EQ(m.size(), 512u * 4);
  EXPECT_EQ(std::vector<uint8_t>(m.begin(), m.begin() + 24),
            (std::vector<uint8_t>{4, 0, 0, 0, 0, 0, 0, 0, 's', 'e', 'v', 'e', 'n', 0, 0, 0, 0, 0, 2, 1, 0, 2, 0, 0}));
  // block 1: "first memo" (10 + 8 bytes); blocks 2-3: 700 + 8 bytes
  EXPECT_EQ(std::vector<uint8_t>(m.begin() + 512, m.begin() + 512 + 18),
            (std::vector<uint8_t>{0xFF, 0xFF, 0x08, 0x00, 18, 0, 0, 0, 'f', 'i', 'r', 's', 't', ' ', 'm', 'e', 'm', 'o'}));
  EXPECT_EQ(std::vector<uint8_t>(m.begin() + 1024, m.begin() + 1032),
            (std::vector<uint8_t>{0xFF, 0xFF, 0x08, 0x00, 0xC4, 0x02, 0, 0}));
  const std::vector<uint8_t> b = Bytes("seven.dbf");
  const size_t header = 68 + 5 * 48 + 1, recordSize = 38, memoAt = 1 + 10 + 8 + 8 + 1;
  const std::string pointers[] = {"         1", "          ", "         2"};
  for (size_t i = 0; i < 3; ++i) {
    const auto at = b.begin() + static_cast<long>(header + i * recordSize + memoAt);
    EXPECT_EQ(std::string(at, at + 10), pointers[i]) << i;
  }
  EXPECT_EQ(b[header + recordSize], '*');
}

TEST_F(InteropTest, WeReadATableTheOutsideWriterMade) {
  if (!HasModule("dbf")) GTEST_FAIL() << "python3-dbf is not installed (scripts/setup.sh installs it)";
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
