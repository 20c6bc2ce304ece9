#pragma once
// One extents request's hold on an entity's context in the object manager: made on
// the stack, it drops again a context that the request created and did not fill.

#include <Tq/CTqObjectManager.h>

#include <OdDb/OdDbObject.h>

template <class Manager> struct TTypeDeclare
{
    template <class Ctx> class TLocalTransactor
    {
    public:
        explicit TLocalTransactor(Manager* pManager) : m_pManager(pManager) {}
        ~TLocalTransactor()
        {
            if (m_resetOnExit && m_pContext != nullptr && m_pManager != nullptr)
            {
                int count = 0;
                m_pManager->ResetObj(m_pObject, m_id, -1, &count);
            }
        }
        TLocalTransactor(const TLocalTransactor&) = delete;
        TLocalTransactor& operator=(const TLocalTransactor&) = delete;

        Ctx* InsertObj(const OdDbObject* pObject, const OdDbObjectId& id, void*, void*)
        {
            if (m_pManager == nullptr)
                return nullptr;
            bool created = false;
            m_pContext = static_cast<Ctx*>(m_pManager->InsertObj(pObject, id, nullptr, &created));
            if (m_pContext != nullptr)
            {
                m_pObject = pObject;
                m_id = id;
                if (!created)
                    m_resetOnExit = false;
            }
            return m_pContext;
        }
        Ctx* GetContext() const { return m_pContext; }
        // A request that stored its box keeps the context.
        void Keep() { m_resetOnExit = false; }

    private:
        Manager* m_pManager;
        const OdDbObject* m_pObject = nullptr;
        OdDbObjectId m_id;
        Ctx* m_pContext = nullptr;
        bool m_resetOnExit = true;
    };
};
