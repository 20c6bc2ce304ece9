// Replays the seeds and the regression inputs of every fuzz target through the same
// entry the fuzzer calls: each must return (a crash, an abort or a hang fails the run).
// Seeds lie in corpus/<target>/, inputs that once broke a reader in regressions/<target>/.

#include "TqFuzzTarget.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

namespace
{
const QString kRoot = QStringLiteral(TQ_FUZZ_DIR);
const QStringList kFolders = {QStringLiteral("corpus"), QStringLiteral("regressions")};

QStringList inputsOf(const QString& target)
{
    QStringList files;
    for (const QString& folder : kFolders)
    {
        const QDir dir(kRoot + QLatin1Char('/') + folder + QLatin1Char('/') + target);
        for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
            files << dir.filePath(name);
    }
    return files;
}

class FuzzReplay : public ::testing::TestWithParam<std::string>
{
};

TEST_P(FuzzReplay, EveryInputReturns)
{
    const QStringList files = inputsOf(QString::fromStdString(GetParam()));
    ASSERT_FALSE(files.isEmpty()) << "no seeds for " << GetParam();
    std::unique_ptr<TqFuzzTarget> target = TqFuzzTargets().at(GetParam())();
    for (const QString& path : files)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray bytes = file.readAll();
        SCOPED_TRACE(path.toStdString());
        target->Run(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                    std::size_t(bytes.size()));
    }
}

std::vector<std::string> targetNames()
{
    std::vector<std::string> names;
    for (const auto& [name, factory] : TqFuzzTargets())
        names.push_back(name);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, ::testing::ValuesIn(targetNames()),
                         [](const auto& info) { return info.param; });

TEST(FuzzReplayFolders, EachFolderBelongsToATarget)
{
    for (const QString& folder : kFolders)
    {
        const QDir dir(kRoot + QLatin1Char('/') + folder);
        for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            EXPECT_TRUE(TqFuzzTargets().count(name.toStdString()))
                << folder.toStdString() << "/" << name.toStdString();
    }
}
} // namespace
