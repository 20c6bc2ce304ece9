// DIESEL strings (MODEMACRO, menu labels, "$M=" macros) evaluated against a new drawing
// of a document, as the status bar and the menu-macro parser evaluate them.

#include "TqFuzzEnvironment.h"
#include "TqFuzzTarget.h"

#include "commands/TqDIESELParser.h"
#include "documents/TqDocumentImpl.h"
#include "documents/TqDocumentManagerImpl.h"

#include <OdRoot/OdRxObjectImpl.h>

#include <QString>

namespace
{
class Diesel : public TqFuzzTarget
{
public:
    Diesel()
    {
        m_environment.Services().documents = &m_manager;
        m_document = OdRxObjectImpl<CTqDocumentImpl>::createObject();
        m_document->OnCreate();
        m_document->AttachDatabase(m_environment.Host().createDatabase(true));
    }
    ~Diesel() override
    {
        m_document->OnDestroy();
        m_document.release();
        m_manager.Destroy();
        m_environment.Services().documents = nullptr;
    }

    void Run(const std::uint8_t* data, std::size_t size) override
    {
        const CTqString text(
            QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size)));
        CTqDIESELParser parser(m_document.get(), true);
        OdResBufPtr unused;
        parser.ParseString(text, unused);
    }

private:
    TqFuzzEnvironment m_environment;
    CTqDocumentManagerImpl m_manager;
    OdSmartPtr<CTqDocumentImpl> m_document;
};
} // namespace

TQ_FUZZ_TARGET(diesel, Diesel);
