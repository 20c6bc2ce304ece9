// The guarded XML parse under the settings, profile, customisation and macro readers:
// text within the nesting limit parses as QDomDocument does; deeper text, however deep,
// fails at once with its position, and other faults keep the parser's own message.

#include "settings/TqXmlDocumentReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace
{

// depth elements "e" inside each other on the second line, the innermost holding "x".
QByteArray nested(int depth)
{
    return "<?xml version=\"1.0\"?>\n" + QByteArray("<e>").repeated(depth) + "x" +
           QByteArray("</e>").repeated(depth);
}

int depthOf(const QDomDocument& document)
{
    int depth = 0;
    for (QDomElement element = document.documentElement(); !element.isNull();
         element = element.firstChildElement())
        ++depth;
    return depth;
}

TEST(XmlDocumentReader, NestingUpToTheLimitParses)
{
    for (const int depth : {1, CTqXmlDocumentReader::kMaxDepth})
    {
        QDomDocument document;
        QString message;
        EXPECT_TRUE(CTqXmlDocumentReader::Parse(document, nested(depth), true, &message))
            << depth << " " << message.toStdString();
        EXPECT_EQ(depthOf(document), depth);
    }
}

TEST(XmlDocumentReader, DeeperNestingFailsAtTheFirstElementPastTheLimit)
{
    const int limit = CTqXmlDocumentReader::kMaxDepth;
    for (const int depth : {limit + 1, 100000})
    {
        SCOPED_TRACE(depth);
        const QByteArray text = nested(depth);
        QDomDocument document;
        QString message;
        int line = 0;
        int column = 0;
        EXPECT_FALSE(CTqXmlDocumentReader::Parse(document, text, true, &message, &line, &column));
        EXPECT_EQ(message, QStringLiteral("Elements nested too deeply."));
        EXPECT_EQ(line, 2);
        EXPECT_EQ(column, 3 * (limit + 1));
        EXPECT_TRUE(document.documentElement().isNull());

        // The same from text already decoded and from a device.
        QDomDocument fromText;
        EXPECT_FALSE(CTqXmlDocumentReader::Parse(fromText, QString::fromUtf8(text), false));
        QBuffer buffer;
        buffer.setData(text);
        buffer.open(QIODevice::ReadOnly);
        QDomDocument fromDevice;
        EXPECT_FALSE(CTqXmlDocumentReader::Parse(fromDevice, buffer, true, &message));
        EXPECT_EQ(message, QStringLiteral("Elements nested too deeply."));
    }
}

TEST(XmlDocumentReader, OtherFaultsKeepTheParsersMessage)
{
    // Deep but broken before the limit: the parser's message, not the nesting one.
    const QByteArray cases[] = {"<a><b></a>", "", "<a>" + QByteArray("<b>").repeated(10)};
    for (const QByteArray& text : cases)
    {
        QDomDocument document;
        QString message;
        EXPECT_FALSE(CTqXmlDocumentReader::Parse(document, text, true, &message)) << text.data();
        EXPECT_FALSE(message.isEmpty());
        EXPECT_NE(message, QStringLiteral("Elements nested too deeply.")) << text.data();
    }
}

} // namespace
