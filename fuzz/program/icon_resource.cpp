// Icon resource files named by customisation files: the compiled resource data moved
// below the private folder, registered, and every file in it read.

#include "TqFuzzTarget.h"

#include "customization/TqIconResourceFile.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QResource>

#include <cstdlib>

namespace
{
class IconResource : public TqFuzzTarget
{
public:
    void Run(const std::uint8_t* data, std::size_t size) override
    {
        const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
        const QByteArray wrapped = CTqIconResourceFile::Wrap(input, QStringLiteral("fuzzicons"));
        if (wrapped.isEmpty())
            return;
        const auto* tree = reinterpret_cast<const uchar*>(wrapped.constData());
        if (!QResource::registerResource(tree))
            return;
        {
            QDirIterator files(QStringLiteral(":/fuzzicons"),
                               QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                               QDirIterator::Subdirectories);
            int read = 0;
            while (files.hasNext() && read < 1000)
            {
                QFile file(files.next());
                if (file.open(QIODevice::ReadOnly))
                    file.readAll();
                ++read;
            }
        }
        // The data must not go while Qt still holds it.
        if (!QResource::unregisterResource(tree))
            std::abort();
    }
};
} // namespace

TQ_FUZZ_TARGET(icon_resource, IconResource);
