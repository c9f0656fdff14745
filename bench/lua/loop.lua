-- Twin of bench/qel/loop.prg.
local s
for k = 1, 10 do
  s = 0
  for i = 1, 20000000 do
    s = s + i % 7
  end
end
print(s)
