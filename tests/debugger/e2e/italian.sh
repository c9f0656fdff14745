#!/usr/bin/env bash
# The debugger in Italian: with Language=IT in the program folder's VORN.INI
# it runs from VORND_IT.DLL: the "&Esegui" menu, its strings, the
# breakpoint condition dialog's caption, F9 from its accelerator table, the
# line and column pane, the editor's key map 966 read from it.
# Arguments: vorn, vorndebug.
. "$(dirname "$0")/../../terminal/common.bash"
. "$(dirname "$0")/../debug_vorn.bash"
printf '[CommandSettings]\nLanguage=IT\n' > prog/VORN.INI
printf 'x = 1\n? "fatto", x\n' > it.prg
# Breakpoints (8141), its Condition button opens 1061, both closed.
printf '%s\n' "dialog 1056" "dialog 2" "dialog 1" > answers
VORN_ANSWERS="$dir/answers" debug "await stop
windows
pane
keymap
menu &Esegui
string 8051
string 36403
command 8141
key F9
await notice 6" "DEBUG it.prg"
check "italian" "main 154 154 716 460 \"Tazra Vorn Debugger - it.prg\" language IT
source 0 0 400 200 pages 1 \"Sorgente - it.prg\"
pane: \"Linea 1, Col 1\"
keymap 966: N bytes format 3
menu &Esegui: | 8051 &Esegui	F9 | 8052 &Interrompi | - | 8056 &Passo passo	F8 | 8057 Passo passo in &dettaglio	F7 | 8058 &Torna al chiamante | - | 8053 Esegui fino al &cursore	F4
string 8051: Esegue un programma alla massima velocità
Esegui
string 36403: %s
Impossibile avviare Tazra Vorn Debugger.
dialog: Breakpoint:  -> 1056
dialog: Condizione di breakpoint: &Condizione: -> 2
dialog: Breakpoint:  -> 1
fatto          1" "$(grep -v '^notice' log | sed 's/^keymap 966: [0-9][0-9]* bytes/keymap 966: N bytes/')
$(grep -E '^dialog' err)
$(grep fatto out)"
exit $fail
