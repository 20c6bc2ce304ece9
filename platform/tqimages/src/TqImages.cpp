#include <TqImages/CTqImages.h>

#include <QFileInfo>
#include <QString>

namespace
{
constexpr int kImagesOk = 5100;
constexpr int kImagesFailed = -5001;

QString imagesKey(const wchar_t* name)
{
    return name == nullptr ? QString() : QString::fromWCharArray(name).toUpper();
}

struct ImageEntry
{
    QString file;
    unsigned short type = 0;
};
} // namespace

struct CTqImages::Libraries
{
    std::map<QString, std::map<QString, ImageEntry>> byName;
};

CTqImages::CTqImages() : m_libraries(std::make_unique<Libraries>()) {}

CTqImages::~CTqImages() = default;

unsigned short CTqImages::ZVLB_GetImageType(const wchar_t* library, const wchar_t* image) const
{
    const auto found = m_libraries->byName.find(imagesKey(library));
    if (found == m_libraries->byName.end())
        return 0;
    const auto entry = found->second.find(imagesKey(image));
    return entry == found->second.end() ? 0 : entry->second.type;
}

int CTqImages::ZVLB_AddImageLib(const wchar_t* library, const wchar_t* image, const wchar_t* file,
                                unsigned short type)
{
    const QString libraryKey = imagesKey(library);
    const QString imageKey = imagesKey(image);
    if (libraryKey.isEmpty() || imageKey.isEmpty() || type == 0 || file == nullptr)
        return kImagesFailed;
    const QFileInfo source(QString::fromWCharArray(file));
    if (!source.isFile() || !source.isReadable())
        return kImagesFailed;
    m_libraries->byName[libraryKey][imageKey] = {source.absoluteFilePath(), type};
    return kImagesOk;
}

int CTqImages::ZVLB_DelImageLib(const wchar_t* library, const wchar_t* image)
{
    const auto found = m_libraries->byName.find(imagesKey(library));
    if (found == m_libraries->byName.end() || found->second.erase(imagesKey(image)) == 0)
        return kImagesFailed;
    if (found->second.empty())
        m_libraries->byName.erase(found);
    return kImagesOk;
}
