# A played file joins the recent files while a program runs (once, though
# it was played twice); nothing that failed to play is listed.
text = open('.config/vorn/VORN.INI', encoding='latin-1').read().replace('\r', '')
recent = text.split('[RecentFiles]\n', 1)[1].split('\n[', 1)[0].splitlines()
played = [line for line in recent if line.split('=', 1)[1].split(',')[0].endswith('.wav')]
assert len(played) == 1 and '/low.wav,' in played[0], recent
