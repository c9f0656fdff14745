// Start-up, sessions, configuration, databases, lists, errors, language
// drivers and value coding.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "tests/vxe/vxe_fixture.h"

namespace vorn::vxe {
namespace {

using CoreTest = VxeTest;

TEST_F(CoreTest, StartRefusesWrongVersionAndExitInvalidatesHandles) {
  // The engine has to be down before the version check, or EngineStarted could answer true for a
  // start made earlier instead of for the refused one.
  DbiExit();
  EXPECT_EQ(DbiInitFn(450, nullptr), kStartFailed);
  EXPECT_FALSE(EngineStarted());
  CursorHandle c = 0;
  OpenTableArgs a;
  a.name = "x";
  // db_ still holds its number from before the exit, yet the answer is kNotStarted and not
  // kInvalidHandle: a stopped engine is reported ahead of a stale handle.
  EXPECT_EQ(OpenTable(db_, a, c), kNotStarted);
  Start("");
  // A handle of the stopped engine is refused, not mistaken for a new one.
  DatabaseHandle old = db_;
  DbiExit();
  Start("");
  PropValue v;
  // The new handle must differ in number from the old one. If the number were reused, the next
  // call would quietly reach the new database and answer kOk.
  EXPECT_NE(old, db_);
  EXPECT_EQ(GetDatabaseProp(old, kDatabaseDriverType, v), kInvalidHandle);
  EXPECT_EQ(GetDatabaseProp(0x12345678, kDatabaseDriverType, v), kInvalidHandle);
}

TEST_F(CoreTest, SessionsAndProperties) {
  SessionHandle first, second;
  ASSERT_EQ(CurrentSession(first), kOk);
  EXPECT_EQ(CloseSession(first), kNotSupported);  // the default session stays
  ASSERT_EQ(StartSession(second), kOk);
  SessionHandle now;
  ASSERT_EQ(CurrentSession(now), kOk);
  // StartSession also makes the new session current; no separate call selects it.
  EXPECT_EQ(now, second);

  const PropValue user = std::string("ANNA"), longUser = std::string("NINECHARS"), type = std::string("TAZRA");
  EXPECT_EQ(SetSessionProp(second, kSessionUser, &user), kOk);
  // Nine characters are too many for a user name. The refused call leaves the stored value alone,
  // so the read below still finds ANNA.
  EXPECT_EQ(SetSessionProp(second, kSessionUser, &longUser), kInvalidParameter);
  PropValue v;
  ASSERT_EQ(GetSessionProp(second, kSessionUser, v), kOk);
  EXPECT_EQ(std::get<std::string>(v), "ANNA");
  const PropValue secret = std::string("s3cret");
  EXPECT_EQ(SetSessionProp(second, kSessionPassword, &secret), kOk);
  EXPECT_EQ(GetSessionProp(second, kSessionPassword, v), kNotSupported);  // never read back
  const PropValue missing = std::string("/no/such/folder");
  EXPECT_EQ(SetSessionProp(second, kSessionFolder, &missing), kPathNotFound);

  // This call and GetSessionInfo take no session handle, so they are made while the second session
  // is current.
  EXPECT_EQ(SetLockRetryInterval(250), kOk);
  SessionInfo info;
  ASSERT_EQ(GetSessionInfo(info), kOk);
  EXPECT_EQ(info.lockRetryInterval, 250);
  // The text is exactly 20 characters long, which is already over the limit.
  EXPECT_EQ(SetSessionText("twenty characters!!!"), kInvalidParameter);

  // Closing the current session falls back to the default one, and the closed handle is refused
  // from then on.
  EXPECT_EQ(CloseSession(second), kOk);
  ASSERT_EQ(CurrentSession(now), kOk);
  EXPECT_EQ(now, first);
  EXPECT_EQ(GetSessionProp(second, kSessionUser, v), kInvalidHandle);
}

TEST_F(CoreTest, ConfigurationAliasesAndDatabases) {
  // The configuration is handed over at start, so the engine is stopped, the file written, and the
  // engine started again with its path.
  DbiExit();
  const std::string cfg = Path("engine.cfg");
  std::filesystem::create_directory(Path("sales"));
  {
    // The stream lives in its own block so that its destructor flushes and closes the file before
    // Start reads it.
    std::ofstream out(cfg);
    out << "; engine settings\n[DRIVERS/TAZRA/TABLE CREATE]\nLEVEL = 7\n"
        << "[DATABASES/Sales/DB OPEN]\nTYPE = STANDARD\nPATH = " << Path("sales") << "\n";
  }
  Start(cfg);
  ConfigNode node;
  // The three names are the slash-separated parts of a section heading in the file. Section and
  // key names match in either case: "tazra" finds TAZRA, "level" finds LEVEL.
  ASSERT_EQ(ReadConfigNode("DRIVERS", "tazra", "TABLE CREATE", node), kOk);
  ASSERT_NE(node.Find("level"), nullptr);
  EXPECT_EQ(*node.Find("LEVEL"), "7");
  EXPECT_NE(node.Find("MDX BLOCK SIZE"), nullptr);  // built-in keys stay
  EXPECT_EQ(ReadConfigNode("DRIVERS", "TAZRA", "NO SUCH", node), kNoSuchObject);
  // node was filled by the read before, so a count of 0 shows that a failed read empties it rather
  // than leaving old keys behind.
  EXPECT_EQ(node.Count(), 0u);

  DatabaseHandle sales;
  ASSERT_EQ(OpenDatabase("sales", {}, sales), kOk);
  std::string folder;
  ASSERT_EQ(GetDirectory(sales, folder), kOk);
  EXPECT_EQ(folder, Path("sales"));
  PropValue v;
  ASSERT_EQ(GetDatabaseProp(sales, kDatabaseDriverType, v), kOk);
  // The driver type is the alias's TYPE entry as configured, not the name of the table driver.
  EXPECT_EQ(std::get<std::string>(v), "STANDARD");
  ASSERT_EQ(GetDatabaseProp(sales, kDatabaseDefaultIsolation, v), kOk);
  EXPECT_EQ(std::get<int64_t>(v), 0);  // local tables keep no reads apart
  DatabaseHandle found;
  ASSERT_EQ(DatabaseHandleOf("SALES", found), kOk);
  EXPECT_EQ(found, sales);

  DatabaseHandle none;
  EXPECT_EQ(OpenDatabase("nowhere", {}, none), kUnknownDatabase);
  std::string context;
  ASSERT_EQ(ErrorContext(kContextTable, context), kOk);
  // The name of a database that failed to open is found under the table context, the same slot a
  // missing table uses.
  EXPECT_EQ(context, "nowhere");
  DatabaseDescRecord desc;
  EXPECT_EQ(DatabaseDesc("nowhere", desc), kUnknownDatabase);
  ASSERT_EQ(DatabaseDesc("Sales", desc), kOk);
  EXPECT_EQ(desc.path, Path("sales"));

  // The configured level is the default of new tables.
  TableDesc t;
  // No level is set in this description, so the 7 read back below can come from LEVEL = 7 in the
  // file.
  t.name = "lvl";
  t.fields = {Field("A", kNativeChar, 4)};
  ASSERT_EQ(CreateTable(sales, false, t), kOk);
  CursorHandle c = 0;
  OpenTableArgs a;
  a.name = "lvl";
  ASSERT_EQ(OpenTable(sales, a, c), kOk);
  CursorProps p;
  ASSERT_EQ(GetCursorProps(c, p), kOk);
  EXPECT_EQ(p.level, 7);

  ListHandle list;
  ASSERT_EQ(OpenDatabaseList(list), kOk);
  uint32_t n = 0;
  ASSERT_EQ(ListCount(list, n), kOk);
  EXPECT_EQ(n, 1u);
  DatabaseListEntry e;
  ASSERT_EQ(ListRead(list, e), kOk);
  // The list gives the alias in upper case although the file spells it Sales.
  EXPECT_EQ(e.name, "SALES");
  EXPECT_EQ(ListRead(list, e), kEndOfFile);
  ASSERT_EQ(ListRewind(list), kOk);
  LanguageDriverListEntry wrongKind;
  // An entry of the wrong type is refused without moving the list on. The list holds one entry, so
  // the read after this could not succeed if the refusal had consumed it.
  EXPECT_EQ(ListRead(list, wrongKind), kInvalidParameter);
  EXPECT_EQ(ListRead(list, e), kOk);
  ASSERT_EQ(ListClose(list), kOk);
  // ListClose takes the handle by reference and sets it to 0.
  EXPECT_EQ(list, 0u);
}

TEST_F(CoreTest, CatalogueLists) {
  ASSERT_EQ(CreatePeople("people", 4), kOk);
  ListHandle list;
  ASSERT_EQ(OpenTableList(db_, "*", false, list), kOk);
  TableListEntry t;
  ASSERT_EQ(ListRead(list, t), kOk);
  // The people table also has a .dbt memo file; the end of the list right after this entry shows
  // that memo files are not listed as tables.
  EXPECT_EQ(t.name, "people.dbf");
  EXPECT_EQ(ListRead(list, t), kEndOfFile);
  ListClose(list);
  // Tables come by name, case ignored, whatever order the folder lists them in.
  for (const char* name : {"Zed", "alpha", "Mid"}) ASSERT_EQ(CreatePeople(name, 4), kOk);
  ASSERT_EQ(OpenTableList(db_, "*", false, list), kOk);
  std::vector<std::string> tables;
  while (ListRead(list, t) == kOk) tables.push_back(t.name);
  ListClose(list);
  // Plain byte order would put Mid and Zed before alpha, since capitals have lower codes.
  EXPECT_EQ(tables, (std::vector<std::string>{"alpha.dbf", "Mid.dbf", "people.dbf", "Zed.dbf"}));

  ASSERT_EQ(OpenFamilyList(db_, "people", list), kOk);
  std::vector<std::pair<std::string, uint16_t>> family;
  FamilyListEntry f;
  while (ListRead(list, f) == kOk) family.emplace_back(f.name, f.memberType);
  ListClose(list);
  EXPECT_EQ(family, (std::vector<std::pair<std::string, uint16_t>>{{"people.dbf", 1}, {"people.dbt", 2}}));

  ASSERT_EQ(OpenFieldTypeList("TAZRA", list), kOk);
  uint32_t n = 0;
  ListCount(list, n);
  EXPECT_EQ(n, 13u);  // the twelve creatable types and the lock-information type
  ListClose(list);
  EXPECT_EQ(OpenFieldTypeList("FOXPRO", list), kUnknownTableType);

  ASSERT_EQ(OpenLanguageDriverList(list), kOk);
  LanguageDriverListEntry d;
  bool sawUk = false;
  while (ListRead(list, d) == kOk) sawUk |= d.name == "TZ437UK0";
  EXPECT_TRUE(sawUk);
  ListClose(list);
}

TEST_F(CoreTest, ErrorChainAndMessages) {
  CursorHandle c = 0;
  OpenTableArgs a;
  a.name = "missing";
  EXPECT_EQ(OpenTable(db_, a, c), kTableNotFound);
  ErrorInfo e;
  ASSERT_EQ(ErrorEntry(1, e), kOk);
  EXPECT_EQ(e.code, kTableNotFound);
  EXPECT_EQ(e.message, "Table does not exist.");
  EXPECT_EQ(ErrorEntry(2, e), kEndOfChain);
  // Reading past the chain still writes the entry: its code becomes kEndOfChain, so a caller must
  // not expect the previous error to remain in e.
  EXPECT_EQ(e.code, kEndOfChain);
  std::string context;
  ASSERT_EQ(ErrorContext(kContextTable, context), kOk);
  EXPECT_EQ(context, "missing");
  EXPECT_EQ(ErrorContext(13, context), kEndOfChain);  // no server number locally
  EXPECT_LE(ErrorMessage(kTableLocked).size(), 127u);
  // A code without a text of its own gets a generated message with the code in hexadecimal.
  EXPECT_EQ(ErrorMessage(0x7777), "Engine error 0x7777.");
  a.name = "nofolder/t.dbf";
  EXPECT_EQ(OpenTable(db_, a, c), kPathNotFound);
  a.name = "t.db";
  EXPECT_EQ(OpenTable(db_, a, c), kTableNotFound);
}

TEST_F(CoreTest, LanguageDrivers) {
  LanguageDriverHandle h;
  LanguageDriverDesc d;
  ASSERT_EQ(OpenLanguageDriver("tzwinus0", h, d), kOk);
  EXPECT_EQ(d.codePage, 1252);
  std::u16string wide;
  ASSERT_EQ(NativeToWide(h, "caf\xE9 \x80", wide), kOk);
  // Byte 0x80 is the euro sign in code page 1252, so a plain widening of bytes to the same code
  // points would fail here.
  EXPECT_EQ(wide, u"caf\u00E9 \u20AC");
  std::string narrow;
  ASSERT_EQ(WideToNative(h, u"\u00FC", narrow), kOk);
  EXPECT_EQ(narrow, "\xFC");
  EXPECT_EQ(WideToNative(h, u"\u4E2D", narrow), kNotRepresentable);
  ASSERT_EQ(CloseLanguageDriver(h), kOk);
  EXPECT_EQ(NativeToWide(h, "x", wide), kInvalidHandle);
  ASSERT_EQ(OpenLanguageDriver("TZ437US0", h, d), kOk);
  ASSERT_EQ(NativeToWide(h, "\x81", wide), kOk);
  // The same letter that is 0xFC in code page 1252 is 0x81 in 437; the handle's driver decides
  // which table applies.
  EXPECT_EQ(wide, u"\u00FC");
  CloseLanguageDriver(h);
  EXPECT_EQ(OpenLanguageDriver("NOSUCH", h, d), kNoSuchObject);
}

// Index keys are stored in the driver's order: TZWINUS0 sorts by letter, then by
// case, lower case first ("a" < "B", "b" < "B"); the "ascii" driver keeps byte order.
TEST_F(CoreTest, IndexKeysCollateInDriverOrder) {
  struct Case {
    const char* driver;
    const char* left;
    const char* right;
    int sign;
  };
  const Case cases[] = {
      {"TZWINUS0", "a", "B", -1},   {"TZWINUS0", "b", "B", -1},    {"TZWINUS0", "a", "b", -1},
      {"TZWINUS0", "ab", "B", -1},  {"TZWINUS0", "\xE9", "f", -1}, {"TZWINUS0", "abc", "abc", 0},
      {"ascii", "a", "B", 1},       {"ascii", "B", "b", -1},
  };
  for (const Case& c : cases) {
    const LanguageDriverDesc* d = FindLanguageDriver(c.driver);
    ASSERT_NE(d, nullptr) << c.driver;
    const int order = CompareNative(*d, c.left, std::strlen(c.left), c.right, std::strlen(c.right));
    // Just the sign of the result is compared, as (order > 0) - (order < 0) turns a result of any
    // size into -1, 0 or 1.
    EXPECT_EQ((order > 0) - (order < 0), c.sign) << c.driver << " " << c.left << " " << c.right;
  }
}

// The shortcut of CompareNative (the first differing byte's primary weight)
// answers as the library does, over texts of one length that share prefixes
// and differ in case, accents and blanks.
TEST_F(CoreTest, CollationShortcutAgreesWithTheLibrary) {
  // The fixed seed makes each run draw the same texts, so a failure can be repeated.
  std::mt19937 rng(5);
  // The literal is split before "09" because a hex escape takes every hex digit that follows:
  // "\xDC09" would be one oversized escape instead of three characters.
  const std::string alphabet = "aAbB eE\xE9\xC9\xFC\xDC" "09";
  for (const LanguageDriverDesc& d : LanguageDrivers()) {
    // Drivers without weights are skipped, as the shortcut under test works on primary weights.
    if (!d.weighted) continue;
    for (int i = 0; i < 20000; ++i) {
      const size_t n = 1 + rng() % 12;
      std::string a, b;
      for (size_t j = 0; j < n; ++j) {
        a += alphabet[rng() % alphabet.size()];
        // Mostly the same bytes, so that texts share prefixes.
        b += rng() % 3 ? a.back() : alphabet[rng() % alphabet.size()];
      }
      const int fast = CompareNative(d, a.data(), n, b.data(), n);
      const int library = TXM_BufferCollate(d.locale, a.data(), static_cast<int32_t>(n), b.data(), static_cast<int32_t>(n));
      ASSERT_EQ((fast > 0) - (fast < 0), (library > 0) - (library < 0)) << d.name << " [" << a << "] [" << b << "]";
    }
  }
}

TEST_F(CoreTest, ValueCoding) {
  EngineDate date;
  ASSERT_EQ(DateEncode(1, 1, 1, date), kOk);
  EXPECT_EQ(date.days, 1);
  // Day 1 is 1 January of year 1, so the Julian day is days + 1721425. For 29 February 2024 that
  // is 738945 + 1721425 = 2460370.
  EXPECT_EQ(JulianDayOf(date), 1721426);
  ASSERT_EQ(DateEncode(2, 29, 2024, date), kOk);
  EXPECT_EQ(JulianDayOf(date), 2460370);
  uint16_t m, d;
  int16_t y;
  ASSERT_EQ(DateDecode(date, m, d, y), kOk);
  EXPECT_EQ((std::vector<int>{m, d, y}), (std::vector<int>{2, 29, 2024}));
  EXPECT_EQ(DateEncode(2, 29, 2023, date), kInvalidParameter);
  uint32_t time;
  // The last argument joins seconds and milliseconds: 7250 is 7.250 seconds, making the time
  // 13:05:07.250.
  ASSERT_EQ(TimeEncode(13, 5, 7250, time), kOk);
  EngineTimeStamp stamp;
  ASSERT_EQ(TimeStampEncode(EngineDate{10}, time, stamp), kOk);
  EngineDate back;
  uint32_t backTime;
  ASSERT_EQ(TimeStampDecode(stamp, back, backTime), kOk);
  EXPECT_EQ(back.days, 10);
  EXPECT_EQ(backTime, time);

  uint8_t key[8];
  const int32_t minusOne = -1, one = 1;
  ReverseBytes4(&minusOne, key);
  // The key is the number with its highest byte first and its sign bit flipped: -1 goes from
  // FFFFFFFF to 7FFFFFFF and 1 from 00000001 to 80000001, so a byte comparison puts negatives
  // first.
  EXPECT_EQ((std::vector<uint8_t>(key, key + 4)), (std::vector<uint8_t>{0x7F, 0xFF, 0xFF, 0xFF}));
  ReverseBytes4(&one, key);
  EXPECT_EQ((std::vector<uint8_t>(key, key + 4)), (std::vector<uint8_t>{0x80, 0x00, 0x00, 0x01}));
  // Comparable doubles order as bytes.
  const double values[] = {-1e10, -2.5, 0.0, 1.0, 3.5e20};
  std::vector<std::vector<uint8_t>> keys;
  for (double v : values) {
    ComparableDouble(&v, key);
    keys.emplace_back(key, key + 8);
    EXPECT_DOUBLE_EQ(FromComparableDouble(key), v);
  }
  // The values are listed in rising order, so sorted keys prove that byte order equals numeric
  // order, across the sign and zero too.
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));

