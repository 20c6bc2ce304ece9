#pragma once
// The in-place note editor as the input loop sees it: a tracker that is offered every
// event of its wait before anything else handles it. The note-editor request makes
// one per edit and hands it to the user input's note-editor wait.

#include <Tq/CTqString.h>
#include <Tq/CTqTracker.h>

#include <OdDb/OdDbEntity.h>
#include <OdGe/OdGePlane.h>
#include <OdRoot/OdResBuf.h>

#include <QKeySequence>
#include <QObject>
#include <QString>

class QEvent;

// It is also the editor's tracker object: while the edit runs, the shortcut keys of
// the interface hand their keys to its slot instead of running their commands.
class CTqNoteEditorTracker : public QObject, public CTqTracker
{
    Q_OBJECT

public:
    // Edits the text of note (a text or multiline text; other entities keep theirs)
    // on the given plane. The options and the flag choose the editor's look.
    CTqNoteEditorTracker(const OdSmartPtr<OdDbEntity>& note, int option1, const OdGePlane& plane,
                         bool flag, int option2);

    CTqString GetName() const override { return CTqString(L"CTqNoteEditorTracker"); }

    // Offered an event of the wait; true when the editor consumed it. It sets *done
    // when editing is over and leaves its answer in result: 5100 when the text is
    // finished (Return, the text then written into the note), a point (5009) for a
    // click outside the editor, -5002 when cancelled (Escape). Typed characters
    // extend the text, Backspace takes the last one back; Ctrl+A selects the whole
    // text, which the next typed character, Backspace or Delete replaces. Other keys
    // held with Ctrl type nothing.
    virtual bool eventFilter(QObject* watched, QEvent* event, bool* done, OdResBufPtr& result);

    // The text as edited so far.
    QString GetText() const { return m_text; }
    // Replaces the text being edited, as if it had been typed anew (a script's line).
    void SetText(const QString& text)
    {
        m_text = text;
        m_allSelected = false;
    }
    // Shows the text being edited, with a caret, in a box at the note's position.
    void DrawTracker(CTqTrackerContext* context, const CTqHitTestInfo* info) const override;

public slots:
    // A shortcut key pressed while editing: it runs no command and changes no text.
    void executeShortcut(const QKeySequence& keys);

protected:
    CTqNoteEditorTracker() = default;

private:
    OdSmartPtr<OdDbEntity> m_note;
    OdGePlane m_plane;
    QString m_text;
    // Ctrl+A marked the whole text: typing replaces it.
    bool m_allSelected = false;
};
