// Customisation group files: a document read into a new group, and the group written
// back as it is when a legacy or foreign file is imported.

#include "TqFuzzEnvironment.h"
#include "TqFuzzTarget.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIXmlFile.h"
#include "settings/TqXmlDocumentReader.h"

#include <QDomDocument>

namespace
{
class UiGroup : public TqFuzzTarget
{
public:
    void Run(const std::uint8_t* data, std::size_t size) override
    {
        // Parsed as CTqUIXmlFile::Read parses; a file that does not parse never reaches
        // the group (it is reported and set aside).
        QDomDocument document;
        if (!CTqXmlDocumentReader::Parse(document, TqFuzzEnvironment::Bytes(data, size), true))
            return;
        CTqUIGroupImpl group;
        group.LoadXML(document.documentElement());

        TqFuzzEnvironment::WriteGroup(group);
    }

private:
    TqFuzzEnvironment m_environment;
};
} // namespace

TQ_FUZZ_TARGET(ui_group, UiGroup);
