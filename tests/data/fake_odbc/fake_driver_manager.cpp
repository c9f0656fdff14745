// A driver manager of our own for the ODBC tests that need what the SQLite
// driver does not have: one data source "Fake" with one stored procedure,
// tally(n INTEGER input, label VARCHAR output) returning an INTEGER; the call
// gives back n * 2 and the text "n=<n>"; and due(n INTEGER input, day DATE
// output, at TIMESTAMP output, back TIME input/output), which gives back
// 2026-01-<n>, 2026-01-<n> 10:30:15.250 and the time it got one hour later. Only the calls the ODBC objects make
// on that road are answered; the rest refuse.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Return = int16_t;
using Len = int64_t;
constexpr Return kOk = 0, kError = -1, kNoData = 100;

// The pointers belong to the caller and are only kept here. They are used later, by SQLFetch for
// columns and by SQLExecute for parameters, so the buffers must live until then.
struct Binding {
  int16_t cType = 0;
  void* buffer = nullptr;
  Len size = 0;
  Len* indicator = nullptr;
};

// One struct serves every handle type. A statement uses the rows and bindings, while message holds
// the last refusal until SQLGetDiagRec asks for it on the same handle.
struct Handle {
  int16_t type = 0;
  std::string text, message;
  struct Row {
    const char* name;
    int16_t kind, sqlType;
  };
  std::vector<Row> rows;
  size_t next = 0;
  // ODBC counts columns and parameters from 1 and the number is used directly as the index, so
  // slot 0 stays unused and the highest numbers are 7 and 4.
  Binding columns[8];
  Binding parameters[5];
};

Handle* H(void* h) { return static_cast<Handle*>(h); }

}  // namespace

