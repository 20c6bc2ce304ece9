// Foreign CUI documents: a CUI file read into a new group as an import reads it (a menu
// group's macros and input items), and every workspace element read into a workspace.

#include "TqFuzzEnvironment.h"
#include "TqFuzzTarget.h"

#include "customization/TqUIGroupImpl.h"
#include "customization/TqUIWorkspaceImpl.h"
#include "settings/TqXmlDocumentReader.h"

#include <QDomDocument>

namespace
{
class UiCui : public TqFuzzTarget
{
public:
    void Run(const std::uint8_t* data, std::size_t size) override
    {
        // The group's own reader of CUI files, which the entries of a CUI package go
        // through as well.
        CTqUIGroupImpl group;
        group.LoadCUI(CTqString(m_environment.WriteScratch(QStringLiteral("f.cui"), data, size)));
        TqFuzzEnvironment::WriteGroup(group);

        // The workspaces, parsed as the import parses; a document that does not parse is
        // reported and never read.
        QDomDocument document;
        if (!CTqXmlDocumentReader::Parse(document, TqFuzzEnvironment::Bytes(data, size), true))
            return;
        const QDomNodeList workspaces = document.elementsByTagName(QStringLiteral("Workspace"));
        for (int i = 0; i < workspaces.size(); ++i)
        {
            CTqUIWorkspaceImpl workspace;
            workspace.LoadCUI(workspaces.at(i).toElement());
        }
    }

private:
    TqFuzzEnvironment m_environment;
};
} // namespace

TQ_FUZZ_TARGET(ui_cui, UiCui);
