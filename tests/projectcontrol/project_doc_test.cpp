// The project document: the project file byte for byte (round trips of a
// saved project and of a hand-written one), the reading rules of its keys
// and contents lines, the foreign file, and a failed save keeping the old
// file.
#include "projectcontrol/project_doc.h"

#include <sys/stat.h>

#include "projectcontrol/project_views.h"
#include "tests/projectcontrol/project_fixture.h"

namespace vorn::project {
namespace {

// Tests work on a document with a frame attached, without going through the control, so they can
// read its fields directly.
class ProjectDocTest : public ProjectFixture {
 protected:
  void SetUp() override {
    ProjectFixture::SetUp();
    frame_ = std::make_unique<CProjectFrameWnd>(doc_);
  }
  CProjectDoc doc_;
  // Declared after doc_ and so destroyed before it, because the frame is built on that document.
  std::unique_ptr<CProjectFrameWnd> frame_;
};

TEST_F(ProjectDocTest, SavedProjectRoundTripsByteForByte) {
  doc_.SetPathName("C:\\Work\\Inv\\Stock.prj");
  ASSERT_TRUE(doc_.OnNewDocument());
  // With the location set to the project's own folder, Main.prg is stored by its bare name,
  // Util.prg through ".." and the file on D: by its full name.
  doc_.SetProjectLocation(".");
  doc_.author = "Ann";
  doc_.webApplication = true;
  std::vector<std::string> existing;
  // The two flags are excluded and included, in the order they have in the file: false, true is
  // written as ",0,1".
  ASSERT_TRUE(doc_.AddFile("C:\\Work\\Inv\\Main.prg", false, true, existing));
  ASSERT_TRUE(doc_.AddFile("C:\\Work\\Lib\\Util.prg", true, false, existing));
  ASSERT_TRUE(doc_.AddFile("D:\\X\\A.prg", false, false, existing));
  ASSERT_TRUE(doc_.OnSaveDocument(doc_.GetPathName()));
  const std::string first = Read("C:\\Work\\Inv\\Stock.prj");
  // The text shows values no line above sets: Main.prg became the main file when it was added, and
  // the target name Stock.exe comes from the project's name. The first line holds a time, so the
  // match needs the clock to stand still in tests.
  EXPECT_EQ(first, Crlf("Project File - generated March 05, 2026, 14:07\n"
                        "\n"
                        "[Project]\n"
                        "DefaultDir=.\n"
                        "MainProjectFileName=Main.prg\n"
                        "Parameters=\n"
                        "Author=Ann\n"
                        "Description=\n"
                        "Preprocessor=\n"
                        "LogFileName=\n"
                        "TargetFileName=Stock.exe\n"
                        "IconFileName=\n"
                        "SplashFileName=\n"
                        "MostRecentSelectedFileName=\n"
                        "WebApplication=true\n"
                        "\n"
                        "[Contents]\n"
                        "Main.prg,0,1\n"
                        "..\\Lib\\Util.prg,1,0\n"
                        "D:\\X\\A.prg,0,0\n"));
  EXPECT_FALSE(doc_.IsModified());
  CProjectDoc again;
  CProjectFrameWnd frame(again);
  ASSERT_TRUE(again.OnOpenDocument("C:\\Work\\Inv\\Stock.prj"));
  // The copy goes to the same folder, so the relative names come out the same. The target name
  // stays Stock.exe because it was read from the file and is not derived again from Copy.
  ASSERT_TRUE(again.OnSaveDocument("C:\\Work\\Inv\\Copy.prj"));
  EXPECT_EQ(Read("C:\\Work\\Inv\\Copy.prj"), first);
}

TEST_F(ProjectDocTest, HandWrittenProjectRoundTripsUnchanged) {
  // Binary mode keeps the line ends as they are in the fixture file, which the comparison byte for
  // byte depends on.
  std::ifstream in(std::string(PROJECT_FIXTURES) + "/Stock.prj", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Write("C:\\Work\\Inv\\Stock.prj", bytes.str());
  ASSERT_TRUE(doc_.OnOpenDocument("C:\\Work\\Inv\\Stock.prj"));
  EXPECT_EQ(doc_.AbsoluteName(*doc_.mainFile), "C:\\Work\\Inv\\Main.prg");
  EXPECT_EQ(doc_.AbsoluteName(*doc_.iconFile), "C:\\Work\\Inv\\Images\\Stock.ico");
  EXPECT_EQ(doc_.BuildFileName(), "C:\\Work\\Inv\\Stock.exe");
  // The pointer is checked with ASSERT because the next line reads through it.
  ASSERT_NE(doc_.treeView->GetSelectedItem(), nullptr);
  EXPECT_EQ(doc_.treeView->GetSelectedItem()->entry, doc_.mainFile);
  ASSERT_TRUE(doc_.OnSaveDocument("C:\\Work\\Inv\\Stock.prj"));
  EXPECT_EQ(Read("C:\\Work\\Inv\\Stock.prj"), bytes.str());
}

TEST_F(ProjectDocTest, ReadingRules) {
  struct Case {
    const char* lines;  // of [Project] and [Contents]
    const char* location;
    const char* defaultDir;  // written back
  };
  const Case cases[] = {
      {"DefaultDir=.\n", "C:\\Work\\Inv\\", "."},
      {"DefaultDir=\n", "C:\\Work\\Inv\\", "."},
      {"DefaultDir=..\\Shared\n", "C:\\Work\\Shared\\", "..\\Shared\\"},
      {"DefaultDir=D:\\Data\n", "D:\\Data\\", "D:\\Data\\"},
  };
  for (const Case& c : cases) {
    Write("C:\\Work\\Inv\\Stock.prj", Crlf(std::string("x\n\n[Project]\n") + c.lines + "\n[Contents]\n"));
    // A new document for each case, so no location carries over. It has no frame, so opening must
    // also work without the views.
    CProjectDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument("C:\\Work\\Inv\\Stock.prj"));
    EXPECT_EQ(doc.location, c.location) << c.lines;
    EXPECT_EQ(doc.GetDefaultDirValue(), c.defaultDir) << c.lines;
  }
  Write("C:\\Work\\Inv\\Stock.prj", Crlf("x\n\n[Project]\nDefaultDir=.\n Author=Bob\nauthor= Ann \n"
                                         "WebApplication=TRUE\n[Contents]\nForms\\Main.wfm\nMain.prg,1,1\n"
                                         "B.prg,0,1\nC,d.prg,0,7\nE.prg,2\n"));
  ASSERT_TRUE(doc_.OnOpenDocument("C:\\Work\\Inv\\Stock.prj"));
  // The last author line decides here: the key is matched in any case, and the spaces around its
  // value are dropped.
  EXPECT_EQ(doc_.author, "Ann");
  EXPECT_TRUE(doc_.webApplication);
  std::vector<std::string> files;
  for (const auto& e : doc_.Entries())
    if (e->IsFile()) files.push_back(e->GetName() + ":" + (e->IsExcluded() ? "x" : "-") + (e->IsIncluded() ? "i" : "-"));
  // The flags are taken from the end of the line, which lets "C,d.prg,0,7" keep the comma in its
  // name. Missing flags count as 0, any other number than 0 as set, and a single flag is the
  // excluded one, as in "E.prg,2".
  EXPECT_EQ(files, (std::vector<std::string>{"Forms\\Main.wfm:--", "Main.prg:xi", "B.prg:-i", "C,d.prg:-i",
                                             "E.prg:x-"}));
  // A value other than "true" clears the flag that the file had set; it does not leave the old
  // value standing.
  doc_.ParseProjectLine("WebApplication=yes");
  EXPECT_FALSE(doc_.webApplication);
}

TEST_F(ProjectDocTest, NulBytesAndLongLines) {
  const std::string longName(1500, 'n');
  // The length 5 is given because a string made from the bare literal would end at its first
  // character, the NUL. The rest of that line is then ignored by the reader.
  Write("C:\\Work\\Inv\\Stock.prj", Crlf("x\n\n[Project]\nAuthor=Ann") + std::string("\0junk", 5) +
                                        Crlf("\n\n[Contents]\n" + longName + ".prg,0,0\n"));
  ASSERT_TRUE(doc_.OnOpenDocument("C:\\Work\\Inv\\Stock.prj"));
  EXPECT_EQ(doc_.author, "Ann");
  // The name is 1504 characters long and has to come back whole, so no fixed line buffer may cut
  // it.
  ASSERT_EQ(doc_.Entries().back()->GetName(), longName + ".prg");
}

TEST_F(ProjectDocTest, RelativeAndAbsoluteNamesOfOneFileAreOneEntry) {
  doc_.SetPathName("C:\\Work\\Inv\\Stock.prj");
  ASSERT_TRUE(doc_.OnNewDocument());
  doc_.SetProjectLocation(".");
  std::vector<std::string> existing;
  EXPECT_TRUE(doc_.AddFile("Forms\\Main.wfm", false, false, existing));
  // Names are made absolute, ".." is resolved and case is ignored before the comparison. Each
  // refused name is added to the list, which therefore holds 2 at the end.
  EXPECT_FALSE(doc_.AddFile("c:\\work\\inv\\FORMS\\main.wfm", false, false, existing));
  EXPECT_FALSE(doc_.AddFile("C:\\Work\\Inv\\Forms\\..\\Forms\\Main.wfm", false, false, existing));
  EXPECT_EQ(existing.size(), 2u);
}

TEST_F(ProjectDocTest, ForeignProjectOpensAndIsNeverWritten) {
  // The first line is what makes this project foreign; an ordinary one may have any other text
  // there, such as the "x" used below.
  const std::string bytes = Crlf("Kestrune Project File\n\n[Project]\nAuthor=Ann\n\n[Contents]\nMain.prg,0,0\n");
  Write("C:\\Work\\Inv\\Stock.prj", bytes);
  ASSERT_TRUE(doc_.OnOpenDocument("C:\\Work\\Inv\\Stock.prj"));
  doc_.SetModifiedFlag(true);
  doc_.author = "Bob";
  // The save reports success and clears the modified flag, so a host can close the project, but
  // the bytes on disk stay as they were.
  EXPECT_TRUE(doc_.OnSaveDocument("C:\\Work\\Inv\\Stock.prj"));
  EXPECT_FALSE(doc_.IsModified());
  EXPECT_EQ(Read("C:\\Work\\Inv\\Stock.prj"), bytes);
  // A second project opened in the same document keeps nothing of the first.
  Write("C:\\Work\\Inv\\Other.prj", Crlf("x\n\n[Project]\nMainProjectFileName=Main.prg\n\n[Contents]\nMain.prg\n"));
  CProjectDoc twice;
  CProjectFrameWnd frame(twice);
  ASSERT_TRUE(twice.OnOpenDocument("C:\\Work\\Inv\\Other.prj"));
  CProjectEntry* first = twice.mainFile;
  ASSERT_NE(first, nullptr);
  Write("C:\\Work\\Inv\\Other.prj", Crlf("x\n\n[Project]\nMainProjectFileName=\n\n[Contents]\nB.dbf\n"));
  // Opening replaces the entries, so the pointer taken from the first project must not be read
  // after this line.
  ASSERT_TRUE(twice.OnOpenDocument("C:\\Work\\Inv\\Other.prj"));
  EXPECT_EQ(twice.mainFile, nullptr);
  EXPECT_FALSE(twice.foreign);
}

TEST_F(ProjectDocTest, FailedSaveKeepsTheOldFileAndTheModifiedFlag) {
  const std::string bytes = Crlf("x\n\n[Project]\nAuthor=Ann\n\n[Contents]\n");
  Write("C:\\Work\\Inv\\Stock.prj", bytes);
  ASSERT_TRUE(doc_.OnOpenDocument("C:\\Work\\Inv\\Stock.prj"));
  doc_.SetModifiedFlag(true);
  // A folder that does not exist takes no file; the document stays modified.
  EXPECT_FALSE(doc_.OnSaveDocument("C:\\Work\\Inv\\Missing\\Stock.prj"));
  EXPECT_TRUE(doc_.IsModified());
  EXPECT_EQ(Read("C:\\Work\\Inv\\Stock.prj"), bytes);
  EXPECT_FALSE(doc_.OnOpenDocument("C:\\Work\\Inv\\Nothing.prj"));
}

}  // namespace
}  // namespace vorn::project
