/*
 * Holds the RF_OBJECT_IMPL counterpart of Material's RF_OBJECT declaration.
 */
#include "platform/render/Material.h"

#include "platform/scene/TypeInfoImpl.h"

namespace engine {

RF_OBJECT_IMPL(Material)

} // namespace engine
