// The classic plug-in's entry point: the host calls FMExternCallProc with its
// call block, one message at a time, to start the plug-in, call its functions
// and show its preferences.

#include "call_block.h"
#include "handlers.h"
#include "preferences.h"

#if defined(_WIN32)
#  define QUEN_EXPORT __declspec(dllexport)
#else
#  define QUEN_EXPORT __attribute__((visibility("default")))
#endif

namespace quen::classic {
namespace {

ClassicCallBlock* g_callBlock = nullptr;

}  // namespace

void set_call_block(ClassicCallBlock* block) { g_callBlock = block; }

ClassicCallBlock& call_block() { return *g_callBlock; }

}  // namespace quen::classic

using namespace quen::classic;

extern "C" QUEN_EXPORT void FMExternCallProc(ClassicCallBlock* block)
{
    if (block == nullptr)
        return;
    set_call_block(block);
    switch (block->message) {
    case kMsgStartup:
        ClassicInit();
        break;
    case kMsgCalculation:
        ClassicDispatch(block->function, block->parameter, result_handle(*block));
        break;
    case kMsgPreferences:
        ClassicPreferences();
        break;
    default:
        break;
    }
}
