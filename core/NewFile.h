#pragma once
// A new regular file made in a folder and written before it takes a name there: nameless
// where the file system allows it (O_TMPFILE), so that nothing is left should the program be
// killed meanwhile; elsewhere under a short name of its own. Names are given relative to the
// folder, held open, so any name the folder allows can be given, however long the folder's
// own path. Until it is put in place, it goes with the object, and any name it had.
#include "core/Descriptor.h"

#include <QByteArray>

class NewFile {
public:
    // Made in `folder` with the permissions any new file gets there (0666 less the umask).
    // isOpen() false, with errno telling why, when the folder refuses it.
    explicit NewFile(const QByteArray &folder);
    ~NewFile();
    NewFile(const NewFile &) = delete;
    NewFile &operator=(const NewFile &) = delete;

    bool isOpen() const { return m_file.isOpen(); }
    int fd() const { return m_file.fd(); }

    // Gives it the name `name` in its folder where nothing has that name yet. False, with
    // errno telling why (EEXIST: something has), when it cannot.
    bool linkAs(const QByteArray &name);
    // Puts it in the place of the file `name` in its folder, in one step. False, with errno
    // telling why, when it cannot; that file is then as it was.
    bool replace(const QByteArray &name);

private:
    bool takeShortName();

    Descriptor m_folder;
    QByteArray m_name; // the short name it has while it has one
    Descriptor m_file;
    bool m_placed = false;
};
