#pragma once
#include <OdGi/OdGiSyntheticText.h>
