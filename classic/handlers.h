// The start-up answer, the function numbering and the handlers that move a
// parameter from the host to an encoder and its text back to the host.
#pragma once

#include <cstdint>
#include <string_view>

#include "quenlix/classic_call_block.h"

namespace quen::classic {

using ClassicEncoder = char* (*)(const char*);

inline constexpr std::string_view kVersionText = "Quenlixcorp Barcode Plug-in 2.0v1";
// The handler's parameter buffer: at most this many bytes and a zero. A longer
// parameter is refused with the empty result.
inline constexpr std::int32_t kMaxParameter = 255;

}  // namespace quen::classic

// Start-up: checks the host's interface version, loads the preferences and
// writes the answer into the call block.
void ClassicInit();
// Message 3: function 0 is the version, 1 to 15 are barcodes; other numbers
// do nothing.
void ClassicDispatch(std::uint32_t function, quen::classic::HostHandle parameter, quen::classic::HostHandle result);
void ClassicVersionHandler(quen::classic::HostHandle result);
void ClassicBarcodeHandler(quen::classic::ClassicEncoder encoder, quen::classic::HostHandle parameter,
                           quen::classic::HostHandle result);
