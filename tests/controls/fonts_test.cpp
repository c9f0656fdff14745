// The cached user-interface fonts, the Font object and the font text, with
// [DefaultFonts] Controls set to "DejaVu Sans, 8" (the resources give 10).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "controls/classes/spin_box.h"
#include "controls/classes/tab_window.h"
#include "controls/control_classes.h"
#include "controls/fonts/default_fonts.h"
#include "controls/fonts/font_object.h"
#include "engine/builtins/settings_store.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/startup.h"
#include "engine/objects/notify.h"
#include "host/os/window_tree.h"
#include "resources/strings.h"

namespace fs = std::filesystem;
namespace vorn {
namespace {

// Fixture for tests of process-wide state: the cached fonts, the default-font settings and the
// settings file name all outlive a test. Each test therefore gets its own temporary folder and
// starts from "DejaVu Sans, 8", so changes made by one test do not reach the next.
class Fonts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitInterpreter(); }
  void SetUp() override {
    char pattern[] = "/tmp/vorn-fonts-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
    UseControls("DejaVu Sans, 8");
  }
  void TearDown() override {
    // The shared fonts go first, then the settings file name is cleared, so that nothing still
    // points into the folder when it is removed.
    FreeStockUIFonts();
    InitSettingsFileName(u"");
    fs::remove_all(folder_);
  }
  // The settings file holds this [DefaultFonts] Controls (none when empty).
  void UseControls(const std::string& controls) {
    // Cached fonts are kept until they are freed. Without this call a test that changes the
    // setting midway would go on seeing fonts built from the previous one.
    FreeStockUIFonts();
    const fs::path file = folder_ / "VORN.INI";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before InitDefaultFonts reads it. Opening it also truncates it, which drops the Controls
    // line of an earlier call.
    std::ofstream(file) << "[DefaultFonts]\n" << (controls.empty() ? "" : "Controls=" + controls + "\n");
    InitSettingsFileName(file.u16string());
    InitDefaultFonts();
  }
  // Reads back the record GDI holds for a font. The check is EXPECT because ASSERT needs a
  // function returning void; on failure the zeroed record is returned and the caller's comparisons
  // fail as well.
  static LOGFONTW LogOf(HGDIOBJ font) {
    LOGFONTW log{};
    EXPECT_TRUE(GetObjectW(font, sizeof log, &log));
    return log;
  }
  fs::path folder_;
};

// Holds one reference to a new font object for the length of a test. The font pointer is derived
// from supports, so supports must stay declared first: members are initialised in declaration
// order. Releasing supports is the only clean-up, and font must not be used after it.
struct FontHolder {
  FontHolder() : supports(NewFontObject()), font(PellanFontOf(supports)) {}
  ~FontHolder() { supports->Release(); }
  ISupports* supports;
  CPellanFont* font;
};

TEST_F(Fonts, CachedFontsByKind) {
  struct Row {
    int kind;
    LONG height, weight;
    bool italic;
    std::u16string face;
    BYTE charSet;
  };
  const BYTE fontCharSet = FontCharSet();
  const std::u16string stockFace(ResourceString(31214));
  // Heights are negative because they give the character height. 8 points are 8 * 96 / 72 = 10.67
  // pixels, cut to 10, so the first row shows the truncation; 10 points are 13.33, which gives 13
  // whether cut or rounded. Weight 0 leaves the weight to the font mapper.
  const Row rows[] = {
      {6, -10, 400, false, u"DejaVu Sans", fontCharSet},  // 8 points at 96 dpi, truncated
      {0, -13, 700, false, u"DejaVu Sans", fontCharSet},  // the application size, 10 points
      {1, -13, 0, true, u"DejaVu Sans", fontCharSet},
      {4, -13, 0, false, stockFace, DEFAULT_CHARSET},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    CFont* font = GetStockUIFont(row.kind);
    ASSERT_NE(font, nullptr);
    const LOGFONTW log = LogOf(font->GetSafeHandle());
    EXPECT_EQ(log.lfHeight, row.height);
    EXPECT_EQ(log.lfWeight, row.weight);
    EXPECT_EQ(log.lfItalic != 0, row.italic);
    EXPECT_EQ(std::u16string(log.lfFaceName), row.face);
    EXPECT_EQ(log.lfCharSet, row.charSet);
    EXPECT_EQ(GetStockUIFont(row.kind), font);  // one object for the run
  }
  // Kinds outside the table give null here, whereas SetStockFont with such a kind falls back to
  // the default GUI font.
  EXPECT_EQ(GetStockUIFont(7), nullptr);
  EXPECT_EQ(GetStockUIFont(-1), nullptr);
}

