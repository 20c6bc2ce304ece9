// The command-line token cutter: text cut token by token under the switches the first
// byte chooses (blanks ignored, double quotes ignored, LISP ignored); the rest of the
// input is the UTF-8 text.

#include "TqFuzzTarget.h"

#include <Tq/CTqExpressionParser.h>

#include <QString>

#include <cstdlib>

namespace
{
class Token : public TqFuzzTarget
{
public:
    void Run(const std::uint8_t* data, std::size_t size) override
    {
        if (size == 0)
            return;
        const bool ignoreWhiteSpace = data[0] & 1;
        const bool ignoreDoubleQuotes = data[0] & 2;
        const bool ignoreLISP = data[0] & 4;
        const CTqString text(
            QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1)));
        CTqString rest = text;
        CTqString cut;
        while (!rest.empty())
        {
            const CTqString before = rest;
            const CTqString token = CTqExpressionParser::ExtractToken(
                rest, ignoreWhiteSpace, true, ignoreDoubleQuotes, true, ignoreLISP);
            if (token.empty())
            {
                // No complete token: the text is left as it was.
                if (rest != before)
                    std::abort();
                break;
            }
            cut += token;
        }
        // Cutting loses nothing and adds nothing.
        if (cut + rest != text)
            std::abort();
    }
};
} // namespace

TQ_FUZZ_TARGET(token, Token);
