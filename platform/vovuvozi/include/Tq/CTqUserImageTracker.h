#pragma once
// The tracker behind an image that an add-on or a command module shows over a
// rectangle of a drawing: it knows its document until that document goes away and
// works out how many screen pixels the rectangle covers in the current view. Its
// user owns it and registers it both as a tracker and as a document-manager reactor.
// Declared here for the command modules and add-ons that make one; the program
// defines it.

#include <Tq/CTqDocumentManagerReactor.h>
#include <Tq/CTqTracker.h>

#include <OdGe/OdGePoint3d.h>
#include <OdRoot/OdStaticRxObject.h>

class CTqDocument;

class CTqUserImageTracker : public CTqTracker, public OdStaticRxObject<CTqDocumentManagerReactor>
{
public:
    // Images are never sized beyond this many pixels a side, nor drawn below kMinPixels.
    static constexpr int kMaxPixels = 2048;
    static constexpr int kMinPixels = 10;

    explicit CTqUserImageTracker(CTqDocument* document);
    ~CTqUserImageTracker() override = default;

    CTqString GetName() const override;
    void Update(CTqTrackerContext*, CTqHitTestInfo*) override {}
    void DrawTracker(CTqTrackerContext*, const CTqHitTestInfo*) const override {}

    // Forgets the document when it is the tracker's own; other documents are ignored.
    void DocumentToBeDestroyed(CTqDocument* document) override;

    // Drawing surfaces of the image need no preparation on this platform.
    void CreateOwnerDrawDC() {}
    void DestroyOwnerDrawDC() {}

    // The image's rectangle in drawing coordinates (two opposite corners).
    void SetRectangle(const OdGePoint3d& firstCorner, const OdGePoint3d& oppositeCorner);
    // Sets the image's width and height in pixels as the context's view shows the
    // rectangle; both stay -1 when the view does not show it axis-aligned or when it
    // is too small to draw.
    void CalculateImageSize(CTqTrackerContext* ctx);

    CTqDocument* GetDocument() const { return m_document; }
    // A handle the user binds to the document (a drawing surface, say); it goes with
    // the document.
    void SetDocumentHandle(void* handle) { m_documentHandle = handle; }
    void* GetDocumentHandle() const { return m_documentHandle; }
    int GetImageWidth() const { return m_imageWidth; }
    int GetImageHeight() const { return m_imageHeight; }

private:
    CTqDocument* m_document;
    void* m_documentHandle = nullptr;
    OdGePoint3d m_firstCorner;
    OdGePoint3d m_oppositeCorner;
    int m_imageWidth = -1;
    int m_imageHeight = -1;
};
