#include "TqStatisticsCommand.h"

#include <Tq/CTqIncrementalTimer.h>
#include <Tq/CTqKeywordArray.h>
#include <Tq/CTqUserIO.h>

#include <OdDb/OdEdCancel.h>

#include <QString>

namespace
{
// The keyword chosen at a prompt of the listed ones (global names without "_");
// empty for Enter.
CTqString choose(CTqUserIO* io, const CTqString& message,
                 std::initializer_list<const wchar_t*> words, const CTqString& byDefault)
{
    CTqKeywordArray keywords;
    for (const wchar_t* word : words)
        keywords.push_back({CTqString(L"_") + CTqString(word), CTqString(word)});
    io->Initget(0, keywords);
    CTqString answer;
    const int code = io->GetKeyword(io->GetPromptKeyword(message, &byDefault), byDefault, &answer);
    if (code == CTqModuleCommand::kKeyword)
        io->GetUserInput(&answer);
    else if (code != CTqModuleCommand::kOk)
    {
        if (code == CTqModuleCommand::kCancel)
            throw OdEdCancel();
        answer = CTqString(L"");
    }
    answer.trim();
    answer.trimLeft(L"_");
    return answer.empty() ? byDefault : answer;
}
} // namespace

CTqStatisticsCommand::CTqStatisticsCommand() : CTqModuleCommand(L"STATISTICS", kNoUndoAtStart) {}

void CTqStatisticsCommand::execute(OdEdCommandContext* context)
{
    CTqUserIO* io = UserIO(context);
    const CTqString kind = choose(io, CTqString(L"Enter statistics to work on"), {L"Counters"},
                                  CTqString(L"Counters"));
    if (!kind.equalNoCase(CTqString(L"Counters")))
    {
        io->Write(CTqString(QStringLiteral("\nUnknown statistics: %1.").arg(kind.toQString())));
        return;
    }
    const CTqString action =
        choose(io, CTqString(L"Enter an option"), {L"Show", L"Clear"}, CTqString(L"Show"));
    if (action.equalNoCase(CTqString(L"Clear")))
    {
        CTqIncrementalTimerManager::clear();
        return;
    }
    if (!action.equalNoCase(CTqString(L"Show")))
    {
        io->Write(CTqString(QStringLiteral("\nUnknown option: %1.").arg(action.toQString())));
        return;
    }
    const std::vector<CTqIncrementalTimerManager::Total> totals =
        CTqIncrementalTimerManager::totals();
    if (totals.empty())
    {
        io->Write(CTqString(CTqIncrementalTimerManager::isEnabled()
                                ? L"\nNo counters recorded yet."
                                : L"\nNo counters: the performance monitor is off."));
        return;
    }
    for (const CTqIncrementalTimerManager::Total& total : totals)
        io->Write(CTqString(QStringLiteral("\n%1: %2 calls, %3 ms")
                                .arg(total.name.toQString())
                                .arg(total.count)
                                .arg(double(total.nanoseconds) / 1e6, 0, 'f', 3)));
}
