#include "TqPdfSnapshotCommand.h"

#include <Tq/CTqUserIO.h>
#include <TqRenderBase/CTqDisplayDeviceImpl.h>

#include <OdDb/OdDbPdfSnapshotPE.h>
#include <OdDb/OdDbUnderlayDefinition.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace
{
// The page as the module renders it: rows of blue, green and red bytes, each row
// padded to a multiple of four bytes.
OdArray<OdUInt8> pdfSnapshotRenderedRows(const QImage& page)
{
    const QImage rgb = page.convertToFormat(QImage::Format_RGB888);
    OdArray<OdUInt8> rows;
    const int padding = (4 - (3 * rgb.width()) % 4) % 4;
    for (int y = 0; y < rgb.height(); ++y)
    {
        const uchar* line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x)
        {
            rows.append(line[3 * x + 2]);
            rows.append(line[3 * x + 1]);
            rows.append(line[3 * x]);
        }
        for (int i = 0; i < padding; ++i)
            rows.append(0);
    }
    return rows;
}
} // namespace

CTqPdfSnapshotCommand::CTqPdfSnapshotCommand() : CTqModuleCommand(L"PDFSNAPSHOT", 0) {}

void CTqPdfSnapshotCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqString name;
    if (!Accept(io->GetString(true, io->GetPrompt(CTqString(L"Rendered page image")),
                              CTqString(L""), &name)))
        return;
    const QFileInfo file(name.toQString());
    const QImage page(file.filePath());
    if (page.isNull())
    {
        io->Write(
            CTqString(QStringLiteral("\nUnable to read the page image %1.").arg(file.filePath())));
        return;
    }
    OdDbUnderlayDrawContext underlay;
    underlay.adjustColorForBackground =
        AskYesNo(io, CTqString(L"Adjust colors for background?"), true);
    underlay.monochrome = AskYesNo(io, CTqString(L"Monochrome?"), false);

    OdRxClass* definitions = OdDbUnderlayDefinition::desc();
    const OdRxObjectPtr extension =
        definitions != nullptr ? definitions->getX(OdDbPdfSnapshotPE::desc()) : OdRxObjectPtr();
    auto* converter = dynamic_cast<OdDbPdfSnapshotPE*>(extension.get());
    if (converter == nullptr)
    {
        io->Write(CTqString(L"\nNo PDF snapshot conversion is registered."));
        return;
    }
    const CTqDisplayDeviceImpl* device = CTqDisplayDeviceImpl::FromDocument(Document(context));
    const unsigned int background = device != nullptr ? device->GetBackgroundColor() : 0;

    OdArray<OdUInt8> pixels = pdfSnapshotRenderedRows(page);
    OdSmartPtr<OdGiRasterImage> image;
    const int result = converter->ConvertPdfSnapshot(pixels, page.width(), page.height(),
                                                     background, image, underlay);
    if (result != 0 || image.isNull() || image->image().isNull())
    {
        io->Write(CTqString(L"\nThe page could not be converted."));
        return;
    }
    const QString target =
        file.absoluteDir().filePath(file.completeBaseName() + QStringLiteral("-snapshot.png"));
    if (!image->image().save(target, "PNG"))
    {
        io->Write(CTqString(QStringLiteral("\nUnable to write %1.").arg(target)));
        return;
    }
    io->Write(CTqString(QStringLiteral("\nConverted page written to %1.").arg(target)));
}
