#pragma once
// Current drawing attributes of a drawable's geometry: colour index and true colour,
// layer, line type, line weight, fill and fill gradient. Drawables set them in subSetAttributes
// and between geometry calls; the vectorizer reads them for the next primitive.
// This class is the value holder every vectorizer of the stand-in uses.

#include <OdGi/OdGiDrawableTraits.h>
#include <OdGi/OdGiGradientFill.h>
#include <OdRoot/OdPlatform.h>

#include <vector>

class OdDbStub;

enum OdGiFillType
{
    kOdGiFillAlways = 1,
    kOdGiFillNever = 2
};

class OdGiSubEntityTraits : public OdGiDrawableTraits
{
    ODRX_DECLARE_MEMBERS(OdGiSubEntityTraits);

public:
    // Colour index 0 (by block) to 256 (by layer); 7 by default.
    virtual void setColor(OdUInt16 colorIndex)
    {
        m_colorIndex = colorIndex;
        m_hasTrueColor = false;
    }
    virtual OdUInt16 color() const { return m_colorIndex; }
    // True colour as 0x00RRGGBB with a set flag; a colour index clears it.
    virtual void setTrueColor(OdUInt32 rgb)
    {
        m_trueColor = rgb & 0x00FFFFFFu;
        m_hasTrueColor = true;
    }
    virtual bool hasTrueColor() const { return m_hasTrueColor; }
    virtual OdUInt32 trueColor() const { return m_trueColor; }
    virtual void setLayer(OdDbStub* layerId) { m_layer = layerId; }
    virtual OdDbStub* layer() const { return m_layer; }
    virtual void setLineType(OdDbStub* lineTypeId) { m_lineType = lineTypeId; }
    virtual OdDbStub* lineType() const { return m_lineType; }
    // Line weight in hundredths of a millimetre; negative values are by layer (-1),
    // by block (-2) and default (-3).
    virtual void setLineWeight(int lineWeight) { m_lineWeight = lineWeight; }
    virtual int lineWeight() const { return m_lineWeight; }
    virtual void setFillType(OdGiFillType fillType) { m_fillType = fillType; }
    virtual OdGiFillType fillType() const { return m_fillType; }
    // The line type's dashes in drawing units, already scaled: positive lengths are
    // drawn, negative ones are gaps, zero is a dot; empty for a continuous line.
    virtual void setLineTypeDashes(const std::vector<double>& dashes) { m_dashes = dashes; }
    virtual const std::vector<double>& lineTypeDashes() const { return m_dashes; }

    // A gradient for the filled areas that follow, instead of the colour; null for
    // none (the start).
    virtual void setGradientFill(const OdGiGradientFill* pFill)
    {
        m_hasGradient = pFill != nullptr;
        if (pFill != nullptr)
            m_gradient = *pFill;
    }
    virtual const OdGiGradientFill* gradientFill() const
    {
        return m_hasGradient ? &m_gradient : nullptr;
    }

    // Back to the defaults above (between drawables).
    void resetTraits()
    {
        m_colorIndex = 7;
        m_trueColor = 0;
        m_hasTrueColor = false;
        m_layer = nullptr;
        m_lineType = nullptr;
        m_lineWeight = -3;
        m_fillType = kOdGiFillNever;
        m_dashes.clear();
        m_hasGradient = false;
    }

private:
    OdUInt16 m_colorIndex = 7;
    OdUInt32 m_trueColor = 0;
    bool m_hasTrueColor = false;
    OdDbStub* m_layer = nullptr;
    OdDbStub* m_lineType = nullptr;
    int m_lineWeight = -3;
    OdGiFillType m_fillType = kOdGiFillNever;
    std::vector<double> m_dashes;
    bool m_hasGradient = false;
    OdGiGradientFill m_gradient;
};
