// The Windows calls the plug-in makes: the real ones on Windows, the
// stand-ins elsewhere.
#pragma once

#if defined(_WIN32)
#  include <windows.h>
#else
#  include "windows_standin.h"
#endif
