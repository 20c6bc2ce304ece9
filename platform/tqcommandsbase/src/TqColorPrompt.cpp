/*
 * Turns typed text into a colour and repeats the prompt until the text names an allowed one or the
 * user input returns another code. The parser tries the layer and block words, then an index, then
 * the names, then a red,green,blue triple; the first form that fits decides.
 */
#include <TqCommandsBase/TqColorPrompt.h>

#include <Tq/CTqUserIO.h>
#include <Tq/TqResultCodes.h>

#include <OdDb/OdCmColor.h>

#include <QString>
#include <QStringList>

namespace
{
struct ColorPromptName
{
    const char* name;
    OdInt16 index;
};
const ColorPromptName kColorPromptNames[] = {
    {"red", 1}, {"yellow", 2}, {"green", 3}, {"cyan", 4}, {"blue", 5}, {"magenta", 6}, {"white", 7},
};
} // namespace

bool TqParseColor(const QString& text, bool byLayer, bool byBlock, bool trueColor, bool names,
                  OdCmColor& color)
{
    const QString word = text.trimmed();
    if (word.compare(QStringLiteral("BYLAYER"), Qt::CaseInsensitive) == 0)
    {
        if (byLayer)
            color.setColorIndex(256);
        // A recognised word ends the parse even when it is not allowed, so it is never tried as
        // another form.
        return byLayer;
    }
    if (word.compare(QStringLiteral("BYBLOCK"), Qt::CaseInsensitive) == 0)
    {
        if (byBlock)
            color.setColorIndex(0);
        return byBlock;
    }
    bool number = false;
    const int index = word.toInt(&number);
    if (number)
    {
        // Indexes 0 and 256 stand for ByBlock and ByLayer; refusing them as numbers keeps a typed
        // "256" from getting past the byLayer flag.
        if (index < 1 || index > 255)
            return false;
        color.setColorIndex(OdInt16(index));
        return true;
    }
    if (names)
        for (const ColorPromptName& named : kColorPromptNames)
            if (word.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            {
                color.setColorIndex(named.index);
                return true;
            }
    const QStringList parts = word.split(QLatin1Char(','));
    // Empty parts count: "1,,2" has three parts and fails later at the empty one, while "1,2"
    // fails here.
    if (!trueColor || parts.size() != 3)
        return false;
    int rgb[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i)
    {
        bool ok = false;
        rgb[i] = parts[i].trimmed().toInt(&ok);
        if (!ok || rgb[i] < 0 || rgb[i] > 255)
            return false;
    }
    color.setRGB(OdUInt8(rgb[0]), OdUInt8(rgb[1]), OdUInt8(rgb[2]));
    return true;
}

int GetColor(CTqUserIO* io, OdCmColor& color, bool allowByLayer, bool allowByBlock,
             const CTqString& prompt, bool allowTrueColor)
{
    if (io == nullptr)
        return -5001;
    for (;;)
    {
        CTqString text;
        const int code = io->GetString(false, prompt, CTqString(L""), &text);
        if (code != tqres::kOk)
            return code;
        OdCmColor chosen;
        // Names are switched off for the prompt, so "red" is refused here although the parser
        // knows it.
        if (TqParseColor(text.toQString(), allowByLayer, allowByBlock, allowTrueColor, false, chosen))
        {
            color = chosen;
            return tqres::kOk;
        }
        io->Write(CTqString(L"Invalid color."));
    }
}
