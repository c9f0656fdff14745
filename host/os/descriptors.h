// Descriptors the host layer keeps open for long (lock files, sockets, wake
// events, open files): none may take the number of a closed standard input,
// output or error, or what the program writes there would land in it.
#pragma once

namespace vorn {

// Answers `fd` when it is -1 or above 2; otherwise a close-on-exec copy at 3
// or above, closing `fd` (-1 with errno set when no copy can be made).
int KeepAboveStandardDescriptors(int fd);

}  // namespace vorn
