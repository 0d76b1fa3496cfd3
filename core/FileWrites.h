#pragma once
// Bytes written to an open file, in each of the ways an export needs. Each returns false, with
// errno telling why, when the bytes could not all be written.
#include <QByteArray>

// Every byte to `fd`, a regular file, from where it stands.
bool writeAll(int fd, const QByteArray &bytes);

// Every byte to `fd`, a pipe, socket, terminal or other device opened without waiting
// (O_NONBLOCK). It waits for the other end as long as that keeps taking bytes, however
// slowly, and gives up (ETIMEDOUT) once it has taken none for `stallMs` milliseconds. A
// pipe whose reader has gone fails (EPIPE) instead of ending the program with SIGPIPE.
bool writeToStream(int fd, const QByteArray &bytes, int stallMs);

// Makes `fd`, a regular file, hold `bytes` in place of what it held. The room they need is
// taken first where the file system can: without it (a full disk, a quota) the file is left
// as it was, as it is when the first write fails. A write that fails later all the same
// leaves what was written before it, and nothing of the old text after that.
bool rewriteInPlace(int fd, const QByteArray &bytes);
