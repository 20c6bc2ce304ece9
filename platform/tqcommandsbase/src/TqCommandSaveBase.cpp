/*
 * Translates a save-as choice into the file type and drawing version of the caller's data object.
 * The filter index picks a table row; an explicit file type replaces the row's type but leaves its
 * version.
 */
#include <TqCommandsBase/CTqCommandSaveBase.h>

#include <Tq/CTqFileData.h>

#include <OdRoot/OdDbBaseEnums.h>

#include <iterator>

namespace
{
struct SaveBaseFilter
{
    CTqFileData::FileType type;
    int version;
};

// The save-as dialog's filters in their order: drawings, then exchange files, each
// newest format first, then the template and the standards file.
constexpr SaveBaseFilter kSaveBaseFilters[] = {
    {CTqFileData::kDWG, OdDb::kDHL_1027}, {CTqFileData::kDWG, OdDb::kDHL_1024},
    {CTqFileData::kDWG, OdDb::kDHL_1021}, {CTqFileData::kDWG, OdDb::kDHL_1018},
    {CTqFileData::kDWG, OdDb::kDHL_1015}, {CTqFileData::kDWG, OdDb::kDHL_1014},
    {CTqFileData::kDXF, OdDb::kDHL_1027}, {CTqFileData::kDXF, OdDb::kDHL_1024},
    {CTqFileData::kDXF, OdDb::kDHL_1021}, {CTqFileData::kDXF, OdDb::kDHL_1018},
    {CTqFileData::kDXF, OdDb::kDHL_1015}, {CTqFileData::kDXF, OdDb::kDHL_1014},
    {CTqFileData::kDWT, OdDb::kDHL_1027}, {CTqFileData::kDWS, OdDb::kDHL_1027},
};
} // namespace

void CTqCommandSaveBase::GetFileData(int, int filterIndex, int fileType, CTqFileData* data)
{
    if (data == nullptr)
        return;
    // An index outside the table keeps this default, a drawing in the current version.
    SaveBaseFilter filter{CTqFileData::kDWG, OdDb::kDHL_CURRENT};
    if (filterIndex >= 0 && filterIndex < int(std::size(kSaveBaseFilters)))
        filter = kSaveBaseFilters[filterIndex];
    // With fileType -1, index 7 gives an exchange file of version 1024; rows 0 to 5 are the
    // drawings.
    data->SetFileType(fileType == -1 ? filter.type : static_cast<CTqFileData::FileType>(fileType));
    data->SetDwgVersion(filter.version);
}
