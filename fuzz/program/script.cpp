// Script files: a file read into the input chain a script runs from, and each line cut
// into command-line tokens as the command parser cuts them.

#include "TqFuzzEnvironment.h"
#include "TqFuzzTarget.h"

#include "commands/TqScriptEngineImpl.h"

#include <Tq/CTqExpressionParser.h>

#include <cstdlib>

namespace
{
class Script : public TqFuzzTarget
{
public:
    void Run(const std::uint8_t* data, std::size_t size) override
    {
        const QString path = m_environment.WriteScratch(QStringLiteral("s.scr"), data, size);
        OdResBufPtr chain;
        // Bytes that are not text are refused whole, as a script run refuses them.
        if (!LoadScript(CTqString(path), chain))
            return;
        for (OdResBufPtr node = chain; !node.isNull(); node = node->next())
        {
            if (node->restype() != 1000)
                continue;
            const CTqString line(node->getString());
            CTqString rest = line;
            CTqString cut;
            while (!rest.empty())
            {
                const CTqString token =
                    CTqExpressionParser::ExtractToken(rest, false, true, false, true, false);
                if (token.empty())
                    break;
                cut += token;
            }
            // Cutting loses nothing and adds nothing.
            if (cut + rest != line)
                std::abort();
        }
    }

private:
    TqFuzzEnvironment m_environment;
};
} // namespace

TQ_FUZZ_TARGET(script, Script);