  Bcd bcd;
  ASSERT_EQ(BcdFromDouble(-123.45, 10, 2, bcd), kOk);
  EXPECT_EQ(bcd.precision, 10);
  // The top bit marks a negative number and the low bits hold the 2 decimal places: 0x80 | 2.
  EXPECT_EQ(bcd.signAndPlaces, 0x82);
  // 00000123.45: nibbles 0 0 0 0 0 1 2 3 4 5
  EXPECT_EQ((std::vector<uint8_t>(bcd.digits, bcd.digits + 6)), (std::vector<uint8_t>{0, 0, 0x01, 0x23, 0x45, 0}));
  double out;
  ASSERT_EQ(BcdToDouble(bcd, out), kOk);
  EXPECT_DOUBLE_EQ(out, -123.45);
  // Six digits with two places leave four before the point, and 123456 needs six.
  EXPECT_EQ(BcdFromDouble(123456.0, 6, 2, bcd), kValueTooBig);
}

uint16_t CountingCallback(uint16_t type, uintptr_t client, void* info) {
  // The client value carries the address of the test's vector, so that vector must outlive the
  // registration.
  auto* calls = reinterpret_cast<std::vector<int>*>(client);
  // The percentage is a signed 16-bit number, low byte first, at the start of the info block.
  const int16_t percent = static_cast<int16_t>(static_cast<uint8_t*>(info)[0] | (static_cast<uint8_t*>(info)[1] << 8));
  // A report of another type is recorded as -999, which makes the comparison with the expected
  // percentages fail.
  calls->push_back(type == kCallbackProgress ? percent : -999);
  return calls->size() >= 2 ? 2 : 1;  // abort at the second report
}

