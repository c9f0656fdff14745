* PLAY SOUND plays a wave file, or the wave sound of a binary field, at
* once and without the default sound (the recording player keeps what it
* was asked). A file sound stops a field sound and frees it; an empty field
* plays nothing and keeps the sound that plays; a field of another kind
* raises 51.
SET SAFETY OFF
CREATE TABLE sounds (id NUMERIC(3), snd BLOB(10,2), note BLOB(10,1))
USE sounds
APPEND BLANK
REPLACE id WITH 1
REPLACE BINARY snd FROM tone.wav
APPEND BLANK
REPLACE id WITH 2
GO 1
PLAY SOUND BINARY snd
? "field ", TESTUI("sounds"), TESTUI("soundflags")
PLAY SOUND FILENAME low.wav
? "file  ", TESTUI("sounds"), TESTUI("soundflags")
PLAY SOUND FILENAME low
? "no ext", TESTUI("sounds")
PLAY SOUND FILENAME nosuch.wav
? "none  ", TESTUI("sounds")
GO 2
PLAY SOUND BINARY snd
? "empty ", TESTUI("sounds")
try
  PLAY SOUND BINARY note
catch (exception e)
  ? e.code
endtry
USE
