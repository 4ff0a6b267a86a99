// The host's side of the classic plug-in interface: loads a classic module,
// finds its exported FMExternCallProc and sends it messages through a
// ClassicCallBlock, with host handles and the four callbacks the plug-in uses.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "quenlix/classic_call_block.h"

namespace quensim {

// A block of bytes the host owns, reached through a handle. Every resize
// moves the block, as the host's memory manager may.
class OwnedHandle {
public:
    explicit OwnedHandle(std::string_view bytes = {});
    ~OwnedHandle();
    OwnedHandle(const OwnedHandle&) = delete;
    OwnedHandle& operator=(const OwnedHandle&) = delete;

    quen::classic::HostHandle handle();
    std::string bytes() const;
    bool locked() const;

    struct Block;  // what a handle points at

private:
    Block* block_;
};

// Makes the nth memoryError call from now (1 = the next one) answer a memory
// error; 0 switches failures off.
void fail_memory_at(unsigned n);
std::uint64_t memory_error_calls();
inline constexpr std::int16_t kMemoryFullError = -108;

class ClassicModule {
public:
    // Loads the module at path; null with a message in error when it cannot.
    static std::unique_ptr<ClassicModule> load(const std::string& path, std::string& error);
    ~ClassicModule();
    ClassicModule(const ClassicModule&) = delete;
    ClassicModule& operator=(const ClassicModule&) = delete;

    // Message 0: the answer the plug-in wrote into the result field.
    std::int32_t startup(std::int16_t interfaceVersion);
    // Message 3: calls function number with the parameter's bytes and a result
    // handle that holds initialResult; answers the result handle's bytes as
    // they then stand.
    std::string call(std::uint32_t function, std::string_view parameter, std::string_view initialResult = {});
    // Message 5: the preferences dialog.
    void preferences();
    // Any message with a call block that has the module, the callbacks and
    // whatever the caller set; the block as the plug-in left it.
    quen::classic::ClassicCallBlock send(quen::classic::ClassicCallBlock block);
    // A call block of message with the module and the callbacks filled in.
    quen::classic::ClassicCallBlock block(std::uint8_t message) const;
    // String id of the module's string table, as the host reads it.
    std::u16string string(unsigned id) const;
    // The function number whose name (string 144 + n) is name; -1 for none.
    int function_number(std::u16string_view name) const;

private:
    ClassicModule(void* handle, quen::classic::ClassicCallProc entry) : handle_(handle), entry_(entry) {}

    void* handle_;
    quen::classic::ClassicCallProc entry_;
};

// Where the classic plug-in module was built, unless QUEN_CLASSIC_MODULE says
// otherwise.
std::string default_classic_module_path();
// Where the classic plug-in module was built.
std::string built_classic_module_path();

}  // namespace quensim
