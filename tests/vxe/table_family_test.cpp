// A table's family moves together: copying, renaming and deleting a table
// take its memo file and its production index along, and the index names
// its new table; the copy and the moved table open with their index.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/vxe/vxe_fixture.h"
#include "vxe/index.h"

namespace vorn::vxe {
namespace {

using TableFamilyTest = VxeTest;

TEST_F(TableFamilyTest, CopyRenameAndDeleteTakeTheMemoAndTheProductionIndex) {
  ASSERT_EQ(CreatePeople("src", 4), kOk);
  CursorHandle c = Open("src", true);
  AppendPerson(c, "ANN", 1, 1990, true, "memo of ann");
  AppendPerson(c, "BOB", 2, 1991, false, "");
  IndexDesc tag;
  tag.tagName = "NAMES";
  tag.fieldCount = 1;
  tag.keyFields[0] = 1;  // NAME
  ASSERT_EQ(AddIndex(db_, c, tag), kOk);
  ASSERT_EQ(CloseCursor(c), kOk);
  ASSERT_TRUE(std::filesystem::exists(Path("src.mdx")));
  auto tableNameIn = [&](const std::string& leaf) {
    const std::vector<uint8_t> b = Bytes(leaf);
    return std::string(reinterpret_cast<const char*>(b.data() + 4), 16);
  };

  ASSERT_EQ(CopyTable(db_, "src", "", "copy", false), kOk);
  EXPECT_EQ(Bytes("copy.dbt"), Bytes("src.dbt"));
  ASSERT_TRUE(std::filesystem::exists(Path("copy.mdx")));
  EXPECT_EQ(tableNameIn("copy.mdx"), std::string("COPY") + std::string(12, '\0'));
  std::vector<uint8_t> a = Bytes("src.mdx"), b = Bytes("copy.mdx");
  ASSERT_EQ(a.size(), b.size());
  std::fill(a.begin() + 4, a.begin() + 20, 0);
  std::fill(b.begin() + 4, b.begin() + 20, 0);
  EXPECT_EQ(a, b);  // only the table name differs

  ASSERT_EQ(RenameTable(db_, "copy", "", "moved"), kOk);
  for (const char* gone : {"copy.dbf", "copy.dbt", "copy.mdx"}) EXPECT_FALSE(std::filesystem::exists(Path(gone))) << gone;
  for (const char* there : {"moved.dbf", "moved.dbt", "moved.mdx"}) EXPECT_TRUE(std::filesystem::exists(Path(there))) << there;
  EXPECT_EQ(tableNameIn("moved.mdx"), std::string("MOVED") + std::string(11, '\0'));
  c = Open("moved");
  EXPECT_EQ(IndexCount(c), 1);  // the production index opens with it
  ASSERT_EQ(CloseCursor(c), kOk);

  // A family member in the way stops the rename before anything moves.
  std::filesystem::copy_file(Path("src.mdx"), Path("other.mdx"));
  EXPECT_EQ(RenameTable(db_, "moved", "", "other"), kTargetExists);
  EXPECT_TRUE(std::filesystem::exists(Path("moved.dbf")));
  EXPECT_FALSE(std::filesystem::exists(Path("other.dbf")));

  ASSERT_EQ(DeleteTable(db_, "moved", ""), kOk);
  for (const char* gone : {"moved.dbf", "moved.dbt", "moved.mdx"}) EXPECT_FALSE(std::filesystem::exists(Path(gone))) << gone;
  EXPECT_TRUE(std::filesystem::exists(Path("src.mdx")));
}

}  // namespace
}  // namespace vorn::vxe
