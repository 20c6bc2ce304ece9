// The commands-base gate's note editor for a document's command context: the request
// reaches the document's own user input, whose editor changes the note.

#include "InputTestSupport.h"

#include "app/TqVIREOQTGateImpl.h"

#include <OdDb/OdDbDatabase.h>
#include <OdDb/OdDbText.h>
#include <OdRoot/OdInitialize.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

using namespace inputtest;

namespace
{

void gateNoteEditorType(QWidget* widget, Qt::Key key, const QString& text)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(widget, &event);
}

class GateNoteEditor : public InputTest
{
};

TEST_F(GateNoteEditor, TheDocumentsContextReachesItsNoteEditor)
{
    OdSmartPtr<OdDbEntity> none;
    // Without a drawing the document's editor refuses at once.
    EXPECT_EQ(g_VIREOQTImpl.GetNoteEditor(document.get(), none, 0, 0, CTqString(L""), nullptr,
                                          nullptr, false),
              -5001);

    DrawingWithNote drawing(*document);
    QWidget* view = document->GetOverallWindow();
    OdDbTextPtr& text = drawing.text;
    OdSmartPtr<OdDbEntity>& note = drawing.note;

    Later(
        [&]
        {
            gateNoteEditorType(view, Qt::Key_X, QStringLiteral("x"));
            gateNoteEditorType(view, Qt::Key_Return, QStringLiteral("\r"));
        });
    EXPECT_EQ(g_VIREOQTImpl.GetNoteEditor(document.get(), note, 0, 0, CTqString(L""), nullptr,
                                          nullptr, false),
              5100);
    EXPECT_EQ(CTqString(text->textString()), CTqString(L"abx"));
}

} // namespace
