#include "TqDrawingOpenCommand.h"

#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace
{
// The type open dialogs propose first (OPENFILTERINDEX), with its dot.
QString drawingOpenProposedExtension()
{
    CTqSystemServices* services = GetTqSystemServices();
    const QString proposed = services ? services->GetOpenDefaultExtension().toQString() : QString();
    return proposed.startsWith(QLatin1Char('.')) ? proposed : QStringLiteral(".dxf");
}

// A name without an extension is looked for with the type open dialogs propose first,
// then as a DXF drawing, the format this program reads and writes. A dialog adds the
// proposed type to a name typed in it without one, so from a dialog a missing file of
// that type is looked for the same way.
QString drawingOpenWithExtension(const QString& typed, bool fromDialog)
{
    const QFileInfo info(typed);
    if (info.isFile())
        return info.absoluteFilePath();
    const QString proposed = drawingOpenProposedExtension();
    QString base = typed;
    if (!info.suffix().isEmpty())
    {
        if (!fromDialog || !typed.endsWith(proposed, Qt::CaseInsensitive))
            return info.absoluteFilePath();
        base.chop(proposed.size());
    }
    for (const QString& extension : {proposed, QStringLiteral(".dxf")})
    {
        const QFileInfo candidate(base + extension);
        if (!base.isEmpty() && candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return info.absoluteFilePath();
}

// A scheme of two letters or more followed by "://": what a web address starts with,
// never a file name (a drive letter has one).
bool drawingOpenIsWebAddress(const QString& name)
{
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+://"));
    return scheme.match(name).hasMatch();
}
} // namespace

QString CTqDrawingOpenCommand::AskExistingDrawing(CTqUserIO* io, const CTqString& prompt,
                                                  const CTqString& title) const
{
    bool dialog = UseFileDialog();
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name;
    const int code =
        io->GetFileName(dialog, prompt, CTqString(L""), &status, &name, 0, CTqUserIO::kFileOpen,
                        title, CTqString(drawingOpenProposedExtension().mid(1)),
                        CTqString(L"Drawing (*.dxf *.dwg)&*.dxf;*.dwg"),
                        InitialFolder(CTqSystemServices::kOpenDrawing), nullptr, nullptr,
                        CTqUserIO::kFileFlagsNone, nullptr);
    if (!Accept(code))
        return QString();
    name.trim();
    // Made into a path, an address would name a file nobody asked for.
    if (drawingOpenIsWebAddress(name.toQString()))
        Fail(io, QStringLiteral("%1 takes files, not web addresses: %2. A drawing at a web "
                                "address opens when it is named at the program's start or "
                                "handed to the running program.")
                     .arg(CTqString(localName()).toQString(), name.toQString()));
    const QString path = drawingOpenWithExtension(name.toQString(), dialog);
    const QString reason =
        name.empty() ? QStringLiteral("Cannot find the file .") : UnreadableReason(path, path);
    if (!reason.isEmpty())
        Fail(io, reason);
    if (dialog)
        RememberFolder(CTqSystemServices::kOpenDrawing, CTqString(path));
    return path;
}
