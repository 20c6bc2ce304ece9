#pragma once
// An icon resource file named by a customisation file, moved below a private folder of
// the resource tree: its compiled resource data get one more folder level at the top,
// so that its files appear as ":/customicons/<path>" and nowhere else. Registering the
// file as it is would put its files at the root, beside (and in front of) the program's
// own resources. Used by the UI manager when it registers icon resource files.

#include <QByteArray>
#include <QString>

class CTqIconResourceFile
{
public:
    // The resource data of file (a compiled resource file of format 1 to 3) with every
    // entry below the folder; empty when the file cannot be read, is larger than
    // maxBytes or is no well-formed resource file.
    static QByteArray Read(const QString& file, const QString& folder,
                           qint64 maxBytes = qint64(64) * 1024 * 1024);
    // The same for data in memory.
    static QByteArray Wrap(const QByteArray& data, const QString& folder);
};
