#pragma once
// Names under which inference-point markers live in a drawing: the layer that holds
// them, the registered application of their extended data and the named-objects
// dictionary entry of their helper objects.

inline const wchar_t* const TQ_POINTS_LAYER = L"TQ_INFERENCE_POINTS";
inline const wchar_t* const TQ_POINTS_XDATA_APP = L"TQ_INFERENCE_POINTS";
inline const wchar_t* const TQ_INFERENCE_POINTS = L"TQ_INFERENCE_POINTS";
