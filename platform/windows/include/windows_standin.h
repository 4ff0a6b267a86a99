// Stand-ins for the few Windows calls the plug-ins make, for builds on other
// systems. Same names, same arguments, same answers. They live in a shared
// library, as the system's own DLLs do, so that the plug-ins and the host
// simulator see one registry, one dialog script and one log.
//
// String resources: on Windows they are compiled into the module from its
// resource script. Here a module carries them as a table exported under the
// name kStringTableSymbol, and LoadStringW finds it through the module handle.
//
// Registry: the current user's hive is a file (see windows_standin_host.h for
// where it lives), rewritten atomically at every change.
//
// Dialogs: DialogBoxParamW runs the dialog procedure with the messages a real
// dialog sends, as the host side has scripted the user's actions. Message
// boxes and beeps are reported on stderr.
#pragma once

#include <cstdint>

#define WINDOWS_STANDIN_API __attribute__((visibility("default")))

using WCHAR = char16_t;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using UINT = unsigned int;
using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using REGSAM = DWORD;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using WPARAM = UINT_PTR;
using LPARAM = std::intptr_t;
using HINSTANCE = void*;

struct StandInWindow;
struct StandInKey;
struct SECURITY_ATTRIBUTES;
using HWND = StandInWindow*;
using HKEY = StandInKey*;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

#define CALLBACK
using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;

// ---- string resources ----

struct StandInStringResource {
    UINT id;
    const WCHAR* text;  // zero-terminated; the table ends with a null text
};

inline constexpr const char* kStringTableSymbol = "QuenStringResources";

// Copies string id of the module into buffer (at most capacity - 1 units and a
// terminator) and answers the number of units copied; 0 when the module has no
// such string. A capacity of 0 answers 0.
WINDOWS_STANDIN_API int LoadStringW(HINSTANCE module, UINT id, LPWSTR buffer, int capacity);

// ---- registry ----

inline const HKEY HKEY_CURRENT_USER = reinterpret_cast<HKEY>(static_cast<std::intptr_t>(std::int32_t{-2147483647}));

inline constexpr LONG ERROR_SUCCESS = 0;
inline constexpr LONG ERROR_FILE_NOT_FOUND = 2;
inline constexpr LONG ERROR_PATH_NOT_FOUND = 3;
inline constexpr LONG ERROR_ACCESS_DENIED = 5;
inline constexpr LONG ERROR_INVALID_HANDLE = 6;
inline constexpr LONG ERROR_WRITE_FAULT = 29;
inline constexpr LONG ERROR_INVALID_PARAMETER = 87;
inline constexpr LONG ERROR_MORE_DATA = 234;
inline constexpr LONG ERROR_BADDB = 1009;
inline constexpr LONG ERROR_KEY_DELETED = 1018;

inline constexpr REGSAM KEY_ALL_ACCESS = 0xF003F;
inline constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
inline constexpr DWORD REG_CREATED_NEW_KEY = 1;
inline constexpr DWORD REG_OPENED_EXISTING_KEY = 2;
inline constexpr DWORD REG_SZ = 1;
inline constexpr DWORD REG_BINARY = 3;

// Opens subKey of key; ERROR_FILE_NOT_FOUND when it does not exist.
WINDOWS_STANDIN_API LONG RegOpenKeyExW(HKEY key, LPCWSTR subKey, DWORD options, REGSAM access, HKEY* result);
// Opens subKey of key, creating it and its missing parents first; disposition
// (may be null) tells which happened.
WINDOWS_STANDIN_API LONG RegCreateKeyExW(HKEY key, LPCWSTR subKey, DWORD reserved, LPWSTR keyClass, DWORD options,
                                         REGSAM access, LPSECURITY_ATTRIBUTES security, HKEY* result,
                                         DWORD* disposition);
// Type and bytes of a value. With data null only *size is set; with *size too
// small, *size becomes the value's size and the answer is ERROR_MORE_DATA.
// The bytes are given as stored, without a terminator added.
WINDOWS_STANDIN_API LONG RegQueryValueExW(HKEY key, LPCWSTR name, DWORD* reserved, DWORD* type, BYTE* data,
                                          DWORD* size);
WINDOWS_STANDIN_API LONG RegSetValueExW(HKEY key, LPCWSTR name, DWORD reserved, DWORD type, const BYTE* data,
                                        DWORD size);
WINDOWS_STANDIN_API LONG RegCloseKey(HKEY key);

// ---- dialogs, message boxes, beeps ----

inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_INITDIALOG = 0x0110;
inline constexpr UINT WM_COMMAND = 0x0111;
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_TASKMODAL = 0x00002000;

inline constexpr WORD LOWORD(UINT_PTR value) { return static_cast<WORD>(value & 0xFFFF); }
inline constexpr WORD HIWORD(UINT_PTR value) { return static_cast<WORD>((value >> 16) & 0xFFFF); }
inline constexpr WPARAM MAKEWPARAM(WORD low, WORD high) { return static_cast<WPARAM>(low) | (static_cast<WPARAM>(high) << 16); }
inline LPCWSTR MAKEINTRESOURCEW(WORD id) { return reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(id)); }

// Runs the dialog modally: WM_INITDIALOG, then the scripted user actions,
// until the procedure calls EndDialog. Answers EndDialog's result, or -1 when
// the script ends with the dialog still open. No default processing is done:
// what the procedure leaves unhandled has no effect.
WINDOWS_STANDIN_API INT_PTR DialogBoxParamW(HINSTANCE module, LPCWSTR dialogTemplate, HWND owner, DLGPROC procedure,
                                            LPARAM initParam);
WINDOWS_STANDIN_API BOOL EndDialog(HWND dialog, INT_PTR result);
WINDOWS_STANDIN_API HWND GetDlgItem(HWND dialog, int id);
WINDOWS_STANDIN_API BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
// Copies at most capacity - 1 units and a terminator; answers the units copied.
WINDOWS_STANDIN_API UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int capacity);
WINDOWS_STANDIN_API HWND SetFocus(HWND window);
WINDOWS_STANDIN_API HWND GetActiveWindow();
// Queues the message; the dialog gets it once the message in hand is done.
WINDOWS_STANDIN_API BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
WINDOWS_STANDIN_API BOOL MessageBeep(UINT type);
// Reports the box on stderr and answers IDOK.
WINDOWS_STANDIN_API int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
