// The statements of shared libraries, sounds and images: EXTERN, PLAY and
// RESTORE IMAGE (LOAD DLL and RELEASE DLL sit with LOAD and RELEASE). Their
// handlers belong to the subsystem of images and external objects.
#pragma once

namespace vorn {

void RegisterExternalStatements();
// RESTORE IMAGE, entered from RESTORE with the cursor on IMAGE.
void CompileRestoreImage();

}  // namespace vorn
