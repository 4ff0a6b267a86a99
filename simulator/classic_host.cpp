/*
 * Plays the host for a classic plug-in: it owns the memory behind handles, supplies the callbacks
 * that work on them, and passes messages to the module's entry point. A call wraps parameter and
 * result in OwnedHandles, sends a block carrying the callbacks, then reads back whatever the
 * plug-in left in the result handle. The callbacks report errors through one process-wide
 * last-error value, which the plug-in reads with memoryError.
 */
#include "classic_host.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include "module_loader.h"

namespace quensim {

using quen::classic::ClassicCallBlock;
using quen::classic::HostHandle;

// The master pointer comes first: a handle points at it.
struct OwnedHandle::Block {
    // Must stay the first member: handle() gives out its address, and block_of() casts that
    // address back to the Block.
    char* bytes;
    std::int32_t size;
    bool locked;
};

namespace {

constexpr std::int16_t kNoError = 0;
constexpr std::int16_t kParameterError = -50;

std::int16_t g_lastError = kNoError;
std::uint64_t g_memoryErrorCalls = 0;
std::uint64_t g_failAt = 0;  // 0: never

OwnedHandle::Block* block_of(HostHandle handle) { return reinterpret_cast<OwnedHandle::Block*>(handle); }

char* new_bytes(std::int32_t size)
{
    // The extra byte makes a size of 0 a real allocation and leaves a zero after the content.
    // calloc also zeroes whatever a growing resize adds.
    auto* bytes = static_cast<char*>(std::calloc(static_cast<std::size_t>(size) + 1, 1));
    if (bytes == nullptr)
        std::abort();
    return bytes;
}

void resize_handle(HostHandle handle, std::int32_t size)
{
    if (handle == nullptr || size < 0) {
        g_lastError = kParameterError;
        return;
    }
    auto* b = block_of(handle);
    char* moved = new_bytes(size);
    // Copies only what fits both sizes: growing from 3 to 10 bytes keeps 3 and leaves 7 zeros,
    // shrinking from 10 to 3 drops the last 7.
    std::memcpy(moved, b->bytes, static_cast<std::size_t>(std::min(size, b->size)));
    std::free(b->bytes);
    // Only the master pointer changes. The handle itself stays valid, but a pointer the plug-in
    // took from it before the resize now dangles.
    b->bytes = moved;
    b->size = size;
    g_lastError = kNoError;
}

std::int32_t handle_size(HostHandle handle)
{
    if (handle == nullptr) {
        g_lastError = kParameterError;
        // An empty handle also answers 0; memoryError tells the two apart.
        return 0;
    }
    g_lastError = kNoError;
    return block_of(handle)->size;
}

void lock_handle(HostHandle handle)
{
    if (handle == nullptr) {
        g_lastError = kParameterError;
        return;
    }
    // The lock is a record for locked() to report; resize_handle moves the bytes whether or not it
    // is set.
    block_of(handle)->locked = true;
    g_lastError = kNoError;
}

std::int16_t memory_error()
{
    ++g_memoryErrorCalls;
    // The injected error leaves g_lastError alone, so the next call reports the real state again.
    if (g_failAt != 0 && g_memoryErrorCalls == g_failAt)
        return kMemoryFullError;
    return g_lastError;
}

}  // namespace

OwnedHandle::OwnedHandle(std::string_view bytes)
    : block_(new Block{new_bytes(static_cast<std::int32_t>(bytes.size())), static_cast<std::int32_t>(bytes.size()), false})
{
    std::copy(bytes.begin(), bytes.end(), block_->bytes);
}

OwnedHandle::~OwnedHandle()
{
    std::free(block_->bytes);
    delete block_;
}

HostHandle OwnedHandle::handle() { return &block_->bytes; }

std::string OwnedHandle::bytes() const { return {block_->bytes, static_cast<std::size_t>(block_->size)}; }

bool OwnedHandle::locked() const { return block_->locked; }

// Turns a count from now into an absolute call number: after 5 calls, n = 2 sets 7, and the second
// call from now fails, once.
void fail_memory_at(unsigned n) { g_failAt = n == 0 ? 0 : g_memoryErrorCalls + n; }

std::uint64_t memory_error_calls() { return g_memoryErrorCalls; }

std::unique_ptr<ClassicModule> ClassicModule::load(const std::string& path, std::string& error)
{
    void* handle = load_module(path, error);
    if (handle == nullptr)
        return nullptr;
    auto entry = reinterpret_cast<quen::classic::ClassicCallProc>(module_symbol(handle, "FMExternCallProc"));
    if (entry == nullptr) {
        error = path + " has no entry point FMExternCallProc";
        // No ClassicModule owns the handle yet, so it has to be released here.
        unload_module(handle);
        return nullptr;
    }
    return std::unique_ptr<ClassicModule>(new ClassicModule(handle, entry));
}

ClassicModule::~ClassicModule() { unload_module(handle_); }

ClassicCallBlock ClassicModule::block(std::uint8_t message) const
{
    ClassicCallBlock b{};
    b.message = message;
    b.instance = handle_;
    b.resizeHandle = resize_handle;
    b.handleSize = handle_size;
    b.lockHandle = lock_handle;
    b.memoryError = memory_error;
    return b;
}

ClassicCallBlock ClassicModule::send(ClassicCallBlock block)
{
    // The plug-in writes into this local copy, which is why callers must use the returned block to
    // see its answer.
    entry_(&block);
    return block;
}

std::int32_t ClassicModule::startup(std::int16_t interfaceVersion)
{
    auto b = block(quen::classic::kMsgStartup);
    b.version = interfaceVersion;
    return static_cast<std::int32_t>(send(b).result);
}

std::string ClassicModule::call(std::uint32_t function, std::string_view parameter, std::string_view initialResult)
{
    OwnedHandle in(parameter);
    OwnedHandle out(initialResult);
    auto b = block(quen::classic::kMsgCalculation);
    b.function = function;
    b.parameter = in.handle();
    b.result = reinterpret_cast<std::intptr_t>(out.handle());
    send(b);
    // Read only after send, because a resize replaces the buffer. Both handles die on return, so
    // they are valid only during the call.
    return out.bytes();
}

void ClassicModule::preferences() { send(block(quen::classic::kMsgPreferences)); }

std::string default_classic_module_path()
{
    // A variable that is set but empty counts as unset.
    if (const char* path = std::getenv("QUEN_CLASSIC_MODULE"); path != nullptr && *path != '\0')
        return path;
    return built_classic_module_path();
}

std::string built_classic_module_path() { return built_in_path(QUEN_DEFAULT_CLASSIC_MODULE); }

std::u16string ClassicModule::string(unsigned id) const { return module_string(handle_, id); }

int ClassicModule::function_number(std::u16string_view name) const
{
    // The index found is the number that call() expects; with duplicate names the lowest wins.
    for (std::uint32_t n = 0; n < quen::classic::kFunctionCount; ++n)
        if (string(quen::classic::kFirstFunctionNameString + n) == name)
            return static_cast<int>(n);
    return -1;
}

}  // namespace quensim
