// Defaults for the sanitized debug build of the game. SDL's video start-up leaves allocations behind in
// system libraries (the session-bus client, the GL driver) that are not ours to free; the leak checker is
// told to skip them, and to take full stacks so that those libraries can be recognised.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libGLX_mesa.so\n"; }
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
