// The Windows calls the classic plug-in makes: the real ones on Windows, the
// stand-ins elsewhere. QUEN_W makes a literal of the system's wide characters.
#pragma once

#if defined(_WIN32)
#  include <windows.h>
#  define QUEN_W(text) L"" text
#else
#  include "windows_standin.h"
#  define QUEN_W(text) u"" text
#endif