TEST_F(Fonts, DefaultFontsSettings) {
  struct Row {
    std::string controls;
    std::u16string face;
    int size;
  } rows[] = {
      {"DejaVu Sans Mono, 9 bold", u"DejaVu Sans Mono", 9},  // the styles are not used
      {"DejaVu Serif, 11.7", u"DejaVu Serif", 11},            // truncated
      {"DejaVu Serif", u"DejaVu Sans", 10},                   // no comma: the resources stay
      {"DejaVu Serif,   ", u"DejaVu Sans", 10},              // nothing after it
      {"", u"DejaVu Sans", 10},
  };
  // The rows run in sequence over the same defaults, so the fallback rows also show that nothing
  // lingers: the third follows "DejaVu Serif, 11.7" and must still read DejaVu Sans at 10. Without
  // a size the face in the setting is dropped too.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.controls);
    UseControls(row.controls);
    EXPECT_EQ(DefaultFonts().controlFace, row.face);
    EXPECT_EQ(DefaultFonts().controlSize, row.size);
    EXPECT_EQ(DefaultFonts().defaultFace, row.face);
    EXPECT_EQ(std::u16string(LogOf(GetStockUIFont(6)->GetSafeHandle()).lfFaceName), row.face);
    EXPECT_FALSE(LogOf(GetStockUIFont(6)->GetSafeHandle()).lfWeight == 700);
  }
  // A face longer than a record holds is cut to 31 characters when a font is made.
  UseControls(std::string(40, 'F') + ", 8");
  // The setting keeps all 40 characters. The cut comes from lfFaceName, whose 32 units include the
  // terminator.
  EXPECT_EQ(DefaultFonts().controlFace.size(), 40u);
  EXPECT_EQ(std::u16string(LogOf(GetStockUIFont(6)->GetSafeHandle()).lfFaceName), std::u16string(31, u'F'));
}

TEST_F(Fonts, NewFontObjectShowsTheControlFont) {
  FontHolder h;
  // The last argument of these accessors chooses the direction: true stores the first argument,
  // false reads the current value and the first argument does not matter.
  EXPECT_EQ(h.font->FontName({}, false), u"DejaVu Sans");
  EXPECT_EQ(h.font->FontSize(0, false), 8);
  EXPECT_FALSE(h.font->FontBold(false, false));
  EXPECT_EQ(h.font->IsFontNameStored(), 0);
  EXPECT_EQ(h.font->FontHandle(), GetStockUIFont(6)->GetSafeHandle());
  EXPECT_FALSE(h.font->OwnsHandle());
  EXPECT_TRUE(h.font->ShowsStockFont());
  // Realised the other way: 8 points are 11 pixels.
  EXPECT_EQ(h.font->DeviceLogFont(nullptr).lfHeight, -11);
  // Storing the name it already has still detaches the object from the shared font. RealizeFont
  // then builds its own with the rounded height, 10.67 to 11, where the shared one has 10.
  h.font->FontName(u"DejaVu Sans", true);
  EXPECT_EQ(LogOf(h.font->RealizeFont()->GetSafeHandle()).lfHeight, -11);
  EXPECT_EQ(h.font->IsFontNameStored(), 0);
  h.font->FontName(u"dejavu sans", true);
  EXPECT_EQ(h.font->IsFontNameStored(), 1);  // with case
  EXPECT_EQ(h.font->IsDefaultFace(), 1);     // without
  // The shared font was only detached.
  EXPECT_EQ(LogOf(GetStockUIFont(6)->GetSafeHandle()).lfHeight, -10);
}

