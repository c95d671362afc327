#pragma once
// What a signal must not leave behind. Outputs are unnamed files until their
// last step, so most need nothing here; a temporary name that cannot be
// avoided (a file system without unnamed files) is registered for the time it
// exists, and the handlers of SIGTERM, SIGINT, SIGHUP and SIGPIPE remove the
// registered names before the process dies of the signal as it would have.
// SIGXFSZ is ignored, so a file-size limit makes the write fail instead of
// killing the process with a half-written file.
namespace zafolvi::platform {

// Once per process, before any job starts.
void installSignalCleanup();

// A slot for `name` in the folder `folderFd` (which stays open until the
// slot is released); -1 when all slots are taken or the name is too long.
int registerTemporaryName(int folderFd, const char* name);
void releaseTemporaryName(int slot);

}  // namespace zafolvi::platform
