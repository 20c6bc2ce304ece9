#pragma once
// The part of wheel turns not yet used for a zoom: turns add their delta (in
// wheel units, 120 per notch) and a zoom takes whole notches out, leaving the rest
// for the next turn. One accumulator per process (instance()); the main tracker of
// every document uses it.

class CTqMouseWheelAccumulator
{
public:
    static CTqMouseWheelAccumulator& instance();

    // The accumulated delta after adding delta (the slot is always 0 here).
    int getAccumulatedDelta(int delta, int slot);
    // Stores what is left after a zoom took its notches.
    void setAccumulatedDelta(int remainder, int slot);

private:
    int m_delta = 0;
};
