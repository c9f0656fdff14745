// The run-time error numbers the window rooms raise (the frame, the forms,
// the controls, the output window), one name each, after the error's
// message (resource 10000 + the number, resources/strings_en.cpp).
#pragma once

namespace vorn {

inline constexpr unsigned kErrorCannotCreate = 1;          // Cannot create file
inline constexpr unsigned kErrorFileAccess = 2;            // File access error
inline constexpr unsigned kErrorFileMissing = 7;           // File does not exist
inline constexpr unsigned kErrorDiskFull = 29;             // Disk is full
inline constexpr unsigned kErrorTooFewArguments = 58;      // Too few arguments. Expecting at least
inline constexpr unsigned kErrorTooManyArguments = 59;     // Too many arguments. Expecting at most
inline constexpr unsigned kErrorNotARowset = 60;           // Not a Rowset object
inline constexpr unsigned kErrorUnallowedPhrase = 97;      // Unallowed phrase or keyword in command
inline constexpr unsigned kErrorNotAControl = 126;         // Not a control of this form
inline constexpr unsigned kErrorKindNotAllowed = 127;      // Control of this kind is not allowed in this container
inline constexpr unsigned kErrorTypeMismatch = 163;        // Data type mismatch. Expecting
inline constexpr unsigned kErrorVariableUndefined = 167;   // Variable undefined
inline constexpr unsigned kErrorInvalidFile = 185;         // Invalid file
inline constexpr unsigned kErrorFileNotValid = 187;        // File not valid for this use
inline constexpr unsigned kErrorTypeNotSupported = 188;    // Data type not supported
inline constexpr unsigned kErrorValueOutOfRange = 192;     // Value out of range
inline constexpr unsigned kErrorWebForm = 212;             // Forms are not available in web mode
inline constexpr unsigned kErrorNotOnMdiForm = 262;        // Not allowed on an MDI form
inline constexpr unsigned kErrorResourceMissing = 265;     // Resource not found
inline constexpr unsigned kErrorDropUnreadable = 268;      // Dropped file cannot be read
inline constexpr unsigned kErrorReadOnly = 282;            // Property is read-only
inline constexpr unsigned kErrorFormNotCreated = 291;      // Form window cannot be created
inline constexpr unsigned kErrorControlNotCreated = 292;   // Control window cannot be created
inline constexpr unsigned kErrorFormMissing = 293;         // Form not found
inline constexpr unsigned kErrorWindowGone = 394;          // Window no longer exists

}  // namespace vorn
