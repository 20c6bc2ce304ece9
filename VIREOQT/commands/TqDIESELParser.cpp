#include "commands/TqDIESELParser.h"

#include "documents/TqDocumentImpl.h"

#include <Tq/CTqHostAppServices.h>
#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/CTqUnitsFormatter.h>
#include <Tq/CTqUtils.h>
#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdRxDictionary.h>
#include <OdRoot/OdSysVarInfo.h>
#include <OdRoot/OdTimeStamp.h>

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cwchar>
#include <functional>
#include <map>

namespace
{
// Longest literal run, call text and output; one more character overflows.
constexpr int kLimit = 236;
// Longest value of one function.
constexpr int kValueLimit = 255;
// Items of one call: the name and at most nine arguments.
constexpr int kMaxItems = 10;
constexpr int kMaxEvalDepth = 32;
const QString kOverflow = QStringLiteral(" $(++)");
const QString kMalformed = QStringLiteral("$?");

int s_evalDepth = 0;

// What a function answers: its arguments were wrong, its value goes on, or the
// evaluation ends after its value.
enum class Result
{
    Refused,
    Value,
    Stop
};

class Engine
{
public:
    explicit Engine(OdDbDatabase* database) : m_database(database) {}

    // 0: the input was copied to its end; -1: it ended inside a quote; otherwise the
    // count of input characters consumed before an error stopped the evaluation.
    int diesel(const QString& in, QString& out);

private:
    using Function = std::function<Result(Engine&, const QStringList&, QString&)>;
    static const std::map<QString, Function>& functions();

    // Returns the position after the call's ")" or -1 for a malformed call.
    static int macromode(const QString& in, int start, QStringList& items);

    bool evaluate(const QString& text, QString& value) { return diesel(text, value) == 0; }
    bool real(const QString& text, double& value);
    bool integer(const QString& text, long& value);
    OdDbDatabase* database();

    static Result arithmetic(Engine& e, const QStringList& a, QString& out, double none,
                             double (*op)(double, double));
    static Result compare(Engine& e, const QStringList& a, QString& out,
                          bool (*op)(double, double));
    static Result bitwise(Engine& e, const QStringList& a, QString& out, long none,
                          long (*op)(long, long));
    static Result getvar(Engine& e, const QStringList& a, QString& out);
    static Result edtime(Engine& e, const QStringList& a, QString& out);
    static Result getenv(Engine& e, const QStringList& a, QString& out);
    static Result time(Engine& e, const QStringList& a, QString& out);

