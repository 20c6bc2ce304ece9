#pragma once
// Reads a legacy palette file (".mnp") into tool bars of a customisation group: each
// palette (SETTINGS block) one root tool bar, each bitmap or text button one child with a
// command definition. The group's loader makes a reader and calls LoadFile with itself; with
// no group the reader makes and registers one named after the file.

#include <Tq/CTqString.h>

#include <QString>
#include <QTextStream>

class CTqUIGroupImpl;
class CTqUIToolbarItemCollectionImpl;
class CTqUIToolbarItemImpl;

class CTqMNPFileParser
{
public:
    CTqMNPFileParser() = default;

    // True when the file was read; false for a missing or unopenable file, or, with no
    // group given, when a group of the file's base name is already registered.
    bool LoadFile(const CTqString& path, CTqUIGroupImpl* group);
    // Reads palettes from a text stream into the group. Used by LoadFile.
    bool ReadStream(QTextStream& stream, CTqUIGroupImpl* group);

    // "ID_MNP_<prefix>_<macro>" with "^P" and "^C" dropped.
    static void CreateItemId(const QString& prefix, const QString& macro, QString& out);

private:
    QString ReadLine();
    void ProcessLine(CTqUIToolbarItemCollectionImpl* toolbars, QString line);
    bool SetRootItemParam(CTqUIToolbarItemImpl* palette);
    bool LoadButtons(CTqUIToolbarItemCollectionImpl* buttons, const QString& prefix);
    bool LoadBitmapButton(CTqUIToolbarItemImpl* item, QString& line, const QString& prefix);
    bool LoadTextButton(CTqUIToolbarItemImpl* item, QString& line, const QString& prefix);
    bool LoadButton(CTqUIToolbarItemImpl* item, QString& line, const QString& prefix, bool text);

    QTextStream* m_stream = nullptr;
    CTqUIGroupImpl* m_group = nullptr;
};
