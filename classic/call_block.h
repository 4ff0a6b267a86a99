// The call block of the message in hand: stored first thing at every call,
// and the only way the handlers, the dialog and the error box reach the host.
#pragma once

#include "quenlix/classic_call_block.h"

namespace quen::classic {

void set_call_block(ClassicCallBlock* block);
ClassicCallBlock& call_block();

}  // namespace quen::classic
