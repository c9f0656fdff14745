// Text-API wrappers of processes and modules, resources and atoms, files and
// folders, profile (INI) files, the registry and text formatting. Each has
// the signature of the wide host function and forwards to it unchanged;
// UniCreateFile goes through the pipe layer. Called by every engine unit
// that touches the system with text.
#pragma once
#include <span>

#include "host/os/files.h"
#include "host/os/format.h"
#include "host/os/modules.h"
#include "host/os/process.h"
#include "host/os/registry.h"
#include "host/os/system_info.h"
#include "host/os/win_types.h"

namespace vorn {

// Formatting (typed arguments).
int UniVsprintf(char16_t* out, const char16_t* format, std::span<const FormatArg> args);
template <class... Args>
int UniSprintf(char16_t* out, const char16_t* format, Args&&... args) {
  const FormatArg list[] = {FormatArg(args)..., FormatArg(0)};
  return UniVsprintf(out, format, std::span<const FormatArg>(list, sizeof...(Args)));
}
DWORD UniFormatMessage(DWORD flags, const void* source, DWORD id, DWORD language, char16_t* buffer, DWORD size,
                       std::span<const FormatArg> args);

// Processes, modules, resources, atoms, system names.
HMODULE UniLoadLibrary(const char16_t* name);
HMODULE UniLoadLibraryEx(const char16_t* name, HANDLE reserved, DWORD flags);
HMODULE UniGetModuleHandle(const char16_t* name);
void UniOutputDebugString(const char16_t* text);
void UniFatalAppExit(UINT action, const char16_t* text);
DWORD UniGetModuleFileName(HMODULE module, char16_t* buffer, DWORD size);
DWORD UniGetLogicalDriveStrings(DWORD size, char16_t* buffer);
UINT UniGetSystemDirectory(char16_t* buffer, UINT size);
UINT UniGetWindowsDirectory(char16_t* buffer, UINT size);
DWORD UniGetCurrentDirectory(DWORD size, char16_t* buffer);
DWORD UniGetTempPath(DWORD size, char16_t* buffer);
BOOL UniCreateProcess(const char16_t* application, char16_t* commandLine, void* processSecurity, void* threadSecurity,
                      BOOL inheritHandles, DWORD flags, void* environment, const char16_t* folder,
                      STARTUPINFOW* startup, PROCESS_INFORMATION* info);
void UniGetStartupInfo(STARTUPINFOW* startup);
const char16_t* UniGetCommandLine();
HRSRC UniFindResource(HMODULE module, const char16_t* name, const char16_t* type);
int UniLoadString(HINSTANCE module, UINT id, char16_t* buffer, int size);
ATOM UniGlobalAddAtom(const char16_t* name);
ATOM UniGlobalFindAtom(const char16_t* name);
ATOM UniAddAtom(const char16_t* name);
ATOM UniFindAtom(const char16_t* name);
UINT UniGlobalGetAtomName(ATOM atom, char16_t* buffer, int size);
UINT UniGetAtomName(ATOM atom, char16_t* buffer, int size);
BOOL UniGetVersionEx(OSVERSIONINFOW* info);
BOOL UniGetComputerName(char16_t* buffer, DWORD* size);
BOOL UniGetUserName(char16_t* buffer, DWORD* size);
// The computer's name is the host's; it is not changed from here.
BOOL UniSetComputerName(const char16_t* name);
DWORD UniGetEnvironmentVariable(const char16_t* name, char16_t* buffer, DWORD size);
BOOL UniSetEnvironmentVariable(const char16_t* name, const char16_t* value);
DWORD UniExpandEnvironmentStrings(const char16_t* source, char16_t* buffer, DWORD size);

// Files, folders, volumes, pipes.
HANDLE UniCreateFile(const char16_t* name, DWORD access, DWORD share, void* security, DWORD disposition, DWORD flags,
                     HANDLE templateFile);
HANDLE UniCreateNamedPipe(const char16_t* name, DWORD openMode, DWORD pipeMode, DWORD instances, DWORD outSize,
                          DWORD inSize, DWORD timeout, void* security);
BOOL UniWaitNamedPipe(const char16_t* name, DWORD timeout);
BOOL UniDeleteFile(const char16_t* name);
DWORD UniGetFileAttributes(const char16_t* name);
BOOL UniSetFileAttributes(const char16_t* name, DWORD attributes);
DWORD UniGetCompressedFileSize(const char16_t* name, DWORD* sizeHigh);
BOOL UniCreateDirectory(const char16_t* name, void* security);
BOOL UniRemoveDirectory(const char16_t* name);
BOOL UniSetCurrentDirectory(const char16_t* name);
UINT UniGetDriveType(const char16_t* root);
BOOL UniGetDiskFreeSpace(const char16_t* root, DWORD* sectorsPerCluster, DWORD* bytesPerSector, DWORD* freeClusters,
                         DWORD* totalClusters);
BOOL UniCopyFile(const char16_t* from, const char16_t* to, BOOL failIfExists);
BOOL UniMoveFile(const char16_t* from, const char16_t* to);
DWORD UniGetFullPathName(const char16_t* name, DWORD size, char16_t* buffer, char16_t** filePart);
DWORD UniGetShortPathName(const char16_t* longName, char16_t* buffer, DWORD size);
UINT UniGetTempFileName(const char16_t* path, const char16_t* prefix, UINT unique, char16_t* buffer);
HANDLE UniFindFirstFile(const char16_t* pattern, WIN32_FIND_DATAW* data);
BOOL UniFindNextFile(HANDLE search, WIN32_FIND_DATAW* data);
BOOL UniGetVolumeInformation(const char16_t* root, char16_t* volumeName, DWORD volumeNameSize, DWORD* serial,
                             DWORD* maxComponent, DWORD* flags, char16_t* fileSystemName, DWORD fileSystemNameSize);

// Profile files.
UINT UniGetProfileInt(const char16_t* section, const char16_t* key, INT defaultValue);
UINT UniGetPrivateProfileInt(const char16_t* section, const char16_t* key, INT defaultValue, const char16_t* file);
DWORD UniGetProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue, char16_t* buffer,
                          DWORD size);
