#include "catalogue.h"

#include "handlers.h"

namespace quen {

const std::array<fmx::ExtPluginType, kFunctionCount> kFunctionHandlers = {
    Do_Quen_Version,       //  0 Quen_PluginVersion
    Do_Quen_FCode128,      //  1 Quen_Code128
    Do_Quen_FCode128HR,    //  2 Quen_Code128HR
    Do_Quen_FCode128a,     //  3 Quen_Code128a
    Do_Quen_FCode128b,     //  4 Quen_Code128b
    Do_Quen_FCode128c,     //  5 Quen_Code128c
    Do_Quen_I2of5,         //  6 Quen_I2of5
    Do_Quen_I2of5Mod10,    //  7 Quen_I2of5Mod10
    Do_Quen_Codabar,       //  8 Quen_Codabar
    Do_Quen_Code39,        //  9 Quen_Code39
    Do_Quen_Code39Mod43,   // 10 Quen_Code39Mod43
    Do_Quen_Postnet,       // 11 Quen_Postnet
    Do_Quen_EAN8,          // 12 Quen_EAN8
    Do_Quen_EAN13,         // 13 Quen_EAN13
    Do_Quen_UPCa,          // 14 Quen_UPCa
    Do_Quen_MSI,           // 15 Quen_MSI
    Do_Quen_UPCe,          // 16 Quen_UPCe
    Do_Quen_Uni_C128,      // 17 Quen_Uni_C128
    Do_Quen_Uni_C128A,     // 18 Quen_Uni_C128A
    Do_Quen_Uni_C128B,     // 19 Quen_Uni_C128B
    Do_Quen_Uni_C128C,     // 20 Quen_Uni_C128C
    Do_Quen_Uni_UCC128,    // 21 Quen_Uni_UCC128
    Do_Quen_Uni_Postnet,   // 22 Quen_Uni_Postnet
    Do_Quen_Uni_Planet,    // 23 Quen_Uni_Planet
    Do_Quen_Uni_C128HR,    // 24 Quen_Uni_C128HR
    Do_Quen_Uni_C39,       // 25 Quen_Uni_C39
    Do_Quen_Uni_I2of5,     // 26 Quen_Uni_I2of5
    Do_Quen_Uni_MSI,       // 27 Quen_Uni_MSI
    Do_Quen_Uni_Codabar,   // 28 Quen_Uni_Codabar
    Do_Quen_Uni_OneCode,   // 29 Quen_Uni_OneCode
};

}  // namespace quen
