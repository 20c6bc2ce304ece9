#pragma once
// Front of the extended-API module. The program entry creates one for the whole run,
// loads it after the CAD library has started, initialises it with the other module
// objects and stands it down at the end. Inert on this platform: no interface exists.

class CTqExtendedApi;

class CTqExtendedApiModule
{
public:
    CTqExtendedApiModule() = default;
    virtual ~CTqExtendedApiModule() = default;

    bool Load() { return true; }
    void Initialize() {}
    void Uninitialize() {}
    void Unload() {}

    bool IsInitialized() const { return (m_flags & kInitialized) != 0; }
    void SetIsInitialized(bool initialized);

    CTqExtendedApi* GetTqExtendedApi() const { return nullptr; }

private:
    enum : unsigned
    {
        kInitialized = 0x1
    };

    CTqExtendedApi* m_api = nullptr;
    unsigned m_flags = 0;
};
