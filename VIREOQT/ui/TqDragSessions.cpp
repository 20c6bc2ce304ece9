/*
 * Keeps two pieces of static state: a map from token to drag session, and one slot for the file
 * being dragged over a drawing. Register ends older sessions first, then returns a token that
 * SetToken puts into the mime data and TokenOf reads back. SourceOf turns that token into a
 * database pointer, and End deletes the temporary file together with the map entry. The file slot
 * is independent of the sessions and is cleared by EndDragOver.
 */
#include "ui/TqDragSessions.h"

#include "app/TqAccess.h"

#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QFile>
#include <QMimeData>
#include <QRandomGenerator>

#include <map>

namespace
{
struct Session
{
    OdDbDatabase* source = nullptr;
    QString temporaryFile;
};

std::map<QString, Session>& sessions()
{
    static std::map<QString, Session> all;
    return all;
}

struct DraggedFile
{
    QString path;
    bool tried = false;
    OdDbDatabasePtr drawing;
};

DraggedFile& draggedFile()
{
    static DraggedFile file;
    return file;
}

QString newToken()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    QString token;
    // Each word is padded to 8 hex digits, so the token has a fixed 32 characters; 0x1f becomes
    // "0000001f".
    for (quint32 word : words)
        token += QStringLiteral("%1").arg(word, 8, 16, QLatin1Char('0'));
    return token;
}

// The session holds a plain pointer and does not keep the database alive, so SourceOf asks this
// before handing the pointer out.
bool heldByOpenDocument(const OdDbDatabase* database)
{
    CTqDocumentManager* manager = TqDocumentManager();
    return manager && manager->GetTqDocument(database) != nullptr;
}
} // namespace

const char* const CTqDragSessions::kTokenFormat = "application/vireo.dragsession";

QString CTqDragSessions::Register(OdDbDatabase* source, const QString& temporaryFile)
{
    EndAll();
    QString token = newToken();
    sessions()[token] = Session{source, temporaryFile};
    return token;
}

void CTqDragSessions::SetToken(QMimeData* data, const QString& token)
{
    if (data)
        data->setData(QLatin1String(kTokenFormat), token.toLatin1());
}

QString CTqDragSessions::TokenOf(const QMimeData* data)
{
    if (!data || !data->hasFormat(QLatin1String(kTokenFormat)))
        return QString();
    const QString token = QString::fromLatin1(data->data(QLatin1String(kTokenFormat)));
    return sessions().count(token) != 0 ? token : QString();
}

OdDbDatabase* CTqDragSessions::SourceOf(const QString& token)
{
    const auto found = sessions().find(token);
    if (found == sessions().end() || !heldByOpenDocument(found->second.source))
        return nullptr;
    return found->second.source;
}

void CTqDragSessions::End(const QString& token)
{
    const auto found = sessions().find(token);
    if (found == sessions().end())
        return;
    if (!found->second.temporaryFile.isEmpty())
        QFile::remove(found->second.temporaryFile);
    sessions().erase(found);
}

void CTqDragSessions::EndAll()
{
    // The argument refers to the key inside the map. End uses it only for the lookup, before erase
    // destroys it.
    while (!sessions().empty())
        End(sessions().begin()->first);
}

OdDbDatabasePtr CTqDragSessions::DraggedDrawing(const QString& path, const Loader& load)
{
    DraggedFile& file = draggedFile();
    if (file.tried && file.path == path)
        return file.drawing;
    // The slot is marked as tried before load runs, so a null result or an exception is remembered
    // for this path too.
    file = DraggedFile{path, true, OdDbDatabasePtr()};
    try
    {
        if (load)
            file.drawing = load(path);
    }
    catch (...)
    {
        // An unreadable dragged file draws nothing.
        file.drawing = OdDbDatabasePtr();
    }
    return file.drawing;
}

void CTqDragSessions::EndDragOver()
{
    draggedFile() = DraggedFile{};
}
