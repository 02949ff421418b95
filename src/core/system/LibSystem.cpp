/*
 * Returns the program's build version as given by the LUNAVIA_VERSION macro.
 */
#include "system/LibSystem.h"

#include "system/Version.h"

namespace lunavia {

std::string TLibSystem::Build() { return LUNAVIA_VERSION; }

} // namespace lunavia
