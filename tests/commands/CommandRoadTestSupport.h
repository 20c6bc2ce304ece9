#pragma once
// Shared set-up of the command-road tests: a started CAD library, services that
// record what is written to the command line, a document with a drawing attached
// and commands registered in a test group whose bodies the tests choose.

#include "../app/FakeSystemServices.h"
#include "../support/NewDrawing.h"

#include "commands/TqCommandsHistoryImpl.h"
#include "commands/TqSendCommand.h"
#include "api/TqAPIImpl.h"
#include "documents/TqDocumentImpl.h"
#include "input/TqUserIOImpl.h"

#include <Tq/TqRegistrations.h>

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdEdCommandStack.h>
#include <OdRoot/OdInitialize.h>
#include <OdRoot/OdRxObjectImpl.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace commandroad
{

// A prompt that waits in the nested loop, as the input requests open and close it.
inline void BeginWaitingPrompt(CTqUserIOImpl* io, const CTqString& prompt)
{
    io->BeginInput();
    io->GetCurrentIOContext()->IncrementWaitCount();
    io->SetCurrentPrompt(prompt);
}

inline void EndWaitingPrompt(CTqUserIOImpl* io)
{
    io->GetCurrentIOContext()->DecrementWaitCount();
    io->EndInput();
}

class RecordingServices : public FakeSystemServices
{
public:
    std::vector<QString> lines; // every Write and WriteLine, in order
    void Write(const CTqString& text, const CTqDocument*) override
    {
        lines.push_back(text.toQString());
    }
    void WriteLine(const CTqString& text, const CTqDocument*) override
    {
        lines.push_back(QStringLiteral("\n") + text.toQString());
    }
    void SetUserBreak(bool) override {}
    // Everything written, joined, as the command window shows it: the markup's
    // character entities turned back into their characters.
    QString Shown() const
    {
        QString all;
        for (const QString& line : lines)
            all += line;
        all.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&#39;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        return all;
    }
    bool Wrote(const QString& part) const
    {
        for (const QString& line : lines)
            if (line.contains(part))
                return true;
        return false;
    }
};

class RecordingAPI : public CTqAPIImpl
{
public:
    std::vector<std::pair<int, QString>> notes;
    int ksxi_notify(int code, const wchar_t* text) override
    {
        notes.emplace_back(code, text != nullptr ? QString::fromWCharArray(text) : QString());
        return 5100;
    }
    int ksxi_notify_short(int code, int value) override
    {
        notes.emplace_back(code, QString::number(value));
        return 5100;
    }
};

// Gives the document a recording API object where the document accepts one; null
// where it keeps its own.
template <class Document> RecordingAPI* InstallRecordingAPI(Document& document)
{
    if constexpr (requires { document.SetTqAPIImpl(std::unique_ptr<CTqAPIImpl>()); })
    {
        auto api = std::make_unique<RecordingAPI>();
        RecordingAPI* recording = api.get();
        document.SetTqAPIImpl(std::move(api));
        return recording;
    }
    else
        return nullptr;
}

class TestCommand : public OdEdCommand
{
public:
    OdString global;
    OdString local;
    OdInt32 commandFlags = 0;
    std::function<void(OdEdCommandContext*)> body;
    int runs = 0;

    const OdString groupName() const override { return L"M9TESTS"; }
    const OdString globalName() const override { return global; }
    const OdString localName() const override { return local.isEmpty() ? global : local; }
    OdInt32 flags() const override { return commandFlags; }
    void execute(OdEdCommandContext* context) override
    {
        ++runs;
        if (body)
            body(context);
    }
};

// Services is RecordingServices or a test's own derivation of it.
template <class Services> class CommandRoadTestWith : public ::testing::Test
{
protected:
    void SetUp() override
    {
        odInitialize(nullptr);
        SetTqSystemServices(&services);
        document = std::make_unique<CTqDocumentImpl>(1);
        AttachNewDrawing(*document);
        api = InstallRecordingAPI(*document);
        CTqCommandsHistoryImpl::Destroy();
    }
    void TearDown() override
    {
        odedRegCmds()->removeGroup(L"M9TESTS");
        document.reset();
        CTqCommandsHistoryImpl::Destroy();
        SetTqSystemServices(nullptr);
        odUninitialize();
    }

    TestCommand* add(const wchar_t* global, const wchar_t* local = L"", OdInt32 flags = 0)
    {
        OdSmartPtr<TestCommand> command = OdRxObjectImpl<TestCommand>::createObject();
        command->global = global;
        command->local = local;
        command->commandFlags = flags;
        odedRegCmds()->addCommand(command.get());
        return command.get();
    }

    OdResBufPtr send(const wchar_t* text)
    {
        return TqSendCommand(true, document.get(), nullptr, 1000, text, 5000);
    }

    Services services;
    RecordingAPI* api = nullptr;
    std::unique_ptr<CTqDocumentImpl> document;
};

using CommandRoadTest = CommandRoadTestWith<RecordingServices>;

inline int code(const OdResBufPtr& rb)
{
    return rb.isNull() ? 0 : rb->restype();
}

} // namespace commandroad
