-- Twin of bench/qel/strings.prg.
local s
for k = 1, 8 do
  s = ""
  for i = 1, 2000000 do
    s = s .. string.char(65 + i % 26)
    if #s > 1000 then
      s = string.sub(s, 500)
    end
  end
end
print(#s)
