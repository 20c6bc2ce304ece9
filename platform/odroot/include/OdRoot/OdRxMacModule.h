#pragma once
// Module template: adds to a module class T the counting, the linker's handle and
// the name, and ODRX_DEFINE_MODULE exports the entry points the linker looks up:
// odrxCreateModuleObject, odrxGetAPIVersion (3.8.1.0) and deleteModuleObject.
// One module object per shared object (the singleton); release never deletes it.

#include <OdRoot/OdRxModule.h>

#include <atomic>
#include <cstdint>

template <class T, class TBase = T> class OdRxMacModule : public T
{
public:
    OdRxMacModule(void* pSysData, const OdString& name) : m_pSysData(pSysData), m_name(name) {}

    void addRef() override { ++m_nRefCounter; }
    void release() override { --m_nRefCounter; }
    long numRefs() const override { return m_nRefCounter.load(); }
    void* sysData() override { return m_pSysData; }
    void deleteModule() override
    {
        s_pModule = nullptr;
        delete this;
    }
    OdString moduleName() const override { return m_name; }

    // The singleton, made at the first call; later calls ignore their arguments.
    static TBase* createModule(void* pSysData, const wchar_t* name)
    {
        if (!s_pModule)
            s_pModule = new OdRxMacModule(pSysData, OdString(name));
        return s_pModule;
    }

    static inline OdRxMacModule* s_pModule = nullptr;

private:
    std::atomic<std::int32_t> m_nRefCounter{0};
    void* m_pSysData;
    OdString m_name;
};

#define ODRX_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

#define ODRX_DEFINE_MODULE(ModuleClass)                                                            \
    ODRX_MODULE_EXPORT OdRxModule* odrxCreateModuleObject(void* pSysData, const wchar_t* name)     \
    {                                                                                              \
        return OdRxMacModule<ModuleClass, ModuleClass>::createModule(pSysData, name);              \
    }                                                                                              \
    ODRX_MODULE_EXPORT void odrxGetAPIVersion(int& nMajor, int& nMinor, int& nBuild, int& nRev)    \
    {                                                                                              \
        nMajor = 3;                                                                                \
        nMinor = 8;                                                                                \
        nBuild = 1;                                                                                \
        nRev = 0;                                                                                  \
    }                                                                                              \
    ODRX_MODULE_EXPORT void deleteModuleObject()                                                   \
    {                                                                                              \
        OdRxMacModule<ModuleClass, ModuleClass>::s_pModule = nullptr;                              \
    }
