// Each handler names its pattern, its limit and its encoder, and nothing more.

#include "handlers.h"

#include "handler_patterns.h"
#include "quenlix/code128.h"

using namespace quen::handlers;

QUEN_HANDLER(Do_Quen_Version)
{
    (void)functionId, (void)env, (void)parms;
    return Version(result);
}

QUEN_HANDLER(Do_Quen_FCode128)
{
    (void)functionId, (void)env;
    return PatternA<kLimitShort>(parms, result, Code128);
}

QUEN_HANDLER(Do_Quen_FCode128HR)
{
    (void)functionId, (void)env;
    return PatternA<kLimitShort>(parms, result, Code128HR);
}
