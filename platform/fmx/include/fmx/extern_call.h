// The call block the host hands to a plug-in's exported FMExternCallProc, one
// message at a time. Offsets in comments are those of a 32-bit build; on
// 64-bit builds the pointer-sized fields widen and the order stays.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fmx {

struct ExternCallBlock {
    std::int16_t extnVersion;    //  0: host interface version (initialise)
    std::uint8_t unused1[7];     //  2
    std::uint8_t whichCall;      //  9: message code
    std::uint8_t unused2;        // 10
    std::uint8_t parm1;          // 11: get string: string number
    std::int32_t parm2;          // 12: get string: language
    std::int32_t parm3;          // 16: get string: capacity of the answer buffer, in UTF-16 units
    void* instanceID;            // 20: the plug-in's module handle
    std::intptr_t result;        // 24: answer; on get string the address of the host's UTF-16 buffer
};

enum ExternMessage : std::uint8_t {
    kMsgInit = 0,
    kMsgIdle = 1,
    kMsgShutdown = 4,
    kMsgGetString = 7,
};

using ExternCallProc = void (*)(ExternCallBlock*);

#if INTPTR_MAX == INT32_MAX
static_assert(offsetof(ExternCallBlock, extnVersion) == 0);
static_assert(offsetof(ExternCallBlock, whichCall) == 9);
static_assert(offsetof(ExternCallBlock, parm1) == 11);
static_assert(offsetof(ExternCallBlock, parm2) == 12);
static_assert(offsetof(ExternCallBlock, parm3) == 16);
static_assert(offsetof(ExternCallBlock, instanceID) == 20);
static_assert(offsetof(ExternCallBlock, result) == 24);
#endif

}  // namespace fmx
