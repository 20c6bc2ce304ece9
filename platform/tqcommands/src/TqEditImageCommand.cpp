#include "TqEditImageCommand.h"

#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbRasterImage.h>
#include <OdDb/OdDbRasterImageDef.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint3d.h>

#include <QFileInfo>
#include <QImageReader>
#include <QSize>
#include <QString>

#include <cmath>

namespace
{
constexpr int kNoZero = 2;
constexpr int kNoNegative = 4;
const wchar_t* const kFilter =
    L"Image (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff)&*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;"
    L"*.tiff";
} // namespace

CTqEditImageCommand::CTqEditImageCommand() : CTqModuleCommand(L"EDITIMAGE", 0) {}

void CTqEditImageCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    CTqKeywordArray keywords;
    keywords.push_back({CTqString(L"_Attach"), CTqString(L"Attach")});
    io->Initget(0, keywords);
    const CTqString attach(L"Attach");
    CTqString chosen;
    if (!AskKeyword(io, io->GetPromptKeyword(CTqString(L"Enter an image option [Attach]"), &attach),
                    attach, chosen))
        return;
    if (!chosen.empty() && !chosen.equalNoCase(attach))
    {
        io->Write(CTqString(L"\nUnknown image option."));
        return;
    }
    Attach(context);
}

void CTqEditImageCommand::Attach(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    OdDbDatabase* database = Database(context);
    bool dialog = UseFileDialog();
    CTqUserIO::_FileNameRetVal status = CTqUserIO::kFileNameNone;
    CTqString name;
    if (!Accept(io->GetFileName(dialog, CTqString(L"Enter image file name"), CTqString(L""),
                                &status, &name, 0, CTqUserIO::kFileOpen,
                                CTqString(L"Select Image File"), CTqString(L"png"),
                                CTqString(kFilter), CTqString(L""), nullptr, nullptr,
                                CTqUserIO::kFileFlagsNone, nullptr)))
        return;
    name.trim();
    const QString path = QFileInfo(name.toQString()).absoluteFilePath();
    // Only the header is read: the picture's size fixes the image's proportions.
    QImageReader reader(path);
    const QSize pixels = reader.size();
    QString reason;
    if (name.empty())
        reason = QStringLiteral("no file was named");
    else
    {
        const OdDbRasterImageDefPtr probe = OdDbRasterImageDef::createObject();
        probe->setSourceFileName(OdString(path.toStdWString().c_str()));
        reason = QString::fromWCharArray(probe->unreadableReason().c_str());
        if (reason.isEmpty() && pixels.isEmpty())
            reason = QStringLiteral("the file is not an image this program reads");
    }
    if (!reason.isEmpty())
    {
        io->Write(CTqString(QStringLiteral("\nCannot read the image file %1: %2.")
                                .arg(name.toQString(), reason))
                      .EncodeHTML());
        return;
    }

    OdGePoint3d origin;
    io->Initget(0, CTqKeywordArray());
    if (!Accept(io->GetPoint(io->GetPromptPoint(CTqString(L"Specify insertion point"), &origin),
                             &origin, nullptr, &origin)))
        return;
    double scale = 1.0;
    io->Initget(kNoZero | kNoNegative, CTqKeywordArray());
    if (!Accept(io->GetDist(io->GetPromptDist(CTqString(L"Specify scale factor"), &scale), &scale,
                            &origin, &scale)))
        return;
    // A direction, as a text's rotation is.
    double rotation = database->getANGBASE();
    io->Initget(0, CTqKeywordArray());
    if (!Accept(
            io->GetOrient(io->GetPromptAngle(CTqString(L"Specify rotation angle"), &rotation, true),
                         &rotation, &origin, &rotation)))
        return;
    // A picture without a resolution of its own is one drawing unit wide at scale 1.
    const double width = pixels.width();
    const double height = pixels.height();
    OdGeVector3d u(scale, 0, 0);
    OdGeVector3d v(0, scale * height / width, 0);
    OdGeMatrix3d turn;
    turn.setToRotation(rotation, OdGeVector3d::kZAxis);
    u.transformBy(turn);
    v.transformBy(turn);

    OdDbRasterImagePtr image = OdDbRasterImage::createObject();
    image->setImageDefId(DefinitionFor(database, CTqString(path), width, height));
    image->setImageSize(OdGeVector2d(width, height));
    // Saved shown, and shown turned as it may be: other readers take an image without
    // these flags for its frame alone.
    image->setDisplayOpt(OdDbRasterImage::kShow, true);
    image->setDisplayOpt(OdDbRasterImage::kShowUnAligned, true);
    if (!image->setOrientation(origin, u, v))
    {
        io->Write(CTqString(L"\nThe image cannot be placed at that scale."));
        return;
    }
    AppendEntity(database, image.get());
}

OdDbObjectId CTqEditImageCommand::DefinitionFor(OdDbDatabase* database, const CTqString& path,
                                                double width, double height)
{
    const OdDbObjectId dictionaryId = OdDbRasterImageDef::createImageDictionary(database);
    OdDbDictionaryPtr images =
        OdDbDictionary::cast(dictionaryId.safeOpenObject(OdDb::kForWrite).get());
    for (const auto& [key, id] : images->entries())
    {
        OdDbRasterImageDefPtr known = OdDbRasterImageDef::cast(id.openObject().get());
        if (!known.isNull() && known->sourceFileName() == OdString(path))
            return id;
    }
    OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
    definition->setSourceFileName(OdString(path));
    definition->setSize(OdGeVector2d(width, height));
    return images->setAt(OdDbRasterImageDef::suggestName(dictionaryId, OdString(path)),
                         definition.get());
}
