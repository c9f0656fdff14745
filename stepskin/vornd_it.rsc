# The debugger's Italian resource library (VORND_IT.DLL): menus, dialogs,
# accelerators, pictures, the editor's key maps and the strings, every one
# in Italian (1040). Numbers are fixed by the debugger; the library holds
# data only (the bitmap buttons' class is the stepskin library's).
language 1040
version 2.2.1.0 "2.21"
catalogue none

include ../resources/debugger_pictures.rsc

# The main frame with no source window (template 2001).
menu 2001
  popup "&File"
    item "&Apri...\tCtrl+O" 8001
    separator
    item "File recenti" 57616 MF_GRAYED
    separator
    item "&Esci" 8005
  end
  popup "&Proprietà"
    item "&Proprietà del debugger" 8151
  end
  popup "&?"
    item "&Argomento attivo\tF1" 2301
    item "&Sommario e Indice\tMaiusc+F1" 8162
    separator
    item "&Guida alla programmazione" 8163
    item "Il &linguaggio" 8164
    item "&Uso della Guida" 57668
    separator
    item "&Info su Tazra Vorn Debugger" 8165
  end
end

# The source windows (template 2002).
menu 2002
  popup "&File"
    item "&Apri...\tCtrl+O" 8001
    separator
    item "File recenti" 57616 MF_GRAYED
    separator
    item "&Esci" 8005
  end
  popup "&Modifica"
    item "&Copia\tCtrl+C" 57634
    separator
    item "&Trova testo...\tCtrl+F" 8023
    item "Trova testo s&uccessivo\tCtrl+K" 8024
    separator
    item "Vai alla linea &numero...\tCtrl+G" 8021
    separator
    item "&Apri il file evidenziato dal cursore" 8007
    item "Chiudi &pagina" 8006
    separator
    item "Azzera t&raccia\tCtrl+L" 8183
  end
  popup "&Vista"
    item "&Controllo" 8142
    item "&Stack chiamate" 8143
    item "&Variabili" 8144
    item "&Traccia" 8146
    separator
    item "Personali&zza finestre strumenti" 8147
  end
  popup "&Esegui"
    item "&Esegui\tF9" 8051
    item "&Interrompi" 8052
    separator
    item "&Passo passo\tF8" 8056
    item "Passo passo in &dettaglio\tF7" 8057
    item "&Torna al chiamante" 8058
    separator
    item "Esegui fino al &cursore\tF4" 8053
  end
  popup "&Debug"
    item "Commuta breakpoint &On/Off\tCtrl+B" 8105
    item "Togli t&utti i breakpoint" 8104
    item "Interrompi alla prossima linea &eseguibile" 8107
    item "&Breakpoint..." 8141
    separator
    item "&Aggiungi controllo\tCtrl+W" 8080
    item "To&gli controllo" 8082
    item "&Togli tutti i controlli" 8086
    separator
    item "Modifica il &nome del controllo" 8083
    item "Modifica il valore del &controllo" 8084
    item "Modifica il valore della &variabile" 8071
    separator
    item "Alla linea nello &stack chiamate" 8182
  end
  popup "&Proprietà"
    item "&Proprietà del debugger" 8151
  end
  popup "Fi&nestra"
    item "&Sovrapponi" 57650
    item "Affianca in &verticale" 57652
    item "Affianca in &orizzontale" 57651
    item "&Disponi icone" 57649
  end
  popup "&?"
    item "&Argomento attivo\tF1" 2301
    item "&Sommario e Indice\tMaiusc+F1" 8162
    separator
    item "&Guida alla programmazione" 8163
    item "Il &linguaggio" 8164
    item "&Uso della Guida" 57668
    separator
    item "&Info su Tazra Vorn Debugger" 8165
  end
end

