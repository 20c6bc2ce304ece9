#pragma once
// The view that wheel zoom and pan of a document move: its display device's
// active view; null while the document shows no drawing.

class CTqDocument;
class CTqView;

CTqView* GetTqViewForZoomPan(CTqDocument* document);
