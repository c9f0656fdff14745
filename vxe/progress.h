// The progress of the engine's long operations, told to the program through
// the progress callback (type 23) of the session that owns the table worked
// on. Used by the pack, the index builds, the record copies behind COPY,
// SORT, TOTAL, JOIN and restructures, the text-file copies, SQL statements,
// and by the data layer's APPEND FROM.
//
// When an operation reports:
// - One over a known number of records reports only when that number is
//   1 000 or more: after every 1 000 records it handled, the share done in
//   whole percent (rounded down), and 100 once after its last record, before
//   it makes its work permanent. So 3 000 records report 33, 66, 100; 2 500
//   records 40, 80, 100.
// - One whose number of records is not known beforehand (an SQL statement)
//   reports -1 with the message "N records" after every 1 000 records it
//   reads or adds, and 100 when it ends, when it reported at all.
// - An operation that runs inside another (the index builds after a pack
//   or a copy, the copy inside a restructure) reports nothing of its own: the
//   outer one speaks for the whole, and once the outer one reported 100
//   nothing more is reported (or can be cancelled).
// - Without a registered progress callback nothing is counted or called.
//
// An answer of 2 (abort) to any report, 100 included, cancels the operation
// with kCancelled, and the operation leaves the table as it was; only the
// appends from another table or a text file keep the records they added
// before the answer, as when they stop on a record that fails.
//
// While the program's callback runs, the cursor worked on is busy: reads go
// on, but its writes, its closing and whole-table operations on it answer
// kBusy, so that the program neither finds nor makes a half-done table.
#pragma once
#include <cstdint>
#include "vxe/types.h"

namespace vorn::vxe {

constexpr uint32_t kProgressChunk = 1000;
constexpr uint64_t kCountUnknown = ~uint64_t{0};

class ProgressReport {
 public:
  // `total`: the records the operation will handle, or kCountUnknown.
  // `cursor` 0: the current session's operation, on no table of its own.
  ProgressReport(CursorHandle cursor, uint64_t total);
  ~ProgressReport();
  ProgressReport(const ProgressReport&) = delete;
  ProgressReport& operator=(const ProgressReport&) = delete;
  // `n` more records done; false when the program asked to stop.
  bool Step(uint64_t n = 1) {
    if (!live_) return true;
    done_ += n;
    return done_ < next_ || Report();
  }
  // The end of an operation of unknown size (100, when it reported).
  bool Finish();

  // Keeps the operations started while it lives from reporting: the work an
  // operation does after its last report (the index builds after a copy).
  struct Quiet {};
  explicit ProgressReport(Quiet);

 private:
  bool Report();
  uint64_t NextReport() const;
  bool Tell(int16_t percentage, const char* message);

  CursorHandle cursor_;
  uint64_t total_;
  uint64_t done_ = 0;
  uint64_t next_ = kProgressChunk;
  bool live_ = false;
  bool reported_ = false;
  bool owner_ = false;  // the outermost operation
};

// The result of an operation the program stopped from its progress report
// (kCancelled, recorded as the engine's last failure).
Result Cancelled();

// One more record of the operation that is reporting now (the index key
// builds count through it); false when the program asked to stop. Nothing
// when no operation is reporting.
bool ProgressStep();

// Whether an operation on the cursor starting now would report (so that it
// may count its records first).
bool ProgressWanted(CursorHandle cursor);

// kBusy (with the table) while a long operation on the cursor waits for the
// program's answer to a progress report: the cursor is not to be closed.
Result CheckNotBusy(CursorHandle cursor);

}  // namespace vorn::vxe
