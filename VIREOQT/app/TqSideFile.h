#pragma once
// Files the program makes beside others in folders that other users may write as well
// (a drawing's folder shared by a project group, the system's temporary folder): each is
// made anew and exclusively, never through a symbolic link, and never onto a pipe or
// another entry that someone put at its name. Used by the drawing save for its temporary
// and backup files, by the audit reports of a recovery and by the crash report for a
// test harness.

#include <QIODevice>
#include <QString>

#include <sys/stat.h>
#include <sys/types.h>

class QFile;

class CTqSideFile
{
public:
    // The name of the file a save of target writes first, beside it: target's name
    // followed by ".tmp" (as FittedName makes it fit). Every save of a drawing file
    // names its temporary file here; the same target always gets the same name, so a
    // save that broke off leaves at most one such file, which the next one replaces.
    static QString TemporaryName(const QString& target);
    // stem followed by suffix, a file name for folder, where its file system takes a
    // name that long; else stem is cut (at a character) and followed by "~" and eight
    // hexadecimal digits that stand for the whole stem, so that the name fits and two
    // long names that start alike still get names of their own.
    static QString FittedName(const QString& folder, const QString& stem, const QString& suffix);
    // The longest file name, in bytes, that the file system of folder takes.
    static long NameLimit(const QString& folder);
    // Removes what lies at the name unless it is a folder: a file, a pipe, or a symbolic
    // link itself (never what it names). True when nothing but a folder is left there.
    static bool Remove(const QString& path);
    // Opens a new, empty regular file at path for writing and answers its descriptor
    // (closed on exec), or -1 with errno set. What lies at the name is removed first as
    // Remove does; a folder there fails with EISDIR. The file gets the permissions less
    // the umask.
    static int Create(const QString& path, mode_t permissions = S_IRUSR | S_IWUSR);
    // Opens the file of that name, made by Create with the permissions of a new file
    // (less the umask), with the open mode (write access implied). False when it cannot
    // be made.
    static bool OpenNew(QFile& file, QIODevice::OpenMode mode);
    // As Create, for a file of that name inside folder, and only when folder is a folder
    // of this user's own whose last part is not a symbolic link (EACCES otherwise).
    static int CreateInOwnFolder(const QString& folder, const QString& name,
                                 mode_t permissions = S_IRUSR | S_IWUSR);
    // Copies the file from into a file made by Create, with the source's permissions.
    // False when either cannot be done; a copy that broke off is removed.
    static bool Copy(const QString& from, const QString& to);
    // Whether path still names the very file open under the descriptor.
    static bool IsSameFile(int descriptor, const QString& path);
    // Writes all bytes, going on after interruptions; false on a failed write.
    static bool WriteAll(int descriptor, const char* data, qsizetype size);
};
