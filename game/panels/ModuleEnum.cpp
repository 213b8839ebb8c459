/*
 * Looks up a module's name through the shared EnumNames table.
 */
#include "game/panels/ModuleEnum.h"

#include "game/foundation/EnumNames.h"

namespace Modules {

std::string_view Name(ModuleEnum module) { return EnumNames::Name(module); }

}  // namespace Modules
