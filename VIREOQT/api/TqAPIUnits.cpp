// Unit conversion by name for add-ons and the LISP engine, with the definitions of
// the units file "morv.unt": its reader and the conversion along chains of
// definitions to a common unit.

#include "api/KsxNarrowForward.h"
#include "api/TqUnitRecord.h"
#include "api/TqAPIImpl.h"

#include <Tq/CTqString.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUserIO.h>
#include <Tq/TqRegistrations.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdDbDatabase.h>

#include <QCoreApplication>
#include <QFile>

namespace
{
// The reader takes a line in chunks of at most this many bytes.
constexpr qint64 kUnitsChunkBytes = 80;
const wchar_t* const kUnitsFileName = L"morv.unt";

// The leading run of characters a number of the file may hold.
int unitsNumberRun(const QString& line)
{
    // Blanks belong to the set, so the run takes in the blank in front of a number and those
    // behind it. In " 2.54 CM" it is 6 characters long and stops at C, while in " CM" it is 1.
    static const QString kNumberCharacters = QStringLiteral(" +-.0123456789");
    int length = 0;
    while (length < line.size() && kNumberCharacters.contains(line.at(length)))
        ++length;
    return length;
}

// The blanks on both sides let a plain text search match whole names: " IN " is found in " INCH IN
// " but not in " INCH ".
QString unitsFramed(const QString& text)
{
    return QLatin1Char(' ') + text + QLatin1Char(' ');
}

// A number of the file read as a distance: 5100 with the value, or the reader's code.
int unitsReadNumber(const CTqAPIImpl& api, const QString& text, double& value)
{
    const CTqUserIO* io = api.GetUserIO();
    const CTqUnitsFormatter* formatter = io != nullptr ? io->GetUnitsFormatter() : nullptr;
    // Without a drawing the formatter reads decimal numbers in every form.
    const CTqUnitsFormatter fallback;
    // The fallback keeps units readable when there is no user IO object or no formatter, so
    // loading the file does not depend on them.
    return (formatter != nullptr ? formatter : &fallback)->StringToDistance(value, CTqString(text), false);
}

// One reading of the file: the record in hand and where the reader stands.
class UnitsFileReader
{
public:
    // The api object and the list are held by reference and must outlive the reader. Records are
    // appended to the caller's list while reading, and the file name serves the error message.
    UnitsFileReader(CTqAPIImpl& api, std::vector<std::unique_ptr<CTqUnitRecord>>& units,
                    const CTqString& fileName)
        : m_api(api), m_units(units), m_fileName(fileName)
    {
    }

    int read(QFile& file)
    {
        while (!file.atEnd())
        {
            // A line longer than the limit arrives in several chunks. Each is interpreted by its
            // own first character and counted as a line of its own.
            const QByteArray chunk = file.readLine(kUnitsChunkBytes + 1);
            // After a read error the file may never report its end, so an empty chunk with an
            // error set has to leave the loop.
            if (chunk.isEmpty() && file.error() != QFile::NoError)
                break;
            ++m_lineNumber;
            const int status = readLine(QString::fromLocal8Bit(chunk));
            if (status != tqres::kOk)
                return status;
        }
        // No further '$' or '%' line follows the last definition, so it has to be closed here or
        // it would be lost.
        return closeInHand();
    }

private:
    int readLine(QString line)
    {
        if (line.startsWith(QLatin1Char(';')))
            return tqres::kOk;
        // The line end is stripped by hand, and a line left empty is skipped, because the access
        // to its first character below needs at least one.
        while (!line.isEmpty() && (line.back() == QLatin1Char(' ') || line.back() == QLatin1Char('\t') ||
                                   line.back() == QLatin1Char('\r') || line.back() == QLatin1Char('\n')))
            line.chop(1);
        if (line.isEmpty())
            return tqres::kOk;
        const QChar kind = line.at(0);
        // The kind character gives way to a blank and commas become blanks. "$inch,in" turns into
        // " inch in", and the branch below makes it " INCH IN ", with each name framed for the
        // search.
        line = QLatin1Char(' ') + line.mid(1).replace(QLatin1Char(','), QLatin1Char(' '));
        switch (kind.unicode())
        {
        case '$':
        {
            // A new definition ends the previous one, which must be complete by now. The new
            // record is held back until its relation has been read.
            const int status = closeInHand();
            if (status != tqres::kOk)
                return status;
            m_inHand = std::make_unique<CTqUnitRecord>(CTqUnitRecord::kDefinition, (line + QLatin1Char(' ')).toUpper());
            return tqres::kOk;
        }
        case '%':
        {
            const int status = closeInHand();
            if (status != tqres::kOk)
                return status;
            // A synonym line is complete in itself and joins the list at once. Nothing is in hand
            // afterwards, so a '=' or '>' line needs a new '$' line first.
            m_units.push_back(std::make_unique<CTqUnitRecord>(CTqUnitRecord::kSynonyms, (line + QLatin1Char(' ')).toUpper()));
            return tqres::kOk;
        }
        case '=':
            return readRelation(line);
        case '>':
            return readOffset(line);
        default:
            return tqres::kOk;
        }
    }

