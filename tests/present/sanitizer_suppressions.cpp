// SDL_image 2.6 loses 16 bytes inside its SVG parser for every malformed SVG it is given, and
// the tests feed it broken files on purpose. Only that loss is excused; to see the library's
// frame in a leak's stack the allocations are traced with the full unwinder.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:IMG_LoadSizedSVG_RW\n"; }
