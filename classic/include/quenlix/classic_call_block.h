// The call block of the host's classic plug-in interface: the host hands one
// to the plug-in's exported FMExternCallProc with every message. Offsets in
// the comments are those of a 32-bit build, checked there at compile time; on
// 64-bit builds the pointer-sized fields widen and the order stays.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quen::classic {

// A host handle: a pointer to the host's pointer to a block of bytes. The
// block may move when the handle is resized.
using HostHandle = char**;

using ResizeHandleProc = void (*)(HostHandle handle, std::int32_t newSize);
using HandleSizeProc = std::int32_t (*)(HostHandle handle);
using LockHandleProc = void (*)(HostHandle handle);
using MemoryErrorProc = std::int16_t (*)();
using UnusedProc = void (*)();

struct ClassicCallBlock {
    std::int16_t version;                 //  0: host interface version (start-up)
    std::uint8_t unused1[7];              //  2
    std::uint8_t message;                 //  9: message code
    std::uint8_t unused2[2];              // 10
    std::uint32_t function;               // 12: function number (message 3)
    HostHandle parameter;                 // 16: the function's parameter (message 3)
    void* instance;                       // 20: the plug-in's own module
    std::intptr_t result;                 // 24: start-up answer; message 3: the result handle
    UnusedProc unusedProcs1[2];           // 28
    ResizeHandleProc resizeHandle;        // 36
    HandleSizeProc handleSize;            // 40
    UnusedProc unusedProcs2[2];           // 44
    LockHandleProc lockHandle;            // 52
    UnusedProc unusedProcs3[3];           // 56
    MemoryErrorProc memoryError;          // 68
};

#if INTPTR_MAX == INT32_MAX
static_assert(offsetof(ClassicCallBlock, version) == 0);
static_assert(offsetof(ClassicCallBlock, message) == 9);
static_assert(offsetof(ClassicCallBlock, function) == 12);
static_assert(offsetof(ClassicCallBlock, parameter) == 16);
static_assert(offsetof(ClassicCallBlock, instance) == 20);
static_assert(offsetof(ClassicCallBlock, result) == 24);
static_assert(offsetof(ClassicCallBlock, resizeHandle) == 36);
static_assert(offsetof(ClassicCallBlock, handleSize) == 40);
static_assert(offsetof(ClassicCallBlock, lockHandle) == 52);
static_assert(offsetof(ClassicCallBlock, memoryError) == 68);
#endif

enum ClassicMessage : std::uint8_t {
    kMsgStartup = 0,
    kMsgCalculation = 3,
    kMsgPreferences = 5,
};

// The interface versions the plug-in accepts, and its answers at start-up.
inline constexpr std::int16_t kLowestInterface = 4;
inline constexpr std::int16_t kHighestInterface = 255;
inline constexpr std::int32_t kStartupAnswer = 4;
inline constexpr std::int32_t kRefused = -1;

inline constexpr std::uint32_t kFunctionCount = 16;
inline constexpr unsigned kFirstFunctionNameString = 144;

// The handle in the result field at message 3.
inline HostHandle result_handle(const ClassicCallBlock& block) { return reinterpret_cast<HostHandle>(block.result); }

using ClassicCallProc = void (*)(ClassicCallBlock*);

}  // namespace quen::classic