    int readRelation(const QString& line)
    {
        if (m_inHand == nullptr)
            return misplaced();
        const int run = unitsNumberRun(line);
        double factor = 1.0;
        // The line starts with a blank, so a run of 1 means that no number was given and the
        // factor stays 1. "=2.54 CM" gives the factor 2.54 and the reference " CM ".
        if (run >= 2)
        {
            const int status = unitsReadNumber(m_api, line.left(run).trimmed(), factor);
            if (status != tqres::kOk)
                return status;
        }
        m_inHand->setFactor(factor);
        int rest = run;
        while (rest < line.size() && line.at(rest) == QLatin1Char(' '))
            ++rest;
        m_inHand->setReference(unitsFramed(line.mid(rest)).toUpper());
        return tqres::kOk;
    }

    int readOffset(const QString& line)
    {
        if (m_inHand == nullptr)
            return misplaced();
        // The offset is found like the factor, but nothing behind the number is used. Without a
        // number it is 0.
        const int run = unitsNumberRun(line);
        double offset = 0.0;
        if (run >= 2)
        {
            const int status = unitsReadNumber(m_api, line.left(run), offset);
            if (status != tqres::kOk)
                return status;
        }
        m_inHand->setOffset(offset);
        return tqres::kOk;
    }

    // Reports a relation or offset line that has no definition in hand. The failure it returns
    // ends the reading.
    int misplaced()
    {
        m_api.ksx_alertW(CTqString(QCoreApplication::translate("CTqAPIImpl", "Error in file %1 (line: %2).")
                                       .arg(m_fileName.toQString())
                                       .arg(m_lineNumber))
                             .wide_str());
        return tqres::kFailed;
    }

    // A definition joins the list only with a reference and a factor to divide by.
    int closeInHand()
    {
        if (m_inHand == nullptr)
            return tqres::kOk;
        // The record leaves m_inHand before it is tested, so nothing stays in hand in either case
        // and a rejected record is destroyed on return.
        std::unique_ptr<CTqUnitRecord> record = std::move(m_inHand);
        if (record->reference().isEmpty() || record->factor() == 0.0)
        {
            m_api.ksx_alertW(
                CTqString(QCoreApplication::translate("CTqAPIImpl", "Invalid relation in line %1.").arg(m_lineNumber))
                    .wide_str());
            return tqres::kFailed;
        }
        m_units.push_back(std::move(record));
        return tqres::kOk;
    }

    CTqAPIImpl& m_api;
    // The order of the file is kept, and ksx_cvunitW depends on it when it scans the list.
    std::vector<std::unique_ptr<CTqUnitRecord>>& m_units;
    CTqString m_fileName;
    // The definition begun by the last '$' line, held until the next '$' or '%' line or the end of
    // the file. Null when no definition is open.
    std::unique_ptr<CTqUnitRecord> m_inHand;
    // Raised before each chunk is interpreted, so messages count from 1.
    int m_lineNumber = 0;
};
} // namespace

int CTqAPIImpl::LoadUnits(const CTqString& fileName)
{
    CTqSystemServices* services = GetTqSystemServices();
    // Missing system services give an empty path, which fails in the same way as a file that was
    // not found.
    const CTqString path = services != nullptr ? services->FindFile(fileName, false, GetTqDatabase(), 0) : CTqString(L"");
    if (path.empty())
        return tqres::kFailed;
    QFile file(path.toQString());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return tqres::kFailed;
    UnitsFileReader reader(*this, m_units, fileName);
    return reader.read(file);
}

