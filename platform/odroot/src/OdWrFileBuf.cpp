/*
 * Write stream over a QFile. The path constructor and createObject both lead to open, which closes
 * the previous file, checks the creation disposition against what exists on disk, and hands the
 * opened QFile to setFile. A failed close is reported by close as an exception.
 */
#include <OdRoot/OdWrFileBuf.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRxObjectImpl.h>

#include "QtStrings.h"

#include <QFile>

OdWrFileBuf::OdWrFileBuf() = default;

OdWrFileBuf::OdWrFileBuf(const OdString& path, Oda::FileShareMode shareMode,
                         Oda::FileAccessMode accessMode, Oda::FileCreationDisposition creation)
{
    open(path, shareMode, accessMode, creation);
}

// Ignores the result of closeFile instead of calling close, because an exception leaving a
// destructor would end the program.
OdWrFileBuf::~OdWrFileBuf()
{
    // Whoever cares whether the last bytes reached the disk closes first.
    closeFile();
}

OdSmartPtr<OdWrFileBuf> OdWrFileBuf::createObject(const OdString& path,
                                                  Oda::FileShareMode shareMode,
                                                  Oda::FileAccessMode accessMode,
                                                  Oda::FileCreationDisposition creation)
{
    return OdSmartPtr<OdWrFileBuf>(
        new OdRxObjectImpl<OdWrFileBuf>(path, shareMode, accessMode, creation), kOdRxObjAttach);
}

void OdWrFileBuf::open(const OdString& path, Oda::FileShareMode, Oda::FileAccessMode accessMode,
                       Oda::FileCreationDisposition creation)
{
    // If closing the previous file fails, this throws before the new path is looked at.
    close();
    auto file = std::make_unique<QFile>(odroot::internal::toQString(path));
    const bool exists = file->exists();
    bool allowed = !path.isEmpty();
    if (creation == Oda::kCreateNew && exists)
        allowed = false;
    if (creation == Oda::kOpenExisting && !exists)
        allowed = false;
    QIODevice::OpenMode mode = QIODevice::WriteOnly;
    if (accessMode & Oda::kFileRead)
        mode |= QIODevice::ReadOnly;
    // With read access added, Qt would otherwise keep the content of an existing file.
    if (creation == Oda::kCreateAlways)
        mode |= QIODevice::Truncate;
    // allowed is tested first, so a refused request neither creates nor empties a file.
    if (!allowed || !file->open(mode))
        throw OdError_CantOpenFile(path);
    setFile(std::move(file), path);
}

void OdWrFileBuf::close()
{
    if (!closeFile())
        throw OdError(OdResult(50)); // "File write error"
}
