#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbDictionary.h>
#include <OdDb/OdDbRasterImageDef.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <OdDb/OdDbBaseHostAppServices.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSize>
#include <QString>

ODDB_DEFINE_MEMBERS(OdDbRasterImageDef, OdDbObject, L"IMAGEDEF")

namespace
{
const OdChar* const kRasterImageDefMarker = OdDbRasterImageDef::kMarker;
const OdChar* const kDictionaryKey = L"ACAD_IMAGE_DICT";
const OdDbFieldDef kFileName{kRasterImageDefMarker, 1, L""};
const OdDbFieldDef kRasterImageDefSize{kRasterImageDefMarker, 10, 0.0, 0.0};
const OdDbFieldTable s_rasterImageDefFields(kRasterImageDefMarker, {{kRasterImageDefMarker, 90, 0},
                                        kFileName,
                                        kRasterImageDefSize,
                                        {kRasterImageDefMarker, 11, 1.0, 1.0},
                                        {kRasterImageDefMarker, 280, 1},
                                        {kRasterImageDefMarker, 281, 0}});

OdString baseName(const OdString& path)
{
    std::wstring name(path.c_str());
    const std::size_t slash = name.find_last_of(L"/\\");
    if (slash != std::wstring::npos)
        name.erase(0, slash + 1);
    const std::size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos && dot > 0)
        name.erase(dot);
    return OdString(name.empty() ? L"image" : name.c_str());
}
} // namespace

OdDbRasterImageDef::OdDbRasterImageDef()
{
    appendSubclassMarker(kRasterImageDefMarker);
}

OdDbObjectId OdDbRasterImageDef::imageDictionary(OdDbDatabase* database)
{
    if (database == nullptr)
        return OdDbObjectId();
    OdDbDictionaryPtr named = OdDbDictionary::cast(
        database->getNamedObjectsDictionaryId().openObject(OdDb::kForRead).get());
    return named.isNull() ? OdDbObjectId() : named->getAt(OdString(kDictionaryKey));
}

OdDbObjectId OdDbRasterImageDef::createImageDictionary(OdDbDatabase* database)
{
    const OdDbObjectId existing = imageDictionary(database);
    if (!existing.isNull() || database == nullptr)
        return existing;
    OdDbDictionaryPtr named = OdDbDictionary::cast(
        database->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
    if (named.isNull())
        return OdDbObjectId();
    OdDbDictionaryPtr images = OdDbDictionary::createObject();
    return named->setAt(OdString(kDictionaryKey), images.get());
}

OdString OdDbRasterImageDef::suggestName(const OdDbObjectId& imageDictionary,
                                         const OdString& filePath)
{
    const OdString base = baseName(filePath);
    OdDbDictionaryPtr images =
        OdDbDictionary::cast(imageDictionary.openObject(OdDb::kForRead).get());
    if (images.isNull() || !images->has(base))
        return base;
    for (int n = 1;; ++n)
    {
        OdString candidate;
        candidate.format(L"%ls_%d", base.c_str(), n);
        if (!images->has(candidate))
            return candidate;
    }
}

OdString OdDbRasterImageDef::sourceFileName() const
{
    return fieldString(kFileName);
}

void OdDbRasterImageDef::setSourceFileName(const OdString& path)
{
    setFieldString(kFileName, path);
}

OdGeVector2d OdDbRasterImageDef::size() const
{
    const OdGePoint2d pixels = fieldPoint2d(kRasterImageDefSize);
    return {pixels.x, pixels.y};
}

void OdDbRasterImageDef::setSize(const OdGeVector2d& pixels)
{
    setFieldPoint2d(kRasterImageDefSize, OdGePoint2d(pixels.x, pixels.y));
}

OdString OdDbRasterImageDef::searchedName(const OdString& sourceFileName)
{
    QString name = QString::fromWCharArray(sourceFileName.c_str());
    // Drawings made on Windows keep their paths with backslashes.
    if (!QFileInfo::exists(name))
        name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return OdString(name.toStdWString().c_str());
}

OdString OdDbRasterImageDef::resolvedFileName() const
{
    const OdString given = sourceFileName();
    if (given.isEmpty())
        return OdString();
    QString name = QString::fromWCharArray(given.c_str());
    // Only a file on this machine is read: a drawing never makes the program fetch
    // a picture from elsewhere.
    if (name.contains(QLatin1String("://")))
        return OdString();
    name = QString::fromWCharArray(searchedName(given).c_str());
    const QFileInfo file(name);
    if (file.isAbsolute() && file.isFile())
        return OdString(file.absoluteFilePath().toStdWString().c_str());
    OdDbDatabase* drawing = database();
    if (file.isRelative() && drawing != nullptr)
    {
        const QString drawingFile = QString::fromWCharArray(drawing->getFilename().c_str());
        if (!drawingFile.isEmpty())
        {
            const QFileInfo beside(QFileInfo(drawingFile).absoluteDir().filePath(name));
            if (beside.isFile())
                return OdString(QDir::cleanPath(beside.absoluteFilePath()).toStdWString().c_str());
        }
    }
    OdDbBaseHostAppServices* services = drawing != nullptr ? drawing->appServices() : nullptr;
    if (services == nullptr)
        return file.isFile() ? OdString(file.absoluteFilePath().toStdWString().c_str())
                             : OdString();
    return services->findFile(OdString(name.toStdWString().c_str()), drawing,
                              OdDbBaseHostAppServices::kEmbeddedImageFile);
}

OdString OdDbRasterImageDef::unreadableReason() const
{
    if (sourceFileName().isEmpty())
        return OdString(L"the image names no file");
    const OdString path = resolvedFileName();
    if (path.isEmpty())
        return OdString(L"the file is not found");
    QImageReader reader(QString::fromWCharArray(path.c_str()));
    if (!reader.canRead())
        return OdString(L"the file is not an image this program reads");
    const QSize pixels = reader.size();
    // Qt refuses pictures above its allocation limit (in megabytes), four bytes a pixel.
    const int limit = QImageReader::allocationLimit();
    if (pixels.isValid() && limit > 0 &&
        double(pixels.width()) * double(pixels.height()) * 4.0 > double(limit) * 1024.0 * 1024.0)
        return OdString(QStringLiteral("the image is too large (%1 x %2 pixels)")
                            .arg(pixels.width())
                            .arg(pixels.height())
                            .toStdWString()
                            .c_str());
    return OdString();
}

OdGiRasterImagePtr OdDbRasterImageDef::image() const
{
    const OdString path = sourceFileName();
    if (m_imageTried && path == m_imageFrom)
        return m_image;
    m_imageTried = true;
    m_imageFrom = path;
    m_image = OdGiRasterImagePtr();
    if (!unreadableReason().isEmpty())
        return m_image;
    const QImage picture(QString::fromWCharArray(resolvedFileName().c_str()));
    if (picture.isNull())
        return m_image;
    OdGiRasterImagePtr loaded = OdRxObjectImpl<OdGiRasterImage>::createObject();
    loaded->setImage(picture);
    m_image = loaded;
    return m_image;
}