namespace
{
// The name has to be framed by blanks and in upper case like the stored texts, otherwise parts of
// other names would match.
bool unitsHolds(const QString& text, const QString& framedName)
{
    return text.contains(framedName);
}

// One chain along the definitions from the unit start towards goal: each step goes
// from a unit to the unit its definition refers to. forward multiplies, the reverse
// divides. False when the chain does not reach goal or runs in a circle (a chain
// cannot take more steps than there are records).
bool unitsChain(const std::vector<std::unique_ptr<CTqUnitRecord>>& units, QString& start, const QString& goal,
                bool forward, double& result)
{
    std::size_t steps = 0;
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        const CTqUnitRecord& record = *units[i];
        if (!record.isDefinition() || !unitsHolds(record.names(), start))
            continue;
        result = forward ? result * record.factor() : (result - record.offset()) / record.factor();
        if (unitsHolds(record.reference(), goal))
            return true;
        if (++steps > units.size())
            return false;
        // The caller's name moves along with the chain and keeps its last position when the goal
        // is not reached. ksx_cvunitW builds on that.
        start = record.reference();
        // The loop's increment wraps this value to 0, so the scan starts again and the next link
        // may stand anywhere in the list.
        i = static_cast<std::size_t>(-1);
    }
    return false;
}
} // namespace

int CTqAPIImpl::ksx_cvunitW(double value, const wchar_t* from, const wchar_t* to, double* result)
{
    ResetZVERRNO();
    if (result == nullptr)
        return tqres::kFailed;
    *result = 0.0;
    // The file is read on first use, and later calls work from the list in m_units.
    if (m_units.empty())
    {
        const int status = LoadUnits(CTqString(kUnitsFileName));
        if (status != tqres::kOk)
            return status;
    }
    // Names are framed and put in upper case to match the records, which makes the look-up
    // independent of case. A null name is treated as an empty one.
    QString fromName = unitsFramed(QString::fromWCharArray(from != nullptr ? from : L"")).toUpper();
    QString toName = unitsFramed(QString::fromWCharArray(to != nullptr ? to : L"")).toUpper();
    *result = value;
    // Equal names return the value before any record is consulted, so a unit the file does not
    // know still converts to itself.
    if (fromName == toName)
        return tqres::kOk;
    // One pass looks for a definition that links both names directly. On the way, a synonym record
    // replaces a name by the first one of its record, which the records after it and the chains
    // below then use.
    for (const std::unique_ptr<CTqUnitRecord>& record : m_units)
    {
        if (record->isDefinition())
        {
            // With factor 2 and offset 3, the value 10 becomes 10 * 2 + 3 = 23.
            if (unitsHolds(record->names(), fromName) && unitsHolds(record->reference(), toName))
            {
                *result = value * record->factor() + record->offset();
                return tqres::kOk;
            }
            // The same definition read backwards: 23 becomes (23 - 3) / 2 = 10. The reader has
            // refused a factor of 0, so the division is defined.
            if (unitsHolds(record->names(), toName) && unitsHolds(record->reference(), fromName))
            {
                *result = (value - record->offset()) / record->factor();
                return tqres::kOk;
            }
        }
        else if (unitsHolds(record->names(), fromName))
            fromName = record->firstName();
        else if (unitsHolds(record->names(), toName))
            toName = record->firstName();
    }
    // If this chain misses the target, fromName and the result stay at the last unit reached. With
    // INCH = 2.54 CM and FOOT = 30.48 CM, 10 inches become 25.4 with fromName at CM.
    if (unitsChain(m_units, fromName, toName, true, *result))
        return tqres::kOk;
    // The second chain runs from the target to the unit where the first one stopped, dividing on
    // the way: 25.4 / 30.48 is about 0.833 feet. The order of the two calls therefore matters.
    return unitsChain(m_units, toName, fromName, false, *result) ? tqres::kOk : tqres::kFailed;
}

int CTqAPIImpl::ksx_cvunitA(double value, const char* from, const char* to, double* result)
{
    // The names are widened by the forwarding helper, and ksx_cvunitW does the conversion.
    return KsxForwardNarrow(this, &CTqAPIImpl::ksx_cvunitW, value, from, to, result);
}