# The source window's context menu.
menu 2022
  popup ""
    item "&Trova testo...\tCtrl+F" 8023
    item "Trova testo s&uccessivo\tCtrl+K" 8024
    separator
    item "&Vai alla linea numero...\tCtrl+G" 8021
    separator
    item "&Apri il file evidenziato dal cursore" 8007
    item "Chiudi &pagina" 8006
    separator
    item "Commuta breakpoint &On/Off\tCtrl+B" 8105
    separator
    item "&Controlla espressione al cursore" 8185
  end
end

# The tool windows' context menus: watches, call stack, variables, trace.
menu 2023
  popup ""
    item "&Aggiungi...\tCtrl+A" 8081
    item "&Elimina" 8082
    item "Modifica &nome" 8083
    item "Modifica &valore" 8084
    item "Elimina &tutti" 8086
  end
end

menu 2025
  popup ""
    item "Vai alla linea mostrata nello &stack chiamate" 8182
  end
end

menu 2026
  popup ""
    item "&Aggiungi variabile selezionata" 8191
    item "Modifica &valore" 8071
  end
end

menu 2027
  popup ""
    item "Azzera t&raccia\tCtrl+L" 8183
  end
end

# The frame's keys, for every window of the debugger.
accelerators 2001
  key A 8081 ctrl
  key B 8105 ctrl
  key F 8023 ctrl
  key G 8021 ctrl
  key L 8183 ctrl
  key K 8024 ctrl
  key O 8001 ctrl
  key P 8026 ctrl
  key W 8080 ctrl
  key Z 57643 ctrl
  key X 57635 ctrl
  key C 57634 ctrl
  key V 57637 ctrl
  key VK_BACK 57643 alt
  key VK_DELETE 57635 shift
  key VK_INSERT 57634 ctrl
  key VK_INSERT 57637 shift
  key F1 2301
  key F1 8162 shift
  key F4 8053
  key F8 8056
  key F7 8057
  key F9 8051
  key F10 2330 shift
end

# About: the picture is a bitmap button (creation data: show bitmap and
# text, transparent, embossed; normal bitmap 1003; border 0; purple
# transparent; positions 0; layout 1).
dialog 1001 0,0,220,156 caption="Informazioni su Tazra Vorn Debugger" style=0x90C800C0 font=8,"MS Sans Serif"
  control BQenBtnIIa "" 1003 -52,14,322,110 style=0x58000100 data=0x1B,1003,0,0,0,0,128,0,128,0,0,0,0,1
  control Button "OK" 1 85,132,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
end

