-- Twin of bench/qel/locals.prg.
local function fib(n)
  local r
  if n < 2 then
    return n
  end
  r = fib(n - 1) + fib(n - 2)
  return r
end
print(fib(32))
