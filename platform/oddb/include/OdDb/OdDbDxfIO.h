#pragma once
// Entry points of the ASCII DXF reader and writer. The host services' readFile and
// recoverFile call oddbReadDxf; OdDbDatabase::writeFile calls oddbWriteDxf for
// save type DXF. Failures raise OdError: eBadDxfFile (with the line),
// eUnknownDxfFileFormat (binary DXF, not a DXF file), eNotImplementedYet (DWG).

#include <OdDb/OdDbEnums.h>
#include <OdRoot/OdDbBaseEnums.h>
#include <OdRoot/OdString.h>

#include <vector>

class OdDbAuditInfo;
class OdDbBaseHostAppServices;
class OdDbDatabase;
class OdStreamBuf;

// Reads the stream into pDb, which the caller made empty (no initialize());
// standard objects the file lacks are created. With pAuditInfo the read repairs
// what it can and reports each repair through pAuditInfo->printError. With
// pServices the read drives a progress meter from its newProgressMeter (limit 100,
// one step per 1% of the file) and hands it back to releaseProgressMeter.
void oddbReadDxf(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDbAuditInfo* pAuditInfo = nullptr,
                 OdDbBaseHostAppServices* pServices = nullptr);

// Writes pDb as ASCII DXF of the version (16 … 33); reals at precision 16 in the
// fewest digits that read back as the same value, with "%.{precision}g" at 0–15. The text is streamed into pStream as it is made (a large
// drawing is not held twice): a version outside the range fails before anything is
// written, a failure while writing leaves a partial text, so callers write to a side
// file that replaces the drawing's only when the writing succeeded.
void oddbWriteDxf(OdDbDatabase* pDb, OdStreamBuf* pStream, OdDb::DwgVersion version,
                  bool savePreview = false, int precision = 16);

// What the last DXF write of pDb could not keep as the drawing holds it, one line
// each: entities of kinds the release lacks, written in another form or left out.
std::vector<OdString> oddbDxfSaveNotes(const OdDbDatabase* pDb);
