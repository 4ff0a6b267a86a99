// The handlers: each one is its function's row of the table, read at compile
// time: the row's pattern, limit and encoder, and nothing more.

#include "handlers.h"

#include <algorithm>
#include <utility>

namespace quen {
namespace {

using namespace handlers;

// Result buffers of the status-returning encoders: the dedicated-font ones
// write at most a few hundred characters; the Universal ones up to a full
// Code 128 of 512 characters, or a 4-state code.
constexpr std::size_t kDedicatedResult = 1024;
constexpr std::size_t kUniversalResult = std::max(universal::kMaxResult, onecode::kMaxResult);

static_assert(code39::kMaxResult < kDedicatedResult && msi::kMaxResult < kDedicatedResult &&
              postnet::kMaxResult < kDedicatedResult && ean::kMaxResultEan13 < kDedicatedResult &&
              upc::kMaxResultUpca < kDedicatedResult && upc::kMaxResultUpce < kDedicatedResult);

// The encoder of function id, as the kind its pattern calls (a mismatch does
// not compile).
template <typename Kind, std::size_t Id>
inline constexpr Kind kEncoder = std::get<Kind>(kFunctions[Id].encoder);

// The handler of function id Id. The function id and the environment the
// host passes are not looked at.
template <std::size_t Id>
fmx::errcode handle(short, const fmx::ExprEnv&, const fmx::DataVect& parms, fmx::Data& result)
{
    constexpr const Function& row = kFunctions[Id];
    if constexpr (row.pattern == Pattern::Version)
        return Version(result);
    else if constexpr (row.pattern == Pattern::A)
        return PatternA<row.limit>(parms, result, kEncoder<BufferEncoder, Id>);
    else if constexpr (row.pattern == Pattern::B)
        return PatternB<row.limit, kDedicatedResult>(parms, result, kEncoder<StatusEncoder, Id>);
    else if constexpr (row.pattern == Pattern::C)
        return PatternC<kUniversalResult, row.limit>(parms, result, kEncoder<StatusEncoder, Id>, row.glyphs);
    else if constexpr (row.pattern == Pattern::D)
        return PatternD<kUniversalResult, row.limit>(parms, result, kEncoder<LongOptionEncoder, Id>,
                                                     row.optionDefault, row.glyphs);
    else if constexpr (row.pattern == Pattern::E)
        return PatternE<kUniversalResult, row.limit>(parms, result, kEncoder<RatioEncoder, Id>,
                                                     row.optionDefault, row.glyphs);
    else {
        static_assert(row.pattern == Pattern::F);
        return PatternF<kUniversalResult, row.limit>(parms, result, kEncoder<StartStopEncoder, Id>, row.glyphs);
    }
}

template <std::size_t... Id>
constexpr std::array<fmx::ExtPluginType, sizeof...(Id)> handlers_by_id(std::index_sequence<Id...>)
{
    return {&handle<Id>...};
}

}  // namespace

const std::array<fmx::ExtPluginType, kFunctions.size()> kFunctionHandlers =
    handlers_by_id(std::make_index_sequence<kFunctions.size()>());

}  // namespace quen
