/*
 * Checks the system variables, whose cells run a check when AssignValue stores to them and pass
 * accepted values on to shared state such as ThePrinter, TabStops and OutputLeftOffset. The
 * fixture rebuilds the name table before it creates the variables, because their ids depend on
 * being entered first. Values go in through Assign, which turns a raised error into its number,
 * and are read back from the cells. The print form tests store a file's path in one variable,
 * which loads a binary record and sets many others from it.
 */
#include "engine/interp/sysvars.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "tests/file_bytes.h"
#include "engine/compiler/name_table.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/value.h"
#include "host/os/global_memory.h"

namespace vorn {
namespace {

class SysVarsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetUp runs for each test, but the cell pool is made once per process, so a static flag
    // remembers it.
    static bool pool = false;
    if (!pool) {
      InitTempCellPool();
      pool = true;
    }
    NameTable& t = TheNameTable();
    // The old entries are freed and the pointer cleared so that InitNameTable starts from nothing.
    // With names left over from an earlier test, the variables would not get the ids from 0 on.
    GlobalUnlockFree(t.entries);
    t.entries = nullptr;
    t.areaBytes = 0x4000;
    InitNameTable();
    InitSystemMemoryVariables();
    // The interpreter's start-up installs the print registry's lookup; these
    // tests check the variables against the stand-in that knows every driver.
    savedLookup_ = SetPrinterDriverLookup(nullptr);
  }
  void TearDown() override { SetPrinterDriverLookup(savedLookup_); }
  PrinterDriverLookup savedLookup_ = nullptr;

  // Assigns and answers the error number (0 when accepted).
  static int Assign(unsigned n, const CVar& value) {
    try {
      // The value goes through the ordinary assignment, so the variable's own check runs just as
      // it does for a program's statement.
      AssignValue(value, *SystemVarCell(n));
      return 0;
    } catch (const RuntimeError& e) {
      return e.number;
    }
  }
  static CVar Number(double d) {
    CVar c;
    c.flags = 0;
    c.Init();
    c.SetDouble(d);
    return c;
  }
  static CVar Text(const char16_t* s) {
    CVar c;
    c.flags = 0;
    c.Init();
    c.SetStringRef(s, static_cast<uint32_t>(std::char_traits<char16_t>::length(s)));
    return c;
  }
  static double Num(unsigned n) { return SystemVarCell(n)->ToDouble(); }
  static std::u16string Str(unsigned n) { return std::u16string(SystemVarCell(n)->View()); }
};

TEST_F(SysVarsTest, TheVariablesOwnTheFirstNameIds) {
  for (unsigned n = 0; n < kSystemVarCount; ++n) {
    EXPECT_EQ(NameTableFind(SystemVarName(n)), static_cast<int>(n));
    EXPECT_EQ(NameTableEntry(static_cast<uint16_t>(n))->flags, 17);
    // The cell holds the variable's number plus one, so even variable 0 has a mark that is not
    // zero.
    EXPECT_EQ(SystemVarCell(n)->sysvar, n + 1);
  }
  EXPECT_EQ(TheNameTable().thisId, 30);
  EXPECT_EQ(TheNameTable().formId, 31);
  EXPECT_EQ(TheNameTable().reportId, 32);
  EXPECT_EQ(Num(kSysPEPage), 32767);
  EXPECT_EQ(Num(kSysRMargin), 79);
  EXPECT_EQ(Str(kSysPPitch), u"DEFAULT");
  EXPECT_EQ(Str(kSysHome), u"\\TAZRAWIN\\");
}

TEST_F(SysVarsTest, AssignmentChecks) {
  struct Case {
    unsigned n;
    CVar value;
    int error;
  };
  std::vector<Case> cases;
  cases.push_back({kSysPageNo, Number(0), 192});
  // Just past the highest page, 32767, as 0 above is just below the lowest.
  cases.push_back({kSysPageNo, Number(32768), 192});
  cases.push_back({kSysPageNo, SharedUntypedNull(), 192});
  cases.push_back({kSysPageNo, Text(u"5"), 192});
  cases.push_back({kSysApp, Number(1), 192});
  cases.push_back({kSysHome, Text(u"C:\\"), 192});
  cases.push_back({kSysAlignment, Text(u"middle"), 192});
  cases.push_back({kSysBox, Number(1), 192});
  cases.push_back({kSysPSpacing, Number(4), 192});
  cases.push_back({kSysLMargin, Number(255), 192});
  cases.push_back({kSysRMargin, Number(0), 192});
  cases.push_back({kSysPLineNo, Number(66), 192});  // not below _PLENGTH
  cases.push_back({kSysPDriver, Text(u"  "), 192});
  // A form file that cannot be opened answers with its own error 7 and not with the general 192.
  cases.push_back({kSysPForm, Text(u"/no/such/form"), 7});
  // The accepted values come last because the cases share one set of variables. The leading blank
  // is dropped and the word stored in upper case, as BOTH.
  cases.push_back({kSysPEject, Text(u" both"), 0});
  cases.push_back({kSysPLOffset, Number(10), 0});
  for (const Case& c : cases) EXPECT_EQ(Assign(c.n, c.value), c.error) << SystemVarCell(c.n) << c.n;
  EXPECT_EQ(Str(kSysPEject), u"BOTH");
  EXPECT_EQ(OutputLeftOffset(), 10);
}

