#pragma once
// Bytes written to an open file, in each of the ways an export needs. Each returns false, with
// errno telling why, when the bytes could not all be written.
#include <QByteArray>

// Every byte to `fd`, a regular file, from where it stands.
bool writeAll(int fd, const QByteArray &bytes);

// Every byte to `fd`, a pipe, socket, terminal or other device opened without waiting
// (O_NONBLOCK). It waits for the other end as long as that keeps taking bytes, however
// slowly (a pipe's reader, as long as it reads), and gives up (ETIMEDOUT) once it has taken
// none for `stallMs` milliseconds. A pipe whose reader has gone fails (EPIPE) instead of
// ending the program with SIGPIPE.
bool writeToStream(int fd, const QByteArray &bytes, int stallMs);

// Whether a regular file may be `size` bytes long under the process's file size limit, beyond
// which a write would end the program (SIGXFSZ). False sets errno to EFBIG.
bool fitsFileSizeLimit(qint64 size);

// Makes `fd`, a regular file, hold `bytes` in place of what it held. That there is room for
// them on its file system is made sure of first (a reservation where it can make one, its
// free space where it cannot); without room the file is left as it was.
// Then it is cut and written: a write that fails all the same, or a program killed meanwhile,
// leaves what was written before it and nothing of the old text.
bool rewriteInPlace(int fd, const QByteArray &bytes);
