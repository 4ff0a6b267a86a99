// A module built with AddressSanitizer, for the simulator's test that it
// names the simulator to use instead of letting the sanitizer's runtime end
// the process. It exports the plug-in's entry point and does nothing.

extern "C" __attribute__((visibility("default"))) void FMExternCallProc(void* block)
{
    static_cast<void>(block);
}
