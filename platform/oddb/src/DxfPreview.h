#pragma once
// The preview image saved with a drawing: the host's thumbnail (through the database
// hook) as the bytes of a device-independent bitmap, the form the THUMBNAILIMAGE
// section holds. Used by the DXF writer when asked to save a preview.

#include <OdRoot/OdPlatform.h>

#include <vector>

class OdDbDatabase;

// Width and height asked of the hook.
inline constexpr int kDxfPreviewWidth = 256;
inline constexpr int kDxfPreviewHeight = 192;

// Empty when no hook is set or it gives no picture.
std::vector<OdUInt8> dxfPreviewBytes(OdDbDatabase* pDb);
