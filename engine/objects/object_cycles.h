// Objects that hold each other but that nothing else holds (a plain object
// whose member is itself, an array holding an object that holds the array)
// keep their reference counts above zero for ever. The program driver calls
// ReleaseUnreachableObjects when a top-level run ends, so that such groups
// go with the run that made them.
#pragma once

namespace vorn {

// Looks at every live plain object, Qel class object and Array: one whose
// count is explained by cells of other such objects alone, and that no
// object held from elsewhere reaches, is emptied as RELEASE OBJECT empties
// it, which lets the whole group's counts fall to zero. Answers how many
// objects it emptied.
unsigned ReleaseUnreachableObjects();

}  // namespace vorn
