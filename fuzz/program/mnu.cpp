// Legacy text menu files: a file read into a new group, as the group loader reads
// ".mnu" and ".mns" files, and the group written back.

#include "TqFuzzEnvironment.h"
#include "TqFuzzTarget.h"

#include "customization/TqMNUFileParser.h"
#include "customization/TqUIGroupImpl.h"


namespace
{
class Mnu : public TqFuzzTarget
{
public:
    void Run(const std::uint8_t* data, std::size_t size) override
    {
        const QString path = m_environment.WriteScratch(QStringLiteral("base.mnu"), data, size);
        CTqUIGroupImpl group(CTqString(L"LEG"), CTqString());
        if (!CTqMNUFileParser(&group).LoadFile(CTqString(path)))
            return;
        TqFuzzEnvironment::WriteGroup(group);
    }

private:
    TqFuzzEnvironment m_environment;
};
} // namespace

TQ_FUZZ_TARGET(mnu, Mnu);
