#include "TqDclParser.h"

#include <OdDb/OdDbDatabase.h>
#include <OdRoot/OdCharMapper.h>
#include <Tq/CTqAPI.h>
#include <Tq/CTqDocument.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>
#include <iterator>
#include <optional>

namespace
{
// Deep enough for real descriptions; stops derivations and includes that loop.
constexpr int kDclMaxDepth = 32;

const char* const kDclBaseKinds[] = {
    "dialog",       "row",          "column",         "boxed_row",          "boxed_column",
    "radio_row",    "radio_column", "boxed_radio_row", "boxed_radio_column", "button",
    "edit_box",     "list_box",     "popup_list",     "toggle",             "radio_button",
    "text",         "image",        "image_button",   "slider",             "spacer",
    "concatenation", "paragraph",   "text_part",
};

// The standard tiles every dialog file may use, written in the language itself.
const char* const kDclPredefined = R"(
retirement_button : button { fixed_width = true; width = 8; alignment = centered; }
default_button : retirement_button { is_default = true; }
ok_button : retirement_button { key = "accept"; label = "OK"; is_default = true; }
cancel_button : retirement_button { key = "cancel"; label = "Cancel"; is_cancel = true; }
help_button : retirement_button { key = "help"; label = "Help"; }
info_button : retirement_button { key = "info"; label = "Info"; }
ok_only : column {
  : button { key = "accept"; label = "OK"; is_default = true; is_cancel = true; }
}
ok_cancel : row {
  ok_button;
  cancel_button;
}
ok_cancel_help : row {
  ok_button;
  cancel_button;
  help_button;
}
ok_cancel_help_info : row {
  ok_button;
  cancel_button;
  help_button;
  info_button;
}
spacer_0 : spacer { width = 0; height = 0; }
spacer_1 : spacer { width = 1; height = 1; }
errtile : text { key = "error"; label = ""; is_error_tile = true; }
ok_cancel_help_errtile : column {
  ok_cancel_help;
  errtile;
}
image_block : image { is_tab_stop = false; }
icon_image : image { width = 4; height = 2; color = 0; }
edit12_box : edit_box { edit_width = 12; edit_limit = 12; }
edit32_box : edit_box { edit_width = 32; edit_limit = 32; }
swatch : image_button { fixed_width = true; width = 4; height = 1; color = 0; }
)";

// Where something is written, for the reports: "file", line n.
QString dclWhere(const QString& file, int line)
{
    return QStringLiteral("\"%1\", line %2").arg(QDir::toNativeSeparators(file)).arg(line);
}

// How far a file that is not UTF-8 is believed in a code page: every byte must map to a
// character (the mapper gives "?" for one that does not).
bool dclDecodedCleanly(const QString& text, const QByteArray& bytes)
{
    return text.count(QLatin1Char('?')) == bytes.count('?') &&
           !text.contains(QChar::ReplacementCharacter);
}

// The code page of the active drawing (DWGCODEPAGE); CP_UNDEFINED without one.
OdCodePageId dclDrawingCodePage()
{
    CTqSystemServices* services = GetTqSystemServices();
    CTqDocumentManager* documents =
        services != nullptr ? services->GetTqDocumentManager() : nullptr;
    CTqDocument* document = documents != nullptr ? documents->GetActiveDocument() : nullptr;
    CTqAPI* api = document != nullptr ? document->GetTqAPI() : nullptr;
    OdDbDatabase* database = api != nullptr ? api->GetTqDatabase() : nullptr;
    return database != nullptr ? database->getDWGCODEPAGE() : CP_UNDEFINED;
}

struct DclToken
{
    enum Kind
    {
        End,
        Name,
        Text,
        Number,
        Punct,
        Directive
    } kind = End;
    QString text;
    int line = 1;
};

class DclLexer
{
public:
    explicit DclLexer(const QString& text) : m_text(text) {}

    DclToken next()
    {
        skipBlanks();
        DclToken token;
        token.line = m_line;
        if (m_pos >= m_text.size())
            return token;
        const QChar c = m_text[m_pos];
        if (c.isLetter() || c == '_')
        {
            token.kind = DclToken::Name;
            token.text = take([](QChar ch) { return ch.isLetterOrNumber() || ch == '_'; });
        }
        else if (c == '@')
        {
            ++m_pos;
            token.kind = DclToken::Directive;
            token.text = take([](QChar ch) { return ch.isLetter(); });
        }
        else if (c.isDigit() || c == '-' || c == '+' || c == '.')
        {
            token.kind = DclToken::Number;
            token.text = QString(c);
            ++m_pos;
            token.text += take([](QChar ch) { return ch.isDigit() || ch == '.'; });
        }
        else if (c == '"')
        {
            token.kind = DclToken::Text;
            token.text = quoted(token);
        }
        else
        {
            token.kind = DclToken::Punct;
            token.text = QString(c);
            ++m_pos;
        }
        return token;
    }

