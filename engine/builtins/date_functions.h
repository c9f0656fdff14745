// Handlers of the date and time functions: DATE(), DATETIME(), TTIME(),
// TIME(), SECONDS(), SECOND(), HOUR(), MINUTE(), ELAPSED(), CDOW(),
// CMONTH(), DAY(), MONTH(), YEAR(), DOW(), DMY(), MDY(), DTOC(), DTOS(),
// CTOD(), CTOT(), CTODT(), DTTOC(), DTTOD(), DTTOT(), DTODT(), TTOC(),
// TIMEL() (locale time formats) and DTOCL() (long dates, Far-East calendars).
// The built-in function table calls them; each works on the value stack by
// the handler contract. Calendar and texts come from the calendar units.
#pragma once

namespace vorn {

void BuiltinDATE();
void BuiltinDATETIME();
void BuiltinTTIME();
void BuiltinTIME();
void BuiltinSECONDS();
void BuiltinSECOND();
void BuiltinHOUR();
void BuiltinMINUTE();
void BuiltinELAPSED();
void BuiltinCDOW();
void BuiltinCMONTH();
void BuiltinDAY();
void BuiltinMONTH();
void BuiltinYEAR();
void BuiltinDOW();
void BuiltinDMY();
void BuiltinMDY();
void BuiltinDTOC();
void BuiltinDTOS();
void BuiltinCTOD();
void BuiltinCTOT();
void BuiltinCTODT();
void BuiltinDTTOC();
void BuiltinDTTOD();
void BuiltinDTTOT();
void BuiltinDTODT();
void BuiltinTTOC();
void BuiltinTIMEL();
void BuiltinDTOCL();

}  // namespace vorn
