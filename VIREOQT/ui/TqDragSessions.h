#pragma once
// The drags of geometry this process prepared, each known by an opaque random token
// that travels in the drag's data in place of any address. The main tracker registers
// a drag with its temporary drawing; a drop on a document window takes the drag only
// when its token is registered here, and the command of the drop finds the source
// drawing by the token. The temporary drawing goes when the drag ends or when the next
// drag is prepared. A dragged file is loaded at most once while it is dragged over a
// drawing.

#include <OdDb/OdDbDatabase.h>

#include <QString>

#include <functional>

class QMimeData;

class CTqDragSessions
{
public:
    // The mime format that carries the token.
    static const char* const kTokenFormat;

    // Registers a drag of objects of the source drawing, written to the temporary
    // drawing file; the files of earlier drags are deleted. Answers the token.
    static QString Register(OdDbDatabase* source, const QString& temporaryFile);
    // Writes the token into the drag's data.
    static void SetToken(QMimeData* data, const QString& token);
    // The token of the data when it names a registered drag, else empty.
    static QString TokenOf(const QMimeData* data);
    // The source drawing of a registered drag while an open document still holds it.
    static OdDbDatabase* SourceOf(const QString& token);
    // The drag is over: its temporary drawing is deleted.
    static void End(const QString& token);
    // Every drag ends (program end and tests).
    static void EndAll();

    // The drawing of a dragged file, loaded by load the first time it is asked for while
    // the drag is over a drawing; a file that does not load is not tried again.
    using Loader = std::function<OdDbDatabasePtr(const QString& path)>;
    static OdDbDatabasePtr DraggedDrawing(const QString& path, const Loader& load);
    // The drag left or dropped: the loaded drawing is released.
    static void EndDragOver();
};
