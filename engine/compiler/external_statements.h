// The statements of shared libraries, sounds and images: EXTERN, PLAY and
// RESTORE IMAGE (LOAD DLL and RELEASE DLL sit with LOAD and RELEASE). Their
// handlers belong to the subsystem of images and external objects.
#pragma once

namespace vorn {

void RegisterExternalStatements();
// RESTORE IMAGE, entered from RESTORE with the cursor on IMAGE.
void CompileRestoreImage();
// The file kind of RESTORE IMAGE's clause bits: the first format bit set
// in the statement's order (EMF, EPS, GIF, ICO, JPEG, PCX, PNG, TIFF, WMF,
// XBM), 42 (a bitmap) for none.
int RestoreImageFileKind(unsigned bits);

}  // namespace vorn
