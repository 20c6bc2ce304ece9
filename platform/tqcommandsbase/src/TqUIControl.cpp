#include <TqCommandsBase/CTqUIControl.h>

#include <OdRoot/OdAlloc.h>
#include <Tq/CTqDocumentManager.h>
#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqSystemServices.h>
#include <Tq/TqRegistrations.h>

#include <new>

namespace
{

CTqDocumentManager* uiControlDocumentManager()
{
    CTqSystemServices* services = GetTqSystemServices();
    return services ? services->GetTqDocumentManager() : nullptr;
}

} // namespace

// Hands the two document events to its control; owned by the control, never freed by
// reference counting.
class CTqUIControl::DocumentEvents : public CTqDocumentManagerReactor
{
public:
    explicit DocumentEvents(CTqUIControl& control) : m_control(control) {}

    void addRef() override {}
    void release() override {}
    long numRefs() const override { return 1; }

    void DocumentCreated(CTqDocument* document) override { m_control.DocumentCreated(document); }
    void DocumentToBeDestroyed(CTqDocument* document) override
    {
        m_control.DocumentToBeDestroyed(document);
    }

    // The manager it was added to; removal goes to the current one only when it is the same.
    CTqDocumentManager* manager = nullptr;

private:
    CTqUIControl& m_control;
};

CTqUIControl::CTqUIControl(OdDbDatabase* database, bool)
    : m_database(database), m_documentEvents(std::make_unique<DocumentEvents>(*this))
{
    if (CTqDocumentManager* manager = uiControlDocumentManager())
    {
        manager->AddReactor(m_documentEvents.get());
        m_documentEvents->manager = manager;
    }
}

CTqUIControl::~CTqUIControl()
{
    CTqDocumentManager* manager = uiControlDocumentManager();
    if (manager && manager == m_documentEvents->manager)
        manager->RemoveReactor(m_documentEvents.get());
}

void* CTqUIControl::operator new(std::size_t size)
{
    void* block = odrxAlloc(size);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void CTqUIControl::operator delete(void* block) noexcept
{
    odrxFree(block);
}
