#pragma once
// Everything of the geometry library in one include.

#include <OdGe/OdGeTol.h>
#include <OdGe/OdGeContext.h>
#include <OdGe/OdGeVector2d.h>
#include <OdGe/OdGePoint2d.h>
#include <OdGe/OdGeVector3d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGe/OdGeScale3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGeExtents2d.h>
#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGePlane.h>
#include <OdGe/OdGeEntity3d.h>
#include <OdGe/OdGeCurve3d.h>
#include <OdGe/OdGeLinearEnt3d.h>
#include <OdGe/OdGeLine3d.h>
#include <OdGe/OdGeLineSeg3d.h>
#include <OdGe/OdGeRay3d.h>
#include <OdGe/OdGeCircArc2d.h>
#include <OdGe/OdGeCircArc3d.h>
#include <OdGe/OdGeEllipArc2d.h>
#include <OdGe/OdGeEllipArc3d.h>
#include <OdGe/OdGePolyline3d.h>
#include <OdGe/CTqGeExtension.h>
