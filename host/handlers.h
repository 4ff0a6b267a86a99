// The calculation functions of the plug-in, one handler each.
#pragma once

#include "fmx/fmx.h"

#define QUEN_HANDLER(name) \
    fmx::errcode name(short functionId, const fmx::ExprEnv& env, const fmx::DataVect& parms, fmx::Data& result)

QUEN_HANDLER(Do_Quen_Version);
QUEN_HANDLER(Do_Quen_FCode128);
QUEN_HANDLER(Do_Quen_FCode128HR);