TEST_F(SysVarsTest, AcceptedValuesAreNormalised) {
  EXPECT_EQ(Assign(kSysAlignment, Text(u"  center  ")), 0);
  EXPECT_EQ(Str(kSysAlignment), u"CENTER");
  // A fraction is cut off, not rounded: 2.7 becomes 2, and the cell then holds an integer.
  EXPECT_EQ(Assign(kSysPageNo, Number(2.7)), 0);
  EXPECT_EQ(SystemVarCell(kSysPageNo)->type, kTypeInteger);
  EXPECT_EQ(Num(kSysPageNo), 2);
  EXPECT_EQ(Assign(kSysPDriver, Text(u"ascii.pr2")), 0);
  EXPECT_EQ(Str(kSysPDriver), u"TTY");
  EXPECT_EQ(Assign(kSysPPitch, Text(u"elite")), 0);
  EXPECT_EQ(ThePrinter().pitch, 1);
  // The cell stays the system variable's cell.
  EXPECT_EQ(SystemVarCell(kSysAlignment)->sysvar, kSysAlignment + 1);
}

TEST_F(SysVarsTest, PageRangeAndLength) {
  EXPECT_EQ(Assign(kSysPEPage, Number(10)), 0);
  // The first page may equal the last but not pass it. With the end at 10, a start of 11 is
  // refused and 10 accepted; after that an end of 9 is refused from the other side.
  EXPECT_EQ(Assign(kSysPBPage, Number(11)), 192);
  EXPECT_EQ(Assign(kSysPBPage, Number(10)), 0);
  EXPECT_EQ(Assign(kSysPEPage, Number(9)), 192);
  EXPECT_EQ(Assign(kSysPLineNo, Number(50)), 0);
  EXPECT_EQ(Assign(kSysPLength, Number(40)), 0);
  EXPECT_EQ(Num(kSysPageNo), 2);
  EXPECT_EQ(Num(kSysPLineNo), 0);
  EXPECT_EQ(ThePrinter().pageLength, 40);
}

TEST_F(SysVarsTest, TabStops) {
  EXPECT_EQ(Assign(kSysTabs, Text(u"4, 10 ,300")), 0);
  EXPECT_EQ(TabStops()[0], 4);
  // 255 closes the list, so a stop of 300 is lowered to 254 and cannot be taken for the end.
  EXPECT_EQ(TabStops()[2], 254);
  EXPECT_EQ(TabStops()[3], 255);
  // Falling order, an empty item, a word, a negative number, a wrong separator and a trailing
  // comma are each refused, and the list is replaced only when the whole text is good.
  for (const char16_t* bad : {u"4, 2", u"4,,5", u"x", u"-1", u"4;5", u"4,"}) {
    EXPECT_EQ(Assign(kSysTabs, Text(bad)), 192);
    EXPECT_EQ(TabStops()[1], 10);  // the old stops stay
  }
  EXPECT_EQ(Assign(kSysTabs, Text(u"  ")), 0);
  EXPECT_EQ(TabStops()[0], 8);
  // A blank text restores the default stops: the 32nd is 32 * 8 = 256, so a stop needs more than 8
  // bits. The closing 255 follows it.
  EXPECT_EQ(TabStops()[31], 256);
  EXPECT_EQ(TabStops()[32], 255);
  std::u16string many;
  for (int i = 1; i <= 91; ++i) {
    for (char ch : std::to_string(i) + ",") many += static_cast<char16_t>(ch);
  }
  // A trailing comma is refused on its own account, so it is removed to leave the number of stops,
  // 91, as the thing under test.
  many.pop_back();
  EXPECT_NE(ParseTabStops(many), 0);
}