    OdDbDatabase* m_database;
    OdDbDatabasePtr m_created;
};

QString mledreal(double value)
{
    QString text = QString::asprintf("%.12f", value);
    if (text.contains(QLatin1Char('E')) || !text.contains(QLatin1Char('.')))
        return text;
    const int point = text.indexOf(QLatin1Char('.'));
    while (text.size() > point + 2 && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.size() >= 3 && text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

int Engine::diesel(const QString& in, QString& out)
{
    int i = 0;
    const int length = int(in.size());
    while (true)
    {
        // Copy mode.
        bool quoted = false;
        int run = 0;
        while (true)
        {
            if (i >= length)
                return quoted ? -1 : 0;
            const QChar c = in[i];
            if (c == QLatin1Char('"'))
            {
                if (quoted && i + 1 < length && in[i + 1] == QLatin1Char('"'))
                {
                    out += c;
                    ++run;
                    i += 2;
                }
                else
                {
                    quoted = !quoted;
                    ++i;
                }
            }
            else if (!quoted && c == QLatin1Char('$') && i + 1 < length &&
                     in[i + 1] == QLatin1Char('('))
            {
                break;
            }
            else
            {
                out += c;
                ++run;
                ++i;
            }
            if (run > kLimit)
            {
                out += kOverflow;
                return 0;
            }
        }
        // Macro mode.
        QStringList items;
        const int end = macromode(in, i + 2, items);
        QString name;
        if (end < 0 || !evaluate(items.value(0), name))
        {
            out += kMalformed;
            return std::max(1, end < 0 ? length : end);
        }
        name = name.toUpper();
        QString value;
        bool stop = false;
        const auto function = functions().find(name);
        if (function == functions().end())
        {
            value = QStringLiteral(" $(%1)?? ").arg(name);
            stop = true;
        }
        else
        {
            const Result result = function->second(*this, items.mid(1), value);
            if (result == Result::Refused)
                value = QStringLiteral(" $(%1,??) ").arg(name);
            stop = result != Result::Value;
        }
        value.truncate(kValueLimit);
        if (out.size() + value.size() > kLimit)
        {
            out += kOverflow;
            return end;
        }
        out += value;
        if (stop)
            return end;
        i = end;
    }
}

int Engine::macromode(const QString& in, int start, QStringList& items)
{
    QString item;
    int depth = 0;
    int commas = 0;
    int used = 0;
    bool quoted = false;
    for (int i = start; i < in.size(); ++i)
    {
        const QChar c = in[i];
        // Quotes are not copied and do not count; every other character, and the end
        // of each item, takes a place in the call's buffer.
        if (c == QLatin1Char('"'))
        {
            if (!quoted || i + 1 >= in.size() || in[i + 1] != QLatin1Char('"'))
            {
                quoted = !quoted;
                continue;
            }
            item += c;
            ++i;
        }
        else if (!quoted && c == QLatin1Char(')') && depth == 0)
        {
            items << item;
            return i + 1;
        }
        else if (!quoted && c == QLatin1Char(',') && depth == 0)
        {
            if (++commas >= kMaxItems)
                return -1;
            items << item;
            item.clear();
        }
        else
        {
            if (!quoted && c == QLatin1Char('('))
                ++depth;
            else if (!quoted && c == QLatin1Char(')'))
                --depth;
            item += c;
        }
        if (++used > kLimit)
            return -1;
    }
    return -1;
}

bool Engine::real(const QString& text, double& value)
{
    QString evaluated;
    if (!evaluate(text, evaluated))
        return false;
    const std::wstring wide = evaluated.toStdWString();
    wchar_t* end = nullptr;
    value = std::wcstod(wide.c_str(), &end);
    return end != wide.c_str();
}

bool Engine::integer(const QString& text, long& value)
{
    QString evaluated;
    if (!evaluate(text, evaluated))
        return false;
    const std::wstring wide = evaluated.toStdWString();
    wchar_t* end = nullptr;
    value = std::wcstol(wide.c_str(), &end, 0);
    return end != wide.c_str();
}

OdDbDatabase* Engine::database()
{
    if (m_database != nullptr)
        return m_database;
    if (m_created.isNull())
    {
        CTqSystemServices* services = GetTqSystemServices();
        if (CTqHostAppServices* host = services ? services->GetHostAppServices() : nullptr)
            m_created = host->createDatabase(true, OdDb::kEnglish);
    }
    return m_created.get();
}

Result Engine::arithmetic(Engine& e, const QStringList& a, QString& out, double none,
                          double (*op)(double, double))
{
    if (a.isEmpty())
    {
        out = mledreal(none);
        return Result::Value;
    }
    double total = 0;
    if (!e.real(a[0], total))
        return Result::Refused;
    for (int i = 1; i < a.size(); ++i)
    {
        double value = 0;
        if (!e.real(a[i], value))
            return Result::Refused;
        total = op(total, value);
    }
    out = mledreal(total);
    return Result::Value;
}

Result Engine::compare(Engine& e, const QStringList& a, QString& out, bool (*op)(double, double))
{
    double first = 0;
    double second = 0;
    if (a.size() != 2 || !e.real(a[0], first) || !e.real(a[1], second))
        return Result::Refused;
    out = QString::number(op(first, second) ? 1 : 0);
    return Result::Value;
}

Result Engine::bitwise(Engine& e, const QStringList& a, QString& out, long none,
                       long (*op)(long, long))
{
    long total = none;
    for (int i = 0; i < a.size(); ++i)
    {
        long value = 0;
        if (!e.integer(a[i], value))
            return Result::Refused;
        total = i == 0 ? value : op(total, value);
    }
    out = QString::number(total);
    return Result::Value;
}

Result Engine::getvar(Engine& e, const QStringList& a, QString& out)
{
    if (a.size() != 1)
        return Result::Refused;
    OdDbDatabase* drawing = e.database();
    if (drawing == nullptr)
        return Result::Value;
    QString name;
    if (!e.evaluate(a[0], name))
        return Result::Refused;
    const QString strip = QStringLiteral(" \"'");
    while (!name.isEmpty() && strip.contains(name.front()))
        name.remove(0, 1);
    while (!name.isEmpty() && strip.contains(name.back()))
        name.chop(1);
    name = name.toUpper();
    OdRxDictionaryPtr variables(odrxSysRegistry()->getAt(OdString(L"ODDB_SYSVARDICT")));
    OdSysVarInfoPtr info =
        variables.isNull() ? OdSysVarInfoPtr()
                           : OdSysVarInfoPtr(OdSysVarInfo::cast(
                                 variables->getAt(OdString(name.toStdWString().c_str())).get()));
    if (info.isNull() || info->getFn == nullptr)
        return Result::Refused;
    OdResBufPtr value = info->getFn(drawing);
    if (value.isNull())
        return Result::Refused;
    if (info->mapTypeFn != nullptr)
        info->mapTypeFn(drawing, value.get(), 0);
    const CTqUnitsFormatter formatter(drawing);
    CTqString text;
    CTqUtils::ConvertToString(text, value.get(), &formatter);
    out = text.toQString();
    return Result::Value;
}

// The picture codes of EDTIME, tried in this order at every position of the picture.
enum class TimeField
{
    MonthName,
    MonthAbbreviation,
    DayName,
    DayAbbreviation,
    AmPm,
    AP,
    Year,
    Day2,
    Hour2,
    Minute2,
    Month2,
    Second2,
    Year2,
    Day,
    Hour,
    Month
};

struct TimeCode
{
    const char* code;
    TimeField field;
};

constexpr TimeCode kTimeCodes[] = {
    {"MONTH", TimeField::MonthName}, {"MON", TimeField::MonthAbbreviation},
    {"DDDD", TimeField::DayName},    {"DDD", TimeField::DayAbbreviation},
    {"AM/PM", TimeField::AmPm},      {"A/P", TimeField::AP},
    {"YYYY", TimeField::Year},       {"DD", TimeField::Day2},
    {"HH", TimeField::Hour2},        {"MM", TimeField::Minute2},
    {"MO", TimeField::Month2},       {"SS", TimeField::Second2},
    {"YY", TimeField::Year2},        {"D", TimeField::Day},
    {"H", TimeField::Hour},          {"M", TimeField::Month},
};

constexpr std::array<const char*, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};

Result Engine::edtime(Engine& e, const QStringList& a, QString& out)
{
    double when = 0;
    QString picture;
    if (a.size() != 2 || !e.real(a[0], when) || !e.evaluate(a[1], picture))
        return Result::Refused;
    // A time given is a Julian date in local time, as DATE reads, and its fraction is
    // the time of day: cutting it would show midnight at any hour. Only the current
    // moment, taken in universal time, needs the local zone's offset.
    OdTimeStamp stamp;
    if (std::fabs(when) < 1e-10)
    {
        stamp.getUniversalTime();
        stamp.universalToLocal();
    }
    else
        stamp.setJulianFraction(when);
    short month = 1;
    short day = 1;
    short year = 0;
    short hour = 0;
    short minute = 0;
    short second = 0;
    short millisecond = 0;
    stamp.getDate(month, day, year);
    stamp.getTime(hour, minute, second, millisecond);
    const int weekday = std::clamp<int>(stamp.weekday(), 0, 6);
    const int monthIndex = std::clamp<int>(month, 1, 12) - 1;
    const bool twelveHours =
        picture.contains(QLatin1String("AM/PM")) || picture.contains(QLatin1String("A/P")) ||
        picture.contains(QLatin1String("am/pm")) || picture.contains(QLatin1String("a/p"));
    const int shownHour = twelveHours ? (hour % 12 == 0 ? 12 : hour % 12) : hour;
    const auto twoDigits = [](int value) { return QString::asprintf("%02d", value); };

    for (int i = 0; i < picture.size();)
    {
        if (out.size() > kLimit)
        {
            out += kOverflow;
            return Result::Stop;
        }
        const TimeCode* match = nullptr;
        for (const TimeCode& code : kTimeCodes)
        {
            const QLatin1String text(code.code);
            if (picture.mid(i, text.size()).compare(text, Qt::CaseInsensitive) == 0)
            {
                match = &code;
                break;
            }
        }
        if (match == nullptr)
        {
            out += picture[i++];
            continue;
        }
        const QString written = picture.mid(i, int(qstrlen(match->code)));
        i += int(written.size());
        QString noon = QLatin1String(hour < 12 ? "A" : "P");
        if (written[0].isLower())
            noon = noon.toLower();
        switch (match->field)
        {
        case TimeField::MonthName:
            out += QLatin1String(kMonthNames[monthIndex]);
            break;
        case TimeField::MonthAbbreviation:
            out += QLatin1String(kMonthNames[monthIndex]).left(3);
            break;
        case TimeField::DayName:
            out += QLatin1String(kDayNames[weekday]);
            break;
        case TimeField::DayAbbreviation:
            out += QLatin1String(kDayNames[weekday]).left(3);
            break;
        case TimeField::AmPm:
            out += noon + written[1];
            break;
        case TimeField::AP:
            out += noon;
            break;
        case TimeField::Year:
            out += twoDigits(year);
            break;
        case TimeField::Day2:
            out += twoDigits(day);
            break;
        case TimeField::Hour2:
            out += twoDigits(shownHour);
            break;
        case TimeField::Minute2:
            out += twoDigits(minute);
            break;
        case TimeField::Month2:
            out += twoDigits(month);
            break;
        case TimeField::Second2:
            out += twoDigits(second);
            break;
        case TimeField::Year2:
            out += twoDigits(year % 100);
            break;
        case TimeField::Day:
            out += QString::number(day);
            break;
        case TimeField::Hour:
            out += QString::number(shownHour);
            break;
        case TimeField::Month:
            out += QString::number(month);
            break;
        }
    }
    return Result::Value;
}

Result Engine::getenv(Engine& e, const QStringList& a, QString& out)
{
    QString name;
    if (a.size() != 1 || !e.evaluate(a[0], name))
        return Result::Refused;
    const QString value = CTqUtilsBase::getenv(CTqString(name), nullptr).toQString();
    if (value.size() >= kLimit)
    {
        out = kOverflow;
        return Result::Stop;
    }
    out = value;
    return Result::Value;
}

Result Engine::time(Engine&, const QStringList& a, QString& out)
{
    if (!a.isEmpty())
        return Result::Refused;
    // The initial value 3 is the time of the current universal day, whose packed value
    // fits in 32 bits.
    const OdTimeStamp stamp(static_cast<OdTimeStamp::InitialValue>(3));
    out = QString::number(static_cast<OdUInt32>(stamp.packedValue()));
    return Result::Value;
}

const std::map<QString, Engine::Function>& Engine::functions()
{
    static const std::map<QString, Function> table = {
        {QStringLiteral("+"), [](Engine& e, const QStringList& a, QString& out)
         { return arithmetic(e, a, out, 0, [](double x, double y) { return x + y; }); }},
        {QStringLiteral("-"), [](Engine& e, const QStringList& a, QString& out)
         { return arithmetic(e, a, out, 0, [](double x, double y) { return x - y; }); }},
        {QStringLiteral("*"), [](Engine& e, const QStringList& a, QString& out)
         { return arithmetic(e, a, out, 1, [](double x, double y) { return x * y; }); }},
        {QStringLiteral("/"), [](Engine& e, const QStringList& a, QString& out)
         { return arithmetic(e, a, out, 1, [](double x, double y) { return x / y; }); }},
        {QStringLiteral("="),
         [](Engine& e, const QStringList& a, QString& out) {
             return compare(e, a, out, [](double x, double y) { return std::fabs(x - y) < 1e-10; });
         }},
        {QStringLiteral("!="),
         [](Engine& e, const QStringList& a, QString& out) {
             return compare(e, a, out,
                            [](double x, double y) { return std::fabs(x - y) >= 1e-10; });
         }},
        {QStringLiteral("<"), [](Engine& e, const QStringList& a, QString& out)
         { return compare(e, a, out, [](double x, double y) { return x < y; }); }},
        {QStringLiteral(">"), [](Engine& e, const QStringList& a, QString& out)
         { return compare(e, a, out, [](double x, double y) { return x > y; }); }},
        {QStringLiteral("<="), [](Engine& e, const QStringList& a, QString& out)
         { return compare(e, a, out, [](double x, double y) { return x <= y; }); }},
        {QStringLiteral(">="), [](Engine& e, const QStringList& a, QString& out)
         { return compare(e, a, out, [](double x, double y) { return x >= y; }); }},
        {QStringLiteral("AND"), [](Engine& e, const QStringList& a, QString& out)
         { return bitwise(e, a, out, 1, [](long x, long y) { return x & y; }); }},
        {QStringLiteral("OR"), [](Engine& e, const QStringList& a, QString& out)
         { return bitwise(e, a, out, 0, [](long x, long y) { return x | y; }); }},
        {QStringLiteral("XOR"), [](Engine& e, const QStringList& a, QString& out)
         { return bitwise(e, a, out, 0, [](long x, long y) { return x ^ y; }); }},
        {QStringLiteral("EQ"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             QString first;
             QString second;
             if (a.size() != 2 || !e.evaluate(a[0], first) || !e.evaluate(a[1], second))
                 return Result::Refused;
             out = QString::number(first == second ? 1 : 0);
             return Result::Value;
         }},
        {QStringLiteral("EVAL"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             QString text;
             if (a.size() != 1 || s_evalDepth >= kMaxEvalDepth || !e.evaluate(a[0], text))
                 return Result::Refused;
             ++s_evalDepth;
             const bool ok = e.evaluate(text, out);
             --s_evalDepth;
             return ok ? Result::Value : Result::Refused;
         }},
        {QStringLiteral("FIX"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             double value = 0;
             // A value with no whole number in range (huge, infinite, NaN) is refused.
             constexpr double kRange = 9223372036854775808.0;
             if (a.size() != 1 || !e.real(a[0], value) || !(std::fabs(value) < kRange))
                 return Result::Refused;
             out = QString::number(static_cast<long long>(std::trunc(value)));
             return Result::Value;
         }},
        {QStringLiteral("IF"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             long condition = 0;
             if (a.size() < 2 || a.size() > 3 || !e.integer(a[0], condition))
                 return Result::Refused;
             // Only the branch taken is evaluated.
             if (condition != 0)
                 return e.evaluate(a[1], out) ? Result::Value : Result::Refused;
             if (a.size() == 3)
                 return e.evaluate(a[2], out) ? Result::Value : Result::Refused;
             return Result::Value;
         }},
        {QStringLiteral("INDEX"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             long index = 0;
             QString list;
             if (a.size() != 2 || !e.integer(a[0], index) || index < 0 || !e.evaluate(a[1], list))
                 return Result::Refused;
             const QStringList parts = list.split(QLatin1Char(','));
             out = index < parts.size() ? parts[int(index)] : QString();
             return Result::Value;
         }},
        {QStringLiteral("NTH"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             long index = 0;
             if (a.size() < 2 || !e.integer(a[0], index) || index < 0 || index >= a.size() - 1)
                 return Result::Refused;
             return e.evaluate(a[int(index) + 1], out) ? Result::Value : Result::Refused;
         }},
        {QStringLiteral("STRFILL"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             QString text;
             long count = 0;
             if (a.size() != 2 || !e.evaluate(a[0], text) || !e.integer(a[1], count))
                 return Result::Refused;
             if (text.isEmpty())
                 return Result::Value;
             for (long i = 0; i < count; ++i)
             {
                 if (out.size() + text.size() >= kLimit)
                 {
                     out = kOverflow;
                     return Result::Stop;
                 }
                 out += text;
             }
             return Result::Value;
         }},
        {QStringLiteral("STRLEN"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             QString text;
             if (a.size() != 1 || !e.evaluate(a[0], text))
                 return Result::Refused;
             out = QString::number(text.size());
             return Result::Value;
         }},
        {QStringLiteral("SUBSTR"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             QString text;
             long start = 0;
             long length = 257;
             if (a.size() < 2 || a.size() > 3 || !e.evaluate(a[0], text) ||
                 !e.integer(a[1], start) || (a.size() == 3 && !e.integer(a[2], length)))
                 return Result::Refused;
             if (start >= 1 && start <= text.size() && length > 0)
                 out = text.mid(int(start - 1), int(std::min<long>(length, text.size())));
             return Result::Value;
         }},
        {QStringLiteral("UPPER"),
         [](Engine& e, const QStringList& a, QString& out)
         {
             if (a.size() != 1 || !e.evaluate(a[0], out))
                 return Result::Refused;
             out = out.toUpper();
             return Result::Value;
         }},
        {QStringLiteral("EDTIME"), &Engine::edtime},
        {QStringLiteral("GETENV"), &Engine::getenv},
        {QStringLiteral("TIME"), &Engine::time},
        {QStringLiteral("GETVAR"), &Engine::getvar},
    };
    return table;
}
} // namespace

CTqDIESELParser::CTqDIESELParser(CTqDocument* document, bool noTrace)
    : m_document(document), m_noTrace(noTrace)
{
}

CTqString CTqDIESELParser::ParseString(const CTqString& text, OdSmartPtr<OdResBuf>&)
{
    CTqIncrementalTimerHelper timer(CTqString(L"CTqDIESELParser::ParseString"));
    CTqSystemServices* services = GetTqSystemServices();
    CTqHostAppServices* host = services != nullptr ? services->GetHostAppServices() : nullptr;
    const bool trace =
        !m_noTrace && m_document != nullptr && host != nullptr && (host->getMENUECHO() & 8) != 0;
    if (trace)
    {
        services->WriteLine(CTqString(L"$M= input:"), ACTIVE_DOCUMENT());
        services->WriteLine(text, m_document);
    }
    auto* document = dynamic_cast<CTqDocumentImpl*>(m_document);
    Engine engine(document != nullptr ? document->GetDatabase() : nullptr);
    QString value;
    engine.diesel(text.toQString(), value);
    if (trace)
        services->WriteLine(CTqString(QStringLiteral("$M= output:") + value), m_document);
    return CTqString(value);
}
