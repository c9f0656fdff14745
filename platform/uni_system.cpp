#include "platform/uni_system.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "host/os/atoms.h"
#include "host/os/errors.h"
#include "host/os/profile.h"
#include "host/os/text.h"
#include "platform/pipe_layer.h"

namespace vorn {

int UniVsprintf(char16_t* out, const char16_t* format, std::span<const FormatArg> args) {
  return wvsprintfW(out, format, args);
}

DWORD UniFormatMessage(DWORD flags, const void* source, DWORD id, DWORD language, char16_t* buffer, DWORD size,
                       std::span<const FormatArg> args) {
  return FormatMessageW(flags, source, id, language, buffer, size, args);
}

HMODULE UniLoadLibrary(const char16_t* name) { return LoadLibraryW(name); }
HMODULE UniLoadLibraryEx(const char16_t* name, HANDLE reserved, DWORD flags) {
  return LoadLibraryExW(name, reserved, flags);
}
HMODULE UniGetModuleHandle(const char16_t* name) { return GetModuleHandleW(name); }

void UniOutputDebugString(const char16_t* text) {
  // Debug output reaches nobody unless asked for, as with no debugger attached.
  if (text && std::getenv("VORN_DEBUG_OUTPUT")) std::fputs(Utf16ToUtf8(text).c_str(), stderr);
}

void UniFatalAppExit(UINT, const char16_t* text) {
  std::fprintf(stderr, "%s\n", Utf16ToUtf8(text ? text : u"").c_str());
  std::fflush(stderr);
  _exit(255);
}

DWORD UniGetModuleFileName(HMODULE module, char16_t* buffer, DWORD size) {
  return GetModuleFileNameW(module, buffer, size);
}
DWORD UniGetLogicalDriveStrings(DWORD size, char16_t* buffer) { return GetLogicalDriveStringsW(size, buffer); }
UINT UniGetSystemDirectory(char16_t* buffer, UINT size) { return GetSystemDirectoryW(buffer, size); }
UINT UniGetWindowsDirectory(char16_t* buffer, UINT size) { return GetWindowsDirectoryW(buffer, size); }
DWORD UniGetCurrentDirectory(DWORD size, char16_t* buffer) { return GetCurrentDirectoryW(size, buffer); }
DWORD UniGetTempPath(DWORD size, char16_t* buffer) { return GetTempPathW(size, buffer); }

BOOL UniCreateProcess(const char16_t* application, char16_t* commandLine, void* processSecurity, void* threadSecurity,
                      BOOL inheritHandles, DWORD flags, void* environment, const char16_t* folder,
                      STARTUPINFOW* startup, PROCESS_INFORMATION* info) {
  return CreateProcessW(application, commandLine, processSecurity, threadSecurity, inheritHandles, flags, environment,
                        folder, startup, info);
}

void UniGetStartupInfo(STARTUPINFOW* startup) { GetStartupInfoW(startup); }
const char16_t* UniGetCommandLine() { return GetCommandLineW(); }
HRSRC UniFindResource(HMODULE module, const char16_t* name, const char16_t* type) {
  return FindResourceW(module, name, type);
}
int UniLoadString(HINSTANCE module, UINT id, char16_t* buffer, int size) { return LoadStringW(module, id, buffer, size); }
ATOM UniGlobalAddAtom(const char16_t* name) { return GlobalAddAtomW(name); }
ATOM UniGlobalFindAtom(const char16_t* name) { return GlobalFindAtomW(name); }
ATOM UniAddAtom(const char16_t* name) { return AddAtomW(name); }
ATOM UniFindAtom(const char16_t* name) { return FindAtomW(name); }
UINT UniGlobalGetAtomName(ATOM atom, char16_t* buffer, int size) { return GlobalGetAtomNameW(atom, buffer, size); }
UINT UniGetAtomName(ATOM atom, char16_t* buffer, int size) { return GetAtomNameW(atom, buffer, size); }
BOOL UniGetVersionEx(OSVERSIONINFOW* info) { return GetVersionExW(info); }
BOOL UniGetComputerName(char16_t* buffer, DWORD* size) { return GetComputerNameW(buffer, size); }
BOOL UniGetUserName(char16_t* buffer, DWORD* size) { return GetUserNameW(buffer, size); }

BOOL UniSetComputerName(const char16_t*) {
  SetLastError(ERROR_ACCESS_DENIED);
  return 0;
}

DWORD UniGetEnvironmentVariable(const char16_t* name, char16_t* buffer, DWORD size) {
  return GetEnvironmentVariableW(name, buffer, size);
}
BOOL UniSetEnvironmentVariable(const char16_t* name, const char16_t* value) {
  return SetEnvironmentVariableW(name, value);
}
DWORD UniExpandEnvironmentStrings(const char16_t* source, char16_t* buffer, DWORD size) {
  return ExpandEnvironmentStringsW(source, buffer, size);
}

HANDLE UniCreateFile(const char16_t* name, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                     HANDLE templateFile) {
  return PipeCreateFileW(name, access, share, security, disposition, flags, templateFile);
}
HANDLE UniCreateNamedPipe(const char16_t* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                          DWORD inSize, DWORD timeout, void* security) {
  return PipeCreateNamedPipeW(name, openMode, pipeMode, instances, outSize, inSize, timeout, security);
}
BOOL UniWaitNamedPipe(const char16_t* name, DWORD timeout) { return PipeWaitNamedPipeW(name, timeout); }
BOOL UniDeleteFile(const char16_t* name) { return DeleteFileW(name); }
DWORD UniGetFileAttributes(const char16_t* name) { return GetFileAttributesW(name); }
BOOL UniSetFileAttributes(const char16_t* name, DWORD attributes) { return SetFileAttributesW(name, attributes); }
DWORD UniGetCompressedFileSize(const char16_t* name, DWORD* sizeHigh) { return GetCompressedFileSizeW(name, sizeHigh); }
BOOL UniCreateDirectory(const char16_t* name, void* security) { return CreateDirectoryW(name, security); }
BOOL UniRemoveDirectory(const char16_t* name) { return RemoveDirectoryW(name); }
BOOL UniSetCurrentDirectory(const char16_t* name) { return SetCurrentDirectoryW(name); }
UINT UniGetDriveType(const char16_t* root) { return GetDriveTypeW(root); }
BOOL UniGetDiskFreeSpace(const char16_t* root, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                         DWORD* totalClusters) {
  return GetDiskFreeSpaceW(root, sectorsPerCluster, bytesPerSector, freeClusters, totalClusters);
}
BOOL UniCopyFile(const char16_t* from, const char16_t* to, BOOL failIfExists) { return CopyFileW(from, to, failIfExists); }
BOOL UniMoveFile(const char16_t* from, const char16_t* to) { return MoveFileW(from, to); }
DWORD UniGetFullPathName(const char16_t* name, DWORD size, char16_t* buffer, char16_t** filePart) {
  return GetFullPathNameW(name, size, buffer, filePart);
}
DWORD UniGetShortPathName(const char16_t* longName, char16_t* buffer, DWORD size) {
  return GetShortPathNameW(longName, buffer, size);
}
UINT UniGetTempFileName(const char16_t* path, const char16_t* prefix, UINT unique, char16_t* buffer) {
  return GetTempFileNameW(path, prefix, unique, buffer);
}
HANDLE UniFindFirstFile(const char16_t* pattern, WIN32_FIND_DATAW* data) { return FindFirstFileW(pattern, data); }
BOOL UniFindNextFile(HANDLE search, WIN32_FIND_DATAW* data) { return FindNextFileW(search, data); }
BOOL UniGetVolumeInformation(const char16_t* root, char16_t* volumeName, DWORD volumeNameSize, DWORD* serial,
                             DWORD* maxComponent, DWORD* flags, char16_t* fileSystemName, DWORD fileSystemNameSize) {
  return GetVolumeInformationW(root, volumeName, volumeNameSize, serial, maxComponent, flags, fileSystemName,
                               fileSystemNameSize);
}

UINT UniGetProfileInt(const char16_t* section, const char16_t* key, INT defaultValue) {
  return GetProfileIntW(section, key, defaultValue);
}
UINT UniGetPrivateProfileInt(const char16_t* section, const char16_t* key, INT defaultValue, const char16_t* file) {
  return GetPrivateProfileIntW(section, key, defaultValue, file);
}
DWORD UniGetProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue, char16_t* buffer,
                          DWORD size) {
  return GetProfileStringW(section, key, defaultValue, buffer, size);
}
DWORD UniGetPrivateProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                 char16_t* buffer, DWORD size, const char16_t* file) {
  return GetPrivateProfileStringW(section, key, defaultValue, buffer, size, file);
}
BOOL UniWriteProfileString(const char16_t* section, const char16_t* key, const char16_t* value) {
  return WriteProfileStringW(section, key, value);
}
BOOL UniWritePrivateProfileString(const char16_t* section, const char16_t* key, const char16_t* value,
                                  const char16_t* file) {
  return WritePrivateProfileStringW(section, key, value, file);
}
DWORD UniGetProfileSection(const char16_t* section, char16_t* buffer, DWORD size) {
  return GetProfileSectionW(section, buffer, size);
}
BOOL UniWriteProfileSection(const char16_t* section, const char16_t* lines) { return WriteProfileSectionW(section, lines); }
DWORD UniGetPrivateProfileSection(const char16_t* section, char16_t* buffer, DWORD size, const char16_t* file) {
  return GetPrivateProfileSectionW(section, buffer, size, file);
}
BOOL UniWritePrivateProfileSection(const char16_t* section, const char16_t* lines, const char16_t* file) {
  return WritePrivateProfileSectionW(section, lines, file);
}

