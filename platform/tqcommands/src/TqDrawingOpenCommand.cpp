#include "TqDrawingOpenCommand.h"

#include <Tq/CTqUserIO.h>

#include <QFileInfo>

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
    const QString path = QFileInfo(name.toQString()).absoluteFilePath();
    if (name.empty() || !QFileInfo(path).isFile())
    {
        io->Write(CTqString(QStringLiteral("\nCannot find the file %1.").arg(name.toQString())));
        return QString();
    }
    if (dialog)
        RememberFolder(CTqSystemServices::kOpenDrawing, CTqString(path));
    return path;
}