    bool failed() const { return m_failed; }

private:
    template <class Pred> QString take(Pred pred)
    {
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && pred(m_text[m_pos]))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    QString quoted(DclToken& token)
    {
        QString out;
        ++m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '"' && m_text[m_pos] != '\n')
        {
            QChar c = m_text[m_pos++];
            if (c == '\\' && m_pos < m_text.size())
            {
                const QChar e = m_text[m_pos++];
                c = e == 'n' ? QChar('\n') : e == 't' ? QChar('\t') : e;
            }
            out += c;
        }
        if (m_pos >= m_text.size() || m_text[m_pos] != '"')
        {
            m_failed = true;
            token.kind = DclToken::End;
            return out;
        }
        ++m_pos;
        return out;
    }

    void skipBlanks()
    {
        while (m_pos < m_text.size())
        {
            const QChar c = m_text[m_pos];
            if (c == '\n')
                ++m_line;
            if (c.isSpace())
                ++m_pos;
            else if (m_text.mid(m_pos, 2) == QLatin1String("//"))
                while (m_pos < m_text.size() && m_text[m_pos] != '\n')
                    ++m_pos;
            else if (m_text.mid(m_pos, 2) == QLatin1String("/*"))
            {
                const qsizetype end = m_text.indexOf(QLatin1String("*/"), m_pos + 2);
                const qsizetype stop = end < 0 ? m_text.size() : end + 2;
                m_line += static_cast<int>(m_text.mid(m_pos, stop - m_pos).count('\n'));
                m_pos = stop;
            }
            else
                return;
        }
    }

    const QString& m_text;
    qsizetype m_pos = 0;
    int m_line = 1;
    bool m_failed = false;
};

class DclReader
{
public:
    DclReader(const QString& text, const QString& file, CTqDclParser::Definitions& definitions,
              std::set<QString>& including)
        : m_lexer(text), m_file(file), m_definitions(definitions), m_including(including)
    {
        advance();
    }

    bool read(QString& error)
    {
        while (m_token.kind != DclToken::End)
        {
            if (m_token.kind == DclToken::Directive)
            {
                if (!include(error))
                    return false;
                continue;
            }
            CTqDclTile tile;
            if (m_token.kind != DclToken::Name)
                return fail(error, "a tile name expected");
            tile.name = m_token.text;
            tile.line = m_token.line;
            tile.file = m_file;
            advance();
            if (!expect(":", error) || !body(tile, error, 0))
                return false;
            m_definitions[tile.name] = tile;
            skip(";");
        }
        if (m_lexer.failed())
            return fail(error, "a text without its closing quote");
        return true;
    }

private:
    void advance() { m_token = m_lexer.next(); }
    bool is(const char* punct) const
    {
        return m_token.kind == DclToken::Punct && m_token.text == QLatin1String(punct);
    }
    void skip(const char* punct)
    {
        if (is(punct))
            advance();
    }
    bool fail(QString& error, const char* what)
    {
        error = QStringLiteral("%1: %2").arg(dclWhere(m_file, m_token.line), QLatin1String(what));
        return false;
    }
    bool expect(const char* punct, QString& error)
    {
        if (!is(punct))
            return fail(error, m_lexer.failed() ? "a text without its closing quote" : "syntax error");
        advance();
        return true;
    }

    // "kind { items }" after the colon.
    bool body(CTqDclTile& tile, QString& error, int depth)
    {
        if (depth > kDclMaxDepth)
            return fail(error, "tiles nested too deep");
        if (m_token.kind != DclToken::Name)
            return fail(error, "a tile kind expected");
        tile.kind = m_token.text;
        tile.line = m_token.line;
        tile.file = m_file;
        advance();
        if (!expect("{", error))
            return false;
        while (!is("}"))
        {
            if (m_token.kind == DclToken::End)
                return fail(error, "a tile without its closing brace");
            if (is(":"))
            {
                advance();
                CTqDclTile child;
                if (!body(child, error, depth + 1))
                    return false;
                tile.children.push_back(child);
                skip(";");
                continue;
            }
            if (m_token.kind != DclToken::Name)
                return fail(error, "syntax error");
            const QString name = m_token.text;
            const int line = m_token.line;
            advance();
            if (is("="))
            {
                advance();
                if (m_token.kind != DclToken::Name && m_token.kind != DclToken::Text &&
                    m_token.kind != DclToken::Number)
                    return fail(error, "an attribute value expected");
                tile.attributes[name.toLower()] = m_token.text;
                advance();
                if (!expect(";", error))
                    return false;
            }
            else if (is(";"))
            {
                advance();
                CTqDclTile child;
                child.kind = name;
                child.line = line;
                child.file = m_file;
                tile.children.push_back(child);
            }
            else if (is(":"))
            {
                advance();
                CTqDclTile child;
                if (!body(child, error, depth + 1))
                    return false;
                child.name = name;
                tile.children.push_back(child);
                skip(";");
            }
            else
                return fail(error, "syntax error");
        }
        advance();
        return true;
    }