TEST_F(Fonts, StoresWaitForRealizeFont) {
  FontHolder h;
  h.font->FontBold(true, true);
  // A store drops the current handle, and it stays null until RealizeFont. OwnsHandle is already
  // true in between, so it does not mean that a handle exists.
  EXPECT_EQ(h.font->FontHandle(), nullptr);
  EXPECT_TRUE(h.font->OwnsHandle());
  EXPECT_FALSE(h.font->ShowsStockFont());
  EXPECT_EQ(LogOf(h.font->RealizeFont()->GetSafeHandle()).lfWeight, 700);
  HGDIOBJ realised = h.font->FontHandle();
  EXPECT_EQ(h.font->RealizeFont()->GetSafeHandle(), realised);  // made once

  // Six stores in a row make no font; the one RealizeFont makes it.
  EXPECT_EQ(h.font->FontName(u"DejaVu Serif", true), u"DejaVu Serif");
  EXPECT_EQ(h.font->FontHandle(), nullptr);
  // Storing a size or width returns 0, not the new value, unlike the name and the styles.
  EXPECT_EQ(h.font->FontSize(12, true), 0);
  EXPECT_EQ(h.font->FontWidth(5.9, true), 0);
  EXPECT_TRUE(h.font->FontItalic(true, true));
  EXPECT_TRUE(h.font->FontUnderline(true, true));
  EXPECT_TRUE(h.font->FontStrikeout(true, true));
  EXPECT_EQ(h.font->FontHandle(), nullptr);
  EXPECT_EQ(h.font->FontSize(0, false), 12);
  EXPECT_EQ(h.font->FontWidth(0, false), 5);  // truncated
  const LOGFONTW log = LogOf(h.font->RealizeFont()->GetSafeHandle());
  EXPECT_EQ(log.lfHeight, -16);
  // The truncated width is the one converted: 5 gives floor(6.67 + 0.5) = 7, while 5.9 would give
  // floor(7.87 + 0.5) = 8.
  EXPECT_EQ(log.lfWidth, 7);  // floor(96 * 5 / 72 + 0.5)
  EXPECT_TRUE(log.lfItalic && log.lfUnderline && log.lfStrikeOut);
  EXPECT_EQ(std::u16string(log.lfFaceName), u"DejaVu Serif");
  EXPECT_EQ(h.font->FontReserved(1, 2), 0);
}

TEST_F(Fonts, SizeOfZeroOrLessRaises192) {
  FontHolder h;
  // 9 differs from the control font's 8, so the read after each error shows that the old size was
  // kept, not reset to the default.
  h.font->FontSize(9, true);
  for (double bad : {0.0, -3.0}) {
    try {
      h.font->FontSize(bad, true);
      ADD_FAILURE() << "no error for " << bad;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.number, 192);
      EXPECT_EQ(e.argument, ResourceString(30052));
    }
    EXPECT_EQ(h.font->FontSize(0, false), 9);
  }
}

// Notification callback. The data value is the address of the test's vector, handed to Advise as
// its last argument, so the vector must stay alive as long as the font can send notices.
uint32_t CountChange(uintptr_t data, ISupports*, uint32_t code) {
  auto* codes = reinterpret_cast<std::vector<uint32_t>*>(data);
  codes->push_back(code);
  return 0;
}

TEST_F(Fonts, ChangeNoticesAndStockFonts) {
  std::vector<uint32_t> codes;  // outlives the font, whose release is told too
  FontHolder h;
  auto* notify = static_cast<INotify*>(h.supports->QueryInterface(kIidNotify));
  ASSERT_NE(notify, nullptr);
  EXPECT_EQ(h.supports->QueryInterface(kIidNotify), notify);
  notify->Advise(kSinkTellChange | kSinkTellRelease, &CountChange, 0, 0, reinterpret_cast<uintptr_t>(&codes));
  h.font->FontItalic(true, true);
  // One parse changes face, size and weight together yet sends a single notice, hence two codes in
  // all with the italic store before it.
  h.font->ParseFontText(u"DejaVu Sans, 14 bold");
  EXPECT_EQ(codes, (std::vector<uint32_t>{1, 1}));  // code 0, delivered with bit 0 set

  // SetStockFont and SetLogFont fire nothing.
  h.font->SetStockFont(5);
  EXPECT_EQ(h.font->FontSize(0, false), 8);  // the control size, not the application size
  EXPECT_FALSE(h.font->OwnsHandle());
  EXPECT_TRUE(h.font->ShowsStockFont());
  EXPECT_EQ(h.font->FontHandle(), GetStockUIFont(5)->GetSafeHandle());
  LOGFONTW log{};
  // 20 pixels read back as 20 * 72 / 96 = 15 points.
  log.lfHeight = -20;
  log.lfWeight = 600;
  // Copies the 12 characters without a terminator; the zeroed record supplies it.
  std::copy_n(u"DejaVu Serif", 12, log.lfFaceName);
  EXPECT_TRUE(h.font->SetLogFont(log));
  EXPECT_TRUE(h.font->OwnsHandle());
  EXPECT_FALSE(h.font->FontBold(false, false));  // read back: bold is 700 or more
  EXPECT_EQ(h.font->FontSize(0, false), 15);
  EXPECT_EQ(h.font->FontName({}, false), u"DejaVu Serif");
  // DEFAULT_GUI_FONT is a GDI stock object and not one of the cached kinds, so ShowsStockFont is
  // false although the handle is shared.
  h.font->SetStockFont(DEFAULT_GUI_FONT);
  EXPECT_FALSE(h.font->ShowsStockFont());
  EXPECT_EQ(h.font->FontHandle(), GetStockObject(DEFAULT_GUI_FONT));
  h.font->SetStockFont(-3);  // no such kind: the default GUI font, never no font
  EXPECT_EQ(h.font->FontHandle(), GetStockObject(DEFAULT_GUI_FONT));
  EXPECT_EQ(codes.size(), 2u);
  // The shared fonts survive the object.
  EXPECT_NE(GetObjectType(GetStockUIFont(5)->GetSafeHandle()), 0u);
}