extern "C" {

Return SQLAllocHandle(int16_t type, void*, void** out) {
  auto* h = new Handle();
  h->type = type;
  *out = h;
  return kOk;
}
Return SQLFreeHandle(int16_t, void* h) {
  delete H(h);
  return kOk;
}
Return SQLSetEnvAttr(void*, int32_t, void*, int32_t) { return kOk; }
Return SQLSetConnectAttr(void*, int32_t, void*, int32_t) { return kOk; }
Return SQLSetStmtAttr(void*, int32_t, void*, int32_t) { return kOk; }
Return SQLConnectA(void* h, const char* source, int16_t, const char*, int16_t, const char*, int16_t) {
  if (std::strcmp(source, "Fake") == 0) return kOk;
  H(h)->message = "no data source ";
  H(h)->message += source;
  return kError;
}
Return SQLDisconnect(void*) { return kOk; }
Return SQLGetDiagRec(int16_t, void* h, int16_t record, char* state, int32_t* native, char* message, int16_t size,
                     int16_t* length) {
  // There is at most one record, so a caller that loops over record numbers gets "no data" at 2
  // and stops.
  if (record != 1 || H(h)->message.empty()) return kNoData;
  std::snprintf(state, 6, "HY000");
  *native = 0;
  std::snprintf(message, static_cast<size_t>(size), "%s", H(h)->message.c_str());
  *length = static_cast<int16_t>(std::strlen(message));
  return kOk;
}
Return SQLProcedureColumns(void* h, const char*, int16_t, const char*, int16_t, const char* name, int16_t,
                           const char*, int16_t) {
  H(h)->rows.clear();
  H(h)->next = 0;
  // Each row is name, parameter kind and SQL type, in marker order. The unnamed first row is
  // tally's return value. An unknown name leaves no rows, which shows as "no data" on the first
  // fetch and not as an error here.
  if (std::strcmp(name, "tally") == 0) H(h)->rows = {{"", 5, 4}, {"n", 1, 4}, {"label", 4, 12}};
  if (std::strcmp(name, "due") == 0) H(h)->rows = {{"n", 1, 4}, {"day", 4, 91}, {"at", 4, 93}, {"back", 2, 92}};
  return kOk;
}
Return SQLBindCol(void* h, uint16_t column, int16_t cType, void* buffer, Len size, Len* indicator) {
  if (column < 1 || column > 7) return kError;
  H(h)->columns[column] = Binding{cType, buffer, size, indicator};
  return kOk;
}
Return SQLFetch(void* h) {
  Handle& s = *H(h);
  if (s.next >= s.rows.size()) return kNoData;
  const Handle::Row& row = s.rows[s.next++];
  // Columns 4, 5 and 6 of this ODBC result set are the name, the kind and the data type. Other
  // columns may be bound but are never written. Kind and type are copied as two bytes whatever
  // cType says, so their buffers must be 16-bit integers.
  if (Binding& b = s.columns[4]; b.buffer) {
    std::snprintf(static_cast<char*>(b.buffer), static_cast<size_t>(b.size), "%s", row.name);
    *b.indicator = static_cast<Len>(std::strlen(row.name));
  }
  if (Binding& b = s.columns[5]; b.buffer) std::memcpy(b.buffer, &row.kind, 2);
  if (Binding& b = s.columns[6]; b.buffer) std::memcpy(b.buffer, &row.sqlType, 2);
  return kOk;
}
Return SQLPrepare(void* h, const char* text, int32_t) {
  H(h)->text = text;
  // The text must match to the character, including the blank after the brace in the call of due,
  // so this also checks how the caller builds its call.
  if (H(h)->text == "{? = call tally(?,?)}" || H(h)->text == "{ call due(?,?,?,?)}") return kOk;
  H(h)->message = "cannot prepare " + H(h)->text;
  return kError;
}
Return SQLBindParameter(void* h, uint16_t n, int16_t, int16_t cType, int16_t, uint64_t, int16_t, void* buffer,
                        Len size, Len* indicator) {
  if (n < 1 || n > 4) return kError;
  H(h)->parameters[n] = Binding{cType, buffer, size, indicator};
  return kOk;
}
Return SQLExecute(void* h) {
  Handle& s = *H(h);
  int32_t n = 0;
  // The text is cut to the buffer, but the indicator gets the full length, so a caller can tell
  // that its buffer was too small.
  auto text = [](Binding& b, const std::string& value) {
    std::snprintf(static_cast<char*>(b.buffer), static_cast<size_t>(b.size), "%s", value.c_str());
    *b.indicator = static_cast<Len>(value.size());
  };
  if (s.text == "{ call due(?,?,?,?)}") {
    std::memcpy(&n, s.parameters[1].buffer, 4);
    char day[16];
    std::snprintf(day, sizeof day, "2026-01-%02d", n);
    text(s.parameters[2], day);
    text(s.parameters[3], std::string(day) + " 10:30:15.250");
    int hour = 0, minute = 0, second = 0;
    // Parameter 4 is both input and output, so the time is read before the answer overwrites the
    // same buffer. The hour wraps at midnight: 23:15:00 comes back as 00:15:00.
    std::sscanf(static_cast<char*>(s.parameters[4].buffer), "%d:%d:%d", &hour, &minute, &second);
    char back[16];
    std::snprintf(back, sizeof back, "%02d:%02d:%02d", (hour + 1) % 24, minute, second);
    text(s.parameters[4], back);
    return kOk;
  }
  // Marker 1 is the return value, so n is parameter 2 and label parameter 3. With n = 21 the call
  // returns 42 and "n=21".
  std::memcpy(&n, s.parameters[2].buffer, 4);
  const int32_t doubled = n * 2;
  std::memcpy(s.parameters[1].buffer, &doubled, 4);
  Binding& label = s.parameters[3];
  std::snprintf(static_cast<char*>(label.buffer), static_cast<size_t>(label.size), "n=%d", n);
  *label.indicator = static_cast<Len>(std::strlen(static_cast<char*>(label.buffer)));
  return kOk;
}
Return SQLNumResultCols(void*, int16_t* count) {
  *count = 0;
  return kOk;
}

}  // extern "C"