    // "@include "file"": only a file beside this one, by its file name.
    bool include(QString& error)
    {
        if (m_token.text != QLatin1String("include"))
            return fail(error, "an unknown directive");
        advance();
        if (m_token.kind != DclToken::Text)
            return fail(error, "a file name expected");
        const QFileInfo here(m_file);
        const QString path = here.dir().filePath(QFileInfo(m_token.text).fileName());
        advance();
        skip(";");
        if (m_including.size() > kDclMaxDepth || m_including.count(QFileInfo(path).absoluteFilePath()) != 0)
            return fail(error, "a file includes itself");
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return fail(error, "an included file that cannot be read");
        return CTqDclParser::parseText(CTqDclParser::decode(file.readAll()), path, m_definitions,
                                       error, m_including);
    }

    DclLexer m_lexer;
    QString m_file;
    CTqDclParser::Definitions& m_definitions;
    std::set<QString>& m_including;
    DclToken m_token;
};

bool dclResolveTile(const CTqDclTile& tile, const CTqDclParser::Definitions& definitions,
                    CTqDclTile& out, int depth, QString& error)
{
    if (depth > kDclMaxDepth)
    {
        error = QStringLiteral("%1: tiles nested or derived too deep")
                    .arg(dclWhere(tile.file, tile.line));
        return false;
    }
    if (CTqDclParser::isBaseKind(tile.kind))
        out = CTqDclTile{tile.kind, tile.name, tile.attributes, {}, tile.line, tile.file};
    else
    {
        const auto base = definitions.find(tile.kind);
        if (base == definitions.end())
        {
            error = QStringLiteral("%1: the tile \"%2\" is not defined")
                        .arg(dclWhere(tile.file, tile.line), tile.kind);
            return false;
        }
        if (!dclResolveTile(base->second, definitions, out, depth + 1, error))
            return false;
        for (const auto& [name, value] : tile.attributes)
            out.attributes[name] = value;
        if (!tile.name.isEmpty())
            out.name = tile.name;
    }
    for (const CTqDclTile& child : tile.children)
    {
        CTqDclTile resolved;
        if (!dclResolveTile(child, definitions, resolved, depth + 1, error))
            return false;
        out.children.push_back(resolved);
    }
    return true;
}
} // namespace

bool CTqDclParser::isBaseKind(const QString& kind)
{
    for (const char* base : kDclBaseKinds)
        if (kind == QLatin1String(base))
            return true;
    return false;
}

bool CTqDclParser::parseText(const QString& text, const QString& file, Definitions& definitions,
                             QString& error, std::set<QString>& including)
{
    const QString absolute = QFileInfo(file).absoluteFilePath();
    including.insert(absolute);
    DclReader reader(text, file, definitions, including);
    const bool read = reader.read(error);
    including.erase(absolute);
    return read;
}

QString CTqDclParser::decode(const QByteArray& bytes)
{
    if (const std::optional<QStringConverter::Encoding> marked =
            QStringConverter::encodingForData(bytes))
    {
        QStringDecoder decoder(*marked);
        return decoder(bytes);
    }
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Written in a Windows code page: the system's (SYSCODEPAGE), else the drawing's
    // (DWGCODEPAGE), the first in which every byte reads. A drawing in an East Asian code
    // page other than the system's goes first: its files come in that code page, and
    // their two-byte characters also read as single-byte ones of the system's.
    CTqSystemServices* services = GetTqSystemServices();
    const OdCodePageId system = services != nullptr ? services->GetSystemCodepage() : CP_UNDEFINED;
    const OdCodePageId drawing = dclDrawingCodePage();
    static const int kDoubleByte[] = {932, 936, 949, 950, 1361};
    const bool eastAsian =
        drawing != system &&
        std::find(std::begin(kDoubleByte), std::end(kDoubleByte),
                  OdCharMapper::acadCpToAnsiCp(drawing)) != std::end(kDoubleByte);
    const OdAnsiString narrow(bytes.constData(), int(bytes.size()));
    const OdCodePageId pages[] = {eastAsian ? drawing : system, eastAsian ? system : drawing};
    for (const OdCodePageId page : pages)
    {
        if (page == CP_UNDEFINED || page == CP_ASCII)
            continue;
        const OdString wide = OdCharMapper::toUnicode(page, narrow);
        const QString decoded = QString::fromWCharArray(wide.c_str(), wide.getLength());
        if (dclDecodedCleanly(decoded, bytes))
            return decoded;
    }
    // No code page takes every byte: each byte stays one character.
    return QString::fromLatin1(bytes);
}

bool CTqDclParser::parseFile(const QString& path, Definitions& definitions, QString& error)
{
    std::set<QString> including;
    if (!parseText(QString::fromLatin1(kDclPredefined), QStringLiteral("(predefined)"), definitions, error,
                   including))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
    {
        error =
            QStringLiteral("\"%1\": the file cannot be read").arg(QDir::toNativeSeparators(path));
        return false;
    }
    return parseText(decode(file.readAll()), path, definitions, error, including);
}

bool CTqDclParser::resolve(const QString& name, const Definitions& definitions, CTqDclTile& out,
                           QString& error)
{
    const auto found = definitions.find(name);
    if (found == definitions.end())
    {
        error = QStringLiteral("there is no dialog \"%1\"").arg(name);
        return false;
    }
    return dclResolveTile(found->second, definitions, out, 0, error);
}
