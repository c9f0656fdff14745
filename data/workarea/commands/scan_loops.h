// SCAN ... ENDSCAN over the selected work area's table: the interpreter's
// scan interface answered by record scopes (ALL, REST, NEXT n, RECORD n, FOR,
// WHILE). The data layer's start-up registers it; its stop takes it back.
#pragma once

namespace vorn::data {

void StartScanLoops();
void StopScanLoops();

}  // namespace vorn::data