class PrintFormTest : public SysVarsTest {
 protected:
  // Builds a valid record that the tests then damage. Texts sit in fixed fields: the driver at 86
  // to 167, the start code at 173 to 427 and the end code from 428.
  std::vector<uint8_t> Record() {
    std::vector<uint8_t> r(kPrintFormSize, 0);
    r[0] = 5;
    const char driver[] = "laser.drv";
    // The literal's closing 0 is not copied; the zero-filled record already supplies it.
    std::copy(driver, driver + sizeof driver - 1, r.begin() + 86);
    r[168] = 2;  // CONDENSED
    r[169] = 0;  // quality true
    r[170] = 3;  // NONE
    r[171] = 1;
    r[172] = 1;  // LINEFEEDS
    r[173] = 'S';
    r[428] = 'E';
    // Numbers are stored low byte first and need not be aligned, so they are written byte by byte.
    auto put16 = [&](size_t at, int v) {
      r[at] = static_cast<uint8_t>(v);
      r[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    put16(683, 2);
    put16(685, 9);
    put16(687, 3);
    // Spacing is stored one lower than its value: this 1 is read back as 2.
    r[689] = 1;
    put16(690, 2);
    put16(692, 60);
    put16(694, 0);
    put16(696, 5);
    return r;
  }
  std::string Write(const std::vector<uint8_t>& bytes) {
    // One file per test and process: tests of this suite run in parallel.
    const std::string dir = ::testing::TempDir() + "form_test_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                            std::to_string(getpid());
    std::filesystem::create_directories(dir);
    // Kept in the fixture so that the folder lasts until the test is over.
    made_.emplace_back(std::make_unique<testing_files::RemovedAtEnd>(dir));
    const std::string path = dir + "/form_test.prf";
    // The unnamed stream closes at the end of this statement, so the file is complete before its
    // path is used.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  }
  CVar Path(const std::string& p) {
    // Text gets only a pointer, so the widened path is kept in the fixture, where it outlives this
    // call.
    held_.assign(p.begin(), p.end());
    return Text(held_.c_str());
  }
  std::u16string held_;
  std::vector<std::unique_ptr<testing_files::RemovedAtEnd>> made_;
};

TEST_F(PrintFormTest, AGoodFormSetsEveryVariable) {
  EXPECT_EQ(Assign(kSysPForm, Path(Write(Record()))), 0);
  EXPECT_EQ(Str(kSysPDriver), u"LASER.DRV");
  EXPECT_EQ(Str(kSysPPitch), u"CONDENSED");
  EXPECT_EQ(SystemVarCell(kSysPQuality)->ToLogical(), 1);
  EXPECT_EQ(Str(kSysPEject), u"NONE");
  EXPECT_EQ(Str(kSysPAdvance), u"LINEFEEDS");
  EXPECT_EQ(Str(kSysPSCode), u"S");
  EXPECT_EQ(Str(kSysPECode), u"E");
  EXPECT_EQ(Num(kSysPBPage), 2);
  EXPECT_EQ(Num(kSysPEPage), 9);
  EXPECT_EQ(Num(kSysPageNo), 3);
  EXPECT_EQ(Num(kSysPSpacing), 2);
  EXPECT_EQ(Num(kSysPCopies), 2);
  EXPECT_EQ(Num(kSysPLength), 60);
  EXPECT_EQ(Num(kSysLMargin), 5);
  EXPECT_EQ(Str(kSysPForm).find(u"FORM_TEST.PRF") != std::u16string::npos, true);
}

TEST_F(PrintFormTest, ABadFieldStopsTheLoadAndRejectsTheAssignment) {
  std::vector<uint8_t> r = Record();
  r[690] = r[691] = 0;  // copies 0
  EXPECT_EQ(Assign(kSysPForm, Path(Write(r))), 192);
  EXPECT_EQ(Num(kSysPageNo), 3);      // stored before the copies
  EXPECT_EQ(Num(kSysPLength), 66);    // after them: untouched
  // The load is not undone: fields before the bad one keep their new values, while the form's name
  // is not stored.
  EXPECT_EQ(Str(kSysPForm), u"");
}

TEST_F(PrintFormTest, AShortFileIsInvalidAndTextsStayInTheirFields) {
  std::vector<uint8_t> r = Record();
  // One byte short is enough for error 185; the size is checked apart from the fields.
  r.resize(kPrintFormSize - 1);
  EXPECT_EQ(Assign(kSysPForm, Path(Write(r))), 185);
  // Fields without their 0 byte end at the field's end.
  r = Record();
  // Fills the driver field to its last byte, 168 - 86 = 82 characters, so a reader that looked for
  // a 0 byte would run on into the pitch.
  std::fill(r.begin() + 86, r.begin() + 168, 'D');
  std::fill(r.begin() + 173, r.begin() + 428, 'X');
  EXPECT_EQ(LoadPrintFormRecord(r.data()), 1);
  EXPECT_EQ(Str(kSysPDriver).size(), 82u);
  EXPECT_EQ(Str(kSysPSCode), u"");  // 255 characters: not stored
}

}  // namespace
}  // namespace vorn
