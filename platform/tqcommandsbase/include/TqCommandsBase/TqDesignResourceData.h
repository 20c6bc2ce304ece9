#pragma once
// Whether dragged data comes from the design-resources palette: it then carries the
// format "application/vireo.DR" (a palette entry) or "application/vireo.DR.File".

class QMimeData;

bool HasDesignResourceData(const QMimeData* data);
