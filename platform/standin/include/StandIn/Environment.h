#pragma once
// GoogleTest environment every stand-in and program test runs in: headless Qt,
// fixed locale and hash seed, scratch per-user folders, one QApplication and the
// build's module folder as module search path. Installed by the test main.

#include <QString>

#include <gtest/gtest.h>

#include <memory>

class QApplication;
class QTemporaryDir;

namespace standin
{

class Environment : public ::testing::Environment
{
public:
    // Sets the process environment at once, so that it holds before any Qt use.
    Environment(int& argc, char** argv);
    ~Environment() override;

    void SetUp() override;
    void TearDown() override;

    // The scratch folder that stands for the user's home during this run.
    static QString scratchDir();

private:
    int& m_argc;
    char** m_argv;
    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<QApplication> m_app;
};

} // namespace standin
