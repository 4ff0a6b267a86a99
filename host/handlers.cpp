// Each handler names its pattern, its limit and its encoder, and nothing more.

#include "handlers.h"

#include <algorithm>

#include "handler_patterns.h"
#include "quenlix/codabar.h"
#include "quenlix/code128.h"
#include "quenlix/code128_fixed.h"
#include "quenlix/code39.h"
#include "quenlix/ean.h"
#include "quenlix/interleaved2of5.h"
#include "quenlix/msi.h"
#include "quenlix/onecode.h"
#include "quenlix/postnet.h"
#include "quenlix/universal.h"
#include "quenlix/upc.h"

using namespace quen::handlers;

namespace {

// Result buffers: the dedicated-font encoders write at most a few hundred
// characters; the Universal ones up to a full Code 128 of 512 characters.
constexpr std::size_t kDedicatedResult = 1024;
constexpr std::size_t kUniversalResult = std::max(quen::universal::kMaxResult, quen::onecode::kMaxResult);

static_assert(quen::code39::kMaxResult < kDedicatedResult && quen::msi::kMaxResult < kDedicatedResult &&
              quen::postnet::kMaxResult < kDedicatedResult && quen::ean::kMaxResultEan13 < kDedicatedResult &&
              quen::upc::kMaxResultUpca < kDedicatedResult && quen::upc::kMaxResultUpce < kDedicatedResult);

}  // namespace

// A handler answers with one pattern call; the function id and the
// environment are not looked at.
#define HANDLER(name, ...)                                                                                    \
    fmx::errcode name(short, const fmx::ExprEnv&, [[maybe_unused]] const fmx::DataVect& parms, fmx::Data& result) \
    {                                                                                                         \
        return __VA_ARGS__;                                                                                   \
    }

HANDLER(Do_Quen_Version, Version(result))

// Dedicated fonts, encoders with their own result area
HANDLER(Do_Quen_FCode128, PatternA<kLimitShort>(parms, result, Code128))
HANDLER(Do_Quen_FCode128HR, PatternA<kLimitShort>(parms, result, Code128HR))
HANDLER(Do_Quen_FCode128a, PatternA<kLimitShort>(parms, result, Code128a))
HANDLER(Do_Quen_FCode128b, PatternA<kLimitShort>(parms, result, Code128b))
HANDLER(Do_Quen_FCode128c, PatternA<kLimitShort>(parms, result, Code128c))
HANDLER(Do_Quen_I2of5, PatternA<kLimitShort>(parms, result, Interleaved2of5))
HANDLER(Do_Quen_I2of5Mod10, PatternA<kLimitShort>(parms, result, Interleaved2of5Mod10))
HANDLER(Do_Quen_Codabar, PatternA<kLimitDedicated>(parms, result, Codabar))

// Dedicated fonts, status-returning encoders
#define DEDICATED_STATUS(handler, encoder) \
    HANDLER(handler, PatternB<kLimitDedicated, kDedicatedResult>(parms, result, encoder))
DEDICATED_STATUS(Do_Quen_Code39, Quenlix_Code39)
DEDICATED_STATUS(Do_Quen_Code39Mod43, Quenlix_Code39Mod43)
DEDICATED_STATUS(Do_Quen_Postnet, Quenlix_Postnet)
DEDICATED_STATUS(Do_Quen_EAN8, Quenlix_EAN8)
DEDICATED_STATUS(Do_Quen_EAN13, Quenlix_EAN13)
DEDICATED_STATUS(Do_Quen_UPCa, Quenlix_UPCa)
DEDICATED_STATUS(Do_Quen_MSI, Quenlix_MSI)
DEDICATED_STATUS(Do_Quen_UPCe, Quenlix_UPCe)

// Universal font, the whole text is the data
HANDLER(Do_Quen_Uni_C128A, PatternC<kUniversalResult>(parms, result, Quenlix_Universal_C128A))
HANDLER(Do_Quen_Uni_C128B, PatternC<kUniversalResult>(parms, result, Quenlix_Universal_C128B))
HANDLER(Do_Quen_Uni_C128C, PatternC<kUniversalResult>(parms, result, Quenlix_Universal_C128C))
HANDLER(Do_Quen_Uni_UCC128, PatternC<kUniversalResult>(parms, result, Quenlix_Universal_UCC128))
HANDLER(Do_Quen_Uni_OneCode, PatternC<kUniversalResult>(parms, result, Quenlix_Universal_OneCode))

// Universal font with options
HANDLER(Do_Quen_Uni_C128, PatternD<kUniversalResult>(parms, result, Quenlix_Universal_C128))
HANDLER(Do_Quen_Uni_C128HR, PatternD<kUniversalResult>(parms, result, Quenlix_Universal_C128HR))
HANDLER(Do_Quen_Uni_Postnet, PatternD<kUniversalResult>(parms, result, Quenlix_Universal_Postnet))
HANDLER(Do_Quen_Uni_Planet, PatternD<kUniversalResult>(parms, result, Quenlix_Universal_Planet))
HANDLER(Do_Quen_Uni_C39, PatternE<kUniversalResult>(parms, result, Quenlix_Universal_C39, 0))
HANDLER(Do_Quen_Uni_I2of5, PatternE<kUniversalResult>(parms, result, Quenlix_Universal_I2of5, 0))
HANDLER(Do_Quen_Uni_MSI, PatternE<kUniversalResult>(parms, result, Quenlix_Universal_MSI, 1))
HANDLER(Do_Quen_Uni_Codabar, PatternF<kUniversalResult>(parms, result, Quenlix_Universal_Codabar))
