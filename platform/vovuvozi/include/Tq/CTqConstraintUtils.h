#pragma once
// The kernel's dimensional-constraint utilities: drawing and auditing of constrained
// dimensions. This build has no constraint solver, so GetConstraintUtils() answers
// null (unless a test installs utilities) and the program keeps its answers for
// that case.

#include <Tq/TqExport.h>

class OdDbAuditInfo;
class OdDbBlockTableRecord;
class OdDbDatabase;
class OdDbDimension;
class OdGiViewportDraw;

class VOVUVOZI_EXPORT CTqConstraintUtils
{
public:
    virtual ~CTqConstraintUtils();
    virtual void DrawDimensionalConstraintIcon(OdGiViewportDraw* draw,
                                               const OdDbBlockTableRecord* block,
                                               const OdDbDimension* dimension, bool flag) = 0;
    virtual bool IsConstrainedDimension(const OdDbDimension* dimension) = 0;
    virtual bool DrawDynamicConstraint(OdGiViewportDraw* draw, const OdDbDimension* dimension) = 0;
    virtual void ConstraintAuditDatabase(OdDbDatabase* database, OdDbAuditInfo* auditInfo) = 0;
    virtual bool IsDynamicDimensionVisibleOnLoading(const OdDbDimension* dimension) = 0;
    // A constrained dimension whose value follows from others (a reference dimension).
    virtual bool IsDerivedConstrainedDimension(const OdDbDimension* dimension);
};

// The process's constraint utilities; null in this build.
VOVUVOZI_EXPORT CTqConstraintUtils* GetConstraintUtils();
