#include "TqDrawingOpenCommand.h"

#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>

#include <QFileInfo>
#include <QStringList>

namespace
{
// A name typed without an extension is looked for with the type open dialogs propose
// first, then as a DXF drawing, the format this program reads and writes.
QString drawingOpenWithExtension(const QString& typed)
{
    const QFileInfo info(typed);
    if (info.isFile() || !info.suffix().isEmpty())
        return info.absoluteFilePath();
    QStringList extensions;
    if (CTqSystemServices* services = GetTqSystemServices())
        extensions << services->GetOpenDefaultExtension().toQString();
    extensions << QStringLiteral(".dxf");
    for (const QString& extension : extensions)
    {
        const QFileInfo candidate(typed + extension);
        if (candidate.isFile())
            return candidate.absoluteFilePath();
    }
    return info.absoluteFilePath();
}
} // namespace

QString CTqDrawingOpenCommand::AskExistingDrawing(CTqUserIO* io, const CTqString& prompt,
                                                  const CTqString& title)
{
    bool dialog = UseFileDialog();
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name;
    const int code =
        io->GetFileName(dialog, prompt, CTqString(L""), &status, &name, 0, CTqUserIO::kFileOpen,
                        title, CTqString(L"dxf"), CTqString(L"Drawing (*.dxf *.dwg)&*.dxf;*.dwg"),
                        InitialFolder(CTqSystemServices::kOpenDrawing), nullptr, nullptr,
                        CTqUserIO::kFileFlagsNone, nullptr);
    if (!Accept(code))
        return QString();
    name.trim();
    const QString path = drawingOpenWithExtension(name.toQString());
    if (name.empty() || !QFileInfo(path).isFile())
    {
        io->Write(CTqString(QStringLiteral("\nCannot find the file %1.").arg(name.toQString())));
        return QString();
    }
    if (dialog)
        RememberFolder(CTqSystemServices::kOpenDrawing, CTqString(path));
    return path;
}
