-- Twin of bench/qel/locals.prg.
local function fib(n)
  local r
  if n < 2 then
    return n
  end
  r = fib(n - 1) + fib(n - 2)
  return r
end
local r
for k = 1, 12 do
  r = fib(32)
end
print(r)
