#pragma once
// A document's action recorder, as far as playing macros back needs it: the playing
// state that the macro command switches on and off around a playback and that the
// document's user input ends when a played prompt is cancelled. Recording is done
// by command modules that are not part of this program; here nothing records.
// The document owns one for its whole life and hands it to its user input.

#include "input/TqActionRecorder.h"

class CTqDocument;

class CTqActionRecorderImpl : public CTqActionRecorder
{
public:
    CTqActionRecorderImpl() = default;

    void SetDocument(CTqDocument* document) { m_document = document; }
    CTqDocument* GetDocument() const { return m_document; }

    bool IsRecording() const override { return m_recording; }
    bool IsPlaying() const override { return m_playing; }

    void StartPlaying() { m_playing = true; }
    void StopPlaying() { m_playing = false; }
    // Ends playing at once and hands what the document's parameter parser still
    // yields to the services object's queue, so that the cancelled playback leaves
    // no answers behind for the next prompt.
    void AbortPlaying() override;

    void SetPrimaryInteractionResult(int code) override { m_primaryInteractionResult = code; }
    int GetPrimaryInteractionResult() const { return m_primaryInteractionResult; }

private:
    bool m_recording = false;
    bool m_playing = false;
    CTqDocument* m_document = nullptr;
    int m_primaryInteractionResult = 5100;
};
