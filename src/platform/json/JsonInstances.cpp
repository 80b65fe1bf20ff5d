// The one compiled copy of the JSON class templates that Json.h declares as instantiated elsewhere.
#include "platform/json/Json.h"

#ifdef PRECINCT_JSON_INSTANCES
PRECINCT_JSON_INSTANCES(template)
#endif