LONG UniRegOpenKey(HKEY key, const char16_t* subKey, HKEY* result) { return RegOpenKeyW(key, subKey, result); }
LONG UniRegOpenKeyEx(HKEY key, const char16_t* subKey, DWORD options, DWORD access, HKEY* result) {
  return RegOpenKeyExW(key, subKey, options, access, result);
}
LONG UniRegCreateKey(HKEY key, const char16_t* subKey, HKEY* result) { return RegCreateKeyW(key, subKey, result); }
LONG UniRegCreateKeyEx(HKEY key, const char16_t* subKey, DWORD reserved, char16_t* keyClass, DWORD options,
                       DWORD access, void* security, HKEY* result, DWORD* disposition) {
  return RegCreateKeyExW(key, subKey, reserved, keyClass, options, access, security, result, disposition);
}
LONG UniRegDeleteKey(HKEY key, const char16_t* subKey) { return RegDeleteKeyW(key, subKey); }
LONG UniRegDeleteValue(HKEY key, const char16_t* name) { return RegDeleteValueW(key, name); }
LONG UniRegUnLoadKey(HKEY key, const char16_t* subKey) { return RegUnLoadKeyW(key, subKey); }
LONG UniRegConnectRegistry(const char16_t* machine, HKEY key, HKEY* result) {
  return RegConnectRegistryW(machine, key, result);
}
LONG UniRegQueryValue(HKEY key, const char16_t* subKey, char16_t* data, LONG* size) {
  return RegQueryValueW(key, subKey, data, size);
}
LONG UniRegQueryValueEx(HKEY key, const char16_t* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size) {
  return RegQueryValueExW(key, name, reserved, type, data, size);
}
LONG UniRegSetValue(HKEY key, const char16_t* subKey, DWORD type, const char16_t* data, DWORD size) {
  return RegSetValueW(key, subKey, type, data, size);
}
LONG UniRegSetValueEx(HKEY key, const char16_t* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size) {
  return RegSetValueExW(key, name, reserved, type, data, size);
}
LONG UniRegEnumKey(HKEY key, DWORD index, char16_t* name, DWORD size) { return RegEnumKeyW(key, index, name, size); }
LONG UniRegEnumKeyEx(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD* reserved, char16_t* keyClass,
                     DWORD* classSize, FILETIME* lastWrite) {
  return RegEnumKeyExW(key, index, name, nameSize, reserved, keyClass, classSize, lastWrite);
}
LONG UniRegEnumValue(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* dataSize) {
  return RegEnumValueW(key, index, name, nameSize, reserved, type, data, dataSize);
}
LONG UniRegQueryInfoKey(HKEY key, char16_t* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                        DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength,
                        DWORD* maxValueLength, DWORD* securityDescriptor, FILETIME* lastWrite) {
  return RegQueryInfoKeyW(key, keyClass, classSize, reserved, subKeys, maxSubKeyLength, maxClassLength, values,
                          maxValueNameLength, maxValueLength, securityDescriptor, lastWrite);
}
LONG UniRegSaveKey(HKEY key, const char16_t* file, void* security) { return RegSaveKeyW(key, file, security); }
LONG UniRegRestoreKey(HKEY key, const char16_t* file, DWORD flags) { return RegRestoreKeyW(key, file, flags); }
LONG UniRegReplaceKey(HKEY key, const char16_t* subKey, const char16_t* newFile, const char16_t* oldFile) {
  return RegReplaceKeyW(key, subKey, newFile, oldFile);
}

}  // namespace vorn
