// One memo or binary field in memory standing in for the current record's
// field in the tests of the memo file and its stream: its bytes, whether
// the record is missing, the open's error code, the count of each read and
// whether a rewrite was prepared.
#pragma once
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/services/blob_fields.h"

namespace vorn::testing {

struct MemoryBlob : IBlobFields {
  std::string bytes;
  bool noRecord = false;
  uint32_t openError = 0;
  std::vector<uint32_t> reads;  // the count of each read call
  bool prepared = false;
  bool NoCurrentRecord(VarType&) override { return noRecord; }
  uint32_t Open(VarType&, int, uint32_t* size) override {
    *size = static_cast<uint32_t>(bytes.size());
    return openError;
  }
  uint32_t Read(VarType&, uint32_t position, uint32_t count, void* buffer) override {
    reads.push_back(count);
    if (position >= bytes.size()) return 0;
    const uint32_t n = std::min<uint32_t>(count, static_cast<uint32_t>(bytes.size()) - position);
    std::memcpy(buffer, bytes.data() + position, n);
    return n;
  }
  void Write(VarType&, uint32_t position, uint32_t count, const void* from) override {
    if (bytes.size() < position + count) bytes.resize(position + count);
    std::memcpy(bytes.data() + position, from, count);
  }
  uint32_t SetSize(VarType&, uint32_t size) override {
    bytes.resize(size);
    return 0;
  }
  void PrepareRewrite(VarType&, int) override { prepared = true; }
  void Close(VarType&) override {}
};

}  // namespace vorn::testing