TEST_F(Fonts, FontText) {
  struct Row {
    std::u16string face;
    double size;
    bool bold, italic, strikeout, underline;
    std::u16string text;
  } rows[] = {
      {u"Arial", 10, true, false, false, true, u"Arial, 10 bold underline"},
      {u"Arial", -1, true, false, false, true, u"Arial, bold underline"},
      {u"Arial", -1, false, false, false, false, u"Arial"},
      {u"Arial", 9, false, true, true, false, u"Arial, 9 italic strikeout"},
      {u"Arial", 10.6, false, false, false, false, u"Arial, 11"},
  };
  // A size of -1 leaves the number out, and 10.6 is rounded to 11, unlike the setting, where 11.7
  // is cut to 11.
  for (const Row& row : rows)
    EXPECT_EQ(FormatFontSpec({row.face, row.size, row.bold, row.italic, row.strikeout, row.underline}), row.text);

  FontHolder h;
  h.font->ParseFontText(u"Arial, 10 bold underline");
  EXPECT_EQ(h.font->FormatFontText(), u"Arial, 10 bold underline");
  EXPECT_EQ(h.font->FormatFontTextNoSize(), u"Arial, bold underline");
  h.font->ParseFontText(u"Courier");  // no comma: the control font, every style off
  EXPECT_EQ(h.font->FormatFontText(), u"DejaVu Sans, 8");
  // The number is not read here: the size becomes 12, neither the 10 in the text nor the 8 from
  // before.
  h.font->ParseFontTextNoSize(u"Arial, 10");
  EXPECT_EQ(h.font->FontSize(0, false), 12);
  h.font->ParseFontText(u"Arial, 9 Bold");  // the keywords count with case
  EXPECT_FALSE(h.font->FontBold(false, false));
  // Runs of spaces are skipped, and the styles come back in the formatter's own order, not that of
  // the input.
  h.font->ParseFontText(u"Times,   7    underline   italic");
  EXPECT_EQ(h.font->FormatFontText(), u"Times, 7 italic underline");
  h.font->ParseFontText(u"Arial, bold");  // the size only at the start of the rest
  // The size was 7 before, so the parse itself set 0. Storing 0 through FontSize raises an error
  // instead.
  EXPECT_EQ(h.font->FontSize(0, false), 0);
  EXPECT_TRUE(h.font->FontBold(false, false));
}

TEST_F(Fonts, DeviceFonts) {
  FontHolder h;
  // A memory DC takes the place of a printer, so the test needs no printer installed.
  HDC printer = CreateCompatibleDC(nullptr);
  LOGFONTW log = LogOf(h.font->GetDeviceFont(printer, true)->GetSafeHandle());
  EXPECT_EQ(std::u16string(log.lfFaceName), u"DejaVu Sans");  // no printer face: the screen's
  EXPECT_EQ(log.lfPitchAndFamily, VARIABLE_PITCH | FF_SWISS);  // the device has it
  EXPECT_EQ(h.font->GetDeviceFont(printer, false), h.font);
  h.font->FontName(u"No Such Face", true);
  log = LogOf(h.font->GetDeviceFont(printer, true)->GetSafeHandle());
  EXPECT_EQ(std::u16string(log.lfFaceName), u"No Such Face");
  EXPECT_EQ(log.lfPitchAndFamily, FF_SWISS);  // the mapper picks a sans face
  h.font->FontName(u"", true);
  // With an empty face the family is FF_MODERN, both without a device and, below, with one.
  EXPECT_EQ(LogOf(h.font->GetDeviceFont(nullptr, true)->GetSafeHandle()).lfPitchAndFamily, FF_MODERN);
  EXPECT_EQ(h.font->NewDeviceLogFont(printer)->lfPitchAndFamily, FF_MODERN);
  h.font->ReleaseDeviceFont(true);
  DeleteDC(printer);
}

