#pragma once
// The face through which a saved action record writes itself to, and reads itself
// from, one element of a macro file; and the encoded form of a recorded value: one
// result buffer as big-endian bytes (type code, then the value), carried in the file
// as Base64. Command, input, selection and property records carry it.

#include <Tq/CTqActionRecord.h>
#include <Tq/CTqString.h>

#include <QByteArray>
#include <QDomElement>
#include <QString>

class CTqActionSaver
{
public:
    virtual ~CTqActionSaver() = default;

    // Writes the record into element; the caller appends element to its parent only
    // when the result is true.
    virtual bool SaveXML(QDomElement& element) = 0;
    // Fills the record from element; callers do not consult the result.
    virtual bool LoadXML(QDomElement& element) = 0;

    // The encoded value of buffer alone (its next link is not followed); buffer must
    // not be null.
    QByteArray ResBuf2ByteArray(OdSmartPtr<OdResBuf> buffer) const;
    // A new buffer from the bytes; null when they hold no type that reads back
    // (real, angle, text, 3D point, 32-bit integer, or the keyword, cancel and error
    // status codes).
    OdSmartPtr<OdResBuf> ByteArray2ResBuf(QByteArray& bytes) const;

    // The text form of an encoded value and back: Base64, reading skips every
    // character outside the alphabet.
    static QString ToText(const QByteArray& bytes);
    static QByteArray FromText(const QString& text);
};

// The saver face of a record: for a command, input, property or selection record
// (asked in that order through queryX), the record itself seen as its saver; else
// null. The pointer is borrowed and valid while the record lives.
CTqActionSaver* TqGetActionSaver(const OdSmartPtr<CTqActionRecord>& record);

// A new empty record for the type word of a macro file's "action" element
// ("command", "input", "selection", "property", compared exactly); null for any
// other word. The record holds one reference, adopted by the returned pointer.
OdSmartPtr<CTqActionRecord> TqCreateSavedRecord(const CTqString& typeWord);

// The children named name of element, by the rule every macro-file reader uses: the
// first element of that name anywhere below element, in document order, then its
// following siblings of the same name.
template <class Visit>
void TqForEachChildElement(const QDomElement& element, const QString& name, Visit visit)
{
    for (QDomElement child = element.elementsByTagName(name).item(0).toElement(); !child.isNull();
         child = child.nextSiblingElement(name))
        visit(child);
}
// Writes the records that have a saver as "action" children of parent, in order;
// records without a saver are left out.
void TqSaveActionElements(QDomElement& parent, const CTqActionRecordList& records);
// Reads the "action" children of parent of the four saved kinds, in order, and
// appends each new record to records; elements of any other type word, or without
// one, are skipped with everything inside them.
void TqLoadActionElements(const QDomElement& parent, CTqActionRecordList& records);
