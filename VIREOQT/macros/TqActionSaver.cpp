// The encoded form of recorded values and the record-level helpers of macro files.

#include "macros/TqActionSaver.h"

#include "macros/TqPropertyChangedImpl.h"
#include "macros/TqUserCommandImpl.h"
#include "macros/TqUserInteractionImpl.h"
#include "macros/TqUserSelectionImpl.h"

#include <OdGe/OdGePoint3d.h>

#include <QDataStream>
#include <QDomDocument>
#include <QIODevice>

namespace
{
// Converts recorded values to bytes and text, and moves lists of action records into and out of
// XML. On saving, TqGetActionSaver finds a record's saver, whose SaveXML fills an element; on
// loading, TqCreateSavedRecord picks the class from the type word and LoadXML fills the new
// record. ResBuf2ByteArray and ByteArray2ResBuf must stay mirror images, sharing these codes and
// the settings of prepare(), or stored values would no longer read back.
enum : qint32
{
    kActionSaverReal = 5001,
    kAngle = 5004,
    kText = 5005,
    kPoint = 5009,
    kInteger = 5010,
    kActionSaverKeyword = -5005,
    kCancel = -5002,
    kError = -5001
};

// Fixed stream settings: the byte layout of stored values must not change with Qt.
void prepare(QDataStream& stream)
{
    stream.setVersion(QDataStream::Qt_4_6);
    stream.setByteOrder(QDataStream::BigEndian);
    stream.setFloatingPointPrecision(QDataStream::DoublePrecision);
}

const QString kActionElement = QStringLiteral("action");
const QString kTypeAttribute = QStringLiteral("type");
} // namespace

// Writes the type code as four bytes, then the value: a real takes 12 bytes in all, a 3D point 28
// and an integer 8.
QByteArray CTqActionSaver::ResBuf2ByteArray(OdSmartPtr<OdResBuf> buffer) const
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    prepare(stream);
    const qint32 type = buffer->restype();
    stream << type;
    switch (type)
    {
    case kActionSaverReal:
    case kAngle:
        stream << buffer->getDouble();
        break;
    case kText:
        // QDataStream puts a 32-bit byte count before the UTF-16 text, so "AB" takes 4 + 4 + 4 =
        // 12 bytes.
        stream << QString(CTqString(buffer->getString()));
        break;
    case kPoint:
    {
        const OdGePoint3d point = buffer->getPoint3d();
        stream << point.x << point.y << point.z;
        break;
    }
    case kInteger:
        stream << qint32(buffer->getInt32());
        break;
    // Other types leave just their four-byte code. That is enough for -5005, -5002 and -5001,
    // which ByteArray2ResBuf rebuilds without a value; other codes read back as null.
    default:
        break;
    }
    return bytes;
}

// Once the type code is read and known, missing value bytes do not fail the call: the buffer keeps
// its type and gets zero or an empty text.
OdSmartPtr<OdResBuf> CTqActionSaver::ByteArray2ResBuf(QByteArray& bytes) const
{
    QDataStream stream(bytes);
    prepare(stream);
    qint32 type = 0;
    stream >> type;
    // Fewer than four bytes read as type 0, which gives no buffer.
    if (stream.status() != QDataStream::Ok)
        return OdSmartPtr<OdResBuf>();
    switch (type)
    {
    case kActionSaverKeyword:
    case kCancel:
    case kError:
        return OdResBuf::newRb(type);
    case kActionSaverReal:
    case kAngle:
    {
        double value = 0.0;
        stream >> value;
        OdSmartPtr<OdResBuf> buffer = OdResBuf::newRb(type);
        buffer->setDouble(stream.status() == QDataStream::Ok ? value : 0.0);
        return buffer;
    }
    case kText:
    {
        QString text;
        stream >> text;
        OdSmartPtr<OdResBuf> buffer = OdResBuf::newRb(type);
        buffer->setString(stream.status() == QDataStream::Ok ? OdString(CTqString(text))
                                                             : OdString());
        return buffer;
    }
    case kPoint:
    {
        double c[3] = {0.0, 0.0, 0.0};
        // A failed stream status persists, so coordinates read before the break are kept and the
        // rest stay 0. With 12 bytes after the type code, x is whole and y is cut, which gives (x,
        // 0, 0).
        for (double& coordinate : c)
        {
            double value = 0.0;
            stream >> value;
            if (stream.status() == QDataStream::Ok)
                coordinate = value;
        }
        OdSmartPtr<OdResBuf> buffer = OdResBuf::newRb(type);
        buffer->setPoint3d(OdGePoint3d(c[0], c[1], c[2]));
        return buffer;
    }
    case kInteger:
    {
        qint32 value = 0;
        stream >> value;
        OdSmartPtr<OdResBuf> buffer = OdResBuf::newRb(type);
        buffer->setInt32(stream.status() == QDataStream::Ok ? value : 0);
        return buffer;
    }
    default:
        return OdSmartPtr<OdResBuf>();
    }
}

