#include "FileStamps.h"

#include <QFile>
#include <QString>

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include <sys/stat.h>

namespace oddb::internal
{
namespace
{
using Clock = std::chrono::steady_clock;
constexpr auto kStampLifetime = std::chrono::seconds(1);
// Paths are few (the fonts of a drawing's styles); the bound only guards a caller
// that asks for endless different names.
constexpr std::size_t kMaxKeptStamps = 4096;

struct KeptStamp
{
    FileStamp stamp;
    Clock::time_point readAt;
};

struct StampTable
{
    std::mutex lock;
    std::unordered_map<std::wstring, KeptStamp> kept;
};

StampTable& stampTable()
{
    static StampTable s_table;
    return s_table;
}

FileStamp readStamp(const OdString& path)
{
    FileStamp stamp;
    const QByteArray native =
        QFile::encodeName(QString::fromWCharArray(path.c_str(), path.getLength()));
    struct stat info
    {
    };
    if (native.isEmpty() || ::stat(native.constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.regular = S_ISREG(info.st_mode);
    stamp.size = std::int64_t(info.st_size);
    stamp.modifiedNs = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return stamp;
}
} // namespace

FileStamp fileStamp(const OdString& path)
{
    if (path.isEmpty())
        return FileStamp();
    StampTable& table = stampTable();
    const Clock::time_point now = Clock::now();
    std::wstring key(path.c_str(), std::size_t(path.getLength()));
    {
        std::lock_guard<std::mutex> guard(table.lock);
        const auto held = table.kept.find(key);
        if (held != table.kept.end() && now - held->second.readAt < kStampLifetime)
            return held->second.stamp;
    }
    const FileStamp stamp = readStamp(path);
    std::lock_guard<std::mutex> guard(table.lock);
    if (table.kept.size() >= kMaxKeptStamps)
        table.kept.clear();
    table.kept[std::move(key)] = KeptStamp{stamp, now};
    return stamp;
}

void expireFileStamps()
{
    StampTable& table = stampTable();
    std::lock_guard<std::mutex> guard(table.lock);
    table.kept.clear();
}
} // namespace oddb::internal