dialog 1011 0,0,131,55 caption="Vai alla linea numero" style=0x80C800C0 font=8,"MS Sans Serif"
  control Static "Linea:" -1 7,9,30,8 style=WS_VISIBLE
  control Edit "" 1012 40,7,70,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control msctls_updown32 "" 1013 110,7,10,12 style=WS_VISIBLE|0xB6
  control Button "OK" 1 10,32,50,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Annulla" 2 70,32,50,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1051 0,0,306,135 caption="Breakpoint" style=0x80C800C0 font=8,"MS Sans Serif"
  control Button "Breakpoint" -1 7,4,230,110 style=WS_VISIBLE|BS_GROUPBOX
  control SysListView32 "" 1052 13,15,218,93 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|0x800D
  control Button "&Condizione..." 1056 244,8,55,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Elimina" 1054 244,26,55,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Elimina &tutti" 1055 244,44,55,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Salva breakpoint in uscita" 1057 7,119,150,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Vai a" 1053 244,62,55,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Chiudi" 1 244,96,55,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&?" 9 244,114,55,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1061 0,0,176,83 caption="Condizione di breakpoint" style=0x90C800C0 font=8,"MS Sans Serif"
  control Static "&Condizione:" -1 7,7,100,8 style=WS_VISIBLE
  control Edit "" 1062 7,17,162,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "Campo d'azione" -1 7,34,95,42 style=WS_VISIBLE|BS_GROUPBOX
  control Button "&Linea" 1065 14,46,80,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Globale" 1066 14,60,80,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Sostituisci" 1064 112,34,57,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Nuovo" 1063 112,50,57,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "Annulla" 2 112,66,27,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&?" 9 142,66,27,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1071 0,0,187,122 caption="Personalizza finestre strumenti" style=0x80C800C0 font=8,"MS Sans Serif"
  control Static "&Finestre strumenti" -1 7,7,80,8 style=WS_VISIBLE
  control ListBox "" 1072 7,17,80,60 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|0x51
  control Static "&Agganciabile" -1 95,7,80,8 style=WS_VISIBLE
  control ListBox "" 10 95,17,80,60 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|LBS_OWNERDRAWFIXED|LBS_HASSTRINGS|0x51
  control Button "Mostra &suggerimenti" 1074 7,82,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Pulsanti piani" 1075 95,82,80,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "OK" 1 7,100,50,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Annulla" 2 65,100,50,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&?" 9 125,100,50,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1081 0,0,225,149 caption="Proprietà del debugger" style=0x90C800C0 font=8,"MS Sans Serif"
  control Button "&Generali" -1 7,4,211,36 style=WS_VISIBLE|BS_GROUPBOX
  control Button "Mostra &eccezioni" 1083 14,14,190,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Annulla alla chiusura del debugger" 1084 14,26,190,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Variabili" -1 7,42,211,24 style=WS_VISIBLE|BS_GROUPBOX
  control Button "T&his" 1085 14,52,55,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "G&lobali" 1086 80,52,55,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Di &sistema" 1087 146,52,65,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "&Mostra sorgente" -1 7,68,211,36 style=WS_VISIBLE|BS_GROUPBOX
  control Button "In &finestra con separatori" 1090 14,78,190,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Grafici T&reeView" 1088 14,90,190,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "OK" 1 7,128,48,14 style=WS_VISIBLE|WS_TABSTOP|BS_DEFPUSHBUTTON
  control Button "Annulla" 2 61,128,48,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&?" 9 115,128,48,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Applica" 500 169,128,48,14 style=WS_VISIBLE|WS_TABSTOP
end

dialog 1100 0,0,280,67 caption="Trova testo" style=0x80C800C0 font=8,"MS Sans Serif"
  control Static "Testo da &cercare:" -1 7,9,60,8 style=WS_VISIBLE
  control Edit "" 1101 70,7,140,12 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|ES_AUTOHSCROLL
  control Button "&Parole intere" 1102 7,28,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Corrispondenza &M/m" 1103 7,42,90,10 style=WS_VISIBLE|WS_TABSTOP|BS_AUTOCHECKBOX
  control Button "Direzione" -1 105,24,105,30 style=WS_VISIBLE|BS_GROUPBOX
  control Button "&Indietro" 1104 112,37,45,10 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_AUTORADIOBUTTON
  control Button "&Avanti" 1105 160,37,45,10 style=WS_VISIBLE|BS_AUTORADIOBUTTON
  control Button "&Trova" 1106 218,6,55,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "&Chiudi" 1 218,23,55,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&?" 9 218,40,55,14 style=WS_VISIBLE|WS_TABSTOP
end

# The framework's choice of a new document's kind (texts as the framework's).
dialog 30721 0,0,183,70 caption="New" style=0x80C800C4 font=8,"MS Sans Serif"
  control Static "&New " -1 6,5,123,8 style=WS_VISIBLE
  control ListBox "" 100 6,15,123,49 style=WS_VISIBLE|WS_TABSTOP|WS_BORDER|0x1
  control Button "OK" 1 137,6,40,14 style=WS_VISIBLE|WS_TABSTOP|WS_GROUP|BS_DEFPUSHBUTTON
  control Button "Cancel" 2 137,23,40,14 style=WS_VISIBLE|WS_TABSTOP
  control Button "&Help" 57670 137,43,40,14 style=WS_VISIBLE|WS_TABSTOP
end

# The editor's key maps: the same maps as the English library's (keys do
# not depend on the language).
keymap 966 ../resources/keymaps/default.keymap
keymap 967 ../resources/keymaps/classic.keymap

include strings_it.rsc
