-- Twin of bench/qel/calls.prg.
local function fib(n)
  if n < 2 then
    return n
  end
  return fib(n - 1) + fib(n - 2)
end
local r
for k = 1, 12 do
  r = fib(32)
end
print(r)
