#pragma once
// What drawing without a document needs to know: the drawing, the viewed area
// (centre and field), the palette with its background, the output size in pixels,
// drawing options and the matrix from view to device pixels. Set up by whoever
// draws (the services object's drawable preview) and read while drawing; a value
// type, copied freely.

#include <Tq/TqExport.h>

#include <OdGe/OdGeExtents3d.h>
#include <OdGe/OdGeMatrix3d.h>
#include <OdGe/OdGePoint3d.h>
#include <OdGi/OdColorRef.h>

class OdDbDatabase;
class OdDbObjectId;

class VOVUVOZI_EXPORT CTqViewDrawInfo
{
public:
    // Option that draws the drawables' own colours over the palette's background.
    static constexpr unsigned kDrawOnBackground = 0x10;

    void InitializeDatabase(OdDbDatabase* database) { m_database = database; }
    OdDbDatabase* GetDatabase() const { return m_database; }

    // The viewed area: the extents' centre, their width and height as the field.
    void InitializeViewByExtents(const OdGeExtents3d& extents);
    const OdGePoint3d& GetViewCenter() const { return m_center; }
    double GetFieldWidth() const { return m_fieldWidth; }
    double GetFieldHeight() const { return m_fieldHeight; }

    // 256 colours (kept as given: the palette outlives the information) and the
    // background they are meant for.
    void InitializePalette(const ODCOLORREF* palette, ODCOLORREF background);
    const ODCOLORREF* GetPalette() const { return m_palette; }
    ODCOLORREF GetBackgroundColor() const { return m_background; }

    // The drawing, the view centre and field of a viewport (a model-space viewport
    // record or a paper-space viewport entity) and the output size. The field is the
    // viewport's own: its width from the height and the viewport's proportions.
    // keepOptions false clears the drawing options. False, with the field cleared,
    // when the id does not open as a viewport.
    bool InitializeFromDbViewport(const OdDbObjectId& viewportId, unsigned int width,
                                  unsigned int height, bool keepOptions);

    void InitializeOutputSize(unsigned int width, unsigned int height);
    unsigned int GetOutputWidth() const { return m_width; }
    unsigned int GetOutputHeight() const { return m_height; }

    void SetOptions(unsigned options) { m_options = options; }
    unsigned GetOptions() const { return m_options; }

    // View coordinates relative to the centre to device pixels.
    void SetDeviceMatrix(const OdGeMatrix3d& matrix) { m_deviceMatrix = matrix; }
    const OdGeMatrix3d& GetDeviceMatrix() const { return m_deviceMatrix; }
    // The part of the view drawn, relative to the view centre (z: front and back).
    void SetViewBox(const OdGeExtents3d& box) { m_viewBox = box; }
    const OdGeExtents3d& GetViewBox() const { return m_viewBox; }

private:
    OdDbDatabase* m_database = nullptr;
    OdGePoint3d m_center;
    double m_fieldWidth = 0.0;
    double m_fieldHeight = 0.0;
    const ODCOLORREF* m_palette = nullptr;
    ODCOLORREF m_background = 0;
    unsigned int m_width = 0;
    unsigned int m_height = 0;
    unsigned m_options = 0;
    OdGeMatrix3d m_deviceMatrix;
    OdGeExtents3d m_viewBox;
};
