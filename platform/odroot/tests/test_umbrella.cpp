#include <OdRoot/OdRoot.h>