DWORD UniGetPrivateProfileString(const char16_t* section, const char16_t* key, const char16_t* defaultValue,
                                 char16_t* buffer, DWORD size, const char16_t* file);
BOOL UniWriteProfileString(const char16_t* section, const char16_t* key, const char16_t* value);
BOOL UniWritePrivateProfileString(const char16_t* section, const char16_t* key, const char16_t* value,
                                  const char16_t* file);
DWORD UniGetProfileSection(const char16_t* section, char16_t* buffer, DWORD size);
BOOL UniWriteProfileSection(const char16_t* section, const char16_t* lines);
DWORD UniGetPrivateProfileSection(const char16_t* section, char16_t* buffer, DWORD size, const char16_t* file);
BOOL UniWritePrivateProfileSection(const char16_t* section, const char16_t* lines, const char16_t* file);

// Registry.
LONG UniRegOpenKey(HKEY key, const char16_t* subKey, HKEY* result);
LONG UniRegOpenKeyEx(HKEY key, const char16_t* subKey, DWORD options, DWORD access, HKEY* result);
LONG UniRegCreateKey(HKEY key, const char16_t* subKey, HKEY* result);
LONG UniRegCreateKeyEx(HKEY key, const char16_t* subKey, DWORD reserved, char16_t* keyClass, DWORD options,
                       DWORD access, void* security, HKEY* result, DWORD* disposition);
LONG UniRegDeleteKey(HKEY key, const char16_t* subKey);
LONG UniRegDeleteValue(HKEY key, const char16_t* name);
LONG UniRegUnLoadKey(HKEY key, const char16_t* subKey);
LONG UniRegConnectRegistry(const char16_t* machine, HKEY key, HKEY* result);
LONG UniRegQueryValue(HKEY key, const char16_t* subKey, char16_t* data, LONG* size);
LONG UniRegQueryValueEx(HKEY key, const char16_t* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* size);
LONG UniRegSetValue(HKEY key, const char16_t* subKey, DWORD type, const char16_t* data, DWORD size);
LONG UniRegSetValueEx(HKEY key, const char16_t* name, DWORD reserved, DWORD type, const BYTE* data, DWORD size);
LONG UniRegEnumKey(HKEY key, DWORD index, char16_t* name, DWORD size);
LONG UniRegEnumKeyEx(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD* reserved, char16_t* keyClass,
                     DWORD* classSize, FILETIME* lastWrite);
LONG UniRegEnumValue(HKEY key, DWORD index, char16_t* name, DWORD* nameSize, DWORD* reserved, DWORD* type, BYTE* data,
                     DWORD* dataSize);
LONG UniRegQueryInfoKey(HKEY key, char16_t* keyClass, DWORD* classSize, DWORD* reserved, DWORD* subKeys,
                        DWORD* maxSubKeyLength, DWORD* maxClassLength, DWORD* values, DWORD* maxValueNameLength,
                        DWORD* maxValueLength, DWORD* securityDescriptor, FILETIME* lastWrite);
LONG UniRegSaveKey(HKEY key, const char16_t* file, void* security);
LONG UniRegRestoreKey(HKEY key, const char16_t* file, DWORD flags);
LONG UniRegReplaceKey(HKEY key, const char16_t* subKey, const char16_t* newFile, const char16_t* oldFile);

}  // namespace vorn
