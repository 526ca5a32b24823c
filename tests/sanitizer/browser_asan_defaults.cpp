// Linked into the widget tests of the sanitizer build only. The embedded browser's engine,
// a prebuilt system library, frees some of its own objects through a base class whose
// size differs from the allocated one (its objects use sized delete across a hierarchy
// without virtual sizes). That is the engine's business and cannot be mended here, but
// AddressSanitizer ends the process for it whenever a test loads a real page. Every other
// check stays on; options given in ASAN_OPTIONS still take precedence over these defaults.
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }
