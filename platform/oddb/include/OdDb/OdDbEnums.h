#pragma once
// Enumerations of the drawing database in namespace OdDb (open modes, save types,
// measurement, line weights, proxy images, visibility). Extends the namespace that
// OdRoot/OdDbBaseEnums.h starts with the file versions.

#include <OdRoot/OdDbBaseEnums.h>

namespace OdDb
{
enum OpenMode
{
    kNotOpen = -1,
    kForRead = 0,
    kForWrite = 1,
    kForNotify = 2
};

enum SaveType
{
    kDwg = 0,
    kDxf = 1,
    kDxb = 2
};

enum MeasurementValue
{
    kEnglish = 0,
    kMetric = 1
};

enum LineWeight
{
    kLnWt000 = 0,
    kLnWt005 = 5,
    kLnWt009 = 9,
    kLnWt013 = 13,
    kLnWt015 = 15,
    kLnWt018 = 18,
    kLnWt020 = 20,
    kLnWt025 = 25,
    kLnWt030 = 30,
    kLnWt035 = 35,
    kLnWt040 = 40,
    kLnWt050 = 50,
    kLnWt053 = 53,
    kLnWt060 = 60,
    kLnWt070 = 70,
    kLnWt080 = 80,
    kLnWt090 = 90,
    kLnWt100 = 100,
    kLnWt106 = 106,
    kLnWt120 = 120,
    kLnWt140 = 140,
    kLnWt158 = 158,
    kLnWt200 = 200,
    kLnWt211 = 211,
    kLnWtByLayer = -1,
    kLnWtByBlock = -2,
    kLnWtByLwDefault = -3
};

enum ProxyImage
{
    kProxyNotShow = 0,
    kProxyShow = 1,
    kProxyBoundingBox = 2
};

enum Visibility
{
    kVisible = 0,
    kInvisible = 1
};

enum Intersect
{
    kOnBothOperands = 0,
    kExtendThis = 1,
    kExtendArg = 2,
    kExtendBoth = 3
};

enum DuplicateRecordCloning
{
    kDrcNotApplicable = 0,
    kDrcIgnore = 1,
    kDrcReplace = 2
};

enum PlotStyleNameType
{
    kPlotStyleNameByLayer = 0,
    kPlotStyleNameByBlock = 1,
    kPlotStyleNameIsDictDefault = 2,
    kPlotStyleNameById = 3
};
} // namespace OdDb
