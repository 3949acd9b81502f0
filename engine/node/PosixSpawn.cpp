// Node has no way for the game to start another program (the desktop's reminders and page
// opener do), and its C library leaves posix_spawnp out. Here it always fails, as a missing
// program would: the callers already say so in one log line and go on.
#include <spawn.h>

#include <cerrno>

extern "C" int posix_spawnp(pid_t*, const char*, const posix_spawn_file_actions_t*, const posix_spawnattr_t*, char* const[],
                            char* const[]) {
    return ENOSYS;
}
