/*
 * Answers the host's start-up and calculation messages through the call block that
 * FMExternCallProc stores before it calls in here. ClassicDispatch picks the version text or an
 * encoder from the table; the barcode handler copies the parameter out of its handle, encodes it
 * and gives the text to deliver, which sizes and fills the result handle. Resizing and locking
 * return nothing, so memory_failed is asked after them, before any bytes are copied.
 */
#include "handlers.h"

#include <array>
#include <cstring>

#include "call_block.h"
#include "preferences.h"
#include "quenlix/classic_encoders.h"
#include "quenlix/codabar.h"
#include "quenlix/code128.h"
#include "quenlix/code128_fixed.h"
#include "quenlix/interleaved2of5.h"

using namespace quen::classic;

namespace {

// The encoder of each function number; number 0, the version, has none.
constexpr std::array<ClassicEncoder, kFunctionCount> kEncodersByFunction = {
    nullptr,              // 0  Quen-PluginVersion
    Code128,              // 1  Quen-Code128
    Code128a,             // 2  Quen-Code128a
    Code128b,             // 3  Quen-Code128b
    Code128c,             // 4  Quen-Code128c
    ClassicPostnet,       // 5  Quen-Postnet
    Interleaved2of5,      // 6  Quen-I2of5
    Interleaved2of5Mod10, // 7  Quen-I2of5Mod10
    ClassicCode39,        // 8  Quen-Code39
    ClassicCode39Mod43,   // 9  Quen-Code39Mod43
    Codabar,              // 10 Quen-Codabar
    ClassicEAN8,          // 11 Quen-EAN8
    ClassicEAN13,         // 12 Quen-EAN13
    ClassicUPCa,          // 13 Quen-UPCa
    ClassicMSI,           // 14 Quen-MSI
    Code128HR,            // 15 Quen-Code128HR
};

constexpr std::int32_t kWorkingResultSize = 255;

bool memory_failed() { return call_block().memoryError() != 0; }

// Resizes the host handle to the text's length and copies the text in.
void deliver(HostHandle result, std::string_view text)
{
    call_block().resizeHandle(result, static_cast<std::int32_t>(text.size()));
    if (memory_failed() || text.empty())
        return;
    // The handle is dereferenced only now because the resize may have moved its block.
    std::memcpy(*result, text.data(), text.size());
}

}  // namespace

void ClassicInit()
{
    ClassicCallBlock& block = call_block();
    if (block.version < kLowestInterface || block.version > kHighestInterface) {
        block.result = kRefused;
        return;
    }
    // An error while loading shows its box but does not change the start-up answer.
    ClassicLoadPreferences();
    block.result = kStartupAnswer;
}

void ClassicDispatch(std::uint32_t function, HostHandle parameter, HostHandle result)
{
    if (function >= kFunctionCount)
        return;
    // Number 0 must branch off before the table is read, as its entry is null.
    if (function == 0)
        ClassicVersionHandler(result);
    else
        ClassicBarcodeHandler(kEncodersByFunction[function], parameter, result);
}

void ClassicVersionHandler(HostHandle result) { deliver(result, kVersionText); }

void ClassicBarcodeHandler(ClassicEncoder encoder, HostHandle parameter, HostHandle result)
{
    ClassicCallBlock& host = call_block();
    const std::int32_t size = host.handleSize(parameter);
    // An empty parameter leaves the result handle as the host passed it.
    if (size <= 0)
        return;
    if (size > kMaxParameter) {
        // Refused rather than cut: a cut parameter would print a barcode of other data.
        host.resizeHandle(result, 0);
        return;
    }
    host.lockHandle(parameter);
    if (memory_failed())
        return;
    // A first claim of memory, so that a failing host ends the call before encoding; deliver sets
    // the real length later.
    host.resizeHandle(result, kWorkingResultSize);
    if (memory_failed())
        return;
    // The encoders need a terminating zero, which the handle's size does not count: 255 bytes fill
    // indexes 0 to 254 and the zero goes to 255.
    std::array<char, kMaxParameter + 1> buffer{};
    std::memcpy(buffer.data(), *parameter, static_cast<std::size_t>(size));
    buffer[static_cast<std::size_t>(size)] = '\0';
    if (memory_failed())
        return;
    // The text lies in the encoder's own result area until its next call, so it is delivered at
    // once. A null pointer, as from ClassicEAN8 for a wrong digit count, becomes the empty result.
    const char* text = encoder(buffer.data());
    deliver(result, text == nullptr ? std::string_view() : std::string_view(text));
}
