/*
 * Compares two string lists and writes the difference as child elements of an XML section, and
 * applies such a section to a list. Entries match by string value alone, so a pure change of order
 * produces no entry. The templates in the header use the position reader to place ordered items.
 */
#include "customization/TqUIPatch.h"

#include <QDomDocument>

bool CTqUIPatch::CreateArrayDiff(QDomElement& section, const std::vector<CTqString>& current,
                                 const std::vector<CTqString>& reference)
{
    QDomDocument document = section.ownerDocument();
    // Each string of the current list strikes one equal entry from this copy, and whatever
    // survives becomes "removed". With reference {a, a, b} and current {a, c}, this writes "added"
    // c, then "removed" a and b.
    std::vector<CTqString> remaining = reference;
    bool written = false;
    for (const CTqString& value : current)
    {
        if (std::find(reference.begin(), reference.end(), value) != reference.end())
        {
            auto left = std::find(remaining.begin(), remaining.end(), value);
            if (left != remaining.end())
                remaining.erase(left);
            continue;
        }
        QDomElement added = document.createElement(QStringLiteral("added"));
        added.setAttribute(QStringLiteral("value"), value.toQString());
        section.appendChild(added);
        written = true;
    }
    for (const CTqString& value : remaining)
    {
        QDomElement removed = document.createElement(QStringLiteral("removed"));
        removed.setAttribute(QStringLiteral("value"), value.toQString());
        section.appendChild(removed);
        written = true;
    }
    return written;
}

void CTqUIPatch::ApplyCollectionDiff(const QDomElement& section, std::vector<CTqString>& list)
{
    if (section.isNull())
        return;
    // A missing "value" attribute reads as an empty string, the same as an empty one.
    const auto value = [](const QDomElement& entry)
    { return CTqString(entry.attribute(QStringLiteral("value"), QStringLiteral(""))); };
    for (QDomElement removed = section.firstChildElement(QStringLiteral("removed"));
         !removed.isNull(); removed = removed.nextSiblingElement(QStringLiteral("removed")))
    {
        auto found = std::find(list.begin(), list.end(), value(removed));
        if (found != list.end())
            list.erase(found);
    }
    for (QDomElement added = section.firstChildElement(QStringLiteral("added")); !added.isNull();
         added = added.nextSiblingElement(QStringLiteral("added")))
        list.push_back(value(added));
}

int CTqUIPatch::Position(const QDomElement& entry, const char* attribute)
{
    // Text such as "12px" or a number too large for int fails the conversion and also gives 0.
    bool ok = false;
    const int value = entry.attribute(QLatin1String(attribute)).toInt(&ok, 10);
    return ok ? value : 0;
}
