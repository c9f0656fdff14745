#include "engine/services/output.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <string>

#include "engine/builtins/set_state.h"
#include "engine/services/debugger_link.h"
#include "engine/builtins/set_switches.h"
#include "engine/interp/exceptions.h"
#include "engine/interp/print_commands.h"
#include "engine/interp/print_jobs.h"
#include "engine/interp/sysvars.h"
#include "engine/interp/value.h"
#include "engine/services/app.h"
#include "engine/services/keyboard.h"
#include "engine/services/status_bar.h"
#include "host/os/text.h"
#include "resources/strings.h"

namespace vorn {

// The host layer holds the one UTF-8 conversion.
std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }
std::u16string FromUtf8(std::string_view text) { return Utf8ToUtf16(text); }

namespace {

IOutputRouting* routing = nullptr;

uint32_t ColumnIndex(double column) { return column > 0 ? static_cast<uint32_t>(column) : 0u; }

// The line's column after the text: the characters after its last line end
// (a plain scan, kept inline: this runs for every piece of output).
[[gnu::always_inline]] inline void FollowText(std::u16string_view text, uint32_t& written, double& column) {
  size_t after = text.size();
  while (after > 0 && text[after - 1] != u'\n' && text[after - 1] != u'\r') --after;
  if (after == 0)
    written += static_cast<uint32_t>(text.size());
  else
    written = static_cast<uint32_t>(text.size() - after);
  column = written;
}
}  // namespace

void IOutputDevices::Write(std::u16string_view text, unsigned attributes, const OutputAttributes* style) {
  if (lineEndedEarly_ && !text.empty()) {
    lineEndedEarly_ = false;
    if (text.front() == u'\n') text.remove_prefix(1);
  }
  CollectOutputForDebugger(text);
  // Every output goes to the devices that are on: the screen under SET
  // CONSOLE ON, the alternate file under SET ALTERNATE ON, the printer under
  // SET PRINTER ON (nowhere while a print job's page lies outside the
  // printed range), and the TO PRINTER and TO FILE targets of the running
  // command. The column follows the screen's line even while the console is
  // off.
  if (!routing || text.empty()) return WriteScreen(text, attributes);
  routing->RouteText(text, attributes, style);
  FollowText(text, written_, column_);
}

void IOutputDevices::WriteScreen(std::u16string_view text, unsigned attributes) {
  OutputText(text, attributes);
  FollowText(text, written_, column_);
}

void IOutputDevices::FollowColumn(std::u16string_view text) { FollowText(text, written_, column_); }

void IOutputDevices::NewLineOnDevices(unsigned mode) {
  // The line that a message already ended is not ended again, on any device.
  if (!routing || lineEndedEarly_) return Write(u"\n", 0);
  routing->NewLine(mode);
  FollowText(u"\n", written_, column_);
}

void IOutputDevices::EndLineForMessage(bool lineEndedByUser) {
  if (written_ > 0 || column_ > 0) {
    Write(u"\n", 0);
    lineEndedEarly_ = true;
  } else if (lineEndedByUser) {
    lineEndedEarly_ = true;
  }
  std::fflush(stdout);
}

double IOutputDevices::OutputColumn() { return column_; }

void IOutputDevices::SetOutputColumn(double column) { column_ = column < 0 ? 0 : column; }

void IOutputDevices::CatchUpColumn() {
  const uint32_t target = ColumnIndex(OutputColumn());
  if (target == written_) return;
  std::u16string pad;
  // A stream cannot go back on its line: the text goes on a new line at the column.
  if (target < written_) pad.push_back(u'\n');
  const uint32_t from = target < written_ ? 0 : written_;
  pad.append(target - from, u' ');
  Write(pad, 0);
}

void IOutputDevices::OutputToDevices(unsigned mode) {
  int spacing = 1;
  if (CVar* cell = SystemVarCell(kSysPSpacing)) spacing = std::clamp<int>(cell->ToLong(), 1, 3);
  for (int n = 0; n < spacing; ++n) {
    NewLineOnDevices(mode);
    CountNewLine(mode);
  }
}

