// The calculation functions of the plug-in, one handler each.
#pragma once

#include "fmx/fmx.h"

#define QUEN_HANDLER(name) \
    fmx::errcode name(short functionId, const fmx::ExprEnv& env, const fmx::DataVect& parms, fmx::Data& result)

QUEN_HANDLER(Do_Quen_Version);
QUEN_HANDLER(Do_Quen_FCode128);
QUEN_HANDLER(Do_Quen_FCode128HR);
QUEN_HANDLER(Do_Quen_FCode128a);
QUEN_HANDLER(Do_Quen_FCode128b);
QUEN_HANDLER(Do_Quen_FCode128c);
QUEN_HANDLER(Do_Quen_I2of5);
QUEN_HANDLER(Do_Quen_I2of5Mod10);
QUEN_HANDLER(Do_Quen_Codabar);
QUEN_HANDLER(Do_Quen_Code39);
QUEN_HANDLER(Do_Quen_Code39Mod43);
QUEN_HANDLER(Do_Quen_Postnet);
QUEN_HANDLER(Do_Quen_EAN8);
QUEN_HANDLER(Do_Quen_EAN13);
QUEN_HANDLER(Do_Quen_UPCa);
QUEN_HANDLER(Do_Quen_MSI);
QUEN_HANDLER(Do_Quen_UPCe);
QUEN_HANDLER(Do_Quen_Uni_C128);
QUEN_HANDLER(Do_Quen_Uni_C128A);
QUEN_HANDLER(Do_Quen_Uni_C128B);
QUEN_HANDLER(Do_Quen_Uni_C128C);
QUEN_HANDLER(Do_Quen_Uni_UCC128);
QUEN_HANDLER(Do_Quen_Uni_Postnet);
QUEN_HANDLER(Do_Quen_Uni_Planet);
QUEN_HANDLER(Do_Quen_Uni_C128HR);
QUEN_HANDLER(Do_Quen_Uni_C39);
QUEN_HANDLER(Do_Quen_Uni_I2of5);
QUEN_HANDLER(Do_Quen_Uni_MSI);
QUEN_HANDLER(Do_Quen_Uni_Codabar);
QUEN_HANDLER(Do_Quen_Uni_OneCode);