// The dialog runner is a plain function with no data argument, so its answer and what it was given
// pass through these globals. Tests must fill dialogAnswer before they run the dialog.
LOGFONTW dialogAnswer;
bool dialogTitled;
std::u16string dialogTitle;  // a copy: the text lives while the dialog runs
bool AnswerFontDialog(LOGFONTW* font, const char16_t* title, int* pointSize) {
  // Kept apart from the text because a null title is stored as an empty string below.
  dialogTitled = title != nullptr;
  dialogTitle = title ? title : u"";
  *font = dialogAnswer;
  *pointSize = 14;
  return true;
}

TEST_F(Fonts, FontDialogAnswer) {
  FontHolder h;
  SetFontDialogRunner(nullptr);
  try {
    h.font->ChooseFontBuilder(nullptr);
    ADD_FAILURE() << "no error without a dialog";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 198);
  }
  dialogAnswer = LOGFONTW{};
  // 600 counts as bold when it comes from the dialog, while the same weight through SetLogFont
  // reads back as not bold.
  dialogAnswer.lfWeight = 600;
  dialogAnswer.lfItalic = 1;
  std::copy_n(u"DejaVu Serif", 12, dialogAnswer.lfFaceName);
  SetFontDialogRunner(&AnswerFontDialog);
  EXPECT_EQ(h.font->ChooseFontBuilder(nullptr), 1);
  SetFontDialogRunner(nullptr);
  EXPECT_FALSE(dialogTitled);
  EXPECT_TRUE(h.font->FontBold(false, false));
  EXPECT_TRUE(h.font->FontItalic(false, false));
  // The size comes from the separate point size, as lfHeight is 0 in the answer.
  EXPECT_EQ(h.font->FontSize(0, false), 14);
  EXPECT_EQ(h.font->FontName({}, false), u"DejaVu Serif");
  EXPECT_EQ(h.font->FontHandle(), nullptr);  // the change steps ran
}

// An object whose member-change interface records what the font dialog marks.
struct MarkedMembers final : CSupports1, IProperties {
  ISupports* QueryInterface(int id) override { return id == kIidProperties ? static_cast<IProperties*>(this) : nullptr; }
  // The object lives on the test's stack, so the reference calls count nothing and must not delete
  // it.
  uint32_t AddRef() override { return 1; }
  uint32_t Release() override { return 1; }
  int SetMemberChanged(uint32_t member, int on) override {
    if (on) marked.push_back(member);
    return 0;
  }
  int MarkMemberChanged(uint32_t, int) override { return 0; }
  int IsMemberChanged(uint32_t) override { return 0; }
  int RoutineKind(uint32_t) override { return 0; }
  int RestoreMethod(uint32_t, uint64_t*) override { return 0; }
  std::vector<uint32_t> marked;
};

TEST_F(Fonts, FontDialogTellsTheObject) {
  FontHolder h;
  dialogAnswer = LOGFONTW{};
  dialogAnswer.lfWeight = 400;
  std::copy_n(u"DejaVu Serif", 12, dialogAnswer.lfFaceName);
  SetFontDialogRunner(&AnswerFontDialog);
  MarkedMembers object;
  EXPECT_EQ(h.font->ChooseFontBuilder(static_cast<IProperties*>(&object)), 1);
  SetFontDialogRunner(nullptr);
  EXPECT_TRUE(dialogTitled);
  EXPECT_EQ(dialogTitle, ResourceString(30061));
  // The comparison covers order as well as content: the dialog must mark these six members once
  // each, in this sequence.
  EXPECT_EQ(object.marked, (std::vector<uint32_t>{28, 29, 30, 33, 34, 35}));
  EXPECT_FALSE(h.font->FontBold(false, false));
}

}  // namespace
}  // namespace vorn

namespace vorn {
namespace {

TEST(ControlClasses, StartUpRegistersBothClasses) {
  // This test uses no fixture and sets up no fonts itself, so on its own it depends on this call
  // to fill the default face checked at the end.
  InitControlClasses(nullptr);
  for (const char16_t* name : {kTabWindowClass, kSpinBoxClass}) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    ASSERT_TRUE(GetClassInfoExW(nullptr, name, &wc));
    EXPECT_EQ(wc.style, CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS);
    EXPECT_EQ(wc.cbWndExtra, static_cast<int>(sizeof(LONG_PTR)));
    // A class background may be a system colour index plus one cast to a brush handle, so no brush
    // object has to be made or freed.
    EXPECT_EQ(wc.hbrBackground, reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_BTNTEXT + 1)));
  }
  EXPECT_FALSE(DefaultFonts().controlFace.empty());
}

}  // namespace
}  // namespace vorn
