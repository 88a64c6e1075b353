// The plug-in's shared object. Its exported entry points are declared with ORBEX_EXPORT
// in the host layer; everything else stays hidden.
#include "export.h"
