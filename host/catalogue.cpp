#include "catalogue.h"

#include "handlers.h"

namespace quen {

const std::array<fmx::ExtPluginType, kFunctionCount> kFunctionHandlers = {
    Do_Quen_Version,     //  0 Quen_PluginVersion
    Do_Quen_FCode128,    //  1 Quen_Code128
    Do_Quen_FCode128HR,  //  2 Quen_Code128HR
};

}  // namespace quen
