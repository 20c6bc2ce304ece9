#pragma once
// Makes the program's application object the Qt application of a test run; the
// kit's environment, set up after it, then finds an application and builds none.

#include "app/TqApplication.h"

#include <gtest/gtest.h>

#include <memory>

class ProgramApplicationEnvironment : public ::testing::Environment
{
public:
    // With filterEvents the application's own event filter watches every event, as in
    // the running program.
    explicit ProgramApplicationEnvironment(bool filterEvents = false) : m_filterEvents(filterEvents)
    {
    }

    void SetUp() override
    {
        m_application = std::make_unique<CTqApplication>(m_argc, m_argv);
        SetApp(m_application.get());
        if (m_filterEvents)
            m_application->installEventFilter(&m_application->GetTqEventFilter());
    }
    void TearDown() override
    {
        if (m_filterEvents)
            m_application->removeEventFilter(&m_application->GetTqEventFilter());
        SetApp(nullptr);
        m_application.reset();
    }

private:
    bool m_filterEvents;
    char m_name[16] = "VIREOQT";
    char* m_argv[2] = {m_name, nullptr};
    int m_argc = 1;
    std::unique_ptr<CTqApplication> m_application;
};
