#include "TqSysVarSignedXML.h"

#include <Tq/CTqCryptLib.h>
#include <Tq/TqRegistrations.h>

#include <QFile>
#include <QXmlStreamReader>

const unsigned char TqSysVarSignedXML::pubKey[526] = {};
const char TqSysVarSignedXML::password[39] = "{00000000-0000-0000-0000-000000000000}";

QByteArray* TqSysVarSignedXML::tqLoadFile(const CTqString& path)
{
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto* content = new QByteArray;
    char chunk[1024];
    qint64 read = 0;
    while ((read = file.read(chunk, sizeof chunk)) > 0)
        content->append(chunk, static_cast<int>(read));
    return content;
}

bool TqSysVarSignedXML::open(const QByteArray& file, QByteArray& plain)
{
    CTqCryptLib* crypt = GetCTqCryptLib();
    if (crypt == nullptr)
        return false;
    const QByteArray key(reinterpret_cast<const char*>(pubKey), sizeof pubKey);
    if (!crypt->Verify(file, key))
        return false;
    return crypt->Decipher(file, QByteArray(password), plain);
}

bool TqSysVarSignedXML::readAliases(const QByteArray& xml, AliasMap& into)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
    {
        if (reader.readNext() != QXmlStreamReader::StartElement ||
            reader.name() != QLatin1String("CommandVar"))
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        // An element without both attributes is skipped: no name from an earlier
        // element is reused.
        if (!attributes.hasAttribute(QLatin1String("name")) ||
            !attributes.hasAttribute(QLatin1String("mappedName")))
            continue;
        const CTqString name(attributes.value(QLatin1String("name")).toString().toUpper());
        const CTqString mapped(attributes.value(QLatin1String("mappedName")).toString().toUpper());
        into.emplace(mapped, name);
        into.emplace(name, name);
    }
    if (reader.hasError())
    {
        into.clear();
        return false;
    }
    return true;
}