TEST_F(CoreTest, ProgressCallbackCanAbortPack) {
  ASSERT_EQ(CreatePeople("many", 4), kOk);
  CursorHandle c = Open("many", true);
  for (int i = 0; i < 3000; ++i) AppendPerson(c, "P" + std::to_string(i), i, 2000, true, "");
  ASSERT_EQ(SetToRecordNo(c, 5), kOk);
  ASSERT_EQ(Delete(c), kOk);
  std::vector<int> calls;
  uint8_t buffer[130];
  ASSERT_EQ(RegisterCallback(0, kCallbackProgress, reinterpret_cast<uintptr_t>(&calls), buffer, sizeof buffer,
                             CountingCallback),
            kOk);
  EXPECT_EQ(PackTable(c), kCancelled);
  // 33 and 66 are the whole percentages for 1000 and 2000 of the 3000 records; the second report
  // is the one that aborts.
  EXPECT_EQ(calls, (std::vector<int>{33, 66}));
  uint32_t n;
  ASSERT_EQ(QuickCount(c, n), kOk);
  EXPECT_EQ(n, 3000u);  // the table is untouched
  // A null function removes the callback. Left in place, it would abort the next pack at its first
  // report, since calls already holds two entries.
  ASSERT_EQ(RegisterCallback(0, kCallbackProgress, 0, nullptr, 0, nullptr), kOk);
  ASSERT_EQ(PackTable(c), kOk);
  ASSERT_EQ(QuickCount(c, n), kOk);
  EXPECT_EQ(n, 2999u);
  // No temporary file is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
    // rfind with position 0 tests just the start of the name; npos means it does not begin with
    // the prefix of the engine's temporary files. The loop runs after both the aborted and the
    // completed pack.
    EXPECT_EQ(entry.path().filename().string().rfind("ZQV", 0), std::string::npos) << entry.path();
  }
}

}  // namespace
}  // namespace vorn::vxe
