#pragma once
// One unit of the units file: a definition ("$" line with its "=" and ">" lines) or
// a synonym list ("%" line). The API object reads the file into a list of these at
// its first unit conversion and owns them until it is destroyed.

#include <QString>

#include <utility>

class CTqUnitRecord
{
public:
    enum Kind : char
    {
        kDefinition = 'F',
        kSynonyms = 'V'
    };

    CTqUnitRecord(Kind kind, QString names) : m_kind(kind), m_names(std::move(names)) {}

    // Upper-case names separated by blanks, with one blank before the first and after
    // the last, so that " NAME " matches one whole name.
    const QString& names() const { return m_names; }
    // The first name, framed by blanks as the names are.
    QString firstName() const { return m_names.left(m_names.indexOf(QLatin1Char(' '), 1) + 1); }
    // Definitions: the unit the definition refers to, framed the same way; empty until
    // the "=" line is read.
    const QString& reference() const { return m_reference; }
    void setReference(const QString& reference) { m_reference = reference; }
    // Value in the reference unit = value * factor + offset.
    double factor() const { return m_factor; }
    void setFactor(double factor) { m_factor = factor; }
    double offset() const { return m_offset; }
    void setOffset(double offset) { m_offset = offset; }
    Kind kind() const { return m_kind; }
    bool isDefinition() const { return m_kind == kDefinition; }

private:
    Kind m_kind;
    QString m_names;
    QString m_reference;
    double m_factor = 0.0;
    double m_offset = 0.0;
};
