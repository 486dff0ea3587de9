#include "resources/SkinResources.h"

#include <QtCore/qglobal.h>

// Q_INIT_RESOURCE has to be used outside any namespace.
static void RegisterSkinResources() { Q_INIT_RESOURCE(velmorax_skin); }

namespace velmorax {

void InitSkinResources() { RegisterSkinResources(); }

}  // namespace velmorax