uint32_t IOutputDevices::WritePlain(std::u16string_view text, uint32_t flags, const OutputAttributes& attributes,
                                    bool& endedLine) {
  endedLine = false;
  CatchUpColumn();
  std::u16string out;
  uint32_t column = written_;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r' || c == u'\n' || (c == u';' && (flags & kPrintSemicolonBreaks))) {
      // CR LF and LF CR count as one line end. The new line is counted like
      // every other.
      if (c != u';' && i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != c) ++i;
      Write(out, 0, &attributes);
      out.clear();
      OutputToDevices(0);
      column = 0;
    } else if (c == u'\t') {
      const uint32_t stop = ColumnIndex(NextTabStop(column));
      out.append(stop > column ? stop - column : 1, u' ');
      column = stop > column ? stop : column + 1;
    } else {
      out.push_back(c);
      ++column;
    }
  }
  Write(out, 0, &attributes);
  return static_cast<uint32_t>(text.size());
}

uint32_t IOutputDevices::WriteFormatted(std::u16string_view text, uint32_t flags, const OutputAttributes& attributes,
                                        double width, bool& firstLine) {
  CatchUpColumn();
  firstLine = false;
  if (routing && !lineEndedEarly_) {
    // A printer that measures its text lays the line out on its page.
    OutputItem item;
    item.width = width > 0 ? width : 0;
    item.flags = flags;
    item.attributes = attributes;
    item.text = text.data();
    item.length = static_cast<uint32_t>(text.size());
    // As in character cells, a word longer than the field is cut at its edge.
    item.options = kItemMayCutWord;
    uint32_t consumed = 0;
    if (routing->RouteItem(item, consumed)) {
      // The screen's line: the printed characters after their alignment.
      const std::u16string_view printed = text.substr(0, PrintedLength(text.substr(0, consumed), flags));
      FollowColumn(std::u16string(ItemAlignmentPad(item, printed), u' '));
      FollowColumn(printed);
      return consumed;
    }
  }
  const uint32_t columns = width > 0 ? static_cast<uint32_t>(width) : 0u;
  std::u16string line;
  uint32_t consumed = 0;
  bool firstPiece = true;
  while (consumed < text.size() && line.size() < columns) {
    LineBreak piece = BreakLine(text.substr(consumed), columns - line.size(), flags, firstPiece, line,
                                columns - static_cast<uint32_t>(line.size()));
    consumed += piece.consumed;
    firstPiece = false;
    if (!piece.tabStopped) break;
    // A tab goes on to the next tab stop inside the width.
    const uint32_t here = written_ + static_cast<uint32_t>(line.size());
    const uint32_t stop = ColumnIndex(NextTabStop(here));
    const uint32_t pad = std::min<uint32_t>(stop > here ? stop - here : 1, columns - static_cast<uint32_t>(line.size()));
    line.append(pad, u' ');
  }
  if (flags & (kPrintRight | kPrintCentre)) {
    while (!line.empty() && line.back() == u' ') line.pop_back();
    const uint32_t spare = columns > line.size() ? columns - static_cast<uint32_t>(line.size()) : 0u;
    line.insert(0, (flags & kPrintRight) ? spare : spare / 2, u' ');
  }
  if (!line.empty()) Write(line, 0, &attributes);
  return consumed;
}

int IOutputDevices::FindOrRegisterFont(const OutputFont& font) {
  for (size_t i = 0; i < fonts_.size(); ++i) {
    const OutputFont& f = fonts_[i];
    if (f.size == font.size && f.styleBits == font.styleBits && f.charSet == font.charSet && f.face.size() == font.face.size() &&
        std::equal(f.face.begin(), f.face.end(), font.face.begin(),
                   [](char16_t a, char16_t b) { return std::towupper(a) == std::towupper(b); }))
      return static_cast<int>(i + 1);
  }
  fonts_.push_back(font);
  return static_cast<int>(fonts_.size());
}

