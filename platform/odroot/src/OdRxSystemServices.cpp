#include <OdRoot/OdRxSystemServices.h>

#include <OdRoot/OdError.h>
#include <OdRoot/OdRdFileBuf.h>
#include <OdRoot/OdWrFileBuf.h>

#include "QtStrings.h"
#include "RxInternals.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>
#include <QtGlobal>

namespace
{
// Texts of the codes the root library raises itself, as the program's message table
// has them; used when no services are set.
struct BuiltinMessage
{
    unsigned int code;
    const wchar_t* text;
};
constexpr BuiltinMessage kBuiltinMessages[] = {
    {0, L"No error"},
    {3, L"Not implemented yet"},
    {4, L"Not Applicable"},
    {5, L"Invalid input"},
    {26, L"Key Not Found"},
    {28, L"Invalid index"},
    {46, L"Unexpected end of file"},
    {48, L"Can't open file"},
    {51, L"No filename"},
    {62, L"Not opened for write"},
    {63, L"Not that kind of class"},
    {68, L"Invalid ResBuf"},
    {254, L"Not initialized yet"},
    {313, L"Extended error"},
    {447, L"Tx application error"},
    {478, L"System Variable \"%ls\""},
    {807, L"Requires an integer between %d and %d."},
    {808, L"Requires a real between %g and %g."},
    {809, L"Requires %d or %d only."},
};

OdInt64 fileTime(const OdString& path, bool modified)
{
    const QFileInfo info(odroot::internal::toQString(path));
    if (!info.exists())
        return -1;
    const QDateTime time = modified ? info.lastModified() : info.birthTime();
    return (time.isValid() ? time : info.lastModified()).toSecsSinceEpoch();
}
} // namespace

OdString odroot::internal::builtinMessage(unsigned int code, va_list* args)
{
    for (const BuiltinMessage& message : kBuiltinMessages)
    {
        if (message.code != code)
            continue;
        if (!args)
            return OdString(message.text);
        OdString text;
        va_list copy;
        va_copy(copy, *args);
        text.formatV(message.text, copy);
        va_end(copy);
        return text;
    }
    OdString text;
    text.format(L"Error %u", code);
    return text;
}

OdStreamBufPtr OdRxSystemServices::createFile(const OdString& path, Oda::FileAccessMode accessMode,
                                              Oda::FileShareMode shareMode,
                                              Oda::FileCreationDisposition creation)
{
    if (path.isEmpty())
        throw OdError(eNoFileName);
    if (!(accessMode & Oda::kFileWrite))
        return OdRdFileBuf::createObject(path);
    return OdWrFileBuf::createObject(path, shareMode, accessMode, creation);
}

bool OdRxSystemServices::accessFile(const OdString& path, int mode)
{
    const QFileInfo info(odroot::internal::toQString(path));
    if (!info.exists())
        return false;
    const unsigned int bits = unsigned(mode);
    if ((bits & Oda::kFileRead) && !info.isReadable())
        return false;
    if ((bits & Oda::kFileWrite) && !info.isWritable())
        return false;
    return true;
}

OdInt64 OdRxSystemServices::getFileCTime(const OdString& path)
{
    return fileTime(path, false);
}

OdInt64 OdRxSystemServices::getFileMTime(const OdString& path)
{
    return fileTime(path, true);
}

OdInt64 OdRxSystemServices::getFileSize(const OdString& path)
{
    const QFileInfo info(odroot::internal::toQString(path));
    return info.exists() ? OdInt64(info.size()) : -1;
}

OdString OdRxSystemServices::formatMessage(unsigned int code, va_list* argList)
{
    return odroot::internal::builtinMessage(code, argList);
}

OdString OdRxSystemServices::formatMsg(unsigned int code, ...)
{
    va_list args;
    va_start(args, code);
    OdString text = formatMessage(code, &args);
    va_end(args);
    return text;
}

OdCodePageId OdRxSystemServices::systemCodePage() const
{
    return CP_ANSI_1252;
}

OdString OdRxSystemServices::createGuid()
{
    return odroot::internal::toOdString(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

OdRxModule* OdRxSystemServices::loadModule(const OdString& moduleFileName, bool silent)
{
    return odroot::internal::loadModuleFile(moduleFileName, silent);
}

void OdRxSystemServices::unloadModule(OdRxModule* pModule)
{
    odroot::internal::unloadModuleFile(pModule);
}

OdString OdRxSystemServices::findModule(const OdString& moduleFileName)
{
    return odroot::internal::findModuleFile(moduleFileName);
}

void OdRxSystemServices::warning(const OdString& message)
{
    qWarning("%s", qPrintable(odroot::internal::toQString(message)));
}

void OdRxSystemServices::warning(const char*, const OdString& message)
{
    warning(message);
}

OdResult OdRxSystemServices::initModelerLibrary()
{
    return eNotImplementedYet;
}

OdResult OdRxSystemServices::uninitModelerLibrary()
{
    return eNotImplementedYet;
}