QString CTqActionSaver::ToText(const QByteArray& bytes)
{
    // Base64 is plain ASCII, so Latin-1 loses nothing; the 12 bytes of a real become 16
    // characters.
    return QString::fromLatin1(bytes.toBase64());
}

QByteArray CTqActionSaver::FromText(const QString& text)
{
    // Lenient decoding skips every character outside the alphabet.
    return QByteArray::fromBase64(text.toLatin1());
}

CTqActionSaver* TqGetActionSaver(const OdSmartPtr<CTqActionRecord>& record)
{
    if (record.isNull())
        return nullptr;
    // The first class that queryX answers for decides. If that object is no CTqActionSaver, the
    // result is null and the remaining classes are not tried.
    const OdRxClass* const kinds[] = {CTqUserCommand::desc(), CTqUserInteraction::desc(),
                                      CTqPropertyChanged::desc(), CTqUserSelection::desc()};
    for (const OdRxClass* kind : kinds)
    {
        if (!kind)
            continue;
        OdRxObject* seen = record->queryX(kind);
        if (!seen)
            continue;
        // The record outlives the answer: the caller holds it.
        CTqActionSaver* saver = dynamic_cast<CTqActionSaver*>(seen);
        // Returns the reference that queryX added; otherwise each lookup would keep the record
        // alive for good.
        seen->release();
        return saver;
    }
    return nullptr;
}

OdSmartPtr<CTqActionRecord> TqCreateSavedRecord(const CTqString& typeWord)
{
    // Attaching takes over the reference the new object starts with. Adding another would leave
    // the record unfreed after its last pointer goes.
    if (typeWord.compare(CTqString(L"command")) == 0)
        return OdSmartPtr<CTqActionRecord>(new CTqUserCommandImpl, kOdRxObjAttach);
    if (typeWord.compare(CTqString(L"input")) == 0)
        return OdSmartPtr<CTqActionRecord>(new CTqUserInteractionImpl, kOdRxObjAttach);
    if (typeWord.compare(CTqString(L"selection")) == 0)
        return OdSmartPtr<CTqActionRecord>(new CTqUserSelectionImpl, kOdRxObjAttach);
    if (typeWord.compare(CTqString(L"property")) == 0)
        return OdSmartPtr<CTqActionRecord>(new CTqPropertyChangedImpl, kOdRxObjAttach);
    return OdSmartPtr<CTqActionRecord>();
}

void TqSaveActionElements(QDomElement& parent, const CTqActionRecordList& records)
{
    for (const OdSmartPtr<CTqActionRecord>& record : records)
    {
        CTqActionSaver* saver = TqGetActionSaver(record);
        if (!saver)
            continue;
        QDomElement element = parent.ownerDocument().createElement(kActionElement);
        // Appending only on success keeps a failed record from leaving an empty element. The type
        // attribute is not set here, so SaveXML has to write it for TqLoadActionElements to
        // recognize the element.
        if (saver->SaveXML(element))
            parent.appendChild(element);
    }
}

void TqLoadActionElements(const QDomElement& parent, CTqActionRecordList& records)
{
    TqForEachChildElement(parent, kActionElement,
                          [&records](QDomElement element)
                          {
                              OdSmartPtr<CTqActionRecord> record =
                                  TqCreateSavedRecord(CTqString(element.attribute(kTypeAttribute)));
                              // The record was made here, so its saver face is known without asking
                              // the class system (which may not have the record classes
                              // registered).
                              CTqActionSaver* saver = dynamic_cast<CTqActionSaver*>(record.get());
                              if (!saver)
                                  return;
                              // The record is filled before it joins the list, and joins it
                              // whatever LoadXML returns, so the file's order is kept.
                              saver->LoadXML(element);
                              records.append(record);
                          });
}