const OutputFont* IOutputDevices::OutputFontOf(int number) {
  if (number < 1 || static_cast<size_t>(number) > fonts_.size()) return nullptr;
  return &fonts_[static_cast<size_t>(number - 1)];
}

namespace {
void (*outputWindowClearer)() = nullptr;
}  // namespace

void RegisterOutputWindowClearer(void (*clear)()) { outputWindowClearer = clear; }

void IOutputDevices::ClearOutputWindow() {
  column_ = 0;
  written_ = 0;
  if (outputWindowClearer) outputWindowClearer();
  if (!GetSetState().switches[kSetConsole] || !::isatty(STDOUT_FILENO)) return;
  std::fputs("\x1b[H\x1b[2J", stdout);
  std::fflush(stdout);
}

namespace {
void WriteStandard(std::u16string_view text) {
  std::string s = ToUtf8(text);
  std::fwrite(s.data(), 1, s.size(), stdout);
}

// The terminal's progress line. With standard output a terminal it stands
// under the output, drawn over in place and wiped before anything else is
// written there; with standard output a file or a pipe the texts go to
// standard error instead: drawn over in place when that is a terminal, else
// one line each (a text the same as the last, and a passing one, are not
// written), so that a job's log shows that the work went on.
class ProgressLine {
 public:
  void Show(std::u16string_view text, bool passing) {
    if (text.empty()) return Wipe();
    if (::isatty(STDOUT_FILENO)) return Draw(stdout, text);
    if (::isatty(STDERR_FILENO)) {
      std::fflush(stdout);
      return Draw(stderr, text);
    }
    if (passing || text == last_) return;
    // As every message line: after the output line it interrupts.
    GetOutputDevices().EndLineForMessage();
    last_ = text;
    std::fputs((ToUtf8(text) + "\n").c_str(), stderr);
  }
  // Before other text reaches the screen the line is taken away.
  void Wipe() {
    last_.clear();
    if (!drawnOn_) return;
    std::fputs("\r\x1b[K", drawnOn_);
    std::fflush(drawnOn_);
    drawnOn_ = nullptr;
  }

 private:
  void Draw(std::FILE* stream, std::u16string_view text) {
    // An output line still open is ended first, so the line has its own.
    if (!drawnOn_ && stream == stdout) GetOutputDevices().EndLineForMessage();
    std::fputs(("\r" + ToUtf8(text) + "\x1b[K").c_str(), stream);
    std::fflush(stream);
    drawnOn_ = stream;
  }
  std::FILE* drawnOn_ = nullptr;  // where the line stands now
  std::u16string last_;
};
ProgressLine progressLine;

struct StandardOutput final : IOutputDevices {
  void OutputText(std::u16string_view text, unsigned) override {
    // SET CONSOLE OFF keeps the output off the screen.
    if (!GetSetState().switches[kSetConsole]) return;
    progressLine.Wipe();
    // (A listing's pause is the output window's: see CountConsoleLine.)
    WriteStandard(text);
  }
  void SetStatusText(std::u16string_view text) override {
    if (IStatusBarServices* bar = RegisteredStatusBar()) bar->ShowStatusText(text);
  }
  void ShowProgressLine(std::u16string_view text, bool passing = false) override {
    progressLine.Show(text, passing);
  }
  void ClearProgressLine() override { progressLine.Wipe(); }
  void EndLineForMessage(bool lineEndedByUser = false) override {
    progressLine.Wipe();
    IOutputDevices::EndLineForMessage(lineEndedByUser);
  }
};
StandardOutput standardOutput;
IOutputDevices* current = &standardOutput;
}  // namespace

OutputColors& OutputColorTable() {
  static OutputColors table;
  return table;
}

IOutputDevices& GetOutputDevices() { return *current; }
void RegisterOutputRouting(IOutputRouting* devices) { routing = devices; }

IOutputRouting* RegisteredOutputRouting() { return routing; }
void RegisterOutputDevices(IOutputDevices* devices) { current = devices ? devices : &standardOutput; }

}  // namespace vorn
