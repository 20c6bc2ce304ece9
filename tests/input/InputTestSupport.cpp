/*
 * Scripts the answers a prompt receives and carries a test through one wait for input. Queue pairs
 * each step with one token in the parser's buffer; when the input loop takes a token, ProcessToken
 * runs the front step, so the two queues must stay equally long. SetUp installs services, document
 * and parser in that order, and TearDown undoes the installed pointers around the objects'
 * destruction.
 */
#include "InputTestSupport.h"

#include "../support/ProgramApplication.h"
#include "app/TqApplication.h"
#include "app/TqCustomEvent.h"

#include <Tq/TqRegistrations.h>

#include <QMouseEvent>
#include <QTimer>
#include <QWidget>

namespace inputtest
{
namespace
{

[[maybe_unused]] ::testing::Environment* const s_environment =
    ::testing::AddGlobalTestEnvironment(new ProgramApplicationEnvironment(true));

} // namespace

void ScriptedParser::Queue(Step step)
{
    steps.push_back(std::move(step));
    // The token is only a placeholder: ProcessToken ignores its content and answers from the step.
    OdResBufPtr token = OdResBuf::newRb(5005, OdString(L"x"));
    OdResBufPtr rest = GetBuffer();
    if (!rest.isNull())
    {
        OdResBuf* last = rest.get();
        // Walking to the tail keeps tokens in the same order as their steps.
        while (!last->next().isNull())
            last = last->next().get();
        last->setNext(token.get());
        SetBuffer(rest);
    }
    else
        SetBuffer(token);
}

void ScriptedParser::Deliver(Step step)
{
    Queue(std::move(step));
    CTqCustomEvent event(CTqCustomEvent::kInputPending, GetTqDocument());
    // The receiver does nothing itself; sending to it lets the application's event filter see the
    // event.
    QObject receiver;
    QCoreApplication::sendEvent(&receiver, &event);
}

void InputTest::SetUp()
{
    SetTqSystemServices(&services);
    document = MakeDocument(1);
    services.manager.active = document.get();
    parser = std::make_unique<ScriptedParser>(document.get());
    CTqExpressionParser::SetStaticExpressionParser(parser.get());
}

void InputTest::TearDown()
{
    CTqExpressionParser::SetStaticExpressionParser(nullptr);
    parser.reset();
    services.manager.documents.clear();
    document.reset();
    // Runs pending deleteLater calls while the services are still installed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    SetTqSystemServices(nullptr);
}

std::unique_ptr<CTqDocumentImpl> InputTest::MakeDocument(short number)
{
    auto made = std::make_unique<CTqDocumentImpl>(number);
    services.manager.documents.push_back(made.get());
    return made;
}

void InputTest::Later(std::function<void()> action)
{
    QTimer::singleShot(0, std::move(action));
}

void InputTest::Click(QWidget* widget, QEvent::Type type, int x, int y)
{
    const QPointF local(x, y);
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

OdResBufPtr InputTest::Wait(bool acceptPress, bool releaseEnds, CTqTracker* tracker,
                            std::vector<CTqTracker*>* extras)
{
    CTqUserIOImpl* io = IO();
    io->BeginInput();
    io->GetCurrentIOContext()->IncrementWaitCount();
    OdResBufPtr result;
    // Closes the level even if the loop throws, undoing the wait count before the input level.
    struct Close
    {
        CTqUserIOImpl* io;
        ~Close()
        {
            io->GetCurrentIOContext()->DecrementWaitCount();
            io->EndInput();
        }
    } close{io};
    io->MessageLoop(acceptPress, releaseEnds, false, tracker, result, extras, false);
    return result;
}

} // namespace inputtest
