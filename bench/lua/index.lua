-- The anchor of bench/qel/index.prg: the same 200k keys sorted with
-- table.sort (the build's share of work: keys made, then ordered) and 100k
-- binary searches of existing keys in the sorted array, each timed alone;
-- the keys sought are made before the clock starts, as in the program; the
-- sort runs 5 times and the 100k searches 5 times, as the program's passes.
local n = 200000
local keys = {}
for i = 1, n do keys[i] = string.format("ITEM%10d", (i * 7919) % n) end
local wanted = {}
for i = 1, 100000 do wanted[i] = string.format("ITEM%10d", (i * 13) % n) end
local t0 = os.clock()
local sorted
for pass = 1, 5 do
  sorted = {}
  for i = 1, n do sorted[i] = keys[i] end
  table.sort(sorted)
end
local t1 = os.clock()
local found = 0
for pass = 1, 5 do
  for i = 1, 100000 do
    local key = wanted[i]
    local lo, hi = 1, n
    while lo < hi do
      local mid = (lo + hi) // 2
      if sorted[mid] < key then lo = mid + 1 else hi = mid end
    end
    if sorted[lo] == key then found = found + 1 end
  end
end
local t2 = os.clock()
print(found // 5, n)
print("keys/s", math.floor(5 * n / math.max(t1 - t0, 0.001)), "seeks/s", math.floor(5 * 100000 / math.max(t2 - t1, 0.001)))
