// The application-wide variables follow the profiles: loaded when the current profile
// is about to be loaded, saved when it is about to be saved, and taken from the source
// when a profile is copied.

#include "ProfileTestSupport.h"

#include "sysvars/TqHostAppVariables.h"

#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdStaticRxObject.h>

namespace
{
const CTqString kVariables(L"variables");
const CTqString kPickbox(L"PICKBOX");

// Hands the manager the fixture's own host object, so a test can read and set the variables
// directly. The pointer stays null until SetUp fills it.
class HostServices : public ProfileServices
{
public:
    CTqHostAppServices* host = nullptr;
    CTqHostAppServices* GetHostAppServices() override { return host; }
};

class ProfileVariablesTest : public ProfileTest
{
protected:
    void SetUp() override
    {
        ProfileTest::SetUp();
        odInitialize(nullptr);
        // The services hold plain pointers, so the manager and the host must outlive their use
        // through them.
        services.manager = manager.get();
        services.host = &host;
        SetTqSystemServices(&services);
    }

    HostServices services;
    // The static wrapper keeps reference counting from deleting the object; the fixture owns it.
    OdStaticRxObject<CTqHostAppVariables> host;
};

// Records the host's PICKBOX as each reactor hears of a load or save.
class PickboxReactor : public CTqProfileManagerReactor
{
public:
    explicit PickboxReactor(CTqHostAppVariables& host) : m_host(host) {}
    std::vector<std::string> heard;
    void currentProfileWillBeLoaded(const CTqString&, CTqSettings*) override
    {
        heard.push_back("loaded:" + std::to_string(m_host.getPICKBOX()));
    }
    // Reads the store and not the host: the value is there only if the variables were written
    // before the reactors were told. A store of another class gives -1.
    void currentProfileWillBeSaved(const CTqString&, CTqSettings* settings) override
    {
        auto* store = dynamic_cast<CTqSettingsImpl*>(settings);
        heard.push_back("saved:" +
                        std::to_string(store ? store->Read<int>(kVariables, kPickbox) : -1));
    }

private:
    CTqHostAppVariables& m_host;
};
} // namespace

TEST_F(ProfileVariablesTest, CurrentProfileLoadsAndSavesTheVariablesBeforeTheReactors)
{
    manager->MakeFixed();
    CTqProfileImpl* first = manager->AddProfile(CTqString(L"First"));
    first->GetSettingsImpl()->Write<short>(kVariables, kPickbox, 9);
    // Flushed so that the 9 is in the file before the profile is made current.
    first->GetSettingsImpl()->Flush();
    CTqProfileImpl* second = manager->AddProfile(CTqString(L"Second"));
    PickboxReactor reactor(host);
    manager->addReactor(&reactor);

    ASSERT_EQ(manager->ProfileSetCurrent(first), 0);
    EXPECT_EQ(host.getPICKBOX(), 9);
    host.setPICKBOX(11);
    // The switch saves First with the 11 set on the host, then loads Second, which resets the host
    // to 3.
    ASSERT_EQ(manager->ProfileSetCurrent(second), 0);
    EXPECT_EQ(host.getPICKBOX(), 3); // Second holds no value: the default
    EXPECT_EQ(first->GetSettingsImpl()->Read<int>(kVariables, kPickbox), 11);
    ASSERT_GE(reactor.heard.size(), 3u);
    EXPECT_EQ(reactor.heard[0], "loaded:9");
    EXPECT_EQ(reactor.heard[1], "saved:11");
    EXPECT_EQ(reactor.heard[2], "loaded:3");
    // The reactor is a local object and must be removed before it goes out of scope, as the
    // manager lives on in the fixture.
    manager->removeReactor(&reactor);
}

TEST_F(ProfileVariablesTest, CopyingOntoANamedProfileTakesTheSourcesValues)
{
    manager->MakeFixed();
    CTqProfileImpl* source = manager->AddProfile(CTqString(L"Source"));
    source->GetSettingsImpl()->Write<short>(kVariables, kPickbox, 12);
    source->GetSettingsImpl()->Flush();
    CTqProfileImpl* target = manager->AddProfile(CTqString(L"Target"));
    // The host takes the 12 from the source without a ProfileSetCurrent call in this test.
    ASSERT_TRUE(target->CopyFrom(source));
    EXPECT_EQ(host.getPICKBOX(), 12);
}
